// How messages show text that came from a file, a path or the environment: every byte a terminal
// would act on written out, and a long word cut short, so that a message stays one readable line
// whatever the text holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace messagetext {

inline constexpr std::size_t ShownTokenLength = 60;  // characters of a longer token that a message shows

// The text with every byte a terminal cannot show or that shows as nothing written as \xNN:
// control bytes (NUL, ESC, Ctrl-Z, ...), the bytes of invisible characters (non-ASCII spaces,
// zero-width characters, direction marks, the byte order mark) and bytes that are not UTF-8; the
// backslash doubled so that an escape cannot be mistaken for the file's text.
std::string escaped(std::string_view text);

// A path as messages show it: in single quotes, escaped as above.
std::string quoted(std::string_view path);

// The token in the quote character, and past ShownTokenLength characters cut short with its
// length given. Not escaped: a message escapes as a whole.
std::string shown(std::string_view token, char quote = '"');

} // namespace messagetext
