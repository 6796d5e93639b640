#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"

namespace car {
class CarBehaviour;
}

namespace flow {
class GameManager;
}

namespace stacking {

class StackManager;

// Reads the touch screen once a frame, while play is on (`inGame` of the game manager), and
// hands the player's one gesture to the running phase: in the stacking phase a touch-down drops
// the sweeping slices, during the ride every held finger steers the car, every frame, and in the
// boost a touch-down is one tap on the speed gauge. Touches only; a mouse is not read.
//
// A gesture starts only with a finger that goes down while it is the only one on the screen,
// and ends only when a finger lifts while it is the only one; while it is on, every held finger
// continues it, in index order. So two fingers landing in one frame start nothing, and a second
// finger neither starts nor ends a gesture.
class InputManager : public platform::Component {
public:
    enum class PhaseType : int32_t { Slices = 0, PickUp = 1, Boost = 2 };

    platform::Ref<flow::GameManager> gameManager;
    platform::Ref<StackManager> stackManager;
    // Steered in PickUp, tapped in Boost.
    platform::Ref<car::CarBehaviour> car;

    // The phases switch themselves forward (the ride to PickUp, the boost line to Boost); a
    // new scene starts in Slices. A gesture in progress is not ended by a change.
    void ChangePhaseType(PhaseType phaseType) { currentPhaseType_ = phaseType; }
    PhaseType CurrentPhaseType() const { return currentPhaseType_; }
    // The latest touch position, screen pixels from the top-left, 0 in z.
    platform::Vec3 EndPos() const { return endPos_; }
    bool IsStartInput() const { return isStartInput_; }

    static const char* PhaseName(PhaseType phaseType);

protected:
    void OnTick() override;

private:
    void CheckInputTouch();
    void StartInput(platform::Vec2 touchPos);
    void UpdateInput(platform::Vec2 touchPos);
    void EndInput() { isStartInput_ = false; }

    platform::Vec3 endPos_;
    bool isStartInput_ = false;
    PhaseType currentPhaseType_ = PhaseType::Slices;
};

}  // namespace stacking
