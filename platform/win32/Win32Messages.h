// The Windows back end's own name: the window class. The texts it shows are in platform/common/WindowMessages.h.
#pragma once

namespace win32messages {

inline constexpr const char* ClassName = "OpenGL";

} // namespace win32messages
