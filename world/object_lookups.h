// The object look-ups: the level data name an object by its ObjectID, the
// runtime keeps it as an entry of Objects and places it in the slots of the
// shown screen. None of them has the running test: they work whenever
// they are called.
#pragma once

#include <cstdint>

#include "level/object_record.h"
#include "level/world_services.h"

namespace qf {

// The index in Objects of the object with that ObjectID: the item of
// ObjectsCollection under "cID" & ObjectID through FilterCollectionItem.
// Unless "-NOERRHANDLE" is given an ObjectID without an entry is fatal
// ("proQuillory:GetObjectIDIndex (ObjectID = <id>)", with a hint added to
// the description); with it the collection's error goes to the caller.
std::int32_t GetObjectIDIndex(std::int32_t ObjectID);

// The first slot of CurrentScreen (0 to its Objects - 1) that holds the
// ObjectID, or -1 when the shown screen (or the open view screen) has none.
// -1 is never an index: callers test it before they use a slot.
std::int32_t GetDrawnSlot(std::int32_t ObjectID);

// The entry of Objects at an index; an index outside 0 to 300 raises 9.
ObjectRecord& objectAt(std::int32_t ObjIndex);

// The index in Objects of the object in slot `Slot` of CurrentScreen
// (GetObjectIDIndex of its ObjectID); a slot outside 0 to 49 raises 9.
std::int32_t slotObjectIndex(std::int32_t Slot);

// Reading the numbers of slot `Slot` of CurrentScreen: while it is open, an
// error in what is worked out from them names the screen's file, the slot
// and the fields: " (...\HUIS.SCN, record 1, slot 3, ObjectX, ObjectWidth)".
// `fields` must outlive the scope (a literal does).
class ReadingShownSlot {
public:
    ReadingShownSlot(std::int32_t Slot, const char* fields);

private:
    ReadingRecord file_;
    ReadingSlot slot_;
    ReadingField fields_;
};

}  // namespace qf
