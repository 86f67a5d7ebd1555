// frmActie: the action window. Entry 0 of its list raises the object whose
// ObjectID is typed in txtData, as a click would; entries 1 to 14 perform
// the object action of that number with the typed data (ExecuteAction).
#pragma once

#include "debug/debug_window.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/text_box.h"

namespace qf {

class FrmActie : public DebugWindow {
public:
    FrmActie();

    ui::Label Label1{this, "Label1"};
    ui::ComboBox cmbAction{this, "cmbAction"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox txtData{this, "txtData"};
    ui::CommandButton cmdExecute{this, "cmdExecute"};
    ui::CommandButton cmdClose{this, "cmdClose"};

    void Form_Load();
    // cmdExecute reads "Activate" for entry 0 and "Execute" for the others.
    void cmbAction_Change();
    void cmbAction_Click();
    void cmdExecute_Click();
    void cmdClose_Click();

protected:
    void design() override;
};

extern FrmActie frmActie;

}  // namespace qf
