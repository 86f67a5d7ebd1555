/*
 * Paints the sample's interface pictures from described sections. paintPicture reads a section's
 * size and its "paint" key and hands both to one of ten painters. Each painter builds a Surface
 * from the shared helpers (well, board, parchment) and the art kit, passing its own fixed seed to
 * the texture calls. paintScenery and paintGameName also serve outside the painters, and the two
 * credits functions paint the parts that the credits roller moves.
 */
#include "tools/samplebuilder/pictures.h"

#include <cmath>
#include <vector>

#include "art/paint/engine_pictures.h"
#include "art/paint/paint_kit.h"
#include "platform/gfx/raster.h"
#include "platform/runtime/error.h"

namespace qf::sample {

using namespace qf::art;

namespace {

constexpr Pixel kBlack = rgb(0, 0, 0);
constexpr Pixel kGold = rgb(0xF0, 0xC8, 0x70);
constexpr Pixel kDeepGold = rgb(0xB0, 0x78, 0x30);
constexpr Pixel kWoodDark = rgb(86, 65, 50);
constexpr Pixel kWood = rgb(128, 92, 64);
constexpr Pixel kParchment = rgb(225, 208, 198);
constexpr Pixel kParchmentDark = rgb(207, 180, 160);
constexpr Pixel kInk = rgb(60, 45, 34);
constexpr Pixel kLight = rgb(238, 214, 190);
constexpr Pixel kShadow = rgb(40, 28, 20);

const FontDesc kHeading{"Times New Roman", 14.25, true, true};
const FontDesc kSmall{"Arial", 8.25, true};

// A sunken box where a list or a text box will lie.
void well(Surface& s, const Rect& r) {
    // The bevel lies 2 pixels outside r and gets its colours in the opposite order to board's
    // raised edge, so the fill looks sunken.
    s.fillRect(r, rgb(217, 194, 181));
    bevel(s, {r.x - 2, r.y - 2, r.w + 4, r.h + 4}, kShadow, kLight, 2);
}

// A wooden board with a bevelled edge.
void board(Surface& s, std::uint32_t seed, Pixel base = kWood) {
    wood(s, s.bounds(), base, seed);
    bevel(s, s.bounds(), shade(base, 1.35), shade(base, 0.45), 3);
    // A thin darker line runs 5 pixels inside each edge, within the 3-pixel bevel.
    drawRect(s, {5, 5, s.width() - 10, s.height() - 10}, Pen{shade(base, 0.6)});
}

// A parchment sheet: light, with a slightly darker border and flecks.
void parchment(Surface& s, const Rect& r, std::uint32_t seed) {
    verticalGradient(s, r, kParchment, kParchmentDark);
    Scatter scatter(seed);
    // There is one fleck per 90 pixels of area, so the 221×60 emblem sheet gets 147. Each fleck
    // darkens a random pixel to 93%, and a pixel may be hit more than once.
    for (int i = 0; i < r.w * r.h / 90; ++i) {
        const int x = r.x + scatter.below(r.w);
        const int y = r.y + scatter.below(r.h);
        s.setPixel(x, y, shade(s.pixel(x, y), 0.93));
    }
    drawRect(s, r, Pen{kDeepGold, 2});
}

Surface title(const DescriptionSection& d, int w, int h) {
    Surface s(w, h, kBlack);
    paintScenery(s, 0);
    // The name is centred at w/2 with its top at h/8 and a size of 54 points; the subtitle band
    // starts 92 pixels below that top.
    paintGameName(s, ansi(d.get("text")), w / 2, h / 8, 54);
    if (d.has("subtitle")) {
        drawCentredText(s, FontDesc{"Times New Roman", 15.75, true, true}, {0, h / 8 + 92, w, 30},
                        ansi(d.get("subtitle")), kLight, kShadow);
    }
    if (d.has("hint")) {
        drawCentredText(s, FontDesc{"Arial", 9.75, true}, {0, h - 34, w, 20}, ansi(d.get("hint")),
                        rgb(200, 190, 210), kBlack, 1);
    }
    return s;
}

Surface mainMenu(const DescriptionSection& d, int w, int h) {
    Surface s(w, h, kBlack);
    paintScenery(s, 40);
    // The scenery dimmed a little so that the panels stand out.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) s.setPixel(x, y, shade(s.pixel(x, y), 0.7));
    }
    paintGameName(s, ansi(d.get("text")), w / 2, 40, 40);
    // The board behind the five menu buttons, and the info text's plaque.
    Surface buttons(241, 286);
    // The boards go to fixed places, (10,304) and (296,440), whatever w and h are.
    board(buttons, 11);
    blit(s, 10, 304, buttons, buttons.bounds());
    Surface plaque(473, 126);
    board(plaque, 12, kWoodDark);  // dark, under the white info text
    blit(s, 296, 440, plaque, plaque.bounds());
    return s;
}

Surface loadGame(const DescriptionSection& d, int w, int h) {
    Surface s(w, h);
    board(s, 21);
    drawText(s, kSmall, 37, 8, ansi(d.get("text")), kLight);
    well(s, {37, 27, 352, 206});
    // The place of the thumbnail-free right half: a carved emblem between
    // the buttons.
    parchment(s, {475, 125, 221, 60}, 22);
    // When the section has no emblem key, a fixed name is used instead.
    drawCentredText(s, kHeading, {475, 125, 221, 60}, ansi(d.get("emblem", "Quillory Fable")), kInk);
    return s;
}

Surface spelMenu(const DescriptionSection& d, int w, int h) {
    Surface s(w, h);
    board(s, 31);
    // The emblem column left of the buttons.
    verticalGradient(s, {12, 12, 50, 190}, shade(kWood, 0.7), shade(kWood, 0.5));
    drawRect(s, {12, 12, 50, 190}, Pen{kDeepGold});
    fillCircle(s, 37, 60, 18, kDeepGold);
    fillCircle(s, 37, 60, 15, kWoodDark);
    drawCentredText(s, FontDesc{"Times New Roman", 12, true, true}, {19, 42, 36, 36}, "QF", kGold);
    const std::string word = ansi(d.get("text"));
    // The word runs down the column one character per 13-pixel row from y=90. An 8-letter word
    // ends at 194, inside the column that ends at 202.
    for (std::size_t i = 0; i < word.size(); ++i) {
        drawCentredText(s, kSmall, {12, 90 + static_cast<int>(i) * 13, 50, 13}, word.substr(i, 1), kLight);
    }
    // A gold rule at y=207 divides the emblem area from the rest, running from x=12 to w-13.
    drawLine(s, 12, 207, w - 13, 207, Pen{kDeepGold});
    return s;
}

Surface saveGame(const DescriptionSection& d, int w, int h) {
    Surface s(w, h, rgb(128, 128, 128));
    parchment(s, s.bounds(), 41);
    drawText(s, kSmall, 17, 3, ansi(d.get("text")), kInk);
    well(s, {17, 19, 243, 138});
    well(s, {16, 172, 172, 22});
    return s;
}

Surface pauzed(const DescriptionSection& /*d*/, int w, int h) {
    Surface s(w, h);
    board(s, 51);
    // A dark field under the window's white text.
    verticalGradient(s, {88, 15, 294, 120}, shade(kWoodDark, 0.8), shade(kWoodDark, 0.45));
    bevel(s, {86, 13, 298, 124}, kShadow, shade(kWood, 1.3), 2);
    // A pause sign on a round plaque.
    fillCircle(s, 47, 74, 28, kDeepGold);
    fillCircle(s, 47, 74, 25, kWoodDark);
    // The two bars span x 36 to 44 and 51 to 59, which places the pause sign about the plaque's
    // centre at x=47.
    s.fillRect({36, 60, 8, 29}, kGold);
    s.fillRect({51, 60, 8, 29}, kGold);
    return s;
}

Surface saving(const DescriptionSection& d, int w, int h) {
    Surface s(w, h);
    board(s, 61);
    parchment(s, {14, 14, w - 28, 104}, 62);
    drawCentredText(s, FontDesc{"Times New Roman", 18, true, true}, {14, 14, w - 28, 104}, ansi(d.get("text")),
                    kInk, rgb(200, 170, 140), 1);
    bevel(s, {18, 129, 263, 24}, kShadow, kLight, 2);
    return s;
}

Surface inventory(const DescriptionSection& /*d*/, int w, int h) {
    Surface s(w, h);
    // There are two square tiles of side h placed side by side: tile 0 at x=0 is dark and
    // bevelled, tile 1 at x=h is light with a gold frame. Together they fill the first 2h columns.
    for (int tile = 0; tile < 2; ++tile) {
        Surface t(h, h);
        wood(t, t.bounds(), tile == 0 ? shade(kWoodDark, 0.9) : shade(kWood, 1.1), 71 + tile);
        if (tile == 0) {
            bevel(t, t.bounds(), shade(kWoodDark, 1.4), shade(kWoodDark, 0.5), 2);
        } else {
            drawRect(t, t.bounds(), Pen{kGold, 3});
            drawRect(t, {3, 3, h - 6, h - 6}, Pen{kDeepGold});
        }
        blit(s, tile * h, 0, t, t.bounds());
    }
    return s;
}

Surface itemsBox(const DescriptionSection& /*d*/, int w, int h) {
    Surface s(w, h);
    board(s, 81);
    well(s, {12, 12, 250, 155});
    return s;
}

Surface sideBars(const DescriptionSection& /*d*/, int w, int h) {
    Surface s(w, h);
    wood(s, s.bounds(), kWoodDark, 91);
    bevel(s, s.bounds(), shade(kWoodDark, 1.5), shade(kWoodDark, 0.5), 2);
    // Carved grooves between the button places, and a knot in the middle.
    for (int y : {95, 300, 510}) {
        drawLine(s, 6, y, w - 7, y, Pen{shade(kWoodDark, 0.55)});
        drawLine(s, 6, y + 1, w - 7, y + 1, Pen{shade(kWoodDark, 1.35)});
    }
    // The knot is two nested ellipses centred on w/2: an outer one of 18×26 from y=190 and an
    // inner one of 10×14 from y=196.
    fillEllipse(s, {w / 2 - 9, 190, 18, 26}, shade(kWoodDark, 0.7));
    fillEllipse(s, {w / 2 - 5, 196, 10, 14}, shade(kWoodDark, 0.5));
    return s;
}

}  // namespace

void paintScenery(Surface& s, double pan) {
    const int w = s.width();
    const int h = s.height();
    nightSky(s, s.bounds(), rgb(8, 10, 40), rgb(120, 70, 90), w * h / 1500, 7);
    // The moon's radius is h/18 but never less than 8.
    moon(s, w * 7 / 8 - static_cast<int>(pan * 0.1), h / 7, std::max(8, h / 18), rgb(245, 240, 215), rgb(20, 20, 60));
    hills(s, s.bounds(), h * 62 / 100, h / 20.0, w / 1.3, pan * 0.004, rgb(46, 40, 80));
    const int towerX = w / 5 - static_cast<int>(pan * 0.4);
    tower(s, towerX, h * 71 / 100, std::max(8, w / 28), h / 5, rgb(36, 30, 56), rgb(60, 30, 50), rgb(250, 200, 110));
    hills(s, s.bounds(), h * 72 / 100, h / 16.0, w / 1.7, 1.3 + pan * 0.008, rgb(28, 40, 48));
    hills(s, s.bounds(), h * 84 / 100, h / 24.0, w / 2.3, 2.1 + pan * 0.014, rgb(14, 24, 22));
}

void paintGameName(Surface& s, std::string_view name, int centreX, int top, double points) {
    const FontDesc font{"Times New Roman", points, true, true};
    const auto f = Font::get(font);
    const int width = f->textWidth(name);
    const int x = centreX - width / 2;
    // The letters in gold: drawn on their own, then coloured row by row.
    Surface letters(width + 8, f->height() + 4, 0);
    f->draw(letters, 2, 0, name, rgb(255, 255, 255));
    for (int dy = 1; dy <= 4; ++dy) f->draw(s, x + dy, top + dy, name, shade(kShadow, 1.0 - dy * 0.15));
    for (int y = 0; y < letters.height(); ++y) {
        // The gold runs from pale at the top row to deep gold at the bottom; halfway down it is an
        // even mix.
        const Pixel colour = mix(rgb(255, 236, 170), kDeepGold, static_cast<double>(y) / letters.height());
        for (int lx = 0; lx < letters.width(); ++lx) {
            // Because the text is white on zero, the low byte gives each pixel's coverage, and the
            // gold is blended in by that much.
            const double cover = (letters.pixel(lx, y) & 0xFF) / 255.0;
            if (cover > 0) s.setPixel(x - 2 + lx, top + y, mix(s.pixel(x - 2 + lx, top + y), colour, cover));
        }
    }
}

Surface paintCreditsHeader(std::string_view text, int width, int height) {
    Surface s(width, height, kBlack);
    // The roller moves a header 3 pixels a step without clearing behind
    // it: 3 black rows above and below the plate wipe its trail.
    const Rect plate{0, 3, width, height - 6};
    // The gradient sits 4 pixels inside the plate, clear of its 2-pixel bevel.
    verticalGradient(s, {4, 7, width - 8, height - 14}, rgb(70, 48, 30), rgb(30, 20, 12));
    bevel(s, plate, kDeepGold, rgb(60, 38, 18), 2);
    drawCentredText(s, FontDesc{"Times New Roman", 20.25, true, true}, plate, text, kGold, kBlack, 2);
    return s;
}

Surface paintCreditsItem(std::string_view text, int width, int height) {
    Surface s(width, height, kBlack);
    // A band that fades out to both sides, so the halves meet softly.
    for (int x = 0; x < width; ++x) {
        // The band's strength is the distance to the nearer side over a quarter of the width,
        // capped at 1. At width 400, x=50 gives 0.5, and full colour holds from x=100 to 299. The
        // band covers rows 6 to height-7.
        const double edge = std::min(x, width - 1 - x) / (width * 0.25);
        s.fillRect({x, 6, 1, height - 12}, mix(kBlack, rgb(40, 30, 46), std::min(1.0, edge)));
    }
    drawCentredText(s, FontDesc{"Arial", 15.75, true}, s.bounds(), text, rgb(235, 225, 240), kBlack, 2);
    return s;
}

Surface paintPicture(const DescriptionSection& d) {
    int w = 0;
    int h = 0;
    // Width and height both come from the section's "size" key.
    d.size("size", w, h);
    const std::string& painter = d.get("paint");
    // Painter names are matched exactly. An unknown name goes to d.fail with the name quoted.
    if (painter == "title") return title(d, w, h);
    if (painter == "mainmenu") return mainMenu(d, w, h);
    if (painter == "loadgame") return loadGame(d, w, h);
    if (painter == "spelmenu") return spelMenu(d, w, h);
    if (painter == "savegame") return saveGame(d, w, h);
    if (painter == "pauzed") return pauzed(d, w, h);
    if (painter == "saving") return saving(d, w, h);
    if (painter == "inventory") return inventory(d, w, h);
    if (painter == "itemsbox") return itemsBox(d, w, h);
    if (painter == "sidebars") return sideBars(d, w, h);
    d.fail("unknown painter \"" + painter + "\"");
}

}  // namespace qf::sample
