/*
 * Defines the one global DirectDraw setup dialog: a fixed dialog holding a check box, two labelled
 * combo boxes and a close button. The constructor wires the click and unload handlers and then
 * lays out the controls. Both the button and the close box only hide the dialog, so the form stays
 * loaded between showings.
 */
#include "setup/frm_dd_setup.h"

#include "setup/setup_style.h"
#include "setup/stored_settings.h"

namespace qf::setup {

FrmDDSetup frmDDSetup;

FrmDDSetup::FrmDDSetup() : ui::Form("frmDDSetup") {
    cmdClose.Click = [this] { cmdClose_Click(); };
    QueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    design();
}

void FrmDDSetup::design() {
    setCaption("DirectDraw Setup");
    setBorderStyle(ui::BorderStyle::FixedDialog);
    setStartUpPosition(ui::StartUpPosition::CenterOwner);
    setClientSize(397, 180);
    setFont(SetupFont());
    UseSetupFont(chkNoDDraw, lblDisplay, cmbDisplay, lblResolution, cmbResolution, cmdClose);

    chkNoDDraw.move(29, 21, 134, 15);
    chkNoDDraw.setCaption("Gebruik DirectDraw");
    lblDisplay.move(29, 60, 0, 0);
    lblDisplay.setAutoSize(true);
    lblDisplay.setCaption("Display:");
    cmbDisplay.move(87, 56, 277, 21);
    lblResolution.move(29, 97, 0, 0);
    lblResolution.setAutoSize(true);
    lblResolution.setCaption("Resolutie:");
    cmbResolution.move(87, 93, 277, 21);
    // The resolution list is filled once, from kResolutionEntries in order.
    for (const char* entry : kResolutionEntries) cmbResolution.addItem(entry);
    cmdClose.move(264, 140, 100, 23);
    cmdClose.setCaption("Sluiten");
    cmdClose.setDefault(true);
}

void FrmDDSetup::cmdClose_Click() { hide(); }

void FrmDDSetup::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box hides the dialog like "Sluiten"; only the main window
    // unloads it.
    if (unloadMode == ui::kUnloadByCloseBox) {
        // Setting cancel stops the unload. Every other unload mode goes ahead.
        cancel = 1;
        hide();
    }
}

}  // namespace qf::setup
