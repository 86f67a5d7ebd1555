/*
 * Builds the action window and routes its controls. The combo box picks an entry, and cmdExecute
 * either raises the object found from the typed ID (entry 0) or hands the entry number and the
 * typed text to ExecuteAction. Moving the mouse over the window or its buttons sets pointer 1, and
 * over txtData the text cursor. The caption of cmdExecute follows the chosen entry through each
 * change, key release, scroll and click of the list.
 */
#include "debug/frm_actie.h"

#include <array>

#include "core/command_line.h"
#include "core/mouse_cursor.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "world/debug_services.h"
#include "world/execute_action.h"
#include "world/object_events.h"

namespace qf {

namespace {

// The entries of cmbAction: entry 0 raises, entry n performs action n.
constexpr std::array<const char*, 15> kActionEntries = {
    "Activate Object #ID",
    "View ViewFile #File",
    "Add Object #ID to Inventory",
    "Change Into #ID (Swap)",
    "Show Object #ID",
    "Hide Object #ID",
    "Start ScriptFile #File",
    "Jump to ScreenFile #File",
    "End the Level",
    "End the Game [in ViewFile #File]",
    "Show StripFile #File",
    "Enable Object #ID",
    "Disable Object #ID",
    "Remove Object #ID from Inventory",
    "Exit current ViewFile",
};

// The list index of the raise entry. Every other index is the action number that ExecuteAction
// receives, because the entries are listed in action order.
constexpr int kRaiseEntry = 0;
constexpr int kTextCursor = 13;
// The exclamation icon of a message box.
constexpr int kExclamationStyle = 48;

}  // namespace

FrmActie frmActie;

FrmActie::FrmActie() : DebugWindow("frmActie") {
    Load = [this] { Form_Load(); };
    cmbAction.Change = [this] { cmbAction_Change(); };
    cmbAction.Click = [this] { cmbAction_Click(); };
    // Key releases and scrolls also refresh the caption, so it matches the entry however the
    // selection moved.
    cmbAction.KeyUp = [this](int&, int) { cmbAction_Change(); };
    cmbAction.Scroll = [this] { cmbAction_Change(); };
    cmdExecute.Click = [this] { cmdExecute_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    const auto arrow = [](int, int, float, float) { SetMouseCursor(1); };
    MouseMove = arrow;
    cmdExecute.MouseMove = arrow;
    cmdClose.MouseMove = arrow;
    txtData.MouseMove = [](int, int, float, float) { SetMouseCursor(kTextCursor); };
    design();
}

void FrmActie::design() {
    designDebugWindow("Debug - Activates", false, ui::StartUpPosition::CenterScreen, 537, 86);

    Label1.move(26, 19);
    Label1.setAutoSize(true);
    Label1.setCaption("Action:");
    cmbAction.move(78, 15, 279, 22);
    for (const char* entry : kActionEntries) cmbAction.addItem(entry);
    Label2.move(25, 49);
    Label2.setAutoSize(true);
    Label2.setCaption("Action Data (#):");
    txtData.move(119, 47, 238, 21);
    cmdExecute.move(401, 14, 121, 24);
    cmdExecute.setCaption("Execute");
    cmdExecute.setDefault(true);
    cmdClose.move(401, 41, 121, 24);
    cmdClose.setCaption("Close");
    cmdClose.setCancel(true);
}

// Each load starts on entry 0, the raise.
void FrmActie::Form_Load() { cmbAction.setListIndex(kRaiseEntry); }

void FrmActie::cmbAction_Change() {
    cmdExecute.setCaption(cmbAction.listIndex() == kRaiseEntry ? "Activate" : "Execute");
}

void FrmActie::cmbAction_Click() {
    SetMouseCursor(1);
    cmbAction_Change();
}

void FrmActie::cmdExecute_Click() {
    const int entry = cmbAction.listIndex();
    if (entry != kRaiseEntry) {
        ExecuteAction(entry, txtData.text());
        return;
    }
    // Typed data that names no object is said in a message box (unless
    // "-NOERRHANDLE"), not reported fatally: this window is for trying
    // things. The raise itself handles its own errors.
    std::int32_t index = -1;
    // When the lookup fails and its error is shown in the box, index stays -1, so no object is
    // raised.
    withErrorHandler(
        ErrorHandlingOn(), [&] { index = debugObjectIndex(txtData.text()); },
        [](const RuntimeError& e) { ui::msgBox(e.description(), kExclamationStyle, "Debug - Activates"); });
    if (index >= 0) RaiseObject(index);
}

void FrmActie::cmdClose_Click() { unload(); }

void showActionWindow(ui::Form& owner) { frmActie.showOwnedBy(owner); }

}  // namespace qf
