// frmAddInv: the add-inventory window. It lists, sorted by display name,
// every object of the level that may enter the inventory (no uncounted
// entry, no hot spot, nothing marked NoAddToInventory) and adds the chosen
// one with AddInventory ("Add" or a double click). The list is filled once,
// when the window loads.
#pragma once

#include "debug/debug_window.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/list_box.h"

namespace qf {

class FrmAddInv : public DebugWindow {
public:
    FrmAddInv();

    ui::ListBox lstObjs{this, "lstObjs"};
    ui::CommandButton cmdAdd{this, "cmdAdd"};
    ui::CommandButton cmdClose{this, "cmdClose"};

    void Form_Load();
    // Also the handler of a double click on a line.
    void cmdAdd_Click();
    void cmdClose_Click();

protected:
    void design() override;
};

extern FrmAddInv frmAddInv;

}  // namespace qf
