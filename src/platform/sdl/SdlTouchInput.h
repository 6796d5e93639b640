#pragma once

#include <array>
#include <cstdint>

union SDL_Event;

namespace platform {
class TouchScreen;
}

namespace platform::sdl {

// Turns SDL's pointer events into fingers on the TouchScreen, in drawable pixels: the left
// mouse button is finger 0, real touches are fingers 1 and up (as many as TouchScreen keeps).
// Touches are not echoed as mouse events, nor the mouse as touches, so nothing counts twice.
// Set the hints with PrepareHints before SDL is initialised.
class SdlTouchInput {
public:
    static void PrepareHints();

    // Feeds one event; others are ignored. `pixelsPerPoint` converts the mouse's window points.
    void Handle(const SDL_Event& event, float pixelsPerPoint, int drawableWidth, int drawableHeight,
                TouchScreen& touch);
    // Lifts every finger, as when the window loses focus mid-touch.
    void LiftAll(TouchScreen& touch);

private:
    static constexpr int kMouseId = 0;
    static constexpr std::size_t kFingers = 9;

    int FingerSlot(int64_t fingerId, bool claim);

    bool mouseDown_ = false;
    std::array<int64_t, kFingers> fingerIds_{};
    std::array<bool, kFingers> fingerUsed_{};
};

}  // namespace platform::sdl
