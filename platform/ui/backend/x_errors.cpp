#include "platform/ui/backend/x_errors.h"

#if QF_HAVE_X11

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <mutex>

namespace qf::ui {

namespace {

// Xlib's handler before ours (never null: Xlib gives its default).
XErrorHandler previousXErrorHandler = nullptr;

int filterXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previousXErrorHandler(display, error);
}

}  // namespace

void installXErrorFilter() {
    static std::once_flag installed;
    std::call_once(installed, [] { previousXErrorHandler = XSetErrorHandler(filterXError); });
}

}  // namespace qf::ui

#else

namespace qf::ui {

void installXErrorFilter() {}

}  // namespace qf::ui

#endif
