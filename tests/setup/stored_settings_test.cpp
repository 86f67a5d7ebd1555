/*
 * Checks how SetupOptions turn into the stored "Command" switch text and back, how stored colour
 * depths pick a list entry, and how the setup windows carry choices through the settings. In the
 * fixture tests, "OK" writes Command, Display and BitsPerPixel, and a later freshRun() and start()
 * reads them back into the controls, so each round trip needs two runs. The helpers choose() and
 * shown() set and read the controls of both frmSetup and frmDDSetup as one SetupOptions. Other
 * tests cover -SETDEFAULTS, the ways of leaving that store nothing, and the display dialog, which
 * keeps its choices while hidden.
 */
#include "setup/stored_settings.h"

#include <gtest/gtest.h>

#include "setup/frm_dd_setup.h"
#include "setup/frm_setup.h"
#include "tests/setup/setup_fixture.h"

namespace qf {
namespace {

using setup::frmDDSetup;
using setup::frmSetup;
using setup::SetupOptions;
using setup::Speed;

// Switches come in a fixed order: the speed, then NoLog, DetailLog, NoHeader, NewGame, Report,
// NoDirectDraw, joined by single blanks. Normal speed adds none, and "-NoLog" suppresses
// "-DetailLog", as the third case shows. The empty case shows that default options compose to "",
// so the defaults are Normal speed with DirectDraw on.
TEST(SwitchStringTest, ComposedInItsOrderWithoutTheLastBlank) {
    const struct {
        SetupOptions options;
        const char* command;
    } cases[] = {
        {{}, ""},
        {{Speed::High, true, false, true, false, false, true}, "-HighRate -NoLog -NoHeader"},
        {{Speed::High, true, true, true, true, true, false}, "-HighRate -NoLog -NoHeader -NewGame -Report -NoDirectDraw"},
        {{Speed::Low, false, true, false, false, false, true}, "-LowRate -DetailLog"},
        {{Speed::Normal, false, false, false, false, true, false}, "-Report -NoDirectDraw"},
    };
    for (const auto& c : cases) EXPECT_EQ(setup::ComposeCommand(c.options), c.command);
}

// Switches match without regard to case, anywhere in the text, even glued to other letters
// ("xx-lowrateyy"). With both rates present High wins, "-NoDirectDrawing" contains
// "-NoDirectDraw", and unlike composing, reading keeps detailLog beside noLog. Text that matches
// no switch gives the defaults.
TEST(SwitchStringTest, ReadBackInAnyCaseAnywhereInTheText) {
    const struct {
        const char* command;
        SetupOptions options;
    } cases[] = {
        {"", {}},
        {"-HighRate -LowRate", {Speed::High, false, false, false, false, false, true}},
        {"xx-lowrateyy", {Speed::Low, false, false, false, false, false, true}},
        {"-NOLOG-DetailLog -noheader -NewGame -REPORT", {Speed::Normal, true, true, true, true, true, true}},
        {"-NoDirectDrawing", {Speed::Normal, false, false, false, false, false, false}},
        {"\x01\xFF garbage \"quoted\"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(setup::ReadCommand(c.command), c.options) << c.command;
}

// Stored depths map to entries as follows: 8 to 0, 16 to 1, and any other number to 2, e.g. "24",
// "0", "-8" and "&H20". Fractions are cut ("16.9" gives 1) and blanks are trimmed. Empty,
// non-numeric or overflowing text ("1e400") falls back to entry 1.
TEST(SwitchStringTest, DepthsOfTheListAndOfStoredValues) {
    EXPECT_EQ(setup::DepthOfResolution("800 x 600 x 8"), 8);
    EXPECT_EQ(setup::DepthOfResolution("800 x 600 x 16"), 16);
    EXPECT_EQ(setup::DepthOfResolution("800 x 600 x 32"), 32);
    const struct {
        const char* stored;
        int entry;
    } cases[] = {{"8", 0}, {"16", 1}, {"32", 2}, {" 32 ", 2}, {"8.7", 0}, {"16.9", 1}, {"24", 2}, {"0", 2},
                 {"-8", 2}, {"", 1}, {"many", 1}, {"1e400", 1}, {"&H20", 2}};
    for (const auto& c : cases) EXPECT_EQ(setup::ResolutionOfStoredDepth(c.stored), c.entry) << c.stored;
}

// A fixture whose helpers move SetupOptions in and out of the two setup windows and press "OK".
class SetupOptionsTest : public test::SetupTest {
protected:
    // Every radio button is set explicitly, so exactly one is on. The chkNoDDraw tick follows
    // useDirectDraw as it stands: ticked means DirectDraw is used.
    void choose(const SetupOptions& o) {
        frmSetup.optHigh.setValue(o.speed == Speed::High);
        frmSetup.optNormal.setValue(o.speed == Speed::Normal);
        frmSetup.optLow.setValue(o.speed == Speed::Low);
        frmSetup.chkDetail.setValue(o.detailLog ? 1 : 0);
        frmSetup.chkNoLog.setValue(o.noLog ? 1 : 0);
        frmSetup.chkNoHeader.setValue(o.noHeader ? 1 : 0);
        frmSetup.chkNewGame.setValue(o.newGame ? 1 : 0);
        frmSetup.chkReport.setValue(o.report ? 1 : 0);
        frmDDSetup.chkNoDDraw.setValue(o.useDirectDraw ? 1 : 0);
    }
    // The main window's controls as the user sees them.
    static SetupOptions shown() {
        SetupOptions o;
        // High is tested first, then Low; anything else reads as Normal.
        o.speed = frmSetup.optHigh.value() ? Speed::High : frmSetup.optLow.value() ? Speed::Low : Speed::Normal;
        // The Normal radio must agree, so two radios on at once, or none, fails here.
        EXPECT_EQ(frmSetup.optNormal.value(), o.speed == Speed::Normal);
        o.noLog = frmSetup.chkNoLog.value() == 1;
        o.detailLog = frmSetup.chkDetail.value() == 1;
        o.noHeader = frmSetup.chkNoHeader.value() == 1;
        o.newGame = frmSetup.chkNewGame.value() == 1;
        o.report = frmSetup.chkReport.value() == 1;
        o.useDirectDraw = frmDDSetup.chkNoDDraw.value() == 1;
        return o;
    }
    // The list entries chosen: display and colour depth.
    static std::pair<int, int> chosenEntries() {
        // A list index of -1 means no entry is chosen, as the cases further down use.
        return {frmDDSetup.cmbDisplay.listIndex(), frmDDSetup.cmbResolution.listIndex()};
    }
    // "OK" stores the settings and ends the program with exit code 0.
    void pressOk() { EXPECT_EQ(exitCodeOf([this] { clickOn(frmSetup.cmdOK); }), 0); }
};

// This covers 3 speeds times 64 bit patterns, 192 runs in all, with each of the six flags taken
// from one bit. For example, bits 3 sets noLog and detailLog: the command omits "-DetailLog", and
// the reopened window shows Detail unticked and disabled.
TEST_F(SetupOptionsTest, EveryCombinationStoredByOkComesBackIntoTheControls) {
    for (int speed = 0; speed < 3; ++speed) {
        for (int bits = 0; bits < 64; ++bits) {
            SetupOptions chosen;
            chosen.speed = static_cast<Speed>(speed);
            chosen.noLog = (bits & 1) != 0;
            chosen.detailLog = (bits & 2) != 0;
            chosen.noHeader = (bits & 4) != 0;
            chosen.newGame = (bits & 8) != 0;
            chosen.report = (bits & 16) != 0;
            chosen.useDirectDraw = (bits & 32) != 0;
            freshRun();
            start();
            choose(chosen);
            pressOk();
            // A missing Command becomes "(none)", which no composed string equals, not even the
            // empty one.
            const std::string command = stored("Command").value_or("(none)");
            EXPECT_EQ(command, setup::ComposeCommand(chosen));

            freshRun();
            start();
            SetupOptions expected = chosen;
            // "-NoLog" takes the place of "-DetailLog".
            expected.detailLog = chosen.detailLog && !chosen.noLog;
            EXPECT_EQ(shown(), expected) << command;
            // The Detail box is disabled exactly when "-NoLog" was stored.
            EXPECT_EQ(frmSetup.chkDetail.enabled(), !chosen.noLog) << command;
        }
    }
}

// With nothing stored, the defaults show, and display entry 0 and depth entry 1 are chosen; "OK"
// then writes an empty Command, "Primary Display" and "16".
TEST_F(SetupOptionsTest, NoSettingsShowTheDefaultsAndOkStoresThem) {
    start();
    EXPECT_TRUE(frmSetup.visible());
    EXPECT_EQ(shown(), SetupOptions{});
    EXPECT_TRUE(frmSetup.chkDetail.enabled());
    EXPECT_EQ(frmDDSetup.cmbDisplay.listCount(), 2);
    EXPECT_EQ(frmDDSetup.cmbResolution.list(1), "800 x 600 x 16");
    EXPECT_EQ(chosenEntries(), std::make_pair(0, 1));
    pressOk();
    EXPECT_EQ(stored("Command"), "");
    EXPECT_EQ(stored("Display"), "Primary Display");
    EXPECT_EQ(stored("BitsPerPixel"), "16");
}

// Display must match a driver description exactly, so "second display" matches nothing, gets entry
// -1, and is then stored as "". Depths go through ResolutionOfStoredDepth and come back stored as
// the chosen entry's number.
TEST_F(SetupOptionsTest, StoredDisplayAndDepthChooseTheEntries) {
    const struct {
        const char* display;  // nullptr: not stored
        const char* bits;
        int displayEntry, depthEntry;  // -1: none chosen
        const char* storedDisplay;
        const char* storedBits;
    } cases[] = {
        {nullptr, nullptr, 0, 1, "Primary Display", "16"},
        {"Second Display", "8", 1, 0, "Second Display", "8"},
        {"Second Display", "32", 1, 2, "Second Display", "32"},
        {"Second Display", "16.9", 1, 1, "Second Display", "16"},
        {"", "8.5", 0, 0, "Primary Display", "8"},
        // Not what "OK" writes: no driver (stored empty, the engine's first),
        // 32 for another number, 16 for no number.
        {"Third Display", "24", -1, 2, "", "32"},
        {"second display", "0", -1, 2, "", "32"},
        {"\x01Disp\xFF", "many", -1, 1, "", "16"},
        {"Primary Display", "", 0, 1, "Primary Display", "16"},
    };
    for (const auto& c : cases) {
        // Both keys are cleared on each pass because the previous pass's "OK" wrote them.
        settings().remove(setup::kSettingsSection, "Display");
        settings().remove(setup::kSettingsSection, "BitsPerPixel");
        if (c.display) store("Display", c.display);
        if (c.bits) store("BitsPerPixel", c.bits);
        freshRun();
        start();
        EXPECT_EQ(chosenEntries(), std::make_pair(c.displayEntry, c.depthEntry)) << c.display << " " << c.bits;
        pressOk();
        EXPECT_EQ(stored("Display"), c.storedDisplay);
        EXPECT_EQ(stored("BitsPerPixel"), c.storedBits);
    }
}

// Each driver is given as description, name, width, height; two share "Twin", and entry 1, the
// first of them, is chosen.
TEST_F(SetupOptionsTest, OfDriversWithTheSameDescriptionTheFirstIsChosen) {
    store("Display", "Twin");
    freshRun({{"Single", "display-0", 1024, 768}, {"Twin", "display-1", 1024, 768}, {"Twin", "display-2", 800, 600}});
    start();
    EXPECT_EQ(frmDDSetup.cmbDisplay.listIndex(), 1);
}

// The switch matches in any case, with blanks around it. It exits with 0, shows nothing and
// presents no frame. It stores "-HighRate -NoLog -NoHeader", which is not what SetupOptions{}
// composes, and depth 16. It keeps a stored Display that names a driver, stores "" for one that
// does not, and stores "Primary Display" when none was stored.
TEST_F(SetupOptionsTest, SetDefaultsStoresTheDefaultsWithoutAWindow) {
    const struct {
        const char* commandLine;
        const char* display;  // stored before; nullptr: none
        const char* expectedDisplay;
    } cases[] = {
        {"-SETDEFAULTS", nullptr, "Primary Display"},
        {"  -setdefaults  ", "Second Display", "Second Display"},
        {"-SetDefaults", "Gone Display", ""},
    };
    for (const auto& c : cases) {
        settings().remove(setup::kSettingsSection, "Display");
        if (c.display) store("Display", c.display);
        // Non-default values are stored first, so the checks show them overwritten.
        store("Command", "-LowRate -Report");
        store("BitsPerPixel", "32");
        freshRun();
        EXPECT_EQ(start(c.commandLine), 0);
        EXPECT_FALSE(frmSetup.visible());
        EXPECT_EQ(h().backend().framesPresented(), 0);
        EXPECT_EQ(stored("Command"), "-HighRate -NoLog -NoHeader");
        EXPECT_EQ(stored("Display"), c.expectedDisplay);
        EXPECT_EQ(stored("BitsPerPixel"), "16");
    }
}

TEST_F(SetupOptionsTest, AnyOtherCommandLineShowsTheWindowAndStoresNothing) {
    // Only the bare switch counts: an extra word, a longer name, a missing dash or another switch
    // shows the window and leaves Command unwritten.
    for (const char* commandLine : {"-SETDEFAULTS now", "-SETDEFAULTSX", "SETDEFAULTS", "-NOLOG"}) {
        freshRun();
        start(commandLine);
        EXPECT_TRUE(frmSetup.visible()) << commandLine;
        EXPECT_FALSE(settings().find(setup::kSettingsSection, "Command"));
    }
}

TEST_F(SetupOptionsTest, WithoutDisplaysSetDefaultsStoresAnEmptyDisplay) {
    store("Display", "Primary Display");
    // The list of drivers is empty, so no description can match the stored one.
    freshRun({});
    EXPECT_EQ(start("-SETDEFAULTS"), 0);
    EXPECT_EQ(stored("Display"), "");
}

TEST_F(SetupOptionsTest, ASettingThatCannotBeWrittenEndsSetDefaultsWithAnError) {
    // A folder where the settings file should be: the write fails.
    dir.makeFolder("config/Quillory Fable/settings.ini");
    // The failed write ends the program with 1 and shows no message box.
    EXPECT_EQ(start("-SETDEFAULTS"), 1);
    EXPECT_TRUE(h().messageBoxes().empty());
}

// "-NoLog" disables Detail but keeps its tick; a click on the disabled box changes nothing. Once
// NoLog is cleared the tick counts again, so "-DetailLog" is stored.
TEST_F(SetupOptionsTest, NoLogDisablesTheDetailBoxAndKeepsItsTick) {
    start();
    clickOn(frmSetup.chkDetail);
    clickOn(frmSetup.chkNoLog);
    EXPECT_FALSE(frmSetup.chkDetail.enabled());
    EXPECT_EQ(frmSetup.chkDetail.value(), 1);
    clickOn(frmSetup.chkDetail);
    EXPECT_EQ(frmSetup.chkDetail.value(), 1);
    clickOn(frmSetup.chkNoLog);
    EXPECT_TRUE(frmSetup.chkDetail.enabled());
    pressOk();
    EXPECT_EQ(stored("Command"), "-DetailLog");
}

TEST_F(SetupOptionsTest, CancelEscAndTheCloseBoxStoreNothing) {
    const struct {
        std::function<void()> leave;
        int exitCode;  // the close box unloads the window, and the program's loop ends
    } ways[] = {
        {[this] { clickOn(frmSetup.cmdCancel); }, 0},
        {[this] { h().pressKey(ui::key::kEscape); }, 0},
        {[this] {
             const Rect box = frmSetup.closeBoxRect();
             h().click(frmSetup.rect().x + box.x + box.w / 2, frmSetup.rect().y + box.y + box.h / 2);
         },
         test::kStillRunning},
    };
    for (const auto& way : ways) {
        freshRun();
        start();
        // A choice is changed before leaving, so a missing Command shows that the change was
        // dropped.
        frmSetup.optHigh.setValue(true);
        EXPECT_EQ(exitCodeOf(way.leave), way.exitCode);
        EXPECT_FALSE(settings().find(setup::kSettingsSection, "Command"));
    }
    // These checks come after the loop and see the last way, the close box, which unloads both
    // windows.
    EXPECT_FALSE(frmSetup.isLoaded());
    EXPECT_FALSE(frmDDSetup.isLoaded());
}

TEST_F(SetupOptionsTest, TheDisplayDialogKeepsItsChoicesUntilOk) {
    start();
    // Untick "Gebruik DirectDraw", pick the second driver and 32 bits, close.
    h().after(10, [this] {
        postClickOn(frmDDSetup.chkNoDDraw);
        frmDDSetup.cmbDisplay.setListIndex(1);
        frmDDSetup.cmbResolution.setListIndex(2);
        postClickOn(frmDDSetup.cmdClose);
    });
    // clickOn returns only after the modal dialog ends, so the scheduled callback runs first.
    clickOn(frmSetup.cmdSetupDD);
    EXPECT_FALSE(frmDDSetup.visible());
    EXPECT_TRUE(frmDDSetup.isLoaded());
    // Again, closed by its close box: hidden, not unloaded.
    h().after(10, [this] {
        EXPECT_TRUE(frmDDSetup.isModal());
        const Rect dialog = frmDDSetup.rect();
        const Rect owner = frmSetup.rect();
        // The dialog is centred horizontally on its owner, to within 1 pixel.
        EXPECT_NEAR(dialog.x + dialog.w / 2, owner.x + owner.w / 2, 1);
        const Rect box = frmDDSetup.closeBoxRect();
        h().postClick(dialog.x + box.x + box.w / 2, dialog.y + box.y + box.h / 2);
    });
    clickOn(frmSetup.cmdSetupDD);
    EXPECT_FALSE(frmDDSetup.visible());
    EXPECT_TRUE(frmDDSetup.isLoaded());
    // Choices made in the first visit survive the hidden dialog and the second visit, and "OK"
    // stores them.
    EXPECT_EQ(exitCodeOf([this] { clickOn(frmSetup.cmdOK); }), 0);
    EXPECT_EQ(stored("Command"), "-NoDirectDraw");
    EXPECT_EQ(stored("Display"), "Second Display");
    EXPECT_EQ(stored("BitsPerPixel"), "32");
}

TEST_F(SetupOptionsTest, TheDisplayDialogByMouseAlone) {
    // The driver and the depth picked from their lists, then one click on
    // "Sluiten" ends the dialog.
    start();
    h().after(10, [this] {
        // pickFromList reports whether the entry could be picked; the ASSERT ends only this
        // callback.
        ASSERT_TRUE(h().pickFromList(frmDDSetup.cmbDisplay, 1));
        ASSERT_TRUE(h().pickFromList(frmDDSetup.cmbResolution, 0));
        clickOn(frmDDSetup.cmdClose);
    });
    clickOn(frmSetup.cmdSetupDD);
    EXPECT_FALSE(frmDDSetup.visible());
    EXPECT_EQ(chosenEntries(), std::make_pair(1, 0));
    pressOk();
    EXPECT_EQ(stored("Display"), "Second Display");
    EXPECT_EQ(stored("BitsPerPixel"), "8");
}

}  // namespace
}  // namespace qf
