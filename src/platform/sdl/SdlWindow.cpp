#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <string_view>
#include <utility>

#include "platform/gl/GlFunctions.h"

namespace platform::sdl {

namespace {

void* LookupGl(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

void AskForContext(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// Whether the current context is drawn by Mesa's CPU rasterisers or another known one.
bool DrawsInSoftware() {
    using GetString = const GLubyte* (*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    if (!name) {
        return false;
    }
    const std::string_view renderer(name);
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"}) {
        if (renderer.find(software) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool SdlWindow::Open(const char* title, int width, int height, int samples, bool hidden) {
    AskForContext(samples);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (hidden ? SDL_WINDOW_HIDDEN : 0);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    return context_ != nullptr;
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const char* title, int width, int height,
                                             std::string& error) {
    // First a plain context, hidden, to learn what draws. A software rasteriser keeps it:
    // smoothing edges by multisampling costs it about a third of a second to set up and a good
    // share of every frame. A GPU gets a window with 4 samples where the driver offers them.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    if (!w->Open(title, width, height, 0, true)) {
        error =
            std::string("cannot open a window with an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    if (!DrawsInSoftware()) {
        std::unique_ptr<SdlWindow> smooth(new SdlWindow());
        if (smooth->Open(title, width, height, 4, false)) {
            w = std::move(smooth);
        } else {
            SDL_GL_MakeCurrent(w->window_, w->context_);
        }
    }
    SDL_ShowWindow(w->window_);
    const char* missing = nullptr;
    if (!gl::LoadGlFunctions(LookupGl, &missing)) {
        error = std::string("the OpenGL ES driver lacks ") + (missing ? missing : "a function");
        return nullptr;
    }
    // Frames are paced by the game's target rate, not the display's.
    SDL_GL_SetSwapInterval(0);
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

float SdlWindow::PixelsPerPoint() const {
    int points = 0;
    int ignored = 0;
    int pixels = 0;
    SDL_GetWindowSize(window_, &points, &ignored);
    SDL_GL_GetDrawableSize(window_, &pixels, &ignored);
    return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace platform::sdl
