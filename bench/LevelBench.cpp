// What whole levels of the real game scene cost, headless, frame by frame: the mean and the
// 99th percentile of the frame in each phase (stacking, ride, boost, launch, win panel) at
// "Ingredients" 0, 40 and 100, and how much faster than real time a level runs.
//
// A steady player drives the real touch paths: it taps whenever the lowest sweeping slice is
// over the stack's axis, holds a finger through the ride, taps the boost 8 times a second and
// watches the win panel for 4 seconds before asking for the next level. Three levels are played
// in a row on a fresh store, so scene loads are part of the figures. "<phase>_allocs_per_frame"
// counts the heap allocations made through operator new in that phase's frames.
//
// Run it alone on one core for figures that mean something:
//   taskset -c 2 ./build/release/benchmarks --benchmark_filter=Level
// LEVEL_BENCH_SEED=N plays the levels of another seed (1 by default). A heap of thrown slices
// is chaotic: a change that moves any slice at all moves one seed's launch cost by a few per
// cent either way, so judge such a change over several seeds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "car/CarBehaviour.h"
#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "platform/World.h"
#include "stacking/InputManager.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"
#include "support/TestEngine.h"

namespace {

enum Phase { kStacking, kRide, kBoost, kLaunch, kWinPanel, kOther, kPhaseCount };
constexpr std::array<const char*, kPhaseCount> kPhaseNames = {"stacking", "ride", "boost",
                                                              "launch",   "win",  "other"};

constexpr int kLevels = 3;
constexpr int kWinPanelFrames = 4 * 60;
// Far more than a level takes at "Ingredients" 100; a stuck level ends the run.
constexpr int kFrameLimit = 60 * 60 * 10;
constexpr float kTouchX = 540.0f;
constexpr float kTouchY = 1300.0f;
constexpr int kBoostTapEvery = 8;

uint64_t Seed() {
    const char* text = std::getenv("LEVEL_BENCH_SEED");
    return text ? std::strtoull(text, nullptr, 10) : 1;
}

// The level's managers, looked up once after each load: a search of every object several times
// a frame would cost the benchmark more than the frames it times and cloud its profiles.
struct LevelScene {
    const flow::GameManager* game = nullptr;
    const stacking::InputManager* input = nullptr;
    const car::CarBehaviour* car = nullptr;
    const stacking::StackManager* stack = nullptr;
};

LevelScene FindLevelScene(app::HeadlessRunner& runner) {
    const platform::World& world = runner.Engine().GetWorld();
    return {world.FindInstance<flow::GameManager>(), world.FindInstance<stacking::InputManager>(),
            world.FindInstance<car::CarBehaviour>(), world.FindInstance<stacking::StackManager>()};
}

Phase PhaseOf(const LevelScene& scene) {
    const auto* game = scene.game;
    const auto* input = scene.input;
    const auto* car = scene.car;
    if (!game || !input || !car) {
        return kOther;
    }
    if (!game->inGame) {
        return game->imageWin && game->imageWin->Object().ActiveSelf() ? kWinPanel : kOther;
    }
    // The input stays in its boost phase after the launch's result, while the zones flash
    // over the landed slices until the win panel shows; those frames belong to the launch.
    if (car->IsLaunch() || car->HasResult()) {
        return kLaunch;
    }
    switch (input->CurrentPhaseType()) {
        case stacking::InputManager::PhaseType::Slices:
            return kStacking;
        case stacking::InputManager::PhaseType::PickUp:
            return kRide;
        case stacking::InputManager::PhaseType::Boost:
            return kBoost;
    }
    return kOther;
}

// Whether the lowest sweeping slice reaches the stack's axis within the coming frame, so that
// a tap now drops it on the middle of the stack.
bool OverTheStack(const LevelScene& scene) {
    const auto* stack = scene.stack;
    if (!stack || stack->CurrentSlice().empty() || stack->IsWaitLastSlice()) {
        return false;
    }
    const stacking::SliceBehaviour& lowest = *stack->CurrentSlice().front();
    platform::Vec3 p = lowest.GetTransform().Position();
    if (const platform::SceneObject* parent = stack->foodParent.Get()) {
        p = parent->GetTransform().WorldToLocalPoint(p);
    }
    const float along = lowest.isMoveAxisX ? p.x : p.z;
    const float heading =
        lowest.isMoveAxisX ? lowest.currentDirection.x : lowest.currentDirection.z;
    return along * heading <= 0.0f &&
           std::fabs(along) <= stack->speed * app::HeadlessRunner::kFrameSeconds;
}

struct Costs {
    std::array<std::vector<double>, kPhaseCount> micros;
    // The same frames in this thread's processor time, which leaves out the time the frame
    // spent waiting (for the disk, or for the core on a busy machine).
    std::array<std::vector<double>, kPhaseCount> cpuMicros;
    // Heap allocations made inside the frames of each phase.
    std::array<long, kPhaseCount> allocations{};
    double playedSeconds = 0.0;
    // Slices in the burger when the ride starts, over all levels: shows the player stacked.
    double stacked = 0.0;
    // Inside the frames only: the player's own look at the scene is left out.
    double frameSeconds = 0.0;
    bool stuck = false;
};

double ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

// One frame through a function of its phase's own, so that a profiler can keep to one phase:
//   valgrind --tool=callgrind --toggle-collect='*RunLaunchFrame*' ./build/release/benchmarks ...
// Each counts its own frames, which also keeps the compiler from folding them into one, and
// each ends with a barrier so that the frame is a call of its own rather than a jump, which
// keeps it in the stacks a sampling profiler unwinds:
//   perf record --call-graph dwarf ./build/release/benchmarks ...
std::array<long, kPhaseCount> gFramesRun{};
[[gnu::noinline]] void RunStackingFrame(app::HeadlessRunner& runner) {
    ++gFramesRun[kStacking];
    runner.Frames(1);
    benchmark::ClobberMemory();
}
[[gnu::noinline]] void RunRideFrame(app::HeadlessRunner& runner) {
    ++gFramesRun[kRide];
    runner.Frames(1);
    benchmark::ClobberMemory();
}
[[gnu::noinline]] void RunBoostFrame(app::HeadlessRunner& runner) {
    ++gFramesRun[kBoost];
    runner.Frames(1);
    benchmark::ClobberMemory();
}
[[gnu::noinline]] void RunLaunchFrame(app::HeadlessRunner& runner) {
    ++gFramesRun[kLaunch];
    runner.Frames(1);
    benchmark::ClobberMemory();
}
[[gnu::noinline]] void RunWinPanelFrame(app::HeadlessRunner& runner) {
    ++gFramesRun[kWinPanel];
    runner.Frames(1);
    benchmark::ClobberMemory();
}
[[gnu::noinline]] void RunOtherFrame(app::HeadlessRunner& runner) {
    ++gFramesRun[kOther];
    runner.Frames(1);
    benchmark::ClobberMemory();
}

void RunFrame(Phase phase, app::HeadlessRunner& runner) {
    switch (phase) {
        case kStacking:
            return RunStackingFrame(runner);
        case kRide:
            return RunRideFrame(runner);
        case kBoost:
            return RunBoostFrame(runner);
        case kLaunch:
            return RunLaunchFrame(runner);
        case kWinPanel:
            return RunWinPanelFrame(runner);
        default:
            return RunOtherFrame(runner);
    }
}

// One frame of the runner, timed into `phase`, the phase the frame starts in.
void TimedFrame(app::HeadlessRunner& runner, Phase phase, Costs& costs) {
    const double cpuStart = ThreadCpuMicros();
    const long allocationsBefore = AllocationsSoFar();
    const auto start = std::chrono::steady_clock::now();
    RunFrame(phase, runner);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    costs.allocations[phase] += AllocationsSoFar() - allocationsBefore;
    costs.cpuMicros[phase].push_back(ThreadCpuMicros() - cpuStart);
    costs.micros[phase].push_back(took.count());
    costs.frameSeconds += took.count() * 1e-6;
}

void PlayLevel(app::HeadlessRunner& runner, const LevelScene& scene, Costs& costs) {
    platform::TouchScreen& touch = runner.Engine().GetTouch();
    int nextId = 1;
    int tapping = 0;
    int boostFrames = 0;
    bool steering = false;
    int frames = 0;
    for (; frames < kFrameLimit && PhaseOf(scene) != kWinPanel; ++frames) {
        const Phase phase = PhaseOf(scene);
        if (tapping) {
            touch.Up(tapping);
            tapping = 0;
        } else if (phase == kStacking && OverTheStack(scene)) {
            tapping = nextId++;
            touch.Down(tapping, kTouchX, kTouchY);
        } else if (phase == kRide && !steering) {
            steering = true;
            costs.stacked += static_cast<double>(scene.stack->allSlices.size());
            touch.Down(0, kTouchX, kTouchY);
        } else if (phase == kBoost) {
            if (steering) {
                steering = false;
                touch.Up(0);
            } else if (boostFrames++ % kBoostTapEvery == 0) {
                tapping = nextId++;
                touch.Down(tapping, kTouchX, kTouchY);
            }
        }
        TimedFrame(runner, phase, costs);
    }
    if (steering) {
        touch.Up(0);
    }
    costs.stuck = costs.stuck || frames == kFrameLimit;
    for (int i = 0; i < kWinPanelFrames; ++i, ++frames) {
        TimedFrame(runner, PhaseOf(scene), costs);
    }
    costs.playedSeconds += frames * static_cast<double>(app::HeadlessRunner::kFrameSeconds);
}

// The mean and the 99th percentile of `micros` as counters named after `name`.
void Summarise(benchmark::State& state, const std::string& name, std::vector<double>& micros) {
    if (micros.empty()) {
        return;
    }
    double sum = 0.0;
    for (double x : micros) {
        sum += x;
    }
    std::sort(micros.begin(), micros.end());
    const std::size_t p99 = std::min(micros.size() - 1, (micros.size() * 99) / 100);
    state.counters[name + "_mean_us"] = sum / static_cast<double>(micros.size());
    state.counters[name + "_p99_us"] = micros[p99];
}

void BM_LevelFrameCosts(benchmark::State& state) {
    Costs costs;
    for (auto _ : state) {
        testing_support::TempDir dir;
        app::HeadlessRunner runner({dir.Path() + "/prefs.txt", Seed(), {2026, 12, 23}},
                                   app::RegisterGameScenes);
        runner.Store().WriteInt(flow::keys::kIngredients, static_cast<int32_t>(state.range(0)));
        runner.Relaunch();
        runner.Frames(3);
        LevelScene scene = FindLevelScene(runner);
        for (int level = 0; level < kLevels; ++level) {
            flow::GameManager* game = runner.Engine().GetWorld().FindInstance<flow::GameManager>();
            if (level == 0) {
                game->StartGame();
            } else {
                game->LoadNextLevel();
                // The reload takes effect in the next frame, which starts on the win panel,
                // and play starts at once.
                TimedFrame(runner, PhaseOf(scene), costs);
                scene = FindLevelScene(runner);
            }
            PlayLevel(runner, scene, costs);
        }
    }
    if (costs.stuck) {
        state.SkipWithError("a level did not reach the win panel");
        return;
    }
    for (int p = 0; p < kOther; ++p) {
        const std::string name = kPhaseNames[p];
        Summarise(state, name, costs.micros[p]);
        Summarise(state, name + "_cpu", costs.cpuMicros[p]);
        state.counters[name + "_frames"] = static_cast<double>(costs.micros[p].size());
        state.counters[name + "_allocs_per_frame"] =
            static_cast<double>(costs.allocations[p]) /
            static_cast<double>(std::max<std::size_t>(1, costs.micros[p].size()));
    }
    state.counters["slices"] = costs.stacked / kLevels;
    state.counters["x_real_time"] = costs.playedSeconds / costs.frameSeconds;
    state.counters["levels_per_s"] =
        kLevels * static_cast<double>(state.iterations()) / costs.frameSeconds;
}
BENCHMARK(BM_LevelFrameCosts)
    ->Arg(0)
    ->Arg(40)
    ->Arg(100)
    ->ArgName("ingredients")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
