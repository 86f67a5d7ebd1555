// The setup program's own pictures, painted by code (compiled into QFSetup
// through art/setup_art.h).
#pragma once

#include "platform/gfx/surface.h"

namespace qf::art {

inline constexpr int kWalkCellWidth = 110;
inline constexpr int kWalkCellHeight = 265;

// One step of the walking figure, phase 0 to 7 of a stride, facing right,
// on `background`, in a cell of kWalkCellWidth x kWalkCellHeight.
Surface paintWalkingCell(int phase, Pixel background);
// The walking figure strip: 440 x 530, 2 rows of 4 cells, phase 0 to 7
// row by row, on white.
Surface paintWalkingStrip();
// The sound test's icon: 32 x 32, a loudspeaker with sound waves.
Surface paintSoundIcon();

}  // namespace qf::art
