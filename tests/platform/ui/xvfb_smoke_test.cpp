// The SDL backend on a real X server: a program shows a form full screen on
// Xvfb through SDL's X11 driver, takes a screenshot of the X screen with
// xwd, and the test reads the picture. Skipped where Xvfb or xwd is missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/png.h"
#include "platform/ui/desktop.h"
#include "tests/platform/ui/ui_test_forms.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace qf::ui {
namespace {

std::optional<std::string> onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string all = path;
    std::size_t start = 0;
    while (start <= all.size()) {
        const std::size_t end = all.find(':', start);
        const std::string dir = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = dir + "/" + name;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return std::nullopt;
}

// An X window dump, reduced to what the test needs.
struct XwdImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // 0x00RRGGBB
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

std::optional<XwdImage> readXwd(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto be32 = [&](std::size_t at) -> std::uint32_t {
        return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
    };
    if (b.size() < 100) return std::nullopt;
    const std::uint32_t headerSize = be32(0), format = be32(8), width = be32(16), height = be32(20);
    const std::uint32_t byteOrder = be32(28), bitsPerPixel = be32(44), bytesPerLine = be32(48);
    const std::uint32_t redMask = be32(56), greenMask = be32(60), blueMask = be32(64), ncolors = be32(76);
    if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0 || width > 8192 ||
        height > 8192)
        return std::nullopt;
    const std::size_t data = std::size_t{headerSize} + std::size_t{ncolors} * 12;
    if (data + std::size_t{bytesPerLine} * height > b.size()) return std::nullopt;
    auto channel = [](std::uint32_t v, std::uint32_t mask) {
        if (!mask) return 0u;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        const std::uint32_t bits = mask >> shift;
        return static_cast<unsigned>(((v & mask) >> shift) * 255 / bits);
    };
    XwdImage img;
    img.width = static_cast<int>(width);
    img.height = static_cast<int>(height);
    img.rgb.resize(std::size_t{width} * height);
    const std::size_t step = bitsPerPixel / 8;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = data + std::size_t{y} * bytesPerLine + x * step;
            std::uint32_t v = 0;
            for (std::size_t k = 0; k < step; ++k)
                v |= std::uint32_t{b[at + k]} << (8 * (byteOrder == 0 ? k : step - 1 - k));
            img.rgb[std::size_t{y} * width + x] =
                (channel(v, redMask) << 16) | (channel(v, greenMask) << 8) | channel(v, blueMask);
        }
    return img;
}

class SmokeForm : public fixtures::PlainForm {
public:
    SmokeForm() : PlainForm(100, 100, 200, 100, 0x0000FF) { design(); }
    PictureBox picBlue{this, "picBlue"};

protected:
    void design() override {
        PlainForm::design();
        picBlue.setBorderStyle(ControlBorder::None);
        picBlue.move(20, 20, 50, 50);
        picBlue.setBackColor(0xFF0000);
    }
};

// Runs inside Xvfb (started by the test below).
TEST(XvfbSmokeTest, ChildShowsFormAndTakesScreenshot) {
    const char* out = std::getenv("QF_XVFB_OUT");
    if (!std::getenv("QF_XVFB_CHILD") || !out) GTEST_SKIP() << "runs only under the Xvfb smoke test";
    auto app = makeDesktopApplication("Smoke");
    SmokeForm f;
    f.show();
    app->setDisplayMode(0, 32);
    app->runFor(500);
    f.refresh();
    app->runFor(300);
    const auto xwd = onPath("xwd");
    ASSERT_TRUE(xwd);
    const auto r = qf::test::runProgram({*xwd, "-root", "-silent", "-out", out});
    EXPECT_EQ(r.exitCode, 0);
}

TEST(XvfbSmokeTest, FormAppearsOnTheXScreen) {
    if (std::getenv("QF_XVFB_CHILD")) GTEST_SKIP();
    const auto xvfbRun = onPath("xvfb-run");
    if (!xvfbRun || !onPath("xwd") || !onPath("Xvfb")) GTEST_SKIP() << "Xvfb or xwd is not installed";
    qf::test::TempDir dir;
    const std::string shot = dir.path("screen.xwd");
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The X11 and D-Bus libraries that SDL loads keep a few allocations to
    // the end: a sanitizer build must not count those as our leaks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    const auto r = qf::test::runProgram({*xvfbRun, "-a", "-s", "-screen 0 1024x768x24", "/usr/bin/env", "SDL_VIDEODRIVER=x11",
                                     asanOptions, "QF_XVFB_CHILD=1", "QF_XVFB_OUT=" + shot, self,
                                     "--gtest_filter=XvfbSmokeTest.ChildShowsFormAndTakesScreenshot"});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto img = readXwd(shot);
    ASSERT_TRUE(img) << "no readable screenshot";
    // Kept as a PNG in the build folder for a look when something fails.
    if (const char* bin = std::getenv("QF_BINARY_DIR")) {
        Surface copy(img->width, img->height);
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) copy.setPixel(x, y, img->at(x, y));
        savePng(copy, std::string(bin) + "/xvfb_smoke.png");
    }
    ASSERT_EQ(img->width, 1024);
    ASSERT_EQ(img->height, 768);
    // 800 x 600 centred on 1024 x 768 at scale 1: the virtual screen's
    // origin lies at (112, 84), the rest is black.
    const int ox = 112, oy = 84;
    EXPECT_EQ(img->at(ox + 100 + 150, oy + 100 + 50), 0xFF0000u);  // the form (red)
    EXPECT_EQ(img->at(ox + 100 + 40, oy + 100 + 40), 0x0000FFu);   // the picture box (blue)
    EXPECT_EQ(img->at(ox + 500, oy + 400), 0x000000u);             // the desktop
    EXPECT_EQ(img->at(50, 50), 0x000000u);                         // the letterbox
}

}  // namespace
}  // namespace qf::ui
