#include "world/object_actions.h"

#include <string>

#include "core/log.h"
#include "world/object_lookups.h"
#include "world/world_state.h"

namespace qf {

// Filled in with the actions 0 to 15, the link, the timed object, the
// effect and the take; until then an activation only writes its log line.
void ActivateObject(std::int32_t ObjIndex) {
    const ObjectRecord& object = objectAt(ObjIndex);
    if (!worldRunning() || object.Enabled == 0) return;
    if (object.NoLogPrint == 0) {
        WriteLog("ActivateObject:", "Activating Object '" + object.ObjectName + "' using Action " +
                                        std::to_string(object.Action));
    }
}

}  // namespace qf
