/*
 * Builds the value window and keeps DebugValuesOpen in step with it: it is set on load and cleared
 * when an unload is asked. Writers in the world call debugValueWanted to learn whether their item
 * is the one chosen, and showDebugValue to put its text in lblValue.
 */
#include "debug/frm_data.h"

#include <array>

#include "world/debug_services.h"
#include "world/world_state.h"

namespace qf {

namespace {

// The value items, in the order of their numbers.
constexpr std::array<const char*, 9> kValueItems = {
    "Player Position (x)",          "Executing Event (event)",       "Executing Action (action)",
    "Executing Effect (effect)",    "Inventory Items (count)",       "Timed Object (index)",
    "Timed Object ID (id, mem)",    "Accessing Object ID (id, mem)", "Mouse Position (x, y)",
};

}  // namespace

FrmData frmData;

FrmData::FrmData() : DebugWindow("frmData") {
    Load = [this] { Form_Load(); };
    QueryUnload = [this](int& cancel, int why) { Form_QueryUnload(cancel, why); };
    lstItem.Click = [this] { lstItem_Click(); };
    design();
}

void FrmData::design() {
    designDebugWindow("Debug - Values", true, ui::StartUpPosition::CenterScreen, 415, 151);

    Label1.move(15, 10);
    Label1.setAutoSize(true);
    Label1.setCaption("Item:");
    lstItem.move(15, 29, 173, 102);
    for (const char* item : kValueItems) lstItem.addItem(item);
    Label2.move(205, 10);
    Label2.setAutoSize(true);
    Label2.setCaption("Value:");
    fraValue.move(205, 23, 193, 108);
    lblValue.move(6, 19, 181, 83);
    lblValue.setAlignment(ui::Align::Center);
    lblValue.setUseMnemonic(false);
    lblValue.setCaption("0");
}

void FrmData::Form_Load() { DebugValuesOpen = kTrue; }

// The cancel flag and the reason for the unload are both left unread.
void FrmData::Form_QueryUnload(int&, int) { DebugValuesOpen = kFalse; }

// A new choice shows the placeholder until the next writer of that item calls showDebugValue.
void FrmData::lstItem_Click() { lblValue.setCaption(kValueNotFoundYet); }

void showValueWindow(ui::Form& owner) { frmData.showOwnedBy(owner); }

bool debugValueWanted(int item) { return DebugValuesOpen != 0 && frmData.lstItem.listIndex() == item; }

void showDebugValue(const std::string& text, bool repaintNow) {
    frmData.lblValue.setCaption(text);
    if (repaintNow) frmData.lblValue.refresh();
}

}  // namespace qf
