/*
 * Builds the pause notice, a 400 by 200 menu window. Each load fills the two-line pause text into
 * the label and its shadow and sets the PAUZED.BMP picture. The OK button plays a click and hides
 * the window.
 */
#include "menus/frm_pauze.h"

#include "core/menu_services.h"
#include "menus/graphics_package.h"
#include "menus/interface_sound.h"
#include "menus/menu_style.h"

namespace qf {

FrmPauze frmPauze;

ui::Form& pauseWindow() { return frmPauze; }

FrmPauze::FrmPauze() : ui::Form("frmPauze") {
    Load = [this] { Form_Load(); };
    btnClose.Click = [this] { btnClose_Click(); };
    design();
}

void FrmPauze::design() {
    designMenuWindow(*this, 400, 200);

    picFocus.move(65, 64, 29, 32);
    designMenuButton(btnClose, 125, 146, "OK");
    designShadowedText(lblText, lblBack, 94, 21, 282, 108, 12, ui::rgb(28, 22, 17));
}

void FrmPauze::Form_Load() {
    // Parks the focus picture far outside the window each time the window loads.
    picFocus.move(-1000, -1000);
    lblText.setCaption(std::string("Het spel is gepauzeerd") + '\n' + "Klik op OK om verder te spelen");
    lblBack.setCaption(lblText.caption());
    setPicture(sharedGraphic("PAUZED.BMP"));
}

void FrmPauze::btnClose_Click() {
    playInterfaceSound("BUTTON1.WAV");
    hide();
}

}  // namespace qf
