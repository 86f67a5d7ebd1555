#include "world/player_walk.h"

#include "world/frm_game.h"
#include "world/world_state.h"

namespace qf {

// Filled in with the player's walk: until then the sprite stays where it is.
bool playerWalkStep(std::uint8_t& Animation, std::uint8_t&, double& X) {
    MovementAnim = Animation < 3 ? kTrue : kFalse;
    X = frmGame.picPlayer.left();
    return true;
}

// Filled in with the zone triggers of the player's walk.
void playerZoneTriggers(double) {}

// Filled in with the arrival raise of the player's walk.
void playerArrivalRaise() {}

}  // namespace qf
