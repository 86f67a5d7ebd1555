// The X errors that the SDL backend keeps from ending the program, on a
// real X server. A child run of this program under Xvfb first installs an
// X error handler that records what it gets (it stands for Xlib's default,
// which would report and exit), then starts the backend on SDL's X11
// driver. A SendEvent to a window that is gone must never reach that
// handler: neither while the backend runs, nor when the error is read after
// the backend ended (SDL has then put back the handler it found), nor when
// the message that fails is SDL's own wake-up of a wait (what ended QFSetup
// with status 1 when the server destroyed its window first). Every other
// error must still reach it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#if QF_HAVE_X11

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ui/backend/sdl_backend.h"
#include "tests/support/run_program.h"
#include "tests/support/x_screen.h"

// X's headers last: their macros (CursorShape, None, Status ...) would
// break the declarations of ours that use those names.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace qf::ui {
namespace {

using ::testing::Contains;
using ::testing::Not;

// An error as a handler gets it: the request's major opcode and the error.
struct SeenXError {
    int request;
    int code;
    bool operator==(const SeenXError&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const SeenXError& e) {
        return out << "{request " << e.request << ", error " << e.code << "}";
    }
};

std::mutex seenXErrorsLock;
std::vector<SeenXError> seenXErrors;

int recordXError(Display*, XErrorEvent* e) {
    const std::lock_guard<std::mutex> hold(seenXErrorsLock);
    seenXErrors.push_back({e->request_code, e->error_code});
    return 0;
}

std::vector<SeenXError> takeSeenXErrors() {
    const std::lock_guard<std::mutex> hold(seenXErrorsLock);
    return std::exchange(seenXErrors, {});
}

// What a child run needs before the backend starts: the recording handler
// (installed first, so that the backend's filter hands errors on to it) and
// a connection of its own.
Display* prepareXErrorChild() {
    XSetErrorHandler(recordXError);
    return XOpenDisplay(nullptr);
}

// A window of this connection that is gone again.
Window goneWindow(Display* d) {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(d, w);
    XSync(d, False);
    return w;
}

void sendClientMessage(Display* d, Window to, int format) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.format = format;
    XSendEvent(d, to, False, NoEventMask, &e);
}

// Requests that fail, and whether their error must reach the handler.
struct XFault {
    void (*issue)(Display*, Window gone);
    SeenXError error;
    bool reachesHandler;
};

const XFault kXFaults[] = {
    // A message to a window that is gone: nothing to deliver.
    {[](Display* d, Window gone) { sendClientMessage(d, gone, 8); }, {X_SendEvent, BadWindow}, false},
    // A message of a format that does not exist.
    {[](Display* d, Window gone) { sendClientMessage(d, gone, 7); }, {X_SendEvent, BadValue}, true},
    // Another request on the window that is gone.
    {[](Display* d, Window gone) { XMapWindow(d, gone); }, {X_MapWindow, BadWindow}, true},
};

// Makes every fault on `d` and waits for their errors; gives the errors
// that must reach the handler, in order.
std::vector<SeenXError> provokeXFaults(Display* d) {
    const Window gone = goneWindow(d);
    std::vector<SeenXError> reaching;
    for (const XFault& f : kXFaults) {
        f.issue(d, gone);
        if (f.reachesHandler) reaching.push_back(f.error);
    }
    XSync(d, False);
    return reaching;
}

// Runs inside Xvfb (started by the test below).
TEST(XvfbXErrorsTest, ChildPassesOnAllButSendEventsToGoneWindows) {
    if (!std::getenv("QF_XVFB_CHILD")) GTEST_SKIP() << "runs only under the Xvfb error test";
    Display* d = prepareXErrorChild();
    ASSERT_NE(d, nullptr);
    std::optional<SdlBackend> backend(std::in_place, "Errors");
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    // While the backend runs, SDL's own handler comes first; after it
    // ended, SDL has put back the handler it found when it started.
    for (const char* when : {"while the backend runs", "after the backend ended"}) {
        const std::vector<SeenXError> want = provokeXFaults(d);
        EXPECT_EQ(takeSeenXErrors(), want) << when;
        backend.reset();
    }
    XCloseDisplay(d);
}

// The window that SDL made with this title, found from outside.
Window windowTitled(Display* d, const char* title) {
    Window root = 0, parent = 0, found = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(d, children[i], &name) && name) {
            if (std::string(name) == title) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

// Runs inside Xvfb (started by the test below). The race that the server
// may decide either way is decided here for the window being gone: another
// client destroys the backend's window, and events pushed from another
// thread while the program waits in SDL's own wait make SDL send its
// wake-up to it (the backend's wait sleeps on the X connection itself).
TEST(XvfbXErrorsTest, ChildOutlivesItsWakeUpToItsGoneWindow) {
    if (!std::getenv("QF_XVFB_CHILD")) GTEST_SKIP() << "runs only under the Xvfb error test";
    Display* d = prepareXErrorChild();
    ASSERT_NE(d, nullptr);
    {
        SdlBackend backend("Wake-up");
        const Window window = windowTitled(d, "Wake-up");
        ASSERT_NE(window, 0u);
        XDestroyWindow(d, window);
        XSync(d, False);
        std::atomic<bool> pushing{true};
        std::thread pusher([&pushing] {
            while (pushing) {
                SDL_Event e{};
                e.type = SDL_USEREVENT;
                SDL_PushEvent(&e);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        // A wait returns at once while an event is queued: the queue is
        // emptied first, so that the next push wakes the wait.
        std::deque<InputEvent> ignored;
        for (int round = 0; round < 3; ++round) {
            backend.pollInput(ignored);
            SDL_WaitEventTimeout(nullptr, 100);
        }
        pushing = false;
        pusher.join();
    }
    const std::vector<SeenXError> seen = takeSeenXErrors();
    EXPECT_THAT(seen, Not(Contains(SeenXError{X_SendEvent, BadWindow})));
    // SDL's own destruction of the window failed too, and that error got
    // through: the handler is in place when SDL's connections close.
    EXPECT_THAT(seen, Contains(SeenXError{X_DestroyWindow, BadWindow}));
    XCloseDisplay(d);
}

TEST(XvfbXErrorsTest, SendEventsToGoneWindowsNeverEndTheProgram) {
    if (std::getenv("QF_XVFB_CHILD")) GTEST_SKIP();
    if (!test::xvfbAvailable()) GTEST_SKIP() << "Xvfb or xwd is not installed";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const char* child : {"ChildPassesOnAllButSendEventsToGoneWindows", "ChildOutlivesItsWakeUpToItsGoneWindow"}) {
        const auto r = test::runUnderXvfb({self, std::string("--gtest_filter=XvfbXErrorsTest.") + child},
                                          {"SDL_VIDEODRIVER=x11", "QF_XVFB_CHILD=1"}, {"", true});
        EXPECT_EQ(r.exitCode, 0) << child << ":\n" << r.out;
    }
}

}  // namespace
}  // namespace qf::ui

#endif
