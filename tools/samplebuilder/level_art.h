// The painters of a sample part's pictures, chosen by the names the
// description gives ("paint = square"):
//
//   object frames   paintObjectFrame: a figure and its mask
//   backgrounds     paintScene: a screen's or close-up's 700 x 500 picture
//                   and, for screens, the walk-behind mask; the scenery is
//                   placed at the slots of the objects it frames
//   strip pages     paintStripPage: 800 x 600, dark along the bottom where
//                   the subtitles run
//   loading         paintLoadingPicture: the backdrop's level picture with
//                   the well of its progress bar
//
// An unknown painter raises 5 naming the place in the sources. Everything
// is deterministic.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "tools/samplebuilder/description.h"
#include "tools/samplebuilder/level_canvas.h"
#include "tools/samplebuilder/level_description.h"

namespace qf::sample {

// The names every painter kind knows, for the checker.
const std::vector<std::string>& objectPainters();
const std::vector<std::string>& scenePainters();
const std::vector<std::string>& stripPainters();

// Frame `frame` (0 to frames - 1) of an object's pictures, of its size.
Figure paintObjectFrame(const LevelObject& object, int frame);

struct ScenePictures {
    Surface background;
    Surface mask;  // empty when the screen has none
};

ScenePictures paintScene(const LevelDescription& level, const LevelScreen& screen);

Surface paintStripPage(const StripPageDescription& page);

Surface paintLoadingPicture(const DescriptionSection& section);

// The player's strip k (0 to 9: walk, run, stand, take, talk facing right,
// then the same facing left): its cells of 110 x 265 in rows of
// `columns`, and the mask of the whole strip.
inline constexpr int kPlayerCellWidth = 110;
inline constexpr int kPlayerCellHeight = 265;
int playerStripCells(const PlayerDescription& player, int k);
// The grid of strip k: columns and rows.
void playerStripGrid(const PlayerDescription& player, int k, int& columns, int& rows);
Figure paintPlayerStrip(const PlayerDescription& player, int k);

// The bar of the loading picture: picProg lies at (15, 520), 720 x 19.
inline constexpr Rect kLoadingBar{15, 520, 720, 19};

}  // namespace qf::sample
