/*
 * Two stateless templates that dress an empty root as a flying reward: a shared helper adds a
 * square rect and a sprite image, then the template adds the behaviour that flies the icon.
 */
#include "scenes/FlyingRewardTemplates.h"

#include "feedback/CoinExplosionBehaviour.h"
#include "feedback/KeyExplosionBehaviour.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace scenes {

namespace {

// A rect on the canvas origin: the icon is carried by its transform (see AddMovableElement).
void MovableIcon(platform::SceneObject& root, const char* sprite, float size) {
    auto& rect = root.AddComponent<platform::UiRect>();
    rect.anchor = {0.0f, 0.0f};
    rect.size = {size, size};
    root.AddComponent<platform::Image>().sprite = sprite;
}

}  // namespace

platform::Template FlyingCoinTemplate() {
    return {"FlyingCoin", [](platform::SceneObject& root) {
                MovableIcon(root, "coin", 90.0f);
                root.AddComponent<feedback::CoinExplosionBehaviour>();
            }};
}

platform::Template FlyingKeyTemplate() {
    // Differs from the coin only in sprite, behaviour and size: at equal scale the key is 110 /
    // 90, about 1.2 times as wide.
    return {"FlyingKey", [](platform::SceneObject& root) {
                MovableIcon(root, "key", 110.0f);
                root.AddComponent<feedback::KeyExplosionBehaviour>();
            }};
}

}  // namespace scenes
