#include "platform/Engine.h"

#include <algorithm>
#include <utility>

#include "platform/PhysicsWorld.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace platform {

Engine::Engine(EngineServices services)
    : services_(services),
      random_(std::make_unique<Random>(services.seed)),
      physics_(std::make_unique<PhysicsWorld>()),
      world_(std::make_unique<World>(*this)) {}

Engine::~Engine() {
    // Objects leave the physics world before it goes.
    world_.reset();
}

void Engine::Frame(float elapsedSeconds) {
    time_.BeginFrame(elapsedSeconds);
    ApplyPendingSceneLoad();
    StepPhysics();
    touch_.BeginFrame();
    clicks_.Dispatch(*world_, touch_);
    world_->RunFirstFrameSteps();
    world_->RunTicks();
    world_->RunSequences(time_.DeltaTime());
    world_->EndFrame(time_.SinceStart());
    // Once per frame: everything the frame changed goes to storage as one replacement, so a cost
    // and what it pays for are never saved apart, and a burst of changes costs one write (on the
    // store's writer thread where the host chose one, so the frame never waits for a flush).
    services_.store.Commit();
    physics_->SetDrawnPoses(physicsDebt_ / Time::kFixedStep);
}

void Engine::ApplyPendingSceneLoad() {
    if (pendingScene_ < 0) {
        return;
    }
    const int index = std::exchange(pendingScene_, -1);
    world_->ClearForSceneLoad();
    time_.ResetSceneClock();
    activeScene_ = index;
    world_->BeginSceneBuild();
    scenes_[static_cast<std::size_t>(index)].build(*world_);
    world_->EndSceneBuild();
}

void Engine::StepPhysics() {
    physicsDebt_ += time_.DeltaTime();
    int steps = 0;
    while (physicsDebt_ + 1e-6f >= Time::kFixedStep && steps < kMaxPhysicsStepsPerFrame) {
        physics_->Step(Time::kFixedStep);
        physicsDebt_ -= Time::kFixedStep;
        ++steps;
    }
    // Time the cap could not simulate is dropped rather than owed forever.
    physicsDebt_ = std::clamp(physicsDebt_, 0.0f, Time::kFixedStep);
}

void Engine::RegisterScene(std::string name, SceneBuilder build) {
    scenes_.push_back({std::move(name), std::move(build)});
}

bool Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        return false;
    }
    pendingScene_ = buildIndex;
    return true;
}

bool Engine::LoadScene(std::string_view name) {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            pendingScene_ = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

const std::string& Engine::ActiveSceneName() const {
    static const std::string kNone;
    return activeScene_ < 0 ? kNone : scenes_[static_cast<std::size_t>(activeScene_)].name;
}

void Engine::SetAudioVolume(float volume) {
    audioVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace platform
