// The front half of the object event chain: an object is raised, its
// required inventory items are tested, the player may first walk to it,
// and the raise completes (RaiseObjectComp hands over to ActivateObject)
// or fails (RaiseObjectInvComp). ObjIndex is an index into Objects (0 to
// 300), passed by value.
//
// The walk rule lives here too: when an object makes the player walk to it
// first, the walk ends at a target worked out from the object's slot on the
// shown screen, and the event left pending runs on arrival
// (CompleteAnimationEvent).
#pragma once

#include <cstdint>

#include "level/world_services.h"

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

// ---- the walk rule ----

// The walkable strip of the 700-pixel scene: the sprite's left edge stays
// from 20 to 680 less the player's width.
inline constexpr std::int32_t kWalkableLeft = 20;
inline constexpr std::int32_t kWalkableRight = 680;

// Where a walk to an object ends: with the middles of player and object
// lined up, or (for an object with WalkInFront 1) beside the object on the
// side the player comes from.
enum class WalkTarget { Centred, ObjectSide };

// The sprite's left edge at the end of a walk to a slot at X, W wide, for a
// player P wide whose left edge is at L. A result outside 32 bits raises 6.
std::int32_t centredWalkTarget(std::int32_t X, std::int32_t W, std::int32_t P);
std::int32_t objectSideWalkTarget(std::int32_t X, std::int32_t W, std::int32_t P, double L);

// Starts the walk to the object (WalkTargetX, the facing, PlayerAnimation
// with the event). An object without a slot on the shown screen has no
// place to walk to: nothing starts and the result is false, and the caller
// runs the event at once.
bool walkToObject(std::int32_t ObjIndex, WalkTarget Target, std::int32_t EventType);

}  // namespace qf
