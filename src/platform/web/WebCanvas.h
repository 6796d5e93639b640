#pragma once

#include <emscripten/html5_webgl.h>

#include <memory>
#include <string>
#include <utility>

namespace platform::web {

// The page's canvas with a WebGL2 context made current, its GL functions loaded for the
// renderer. The page lays the canvas out (the whole viewport in portrait, inside the safe
// areas); this keeps its drawing buffer at the laid-out size times the device pixel ratio, so
// the picture is sharp on a phone's screen.
class WebCanvas {
public:
    // Null, with the reason in `error`, where the browser gives no WebGL2 context.
    static std::unique_ptr<WebCanvas> Create(const char* selector, std::string& error);

    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;
    ~WebCanvas();

    // Matches the drawing buffer to the canvas's current size on screen; true when it changed.
    bool FitToLayout();
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Canvas pixels per CSS pixel, for converting pointer positions.
    double PixelsPerCssPixelX() const { return cssWidth_ > 0 ? width_ / cssWidth_ : 1.0; }
    double PixelsPerCssPixelY() const { return cssHeight_ > 0 ? height_ / cssHeight_ : 1.0; }
    const std::string& Selector() const { return selector_; }

private:
    WebCanvas(std::string selector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context)
        : selector_(std::move(selector)), context_(context) {}

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
    int width_ = 0;
    int height_ = 0;
    double cssWidth_ = 0.0;
    double cssHeight_ = 0.0;
};

}  // namespace platform::web
