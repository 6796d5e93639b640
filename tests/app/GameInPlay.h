#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/GameAppFixture.h"
#include "car/CarBehaviour.h"
#include "feedback/CameraBehaviour.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/World.h"
#include "scenes/SliceTemplates.h"
#include "stacking/InputManager.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"

namespace app_test {

// The real game scene through the headless runner, with its managers at hand, for tests that
// follow a level past the stacking: the hand-over, the ride and the finish.
class GameInPlayTest : public GameAppTest {
protected:
    template <class T>
    T& Find() {
        T* found = runner_.Engine().GetWorld().FindInstance<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    stacking::StackManager& Stack() { return Find<stacking::StackManager>(); }
    stacking::InputManager& Input() { return Find<stacking::InputManager>(); }
    car::CarBehaviour& Car() { return Find<car::CarBehaviour>(); }
    flow::LevelManager& Level() { return Find<flow::LevelManager>(); }
    flow::GameManager& Game() { return Find<flow::GameManager>(); }
    feedback::CameraBehaviour& Camera() { return Find<feedback::CameraBehaviour>(); }
    platform::World& World() { return runner_.Engine().GetWorld(); }
    void Frames(int n) { runner_.Frames(n); }

    // From the title screen into the stacking sweep, through the start button.
    void StartPlay() { Run("frames 3\npress StartGame"); }

    // Drops every wave right over the stack's axis until the sweep is over, as a perfect
    // player would (the wave is put on the axis for a frame, so its rays look down first).
    void StackEveryWave() {
        for (int waves = 0; waves < 200 && !Stack().CurrentSlice().empty(); ++waves) {
            for (const auto& slice : Stack().CurrentSlice()) {
                platform::Transform& t = slice->GetTransform();
                const platform::Vec3 p = t.Position();
                t.SetPosition({0.0f, p.y, 0.0f});
            }
            Frames(1);
            Stack().StopSlice();
        }
    }

    // Taps whenever the lowest sweeping slice is over the burger (within a slice's radius of
    // the axis, leaving room for the frame's move), with a tap in the middle of the screen;
    // returns the taps.
    int TapThroughTheStacking() {
        const float window = scenes::kSliceRadius - 2.0f * Stack().speed / 60.0f;
        int taps = 0;
        for (int frame = 0; frame < 60 * 60 && !Stack().IsWaitLastSlice(); ++frame) {
            if (!Stack().CurrentSlice().empty() && std::fabs(LowestOffset()) <= window) {
                Run("tap 540 1100");
                ++taps;
            } else {
                Run("frames 1");
            }
        }
        return taps;
    }

    // Runs frames until `done` holds, at most `limit`; whether it came.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frames(1);
        }
        return done();
    }

    // Objects of the scene with this name, wherever they hang.
    int CountNamed(const std::string& name) {
        std::vector<platform::SceneObject*> roots;
        World().Roots(roots);
        int count = 0;
        for (platform::SceneObject* root : roots) {
            count += CountIn(*root, name);
        }
        return count;
    }

    // The lowest sweeping slice's offset from the stack axis along its sweep.
    float LowestOffset() {
        const stacking::SliceBehaviour& lowest = *Stack().CurrentSlice().front();
        const platform::Vec3 p = lowest.GetTransform().Position();
        return lowest.isMoveAxisX ? p.x : p.z;
    }

private:
    static int CountIn(platform::SceneObject& o, const std::string& name) {
        int count = o.Name() == name ? 1 : 0;
        for (std::size_t i = 0; i < o.GetTransform().ChildCount(); ++i) {
            count += CountIn(o.GetTransform().Child(i).Object(), name);
        }
        return count;
    }
};

}  // namespace app_test
