// What the level loaders, the end of a part and the teardown use of the
// world runtime and the game window (world/ defines these). Variables of
// the world are declared here `extern` and defined by world/; windows and
// controls are reached through functions that return the window system's
// own classes. frmGame itself and its timers come from core/world_services.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/picture.h"

namespace qf::ui {
class FileListBox;
class Label;
class ListBox;
class PictureBox;
class PictureButton;
class PictureClip;
class TimerControl;
}  // namespace qf::ui

namespace qf {

struct ScreenRecord;

// ---- World state ----

// -1 while a level runs (the loaders set it, the end of a part clears
// it); while 0 the world procedures, the main tick and the random-event
// timer return at once.
extern std::int16_t GameRunning;
// Set while a level unloads (the teardown); the same procedures return at
// once.
extern std::int16_t Unloading;
// Set by the loaders when they draw a fresh screen; the game window's menu
// and pause buttons clear it.
extern std::int16_t ScreenReloaded;
// -1 while a view screen is shown over the current screen.
extern std::int16_t InViewScreen;
// Nonzero while a conversation runs.
extern std::int16_t InScriptSeq;
// The playback frequency the idle effect applies to channels 0 and 4
// (22050 normal), and whether the main tick counts down only conversation
// objects.
extern std::int32_t SoundFrequency;
extern std::int16_t FreezeTimedObjects;

// The player: the sprite's size (from cell 0 of strip 0), the sprite's left
// edge where a walk ends (0: no walk), the animation (0 walk, 1 run, 2 stand,
// 3 take, 4 talk) with its frame sequence and the position in it.
extern std::int32_t PlayerWidth;
extern std::int32_t PlayerHeight;
extern std::int32_t WalkTargetX;
extern std::uint8_t PlayerAnimType;
extern std::array<std::uint8_t, 100> PlayerFrameSeq;
extern std::uint8_t PlayerFrameIndex;

// What else of the player a saved game keeps.
// The entries of PlayerFrameSeq in use; entries beyond keep what an
// earlier sequence left.
extern std::uint8_t PlayerFrameCount;
// -1 facing and walking left, 0 right.
extern std::int16_t PlayerDirection;
// Pixels moved per tick: 16 walking, 20 running, 0 otherwise.
extern std::uint8_t WalkStep;
// -1 while the animation is walk, run or stand; 0 for take and talk.
extern std::int16_t MovementAnim;
// -1 when the end of a walk starts the stand animation.
extern std::int16_t StandAfterWalk;
// What runs when the walk ends: 0 nothing, 1 RaiseObjectComp,
// 2 RaiseObjectInvComp, 3 EffectObject; with its object index (-1 none).
extern std::int32_t PendingEventType;
extern std::int32_t PendingEventObject;
inline constexpr std::int32_t kEventNone = 0;
inline constexpr std::int32_t kEventRaiseComplete = 1;
inline constexpr std::int32_t kEventRaiseFailed = 2;
inline constexpr std::int32_t kEventEffect = 3;
// ObjectID of the marker the player is placed at after a screen jump; 0 none.
extern std::int32_t ArrivalObject;

// The info line: the text it fades in next, its grey level (0 to 250), and
// 1 while it fades in (or is fully shown), 0 while it fades out.
extern std::string PendingInfoText;
extern std::uint8_t InfoBrightness;
extern std::uint8_t InfoFadeIn;

// The conversation: the running script (0 to 9), its current item, the
// partner's index in Objects (-1 none), and the partner line and player
// reply being spoken (0 to 4, -1 none).
extern std::int32_t ScriptSeqScript;
extern std::int32_t ScriptSeqItem;
extern std::int32_t ScriptSeqObject;
extern std::int16_t PartnerLineIndex;
extern std::int16_t PlayerLineIndex;

// The 50 x 50 tile of an unselected inventory slot, made when the game
// window loads.
extern ui::Picture InvSlotTile;

// ---- The game window's controls ----

// frmGame.fleFiles: the hidden file list the loaders count and list the
// level folder's files with.
ui::FileListBox& gameFileList();
// frmGame.clpAnimation(k) and clpMask(k), k = 0 to 9: the player strips,
// pre-masked, and their masks.
ui::PictureClip& gameAnimationClip(int k);
ui::PictureClip& gameMaskClip(int k);
// frmGame.picPlayer, the player sprite in the scene.
ui::PictureBox& gamePlayerSprite();
// frmGame's hidden work pictures picAniLoad, picAniCreate and picObjPic.
ui::PictureBox& gameAniLoadPicture();
ui::PictureBox& gameAniCreatePicture();
ui::PictureBox& gameObjectPicture();
// frmGame.lblText, the info line.
ui::Label& gameInfoLine();
// frmGame.picObjMask, the work picture that holds the scene the menu button
// saved (the saved game's thumbnail is made from it), and picSaveShot, the
// thumbnail's 210 x 150 picture.
ui::PictureBox& gameObjMaskPicture();
ui::PictureBox& gameSaveShotPicture();
// frmGame.picItems, the conversation choice box, and its list lstItems.
ui::PictureBox& gameChoiceBox();
// The top of the choice box while it stands open.
inline constexpr float kChoiceBoxOpenTop = 420;
ui::ListBox& gameChoiceList();
// frmGame.tmrSpeech, the end of a spoken line.
ui::TimerControl& gameSpeechTimer();
// The panels a conversation disables: the scene picScreen, the inventory
// bar picInv and the side bars picBar1 and picBar2 (and the player sprite).
ui::PictureBox& gameScene();
ui::PictureBox& gameInventoryBar();
ui::PictureBox& gameLeftBar();
ui::PictureBox& gameRightBar();
// frmGame.picList, the row of inventory slots in the bar, and the bar's
// buttons btnDeselect and btnInvRight.
ui::PictureBox& gameInventoryRow();
ui::PictureButton& gameDeselectButton();
ui::PictureButton& gameInvRightButton();

// ---- World procedures ----

// frmGame.tmrMSecs_Timer, the main tick, called directly.
void gameMainTick();
// Makes Scr (possibly CurrentScreen itself) the shown screen; with
// EndScript true a running conversation ends first. Handles no errors.
void ShowScreen(const ScreenRecord& Scr, std::int16_t EndScript);
// Raises the object at ObjIndex in Objects.
void RaiseObject(std::int32_t ObjIndex);
// Starts an animation (0 to 4) facing left when Direction is true, with the
// event to run when a walk ends (0 none) and its object index (-1 none).
void PlayerAnimation(std::int32_t Animation, std::int16_t Direction, std::int32_t EventType,
                     std::int32_t EventObject);
// One player step: draws frame Frame of animation Animation (both may be
// changed).
void SetAnimationFrame(std::uint8_t& Animation, std::uint8_t& Frame);
// Lets go of what the player's steps keep from one to the next (the
// pictures of the last composition among them).
void forgetPlayerFrames();
// The index in Objects of the object with this ObjectID (fatal unless
// "-NOERRHANDLE" when the level has no such object).
std::int32_t GetObjectIDIndex(std::int32_t ObjectID);
// The ObjectID at a 1-based position of Inventory; a position without an
// entry raises the collection's error.
std::int32_t GetInventoryObjectID(std::int32_t Position);

}  // namespace qf
