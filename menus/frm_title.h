// frmTitle: the title screen, the engine's home between games.
//
// The title picture fills the screen; a left click or Esc opens the menu
// panel picMenu with its five buttons and the info text that tells what the
// button under the pointer does. "Spel Laden" opens the load panel picLoad:
// the saved games of the install folder, the selected one's thumbnail, and
// "Verder Spelen", "Verwijderen" and "Annuleren". "Einde" shuts the engine
// down. The window is loaded by start-up and stays loaded for the run.
#pragma once

#include <cstdint>
#include <string>

#include "core/menu_services.h"
#include "menus/saved_game_list.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/line_control.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/picture_box.h"
#include "platform/ui/controls/picture_button.h"
#include "platform/ui/controls/shape.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"

namespace qf {

// The welcome text that picMenu's Tag holds.
std::string titleWelcomeText();

class FrmTitle : public ui::Form {
public:
    FrmTitle();

    // True (-1) once Shift alone was pressed and released: "Einde" keeps
    // the log file. Lives for the whole run.
    std::int16_t KeepLog = 0;
    // Cleared while a scroll arrow is held, set by its release.
    std::int16_t StopScroll = 0;

    // Lines the saved-game list shows.
    static constexpr int kListLines = 12;

    ui::TimerControl tmrMoveCursor{this, "tmrMoveCursor"};
    ui::PictureBox picMenu{this, "picMenu"};
    ui::PictureButton btnNewGame{&picMenu, "btnNewGame"};
    ui::PictureButton btnLoadGame{&picMenu, "btnLoadGame"};
    ui::PictureButton btnCredits{&picMenu, "btnCredits"};
    ui::PictureButton btnCreditn{&picMenu, "btnCreditn"};
    ui::PictureButton btnExit{&picMenu, "btnExit"};
    ui::Label lblInfo{&picMenu, "lblInfo"};
    ui::Label lblBack{&picMenu, "lblBack"};
    ui::PictureBox picSaveShot{&picMenu, "picSaveShot"};
    ui::Shape shpBorder{&picMenu, "shpBorder"};
    ui::PictureBox picFocus{&picMenu, "picFocus"};
    ui::PictureBox picLoad{&picMenu, "picLoad"};
    ui::PictureBox picList{&picLoad, "picList"};
    ui::PictureBox picScroll{&picList, "picScroll"};
    ui::LineControl lneLine{&picScroll, "lneLine"};
    ui::Label lblUp{&picScroll, "lblUp"};
    ui::Label lblDown{&picScroll, "lblDown"};
    ui::ListBox lstGames{&picList, "lstGames"};
    ui::PictureButton btnPlay{&picLoad, "btnPlay"};
    ui::PictureButton btnCancel{&picLoad, "btnCancel"};
    ui::PictureButton btnVerwijderen{&picLoad, "btnVerwijderen"};

    SavedGameList savedGameList();

    void Form_Load();
    void Form_Resize();
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_KeyUp(int KeyCode, int Shift);
    void Form_MouseDown(int Button, int Shift, float X, float Y);
    void tmrMoveCursor_Timer();
    void SetInfoText(const std::string& text);
    void btnNewGame_Click();
    void btnLoadGame_Click();
    void btnCredits_Click();
    void btnCreditn_Click();
    void btnExit_Click();
    // The engine's exit once "Einde" has logged its click, which a quit
    // from the desktop takes as well: leaves the title, fades the music out,
    // unloads the in-game windows and shuts the engine down, the log kept
    // as KeepLog says (shutDownEngine).
    [[noreturn]] void exitEngine();
    void btnPlay_Click();
    void btnCancel_Click();
    void btnVerwijderen_Click();
    void lstGames_Click();

protected:
    void design() override;

private:
    void wire();
    void setMenuButtonsEnabled(bool enabled);
    void showSaveShot();
    // Hides the load panel and the thumbnail, drops the selection and
    // gives the menu buttons back.
    void closeLoadPanel();
    // Leaves the title for the game or the credits: hides the window over
    // the enabled backdrop with its loading picture.
    void leaveTitle(bool showLoadingPicture);
    // From leaving the title to the hand-over to the game sequence.
    void startGame(const char* logText, const char* status, std::int16_t sequence);
};

extern FrmTitle frmTitle;

// Refills the saved-game lists of the title screen and the in-game menu.
void RefreshSavedGames();

}  // namespace qf
