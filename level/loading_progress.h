// The progress bar of the level-loading screen: frmBack.picProg inside the
// loading picture, filled from the left with frmBack.picFlood's picture.
//
// A load fixes its number of steps first (SetProgressTotal); every stage
// then advances the position and paints the bar up to it. The bar's full
// width is ProgressTotal steps, so a load that takes fewer steps than it
// counted ends short of the right edge, and one that takes more fills the
// bar early; slices past the right edge paint nothing.
#pragma once

#include <cstdint>

namespace qf {

// The steps of this load and the steps done so far.
extern std::int32_t ProgressTotal;
extern std::int32_t ProgressPosition;

// Sets ProgressTotal and scales picProg and picFlood to it; the position
// goes back to 0.
void SetProgressTotal(std::int32_t total);

// Adds `steps` to the position and copies the slice of the full bar from
// steps + 1 steps before the position up to it onto picProg (each slice also
// repaints the step before it).
void AdvanceProgress(std::int32_t steps);

// Clears the bar back to its empty picture: it is narrowed to 2 pixels,
// cleared, shown and repainted, and given its width back.
void ClearProgressBar();

}  // namespace qf
