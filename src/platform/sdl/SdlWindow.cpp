#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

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

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const char* title, int width, int height,
                                             std::string& error) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Smooth edges where the driver offers them; a plain framebuffer otherwise.
    for (int samples : {4, 0}) {
        AskForContext(samples);
        w->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, flags);
        if (!w->window_) {
            continue;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            break;
        }
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->context_) {
        error =
            std::string("cannot open a window with an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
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
