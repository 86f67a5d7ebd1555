/*
 * Checks the glyph helpers: symbol-font characters mapping to `Glyph` values, the em-square box a
 * glyph is centred in, and `drawGlyph` output. The drawing tests scan a whole `Surface` filled
 * with `kBg`, so any pixel that differs from it is ink, and all ink must be `kGlyphInk`. The font
 * name is matched without regard to case, and other fonts, unmapped characters and an empty name
 * give no glyph.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/gfx/glyphs.h"

namespace qf {
namespace {

constexpr Pixel kBg = 0xCFB4A0;
constexpr Pixel kGlyphInk = 0x583F2E;

TEST(GlyphTest, SymbolCharactersMapToGlyphs) {
    // Each case is font name, character, expected glyph; the three spellings of the symbol font's
    // name check that the match ignores case.
    const std::tuple<const char*, char, std::optional<Glyph>> cases[] = {
        {"Marlett", '5', Glyph::ArrowUp},   {"marlett", '6', Glyph::ArrowDown}, {"MARLETT", '3', Glyph::ArrowLeft},
        {"Marlett", '4', Glyph::ArrowRight}, {"Marlett", 'a', Glyph::Tick},      {"Marlett", 'r', Glyph::Cross},
        {"Marlett", 'n', Glyph::Dot},        {"Marlett", 'g', Glyph::Square},    {"Marlett", '1', Glyph::Maximize},
        {"Marlett", 'v', Glyph::ChevronDown}, {"Marlett", 'Z', std::nullopt},    {"Arial", '5', std::nullopt},
        {"", 'a', std::nullopt},
    };
    for (const auto& [font, ch, glyph] : cases) {
        EXPECT_EQ(glyphForSymbol(font, ch), glyph) << font << " " << ch;
    }
}

TEST(GlyphTest, GlyphBoxIsTheEmSquareCentred) {
    // The expected values fit an em width of size·4/3, centred: 9·4/3 = 12, x = 0 + (21−12)/2 = 4,
    // y = (14−12)/2 = 1.
    EXPECT_EQ(glyphBox({0, 0, 21, 14}, 9).x, 4);
    EXPECT_EQ(glyphBox({0, 0, 21, 14}, 9).y, 1);
    EXPECT_EQ(glyphBox({0, 0, 21, 14}, 9).w, 12);
    // 26.25·4/3 = 35, wider than the 32-pixel box, so the centring offset (32−35)/2 is negative.
    EXPECT_EQ(glyphBox({10, 20, 32, 32}, 26.25).w, 35);
    EXPECT_EQ(glyphBox({10, 20, 32, 32}, 26.25).x, 9);  // -3 / 2 drops towards zero
}

TEST(GlyphTest, EveryGlyphDrawsInsideItsBoxOnly) {
    const Rect boxes[] = {{5, 5, 12, 12}, {3, 4, 35, 35}, {10, 2, 24, 16}, {-6, -6, 16, 16}, {30, 30, 20, 20}};
    const Rect clip{0, 0, 38, 36};
    for (int g = 0; g <= static_cast<int>(Glyph::ChevronDown); ++g) {
        for (const Rect& box : boxes) {
            // Each draw is tried unclipped and clipped; the cast gives the braced list one element
            // type, `const Rect*`.
            for (const Rect* c : {static_cast<const Rect*>(nullptr), &clip}) {
                Surface s(45, 45, kBg);
                drawGlyph(s, box, static_cast<Glyph>(g), kGlyphInk, c);
                int inked = 0;
                for (int y = 0; y < s.height(); ++y) {
                    for (int x = 0; x < s.width(); ++x) {
                        // Background pixels are skipped, so only drawn pixels are checked against
                        // the box, the clip and the ink colour.
                        if (s.pixel(x, y) == kBg) continue;
                        ++inked;
                        ASSERT_TRUE(box.contains(x, y)) << "glyph " << g << " at " << x << "," << y;
                        ASSERT_TRUE(c == nullptr || c->contains(x, y)) << "glyph " << g;
                        ASSERT_EQ(s.pixel(x, y), kGlyphInk);
                    }
                }
                // Ink is required only without a clip: a box such as {30, 30, 20, 20} may show
                // nothing inside the 38×36 clip, but unclipped some of it lies on the 45×45
                // surface.
                if (c == nullptr) {
                    EXPECT_GT(inked, 0) << "glyph " << g << " box " << box.x << "," << box.y;
                }
            }
        }
    }
}

TEST(GlyphTest, ArrowsPointTheirWay) {
    // The ink's extent along each row (or column) grows away from the tip.
    auto extent = [](const Surface& s, bool rows, int i) {
        int n = 0;
        for (int j = 0; j < (rows ? s.width() : s.height()); ++j) n += (rows ? s.pixel(j, i) : s.pixel(i, j)) == kGlyphInk;
        return n;
    };
    struct Case {
        Glyph glyph;
        bool rows;       // compare rows (up/down) or columns (left/right)
        bool tipFirst;   // the tip is at the top or left
    };
    for (const Case c : {Case{Glyph::ArrowUp, true, true}, Case{Glyph::ArrowDown, true, false},
                         Case{Glyph::ArrowLeft, false, true}, Case{Glyph::ArrowRight, false, false}}) {
        Surface s(16, 16, kBg);
        drawGlyph(s, s.bounds(), c.glyph, kGlyphInk);
        std::vector<int> sizes;
        for (int i = 0; i < 16; ++i) {
            if (const int n = extent(s, c.rows, i)) sizes.push_back(n);
        }
        // Only rows or columns holding ink are kept, in order. At least three are needed to show a
        // growing triangle.
        ASSERT_GE(sizes.size(), 3u);
        if (!c.tipFirst) std::reverse(sizes.begin(), sizes.end());
        // With the tip first, the extents must run 1, 3, 5, …: one pixel at the tip, then two more
        // per row or column.
        EXPECT_EQ(sizes.front(), 1);
        for (std::size_t i = 1; i < sizes.size(); ++i) EXPECT_EQ(sizes[i], sizes[i - 1] + 2);
        // Each row (column) is one centred run: the arrow is symmetric.
        int centre = -1;
        for (int i = 0; i < 16; ++i) {
            int first = 16, last = -1;
            for (int k = 0; k < 16; ++k) {
                if ((c.rows ? s.pixel(k, i) : s.pixel(i, k)) == kGlyphInk) {
                    first = std::min(first, k);
                    last = k;
                }
            }
            if (last < 0) continue;
            EXPECT_EQ(last - first + 1, extent(s, c.rows, i));
            // `first + last` is twice the run's centre, which avoids half pixels; every run must
            // share the first one's value.
            if (centre < 0) centre = first + last;
            EXPECT_EQ(first + last, centre);
        }
    }
}

}  // namespace
}  // namespace qf
