// frmGame: the window in which a level is played. It covers the screen:
// the inventory bar along the top, the info line along the bottom, the two
// side bars with their buttons, the scene picScreen with the player sprite
// picPlayer, the conversation choice box, and, hidden, the work pictures,
// the player's animation strips and the game timers.
//
// The window's own handlers (load, resize, unload, keys, the menu, pause,
// recording and debug buttons, hovers and panel moves) are in
// frm_game.cpp; the timers' in main_tick.cpp; the handlers of the scene and
// the player in scene_input.cpp, of the inventory bar in inventory.cpp, of
// the choice box in conversations.cpp and of tmrSpeech in
// effects_speech.cpp. Every handler keeps the game's name.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/controls/control_array.h"
#include "platform/ui/controls/file_list_box.h"
#include "platform/ui/controls/image_control.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/line_control.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/picture_box.h"
#include "platform/ui/controls/picture_clip.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"
#include "world/game_button.h"

namespace qf {

class FrmGame : public ui::Form {
public:
    FrmGame();

    // -1 while every tick saves a picture of the scene; cleared when the
    // window loads.
    std::int16_t RecordFrames = 0;
    // The number of the next recorded frame; it only grows, for the whole
    // run.
    std::int32_t RecordedFrameNumber = 0;
    // Cleared while a scroll arrow of the choice list is held.
    std::int16_t StopScroll = 0;

    // The conversation choice box, slid in over the scene.
    ui::PictureBox picItems{this, "picItems"};
    ui::PictureBox picItms{&picItems, "picItms"};
    ui::PictureBox picScroll{&picItms, "picScroll"};
    ui::LineControl lneLine{&picScroll, "lneLine"};
    ui::Label lblUp{&picScroll, "lblUp"};
    ui::Label lblDown{&picScroll, "lblDown"};
    ui::ListBox lstItems{&picItms, "lstItems"};
    // The inventory bar and its row of slots.
    ui::PictureBox picInv{this, "picInv"};
    ui::PictureBox picList{&picInv, "picList"};
    // The right side bar.
    ui::PictureBox picBar2{this, "picBar2"};
    GameButton btnInvRight{&picBar2, "btnInvRight"};
    // The left side bar.
    ui::PictureBox picBar1{this, "picBar1"};
    ui::FileListBox fleFiles{&picBar1, "fleFiles"};
    GameButton btnInvLeft{&picBar1, "btnInvLeft"};
    GameButton btnDeselect{&picBar1, "btnDeselect"};
    GameButton btnObjects{&picBar1, "btnObjects"};
    GameButton btnData{&picBar1, "btnData"};
    GameButton btnAddInv{&picBar1, "btnAddInv"};
    GameButton btnAction{&picBar1, "btnAction"};
    GameButton btnRecord{&picBar1, "btnRecord"};
    GameButton btnPauze{&picBar1, "btnPauze"};
    GameButton btnMenu{&picBar1, "btnMenu"};
    // The info line.
    ui::PictureBox picTxt{this, "picTxt"};
    ui::Label lblText{&picTxt, "lblText"};
    // The scene and, hidden inside it, the work pictures.
    ui::PictureBox picScreen{this, "picScreen"};
    ui::PictureBox picInvMask{&picScreen, "picInvMask"};
    ui::PictureBox picAniLoad{&picScreen, "picAniLoad"};
    ui::ListBox lstSort{&picScreen, "lstSort"};
    ui::PictureBox picSaveShot{&picScreen, "picSaveShot"};
    ui::PictureBox picAniCreate{&picScreen, "picAniCreate"};
    ui::PictureBox picObjMask{&picScreen, "picObjMask"};
    ui::PictureBox picObjPic{&picScreen, "picObjPic"};
    // The player strips: index = animation, plus 5 when facing left.
    ui::ControlArray<ui::PictureClip> clpAnimation{&picScreen, "clpAnimation", 0, 9};
    ui::ControlArray<ui::PictureClip> clpMask{&picScreen, "clpMask", 0, 9};
    ui::PictureBox picPlayer{&picScreen, "picPlayer"};
    ui::ImageControl imgMask{&picScreen, "imgMask"};
    // The timers.
    ui::TimerControl tmrWait{this, "tmrWait"};
    ui::TimerControl tmrShowControls{this, "tmrShowControls"};
    ui::TimerControl tmrSpeech{this, "tmrSpeech"};
    ui::TimerControl tmrMSecs{this, "tmrMSecs"};
    ui::TimerControl tmrRandomizer{this, "tmrRandomizer"};

    // ---- the window (frm_game.cpp) ----
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void Form_KeyDown(int& KeyCode, int Shift);
    void Form_KeyUp(int& KeyCode, int Shift);
    void btnMenu_Click();
    void btnPauze_Click();
    void btnRecord_Click();
    void btnAction_Click();
    void btnAddInv_Click();
    void btnData_Click();
    void btnObjects_Click();
    // The Hover of every side button: the arrow, and the button's Tag on
    // the info line unless it is shown already.
    void sideButtonHover(const GameButton& button);
    // Pointer moves over the bars and panels that clear the info line, and
    // over the info line itself, which keeps it.
    void panelMouseMove();
    void infoLineMouseMove();

    // ---- the timers (main_tick.cpp) ----
    void tmrMSecs_Timer();
    void tmrRandomizer_Timer();
    void tmrWait_Timer();
    void tmrShowControls_Timer();

    // ---- speech (effects_speech.cpp) ----
    void tmrSpeech_Timer();

    // ---- the scene and the player (scene_input.cpp) ----
    // The slot of CurrentScreen under the point (X, Y) of the scene, or -1.
    std::int32_t GetPointedObject(float X, float Y);
    void picScreen_MouseDown(int Button, int Shift, float X, float Y);
    void picScreen_MouseMove(int Button, int Shift, float X, float Y);
    void picPlayer_MouseDown(int Button, int Shift, float X, float Y);
    void picPlayer_MouseMove(int Button, int Shift, float X, float Y);

    // ---- the inventory bar (inventory.cpp) ----
    void picList_MouseDown(int Button, int Shift, float X, float Y);
    void picList_MouseMove(int Button, int Shift, float X, float Y);
    void picInv_MouseDown(int Button, int Shift, float X, float Y);
    void btnDeselect_Click();
    void btnInvLeft_Click();
    void btnInvRight_Click();

    // ---- the choice box (conversations.cpp) ----
    void lstItems_Click();
    void lstItems_GotFocus();
    void lstItems_MouseDown(int Button, int Shift, float X, float Y);
    void lstItems_MouseMove(int Button, int Shift, float X, float Y);
    void lblUp_MouseDown(int Button, int Shift, float X, float Y);
    void lblUp_MouseMove(int Button, int Shift, float X, float Y);
    void lblUp_MouseUp(int Button, int Shift, float X, float Y);
    void lblDown_MouseDown(int Button, int Shift, float X, float Y);
    void lblDown_MouseMove(int Button, int Shift, float X, float Y);
    void lblDown_MouseUp(int Button, int Shift, float X, float Y);

protected:
    void design() override;

private:
    void wire();
    // The menu and pause buttons: their sound, recording off, the game
    // timers paused but for the random events.
    void pauseForModal(const char* sample);
    // Then the scene saved in picObjMask, the player painted in, the scene
    // dimmed and the sprite hidden.
    void dimScene();
    // After their window: the saved scene (unless a level drew a fresh
    // one) and the player back.
    void restoreSceneAfterModal();
};

extern FrmGame frmGame;

// The game window's tick interval: 18 ms, 60 with "-LOWRATE", 2 with
// "-HIGHRATE" (which wins).
int mainTickInterval();

}  // namespace qf
