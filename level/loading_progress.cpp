/*
 * Keeps the load's step counters and paints frmBack.picProg from picFlood's picture.
 * SetProgressTotal has to run first, because it zeroes the position and scales both boxes to the
 * total; only then do the slice coordinates of AdvanceProgress land on the right part of the bar.
 */
#include "level/loading_progress.h"

#include "core/frm_back.h"

namespace qf {

std::int32_t ProgressTotal = 0;
std::int32_t ProgressPosition = 0;

void SetProgressTotal(std::int32_t total) {
    ProgressTotal = total;
    ProgressPosition = 0;
    frmBack.picProg.setScaleWidth(static_cast<float>(total));
    frmBack.picFlood.setScaleWidth(static_cast<float>(total));
}

void AdvanceProgress(std::int32_t steps) {
    ProgressPosition += steps;
    ui::PictureBox& bar = frmBack.picProg;
    const ui::Picture& full = frmBack.picFlood.picture();
    // With no full-bar picture, the position still advances, but nothing is painted.
    if (!full) return;
    // Example: at position 7, AdvanceProgress(3) makes the position 10, the width 4 and the start
    // 6, so steps 6 to 10 are copied.
    const auto width = static_cast<float>(steps + 1);
    const auto from = static_cast<float>(ProgressPosition) - width;
    bar.paintPicture(full, from, 0, width, bar.scaleHeight(), from, 0, width, bar.scaleHeight());
}

void ClearProgressBar() {
    ui::PictureBox& bar = frmBack.picProg;
    const float width = bar.width();
    bar.move(bar.left(), bar.top(), 2, bar.height());
    bar.cls();
    bar.setVisible(true);
    bar.refresh();
    bar.move(bar.left(), bar.top(), width, bar.height());
}

}  // namespace qf
