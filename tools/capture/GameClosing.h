// The end of an offscreen run: the close request as the user's window would send it, the loop
// run until the game takes its quit, and the window put away.
#pragma once

// Asks the game to close unless it has quit already, runs the loop until it quits (a bounded
// number of passes), destroys the window and returns whether the game quit; says so when not.
bool closeGameWindow(bool quitTaken);
