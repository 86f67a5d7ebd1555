#include <gtest/gtest.h>

#include "platform/gfx/indexed_surface.h"
#include "platform/gfx/packed_surface.h"
#include "platform/gfx/raster.h"
#include "platform/ui/picture.h"

namespace qf {
namespace {

// A picture of `colours` different pixel values (any 32 bits, the top byte
// too), spread over it so that stretches of one colour alternate with
// changes at every pixel.
Surface withColours(int colours, int w = 37, int h = 23) {
    Surface s(w, h);
    for (int i = 0; i < w * h; ++i) {
        const int c = (i / 3) % colours;
        s.data()[i] = static_cast<Pixel>(c) * 0x01010101u ^ 0x80F00Fu;
    }
    return s;
}

TEST(IndexedSurfaceTest, KeepsEveryPixelOfUpTo256Colours) {
    for (int colours : {1, 2, 133, 256}) {
        const Surface picture = withColours(colours);
        const auto indexed = IndexedSurface::of(picture);
        ASSERT_TRUE(indexed) << colours;
        EXPECT_EQ(indexed->colours(), colours);
        EXPECT_EQ(indexed->byteSize(), static_cast<std::size_t>(picture.width() * picture.height()));
        EXPECT_EQ(indexed->toSurface(), picture) << colours;
        EXPECT_EQ(indexed->pixel(5, 7), picture.pixel(5, 7));
        EXPECT_EQ(indexed->pixel(-1, 0), 0u);
        EXPECT_EQ(indexed->pixel(0, picture.height()), 0u);
    }
    EXPECT_FALSE(IndexedSurface::of(withColours(257)));
    const auto empty = IndexedSurface::of(Surface{});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->toSurface().empty());
}

TEST(IndexedSurfaceTest, CopiesPartsLikeABlitAndKeepsTheTargetsMemory) {
    const Surface picture = withColours(200);
    const auto indexed = IndexedSurface::of(picture);
    ASSERT_TRUE(indexed);
    const struct {
        Rect part;
        Rect clipped;
    } cases[] = {
        {{0, 0, 37, 23}, {0, 0, 37, 23}},
        {{10, 5, 8, 9}, {10, 5, 8, 9}},
        {{30, 20, 20, 20}, {30, 20, 7, 3}},  // reaches out: cut to the picture
        {{-4, -2, 6, 5}, {0, 0, 2, 3}},
        {{40, 0, 5, 5}, {0, 0, 0, 0}},  // wholly outside: nothing
    };
    for (const auto& c : cases) {
        Surface into(1, 1, 0xABCDEF);
        indexed->copyTo(c.part, into);
        Surface expected(c.clipped.w, c.clipped.h);
        blit(expected, 0, 0, picture, c.clipped);
        EXPECT_EQ(into, expected) << c.part.x << "," << c.part.y;
    }
    Surface kept;
    indexed->copyTo({0, 0, 10, 10}, kept);
    const Pixel* memory = kept.data();
    indexed->copyTo({20, 10, 10, 10}, kept);
    EXPECT_EQ(kept.data(), memory);
    EXPECT_EQ(kept.pixel(3, 4), picture.pixel(23, 14));
}

// Every way of packing gives back the very pixels: few colours in one byte
// a pixel, many deflated (where zlib is built in) to far less than they
// take unpacked, and an empty picture.
TEST(PackedSurfaceTest, UnpacksToTheSamePixelsInLessMemory) {
    Surface gradient(300, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) gradient.setPixel(x, y, rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 77));
    // Packed after the larger one, in what that one left.
    Surface smallGradient(90, 70);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 90; ++x) smallGradient.setPixel(x, y, rgb(static_cast<std::uint8_t>(3 * y), static_cast<std::uint8_t>(x), 9));
    const struct {
        const char* what;
        Surface picture;
        std::size_t atMost;  // bytes kept
    } cases[] = {
        {"few colours", withColours(200, 300, 200), 300 * 200},
#ifdef QF_HAVE_ZLIB
        {"many colours", gradient, 300 * 200 * 4 / 2},
        {"many colours, smaller", smallGradient, 90 * 70 * 4 / 2},
        {"many colours again", gradient, 300 * 200 * 4 / 2},
#else
        {"many colours", gradient, 300 * 200 * 4},
#endif
        {"empty", Surface{}, 0},
    };
    for (const auto& c : cases) {
        const PackedSurface packed(c.picture);
        EXPECT_EQ(packed.width(), c.picture.width()) << c.what;
        EXPECT_EQ(packed.unpack(), c.picture) << c.what;
        EXPECT_LE(packed.byteSize(), c.atMost) << c.what;
    }

    // As a picture: packed when assigned, a new picture for each showing,
    // none stays none.
    const ui::Picture original = ui::makePicture(gradient);
    const ui::PackedPicture page = original;
    EXPECT_TRUE(page);
    EXPECT_EQ(page.width(), 300);
    const ui::Picture shown = page.picture();
    EXPECT_NE(shown, original);
    EXPECT_EQ(*shown, *original);
    EXPECT_NE(page.picture(), shown);
    const ui::PackedPicture none = ui::Picture();
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(none.picture(), nullptr);
}

}  // namespace
}  // namespace qf
