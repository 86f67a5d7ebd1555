// Text: fonts by the names the windows ask for, drawn with TrueType faces.
//
// The windows name classic faces ("Arial", "MS Sans Serif", "Courier New",
// "Terminal" ...); each maps to one of the Liberation faces: the sans face
// for the proportional ones, the mono face for the fixed-width ones, the
// serif face for "Times New Roman". Sizes are points at 96 dots per inch,
// rounded to whole pixels (8.25 points are 11 pixels). Bold and italic use
// the bold and italic faces; underline and strikethrough are drawn with
// the text.
//
// Texts are Windows-1252 bytes, as everywhere in the engine; they become
// UTF-8 only here, at the font. A text is drawn on one line: line breaks
// are the business of wrapText and displayLines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/surface.h"

namespace qf {

struct FontDesc {
    std::string name = "MS Sans Serif";
    double size = 8.25;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    bool operator==(const FontDesc&) const = default;
};

// Points at 96 dots per inch to whole pixels of the em square, at least 1.
int pointsToPixels(double points);

class Font {
public:
    // The font for a desc, opened once and shared; the same desc gives the
    // same object. A face whose file is missing falls back to the sans
    // face; when that is missing too, raises 53.
    static std::shared_ptr<const Font> get(const FontDesc& desc);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontDesc& desc() const { return desc_; }
    const std::filesystem::path& file() const { return file_; }
    int pixelSize() const { return pixelSize_; }

    int height() const { return height_; }  // one line, in pixels
    int ascent() const { return ascent_; }  // from the top of a line to the baseline

    // The advance of the text: the sum of its characters' advances.
    int textWidth(std::string_view cp1252) const;

    // Draws the text with the top of its line at y, blending the glyphs'
    // coverage in `color` over what is there (the background shows
    // through). Each character moves the pen by its advance, without
    // kerning, so the text covers textWidth() pixels (a slanted or
    // overhanging glyph may reach a pixel or two beyond). NUL characters
    // are skipped.
    void draw(Surface& s, int x, int y, std::string_view cp1252, Pixel color, const Rect* clip = nullptr) const;

private:
    struct Handle;
    // The coverage of one character's glyph (0..255), placed `left` pixels
    // from the pen, the top row at the top of the line.
    struct GlyphImage {
        bool ready = false;
        int left = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;
    };

    Font(FontDesc desc, std::filesystem::path file, int pixelSize);
    const GlyphImage& glyph(unsigned char c) const;

    FontDesc desc_;
    std::filesystem::path file_;
    int pixelSize_ = 0;
    int height_ = 0;
    int ascent_ = 0;
    int advance_[256] = {};
    int left_[256] = {};
    std::unique_ptr<Handle> handle_;
    mutable std::vector<GlyphImage> glyphs_;  // rendered on first use
};

// Windows-1252 to UTF-8 and back. The five bytes that code page leaves
// undefined map to the control characters of the same value, so that every
// byte survives a round trip. Characters without a Windows-1252 form, and
// bytes that are not valid UTF-8, become "?".
std::string cp1252ToUtf8(std::string_view cp1252);
std::string utf8ToCp1252(std::string_view utf8);

// The lines a text shows: CR LF, a lone CR and a lone LF each start a new
// line, so a text that ends in a break shows an empty last line, and an
// empty text one empty line.
std::vector<std::string> displayLines(std::string_view text);

// Word wrap as labels do it: lines break at CR/LF and, where a line would
// grow wider than `width`, at the blanks between words (the blanks at a
// break are dropped). A word wider than `width` on its own is broken
// between characters; every line holds at least one character.
std::vector<std::string> wrapText(const Font& font, std::string_view text, int width);

struct TextSize {
    int width = 0;
    int height = 0;

    bool operator==(const TextSize&) const = default;
};

// The size of a multi-line text: its widest line by the number of lines
// (an empty text is one empty line).
TextSize measureText(const Font& font, std::string_view text);

// The size of a text wrapped to `width` (see wrapText).
TextSize measureWrappedText(const Font& font, std::string_view text, int width);

}  // namespace qf
