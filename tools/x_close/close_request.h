// Asking a top-level window to close as its close button does, for the programs that drive the real program
// under an X server with no window manager (the whole-program test's X helper, the start-up probe).
#pragma once

#include <X11/Xlib.h>

// Sends window the WM_DELETE_WINDOW message that a window manager sends when the user clicks the close button;
// the program then closes the window its own way (destroying the window instead, as xdotool's windowkill
// does, would skip that). False when the server refused the message, for instance because no such window
// exists.
bool SendCloseRequest(Display* display, Window window);
