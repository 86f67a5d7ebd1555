/*
 * Resolves font descriptions to TrueType faces through SDL_ttf, measures them and draws
 * Windows-1252 text onto surfaces. Font::get maps a face name to one of three families and picks
 * the file for its bold and italic style. It caches each Font for the life of the process and
 * initialises SDL_ttf before any face is opened. Each Font measures every character's advance up
 * front and renders glyph images on first use as 8-bit coverage. draw places glyphs by summing
 * advances and blends them into the surface.
 */
#include "platform/gfx/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "platform/gfx/clip_box.h"
#include "platform/gfx/cp1252.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"

#ifndef QF_FONT_DIR
#define QF_FONT_DIR "/usr/share/fonts/truetype/liberation"
#endif

namespace qf {

struct Font::Handle {
    TTF_Font* font = nullptr;
    ~Handle() {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
};

namespace {

enum class Family { Sans, Mono, Serif };

// Names must match whole, ignoring ASCII case, so "Courier New Bold" falls through to Sans.
Family familyOf(std::string_view name) {
    for (const char* mono : {"courier new", "courier", "fixedsys", "terminal", "lucida console"}) {
        if (asciiEqualsNoCase(name, mono)) return Family::Mono;
    }
    if (asciiEqualsNoCase(name, "times new roman")) return Family::Serif;
    return Family::Sans;  // Arial, MS Sans Serif, Tahoma, Verdana, System and any other
}

std::filesystem::path faceFile(Family family, bool bold, bool italic) {
    // Indexed by Family, so the two must keep the same order; Mono, bold, upright gives
    // LiberationMono-Bold.ttf.
    static constexpr std::array<const char*, 3> kFamilies = {"Sans", "Mono", "Serif"};
    const char* style = bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular");
    return std::filesystem::path(QF_FONT_DIR) /
           (std::string("Liberation") + kFamilies[static_cast<std::size_t>(family)] + "-" + style + ".ttf");
}

void initTtf() {
    // The static is set once; a failed initialisation is remembered and every later call raises
    // again without retrying.
    static const bool ok = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ok) {
        raiseError(kErrInvalidCall, std::string("TTF_Init: ") + TTF_GetError());
    }
}

}  // namespace

int pointsToPixels(double points) {
    if (!std::isfinite(points) || points <= 0) {
        return 1;
    }
    // 96 pixels per inch over 72 points: 12 points give 16 pixels, and 10 points give 13.33,
    // rounded to 13.
    return static_cast<int>(std::clamp(std::lround(points * 96.0 / 72.0), 1L, 1000L));
}

std::shared_ptr<const Font> Font::get(const FontDesc& desc) {
    static std::mutex mutex;
    static std::vector<std::shared_ptr<const Font>> cache;
    const std::lock_guard<std::mutex> lock(mutex);
    // A linear search under the mutex; fonts are never removed, so every equal description shares
    // one Font.
    for (const auto& f : cache) {
        if (f->desc() == desc) return f;
    }
    initTtf();
    std::error_code ec;
    std::filesystem::path file = faceFile(familyOf(desc.name), desc.bold, desc.italic);
    if (!std::filesystem::exists(file, ec)) {
        // A missing family file falls back to the sans face of the same style; only when that too
        // is missing does 53 follow.
        file = faceFile(Family::Sans, desc.bold, desc.italic);
        if (!std::filesystem::exists(file, ec)) {
            raiseError(kErrFileNotFound);
        }
    }
    std::shared_ptr<const Font> font(new Font(desc, file, pointsToPixels(desc.size)));
    cache.push_back(font);
    return font;
}

Font::Font(FontDesc desc, std::filesystem::path file, int pixelSize)
    : desc_(std::move(desc)), file_(std::move(file)), pixelSize_(pixelSize), handle_(std::make_unique<Handle>()) {
    // At 72 dots per inch a size in points is a size in pixels.
    handle_->font = TTF_OpenFontDPI(file_.c_str(), pixelSize_, 72, 72);
    if (handle_->font == nullptr) {
        raiseError(kErrInvalidCall, std::string("TTF_OpenFont: ") + TTF_GetError());
    }
    TTF_Font* f = handle_->font;
    // Turning kerning off keeps text width the plain sum of per-character advances, which
    // textWidth and draw rely on.
    TTF_SetFontKerning(f, 0);
    int style = TTF_STYLE_NORMAL;
    if (desc_.underline) style |= TTF_STYLE_UNDERLINE;
    if (desc_.strikethrough) style |= TTF_STYLE_STRIKETHROUGH;
    TTF_SetFontStyle(f, style);
    height_ = TTF_FontHeight(f);
    ascent_ = TTF_FontAscent(f);
    for (int c = 1; c < 256; ++c) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(f, cp1252ToCodePoint(static_cast<unsigned char>(c)), &minx, &maxx, &miny, &maxy,
                               &advance) == 0) {
            advance_[c] = advance;
            // Only a negative left bearing is kept, so a glyph image is shifted left of the pen
            // but never right.
            left_[c] = std::min(minx, 0);
        }
    }
    glyphs_.resize(256);
}

const Font::GlyphImage& Font::glyph(unsigned char c) const {
    GlyphImage& g = glyphs_[c];
    if (g.ready) {
        return g;
    }
    // Marked ready before rendering, so a glyph that fails to render stays empty and is not tried
    // again.
    g.ready = true;
    // A glyph rendered alone starts at its left edge when that lies left
    // of the pen, else at the pen.
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(handle_->font, cp1252ToCodePoint(c), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        return g;
    }
    SDL_Surface* argb = rendered;
    // In ARGB8888 the top byte of each 32-bit pixel is alpha, read below as coverage.
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (argb == nullptr) {
            return g;
        }
    }
    g.left = left_[c];
    g.width = argb->w;
    g.height = argb->h;
    g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    for (int y = 0; y < g.height; ++y) {
        // Rows are stepped by pitch in bytes, which may exceed width times four.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < g.width; ++x) {
            g.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    SDL_FreeSurface(argb);
    return g;
}

Font::~Font() = default;

int Font::textWidth(std::string_view cp1252) const {
    int w = 0;
    for (char c : cp1252) w += advance_[static_cast<unsigned char>(c)];
    return w;
}

void Font::draw(Surface& s, int x, int y, std::string_view cp1252, Pixel color, const Rect* clip) const {
    const Box visible = visibleBox(s, clip);
    if (visible.empty()) {
        return;
    }
    const Pixel cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    std::int64_t pen = x;
    for (char ch : cp1252) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0) {
            continue;
        }
        const GlyphImage& g = glyph(c);
        const std::int64_t gx = pen + g.left;
        pen += advance_[c];
        const Box area = Box{gx, y, gx + g.width, std::int64_t{y} + g.height}.intersect(visible);
        for (auto py = area.y0; py < area.y1; ++py) {
            // Starts at glyph row py - y and skips the columns clipped away on the left.
            const std::uint8_t* cov = g.coverage.data() + (py - y) * g.width + (area.x0 - gx);
            Pixel* dst = s.row(static_cast<int>(py));
            for (auto px = area.x0; px < area.x1; ++px) {
                const Pixel a = *cov++;
                if (a == 0) continue;
                Pixel& d = dst[px];
                if (a == 255) {
                    d = color & 0x00FFFFFF;
                    continue;
                }
                const Pixel dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
                // Rounded blend per channel: colour 255 over 0 at a = 128 gives (32640 + 127) /
                // 255 = 128. The top byte of the result is always 0.
                d = (((cr * a + dr * (255 - a) + 127) / 255) << 16) | (((cg * a + dg * (255 - a) + 127) / 255) << 8) |
                    ((cb * a + db * (255 - a) + 127) / 255);
            }
        }
    }
}

}  // namespace qf
