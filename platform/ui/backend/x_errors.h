// The X errors that the backend keeps from ending the program.
//
// SDL's X11 driver wakes a thread blocked in SDL_WaitEventTimeout by
// sending a client message to the program's own window over a second
// connection of its own. When input that ends the program comes in such a
// wait, that message is already on its way when the program destroys its
// window over the main connection; the X server orders nothing between two
// connections and may destroy the window first. The message then fails
// with BadWindow, which Xlib reads with the next message or, at the latest,
// when SDL closes that connection at the end; Xlib's default handler
// reports it and exits with status 1. (The backend's own wait sleeps on the
// X connection itself, x_connection.h, which sends no such message; the
// filter is there for any wait in SDL's.)
#pragma once

namespace qf::ui {

// Installs, once for the whole process, an Xlib error handler that drops
// the BadWindow errors of SendEvent requests (the window to deliver to is
// gone: there is nothing to deliver) and hands every other error to the
// handler installed before it, which for Xlib's default still reports and
// exits. Call it before SDL's video starts: SDL's X11 driver keeps the
// handler it finds then and puts it back before it closes its connections,
// which is where the dropped error is read. Does nothing in a build
// without the X headers.
void installXErrorFilter();

}  // namespace qf::ui
