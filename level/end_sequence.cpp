#include "level/end_sequence.h"

#include "core/log.h"

namespace qf {

// Filled in with the end of a part; until then the part plays on.
void RunEndSequence() { WriteLog("RunEndSequence:", "RunEndSequence is not available in this build"); }

}  // namespace qf
