#include "world/object_lookups.h"

#include <string>

#include "core/error_report.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "platform/runtime/error.h"

namespace qf {

std::int32_t GetObjectIDIndex(std::int32_t ObjectID) {
    std::int32_t index = 0;
    WithFatalHandler(
        [&] { index = FilterCollectionItem(ObjectsCollection.item("cID" + std::to_string(ObjectID))); },
        [&](ErrorRecord& error) {
            error.Description += "\nThis error may occur when the current object does not exist !";
            error.Source = "proQuillory:GetObjectIDIndex (ObjectID = " + std::to_string(ObjectID) + ")";
        });
    return index;
}

std::int32_t GetDrawnSlot(std::int32_t ObjectID) {
    const int used = std::min<int>(CurrentScreen.Objects, kScreenObjectSlots);
    for (int slot = 0; slot < used; ++slot) {
        if (CurrentScreen.ObjectID[static_cast<std::size_t>(slot)] == ObjectID) return slot;
    }
    return -1;
}

ObjectRecord& objectAt(std::int32_t ObjIndex) {
    checkRange(ObjIndex, 0, kObjectSlots - 1);
    return Objects[static_cast<std::size_t>(ObjIndex)];
}

std::int32_t slotObjectIndex(std::int32_t Slot) {
    checkRange(Slot, 0, kScreenObjectSlots - 1);
    return GetObjectIDIndex(CurrentScreen.ObjectID[static_cast<std::size_t>(Slot)]);
}

}  // namespace qf
