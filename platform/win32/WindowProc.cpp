// What the window's messages mean to the game.
#include "platform/win32/WindowProc.h"

#include "base/Shell.h"
#include "platform/win32/Win32Api.h"

#include <cstdint>

namespace {

// The low and high 16 bits of a size message's lParam, both unsigned.
int lowWord(LPARAM value) { return static_cast<int>(static_cast<std::uint16_t>(value & 0xFFFF)); }
int highWord(LPARAM value) { return static_cast<int>(static_cast<std::uint16_t>((value >> 16) & 0xFFFF)); }

} // namespace

Key keyForVirtualKey(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_F1: return Key::F1;
    case VK_F2: return Key::F2;
    case VK_F3: return Key::F3;
    case VK_F4: return Key::F4;
    case VK_F5: return Key::F5;
    default: return Key::Other;
    }
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // A size message can arrive while the window is being made, before there is a context
        // to set a viewport on; the one sent when the window is shown comes after it.
        if (win32Api().wglGetCurrentContext() != nullptr) {
            input::onResize(lowWord(lParam), highWord(lParam));
        }
        return 0;
    case WM_CLOSE:
        input::onClose();
        return 0;
    case WM_KEYDOWN:
        input::onKey(keyForVirtualKey(wParam));
        return 0;
    default:
        return win32Api().defWindowProc(window, message, wParam, lParam);
    }
}
