/*
 * Builds the display test's holding window: a fixed, centred 294 x 206 white dialog without
 * control box or controls.
 */
#include "setup/frm_ddraw.h"

namespace qf::setup {

FrmDDraw frmDDraw;

FrmDDraw::FrmDDraw() : ui::Form("frmDDraw") { design(); }

void FrmDDraw::design() {
    setCaption("DirectDraw Test");
    setBackColor(0xFFFFFF);
    setBorderStyle(ui::BorderStyle::FixedDialog);
    setControlBox(false);
    setStartUpPosition(ui::StartUpPosition::CenterScreen);
    setClientSize(294, 206);
}

}  // namespace qf::setup
