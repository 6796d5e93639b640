// The desktop game: the same scenes as the simulator, in a window, with the mouse as a finger.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/AppHost.h"
#include "app/GameScenes.h"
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

namespace {

// A phone held upright.
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

// Everything one run of the game owns, in the order it must be torn down (last first).
struct Desktop {
    std::unique_ptr<platform::sdl::SdlWindow> window;
    std::unique_ptr<platform::gl::Renderer> renderer;
    // The sound card, or a silent stand-in where there is none.
    std::unique_ptr<platform::AudioOutput> audio;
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
        d.window->DrawableSize(width, height);
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    host.SetPaused(true);
                    d.input.LiftAll(touch);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    host.SetPaused(false);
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

int Run(Desktop& d, const std::string& recordPath) {
    const std::string storePath = platform::DefaultPreferencePath();
    const uint64_t seed = SDL_GetPerformanceCounter();
    platform::SystemClock systemClock;
    // A recorded session keeps the day it started on, so its replay sees the same calendar.
    platform::FixedClock fixedClock(systemClock.Today());
    std::unique_ptr<app::SessionRecorder> recorder;
    if (!recordPath.empty()) {
        std::string error;
        recorder =
            app::SessionRecorder::Open(recordPath, storePath, seed, fixedClock.Today(), error);
        if (!recorder) {
            std::fprintf(stderr, "burger: %s\n", error.c_str());
            return 1;
        }
    }
    platform::PreferenceStore store = platform::PreferenceStore::Open(storePath);
    platform::Clock& clock = recorder ? static_cast<platform::Clock&>(fixedClock) : systemClock;
    platform::sdl::SdlHaptics haptics;
    app::AppHost host({store, clock, haptics, *d.audio, seed}, app::RegisterGameScenes);
    host.Engine().GetTouch().SetListener(recorder.get());
    int width = 0;
    int height = 0;
    d.window->DrawableSize(width, height);
    host.Engine().GetTouch().SetScreenSize(width, height);

    app::FramePacer pacer;
    while (!host.QuitRequested()) {
        if (!PumpEvents(d, host, pacer)) {
            break;
        }
        if (host.Paused()) {
            // No frame advances; the picture is kept fresh for a window uncovered meanwhile.
            Draw(d, host);
            SDL_WaitEventTimeout(nullptr, 250);
            continue;
        }
        const float elapsed = pacer.WaitForNextFrame(host.Engine().TargetFrameRate());
        if (recorder) {
            recorder->Frame(elapsed);
        }
        host.Frame(elapsed);
        Draw(d, host);
    }
    if (recorder) {
        host.Engine().GetTouch().SetListener(nullptr);
        std::string error;
        if (!recorder->Finish(error)) {
            std::fprintf(stderr, "burger: %s\n", error.c_str());
            return 1;
        }
        std::printf("burger: session recorded in %s (store at its start: %s.prefs)\n",
                    recordPath.c_str(), recordPath.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string recordPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--record" && i + 1 < argc) {
            recordPath = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: burger [--record FILE]\n"
                         "  --record FILE  write the session as a simulator script that replays\n"
                         "                 it headless (see the script's first lines)\n");
            return 2;
        }
    }
    platform::sdl::SdlTouchInput::PrepareHints();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "burger: cannot start the window system: %s\n"
                     "burger: with no display, the headless simulator (sim) still plays.\n",
                     SDL_GetError());
        return 1;
    }
    int status = 1;
    {
        Desktop d;
        std::string error;
        d.window =
            platform::sdl::SdlWindow::Create("Burger Rush", kWindowWidth, kWindowHeight, error);
        if (d.window) {
            d.renderer = platform::gl::Renderer::Create(error);
        }
        if (!d.renderer) {
            std::fprintf(stderr, "burger: %s\n", error.c_str());
        } else {
            if (!d.renderer->Warning().empty()) {
                std::fprintf(stderr, "burger: %s\n", d.renderer->Warning().c_str());
            }
            d.audio = platform::sdl::SdlAudioOutput::Open(error);
            if (!d.audio) {
                std::fprintf(stderr, "burger: playing without sound (%s)\n", error.c_str());
                d.audio = std::make_unique<platform::RecordingAudioOutput>();
            }
            status = Run(d, recordPath);
        }
    }
    SDL_Quit();
    return status;
}
