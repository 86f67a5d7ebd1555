// What the SDL backend shows on a real X server, pixel for pixel: a child
// run of this program under Xvfb presents frames of noise through the
// backend in every mode (the plain window, full screen at 8, 16 and 32
// bits, and the window again), first whole and then with a few small
// rectangles changed, and
// takes the X screen with xwd after each; the test compares every pixel
// with the frame as the depth shows it, scaled and letterboxed. The screen
// of 1700 x 1300 gives full screen a scale of 2 with a letterbox around it.
// Run with each of SDL's ways to the window: its window surface (what the
// backend picks itself) and the renderers named in SDL_RENDER_DRIVER.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/backend/sdl_backend.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf::ui {
namespace {

constexpr int kXWidth = 1700;
constexpr int kXHeight = 1300;

struct ModeCase {
    const char* name;
    DisplayMode mode;
};

const ModeCase kModes[] = {
    {"window", {false, 0, 32}},
    {"full-8", {true, 0, 8}},
    {"full-16", {true, 0, 16}},
    {"full-32", {true, 0, 32}},
    {"window-again", {false, 0, 32}},
};

// The rectangles changed in the second frame: the corners, a small box, a
// row and a column.
const Rect kChanged[] = {{0, 0, 7, 5}, {793, 595, 7, 5}, {301, 207, 37, 23}, {0, 400, 800, 1}, {650, 0, 1, 600}};

// Noise that differs from frame to frame: every bit of every channel
// changes somewhere.
Surface noise(std::uint32_t seed) {
    Surface s(kScreenWidth, kScreenHeight);
    std::uint32_t v = seed * 2654435761u + 1;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            v ^= v << 13;
            v ^= v >> 17;
            v ^= v << 5;
            s.setPixel(x, y, v & 0xFFFFFF);
        }
    return s;
}

// The second frame of a mode: the first with the changed rectangles taken
// from other noise.
Surface changedFrame(const Surface& first, std::uint32_t seed) {
    Surface out = first;
    const Surface other = noise(seed);
    for (const Rect& r : kChanged)
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) out.setPixel(x, y, other.pixel(x, y));
    return out;
}

void settle(SdlBackend& backend) {
    std::deque<InputEvent> ignored;
    for (int i = 0; i < 6; ++i) {
        backend.pollInput(ignored);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Runs inside Xvfb (started by the tests below).
TEST(XvfbPresentTest, ChildPresentsEveryMode) {
    const char* dir = std::getenv("QF_XVFB_DIR");
    if (!std::getenv("QF_XVFB_CHILD") || !dir) GTEST_SKIP() << "runs only under the Xvfb presentation test";
    const auto xwd = test::findOnPath("xwd");
    ASSERT_TRUE(xwd);
    SdlBackend backend("Present");
    std::uint32_t seed = 1;
    for (const ModeCase& m : kModes) {
        backend.setMode(m.mode);
        const Surface first = noise(seed++);
        backend.present(first, {});
        settle(backend);
        const Surface second = changedFrame(first, seed++);
        backend.present(second, std::vector<Rect>(std::begin(kChanged), std::end(kChanged)));
        settle(backend);
        const auto r = test::runProgram({*xwd, "-root", "-silent", "-out", std::string(dir) + "/" + m.name + ".xwd"});
        ASSERT_EQ(r.exitCode, 0) << r.out;
    }
}

class XvfbPresentTest : public ::testing::TestWithParam<const char*> {};

TEST_P(XvfbPresentTest, ShowsEveryPixelOfEveryMode) {
    if (std::getenv("QF_XVFB_CHILD")) GTEST_SKIP();
    if (!test::xvfbAvailable()) GTEST_SKIP() << "Xvfb or xwd is not installed";
    test::TempDir dir;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto r = test::runUnderXvfb({self, "--gtest_filter=XvfbPresentTest.ChildPresentsEveryMode"},
                                      {"SDL_VIDEODRIVER=x11", std::string("SDL_RENDER_DRIVER=") + GetParam(),
                                       "QF_XVFB_CHILD=1", "QF_XVFB_DIR=" + dir.path()},
                                      {}, kXWidth, kXHeight);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::uint32_t seed = 1;
    for (const ModeCase& m : kModes) {
        const Surface first = noise(seed++);
        const Surface second = changedFrame(first, seed++);
        const auto shot = test::readXwd(dir.path(std::string(m.name) + ".xwd"));
        ASSERT_TRUE(shot) << m.name;
        ASSERT_EQ(shot->width(), kXWidth);
        ASSERT_EQ(shot->height(), kXHeight);
        // The plain window stands centred at its own size; full screen is
        // scaled by 2 and centred on black.
        const Viewport vp = m.mode.fullScreen ? computeViewport(kXWidth, kXHeight)
                                              : Viewport{(kXWidth - kScreenWidth) / 2, (kXHeight - kScreenHeight) / 2,
                                                         kScreenWidth, kScreenHeight};
        int wrong = 0;
        for (int y = 0; y < kXHeight && wrong < 5; ++y)
            for (int x = 0; x < kXWidth && wrong < 5; ++x) {
                const bool inside = x >= vp.x && x < vp.x + vp.w && y >= vp.y && y < vp.y + vp.h;
                if (!inside && !m.mode.fullScreen) continue;  // the X screen's own background
                const Pixel want =
                    inside ? quantizeForDepth(second.pixel(vp.toVirtualX(x), vp.toVirtualY(y)), m.mode.depth) : 0;
                if (shot->pixel(x, y) != want) {
                    ADD_FAILURE() << m.name << " at " << x << "," << y << ": " << std::hex << shot->pixel(x, y)
                                  << " instead of " << want;
                    ++wrong;
                }
            }
    }
}

// "": the backend's own choice; the renderers as SDL names them.
INSTANTIATE_TEST_SUITE_P(Drivers, XvfbPresentTest, ::testing::Values("", "software", "opengl"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return *p.param ? std::string(p.param) : std::string("own"); });

}  // namespace
}  // namespace qf::ui
