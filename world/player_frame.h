// One step of the player sprite (SetAnimationFrame): the walk moves it, its
// picture is composed from the animation's clip cell over the scene behind
// it, hidden where the screen's walk-behind mask puts scenery in front,
// shown in picPlayer at its new place, the cell's mask left in
// picAniCreate for the click test on the player, and the footsteps play
// with a pan and volume that follow the player across the scene.
#pragma once

#include <cstdint>

namespace qf {

// Animation (0 to 4) and Frame (the clip cell) are read through their
// references at every use: the main tick passes PlayerAnimType and the
// entry PlayerFrameSeq(PlayerFrameIndex), and a walk that ends may start
// the stand animation or write 0 into the frame entry. Returns at once
// while no level runs. Fatal unless "-NOERRHANDLE"
// ("proQuillory:SetAnimationFrame"); the composition itself skips what
// fails (a cell beyond the clip leaves the pictures as they were).
void SetAnimationFrame(std::uint8_t& Animation, std::uint8_t& Frame);

// Lets go of what the steps keep from one to the next: the last
// composition and the pictures it was made of, the walk-behind mask's
// columns, which clips' cells are held. The level teardown calls it, so
// that none of the level's pictures stays held after the level.
void forgetPlayerFrames();

// The footstep pan for the sprite's left edge X: ((8000 / 700) x X - 4000)
// rounded, halved towards zero; the volume is minus an eighth of its size.
std::int32_t footstepPan(double X);
std::int32_t footstepVolume(std::int32_t Pan);

}  // namespace qf
