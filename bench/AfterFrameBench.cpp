// Frame cost of what a host does after the engine's frame (stepping the particles, looking for
// started sounds) in a real level: the game scene in its stacking phase with ten slices on the
// burger.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "app/sim/SimSession.h"
#include "platform/audio/SoundEmitterTracker.h"
#include "platform/render/ParticleField.h"
#include "support/TestEngine.h"

namespace {

// The start button, then ten drops onto the burger, each when the sweep is over it.
std::string TenSlicesScript() {
    std::string script = "frames 3\npress StartGame\n";
    for (int i = 0; i < 10; ++i) {
        script += "frames 19\ntap 540 1100\n";
    }
    return script + "frames 10\n";
}

struct TenSliceLevel {
    testing_support::TempDir dir;
    app::HeadlessRunner runner{{dir.Path() + "/prefs.txt", 1, {2026, 12, 23}},
                               app::RegisterGameScenes};

    TenSliceLevel() {
        std::ostringstream out;
        std::ostringstream err;
        app::SimSession session(runner, out, err);
        std::istringstream in(TenSlicesScript());
        session.RunAll(in);
    }
};

void BM_AfterFrameWork(benchmark::State& state) {
    TenSliceLevel level;
    platform::World& world = level.runner.Engine().GetWorld();
    platform::ParticleField particles;
    platform::SoundEmitterTracker sounds;
    std::vector<std::string_view> started;
    for (auto _ : state) {
        particles.Step(world, app::HeadlessRunner::kFrameSeconds);
        started.clear();
        sounds.Poll(world, started);
        benchmark::DoNotOptimize(started.data());
    }
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
BENCHMARK(BM_AfterFrameWork);

}  // namespace
