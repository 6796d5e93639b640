#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "stacking/FallingSlices.h"

namespace platform {
struct Contact;
struct Material;
}  // namespace platform

namespace car {
class CarBehaviour;
}

namespace flow {
class GameManager;
class LevelManager;
}  // namespace flow

namespace feedback {
class CameraBehaviour;
class TutoHandBehaviour;
}  // namespace feedback

namespace stacking {

class InputManager;
class SliceBehaviour;

// Runs the stacking phase. When the level starts it deals the level's slice ids (10 plus the
// "Ingredients" upgrade, a negative stored value counting as 0; steak, salad and cheese once each
// at random ids, the rest drawn from the pool, never the same pool entry twice in a row) and
// creates them in waves of 1 to 10 slices, depending on the count. Each slice of a wave starts at
// one of the two spawn points, `heightBetween` x its id above it, and sweeps back and forth across
// the stack axis (x = 0, z = 0): odd ids along z from the right spawn point, even ids along x from
// the left one, at `speed` within `minDistanceSpeedDown` of the axis and twice that outside. Each
// slice created raises the camera object by `heightBetween`.
//
// A tap (StopSlice) drops the wave when its lowest slice is inside the stop window. The drop is
// accepted when every slice of the wave had the stack under it; the next wave then starts at
// once. Otherwise the whole wave is thrown off and the stacking ends. When the ids are used up
// or a drop is rejected, the end-of-stacking wait runs, once.
//
// The stack list `allSlices` is the burger, bottom first: the scene may list its base in it,
// and every created slice is appended.
//
// The hand-over: `waitLastSlice` seconds after the stacking ended the bread top closes the
// burger, every slice is released to physics and the food parent moves onto the car's carrier;
// the camera then sinks at `speedCam` to `heightCamFinishStack`, and `waitPickUp` seconds later
// touches steer the car, the slices ride (obstacles and pick-ups now act on them) and the car
// drives off. During the ride a slice pick-up joins the burger just under the bread top and a
// key pick-up adds a key; both show the pick-up particles and text above the car.
//
// The food parent is expected to stand at the world origin, unrotated and unscaled, during the
// stacking phase: the stop window is measured in its space, distances to the axis in the world.
class StackManager : public platform::Component {
public:
    platform::Ref<flow::GameManager> gameManager;
    platform::Ref<flow::LevelManager> levelManager;
    platform::Ref<InputManager> inputManager;
    platform::Ref<feedback::CameraBehaviour> cam;
    // Carries the burger from the hand-over on: its pickUpParent becomes the food parent's
    // parent, and the pick-up feedback shows above it.
    platform::Ref<car::CarBehaviour> car;
    platform::Ref<feedback::TutoHandBehaviour> tutoStack;
    // The flash of a dropped slice.
    std::shared_ptr<const platform::Material> whiteMat;
    // Start of even ids, on the negative-x side; the sweep along x turns at |its x|.
    platform::ObjectHandle leftSpawnPos;
    // Start of odd ids, on the positive-z side; the sweep along z turns at |its z|.
    platform::ObjectHandle rightSpawnPos;
    platform::ObjectHandle foodParent;
    // A burst of particles, tinted with the slice's colour when it carries a ColorParticles.
    platform::Template explosionTemplate;
    platform::Template textGreatTemplate;
    // The pick-up text above the car; it is expected to remove itself.
    platform::Template textAddIngredientsTemplate;
    // Carries a LineRenderer; made a child of each sweeping slice.
    platform::Template previewLineTemplate;
    // The pick-up particles above the car, shown at 3 times their size for 5 s.
    platform::Template newObjectTemplate;
    platform::Template breadTop;
    platform::Template steak;
    platform::Template salad;
    platform::Template cheese;
    // The ordinary slices; at least one.
    std::vector<platform::Template> slicesTemplates;
    std::vector<platform::Ref<SliceBehaviour>> allSlices;

    // Sweep speed near the axis, units per second; twice this farther out.
    float speed = 5.0f;
    // The camera's descent after the hand-over, units per second along its own down axis.
    float speedCam = 5.0f;
    // Vertical spacing per slice id, and the camera's rise per created slice, units.
    float heightBetween = 2.0f;
    // Half-width of the square around the axis that earns the praise text (strictly inside).
    float minDistanceTextGreat = 0.2f;
    // Radius of the slow centre zone (strictly inside).
    float minDistanceSpeedDown = 1.0f;
    // Seconds between the end of the sweep and the hand-over.
    float waitLastSlice = 1.0f;
    // Seconds between the camera's arrival and the start of the ride.
    float waitPickUp = 0.9f;
    // World height down to which the camera sinks after the hand-over.
    float heightCamFinishStack = 1.0f;
    // Half-width of the stop window around the axis (its border included).
    float offsetPosStop = 1.0f;

    // Starts the level's stacking phase; once per level, when play starts.
    void StartMoveSlices();
    // One frame of the sweep over the current wave; run by the frame tick once started.
    void MoveSlices();
    // Whether the wave's lowest slice is close enough to the axis for the praise text.
    bool IsSliceNearOfCenter() const;
    // The tap of the stacking phase. Ignored without a wave or outside the stop window.
    void StopSlice();
    // A riding slice touched something: if it is tagged "BadObject", it is re-tagged
    // "Untagged" (each obstacle acts once) and, with 3 or more slices in the burger, a random
    // slice other than the bottom and the top is knocked off backwards; the slices above it fall
    // into its place.
    void EjectSlice(const platform::Contact& contact);
    // A riding slice entered `volume`, a pick-up ("ObjectTrigger") holding a slice: that slice
    // leaves the pick-up at its own size and joins the burger just under the bread top, which
    // rises by 1 unit and stays last; the pick-up is destroyed at the end of the frame. The
    // new slice does not ride (no obstacle or pick-up acts through it; it still takes keys).
    // A volume without a slice is only destroyed.
    void TakeNewSlice(platform::SceneObject& volume);
    // A slice entered a key pick-up: one key, flying to its counter. The caller uses up the
    // pick-up.
    void WinKey();

    // The current wave, lowest first; empty when no slice sweeps.
    const std::vector<platform::Ref<SliceBehaviour>>& CurrentSlice() const { return currentSlice_; }
    // The id of the slice created last; ids count from 1.
    int CurrentIdSlice() const { return currentIdSlice_; }
    int CountSlices() const { return countSlices_; }
    int LastSliceId() const { return lastSliceId_; }
    bool IsMove() const { return isMove_; }
    bool IsWaitLastSlice() const { return isWaitLastSlice_; }
    // The template fixed for each id (entry k for id k + 1), null where the pool decides.
    const std::vector<const platform::Template*>& TemplatesSlicesList() const {
        return templatesSlicesList_;
    }
    // How many times the end-of-stacking wait has run out: one per level. The hand-over of the
    // burger to the car starts there.
    int StackEndCount() const { return stackEndCount_; }
    // Whether the camera has come down after the hand-over (also when it had no way to go).
    bool IsCamDown() const { return isCamDown_; }

    // Slices per wave for a level of `countSlices` ids: 1 up to 20, then one more per ten ids,
    // at most 10.
    static int WaveSize(int countSlices);

protected:
    void OnTick() override;

private:
    void InstantiateSlice();
    // Creates the slice of one id; null when there is nothing to make it from.
    SliceBehaviour* CreateSlice(int id);
    void WaitForLastSlice();
    void SetGravity();
    void WaitForCarPhase();
    // One frame of the camera's descent; true once it is down.
    bool LowerCam();
    void GoPickUp();
    void InstantiateParticleNewObject();
    void EndSweep();
    void RejectWave();
    void SpawnBurst(const SliceBehaviour& slice, float scale);

    std::vector<platform::Ref<SliceBehaviour>> currentSlice_;
    int currentIdSlice_ = 0;
    int countSlices_ = 10;
    int lastSliceId_ = 0;
    bool isMove_ = false;
    bool isWaitLastSlice_ = false;
    std::vector<const platform::Template*> templatesSlicesList_;
    int stackEndCount_ = 0;
    bool isCamDown_ = false;
    FallingSlices fallingSlices_;
};

}  // namespace stacking
