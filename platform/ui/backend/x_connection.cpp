/*
 * Gives the socket of the X connection under an SDL window, read from SDL's window-manager info,
 * or -1 where none can be had.
 */
#include "platform/ui/backend/x_connection.h"

#include <SDL.h>

#if QF_HAVE_X11 && defined(SDL_VIDEO_DRIVER_X11)

#include <SDL_syswm.h>

namespace qf::ui {

int xConnectionSocket(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo requires the version field filled before it answers.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return -1;
    return ConnectionNumber(info.info.x11.display);
}

}  // namespace qf::ui

#else

namespace qf::ui {

int xConnectionSocket(SDL_Window*) { return -1; }

}  // namespace qf::ui

#endif
