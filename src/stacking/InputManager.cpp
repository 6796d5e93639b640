/*
 * Turns the frame's touches into calls on the stack or the car, chosen by the current phase.
 * OnTick gates everything on the game being on; CheckInputTouch then walks the touches and uses
 * isStartInput_ to link a touch-down to the moves and the lift that follow it. The phase is read
 * anew at each call, so a gesture begun in one phase continues under the rules of the next.
 */
#include "stacking/InputManager.h"

#include "car/CarBehaviour.h"
#include "flow/GameManager.h"
#include "platform/Engine.h"
#include "platform/TouchScreen.h"
#include "stacking/StackManager.h"

namespace stacking {

const char* InputManager::PhaseName(PhaseType phaseType) {
    switch (phaseType) {
        case PhaseType::Slices:
            return "Slices";
        case PhaseType::PickUp:
            return "PickUp";
        case PhaseType::Boost:
            return "Boost";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Slices";
}

void InputManager::OnTick() {
    if (gameManager && gameManager->inGame) {
        CheckInputTouch();
    }
}

void InputManager::CheckInputTouch() {
    const platform::TouchScreen& screen = GetEngine().GetTouch();
    const int count = screen.TouchCount();
    for (int i = 0; i < count; ++i) {
        const platform::Touch& touch = screen.TouchAt(i);
        switch (touch.phase) {
            case platform::TouchPhase::Began:
                if (count == 1) {
                    StartInput({touch.x, touch.y});
                }
                break;
            case platform::TouchPhase::Moved:
            case platform::TouchPhase::Stationary:
                if (isStartInput_) {
                    UpdateInput({touch.x, touch.y});
                }
                break;
            case platform::TouchPhase::Ended:
                if (count == 1 && isStartInput_) {
                    EndInput();
                }
                break;
        }
    }
}

void InputManager::StartInput(platform::Vec2 touchPos) {
    endPos_ = {touchPos.x, touchPos.y, 0.0f};
    isStartInput_ = true;
    // PickUp has no branch here: a touch-down only records its position, and steering begins with
    // the next Moved or Stationary touch.
    if (currentPhaseType_ == PhaseType::Slices && stackManager) {
        stackManager->StopSlice();
    } else if (currentPhaseType_ == PhaseType::Boost && car) {
        car->GoBoost();
    }
}

void InputManager::UpdateInput(platform::Vec2 touchPos) {
    endPos_ = {touchPos.x, touchPos.y, 0.0f};
    if (currentPhaseType_ == PhaseType::PickUp && car) {
        car->MoveTurn(touchPos);
    }
}

}  // namespace stacking
