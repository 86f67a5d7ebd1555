#include "world/execute_action.h"

#include "level/level_tables.h"
#include "world/object_lookups.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/error.h"

namespace qf {

// Filled in with the debug action executor.
void ExecuteAction(std::int32_t, const std::string&) {}

std::int32_t debugObjectIndex(std::string_view Data) {
    std::int32_t objectID = 0;
    try {
        objectID = cLng(intFloor(cDbl(Data)));
    } catch (const RuntimeError& e) {
        raiseError(e.number(), e.description() + ": '" + std::string(Data) + "' is no ObjectID");
    }
    const std::string key = "cID" + std::to_string(objectID);
    if (!ObjectsCollection.contains(key)) {
        raiseError(kErrInvalidCall, "No object of this level has the ObjectID " + std::to_string(objectID));
    }
    return GetObjectIDIndex(objectID);
}

}  // namespace qf
