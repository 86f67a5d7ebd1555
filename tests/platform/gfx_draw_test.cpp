/*
 * Tests for the drawing primitives. They check how draw modes map to raster codes, that thin lines
 * include both ends, and that a clip rectangle or off-surface drawing keeps exactly the pixels of
 * the unclipped shape. They also check that inverting draws undo themselves, how wide pens and
 * thick outlines cover pixels, that ellipses stay in their bounds and are symmetric, and that
 * extreme inputs do not crash. inked collects the coordinates holding an exact colour, and noise
 * gives a fixed, varied background for the inverting tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <utility>

#include "platform/gfx/draw.h"
#include "platform/gfx/raster.h"

namespace qf {
namespace {

// Nonzero, so it differs from a fresh surface; the clipping test expects untouched pixels to read
// as 0.
constexpr Pixel kInk = 0x123456;

// Only pixels exactly equal to ink count, so any blended or changed colour is left out.
std::set<std::pair<int, int>> inked(const Surface& s, Pixel ink = kInk) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == ink) out.insert({x, y});
    return out;
}

Surface noise(int w, int h) {
    Surface s(w, h);
    // The index is multiplied modulo 2^32 and cut to 24 bits. Neighbouring pixels therefore
    // differ, and each run gets the same surface.
    for (int i = 0; i < w * h; ++i) s.data()[i] = (Pixel(i) * 2654435761u) & 0xFFFFFF;
    return s;
}

// Only bits 16 to 23 of each code are compared. An unknown mode such as 99 must fall back to the
// pattern-copy code.
TEST(DrawTest, DrawModesMapToRasterCodes) {
    const std::pair<DrawMode, std::uint32_t> cases[] = {
        {DrawMode::CopyPen, rop::kPatCopy},     {DrawMode::Invert, rop::kDstInvert},
        {DrawMode::XorPen, rop::kPatInvert},    {DrawMode::Blackness, 0x000000},
        {DrawMode::Whiteness, 0xFF0000},        {DrawMode::Nop, 0xAA0000},
        {DrawMode::MaskPen, 0xA00000},          {DrawMode::MergePen, 0xFA0000},
        {DrawMode::NotCopyPen, 0x0F0000},       {static_cast<DrawMode>(99), rop::kPatCopy},
    };
    for (const auto& [mode, code] : cases) {
        EXPECT_EQ(ropForDrawMode(mode) & 0xFF0000, code & 0xFF0000) << static_cast<int>(mode);
    }
}

// Both endpoints are drawn, and lines are clipped to the 5 × 5 surface. In the fourth case, dx is
// 4 and dy is 2, so x 3 and x 1 fall at y 0.5 and 1.5. These take rows 1 and 2, the larger y. The
// INT_MIN to INT_MAX case must not overflow and still gives the row's five pixels.
TEST(DrawTest, ThinLinesIncludeBothEnds) {
    struct Case {
        int x0, y0, x1, y1;
        std::set<std::pair<int, int>> want;
    };
    const Case cases[] = {
        {1, 2, 4, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {3, 4, 3, 1, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {4, 0, 0, 2, {{4, 0}, {3, 1}, {2, 1}, {1, 2}, {0, 2}}},  // halves round down the screen
        {2, 2, 2, 2, {{2, 2}}},
        {-3, 1, 8, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},  // clipped both sides
        {INT_MIN, 3, INT_MAX, 3, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},
    };
    for (const Case& c : cases) {
        Surface s(5, 5);
        drawLine(s, c.x0, c.y0, c.x1, c.y1, {kInk});
        EXPECT_EQ(inked(s), c.want) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
    }
}

TEST(DrawTest, ClippingKeepsTheSamePixels) {
    // A shape drawn with a clip rectangle (or partly off the surface) gives
    // exactly the pixels of the unclipped shape that lie inside.
    const Rect clip{7, 5, 9, 8};
    using Drawer = std::function<void(Surface&, int offset, const Rect*)>;
    const Drawer drawers[] = {
        [](Surface& s, int o, const Rect* c) { drawLine(s, 2 - o, 3 - o, 27 - o, 17 - o, {kInk}, c); },
        [](Surface& s, int o, const Rect* c) { drawLine(s, 20 - o, 1 - o, 9 - o, 22 - o, {kInk}, c); },
        [](Surface& s, int o, const Rect* c) { drawLine(s, 3 - o, 20 - o, 25 - o, 4 - o, {kInk, 3}, c); },
        [](Surface& s, int o, const Rect* c) { drawEllipse(s, {3 - o, 2 - o, 21, 15}, {kInk, 2}, c); },
        [](Surface& s, int o, const Rect* c) { fillEllipse(s, {4 - o, 6 - o, 17, 11}, kInk, DrawMode::CopyPen, c); },
        [](Surface& s, int o, const Rect* c) { drawRect(s, {5 - o, 4 - o, 14, 12}, {kInk, 2}, c); },
    };
    for (std::size_t i = 0; i < std::size(drawers); ++i) {
        Surface full(30, 25);
        drawers[i](full, 0, nullptr);
        Surface clipped(30, 25);
        drawers[i](clipped, 0, &clip);
        // Drawing at offset 6 pushes part of each shape past the top and left edges. The pixels
        // that stay must match the full drawing moved by 6.
        Surface shifted(30 - 6, 25 - 6);  // the same shape moved 6 up-left
        drawers[i](shifted, 6, nullptr);
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 30; ++x) {
                // ASSERT stops at the first mismatch, so a broken drawer gives one failure rather
                // than hundreds.
                ASSERT_EQ(clipped.pixel(x, y), clip.contains(x, y) ? full.pixel(x, y) : 0u) << i;
                if (x >= 6 && y >= 6) {
                    ASSERT_EQ(shifted.pixel(x - 6, y - 6), full.pixel(x, y)) << i;
                }
            }
        }
    }
}

// The two modes are run over lines of several widths, including a zero-length thick line, a thick
// outline, a rectangle extending past both sides, ellipses, a filled circle and a self-crossing
// star polygon.
TEST(DrawTest, InvertingTwiceRestoresEveryShape) {
    // Each pixel is touched once per call, so a second inverting draw
    // undoes the first exactly; the first must have changed something.
    using Drawer = std::function<void(Surface&, DrawMode)>;
    const Drawer drawers[] = {
        [](Surface& s, DrawMode m) { drawLine(s, 1, 1, 18, 11, {kInk, 1, m}); },
        [](Surface& s, DrawMode m) { drawLine(s, 1, 13, 17, 2, {kInk, 4, m}); },
        [](Surface& s, DrawMode m) { drawLine(s, 9, 9, 9, 9, {kInk, 5, m}); },
        [](Surface& s, DrawMode m) { drawRect(s, {2, 2, 15, 10}, {kInk, 3, m}); },
        [](Surface& s, DrawMode m) { fillRect(s, {-3, 4, 40, 3}, kInk, m); },
        [](Surface& s, DrawMode m) { drawEllipse(s, {1, 1, 18, 12}, {kInk, 1, m}); },
        [](Surface& s, DrawMode m) { drawEllipse(s, {2, 0, 9, 14}, {kInk, 3, m}); },
        [](Surface& s, DrawMode m) { fillCircle(s, 10, 7, 6, kInk, m); },
        [](Surface& s, DrawMode m) {
            const PointF star[] = {{10, 0}, {13, 14}, {1, 5}, {19, 5}, {7, 14}};
            fillPolygon(s, star, kInk, m);
        },
    };
    for (DrawMode mode : {DrawMode::Invert, DrawMode::XorPen}) {
        for (std::size_t i = 0; i < std::size(drawers); ++i) {
            Surface s = noise(20, 15);
            const Surface before = s;
            drawers[i](s, mode);
            // Without this check, a drawer that drew nothing would pass the restore test.
            EXPECT_NE(s, before) << i;
            drawers[i](s, mode);
            EXPECT_EQ(s, before) << "shape " << i << " mode " << static_cast<int>(mode);
        }
    }
}

TEST(DrawTest, WideLinesAndOutlines) {
    // A pen two pixels wide is a 2 x 2 square around each point: a vertical
    // line covers its own column and the one to its left, and reaches one
    // row above its start.
    Surface s(20, 20);
    drawLine(s, 9, 11, 9, 15, {kInk, 2});
    std::set<std::pair<int, int>> want;
    // A 2 × 2 pen covers the point and the pixels one left and one up. Points 9,11 to 9,15
    // therefore cover columns 8 and 9 over rows 10 to 15.
    for (int y = 10; y <= 15; ++y) want.insert({8, y}), want.insert({9, y});
    EXPECT_EQ(inked(s), want);

    // A rectangle outline three pixels thick lies inside its rectangle.
    Surface r(12, 10);
    // A 10 × 8 rectangle at 1,1 spans columns 1 to 10 and rows 1 to 8. A thickness of 3 leaves the
    // hole at columns 4 to 7 and rows 4 to 5.
    drawRect(r, {1, 1, 10, 8}, {kInk, 3});
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inRect = x >= 1 && x < 11 && y >= 1 && y < 9;
            const bool inHole = x >= 4 && x < 8 && y >= 4 && y < 6;
            EXPECT_EQ(r.pixel(x, y) == kInk, inRect && !inHole) << x << "," << y;
        }
    }
}

TEST(DrawTest, EllipsesStayInTheirBoundsAndAreSymmetric) {
    // The bounds include a single pixel and a shape taller than it is wide.
    for (const Rect b : {Rect{2, 3, 15, 9}, Rect{1, 1, 16, 16}, Rect{5, 5, 1, 1}, Rect{4, 2, 2, 11}}) {
        Surface filled(20, 20);
        fillEllipse(filled, b, kInk);
        Surface ring(20, 20);
        drawEllipse(ring, b, {kInk});
        for (const auto& [x, y] : inked(filled)) {
            ASSERT_TRUE(b.contains(x, y));
            // Mirrored in both axes within the bounds.
            EXPECT_EQ(filled.pixel(2 * b.x + b.w - 1 - x, y), kInk);
            EXPECT_EQ(filled.pixel(x, 2 * b.y + b.h - 1 - y), kInk);
        }
        // The outline is part of the filled area and reaches all four sides.
        const auto outline = inked(ring);
        for (const auto& p : outline) EXPECT_EQ(filled.pixel(p.first, p.second), kInk);
        int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
        for (const auto& [x, y] : outline) {
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        EXPECT_EQ(minX, b.x);
        EXPECT_EQ(maxX, b.x + b.w - 1);
        EXPECT_EQ(minY, b.y);
        EXPECT_EQ(maxY, b.y + b.h - 1);
    }
    // A one-pixel outline of a large circle has no holes: each row it
    // crosses holds pixels on both sides, and its centre stays empty.
    Surface c(41, 41);
    drawCircle(c, 20, 20, 18, {kInk});
    EXPECT_NE(c.pixel(20, 20), kInk);
    for (int y = 2; y <= 38; ++y) {
        int left = 0, right = 0;
        // Column 20 counts as the right side; each match adds 1 through the bool conversion.
        for (int x = 0; x < 41; ++x) (x < 20 ? left : right) += c.pixel(x, y) == kInk;
        EXPECT_GT(left, 0) << y;
        EXPECT_GT(right, 0) << y;
    }
}

// Nothing is checked on the surface. The calls with INT_MIN and INT_MAX coordinates, huge pen
// widths, zero-sized bounds, ±1e300 polygon points and a two-point polygon must return without
// crashing, hanging or writing out of range.
TEST(DrawTest, DegenerateAndFarOffInputsAreHarmless) {
    Surface s(8, 8);
    fillEllipse(s, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kInk);
    drawEllipse(s, {-5, -5, 0, 9}, {kInk});
    drawCircle(s, INT_MAX, INT_MIN, INT_MAX, {kInk, INT_MAX});
    drawLine(s, INT_MIN, INT_MIN, INT_MAX, INT_MAX, {kInk, 1000});
    drawRect(s, {INT_MAX, 0, INT_MAX, 5}, {kInk, 2});
    const PointF bad[] = {{0, 0}, {1e300, 3}, {-1e300, 1e300}};
    fillPolygon(s, bad, kInk);
    const PointF line[] = {{0, 0}, {5, 5}};
    fillPolygon(s, line, kInk);
    SUCCEED();
}

}  // namespace
}  // namespace qf
