// The back half of the object event chain: ActivateObject performs what an
// object does once raised (its action 0 to 15), follows its link and its
// timed object, plays its activation effect and takes it into the
// inventory unless told not to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "level/object_record.h"

namespace qf {

// Activates the object at index ObjIndex of Objects. Returns at once while
// no level runs or when the object is disabled. Fatal unless
// "-NOERRHANDLE" ("proQuillory:ActivateObject").
//
// Links and timed objects without delay are followed by direct calls; level
// data whose links lead back round to an object still being activated
// would nest without end, so an activation nested deeper than
// kMaxActivationDepth is refused with a log line and the chain ends there.
void ActivateObject(std::int32_t ObjIndex);

inline constexpr int kMaxActivationDepth = 200;

// The action step of an activation for action `Action` (0 to 15; others do
// nothing) performed by hand with `Data` as its ActionData and no object:
// the debug action window's ExecuteAction. A target named by its ObjectID
// must exist (debugObjectIndex), and what only an object's own activation
// does is left out: the player is not composed again and the scene not
// refreshed after Show and Hide, EndGame keeps the info line, ShowStrip
// keeps the hourglass, ExitView plays no sound. StartScript needs an
// object as the conversation's partner: the caller refuses it.
void performActionByHand(std::int32_t Action, std::string_view Data);
// The take animation in the current facing, unless the object is an
// uncounted entry (InvAtInv) or a hot spot.
void takeAnimationFor(const ObjectRecord& object);
// The first step of the Show (true) and Hide actions, which conversation
// items share: a hidden object (Visible 0) made visible and drawn where the
// shown screen has it, or an exactly visible one (1) hidden and erased
// there; a hot spot is never drawn or erased.
void showOrHideObject(std::int32_t ObjIndex, bool Show);
// The view screen whose file name is `Name` with its blanks cut at both
// ends, without regard to case (ViewScreenFiles 0 to ViewScreenCount - 1,
// each trimmed), or -1.
std::int32_t findViewScreen(std::string_view Name);

// ActionData read as a file name: fill, then blanks cut, upper case.
std::string actionFileName(std::string_view ActionData);

}  // namespace qf
