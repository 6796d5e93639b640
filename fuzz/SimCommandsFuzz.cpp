// Feeds arbitrary lines to the simulator's command reader, each input against a freshly launched
// game on its own store, so that a finding replays on its own.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "app/sim/SimSession.h"
#include "support/TestEngine.h"

namespace {

// Ten seconds of play: enough for a stacking and the start of a ride. Longer inputs only cost
// time, and a fuzzer that waits seconds per input finds little.
constexpr int kFrameBudget = 600;

bool Runnable(std::string_view line) {
    // Screenshots write files wherever the line says and need a GL driver; their argument
    // reading is all that is left, and it runs nothing the other commands do not.
    return line.rfind("screenshot", 0) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    testing_support::TempDir dir;
    app::HeadlessRunner runner({dir.Path() + "/prefs.txt", 1, {2026, 12, 23}},
                               app::RegisterGameScenes);
    std::ostringstream out;
    std::ostringstream err;
    app::SimSession session(runner, out, err);
    int frames = 0;
    // Replaces the session's screenshot hook, which no input may reach.
    runner.SetFrameHook([&frames](platform::Engine& engine, bool) {
        if (++frames >= kFrameBudget) {
            engine.Quit();
        }
    });
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; frames < kFrameBudget && std::getline(lines, line);) {
        if (Runnable(line) && !session.Execute(line)) {
            break;
        }
    }
    return 0;
}
