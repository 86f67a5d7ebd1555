/*
 * Drives EngineStartup in-process through the engine fixture, on the fixture's small game folder
 * or on the sample game the build made, and checks what start-up leaves: the windows shown, the
 * globals it sets, the status lines printed on the backdrop, the log file and log window, the
 * temporary files, and the files in the install folder. Fatal cases expect exit code 1 and exactly
 * one message box, whose text ends in the error number, source and LastDLL lines. A group of tests
 * covers the next start's clean-up of interrupted atomic writes, judged by each file's age against
 * this process's start time and by whether the instance lock was taken.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/command_line.h"
#include "core/folders.h"
#include "core/instance.h"
#include "core/mouse_cursor.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/temp_files.h"
#include "core/text_helpers.h"
#include "debug/frm_log.h"
#include "level/sequence_state.h"
#include "menus/frm_game_menu.h"
#include "menus/frm_pauze.h"
#include "menus/frm_saving.h"
#include "menus/frm_title.h"
#include "menus/frm_video.h"
#include "world/frm_game.h"
#include "platform/package/package_library.h"
#include "platform/runtime/text_file.h"
#include "platform/runtime/ansi_case.h"
#include "platform/system/instance_lock.h"
#include "platform/system/program_start.h"
#include "platform/system/settings_store.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/controls/timer_control.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/level_folder.h"
#include "tests/support/counting_loop.h"
#include "tests/support/interrupted_write.h"

namespace qf {
namespace {

using Lines = std::vector<std::string>;

class StartupTest : public test::EngineTest {
protected:
    // Gives a folder as the printed Source and Disk lines show it: the engine's form of the path,
    // lower-cased; the Engine line instead shows the plain path lower-cased.
    std::string shown(const std::string& folder) { return ansiLowerCase(EngineFolderPath(folder)); }
};

// Start-up on the sample game that the build made.
class SampleStartupTest : public StartupTest {
protected:
    // GTEST_SKIP here ends the test before its body runs, so every SampleStartupTest body can rely
    // on the sample's DATA folder being present.
    void SetUp() override {
        if (!installSample()) GTEST_SKIP() << "no sample game in $QF_BINARY_DIR/game";
    }
    // The members of the sample's DATA\SOUNDS, as start-up lists them.
    std::vector<std::string> sampleSounds() {
        PackageLibrary lib;
        const std::string dat = dir.path("game/DATA/SOUNDS.DAT");
        std::vector<std::string> names;
        // Names are trimmed of blanks and upper-cased so they match TempFileList's keys; a name's
        // index in the package is also the number in its temporary file's name.
        for (int i = 0; i < lib.entryCount(dat); ++i) names.push_back(ansiUpperCase(TrimBlanks(lib.entryName(dat, i))));
        return names;
    }
};

TEST_F(SampleStartupTest, ReachesTheTitleScreen) {
    // An old log that a normal start replaces: log[0] below is the banner, not this line.
    dir.write("install/Quillory.log", "the previous run\r\n");
    // A leftover temporary file; the install folder's listing below has no OLD.TMP, so start-up
    // removed it.
    dir.write("install/OLD.TMP", "left over");
    ASSERT_EQ(start("-QFLOADER"), test::kStillRunning);

    EXPECT_TRUE(frmTitle.visible());
    EXPECT_TRUE(frmTitle.picture());
    EXPECT_TRUE(frmTitle.picMenu.picture());
    EXPECT_FALSE(frmBack.enabled());
    EXPECT_FALSE(frmBack.picLoad.visible());
    EXPECT_EQ(frmBack.windowState(), ui::WindowState::Maximized);
    EXPECT_TRUE(app->displayMode().fullScreen);
    EXPECT_EQ(GetMouseCursor(), 0);
    EXPECT_EQ(app->mousePointer(), ui::kPointerCustom);
    EXPECT_TRUE(frmPauze.isLoaded());
    EXPECT_TRUE(frmGameMenu.isLoaded());
    EXPECT_TRUE(frmSaving.isLoaded());
    EXPECT_EQ(AppDir, EngineFolderPath(dir.path("game")));
    EXPECT_EQ(InstallDir, EngineFolderPath(dir.path("install")));
    EXPECT_EQ(GetSetting("InitLoad", ""), "1");
    EXPECT_EQ(ScrollDelay, 20);
    EXPECT_EQ(DetailLog, 0);

    // inOrder lets other lines stand between these; "DirectDraw initialized successfully" is
    // expected twice, with an empty line between the two.
    EXPECT_TRUE(inOrder(printed(),
                        {"Initializing DirectDraw...", "DirectDraw initialized successfully", "",
                         "DirectDraw initialized successfully", "Window opened successfully",
                         "Source " + shown(dir.path("game")), "Disk " + shown(dir.path("install")),
                         "Engine " + ansiLowerCase(dir.path("game")),
                         "Old temporary files have been found and removed succefully.",
                         "Normal Framerate, Framerate is set to 18/1000 sec.", "Opening Log File...",
                         "Using default settings", "Initializing DirectSound...", "DirectSound initialized successfully",
                         "VQRSound initialized successfully", "Startup completed successfully",
                         "Loading from MediaPackage SOUNDS.GRP...", "Loading from MediaPackage GRAPHICS.GRP...",
                         "Data loaded successfully", "Loading additional data..."}))
        << ::testing::PrintToString(printed());
    // Without -REPORT every printed status line uses colour 0.
    for (const auto& line : frmBack.printedLines()) EXPECT_EQ(line.color, 0U) << line.text;

    const Lines log = logLines();
    // At least 12 lines, since log[0] to log[11] are read below.
    ASSERT_GE(log.size(), 12U);
    EXPECT_EQ(log[0], "QFEngine, the engine of Quillory Fable");
    EXPECT_EQ(log[1], std::string(86, '-'));
    EXPECT_EQ(log[2], "");
    // The virtual clock starts at noon on Saturday 1 January 2000.
    EXPECT_EQ(log[3].rfind("Started at Saturday 1-1-2000, 12:00:0", 0), 0U) << log[3];
    // The prefix ends in "12:00:0" and the length equals that of "…12:00:00", so the line holds
    // exactly one more character, the last digit of the seconds: any start between 12:00:00 and
    // 12:00:09 passes.
    EXPECT_EQ(log[3].size(), std::string("Started at Saturday 1-1-2000, 12:00:00").size());
    // This line's values depend on the machine, so only its form is checked.
    EXPECT_EQ(log[4].rfind("Windows version ", 0), 0U) << log[4];
    EXPECT_NE(log[4].find(", build "), std::string::npos) << log[4];
    EXPECT_EQ(Lines(log.begin() + 5, log.begin() + 12),
              (Lines{"Using default settings", "Initializing DirectSound...", "DirectSound initialized successfully",
                     "VQRSound initialized successfully", "Loading from MediaPackage SOUNDS.GRP...",
                     "Loading from MediaPackage GRAPHICS.GRP...", "Data loaded successfully"}));
    EXPECT_TRUE(contains(log, "ShowTitleScreen:         Showing Title..."));
    // The log window's text opens with the same banner, with CRLF line ends.
    EXPECT_EQ(frmLog.txtLog.text().rfind("QFEngine, the engine of Quillory Fable\r\n---", 0), 0U);
    EXPECT_FALSE(frmLog.visible());

    const Lines sounds = sampleSounds();
    ASSERT_FALSE(sounds.empty());
    Lines temps, files;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        // Sound i of the package gets SoundTempName(0, i), and TempFileList maps its upper-cased
        // name to that file.
        temps.push_back(SoundTempName(0, static_cast<std::int64_t>(i)));
        EXPECT_EQ(TempFileList.item(sounds[i]), temps.back());
    }
    files = temps;
    // TempFileList holds the sound files in package order and then the title and credits music.
    temps.insert(temps.end(), {"QFTITLE.TMP", "QFCREDIT.TMP"});
    EXPECT_EQ(tempFileItems(), temps);
    EXPECT_EQ(TempFileList.item("title.wav"), "QFTITLE.TMP");
    // The folder's listing expects the same sound files, then QFCREDIT.TMP before QFTITLE.TMP,
    // then the log, and nothing else, so OLD.TMP is gone.
    files.insert(files.end(), {"QFCREDIT.TMP", "QFTITLE.TMP", "Quillory.log"});
    EXPECT_EQ(listFiles(dir.path("install"), "*"), files);

    const Lines impossible = readLines(dir.path("game/DATA/IMPOSSIBLE.DAT"));
    ASSERT_FALSE(impossible.empty());
    // The remark table holds one entry per line of IMPOSSIBLE.DAT, with the last line as its last
    // entry.
    EXPECT_EQ(ImpossibleRemarkCount, impossible.size());
    EXPECT_EQ(ImpossibleRemarks[impossible.size() - 1], impossible.back());
    EXPECT_EQ(NoViewRemarkCount, readLines(dir.path("game/DATA/NOVIEW.DAT")).size());
    EXPECT_EQ(CharacterNames[0], "Navigator");
    EXPECT_EQ(CharacterNames[10], "Vindu");
    // Entry 11 is empty, so entries 0 to 10 are set.
    EXPECT_EQ(CharacterNames[11], "");
    // Start-up asks for the sound devices before it initializes the recording device the fixture
    // installs.
    EXPECT_EQ(sound->calls.at(0), "devices()");
    EXPECT_EQ(sound->calls.at(1), "initialize(Recording sound device,1)");
}

TEST_F(SampleStartupTest, ReportMakesTheLinesReadable) {
    // The switches are given in mixed case; the printed lines show them upper-cased, so the switch
    // test ignores case.
    ASSERT_EQ(start("-QFLOADER -Report -NoSound -Programmer -HighRate -NoHeader"), test::kStillRunning);
    EXPECT_EQ(ReportMode, -1);
    EXPECT_EQ(frmBack.caption(), "");
    EXPECT_TRUE(inOrder(printed(), {"Window opened successfully", "-REPORT   Reporting Mode: ON",
                                    "-PROGRAMMER   Programmers Mode ON", "-NOSOUND   Silence Mode ON",
                                    "-HIGHRATE   Setting high Framerate, Framerate is set to 2/1000 sec.",
                                    "Extracting and Loading   TITLE.BMP", "Extracting and Loading   LOADGAME.BMP",
                                    "Extracting and Loading   MAINMENU.BMP"}));
    for (const auto& line : frmBack.printedLines()) {
        // "DirectDraw initialized successfully" is printed twice, so the address test picks only
        // the copy at index 1; with index 0, these two lines come before the logo.
        const bool beforeLogo = line.text == "Initializing DirectDraw..." ||
                                (line.text == "DirectDraw initialized successfully" && &line == &frmBack.printedLines()[1]);
        // With -REPORT every other line takes colour 0x647DA4.
        EXPECT_EQ(line.color, beforeLogo ? 0U : 0x647DA4U) << line.text;
    }
    // "-NOSOUND": no shared sounds, but the title and credits music.
    EXPECT_FALSE(contains(printed(), "Loading from MediaPackage SOUNDS.GRP..."));
    // Only the title and credits music reach the temporary files under -NOSOUND.
    EXPECT_EQ(tempFileItems(), (Lines{"QFTITLE.TMP", "QFCREDIT.TMP"}));
}

TEST_F(SampleStartupTest, ProgrammerCopiesLooseSoundsInAlphabeticalOrder) {
    // The title screen's own sounds have to be among them.
    for (const char* name : {"zeta.wav", "Alpha.WAV", "mid.Wav", "SILENT.WAV", "MENU.WAV"}) {
        const auto wav = test::silentWav();
        dir.write(std::string("game/DATA/") + name, std::string(wav.begin(), wav.end()));
    }
    ASSERT_EQ(start("-QFLOADER -PROGRAMMER"), test::kStillRunning);
    // Upper-cased and sorted they are ALPHA, MENU, MID, SILENT, ZETA, numbered 0 to 4, so ZETA.WAV
    // gets !4; the count of 7 is these five plus QFTITLE.TMP and QFCREDIT.TMP.
    EXPECT_EQ(TempFileList.item("ALPHA.WAV"), "F_QF000!0.TMP");
    EXPECT_EQ(TempFileList.item("MENU.WAV"), "F_QF000!1.TMP");
    EXPECT_EQ(TempFileList.item("MID.WAV"), "F_QF000!2.TMP");
    EXPECT_EQ(TempFileList.item("ZETA.WAV"), "F_QF000!4.TMP");
    EXPECT_EQ(TempFileList.count(), 7);
}

TEST_F(SampleStartupTest, NoLogLeavesTheOldLogAndPutsOnlyTheBannerInTheWindow) {
    dir.write("install/Quillory.log", "the previous run\r\n");
    // -NOLOG outweighs -DETAILLOG: DetailLog stays 0 and the detail switch's line is never
    // printed.
    ASSERT_EQ(start("-QFLOADER -NOLOG -DETAILLOG"), test::kStillRunning);
    // The old log is left byte for byte, and the window gets only the banner line.
    EXPECT_EQ(dir.read("install/Quillory.log"), "the previous run\r\n");
    EXPECT_EQ(frmLog.txtLog.text(), "QFEngine, the engine of Quillory Fable\r\n");
    EXPECT_EQ(DetailLog, 0);
    EXPECT_TRUE(inOrder(printed(), {"Normal Framerate, Framerate is set to 18/1000 sec.", "-NOLOG   Log writing OFF",
                                    "WARNING: Engine doesn't create a log file, you will not be able to debug !",
                                    "Using default settings"}));
    EXPECT_FALSE(contains(printed(), "Opening Log File..."));
    EXPECT_FALSE(contains(printed(), "-DETAILLOG   Detailed logging ON"));
}

TEST_F(SampleStartupTest, DetailLogAddsTheVersionAndALinePairPerExtraction) {
    ASSERT_EQ(start("-QFLOADER -DETAILLOG -NOKALYLOGO"), test::kStillRunning);
    EXPECT_EQ(DetailLog, -1);
    const Lines log = logLines();
    // With -DETAILLOG the log's fifth line holds the engine's build number in place of the Windows
    // version line.
    EXPECT_EQ(log.at(4), "Engine Version 1.2.1270");
    // AppDir is joined straight to "DATA\\…", so it carries its trailing separator.
    const std::string music = AppDir + "DATA\\MUSIC.GRP";
    EXPECT_TRUE(inOrder(log, {"ExtractFile:             Loading TITLE.WAV from " + music,
                              "ExtractFile:             Successfully loaded TITLE.WAV",
                              "ExtractPicture:          Loading MAINMENU.BMP from " + AppDir + "DATA\\GRAPHICS.GRP",
                              "ExtractPicture:          Successfully loaded MAINMENU.BMP"}));
    EXPECT_TRUE(contains(printed(), "-DETAILLOG   Detailed logging ON"));
}

// Under -NOKALYLOGO no logo form is loaded and no clip is extracted, yet the title screen's
// pointer timer runs and nothing clicks New Game on its own.
TEST_F(SampleStartupTest, WithoutTheLogoSwitchesNoVideoIsExtracted) {
    ASSERT_EQ(start("-QFLOADER -NOKALYLOGO"), test::kStillRunning);
    EXPECT_FALSE(frmKalyLogo.isLoaded());
    EXPECT_FALSE(dir.exists("install/KALYLOGO.AVI"));
    EXPECT_TRUE(frmTitle.tmrMoveCursor.enabled());
    EXPECT_FALSE(contains(logLines(), "Menu:                    User clicked New Game"));
}

TEST_F(SampleStartupTest, NewGameHandsOverToTheNewGameButton) {
    // A level in DEEL1 gives -NEWGAME a part to enter; the run ends at game sequence 2 with the
    // game window shown.
    test::LevelFolder::small().write(dir.path("game/DEEL1"));
    ASSERT_EQ(start("-QFLOADER -NEWGAME"), test::kStillRunning);
    EXPECT_FALSE(dir.exists("install/KALYLOGO.AVI"));
    EXPECT_TRUE(inOrder(logLines(), {"Menu:                    User clicked New Game",
                                     "RunSequence:             Running Game Sequence 1",
                                     "RunSequence:             Running Game Sequence 2"}));
    EXPECT_EQ(GameSequence, 2);
    EXPECT_TRUE(frmGame.visible());
}

TEST_F(SampleStartupTest, AnInstallFolderThatIsTheDataFolderKeepsItsLogoVideo) {
    // The data folder, used as the install folder, already holds the logo clip; start-up leaves
    // its bytes as they were.
    test::writeSmallClip(dir.path("game/DATA/KALYLOGO.AVI"));
    const std::string clip = dir.read("game/DATA/KALYLOGO.AVI");
    SaveSetting("HDInstallLoc", dir.path("game/DATA"));
    ASSERT_EQ(start("-QFLOADER"), test::kStillRunning);
    EXPECT_EQ(dir.read("game/DATA/KALYLOGO.AVI"), clip);
}

TEST_F(SampleStartupTest, AMissingOrEmptyInstallLocationUsesTheProgramFolder) {
    // An empty value and "[NOT found]" both make InstallDir the program folder, so the log and the
    // temporary files land in the game folder.
    for (const char* value : {"", "[NOT found]"}) {
        SaveSetting("HDInstallLoc", value);
        ASSERT_EQ(start("-QFLOADER -NOKALYLOGO"), test::kStillRunning) << value;
        EXPECT_EQ(InstallDir, AppDir);
        EXPECT_TRUE(inOrder(printed(), {"Disk [not found], using Source;", "Disk " + shown(dir.path("game"))}));
        EXPECT_TRUE(dir.exists("game/Quillory.log"));
        EXPECT_TRUE(dir.exists("game/QFTITLE.TMP"));
    }
}

TEST_F(SampleStartupTest, DebugShowsTheLogWindow) {
    ASSERT_EQ(start("-QFLOADER -DEBUG -NOKALYLOGO"), test::kStillRunning);
    EXPECT_TRUE(frmLog.visible());
}

TEST_F(SampleStartupTest, ASecondInstanceEndsSilently) {
    // Another holder of the same instance lock makes start-up end with code 0 before the backdrop
    // loads, with no message box and no log.
    InstanceLock other("QFEngine");
    ASSERT_TRUE(other.tryAcquire());
    EXPECT_EQ(start("-QFLOADER"), 0);
    EXPECT_FALSE(frmBack.isLoaded());
    EXPECT_TRUE(app->messageBoxes().empty());
    EXPECT_FALSE(dir.exists("install/Quillory.log"));
}

TEST_F(SampleStartupTest, WithoutTheLoaderSwitchTheStartIsRefused) {
    dir.write("install/Quillory.log", "the previous run\r\n");
    dir.write("install/OLD.TMP", "left over");
    // Without -QFLOADER start-up ends with code 1; the box shows error 0 and the source
    // EngineStartup.
    EXPECT_EQ(start("-REPORT"), 1);
    ASSERT_EQ(app->messageBoxes().size(), 1U);
    EXPECT_EQ(app->messageBoxes()[0].text,
              "No Loader has reported\nTry to (re)install Quillory Fable using Setup.exe, then use Quillory.exe to "
              "play.\n\nError:    \t\t0\nSource:   \t\tproQuillory:EngineStartup\nLastDLL:  \t0");
    EXPECT_TRUE(inOrder(printed(), {"Engine " + ansiLowerCase(dir.path("game")), "", "No Loader has reported",
                                    "Engine cannot run without a Loader or a valid Source !",
                                    "Quillory Fable produces an error:"}));
    // The first status line of the report is drawn in colour 0x0000FF.
    EXPECT_EQ(frmBack.statusLines().front().color, 0x0000FFU);
    // The log was not restarted: the report follows the previous run.
    const Lines log = logLines();
    ASSERT_GE(log.size(), 5U);
    // The old log's line is still first; the message's line break is written into the log as the
    // text \x0A.
    EXPECT_EQ(Lines(log.begin(), log.begin() + 4),
              (Lines{"the previous run", "Initializing DirectDraw...", "DirectDraw initialized successfully",
                     "Error:         No Loader has reported\\x0ATry to (re)install Quillory Fable using Setup.exe, then "
                     "use Quillory.exe to play."}));
    EXPECT_TRUE(inOrder(log, {"Error Number:  0", "Source:        proQuillory:EngineStartup", "Engine Terminated",
                              "DirectDraw is successfully terminated"}));
    // OLD.TMP is still removed and full screen is left, even though the start was refused.
    EXPECT_FALSE(dir.exists("install/OLD.TMP"));
    EXPECT_FALSE(app->displayMode().fullScreen);
}

TEST_F(SampleStartupTest, WithoutARegisteredEngineTheStartIsRefusedFirst) {
    // With CDProgLoc removed the box reports an invalid engine, even though -QFLOADER is given and
    // -NOERRHANDLE is set, and the printed lines show "Engine [not found]".
    SettingsStore("Quillory Fable").remove("CDROM Version", "CDProgLoc");
    EXPECT_EQ(start("-QFLOADER -NOERRHANDLE"), 1);
    ASSERT_EQ(app->messageBoxes().size(), 1U);
    EXPECT_EQ(app->messageBoxes()[0].text.rfind("Invalid Engine registered\nTry to (re)install", 0), 0U);
    EXPECT_TRUE(inOrder(printed(), {"Engine [not found]", "", "No Engine program was registered",
                                    "Engine cannot run without a Loader or a valid Source !"}));

    // Any other value passes the check, even an empty one.
    SaveSetting("CDProgLoc", "");
    EXPECT_EQ(start("-QFLOADER -NOKALYLOGO"), test::kStillRunning);
}

// Off the virtual clock the logo's pause, the video window's one-second
// wait and the clip sleep in the event loop: start-up with the logo makes
// a wait per timer firing or player update, not one per yield.
TEST_F(StartupTest, ItsWaitsSleepInTheEventLoop) {
    install();
    app.reset();
    // A counting application replaces the fixture's; it keeps its own clock and counts each wait
    // its backend makes.
    auto loop = test::makeCountingApplication(0, "QFEngine");
    app = std::move(loop.app);
    // Message boxes are answered at once, so a report cannot block the run.
    app->setAutoAnswerMessageBoxes(true);
    ASSERT_EQ(runStartup("-QFLOADER"), test::kStillRunning);
    EXPECT_TRUE(frmTitle.visible());
    // 0.6 s of logo, then the video window: its pointer timer every 50 ms
    // through a second of waiting and the clip, whose player updates itself
    // every 10 ms.
    const std::int64_t took = loop.clock->nowMs();
    // Worked bound: at least 1600 ms passes (0.6 s of logo and the one-second wait); with took =
    // 1700 ms the waits may number at most 10 + 170 = 180, one per 10 ms player update plus 10
    // more, far below what a wait per yield would make.
    EXPECT_GE(took, 1600);
    EXPECT_LE(loop.backend->waits(), 10 + took / 10);
}

// Dates a file in the install folder as what an earlier run left.
void fromAnEarlierRun(const test::TempDir& dir, const std::string& name) {
    // Backdating by an hour puts the file before this process's start, so the clean-up treats it
    // as left by an earlier run.
    test::setModifiedTime(dir.path("install/" + name), std::chrono::system_clock::now() - std::chrono::hours(1));
}

TEST_F(StartupTest, WritesKilledBeforeTheirRenameLeaveNothingPastTheNextStart) {
    install();
    dir.write("install/Spel.qfs", "old game");
    // killedAtomicWrite returns the name of the new file that a write killed before its rename
    // leaves in the folder.
    const std::string save = test::killedAtomicWrite(dir.path("install/Spel.qfs"), std::string(20000, 's'));
    const std::string extraction = test::killedAtomicWrite(dir.path("install/F_QF000!0.TMP"), "new sound");
    // A user's hidden files, as old: near the new files' names, or of their
    // shape without the mark that only the program's new files have.
    const std::vector<std::string> others = {".Spel.qfs.bak", ".Spel.qfs", ".notes.txt.qfw-Ab12Cd",
                                             ".Spel.qfs.qfw-Ab12Cd3", ".Spel.qfs.Ab12Cd", ".F_QF000!0.TMP.Ab12Cd"};
    for (const std::string& name : others) dir.write("install/" + name, "keep");
    for (const std::string& name : others) fromAnEarlierRun(dir, name);
    fromAnEarlierRun(dir, save);
    fromAnEarlierRun(dir, extraction);
    ASSERT_EQ(start("-QFLOADER -NOKALYLOGO"), test::kStillRunning);
    // Both backdated new files are gone after the start, and Spel.qfs still holds the old game,
    // since the interrupted write never replaced it.
    EXPECT_FALSE(dir.exists("install/" + save)) << save;
    EXPECT_FALSE(dir.exists("install/" + extraction)) << extraction;
    EXPECT_EQ(dir.read("install/Spel.qfs"), "old game");
    for (const std::string& name : others) EXPECT_EQ(dir.read("install/" + name), "keep") << name;
}

// New files of writes that another instance may be making stay: one made
// since this process started (a save in progress), and any at all while
// the instance lock could not be taken (a folder in the lock file's place),
// when nothing tells that no other instance runs.
TEST_F(StartupTest, NewFilesOfWritesThatMayBeInProgressStay) {
    install();
    dir.write("install/Spel.qfs", "old game");
    // Not backdated, so it is newer than this process's start and stays.
    const std::string fresh = test::killedAtomicWrite(dir.path("install/Spel.qfs"), "new game");
    ASSERT_EQ(start("-QFLOADER -NOKALYLOGO"), test::kStillRunning);
    EXPECT_TRUE(dir.exists("install/" + fresh)) << fresh;

    const std::string earlier = test::killedAtomicWrite(dir.path("install/Ander.qfs"), "new game");
    fromAnEarlierRun(dir, earlier);
    // Once the lock is released, a folder takes the lock file's place, so the next start cannot
    // take the lock and no new file goes, however old.
    ReleaseInstanceLock();
    std::filesystem::remove(dir.path("run/QFEngine.lock"));
    dir.makeFolder("run/QFEngine.lock");
    ASSERT_EQ(start("-QFLOADER -NOKALYLOGO"), test::kStillRunning);
    EXPECT_TRUE(dir.exists("install/" + earlier)) << earlier;
    EXPECT_TRUE(dir.exists("install/" + fresh)) << fresh;
}

// Where this process's start cannot be read, no leftover can be told from
// a write in progress: nothing goes, however old.
TEST_F(StartupTest, AnUnknownStartDeletesNoNewFiles) {
    install();
    ASSERT_EQ(start("-QFLOADER -NOKALYLOGO"), test::kStillRunning);
    const std::string earlier = test::killedAtomicWrite(dir.path("install/Spel.qfs"), "new game");
    fromAnEarlierRun(dir, earlier);
    // With no start time even the backdated file stays; given processStartTime() the same call
    // removes it.
    DeleteInterruptedWrites(std::nullopt);
    EXPECT_TRUE(dir.exists("install/" + earlier)) << earlier;
    DeleteInterruptedWrites(processStartTime());
    EXPECT_FALSE(dir.exists("install/" + earlier)) << earlier;
}

TEST_F(StartupTest, AMissingPackageMemberIsFatal) {
    // MAINMENU.BMP is left out of the pictures, so extracting it fails with error 53, and the box
    // names the package and the member.
    game.pictures = {"TITLE.BMP", "LOADGAME.BMP", "PAUZED.BMP", "SPELMENU.BMP", "SAVEGAME.BMP", "SAVING.BMP"};
    install();
    EXPECT_EQ(start("-QFLOADER -NOKALYLOGO"), 1);
    ASSERT_EQ(app->messageBoxes().size(), 1U);
    const std::string& text = app->messageBoxes()[0].text;
    const std::string tail =
        "\n\nError:    \t\t53\nSource:   \t\tproQuillory:VQRFEV32.dll:ExtractPicture, GRAPHICS.GRP, MAINMENU.BMP"
        "\nLastDLL:  \t0";
    // The size check comes first so that substr cannot start before the text's beginning.
    ASSERT_GT(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_TRUE(inOrder(logLines(), {"Loading from MediaPackage GRAPHICS.GRP...", "Error Number:  53",
                                     "Source:        proQuillory:VQRFEV32.dll:ExtractPicture, GRAPHICS.GRP, MAINMENU.BMP",
                                     "Engine Terminated"}));
    // The fatal end removes the temporary files from the folder and empties TempFileList.
    EXPECT_EQ(listFiles(dir.path("install"), "*.TMP"), Lines{});
    EXPECT_EQ(TempFileList.count(), 0);
    EXPECT_FALSE(frmTitle.visible());
}

TEST_F(StartupTest, LinksInTheInstallFolderAreNeverWrittenThrough) {
    install();
    dir.write("outside/victim", "keep me");
    // Links in the install folder: the clip's name points at an existing file, and the log's name
    // at a file that does not exist.
    std::filesystem::create_symlink(dir.path("outside/victim"), dir.path("install/KALYLOGO.AVI"));
    std::filesystem::create_symlink(dir.path("outside/created.log"), dir.path("install/Quillory.log"));
    EXPECT_EQ(start("-QFLOADER"), test::kStillRunning);
    EXPECT_TRUE(dir.read("outside/victim") == "keep me") << "the logo video was written through its link";
    EXPECT_FALSE(dir.exists("outside/created.log"));
    // The log's link was replaced by the log itself.
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path("install/Quillory.log")));
    EXPECT_FALSE(logLines().empty());
}

TEST_F(StartupTest, AnUnknownDisplayEndsStartUpBeforeThePointerShows) {
    install();
    dir.write("install/Quillory.log", "the previous run\r\n");
    // A display name that does not exist ends start-up with error 356 from DirectDraw and exit
    // code 1.
    SaveSetting("Display", "No Such Display");
    EXPECT_EQ(start("-QFLOADER"), 1);
    ASSERT_EQ(app->messageBoxes().size(), 1U);
    EXPECT_EQ(app->messageBoxes()[0].text,
              "Cannot render on No Such Display\nRun Setup.exe to select a Display Driver whitch supports 800x600 "
              "resolution.\n\nError:    \t\t356\nSource:   \t\tDirectDraw\nLastDLL:  \t0");
    // The pointer is hidden until start-up sets the arrow after the logo.
    EXPECT_EQ(app->mousePointer(), ui::kPointerCustom);
    // The pointer stays custom and hidden, with cursor 0: start-up ended before it showed the
    // arrow.
    EXPECT_TRUE(app->pointerHidden());
    EXPECT_EQ(GetMouseCursor(), 0);
    const Lines log = logLines();
    ASSERT_GE(log.size(), 3U);
    // The old log's line is followed only by the DirectDraw line and the error, and full screen
    // was left.
    EXPECT_EQ(Lines(log.begin(), log.begin() + 3),
              (Lines{"the previous run", "Initializing DirectDraw...",
                     "Error:         Cannot render on No Such Display\\x0ARun Setup.exe to select a Display Driver "
                     "whitch supports 800x600 resolution."}));
    EXPECT_FALSE(app->displayMode().fullScreen);
}

TEST_F(StartupTest, RemarkTablesHoldAtMost255Lines) {
    // 255 lines fill the table; 256 end start-up with error 6 (Overflow), which opens the last
    // box.
    game.impossibleRemarks.assign(255, "SAY");
    install();
    ASSERT_EQ(start("-QFLOADER -NOKALYLOGO"), test::kStillRunning);
    EXPECT_EQ(ImpossibleRemarkCount, 255);

    game.impossibleRemarks.assign(256, "SAY");
    install();
    EXPECT_EQ(start("-QFLOADER -NOKALYLOGO"), 1);
    ASSERT_FALSE(app->messageBoxes().empty());
    EXPECT_EQ(app->messageBoxes().back().text.rfind("Overflow\n\nError:    \t\t6\n", 0), 0U);
}

TEST_F(StartupTest, WithoutErrorHandlingAnErrorEndsTheProgramWithoutTheReport) {
    install();
    // With NOVIEW.DAT gone, -NOERRHANDLE shows the run-time error 53 box, and the report's end is
    // skipped: no "Engine Terminated" line, and QFTITLE.TMP is still in the install folder.
    std::filesystem::remove(dir.path("game/DATA/NOVIEW.DAT"));
    EXPECT_EQ(start("-QFLOADER -NOKALYLOGO -NOERRHANDLE"), 1);
    ASSERT_EQ(app->messageBoxes().size(), 1U);
    EXPECT_EQ(app->messageBoxes()[0].text.rfind("Run-time error '53':", 0), 0U) << app->messageBoxes()[0].text;
    EXPECT_FALSE(contains(logLines(), "Engine Terminated"));
    EXPECT_TRUE(dir.exists("install/QFTITLE.TMP"));
}

}  // namespace
}  // namespace qf
