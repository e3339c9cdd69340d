// SdlGlWindow: the same contract as the Windows window holder, on SDL2.
#include "platform/sdl/SdlGlWindow.h"

#include "platform/common/WindowMessages.h"
#include "platform/sdl/InterruptibleMessageBox.h"

namespace {

constexpr int DepthBits = 16;  // bits of the requested depth buffer

// A box with one OK button, as SDL_ShowSimpleMessageBox shows it; false when an ending signal
// closed it.
bool tell(Uint32 flags, const char* caption, const char* text)
{
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"},
    };
    const SDL_MessageBoxData box = {flags, nullptr, caption, text, SDL_arraysize(buttons), buttons, nullptr};
    return InterruptibleMessageBox::show(box).outcome != InterruptibleMessageBox::Outcome::Interrupted;
}

} // namespace

SdlGlWindow* SdlGlWindow::instance()
{
    static SdlGlWindow* holder = new SdlGlWindow();
    return holder;
}

void SdlGlWindow::report(const char* text)
{
    tell(SDL_MESSAGEBOX_WARNING, windowmessages::ErrorCaption, text);
}

bool SdlGlWindow::findMode(SDL_DisplayMode& mode) const
{
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w == width && mode.h == height &&
            static_cast<int>(SDL_BITSPERPIXEL(mode.format)) == bits) {
            return true;
        }
    }
    return false;
}

SdlGlWindow::Answer SdlGlWindow::askForWindowed()
{
    // Return answers Yes and Escape answers No, as the keyboard does in the Windows box.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_WARNING, nullptr, windowmessages::FullscreenCaption, windowmessages::FullscreenQuestion,
        SDL_arraysize(buttons), buttons, nullptr,
    };
    const InterruptibleMessageBox::Result result = InterruptibleMessageBox::show(box);
    if (result.outcome == InterruptibleMessageBox::Outcome::Interrupted) {
        return Answer::Interrupted;
    }
    return result.outcome == InterruptibleMessageBox::Outcome::Answered && result.button == 1 ? Answer::Yes : Answer::No;
}


void SdlGlWindow::requestPixelFormat() const
{
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_BUFFER_SIZE, bits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, DepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

Uint32 SdlGlWindow::windowFlags() const
{
    if (fullscreen) {
        return SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN;
    }
    return SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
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
        report(windowmessages::WindowCreationFailed);
        return false;
    }

    SDL_DisplayMode mode{};
    if (fullscreen && !findMode(mode)) {
        // A signal while a box is open ends the program as it ends the game: at once, with no
        // further box.
        const Answer answer = askForWindowed();
        if (answer != Answer::Yes) {
            if (answer == Answer::No) {
                tell(SDL_MESSAGEBOX_ERROR, windowmessages::ErrorCaption, windowmessages::WillClose);
            }
            SDL_Quit();
            return false;
        }
        fullscreen = false;
    }
    if (fullscreen) {
        SDL_ShowCursor(SDL_DISABLE);
    }

    requestPixelFormat();
    window = SDL_CreateWindow(title, 0, 0, width, height, windowFlags());
    if (window == nullptr) {
        return failAfterTeardown(windowmessages::WindowCreationFailed);
    }
    // The mode switch happens when the hidden fullscreen window is first shown.
    if (fullscreen && SDL_SetWindowDisplayMode(window, &mode) != 0) {
        return failAfterTeardown(windowmessages::WindowCreationFailed);
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return failAfterTeardown(windowmessages::ContextCreationFailed);
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        return failAfterTeardown(windowmessages::ContextActivationFailed);
    }
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    return true;
}

bool SdlGlWindow::failAfterTeardown(const char* text)
{
    destroy();
    report(text);
    return false;
}

void SdlGlWindow::destroy()
{
    if (fullscreen) {
        SDL_ShowCursor(SDL_ENABLE);
    }
    if (context != nullptr) {
        if (SDL_GL_MakeCurrent(window, nullptr) != 0) {
            tell(SDL_MESSAGEBOX_INFORMATION, windowmessages::ShutdownCaption, windowmessages::ContextReleaseFailed);
        }
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    SDL_Quit();
}
