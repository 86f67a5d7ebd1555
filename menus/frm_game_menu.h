// frmGameMenu: the in-game menu that the game window opens modally while a
// level runs: "Spel Verlaten", "Begin Opnieuw", "Spel Opslaan" (the save
// panel: a name box, the saved games, save and cancel) and "Terug". Loaded
// by start-up, it stays loaded; it closes by hiding itself.
#pragma once

#include <cstdint>
#include <string_view>

#include "menus/saved_game_list.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/line_control.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/picture_box.h"
#include "platform/ui/controls/picture_button.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form.h"

namespace qf {

// What the save probe writes into record 1 of the chosen file.
inline constexpr std::string_view kSaveProbeText =
    "Quillory Fable Engine is preparing to save the game data into this file.";

// The characters a saved game's name may not hold: typed, they are refused.
inline constexpr std::string_view kRefusedNameCharacters = ".\\/<>|?*:[]{}'\"";

// True when a name can become a file name in the install folder: 1 to 40
// characters, no refused character and no control character.
bool isUsableSaveName(std::string_view name);

class FrmGameMenu : public ui::Form {
public:
    FrmGameMenu();

    // 0 while a scroll arrow is held, -1 once released.
    std::int16_t StopScroll = 0;

    static constexpr int kListLines = 8;

    ui::PictureButton btnExit{this, "btnExit"};
    ui::PictureButton btnRestart{this, "btnRestart"};
    ui::PictureButton btnSaveGame{this, "btnSaveGame"};
    ui::PictureButton btnTerug{this, "btnTerug"};
    ui::PictureBox picFocus{this, "picFocus"};
    ui::PictureBox picSaveGame{this, "picSaveGame"};
    ui::PictureBox picList{&picSaveGame, "picList"};
    ui::PictureBox picScroll{&picList, "picScroll"};
    ui::Label lblUp{&picScroll, "lblUp"};
    ui::Label lblDown{&picScroll, "lblDown"};
    ui::LineControl lneLine{&picScroll, "lneLine"};
    ui::ListBox lstGames{&picList, "lstGames"};
    ui::TextBox txtSaveName{&picSaveGame, "txtSaveName"};
    ui::PictureButton btnSave{&picSaveGame, "btnSave"};
    ui::PictureButton btnCancel{&picSaveGame, "btnCancel"};

    SavedGameList savedGameList();

    void Form_Load();
    void Form_KeyDown(int KeyCode, int Shift);
    void btnExit_Click();
    void btnRestart_Click();
    void btnSaveGame_Click();
    void btnTerug_Click();
    void btnCancel_Click();
    void btnSave_Click();
    void txtSaveName_KeyPress(int& KeyAscii);
    void lstGames_Click();

protected:
    void design() override;

private:
    void wire();
    void closeMenu();
    void closeSavePanel();
    void leaveOrRestart(std::uint8_t kind);
    void setMenuButtonsEnabled(bool enabled);
};

extern FrmGameMenu frmGameMenu;

}  // namespace qf
