// The desktop game: the same scenes as the simulator, in a window, with the mouse as a finger.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "app/AppHost.h"
#include "app/GameScenes.h"
#include "app/InterfaceFont.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/SessionRecorder.h"
#include "platform/AudioOutput.h"
#include "platform/FixedClock.h"
#include "platform/PreferenceStore.h"
#include "platform/SystemClock.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlTouchInput.h"
#include "platform/sdl/SdlWindow.h"
#include "scenes/art/GamePictures.h"
#include "scenes/sounds/GameSounds.h"

namespace {

// A phone held upright.
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

constexpr const char* kUsage =
    "usage: burger [--record FILE] [--startup-time]\n"
    "\n"
    "Plays the game in a window; the mouse is your finger.\n"
    "  --record FILE   write the session as a simulator script that replays it headless (see\n"
    "                  the script's first lines)\n"
    "  --startup-time  print how long the first frame took to show, from the start of the\n"
    "                  program, and quit\n";

using StartClock = std::chrono::steady_clock;

// Everything one run of the game owns, in the order it must be torn down (last first).
struct Desktop {
    // Members are destroyed in reverse, so the renderer goes before the window it draws in. The
    // whole struct outlives the host, which Run creates and drops while main still holds this.
    std::unique_ptr<platform::sdl::SdlWindow> window;
    std::unique_ptr<platform::gl::Renderer> renderer;
    // Silence until the sound card is open, and where there is none.
    platform::RecordingAudioOutput silence;
    std::unique_ptr<platform::sdl::SdlAudioOutput> audio;
    platform::sdl::SdlTouchInput input;
};

// Handles the pending events; false once the player closes the window.
bool PumpEvents(Desktop& d, app::AppHost& host, app::FramePacer& pacer) {
    platform::TouchScreen& touch = host.Engine().GetTouch();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            return false;
        }
        int width = 0;
        int height = 0;
        // Read again for each event, as a resize may be waiting in the same queue.
        d.window->DrawableSize(width, height);
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    host.SetPaused(true);
                    // Touch input is ignored while paused, so a release would be missed and the
                    // finger would stay down after the pause.
                    d.input.LiftAll(touch);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    host.SetPaused(false);
                    // Without this, ten seconds away would reach the game as one step of about ten
                    // seconds.
                    pacer.Restart();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    touch.SetScreenSize(width, height);
                    break;
                default:
                    break;
            }
            continue;
        }
        // Events that arrive during a pause are taken off the queue and dropped.
        if (!host.Paused()) {
            d.input.Handle(e, d.window->PixelsPerPoint(), width, height, touch);
        }
    }
    return true;
}

void Draw(Desktop& d, app::AppHost& host) {
    int width = 0;
    int height = 0;
    d.window->DrawableSize(width, height);
    d.renderer->Render(host.Engine().GetWorld(), host.Particles(), {width, height, 0});
    d.window->Present();
}

void OpenAudio(Desktop& d, app::AppHost& host) {
    std::string error;
    // A missing sound card does not stop the game: the host keeps the silent output it was created
    // with.
    d.audio = platform::sdl::SdlAudioOutput::Open(scenes::GameSounds(), error);
    if (d.audio) {
        host.SetAudioOutput(*d.audio);
    } else {
        std::fprintf(stderr, "burger: playing without sound (%s)\n", error.c_str());
    }
}

// Returns the exit status: 1 when the recording cannot be opened or completed, otherwise 0. The
// order of the set-up matters, as the steps below explain.
int Run(Desktop& d, const std::string& recordPath, StartClock::time_point started,
        bool timeStartup) {
    const std::string storePath = platform::DefaultPreferencePath();
    // Differs from launch to launch. The host and the script's header get the same value, so a
    // replay can start from the same seed.
    const uint64_t seed = SDL_GetPerformanceCounter();
    platform::SystemClock systemClock;
    // A recorded session keeps the day it started on, so its replay sees the same calendar.
    platform::FixedClock fixedClock(systemClock.Today());
    // Declared before the host, so it is destroyed after the host whose touch screen points to it.
    std::unique_ptr<app::SessionRecorder> recorder;
    if (!recordPath.empty()) {
        std::string error;
        // Opened before the store, so the copy holds what was on disk before this session could
        // change it.
        recorder =
            app::SessionRecorder::Open(recordPath, storePath, seed, fixedClock.Today(), error);
        if (!recorder) {
            std::fprintf(stderr, "burger: %s\n", error.c_str());
            return 1;
        }
    }
    // Frames hand their changes to the writer thread: a flush of the disk takes milliseconds.
    platform::PreferenceStore store =
        platform::PreferenceStore::Open(storePath, platform::PreferenceStore::Writing::Background);
    // The cast gives both branches the common type Clock, so the reference binds to one of the two
    // clocks themselves.
    platform::Clock& clock = recorder ? static_cast<platform::Clock&>(fixedClock) : systemClock;
    platform::sdl::SdlHaptics haptics;
    app::AppHost host({store, clock, haptics, d.silence, seed}, app::RegisterGameScenes);
    // Set before the first screen size is passed on, so the listener is in place for it. Null when
    // nothing is recorded.
    host.Engine().GetTouch().SetListener(recorder.get());
    int width = 0;
    int height = 0;
    d.window->DrawableSize(width, height);
    host.Engine().GetTouch().SetScreenSize(width, height);

    app::FramePacer pacer;
    bool firstFrame = true;
    while (!host.QuitRequested()) {
        // Events come before the frame, so a touch acts on the frame that follows it, and a pause
        // is noticed before any time is stepped.
        if (!PumpEvents(d, host, pacer)) {
            break;
        }
        if (host.Paused()) {
            // No frame advances; the picture is kept fresh for a window uncovered meanwhile.
            Draw(d, host);
            // With a null pointer SDL leaves the event in the queue for PumpEvents. The time limit
            // redraws the picture about four times a second even when nothing happens.
            SDL_WaitEventTimeout(nullptr, 250);
            continue;
        }
        // The rate is asked for each time round, so a change by the game takes effect at the next
        // wait.
        const float elapsed = pacer.WaitForNextFrame(host.Engine().TargetFrameRate());
        if (recorder) {
            // The script gets the very value the host is about to run with.
            recorder->Frame(elapsed);
        }
        host.Frame(elapsed);
        Draw(d, host);
        if (firstFrame) {
            firstFrame = false;
            // Measured after the first picture is presented, and left before the sound card is
            // opened, so that is not part of the figure.
            if (timeStartup) {
                const std::chrono::duration<double, std::milli> took = StartClock::now() - started;
                std::printf("burger: first frame shown %.0f ms after the start\n", took.count());
                break;
            }
            // Opened once the window shows something: the device takes a tenth of a second,
            // which the next frame's step does not count.
            OpenAudio(d, host);
            pacer.Restart();
        }
    }
    if (recorder) {
        // Detached first: Finish closes the file, and a touch reported after that would write to a
        // null stream.
        host.Engine().GetTouch().SetListener(nullptr);
        std::string error;
        if (!recorder->Finish(error)) {
            std::fprintf(stderr, "burger: %s\n", error.c_str());
            return 1;
        }
        std::printf("burger: session recorded in %s (its first lines say how to replay it)\n",
                    recordPath.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so the startup time includes SDL, the window, the font and the
    // pictures.
    const StartClock::time_point started = StartClock::now();
    bool timeStartup = false;
    std::string recordPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--startup-time") {
            timeStartup = true;
        } else if (arg == "--record" && i + 1 < argc) {
            // A --record with no file after it falls through to the usage text and exit status 2.
            recordPath = argv[++i];
        } else {
            std::fputs(kUsage, arg == "--help" ? stdout : stderr);
            return arg == "--help" ? 0 : 2;
        }
    }
    // Some SDL hints count only when set before SDL_Init.
    platform::sdl::SdlTouchInput::PrepareHints();
    // Audio is not asked for here; Run opens it after the first frame.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "burger: cannot start the window system: %s\n"
                     "burger: with no display, the headless simulator (sim) still plays.\n",
                     SDL_GetError());
        return 1;
    }
    // Stays 1 unless Run is reached, so a failed window or renderer ends in failure.
    int status = 1;
    {
        // This block ends before SDL_Quit, so the window, renderer and audio are released while
        // SDL is still running.
        Desktop d;
        std::string error;
        d.window =
            platform::sdl::SdlWindow::Create("Burger Rush", kWindowWidth, kWindowHeight, error);
        // Without a window the renderer stays null too, and the check below reports the window's
        // error.
        if (d.window) {
            platform::gl::RendererAssets assets{scenes::GamePictures(), {}};
            std::string fontProblem;
            // A font problem is only reported; the renderer is still created.
            if (!app::LoadInterfaceFont(app::DefaultFontCachePath(), assets.font, fontProblem)) {
                std::fprintf(stderr, "burger: %s\n", fontProblem.c_str());
            }
            d.renderer = platform::gl::Renderer::Create(std::move(assets), error);
        }
        if (!d.renderer) {
            std::fprintf(stderr, "burger: %s\n", error.c_str());
        } else {
            if (!d.renderer->Warning().empty()) {
                std::fprintf(stderr, "burger: %s\n", d.renderer->Warning().c_str());
            }
            status = Run(d, recordPath, started, timeStartup);
        }
    }
    SDL_Quit();
    return status;
}
