#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace app_test {

// What a run of the simulator on a script printed.
struct SimRun {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::string errors;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the simulator built with the tests on a script, with a fresh store, the seed (1 unless
// given) and the date 2026-12-23.
inline SimRun RunSim(const std::string& script, uint64_t seed = 1) {
    const char* sim = BR_SIM_PATH;
    SimRun run;
    testing_support::TempDir dir;
    const std::string out = dir.Path() + "/out.txt";
    const std::string err = dir.Path() + "/err.txt";
    const std::string command = std::string("'") + sim + "' --store '" + dir.Path() +
                                "/prefs.txt' --seed " + std::to_string(seed) +
                                " --date 2026-12-23 --script '" + script + "' >'" + out + "' 2>'" +
                                err + "'";
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(ReadFile(out));
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(line);
    }
    run.errors = ReadFile(err);
    return run;
}

// A file of the source tree, by its path from the top.
inline std::string SourceFile(const char* relative) {
    return std::string(BR_SOURCE_DIR) + "/" + relative;
}

}  // namespace app_test

#define EXPECT_HAS(line, member) \
    EXPECT_NE((line).find(member), std::string::npos) << (member) << "\nin " << (line)
