// An offscreen OpenGL context with no display at all: Mesa's surfaceless EGL platform and a
// pbuffer of a fixed size. Used by the headless back end and by the tests that need GL.
#pragma once

#include <EGL/egl.h>

class EglContext {
public:
    // Makes the context and makes it current; ok() tells whether that worked.
    EglContext(int width, int height);
    ~EglContext();

    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool ok() const { return context != EGL_NO_CONTEXT; }

    // What went wrong when ok() is false.
    const char* error() const { return failure; }

    int width() const { return surfaceWidth; }
    int height() const { return surfaceHeight; }

    void swap() const;

private:
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
    int surfaceWidth = 0;   // pixels
    int surfaceHeight = 0;  // pixels
    const char* failure = nullptr;

    bool open();
    void close();
};
