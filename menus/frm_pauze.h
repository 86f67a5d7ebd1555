// frmPauze: the pause notice that the game window's pause button shows
// modally until the player clicks "OK". Loaded by start-up, it stays loaded
// for the run.
#pragma once

#include "platform/ui/controls/label.h"
#include "platform/ui/controls/picture_box.h"
#include "platform/ui/controls/picture_button.h"
#include "platform/ui/form.h"

namespace qf {

class FrmPauze : public ui::Form {
public:
    FrmPauze();

    ui::PictureBox picFocus{this, "picFocus"};
    ui::PictureButton btnClose{this, "btnClose"};
    ui::Label lblText{this, "lblText"};
    ui::Label lblBack{this, "lblBack"};

    void Form_Load();
    void btnClose_Click();

protected:
    void design() override;
};

extern FrmPauze frmPauze;

}  // namespace qf
