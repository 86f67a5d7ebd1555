/*
 * Drives the title screen through the UI harness: its startup state, opening and closing the menu
 * by click and Esc, hover texts, and the load panel with its saved-game list, thumbnails,
 * scrolling, deleting and cancelling. It also covers the hand-over to a new or loaded game, and
 * exit with its shutdown order and the log kept or removed. Every test starts the engine in SetUp
 * and stops at once if it does not stay running. Clicks go to fixed screen points, and results are
 * read from control states, log lines and the recorded sound calls. A size taken from the log
 * before an action limits a check to the sounds and lines that the action produced.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/folders.h"
#include "core/mouse_cursor.h"
#include "core/temp_files.h"
#include "debug/frm_log.h"
#include "level/sequence_state.h"
#include "menus/frm_game_menu.h"
#include "menus/frm_pauze.h"
#include "menus/frm_saving.h"
#include "menus/frm_title.h"
#include "platform/runtime/files.h"
#include "platform/ui/input.h"
#include "world/frm_game.h"
#include "world/world_state.h"
#include "tests/menus/menu_fixture.h"
#include "tests/menus/saved_game_fixture.h"
#include "tests/support/level_folder.h"

namespace qf {
namespace {

using Strings = std::vector<std::string>;

using Point = test::MenuTest::Point;

// Screen points of the title's controls (the window and its menu panel lie
// at 0, 0).
constexpr Point kNewGame{130, 335};
constexpr Point kLoadGame{130, 391};
constexpr Point kTeam{130, 448};
constexpr Point kCredits{130, 504};
constexpr Point kExit{130, 561};
constexpr Point kMenuBackground{600, 200};
// The load panel's buttons share the column at x 621.
constexpr Point kPlay{621, 82};
constexpr Point kLoadCancel{621, 128};
constexpr Point kDelete{621, 242};
constexpr Point kLoadPanel{300, 285};
// A point inside the thumbnail box; its pixel colour tells which saved game's picture is shown.
constexpr Point kThumbnail{529, 489};

class TitleTest : public test::MenuTest {
protected:
    // Adds the level's shared sounds to the game's sound list in the constructor, so they are in
    // place before SetUp starts the engine.
    TitleTest() { game.sounds.insert(game.sounds.end(), test::kLevelSharedSounds.begin(), test::kLevelSharedSounds.end()); }
    // An ASSERT in SetUp ends the test here when the engine does not reach the still-running
    // state.
    void SetUp() override { ASSERT_EQ(startEngine(), test::kStillRunning); }

    // A left click anywhere on the title picture opens the menu panel.
    void openMenu() { click({400, 300}); }
    void openLoadPanel() {
        openMenu();
        click(kLoadGame);
    }
    // The screen point of entry `index` of the title's saved-game list.
    Point entry(int index) {
        const int h = frmTitle.lstGames.itemHeight();
        // The list's top lies at 30 + 27 = 57, subtracting topIndex gives the visible row, and h/2
        // aims at the row's middle. For example, with h = 18, index 3 and topIndex 1 this gives 57
        // + 2*18 + 9 = 102. An index above topIndex lands above the list.
        return {150, 30 + 27 + (index - frmTitle.lstGames.topIndex()) * h + h / 2};
    }
    Strings linesFrom(std::size_t at) const {
        const Strings all = logLines();
        // std::min clamps the start, so a mark past the current log gives an empty result instead
        // of an iterator beyond the end.
        return Strings(all.begin() + static_cast<long>(std::min(at, all.size())), all.end());
    }
    Strings entries(ui::ListBox& list) {
        Strings out;
        for (int i = 0; i < list.listCount(); ++i) out.push_back(list.list(i));
        return out;
    }
    // The arrows of the title's scroll column, held for `ms` of virtual time.
    void holdArrow(bool down, std::int64_t ms) {
        // The down arrow sits at y 256 and the up arrow at y 64, both in the column at x 414.
        const Point p{414, down ? 256 : 64};
        // Far enough from the last press not to make a double click.
        ui->advance(1000);
        // The press runs its loop at once; the release comes from the loop's
        // own yields.
        ui->after(ms, [this, p] { ui->mouseUp(p.x, p.y); });
        ui->mouseDown(p.x, p.y);
        // Advancing one millisecond past the scheduled release makes sure the mouseUp has fired
        // before the caller checks anything.
        ui->advance(ms + 1);
    }
};

TEST_F(TitleTest, ComesUpAsTheTitlePictureAlone) {
    EXPECT_TRUE(frmTitle.visible());
    EXPECT_FALSE(frmTitle.picMenu.visible());
    EXPECT_TRUE(frmTitle.tmrMoveCursor.enabled());
    // Until the menu opens, the cursor is type 0 and the cursor timer runs.
    EXPECT_EQ(GetMouseCursor(), 0);
    EXPECT_EQ(frmTitle.lblInfo.caption(),
              "Welkom bij Quillory Fable !\nMaak je keuze door op een van de knoppen te klikken");
    EXPECT_EQ(frmTitle.lblBack.caption(), frmTitle.lblInfo.caption());
    // The title music and the menu sound, channel 0 turned down by a hair.
    const Strings played = samplesPlayed();
    EXPECT_TRUE(test::EngineTest::inOrder(played, {"SILENT.WAV", "TITLE.WAV", "MENU.WAV"}));
    // The last sound call sets channel 0 to -1.
    EXPECT_EQ(sound->calls.back(), "setVolume(0,-1)");

    ui->moveMouse(10, 10);
    // After 230 ms the running cursor timer has pulled the pointer from 10, 10 back to the screen
    // centre.
    ui->advance(230);
    EXPECT_EQ(ui->app().cursorPos().x, 400);
    EXPECT_EQ(ui->app().cursorPos().y, 300);
}

TEST_F(TitleTest, LeftClickAndEscOpenTheMenu) {
    click({400, 300}, ui::kRightButton);
    click({400, 300}, ui::kMiddleButton);
    // Only the left button opens the menu.
    EXPECT_FALSE(frmTitle.picMenu.visible());

    // This mark limits samplesPlayed to the sounds that follow, so the startup music is not
    // counted.
    const std::size_t before = logSize();
    openMenu();
    EXPECT_TRUE(frmTitle.picMenu.visible());
    EXPECT_FALSE(frmTitle.tmrMoveCursor.enabled());
    EXPECT_EQ(GetMouseCursor(), 1);
    EXPECT_EQ(samplesPlayed(before), Strings{"MENU.WAV"});

    // Esc toggles the panel: closing it turns the cursor timer and cursor 0 back on, and a second
    // Esc reopens it. Each toggle, like the opening click, plays MENU.WAV, which makes three in
    // all.
    ui->pressKey(ui::key::kEscape);
    EXPECT_FALSE(frmTitle.picMenu.visible());
    EXPECT_TRUE(frmTitle.tmrMoveCursor.enabled());
    EXPECT_EQ(GetMouseCursor(), 0);
    ui->pressKey(ui::key::kEscape);
    EXPECT_TRUE(frmTitle.picMenu.visible());
    EXPECT_EQ(samplesPlayed(before), (Strings{"MENU.WAV", "MENU.WAV", "MENU.WAV"}));

    // With the load panel open, Esc does nothing at all.
    click(kLoadGame);
    const std::size_t loading = logSize();
    // With the load panel open, Esc neither closes a panel nor plays a sound.
    ui->pressKey(ui::key::kEscape);
    EXPECT_TRUE(frmTitle.picLoad.visible());
    EXPECT_TRUE(frmTitle.picMenu.visible());
    EXPECT_TRUE(samplesPlayed(loading).empty());
}

TEST_F(TitleTest, HoverShowsWhatAButtonDoes) {
    openMenu();
    const struct {
        Point at;
        const char* text;
    } cases[] = {
        {kNewGame, "Klik op Nieuw Spel om met een nieuw spel te beginnen"},
        {kLoadGame, "Klik op Spel Laden om verder te spelen met een spel wat je eerder hebt opgeslagen"},
        {kTeam, "Klik op QF Team om informatie te krijgen over alle medewerkers van QF"},
        {kCredits, "Klik op Credits om te zien wie er mee hebben gewerkt aan Quillory Fable"},
        {kExit, "Klik alleen op Einde als je zeker weet dat je Quillory Fable wilt verlaten"},
        {kMenuBackground, nullptr},
    };
    for (const auto& c : cases) {
        ui->moveMouse(c.at.x, c.at.y);
        // The nullptr case stands for the welcome text, which returns over the menu background.
        const std::string want = c.text ? c.text : titleWelcomeText();
        EXPECT_EQ(frmTitle.lblInfo.caption(), want);
        EXPECT_EQ(frmTitle.lblBack.caption(), want);
    }
    // Over the load panel and its buttons the text goes blank, and the menu
    // background does not bring the welcome back while the panel is open.
    click(kLoadGame);
    // Opening the load panel blanks the info text, and nothing inside the panel or on the menu
    // background brings it back.
    EXPECT_EQ(frmTitle.lblInfo.caption(), "");
    for (Point p : {kLoadCancel, kLoadPanel, kMenuBackground}) {
        ui->moveMouse(p.x, p.y);
        EXPECT_EQ(frmTitle.lblInfo.caption(), "");
    }
}

TEST_F(TitleTest, LoadPanelListsTheSavedGamesAndShowsTheirThumbnails) {
    writeSavedGame("zomer.qfs", 0xC02020);
    writeSavedGame("Avond.QFS", 0x20C020);
    writeSavedGame("b.qfs", 0x2020C0);
    // A file without the .qfs extension is left out of the list.
    dir.write("install/notes.txt", "not a saved game");

    const std::size_t before = logSize();
    openLoadPanel();
    EXPECT_EQ(samplesPlayed(before).back(), "BUTTON2.WAV");
    // Entries drop their extension and sort without regard to case, and both the title list and
    // the game menu list get the same names.
    EXPECT_EQ(entries(frmTitle.lstGames), (Strings{"Avond", "b", "zomer"}));
    EXPECT_EQ(entries(frmGameMenu.lstGames), (Strings{"Avond", "b", "zomer"}));
    EXPECT_TRUE(frmTitle.picLoad.visible());
    // New Game and Exit stay disabled while the panel is open, and Play and Delete stay disabled
    // until an entry is chosen.
    EXPECT_FALSE(frmTitle.btnNewGame.enabled());
    EXPECT_FALSE(frmTitle.btnExit.enabled());
    EXPECT_FALSE(frmTitle.btnPlay.enabled());
    EXPECT_FALSE(frmTitle.btnVerwijderen.enabled());
    EXPECT_FALSE(frmTitle.picSaveShot.visible());

    const struct {
        int index;
        Pixel colour;
        const char* file;
    } picks[] = {{2, 0xC02020, "ZOMER.QFS"}, {0, 0x20C020, "AVOND.QFS"}, {1, 0x2020C0, "B.QFS"}};
    for (const auto& p : picks) {
        const std::size_t at = logSize();
        const Point e = entry(p.index);
        click(e);
        EXPECT_EQ(frmTitle.lstGames.listIndex(), p.index);
        EXPECT_EQ(SaveGameFile, InstallDir + p.file);
        EXPECT_EQ(samplesPlayed(at), Strings{"INVNTRY.WAV"});
        EXPECT_TRUE(frmTitle.picSaveShot.visible());
        EXPECT_TRUE(frmTitle.shpBorder.visible());
        EXPECT_TRUE(frmTitle.btnPlay.enabled());
        EXPECT_TRUE(frmTitle.btnVerwijderen.enabled());
        EXPECT_EQ(GetMouseCursor(), 1);
        EXPECT_EQ(ui->pixel(kThumbnail.x, kThumbnail.y), p.colour);
    }
    // After the thumbnails have been shown, no QFSAVIMG.TMP is left in the install folder.
    EXPECT_FALSE(dir.exists("install/QFSAVIMG.TMP"));
}

TEST_F(TitleTest, ABadThumbnailPlaceShowsNoPicture) {
    const auto shot = static_cast<std::int32_t>(test::thumbnailBmp(0).size());
    // The last two arguments of writeSavedGame give the thumbnail's place and size, and the cases
    // below vary them.
    const std::int32_t start = 5 * 3077 + 1;
    writeSavedGame("a-good.qfs", 0xC02020);
    writeSavedGame("b-past-end.qfs", 0x20C020, start + 1, shot);
    writeSavedGame("c-huge.qfs", 0x20C020, start, 0x7FFFFFFF);
    writeSavedGame("d-negative.qfs", 0x20C020, -100, shot);
    writeSavedGame("e-zero.qfs", 0x20C020, 0, 0);
    writeSavedGame("f-not-a-picture.qfs", 0x20C020, 1, shot);
    // A file of four bytes, too short to hold any thumbnail place.
    dir.write("install/g-short.qfs", "QFSG");
    openLoadPanel();
    ASSERT_EQ(frmTitle.lstGames.listCount(), 7);

    // Selecting the good game first puts its red thumbnail up, so black afterwards proves that the
    // old picture was cleared. The files sort by name, so a-good is entry 0.
    for (int i = 1; i < 7; ++i) {
        SCOPED_TRACE(frmTitle.lstGames.list(i));
        click(entry(0));
        ASSERT_EQ(ui->pixel(kThumbnail.x, kThumbnail.y), 0xC02020u);
        click(entry(i));
        // An empty black box, never the thumbnail of the game before.
        EXPECT_TRUE(frmTitle.picSaveShot.visible());
        EXPECT_FALSE(frmTitle.picSaveShot.picture());
        EXPECT_EQ(ui->pixel(kThumbnail.x, kThumbnail.y), 0x000000u);
        // A bad thumbnail still leaves Play and Delete usable.
        EXPECT_TRUE(frmTitle.btnPlay.enabled());
        EXPECT_TRUE(frmTitle.btnVerwijderen.enabled());
    }
}

TEST_F(TitleTest, ListWidthsFollowTheNumberOfEntries) {
    const struct {
        int count;
        int titleWidth;
        int menuWidth;
    } cases[] = {{0, 332, 223}, {8, 332, 223}, {9, 332, 239}, {12, 332, 239}, {13, 348, 239}};
    openLoadPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Earlier saved games are removed only when there are any.
        if (!findFiles(InstallDir + "*.qfs").empty()) deleteFiles(InstallDir + "*.qfs");
        for (int i = 0; i < c.count; ++i) writeSavedGame("game" + std::to_string(10 + i) + ".qfs", 0x808080);
        // RefreshSavedGames refills both lists while the load panel stays open.
        RefreshSavedGames();
        EXPECT_EQ(frmTitle.lstGames.listCount(), c.count);
        EXPECT_EQ(static_cast<int>(frmTitle.lstGames.width()), c.titleWidth);
        EXPECT_EQ(static_cast<int>(frmGameMenu.lstGames.width()), c.menuWidth);
    }
}

TEST_F(TitleTest, ScrollArrowsMoveTheListWhileHeld) {
    for (int i = 0; i < 20; ++i) writeSavedGame("game" + std::to_string(10 + i) + ".qfs", 0x808080);
    openLoadPanel();
    ASSERT_EQ(frmTitle.lstGames.listCount(), 20);

    // Up at the top: only the highlight, no sound.
    std::size_t at = logSize();
    // At the top, the up arrow neither moves the list nor plays a sound; after the release both
    // arrow labels share one colour again.
    holdArrow(false, 5);
    EXPECT_EQ(frmTitle.lstGames.topIndex(), 0);
    EXPECT_TRUE(samplesPlayed(at).empty());
    EXPECT_EQ(frmTitle.lblUp.foreColor(), frmTitle.lblDown.foreColor());

    // Held briefly: one line at once, then one more every ScrollDelay ms.
    at = logSize();
    holdArrow(true, 50);
    // The range leaves room for timing: one line moves at the press, and further lines follow
    // every ScrollDelay ms.
    EXPECT_GE(frmTitle.lstGames.topIndex(), 2);
    EXPECT_LT(frmTitle.lstGames.topIndex(), 8);
    EXPECT_EQ(samplesPlayed(at), Strings{"SCROLL1.WAV"});

    // Held long: it stops with the last entry in view.
    holdArrow(true, 2000);
    // The list stops with 20 - kListLines at the top, so the last entry is the bottom visible row;
    // a further hold then stays silent.
    EXPECT_EQ(frmTitle.lstGames.topIndex(), 20 - FrmTitle::kListLines);
    at = logSize();
    holdArrow(true, 50);
    EXPECT_TRUE(samplesPlayed(at).empty());
    holdArrow(false, 2000);
    EXPECT_EQ(frmTitle.lstGames.topIndex(), 0);
}

TEST_F(TitleTest, TwelveEntriesDoNotScrollThirteenScrollByOne) {
    for (int i = 0; i < 12; ++i) writeSavedGame("game" + std::to_string(10 + i) + ".qfs", 0x808080);
    openLoadPanel();
    holdArrow(true, 500);
    // With 12 entries a long hold leaves the list unmoved.
    EXPECT_EQ(frmTitle.lstGames.topIndex(), 0);

    writeSavedGame("game99.qfs", 0x808080);
    // Cancelling and reopening reloads the list with the thirteenth game, which allows exactly one
    // line of scrolling, so a 500 ms hold stops at 1.
    click(kLoadCancel);
    click(kLoadGame);
    holdArrow(true, 500);
    EXPECT_EQ(frmTitle.lstGames.topIndex(), 1);
}

TEST_F(TitleTest, DeleteRemovesTheSelectedGameWithoutAsking) {
    writeSavedGame("een.qfs", 0xC02020);
    writeSavedGame("twee.qfs", 0x20C020);
    openLoadPanel();
    click(entry(1));
    const std::size_t at = logSize();
    click(kDelete);
    // Delete plays its sound and removes the file with no question asked, as the empty list of
    // message boxes shows.
    EXPECT_EQ(samplesPlayed(at), Strings{"REMVGAME.WAV"});
    EXPECT_FALSE(dir.exists("install/twee.qfs"));
    EXPECT_TRUE(dir.exists("install/een.qfs"));
    EXPECT_EQ(entries(frmTitle.lstGames), Strings{"een"});
    EXPECT_EQ(entries(frmGameMenu.lstGames), Strings{"een"});
    // After a delete nothing is selected, so Play, Delete and the thumbnail go away.
    EXPECT_EQ(frmTitle.lstGames.listIndex(), -1);
    EXPECT_FALSE(frmTitle.btnPlay.enabled());
    EXPECT_FALSE(frmTitle.btnVerwijderen.enabled());
    EXPECT_FALSE(frmTitle.picSaveShot.visible());
    EXPECT_EQ(GetMouseCursor(), 1);
    EXPECT_TRUE(ui->messageBoxes().empty());

    click(entry(0));
    // Deleting the last entry leaves both lists empty.
    click(kDelete);
    EXPECT_EQ(frmTitle.lstGames.listCount(), 0);
    EXPECT_EQ(frmGameMenu.lstGames.listCount(), 0);
}

TEST_F(TitleTest, AFailedDeleteIsReportedAndTheListRefreshed) {
    writeSavedGame("weg.qfs", 0xC02020);
    openLoadPanel();
    click(entry(0));
    // The file is removed behind the panel's back, so the delete fails. The failure shows one
    // message box, refreshes the list to empty and keeps the panel open.
    deleteFiles(InstallDir + "weg.qfs");
    click(kDelete);
    ASSERT_EQ(ui->messageBoxes().size(), 1u);
    EXPECT_EQ(ui->messageBoxes()[0].title, "Quillory Fable Engine");
    EXPECT_EQ(frmTitle.lstGames.listCount(), 0);
    EXPECT_TRUE(frmTitle.picLoad.visible());
}

TEST_F(TitleTest, CancelClosesTheLoadPanel) {
    writeSavedGame("een.qfs", 0xC02020);
    openLoadPanel();
    click(entry(0));
    const std::size_t at = logSize();
    click(kLoadCancel);
    EXPECT_EQ(samplesPlayed(at), Strings{"BUTTON3.WAV"});
    EXPECT_FALSE(frmTitle.picLoad.visible());
    EXPECT_EQ(frmTitle.lstGames.listIndex(), -1);
    EXPECT_FALSE(frmTitle.btnPlay.enabled());
    EXPECT_FALSE(frmTitle.btnVerwijderen.enabled());
    EXPECT_FALSE(frmTitle.picSaveShot.visible());
    EXPECT_FALSE(frmTitle.shpBorder.visible());
    EXPECT_TRUE(frmTitle.btnNewGame.enabled());
    EXPECT_TRUE(frmTitle.btnExit.enabled());
    // The info text stays blank until the pointer moves over the menu.
    EXPECT_EQ(frmTitle.lblInfo.caption(), "");
    ui->moveMouse(kMenuBackground.x, kMenuBackground.y);
    EXPECT_EQ(frmTitle.lblInfo.caption(), titleWelcomeText());
}

TEST_F(TitleTest, TeamShowsAnInformationBox) {
    openMenu();
    const std::size_t at = logSize();
    click(kTeam);
    EXPECT_EQ(samplesPlayed(at), Strings{"MESSAGE.WAV"});
    // Team shows one message box and leaves the menu open.
    ASSERT_EQ(ui->messageBoxes().size(), 1u);
    EXPECT_EQ(ui->messageBoxes()[0].title, "Quillory Fable Engine");
    EXPECT_EQ(ui->messageBoxes()[0].style, 64);
    EXPECT_TRUE(frmTitle.picMenu.visible());
}

TEST_F(TitleTest, NewGameHandsOverToTheGameSequence) {
    // A small level is written to game/DEEL1, so the sequence that New Game starts has something
    // to run.
    test::LevelFolder::small().write(dir.path("game/DEEL1"));
    openMenu();
    const std::size_t at = logSize();
    click(kNewGame);
    const Strings log = linesFrom(at);
    // inOrder checks only the order, so other lines may come between these.
    EXPECT_TRUE(test::EngineTest::inOrder(log, {"Menu:                    User clicked New Game",
                                                "RunSequence:             Running Game Sequence 1",
                                                "RunSequence:             Running Game Sequence 2"}));
    EXPECT_EQ(samplesPlayed(at).front(), "BUTTON1.WAV");
    EXPECT_EQ(GameSequence, 2);
    EXPECT_FALSE(frmTitle.visible());
    EXPECT_FALSE(frmTitle.picMenu.visible());
    // The menu panel ends up hidden but still enabled.
    EXPECT_TRUE(frmTitle.picMenu.enabled());
    EXPECT_TRUE(frmGame.visible());
}

TEST_F(TitleTest, ContinueLoadsTheChosenSavedGame) {
    const test::LevelFolder level = test::LevelFolder::small();
    level.write(dir.path("game/DEEL1"));
    const std::vector<std::uint8_t> saved = level.savedGame();
    // The saved game is built from the same level that was just written, so loading it can
    // succeed.
    dir.write("install/b.qfs", std::string(saved.begin(), saved.end()));
    openLoadPanel();
    click(entry(0));
    const std::size_t at = logSize();
    click(kPlay);
    EXPECT_EQ(GameSequence, 2);
    // After loading, SaveGameFile holds the bare file name, whereas selecting an entry sets the
    // full upper-case path.
    EXPECT_EQ(SaveGameFile, "b.qfs");
    const Strings log = linesFrom(at);
    EXPECT_TRUE(test::EngineTest::inOrder(log, {"Menu:                    User clicked Load Game",
                                                "RunSequence:             Running Game Sequence 12",
                                                "RunLevel:                Preparing to load level 1 from b.qfs",
                                                "RunLevel:                Reloading game settings...",
                                                "RunLevel:                Combining Inventory...",
                                                "ShowScreen:              Rendering Screen..."}));
    EXPECT_FALSE(frmTitle.visible());
    EXPECT_TRUE(frmGame.visible());
    EXPECT_EQ(GameRunning, kTrue);
    EXPECT_EQ(frmGame.picPlayer.left(), 300);
}

TEST_F(TitleTest, ExitEndsTheProgramAndDeletesTheLog) {
    openMenu();
    // The log and QFTITLE.TMP exist before Exit, so their absence afterwards shows that exit
    // removed them.
    ASSERT_TRUE(dir.exists("install/Quillory.log"));
    ASSERT_TRUE(dir.exists("install/QFTITLE.TMP"));
    // exitCodeOf runs the click and returns the code the program ended with.
    EXPECT_EQ(exitCodeOf([&] { click(kExit); }), 0);
    EXPECT_FALSE(dir.exists("install/Quillory.log"));
    EXPECT_FALSE(dir.exists("install/QFTITLE.TMP"));
    EXPECT_EQ(TempFileList.count(), 0);
    EXPECT_FALSE(frmGameMenu.isLoaded());
    EXPECT_FALSE(frmPauze.isLoaded());
    EXPECT_FALSE(frmSaving.isLoaded());
    EXPECT_FALSE(frmTitle.visible());
    // The display is back in a window, and the backdrop's window state is Normal.
    EXPECT_FALSE(ui->app().displayMode().fullScreen);
    EXPECT_EQ(frmBack.windowState(), ui::WindowState::Normal);

    // The steps in their order: the backdrop cleared, the music faded out
    // before the sound library ends (twice: once alone, once with the
    // temporary files), the data removed, then the display given back.
    EXPECT_EQ(frmBack.statusLines().front().text, "Unloading...");
    // The library shutdown lines come twice, which matches the two terminate() calls recorded
    // below.
    EXPECT_TRUE(test::EngineTest::inOrder(
        printed(), {"Unloading...", "Terminating DirectSound...", "DirectSound is successfully terminated",
                    "Terminating DirectSound...", "DirectSound is successfully terminated", "Data removed successfully",
                    "Terminating DirectDraw...", "DirectDraw is successfully terminated"}));
    EXPECT_TRUE(test::EngineTest::inOrder(
        sound->calls, {"setVolume(0,0)", "setVolume(0,-4000)", "stopChannel(0)", "terminate()", "terminate()"}));
}

TEST_F(TitleTest, ShiftAloneOnTheTitleKeepsTheLog) {
    // Shift with another key pressed and released clears the flag again;
    // Shift with Ctrl changes nothing.
    ui->keyDown(ui::key::kShift);
    ui->keyUp(ui::key::kShift);
    // Shift pressed and released alone sets KeepLog to -1.
    EXPECT_EQ(frmTitle.KeepLog, -1);
    ui->keyDown(ui::key::kShift);
    ui->pressKey('A');
    ui->keyUp(ui::key::kShift);
    // A key pressed while Shift is held resets KeepLog to 0.
    EXPECT_EQ(frmTitle.KeepLog, 0);
    ui->keyDown(ui::key::kControl);
    ui->keyDown(ui::key::kShift);
    ui->keyUp(ui::key::kShift);
    ui->keyUp(ui::key::kControl);
    // With Ctrl held, releasing Shift leaves KeepLog at 0.
    EXPECT_EQ(frmTitle.KeepLog, 0);
    ui->keyDown(ui::key::kShift);
    // A final lone Shift sets KeepLog again, so the log survives the exit below.
    ui->keyUp(ui::key::kShift);

    openMenu();
    EXPECT_EQ(exitCodeOf([&] { click(kExit); }), 0);
    ASSERT_TRUE(dir.exists("install/Quillory.log"));
    const Strings log = logLines();
    EXPECT_TRUE(test::EngineTest::contains(log, "Menu:                    User clicked Exit"));
    // The kept log closes its run with a line starting "Engine unloaded at ".
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& l) { return l.rfind("Engine unloaded at ", 0) == 0; }),
              log.end());
}

using TitleDebugTest = test::MenuTest;

TEST_F(TitleDebugTest, DebugShowsTheLogWindowOwnedByTheTitle) {
    // The -DEBUG switch shows the log window, owned by the title, while the title keeps the focus.
    ASSERT_EQ(startEngine("-QFLOADER -NOKALYLOGO -DEBUG"), test::kStillRunning);
    EXPECT_TRUE(frmLog.visible());
    EXPECT_EQ(frmLog.owner(), &frmTitle);
    EXPECT_TRUE(frmTitle.isActive());
}

TEST_F(TitleDebugTest, ExitUnloadsTheLogWindowBeforeTheDisplayGoesBack) {
    ASSERT_EQ(startEngine("-QFLOADER -NOKALYLOGO -DEBUG"), test::kStillRunning);
    ui->click(400, 300);
    // Shift keeps the log file to read the order from.
    ui->keyDown(ui::key::kShift);
    // A lone Shift sets KeepLog, so the log file survives exit.
    ui->keyUp(ui::key::kShift);
    EXPECT_EQ(exitCodeOf([&] { ui->click(130, 561); }), 0);

    Strings log = logLines();
    const auto unloaded = std::find_if(log.begin(), log.end(), [](const std::string& l) {
        return l.rfind("Engine unloaded at ", 0) == 0;
    });
    ASSERT_NE(unloaded, log.end());
    // Before the unloaded line come the Exit click and both sound shutdowns, and after it only the
    // two display lines, so the display goes back last.
    EXPECT_TRUE(test::EngineTest::inOrder(
        Strings(log.begin(), unloaded),
        {"Menu:                    User clicked Exit", "Terminating DirectSound...", "Terminating DirectSound..."}));
    EXPECT_EQ(Strings(unloaded + 1, log.end()),
              (Strings{"Terminating DirectDraw...", "DirectDraw is successfully terminated"}));
    // The window went with the line on the unloading; the display's lines
    // loaded it again, hidden and holding only them.
    EXPECT_TRUE(frmLog.isLoaded());
    // After the unload, frmLog is loaded again but hidden, and holds just the two display lines,
    // each ended by a CR LF.
    EXPECT_FALSE(frmLog.visible());
    EXPECT_EQ(frmLog.txtLog.text(), "Terminating DirectDraw...\r\nDirectDraw is successfully terminated\r\n");
}

}  // namespace
}  // namespace qf
