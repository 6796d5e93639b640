/*
 * Remembers which finger pressed which button in a fixed table that lasts between frames, and
 * clicks when that finger lifts on top of the same button. Dispatch clears the pressed flags,
 * handles touches that began or ended, then sets the flags again for presses still held. Buttons
 * are kept as Ref and fetched anew at each use, because one may disappear between press and
 * release.
 */
#include "platform/UiClickDispatcher.h"

namespace platform {

namespace {

bool CanClick(const Button& button) {
    return button.interactable && button.IsActiveAndEnabled();
}

}  // namespace

void UiClickDispatcher::Dispatch(World& world, const TouchScreen& touch) {
    const Vec2 screenPixels{static_cast<float>(touch.ScreenWidth()),
                            static_cast<float>(touch.ScreenHeight())};
    // Must come before End frees entries: a button released this frame would otherwise drop out of
    // the table with its flag still set.
    for (Press& press : presses_) {
        if (Button* button = press.button.Get()) {
            button->pressed_ = false;
        }
    }
    for (int i = 0; i < touch.TouchCount(); ++i) {
        const Touch& t = touch.TouchAt(i);
        if (t.phase == TouchPhase::Began) {
            Begin(world, t, screenPixels);
        } else if (t.phase == TouchPhase::Ended) {
            End(world, t, screenPixels);
        }
    }
    // Runs after the clicks, so the flags reflect whatever the clicked operations changed.
    for (Press& press : presses_) {
        if (press.touchId == kFree) {
            continue;
        }
        const Touch* t = touch.FindTouch(press.touchId);
        Button* button = press.button.Get();
        // A finger the screen no longer reports, or a button that is gone, ends the press.
        if (!t || !button) {
            press = Press{};
            continue;
        }
        // Several fingers may hold one button: any of them keeps it pressed.
        button->pressed_ = button->pressed_ || IsOnTop(world, *button, *t, screenPixels);
    }
}

// Looks for the finger's own entry before a free one, so a finger whose release was missed reuses
// its entry and does not hold two. With no entry left the touch is ignored.
void UiClickDispatcher::Begin(World& world, const Touch& touch, Vec2 screenPixels) {
    Press* press = FindPress(touch.id);
    if (!press) {
        press = FindPress(kFree);
    }
    if (!press) {
        return;
    }
    Button* button = hits_.Hit(world, {touch.x, touch.y}, screenPixels).button;
    if (button && CanClick(*button)) {
        *press = {touch.id, button};
    } else {
        *press = Press{};
    }
}

void UiClickDispatcher::End(World& world, const Touch& touch, Vec2 screenPixels) {
    Press* press = FindPress(touch.id);
    if (!press) {
        return;
    }
    // The button is taken out and the entry freed before Click, so the press is already over when
    // the bound operation runs.
    Button* button = press->button.Get();
    *press = Press{};
    if (button && IsOnTop(world, *button, touch, screenPixels)) {
        button->Click();
    }
}

bool UiClickDispatcher::IsOnTop(World& world, const Button& button, const Touch& touch,
                                Vec2 screenPixels) {
    // CanClick goes first, which spares the hit test for a button that could not click anyway.
    return CanClick(button) && hits_.Hit(world, {touch.x, touch.y}, screenPixels).button == &button;
}

UiClickDispatcher::Press* UiClickDispatcher::FindPress(int touchId) {
    for (Press& press : presses_) {
        if (press.touchId == touchId) {
            return &press;
        }
    }
    return nullptr;
}

}  // namespace platform
