#pragma once

namespace platform {

class TouchScreen;
class World;

// Turns the frame's touches into button clicks: a press and release inside an interactable
// button that no blocking image covers.
class UiClickDispatcher {
public:
    void Dispatch(World& world, const TouchScreen& touch);
};

}  // namespace platform
