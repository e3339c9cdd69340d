// EglContext: a compatibility-profile GL context on a pbuffer of Mesa's surfaceless platform.
#include "platform/headless/EglContext.h"

#include <EGL/eglext.h>

#include <cstring>

namespace {

// The surfaceless platform needs no X server or device; any Mesa build has it.
EGLDisplay openSurfacelessDisplay()
{
    // Asking without a display returns the client extensions, which can be read before any display
    // exists; null means EGL cannot list them.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (extensions == nullptr || std::strstr(extensions, "EGL_MESA_platform_surfaceless") == nullptr) {
        return EGL_NO_DISPLAY;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

} // namespace

// Nothing is thrown: after a failed step close() clears the handles, so ok() is false while
// error() keeps its text.
EglContext::EglContext(int width, int height) : surfaceWidth(width), surfaceHeight(height)
{
    if (!open()) {
        close();
    }
}

// Each handle goes into its member as soon as it is made, so close() can release a half-finished
// setup.
bool EglContext::open()
{
    display = openSurfacelessDisplay();
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
        failure = "no surfaceless EGL display";
        return false;
    }
    const EGLint configAttributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 16, EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call also succeeds when no config matches, so count must be checked too.
    if (eglChooseConfig(display, configAttributes, &config, 1, &count) != EGL_TRUE || count == 0) {
        failure = "no pbuffer config with depth";
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, surfaceWidth, EGL_HEIGHT, surfaceHeight, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        failure = "no pbuffer surface";
        return false;
    }
    // This must precede eglCreateContext, which makes a context for the bound API; the default is
    // OpenGL ES.
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        failure = "desktop OpenGL not available";
        return false;
    }
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        failure = "no GL context";
        return false;
    }
    if (eglMakeCurrent(display, surface, surface, context) != EGL_TRUE) {
        failure = "context cannot be made current";
        return false;
    }
    return true;
}

EglContext::~EglContext() { close(); }

// The destructor runs this again after a failed constructor; the reset display turns that second
// call into a no-op.
void EglContext::close()
{
    if (display == EGL_NO_DISPLAY) {
        return;
    }
    // Released first, because EGL puts off destroying a context or surface while it is current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT) {
        eglDestroyContext(display, context);
    }
    if (surface != EGL_NO_SURFACE) {
        eglDestroySurface(display, surface);
    }
    eglTerminate(display);
    display = EGL_NO_DISPLAY;
    surface = EGL_NO_SURFACE;
    context = EGL_NO_CONTEXT;
}

// EGL defines a swap on a pbuffer as having no effect, so the drawn pixels stay where they are.
void EglContext::swap() const { eglSwapBuffers(display, surface); }
