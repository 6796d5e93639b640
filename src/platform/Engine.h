#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Time.h"
#include "platform/TouchScreen.h"
#include "platform/UiClickDispatcher.h"

namespace platform {

class Clock;
class Haptics;
class PhysicsWorld;
class PreferenceStore;
class Random;
class World;

// Builds a scene's objects into the world.
using SceneBuilder = std::function<void(World& world)>;

// The services the app hands to the engine; they outlive it.
struct EngineServices {
    PreferenceStore& store;
    Clock& clock;
    Haptics& haptics;
    uint64_t seed = 1;
};

// Owns the world and runs one frame at a time, in this order:
//  1. a scene load requested in the previous frame takes effect;
//  2. physics: as many fixed steps as elapsed time calls for, capped per frame;
//  3. touches are sampled and UI clicks dispatched;
//  4. "before the first frame" steps;
//  5. frame ticks;
//  6. timed sequences;
//  7. end of frame: destroyed objects are removed, then the frame's changes to the preference
//     store are committed in one write, and dynamic bodies get the poses to draw them at,
//     between their last two physics steps (Transform::DrawnLocalPosition).
// The app draws after Frame returns.
class Engine {
public:
    static constexpr int kMaxPhysicsStepsPerFrame = 5;

    explicit Engine(EngineServices services);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    void Frame(float elapsedSeconds);

    World& GetWorld() { return *world_; }
    const Time& GetTime() const { return time_; }
    Random& GetRandom() { return *random_; }
    PhysicsWorld& GetPhysics() { return *physics_; }
    TouchScreen& GetTouch() { return touch_; }
    PreferenceStore& GetStore() { return services_.store; }
    Clock& GetClock() { return services_.clock; }
    Haptics& GetHaptics() { return services_.haptics; }

    // Scenes get build indices in the order they are registered.
    void RegisterScene(std::string name, SceneBuilder build);
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    // Requests take effect at the start of the next frame; false for an unknown scene.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    int ActiveSceneIndex() const { return activeScene_; }
    const std::string& ActiveSceneName() const;

    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // The global listener volume, 0 to 1, read by the audio backend.
    float AudioVolume() const { return audioVolume_; }
    void SetAudioVolume(float volume);

private:
    struct SceneEntry {
        std::string name;
        SceneBuilder build;
    };

    void ApplyPendingSceneLoad();
    void StepPhysics();

    EngineServices services_;
    Time time_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<World> world_;
    TouchScreen touch_;
    UiClickDispatcher clicks_;
    std::vector<SceneEntry> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    float audioVolume_ = 1.0f;
    float physicsDebt_ = 0.0f;
};

}  // namespace platform
