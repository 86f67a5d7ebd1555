// The game window as the level loaders, the saved games and the teardown
// reach it (level/world_services.h).
#include "level/world_services.h"

#include "world/frm_game.h"

namespace qf {

// Each accessor returns a reference to the named control of frmGame itself, so whatever a caller
// changes through it shows in the game window.
ui::FileListBox& gameFileList() { return frmGame.fleFiles; }
// k goes unchanged to the window's clip array, so its valid range is whatever clpAnimation
// accepts; the same holds for clpMask.
ui::PictureClip& gameAnimationClip(int k) { return frmGame.clpAnimation(k); }
ui::PictureClip& gameMaskClip(int k) { return frmGame.clpMask(k); }
ui::PictureBox& gamePlayerSprite() { return frmGame.picPlayer; }
ui::PictureBox& gameAniLoadPicture() { return frmGame.picAniLoad; }
ui::PictureBox& gameAniCreatePicture() { return frmGame.picAniCreate; }
ui::PictureBox& gameObjectPicture() { return frmGame.picObjPic; }
ui::Label& gameInfoLine() { return frmGame.lblText; }
ui::PictureBox& gameObjMaskPicture() { return frmGame.picObjMask; }
ui::PictureBox& gameSaveShotPicture() { return frmGame.picSaveShot; }
ui::PictureBox& gameChoiceBox() { return frmGame.picItems; }
ui::ListBox& gameChoiceList() { return frmGame.lstItems; }
ui::TimerControl& gameSpeechTimer() { return frmGame.tmrSpeech; }
ui::PictureBox& gameScene() { return frmGame.picScreen; }
ui::PictureBox& gameInventoryBar() { return frmGame.picInv; }
ui::PictureBox& gameLeftBar() { return frmGame.picBar1; }
ui::PictureBox& gameRightBar() { return frmGame.picBar2; }
// The row of inventory slots that scrolls inside picInv, which gameInventoryBar returns.
ui::PictureBox& gameInventoryRow() { return frmGame.picList; }
ui::PictureButton& gameDeselectButton() { return frmGame.btnDeselect; }
ui::PictureButton& gameInvRightButton() { return frmGame.btnInvRight; }
// Runs one main tick at once, through the same handler the tmrMSecs timer calls.
void gameMainTick() { frmGame.tmrMSecs_Timer(); }

}  // namespace qf
