// Frame cost of a burger on the car, from a small one to a tall one, in the real game scene:
// the burger is stacked perfectly, handed over, and then every frame of the ride (the car
// driving straight through the middle lane, obstacles included) and of the boost (no taps) is
// timed on its own. Reported per burger size:
//  - ride_mean_us / ride_worst_us, boost_mean_us / boost_worst_us: one engine frame;
//  - ride_us_per_slice: the ride mean over the slices, flat when the cost grows linearly;
//  - launch_mean_us / launch_worst_us: the frames from the launch to the result, every slice
//    flying free;
//  - pair_tests / touching / dynamic: narrow-phase pairs, touching pairs and simulated
//    bodies per physics step, averaged over the ride;
//  - height_kept: the burger's height per slice at the finish line over the same as stacked,
//    just before the hand-over (1 when it stands as stacked; per slice, so knocked-off slices
//    do not count).
// The benchmark's own time is the ride mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "car/CarBehaviour.h"
#include "flow/GameManager.h"
#include "platform/PhysicsWorld.h"
#include "platform/World.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"
#include "support/TestEngine.h"

namespace {

using Clock = std::chrono::steady_clock;

// The stack list of a level holds the base, every id swept and the bread top; waves run until
// one reaches past the level's count. The "Ingredients" level whose burger comes closest to
// `slices`.
int IngredientsFor(int slices) {
    int best = 0;
    int bestMiss = 1 << 30;
    for (int ingredients = 0; ingredients <= 200; ++ingredients) {
        const int count = ingredients + 10;
        const int wave = stacking::StackManager::WaveSize(count);
        const int ids = wave * ((count + wave) / wave);
        const int miss = std::abs(ids + 2 - slices);
        if (miss < bestMiss) {
            best = ingredients;
            bestMiss = miss;
        }
    }
    return best;
}

// The burger's height per slice: from the base to the highest slice below the bread top.
float HeightPerSlice(const stacking::StackManager& stack) {
    const auto& slices = stack.allSlices;
    std::size_t top = slices.size();
    while (top > 1 && (!slices[top - 1] || slices[top - 1]->Object().Name() == "BreadTop")) {
        --top;
    }
    if (top < 2 || !slices.front()) {
        return 0.0f;
    }
    const float base = slices.front()->GetTransform().Position().y;
    const float highest = slices[top - 1]->GetTransform().Position().y;
    return (highest - base) / static_cast<float>(top - 1);
}

struct FrameTimes {
    double total = 0.0;
    double worst = 0.0;
    int frames = 0;

    void Add(double us) {
        total += us;
        worst = std::max(worst, us);
        ++frames;
    }
    double Mean() const { return frames > 0 ? total / frames : 0.0; }
};

void BM_RideAndBoostFrames(benchmark::State& state) {
    const int target = static_cast<int>(state.range(0));
    testing_support::TempDir dir;
    app::HeadlessRunner runner({dir.Path() + "/prefs.txt", 1, {2026, 12, 23}},
                               app::RegisterGameScenes);
    runner.Store().WriteInt("Ingredients", IngredientsFor(target));
    runner.Relaunch();
    runner.Frames(3);
    platform::World& world = runner.Engine().GetWorld();
    world.FindInstance<flow::GameManager>()->StartGame();
    stacking::StackManager& stack = *world.FindInstance<stacking::StackManager>();
    car::CarBehaviour& car = *world.FindInstance<car::CarBehaviour>();
    for (int waves = 0; waves < 300 && !stack.CurrentSlice().empty(); ++waves) {
        for (const auto& slice : stack.CurrentSlice()) {
            platform::Transform& t = slice->GetTransform();
            const platform::Vec3 p = t.Position();
            t.SetPosition({0.0f, p.y, 0.0f});
        }
        runner.Frames(1);
        stack.StopSlice();
    }
    // As stacked: the last frame before the hand-over.
    float startHeight = 0.0f;
    for (int i = 0; i < 60 * 60 && stack.StackEndCount() == 0; ++i) {
        startHeight = HeightPerSlice(stack);
        runner.Frames(1);
    }
    for (int i = 0; i < 60 * 60 && !car.IsMove(); ++i) {
        runner.Frames(1);
    }
    const int slices = static_cast<int>(stack.allSlices.size());

    const platform::PhysicsWorld& physics = runner.Engine().GetPhysics();
    FrameTimes ride;
    FrameTimes boost;
    FrameTimes launch;
    double pairTests = 0.0;
    double touching = 0.0;
    double dynamic = 0.0;
    float finishHeight = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < 60 * 120 && !car.IsFinishSpeedUp(); ++i) {
            const bool riding = car.IsMove();
            const Clock::time_point begin = Clock::now();
            runner.Frames(1);
            const double us =
                std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
            if (car.IsFinishSpeedUp()) {
                break;
            }
            if (riding) {
                ride.Add(us);
                const platform::PhysicsWorld::StepCounts c = physics.LastStepCounts();
                pairTests += c.pairTests;
                touching += c.touchingPairs;
                dynamic += c.dynamicBodies;
            } else if (car.IsSpeedUp()) {
                boost.Add(us);
            }
            finishHeight = HeightPerSlice(stack);
        }
        for (int i = 0; i < 60 * 60 && !car.HasResult(); ++i) {
            const Clock::time_point begin = Clock::now();
            runner.Frames(1);
            launch.Add(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        }
        state.SetIterationTime(ride.Mean() * 1e-6);
    }
    const double frames = std::max(ride.frames, 1);
    state.counters["slices"] = slices;
    state.counters["ride_mean_us"] = ride.Mean();
    state.counters["ride_worst_us"] = ride.worst;
    state.counters["ride_us_per_slice"] = ride.Mean() / slices;
    state.counters["boost_mean_us"] = boost.Mean();
    state.counters["boost_worst_us"] = boost.worst;
    state.counters["launch_mean_us"] = launch.Mean();
    state.counters["launch_worst_us"] = launch.worst;
    state.counters["pair_tests"] = pairTests / frames;
    state.counters["touching"] = touching / frames;
    state.counters["dynamic"] = dynamic / frames;
    state.counters["height_kept"] = startHeight > 0.0f ? finishHeight / startHeight : 0.0;
}
BENCHMARK(BM_RideAndBoostFrames)
    ->Arg(10)
    ->Arg(30)
    ->Arg(55)
    ->Arg(75)
    ->Arg(110)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
