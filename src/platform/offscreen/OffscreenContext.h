#pragma once

#include <memory>
#include <string>

namespace platform::offscreen {

// An OpenGL ES 3 context with no window, for screenshots, tests and benchmarks. EGL is loaded
// at run time (libEGL.so.1), so programs that use this still start where it is missing. The
// display is tried in this order: Mesa's surfaceless platform, the first EGL device, the
// default display; on a machine with no GPU Mesa renders on the CPU (llvmpipe). The context
// is made current and the GL functions loaded on creation. One thread; contexts may be made
// and dropped in any order. The display, once open, stays open until the process ends.
class OffscreenContext {
public:
    // Null, with a reason a person can act on in `error`, when no display or context can be
    // made.
    static std::unique_ptr<OffscreenContext> Create(std::string& error);

    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    ~OffscreenContext();

    bool MakeCurrent();
    // "llvmpipe (LLVM 15.0.6, 256 bits)" and the like.
    const std::string& RendererName() const { return rendererName_; }

private:
    OffscreenContext() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::string rendererName_;
};

}  // namespace platform::offscreen
