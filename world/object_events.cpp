/*
 * Runs the first half of an object's event: RaiseObject tests the items the object asks for,
 * either carried or selected, then may start a walk that leaves an event pending, and ends in
 * RaiseObjectComp on success or RaiseObjectInvComp on failure. RaiseObjectComp takes used items
 * out of the inventory, then either activates the object at once or puts it on TimerConnections
 * with RaiseCount loaded. When the walk ends, CompleteAnimationEvent runs whatever event is
 * pending. Selections, Inventory, PendingEventType, PendingEventObject and WalkTargetX are shared
 * with the player animation code.
 */
#include "world/object_events.h"

#include <string>

#include "core/error_report.h"
#include "core/log.h"
#include "core/startup.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "level/object_references.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/error.h"
#include "platform/runtime/reading_context.h"
#include "world/debug_services.h"
#include "world/effects_speech.h"
#include "world/frm_game.h"
#include "world/inventory.h"
#include "world/object_actions.h"
#include "world/object_lookups.h"
#include "world/player_animation.h"
#include "world/world_state.h"

namespace qf {

namespace {

// Debug value items 1 (the RaiseAction) and 7 (the ObjectID and the index).
void offerRaiseValues(const ObjectRecord& object, std::int32_t ObjIndex) {
    writeDebugValue(1, [&] { return std::to_string(object.RaiseAction); });
    writeDebugValue(7, [&] { return idPair(object.ObjectID, ObjIndex); });
}

// The ObjectID of the inventory entry at a 1-based position, read back
// from its object.
std::int32_t inventoryObjectID(std::int32_t position) {
    // The ID is read back through the object's own record. An inventory ID with no entry in
    // ObjectsCollection therefore raises GetObjectIDIndex's error here.
    return objectAt(GetObjectIDIndex(GetInventoryObjectID(position))).ObjectID;
}

// The inventory test: every required ID stands somewhere in the inventory.
bool requiredItemsCarried(const ObjectRecord& object) {
    // checkRange raises if RaiseDatas lies outside 0 to kRaiseDataSlots. With zero required IDs
    // the loop never runs and the test passes.
    checkRange(object.RaiseDatas, 0, kRaiseDataSlots);
    for (int i = 0; i < object.RaiseDatas; ++i) {
        const std::int32_t wanted = object.RaiseData[static_cast<std::size_t>(i)];
        bool found = false;
        for (long j = 1; j <= Inventory.count() && !found; ++j) {
            found = inventoryObjectID(static_cast<std::int32_t>(j)) == wanted;
        }
        if (!found) return false;
    }
    return true;
}

// The selection test: every required ID is among the selected items, and
// exactly as many items are selected as IDs are required (an ID listed
// twice finds the same item twice).
bool requiredItemsSelected(const ObjectRecord& object) {
    checkRange(object.RaiseDatas, 0, kRaiseDataSlots);
    long found = 0;
    // Each required ID needs only one matching selected item. For RaiseData {7} with items 7 and 9
    // selected, found ends at 1 against a count of 2, so the test fails.
    for (int i = 0; i < object.RaiseDatas; ++i) {
        const std::int32_t wanted = object.RaiseData[static_cast<std::size_t>(i)];
        bool present = false;
        for (long j = 1; j <= Selections.count() && !present; ++j) {
            present = inventoryObjectID(FilterCollectionItem(Selections.item(j))) == wanted;
        }
        if (!present) return false;
        ++found;
    }
    return Selections.count() == found;
}

void logObject(const ObjectRecord& object, const char* prefix, const std::string& text) {
    // Any nonzero NoLogPrint silences the log lines of every function here for this object.
    if (object.NoLogPrint == 0) WriteLog(prefix, text);
}

}  // namespace

// W / 2 and P / 2 truncate. For X=100, W=61 and P=40 the target is 100 + 30 - 20 = 110.
std::int32_t centredWalkTarget(std::int32_t X, std::int32_t W, std::int32_t P) {
    // Worked out in 64 bits: beyond 32 bits it is the runtime's overflow.
    return cLng(static_cast<double>(static_cast<std::int64_t>(X) + W / 2 - P / 2));
}

std::int32_t objectSideWalkTarget(std::int32_t X, std::int32_t W, std::int32_t P, double L) {
    const std::int64_t x = X, w = W, p = P;
    // Equal middles count as the object lying to the left.
    const bool objectRight = static_cast<double>(x + w / 2) > L + static_cast<double>(p / 2);
    std::int64_t target = 0;
    if (objectRight) {
        target = x - p;
        if (target < kWalkableLeft) target = x + w;
    } else {
        target = x + w;
        // The mirror case: the player stops right of the object unless the sprite would cross 680
        // - p, and then stops left of it.
        if (target > kWalkableRight - p) target = x - p;
    }
    return cLng(static_cast<double>(target));
}

bool walkToObject(std::int32_t ObjIndex, WalkTarget Target, std::int32_t EventType) {
    const ObjectRecord& object = objectAt(ObjIndex);
    const std::int32_t slot = GetDrawnSlot(object.ObjectID);
    // This runs before anything is read from CurrentScreen, so a missing slot changes neither
    // WalkTargetX nor the pending event.
    if (slot < 0) return false;
    const auto s = static_cast<std::size_t>(slot);
    const std::int32_t x = CurrentScreen.ObjectX[s];
    const std::int32_t w = CurrentScreen.ObjectWidth[s];
    const double left = frmGame.picPlayer.left();
    {
        // While this is in scope, an overflow raised by cLng in either target function names the
        // screen file, the slot and these fields.
        const ReadingShownSlot reading(slot, "ObjectX, ObjectWidth");
        WalkTargetX = Target == WalkTarget::ObjectSide && object.WalkInFront == 1
                          ? objectSideWalkTarget(x, w, PlayerWidth, left)
                          : centredWalkTarget(x, w, PlayerWidth);
    }
    // The facing is true when the target lies at or left of the sprite's present left edge.
    const std::int16_t direction = left >= WalkTargetX ? kTrue : kFalse;
    PlayerAnimation(0, direction, EventType, ObjIndex);
    return true;
}

void RaiseObject(std::int32_t ObjIndex) {
    if (!worldRunning()) return;
    const ObjectRecord& object = objectAt(ObjIndex);
    if (object.Enabled == 0) return;
    logObject(object, "RaiseObject:",
              "Raising Object '" + object.ObjectName + "' using RaiseEvent " + std::to_string(object.RaiseAction));
    offerRaiseValues(object, ObjIndex);
    WithFatalHandler(
        [&] {
            // The items it asks for are read from its record.
            const ReadingRecord where(object.origin, "RaiseDatas");
            // Only kRaiseBySelection uses the selection test. Every other RaiseAction uses the
            // carried test.
            const bool bySelection = object.RaiseAction == kRaiseBySelection;
            const bool passed = bySelection ? requiredItemsSelected(object) : requiredItemsCarried(object);
            if (passed) {
                if (bySelection) deselectAllItems();
                // WalkTo 0 or 2 completes at once. Any other value walks to the object first, and
                // completes at once when the object has no slot to walk to.
                if (object.WalkTo == 0 || object.WalkTo == 2 ||
                    !walkToObject(ObjIndex, WalkTarget::ObjectSide, kEventRaiseComplete)) {
                    RaiseObjectComp(ObjIndex);
                }
            } else if (object.WalkTo != 3 && object.WalkTo != 5) {
                RaiseObjectInvComp(ObjIndex);
            } else {
                // Cleared before the walk, so the completion on arrival finds
                // nothing selected and says nothing.
                if (bySelection) deselectAllItems();
                if (!walkToObject(ObjIndex, WalkTarget::ObjectSide, kEventRaiseFailed)) RaiseObjectInvComp(ObjIndex);
            }
        },
        [](ErrorRecord& error) { error.Source = "proQuillory:RaiseObject"; });
}

void RaiseObjectComp(std::int32_t ObjIndex) {
    if (!worldRunning()) return;
    ObjectRecord& object = objectAt(ObjIndex);
    logObject(object, "RaiseObjectComp:", "Completing RaiseEvent of Object '" + object.ObjectName + "'");
    offerRaiseValues(object, ObjIndex);
    if (object.RaiseAction == kRaiseBySelection) {
        deselectAllItems();
        const ReadingRecord where(object.origin, "RaiseDatas");
        // An ID listed twice whose object has LoseAtUse 1 calls RemoveFromInventory twice.
        checkRange(object.RaiseDatas, 0, kRaiseDataSlots);
        for (int i = 0; i < object.RaiseDatas; ++i) {
            const ReadingRecordField field(object.origin, "RaiseData", i);
            const std::int32_t used = object.RaiseData[static_cast<std::size_t>(i)];
            if (objectAt(GetObjectIDIndex(used)).LoseAtUse == 1) RemoveFromInventory(used);
        }
    }
    // With RaiseDelay 0 the object activates now. Otherwise RaiseCount is loaded with the delay
    // and the object is handed to the timer list.
    if (object.RaiseDelay == 0) {
        ActivateObject(ObjIndex);
    } else {
        object.RaiseCount = object.RaiseDelay;
        AddTimedObject(ObjIndex);
    }
}

void RaiseObjectInvComp(std::int32_t ObjIndex) {
    if (!worldRunning()) return;
    const ObjectRecord& object = objectAt(ObjIndex);
    logObject(object, "RaiseObjectInvComp:", "Completing RaiseEvent of Object '" + object.ObjectName + "'");
    offerRaiseValues(object, ObjIndex);
    // With nothing selected, a failed raise says nothing.
    if (Selections.empty()) return;
    sayRemark(randomRemark(ImpossibleRemarks, ImpossibleRemarkCount));
    deselectAllItems();
}

void AddTimedObject(std::int32_t ObjIndex) {
    if (!worldRunning()) return;
    const ObjectRecord& object = objectAt(ObjIndex);
    logObject(object, "AddTimedObject:", "Connecting Object '" + object.ObjectName + "' to the Timer");
    // The search compares ObjectIDs. An object already listed is not added again, but its
    // RaiseCount has already been reloaded by the caller.
    for (long i = 1; i <= TimerConnections.count(); ++i) {
        if (FilterCollectionItem(TimerConnections.item(i)) == object.ObjectID) return;
    }
    TimerConnections.add("cID" + std::to_string(object.ObjectID));
    writeDebugValue(7, [&] { return idPair(object.ObjectID, ObjIndex); });
}

void CompleteAnimationEvent() {
    // The type is saved before the handler runs, because the handler may call PlayerAnimation and
    // overwrite PendingEventType with a new event.
    const std::int32_t type = PendingEventType;
    switch (type) {
        case kEventNone:
            return;
        case kEventRaiseComplete:
            RaiseObjectComp(PendingEventObject);
            break;
        case kEventRaiseFailed:
            RaiseObjectInvComp(PendingEventObject);
            break;
        case kEventEffect:
            EffectObject(PendingEventObject);
            break;
        default:
            break;
    }
    // An event of another type left pending by the one that ran (a walk for
    // an activation's effect) stays.
    if (PendingEventType == type) PendingEventType = kEventNone;
}

}  // namespace qf
