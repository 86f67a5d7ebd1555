// frmObjects: the collections window. It lists the names of one of four
// collections of the running level (all objects, those with their pictures
// loaded, those in the inventory, the timed objects) and rebuilds the list
// every 400 ms, keeping its scroll position.
#pragma once

#include "debug/debug_window.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/timer_control.h"

namespace qf {

class FrmObjects : public DebugWindow {
public:
    FrmObjects();

    ui::Label Label1{this, "Label1"};
    ui::ComboBox cmbCollection{this, "cmbCollection"};
    ui::ListBox lstItems{this, "lstItems"};
    ui::TimerControl tmrUpdate{this, "tmrUpdate"};

    // The list rebuilt from the chosen collection (the timer's and the
    // choice's handler). Each failing line is skipped unless "-NOERRHANDLE".
    void tmrUpdate_Timer();

protected:
    void design() override;
};

extern FrmObjects frmObjects;

}  // namespace qf
