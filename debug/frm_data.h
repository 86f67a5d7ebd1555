// frmData: the value window. The world offers a handful of live values as
// items 0 to 8 (world/debug_services.h, writeDebugValue); the one chosen
// in lstItem shows in lblValue while the window is open (DebugValuesOpen
// -1 from its load to its closing).
#pragma once

#include "debug/debug_window.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/list_box.h"

namespace qf {

// What lblValue shows after a new choice until a writer offers that item.
inline constexpr const char* kValueNotFoundYet = "[value not found yet]";

class FrmData : public DebugWindow {
public:
    FrmData();

    ui::Label Label1{this, "Label1"};
    ui::ListBox lstItem{this, "lstItem"};
    ui::Label Label2{this, "Label2"};
    ui::Frame fraValue{this, "fraValue"};
    ui::Label lblValue{&fraValue, "lblValue"};

    void Form_Load();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void lstItem_Click();

protected:
    void design() override;
};

extern FrmData frmData;

}  // namespace qf
