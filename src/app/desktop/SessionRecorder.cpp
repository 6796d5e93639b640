/*
 * Writes a script that replays a desktop session. Open copies the store and writes a header with
 * the replay command; after that the touch callbacks and Frame append lines in the order they are
 * called, so a touch stands before the step that sees it. Finish must come last: it closes the
 * file, and nothing can be written afterwards.
 */
#include "app/desktop/SessionRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace app {

namespace {

// Nine significant digits bring every float back to the same bits through strtof.
constexpr const char* kFloat = "%.9g";

// Copies the store file, if there is one; false only when a copy could not be written.
bool CopyStore(const std::string& from, const std::string& to, bool& copied) {
    std::ifstream in(from, std::ios::binary);
    copied = static_cast<bool>(in);
    if (!copied) {
        return true;
    }
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    // Flushed here so that a full disk shows in the stream's state before it is tested.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::Open(const std::string& path,
                                                       const std::string& storePath, uint64_t seed,
                                                       platform::Date today, std::string& error) {
    const std::string prefs = path + ".prefs";
    bool copied = false;
    // The store goes first: if its copy fails, no script is created.
    if (!CopyStore(storePath, prefs, copied)) {
        error = "cannot write " + prefs + ": " + std::strerror(errno);
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (copied) {
        std::fprintf(file,
                     "# A session of the desktop game. Replay it headless from the store it\n"
                     "# started with (copy %s first: the replay writes to its store):\n",
                     prefs.c_str());
    } else {
        std::fprintf(file,
                     "# A session of the desktop game, from a fresh install. Replay it headless\n"
                     "# with a store path where no file is yet:\n");
    }
    std::fprintf(file, "#   sim --store STORE --seed %llu --date %s --script %s\n",
                 static_cast<unsigned long long>(seed), platform::DateToText(today).c_str(),
                 path.c_str());
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(file, path));
}

SessionRecorder::~SessionRecorder() {
    // Still open only if Finish was not called; Finish leaves null here.
    if (file_) {
        std::fclose(file_);
    }
}

void SessionRecorder::Frame(float elapsedSeconds) {
    std::fputs("step ", file_);
    // A step of 1/60 s is written as 0.0166666675, which reads back as the same float.
    std::fprintf(file_, kFloat, static_cast<double>(elapsedSeconds));
    std::fputc('\n', file_);
}

void SessionRecorder::WriteTouch(const char* kind, int id, float x, float y) {
    std::fprintf(file_, "touch %s ", kind);
    std::fprintf(file_, kFloat, static_cast<double>(x));
    std::fputc(' ', file_);
    std::fprintf(file_, kFloat, static_cast<double>(y));
    std::fprintf(file_, " %d\n", id);
}

void SessionRecorder::OnDown(int id, float x, float y) {
    WriteTouch("down", id, x, y);
}

void SessionRecorder::OnMove(int id, float x, float y) {
    WriteTouch("move", id, x, y);
}

void SessionRecorder::OnUp(int id) {
    std::fprintf(file_, "touch up %d\n", id);
}

void SessionRecorder::OnScreenSize(int widthPixels, int heightPixels) {
    // The touch screen keeps at least a pixel each way; so does the replay.
    std::fprintf(file_, "screen %d %d\n", std::max(1, widthPixels), std::max(1, heightPixels));
}

bool SessionRecorder::Finish(std::string& error) {
    std::fputs("state\n", file_);
    // Asked before fclose, after which the stream may not be touched. fclose writes out what is
    // still buffered, so it can fail even when no earlier write did.
    const bool failed = std::ferror(file_) != 0;
    const bool closed = std::fclose(file_) == 0;
    // Keeps the destructor from closing the file a second time.
    file_ = nullptr;
    if (failed || !closed) {
        error = "the recording " + path_ + " is incomplete: " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace app
