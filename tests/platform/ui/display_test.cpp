// The presentation: scaling and letterbox, colour depths, display modes,
// and the pointer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/ui/cursors.h"
#include "platform/ui/test_harness.h"
#include "tests/platform/ui/ui_test_forms.h"

namespace qf::ui {
namespace {

TEST(DisplayTest, ViewportScalesByWholeNumbersWhereItFits) {
    struct Case {
        int w, h;
        Viewport vp;
    };
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1024, 768, {112, 84, 800, 600}},      // scale 1, letterboxed
        {1920, 1080, {560, 240, 800, 600}},    // 1080 rows: room for scale 1 only
        {1600, 1200, {0, 0, 1600, 1200}},      // scale 2
        {2560, 1440, {480, 120, 1600, 1200}},  // scale 2, centred
        {640, 480, {0, 0, 640, 480}},          // too small: scaled down to fit
        {700, 600, {0, 37, 700, 525}},
    };
    for (const Case& c : cases) {
        const Viewport vp = computeViewport(c.w, c.h);
        EXPECT_EQ(vp.x, c.vp.x) << c.w;
        EXPECT_EQ(vp.y, c.vp.y) << c.w;
        EXPECT_EQ(vp.w, c.vp.w) << c.w;
        EXPECT_EQ(vp.h, c.vp.h) << c.w;
    }
    // The pointer goes through the same transform, back to the screen.
    const Viewport two = computeViewport(2560, 1440);
    EXPECT_EQ(two.toVirtualX(480), 0);
    EXPECT_EQ(two.toVirtualX(481), 0);
    EXPECT_EQ(two.toVirtualX(482), 1);
    EXPECT_EQ(two.toVirtualY(120 + 1199), 599);
    EXPECT_EQ(two.toVirtualX(10), 0);  // in the letterbox: clamped
    for (int v : {0, 1, 399, 799}) EXPECT_EQ(two.toVirtualX(two.toOutputX(v)), v);
}

TEST(DisplayTest, ColourDepthPicksThePresentationFormat) {
    Surface frame(2, 1);
    frame.setPixel(0, 0, 0xFF8040);
    frame.setPixel(1, 0, 0x123456);
    std::vector<std::uint8_t> out;
    convertForDepth(frame, 8, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], 0xE0 | (0x80 >> 3) | (0x40 >> 6));  // RRRGGGBB
    convertForDepth(frame, 16, out);
    ASSERT_EQ(out.size(), 4u);
    std::uint16_t v = 0;
    std::memcpy(&v, out.data(), 2);
    EXPECT_EQ(v, (0x1F << 11) | (0x20 << 5) | 0x08);  // RRRRRGGGGGGBBBBB
    convertForDepth(frame, 32, out);
    EXPECT_EQ(out.size(), 8u);
}

TEST(DisplayTest, ColoursShowAsTheDepthWidensThem) {
    // Channels truncated, then widened as v * 255 / max rounded down; green
    // at 16 bits in two halves (so its 63 shows as 254). The Xvfb test holds
    // these against what the window system shows.
    const std::pair<Pixel, Pixel> at16[] = {
        {0xFF8040, 0xFF8141}, {0xFFFFFF, 0xFFFEFF}, {0x005800, 0x005800}, {0x085C08, 0x085C08},
        {0x20C4F0, 0x20C6F6}, {0x070307, 0x000000},
    };
    for (auto [in, out] : at16) EXPECT_EQ(quantizeForDepth(in, 16), out) << std::hex << in;
    const std::pair<Pixel, Pixel> at8[] = {{0x808080, 0x9191AA}, {0xFFFFFF, 0xFFFFFF}, {0x1F1F3F, 0x000000},
                                           {0x204060, 0x244855}};
    for (auto [in, out] : at8) EXPECT_EQ(quantizeForDepth(in, 8), out) << std::hex << in;
    EXPECT_EQ(quantizeForDepth(0x123456, 32), 0x123456u);
    // A rectangle gives the same colours as the pixels one by one.
    Surface frame(5, 3);
    for (int i = 0; i < 15; ++i) frame.setPixel(i % 5, i / 5, 0x13579B * static_cast<Pixel>(i + 1) & 0xFFFFFF);
    for (int depth : {8, 16, 32}) {
        std::uint32_t out[2 * 3] = {};
        quantizeRectForDepthInto(frame, {2, 1, 3, 2}, depth, out, 3 * 4);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(out[y * 3 + x], quantizeForDepth(frame.pixel(2 + x, 1 + y), depth)) << depth;
    }
}

// Every colour of 16 bits shows as its channels widened by the division
// (green in two halves), one pixel at a time and four at a time alike, the
// bits that 16 bits cannot hold dropped.
TEST(DisplayTest, EverySixteenBitColourShowsAsTheDivisionWidensIt) {
    auto widen = [](Pixel v, Pixel max) { return v * 255 / max; };
    constexpr int kWidth = 257;  // rows of four pixels and a rest
    Surface frame(kWidth, 256);
    for (int i = 0; i < kWidth * 256; ++i) {
        const Pixel c = static_cast<Pixel>(i) & 0xFFFF, r = c >> 11, g = (c >> 5) & 63, b = c & 31;
        frame.setPixel(i % kWidth, i / kWidth, (r << 19) | (g << 10) | (b << 3) | (static_cast<Pixel>(i) * 0x010101 & 0x030307));
    }
    std::vector<std::uint32_t> out(static_cast<std::size_t>(kWidth) * 256);
    quantizeRectForDepthInto(frame, frame.bounds(), 16, out.data(), kWidth * 4);
    for (int i = 0; i < kWidth * 256; ++i) {
        const Pixel c = static_cast<Pixel>(i) & 0xFFFF, r = c >> 11, g = (c >> 5) & 63, b = c & 31;
        const Pixel want = (widen(r, 31) << 16) | ((widen(g & 0x38, 63) + widen(g & 7, 63)) << 8) | widen(b, 31);
        ASSERT_EQ(out[static_cast<std::size_t>(i)], want) << std::hex << c;
        ASSERT_EQ(quantizeForDepth(frame.pixel(i % kWidth, i / kWidth), 16), want) << std::hex << c;
    }
}

// Each output pixel shows the virtual pixel under its centre, in the
// colours of the depth; a changed rectangle covers exactly the output pixels
// that show it, and only those are written.
TEST(DisplayTest, ScalingToAnOutputDrawsExactlyTheChangedPixels) {
    Surface screen(kScreenWidth, kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) screen.setPixel(x, y, static_cast<Pixel>(y * 1000 + x));
    struct Case {
        int w, h;
    };
    // Scales 1 (letterboxed), 2 and 3, and two outputs scaled down.
    const Case outputs[] = {{1024, 768}, {1600, 1200}, {2600, 1900}, {640, 480}, {700, 600}};
    const Rect changed[] = {{0, 0, 800, 600}, {0, 0, 1, 1}, {799, 599, 1, 1}, {301, 207, 37, 23}, {-5, 590, 20, 30}};
    constexpr std::uint32_t kUntouched = 0xDEADBEEF;
    for (const Case& c : outputs) {
        const Viewport vp = computeViewport(c.w, c.h);
        auto sample = [](int o, int origin, int size, int virtualSize) {
            return static_cast<int>((o - origin + 0.5) * virtualSize / size);
        };
        for (const Rect& r : changed) {
            const Rect o = outputRectOf(vp, r);
            const Rect v = r.intersect({0, 0, kScreenWidth, kScreenHeight});
            // The rectangle holds the output pixels whose centres lie in it.
            for (int x = vp.x; x < vp.x + vp.w; ++x) {
                const int sx = sample(x, vp.x, vp.w, kScreenWidth);
                ASSERT_EQ(x >= o.x && x < o.x + o.w, sx >= v.x && sx < v.x + v.w) << c.w << " column " << x;
            }
            for (int y = vp.y; y < vp.y + vp.h; ++y) {
                const int sy = sample(y, vp.y, vp.h, kScreenHeight);
                ASSERT_EQ(y >= o.y && y < o.y + o.h, sy >= v.y && sy < v.y + v.h) << c.h << " row " << y;
            }
            for (int depth : {16, 32}) {
                std::vector<std::uint32_t> out(static_cast<std::size_t>(c.w) * c.h, kUntouched);
                scaleToOutput(screen, depth, vp, o, out.data(), c.w * 4);
                for (int y = 0; y < c.h; ++y)
                    for (int x = 0; x < c.w; ++x) {
                        const std::uint32_t got = out[static_cast<std::size_t>(y) * c.w + x];
                        const Pixel shown =
                            screen.pixel(sample(x, vp.x, vp.w, kScreenWidth), sample(y, vp.y, vp.h, kScreenHeight));
                        const std::uint32_t want = o.contains(x, y) ? quantizeForDepth(shown, depth) : kUntouched;
                        ASSERT_EQ(got, want) << c.w << "x" << c.h << " at " << x << "," << y << ", " << depth;
                    }
            }
        }
    }
}

TEST(DisplayTest, ModesAndDriversThatCannotShowTheScreen) {
    UiHarness h;
    h.backend().setDisplays({{"Big", "d0", 1920, 1080}, {"Small", "d1", 640, 480}});
    h.app().setDisplayMode(0, 16);
    EXPECT_TRUE(h.app().displayMode().fullScreen);
    EXPECT_EQ(h.app().displayMode().depth, 16);
    try {
        h.app().setDisplayMode(1, 32);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 5);
        EXPECT_NE(e.description().find("800 x 600"), std::string::npos);
    }
    EXPECT_THROW(h.app().setDisplayMode(2, 32), RuntimeError);
    h.app().restoreDisplayMode();
    EXPECT_FALSE(h.app().displayMode().fullScreen);
    // A presented frame at 16 bits holds two bytes a pixel.
    h.backend().setWantsFrames(true);
    h.app().setDisplayMode(0, 16);
    EXPECT_EQ(h.backend().lastFrame().size(), 800u * 600u * 2u);
}

TEST(PointerTest, CustomPictureHotSpotInTheCentreAndBlankHides) {
    UiHarness h;
    fixtures::PlainForm f(0, 0, 800, 600, 0xFFFFFF);
    f.show();
    Surface icon(32, 32, kTransparentKey);
    icon.setPixel(16, 16, 0x000000);  // the point, in the centre
    h.app().setMouseIcon(makePicture(icon));
    h.app().setMousePointer(kPointerCustom);
    h.moveMouse(100, 200);
    const Surface s = h.screenWithCursor();
    EXPECT_EQ(s.pixel(100, 200), 0x000000u);
    EXPECT_EQ(s.pixel(99, 199), 0xFFFFFFu);  // transparent around it
    EXPECT_FALSE(h.app().pointerHidden());
    EXPECT_EQ(h.backend().cursor().hotX, 16);

    h.app().setMouseIcon(makePicture(Surface(32, 32, kTransparentKey)));
    EXPECT_TRUE(h.app().pointerHidden());
    EXPECT_EQ(h.backend().cursor().image, nullptr);
    EXPECT_EQ(h.screenWithCursor(), h.screen());
    // The built-in pointers never hide.
    h.app().setMousePointer(kPointerHourglass);
    EXPECT_FALSE(h.app().pointerHidden());
    EXPECT_NE(h.screenWithCursor(), h.screen());
}

}  // namespace
}  // namespace qf::ui
