/*
 * Sweeps slices across the stack axis, drops them on a tap and hands the finished burger to the
 * car. InstantiateSlice fills currentSlice_, MoveSlices sweeps it and StopSlice drops it, which
 * brings on the next wave or ends the stacking through EndSweep. From there timed sequences lead
 * through SetGravity, LowerCam and GoPickUp to the ride, during which EjectSlice and TakeNewSlice
 * edit the burger. Two lists carry the state: currentSlice_ is what sweeps now, and allSlices is
 * the burger, whose last entry the ride code takes to be the bread top.
 */
#include "stacking/StackManager.h"

#include <algorithm>
#include <cmath>

#include "car/CarBehaviour.h"
#include "feedback/CameraBehaviour.h"
#include "feedback/ColorParticles.h"
#include "feedback/TutoHandBehaviour.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/Contact.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"
#include "platform/render/LineRenderer.h"
#include "stacking/InputManager.h"
#include "stacking/SliceBehaviour.h"

namespace stacking {

using platform::Vec3;

namespace {

// Force of the throw-off of a rejected slice: per unit of distance from the axis outwards,
// and upwards.
constexpr float kRejectOutwardForce = 100.0f;
constexpr float kRejectUpwardForce = 500.0f;
constexpr float kRejectedLifetime = 5.0f;
constexpr float kKnockOffForce = -1000.0f;
constexpr float kKnockedOffLifetime = 2.0f;
constexpr float kBurstLifetime = 5.0f;
constexpr float kKnockOffBurstScale = 8.0f;
// A pick-up lifts the bread top by this much, and its slice goes in this far above the one
// that was under the top.
constexpr float kPickUpRise = 1.0f;
// The pick-up feedback shows above the burger and a little behind it, at this size.
constexpr Vec3 kPickUpFeedbackOffset{0.0f, 1.0f, -1.5f};
constexpr float kPickUpParticleScale = 3.0f;
constexpr float kPickUpParticleLifetime = 5.0f;

}  // namespace

// Integer division gives the steps: 21 to 30 ids make waves of 2, 31 to 40 waves of 3, and 91 to
// 100 waves of 9. Larger counts are caught before the division, which holds the result at 10.
int StackManager::WaveSize(int countSlices) {
    if (countSlices <= 20) {
        return 1;
    }
    if (countSlices > 100) {
        return 10;
    }
    return (countSlices - 1) / 10;
}

void StackManager::OnTick() {
    // isMove_ is not cleared when the stacking ends; the sweep stops because EndSweep leaves
    // currentSlice_ empty. The falling slices are stepped outside this check, since their gaps
    // open when EjectSlice knocks a slice out during the ride.
    if (isMove_) {
        MoveSlices();
    }
    fallingSlices_.Step(GetEngine().GetTime().DeltaTime());
}

void StackManager::StartMoveSlices() {
    if (tutoStack) {
        tutoStack->Object().SetActive(true);
    }
    // In range whatever the store holds (see LevelManager::kMaxIngredients): below three ids
    // there would be no room for steak, salad and cheese and their placement would never end,
    // and an edited store must not ask for billions of slices.
    const int ingredients = levelManager ? levelManager->GetIngredients() : 0;
    countSlices_ = ingredients + 10;
    templatesSlicesList_.assign(static_cast<std::size_t>(countSlices_), nullptr);
    platform::Random& random = GetEngine().GetRandom();
    for (const platform::Template* special : {&steak, &salad, &cheese}) {
        // A taken slot moves the search on to the next one, wrapping at the end: with 10 ids, a
        // draw of 9 that is already taken tries 0, then 1.
        int r = random.Range(0, countSlices_);
        while (templatesSlicesList_[static_cast<std::size_t>(r)]) {
            r = r + 1 >= countSlices_ ? 0 : r + 1;
        }
        // Points at this component's own template members, so the entries hold only as long as the
        // component stays where it is in memory.
        templatesSlicesList_[static_cast<std::size_t>(r)] = special;
    }
    isMove_ = true;
    InstantiateSlice();
}

// Replaces currentSlice_ with the next wave, or ends the stacking once the last created id has
// passed the count. The check is made per wave, not per slice, so a wave can run past the count:
// 25 ids in waves of 2 go on from id 24 to 25 and 26, and 26, being beyond the dealt list, comes
// from the pool.
void StackManager::InstantiateSlice() {
    const int n = WaveSize(countSlices_);
    if (currentIdSlice_ > countSlices_) {
        EndSweep();
        return;
    }
    currentSlice_.clear();
    for (int i = 0; i < n; ++i) {
        ++currentIdSlice_;
        if (SliceBehaviour* slice = CreateSlice(currentIdSlice_)) {
            currentSlice_.push_back(slice);
        }
    }
    // Only a scene without any template to make slices from gets here with nothing to sweep.
    if (currentSlice_.empty()) {
        EndSweep();
    }
}

SliceBehaviour* StackManager::CreateSlice(int id) {
    platform::World& world = Object().GetWorld();
    const int poolSize = static_cast<int>(slicesTemplates.size());
    // Drawn for every id, used only for pool slices, so the random sequence does not depend on
    // where the three fixed slices fell.
    int p = GetEngine().GetRandom().Range(0, poolSize);
    // Steps past the pool entry used last, wrapping at the end: in a pool of 4, drawing 3 after 3
    // gives 0. lastSliceId_ starts at 0, so the first pool slice is not entry 0 unless the pool
    // has just one.
    if (p == lastSliceId_) {
        p = p + 1 >= poolSize ? 0 : p + 1;
    }
    const std::size_t entry = static_cast<std::size_t>(id - 1);
    const platform::Template* recipe = nullptr;
    if (entry < templatesSlicesList_.size() && templatesSlicesList_[entry]) {
        recipe = templatesSlicesList_[entry];
    } else if (poolSize > 0) {
        recipe = &slicesTemplates[static_cast<std::size_t>(p)];
        lastSliceId_ = p;
    }
    if (!recipe) {
        return nullptr;
    }
    platform::SceneObject& object = world.Instantiate(*recipe, foodParent.Get());
    SliceBehaviour* slice = object.GetComponent<SliceBehaviour>();
    if (!slice) {
        world.Destroy(object);
        return nullptr;
    }
    platform::SceneObject& line = world.Instantiate(previewLineTemplate, &object);
    slice->linePreview = line.GetComponent<platform::LineRenderer>();
    if (slice->linePreview) {
        slice->linePreview->rendererEnabled = false;
    }
    // Listed while it still sweeps, before any drop; RejectWave has to take it out again if the
    // wave misses.
    allSlices.push_back(slice);

    const bool odd = id % 2 == 1;
    const platform::SceneObject* spawn = (odd ? rightSpawnPos : leftSpawnPos).Get();
    platform::Transform& t = object.GetTransform();
    if (spawn) {
        t.SetPosition(spawn->GetTransform().Position());
    }
    slice->currentDirection = odd ? Vec3::Back() : Vec3::Right();
    slice->isMoveAxisX = !odd;
    t.Translate(Vec3::Up() * (heightBetween * static_cast<float>(id)), platform::Space::World);
    if (cam) {
        cam->GetTransform().Translate(Vec3::Up() * heightBetween, platform::Space::World);
    }
    slice->InitSlice(*this);
    return slice;
}

void StackManager::MoveSlices() {
    const platform::SceneObject* left = leftSpawnPos.Get();
    const platform::SceneObject* right = rightSpawnPos.Get();
    // The signs of the spawn coordinates matter: the left x is expected to be negative and the
    // right z positive, since each is also used unchanged as a turning point.
    const float leftX = left ? left->GetTransform().Position().x : 0.0f;
    const float rightZ = right ? right->GetTransform().Position().z : 0.0f;
    const float dt = GetEngine().GetTime().DeltaTime();
    for (const platform::Ref<SliceBehaviour>& slice : currentSlice_) {
        if (!slice) {
            continue;
        }
        platform::Transform& t = slice->GetTransform();
        const Vec3 before = t.Position();
        // Taken before the step, so the speed changes one frame after a slice crosses into or out
        // of the slow zone. At speed 5 and 60 frames a second, a step is about 0.17 units outside
        // and 0.08 inside.
        const float d = std::sqrt(before.x * before.x + before.z * before.z);
        slice->isNearCenter = d < minDistanceSpeedDown;
        const float rate = slice->isNearCenter ? speed : speed * 2.0f;
        const Vec3 p = before + slice->currentDirection * (rate * dt);
        t.SetPosition(p);
        if (slice->isMoveAxisX) {
            // The direction is set, not flipped. A slice that overshot and is still outside on the
            // next frame is sent inwards again, where a flip would turn it back out.
            if (p.x > std::fabs(leftX)) {
                slice->currentDirection = Vec3::Left();
            } else if (p.x < leftX) {
                slice->currentDirection = Vec3::Right();
            }
        } else {
            if (p.z < -rightZ) {
                slice->currentDirection = Vec3::Forward();
            } else if (p.z > rightZ) {
                slice->currentDirection = Vec3::Back();
            }
        }
    }
}

bool StackManager::IsSliceNearOfCenter() const {
    if (currentSlice_.empty() || !currentSlice_.front()) {
        return false;
    }
    const Vec3 p = currentSlice_.front()->GetTransform().Position();
    return std::fabs(p.x) < minDistanceTextGreat && std::fabs(p.z) < minDistanceTextGreat;
}

void StackManager::StopSlice() {
    if (currentSlice_.empty() || !currentSlice_.front()) {
        return;
    }
    SliceBehaviour& lowest = *currentSlice_.front();
    const Vec3 world = lowest.GetTransform().Position();
    const platform::SceneObject* parent = foodParent.Get();
    const Vec3 local = parent ? parent->GetTransform().WorldToLocalPoint(world) : world;
    // A tap outside the window returns before anything has changed, so the wave sweeps on and the
    // tutorial hand stays.
    if (std::fabs(local.x) > offsetPosStop || std::fabs(local.z) > offsetPosStop) {
        return;
    }
    if (tutoStack) {
        tutoStack->DisableHand();
    }
    if (cam) {
        cam->ShakeCam(0.5f);
    }
    if (gameManager) {
        gameManager->PulseIfVibration(platform::HapticPulse::Short);
    }
    platform::World& worldObjects = Object().GetWorld();
    if (IsSliceNearOfCenter()) {
        worldObjects.Instantiate(textGreatTemplate).GetTransform().SetPosition(world);
    }
    // One slice that misses fails the whole wave, yet the loop runs to its end so that the others
    // still burst, stop and are released.
    bool accepted = true;
    for (const platform::Ref<SliceBehaviour>& slice : currentSlice_) {
        if (!slice) {
            continue;
        }
        SpawnBurst(*slice, 1.0f);
        slice->StopRotation();
        slice->StopSlice(whiteMat);
        if (slice->rigid) {
            slice->rigid->SetKinematic(false);
        }
        accepted = accepted && slice->isRaycast;
    }
    // Both branches replace or clear currentSlice_, so the dropped slices are swept no further and
    // a second tap cannot drop them again.
    if (accepted) {
        InstantiateSlice();
    } else {
        RejectWave();
    }
}

void StackManager::RejectWave() {
    platform::World& world = Object().GetWorld();
    for (const platform::Ref<SliceBehaviour>& slice : currentSlice_) {
        if (!slice) {
            continue;
        }
        slice->EjectSlice();
        platform::Transform& t = slice->GetTransform();
        // Detached because SetGravity later moves the food parent onto the car, which would carry
        // the rejected slice along. It leaves allSlices for the same reason: the passes at the
        // hand-over must not treat it as part of the burger.
        t.SetParent(nullptr, true);
        std::erase(allSlices, slice);
        if (slice->rigid) {
            slice->rigid->SetKinematic(false);
            slice->rigid->SetConstraints(platform::RigidbodyConstraints::None);
            const Vec3 p = t.Position();
            slice->rigid->AddForce(
                {p.x * kRejectOutwardForce, kRejectUpwardForce, p.z * kRejectOutwardForce},
                platform::ForceSpace::Body);
        }
        world.Destroy(slice->Object(), kRejectedLifetime);
    }
    EndSweep();
}

// Reached both from a rejected wave and from the end of the ids. The flag lets the wait start only
// once; a second one would put another bread top on the burger. Clearing the wave makes further
// taps do nothing.
void StackManager::EndSweep() {
    if (!isWaitLastSlice_) {
        WaitForLastSlice();
    }
    currentSlice_.clear();
    isWaitLastSlice_ = true;
}

void StackManager::WaitForLastSlice() {
    isWaitLastSlice_ = true;
    StartSequence().Wait(waitLastSlice).Then([this] {
        ++stackEndCount_;
        SetGravity();
    });
}

void StackManager::SetGravity() {
    if (gameManager) {
        gameManager->PulseIfVibration(platform::HapticPulse::Short);
    }
    platform::World& world = Object().GetWorld();
    platform::SceneObject& top = world.Instantiate(breadTop, foodParent.Get());
    // currentIdSlice_ is the last id created, rejected slices included. After id 11 at a spacing
    // of 2, the top is raised by 22 units from where its template puts it.
    top.GetTransform().Translate(Vec3::Up() * (heightBetween * static_cast<float>(currentIdSlice_)),
                                 platform::Space::World);
    if (cam) {
        cam->GetTransform().Translate(Vec3::Up() * heightBetween, platform::Space::World);
    }
    if (SliceBehaviour* slice = top.GetComponent<SliceBehaviour>()) {
        // Has to be appended last: TakeNewSlice takes the back of the list for the bread top, and
        // EjectSlice spares it by its position.
        allSlices.push_back(slice);
    }
    currentSlice_.clear();
    // The landed slices stay frozen where they landed and ride as stacked, carried by the
    // food parent: a column of a hundred resting bodies would sink into itself under the
    // solver and cost it dearly. The rest is released: the base settles on the car and the
    // bread top falls onto the burger, each held to vertical motion by its template.
    for (const platform::Ref<SliceBehaviour>& slice : allSlices) {
        if (slice && slice->rigid && !slice->IsLanded()) {
            slice->rigid->SetKinematic(false);
        }
    }
    if (foodParent && car && car->pickUpParent) {
        foodParent->GetTransform().SetParent(&car->pickUpParent->GetTransform(), true);
    }
    WaitForCarPhase();
}

void StackManager::WaitForCarPhase() {
    // The condition does the work itself: LowerCam moves the camera one step each time it is asked
    // and ends the wait by returning true.
    StartSequence().Until([this] { return LowerCam(); }).Wait(waitPickUp).Then([this] {
        GoPickUp();
    });
}

bool StackManager::LowerCam() {
    // A missing camera counts as down, so the hand-over is not held up. The height is tested
    // before the step, so the camera may come to rest up to one step below heightCamFinishStack.
    if (!cam || !(cam->GetTransform().Position().y > heightCamFinishStack)) {
        isCamDown_ = true;
        return true;
    }
    // Along the camera's own down axis: straight down only for a camera that is not tilted.
    cam->GetTransform().Translate(Vec3::Down() * (speedCam * GetEngine().GetTime().DeltaTime()),
                                  platform::Space::Self);
    return false;
}

void StackManager::GoPickUp() {
    if (inputManager) {
        inputManager->ChangePhaseType(InputManager::PhaseType::PickUp);
    }
    for (const platform::Ref<SliceBehaviour>& slice : allSlices) {
        if (slice) {
            slice->StuckInCar();
        }
    }
    if (car) {
        car->InitPickUp();
    }
}

// Takes the top off the list, raises it and puts it back after the new slice. In a burger of base,
// filling and top, with the filling at height 3 and the top at 3.5, the new slice goes to 4 and
// the top to 4.5, which keeps the top's old distance to the slice below it. The list becomes base,
// filling, new slice, top.
void StackManager::TakeNewSlice(platform::SceneObject& volume) {
    platform::World& world = Object().GetWorld();
    SliceBehaviour* newSlice = volume.GetComponentInChildren<SliceBehaviour>();
    if (!newSlice || allSlices.empty()) {
        world.Destroy(volume);
        return;
    }
    const platform::Ref<SliceBehaviour> top = allSlices.back();
    allSlices.pop_back();
    Vec3 topBefore;
    if (top) {
        platform::Transform& t = top->GetTransform();
        topBefore = t.Position();
        t.Translate(Vec3::Up() * kPickUpRise, platform::Space::World);
    }
    // Done while the slice is still inside the pick-up, so that the pick-up's scale is out of its
    // size before it changes parent.
    volume.GetTransform().SetLocalScale(Vec3::One());

    // The slice under the top gives the new slice its parent and height. A burger of the
    // bread top alone has none: the new slice then takes the top's old place in the food
    // parent, under the raised top, rather than the top's new place.
    platform::Transform* parent = nullptr;
    Vec3 at;
    const SliceBehaviour* below = allSlices.empty() ? nullptr : allSlices.back().Get();
    if (below) {
        parent = below->GetTransform().Parent();
        at = below->GetTransform().Position() + Vec3::Up() * kPickUpRise;
    } else {
        parent = foodParent ? &foodParent->GetTransform() : nullptr;
        at = topBefore;
    }
    platform::Transform& n = newSlice->GetTransform();
    // Has to come before the volume is destroyed below, or the slice would go with it.
    n.SetParent(parent, true);
    n.SetPosition(at);
    if (newSlice->rigid) {
        newSlice->rigid->SetKinematic(false);
    }
    allSlices.push_back(newSlice);
    if (top) {
        allSlices.push_back(top);
    }
    InstantiateParticleNewObject();
    world.Destroy(volume);
}

void StackManager::WinKey() {
    if (levelManager) {
        levelManager->UpdateKeys(1, true);
    }
    InstantiateParticleNewObject();
}

void StackManager::InstantiateParticleNewObject() {
    platform::World& world = Object().GetWorld();
    platform::SceneObject* carObject = car ? &car->Object() : nullptr;
    platform::SceneObject& particles = world.Instantiate(newObjectTemplate, carObject);
    platform::Transform& p = particles.GetTransform();
    p.SetLocalScale(p.LocalScale() * kPickUpParticleScale);
    // Moved along the world's axes, so the car's heading does not swing the offset around.
    p.Translate(kPickUpFeedbackOffset, platform::Space::World);
    platform::SceneObject& text = world.Instantiate(textAddIngredientsTemplate, carObject);
    text.GetTransform().Translate(kPickUpFeedbackOffset, platform::Space::World);
    if (cam) {
        cam->ShakeCam(0.5f);
    }
    world.Destroy(particles, kPickUpParticleLifetime);
    if (gameManager) {
        gameManager->PulseIfVibration(platform::HapticPulse::Pop);
    }
}

void StackManager::SpawnBurst(const SliceBehaviour& slice, float scale) {
    platform::World& world = Object().GetWorld();
    platform::SceneObject& burst = world.Instantiate(explosionTemplate);
    platform::Transform& t = burst.GetTransform();
    t.SetPosition(slice.GetTransform().Position());
    t.SetLocalScale(t.LocalScale() * scale);
    if (auto* colour = burst.GetComponent<feedback::ColorParticles>()) {
        colour->ChangeColor(slice.mainColor);
    }
    world.Destroy(burst, kBurstLifetime);
}

void StackManager::EjectSlice(const platform::Contact& contact) {
    platform::SceneObject* other = contact.other.Get();
    if (!other || !other->CompareTag("BadObject")) {
        return;
    }
    // Re-tagged before the size check, so an obstacle is spent even on a burger too small to lose
    // a slice.
    other->SetTag("Untagged");
    if (auto* hit = other->GetComponent<platform::SoundEmitter>()) {
        hit->Play();
    }
    const int count = static_cast<int>(allSlices.size());
    if (count < 3) {
        return;
    }
    // The upper end is exclusive: 5 slices draw from 1 to 3, and 3 slices leave just index 1.
    const int a = GetEngine().GetRandom().Range(1, count - 1);
    const platform::Ref<SliceBehaviour> slice = allSlices[static_cast<std::size_t>(a)];
    allSlices.erase(allSlices.begin() + a);
    if (!slice) {
        return;
    }
    // After the erase, index a holds the first slice above the gap: taking index 1 out of four
    // slices leaves the former index 2 there. OnTick then steps the fall frame by frame.
    fallingSlices_.CloseGap(allSlices, static_cast<std::size_t>(a));
    SpawnBurst(*slice, kKnockOffBurstScale);
    if (slice->rigid) {
        // Landed slices ride frozen; the one knocked out flies free.
        slice->rigid->SetKinematic(false);
        // A constraint left on the body could hold back the push along z.
        slice->rigid->SetConstraints(platform::RigidbodyConstraints::None);
        slice->rigid->AddForce({0.0f, 0.0f, kKnockOffForce}, platform::ForceSpace::World);
    }
    Object().GetWorld().Destroy(slice->Object(), kKnockedOffLifetime);
}

}  // namespace stacking
