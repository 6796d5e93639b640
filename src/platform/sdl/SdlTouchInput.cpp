/*
 * Translates SDL mouse and finger events into Down, Move and Up calls with small, stable ids.
 * SDL's own finger ids are arbitrary 64-bit values, so FingerSlot maps each to a slot that it
 * holds from its down event until its up event or LiftAll. The mouse needs only the mouseDown_
 * flag, which lets motion through just while the left button is held.
 */
#include "platform/sdl/SdlTouchInput.h"

#include <SDL.h>

#include "platform/TouchScreen.h"

namespace platform::sdl {

void SdlTouchInput::PrepareHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Returns the slot this finger holds, or with `claim` the first free one; -1 means it is unknown
// or all slots are taken. Held slots are searched first, so a repeated down for the same finger
// reuses its slot.
int SdlTouchInput::FingerSlot(int64_t fingerId, bool claim) {
    for (std::size_t i = 0; i < kFingers; ++i) {
        if (fingerUsed_[i] && fingerIds_[i] == fingerId) {
            return static_cast<int>(i);
        }
    }
    if (!claim) {
        return -1;
    }
    for (std::size_t i = 0; i < kFingers; ++i) {
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingerIds_[i] = fingerId;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SdlTouchInput::Handle(const SDL_Event& event, float pixelsPerPoint, int drawableWidth,
                           int drawableHeight, TouchScreen& touch) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = true;
                touch.Down(kMouseId, static_cast<float>(event.button.x) * pixelsPerPoint,
                           static_cast<float>(event.button.y) * pixelsPerPoint);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                touch.Move(kMouseId, static_cast<float>(event.motion.x) * pixelsPerPoint,
                           static_cast<float>(event.motion.y) * pixelsPerPoint);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // After LiftAll the flag is already clear, so the late button release sends no second
            // Up.
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                touch.Up(kMouseId);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a down event may claim a slot. Motion or release of a finger that got none, or
            // that LiftAll already lifted, finds -1 and is dropped.
            const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (slot < 0) {
                break;
            }
            // Slot 0 becomes finger 1 and slot 8 finger 9, leaving 0 to the mouse.
            const int id = kMouseId + 1 + slot;
            // Touch positions come as fractions of the window.
            const float x = event.tfinger.x * static_cast<float>(drawableWidth);
            const float y = event.tfinger.y * static_cast<float>(drawableHeight);
            if (event.type == SDL_FINGERDOWN) {
                touch.Down(id, x, y);
            } else if (event.type == SDL_FINGERMOTION) {
                touch.Move(id, x, y);
            } else {
                touch.Up(id);
                // The freed slot is reused: with two fingers down, lifting the first lets the next
                // touch become finger 1 again.
                fingerUsed_[static_cast<std::size_t>(slot)] = false;
            }
            break;
        }
        default:
            break;
    }
}

void SdlTouchInput::LiftAll(TouchScreen& touch) {
    if (mouseDown_) {
        mouseDown_ = false;
        touch.Up(kMouseId);
    }
    for (std::size_t i = 0; i < kFingers; ++i) {
        if (fingerUsed_[i]) {
            fingerUsed_[i] = false;
            touch.Up(kMouseId + 1 + static_cast<int>(i));
        }
    }
}

}  // namespace platform::sdl
