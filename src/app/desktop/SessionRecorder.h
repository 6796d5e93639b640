#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/LocalDate.h"
#include "platform/TouchScreen.h"

namespace app {

// Writes a desktop session as a simulator script: every touch event as it reaches the touch
// screen, then every frame as `step DT` with the exact time step the frame got, and a closing
// `state`. Run headless from the same store, seed and date (the header says how), the script
// replays the session frame for frame. The store as it was at the start, if there was one, is
// copied beside the script as FILE.prefs.
class SessionRecorder : public platform::TouchListener {
public:
    // Opens FILE and copies the store at `storePath` (if there is one) to FILE.prefs; null,
    // with `error` set, when either cannot be written.
    static std::unique_ptr<SessionRecorder> Open(const std::string& path,
                                                 const std::string& storePath, uint64_t seed,
                                                 platform::Date today, std::string& error);
    ~SessionRecorder() override;

    // Right before the host runs a frame of `elapsedSeconds`.
    void Frame(float elapsedSeconds);
    // Ends the script with `state`; false when the file could not be written in full.
    bool Finish(std::string& error);

    void OnDown(int id, float x, float y) override;
    void OnMove(int id, float x, float y) override;
    void OnUp(int id) override;
    void OnScreenSize(int widthPixels, int heightPixels) override;

private:
    SessionRecorder(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    void WriteTouch(const char* kind, int id, float x, float y);

    std::FILE* file_;
    std::string path_;
};

}  // namespace app
