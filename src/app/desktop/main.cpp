// The desktop game: the same scenes as the simulator, in a window, with the mouse as a finger.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameScenes.h"
#include "app/desktop/FramePacer.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SystemClock.h"
#include "platform/World.h"
#include "platform/audio/SoundEmitterTracker.h"
#include "platform/gl/ParticleField.h"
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
    std::unique_ptr<platform::sdl::SdlAudioOutput> audio;
    platform::sdl::SdlTouchInput input;
    platform::gl::ParticleField particles;
    platform::SoundEmitterTracker sounds;
    std::vector<std::string_view> startedSounds;
};

// Handles the pending events; false once the player closes the window.
bool PumpEvents(Desktop& d, platform::Engine& engine, bool& paused, app::FramePacer& pacer) {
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
                    paused = true;
                    d.input.LiftAll(engine.GetTouch());
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    paused = false;
                    pacer.Restart();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    engine.GetTouch().SetScreenSize(width, height);
                    break;
                default:
                    break;
            }
            continue;
        }
        if (!paused) {
            d.input.Handle(e, d.window->PixelsPerPoint(), width, height, engine.GetTouch());
        }
    }
    return true;
}

void PlayStartedSounds(Desktop& d, platform::Engine& engine) {
    d.startedSounds.clear();
    d.sounds.Poll(engine.GetWorld(), d.startedSounds);
    if (!d.audio) {
        return;
    }
    d.audio->SetVolume(engine.AudioVolume());
    for (std::string_view sound : d.startedSounds) {
        d.audio->Play(sound);
    }
}

void Draw(Desktop& d, platform::Engine& engine) {
    int width = 0;
    int height = 0;
    d.window->DrawableSize(width, height);
    d.renderer->Render(engine.GetWorld(), d.particles, {width, height, 0});
    d.window->Present();
}

int Run(Desktop& d) {
    platform::PreferenceStore store =
        platform::PreferenceStore::Open(platform::DefaultPreferencePath());
    platform::SystemClock clock;
    platform::sdl::SdlHaptics haptics;
    const uint64_t seed = SDL_GetPerformanceCounter();
    platform::Engine engine({store, clock, haptics, seed});
    app::RegisterGameScenes(engine);
    engine.LoadScene(0);
    int width = 0;
    int height = 0;
    d.window->DrawableSize(width, height);
    engine.GetTouch().SetScreenSize(width, height);

    app::FramePacer pacer;
    bool paused = false;
    bool wasPaused = false;
    while (!engine.QuitRequested()) {
        if (!PumpEvents(d, engine, paused, pacer)) {
            break;
        }
        if (paused != wasPaused && d.audio) {
            d.audio->SetPaused(paused);
        }
        wasPaused = paused;
        if (paused) {
            // No frame advances; the picture is kept fresh for a window uncovered meanwhile.
            Draw(d, engine);
            SDL_WaitEventTimeout(nullptr, 250);
            continue;
        }
        const float dt = pacer.WaitForNextFrame(engine.TargetFrameRate());
        engine.Frame(dt);
        d.particles.Step(engine.GetWorld(), engine.GetTime().DeltaTime());
        PlayStartedSounds(d, engine);
        Draw(d, engine);
    }
    return 0;
}

}  // namespace

int main(int /*argc*/, char** /*argv*/) {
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
            }
            status = Run(d);
        }
    }
    SDL_Quit();
    return status;
}
