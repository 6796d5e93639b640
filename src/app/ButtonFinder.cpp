/*
 * Locates a button by name and gives the point to touch for it. The search gathers the buttons
 * under all scene roots, hidden ones included, and matches either the object's name or its
 * operation name.
 */
#include "app/ButtonFinder.h"

#include <vector>

#include "platform/SceneObject.h"
#include "platform/TouchScreen.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitTester.h"

namespace app {

platform::Button* FindButton(platform::World& world, std::string_view name) {
    std::vector<platform::SceneObject*> roots;
    world.Roots(roots);
    std::vector<platform::Button*> buttons;
    for (platform::SceneObject* root : roots) {
        root->GetComponentsInChildren<platform::Button>(buttons, true);
    }
    platform::Button* target = nullptr;
    for (platform::Button* button : buttons) {
        if (button->Object().Name() != name && button->operationName != name) {
            continue;
        }
        // The first match wins unless it is inactive and a later one is active: of hidden A, shown
        // B and shown C, B is returned.
        if (!target ||
            (!target->Object().ActiveInHierarchy() && button->Object().ActiveInHierarchy())) {
            target = button;
        }
    }
    return target;
}

std::optional<platform::Vec2> ButtonCentre(const platform::Button& button,
                                           const platform::TouchScreen& touch) {
    const platform::Vec2 screen{static_cast<float>(touch.ScreenWidth()),
                                static_cast<float>(touch.ScreenHeight())};
    // Uses the touch screen's size, so the point is on the same scale as touches.
    return platform::UiHitTester::ScreenCentre(button.Object(), screen);
}

}  // namespace app
