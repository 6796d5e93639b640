#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "app/HeadlessRunner.h"

namespace app {

// Executes simulator commands, one a line, against a headless run, printing what they ask for
// and flushing after each so another program can drive the simulator line by line.
class SimSession {
public:
    SimSession(HeadlessRunner& runner, std::ostream& out, std::ostream& err);

    // Runs one command line; false (with a message on `err`) when it is unknown or malformed.
    // Empty lines and lines starting with '#' are ignored.
    bool Execute(std::string_view line);
    // Runs every line of `in` until one fails; returns whether all succeeded.
    bool RunAll(std::istream& in);

private:
    bool Fail(std::string_view line, std::string_view why);
    void PrintState();

    HeadlessRunner& runner_;
    std::ostream& out_;
    std::ostream& err_;
    int nextTouchId_ = 100;
};

}  // namespace app
