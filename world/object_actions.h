// The back half of the object event chain: ActivateObject performs what an
// object does once raised (its action 0 to 15), follows its link and its
// timed object, plays its activation effect and takes it into the
// inventory unless told not to.
#pragma once

#include <cstdint>

namespace qf {

// Activates the object at index ObjIndex of Objects. Returns at once while
// no level runs or when the object is disabled. Fatal unless
// "-NOERRHANDLE" ("proQuillory:ActivateObject").
void ActivateObject(std::int32_t ObjIndex);

}  // namespace qf
