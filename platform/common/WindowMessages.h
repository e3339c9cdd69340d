// Every text and caption the window back ends show the user; both platforms use the same words.
#pragma once

namespace windowmessages {

// Constexpr makes the pointer itself constant and set at compile time, so a message can be used
// even while globals are still being built; inline lets many sources include the header without
// duplicate definitions.
inline constexpr const char* ErrorCaption = "ERROR";
inline constexpr const char* ShutdownCaption = "SHUTDOWN ERROR";
inline constexpr const char* FullscreenCaption = "Kro";

// Worded so that yes means windowed mode; the \n breaks the text into two lines.
inline constexpr const char* FullscreenQuestion =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";
inline constexpr const char* WillClose = "Program Will Now Close.";

// From here the messages follow the set-up order WGL needs: a pixel format is set on the device
// context before a rendering context is created from it.
inline constexpr const char* ClassRegistrationFailed = "Failed To Register The Window Class.";
inline constexpr const char* WindowCreationFailed = "Window Creation Error.";
inline constexpr const char* DeviceContextFailed = "Can't Create A GL Device Context.";
inline constexpr const char* PixelFormatNotFound = "Can't Find A Suitable PixelFormat.";
inline constexpr const char* PixelFormatNotSet = "Can't Set The PixelFormat.";
inline constexpr const char* ContextCreationFailed = "Can't Create A GL Rendering Context.";
inline constexpr const char* ContextActivationFailed = "Can't Activate The GL Rendering Context.";

// Teardown runs in reverse, as a window class cannot be unregistered while a window of it exists.
inline constexpr const char* ContextReleaseFailed = "Release Of DC And RC Failed.";
inline constexpr const char* ContextDeletionFailed = "Release Rendering Context Failed.";
inline constexpr const char* DeviceContextReleaseFailed = "Release Device Context Failed.";
inline constexpr const char* WindowReleaseFailed = "Could Not Release hWnd.";
inline constexpr const char* ClassUnregistrationFailed = "Could Not Unregister Class.";

} // namespace windowmessages
