// Finding an object's slot in Objects by its ObjectID.
#include <string>

#include "core/error_report.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "level/world_services.h"

namespace qf {

std::int32_t GetObjectIDIndex(std::int32_t ObjectID) {
    std::int32_t index = 0;
    WithFatalHandler([&] { index = FilterCollectionItem(ObjectsCollection.item("cID" + std::to_string(ObjectID))); },
                     [&](ErrorRecord& error) {
                         error.Description += "\nThis error may occur when the current object does not exist !";
                         error.Source = "proQuillory:GetObjectIDIndex (ObjectID = " + std::to_string(ObjectID) + ")";
                     });
    return index;
}

}  // namespace qf
