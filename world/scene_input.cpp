// The pointer on the scene and on the player sprite.
#include "world/frm_game.h"

namespace qf {

// Filled in with the scene's pointer input.
std::int32_t FrmGame::GetPointedObject(float, float) { return -1; }
void FrmGame::picScreen_MouseDown(int, int, float, float) {}
void FrmGame::picScreen_MouseMove(int, int, float, float) {}
void FrmGame::picPlayer_MouseDown(int, int, float, float) {}
void FrmGame::picPlayer_MouseMove(int, int, float, float) {}

}  // namespace qf
