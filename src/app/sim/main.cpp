// The headless simulator: plays the game with no window, driven by commands.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/LevelReport.h"
#include "app/autoplay/Skill.h"
#include "app/autoplay/UpgradePolicy.h"
#include "app/sim/SimSession.h"

namespace {

// Goes to stdout for --help and to stderr after bad arguments. The limits and defaults are written
// out by hand, so a change to a constant or a check elsewhere has to be repeated here.
constexpr const char* kUsage =
    "usage: sim --store PATH --seed N --date YYYY-MM-DD [--script FILE]\n"
    "       sim --store PATH --seed N --date YYYY-MM-DD --autoplay LEVELS [--skill SKILL]\n"
    "           [--tap-rate R] [--levels-per-day D] [--upgrades cheapest|none]\n"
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
    "  screen W H            the touch screen is W x H pixels from now on (a window's size)\n"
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
    "exit status 1.\n"
    "\n"
    "--autoplay LEVELS plays that many levels with a built-in player instead, through the\n"
    "same touches and button taps, and prints one JSON line per level and a summary line;\n"
    "the run is the same for the same seed, store and date. SKILL is perfect (default), good\n"
    "or poor: the timing of stacking taps, the steering and the boost rhythm get worse. R is\n"
    "the boost taps per second (default 8, at most 30; a person manages 5 to 10). After every\n"
    "D levels (default 5; 0: never) the player comes back the next day: the date moves on and\n"
    "the app starts again. --upgrades cheapest (default) buys the cheapest upgrade the coins\n"
    "cover on each visit to the title screen; none buys nothing, so every level keeps the\n"
    "store's upgrades and its size (for long runs that compare memory level by level).\n"
    "Levels per second go to stderr.\n";

// `levels` at 0 means that no autoplay was asked for; main chooses between the player and the
// commands by it.
struct AutoplayRequest {
    int levels = 0;
    app::AutoPlayOptions options;
};

// Reads a whole number from 0 to 1000000 and leaves `out` alone on failure. The upper limit also
// makes the cast from long to int exact.
bool ParseCount(const std::string& value, int& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    const long n = std::strtol(value.c_str(), &end, 10);
    // Empty text is tested first because strtol reads it as 0 with `end` on the terminator, just
    // like a proper number. In "12x" `end` stops on the x, and the value is refused.
    if (value.empty() || *end != '\0' || errno != 0 || n < 0 || n > 1000000) {
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

// Reads the options as pairs of name and value, in whatever order they come. Before it returns
// false it has printed the particular complaint, and main adds the usage text. When --store is
// given twice, the later value wins.
bool ParseArgs(int argc, char** argv, app::HeadlessRunner::Options& options, std::string& script,
               AutoplayRequest& autoplay) {
    bool haveStore = false;
    bool haveSeed = false;
    bool haveDate = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested before the check for a value, since help takes none. It ends the process here
        // with status 0, before the required options are looked at.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "sim: %s needs a value\n", arg.c_str());
            return false;
        }
        // The next word is taken as the value whatever it looks like, and the index moves past it.
        // "--tap-rate --skill" therefore fails because "--skill" is not a number.
        const std::string value = argv[++i];
        if (arg == "--store") {
            options.storePath = value;
            haveStore = !value.empty();
        } else if (arg == "--seed") {
            char* end = nullptr;
            options.seed = std::strtoull(value.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps the result round to a huge number, so "-1"
            // has to be refused by its first character. A bad seed does not stop the loop; it
            // leaves the flag false for the check after it.
            haveSeed = !value.empty() && *end == '\0' && value[0] != '-';
        } else if (arg == "--date") {
            haveDate = platform::ParseDate(value, options.today);
        } else if (arg == "--script") {
            script = value;
        } else if (arg == "--autoplay") {
            // ParseCount accepts 0, but here 0 would silently turn the request into an ordinary
            // command run.
            if (!ParseCount(value, autoplay.levels) || autoplay.levels == 0) {
                std::fprintf(stderr, "sim: --autoplay needs a level count from 1 to 1000000\n");
                return false;
            }
        } else if (arg == "--skill") {
            const std::optional<app::Skill> skill = app::ParseSkill(value);
            if (!skill) {
                std::fprintf(stderr, "sim: --skill takes perfect, good or poor\n");
                return false;
            }
            autoplay.options.skill = *skill;
        } else if (arg == "--tap-rate") {
            char* end = nullptr;
            const float rate = std::strtof(value.c_str(), &end);
            // The range is written as a negated "inside" test so that NaN is refused too: both
            // comparisons are false for it, and the negation turns that into a failure.
            if (value.empty() || *end != '\0' || !(rate > 0.0f && rate <= 30.0f)) {
                std::fprintf(stderr, "sim: --tap-rate needs taps per second above 0, at most 30\n");
                return false;
            }
            autoplay.options.tapsPerSecond = rate;
        } else if (arg == "--levels-per-day") {
            if (!ParseCount(value, autoplay.options.levelsPerDay)) {
                std::fprintf(stderr, "sim: --levels-per-day needs a count of 0 or more\n");
                return false;
            }
        } else if (arg == "--upgrades") {
            const std::optional<app::UpgradePolicy> policy = app::ParseUpgradePolicy(value);
            if (!policy) {
                std::fprintf(stderr, "sim: --upgrades takes cheapest or none\n");
                return false;
            }
            autoplay.options.upgrades = *policy;
        } else {
            std::fprintf(stderr, "sim: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    // A flag is also false when its value was given but unusable, such as an empty path or a
    // malformed date, so those cases end in this message too.
    if (!haveStore || !haveSeed || !haveDate) {
        std::fprintf(stderr, "sim: --store PATH, --seed N and --date YYYY-MM-DD are required\n");
        return false;
    }
    if (autoplay.levels > 0 && !script.empty()) {
        std::fprintf(stderr, "sim: --autoplay and --script do not go together\n");
        return false;
    }
    // Copied after the loop, so --seed may stand before or after the autoplay options. The player
    // gets the same seed number as the game.
    autoplay.options.seed = options.seed;
    return true;
}

// One player goes through all the levels, so what it keeps carries over from one to the next. If a
// level fails, the lines of the earlier ones are already out, but no summary follows and the exit
// status is 1.
int Autoplay(app::HeadlessRunner& runner, const AutoplayRequest& request) {
    app::AutoPlayer player(runner, request.options);
    app::RunTotals totals;
    // A steady clock, so that a change of the system's time during a long run cannot distort the
    // speed.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < request.levels; ++i) {
        app::LevelReport report;
        std::string error;
        if (!player.PlayLevel(report, error)) {
            std::fprintf(stderr, "sim: autoplay stopped in its level %d: %s\n", i + 1,
                         error.c_str());
            return 1;
        }
        std::printf("%s\n", app::LevelLine(report).c_str());
        // Stdout may be a pipe, which is buffered in blocks; the flush hands each level's line
        // over as soon as it is played.
        std::fflush(stdout);
        totals.Add(report);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s\n", app::SummaryLine(totals, app::SkillName(request.options.skill),
                                         request.options.tapsPerSecond, request.options.seed)
                            .c_str());
    // The timing differs from run to run, so it stays out of the report on stdout. 50 levels in 20
    // seconds print as 2.50 levels per second, and a measured time of zero prints 0 instead of
    // dividing by it.
    std::fprintf(stderr, "sim: %d levels in %.2f s, %.2f levels per second\n", request.levels,
                 seconds, seconds > 0.0 ? request.levels / seconds : 0.0);
    return 0;
}

}  // namespace

// The exit status is 0 when everything ran, 1 when a command or a level failed, and 2 for bad
// arguments or a script that cannot be opened.
int main(int argc, char** argv) {
    app::HeadlessRunner::Options options;
    std::string script;
    AutoplayRequest autoplay;
    if (!ParseArgs(argc, argv, options, script, autoplay)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Declared before the session, which keeps a reference to it, so it is destroyed after the
    // session.
    app::HeadlessRunner runner(options, app::RegisterGameScenes);
    if (autoplay.levels > 0) {
        return Autoplay(runner, autoplay);
    }
    app::SimSession session(runner, std::cout, std::cerr);
    // An empty name counts as no script, so --script "" reads standard input as well.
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
