/*
 * Fills the add-inventory list from the level's object table and adds the chosen object. Each
 * line's item data holds the object's slot, so the sorted list still leads back to the record and
 * its ObjectID after sorting has reordered the lines. The add runs under an hourglass pointer, and
 * each of its steps ignores its own errors.
 */
#include "debug/frm_add_inv.h"

#include "core/error_report.h"
#include "core/mouse_cursor.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "platform/ui/application.h"
#include "world/debug_services.h"
#include "world/inventory.h"
#include "world/object_lookups.h"

namespace qf {

namespace {

constexpr int kHourglassPointer = 11;
constexpr int kCustomPointer = 99;

}  // namespace

FrmAddInv frmAddInv;

FrmAddInv::FrmAddInv() : DebugWindow("frmAddInv") {
    Load = [this] { Form_Load(); };
    cmdAdd.Click = [this] { cmdAdd_Click(); };
    lstObjs.DblClick = [this] { cmdAdd_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    const auto arrow = [](int, int, float, float) { SetMouseCursor(1); };
    MouseMove = arrow;
    lstObjs.MouseMove = arrow;
    cmdAdd.MouseMove = arrow;
    cmdClose.MouseMove = arrow;
    design();
}

void FrmAddInv::design() {
    designDebugWindow("Debug - Add to Inventory", false, ui::StartUpPosition::CenterScreen, 317, 187);

    lstObjs.move(8, 7, 176, 172);
    lstObjs.setSorted(true);
    cmdAdd.move(189, 7, 121, 24);
    cmdAdd.setCaption("Add");
    cmdAdd.setDefault(true);
    cmdClose.move(189, 33, 121, 24);
    cmdClose.setCaption("Close");
    cmdClose.setCancel(true);
}

void FrmAddInv::Form_Load() {
    lstObjs.clear();
    // The level's objects are slots 0 to ObjectCount - 1; the blank record
    // after them is no object (its ObjectID 0 names none), so the walk ends
    // before it.
    for (int i = 0; i < ObjectCount; ++i) {
        const ObjectRecord& object = objectAt(i);
        if (object.InvAtInv != 0 || object.IsRect != 0 || object.NoAddToInventory != 0) continue;
        lstObjs.addItem(StripHashSuffix(TrimFixedString(object.ObjectName)));
        // newIndex is where the sorted list put the line just added; its data keeps the slot, so a
        // line sorted to position 0 can still map to slot 7.
        lstObjs.setItemData(lstObjs.newIndex(), i);
    }
    // An empty list has no first line to select, which leaves nothing chosen for cmdAdd_Click.
    if (lstObjs.listCount() > 0) lstObjs.setListIndex(0);
}

void FrmAddInv::cmdAdd_Click() {
    IgnoreErrorsAlways([] { ui::app().setMousePointer(kHourglassPointer); });
    // Nothing is chosen in an empty list: there is nothing to add.
    if (lstObjs.listIndex() >= 0) {
        IgnoreErrorsAlways([this] { AddInventory(objectAt(lstObjs.itemData(lstObjs.listIndex())).ObjectID); });
    }
    // The custom pointer comes back even when the add failed, since the errors of every step are
    // swallowed.
    IgnoreErrorsAlways([] { ui::app().setMousePointer(kCustomPointer); });
}

void FrmAddInv::cmdClose_Click() { unload(); }

void showAddInventoryWindow(ui::Form& owner) { frmAddInv.showOwnedBy(owner); }

}  // namespace qf
