// The player's animations: PlayerAnimation writes the clip cells of one
// animation into PlayerFrameSeq (0 walk, 1 run, 2 stand, 3 take, 4 talk),
// sets the facing, the walking speed, the event that runs when the walk
// ends, the idle timer and the sound's speed-up; the main tick plays the
// sequence one entry a tick through SetAnimationFrame.
#pragma once

#include <cstdint>

namespace qf {

// Animation 0 to 4 (another number stores it and builds nothing),
// Direction -1 facing left, EventType 0 none, 1 RaiseObjectComp,
// 2 RaiseObjectInvComp, 3 EffectObject, with its object index (-1 none).
// Returns at once while no level runs. Inside a view screen the sprite is
// hidden and waits (41 entries of cell 1, then 2) with its walk ended where
// it stands. Fatal unless "-NOERRHANDLE" ("proQuillory:PlayerAnimation").
void PlayerAnimation(std::int32_t Animation, std::int16_t Direction, std::int32_t EventType,
                     std::int32_t EventObject);

}  // namespace qf
