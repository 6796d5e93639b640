#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/sim/SimScreenshots.h"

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
    // Taps the centre of the button named `name` (object name or bound operation), as a
    // finger would: down, one frame, up, one frame. A hidden button is not tapped (a note
    // says so on `err`); among buttons sharing a name, a showing one is chosen.
    bool Press(std::string_view line, std::string_view name);
    void Tap(float x, float y);
    void PrintState();

    bool Screenshot(std::string_view line, const std::vector<std::string_view>& words);

    HeadlessRunner& runner_;
    std::ostream& out_;
    std::ostream& err_;
    int nextTouchId_ = 100;
    SimScreenshots screenshots_;
};

}  // namespace app
