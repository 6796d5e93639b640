#pragma once

#include <emscripten/html5.h>

#include <array>
#include <functional>

namespace platform {
class TouchScreen;
}

namespace platform::web {

class WebCanvas;

// Feeds the browser's fingers into the game's touch screen: every touch of the touch events
// with its own identifier, a cancelled one lifted like a released one, positions converted
// from CSS pixels to canvas pixels; on a desktop browser the mouse's left button is one more
// finger. Each handled event has its default action prevented, so the page neither scrolls,
// zooms, selects nor opens a menu under the player's finger.
class WebTouchInput {
public:
    // The touch screen is fetched for every event: it belongs to the current engine, which a
    // relaunch replaces. Both the canvas and the function must outlive this object.
    WebTouchInput(const WebCanvas& canvas, std::function<TouchScreen&()> touchScreen);
    WebTouchInput(const WebTouchInput&) = delete;
    WebTouchInput& operator=(const WebTouchInput&) = delete;
    ~WebTouchInput();

    // Lifts every finger down now, so nothing stays held while the game is paused.
    void LiftAll();

private:
    static constexpr int kMouseId = -1;
    static constexpr int kMaxHeld = 32;

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);

    void Press(int id, double cssX, double cssY);
    void Drag(int id, double cssX, double cssY);
    void Release(int id);
    bool IsHeld(int id) const;

    const WebCanvas& canvas_;
    std::function<TouchScreen&()> touchScreen_;
    std::array<int, kMaxHeld> held_{};
    int heldCount_ = 0;
};

}  // namespace platform::web
