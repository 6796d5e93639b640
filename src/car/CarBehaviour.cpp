#include "car/CarBehaviour.h"

#include <algorithm>
#include <cstddef>

#include "feedback/CameraBehaviour.h"
#include "feedback/PlayGroupParticles.h"
#include "feedback/TutoHandBehaviour.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "platform/Quat.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/SaturatingMath.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "stacking/InputManager.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"

namespace car {

namespace {

using platform::Quat;
using platform::Vec3;

// Steering time after which the drag hint has been understood.
constexpr float kTimeTurnBeforeHide = 1.0f;
// The ride station turns and rises towards its targets at these rates.
constexpr float kCamRotSpeed = 100.0f;
constexpr float kCamMoveSpeed = 5.0f;
// Slices above this fraction of the burger's height lean with the car.
constexpr float kLeanFromHeight = 0.66f;
constexpr float kMinSlideDraw = 0.1f;
constexpr float kMaxSlideDraw = 1.5f;
// Taps after which the tap hint has been understood, in gains of the gauge.
constexpr float kTapsBeforeHide = 5.0f;
// The finish line lies this far before finishPos.
constexpr float kFinishLineOffset = 2.0f;
// The finish station rides this far along the finish road's right axis during the boost.
constexpr float kFinishStationOffset = 10.0f;
constexpr float kBurstLifetime = 5.0f;
// A launched slice this far below the car has fallen off the finish.
constexpr float kFallDepth = 10.0f;
constexpr float kFallenLifetime = 5.0f;
// The finish station stands this far behind the farthest slice.
constexpr float kFollowDistance = 20.0f;
// A station that moved less than this since the previous frame counts as resting.
constexpr float kRestDistance = 0.1f;
constexpr float kNoFront = -9999.0f;

bool IsRotated(const platform::Transform& t) {
    return !(t.LocalRotation() == Quat::Identity());
}

// Straightens a local rotation at `degrees` at most this frame.
void Straighten(platform::Transform& t, float degrees) {
    if (IsRotated(t)) {
        t.SetLocalRotation(platform::RotateTowards(t.LocalRotation(), Quat::Identity(), degrees));
    }
}

}  // namespace

void CarBehaviour::OnTick() {
    if (!gameManager || !gameManager->inGame) {
        return;
    }
    MovingCar();
    ManageMoveSlicesInCar();
    StartBoostPhase();
    ManageRotMoveCarToFinish();
    ManageLaunchOfSlices();
    FlashingMultiplierZone();
}

void CarBehaviour::InitPickUp() {
    if (runningGirl) {
        runningGirl->SetActive(true);
    }
    if (tutoMove) {
        tutoMove->Object().SetActive(true);
    }
    isMove_ = true;
    if (cam) {
        cam->GoCamCar();
    }
}

void CarBehaviour::MovingCar() {
    if (!isMove_) {
        return;
    }
    GetTransform().Translate(Vec3::Forward() * (speedCar * GetEngine().GetTime().DeltaTime()),
                             platform::Space::World);
}

void CarBehaviour::MoveTurn(platform::Vec2 inputPos) {
    const float dt = GetEngine().GetTime().DeltaTime();
    if (tutoMove && tutoMove->Object().ActiveSelf()) {
        currentTimeTurn_ += dt;
        if (currentTimeTurn_ > kTimeTurnBeforeHide) {
            tutoMove->DisableHand();
        }
    }
    const float width = static_cast<float>(GetEngine().GetTouch().ScreenWidth());
    float targetX = offsetTurn * ((inputPos.x / width - 0.5f) * 2.0f);
    targetX = std::clamp(targetX, -maxPosX, maxPosX);
    platform::Transform& t = GetTransform();
    const Vec3 p = t.Position();
    t.SetPosition(platform::MoveTowards(p, {targetX, p.y, p.z}, speedTurn * dt));
}

void CarBehaviour::ManageMoveSlicesInCar() {
    if (!isMove_ || !stackManager) {
        return;
    }
    const float dt = GetEngine().GetTime().DeltaTime();
    const Vec3 carPos = GetTransform().Position();
    if (lastPosCar_ == Vec3::Zero()) {
        lastPosCar_ = carPos;
    }
    const std::vector<platform::Ref<stacking::SliceBehaviour>>& slices = stackManager->allSlices;
    const float n = static_cast<float>(slices.size());

    if (parentCamPickUp) {
        platform::Transform& station = parentCamPickUp->GetTransform();
        const Vec3 euler = station.LocalEulerAngles();
        const Quat target = Quat::Euler(camRotXByIngredients.Evaluate(n), euler.y, euler.z);
        station.SetLocalRotation(
            platform::RotateTowards(station.LocalRotation(), target, kCamRotSpeed * dt));
        const Vec3 local = station.LocalPosition();
        station.SetLocalPosition(platform::MoveTowards(
            local, {local.x, camPosYByIngredients.Evaluate(n), local.z}, kCamMoveSpeed * dt));
    }

    // Points against the car's motion since the last frame: the slices lag behind it.
    const Vec3 v = (lastPosCar_ - carPos) * (speedSliceMove * dt);
    platform::Random& random = GetEngine().GetRandom();
    for (std::size_t i = 0; i < slices.size(); ++i) {
        if (!slices[i]) {
            continue;
        }
        platform::Transform& t = slices[i]->GetTransform();
        const float d = static_cast<float>(i);
        const float l = d / n;
        if (d > kLeanFromHeight * n) {
            LeanSlice(t, l, v.x);
        } else {
            Straighten(t, speedRotSlice * dt);
        }

        const float limit = (1.0f - l) * offsetSliceMove;
        const Vec3 local = t.LocalPosition();
        float sx = v.x;
        if ((v.x > 0.0f && local.x > limit) || (v.x < 0.0f && local.x < -limit)) {
            sx = 0.0f;
        }
        float sz = v.z;
        if ((v.z > 0.0f && local.z > limit) || (v.z < 0.0f && local.z < -limit)) {
            sz = 0.0f;
        }
        const float r = random.Range(kMinSlideDraw, kMaxSlideDraw);
        t.Translate({sx * r, 0.0f, sz * r}, platform::Space::Self);
    }
    lastPosCar_ = carPos;
}

void CarBehaviour::LeanSlice(platform::Transform& slice, float height, float mx) {
    const float step = speedRotSlice * GetEngine().GetTime().DeltaTime();
    const float z = slice.LocalEulerAngles().z;
    const float limit = height * offsetRot;
    if (mx > 0.0f && (z > 270.0f || z < limit)) {
        slice.Rotate({0.0f, 0.0f, step}, platform::Space::Self);
    } else if (mx < 0.0f && (z > 360.0f - limit || z < 90.0f)) {
        slice.Rotate({0.0f, 0.0f, -step}, platform::Space::Self);
    } else if (mx == 0.0f) {
        Straighten(slice, step);
    }
    // Otherwise the lean limit is reached and held while the car keeps moving sideways.
}

void CarBehaviour::StartBoostPhase() {
    if (speedUp_ || finishSpeedUp_ || !destinationPos) {
        return;
    }
    if (!(GetTransform().Position().z > destinationPos->GetTransform().Position().z)) {
        return;
    }
    if (runningGirl) {
        runningGirl->SetActive(false);
    }
    Pulse();
    if (inputManager) {
        inputManager->ChangePhaseType(stacking::InputManager::PhaseType::Boost);
    }
    if (stackManager) {
        for (const platform::Ref<stacking::SliceBehaviour>& slice : stackManager->allSlices) {
            if (slice) {
                slice->GetTransform().SetLocalRotation(Quat::Identity());
            }
        }
    }
    // The station takes its place on the car before the camera sets off towards it: taken the
    // other way round, the camera, already on the station, would jump with it.
    if (parentCamFinish) {
        platform::Transform& station = parentCamFinish->GetTransform();
        station.SetParent(&GetTransform(), true);
        if (finishRoad) {
            station.SetPosition(station.Position() +
                                finishRoad->GetTransform().Right() * kFinishStationOffset);
        }
    }
    if (cam) {
        cam->GoCamFinish();
    }
    speedUp_ = true;
    if (boostParticle) {
        boostParticle->PlayParticles();
    }
    isMove_ = false;
    if (fillSpeedUp) {
        if (platform::Transform* panel = fillSpeedUp->GetTransform().Parent()) {
            panel->Object().SetActive(true);
        }
    }
    if (tutoMove) {
        tutoMove->DisableHand();
    }
    if (tutoSpam) {
        tutoSpam->Object().SetActive(true);
    }
}

void CarBehaviour::GoBoost() {
    if (speedUp_) {
        SpeedUp();
    }
}

void CarBehaviour::SpeedUp() {
    currentTotalFill_ += speedFillUp;
    if (tutoSpam && tutoSpam->Object().ActiveSelf() &&
        currentTotalFill_ > kTapsBeforeHide * speedFillUp) {
        tutoSpam->DisableHand();
    }
    if (!fillSpeedUp) {
        return;
    }
    fillSpeedUp->SetFillAmount(fillSpeedUp->FillAmount() + speedFillUp);
    const float fill = fillSpeedUp->FillAmount();
    const std::size_t group = fill < 0.25f ? 0 : (fill < 0.5f ? 1 : (fill < 0.75f ? 2 : 3));
    if (group < dashParticles.size() && dashParticles[group]) {
        dashParticles[group]->PlayParticles();
    }
}

void CarBehaviour::ManageRotMoveCarToFinish() {
    if (!speedUp_) {
        return;
    }
    const float dt = GetEngine().GetTime().DeltaTime();
    platform::Transform& t = GetTransform();
    t.Translate(Vec3::Forward() * (speedFinish * (Fill() + 1.0f) * dt), platform::Space::World);
    if (fillSpeedUp) {
        fillSpeedUp->SetFillAmount(fillSpeedUp->FillAmount() - speedFillDown * dt);
    }
    if (rigid) {
        Straighten(rigid->GetTransform(), speedRotAngle * dt);
    }
    const Vec3 p = t.Position();
    if (p.x != 0.0f) {
        t.SetPosition(platform::MoveTowards(p, {0.0f, p.y, p.z}, speedTurn * dt));
    }
    if (stackManager) {
        for (const platform::Ref<stacking::SliceBehaviour>& slice : stackManager->allSlices) {
            if (!slice) {
                continue;
            }
            platform::Transform& s = slice->GetTransform();
            const Vec3 local = s.LocalPosition();
            if (local.x != 0.0f || local.z != 0.0f) {
                s.SetLocalPosition(
                    platform::MoveTowards(local, {0.0f, local.y, 0.0f}, speedTurn * dt));
            }
        }
    }

    if (!finishPos ||
        !(t.Position().z > finishPos->GetTransform().Position().z - kFinishLineOffset)) {
        return;
    }
    speedUp_ = false;
    finishSpeedUp_ = true;
    if (stackManager && stackManager->foodParent) {
        stackManager->foodParent->GetTransform().SetParent(nullptr, true);
    }
    if (boostParticle) {
        boostParticle->StopParticles();
    }
    for (const platform::Ref<platform::ParticleSystem>& wall : wallParticles) {
        if (wall) {
            wall->Play(true);
        }
    }
    if (stackManager) {
        for (const platform::Ref<stacking::SliceBehaviour>& slice : stackManager->allSlices) {
            if (slice && slice->rigid) {
                slice->rigid->SetKinematic(true);
            }
        }
    }
    if (particleCollisionEnd) {
        platform::World& world = GetEngine().GetWorld();
        platform::SceneObject& burst = world.Instantiate(
            particleCollisionEnd, finishPos->GetTransform().Position(), Quat::Identity());
        world.Destroy(burst, kBurstLifetime);
    }
    LaunchSlices();
}

void CarBehaviour::LaunchSlices() {
    platform::Transform* finish = finishRoad ? &finishRoad->GetTransform() : nullptr;
    if (parentCamFinish) {
        parentCamFinish->GetTransform().SetParent(nullptr, true);
    }
    if (rigid) {
        rigid->SetKinematic(true);
    }
    Pulse();
    if (parentCamFinish && finish) {
        parentCamFinish->GetTransform().SetParent(finish, true);
    }
    if (tutoSpam) {
        tutoSpam->DisableHand();
    }
    if (!stackManager) {
        return;
    }

    const float f = Fill();
    const float n = static_cast<float>(stackManager->allSlices.size());
    const int32_t power = levelManager ? levelManager->GetPower() : 0;
    // Whole steps of ten upgrade levels: 0 to 9 launch alike, 10 doubles the force.
    const float kP = static_cast<float>(power / 10 + 1);
    const float c = n * 0.01f + 1.0f;
    const float fx =
        initLaunchForceX * (1.0f + f * ratioFillSpeed + ratioLaunchForceX * n) * kP * c;
    const float fy =
        initLaunchForceY * (1.0f + f * ratioFillSpeed + ratioLaunchForceY * n) * kP * c;
    const Vec3 back = finish ? -finish->Right() : Vec3::Forward();

    for (const platform::Ref<stacking::SliceBehaviour>& slice : stackManager->allSlices) {
        if (!slice) {
            continue;
        }
        isLaunch_ = true;
        // A slice picked up on the road joined after the ride began and still cancels any
        // upward motion, which would stop it dead on the car; at the finish every slice flies.
        slice->StuckInCar();
        if (slice->rigid) {
            slice->rigid->SetKinematic(false);
            slice->rigid->SetConstraints(platform::RigidbodyConstraints::None);
            // Thrown hard, a thin slice crosses more than its thickness in a physics step:
            // swept, it stops at the walls and the backstop instead of passing through.
            slice->rigid->SetDetection(platform::CollisionDetection::Continuous);
        }
        // A hundred thrown slices heaped at the end of the strip are the costliest thing the
        // physics does: from now on round ones meet each other, and the walls and the
        // backstop, as squares of the same area.
        if (auto* shape = slice->Object().GetComponent<platform::Collider>()) {
            shape->SetCoarseContacts(true);
        }
        if (finish) {
            slice->GetTransform().SetParent(finish, true);
        }
        launchForce = back * fx + Vec3::Up() * fy;
        if (slice->rigid) {
            slice->rigid->AddForce(launchForce);
        }
        // A hundred slices resting on the strip would otherwise keep the physics busy until
        // the last one stops.
        slice->SettleOnceResting();
        slice->particleGround = particleGroundTemplate;
    }
}

void CarBehaviour::ManageLaunchOfSlices() {
    if (!isLaunch_ || !stackManager || !parentCamFinish) {
        return;
    }
    std::vector<platform::Ref<stacking::SliceBehaviour>>& slices = stackManager->allSlices;
    platform::Transform& station = parentCamFinish->GetTransform();
    const Vec3 p = station.Position();
    const float fallLine = GetTransform().Position().y - kFallDepth;
    float front = p.z;
    float best = kNoFront;
    std::size_t fallen = slices.size();
    for (std::size_t i = 0; i < slices.size(); ++i) {
        if (!slices[i]) {
            continue;
        }
        const Vec3 s = slices[i]->GetTransform().Position();
        if (s.y < fallLine) {
            fallen = i;
        } else if (s.z > best) {
            best = front = s.z;
        }
    }
    if (fallen < slices.size()) {
        GetEngine().GetWorld().Destroy(slices[fallen]->Object(), kFallenLifetime);
        slices.erase(slices.begin() + static_cast<std::ptrdiff_t>(fallen));
    }

    // With no slice left in play the station would back off 20 units every frame and never
    // rest, so the level could never end; it holds still instead, and the result comes.
    if (best != kNoFront) {
        station.SetPosition({p.x, p.y, front - kFollowDistance});
    }
    const float dt = GetEngine().GetTime().DeltaTime();
    currentTimeLaunch_ += dt;
    if (platform::Distance(station.Position(), lastPosCam_) < kRestDistance) {
        currentTimeBeforeWinScreen_ += dt;
        if (currentTimeBeforeWinScreen_ > maxTimeBeforeWinScreen) {
            ProduceResult();
        }
    } else {
        currentTimeBeforeWinScreen_ = 0.0f;
    }
    if (isLaunch_ && currentTimeLaunch_ > maxTimeLaunch) {
        ProduceResult();
    }
    if (cam) {
        lastPosCam_ = cam->GetTransform().Position();
    }
}

void CarBehaviour::ProduceResult() {
    const std::vector<platform::Ref<stacking::SliceBehaviour>>& slices = stackManager->allSlices;
    stacking::SliceBehaviour* winner = nullptr;
    int32_t n = 0;
    for (const platform::Ref<stacking::SliceBehaviour>& slice : slices) {
        if (!slice) {
            continue;
        }
        ++n;
        // Strictly farther: on a tie the slice earlier in the list keeps the win.
        if (!winner || slice->GetTransform().Position().z > winner->GetTransform().Position().z) {
            winner = slice.Get();
        }
    }

    int32_t base = n * 10;
    if (winner) {
        winner->InstantiateParticleLastMultiplier(particleMultiplier);
        const int32_t m = winner->countMultiplier;
        if (textMultiplerTotal) {
            textMultiplerTotal->text =
                "Multiplier : " + platform::FloatToText(static_cast<float>(m) * 0.2f + 1.0f);
        }
        const int32_t score = levelManager ? levelManager->GetScore() : 0;
        const int64_t kS = score / 10 + 1;
        // The coin factor takes whole steps of five zones, not the multiplier shown.
        const int64_t kM = m / 5 + 1;
        // A "Score" edited up to the millions must not wrap the reward round to a debt.
        base = platform::ClampToInt32(n * kS * kM * 30);
    }
    const int32_t coins = static_cast<int32_t>(static_cast<float>(base) * 0.2f);
    // From here on the slices only lie there to be looked at; simulating a pile of a hundred
    // of them through the flash and the win panel would cost several milliseconds a frame.
    for (const platform::Ref<stacking::SliceBehaviour>& slice : slices) {
        if (slice) {
            slice->SettleWhereItRests();
        }
    }
    isLaunch_ = false;
    hasResult_ = true;
    InitFlashZoneWhenWin(coins, winner);
}

void CarBehaviour::InitFlashZoneWhenWin(int32_t currentCountSlices,
                                        stacking::SliceBehaviour* betterSlice) {
    countSlices_ = currentCountSlices;
    const platform::SceneObject* zone = betterSlice ? betterSlice->GetMultiplierZone() : nullptr;
    platform::Transform* group = zone ? zone->GetTransform().Parent() : nullptr;
    if (!group) {
        CallSetWin();
        return;
    }
    zoneFlash_.Init(group->Object());
    isFlashingMultiplierZone_ = true;
}

void CarBehaviour::FlashingMultiplierZone() {
    if (!isFlashingMultiplierZone_) {
        return;
    }
    if (zoneFlash_.Step(GetEngine().GetTime().DeltaTime(), whiteMat, timeBetweenFlash,
                        maxTimeFlashing)) {
        isFlashingMultiplierZone_ = false;
        CallSetWin();
    }
}

float CarBehaviour::Fill() const {
    return fillSpeedUp ? fillSpeedUp->FillAmount() : 0.0f;
}

void CarBehaviour::Pulse() {
    if (gameManager) {
        gameManager->PulseIfVibration(platform::HapticPulse::Short);
    }
}

void CarBehaviour::CallSetWin() {
    if (gameManager) {
        gameManager->SetWin(countSlices_);
    }
}

}  // namespace car
