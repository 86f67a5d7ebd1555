// The front half of the object event chain: an object is raised, its
// required inventory items are tested, the player may first walk to it,
// and the raise completes (RaiseObjectComp hands over to ActivateObject)
// or fails (RaiseObjectInvComp). ObjIndex is an index into Objects (0 to
// 300), passed by value.
#pragma once

#include <cstdint>

namespace qf {

// Raises the object. Returns at once while no level runs or when the
// object is disabled. Fatal unless "-NOERRHANDLE" ("proQuillory:RaiseObject").
void RaiseObject(std::int32_t ObjIndex);
// Completes a successful raise: activation now or after RaiseDelay ticks.
void RaiseObjectComp(std::int32_t ObjIndex);
// Completes a failed raise: with items selected the player says an
// impossible remark.
void RaiseObjectInvComp(std::int32_t ObjIndex);
// Lists the object in TimerConnections (at most once) for the main tick.
void AddTimedObject(std::int32_t ObjIndex);
// Runs the event left pending when the player's walk ends.
void CompleteAnimationEvent();

}  // namespace qf
