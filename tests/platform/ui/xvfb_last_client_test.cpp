// The test X server stays as it is when its last client leaves. An X server
// that resets then turns away a client that connects meanwhile, and the
// tests and benchmarks have such moments all the time: each xdotool they
// run is a client that connects and leaves while the program they play
// starts. A child run of this program under Xvfb puts a property on the
// root window, closes its only connection, connects again (waiting while
// it is turned away, as a client is during a reset) and reads the property
// back: a reset would have dropped it with the rest of the server's state.
#include <gtest/gtest.h>

#if QF_HAVE_X11

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/run_program.h"
#include "tests/support/x_screen.h"

// X's headers last: their macros (CursorShape, None, Status ...) would
// break the declarations of ours that use those names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace qf::ui {
namespace {

constexpr char kLastClientProperty[] = "QF_LEFT_BY_THE_LAST_CLIENT";
constexpr char kLastClientValue[] = "still here";

// A connection to the server of $DISPLAY, tried again every 10 ms while the
// server turns it away, for at most 10 s; null when it never took it.
Display* connectOnceLetIn() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        if (Display* d = XOpenDisplay(nullptr)) return d;
        if (std::chrono::steady_clock::now() > end) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The text of the property on the root window; empty when the server
// knows no such property (or no such atom: a reset forgets those too).
std::string rootPropertyText(Display* d) {
    const Atom name = XInternAtom(d, kLastClientProperty, True);
    if (name == None) return "";
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(d, DefaultRootWindow(d), name, 0, 64, False, XA_STRING, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        if (type == XA_STRING && format == 8) text.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return text;
}

// Runs inside Xvfb (started by the test below), as the server's only
// client.
TEST(XvfbLastClientTest, ChildFindsWhatItLeftWhenItComesBack) {
    if (!std::getenv("QF_XVFB_CHILD")) GTEST_SKIP() << "runs only under the Xvfb last-client test";
    Display* first = XOpenDisplay(nullptr);
    ASSERT_NE(first, nullptr);
    XChangeProperty(first, DefaultRootWindow(first), XInternAtom(first, kLastClientProperty, False), XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(kLastClientValue),
                    static_cast<int>(std::strlen(kLastClientValue)));
    // Waits until the server has done the change, then leaves it without
    // a client.
    XCloseDisplay(first);
    Display* again = connectOnceLetIn();
    ASSERT_NE(again, nullptr) << "the server turned every connection away for 10 s";
    EXPECT_EQ(rootPropertyText(again), kLastClientValue) << "the server reset when its last client left";
    XCloseDisplay(again);
}

TEST(XvfbLastClientTest, TheServerKeepsItsStateWhenItsLastClientLeaves) {
    if (std::getenv("QF_XVFB_CHILD")) GTEST_SKIP();
    if (!test::xvfbAvailable()) GTEST_SKIP() << "Xvfb or xwd is not installed";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto r = test::runUnderXvfb({self, "--gtest_filter=XvfbLastClientTest.ChildFindsWhatItLeftWhenItComesBack"},
                                      {"QF_XVFB_CHILD=1"}, {"", true});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // The child ran its test (a filter that matched none would pass too).
    EXPECT_NE(r.out.find("[ RUN      ] XvfbLastClientTest.Child"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace qf::ui

#endif
