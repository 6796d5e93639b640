/*
 * Creates the page's WebGL2 context, loads the GL functions through it and sizes the drawing
 * buffer to the layout. Create hands out an object only once the context and the functions are
 * there; that object then owns the context and destroys it at its end. FitToLayout has to be
 * called again after the layout or pixel ratio changes, since nothing here listens for that.
 */
#include "platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <cmath>

#include "platform/gl/GlFunctions.h"

namespace platform::web {

std::unique_ptr<WebCanvas> WebCanvas::Create(const char* selector, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.antialias = true;
    // A phone's browser may pick its slower GPU otherwise.
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector, &attributes);
    if (context <= 0) {
        error = "this browser gives the page no WebGL2 context";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    const char* missing = nullptr;
    if (!gl::LoadGlFunctions(&emscripten_webgl_get_proc_address, &missing)) {
        // No WebCanvas owns the context yet, so it has to be destroyed by hand.
        emscripten_webgl_destroy_context(context);
        error = std::string("WebGL2 lacks ") + (missing ? missing : "a function the game needs");
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector, context));
    canvas->FitToLayout();
    return canvas;
}

WebCanvas::~WebCanvas() {
    emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::FitToLayout() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    // Stored before the early return, because the layout can change while the product stays the
    // same: 400 CSS pixels at ratio 2 and 800 at ratio 1 both give 800, yet pointer positions
    // scale differently.
    cssWidth_ = cssWidth;
    cssHeight_ = cssHeight;
    if (width == width_ && height == height_) {
        return false;
    }
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    emscripten_set_canvas_element_size(selector_.c_str(), width_, height_);
    return true;
}

}  // namespace platform::web
