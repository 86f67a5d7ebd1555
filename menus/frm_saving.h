// frmSaving: the notice with a progress bar that the saved-game writer shows
// while it writes. Loaded by start-up, it stays loaded for the run; the
// writer clears the bar, sets its scale width to its number of steps and
// paints the filled part as it goes.
#pragma once

#include "platform/ui/controls/picture_box.h"
#include "platform/ui/form.h"

namespace qf {

class FrmSaving : public ui::Form {
public:
    FrmSaving();

    // The bar; its own picture is the empty bar, so clearing it shows the
    // empty bar again.
    ui::PictureBox picProg{this, "picProg"};

    void Form_Load();

protected:
    void design() override;
};

extern FrmSaving frmSaving;

}  // namespace qf
