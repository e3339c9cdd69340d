// The seam between the game and its operating system. The core calls only the functions of
// `platform`; each back end (platform/win32, sdl, headless, web) implements them and is the only
// code that includes a windowing header. Back ends push what happens to the window into the core
// through the handlers of `input`, and their entry points start the game through runGame (or
// prepareGame and loopOnce where the loop is not theirs); the shell (app/) implements those.
#pragma once

#include <cstdint>

enum class Key { F1, F2, F3, F4, F5, Other };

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

// Takes at most one waiting event and dispatches it to the input handlers.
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

namespace input {

// The client area is now width x height pixels; the back end calls it only while the GL
// context is current.
void onResize(int width, int height);

// The user asked to close the window.
void onClose();

// A key went down (every auto-repeat included).
void onKey(Key key);

} // namespace input

// Opens the window, builds the scene and the battle, runs the loop until a quit and tears the
// window down. Returns the exit code: the quit's code, or 0 when the window could not be made.
int runGame(bool fullscreen);

// The steps between the window and the loop: the clock's start reading (if not yet taken), the
// explicit first projection of the fullscreen program, the scene list, initScene, the random seed
// and the battle set-up. The programs seed with the time of day; offscreen runs pass a fixed seed.
void prepareGame(bool fullscreen, std::uint32_t seed);

// One pass of the loop: handles one waiting event, or draws a frame when none waits.
// Returns false once the quit has been taken.
bool loopOnce();
