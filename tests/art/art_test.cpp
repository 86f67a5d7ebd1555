/*
 * Checks the built-in art against the sizes and shapes its windows rely on. The engine set is
 * looked up by name through engineArtPicture and by cursor number through engineCursorPicture, and
 * the setup set through setupArtPicture. Cursors must be transparent around their shape, the
 * curved arrows must mirror each other, and the dimming mask must alternate pixel by pixel. The
 * walking figure's strip must hold eight filled cells on white. Each test calls the free functions
 * directly and needs no fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "art/engine_art.h"
#include "art/setup_art.h"
#include "tests/support/error_helpers.h"

namespace qf::art {
namespace {

struct Expected {
    const char* name;
    int width;
    int height;
};

TEST(EngineArt, EveryPictureHasTheSizeItsWindowExpects) {
    const Expected table[] = {{"picLogo", 270, 46},       {"picLoad", 371, 139}, {"picBackFlood", 721, 19},
                              {"picFlood", 721, 19},      {"imgMask", 700, 500}, {"imgMouse(0)", 32, 32},
                              {"imgMouse(13)", 32, 32}};
    for (const Expected& e : table) {
        const Surface s = engineArtPicture(e.name);
        EXPECT_EQ(s.width(), e.width) << e.name;
        EXPECT_EQ(s.height(), e.height) << e.name;
    }
    // 19 names in all: the four pictures picLogo, picLoad, picBackFlood and picFlood, the 14
    // cursors imgMouse(0) to imgMouse(13), and imgMask.
    EXPECT_EQ(engineArtNames().size(), 4u + 14u + 1u);
}

TEST(EngineArt, CursorsAreTransparentAroundTheirShapeAndPointAtTheCentre) {
    const Surface blank = engineCursorPicture(0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) ASSERT_EQ(blank.pixel(x, y), kArtTransparentKey) << x << "," << y;
    }
    // Cursor 0 is the blank one checked above, so only 1 to 13 must draw more than 40
    // non-transparent pixels.
    for (int n = 1; n < 14; ++n) {
        const Surface s = engineCursorPicture(n);
        ASSERT_EQ(s.width(), 32);
        EXPECT_EQ(s.pixel(0, 0), kArtTransparentKey) << n;
        int drawn = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) drawn += s.pixel(x, y) != kArtTransparentKey;
        }
        EXPECT_GT(drawn, 40) << "cursor " << n << " is almost empty";
    }
    // The arrow's tip and the pointing finger lie on the hot spot.
    EXPECT_NE(engineCursorPicture(1).pixel(kCursorHotSpotX, kCursorHotSpotY), kArtTransparentKey);
    // The pixel up and to the left of the hot spot is transparent, so the arrow's drawn tip begins
    // exactly at the hot spot.
    EXPECT_EQ(engineCursorPicture(1).pixel(kCursorHotSpotX - 1, kCursorHotSpotY - 1), kArtTransparentKey);
    EXPECT_NE(engineCursorPicture(9).pixel(kCursorHotSpotX, kCursorHotSpotY), kArtTransparentKey);
    // Two pixels above the hot spot is transparent, so the finger ends at the hot spot rather than
    // running past it.
    EXPECT_EQ(engineCursorPicture(9).pixel(kCursorHotSpotX, kCursorHotSpotY - 2), kArtTransparentKey);
    // Numbers run from 0 to 13, so 14 is past the end and the test expects error 9.
    EXPECT_EQ(test::errorOf([] { engineCursorPicture(14); }), 9);
}

TEST(EngineArt, CurvedArrowsComeInMirroredPairs) {
    // 4 left and 5 right are mirror images; 6 up is 7 down upside down.
    const Surface left = engineCursorPicture(4), right = engineCursorPicture(5);
    const Surface up = engineCursorPicture(6), down = engineCursorPicture(7);
    // Both loops start at 1 because the mirror index 32 - x maps 1..31 onto 31..1; x = 0 would map
    // to 32, outside the 32-pixel picture, so row 0 and column 0 are not compared.
    for (int y = 1; y < 32; ++y) {
        for (int x = 1; x < 32; ++x) {
            ASSERT_EQ(right.pixel(x, y), left.pixel(32 - x, y)) << x << "," << y;
            ASSERT_EQ(up.pixel(x, y), down.pixel(x, 32 - y)) << x << "," << y;
        }
    }
}

TEST(EngineArt, DimmingMaskIsAOnePixelChessboard) {
    const Surface s = engineArtPicture("imgMask");
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            // With (x + y) even the pixel is 0xFFFFFF, otherwise 0: (0,0) is 0xFFFFFF, (1,0) is 0,
            // (1,1) is 0xFFFFFF again.
            ASSERT_EQ(s.pixel(x, y), ((x + y) % 2 == 0) ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    }
}

TEST(EngineArt, UnknownNamesAreMissingResources) {
    EXPECT_EQ(test::errorOf([] { engineArtPicture("picNothing"); }), 326);
    // The two sets do not share names: an engine picture asked of the setup set gets the same
    // error 326.
    EXPECT_EQ(test::errorOf([] { setupArtPicture("picLogo"); }), 326);
}

TEST(SetupArt, WalkingFigureHasEightCellsOnWhite) {
    const Surface strip = setupArtPicture("clpVindu");
    ASSERT_EQ(strip.width(), 440);
    ASSERT_EQ(strip.height(), 530);
    for (int cell = 0; cell < 8; ++cell) {
        // Cells lie in 4 columns of 110 and 2 rows of 265 (440 by 530 in all); cell 5 starts at x0
        // = 110 and y0 = 265.
        const int x0 = (cell % 4) * 110;
        const int y0 = (cell / 4) * 265;
        // The top-left pixel of every cell must be the white background.
        EXPECT_EQ(strip.pixel(x0, y0), 0xFFFFFFu) << cell;
        int figure = 0;
        for (int y = y0; y < y0 + 265; ++y) {
            for (int x = x0; x < x0 + 110; ++x) figure += strip.pixel(x, y) != 0xFFFFFFu;
        }
        EXPECT_GT(figure, 2000) << "cell " << cell;
    }
    const Surface icon = setupArtPicture("Image1");
    EXPECT_EQ(icon.width(), 32);
    EXPECT_EQ(icon.height(), 32);
}

}  // namespace
}  // namespace qf::art
