/*
 * Checks the raster operations in `raster.h` against references written out in the test.
 * `applyRop`, `blit` and `ropRect` must follow each code's 8-bit truth table on the low 24 bits of
 * a pixel. `blit` and `stretchBlit` must clip to the destination, source and clip rectangle, even
 * at `INT_MIN`/`INT_MAX` extremes, and must handle a source that is also the destination.
 * `maskedBlit` and `composeFigure` must equal the AND-mask-then-OR-sprite sequences they replace.
 * `numbered` and `referenceBlit` supply the inputs and the clipping reference the tests compare
 * against.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <random>

#include "platform/gfx/raster.h"

namespace qf {
namespace {

constexpr Pixel kMask = 0x00FFFFFF;

// The truth table read bit by bit: the meaning of a code, written out
// independently of the implementation.
Pixel referenceRop(std::uint32_t code, Pixel p, Pixel s, Pixel d) {
    // Bits 16–23 of the code hold the truth table, indexed by pattern·4 + source·2 + destination.
    // For example, with p = 1, s = 0, d = 1, bit 5 of the table gives the result bit. Only 24 bits
    // are computed, so the top byte is always 0.
    const unsigned table = (code >> 16) & 0xFF;
    Pixel r = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const unsigned pb = (p >> bit) & 1, sb = (s >> bit) & 1, db = (d >> bit) & 1;
        r |= Pixel((table >> (pb * 4 + sb * 2 + db)) & 1) << bit;
    }
    return r;
}

// A surface whose every pixel is different.
Surface numbered(int w, int h, Pixel base = 0x100000) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.setPixel(x, y, base + Pixel(y * 256 + x));
    return s;
}

TEST(RasterTest, NamedCodesGiveTheirClassicResult) {
    using F = std::function<Pixel(Pixel, Pixel, Pixel)>;
    struct Case {
        std::uint32_t code;
        F expected;
    };
    const Case cases[] = {
        {rop::kSrcCopy, [](Pixel, Pixel s, Pixel) { return s; }},
        {rop::kSrcPaint, [](Pixel, Pixel s, Pixel d) { return s | d; }},
        {rop::kSrcAnd, [](Pixel, Pixel s, Pixel d) { return s & d; }},
        {rop::kSrcInvert, [](Pixel, Pixel s, Pixel d) { return s ^ d; }},
        {rop::kSrcErase, [](Pixel, Pixel s, Pixel d) { return s & ~d; }},
        {rop::kNotSrcCopy, [](Pixel, Pixel s, Pixel) { return ~s; }},
        {rop::kNotSrcErase, [](Pixel, Pixel s, Pixel d) { return ~(s | d); }},
        {rop::kMergeCopy, [](Pixel p, Pixel s, Pixel) { return p & s; }},
        {rop::kMergePaint, [](Pixel, Pixel s, Pixel d) { return ~s | d; }},
        {rop::kPatCopy, [](Pixel p, Pixel, Pixel) { return p; }},
        {rop::kPatPaint, [](Pixel p, Pixel s, Pixel d) { return p | ~s | d; }},
        {rop::kPatInvert, [](Pixel p, Pixel, Pixel d) { return p ^ d; }},
        {rop::kDstInvert, [](Pixel, Pixel, Pixel d) { return ~d; }},
        {rop::kBlackness, [](Pixel, Pixel, Pixel) { return Pixel{0}; }},
        {rop::kWhiteness, [](Pixel, Pixel, Pixel) { return ~Pixel{0}; }},
    };
    const Pixel triples[][3] = {
        {0x000000, 0x000000, 0x000000}, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0x123456, 0xF0F0F0, 0x0F0FF0},
        {0xFF00FF, 0x00FF00, 0xAAAAAA}, {0x808080, 0x7F7F7F, 0x010203},
    };
    for (const Case& c : cases) {
        for (const auto& t : triples) {
            // Results are masked to 24 bits because lambdas such as `~s` set the top byte, which
            // the raster code does not keep.
            const Pixel want = c.expected(t[0], t[1], t[2]) & kMask;
            EXPECT_EQ(applyRop(c.code, t[0], t[1], t[2]), want) << std::hex << c.code;
            Surface src(1, 1, t[1]);
            Surface dst(1, 1, t[2]);
            // The same triple goes through a 1×1 blit, with t[0] as the brush, so the blit path
            // must agree with `applyRop`.
            blit(dst, 0, 0, src, src.bounds(), c.code, nullptr, t[0]);
            EXPECT_EQ(dst.pixel(0, 0), want) << std::hex << c.code << " " << t[0] << " " << t[1] << " " << t[2];
        }
    }
}

TEST(RasterTest, EveryCodeMatchesItsTruthTableInBlitsAndFills) {
    std::mt19937 rng(7);
    const Pixel brush = 0x5A3C96;
    const Surface src = numbered(7, 3, 0x9A0000);
    for (std::uint32_t t = 0; t < 256; ++t) {
        // Only the table byte is set; the low 16 bits are zero.
        const std::uint32_t code = t << 16;
        Surface dst(7, 3);
        for (int i = 0; i < 21; ++i) dst.data()[i] = rng() & kMask;
        Surface blitted = dst;
        blit(blitted, 0, 0, src, src.bounds(), code, nullptr, brush);
        Surface filled = dst;
        // `ropRect` has no source, so its reference passes 0 for the source term. The blit and the
        // fill start from the same random destination.
        ropRect(filled, filled.bounds(), code, brush);
        for (int i = 0; i < 21; ++i) {
            ASSERT_EQ(blitted.data()[i], referenceRop(code, brush, src.data()[i], dst.data()[i])) << "code " << t;
            ASSERT_EQ(filled.data()[i], referenceRop(code, brush, 0, dst.data()[i])) << "code " << t;
        }
    }
}

// Pixel-by-pixel blit as the contract states it, to compare clipping with.
Surface referenceBlit(Surface dst, int dx, int dy, const Surface& src, const Rect& sr, const Rect* clip) {
    const Surface before = dst;
    for (int y = 0; y < dst.height(); ++y) {
        for (int x = 0; x < dst.width(); ++x) {
            if (clip != nullptr && !clip->contains(x, y)) continue;
            // Destination (x, y) reads source (x − dx + sr.x, y − dy + sr.y). For example, dx = −2
            // and sr.x = 0 map x = 0 to sx = 2. The arithmetic uses 64 bits so that extreme
            // rectangles cannot overflow.
            const std::int64_t sx = std::int64_t{x} - dx + sr.x;
            const std::int64_t sy = std::int64_t{y} - dy + sr.y;
            // A pixel is written only if its source point lies in both `sr` and the source
            // surface.
            if (sx < sr.x || sy < sr.y || sx >= std::int64_t{sr.x} + sr.w || sy >= std::int64_t{sr.y} + sr.h) continue;
            if (sx < 0 || sy < 0 || sx >= src.width() || sy >= src.height()) continue;
            dst.setPixel(x, y, src.pixel(int(sx), int(sy)));
        }
    }
    return dst;
}

TEST(RasterTest, BlitClipsAtEveryEdge) {
    const Surface src = numbered(4, 4);
    const Rect clipBox{1, 1, 4, 3};
    struct Case {
        int dx, dy;
        Rect sr;
        const Rect* clip;
    };
    // The offsets push the 4×4 source past each edge of the 6×6 destination, move the source
    // rectangle off the source, and apply a clip box.
    const Case cases[] = {
        {-2, 1, {0, 0, 4, 4}, nullptr},  {1, -3, {0, 0, 4, 4}, nullptr},   {4, 2, {0, 0, 4, 4}, nullptr},
        {2, 5, {0, 0, 4, 4}, nullptr},   {-2, -2, {0, 0, 4, 4}, nullptr},  {5, 5, {0, 0, 4, 4}, nullptr},
        {1, 1, {-2, -1, 4, 4}, nullptr}, {0, 0, {2, 3, 4, 4}, nullptr},    {0, 0, {0, 0, 4, 4}, &clipBox},
        {-1, 2, {1, 0, 3, 4}, &clipBox}, {6, 0, {0, 0, 4, 4}, nullptr},    {0, -4, {0, 0, 4, 4}, nullptr},
        {0, 0, {4, 0, 4, 4}, nullptr},   {2, 2, {-4, -4, 4, 4}, nullptr},
    };
    for (const Case& c : cases) {
        Surface dst(6, 6, 0x777777);
        blit(dst, c.dx, c.dy, src, c.sr, rop::kSrcCopy, c.clip);
        EXPECT_EQ(dst, referenceBlit(Surface(6, 6, 0x777777), c.dx, c.dy, src, c.sr, c.clip))
            << c.dx << "," << c.dy << " src " << c.sr.x << "," << c.sr.y;
    }
}

TEST(RasterTest, ExtremeRectanglesStayInBounds) {
    // Every rectangle here would overflow int arithmetic; the sanitizer
    // build checks that nothing reads or writes outside the surfaces.
    const Surface src = numbered(3, 3);
    const int big[] = {INT_MIN, INT_MIN + 1, -100000, -1, 0, 1, 2, 100000, INT_MAX - 1, INT_MAX};
    std::mt19937 rng(3);
    auto pick = [&] { return big[rng() % std::size(big)]; };
    const Rect clip{0, 0, 2, 2};
    for (int i = 0; i < 3000; ++i) {
        Surface dst(4, 4, 0x111111);
        const Rect sr{pick(), pick(), pick(), pick()};
        const Rect dr{pick(), pick(), pick(), pick()};
        const std::uint32_t code = (i % 3 == 0) ? rop::kSrcAnd : rop::kSrcCopy;
        blit(dst, dr.x, dr.y, src, sr, code, i % 2 ? &clip : nullptr);
        stretchBlit(dst, dr, src, sr, code, i % 2 ? &clip : nullptr);
        ropRect(dst, dr, rop::kDstInvert, 0, i % 2 ? &clip : nullptr);
        // Only small, non-empty source rectangles are checked against the reference. Every other
        // draw must merely stay inside the surfaces.
        if (sr.w > 0 && sr.h > 0 && sr.w <= 3 && sr.h <= 3) {
            Surface again(4, 4, 0x111111);
            blit(again, dr.x, dr.y, src, sr);
            ASSERT_EQ(again, referenceBlit(Surface(4, 4, 0x111111), dr.x, dr.y, src, sr, nullptr));
        }
    }
}

TEST(RasterTest, OverlappingBlitOnOneSurface) {
    // Scrolling a picture by one pixel down and right within itself.
    Surface s = numbered(5, 4);
    const Surface before = s;
    // Source and destination overlap. The result must equal a copy from the untouched picture, as
    // if every source pixel were read before any write.
    blit(s, 1, 1, s, {0, 0, 4, 3});
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 5; ++x) EXPECT_EQ(s.pixel(x, y), before.pixel(x - 1, y - 1));
    // Row 0 and column 0 lie outside the destination area and keep their pixels.
    EXPECT_EQ(s.pixel(0, 0), before.pixel(0, 0));
    // And up-left, with a raster operation.
    s = before;
    // The up-left direction checks the overlap the other way, combined with XOR against the pixel
    // already there.
    blit(s, 0, 0, s, {1, 1, 4, 3}, rop::kSrcInvert);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(s.pixel(x, y), before.pixel(x, y) ^ before.pixel(x + 1, y + 1));
}

TEST(RasterTest, MaskThenSpriteComposesAFigure) {
    // A figure on black, its mask black on the figure and white elsewhere:
    // AND of the mask, then OR of the sprite, puts the figure on the scene.
    const Pixel white = 0xFFFFFF;
    const Pixel figure = 0x3366CC;
    Surface sprite(3, 3, 0);
    Surface mask(3, 3, white);
    for (int i = 0; i < 3; ++i) {
        sprite.setPixel(i, i, figure);
        mask.setPixel(i, i, 0);
    }
    Surface scene = numbered(5, 5, 0x404000);
    const Surface before = scene;
    // AND with the mask zeroes the figure's pixels and keeps the rest, since white has all 24 bits
    // set and the scene's pixels fit in 24 bits.
    blit(scene, 1, 1, mask, mask.bounds(), rop::kSrcAnd);
    // OR with the sprite writes the figure into the zeroed pixels; its black elsewhere leaves the
    // scene as it was.
    blit(scene, 1, 1, sprite, sprite.bounds(), rop::kSrcPaint);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool onFigure = x == y && x >= 1 && x <= 3;
            EXPECT_EQ(scene.pixel(x, y), onFigure ? figure : before.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(RasterTest, OnePassMaskedBlitEqualsTwoBlits) {
    const Surface mask = numbered(9, 7, 0xF0F0F0);
    const Surface sprite = numbered(9, 7, 0x0A0B0C);
    const Surface smallSprite = numbered(5, 4, 0x0A0B0C);
    const Rect clip{2, 1, 8, 6};
    struct Case {
        int dx, dy;
        Rect sr;
        const Rect* clip;
        const Surface* sprite;
    };
    // The cases cover offsets past each edge, a source rectangle larger than or before the
    // pictures, a clip, a sprite smaller than the mask, and a zero-width rectangle.
    const Case cases[] = {
        {0, 0, {0, 0, 9, 7}, nullptr, &sprite},  {-3, 2, {0, 0, 9, 7}, nullptr, &sprite},
        {4, -2, {1, 1, 20, 20}, &clip, &sprite}, {1, 1, {-2, -2, 9, 7}, nullptr, &sprite},
        {0, 0, {0, 0, 9, 7}, &clip, &smallSprite}, {3, 3, {0, 0, 0, 7}, nullptr, &sprite},
    };
    for (const Case& c : cases) {
        Surface twice = numbered(10, 8, 0x554433);
        Surface once = twice;
        blit(twice, c.dx, c.dy, mask, c.sr, rop::kSrcAnd, c.clip);
        blit(twice, c.dx, c.dy, *c.sprite, c.sr, rop::kSrcPaint, c.clip);
        maskedBlit(once, c.dx, c.dy, mask, *c.sprite, c.sr, c.clip);
        EXPECT_EQ(once, twice) << c.dx << "," << c.dy;
    }
    // The destination may be one of the pictures.
    Surface self = numbered(9, 7, 0x123456);
    Surface expected = self;
    // The expected result ANDs from a copy, so the mask is read as it was before `maskedBlit`
    // writes into the same surface.
    blit(expected, 1, 1, Surface(self), self.bounds(), rop::kSrcAnd);
    blit(expected, 1, 1, sprite, sprite.bounds(), rop::kSrcPaint);
    maskedBlit(self, 1, 1, self, sprite, self.bounds());
    EXPECT_EQ(self, expected);
}

// The figure composed over a part of a background straight into another
// picture gives what the steps one at a time give: the part copied out
// (white outside the background), the cover merged into the mask and ANDed
// into the sprite, and mask and sprite put on with two blits.
TEST(RasterTest, AFigureComposedStraightIntoItsPictureEqualsTheStepsOneAtATime) {
    const Surface background = numbered(40, 30, 0x203040);
    Surface cover = numbered(40, 30, 0xFFFFFF);
    for (int y = 0; y < 30; ++y)
        for (int x = 20; x < 40; ++x) cover.setPixel(x, y, (x + y) % 3 == 0 ? 0x000000 : 0x0F0F0F);
    const Surface mask = numbered(12, 10, 0xF0F0F0), sprite = numbered(12, 10, 0x0A0B0C);
    const Surface smallMask = numbered(7, 6, 0xF0F0F0), smallSprite = numbered(5, 9, 0x0A0B0C);
    const Surface smallCover = numbered(25, 12, 0x00FF00);
    struct Case {
        Rect under;
        const Surface* mask;
        const Surface* sprite;
        const Surface* cover;
        int width, height;  // of the picture composed into
    };
    const Case cases[] = {
        {{5, 4, 12, 10}, &mask, &sprite, nullptr, 12, 10},       {{15, 8, 12, 10}, &mask, &sprite, &cover, 12, 10},
        {{-4, -3, 12, 10}, &mask, &sprite, &cover, 12, 10},      {{33, 25, 12, 10}, &mask, &sprite, &cover, 12, 10},
        {{18, 6, 12, 10}, &mask, &sprite, &smallCover, 12, 10},  {{2, 2, 12, 10}, &smallMask, &smallSprite, &cover, 12, 10},
        {{2, 2, 12, 10}, &smallMask, &sprite, nullptr, 12, 10},  {{22, 2, 12, 10}, &mask, nullptr, &cover, 12, 10},
        {{3, 1, 12, 10}, nullptr, &sprite, nullptr, 12, 10},     {{3, 1, 12, 10}, &mask, &sprite, &cover, 9, 7},
        {{3, 1, 8, 6}, &mask, &sprite, &cover, 12, 10},          {{-50, 80, 12, 10}, &mask, &sprite, &cover, 12, 10},
    };
    for (const Case& c : cases) {
        const Rect all{0, 0, c.under.w, c.under.h};
        // The canvas starts white, so parts of `under` outside the background stay white, as
        // `composeFigure` must leave them.
        Surface steps(c.under.w, c.under.h, 0xFFFFFF);
        blit(steps, 0, 0, background, c.under);
        Surface holes = c.mask ? *c.mask : Surface(), figure = c.sprite ? *c.sprite : Surface();
        if (c.cover) {
            // kMergePaint gives ~cover | mask: the mask's holes are kept only where the cover is 0
            // in every bit. Where `under` falls outside the cover, the mask stays as it was.
            blit(holes, 0, 0, *c.cover, c.under, rop::kMergePaint);
            // The sprite keeps only the bits that the cover also has.
            blit(figure, 0, 0, *c.cover, c.under, rop::kSrcAnd);
        }
        if (c.mask) blit(steps, 0, 0, holes, all, rop::kSrcAnd);
        if (c.sprite) blit(steps, 0, 0, figure, all, rop::kSrcPaint);
        Surface expected = numbered(c.width, c.height, 0x123456);
        // The finished steps are copied at (0, 0) into a picture of the case's own size, which
        // crops them when the picture is smaller.
        blit(expected, 0, 0, steps, all);

        Surface composed = numbered(c.width, c.height, 0x123456);
        EXPECT_TRUE(composeFigure(composed, background, c.under, c.mask, c.sprite, c.cover));
        EXPECT_EQ(composed, expected) << c.under.x << "," << c.under.y;
        // Composed again over itself it changes nothing, and says so.
        EXPECT_FALSE(composeFigure(composed, background, c.under, c.mask, c.sprite, c.cover));
        EXPECT_EQ(composed, expected);
    }
}

TEST(RasterTest, InvertingABoxTwiceRestoresIt) {
    Surface s = numbered(6, 5);
    const Surface before = s;
    const Rect clip{0, 0, 5, 5};
    // The clip cuts the 10-wide box to columns 2–4, so the invert reaches no further.
    ropRect(s, {2, 1, 10, 3}, rop::kDstInvert, 0, &clip);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 4;
            EXPECT_EQ(s.pixel(x, y), inside ? (~before.pixel(x, y) & kMask) : before.pixel(x, y));
        }
    ropRect(s, {2, 1, 10, 3}, rop::kDstInvert, 0, &clip);
    EXPECT_EQ(s, before);
}

TEST(RasterTest, StretchDoublesShrinksAndMirrors) {
    const Pixel a = 0x0000AA, b = 0x00BB00, c = 0xCC0000, d = 0xDDDDDD;
    Surface src(2, 2);
    src.setPixel(0, 0, a);
    src.setPixel(1, 0, b);
    src.setPixel(0, 1, c);
    src.setPixel(1, 1, d);
    auto rows = [](const Surface& s) {
        std::vector<std::vector<Pixel>> r(s.height());
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) r[y].push_back(s.pixel(x, y));
        return r;
    };
    using Rows = std::vector<std::vector<Pixel>>;
    struct Case {
        Rect dst;
        Rect src;
        Rows want;
    };
    // A negative width or height on either rectangle mirrors that axis; on both, the mirrors
    // cancel.
    const Case cases[] = {
        {{0, 0, 4, 2}, {0, 0, 2, 2}, {{a, a, b, b}, {c, c, d, d}}},
        {{0, 0, 4, 2}, {2, 0, -2, 2}, {{b, b, a, a}, {d, d, c, c}}},    // mirrored source
        {{4, 0, -4, 2}, {0, 0, 2, 2}, {{b, b, a, a}, {d, d, c, c}}},    // mirrored destination
        {{4, 2, -4, -2}, {2, 2, -2, -2}, {{a, a, b, b}, {c, c, d, d}}}, // both: no mirror
        {{0, 2, 4, -2}, {0, 0, 2, 2}, {{c, c, d, d}, {a, a, b, b}}},    // upside down
        {{0, 0, 2, 2}, {0, 2, 2, -2}, {{c, d, 0, 0}, {a, b, 0, 0}}},    // same size, flipped
        {{1, 0, 2, 1}, {0, 0, 2, 2}, {{0, c, d, 0}, {0, 0, 0, 0}}},     // shrunk: centre row
    };
    for (const Case& cs : cases) {
        Surface dst(4, 2);
        stretchBlit(dst, cs.dst, src, cs.src);
        EXPECT_EQ(rows(dst), cs.want) << cs.dst.x << "," << cs.dst.y << "," << cs.dst.w << "," << cs.dst.h;
    }

    // Shrinking 4 to 2 takes the pixels whose centres lie nearest.
    const Surface wide = numbered(4, 1);
    Surface half(2, 1);
    stretchBlit(half, half.bounds(), wide, wide.bounds());
    // Nearest-centre sampling: destination pixel 0's centre 0.5 maps to source 1.0, giving pixel
    // 1; pixel 1's centre 1.5 maps to 3.0, giving pixel 3.
    EXPECT_EQ(half.pixel(0, 0), wide.pixel(1, 0));
    EXPECT_EQ(half.pixel(1, 0), wide.pixel(3, 0));
}

TEST(RasterTest, StretchClipsToDestinationClipAndSource) {
    const Surface src = numbered(2, 2);
    // Doubled into a 4x4 box at (-1, -1): only the visible 3x3 part lands.
    Surface dst(3, 3, 0x010101);
    stretchBlit(dst, {-1, -1, 4, 4}, src, src.bounds());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(dst.pixel(x, y), src.pixel((x + 1) / 2, (y + 1) / 2));

    // A source rectangle half outside the source: the part that maps
    // outside it is left alone.
    Surface part(4, 2, 0x010101);
    stretchBlit(part, {0, 0, 4, 2}, src, {1, 0, 2, 2});
    // Destination x 0 and 1 map to source x 1. Destination x 2 and 3 map to source x 2, outside
    // the 2-wide source, so they keep 0x010101.
    EXPECT_EQ(part.pixel(0, 0), src.pixel(1, 0));
    EXPECT_EQ(part.pixel(1, 0), src.pixel(1, 0));
    EXPECT_EQ(part.pixel(2, 0), 0x010101u);
    EXPECT_EQ(part.pixel(3, 1), 0x010101u);

    // A clip rectangle.
    Surface clipped(4, 4, 0x010101);
    const Rect clip{1, 1, 2, 2};
    stretchBlit(clipped, clipped.bounds(), src, src.bounds(), rop::kSrcCopy, &clip);
    // Only pixels inside the clip are written, each from source (x / 2, y / 2) of the doubled
    // picture.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(clipped.pixel(x, y), clip.contains(x, y) ? src.pixel(x / 2, y / 2) : 0x010101u);
}

}  // namespace
}  // namespace qf
