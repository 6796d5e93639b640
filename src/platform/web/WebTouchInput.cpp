/*
 * Translates browser touch and mouse events into Down, Move and Up calls on the game's touch
 * screen. Both callbacks reduce their events to Press, Drag and Release, which share the list of
 * held ids: Press adds an id, Drag passes on only listed ones, and Release removes it. So Move and
 * Up are sent only for ids that were pressed and not yet released.
 */
#include "platform/web/WebTouchInput.h"

#include <utility>

#include "platform/TouchScreen.h"
#include "platform/web/WebCanvas.h"

namespace platform::web {

WebTouchInput::WebTouchInput(const WebCanvas& canvas, std::function<TouchScreen&()> touchScreen)
    : canvas_(canvas), touchScreen_(std::move(touchScreen)) {
    // The callbacks get `this` back as a raw pointer, which is why the destructor has to
    // unregister them and the class cannot be copied.
    const char* target = canvas_.Selector().c_str();
    emscripten_set_touchstart_callback(target, this, true, &WebTouchInput::OnTouch);
    emscripten_set_touchmove_callback(target, this, true, &WebTouchInput::OnTouch);
    emscripten_set_touchend_callback(target, this, true, &WebTouchInput::OnTouch);
    emscripten_set_touchcancel_callback(target, this, true, &WebTouchInput::OnTouch);
    emscripten_set_mousedown_callback(target, this, true, &WebTouchInput::OnMouse);
    emscripten_set_mousemove_callback(target, this, true, &WebTouchInput::OnMouse);
    emscripten_set_mouseup_callback(target, this, true, &WebTouchInput::OnMouse);
    emscripten_set_mouseleave_callback(target, this, true, &WebTouchInput::OnMouse);
}

WebTouchInput::~WebTouchInput() {
    const char* target = canvas_.Selector().c_str();
    // A null callback removes the handler; the selector is still read here, so the canvas must be
    // alive.
    emscripten_set_touchstart_callback(target, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, true, nullptr);
    emscripten_set_touchend_callback(target, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(target, nullptr, true, nullptr);
    emscripten_set_mouseleave_callback(target, nullptr, true, nullptr);
}

EM_BOOL WebTouchInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebTouchInput*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The list can also hold fingers that did not cause this event; without this check,
        // lifting one finger would release the others too.
        if (!t.isChanged) {
            continue;
        }
        const int id = static_cast<int>(t.identifier);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input.Press(id, t.targetX, t.targetY);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                input.Drag(id, t.targetX, t.targetY);
                break;
            default:  // end and cancel: the finger is gone either way
                input.Release(id);
                break;
        }
    }
    // Also keeps the browser from sending the mouse events it makes up for a touch.
    return EM_TRUE;
}

EM_BOOL WebTouchInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<WebTouchInput*>(self);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button == 0) {
                input.Press(kMouseId, event->targetX, event->targetY);
            }
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            input.Drag(kMouseId, event->targetX, event->targetY);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button == 0) {
                input.Release(kMouseId);
            }
            break;
        default:  // left the canvas: a finger off the screen
            // No button check is needed: releasing an id that is not held does nothing.
            input.Release(kMouseId);
            break;
    }
    return EM_TRUE;
}

void WebTouchInput::Press(int id, double cssX, double cssY) {
    // A press beyond the capacity is dropped whole: as its id is not listed, its moves and release
    // are ignored too.
    if (IsHeld(id) || heldCount_ == kMaxHeld) {
        return;
    }
    held_[static_cast<std::size_t>(heldCount_++)] = id;
    // With 2.5 canvas pixels per CSS pixel, a touch at CSS 100 goes down at 250.
    touchScreen_().Down(id, static_cast<float>(cssX * canvas_.PixelsPerCssPixelX()),
                        static_cast<float>(cssY * canvas_.PixelsPerCssPixelY()));
}

void WebTouchInput::Drag(int id, double cssX, double cssY) {
    if (!IsHeld(id)) {
        return;  // a mouse moving with no button down, or a finger from before a pause
    }
    touchScreen_().Move(id, static_cast<float>(cssX * canvas_.PixelsPerCssPixelX()),
                        static_cast<float>(cssY * canvas_.PixelsPerCssPixelY()));
}

void WebTouchInput::Release(int id) {
    for (int i = 0; i < heldCount_; ++i) {
        if (held_[static_cast<std::size_t>(i)] == id) {
            // The last id fills the gap, so order is not kept: releasing 4 from 4, 7, 9 leaves 9,
            // 7.
            held_[static_cast<std::size_t>(i)] = held_[static_cast<std::size_t>(--heldCount_)];
            touchScreen_().Up(id);
            return;
        }
    }
}

bool WebTouchInput::IsHeld(int id) const {
    for (int i = 0; i < heldCount_; ++i) {
        if (held_[static_cast<std::size_t>(i)] == id) {
            return true;
        }
    }
    return false;
}

void WebTouchInput::LiftAll() {
    while (heldCount_ > 0) {
        // The first id is always found, so each pass shortens the list by one and the loop ends.
        Release(held_[0]);
    }
}

}  // namespace platform::web
