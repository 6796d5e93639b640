/*
 * Gives the renderer an OpenGL ES 3 context without a window, using an EGL library loaded at run
 * time. Create runs the steps in the order EGL needs: load the library, open a display, choose a
 * configuration, create a context, make it current, and then load the GL functions through it.
 * LoadEgl keeps its result in static variables, so Create, MakeCurrent, LookupGl and the
 * destructor share one function table. A failed step leaves a message in `error` and returns null.
 */
#include "platform/offscreen/OffscreenContext.h"

#include <dlfcn.h>

#include <cstring>

// Has to come before the EGL headers. It stops them declaring the functions themselves, so calls
// go through the table below and the program does not link against libEGL.
#define EGL_EGL_PROTOTYPES 0
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/gl/GlFunctions.h"

namespace platform::offscreen {

// The GL entry points the renderer loaded.
using namespace gl;

namespace {

// The EGL functions in use, filled in by LoadEgl. A non-null makeCurrent also marks the table as
// complete, which is why it is fetched last and cleared when another function is absent.
struct Egl {
    PFNEGLGETPROCADDRESSPROC getProcAddress = nullptr;
    PFNEGLGETDISPLAYPROC getDisplay = nullptr;
    PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay = nullptr;
    PFNEGLQUERYDEVICESEXTPROC queryDevices = nullptr;
    PFNEGLINITIALIZEPROC initialize = nullptr;
    PFNEGLQUERYSTRINGPROC queryString = nullptr;
    PFNEGLCHOOSECONFIGPROC chooseConfig = nullptr;
    PFNEGLBINDAPIPROC bindApi = nullptr;
    PFNEGLCREATECONTEXTPROC createContext = nullptr;
    PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
    PFNEGLCREATEPBUFFERSURFACEPROC createPbuffer = nullptr;
    PFNEGLDESTROYSURFACEPROC destroySurface = nullptr;
    PFNEGLMAKECURRENTPROC makeCurrent = nullptr;
    PFNEGLGETERRORPROC getError = nullptr;
};

// The library stays loaded for the life of the process: unloading a GL driver while its
// threads and caches exist is a known way to crash at exit.
const Egl* LoadEgl(std::string& error) {
    static Egl egl;
    static bool tried = false;
    static std::string failure;
    // The first outcome is final: a failure is reported again with the same message and loading is
    // not retried.
    if (tried) {
        error = failure;
        return egl.makeCurrent ? &egl : nullptr;
    }
    tried = true;
#ifdef __EMSCRIPTEN__
    // WebAssembly without dynamic linking aborts the whole module on dlopen.
    failure = "no EGL in WebAssembly: take screenshots with the native simulator";
    error = failure;
    return nullptr;
#else
    void* lib = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        failure = std::string("cannot load libEGL.so.1 (") + dlerror() +
                  "); install Mesa's EGL: libegl1 libegl-mesa0 libgl1-mesa-dri";
        error = failure;
        return nullptr;
    }
    // This one comes from the library's symbol table, and the rest are then looked up through it.
    egl.getProcAddress =
        reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(lib, "eglGetProcAddress"));
    if (!egl.getProcAddress) {
        failure = "libEGL.so.1 has no eglGetProcAddress";
        error = failure;
        return nullptr;
    }
    auto get = [&](const char* name) { return egl.getProcAddress(name); };
    egl.getDisplay = reinterpret_cast<PFNEGLGETDISPLAYPROC>(get("eglGetDisplay"));
    egl.getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(get("eglGetPlatformDisplayEXT"));
    egl.queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(get("eglQueryDevicesEXT"));
    egl.initialize = reinterpret_cast<PFNEGLINITIALIZEPROC>(get("eglInitialize"));
    egl.queryString = reinterpret_cast<PFNEGLQUERYSTRINGPROC>(get("eglQueryString"));
    egl.chooseConfig = reinterpret_cast<PFNEGLCHOOSECONFIGPROC>(get("eglChooseConfig"));
    egl.bindApi = reinterpret_cast<PFNEGLBINDAPIPROC>(get("eglBindAPI"));
    egl.createContext = reinterpret_cast<PFNEGLCREATECONTEXTPROC>(get("eglCreateContext"));
    egl.destroyContext = reinterpret_cast<PFNEGLDESTROYCONTEXTPROC>(get("eglDestroyContext"));
    egl.createPbuffer =
        reinterpret_cast<PFNEGLCREATEPBUFFERSURFACEPROC>(get("eglCreatePbufferSurface"));
    egl.destroySurface = reinterpret_cast<PFNEGLDESTROYSURFACEPROC>(get("eglDestroySurface"));
    egl.getError = reinterpret_cast<PFNEGLGETERRORPROC>(get("eglGetError"));
    egl.makeCurrent = reinterpret_cast<PFNEGLMAKECURRENTPROC>(get("eglMakeCurrent"));
    // getPlatformDisplay and queryDevices are left out of the test because they belong to
    // extensions; OpenDisplay checks for them and can do without.
    if (!egl.getDisplay || !egl.initialize || !egl.queryString || !egl.chooseConfig ||
        !egl.bindApi || !egl.createContext || !egl.destroyContext || !egl.createPbuffer ||
        !egl.destroySurface || !egl.getError || !egl.makeCurrent) {
        egl.makeCurrent = nullptr;
        failure = "libEGL.so.1 lacks core EGL 1.4 functions";
        error = failure;
        return nullptr;
    }
    return &egl;
#endif
}

// Looks for `name` as a whole word in a space-separated list; a null list has no extensions.
// Looking for EGL_KHR_image in "EGL_KHR_image_base EGL_KHR_image", the first hit is followed by
// '_' and rejected, and the second ends the string and counts.
bool HasExtension(const char* list, const char* name) {
    if (!list) {
        return false;
    }
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name)) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) {
            return true;
        }
    }
    return false;
}

// Initialises the first display that works, in the order the header gives.
EGLDisplay OpenDisplay(const Egl& egl) {
    // Asking with no display returns the client extensions, which tell what platforms exist before
    // any display is open. The result is null where EGL does not support the query.
    const char* clientExtensions = egl.queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto tryInit = [&](EGLDisplay d) {
        EGLint major = 0;
        EGLint minor = 0;
        return d != EGL_NO_DISPLAY && egl.initialize(d, &major, &minor) == EGL_TRUE;
    };
    if (egl.getPlatformDisplay) {
        // A non-null function pointer is not proof of support, since eglGetProcAddress may return
        // one for an extension the driver lacks. The extension list decides.
        if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            // The default display is null; spelled out because some EGL headers make
            // EGL_DEFAULT_DISPLAY an int, which does not convert to the pointer taken here.
            EGLDisplay d = egl.getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
            if (tryInit(d)) {
                return d;
            }
        }
        if (egl.queryDevices && HasExtension(clientExtensions, "EGL_EXT_platform_device")) {
            EGLDeviceEXT devices[4];
            EGLint count = 0;
            if (egl.queryDevices(4, devices, &count) == EGL_TRUE && count > 0) {
                // Only the first device reported is tried; if it does not initialise, the default
                // display is next.
                EGLDisplay d = egl.getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[0], nullptr);
                if (tryInit(d)) {
                    return d;
                }
            }
        }
    }
    EGLDisplay d = egl.getDisplay(EGL_DEFAULT_DISPLAY);
    return tryInit(d) ? d : EGL_NO_DISPLAY;
}

// The lookup callback for LoadGlFunctions. It goes back to the cached table, so GL functions come
// from the same library as the context.
void* LookupGl(const char* name) {
    std::string ignored;
    const Egl* egl = LoadEgl(ignored);
    return egl ? reinterpret_cast<void*>(egl->getProcAddress(name)) : nullptr;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& error) {
    const Egl* egl = LoadEgl(error);
    if (!egl) {
        return nullptr;
    }
    EGLDisplay display = OpenDisplay(*egl);
    if (display == EGL_NO_DISPLAY) {
        error =
            "no EGL display can be opened (tried Mesa's surfaceless platform, EGL devices and "
            "the default display); install libegl-mesa0 and libgl1-mesa-dri";
        return nullptr;
    }
    // From here on an early return destroys `ctx`, whose destructor releases whatever has been
    // created so far. That needs display_ to be set first.
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    ctx->display_ = display;

    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // EGL reports success even when no configuration matches, so the count has to be checked too.
    if (egl->chooseConfig(display, wanted, &config, 1, &configCount) != EGL_TRUE ||
        configCount < 1) {
        error = "the EGL display offers no OpenGL ES 3 configuration";
        return nullptr;
    }
    // eglCreateContext makes a context for the API bound at that moment, so this must come before
    // it.
    egl->bindApi(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    ctx->context_ = egl->createContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (ctx->context_ == EGL_NO_CONTEXT) {
        error = "cannot create an OpenGL ES 3.0 context (EGL error " +
                std::to_string(egl->getError()) + ")";
        return nullptr;
    }
    // Every frame goes to a framebuffer object; a surface is needed only where the display
    // cannot make a context current without one.
    if (!HasExtension(egl->queryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        // One pixel is enough, as nothing is drawn to it. If creating it fails, surface_ stays
        // null and MakeCurrent shows whether the display accepts that.
        const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        ctx->surface_ = egl->createPbuffer(display, config, size);
    }
    if (!ctx->MakeCurrent()) {
        error = "cannot make the offscreen OpenGL ES context current (EGL error " +
                std::to_string(egl->getError()) + ")";
        return nullptr;
    }
    const char* missing = nullptr;
    // The context must be current by now, since glGetString below answers for the current context.
    if (!LoadGlFunctions(LookupGl, &missing)) {
        error = std::string("the OpenGL ES driver lacks ") + (missing ? missing : "a function");
        return nullptr;
    }
    const GLubyte* name = glGetString(GL_RENDERER);
    ctx->rendererName_ = name ? reinterpret_cast<const char*>(name) : "unknown";
    return ctx;
}

OffscreenContext::~OffscreenContext() {
    std::string ignored;
    const Egl* egl = LoadEgl(ignored);
    if (!egl || !display_) {
        return;
    }
    // EGL puts off destroying a context or surface while it is current, so both are released
    // first. This leaves the calling thread with no current context, even if a different one was
    // current before.
    egl->makeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) {
        egl->destroySurface(display_, surface_);
    }
    if (context_) {
        egl->destroyContext(display_, context_);
    }
    // The display stays initialised for later contexts: terminating it unloads the driver,
    // which neither frees all it holds nor starts again any faster.
}

// Uses the surface for both drawing and reading, or none where Create did not need one. False
// means that EGL is unavailable or refused the switch.
bool OffscreenContext::MakeCurrent() {
    std::string ignored;
    const Egl* egl = LoadEgl(ignored);
    EGLSurface surface = surface_ ? surface_ : EGL_NO_SURFACE;
    return egl && egl->makeCurrent(display_, surface, surface, context_) == EGL_TRUE;
}

}  // namespace platform::offscreen
