/*
 * Checks that resetLevelTables empties the per-level tables, their counts and the keyed
 * collections, while keeping the file lists, the script line and strip frame counts, the current
 * strip and the root screen. The test puts one marker value into each global, resets, then checks
 * each value. It clears the kept globals by hand at the end.
 */
#include "level/level_tables.h"

#include <gtest/gtest.h>

#include "platform/gfx/surface.h"

namespace qf {
namespace {

TEST(LevelTables, ResetEmptiesWhatTheTeardownEmptiesAndKeepsTheRest) {
    // A real 2x2 picture, so the reset has to drop a set pointer for Image and StripPicture to
    // read nullptr.
    const ui::Picture picture = ui::makePicture(Surface(2, 2, 0xFFFFFF));
    Objects[300].ObjectName = "Deur";
    Objects[300].Image[19] = picture;
    ObjectCount = 5;
    ObjectsCollection.add("Obj0", "cID1");
    Screens[49].Background = "#GANG";
    ScreenFiles[0] = "#GANG.SCN";
    ScreenCount = 1;
    ViewScreens[3].Objects = 2;
    ViewScreenFiles[0] = "BRIEF.VFL";
    ViewScreenCount = 1;
    Scripts[9][49].ChoiceID = 7;
    ScriptFiles[0] = "PRAAT.SCP";
    ScriptLineCounts[0] = 3;
    ScriptCount = 1;
    Strips[9][49].StripPicture = picture;
    StripFiles[0] = "ENDDEEL.STR";
    StripFrameCounts[0] = 4;
    StripCount = 1;
    CurrentStrip[0].Texts = 2;
    CurrentStripCount = 1;
    CurrentScreen.Background = "#HAL";
    RootScreen.Background = "#KAMER";
    Inventory.add("cID4");
    Selections.add("Idx1");
    TimerConnections.add("cID9");
    SpeechesConnections.add(1200, "HALLO");

    resetLevelTables();

    EXPECT_EQ(Objects[300].ObjectName, "");
    EXPECT_EQ(Objects[300].Image[19], nullptr);
    EXPECT_EQ(ObjectCount, 0);
    EXPECT_EQ(Screens[49].Background, "");
    EXPECT_EQ(ScreenCount, 0);
    EXPECT_EQ(ViewScreens[3].Objects, 0);
    EXPECT_EQ(ViewScreenCount, 0);
    EXPECT_EQ(Scripts[9][49].ChoiceID, 0);
    EXPECT_EQ(ScriptCount, 0);
    EXPECT_EQ(Strips[9][49].StripPicture, nullptr);
    EXPECT_EQ(StripCount, 0);
    EXPECT_EQ(CurrentScreen.Background, "");
    // Gathers the five collections' counts into one list; each must be zero after the reset.
    for (long count : {ObjectsCollection.count(), Inventory.count(), Selections.count(),
                       TimerConnections.count(), SpeechesConnections.count()}) {
        EXPECT_EQ(count, 0);
    }
    // Left as they are.
    EXPECT_EQ(RootScreen.Background, "#KAMER");
    EXPECT_EQ(ScreenFiles[0], "#GANG.SCN");
    EXPECT_EQ(ViewScreenFiles[0], "BRIEF.VFL");
    EXPECT_EQ(ScriptFiles[0], "PRAAT.SCP");
    EXPECT_EQ(ScriptLineCounts[0], 3);
    EXPECT_EQ(StripFiles[0], "ENDDEEL.STR");
    EXPECT_EQ(StripFrameCounts[0], 4);
    EXPECT_EQ(CurrentStrip[0].Texts, 2);
    EXPECT_EQ(CurrentStripCount, 1);

    // The reset left these globals set, so they are cleared here to keep this test's values out of
    // later tests in the same process.
    RootScreen = {};
    ScreenFiles = {};
    ViewScreenFiles = {};
    ScriptFiles = {};
    ScriptLineCounts = {};
    StripFiles = {};
    StripFrameCounts = {};
    CurrentStrip = {};
    CurrentStripCount = 0;
}

}  // namespace
}  // namespace qf
