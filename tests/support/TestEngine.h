#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/FixedClock.h"
#include "platform/Haptics.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"

namespace testing_support {

// A temporary folder removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "br-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A whole engine with test doubles: a store in a temporary folder, a fixed date, recorded
// haptics and a seeded random source. Frames run at a fixed 60 per second.
class TestEngine {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestEngine(uint64_t seed = 1, platform::Date today = {2026, 12, 23})
        : store_(platform::PreferenceStore::Open(dir_.Path() + "/prefs.txt")),
          clock_(today),
          engine_(std::make_unique<platform::Engine>(
              platform::EngineServices{store_, clock_, haptics_, seed})) {}

    platform::Engine& Engine() { return *engine_; }
    platform::World& World() { return engine_->GetWorld(); }
    platform::PreferenceStore& Store() { return store_; }
    platform::FixedClock& Clock() { return clock_; }
    platform::RecordingHaptics& Haptics() { return haptics_; }
    const std::string& Folder() const { return dir_.Path(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Frame(kFrame);
        }
    }
    void Simulate(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Registers `build` as the only scene and loads it in the next frame.
    void LoadFixture(platform::SceneBuilder build) {
        engine_->RegisterScene("Fixture", std::move(build));
        engine_->LoadScene(engine_->SceneCount() - 1);
        Frames(1);
    }

private:
    TempDir dir_;
    platform::PreferenceStore store_;
    platform::FixedClock clock_;
    platform::RecordingHaptics haptics_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace testing_support
