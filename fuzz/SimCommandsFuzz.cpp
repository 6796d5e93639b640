// Feeds arbitrary lines to the simulator's command reader, each input against a freshly launched
// game on its own store, so that a finding replays on its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
constexpr double kFrameBudget = 600;

// Screenshots write files wherever the line says and need a GL driver; their argument reading
// is all that is left, and it runs nothing the other commands do not.
bool Runnable(std::string_view line) {
    return line.rfind("screenshot", 0) != 0;
}

// The frames a line asks for when it names a count, read as loosely as the reader could;
// other commands run a frame or two.
double RequestedFrames(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    std::string amount;
    words >> command >> amount;
    const double value = std::strtod(amount.c_str(), nullptr);
    if (command == "frames") {
        return value;
    }
    return command == "seconds" ? value * 60.0 : 0.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    testing_support::TempDir dir;
    app::HeadlessRunner runner({dir.Path() + "/prefs.txt", 1, {2026, 12, 23}},
                               app::RegisterGameScenes);
    std::ostringstream out;
    std::ostringstream err;
    app::SimSession session(runner, out, err);
    double frames = 0;
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(lines, line);) {
        if (!Runnable(line) || frames + RequestedFrames(line) > kFrameBudget) {
            continue;
        }
        const uint64_t before = runner.Engine().GetTime().FrameCount();
        const bool ok = session.Execute(line);
        const uint64_t after = runner.Engine().GetTime().FrameCount();
        // A relaunch starts a new engine, whose count starts again from zero.
        frames += static_cast<double>(after >= before ? after - before : after);
        if (!ok || frames > kFrameBudget) {
            break;
        }
    }
    return 0;
}
