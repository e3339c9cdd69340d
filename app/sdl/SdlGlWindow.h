// The Linux window and its GL context, made with SDL2.
#pragma once

#include <SDL.h>

class SdlGlWindow {
public:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullscreen = false;  // the display mode in force
    int width = 0;            // requested client width, pixels
    int height = 0;           // requested client height, pixels
    int bits = 0;             // requested colour depth, bits per pixel

    // The single holder, made on the first call.
    static SdlGlWindow* instance();

    // True once the window is shown and its context current; failures are shown in a box.
    bool create(const char* title, int width, int height, int bits, bool fullscreen);

    // Releases what create acquired, in reverse order.
    void destroy();

private:
    // True when the display offers exactly width x height at bits per pixel; fills mode.
    bool findMode(SDL_DisplayMode& mode) const;
    // Asks whether to go on windowed; true on Yes.
    static bool askForWindowed();
    static void report(const char* text);
};
