#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>

#include "core/error_report.h"
#include "core/frm_back.h"
#include "core/log.h"
#include "core/world_services.h"
#include "level/level_tables.h"
#include "platform/gfx/bmp.h"
#include "level/loading_progress.h"
#include "level/teardown.h"
#include "level/world_services.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/controls/picture_box.h"
#include "platform/ui/controls/picture_clip.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"
#include "tests/level/loader_fixture.h"
#include "platform/ui/input.h"
#include "world/conversations.h"
#include "world/frm_game.h"
#include "world/inventory.h"
#include "world/object_actions.h"
#include "world/object_events.h"

namespace qf {
namespace {

using test::LoaderTest;

TEST_F(LoaderTest, APartLoadsIntoTheTablesAndStartsInTheGameWindow) {
    ASSERT_EQ(startEngine(), test::kStillRunning);
    ASSERT_EQ(runSequence(2), test::kStillRunning);
    EXPECT_EQ(LevelDir, "DEEL1");
    EXPECT_EQ(PartNumber, 1);

    // Objects in file order, found by their IDs; the animated door is the
    // one timed object.
    ASSERT_EQ(ObjectCount, 6);
    EXPECT_EQ(Objects[0].ObjectName, "Deur");
    EXPECT_EQ(ObjectsCollection.item("cID15"), "Obj5");
    ASSERT_EQ(TimerConnections.count(), 1);
    EXPECT_EQ(TimerConnections.item(1), "cID10");
    // The files objects name, once each, in the order they are first named;
    // the end strip last.
    ASSERT_EQ(ViewScreenCount, 1);
    EXPECT_EQ(ViewScreenFiles[0], "KAST.VFL");
    ASSERT_EQ(ScriptCount, 1);
    EXPECT_EQ(ScriptFiles[0], "PRAAT.SCP");
    EXPECT_EQ(ScriptLineCounts[0], 1);
    ASSERT_EQ(StripCount, 2);
    EXPECT_EQ(StripFiles[0], "DROOM.STR");
    EXPECT_EQ(StripFiles[1], "ENDDEEL.STR");
    EXPECT_EQ(StripFrameCounts[1], 1);
    // Screens in the order of the listing.
    ASSERT_EQ(ScreenCount, 2);
    EXPECT_EQ(ScreenFiles[0], "#BEGIN.SCN");
    EXPECT_EQ(ScreenFiles[1], "GANG.SCN");
    EXPECT_EQ(CurrentScreen.Background, "#BEGIN.BMP");
    // Level sounds, music and the end strip's sound registered; speech
    // lengths from the level folder.
    EXPECT_EQ(TempFileList.item("STAP1.WAV"), "F_QF200!0.TMP");
    EXPECT_EQ(TempFileList.item("ZEG1.WAV"), "F_QF200!2.TMP");
    EXPECT_EQ(TempFileList.item("default.wav"), "DEFAULT.MCI");
    EXPECT_EQ(TempFileList.item("EINDE.WAV"), "F_QFE00!0.TMP");
    EXPECT_TRUE(dir.exists("install/F_QF200!2.TMP"));
    EXPECT_TRUE(dir.exists("install/DEFAULT.MCI"));
    EXPECT_EQ(SpeechesConnections.item("ZEG1.WAV"), 1200);

    // The start: the game window shown with its timers running, the player
    // sized from strip 0 and centred on the first marker (100 + 50 - 55).
    EXPECT_EQ(GameRunning, kTrue);
    EXPECT_TRUE(gameWindow().visible());
    EXPECT_TRUE(gameTickTimer().enabled());
    EXPECT_TRUE(gameRandomTimer().enabled());
    EXPECT_FALSE(frmBack.enabled());
    EXPECT_FALSE(frmBack.picBigLoad.visible());
    EXPECT_EQ(PlayerWidth, 110);
    EXPECT_EQ(PlayerHeight, 265);
    EXPECT_EQ(gamePlayerSprite().top(), 191);
    EXPECT_EQ(gameAnimationClip(0).cols(), 4);
    EXPECT_EQ(gameAnimationClip(0).rows(), 1);

    const std::vector<std::string> log = logOf("RunLevel:");
    EXPECT_TRUE(inOrder(log, {"Preparing to start level 1", "Collecting level information...",
                              "Compiling Object 'Deur' using ObjectID 10 and MemoryIndex 0",
                              "\tCompiling ViewScreen 'KAST.VFL' using MemoryIndex 0",
                              "Compiling Object 'Start' using ObjectID 11 and MemoryIndex 1",
                              "\tCompiling Script 'PRAAT.SCP' using MemoryIndex 0",
                              "\tCompiling Strip 'DROOM.STR' using MemoryIndex 0",
                              "Compiling Strip 'ENDDEEL.STR' using MemoryIndex 1",
                              "Compiling Screen '#BEGIN.SCN' using MemoryIndex 0",
                              "Loading from MediaPackage SOUNDS.GRP...", "Loading from MediaPackage MUSIC.GRP...",
                              "Loading SPEECHES.DAT...", "Loading Player Animations...",
                              "Preparing Source Images...", "Redering Animations..."}));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("Level loaded in "); }));
    EXPECT_TRUE(log.back().starts_with("Level started at "));
}

// A player strip is blacked out where its mask is white: its frames are then
// put on the scene by ANDing the mask and ORing the frame.
TEST_F(LoaderTest, APlayerStripIsBlackWhereItsMaskIsWhite) {
    const Pixel blue = 0x336699, grey = 0x808080, white = 0xFFFFFF;
    Surface frames(440, 267, blue);
    frames.fillRect({0, 200, 440, 67}, grey);
    // The mask is white on the left half and over its lower rows, black
    // elsewhere; it is two rows shorter than the strip.
    Surface mask(440, 265, 0x000000);
    mask.fillRect({0, 0, 220, 265}, white);
    mask.fillRect({0, 230, 440, 35}, white);
    for (PackageMember& m : level.graphics) {
        if (m.name == "PLAYANI1.BMP") m.data = encodeBmp(frames, 8);
        if (m.name == "PLAYANI1.MSK") m.data = encodeBmp(mask, 8);
    }
    ASSERT_EQ(startEngine(), test::kStillRunning);
    ASSERT_EQ(runSequence(2), test::kStillRunning);
    Surface expected = frames;
    expected.fillRect({0, 0, 220, 265}, 0x000000);
    expected.fillRect({0, 230, 440, 35}, 0x000000);
    EXPECT_EQ(*frmGame.clpAnimation(1).picture(), expected);
    EXPECT_EQ(*frmGame.clpMask(1).picture(), mask);
    EXPECT_EQ(frmGame.clpAnimation(1).graphicCell(3)->pixel(5, 100), blue);
}

TEST_F(LoaderTest, TheProgressBarCountsTheLevelsFilesAndEndsNearItsEdge) {
    ASSERT_EQ(startEngine(), test::kStillRunning);
    ASSERT_EQ(runSequence(2), test::kStillRunning);
    // 6 objects + 2 x 2 screens + 1 view screen + 1 script + 26 + 2 x 1
    // end-strip sound + 1 music member + 3 level sounds.
    EXPECT_EQ(ProgressTotal, 6 + 4 + 1 + 1 + 26 + 2 + 1 + 3);
    // Taken: 6 objects, 3 named files, 5 for the end strip, 2 for its sound,
    // 4 for the screens, 3 sounds, 1 music member, 20 for the player.
    EXPECT_EQ(ProgressPosition, 6 + 3 + 5 + 2 + 4 + 3 + 1 + 20);
}

TEST_F(LoaderTest, ANewGamePlaysTheIntroAndGoesOnToThePart) {
    ASSERT_EQ(startEngine(), test::kStillRunning);
    ASSERT_EQ(runSequence(1), test::kStillRunning);
    EXPECT_EQ(GameSequence, 2);
    EXPECT_TRUE(inOrder(logOf("RunSequence:"), {"Running Game Sequence 1", "Loading from MediaPackage INTRO.GRP...",
                                                 "Running Game Sequence 2"}));
    // The intro's sounds were registered and are gone again; its strip
    // stays in CurrentStrip.
    EXPECT_EQ(CurrentStripCount, 2);
    EXPECT_EQ(CurrentStrip[1].TalkText[1], "Einde.");
    EXPECT_FALSE(TempFileList.contains("STEM1.WAV"));
    EXPECT_FALSE(dir.exists("install/F_QFI00!0.TMP"));
    EXPECT_FALSE(dir.exists("install/SPEECHES.DAT"));
    // Two pages and two sounds: four marks.
    EXPECT_TRUE(contains(printed(), "####"));
    EXPECT_TRUE(gameWindow().visible());
}

TEST_F(LoaderTest, TheTeardownEmptiesWhatTheLoaderFilledAndKeepsTheRest) {
    ASSERT_EQ(startEngine(), test::kStillRunning);
    ASSERT_EQ(runSequence(2), test::kStillRunning);
    RootScreen = Screens[1];
    GameRunning = 0;
    UnloadGameMemory();

    EXPECT_FALSE(gameWindow().isLoaded());
    EXPECT_EQ(Unloading, 0);
    EXPECT_EQ(ObjectCount, 0);
    EXPECT_TRUE(Objects[0].ObjectName.empty());
    EXPECT_EQ(ScreenCount, 0);
    EXPECT_TRUE(Screens[0].Background.empty());
    EXPECT_EQ(ViewScreenCount, 0);
    EXPECT_EQ(StripCount, 0);
    EXPECT_FALSE(Strips[1][0].StripPicture);
    EXPECT_EQ(ScriptCount, 0);
    for (long count : {ObjectsCollection.count(), Inventory.count(), Selections.count(), TimerConnections.count()}) {
        EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(SpeechesConnections.count(), 0);
    EXPECT_TRUE(CurrentScreen.Background.empty());
    EXPECT_EQ(InViewScreen, 0);
    // Kept: the root screen, the name lists and their counts.
    EXPECT_EQ(RootScreen.Background, "#GANG.BMP");
    EXPECT_EQ(ScreenFiles[0], "#BEGIN.SCN");
    EXPECT_EQ(StripFiles[1], "ENDDEEL.STR");
    EXPECT_EQ(StripFrameCounts[1], 1);
    EXPECT_EQ(LevelDir, "DEEL1");
    EXPECT_TRUE(inOrder(logOf("UnloadGameMemory:"),
                        {"Initializing...", "Game Form unloaded successfully", "Unloading Objects...",
                         "Unloading Screens...", "Unloading ViewScreens...", "Unloading Strips...",
                         "Unloading Scripts...", "Clearing Objects Collection...", "Clearing Inventory Collection...",
                         "Clearing Selections Collection...", "Clearing TimerConnections Collection...",
                         "Clearing SpeechesConnections Collection...",
                         "Removing additional information from memory...", "Everything unloaded successfully"}));
}

TEST_F(LoaderTest, TheTeardownWaitsAfreshWhenTheGameWindowIsLoadedAgain) {
    ASSERT_EQ(startEngine(), test::kStillRunning);
    ASSERT_EQ(runSequence(2), test::kStillRunning);
    GameRunning = 0;
    ui->after(1000, [] { gameWindow().load(); });
    const std::int64_t start = ui->now();
    UnloadGameMemory();
    EXPECT_GE(ui->now() - start, 4000);
    EXPECT_FALSE(gameWindow().isLoaded());
    const std::vector<std::string> log = logOf("UnloadGameMemory:");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Game Form unloaded successfully"), 1);
}

TEST_F(LoaderTest, UnloadStripsEmptiesOnlyTheStrips) {
    ASSERT_EQ(startEngine(), test::kStillRunning);
    ASSERT_EQ(runSequence(1), test::kStillRunning);
    UnloadStrips();
    EXPECT_EQ(StripCount, 0);
    EXPECT_TRUE(StripFiles[1].empty());
    EXPECT_EQ(StripFrameCounts[1], 0);
    EXPECT_FALSE(Strips[1][0].StripPicture);
    EXPECT_EQ(ObjectCount, 6);
    EXPECT_EQ(CurrentStripCount, 2);
    EXPECT_TRUE(CurrentStrip[0].StripPicture);
}

// ---- Bad data ----

struct BrokenLevel {
    const char* what;
    std::function<void(test::LevelFolder&, const std::string& folder)> breakIt;
    const char* namedFile;
    // The report's error number, where the case is about it ("" when not).
    const char* number = "";
    // What else the description says: the object or record.
    const char* named = "";
    // The step of the game sequence that is run: 1 plays the intro first.
    std::int16_t step = 2;
    // What the game does once the part has started, where that is what
    // meets the broken data (nothing: the load itself meets it).
    std::function<void()> play = nullptr;
    // No handler lies on the way from the event to the fault: the runtime's
    // own box ends the program (as the game's runtime does, leaving its
    // clean-up to the next start), and that box names the place.
    bool byRuntime = false;
};

void PrintTo(const BrokenLevel& broken, std::ostream* out) { *out << broken.what; }

class BrokenLevelTest : public LoaderTest, public ::testing::WithParamInterface<BrokenLevel> {};

TEST_P(BrokenLevelTest, EndsInTheFatalReportNamingTheFile) {
    ASSERT_EQ(startEngine(), test::kStillRunning);
    sound->readsSounds = true;
    GetParam().breakIt(level, dir.path("game/DEEL1"));
    if (GetParam().play) {
        ASSERT_EQ(runSequence(GetParam().step), test::kStillRunning) << report().description;
        EXPECT_EQ(exitCodeOf([] { ui::app().guarded(GetParam().play); }), 1);
    } else {
        EXPECT_EQ(runSequence(GetParam().step), 1);
    }
    if (GetParam().byRuntime) {
        EXPECT_EQ(report().description, "");
        ASSERT_FALSE(ui->messageBoxes().empty());
        const std::string box = ui->messageBoxes().back().text;
        const std::string number = *GetParam().number != '\0' ? GetParam().number : "";
        EXPECT_EQ(box.rfind("Run-time error '" + number, 0), 0U) << box;
        EXPECT_NE(box.find(GetParam().namedFile), std::string::npos) << box;
        EXPECT_NE(box.find(GetParam().named), std::string::npos) << box;
        return;
    }
    const std::string description = report().description;
    EXPECT_NE(description.find(GetParam().namedFile), std::string::npos) << description;
    if (*GetParam().number != '\0') {
        EXPECT_EQ(report().number, GetParam().number) << description;
    }
    EXPECT_NE(description.find(GetParam().named), std::string::npos) << description;
    EXPECT_TRUE(contains(logLines(), "Engine Terminated"));
    EXPECT_EQ(tempFilesLeft(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLevelTest,
    ::testing::Values(
        BrokenLevel{"MissingObjects",
                    [](test::LevelFolder&, const std::string& f) { std::filesystem::remove(f + "/OBJECTS.DAT"); },
                    "OBJECTS.DAT"},
        BrokenLevel{"ObjectsCutShort",
                    [](test::LevelFolder&, const std::string& f) { std::filesystem::resize_file(f + "/OBJECTS.DAT", 1800); },
                    "OBJECTS.DAT"},
        BrokenLevel{"ScreenWithoutBackground",
                    [](test::LevelFolder& l, const std::string& f) {
                        std::erase_if(l.graphics, [](const PackageMember& m) { return m.name == "BEGIN.BMP"; });
                        l.write(f);
                    },
                    "BEGIN.BMP"},
        BrokenLevel{"PackageWithoutPlayerStrip",
                    [](test::LevelFolder& l, const std::string& f) {
                        std::erase_if(l.graphics, [](const PackageMember& m) { return m.name == "PLAYANI3.MSK"; });
                        l.write(f);
                    },
                    "PLAYANI3.MSK"},
        // The walk strip (and its mask) cut into one cell more than a player
        // animation holds: the start's walk to the second marker fails on
        // it, naming the strip in the part's picture package.
        BrokenLevel{"WalkStripOfMoreCellsThanAnAnimationHolds",
                    [](test::LevelFolder& l, const std::string& f) {
                        for (PackageMember& m : l.graphics) {
                            if (m.name.starts_with("PLAYANI0.")) {
                                m.data = test::playerStrip(0, m.name.ends_with(".MSK"), 101);
                            }
                        }
                        l.write(f);
                    },
                    "DEEL1\\GRAPHICS.GRP, PLAYANI0.BMP)", "9",
                    "Subscript out of range: the walk strip is cut into 101 cells, more than the 100 entries of a "
                    "player animation ("},
        BrokenLevel{"NoScreenFiles",
                    [](test::LevelFolder&, const std::string& f) {
                        std::filesystem::remove(f + "/#BEGIN.SCN");
                        std::filesystem::remove(f + "/GANG.SCN");
                    },
                    "DEEL1"},
        BrokenLevel{"StripWithTooManyPages",
                    [](test::LevelFolder& l, const std::string& f) {
                        auto& pages = l.strips[0].second;
                        pages.resize(51, pages[0]);
                        l.write(f);
                    },
                    "DROOM.STR"},
        // Sums of a record's fields that a Long cannot hold: the runtime's
        // overflow, naming the file and the record.
        BrokenLevel{"ObjectCountOfTheLargestLong",
                    [](test::LevelFolder&, const std::string& f) {
                        std::fstream file(f + "/OBJECTS.DAT", std::ios::in | std::ios::out | std::ios::binary);
                        file.write("\xff\xff\xff\x7f", 4);
                    },
                    "OBJECTS.DAT: record 1", "6"},
        // A count below 0 counts nothing: refused at once, naming the
        // count's place.
        BrokenLevel{"ObjectCountBelowZero",
                    [](test::LevelFolder&, const std::string& f) {
                        std::fstream file(f + "/OBJECTS.DAT", std::ios::in | std::ios::out | std::ios::binary);
                        file.write("\xff\xff\xff\xff", 4);
                    },
                    "OBJECTS.DAT: record 1", "9", "the object count is -1, outside 0 to 300"},
        BrokenLevel{"IntroPageCountBelowZero",
                    [](test::LevelFolder&, const std::string& f) {
                        std::fstream file(f + "/INTRO.STR", std::ios::in | std::ios::out | std::ios::binary);
                        file.write("\xff\xff\xff\xff", 4);
                    },
                    "INTRO.STR: record 1", "6", "the page count is -1, outside 0 to 255", 1},
        BrokenLevel{"FirstMarkerAtTheSmallestLong",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.screens[0].second.ObjectX[1] = INT32_MIN;
                        l.write(f);
                    },
                    "#BEGIN.SCN: record 1, slot 1", "6"},
        BrokenLevel{"SecondMarkerAtTheLargestLong",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.screens[0].second.ObjectX[2] = INT32_MAX;
                        l.write(f);
                    },
                    "#BEGIN.SCN: record 1, slot 2", "6"},
        // Its music file would be named "MUMCI", which nothing finds again
        // by the ".MCI" ending to delete it.
        BrokenLevel{"MusicMemberWithoutAnExtension",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.music[0].name = "MUSIC";
                        l.write(f);
                    },
                    "MUSIC.DAT"},
        // The first object, the door of the start screen, drawn in a frame
        // past its list, or in one without a picture.
        BrokenLevel{"ObjectDrawnPastItsFrames",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.objects[0].ImageNum = 255;
                        l.write(f);
                    },
                    "OBJECTS.DAT, record 2)", "", "Subscript out of range: drawing frame 255 of the object 'Deur' (ObjectID 10)"},
        BrokenLevel{"ObjectDrawnInAFrameWithoutPicture",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.objects[0].ImageNum = 5;
                        l.write(f);
                    },
                    "OBJECTS.DAT, record 2)", "", "Invalid picture: drawing frame 5 of the object 'Deur' (ObjectID 10)"},
        BrokenLevel{"StepSoundThatIsNoSound",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.sounds[0].data = {'n', 'o', ' ', 'W', 'A', 'V'};
                        l.write(f);
                    },
                    "F_QF200!0.TMP: the StepSound1 \"STAP1.WAV\" of the screen #BEGIN.BMP", "",
                    "Invalid WAV file: no RIFF/WAVE header: "},
        BrokenLevel{"StepSoundTheLevelHasNot",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.screens[0].second.StepSound2 = "GEEN.WAV";
                        l.write(f);
                    },
                    "the StepSound2 \"GEEN.WAV\" of the screen #BEGIN.BMP"},
        // A field that names what the game opens, read where the error
        // comes: the report ends with its file, record and slot or field.
        BrokenLevel{"ViewObjectWithoutItsFile",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.objects[0].ActionData = "";
                        l.write(f);
                    },
                    "OBJECTS.DAT, record 2, ActionData)", "75", "Path/File access error in "},
        BrokenLevel{"ScreenSlotOfNoObject",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.screens[0].second.ObjectID[1] = 99;
                        l.write(f);
                    },
                    "#BEGIN.SCN, record 1, slot 1)", "5", "This error may occur when the current object does not exist !"},
        BrokenLevel{"ViewScreenSlotOfNoObject",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.viewScreens[0].second.ObjectID[0] = 99;
                        l.write(f);
                    },
                    "KAST.VFL, record 1, slot 0)", "5", "", 2, [] { ActivateObject(0); }},
        BrokenLevel{"ObjectFrameThePackageHasNot",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.objects[0].ImageFile[1] = "GEEN.BMP";
                        l.write(f);
                    },
                    "OBJECTS.DAT, record 2, ImageFile(1))", "", "GEEN.BMP"},
        BrokenLevel{"EffectSoundThePartHasNot",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.objects[0].Effect = 5;
                        l.objects[0].EffectData = "GEEN.WAV";
                        l.write(f);
                    },
                    "OBJECTS.DAT, record 2, EffectData)", "5", "", 2, [] { ActivateObject(0); }},
        BrokenLevel{"LinkToNoObject",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.objects[0].ActivateObject = 99;
                        l.write(f);
                    },
                    "OBJECTS.DAT, record 2, ActivateObject)", "5", "", 2, [] { ActivateObject(0); }},
        BrokenLevel{"StartScreenWithoutBackground",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.screens[0].second.Background = "";
                        l.write(f);
                    },
                    "#BEGIN.SCN, record 1, Background)", "5"},
        BrokenLevel{"IntroVoiceThePartHasNot",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.strips[2].second[0].TalkVoice[0] = "GEEN.WAV";
                        l.write(f);
                    },
                    "INTRO.STR, record 2, TalkVoice(0))", "5", "SoundFile is not loaded.", 1},
        // Data of a record acted on long after the load, at each place the
        // world acts on one: the report names the innermost record.
        BrokenLevel{"IntroSubtitleHigherThanALong",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.strips[2].second[0].TalkTop[0] = INT32_MAX;
                        l.write(f);
                    },
                    "INTRO.STR, record 2, TalkTop(0))", "6", "", 1},
        // A script item without lines is run in the conversation's first
        // step, inside the partner's activation: the item is named.
        BrokenLevel{"ScriptItemOfTheFirstStepLinkingToNoObject",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.scripts[0].second[0].ObjText[0] = "";
                        l.scripts[0].second[0].ActivateObject = 99;
                        l.write(f);
                    },
                    "PRAAT.SCP, record 2, ActivateObject)", "5", "", 2, [] { ActivateObject(3); }},
        // Its line spoken, the next step runs the item.
        BrokenLevel{"ScriptItemOfALaterStepLinkingToNoObject",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.scripts[0].second[0].ActivateTimedObject = 99;
                        l.write(f);
                    },
                    "PRAAT.SCP, record 2, ActivateTimedObject)", "5", "", 2,
                    [] {
                        ActivateObject(3);
                        ContinueScriptSeq();
                    }},
        // The door counts down to an object that is not there.
        BrokenLevel{"TimedObjectOfNoObject",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.objects[0].ActivateCount = 10;
                        l.objects[0].ActivateTimedObject = 99;
                        l.write(f);
                    },
                    "OBJECTS.DAT, record 2, ActivateTimedObject)", "5", "", 2,
                    [] {
                        for (int tick = 0; tick < 10; ++tick) frmGame.tmrMSecs_Timer();
                    }},
        // The book, carried (after the lamp, which the part starts with) and
        // used on the player: its close-up's sound.
        BrokenLevel{"ItemViewTextThePartHasNot",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.objects[4].ViewObjectText = "GEEN.WAV";
                        l.write(f);
                    },
                    "OBJECTS.DAT, record 6, ViewObjectText)", "5", "", 2,
                    [] {
                        AddInventory(14);
                        Selections.add("Idx2");
                        frmGame.picPlayer_MouseDown(ui::kLeftButton, 0, 55, 150);
                    }},
        // The numbers of a slot of the screen being played, worked out as the
        // player walks: the report names the screen's file, the slot and
        // its fields. The door, walked to before it is raised, stands at the
        // right end of a Long: the walk's target beside it is past one.
        BrokenLevel{"WalkTargetBesideASlotPastALong",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.objects[0].WalkTo = 1;
                        l.screens[0].second.ObjectX[0] = INT32_MAX;
                        l.write(f);
                    },
                    "#BEGIN.SCN, record 1, slot 0, ObjectX, ObjectWidth)", "6", "", 2, [] { RaiseObject(0); }},
        // The door is a way to the second screen, whose arrival marker the
        // player is placed at once the walk there ends.
        BrokenLevel{"ArrivalMarkerAtTheSmallestLong",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.objects[0].Action = 7;
                        l.objects[0].ActionData = "GANG.SCN";
                        l.objects[0].ActivateObject = 12;
                        l.objects[0].WalkTo = 1;
                        l.screens[1].second = test::makeScreen(
                            "GANG", {{13, 100, 100, 200, 250}, {14, 400, 300, 60, 40}, {12, INT32_MIN, 300, 80, 150}});
                        l.write(f);
                    },
                    "GANG.SCN, record 1, slot 2, ObjectX, ObjectWidth)", "6", "", 2,
                    [] {
                        RaiseObject(0);
                        for (int tick = 0; tick < 1000; ++tick) frmGame.tmrMSecs_Timer();
                    }},
        // A walk across the barrier of the start screen (the second marker's
        // slot, as wide as the smallest Long) to the door, which stands far
        // to the left: the walk's new end, beside the barrier, is past a
        // Long.
        BrokenLevel{"WalkAcrossABarrierBelowALong",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.objects[0].WalkTo = 1;
                        l.screens[0].second.ObjectX[0] = -1500000000;
                        l.screens[0].second.ObjectX[2] = -1000;
                        l.screens[0].second.ObjectWidth[2] = INT32_MIN;
                        l.screens[0].second.ObjectHeight[2] = 600;
                        l.write(f);
                    },
                    "#BEGIN.SCN, record 1, slot 2, ObjectX, ObjectWidth)", "6", "", 2,
                    [] {
                        RaiseObject(0);
                        for (int tick = 0; tick < 10; ++tick) frmGame.tmrMSecs_Timer();
                    }},
        // The same close-up shown for the book used on the player: no handler
        // lies on that way, and the runtime's own box names the slot.
        BrokenLevel{"ItemCloseUpSlotOfNoObject",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.viewScreens[0].second.ObjectID[0] = 99;
                        l.write(f);
                    },
                    "KAST.VFL, record 1, slot 0)", "5", "", 2,
                    [] {
                        AddInventory(14);
                        Selections.add("Idx2");
                        frmGame.picPlayer_MouseDown(ui::kLeftButton, 0, 55, 150);
                    },
                    true},
        // The intro's second page, shown from the strip window's timer.
        BrokenLevel{"IntroSecondPageSubtitleBelowALong",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.strips[2].second[1].TalkTop[1] = INT32_MIN;
                        l.write(f);
                    },
                    "INTRO.STR, record 3, TalkTop(1))", "6", "", 1, nullptr, true},
        // The pointer over the door takes the door's cursor, which is none.
        BrokenLevel{"ObjectCursorPastTheCursors",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.objects[0].MousePointer = 16;
                        l.write(f);
                    },
                    "OBJECTS.DAT, record 2, MousePointer)", "340", "Control array element '16' doesn't exist", 2,
                    [] { frmGame.picScreen_MouseMove(0, 0, 550, 200); }, true},
        BrokenLevel{"MoreObjectsThanTheTableHolds",
                    [](test::LevelFolder& l, const std::string& f) {
                        l.objects.resize(299, l.objects[1]);
                        for (std::size_t i = 6; i < l.objects.size(); ++i) {
                            l.objects[i].ObjectID = static_cast<std::int32_t>(100 + i);
                        }
                        l.write(f);
                    },
                    "OBJECTS.DAT, record 1)", "-236", "containing 300 Objects. Module Limit is currently 300. ("}),
    [](const ::testing::TestParamInfo<BrokenLevel>& param) { return param.param.what; });

// A script file that counts no items (0, or a count below 0) still loads as
// a script, under its index and name, though its file holds an item past
// the count. Talking to its partner then says nothing and ends the
// conversation at once: the game plays on and takes clicks again.
TEST_F(LoaderTest, AScriptCountingNoItemsLoadsEmptyAndItsConversationEndsAtOnce) {
    for (const char* count : {"\x00\x00\x00\x00", "\xff\xff\xff\xff"}) {
        SCOPED_TRACE(static_cast<unsigned>(static_cast<unsigned char>(count[0])));
        ASSERT_EQ(startEngine(), test::kStillRunning);
        {
            std::fstream file(dir.path("game/DEEL1/PRAAT.SCP"), std::ios::in | std::ios::out | std::ios::binary);
            file.write(count, 4);
        }
        ASSERT_EQ(runSequence(2), test::kStillRunning) << report().description;
        EXPECT_EQ(ScriptCount, 1);
        EXPECT_EQ(ScriptFiles[0], "PRAAT.SCP");
        EXPECT_EQ(ScriptLineCounts[0], 0);

        const std::size_t logFrom = logSize();
        EXPECT_EQ(exitCodeOf([] { ui::app().guarded([] { ActivateObject(3); }); }), test::kStillRunning)
            << report().description;
        EXPECT_EQ(GameRunning, kTrue);
        EXPECT_EQ(InScriptSeq, 0);
        EXPECT_EQ(ScriptSeqObject, -1);
        EXPECT_FALSE(frmGame.tmrSpeech.enabled()) << "a line is spoken";
        EXPECT_TRUE(frmGame.picScreen.enabled());
        EXPECT_TRUE(frmGame.picInv.enabled());
        const std::vector<std::string> lines = logLines();
        EXPECT_TRUE(contains({lines.begin() + static_cast<std::ptrdiff_t>(logFrom), lines.end()},
                             FormatLogLine("ContinueScriptSeq:", "Ending the conversation at item 0 of script 0 "
                                                                 "'PRAAT.SCP', which holds 0 items")));
        GameRunning = 0;
        UnloadGameMemory();
    }
}

// A level file's name made of control bytes (the first object's first
// frame, which the package does not hold): every log line stays one line,
// the report's box keeps the lines it composes, and the name's bytes show
// as "\xNN" in both.
TEST_F(LoaderTest, ControlBytesOfALevelFileReachTheLogAndTheBoxEscaped) {
    std::string name, shown;
    for (char c = 0x01; c <= 0x14; ++c) {
        name += c;
        shown += c == '\t' ? std::string("\t") : "\\x" + std::string(c < 0x10 ? "0" : "1") + "0123456789ABCDEF"[c & 0x0F];
    }
    level.objects[0].ImageFile[0] = name;
    ASSERT_EQ(startEngine("-QFLOADER -NOKALYLOGO -DETAILLOG"), test::kStillRunning);
    EXPECT_EQ(runSequence(2), 1);

    const std::string log = dir.read("install/Quillory.log");
    std::size_t lines = 0;
    for (std::size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2, ++lines) {
        const std::string line = log.substr(at, end - at);
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return c != '\t' && static_cast<unsigned char>(c) < 0x20; }))
            << line;
    }
    EXPECT_EQ(static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n')), lines);
    EXPECT_TRUE(contains(logOf("ExtractPicture:"), "Loading " + shown + " from " + AppDir + "DEEL1\\GRAPHICS.GRP"));
    EXPECT_EQ(report().source, "proQuillory:VQRFEV32.dll:ExtractPicture, GRAPHICS.GRP, " + shown);

    ASSERT_FALSE(ui->messageBoxes().empty());
    const std::string& box = ui->messageBoxes().back().text;
    EXPECT_EQ(report().description + "\n\nError:    \t\t" + report().number + "\nSource:   \t\t" + report().source +
                  "\nLastDLL:  \t0",
              box);
    EXPECT_NE(report().description.find(shown), std::string::npos) << report().description;
}

TEST_F(LoaderTest, SpeechLengthsOfGarbageLoadTheLevelAll) {
    ASSERT_EQ(startEngine(), test::kStillRunning);
    dir.write("game/DEEL1/SPEECHES.DAT", std::string("\xff\xff\xff\x7fgarbage", 11));
    ASSERT_EQ(runSequence(2), test::kStillRunning);
    EXPECT_TRUE(gameWindow().visible());
}

TEST_F(LoaderTest, TooManyObjectsAreRefusedAtOnce) {
    level.objects.resize(299, level.objects[1]);
    for (std::size_t i = 6; i < level.objects.size(); ++i) level.objects[i].ObjectID = static_cast<std::int32_t>(100 + i);
    ASSERT_EQ(startEngine("-QFLOADER -NOKALYLOGO -NOERRHANDLE"), test::kStillRunning);
    EXPECT_EQ(runSequence(2), 1);
    EXPECT_EQ(report().number, "-236");
    EXPECT_EQ(report().source, "proQuillory:RunLevel");
    EXPECT_EQ(report().description,
              "Could not allocate memory for Objects Module, containing 300 Objects. Module Limit is currently 300. (" +
                  AppDir + "DEEL1\\OBJECTS.DAT, record 1)");
}

TEST_F(LoaderTest, SwapObjectsAreRefusedInABoxAndLoadingGoesOn) {
    level.objects[3].Action = 3;
    level.objects[5].Action = 3;
    ASSERT_EQ(startEngine(), test::kStillRunning);
    const std::size_t boxes = ui->messageBoxes().size();
    ASSERT_EQ(runSequence(2), test::kStillRunning);
    // One box for each while compiling (the lamp, raised at the start, then
    // shows the Swap action's own box too).
    const auto& shown = ui->messageBoxes();
    EXPECT_EQ(std::count_if(shown.begin() + static_cast<std::ptrdiff_t>(boxes), shown.end(),
                            [](const auto& box) { return box.title == "CompileObject Error"; }),
              2);
    ASSERT_GT(shown.size(), boxes);
    EXPECT_EQ(shown[boxes].title, "CompileObject Error");
    EXPECT_EQ(shown[boxes].text,
              "Error found in Action Property: '3 - Swap with another object' is not acceptable !\n"
              "You can create the same effect with other objects and actions.");
    EXPECT_EQ(shown[boxes].style, 16);  // the critical icon and OK
    EXPECT_EQ(Objects[3].MousePointer, 12);
    EXPECT_EQ(Objects[5].MousePointer, 12);
}

TEST_F(LoaderTest, ASavedGameWithAnotherMagicIsRefused) {
    for (const std::string& bytes : {std::string("QFSX\x02", 5), std::string("QFS"), std::string()}) {
        ASSERT_EQ(startEngine(), test::kStillRunning);
        dir.write("install/kapot.qfs", bytes);
        SaveGameFile = "kapot.qfs";
        EXPECT_EQ(runSequence(12), 1);
        EXPECT_EQ(report().number, "-1");
        EXPECT_EQ(report().description, "Invalid savegame format (" + InstallDir + "kapot.qfs)");
        EXPECT_EQ(report().source, "proQuillory:RunSequence");
    }
}

TEST_F(LoaderTest, AStepOutsideTheSequenceOnlyOpens) {
    ASSERT_EQ(startEngine(), test::kStillRunning);
    for (std::int16_t step : {0, 13}) {
        ASSERT_EQ(runSequence(step), test::kStillRunning);
        EXPECT_TRUE(frmBack.picLoad.visible());
        EXPECT_EQ(logOf("RunSequence:").back(), "Running Game Sequence " + std::to_string(step));
        EXPECT_FALSE(gameWindow().isLoaded());
    }
}

TEST_F(LoaderTest, WithoutSoundTheLevelsSoundsAreNeitherCountedNorExtractedButItsMusicIs) {
    ASSERT_EQ(startEngine("-QFLOADER -NOKALYLOGO -NOSOUND"), test::kStillRunning);
    ASSERT_EQ(runSequence(2), test::kStillRunning);
    EXPECT_EQ(ProgressTotal, 6 + 4 + 1 + 1 + 26 + 2 + 1);
    EXPECT_FALSE(TempFileList.contains("STAP1.WAV"));
    EXPECT_EQ(TempFileList.item("DEFAULT.WAV"), "DEFAULT.MCI");
    EXPECT_TRUE(gameWindow().visible());
}

// A music effect may name one of the part's sounds, which then plays as the
// music; without sound that sound is never extracted, and the music
// changes all the same.
TEST_F(LoaderTest, AMusicOfThePartsSoundsPlaysOnWithAndWithoutSound) {
    level.objects[0].Effect = 8;
    level.objects[0].EffectData = "#STAP1";
    for (const char* commandLine : {"-QFLOADER -NOKALYLOGO", "-QFLOADER -NOKALYLOGO -NOSOUND"}) {
        SCOPED_TRACE(commandLine);
        ASSERT_EQ(startEngine(commandLine), test::kStillRunning);
        ASSERT_EQ(runSequence(2), test::kStillRunning);
        EXPECT_EQ(exitCodeOf([] { ui::app().guarded([] { ActivateObject(0); }); }), -1) << report().description;
        EXPECT_EQ(MusicName, "STAP1");
        EXPECT_EQ(GameRunning, kTrue);
        GameRunning = 0;
        UnloadGameMemory();
    }
}

TEST_F(LoaderTest, TheProgrammersLevelSoundsAreTheLooseFilesOfTheFolder) {
    // Every sound loose beside its package: the shared ones in DATA, the
    // level's in DEEL1, whose sound package is gone.
    const std::vector<std::uint8_t> wav = test::silentWav();
    const std::string bytes(wav.begin(), wav.end());
    for (const std::string& name : game.sounds) dir.write("game/DATA/" + name, bytes);
    for (const char* name : {"ZEG1.WAV", "STAP2.WAV", "STAP1.WAV"}) dir.write(std::string("game/DEEL1/") + name, bytes);
    level.sounds.clear();
    ASSERT_EQ(startEngine("-QFLOADER -NOKALYLOGO -PROGRAMMER"), test::kStillRunning);
    std::filesystem::remove(dir.path("game/DEEL1/SOUNDS.GRP"));
    std::filesystem::remove(dir.path("game/DEEL1/SOUNDS.DAT"));
    ASSERT_EQ(runSequence(2), test::kStillRunning);
    EXPECT_EQ(ProgressTotal, 6 + 4 + 1 + 1 + 26 + 2 + 1 + 3);
    EXPECT_EQ(TempFileList.item("STAP1.WAV"), "F_QF200!0.TMP");
    EXPECT_EQ(TempFileList.item("ZEG1.WAV"), "F_QF200!2.TMP");
    EXPECT_EQ(dir.read("install/F_QF200!2.TMP"), bytes);
}

}  // namespace
}  // namespace qf
