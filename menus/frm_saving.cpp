/*
 * Builds the saving notice, a 300 by 200 menu window that holds the progress bar picProg.
 * savingWindow and savingProgressBar hand the window and the bar to other code. Each load paints
 * the backdrop's flood picture across the whole bar and makes that painted image the bar's own
 * picture.
 */
#include "menus/frm_saving.h"

#include "core/frm_back.h"
#include "core/menu_services.h"
#include "level/menu_services.h"
#include "menus/graphics_package.h"
#include "menus/menu_style.h"

namespace qf {

FrmSaving frmSaving;

ui::Form& savingWindow() { return frmSaving; }
ui::PictureBox& savingProgressBar() { return frmSaving.picProg; }

FrmSaving::FrmSaving() : ui::Form("frmSaving") {
    Load = [this] { Form_Load(); };
    design();
}

void FrmSaving::design() {
    designMenuWindow(*this, 300, 200);

    picProg.move(20, 131, 259, 20);
    picProg.setBorderStyle(ui::ControlBorder::None);
    picProg.setBackColor(ui::rgb(39, 27, 18));
    picProg.setForeColor(ui::rgb(187, 121, 72));
    picProg.setFillColor(ui::rgb(187, 121, 72));
    picProg.setAutoRedraw(true);
    picProg.setScaleWidth(picProg.scaleWidth());
}

void FrmSaving::Form_Load() {
    setPicture(sharedGraphic("SAVING.BMP"));
    picProg.paintPicture(frmBack.picBackFlood.picture(), 0, 0, picProg.scaleWidth(), picProg.scaleHeight());
    picProg.setPicture(picProg.image());
}

}  // namespace qf
