#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"

namespace platform {

// A clickable area on the canvas (its UiRect). A click is a press and release inside the
// button, with no blocking image over it, while interactable. The operation bound to it runs
// in the input step of the frame.
class Button : public Component {
public:
    bool interactable = true;
    // The name of the bound operation ("StartGame", "UpPower"), so tools can press by name.
    std::string operationName;
    std::function<void()> onClick;

    void Bind(std::string name, std::function<void()> operation) {
        operationName = std::move(name);
        onClick = std::move(operation);
    }
    // Runs the bound operation if the button is interactable and enabled on an active object.
    // Returns whether it ran.
    bool Click();

    // True while a finger that went down on the button is held on it (for the pressed look).
    bool IsPressed() const { return pressed_; }

private:
    friend class UiClickDispatcher;
    bool pressed_ = false;
};

}  // namespace platform
