// frmVTest, "Visual Test Form": the display test's white screen, across
// which the walking figure of clpVindu goes from left to right, one step of
// 14 pixels every 100 ms (the first 500 ms after loading). The window
// unloads itself when the figure has left the screen, about 7 s after it
// loaded.
#pragma once

#include <cstdint>

#include "platform/ui/controls/picture_clip.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"

namespace qf::setup {

class FrmVTest : public ui::Form {
public:
    FrmVTest();

    ui::TimerControl tmrAnimate{this, "tmrAnimate"};
    // The figure's eight steps: 2 rows of 4 cells of 110 x 265.
    ui::PictureClip clpVindu{this, "clpVindu"};

    // The figure's left edge (pixels) and the cell drawn last.
    std::int32_t FigureX = 0;
    std::uint8_t FigureCell = 0;

    void Form_Load();
    void tmrAnimate_Timer();

protected:
    void design() override;
};

extern FrmVTest frmVTest;

}  // namespace qf::setup
