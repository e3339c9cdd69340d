// SdlGlWindow: the Linux holder of the game's only window and its GL context, made with SDL2.
#pragma once

#include <SDL.h>

class SdlGlWindow {
public:
    SDL_Window* window = nullptr;      // null until created
    SDL_GLContext context = nullptr;   // null until created
    bool fullscreen = false;           // the display mode in force
    int width = 0;                     // requested client width, pixels
    int height = 0;                    // requested client height, pixels
    int bits = 0;                      // requested colour depth, bits per pixel

    // The single holder, made on the first call.
    static SdlGlWindow* instance();

    // True once the window is shown at the screen's top-left corner and its context is current;
    // false after a failure, which has been shown in a box.
    bool create(const char* title, int width, int height, int bits, bool fullscreen);

    // Releases what create acquired, in reverse order, reporting a release that fails.
    void destroy();

private:
    // True when the display offers exactly width x height at bits per pixel; fills mode.
    bool findMode(SDL_DisplayMode& mode) const;
    enum class Answer { Yes, No, Interrupted };
    // Whether the user goes on windowed; Interrupted when an ending signal came first.
    static Answer askForWindowed();
    // A failure during creation, in a box captioned as on Windows.
    static void report(const char* text);
    // Tears down what exists, then shows text; always false, for the caller to return.
    bool failAfterTeardown(const char* text);
    // Double-buffered RGBA with a depth buffer, as the Windows pixel format asks.
    void requestPixelFormat() const;
    // The SDL flags of the window for the display mode in force; always hidden until the
    // context is current, as the Windows window is shown last.
    Uint32 windowFlags() const;
};
