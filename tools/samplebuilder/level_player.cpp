// The player's ten animation strips.
#include <algorithm>

#include "platform/gfx/raster.h"
#include "tools/samplebuilder/level_art.h"
#include "tools/samplebuilder/level_people.h"

namespace qf::sample {

namespace {

// Maps an animation index (0 walk, 1 run, 2 stand, 3 take, any other value talk) and a cell to a
// pose; fields not set keep the ProfilePose defaults.
ProfilePose poseOf(int animation, int cell, int cells) {
    ProfilePose p;
    switch (animation) {
        case 0:  // walk: one stride of the cycle per cell
            // The cells share one full cycle evenly and never reach 360, so the strip loops: with
            // 8 cells, cell 2 gets phase 90.
            p.legPhase = 360.0 * cell / cells;
            p.legSwing = 18;
            p.kneeBend = 40;
            p.armSwing = 22;
            p.elbow = 14;
            p.lean = 3;
            break;
        case 1:  // run: longer strides, bent arms, leaning forward
            p.legPhase = 360.0 * cell / cells;
            p.legSwing = 20;
            p.kneeBend = 50;
            p.armSwing = 10;
            p.elbow = 48;
            p.lean = 8;
            break;
        case 2:  // stand: cell 0 after a walk, 1 at rest, 2 a blink
            p.legPhase = 90;
            p.legSwing = cell == 0 ? 0 : 4;
            p.elbow = cell == 0 ? 6 : 12;
            p.blink = cell == 2;
            break;
        case 3:  // take: bend down, reach, bring it up
            p.legPhase = 90;
            p.legSwing = 3;
            // Take runs cell 0 upright, 1 half down, 2 deepest, 3 rising with the hand lifted;
            // cells beyond 3 fall back to the cell 0 values.
            p.crouch = cell == 1 ? 12 : (cell == 2 ? 26 : (cell == 3 ? 6 : 0));
            p.lean = cell == 1 ? 12 : (cell == 2 ? 24 : (cell == 3 ? 5 : 0));
            p.reach = cell == 1 ? 0.5 : (cell == 2 ? 1.0 : 0.0);
            p.lift = cell == 3 ? 1.0 : 0.0;
            break;
        default:  // talk: the mouth and the hand move
            p.legPhase = 90;
            p.legSwing = 4;
            p.elbow = 12;
            // Cell 0 keeps the mouth closed, cell 2 opens it wide, and every other cell leaves it
            // open.
            p.mouth = cell == 0 ? 0 : (cell == 2 ? 2 : 1);
            p.gesture = cell == 1 ? 0.3 : (cell == 2 ? 0.9 : (cell == 3 ? 0.6 : 0.0));
            break;
    }
    return p;
}

Surface mirrored(const Surface& s, int cellWidth) {
    Surface out(s.width(), s.height());
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            // Each cell is flipped on its own, so cell order stays and only the figures turn. With
            // cellWidth 100, x 130 reads source x 169.
            const int cellLeft = x / cellWidth * cellWidth;
            out.row(y)[x] = s.pixel(cellLeft + cellWidth - 1 - (x - cellLeft), y);
        }
    }
    return out;
}

}  // namespace

// Strips 0–4 and 5–9 repeat the same five animations; k modulo 5 picks the cell count.
int playerStripCells(const PlayerDescription& player, int k) {
    switch (k % 5) {
        case 0: return player.walkCells;
        case 1: return player.runCells;
        case 2: return player.standCells;
        case 3: return player.takeCells;
        default: return player.talkCells;
    }
}

void playerStripGrid(const PlayerDescription& player, int k, int& columns, int& rows) {
    const int cells = playerStripCells(player, k);
    // Columns are at least 1 and never more than the cells. With 7 cells and 4 columns there are 2
    // rows, the last one partly empty. Zero cells give 0 rows.
    columns = std::max(1, std::min(player.columns, cells));
    rows = (cells + columns - 1) / columns;
}

Figure paintPlayerStrip(const PlayerDescription& player, int k) {
    const int cells = playerStripCells(player, k);
    int columns = 0;
    int rows = 0;
    playerStripGrid(player, k, columns, rows);
    // The mask starts at 0 and the picture starts white, so empty grid slots stay masked out.
    Figure strip{Surface(columns * kPlayerCellWidth, rows * kPlayerCellHeight, 0),
                 Surface(columns * kPlayerCellWidth, rows * kPlayerCellHeight, rgb(255, 255, 255))};
    for (int cell = 0; cell < cells; ++cell) {
        Canvas c(kPlayerCellWidth, kPlayerCellHeight, Canvas::Kind::Figure);
        // A boot reaches further forward than back: the figure stands a
        // little left of the cell's middle.
        drawVindu(c, kPlayerCellWidth / 2.0 - 2, kPlayerCellHeight - 2, 1.0, poseOf(k % 5, cell, cells));
        const Figure f = c.figure();
        // Cells are laid out row by row, left to right.
        const int x = cell % columns * kPlayerCellWidth;
        const int y = cell / columns * kPlayerCellHeight;
        blit(strip.picture, x, y, f.picture, f.picture.bounds());
        blit(strip.mask, x, y, f.mask, f.mask.bounds());
    }
    // Strips 5 and up are mirrored copies of 0–4.
    if (k >= 5) {
        strip.picture = mirrored(strip.picture, kPlayerCellWidth);
        strip.mask = mirrored(strip.mask, kPlayerCellWidth);
    }
    return strip;
}

}  // namespace qf::sample
