// The seam between the game and its operating system, in one direction: what a back end provides.
// The core calls only these functions of `platform`; each back end (platform/win32, sdl, headless,
// web) implements them and is the only code that includes a windowing header. What the core
// provides to the back ends in return (the input handlers and the shell's entry points) is in
// base/Shell.h.
#pragma once

#include <cstddef>
#include <cstdint>

// The keys the back ends tell apart; every other key is Other.
enum class Key { F1, F2, F3, F4, F5, Other };

// Each key's name as records, scripts and the page write it, in the order of Key.
inline constexpr const char* KeyNames[] = {"F1", "F2", "F3", "F4", "F5", "other"};
static_assert(sizeof(KeyNames) / sizeof(KeyNames[0]) == static_cast<std::size_t>(Key::Other) + 1,
              "every key has a name");

inline const char* keyName(Key key) { return KeyNames[static_cast<std::size_t>(key)]; }

// What one poll of the event queue found.
enum class PollResult { Empty, Handled, Quit };

namespace platform {

// Opens the window with a current, double-buffered RGBA GL context and a 16-bit depth request.
// Returns false after any failure, which has already been shown to the user.
bool createWindow(const char* title, int width, int height, int bits, bool fullscreen);

// Releases the context, the window and whatever else createWindow acquired, reporting failures.
void destroyWindow();

// Shows the frame just drawn (swaps the buffers).
void present();

// Takes at most one waiting event and hands it to the input handlers of base/Shell.h.
PollResult pollEvent();

// Asks for the loop to end; the next pollEvent that reaches the request returns Quit.
void postQuit(int code);

// The code given with the quit request that ended the loop.
int quitCode();

// A millisecond counter that may wrap; only differences of it mean anything.
std::uint32_t milliseconds();

// Tells whoever watches the program about a problem that need not stop it (one line, no
// newline): standard error, or the debugger output where a program has no console.
void reportProblem(const char* line);

// Tells the GL contexts apart without a GL call: a token of the context current on this thread
// (equal tokens, same context), or nullptr when no context is current.
const void* currentGlContext();

// Fills the 96 display lists from listBase with bitmap glyphs of the codes 32..127 of a bold
// face of the given cell height (pixels). Needs a current GL context.
void buildGlyphs(const char* face, int height, unsigned listBase);

} // namespace platform
