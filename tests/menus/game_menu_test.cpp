/*
 * Drives the in-game menu through the test harness by clicking fixed screen points and typing
 * keys. After each step it checks which controls are shown or enabled, what the name box holds and
 * which samples were played since a log mark. Each test starts with the engine at its title
 * screen, the game window loaded with its millisecond and random-event timers paused, and the menu
 * shown modeless. Saved games are written straight into the install folder before the save panel
 * is opened, and the panel's list shows them. The tests cover opening and closing the save panel,
 * the name box's filtering, saving and its refusals, leaving for the title, control layout and
 * pointer shapes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/folders.h"
#include "core/game_timers.h"
#include "core/mouse_cursor.h"
#include "level/sequence_state.h"
#include "menus/frm_game_menu.h"
#include "menus/frm_title.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/input.h"
#include "tests/menus/menu_fixture.h"
#include "world/frm_game.h"

namespace qf {
namespace {

using Strings = std::vector<std::string>;

using Point = test::MenuTest::Point;

// The menu is 300 x 432, centred: its top-left corner lies at (250, 84).
constexpr Point kLeave{430, 116};
// Points inside the menu are these minus its corner (250, 84), so "save game" lies at (180, 132)
// within the menu.
constexpr Point kSaveGame{430, 216};
constexpr Point kBack{430, 266};
constexpr Point kName{363, 478};
constexpr Point kSave{472, 477};
constexpr Point kCancel{504, 477};

class GameMenuTest : public test::MenuTest {
protected:
    // The timers are switched on before PauseGameTimers so a test can see the menu's closing turn
    // them on again; the modeless show returns at once, which lets the test drive the menu.
    void SetUp() override {
        ASSERT_EQ(startEngine(), test::kStillRunning);
        frmGame.load();
        frmGame.tmrMSecs.setEnabled(true);
        frmGame.tmrRandomizer.setEnabled(true);
        PauseGameTimers();
        frmGameMenu.show(ui::ShowMode::Modeless);
    }

    // Gives the centre of list line `index` as the menu's top 84, plus the fixed offset 211 + 19,
    // plus whole lines and half of one; with an item height of 15, entry(1) gives y = 84 + 230 +
    // 15 + 7 = 336.
    Point entry(int index) {
        const int h = frmGameMenu.lstGames.itemHeight();
        return {350, 84 + 211 + 19 + index * h + h / 2};
    }
    void openSavePanel() { click(kSaveGame); }
};

TEST_F(GameMenuTest, SavePanelOpensAndClosesWithoutLeavingTheMenu) {
    // One saved game, so the panel's list count checked below is 1.
    writeSavedGame("eerste.qfs", 0x808080);
    std::size_t at = logSize();
    openSavePanel();
    EXPECT_EQ(samplesPlayed(at), Strings{"BUTTON2.WAV"});
    EXPECT_TRUE(frmGameMenu.picSaveGame.visible());
    EXPECT_FALSE(frmGameMenu.btnExit.enabled());
    EXPECT_FALSE(frmGameMenu.btnRestart.enabled());
    EXPECT_FALSE(frmGameMenu.btnSaveGame.enabled());
    EXPECT_TRUE(frmGameMenu.btnTerug.enabled());
    EXPECT_TRUE(frmGameMenu.txtSaveName.hasFocus());
    EXPECT_EQ(frmGameMenu.lstGames.listCount(), 1);

    // "Terug" and Esc close only the panel while it is open; Esc once more
    // closes the menu and lets the game go on.
    for (const bool byKey : {false, true}) {
        // The click pass has already closed the panel, so the key pass opens it again first; the
        // typed text shows that closing empties the name box.
        if (byKey) openSavePanel();
        ui->type("naam");
        at = logSize();
        if (byKey) {
            ui->pressKey(ui::key::kEscape);
        } else {
            click(kBack);
        }
        EXPECT_EQ(samplesPlayed(at), Strings{"BUTTON3.WAV"});
        EXPECT_FALSE(frmGameMenu.picSaveGame.visible());
        EXPECT_EQ(frmGameMenu.txtSaveName.text(), "");
        EXPECT_TRUE(frmGameMenu.btnSaveGame.enabled());
        EXPECT_TRUE(frmGameMenu.visible());
    }
    // The game stays paused while the menu is open, even with the panel closed.
    EXPECT_FALSE(frmGame.tmrMSecs.enabled());
    at = logSize();
    ui->pressKey(ui::key::kEscape);
    EXPECT_EQ(samplesPlayed(at), Strings{"MENU.WAV"});
    EXPECT_FALSE(frmGameMenu.visible());
    EXPECT_TRUE(frmGame.tmrMSecs.enabled());
    EXPECT_TRUE(frmGame.tmrRandomizer.enabled());
}

TEST_F(GameMenuTest, TheNameBoxRefusesCharactersThatCannotBeInAFileName) {
    openSavePanel();
    const std::size_t at = logSize();
    // Fifteen of these characters are refused, each with its own WRONG.WAV; the letters and the
    // space pass.
    ui->type("a.b\\c/d<e>f|g?h*i:j[k]l{m}n'o\"p q");
    EXPECT_EQ(frmGameMenu.txtSaveName.text(), "abcdefghijklmnop q");
    EXPECT_EQ(samplesPlayed(at), Strings(15, "WRONG.WAV"));

    frmGameMenu.txtSaveName.setText("");
    // Five past the 40-character limit: the box keeps the first 40.
    ui->type(std::string(45, 'x'));
    EXPECT_EQ(frmGameMenu.txtSaveName.text(), std::string(40, 'x'));
}

TEST_F(GameMenuTest, AListLineGivesItsNameAndTypingDropsTheSelection) {
    writeSavedGame("avond.qfs", 0x808080);
    writeSavedGame("morgen.qfs", 0x808080);
    openSavePanel();
    std::size_t at = logSize();
    click(entry(1));
    EXPECT_EQ(frmGameMenu.lstGames.listIndex(), 1);
    EXPECT_EQ(frmGameMenu.txtSaveName.text(), "morgen");
    EXPECT_EQ(samplesPlayed(at), Strings{"INVNTRY.WAV"});
    EXPECT_FALSE(frmGameMenu.lstGames.hasFocus());

    click(kName);
    at = logSize();
    // Even a refused character clears the list selection, while the text stays as it was.
    ui->type("?");
    EXPECT_EQ(frmGameMenu.lstGames.listIndex(), -1);
    EXPECT_EQ(frmGameMenu.txtSaveName.text(), "morgen");
    EXPECT_EQ(samplesPlayed(at), Strings{"WRONG.WAV"});
}

// The name is checked again when saving, whatever way it reached the box
// (typed, pasted, picked from the list): each of these is refused with
// "WRONG.WAV" and nothing is written.
TEST_F(GameMenuTest, SaveRefusesNamesThatCannotBeASavedGame) {
    openSavePanel();
    dir.makeFolder("install/bezet.qfs");
    // The assert guarantees that a pipe named pijp.qfs exists before the cases run.
    ASSERT_EQ(::mkfifo(dir.path("install/pijp.qfs").c_str(), 0600), 0);
    // A dangling link: its target is never created.
    std::filesystem::create_symlink(dir.path("install/nergens"), dir.path("install/los.qfs"));
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"", "no name"},
        {"bezet", "a folder of that name"},
        {"pijp", "a pipe of that name"},
        {"los", "a link that leads nowhere"},
        {"../elders", "another folder"},
        {"a\b", "a separator"},
        {"tab	here", "a control character"},
        {"naam:2", "a refused character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The text is set directly, past the keystroke filter, so only the check made at save time
        // can refuse it.
        frmGameMenu.txtSaveName.setText(c.name);
        const std::size_t at = logSize();
        click(kSave);
        EXPECT_EQ(samplesPlayed(at), Strings{"WRONG.WAV"});
        // A refused save leaves the name, the panel and the menu as they were.
        EXPECT_EQ(frmGameMenu.txtSaveName.text(), c.name);
        EXPECT_TRUE(frmGameMenu.picSaveGame.visible());
        EXPECT_TRUE(frmGameMenu.visible());
    }
    // The limit is 40 characters, the same as the name box's.
    EXPECT_FALSE(isUsableSaveName(std::string(41, 'x')));
    EXPECT_TRUE(isUsableSaveName(std::string(40, 'x')));
    // Refusals are signalled by sound alone; no message box appears.
    EXPECT_TRUE(ui->messageBoxes().empty());
}

// Saving over an existing game: the probe leaves it alone, and so does a
// save that fails (here there is no level to save, and the player declines
// to retry); the menu closes and the game goes on.
TEST_F(GameMenuTest, SaveHandsOverAndAFailedSaveKeepsTheOldGame) {
    writeSavedGame("mijn spel.qfs", 0x808080);
    const std::string before = dir.read("install/mijn spel.qfs");
    openSavePanel();
    ui->type("mijn spel");
    // The answer is queued before the key, so the failed save's prompt receives No.
    ui->answerMessageBox(ui::kAnswerNo);
    const std::size_t at = logSize();
    ui->pressKey(ui::key::kReturn);
    EXPECT_EQ(samplesPlayed(at), (Strings{"BUTTON5.WAV", "MESSAGE.WAV"}));
    ASSERT_EQ(ui->messageBoxes().size(), 1U);
    EXPECT_EQ(ui->messageBoxes()[0].title, "Error");
    // The existing game is byte for byte the old one.
    EXPECT_EQ(dir.read("install/mijn spel.qfs"), before);
    // No dot-named file is left in the folder after the failed save.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path("install"))) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
    EXPECT_FALSE(frmGameMenu.visible());
    EXPECT_FALSE(frmGameMenu.picSaveGame.visible());
    EXPECT_EQ(frmGameMenu.txtSaveName.text(), "");
    EXPECT_TRUE(frmGameMenu.btnExit.enabled());
    // The pointer is back to shape 1 once the menu has closed.
    EXPECT_EQ(GetMouseCursor(), 1);
    EXPECT_TRUE(frmGame.tmrMSecs.enabled());
    EXPECT_TRUE(frmGame.enabled());
}

TEST_F(GameMenuTest, LeavingStopsTheRandomEventsAndHandsTheEndToTheTitle) {
    // Restarting loads the part again: the tests of the end of a part play
    // it on a whole part.
    GameSequence = 2;
    // Switched on again after SetUp's pause, so the leave can be seen to stop it.
    frmGame.tmrRandomizer.setEnabled(true);
    const std::size_t at = logSize();
    click(kLeave);
    const Strings samples = samplesPlayed(at);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.front(), "BUTTON1.WAV");
    // Leaving records GameEndKind 1 and unloads the game window before the title shows.
    EXPECT_EQ(GameEndKind, 1);
    EXPECT_FALSE(frmGameMenu.visible());
    EXPECT_FALSE(frmGame.tmrRandomizer.enabled());
    EXPECT_FALSE(frmGame.isLoaded());
    EXPECT_TRUE(frmGameMenu.btnSaveGame.enabled());
    EXPECT_TRUE(frmTitle.visible());
    // The part number is left unchanged for the title to act on.
    EXPECT_EQ(GameSequence, 2);
}

TEST_F(GameMenuTest, ScrollColumnsStandWhereTheWindowsPutThem) {
    // The in-game column stands one pixel further right in its holder than
    // the title's does (its last pixel cut off); the arrows and the track
    // fit each list's height.
    const struct {
        const char* what;
        ui::Control& control;
        float left, top, width, height;
    } cases[] = {
        {"title column", frmTitle.picScroll, 331, 0, 21, 206},
        {"title down arrow", frmTitle.lblDown, 0, 192, 21, 14},
        {"menu column", frmGameMenu.picScroll, 223, 0, 21, 138},
        {"menu down arrow", frmGameMenu.lblDown, 0, 123, 21, 14},
        {"menu up arrow", frmGameMenu.lblUp, 0, 0, 21, 14},
    };
    // SCOPED_TRACE names the control in any failure, since all cases share one loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.control.left(), c.left);
        EXPECT_EQ(c.control.top(), c.top);
        EXPECT_EQ(c.control.width(), c.width);
        EXPECT_EQ(c.control.height(), c.height);
    }
    // Each separator line ends one pixel below its down arrow's top: 124 against 123, and 193
    // against 192.
    EXPECT_EQ(frmGameMenu.lneLine.y2(), 124);
    EXPECT_EQ(frmTitle.lneLine.y2(), 193);
}

TEST_F(GameMenuTest, PointerShapesOverTheMenu) {
    openSavePanel();
    ui->moveMouse(kName.x, kName.y);
    EXPECT_EQ(GetMouseCursor(), 13);
    // Each point is reached from the name box, whose shape is 13, so reading 1 proves the pointer
    // changed back.
    for (Point p : {kBack, kCancel, Point{300, 100}, entry(0)}) {
        ui->moveMouse(kName.x, kName.y);
        ui->moveMouse(p.x, p.y);
        EXPECT_EQ(GetMouseCursor(), 1);
    }
}

}  // namespace
}  // namespace qf
