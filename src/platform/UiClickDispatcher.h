#pragma once

#include <array>

#include "platform/Ref.h"
#include "platform/TouchScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitTester.h"

namespace platform {

class World;

// Turns the frame's touches into button clicks: a press and release inside an interactable
// button that no blocking image covers.
//  - A touch that begins presses the button UiHitTester finds on top under it, when that
//    button is interactable; a blocking image or a non-interactable button on top swallows
//    the touch. A touch on an icon or label inside a button presses that button.
//  - When the touch ends, the button clicks if it is still what lies on top under the finger
//    and it is still interactable and enabled on an active object. Sliding off and back on
//    before lifting still clicks; a button hidden or switched off meanwhile does not.
//  - Button::IsPressed is true while a pressing finger is held on top of its button.
// Clicks run the bound operation here, in the input step of the frame, one touch at a time.
class UiClickDispatcher {
public:
    void Dispatch(World& world, const TouchScreen& touch);

private:
    struct Press {
        int touchId = kFree;
        Ref<Button> button;
    };
    static constexpr int kFree = -1;

    void Begin(World& world, const Touch& touch, Vec2 screenPixels);
    void End(World& world, const Touch& touch, Vec2 screenPixels);
    // Whether the finger of `touch` lies on top of `button`, which can still click.
    bool IsOnTop(World& world, const Button& button, const Touch& touch, Vec2 screenPixels);
    Press* FindPress(int touchId);

    UiHitTester hits_;
    std::array<Press, TouchScreen::kMaxTouches> presses_;
};

}  // namespace platform
