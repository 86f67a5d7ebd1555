#include "world/object_events.h"

namespace qf {

// Filled in with the object event chain.
void RaiseObject(std::int32_t) {}
// Filled in with the object event chain.
void RaiseObjectComp(std::int32_t) {}
// Filled in with the object event chain.
void RaiseObjectInvComp(std::int32_t) {}
// Filled in with the object event chain.
void AddTimedObject(std::int32_t) {}
// Filled in with the object event chain.
void CompleteAnimationEvent() {}

}  // namespace qf
