// frmDDSetup, "DirectDraw Setup": whether the engine uses the display mode,
// the display driver and the colour depth. Loaded (hidden) with the main
// window and unloaded with it; "Sluiten" or the close box only hide it,
// so its choices stay until "OK" stores them.
#pragma once

#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/form.h"

namespace qf::setup {

class FrmDDSetup : public ui::Form {
public:
    FrmDDSetup();

    // Ticked: the engine uses the display mode ("Gebruik DirectDraw").
    ui::CheckBox chkNoDDraw{this, "chkNoDDraw"};
    ui::Label lblDisplay{this, "lblDisplay"};
    ui::ComboBox cmbDisplay{this, "cmbDisplay"};
    ui::Label lblResolution{this, "lblResolution"};
    ui::ComboBox cmbResolution{this, "cmbResolution"};
    ui::CommandButton cmdClose{this, "cmdClose"};

    void cmdClose_Click();
    void Form_QueryUnload(int& cancel, int unloadMode);

protected:
    void design() override;
};

extern FrmDDSetup frmDDSetup;

}  // namespace qf::setup
