// The table of USER32, GDI and WGL calls through which the window holder and the window procedure
// reach the system. It starts out pointing at the real functions; tests swap single entries to
// make a call fail or to watch what it is given.
#pragma once

#include <windows.h>

struct Win32Api {
    decltype(&::GetModuleHandleA) getModuleHandle = &::GetModuleHandleA;
    decltype(&::LoadIconA) loadIcon = &::LoadIconA;
    decltype(&::LoadCursorA) loadCursor = &::LoadCursorA;
    decltype(&::RegisterClassA) registerClass = &::RegisterClassA;
    decltype(&::UnregisterClassA) unregisterClass = &::UnregisterClassA;
    decltype(&::ChangeDisplaySettingsA) changeDisplaySettings = &::ChangeDisplaySettingsA;
    decltype(&::MessageBoxA) messageBox = &::MessageBoxA;
    decltype(&::ShowCursor) showCursor = &::ShowCursor;
    decltype(&::AdjustWindowRectEx) adjustWindowRectEx = &::AdjustWindowRectEx;
    decltype(&::CreateWindowExA) createWindowEx = &::CreateWindowExA;
    decltype(&::DestroyWindow) destroyWindow = &::DestroyWindow;
    decltype(&::GetDC) getDC = &::GetDC;
    decltype(&::ReleaseDC) releaseDC = &::ReleaseDC;
    decltype(&::ChoosePixelFormat) choosePixelFormat = &::ChoosePixelFormat;
    decltype(&::SetPixelFormat) setPixelFormat = &::SetPixelFormat;
    decltype(&::wglCreateContext) wglCreateContext = &::wglCreateContext;
    decltype(&::wglMakeCurrent) wglMakeCurrent = &::wglMakeCurrent;
    decltype(&::wglDeleteContext) wglDeleteContext = &::wglDeleteContext;
    decltype(&::wglGetCurrentContext) wglGetCurrentContext = &::wglGetCurrentContext;
    decltype(&::ShowWindow) showWindow = &::ShowWindow;
    decltype(&::SetForegroundWindow) setForegroundWindow = &::SetForegroundWindow;
    decltype(&::SetFocus) setFocus = &::SetFocus;
    decltype(&::DefWindowProcA) defWindowProc = &::DefWindowProcA;
};

// The table in use. A test that changes entries puts back Win32Api{} when it is done.
Win32Api& win32Api();
