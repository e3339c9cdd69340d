// GlWindow: the program's one top-level window with its device context and OpenGL context.
#pragma once

#include <windows.h>

class GlWindow {
public:
    HDC dc = nullptr;                // the window's device context; null until acquired
    HWND hwnd = nullptr;             // the window; null until created
    bool fullscreen = false;         // the display mode in force
    HINSTANCE hinstance = nullptr;   // the program's own module
    HGLRC hglrc = nullptr;           // the OpenGL context; null until created
    int width = 0;                   // requested client width, pixels
    int height = 0;                  // requested client height, pixels
    int bits = 0;                    // requested colour depth, bits per pixel
    const char* title = nullptr;     // the caller's text, not copied: it must outlive the window

    // The single holder, made on the first call; null when it could not be allocated (the next
    // call tries again).
    static GlWindow* instance();

    // True once the window is shown and focused with its context current; false after a failure
    // that has already been shown to the user.
    bool create(const char* newTitle, int newWidth, int newHeight, int newBits, bool newFullscreen);

    // Releases what create acquired, in reverse order, reporting each release that fails.
    void destroy();

    // The device context each frame is presented on; null unless live.
    HDC deviceContext() const { return dc; }
    // The window whose messages the loop takes; null unless live.
    HWND windowHandle() const { return hwnd; }

private:
    // False when the class could not be registered.
    bool registerWindowClass();
    // False when the mode was refused and the user chose not to go on windowed; true, with
    // fullscreen cleared, when they chose windowed.
    bool enterFullscreen();
    // False when the window could not be made.
    bool openWindow();
    // False when the device context, pixel format or rendering context could not be had.
    bool attachContext();
    // Tears down what exists, then shows text; always false, for the caller to return.
    bool failAfterTeardown(const char* text);
};
