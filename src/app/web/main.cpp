// The browser game: the same scenes as the desktop, on the page's canvas through WebGL2, with
// the fingers of a phone's touch screen (or the mouse) and the page's audio and storage.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/AppHost.h"
#include "app/GameScenes.h"
#include "app/InterfaceFont.h"
#include "app/web/PageProbe.h"
#include "platform/AudioOutput.h"
#include "platform/PreferenceStore.h"
#include "platform/SystemClock.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/RendererAssets.h"
#include "platform/web/LocalStorageMedium.h"
#include "platform/web/WebAudioOutput.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebTouchInput.h"
#include "scenes/art/GamePictures.h"
#include "scenes/sounds/GameSounds.h"

namespace {

constexpr const char* kCanvas = "#game";
// Where the progress lives in the page's local storage.
constexpr const char* kStoreKey = "burger-rush/prefs";
// A longer frame (a stall, a tab switch the page did not hear of) is played as this one, so
// nothing jumps through walls or skips a wave.
constexpr double kLongestStepSeconds = 0.1;

// Everything the page's game owns, in the order it must be torn down (last first).
struct Page {
    std::unique_ptr<platform::web::WebCanvas> canvas;
    std::unique_ptr<platform::gl::Renderer> renderer;
    // Silence until the page's audio is open, and where there is none.
    platform::RecordingAudioOutput silence;
    std::unique_ptr<platform::web::WebAudioOutput> audio;
    platform::web::WebHaptics haptics;
    platform::SystemClock clock;
    std::unique_ptr<platform::PreferenceStore> store;
    std::unique_ptr<app::AppHost> host;
    std::unique_ptr<platform::web::WebTouchInput> input;
    double lastFrameMs = 0.0;
    bool drewFrame = false;
    std::string probe;
};

Page* thePage = nullptr;

void FitCanvas(Page& page) {
    if (page.canvas->FitToLayout()) {
        page.host->Engine().GetTouch().SetScreenSize(page.canvas->Width(), page.canvas->Height());
    }
}

void OpenAudio(Page& page) {
    std::string error;
    page.audio = platform::web::WebAudioOutput::Open(scenes::GameSounds(), error);
    if (page.audio) {
        page.host->SetAudioOutput(*page.audio);
    } else {
        std::fprintf(stderr, "burger: playing without sound (%s)\n", error.c_str());
    }
}

void Frame(void* arg) {
    Page& page = *static_cast<Page*>(arg);
    FitCanvas(page);
    const double now = emscripten_get_now();
    const double step = std::clamp((now - page.lastFrameMs) / 1000.0, 0.0, kLongestStepSeconds);
    page.lastFrameMs = now;
    page.host->Frame(static_cast<float>(step));
    page.renderer->Render(page.host->Engine().GetWorld(), page.host->Particles(),
                          {page.canvas->Width(), page.canvas->Height(), 0});
    if (!page.drewFrame) {
        // The start-up time a player waits through, for the browser's performance tools.
        page.drewFrame = true;
        EM_ASM(if (self.performance && performance.mark) performance.mark('burger-first-frame'););
        // Sound comes after the first picture: making the sounds would only delay it, and
        // the page's audio waits for the player's first touch anyway.
        OpenAudio(page);
    }
    if (page.host->QuitRequested()) {
        emscripten_cancel_main_loop();
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
    Page& page = *static_cast<Page*>(arg);
    if (event->hidden) {
        page.input->LiftAll();
        page.host->SetPaused(true);
        emscripten_pause_main_loop();
    } else {
        page.host->SetPaused(false);
        // The time away is not played: the next frame is an ordinary one.
        page.lastFrameMs = emscripten_get_now();
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

}  // namespace

extern "C" {

// For the page's tests: what the game shows now (see PageProbe.h). The text lives until the
// next call.
EMSCRIPTEN_KEEPALIVE const char* BrPageProbe() {
    if (!thePage || !thePage->host) {
        return "null";
    }
    thePage->probe = app::PageProbeJson(thePage->host->Engine());
    return thePage->probe.c_str();
}

}  // extern "C"

int main() {
    auto page = std::make_unique<Page>();
    std::string error;
    page->canvas = platform::web::WebCanvas::Create(kCanvas, error);
    if (page->canvas) {
        // The page ships the two faces cut down to the game's characters where the desktop
        // keeps them; they are baked at every start (no cache outlives the page's memory).
        platform::gl::RendererAssets assets{scenes::GamePictures(), {}};
        std::string fontProblem;
        if (!app::LoadInterfaceFont("", assets.font, fontProblem)) {
            std::fprintf(stderr, "burger: %s\n", fontProblem.c_str());
        }
        page->renderer = platform::gl::Renderer::Create(std::move(assets), error);
    }
    if (!page->renderer) {
        std::fprintf(stderr, "burger: %s\n", error.c_str());
        return 1;
    }
    if (!page->renderer->Warning().empty()) {
        std::fprintf(stderr, "burger: %s\n", page->renderer->Warning().c_str());
    }
    page->store = std::make_unique<platform::PreferenceStore>(platform::PreferenceStore::Open(
        std::make_unique<platform::web::LocalStorageMedium>(kStoreKey)));
    const auto seed =
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count() ^
                              static_cast<int64_t>(emscripten_get_now() * 1000.0));
    page->host = std::make_unique<app::AppHost>(
        platform::HostServices{*page->store, page->clock, page->haptics, page->silence, seed},
        app::RegisterGameScenes);
    Page& p = *page;
    page->input = std::make_unique<platform::web::WebTouchInput>(
        *page->canvas, [&p]() -> platform::TouchScreen& { return p.host->Engine().GetTouch(); });
    page->host->Engine().GetTouch().SetScreenSize(page->canvas->Width(), page->canvas->Height());
    emscripten_set_visibilitychange_callback(page.get(), false, &OnVisibility);
    page->lastFrameMs = emscripten_get_now();
    thePage = page.release();  // lives as long as the page
    emscripten_set_main_loop_arg(&Frame, thePage, 0, false);
    return 0;
}
