/*
 * Builds the two built-in pointers from character art, tests whether a picture has any opaque
 * pixel, and draws a pointer so that its hot spot lands on a given point. fromArt paints art rows
 * onto a 32 x 32 surface that starts as the transparent key. Each cursor is built once, on its
 * first call, and returned by reference from then on.
 */
#include "platform/ui/cursors.h"

#include <array>
#include <string_view>

namespace qf::ui {

namespace {

// 'X' black, '.' white, ' ' transparent.
Picture fromArt(const std::array<std::string_view, 32>& art) {
    Surface s(32, 32, kTransparentKey);
    for (int y = 0; y < 32; ++y) {
        const std::string_view row = art[static_cast<std::size_t>(y)];
        // Characters past column 32 are ignored, and a short row leaves the rest of its pixels
        // transparent; art arrays with fewer than 32 strings get empty rows, which stay fully
        // transparent.
        for (int x = 0; x < 32 && x < static_cast<int>(row.size()); ++x) {
            // Any character other than 'X' or '.' leaves the pixel at the transparent key.
            if (row[static_cast<std::size_t>(x)] == 'X') s.setPixel(x, y, 0x000000);
            if (row[static_cast<std::size_t>(x)] == '.') s.setPixel(x, y, 0xFFFFFF);
        }
    }
    return makePicture(std::move(s));
}

}  // namespace

const BuiltInCursor& arrowCursor() {
    // The hot spot (0, 0) is the arrow's tip, the single 'X' of the first row.
    static const BuiltInCursor c{fromArt({
                                     "X",
                                     "XX",
                                     "X.X",
                                     "X..X",
                                     "X...X",
                                     "X....X",
                                     "X.....X",
                                     "X......X",
                                     "X.......X",
                                     "X........X",
                                     "X.....XXXXX",
                                     "X..X..X",
                                     "X.X X..X",
                                     "XX  X..X",
                                     "X    X..X",
                                     "     X..X",
                                     "      X..X",
                                     "      X..X",
                                     "       XX",
                                 }),
                                 0, 0};
    return c;
}

const BuiltInCursor& hourglassCursor() {
    // The hot spot (5, 9) is the '.' in the middle of row 9 ("    X.X"), the hourglass's neck.
    static const BuiltInCursor c{fromArt({
                                     "XXXXXXXXXXX",
                                     "X.........X",
                                     "XXXXXXXXXXX",
                                     " X.......X",
                                     " X.......X",
                                     " X.X.X.X.X",
                                     " X..X.X..X",
                                     "  X..X..X",
                                     "   X...X",
                                     "    X.X",
                                     "    X.X",
                                     "   X...X",
                                     "  X..X..X",
                                     " X...X...X",
                                     " X..X.X..X",
                                     " X.X.X.X.X",
                                     "XXXXXXXXXXX",
                                     "X.........X",
                                     "XXXXXXXXXXX",
                                 }),
                                 5, 9};
    return c;
}

bool isBlankCursor(const Picture& p) {
    // A missing picture or one with no pixels counts as blank.
    if (!p || p->empty()) return true;
    // Only the low 24 bits are compared with the key, so a pixel's top byte never makes it opaque.
    for (int y = 0; y < p->height(); ++y) {
        const Pixel* row = p->row(y);
        for (int x = 0; x < p->width(); ++x)
            if ((row[x] & 0x00FFFFFFu) != kTransparentKey) return false;
    }
    return true;
}

// The image's top-left pixel goes to (x - hotX, y - hotY); for example, the hourglass drawn at
// (100, 100) starts at (95, 91).
void drawCursor(Surface& target, const Surface& image, int x, int y, int hotX, int hotY) {
    for (int cy = 0; cy < image.height(); ++cy) {
        const Pixel* row = image.row(cy);
        for (int cx = 0; cx < image.width(); ++cx) {
            if ((row[cx] & 0x00FFFFFFu) == kTransparentKey) continue;
            target.setPixel(x - hotX + cx, y - hotY + cy, row[cx]);
        }
    }
}

}  // namespace qf::ui
