#include "world/conversations.h"

#include "world/frm_game.h"

namespace qf {

// Filled in with the conversations.
void ContinueScriptSeq() {}
// Filled in with the conversations.
void ActivateScriptItem(std::int32_t, std::int32_t) {}
// Filled in with the conversations.
void EndScriptSeq() {}

// Filled in with the conversations' choice box.
void FrmGame::lstItems_Click() {}
void FrmGame::lstItems_GotFocus() {}
void FrmGame::lstItems_MouseDown(int, int, float, float) {}
void FrmGame::lstItems_MouseMove(int, int, float, float) {}
void FrmGame::lblUp_MouseDown(int, int, float, float) {}
void FrmGame::lblUp_MouseMove(int, int, float, float) {}
void FrmGame::lblUp_MouseUp(int, int, float, float) {}
void FrmGame::lblDown_MouseDown(int, int, float, float) {}
void FrmGame::lblDown_MouseMove(int, int, float, float) {}
void FrmGame::lblDown_MouseUp(int, int, float, float) {}

}  // namespace qf
