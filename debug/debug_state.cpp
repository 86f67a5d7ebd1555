// The one reset of debug/'s state (core/debug_services.h). The log window
// keeps nothing between runs but what its loading sets anew.
#include "core/debug_services.h"

namespace qf {

void resetDebugState() {}

}  // namespace qf
