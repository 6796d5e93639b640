// Frame cost of the win panel while a big reward's coins fly to the counter, on the real game
// scene with the store in a temporary folder on this machine's disk: what a player feels as
// hitches when the panel opens. Prints the median and the worst frame of the shower, and of the
// frames that saved something. background:1 writes the store as the desktop game does, on its
// writer thread; background:0 within the frame, as the store did before it had one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace {

// About what a level won with 110 slices pays.
constexpr int32_t kWonCoins = 1500;
// A shower lasts about 2.5 s; the tail shows the panel's frames once the coins are in.
constexpr int kMaxShowerFrames = 600;
constexpr int kTailFrames = 30;

double Median(std::vector<double>& values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_WinPanelCoinShower(benchmark::State& state) {
    std::vector<double> frameMicros;
    std::vector<double> savingFrameMicros;
    int skipped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::TempDir dir;
        const std::string path = dir.Path() + "/prefs.txt";
        const auto writing = state.range(0) != 0 ? platform::PreferenceStore::Writing::Background
                                                 : platform::PreferenceStore::Writing::OnCommit;
        app::HeadlessRunner runner({path, 1, {2026, 12, 23}, writing}, app::RegisterGameScenes);
        runner.Frames(3);
        platform::World& world = runner.Engine().GetWorld();
        auto* game = world.FindInstance<flow::GameManager>();
        auto* level = world.FindInstance<flow::LevelManager>();
        if (game == nullptr || level == nullptr) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        game->StartGame();
        runner.Frames(2);
        state.ResumeTiming();
        int tail = 0;
        for (int frame = 0; frame < kMaxShowerFrames && tail < kTailFrames; ++frame) {
            const int before = runner.Store().Replacements();
            const auto start = std::chrono::steady_clock::now();
            // The finish calls it from within a frame: the first frame pays for what it stores.
            if (frame == 0) {
                game->SetWin(kWonCoins);
            }
            runner.Frames(1);
            const auto end = std::chrono::steady_clock::now();
            const double micros = std::chrono::duration<double, std::micro>(end - start).count();
            frameMicros.push_back(micros);
            if (runner.Store().Replacements() != before) {
                savingFrameMicros.push_back(micros);
            }
            if (level->FlyingCoinCount() == 0) {
                ++tail;
            }
        }
        state.PauseTiming();
        // Outside the frames: what a closing app waits for.
        runner.Store().Flush();
        skipped += runner.Store().SkippedSnapshots();
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["median_us"] = Median(frameMicros);
    state.counters["worst_us"] = frameMicros.empty() ? 0.0 : frameMicros.back();
    state.counters["frames"] = static_cast<double>(frameMicros.size()) / runs;
    state.counters["saving_frames"] = static_cast<double>(savingFrameMicros.size()) / runs;
    state.counters["saving_median_us"] = Median(savingFrameMicros);
    state.counters["saving_worst_us"] = savingFrameMicros.empty() ? 0.0 : savingFrameMicros.back();
    // Snapshots the writer skipped for a newer one: the shower's saves coalesced.
    state.counters["skipped"] = skipped / runs;
}
BENCHMARK(BM_WinPanelCoinShower)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
