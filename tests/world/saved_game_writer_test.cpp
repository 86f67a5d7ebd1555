#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>

#include "core/folders.h"
#include "core/frm_back.h"
#include "core/log.h"
#include "core/sound.h"
#include "core/text_helpers.h"
#include "level/formats/record_list_file.h"
#include "level/formats/saved_game_format.h"
#include "level/level_tables.h"
#include "level/saved_game_writer.h"
#include "level/sequence_state.h"
#include "menus/frm_saving.h"
#include "platform/gfx/bmp.h"
#include "platform/runtime/files.h"
#include "tests/world/world_fixture.h"
#include "world/frm_game.h"
#include "world/world_state.h"

namespace qf {
namespace {

// The running hand-made level saved with SaveGameStatus. The level's
// OBJECTS.DAT is written here: its fields that a saved game takes from the
// disk (picture names, required items, the close-up) differ from anything
// the live objects hold, so the test tells the two sources apart.
class SavedGameWriterTest : public test::WorldTest {
protected:
    std::vector<ObjectSource> levelRecords;

    void SetUp() override { startWith("-QFLOADER -NOKALYLOGO"); }

    void startWith(const std::string& commandLine) {
        ASSERT_TRUE(startLevel(commandLine));
        for (int k = 0; k < kObjectCount; ++k) {
            ObjectSource record;
            record.ObjectName = "disk name";
            record.ObjectID = 900 + k;
            record.ImageFile[0] = "DISK" + std::to_string(k) + ".BMP";
            record.RaiseDatas = 1;
            record.RaiseData[0] = static_cast<std::int16_t>(700 + k);
            record.WalkInFront = 1;
            record.ViewObjectFile = "CLOSEUP.VFL";
            record.ViewObjectText = "closeup speech";
            levelRecords.push_back(record);
        }
        writeObjectsFile(levelRecords);
        GameSequence = 2;
        // A message box that no test expects stops the test instead of
        // answering "Yes" for ever.
        ui->setAutoAnswer(false);
    }

    void writeObjectsFile(const std::vector<ObjectSource>& records) {
        const Bytes bytes = encodeListFile<ObjectSource>(records, kObjectsRecordLength);
        dir.write("game/DEEL1/OBJECTS.DAT", std::string(bytes.begin(), bytes.end()));
    }

    static std::string savePath(const std::string& name) { return InstallDir + name + ".qfs"; }

    // The hidden files of the install folder (a write's scratch files).
    std::vector<std::string> hiddenFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path("install"))) {
            const std::string name = entry.path().filename().string();
            if (name.front() == '.') names.push_back(name);
        }
        return names;
    }

    SavedGame readBack(const std::string& name) const {
        const std::string bytes = dir.read("install/" + name + ".qfs");
        return decodeSavedGame(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), name);
    }
};

TEST_F(SavedGameWriterTest, TheFileHoldsTheWorldAsItStands) {
    FrmGame& g = frmGame;
    Inventory.add("cID102");
    Inventory.add("cID105");
    TimerConnections.add("cID104");
    PlayerDirection = kTrue;
    PendingEventType = 2;
    PendingEventObject = kKist;
    ArrivalObject = 106;
    PendingInfoText = "Kist";
    InfoBrightness = 120;
    InfoFadeIn = 1;
    g.lblText.setCaption("Lamp");
    g.picPlayer.move(123.5F, g.picPlayer.top());  // halves go to the even number
    WalkTargetX = 300;
    ScriptSeqScript = 3;
    ScriptSeqItem = 7;
    ScriptSeqObject = kKist;
    InScriptSeq = kTrue;
    g.lstItems.addItem("Hallo daar");
    g.lstItems.setItemData(0, 4);
    g.lstItems.addItem("Dag");
    g.lstItems.setItemData(1, 9);
    MusicName = "BOS";
    SaveSpareByte = 7;
    SaveSpareLong = -8;
    SaveSpareInteger = 9;
    Objects[kLamp].ImageNum = 2;
    Objects[kWekker].Visible = 1;
    Objects[kKist].ActionData = "ACTION" + std::string(14, ' ');

    const std::size_t at = logSize();
    SaveGameStatus(savePath("eerste"));

    const SavedGame saved = readBack("eerste");
    const SaveGlobalRecord& r = saved.Global;
    EXPECT_EQ(r.GameSequence, 2);
    EXPECT_EQ(r.ObjectCount, kObjectCount);
    EXPECT_EQ(r.PlayerAnimType, PlayerAnimType);
    EXPECT_TRUE(std::equal(PlayerFrameSeq.begin(), PlayerFrameSeq.end(), r.PlayerFrameSeq.begin()));
    EXPECT_EQ(r.PlayerFrameCount, PlayerFrameCount);
    EXPECT_EQ(r.PlayerDirection, kTrue);
    EXPECT_EQ(r.PendingEventType, 2);
    EXPECT_EQ(r.PendingEventObject, kKist);
    EXPECT_EQ(r.ArrivalObject, 106);
    EXPECT_EQ(r.PendingInfoText, "Kist" + std::string(296, ' '));
    EXPECT_EQ(r.InfoBrightness, 120);
    EXPECT_EQ(r.InfoFadeIn, 1);
    EXPECT_EQ(r.InfoCaption, "Lamp" + std::string(296, ' '));
    EXPECT_EQ(r.ReservedText2, std::string(300, ' '));
    EXPECT_EQ(r.ReservedText3, std::string(300, '\0'));
    EXPECT_EQ(r.PlayerX, 124);
    EXPECT_EQ(r.WalkTargetX, 300);
    EXPECT_EQ(r.InventoryCount, 2);
    EXPECT_EQ(r.InventoryIDs[0], 102);
    EXPECT_EQ(r.InventoryIDs[1], 105);
    EXPECT_EQ(r.InventoryIDs[2], 0);
    EXPECT_EQ(r.TimerCount, 2);
    EXPECT_EQ(r.TimerIDs[0], 101);
    EXPECT_EQ(r.TimerIDs[1], 104);
    EXPECT_EQ(r.ScriptSeqScript, 3);
    EXPECT_EQ(r.ScriptSeqItem, 7);
    EXPECT_EQ(r.ScriptSeqObject, kKist);
    EXPECT_EQ(r.InScriptSeq, kTrue);
    EXPECT_EQ(r.ChoiceListOpen, 1);  // the box's top is 420 whether shown or not
    EXPECT_EQ(r.ChoiceCount, 2);
    EXPECT_EQ(r.ChoiceText[0], "Hallo daar" + std::string(20, ' '));
    EXPECT_EQ(r.ChoiceItem[1], 9);
    EXPECT_EQ(r.ChoiceText[2], std::string(30, '\0'));
    EXPECT_EQ(r.MusicName, "BOS" + std::string(9, ' '));
    EXPECT_EQ(r.SaveSpareByte, 7);
    EXPECT_EQ(r.SaveSpareLong, -8);
    EXPECT_EQ(r.SaveSpareInteger, 9);

    // The screens as the world has them, the slots past the count zero.
    EXPECT_EQ(TrimFixedString(saved.CurrentScreen.Background), "#SCREEN1.BMP");
    EXPECT_EQ(saved.CurrentScreen.Objects, 4);
    EXPECT_EQ(saved.CurrentScreen.ObjectX[1], 450);
    EXPECT_EQ(saved.CurrentScreen.ObjectID[4], 0);
    EXPECT_EQ(TrimFixedString(saved.CurrentScreen.StepSound1), "STEP1.WAV");

    // Each object: its live fields from Objects, the others from the disk.
    ASSERT_EQ(saved.Objects.size(), static_cast<std::size_t>(kObjectCount));
    for (int k = 0; k < kObjectCount; ++k) {
        SCOPED_TRACE(k);
        const ObjectSource& o = saved.Objects[static_cast<std::size_t>(k)];
        const ObjectRecord& live = Objects[static_cast<std::size_t>(k)];
        EXPECT_EQ(TrimFixedString(o.ObjectName), live.ObjectName);
        EXPECT_EQ(o.ObjectID, live.ObjectID);
        EXPECT_EQ(o.Visible, live.Visible);
        EXPECT_EQ(o.ImageNum, live.ImageNum);
        EXPECT_EQ(o.ActionData, live.ActionData);
        EXPECT_EQ(TrimFixedString(o.ImageFile[0]), "DISK" + std::to_string(k) + ".BMP");
        EXPECT_EQ(o.RaiseData[0], 700 + k);
        EXPECT_EQ(o.WalkInFront, 1);
        EXPECT_EQ(TrimFixedString(o.ViewObjectFile), "CLOSEUP.VFL");
    }

    // The thumbnail: the scene the menu would have kept, with the player.
    const Surface shot = decodeBmp(saved.SaveShot);
    EXPECT_EQ(shot.width(), kSaveShotWidth);
    EXPECT_EQ(shot.height(), kSaveShotHeight);

    std::vector<std::string> lines = logLines();
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(at));
    const std::string path = savePath("eerste");
    EXPECT_TRUE(inOrder(lines, {FormatLogLine("SaveGameStatus:", "Saving global information to " + path + "..."),
                                FormatLogLine("SaveGameStatus:", "Saving current Screen to " + path + "..."),
                                FormatLogLine("SaveGameStatus:", "Saving root Screen to " + path + "..."),
                                FormatLogLine("SaveGameStatus:", "Saving objects to " + path + " using records 2-7...")}));
    // Done: the saving window gone, the game window usable, the bar empty.
    EXPECT_FALSE(frmSaving.visible());
    EXPECT_TRUE(frmGame.enabled());
    EXPECT_EQ(frmSaving.picProg.image()->pixel(200, 10), frmSaving.picProg.picture()->pixel(200, 10));
}

TEST_F(SavedGameWriterTest, TheThumbnailShowsThePlayerOnlyOutsideAViewScreen) {
    // What the menu button keeps: the scene without the player.
    frmGame.picObjMask.setPicture(frmGame.picScreen.image());
    const int x = static_cast<int>(frmGame.picPlayer.left()) + kFigure.x + kFigure.w / 2;
    const int y = static_cast<int>(frmGame.picPlayer.top()) + kFigure.y + kFigure.h / 2;
    const Pixel player = frmGame.picPlayer.image()->pixel(kFigure.x + kFigure.w / 2, kFigure.y + kFigure.h / 2);
    const Pixel scene = frmGame.picScreen.image()->pixel(x, y);
    ASSERT_NE(player, scene);
    for (const std::int16_t inView : {std::int16_t{0}, kTrue}) {
        SCOPED_TRACE(inView);
        frmGame.picObjMask.setPicture(frmGame.picScreen.image());
        InViewScreen = inView;
        SaveGameStatus(savePath("plaatje"));
        const Surface shot = decodeBmp(readBack("plaatje").SaveShot);
        EXPECT_EQ(shot.pixel(x * kSaveShotWidth / 700, y * kSaveShotHeight / 500), inView != 0 ? scene : player);
    }
}

TEST_F(SavedGameWriterTest, CountsAndTextsBeyondTheirFields) {
    // 101 to 255 entries keep their count and their first 100 IDs; texts
    // are cut to their fields.
    for (int i = 0; i < 130; ++i) Inventory.add("cID" + std::to_string(1000 + i));
    PendingInfoText = std::string(310, 'p');
    frmGame.lblText.setCaption(std::string(320, 'c'));
    MusicName = "EENHELELANGEMUZIEK";
    SaveGameStatus(savePath("veel"));
    const SaveGlobalRecord r = readBack("veel").Global;
    EXPECT_EQ(r.InventoryCount, 130);
    EXPECT_EQ(r.InventoryIDs[99], 1099);
    EXPECT_EQ(r.PendingInfoText, std::string(300, 'p'));
    EXPECT_EQ(r.InfoCaption, std::string(300, 'c'));
    EXPECT_EQ(r.MusicName, "EENHELELANGE");
}

TEST_F(SavedGameWriterTest, ALevelWithoutObjectsSavesItsRecordsAndThumbnail) {
    writeObjectsFile({});
    SaveGameStatus(savePath("leeg"));
    const SavedGame saved = readBack("leeg");
    EXPECT_EQ(saved.Global.ObjectCount, 0);
    EXPECT_TRUE(saved.Objects.empty());
    const SaveShotPlace place = readSaveShotPlace(savePath("leeg"));
    EXPECT_EQ(place.SaveShotStart, 5 * 3077 + 1);
    EXPECT_EQ(place.SaveShotStart - 1 + place.SaveShotLength, fileLength(savePath("leeg")));
}

// What a failing save does: the report in the log, the question, and on
// "No" no file of the new game while the old one stays as it was.
TEST_F(SavedGameWriterTest, AFailedSaveAsksAndKeepsTheOldSavedGame) {
    const struct {
        const char* what;
        std::function<void()> arrange;
        int number;
    } cases[] = {
        {"an inventory of 256", [] { for (int i = 0; i < 256; ++i) Inventory.add("cID" + std::to_string(i)); }, 6},
        {"27 choices", [] { for (int i = 0; i < 27; ++i) frmGame.lstItems.addItem("keuze"); }, 9},
        {"no OBJECTS.DAT", [this] { std::filesystem::remove(dir.path("game/DEEL1/OBJECTS.DAT")); }, 53},
    };
    const std::string old = "the saved game of yesterday";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("install/oud.qfs", old);
        c.arrange();
        const std::size_t at = logSize();
        const std::size_t boxes = ui->messageBoxes().size();
        ui->answerMessageBox(ui::kAnswerNo);
        SaveGameStatus(savePath("oud"));

        ASSERT_EQ(ui->messageBoxes().size(), boxes + 1);
        const ui::MessageBoxRecord& box = ui->messageBoxes().back();
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.style, 20);
        EXPECT_EQ(box.text.rfind("Quillory Fable was unable to save your game.\nError Return: ", 0), 0U);
        EXPECT_NE(box.text.find("\n\nError Code:\t\t" + std::to_string(c.number) +
                                "\nSource:   \t\t" + "proQuillory:SaveGameStatus" +
                                "\n\nDo you want to try saving again?"),
                  std::string::npos);
        EXPECT_TRUE(contains(logLines(), "Error Number:  " + std::to_string(c.number)));
        EXPECT_TRUE(contains(logLines(), "Source:        proQuillory:SaveGameStatus"));
        EXPECT_EQ(samplesPlayed(at), std::vector<std::string>{"MESSAGE.WAV"});
        EXPECT_EQ(dir.read("install/oud.qfs"), old);
        EXPECT_TRUE(hiddenFiles().empty()) << "a scratch file stayed behind";
        EXPECT_FALSE(frmSaving.visible());
        EXPECT_TRUE(frmGame.enabled());
        // The level goes on as before.
        Inventory.clear();
        frmGame.lstItems.clear();
        writeObjectsFile(levelRecords);
    }
}

// A kill between writing the new file and putting it in place (the write's
// test hook stands there) leaves the previous saved game byte for byte;
// then "Yes" repeats the whole save, which succeeds.
TEST_F(SavedGameWriterTest, AnInterruptedSaveLeavesThePreviousOneAndARetryReplacesIt) {
    SaveGameStatus(savePath("spel"));
    const std::string before = dir.read("install/spel.qfs");
    ASSERT_FALSE(before.empty());
    Inventory.add("cID102");

    static std::string seenAtTheKill;
    static const test::TempDir* folder = nullptr;
    folder = &dir;
    setAtomicWriteHookForTesting([](const std::string&) {
        seenAtTheKill = folder->read("install/spel.qfs");
        setAtomicWriteHookForTesting(nullptr);
        raiseError(kErrDiskFull);
    });
    ui->answerMessageBox(ui::kAnswerYes);
    SaveGameStatus(savePath("spel"));
    setAtomicWriteHookForTesting(nullptr);

    EXPECT_EQ(seenAtTheKill, before);
    EXPECT_EQ(ui->messageBoxes().back().answer, ui::kAnswerYes);
    EXPECT_EQ(readBack("spel").Global.InventoryCount, 1);
    EXPECT_TRUE(hiddenFiles().empty());
}

// While the file is written nothing changes the world: the game window's
// timers (the random events and speech too) are held and the window takes
// no input; afterwards each timer has its own state back.
TEST_F(SavedGameWriterTest, TheWorldStandsStillWhileTheFileIsWritten) {
    FrmGame& g = frmGame;
    g.tmrMSecs.setEnabled(false);
    g.tmrRandomizer.setEnabled(true);
    g.tmrSpeech.setEnabled(true);
    g.tmrSpeech.setInterval(1);

    struct Seen {
        bool anyTimer = true, gameEnabled = true, savingShown = false;
        float scaleWidth = 0;
        Pixel barStart = 0, barEnd = 0;
    };
    static Seen seen;
    seen = {};
    setAtomicWriteHookForTesting([](const std::string&) {
        FrmGame& window = frmGame;
        seen.anyTimer = window.tmrMSecs.enabled() || window.tmrRandomizer.enabled() || window.tmrSpeech.enabled() ||
                        window.tmrWait.enabled();
        seen.gameEnabled = window.enabled();
        seen.savingShown = frmSaving.visible();
        seen.scaleWidth = frmSaving.picProg.scaleWidth();
        seen.barStart = frmSaving.picProg.image()->pixel(5, 10);
        seen.barEnd = frmSaving.picProg.image()->pixel(257, 10);
    });
    SaveGameStatus(savePath("stil"));
    setAtomicWriteHookForTesting(nullptr);

    EXPECT_FALSE(seen.anyTimer);
    EXPECT_FALSE(seen.gameEnabled);
    EXPECT_TRUE(seen.savingShown);
    // The bar in N + 23 steps, filled up to the thumbnail's mark (N + 14)
    // by then: its start full, its end still empty.
    EXPECT_EQ(seen.scaleWidth, kObjectCount + 23);
    const ui::Picture& empty = frmSaving.picProg.picture();
    EXPECT_NE(seen.barStart, empty->pixel(5, 10));
    EXPECT_EQ(seen.barEnd, empty->pixel(257, 10));
    EXPECT_FALSE(g.tmrMSecs.enabled());
    EXPECT_TRUE(g.tmrRandomizer.enabled());
    EXPECT_TRUE(g.tmrSpeech.enabled());
    g.tmrSpeech.setEnabled(false);
}

class SavedGameWriterWithoutHandlerTest : public SavedGameWriterTest {
protected:
    void SetUp() override { startWith("-QFLOADER -NOKALYLOGO -NOERRHANDLE"); }
};

TEST_F(SavedGameWriterWithoutHandlerTest, TheErrorReachesTheCaller) {
    std::filesystem::remove(dir.path("game/DEEL1/OBJECTS.DAT"));
    EXPECT_THROW(SaveGameStatus(savePath("geen")), RuntimeError);
    EXPECT_FALSE(fileExists(savePath("geen")));
    EXPECT_TRUE(ui->messageBoxes().empty());
    // The timers have their states back all the same.
    EXPECT_TRUE(frmGame.tmrRandomizer.enabled());
}

}  // namespace
}  // namespace qf
