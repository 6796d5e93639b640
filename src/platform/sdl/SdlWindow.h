#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace platform::sdl {

// The game's window with an OpenGL ES 3.0 context, current on the calling thread, and the GL
// functions loaded for the renderer. Resizable and high-DPI aware: the drawable may have more
// pixels than the window has points, and everything that draws or touches uses the drawable's
// pixels. SDL's video must be initialised first.
class SdlWindow {
public:
    // Null, with the reason in `error`, when there is no display or no GLES 3 context.
    static std::unique_ptr<SdlWindow> Create(const char* title, int width, int height,
                                             std::string& error);

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    // The drawable size in pixels, and how many of them one window point spans.
    void DrawableSize(int& width, int& height) const;
    float PixelsPerPoint() const;
    void Present();

private:
    SdlWindow() = default;
    // Makes the window and its context with `samples` per pixel (0: none); false when either
    // fails.
    bool Open(const char* title, int width, int height, int samples, bool hidden);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace platform::sdl
