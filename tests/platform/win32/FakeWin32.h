// A stand-in for the system calls of the window holder and the window procedure. Each fake logs
// its call, keeps what it was given and succeeds with a made-up handle unless told to fail.
// Tests put the fakes they want into the call table; the destructor puts the real calls back.
#pragma once

#include "platform/win32/Win32Api.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FakeWin32 {
public:
    struct Box {
        HWND owner;
        std::string text;
        std::string caption;
        UINT flags;
    };

    struct WindowRequest {
        DWORD extendedStyle = 0;
        std::string className;
        std::string title;
        DWORD style = 0;
        int x = -1;       // pixels
        int y = -1;       // pixels
        int width = 0;    // pixels
        int height = 0;   // pixels
        HWND parent = nullptr;
        HMENU menu = nullptr;
        HINSTANCE instance = nullptr;
        void* parameter = nullptr;
    };

    struct Adjustment {
        DWORD style = 0;
        BOOL menu = TRUE;
        DWORD extendedStyle = 0;
        RECT before{};
        RECT after{};
    };

    struct Released {
        HWND window = nullptr;
        HDC dc = nullptr;
    };

    FakeWin32();
    ~FakeWin32();
    FakeWin32(const FakeWin32&) = delete;
    FakeWin32& operator=(const FakeWin32&) = delete;

    // Puts every fake into the table: nothing reaches the system.
    void fakeEverything();

    // Single groups of fakes, for tests that keep the rest real.
    void fakeBoxes();            // MessageBoxA
    void fakeDisplay();          // ChangeDisplaySettingsA and ShowCursor
    void fakeCurrentContext();   // wglGetCurrentContext
    void fakeDefaultHandling();  // DefWindowProcA

    // The next `times` calls of the named function fail; -1 makes every later call fail.
    void fail(const std::string& call, int times = 1);

    // The made-up handles the fakes hand out.
    static HINSTANCE module();
    static HICON icon();
    static HCURSOR cursor();
    static HWND window();
    static HDC deviceContext();
    static HGLRC renderingContext();
    static constexpr int PixelFormat = 7;
    static constexpr LRESULT DefaultResult = 4321;

    std::vector<std::string> calls;  // in call order; a box is logged as "MessageBoxA: <text>"
    std::vector<Box> boxes;
    int questionAnswer = IDYES;                          // the answer to a Yes/No box
    LONG displayChangeResult = DISP_CHANGE_SUCCESSFUL;   // of a mode switch (not of the restore)

    WNDCLASSA windowClass{};
    std::string registeredClassName;
    LPCSTR iconName = nullptr;
    LPCSTR cursorName = nullptr;
    DEVMODEA displayMode{};
    DWORD displayFlags = 0xFFFFFFFF;
    Adjustment adjustment;
    WindowRequest windowRequest;
    PIXELFORMATDESCRIPTOR chosenFormat{};
    PIXELFORMATDESCRIPTOR setFormat{};
    int setFormatNumber = 0;
    std::vector<std::pair<HDC, HGLRC>> makeCurrentCalls;
    HGLRC deletedContext = nullptr;
    Released released;
    HWND destroyedWindow = nullptr;
    std::string unregisteredClassName;
    HINSTANCE unregisteredInstance = nullptr;
    std::vector<HWND> shownWindows;
    int showCommand = -1;
    HGLRC currentContext = nullptr;  // what wglGetCurrentContext answers
    std::vector<MSG> defaultHandled; // what reached DefWindowProcA (hwnd, message, wParam, lParam)

    // Logs the call; true when it is to fail.
    bool enter(const std::string& call);

private:
    std::map<std::string, int> failures;
};

// The fake the installed functions report to; set while a FakeWin32 exists.
FakeWin32& fakeWin32();
