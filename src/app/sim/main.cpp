// The headless simulator: plays the game with no window, driven by commands.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "app/sim/SimSession.h"

namespace {

constexpr const char* kUsage =
    "usage: sim --store PATH --seed N --date YYYY-MM-DD [--script FILE]\n"
    "\n"
    "Runs the game headless at 60 frames per second, from the start-up scene, with the\n"
    "preference store at PATH, random seed N and today's date. Commands are read one a line\n"
    "from FILE, or else from standard input, and run as they arrive:\n"
    "  frames N              run N frames (at most 216000, an hour)\n"
    "  seconds S             run S seconds of frames (at most 3600)\n"
    "  step DT               run one frame that took DT seconds, any value: 0, negative,\n"
    "                        nan, inf and huge ones go to the game as a host would hand them\n"
    "  touch down X Y [ID]   a finger goes down at pixel X Y (the screen is 1080 x 1920,\n"
    "                        origin top-left)\n"
    "  touch move X Y [ID]   the finger moves\n"
    "  touch up [ID]         the finger lifts\n"
    "  tap X Y               down, one frame, up, one frame\n"
    "  press NAME            tap the centre of the button whose object is named NAME, or\n"
    "                        whose click runs the operation NAME (press StartGame, press\n"
    "                        UpPower); a covered or switched-off button does not react, and\n"
    "                        a hidden one is not pressed (a note on stderr says so)\n"
    "  date +N               today moves N days forward (-N: back)\n"
    "  relaunch              close the app and start it again, keeping the store\n"
    "  state                 print one line of JSON describing the game\n"
    "  screenshot FILE [W H] draw the current frame to the PNG file FILE, at the screen's size\n"
    "                        or W x H pixels (needs Mesa's EGL; the software renderer will do)\n"
    "Lines starting with # are comments. An unknown or malformed command stops the run with\n"
    "exit status 1.\n";

bool ParseArgs(int argc, char** argv, app::HeadlessRunner::Options& options, std::string& script) {
    bool haveStore = false;
    bool haveSeed = false;
    bool haveDate = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "sim: %s needs a value\n", arg.c_str());
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--store") {
            options.storePath = value;
            haveStore = !value.empty();
        } else if (arg == "--seed") {
            char* end = nullptr;
            options.seed = std::strtoull(value.c_str(), &end, 10);
            haveSeed = !value.empty() && *end == '\0' && value[0] != '-';
        } else if (arg == "--date") {
            haveDate = platform::ParseDate(value, options.today);
        } else if (arg == "--script") {
            script = value;
        } else {
            std::fprintf(stderr, "sim: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    if (!haveStore || !haveSeed || !haveDate) {
        std::fprintf(stderr, "sim: --store PATH, --seed N and --date YYYY-MM-DD are required\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    app::HeadlessRunner::Options options;
    std::string script;
    if (!ParseArgs(argc, argv, options, script)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    app::HeadlessRunner runner(options, app::RegisterGameScenes);
    app::SimSession session(runner, std::cout, std::cerr);
    if (script.empty()) {
        return session.RunAll(std::cin) ? 0 : 1;
    }
    std::ifstream in(script);
    if (!in) {
        std::fprintf(stderr, "sim: cannot read script %s: %s\n", script.c_str(),
                     std::strerror(errno));
        return 2;
    }
    return session.RunAll(in) ? 0 : 1;
}
