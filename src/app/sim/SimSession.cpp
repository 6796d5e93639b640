/*
 * Splits each command line into words, checks the arguments and turns them into calls on the
 * headless runner, its touch screen and its clock. RunAll feeds lines to Execute, which picks a
 * branch by the first word; a false result travels back up and ends the run. A touch command asks
 * for no frames itself, so a script follows it with frames, seconds or step, while a tap runs its
 * own two frames.
 */
#include "app/sim/SimSession.h"

#include <charconv>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ButtonFinder.h"
#include "app/StateJson.h"
#include "platform/World.h"
#include "platform/ui/Button.h"

namespace app {
namespace {

// The words are views into `line` and stay valid only as long as its text does. A carriage return
// separates words like a space, so "frames 5\r" from a script with Windows line ends still gives
// "frames" and "5".
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// from_chars reads a minus sign but no plus, so one leading plus is dropped to let "+3" through.
// The whole text must be used up: "12x" stops before the x and fails, as do empty text and a
// number too large for T.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// Any float strtof reads, "nan" and "inf" included.
bool ParseAnyFloat(std::string_view text, float& out) {
    // from_chars for floats is missing from older standard libraries; strtof needs a string.
    const std::string copy(text);
    // strtof leaves `end` at the first character it did not read, so trailing text fails the
    // comparison. Empty text needs its own test because there the start is also the end. "1e99"
    // overflows to infinity, which passes here and fails in ParseFloat.
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    return !copy.empty() && end == copy.c_str() + copy.size();
}

// Range tests rely on this: NaN compares false both with "below 0" and with "above the limit", so
// it would slip through them.
bool ParseFloat(std::string_view text, float& out) {
    return ParseAnyFloat(text, out) && std::isfinite(out);
}

}  // namespace

// Only references are kept, so the runner and both streams must outlive the session. Notes from
// the screenshots go to the same `err`.
SimSession::SimSession(HeadlessRunner& runner, std::ostream& out, std::ostream& err)
    : runner_(runner), out_(out), err_(err), screenshots_(err) {}

// The result is false in every case, so a caller can report and give up in one return statement.
bool SimSession::Fail(std::string_view line, std::string_view why) {
    err_ << "sim: " << why << ": \"" << line << "\"\n";
    err_.flush();
    return false;
}

// Reaching the end of the input counts as success, even when there was no line at all.
bool SimSession::RunAll(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
        if (!Execute(line)) {
            return false;
        }
    }
    return true;
}

bool SimSession::Execute(std::string_view line) {
    const std::vector<std::string_view> w = SplitWords(line);
    // SplitWords returns no empty words, so front() is valid here. Leading blanks are gone by now,
    // so an indented # also starts a comment.
    if (w.empty() || w[0].front() == '#') {
        return true;
    }
    platform::TouchScreen& touch = runner_.Engine().GetTouch();
    const std::string_view cmd = w[0];
    // Each branch tests the word count together with the name, so "frames" without a count matches
    // none of them and ends in the last else.
    if (cmd == "frames" && w.size() == 2) {
        int n = 0;
        if (!ParseNumber(w[1], n) || n < 0 || n > HeadlessRunner::kMaxFramesPerCall) {
            return Fail(line, "frames needs a count from 0 to " +
                                  std::to_string(HeadlessRunner::kMaxFramesPerCall));
        }
        runner_.Frames(n);
    } else if (cmd == "seconds" && w.size() == 2) {
        float s = 0.0f;
        if (!ParseFloat(w[1], s) || s < 0.0f ||
            s > static_cast<float>(HeadlessRunner::kMaxSecondsPerCall)) {
            return Fail(line, "seconds needs a duration from 0 to " +
                                  std::to_string(HeadlessRunner::kMaxSecondsPerCall));
        }
        runner_.Seconds(s);
    } else if (cmd == "step" && w.size() == 2) {
        float dt = 0.0f;
        if (!ParseAnyFloat(w[1], dt)) {
            return Fail(line, "step needs a time step in seconds (any number, nan, inf)");
        }
        runner_.Step(dt);
    } else if (cmd == "touch" && w.size() >= 2) {
        float x = 0.0f;
        float y = 0.0f;
        int id = 0;
        const bool hasPoint = w[1] == "down" || w[1] == "move";
        // Where the optional ID stands: word 4 in "touch down X Y ID", word 2 in "touch up ID".
        // Left out, it stays 0, so down, move and up without an ID speak of the same finger.
        const std::size_t idAt = hasPoint ? 4 : 2;
        if (hasPoint && (w.size() < 4 || !ParseFloat(w[2], x) || !ParseFloat(w[3], y))) {
            return Fail(line, "touch down/move needs X Y [ID]");
        }
        // "touch down 5 5 1 2" has six words where at most five fit, so it fails here. An unknown
        // action is measured like "up" and, if it passes, is refused by the else below.
        if (w.size() > idAt + 1 || (w.size() == idAt + 1 && !ParseNumber(w[idAt], id))) {
            return Fail(line, "malformed touch id");
        }
        if (w[1] == "down") {
            touch.Down(id, x, y);
        } else if (w[1] == "move") {
            touch.Move(id, x, y);
        } else if (w[1] == "up") {
            touch.Up(id);
        } else {
            return Fail(line, "touch takes down, move or up");
        }
    } else if (cmd == "screen" && w.size() == 3) {
        int width = 0;
        int height = 0;
        if (!ParseNumber(w[1], width) || !ParseNumber(w[2], height) || width <= 0 || height <= 0) {
            return Fail(line, "screen needs a width and a height in pixels");
        }
        touch.SetScreenSize(width, height);
    } else if (cmd == "tap" && w.size() == 3) {
        float x = 0.0f;
        float y = 0.0f;
        if (!ParseFloat(w[1], x) || !ParseFloat(w[2], y)) {
            return Fail(line, "tap needs X Y");
        }
        Tap(x, y);
    } else if (cmd == "press" && w.size() == 2) {
        if (!Press(line, w[1])) {
            return false;
        }
    } else if (cmd == "date" && w.size() == 2) {
        int days = 0;
        if (!ParseNumber(w[1], days)) {
            return Fail(line, "date needs +N or -N days");
        }
        runner_.Clock().AdvanceDays(days);
    } else if (cmd == "relaunch" && w.size() == 1) {
        runner_.Relaunch();
    } else if (cmd == "screenshot" && (w.size() == 2 || w.size() == 4)) {
        if (!Screenshot(line, w)) {
            return false;
        }
    } else if (cmd == "state" && w.size() == 1) {
        PrintState();
    } else {
        return Fail(line, "unknown or malformed command");
    }
    // Only commands that succeeded get here; a refused one leaves through Fail, which flushes the
    // error stream itself.
    out_.flush();
    return true;
}

void SimSession::Tap(float x, float y) {
    platform::TouchScreen& touch = runner_.Engine().GetTouch();
    // Ids count up from 100, so each tap is a new finger, apart from the default id 0 of a
    // scripted touch.
    const int id = nextTouchId_++;
    touch.Down(id, x, y);
    // This frame runs with the finger down. Without it the press and the release would both fall
    // between the same two frames.
    runner_.Frames(1);
    touch.Up(id);
    runner_.Frames(1);
}

// Fails when the button is not found or has no centre, which stops the script. A hidden button
// counts as success, so the script goes on.
bool SimSession::Press(std::string_view line, std::string_view name) {
    platform::Engine& engine = runner_.Engine();
    platform::Button* target = FindButton(engine.GetWorld(), name);
    if (!target) {
        return Fail(line, "no button has that name or operation");
    }
    const std::optional<platform::Vec2> centre = ButtonCentre(*target, engine.GetTouch());
    if (!centre) {
        return Fail(line, "that button is not on a canvas");
    }
    if (!target->Object().ActiveInHierarchy()) {
        // A finger cannot aim at what is not shown, and tapping where it would be could press
        // whatever shows there instead. The press still takes its two frames.
        err_ << "sim: " << name << " is hidden; nothing pressed\n";
        err_.flush();
        // As many frames as Tap runs, so later commands fall on the same frame whether or not the
        // button was showing.
        runner_.Frames(2);
        return true;
    }
    // Through the touch screen, so a covered or switched-off button does not react.
    Tap(centre->x, centre->y);
    return true;
}

// The size defaults to the touch screen's, so an earlier "screen" command changes the picture size
// too. WIDTH and HEIGHT come together or not at all, and a failure to draw stops the script with
// the renderer's reason.
bool SimSession::Screenshot(std::string_view line, const std::vector<std::string_view>& words) {
    const platform::TouchScreen& touch = runner_.Engine().GetTouch();
    int width = touch.ScreenWidth();
    int height = touch.ScreenHeight();
    if (words.size() == 4 && (!ParseNumber(words[2], width) || !ParseNumber(words[3], height) ||
                              width <= 0 || height <= 0)) {
        return Fail(line, "screenshot takes FILE.png [WIDTH HEIGHT]");
    }
    std::string error;
    if (!screenshots_.Save(runner_.Engine(), runner_.Particles(), std::string(words[1]), width,
                           height, error)) {
        return Fail(line, error);
    }
    return true;
}

void SimSession::PrintState() {
    out_ << StateJson(runner_) << '\n';
    out_.flush();
}

}  // namespace app
