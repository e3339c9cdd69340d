// SdlGlWindow: the same contract as the Windows window holder, on SDL2.
#include "app/sdl/SdlGlWindow.h"

#include "app/sdl/SdlMessages.h"

// Makes, holds and releases the one SDL window and its GL context. create stores the request,
// starts SDL video, settles the fullscreen question, sets the GL attributes and then makes the
// window and the context. A failure after SDL has started shuts SDL down again before create
// returns false. destroy serves both the normal end and a half-finished create, since it skips
// whatever is still null.
SdlGlWindow* SdlGlWindow::instance()
{
    static SdlGlWindow* holder = new SdlGlWindow();
    return holder;
}

void SdlGlWindow::report(const char* text)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, sdlmessages::ErrorCaption, text, nullptr);
}

bool SdlGlWindow::findMode(SDL_DisplayMode& mode) const
{
    // A failed query gives a negative count, so the loop does not run and the mode counts as not
    // found.
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        // All three values must match exactly: with 16 bits requested, an 800 x 600 mode of 24
        // bits is passed over.
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w == width && mode.h == height &&
            static_cast<int>(SDL_BITSPERPIXEL(mode.format)) == bits) {
            return true;
        }
    }
    return false;
}

bool SdlGlWindow::askForWindowed()
{
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_WARNING, nullptr, sdlmessages::FullscreenCaption, sdlmessages::FullscreenQuestion,
        SDL_arraysize(buttons), buttons, nullptr,
    };
    int answer = 0;
    // A box that cannot be shown, or is closed without choosing Yes, counts as No.
    return SDL_ShowMessageBox(&box, &answer) == 0 && answer == 1;
}

bool SdlGlWindow::create(const char* title, int newWidth, int newHeight, int newBits, bool newFullscreen)
{
    width = newWidth;
    height = newHeight;
    bits = newBits;
    fullscreen = newFullscreen;

    // Only the game's own quit request ends its loop, as on Windows.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        report(sdlmessages::WindowCreationError);
        return false;
    }

    SDL_DisplayMode mode{};
    if (fullscreen && !findMode(mode)) {
        if (askForWindowed()) {
            // The window flags, the display mode call and destroy's cursor handling all read this
            // field, so it must be cleared before they do.
            fullscreen = false;
        } else {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, sdlmessages::ErrorCaption, sdlmessages::WillClose, nullptr);
            SDL_Quit();
            return false;
        }
    }

    // SDL applies these attributes when a window is created, so they have to come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_BUFFER_SIZE, bits);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (fullscreen) {
        flags = SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_SHOWN;
        SDL_ShowCursor(SDL_DISABLE);
    }
    window = SDL_CreateWindow(title, 0, 0, width, height, flags);
    if (window == nullptr) {
        destroy();
        report(sdlmessages::WindowCreationError);
        return false;
    }
    if (fullscreen) {
        // Uses the mode findMode filled in; left alone, SDL would take the desktop's pixel format
        // and refresh rate.
        SDL_SetWindowDisplayMode(window, &mode);
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        // Torn down before the report, so that the box appears with the cursor restored and no
        // fullscreen window over it.
        destroy();
        report(sdlmessages::ContextCreationError);
        return false;
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        destroy();
        report(sdlmessages::ContextActivationError);
        return false;
    }
    SDL_RaiseWindow(window);
    return true;
}

void SdlGlWindow::destroy()
{
    if (fullscreen) {
        SDL_ShowCursor(SDL_ENABLE);
    }
    if (context != nullptr) {
        // The context is released from the thread before it is deleted, and deleted while its
        // window still exists.
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    SDL_Quit();
}
