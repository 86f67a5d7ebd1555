/*
 * Runs the title screen. ShowTitleScreen starts the title music and shows the window with the menu
 * closed and the cursor timer centring the pointer. A left click or Esc opens picMenu, whose
 * buttons start a new game, open the load panel, show the team message, roll the credits or exit.
 * A click on a listed game sets SaveGameFile and shows its thumbnail. Nieuw Spel and Verder Spelen
 * hide the title, set GameSequence and hand over to RunSequence. While the load panel is open, the
 * menu buttons are off and Esc and screen clicks do nothing.
 */
#include "menus/frm_title.h"

#include <optional>

#include "core/command_line.h"
#include "core/display_mode.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/log.h"
#include "core/mouse_cursor.h"
#include "core/shutdown.h"
#include "core/sound.h"
#include "level/formats/saved_game_format.h"
#include "level/game_sequence.h"
#include "level/menu_services.h"
#include "level/sequence_state.h"
#include "menus/debug_services.h"
#include "menus/frm_game_menu.h"
#include "menus/frm_pauze.h"
#include "menus/frm_saving.h"
#include "menus/interface_sound.h"
#include "menus/menu_style.h"
#include "menus/saved_games.h"
#include "platform/gfx/bmp.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/application.h"
#include "platform/ui/display.h"
#include "platform/ui/input.h"

namespace qf {

FrmTitle frmTitle;

// These hand other code the window, its two panels, the cursor timer and the New Game click.
ui::Form& titleWindow() { return frmTitle; }
ui::PictureBox& titleLoadPanel() { return frmTitle.picLoad; }
ui::PictureBox& titleMenuPanel() { return frmTitle.picMenu; }
ui::TimerControl& titleCursorTimer() { return frmTitle.tmrMoveCursor; }
void clickTitleNewGame() { frmTitle.btnNewGame_Click(); }

namespace {

constexpr const char* kMessageBoxTitle = "Quillory Fable Engine";
constexpr const char* kTeamMessage =
    "Quillory Fable is gemaakt door het QF Team.\n\n"
    "Ontwerp, verhaal, tekeningen, muziek, geluid en programma: het QF Team.";
constexpr int kInformationBox = 64;
constexpr int kExclamationBox = 48;

}  // namespace

std::string titleWelcomeText() {
    return std::string("Welkom bij Quillory Fable !") + '\n' + "Maak je keuze door op een van de knoppen te klikken";
}

FrmTitle::FrmTitle() : ui::Form("frmTitle") {
    wire();
    design();
}

// Bundles the list's controls with kListLines so the shared saved-game helpers can lay out, wire
// and fill the list. Each call builds a new bundle.
SavedGameList FrmTitle::savedGameList() {
    return {picList, lstGames, picScroll, lneLine, lblUp, lblDown, kListLines};
}

void FrmTitle::wire() {
    Load = [this] { Form_Load(); };
    Resize = [this] { Form_Resize(); };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    KeyUp = [this](int& KeyCode, int Shift) { Form_KeyUp(KeyCode, Shift); };
    MouseDown = [this](int Button, int Shift, float X, float Y) { Form_MouseDown(Button, Shift, X, Y); };
    tmrMoveCursor.Timer = [this] { tmrMoveCursor_Timer(); };

    btnNewGame.Click = [this] { btnNewGame_Click(); };
    btnLoadGame.Click = [this] { btnLoadGame_Click(); };
    btnCredits.Click = [this] { btnCredits_Click(); };
    btnCreditn.Click = [this] { btnCreditn_Click(); };
    btnExit.Click = [this] { btnExit_Click(); };
    btnPlay.Click = [this] { btnPlay_Click(); };
    btnCancel.Click = [this] { btnCancel_Click(); };
    btnVerwijderen.Click = [this] { btnVerwijderen_Click(); };
    for (ui::PictureButton* b :
         {&btnNewGame, &btnLoadGame, &btnCredits, &btnCreditn, &btnExit, &btnPlay, &btnCancel, &btnVerwijderen}) {
        // A hovered button shows its own Tag, set in design, as the info text.
        b->Hover = [this, b](int, int, float, float) { SetInfoText(b->tag()); };
    }

    // Over the menu panel or the info text, the info text goes back to the welcome Tag, except
    // while the load panel is open.
    const auto welcomeUnlessLoading = [this](int, int, float, float) {
        if (!picLoad.visible()) SetInfoText(picMenu.tag());
    };
    picMenu.MouseMove = welcomeUnlessLoading;
    lblInfo.MouseMove = welcomeUnlessLoading;
    picLoad.MouseMove = [this](int, int, float, float) { SetInfoText(picLoad.tag()); };
    lstGames.MouseMove = [this](int, int, float, float) { SetInfoText(lstGames.tag()); };

    lstGames.Click = [this] { lstGames_Click(); };
    wireSavedGameList(savedGameList(), picLoad, StopScroll);
}

void FrmTitle::design() {
    designMenuWindow(*this, ui::kScreenWidth, ui::kScreenHeight);
    setKeyPreview(true);

    // The cursor timer starts off; ShowTitleScreen switches it on.
    tmrMoveCursor.setInterval(225);
    tmrMoveCursor.setEnabled(false);

    picMenu.move(0, 0, 800, 600);
    // picMenu starts hidden, so the title picture shows alone until a click or Esc.
    picMenu.setVisible(false);
    picMenu.setBackColor(ui::kBlack);
    picMenu.setBorderStyle(ui::ControlBorder::None);

    designMenuButton(btnNewGame, 20, 314, "Nieuw Spel");
    btnNewGame.setTag("Klik op Nieuw Spel om met een nieuw spel te beginnen");
    designMenuButton(btnLoadGame, 20, 370, "Spel Laden");
    btnLoadGame.setTag("Klik op Spel Laden om verder te spelen met een spel wat je eerder hebt opgeslagen");
    designMenuButton(btnCredits, 20, 427, "QF Team");
    btnCredits.setTag("Klik op QF Team om informatie te krijgen over alle medewerkers van QF");
    designMenuButton(btnCreditn, 20, 483, "Credits");
    btnCreditn.setTag("Klik op Credits om te zien wie er mee hebben gewerkt aan Quillory Fable");
    designMenuButton(btnExit, 20, 540, "Einde");
    btnExit.setTag("Klik alleen op Einde als je zeker weet dat je Quillory Fable wilt verlaten");

    designShadowedText(lblInfo, lblBack, 306, 450, 453, 106, 14.25, ui::kBlack);
    lblInfo.setCaption("Welkom bij Quillory Fable !");
    lblBack.setCaption("Welkom bij Quillory Fable !");

    picSaveShot.move(423, 413, 212, 152);
    picSaveShot.setBorderStyle(ui::ControlBorder::FixedSingle);
    picSaveShot.setAppearance(ui::Appearance::Flat);
    picSaveShot.setBackColor(ui::kWhite);
    picSaveShot.setVisible(false);
    shpBorder.move(422, 412, 214, 154);
    shpBorder.setBorderColor(ui::kBlack);
    shpBorder.setVisible(false);
    picFocus.move(325, 340, 29, 32);

    picLoad.move(36, 30, 728, 268);
    picLoad.setBackColor(kGrey128);
    picLoad.setBorderStyle(ui::ControlBorder::None);
    picLoad.setVisible(false);
    designSavedGameList(savedGameList(), {37, 27, 352, 206, 331, true, 193, 192});

    designMenuButton(btnPlay, 475, 31, "Verder Spelen");
    // Verder Spelen and Verwijderen stay off until lstGames_Click finds a selection.
    btnPlay.setEnabled(false);
    designMenuButton(btnCancel, 475, 77, "Annuleren");
    designMenuButton(btnVerwijderen, 475, 191, "Verwijderen");
    btnVerwijderen.setForeColor(kDarkRed);
    btnVerwijderen.setEnabled(false);
}

void FrmTitle::Form_Load() {
    // Parks the focus picture far outside the window on each load.
    picFocus.move(-1000, -1000);
    // ShowTitleScreen and the hover handlers put this Tag back into the info text.
    picMenu.setTag(titleWelcomeText());
    RefreshSavedGames();
}

void FrmTitle::Form_Resize() {
    // With -DEBUG on the command line, each resize opens the log window.
    if (HasSwitch("-DEBUG")) showLogWindow(*this);
    setFocus();
}

void FrmTitle::Form_KeyDown(int KeyCode, int Shift) {
    // A key pressed while exactly Shift is held sets KeepLog; Form_KeyUp clears it when a key is
    // released with exactly Shift held.
    if (Shift == ui::kShiftMask) KeepLog = kTrue;
    // Esc toggles the menu only while the load panel is closed; every other key stops here.
    if (KeyCode != ui::key::kEscape || picLoad.visible()) return;
    picMenu.setVisible(!picMenu.visible());
    playInterfaceSound("MENU.WAV");
    // With the menu open, the cursor is 1 and the pointer is left free. With it closed, the cursor
    // is 0 and the timer centres the pointer every 225 ms.
    if (picMenu.visible()) {
        SetMouseCursor(1);
        tmrMoveCursor.setEnabled(false);
    } else {
        SetMouseCursor(0);
        tmrMoveCursor.setEnabled(true);
    }
}

void FrmTitle::Form_KeyUp(int, int Shift) {
    if (Shift == ui::kShiftMask) KeepLog = 0;
}

void FrmTitle::Form_MouseDown(int Button, int, float, float) {
    // A left click only opens the menu, never closes it, and does nothing while the load panel is
    // open.
    if (Button != ui::kLeftButton || picLoad.visible()) return;
    picMenu.setVisible(true);
    playInterfaceSound("MENU.WAV");
    SetMouseCursor(1);
    tmrMoveCursor.setEnabled(false);
}

void FrmTitle::tmrMoveCursor_Timer() { centreMousePointer(); }

void FrmTitle::SetInfoText(const std::string& text) {
    // Mouse moves call this often, so an unchanged text is not set again.
    if (text == lblInfo.caption()) return;
    lblInfo.setCaption(text);
    // The shadow takes lblInfo's caption, so both labels always show the same text.
    lblBack.setCaption(lblInfo.caption());
}

void FrmTitle::setMenuButtonsEnabled(bool enabled) {
    for (ui::PictureButton* b : {&btnNewGame, &btnLoadGame, &btnCredits, &btnCreditn, &btnExit}) {
        b->setEnabled(enabled);
    }
}

void FrmTitle::leaveTitle(bool showLoadingPicture) {
    picMenu.setEnabled(false);
    frmBack.setEnabled(true);
    hide();
    if (showLoadingPicture) frmBack.picLoad.setVisible(true);
}

void FrmTitle::btnNewGame_Click() {
    playInterfaceSound("BUTTON1.WAV");
    SetMouseCursor(2);
    startGame("User clicked New Game", "Preparing to start a new game...", 1);
}

void FrmTitle::startGame(const char* logText, const char* status, std::int16_t sequence) {
    // doEvents runs the pending events after the backdrop takes focus and again after the status
    // is printed. Only then does the music fade and the sequence take over.
    leaveTitle(true);
    WriteLog("Menu:", logText);
    frmBack.setFocus();
    ui::doEvents();
    frmBack.print(status);
    ui::doEvents();
    FadeOutSound(0, 0);
    GameSequence = sequence;
    // The menu is closed and re-enabled before the hand-over, so the title later returns with the
    // menu closed and usable.
    picMenu.setVisible(false);
    picMenu.setEnabled(true);
    RunSequence();
}

void FrmTitle::btnLoadGame_Click() {
    // The load panel's Tag goes into the info text before the list is refilled and the panel
    // shown.
    SetInfoText(picLoad.tag());
    playInterfaceSound("BUTTON2.WAV");
    RefreshSavedGames();
    // closeLoadPanel gives these buttons back.
    setMenuButtonsEnabled(false);
    picLoad.setVisible(true);
}

void FrmTitle::btnCredits_Click() {
    playInterfaceSound("MESSAGE.WAV", 0);
    ui::msgBox(kTeamMessage, kInformationBox, kMessageBoxTitle);
}

void FrmTitle::btnCreditn_Click() {
    playInterfaceSound("BUTTON1.WAV");
    SetMouseCursor(2);
    // Follows leaveTitle's steps without the loading picture, then refreshes the backdrop before
    // the music fades. It ends in rollCredits instead of RunSequence.
    picMenu.setEnabled(false);
    WriteLog("Menu:", "User clicked Credits");
    frmBack.setEnabled(true);
    hide();
    frmBack.refresh();
    FadeOutSound(0, 0);
    picMenu.setVisible(false);
    picMenu.setEnabled(true);
    rollCredits();
}

void FrmTitle::closeLoadPanel() {
    picLoad.setVisible(false);
    // The selection is dropped and the list scrolled to the top, so the panel opens fresh next
    // time.
    lstGames.setListIndex(-1);
    lstGames.setTopIndex(0);
    btnPlay.setEnabled(false);
    btnVerwijderen.setEnabled(false);
    setMenuButtonsEnabled(true);
    picSaveShot.setVisible(false);
    shpBorder.setVisible(false);
}

void FrmTitle::btnPlay_Click() {
    playInterfaceSound("BUTTON1.WAV");
    SetMouseCursor(2);
    // Read before closeLoadPanel, which sets the list index to -1.
    SaveGameFile = lstGames.list(lstGames.listIndex()) + ".qfs";
    closeLoadPanel();
    startGame("User clicked Load Game", "Preparing to load a game...", 12);
}

void FrmTitle::btnCancel_Click() {
    playInterfaceSound("BUTTON3.WAV");
    closeLoadPanel();
}

void FrmTitle::btnVerwijderen_Click() {
    SetMouseCursor(2);
    playInterfaceSound("REMVGAME.WAV");
    // With no entry selected nothing is deleted, but the list is still refreshed and the buttons
    // reset.
    const int index = lstGames.listIndex();
    if (index >= 0) {
        const std::string path = InstallDir + lstGames.list(index) + ".qfs";
        try {
            deleteSavedGame(path);
        } catch (const RuntimeError& e) {
            // The list is refreshed all the same: a file that has gone
            // leaves it, one that stays is still offered.
            WriteLog("Menu:", "Could not delete " + path + ": " + e.description());
            // The cursor goes back to 1 before the message box.
            SetMouseCursor(1);
            ui::msgBox("Het opgeslagen spel kon niet worden verwijderd.", kExclamationBox, kMessageBoxTitle);
        }
    }
    // After the refill, the buttons and thumbnail that go with a selection are turned off.
    RefreshSavedGames();
    btnPlay.setEnabled(false);
    btnVerwijderen.setEnabled(false);
    picSaveShot.setVisible(false);
    shpBorder.setVisible(false);
    SetMouseCursor(1);
}

void FrmTitle::lstGames_Click() {
    // A click that leaves no entry selected changes nothing.
    if (lstGames.listIndex() < 0) return;
    // Every step runs whatever the steps before it did.
    IgnoreErrorsAlways([] { playInterfaceSound("INVNTRY.WAV", kListSoundVolume); });
    btnPlay.setEnabled(true);
    btnVerwijderen.setEnabled(true);
    IgnoreErrorsAlways([] { SetMouseCursor(2); });
    // Upper case for A-Z only, as the engine's folder names: the file
    // system matches those letters in either case and every other byte
    // exactly.
    std::string entry = lstGames.list(lstGames.listIndex());
    // Only a to z change, so "mijn spel" becomes "MIJN SPEL".
    for (char& c : entry) c = asciiToUpper(c);
    // SaveGameFile names the selected file for showSaveShot to read; btnPlay_Click sets it again
    // on its own.
    SaveGameFile = InstallDir + entry + ".QFS";
    showSaveShot();
    picSaveShot.setVisible(true);
    shpBorder.setVisible(true);
    IgnoreErrorsAlways([] { SetMouseCursor(1); });
}

// The selected saved game's thumbnail; a saved game whose thumbnail cannot
// be read (the file unreadable, the place that records 4 and 5 give lying
// outside the file, the bytes no picture) shows an empty black box rather
// than the picture of the game selected before.
void FrmTitle::showSaveShot() {
    picSaveShot.setBackColor(ui::kBlack);
    // The picture starts empty and is replaced only when both the read and the decode succeed. A
    // throw anywhere inside leaves it empty.
    ui::Picture picture;
    IgnoreErrorsAlways([&] {
        if (const std::optional<std::string> shot = readSaveShot(SaveGameFile)) {
            // The string's bytes are viewed as unsigned for decodeBmp, without a copy.
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(shot->data());
            picture = ui::makePicture(decodeBmp({bytes, shot->size()}));
        }
    });
    picSaveShot.setPicture(picture);
}

void FrmTitle::btnExit_Click() {
    // The exit is begun, marked as asked by the game, before the click sound and the log line.
    BeginExit(ExitAskedBy::Game);
    playInterfaceSound("BUTTON1.WAV");
    SetMouseCursor(2);
    WriteLog("Menu:", "User clicked Exit");
    exitEngine();
}

void FrmTitle::exitEngine() {
    // leaveTitle(true) shows the backdrop's loading picture during the shutdown.
    leaveTitle(true);
    // A quit from the desktop early in start-up comes before the backdrop
    // shows, when it can take no focus.
    if (frmBack.visible()) frmBack.setFocus();
    frmBack.cls();
    ui::doEvents();
    FadeOutSound(0, 0);
    ui::doEvents();
    // The in-game windows are unloaded before shutDownEngine; KeepLog, set or not, decides whether
    // the log is kept.
    frmGameMenu.unload();
    frmPauze.unload();
    frmSaving.unload();
    shutDownEngine(KeepLog != 0);
}

void ShowTitleScreen() {
    WriteLog("ShowTitleScreen:", "Showing Title...");
    // SILENT.WAV goes on channel 0, and the backdrop is cleared, before TITLE.WAV is loaded onto
    // the same channel.
    LoadPackedSound("SILENT.WAV", 0, 0, 0, -1, false, true, false);
    frmBack.cls();
    LoadPackedSound("TITLE.WAV", 0, 0, 0, -1, true, true, false);
    playInterfaceSound("MENU.WAV");
    ModifyDirectSound(0, -1, 10002, -1);
    // Resets the info text to the welcome text, whatever the last hover left there.
    frmTitle.lblInfo.setCaption(frmTitle.picMenu.tag());
    frmTitle.lblBack.setCaption(frmTitle.picMenu.tag());
    // Cursor 0 and the running timer match the closed menu that startGame or btnCreditn left
    // behind.
    SetMouseCursor(0);
    frmTitle.tmrMoveCursor.setEnabled(true);
    frmTitle.show();
    // The backdrop is disabled while the title is up; leaveTitle enables it again.
    frmBack.setEnabled(false);
    // Start-up's or the last game's memory, freed by now, goes back.
    ui::app().trimHeapWhenIdle();
}

void RefreshSavedGames() {
    // The folder is read once, so both lists get the same entries.
    const std::vector<std::string> entries = listSavedGames(InstallDir);
    const SavedGameList lists[] = {frmTitle.savedGameList(), frmGameMenu.savedGameList()};
    for (const SavedGameList& l : lists) {
        // Each list is emptied before the refill, so deleted games leave it and nothing is
        // doubled. Entries A and B give both lists exactly A, B, each width then fitted.
        l.list.clear();
        for (const std::string& entry : entries) l.list.addItem(entry);
        fitSavedGameListWidth(l);
    }
}

}  // namespace qf
