// The fake system calls and the bookkeeping behind them.
#include "tests/platform/win32/FakeWin32.h"

namespace {

// The fakes are plain functions with no object to carry, so they find their state through this
// pointer. It does not own the fake, and there is room for one FakeWin32 at a time.
FakeWin32* active = nullptr;

// Turns a number into a handle that refers to nothing. Such handles serve for comparison and must
// not reach a real system call.
template <typename Handle>
Handle madeUp(std::uintptr_t value)
{
    return reinterpret_cast<Handle>(value);
}

// Copies the text, so a record stays valid after the caller's buffer is gone. Null needs its own
// case because a std::string cannot be built from it.
std::string textOf(LPCSTR text) { return text != nullptr ? std::string(text) : std::string("(null)"); }

HMODULE WINAPI getModuleHandle(LPCSTR name)
{
    fakeWin32().enter("GetModuleHandleA");
    // A null name asks for the program's own module; any other name is answered as not loaded.
    return name == nullptr ? FakeWin32::module() : nullptr;
}

HICON WINAPI loadIcon(HINSTANCE, LPCSTR name)
{
    fakeWin32().enter("LoadIconA");
    // Kept as the bare pointer, because a resource name may be an integer id in pointer form,
    // which must not be read as text.
    fakeWin32().iconName = name;
    return FakeWin32::icon();
}

HCURSOR WINAPI loadCursor(HINSTANCE, LPCSTR name)
{
    fakeWin32().enter("LoadCursorA");
    fakeWin32().cursorName = name;
    return FakeWin32::cursor();
}

ATOM WINAPI registerClass(const WNDCLASSA* windowClass)
{
    FakeWin32& fake = fakeWin32();
    const bool failing = fake.enter("RegisterClassA");
    // This copies the structure but not the strings it points to, hence the separate copy of the
    // class name. Both are kept even when the call is to fail.
    fake.windowClass = *windowClass;
    fake.registeredClassName = textOf(windowClass->lpszClassName);
    return failing ? 0 : 0xC001;
}

BOOL WINAPI unregisterClass(LPCSTR name, HINSTANCE instance)
{
    FakeWin32& fake = fakeWin32();
    fake.unregisteredClassName = textOf(name);
    fake.unregisteredInstance = instance;
    return fake.enter("UnregisterClassA") ? FALSE : TRUE;
}

LONG WINAPI changeDisplaySettings(DEVMODEA* mode, DWORD flags)
{
    FakeWin32& fake = fakeWin32();
    // A null mode asks for the restore. It is logged under its own name, so a test can tell it
    // from a switch, and it always succeeds.
    if (mode == nullptr) {
        fake.enter("ChangeDisplaySettingsA(null)");
        return DISP_CHANGE_SUCCESSFUL;
    }
    fake.enter("ChangeDisplaySettingsA(mode)");
    fake.displayMode = *mode;
    fake.displayFlags = flags;
    // The result is the code the test chose, so any DISP_CHANGE value can be played through.
    return fake.displayChangeResult;
}

int WINAPI messageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags)
{
    FakeWin32& fake = fakeWin32();
    fake.enter("MessageBoxA: " + textOf(text));
    fake.boxes.push_back({owner, textOf(text), textOf(caption), flags});
    // The mask drops the icon and default button bits: MB_YESNO with MB_ICONQUESTION is 0x24, and
    // 0x24 & 0xF is 4, which is MB_YESNO. Other boxes are answered with OK.
    return (flags & MB_TYPEMASK) == MB_YESNO ? fake.questionAnswer : IDOK;
}

int WINAPI showCursor(BOOL show)
{
    fakeWin32().enter(show ? "ShowCursor(TRUE)" : "ShowCursor(FALSE)");
    // The real call returns the display counter, where a negative value means hidden. These
    // answers end a loop that waits for either state after one call.
    return show ? 0 : -1;
}

// The frame arithmetic is the system's; the fake only watches it.
BOOL WINAPI adjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD extendedStyle)
{
    FakeWin32& fake = fakeWin32();
    fake.enter("AdjustWindowRectEx");
    fake.adjustment.style = style;
    fake.adjustment.menu = menu;
    fake.adjustment.extendedStyle = extendedStyle;
    // The call below overwrites the rectangle in place, so the input has to be copied first.
    fake.adjustment.before = *rect;
    const BOOL result = ::AdjustWindowRectEx(rect, style, menu, extendedStyle);
    fake.adjustment.after = *rect;
    return result;
}

HWND WINAPI createWindowEx(DWORD extendedStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                           int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter)
{
    FakeWin32& fake = fakeWin32();
    const bool failing = fake.enter("CreateWindowExA");
    // The braces fill WindowRequest in the order its fields are declared; reordering them there
    // would mix up values of the same type, such as x and y.
    fake.windowRequest = {extendedStyle, textOf(className), textOf(title), style, x, y, width, height,
                          parent, menu, instance, parameter};
    return failing ? nullptr : FakeWin32::window();
}

BOOL WINAPI destroyWindow(HWND window)
{
    fakeWin32().destroyedWindow = window;
    return fakeWin32().enter("DestroyWindow") ? FALSE : TRUE;
}

HDC WINAPI getDC(HWND window)
{
    const bool failing = fakeWin32().enter("GetDC");
    // Only the fake's own window has a device context. The call is logged and a planned failure
    // used up before the handle is looked at.
    return failing || window != FakeWin32::window() ? nullptr : FakeWin32::deviceContext();
}

int WINAPI releaseDC(HWND window, HDC dc)
{
    fakeWin32().released = {window, dc};
    return fakeWin32().enter("ReleaseDC") ? 0 : 1;
}

int WINAPI choosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR* request)
{
    fakeWin32().chosenFormat = *request;
    // Zero is the failure value; otherwise the number returned is the one setFormatNumber should
    // later hold.
    return fakeWin32().enter("ChoosePixelFormat") ? 0 : FakeWin32::PixelFormat;
}

BOOL WINAPI setPixelFormat(HDC, int format, const PIXELFORMATDESCRIPTOR* request)
{
    fakeWin32().setFormat = *request;
    fakeWin32().setFormatNumber = format;
    return fakeWin32().enter("SetPixelFormat") ? FALSE : TRUE;
}

HGLRC WINAPI createContext(HDC dc)
{
    const bool failing = fakeWin32().enter("wglCreateContext");
    return failing || dc != FakeWin32::deviceContext() ? nullptr : FakeWin32::renderingContext();
}

BOOL WINAPI makeCurrent(HDC dc, HGLRC context)
{
    // Every pair is kept in order, so a release with null handles can be checked as well as the
    // first activation.
    fakeWin32().makeCurrentCalls.emplace_back(dc, context);
    return fakeWin32().enter("wglMakeCurrent") ? FALSE : TRUE;
}

BOOL WINAPI deleteContext(HGLRC context)
{
    fakeWin32().deletedContext = context;
    return fakeWin32().enter("wglDeleteContext") ? FALSE : TRUE;
}

// Not logged and not tied to makeCurrent: the answer is whatever the test stored in
// currentContext, null by default.
HGLRC WINAPI getCurrentContext() { return fakeWin32().currentContext; }

BOOL WINAPI showWindow(HWND window, int command)
{
    fakeWin32().enter("ShowWindow");
    fakeWin32().shownWindows.push_back(window);
    fakeWin32().showCommand = command;
    return FALSE;
}

BOOL WINAPI setForegroundWindow(HWND)
{
    fakeWin32().enter("SetForegroundWindow");
    return TRUE;
}

HWND WINAPI setFocus(HWND)
{
    fakeWin32().enter("SetFocus");
    return nullptr;
}

LRESULT WINAPI defWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG seen{};
    seen.hwnd = window;
    seen.message = message;
    seen.wParam = wParam;
    seen.lParam = lParam;
    fakeWin32().defaultHandled.push_back(seen);
    // An unusual value, so a test can see that the window procedure passed this result on.
    return FakeWin32::DefaultResult;
}

} // namespace

// May be called only while a FakeWin32 exists, since the pointer is null otherwise.
FakeWin32& fakeWin32() { return *active; }

FakeWin32::FakeWin32() { active = this; }

FakeWin32::~FakeWin32()
{
    // The table is reset before the pointer is cleared, so no installed fake is left without an
    // object to report to.
    win32Api() = Win32Api{};
    active = nullptr;
}

void FakeWin32::fakeEverything()
{
    // The table is shared by the whole process. A call added to Win32Api needs a line here too, or
    // it would reach the system.
    Win32Api& api = win32Api();
    api.getModuleHandle = &getModuleHandle;
    api.loadIcon = &loadIcon;
    api.loadCursor = &loadCursor;
    api.registerClass = &registerClass;
    api.unregisterClass = &unregisterClass;
    api.changeDisplaySettings = &changeDisplaySettings;
    api.messageBox = &messageBox;
    api.showCursor = &showCursor;
    api.adjustWindowRectEx = &adjustWindowRectEx;
    api.createWindowEx = &createWindowEx;
    api.destroyWindow = &destroyWindow;
    api.getDC = &getDC;
    api.releaseDC = &releaseDC;
    api.choosePixelFormat = &choosePixelFormat;
    api.setPixelFormat = &setPixelFormat;
    api.wglCreateContext = &createContext;
    api.wglMakeCurrent = &makeCurrent;
    api.wglDeleteContext = &deleteContext;
    api.wglGetCurrentContext = &getCurrentContext;
    api.showWindow = &showWindow;
    api.setForegroundWindow = &setForegroundWindow;
    api.setFocus = &setFocus;
    api.defWindowProc = &defWindowProc;
}

void FakeWin32::fakeBoxes() { win32Api().messageBox = &messageBox; }
void FakeWin32::fakeDisplay()
{
    win32Api().changeDisplaySettings = &changeDisplaySettings;
    win32Api().showCursor = &showCursor;
}
void FakeWin32::fakeCurrentContext() { win32Api().wglGetCurrentContext = &getCurrentContext; }
void FakeWin32::fakeDefaultHandling() { win32Api().defWindowProc = &defWindowProc; }

// The name must match the logged one exactly, such as "wglCreateContext". A second call for the
// same name replaces the count, and zero cancels it.
void FakeWin32::fail(const std::string& call, int times) { failures[call] = times; }

// Logs first, so failed calls appear in the list too. After fail("GetDC", 2) the first two calls
// return true and bring the count to zero, and the third returns false. A negative count is never
// lowered and so lasts.
bool FakeWin32::enter(const std::string& call)
{
    calls.push_back(call);
    auto failure = failures.find(call);
    if (failure == failures.end() || failure->second == 0) {
        return false;
    }
    if (failure->second > 0) {
        --failure->second;
    }
    return true;
}

// The six values differ, so a handle passed in the wrong place shows up in a comparison.
HINSTANCE FakeWin32::module() { return madeUp<HINSTANCE>(0x400000); }
HICON FakeWin32::icon() { return madeUp<HICON>(0x1C0); }
HCURSOR FakeWin32::cursor() { return madeUp<HCURSOR>(0xC50); }
HWND FakeWin32::window() { return madeUp<HWND>(0x1D0); }
HDC FakeWin32::deviceContext() { return madeUp<HDC>(0xDC0); }
HGLRC FakeWin32::renderingContext() { return madeUp<HGLRC>(0x6100); }
