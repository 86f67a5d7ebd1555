// The walk stretch of the player's step (SetAnimationFrame): moving the
// sprite toward WalkTargetX on the walkable strip and before the walk
// barrier, ending a walk (the stand animation and the pending walk event),
// placing the player at the arrival marker after a screen jump, and the
// triggers of the objects the sprite overlaps.
#pragma once

#include <cstdint>

namespace qf {

// Works out the sprite's new left edge X from its present one; sets
// MovementAnim. False when the level stopped during a walk event (the step
// then ends quietly).
bool playerWalkStep(std::uint8_t& Animation, std::uint8_t& Frame, double& X);

// Raises or runs the effects of the objects whose slots the sprite at X
// overlaps sideways.
void playerZoneTriggers(double X);

// Raises the arrival marker (ArrivalObject) once it is on the shown screen.
void playerArrivalRaise();

}  // namespace qf
