// The connection to the X server under a window of SDL's X11 driver, for a
// wait that sleeps on it directly: SDL's own wait looks for X events three
// times (a round of reads on the socket each) before it sleeps.
#pragma once

struct SDL_Window;

namespace qf::ui {

// The socket of the window's X connection, readable when the server has
// sent something; -1 where SDL's video driver is not X11, or in a build
// without the X headers.
int xConnectionSocket(SDL_Window* window);

}  // namespace qf::ui
