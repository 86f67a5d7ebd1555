#include "menus/frm_game_menu.h"

#include "core/folders.h"
#include "core/game_timers.h"
#include "core/mouse_cursor.h"
#include "core/menu_services.h"
#include "level/end_sequence.h"
#include "level/saved_game_writer.h"
#include "level/sequence_state.h"
#include "menus/frm_title.h"
#include "menus/graphics_package.h"
#include "menus/interface_sound.h"
#include "menus/menu_style.h"
#include "platform/runtime/files.h"
#include "platform/runtime/record_file.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/input.h"
#include "world/frm_game.h"

namespace qf {

FrmGameMenu frmGameMenu;

ui::Form& gameMenuWindow() { return frmGameMenu; }

namespace {

constexpr std::size_t kProbeRecordLength = 1600;
constexpr int kMaxSaveNameLength = 40;
// The probe's scratch file beside the saved games (hidden, so no list shows
// it).
constexpr const char* kProbeFileName = ".QFPROBE.TMP";

// Proves that the install folder takes a new file: the probe goes into record
// 1 of a scratch file there, which is deleted again. An existing saved game
// of the chosen name is not touched: the writer puts the new one in its
// place only when it is complete. False when the file system refuses.
bool probeSaveFile() {
    const std::string probePath = InstallDir + kProbeFileName;
    try {
        RecordWriter probe;
        probe.varText(kSaveProbeText);
        {
            RecordFile file(probePath, FileAccess::ReadWrite, kProbeRecordLength);
            file.write(1, probe.written());
            file.file().close();
        }
        deleteFiles(probePath);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

// A saved game's name is usable when it can become a file of the install
// folder: what lies there under it already must be a saved game's file,
// not a folder, a device, a pipe or a link that leads nowhere.
bool isFreeForSavedGame(const std::string& path) { return fileExists(path) || !pathExists(path); }

}  // namespace

bool isUsableSaveName(std::string_view name) {
    if (name.empty() || name.size() > static_cast<std::size_t>(kMaxSaveNameLength)) return false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
        if (kRefusedNameCharacters.find(c) != std::string_view::npos) return false;
    }
    return true;
}

FrmGameMenu::FrmGameMenu() : ui::Form("frmGameMenu") {
    wire();
    design();
}

SavedGameList FrmGameMenu::savedGameList() {
    return {picList, lstGames, picScroll, lneLine, lblUp, lblDown, kListLines};
}

void FrmGameMenu::wire() {
    Load = [this] { Form_Load(); };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    btnExit.Click = [this] { btnExit_Click(); };
    btnRestart.Click = [this] { btnRestart_Click(); };
    btnSaveGame.Click = [this] { btnSaveGame_Click(); };
    btnTerug.Click = [this] { btnTerug_Click(); };
    btnCancel.Click = [this] { btnCancel_Click(); };
    btnSave.Click = [this] { btnSave_Click(); };
    txtSaveName.KeyPress = [this](int& KeyAscii) { txtSaveName_KeyPress(KeyAscii); };
    lstGames.Click = [this] { lstGames_Click(); };
    wireSavedGameList(savedGameList(), picSaveGame, StopScroll);

    const auto arrow = [](auto&&...) { SetMouseCursor(1); };
    for (ui::PictureButton* b : {&btnExit, &btnRestart, &btnSaveGame, &btnTerug, &btnSave, &btnCancel}) b->Hover = arrow;
    MouseMove = arrow;
    picSaveGame.MouseMove = arrow;
    picScroll.MouseMove = arrow;
    lstGames.MouseMove = arrow;
    lblUp.MouseMove = arrow;
    lblDown.MouseMove = arrow;
    txtSaveName.MouseMove = [](int, int, float, float) { SetMouseCursor(13); };
}

void FrmGameMenu::design() {
    designMenuWindow(*this, 300, 432);
    setMoveable(false);
    setKeyPreview(true);

    designMenuButton(btnExit, 70, 11, "Spel Verlaten");
    designMenuButton(btnRestart, 70, 61, "Begin Opnieuw");
    designMenuButton(btnSaveGame, 70, 111, "Spel Opslaan");
    designMenuButton(btnTerug, 70, 161, "Terug");
    picFocus.move(22, 17, 29, 32);

    picSaveGame.move(11, 211, 277, 210);
    picSaveGame.setBackColor(kGrey128);
    picSaveGame.setBorderStyle(ui::ControlBorder::None);
    picSaveGame.setVisible(false);
    // The column stands one pixel further right than on the title screen,
    // its last pixel cut off by the holder.
    designSavedGameList(savedGameList(), {17, 19, 243, 138, 223, false, 124, 123});

    txtSaveName.move(16, 172, 172, 22);
    txtSaveName.setBackColor(kListBackColor);
    txtSaveName.setForeColor(kListTextColor);
    txtSaveName.setFont({"Arial", 9.75, true});
    txtSaveName.setMaxLength(kMaxSaveNameLength);

    for (ui::PictureButton* b : {&btnSave, &btnCancel}) {
        b->setForeColor(kSideButtonColor);
        b->setDisabledColor(kGrey128);
        b->setBackStyle(ui::BackStyle::Transparent);
    }
    btnSave.move(195, 166, 32, 32);
    btnSave.setCaption("a");
    btnSave.setFont({"Marlett", 26.25, false});
    btnCancel.move(227, 166, 32, 32);
    btnCancel.setCaption("r");
    btnCancel.setFont({"Marlett", 18, true});
}

void FrmGameMenu::Form_Load() {
    picFocus.move(-1000, -1000);
    setPicture(sharedGraphic("SPELMENU.BMP"));
    picSaveGame.setPicture(sharedGraphic("SAVEGAME.BMP"));
}

void FrmGameMenu::setMenuButtonsEnabled(bool enabled) {
    btnExit.setEnabled(enabled);
    btnRestart.setEnabled(enabled);
    btnSaveGame.setEnabled(enabled);
}

void FrmGameMenu::closeMenu() {
    playInterfaceSound("MENU.WAV");
    hide();
    ResumeGameTimers();
}

void FrmGameMenu::closeSavePanel() {
    playInterfaceSound("BUTTON3.WAV");
    txtSaveName.setText("");
    picSaveGame.setVisible(false);
    setMenuButtonsEnabled(true);
}

void FrmGameMenu::leaveOrRestart(std::uint8_t kind) {
    playInterfaceSound("BUTTON1.WAV");
    frmGame.tmrRandomizer.setEnabled(false);
    hide();
    frmGame.refresh();
    ui::doEvents();
    btnSaveGame.setEnabled(true);
    GameEndKind = kind;
    RunEndSequence();
}

void FrmGameMenu::Form_KeyDown(int KeyCode, int) {
    if (KeyCode == ui::key::kEscape) {
        if (picSaveGame.visible()) {
            closeSavePanel();
        } else {
            closeMenu();
        }
    } else if (KeyCode == ui::key::kReturn) {
        if (btnSave.enabled() && picSaveGame.visible()) btnSave_Click();
    }
}

void FrmGameMenu::btnExit_Click() { leaveOrRestart(1); }

void FrmGameMenu::btnRestart_Click() { leaveOrRestart(3); }

void FrmGameMenu::btnSaveGame_Click() {
    playInterfaceSound("BUTTON2.WAV");
    setMenuButtonsEnabled(false);
    RefreshSavedGames();
    txtSaveName.setText("");
    picSaveGame.setVisible(true);
    txtSaveName.setFocus();
}

void FrmGameMenu::btnTerug_Click() {
    if (picSaveGame.visible()) {
        closeSavePanel();
    } else {
        closeMenu();
    }
}

void FrmGameMenu::btnCancel_Click() { closeSavePanel(); }

void FrmGameMenu::btnSave_Click() {
    const std::string name = txtSaveName.text();
    if (name.empty()) {
        playInterfaceSound("WRONG.WAV");
        return;
    }
    const std::string path = InstallDir + name + ".qfs";
    // The name becomes a file name in the install folder. The box's filter
    // sees only typed keys, so the name is checked again here: one that could
    // reach another folder, hold a character the file system refuses or name
    // something that is no file is turned down like a refused probe.
    if (!isUsableSaveName(name) || !isFreeForSavedGame(path) || !probeSaveFile()) {
        playInterfaceSound("WRONG.WAV");
        return;
    }
    playInterfaceSound("BUTTON5.WAV");
    SetMouseCursor(2);
    hide();
    SaveGameStatus(path);
    SetMouseCursor(1);
    txtSaveName.setText("");
    picSaveGame.setVisible(false);
    setMenuButtonsEnabled(true);
    ResumeGameTimers();
}

void FrmGameMenu::txtSaveName_KeyPress(int& KeyAscii) {
    // The selection goes first, so that the refusal's sound is the one heard.
    if (lstGames.listIndex() >= 0) lstGames.setListIndex(-1);
    if (KeyAscii > 0 && kRefusedNameCharacters.find(static_cast<char>(KeyAscii)) != std::string_view::npos) {
        KeyAscii = 0;
        playInterfaceSound("WRONG.WAV");
    } else if (KeyAscii == ui::key::kReturn) {
        KeyAscii = 0;
    }
}

void FrmGameMenu::lstGames_Click() {
    if (lstGames.listIndex() < 0) return;
    playInterfaceSound("INVNTRY.WAV", kListSoundVolume);
    txtSaveName.setText(lstGames.list(lstGames.listIndex()));
}

}  // namespace qf
