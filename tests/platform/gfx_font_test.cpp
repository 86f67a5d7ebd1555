/*
 * Tests for the font layer. They check point-to-pixel sizes, the choice of font file for a face
 * name and style, and that Font::get gives one shared font per description. They check text
 * widths, that drawn text stays in its box, blends between background and ink and respects a clip,
 * Windows-1252 to UTF-8 conversion both ways, line wrapping, and text measurement. Fonts come from
 * Font::get as pointers compared by identity, and their widths drive the wrapping and measuring
 * checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gfx/font.h"

namespace qf {
namespace {

using Lines = std::vector<std::string>;

TEST(FontTest, PointSizesBecomeWholePixels) {
    // Every listed size is points × 4 / 3 exactly, for example 8.25 gives 11 and 26.25 gives 35.
    // Zero, negative and NaN sizes all give at least 1 pixel.
    const std::pair<double, int> cases[] = {{8.25, 11}, {9, 12},      {9.75, 13}, {11.25, 15}, {12, 16},
                                            {15.75, 21}, {21.75, 29}, {26.25, 35}, {0, 1},     {-3, 1},
                                            {NAN, 1}};
    for (const auto& [points, pixels] : cases) {
        EXPECT_EQ(pointsToPixels(points), pixels) << points;
    }
}

TEST(FontTest, FaceNamesMapToLiberationFaces) {
    // Unknown names fall back to the sans face. Lower-case names still match, and the bold and
    // italic flags pick the matching file.
    const std::pair<FontDesc, const char*> cases[] = {
        {{"Arial", 9}, "LiberationSans-Regular.ttf"},
        {{"MS Sans Serif", 8.25}, "LiberationSans-Regular.ttf"},
        {{"System", 8.25, true}, "LiberationSans-Bold.ttf"},
        {{"Tahoma", 8.25, false, true}, "LiberationSans-Italic.ttf"},
        {{"verdana", 8.25, true, true}, "LiberationSans-BoldItalic.ttf"},
        {{"Courier New", 9}, "LiberationMono-Regular.ttf"},
        {{"terminal", 9}, "LiberationMono-Regular.ttf"},
        {{"Fixedsys", 9, true}, "LiberationMono-Bold.ttf"},
        {{"Lucida Console", 9}, "LiberationMono-Regular.ttf"},
        {{"Times New Roman", 12}, "LiberationSerif-Regular.ttf"},
        {{"No Such Face", 10}, "LiberationSans-Regular.ttf"},
    };
    for (const auto& [desc, file] : cases) {
        EXPECT_EQ(Font::get(desc)->file().filename(), file) << desc.name;
    }
}

TEST(FontTest, FontsAreSharedPerDescription) {
    // The same description returns the same pointer. Changing any field, including the later flag
    // in the third call, gives a different font.
    const auto a = Font::get({"Arial", 9.75, true});
    EXPECT_EQ(Font::get({"Arial", 9.75, true}), a);
    EXPECT_NE(Font::get({"Arial", 9.75, true, false, true}), a);
    EXPECT_NE(Font::get({"Arial", 9.75}), a);
    // 9.75 points gives 13 pixels, matching the conversion test; the line height is larger than
    // that and the ascent lies inside it.
    EXPECT_EQ(a->pixelSize(), 13);
    EXPECT_GT(a->height(), a->pixelSize());
    EXPECT_GT(a->ascent(), 0);
    EXPECT_LT(a->ascent(), a->height());
}

TEST(FontTest, WidthsGrowWithTextAndBoldness) {
    const auto regular = Font::get({"Arial", 9});
    const auto bold = Font::get({"Arial", 9, true});
    const std::string text = "Klik op deze knop voor het Spelmenu";
    EXPECT_EQ(regular->textWidth(""), 0);
    int last = 0;
    // Each added character, spaces included, must make the width strictly larger.
    for (std::size_t n = 1; n <= text.size(); ++n) {
        const int w = regular->textWidth(text.substr(0, n));
        EXPECT_GT(w, last) << n;
        last = w;
    }
    EXPECT_GT(bold->textWidth(text), regular->textWidth(text));
    EXPECT_GT(Font::get({"Arial", 18})->textWidth(text), regular->textWidth(text));
    // Fixed-width faces give every character the same advance.
    const auto mono = Font::get({"Courier New", 9});
    EXPECT_EQ(mono->textWidth("iii"), mono->textWidth("WWW"));
    // Two bytes measure as two characters, as "ab" does, so these widths are taken per byte rather
    // than as one UTF-8 sequence.
    EXPECT_EQ(mono->textWidth("\xE9\x80"), mono->textWidth("ab"));
}

TEST(FontTest, DrawnTextStaysInItsBoxAndBlends) {
    const Pixel bg = 0x204060;
    const Pixel ink = 0xF0E0D0;
    const auto font = Font::get({"Arial", 9.75, true});
    const std::string text = "Het spel is gepauzeerd";
    Surface s(200, 40, bg);
    font->draw(s, 10, 5, text, ink);
    int inked = 0, full = 0;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const Pixel p = s.pixel(x, y);
            if (p == bg) continue;
            ++inked;
            full += p == ink;
            // Ink may start one column left of the origin and end at the origin plus the text
            // width; rows stay within the font height below y 5.
            EXPECT_GE(x, 9);
            EXPECT_LE(x, 10 + font->textWidth(text));
            EXPECT_GE(y, 5);
            EXPECT_LT(y, 5 + font->height());
            // A blend lies between background and ink in every channel.
            for (int shift : {0, 8, 16}) {
                const int c = (p >> shift) & 0xFF, lo = (bg >> shift) & 0xFF, hi = (ink >> shift) & 0xFF;
                EXPECT_TRUE(c >= std::min(lo, hi) && c <= std::max(lo, hi));
            }
        }
    }
    // Over 100 changed pixels, more than 20 of them pure ink, show the text actually drew and
    // included fully covered pixels.
    EXPECT_GT(inked, 100);
    EXPECT_GT(full, 20);

    // A clip keeps everything else as it was; NUL characters are skipped.
    Surface clipped(200, 40, bg);
    const Rect clip{30, 8, 40, 6};
    // The explicit length of 23 keeps the NUL inside the string. The clipped result matches the
    // unclipped one inside the clip, so the NUL adds no advance and shifts nothing after it.
    font->draw(clipped, 10, 5, std::string("Het spel\0 is gepauzeerd", 23), ink, &clip);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            ASSERT_EQ(clipped.pixel(x, y), clip.contains(x, y) ? s.pixel(x, y) : bg) << x << "," << y;

    // Far outside the surface nothing happens.
    Surface edge(20, 20, bg);
    // Coordinates near the int limits must not wrap around onto the surface.
    font->draw(edge, -2000000000, 2000000000, text, ink);
    font->draw(edge, 2000000000, -5, text, ink);
    EXPECT_EQ(edge, Surface(20, 20, bg));
}

TEST(FontTest, Cp1252RoundTripsThroughUtf8) {
    std::string all;
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    // Every byte value survives the round trip, including those with no Windows-1252 character.
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
    EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(cp1252ToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(cp1252ToUtf8("\x93" "a\x94"), "\xE2\x80\x9C" "a\xE2\x80\x9D");
    // Each invalid or unmappable sequence becomes one '?'. This covers each character of a
    // two-character text, a stray byte, a cut-short sequence and a character outside the basic
    // plane.
    const std::pair<const char*, const char*> back[] = {
        {"\xE2\x82\xAC 5", "\x80 5"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},       // no Windows-1252 form
        {"a\xFF" "b", "a?b"},                      // not UTF-8
        {"\xC0\xAF", "?"},                         // overlong
        {"x\xE2\x82", "x?"},                       // cut short
        {"\xED\xA0\x80", "?"},                     // surrogate
        {"\xF0\x9F\x98\x80!", "?!"},               // outside the plane
    };
    for (const auto& [utf8, cp] : back) {
        EXPECT_EQ(utf8ToCp1252(utf8), cp) << utf8;
    }
}

TEST(FontTest, WrapsAtBlanksBreaksAndLongWords) {
    // A fixed-width face makes widths a count of characters.
    const auto mono = Font::get({"Courier New", 9});
    // With a fixed-width face, widths are multiples of cw, so each case's width is a count of
    // characters.
    const int cw = mono->textWidth("x");
    struct Case {
        const char* text;
        int chars;  // width in characters
        Lines want;
    };
    // A word longer than the width is cut at the width. "abcdefgh ij" at 3 gives abc, def, gh, ij.
    // A width of 0 still puts one character on each line. Carriage return with line feed, a lone
    // carriage return and a lone line feed each end a line, and a final line break leaves an empty
    // last line.
    const Case cases[] = {
        {"", 10, {""}},
        {"aaa bbb ccc", 20, {"aaa bbb ccc"}},
        {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 6, {"aaa", "bbb", "ccc"}},
        {"aaa    bbb", 5, {"aaa", "bbb"}},          // blanks at the break go
        {"a  b", 10, {"a  b"}},                     // inner blanks stay
        {"  aa bb", 10, {"  aa bb"}},               // leading blanks stay
        {"aa bb  ", 10, {"aa bb"}},
        {"abcdefgh ij", 3, {"abc", "def", "gh", "ij"}},
        {"ab cdefgh", 4, {"ab", "cdef", "gh"}},
        {"abc", 0, {"a", "b", "c"}},
        {"one\r\ntwo\rthree\nfour", 20, {"one", "two", "three", "four"}},
        {"a\r\n\r\nb\n", 20, {"a", "", "b", ""}},
        {"aaa bbb\nc", 5, {"aaa", "bbb", "c"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapText(*mono, c.text, c.chars * cw), c.want) << '"' << c.text << "\" at " << c.chars;
    }

    // With a proportional face: every line fits, and the next line's first
    // word would not have fitted on it.
    const auto font = Font::get({"Arial", 9.75, true});
    const std::string text = "Klik op deze knop om een object aan de inventory toe te voegen.";
    // Joining the lines with single spaces gives the text back only because the text has single
    // spaces and no word wider than any of these widths.
    for (int width : {100, 150, 250}) {
        const Lines lines = wrapText(*font, text, width);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(font->textWidth(lines[i]), width) << lines[i];
            if (i + 1 < lines.size()) {
                const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
                EXPECT_GT(font->textWidth(lines[i] + " " + next), width);
            }
            joined += (i ? " " : "") + lines[i];
        }
        EXPECT_EQ(joined, text);
    }
}

TEST(FontTest, MeasuresLinesAndWrappedText) {
    const auto font = Font::get({"Arial", 8.25});
    // Empty text still takes one line of height and has width 0.
    EXPECT_EQ(measureText(*font, ""), (TextSize{0, font->height()}));
    // Three lines separated by different line breaks are three heights tall, and as wide as the
    // widest line.
    EXPECT_EQ(measureText(*font, "ab\r\ncdef\nx"), (TextSize{font->textWidth("cdef"), 3 * font->height()}));
    const std::string text = "Het spel is gepauzeerd";
    const int width = std::max(font->textWidth("Het spel is"), font->textWidth("gepauzeerd"));
    // The wrapped width is the widest line, not the width limit, which here equals the wider of
    // the two lines.
    EXPECT_EQ(measureWrappedText(*font, text, width), (TextSize{width, 2 * font->height()}));
    // A word wider than the width is cut: "gepauzeerd" takes two lines.
    EXPECT_EQ(measureWrappedText(*font, text, font->textWidth("Het spel is")).height, 3 * font->height());
}

}  // namespace
}  // namespace qf
