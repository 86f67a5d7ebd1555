/*
 * Builds the collections window and refills its list every 400 ms, and also at once on each choice
 * in cmbCollection. A refill notes the list's top line, hides and clears the list, then adds the
 * names held by the chosen collection. It then restores the top line and shows the list again, so
 * the view keeps its place between refills.
 */
#include "debug/frm_objects.h"

#include "core/error_report.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "world/debug_services.h"
#include "world/object_lookups.h"

namespace qf {

namespace {

enum CollectionChoice { kAllObjects = 0, kLoadedObjects = 1, kInventoryObjects = 2, kTimedObjects = 3 };

// The level's objects, slots 0 to ObjectCount - 1 (the blank record after
// them is no object and is not listed).
template <class Wanted>
void listObjects(ui::ListBox& list, Wanted&& wanted) {
    for (int i = 0; i < ObjectCount; ++i) {
        // Each object is read under its own error guard, so a failing record skips only its own
        // line unless "-NOERRHANDLE" is given.
        IgnoreErrorsUnlessNoErrHandle([&] {
            const ObjectRecord& object = objectAt(i);
            if (wanted(object)) list.addItem(TrimFixedString(object.ObjectName));
        });
    }
}

}  // namespace

FrmObjects frmObjects;

FrmObjects::FrmObjects() : DebugWindow("frmObjects") {
    cmbCollection.Click = [this] { tmrUpdate_Timer(); };
    cmbCollection.Change = [this] { tmrUpdate_Timer(); };
    tmrUpdate.Timer = [this] { tmrUpdate_Timer(); };
    design();
}

void FrmObjects::design() {
    designDebugWindow("Collections", true, ui::StartUpPosition::CenterOwner, 315, 344);

    Label1.move(17, 14);
    Label1.setAutoSize(true);
    Label1.setCaption("Collection:");
    cmbCollection.move(79, 10, 219, 22);
    for (const char* entry : {"All Objects", "Loaded Objects", "Inventory Objects", "Timed Objects"}) {
        cmbCollection.addItem(entry);
    }
    lstItems.move(14, 46, 284, 284);
    tmrUpdate.setInterval(400);
    tmrUpdate.setEnabled(true);
}

void FrmObjects::tmrUpdate_Timer() {
    int top = 0;
    IgnoreErrorsUnlessNoErrHandle([&] { top = lstItems.topIndex(); });
    IgnoreErrorsUnlessNoErrHandle([&] { lstItems.setVisible(false); });
    IgnoreErrorsUnlessNoErrHandle([&] { lstItems.clear(); });
    switch (cmbCollection.listIndex()) {
        case kAllObjects:
            listObjects(lstItems, [](const ObjectRecord&) { return true; });
            break;
        case kLoadedObjects:
            listObjects(lstItems, [](const ObjectRecord& o) { return o.GraphicsLoaded != 0; });
            break;
        case kInventoryObjects:
            listObjects(lstItems, [](const ObjectRecord& o) { return o.InInventory != 0; });
            break;
        case kTimedObjects:
            // TimerConnections is counted from 1. An item such as "Obj12" gives ObjectID 12, and
            // GetObjectIDIndex turns that into the slot whose name is listed.
            for (long position = 1; position <= TimerConnections.count(); ++position) {
                IgnoreErrorsUnlessNoErrHandle([&] {
                    const std::int32_t index = GetObjectIDIndex(FilterCollectionItem(TimerConnections.item(position)));
                    lstItems.addItem(TrimFixedString(objectAt(index).ObjectName));
                });
            }
            break;
        // With no collection chosen, the list stays empty.
        default:
            break;
    }
    IgnoreErrorsUnlessNoErrHandle([&] { lstItems.setTopIndex(top); });
    IgnoreErrorsUnlessNoErrHandle([&] { lstItems.setVisible(true); });
}

void showCollectionsWindow(ui::Form& owner) { frmObjects.showOwnedBy(owner); }

}  // namespace qf
