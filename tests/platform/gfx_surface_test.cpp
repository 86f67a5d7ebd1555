#include "platform/gfx/surface.h"

#include <gtest/gtest.h>

#include <utility>

namespace qf {
namespace {

// A surface whose every pixel is different.
Surface numbered(int w, int h, Pixel base) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.setPixel(x, y, base + Pixel(y * 1000 + x));
    return s;
}

bool samePixels(const Surface& a, const Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

TEST(SurfaceTest, CopiesHoldEveryPixelWhateverTheTargetHeldBefore) {
    struct Case {
        int w, h;        // the picture copied
        int oldW, oldH;  // what the target held
    } const cases[] = {{300, 200, 0, 0}, {300, 200, 10, 10}, {30, 20, 300, 200}, {300, 200, 300, 200},
                       {0, 0, 40, 40}, {1, 777, 777, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " over " << c.oldW << " x " << c.oldH);
        const Surface picture = numbered(c.w, c.h, 0x010000);
        Surface target = numbered(c.oldW, c.oldH, 0x500000);
        target = picture;
        EXPECT_TRUE(samePixels(target, picture));
        EXPECT_EQ(target, picture);
        const Surface copied(picture);
        EXPECT_TRUE(samePixels(copied, picture));
        // The copy is a picture of its own.
        if (!target.empty()) {
            target.setPixel(0, 0, 0xABCDEF);
            EXPECT_EQ(picture.pixel(0, 0), 0x010000u);
        }
    }
    Surface self = numbered(50, 40, 0x020000);
    const Surface& alias = self;
    self = alias;
    EXPECT_TRUE(samePixels(self, numbered(50, 40, 0x020000)));
    Surface moved = std::move(self);
    EXPECT_TRUE(samePixels(moved, numbered(50, 40, 0x020000)));
}

// Resized step by step, a surface holds what one made anew at each size
// would: the kept corner's pixels where they were, the fill elsewhere.
// Wider, narrower, taller and shorter, both within its memory and beyond.
TEST(SurfaceTest, ResizeKeepingHoldsTheKeptPixelsAndFillsTheRest) {
    const std::pair<int, int> steps[] = {{40, 30}, {41, 30}, {90, 30}, {90, 70}, {20, 70}, {20, 10}, {300, 2},
                                         {0, 0}, {7, 9}, {7, 9}, {500, 400}, {13, 400}, {60, 300}, {61, 301}};
    Surface s = numbered(40, 30, 0x010000);
    Surface expected = s;
    Pixel fill = 0x0000AA;
    for (const auto& [w, h] : steps) {
        SCOPED_TRACE(testing::Message() << w << " x " << h << " from " << s.width() << " x " << s.height());
        Surface made(w, h, fill);
        for (int y = 0; y < std::min(h, expected.height()); ++y)
            for (int x = 0; x < std::min(w, expected.width()); ++x) made.setPixel(x, y, expected.pixel(x, y));
        s.resizeKeeping(w, h, fill);
        EXPECT_TRUE(samePixels(s, made));
        EXPECT_EQ(s, made);
        // Every pixel different again, for the next step.
        expected = numbered(w, h, fill + 0x100000);
        s = expected;
        fill += 0x10;
    }
}

}  // namespace
}  // namespace qf
