/*
 * Activates one randomly picked picture on creation, then moves the object along its up axis each
 * tick, scaled by frame time.
 */
#include "feedback/TextSmashBehaviour.h"

#include "platform/Engine.h"
#include "platform/Random.h"

namespace feedback {

void TextSmashBehaviour::OnCreate() {
    if (randomSprites.empty()) {
        return;
    }
    const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(randomSprites.size()));
    // An empty slot in the list can be picked too; then no picture is shown.
    if (const platform::Ref<platform::MeshRenderer>& sprite = randomSprites[pick]) {
        sprite->Object().SetActive(true);
    }
}

void TextSmashBehaviour::OnTick() {
    platform::Transform& t = GetTransform();
    t.SetPosition(t.Position() + t.Up() * (speed * GetEngine().GetTime().DeltaTime()));
}

}  // namespace feedback
