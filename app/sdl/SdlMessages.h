// The texts and captions the Linux back end shows, the same as the Windows program's.
#pragma once

namespace sdlmessages {
inline constexpr const char* ErrorCaption = "ERROR";
inline constexpr const char* ShutdownCaption = "SHUTDOWN ERROR";
inline constexpr const char* FullscreenCaption = "Kro";
inline constexpr const char* FullscreenQuestion =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";
inline constexpr const char* WillClose = "Program Will Now Close.";
inline constexpr const char* WindowCreationError = "Window Creation Error.";
inline constexpr const char* ContextCreationError = "Can't Create A GL Rendering Context.";
inline constexpr const char* ContextActivationError = "Can't Activate The GL Rendering Context.";
inline constexpr const char* ReleaseContextError = "Release Of DC And RC Failed.";
} // namespace sdlmessages
