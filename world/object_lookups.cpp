#include "world/object_lookups.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/error_report.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "platform/runtime/error.h"

namespace qf {

namespace {

// The indexes looked up so far while ObjectsCollection stays as it was: the
// main tick asks for every timed object's on each tick. Only lookups that
// succeeded are kept, so a missing ObjectID fails as it always does. They
// lie in one block, in the order of their ObjectIDs, so that a tick's
// lookups touch little memory.
struct KnownIndexes {
    using Entry = std::pair<std::int32_t, std::int32_t>;  // ObjectID, index

    std::uint64_t collectionState = 0;
    std::vector<Entry> byObjectID;

    std::vector<Entry>::iterator place(std::int32_t ObjectID) {
        return std::lower_bound(byObjectID.begin(), byObjectID.end(), ObjectID,
                                [](const Entry& e, std::int32_t id) { return e.first < id; });
    }
};

KnownIndexes& knownIndexes() {
    static KnownIndexes known;
    return known;
}

}  // namespace

std::int32_t GetObjectIDIndex(std::int32_t ObjectID) {
    KnownIndexes& known = knownIndexes();
    if (known.collectionState != ObjectsCollection.stateNumber()) {
        known.byObjectID.clear();
        known.collectionState = ObjectsCollection.stateNumber();
    }
    if (const auto found = known.place(ObjectID); found != known.byObjectID.end() && found->first == ObjectID)
        return found->second;
    std::int32_t index = 0;
    WithFatalHandler(
        [&] { index = FilterCollectionItem(ObjectsCollection.item("cID" + std::to_string(ObjectID))); },
        [&](ErrorRecord& error) {
            error.Description += "\nThis error may occur when the current object does not exist !";
            error.Source = "proQuillory:GetObjectIDIndex (ObjectID = " + std::to_string(ObjectID) + ")";
        });
    known.byObjectID.insert(known.place(ObjectID), {ObjectID, index});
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

namespace {

// The field of a slot's place that names where the place came from: the
// saved game's record where it changed ObjectX or ObjectWidth.
const char* placeField(std::int32_t slot) {
    return &CurrentScreen.origin.of("ObjectX", slot) != &CurrentScreen.origin ? "ObjectX" : "ObjectWidth";
}

}  // namespace

ReadingShownSlot::ReadingShownSlot(std::int32_t Slot, const char* fields)
    : file_(CurrentScreen.origin, placeField(Slot), Slot), slot_(Slot), fields_(fields) {}

std::int32_t slotObjectIndex(std::int32_t Slot) {
    checkRange(Slot, 0, kScreenObjectSlots - 1);
    const ReadingRecord where(CurrentScreen.origin, "ObjectID", Slot);
    const ReadingSlot slot(Slot);
    return GetObjectIDIndex(CurrentScreen.ObjectID[static_cast<std::size_t>(Slot)]);
}

}  // namespace qf
