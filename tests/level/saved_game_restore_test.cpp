#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>

#include "core/folders.h"
#include "core/frm_back.h"
#include "core/sound.h"
#include "core/world_services.h"
#include "level/formats/saved_game_format.h"
#include "level/level_load.h"
#include "level/level_tables.h"
#include "level/object_references.h"
#include "level/object_pictures.h"
#include "level/saved_game_check.h"
#include "level/saved_game_restore.h"
#include "level/saved_game_writer.h"
#include "level/teardown.h"
#include "level/world_services.h"
#include "platform/runtime/random_source.h"
#include "platform/ui/input.h"
#include "tests/level/loader_fixture.h"
#include "tests/support/long_names.h"
#include "tests/support/play_on.h"
#include "tests/support/world_snapshot.h"
#include "world/effects_speech.h"
#include "world/frm_game.h"
#include "world/inventory.h"
#include "world/object_actions.h"
#include "world/object_events.h"
#include "world/object_lookups.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {
namespace {

using Strings = std::vector<std::string>;

// Saving the small part and loading it again in a new run of the engine:
// the restored level must be the saved one. The saved side goes on as the
// restored level starts (test::continueAsARestoredLevelStarts), so the two
// states compare whole.
class SavedGameRestoreTest : public test::LoaderTest {
protected:
    // The same random numbers on both sides.
    ScopedRandomSource random_{std::make_unique<FixedRandomSource>(std::vector{0.25, 0.75})};
    // Set once this test has started the engine, and while the program
    // that it ran last has ended.
    bool started_ = false;
    bool ended_ = false;

    // A new run of the engine up to its title. A level that runs ends as
    // leaving it does; the backdrop takes the focus again as at a program's
    // start. After a program that ended, the run gets a new window system.
    void newRun(const std::string& commandLine = "-QFLOADER -NOKALYLOGO") {
        if (ended_) {
            ui.reset();
            ui = std::make_unique<ui::UiHarness>("QFEngine");
            ended_ = false;
        } else if (started_) {
            GameRunning = 0;
            UnloadGameMemory();
            frmBack.setEnabled(true);
        }
        started_ = true;
        ASSERT_EQ(startEngine(commandLine), test::kStillRunning) << report().description;
    }

    // Loads the saved game `name` (in the install folder) from the title;
    // false, with a failure that says how, when the program ended.
    bool loadStaysUp(const std::string& name) {
        SaveGameFile = name;
        if (runSequence(12) == test::kStillRunning) return true;
        ended_ = true;
        ADD_FAILURE() << "the load ended: " << report().description;
        return false;
    }

    void startPart() {
        newRun();
        ASSERT_EQ(runSequence(2), test::kStillRunning) << report().description;
    }

    // Saves the running level as `name` and gives its state as the restored
    // level should show it.
    std::string saveAndGoOn(const std::string& name) {
        frmGame.picObjMask.setPicture(frmGame.picScreen.image());
        SaveGameStatus(InstallDir + name + ".qfs");
        test::continueAsARestoredLevelStarts();
        return test::worldStateText();
    }

    // Plays on from a loaded game as a player would (play_on.h); the
    // program's exit code: -1 while it runs on.
    int playOn() {
        const int exitCode = exitCodeOf([this] { ui::app().guarded([this] { test::playOnAsAPlayerWould(*ui); }); });
        ended_ = exitCode != -1;
        return exitCode;
    }

    // A row of a table of parts: how the row changes the part, what is
    // played in it, and what a message names.
    struct PartRow {
        const char* what;
        std::function<void(test::LevelFolder&)> part;
        std::function<void()> play;
        const char* named;
    };
    // Runs `body` for each row (its `what` and its change of the `part`) in
    // a new run on the part as the row changes it, started.
    template <class Row = PartRow>
    void withEachPart(std::span<const std::type_identity_t<Row>> rows,
                      const std::function<void(const std::type_identity_t<Row>&)>& body) {
        const test::LevelFolder small = level;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            level = small;
            row.part(level);
            startPart();
            body(row);
        }
        level = small;
    }
    // A step of a short play of the running part.
    struct PlayStep {
        const char* what;
        std::function<void()> step;
    };
    // A saved game made after a step, and the state the restored game is
    // to show ("": not compared).
    struct SavedStep {
        std::string name;
        std::string state;
    };

    // Plays the steps, saving the game after each; `asRestored`: each saved
    // side goes on as the restored level starts, and its state is kept.
    std::vector<SavedStep> saveAfterEachStep(std::span<const PlayStep> steps, const std::string& prefix,
                                             bool asRestored) {
        std::vector<SavedStep> saved;
        for (const PlayStep& s : steps) {
            SCOPED_TRACE(s.what);
            EXPECT_EQ(exitCodeOf([&] { ui::app().guarded(s.step); }), -1) << report().description;
            EXPECT_EQ(GameRunning, kTrue);
            if (GameRunning == 0) break;
            const std::string name = prefix + std::to_string(saved.size());
            if (asRestored) {
                saved.push_back({name + ".qfs", saveAndGoOn(name)});
            } else {
                frmGame.picObjMask.setPicture(frmGame.picScreen.image());
                SaveGameStatus(InstallDir + name + ".qfs");
                saved.push_back({name + ".qfs", ""});
            }
        }
        return saved;
    }

    // Loads each saved game from the title in a new run: it loads without a
    // box, shows the state kept where one was, and plays on.
    void loadEachAndPlayOn(std::span<const PlayStep> steps, const std::vector<SavedStep>& saved) {
        for (std::size_t i = 0; i < saved.size(); ++i) {
            SCOPED_TRACE(steps[i].what);
            newRun();
            const std::size_t boxes = ui->messageBoxes().size();
            if (!loadStaysUp(saved[i].name)) continue;
            EXPECT_EQ(ui->messageBoxes().size(), boxes) << ui->messageBoxes().back().text;
            EXPECT_TRUE(gameWindow().visible());
            if (!saved[i].state.empty()) {
                EXPECT_EQ(test::worldStateText(), saved[i].state);
            }
            EXPECT_EQ(playOn(), -1) << report().description;
        }
    }

    // Runs `play` in the running game; the program's exit code: -1 while it
    // runs on.
    int playOnWith(const std::function<void()>& play) {
        const int exitCode = exitCodeOf([&] { ui::app().guarded(play); });
        ended_ = exitCode != -1;
        return exitCode;
    }

    // A new run of the engine that loads the saved game from the title.
    std::string restore(const std::string& name) {
        newRun();
        SaveGameFile = name + ".qfs";
        EXPECT_EQ(runSequence(12), test::kStillRunning) << report().description << " (" << report().number << ")";
        return test::worldStateText();
    }
};

TEST_F(SavedGameRestoreTest, TheRestoredLevelIsTheSavedOne) {
    startPart();
    // Two more objects carried (the lamp is, from the start), the door
    // changed, the lamp hidden and counting down, the player walking left to
    // x 120, an info text on its way in, spare values.
    AddInventory(14);
    AddInventory(13);
    Objects[0].Enabled = 0;
    Objects[5].EffectData = "ANDERS" + std::string(94, ' ');
    Objects[5].Visible = 0;
    Objects[5].RaiseCount = 30;
    TimerConnections.add("cID15");
    WalkTargetX = 120;
    PlayerAnimation(0, kTrue, 0, -1);
    PendingInfoText = "Kast";
    frmGame.lblText.setCaption("Deur");
    InfoBrightness = 100;
    InfoFadeIn = 1;
    SaveSpareByte = 3;
    SaveSpareLong = 70000;
    SaveSpareInteger = -5;

    const std::string saved = saveAndGoOn("rond");
    const std::string restored = restore("rond");
    EXPECT_EQ(restored, saved);
    EXPECT_TRUE(inOrder(logLines(), {"RunLevel:                Reloading game settings...",
                                     "RunLevel:                Combining Inventory...",
                                     "ShowScreen:              Rendering Screen..."}));
    EXPECT_TRUE(gameWindow().visible());
    EXPECT_TRUE(frmGame.tmrMSecs.enabled());
    EXPECT_EQ(SaveSpareLong, 70000);
    // The bar's slots: the tile, then the icon.
    ASSERT_EQ(Inventory.item(2), "cID14");
    EXPECT_EQ(frmGame.picList.image()->pixel(51, 1), InvSlotTile->pixel(1, 1));
    EXPECT_EQ(frmGame.picList.image()->pixel(75, 25), Objects[4].InvPicture->pixel(20, 20));
}

TEST_F(SavedGameRestoreTest, AGameSavedInAViewScreenComesBackInIt) {
    startPart();
    ShowViewScreen(ViewScreens[0]);
    ASSERT_NE(InViewScreen, 0);
    const std::string saved = saveAndGoOn("kast");
    const std::string restored = restore("kast");
    EXPECT_EQ(restored, saved);
    EXPECT_FALSE(frmGame.picPlayer.visible());
    EXPECT_TRUE(contains(logLines(), "ShowViewScreen:          Rendering ViewScreen..."));
}

// A close-up keeps the step sounds of the screen under it. Where that
// screen's step sound is one the part lacks, a saved game in the close-up
// holds it as the part gives it (the close-up's own file names none): the
// part's own fault, which the restored game meets as a new game does, as
// it leaves the close-up, and names in the screen's file.
TEST_F(SavedGameRestoreTest, ACloseUpHoldsTheStepSoundsOfTheScreenUnderIt) {
    level.screens[1].second.StepSound1 = "GEEN.WAV";
    // The hot spot leads to the corridor; another leads out of a close-up.
    level.object(11)->Action = kActionJumpTo;
    level.object(11)->ActionData = "GANG.SCN";
    ObjectSource back = test::makeObject(16, "Terug", true);
    back.Action = 14;
    back.Visible = 0;
    level.objects.push_back(back);
    startPart();
    ASSERT_NE(playOnWith([] { ActivateObject(1); }), -1) << "a new game played on";
    const std::string newGame = report().description;
    EXPECT_NE(newGame.find("GANG.SCN, record 1, StepSound1)"), std::string::npos) << newGame;

    newRun();
    SavedGame records = level.savedGameRecords();
    records.Global.InViewScreen = -1;
    records.RootScreen = level.screens[1].second;
    records.RootScreen.Background = "#GANG.BMP";
    records.CurrentScreen = records.RootScreen;
    records.CurrentScreen.Background = "#KAST.BMP";
    records.CurrentScreen.Objects = 1;
    const ViewScreenSource& view = level.viewScreens[0].second;
    records.CurrentScreen.ObjectID[0] = view.ObjectID[0];
    records.CurrentScreen.ObjectX[0] = view.ObjectX[0];
    records.CurrentScreen.ObjectY[0] = view.ObjectY[0];
    records.CurrentScreen.ObjectWidth[0] = view.ObjectWidth[0];
    records.CurrentScreen.ObjectHeight[0] = view.ObjectHeight[0];
    const Bytes bytes = encodeSavedGame(records);
    dir.write("install/kast.qfs", std::string(bytes.begin(), bytes.end()));
    const std::size_t boxes = ui->messageBoxes().size();
    if (!loadStaysUp("kast.qfs")) return;
    ASSERT_EQ(ui->messageBoxes().size(), boxes) << ui->messageBoxes().back().text;
    ASSERT_NE(playOnWith([] { ActivateObject(6); }), -1) << "the restored game played on";
    EXPECT_EQ(report().description, newGame);
}

// The close-up that an end of the game names is compiled, but the game
// never shows it: a slot of it naming no object is never looked up, and the
// part's own saved games load. Once a script item shows the close-up (item
// action 6 shows the one its target's ActionData names), it is looked up:
// where the part has no object of the slot either, that is the part's own
// fault, which a new game meets as well; where the part has one that the
// saved game lacks, the saved game is refused.
TEST_F(SavedGameRestoreTest, ACloseUpTheGameNeverShowsDoesNotRefuseItsSavedGames) {
    ObjectSource end = test::makeObject(16, "Einde", true);
    end.Action = 9;
    end.ActionData = "EINDE.VFL";
    level.objects.push_back(end);
    ViewScreenSource view = level.viewScreens[0].second;
    view.ObjectID[0] = 99;
    level.viewScreens.push_back({"EINDE.VFL", view});
    startPart();
    const std::string saved = saveAndGoOn("einde");
    EXPECT_EQ(restore("einde"), saved);

    ScriptLineSource& item = level.scripts[0].second[0];
    item.Action = 6;
    item.ActionData = 16;
    newRun();
    EXPECT_TRUE(loadStaysUp("einde.qfs"));
    EXPECT_TRUE(ui->messageBoxes().empty());
    EXPECT_TRUE(gameWindow().visible());

    level.objects.push_back(test::makeObject(99, "Sleutel", true));
    newRun();
    const std::size_t boxes = ui->messageBoxes().size();
    SaveGameFile = "einde.qfs";
    ASSERT_EQ(runSequence(12), test::kStillRunning);
    ASSERT_EQ(ui->messageBoxes().size(), boxes + 1);
    EXPECT_NE(ui->messageBoxes().back().text.find("EINDE.VFL slot 0 names the ObjectID 99"), std::string::npos)
        << ui->messageBoxes().back().text;
    EXPECT_FALSE(gameWindow().isLoaded());
}

// The leftovers an editor may leave in the small part, each of which a new
// game plays with.

// The hot spot (object 11) keeps frame fields: a frame and ImageNum 3.
void keepHotSpotFrames(test::LevelFolder& l) {
    ObjectSource& start = *l.object(11);
    start.Images = 1;
    start.ImageFile[0] = "Deur.BMP";
    start.ImageNum = 3;
}

// Object `id`, never pointed at, has the cursor 20, which the game lacks.
void addObjectWithCursor20(test::LevelFolder& l, std::int32_t id) {
    ObjectSource key = test::makeObject(id, "Sleutel", true);
    key.MousePointer = 20;
    l.objects.push_back(key);
}

// The lamp (object 15) makes `name` the music when its effect runs: a
// member of the part's MUSIC, `name` and ".WAV".
void addMusicEffect(test::LevelFolder& l, const std::string& name) {
    l.music.push_back({name + ".WAV", test::silentWav(256)});
    ObjectSource& lamp = *l.object(15);
    lamp.Effect = kEffectMusic;
    lamp.EffectData = "#" + name;
}

// Object 16, a hot spot first among the part's objects, plays `name` when
// its effect runs (a member of the part's MUSIC, `name` and ".WAV"): a
// leftover, in no slot, which nothing shows, carries, raises or activates.
void addLeftoverMusic(test::LevelFolder& l, const std::string& name) {
    l.music.push_back({name + ".WAV", test::silentWav(256)});
    ObjectSource music = test::makeObject(16, "Muziek", true);
    music.Effect = kEffectMusic;
    music.EffectData = "#" + name;
    l.objects.insert(l.objects.begin(), music);
}

// The lamp's music effect runs.
void playTheLampsMusic() { EffectObject(GetObjectIDIndex(15)); }

// A slot after the screen's others: object `id` at x `x`, `size` pixels
// wide and high.
template <class Screen>
void addSlot(Screen& s, std::int32_t id, std::int32_t x, std::int32_t size) {
    s.ObjectID[s.Objects] = id;
    s.ObjectX[s.Objects] = x;
    s.ObjectWidth[s.Objects] = size;
    s.ObjectHeight[s.Objects] = size;
    ++s.Objects;
}

// Object `id` stands in a slot of the first screen.
void placeInTheFirstScreen(test::LevelFolder& l, std::int32_t id) { addSlot(l.screens[0].second, id, 0, 10); }

// A slot of the first screen lies at x 900, beyond the screen.
void placeSlotBeyondTheScreen(test::LevelFolder& l) { l.screens[0].second.ObjectX[3] = 900; }

// Files and items that only a leftover of the part reaches, each of which a
// new game plays with: object `id` stands in no slot, and nothing shows,
// carries, raises or activates it.

// The strip REST.STR, whose music GEEN.WAV the part lacks, played by object
// `id`, pictured and never carried.
void addLeftoverStrip(test::LevelFolder& l, std::int32_t id = 16) {
    l.strips.push_back({"REST.STR", {test::makePage("DROOM1.BMP", {{"Rust.", "", "GEEN.WAV"}})}});
    ObjectSource rest = test::makeObject(id, "Boek");
    rest.Action = 10;
    rest.ActionData = "REST.STR";
    rest.NoAddToInventory = 1;
    l.objects.push_back(rest);
}

// The close-up REST.VFL, whose background GEEN.BMP the part lacks: shown by
// the view action of the hot spot `id`, or (`carried`) used on the player
// as the close-up of object `id`, pictured and never carried.
void addLeftoverCloseUp(test::LevelFolder& l, bool carried, std::int32_t id = 16) {
    if (std::none_of(l.viewScreens.begin(), l.viewScreens.end(), [](const auto& v) { return v.first == "REST.VFL"; })) {
        ViewScreenSource view;
        view.Background = "GEEN.BMP";
        l.viewScreens.push_back({"REST.VFL", view});
    }
    ObjectSource rest = test::makeObject(id, "Boek", !carried);
    if (carried) {
        rest.ViewObjectFile = "REST.VFL";
        rest.NoAddToInventory = 1;
    } else {
        rest.Action = kActionView;
        rest.ActionData = "REST.VFL";
    }
    l.objects.push_back(rest);
}

// The cupboard's script gets an item that no choice of it reaches
// (ChoiceID 2, which no ShowItem names): it carries object 99, which the
// part lacks.
void addUnreachedScriptItem(test::LevelFolder& l) {
    ScriptLineSource item = l.scripts[0].second[0];
    item.ListChoice = "Rust";
    item.ChoiceID = 2;
    item.Action = kItemActionAddInv;
    item.ActionData = 99;
    l.scripts[0].second.push_back(item);
}

// Object `id` stands in a slot of the current screen of a saved game.
void placeInTheSavedScreen(SavedGame& g, std::int32_t id) { addSlot(g.CurrentScreen, id, 200, 40); }

// Object `id`, in a slot of the first screen, hides the door (object 10)
// as the player leaves the screen.
void addLeaveTriggerHidingTheDoor(test::LevelFolder& l, std::int32_t id) {
    ObjectSource leave = test::makeObject(id, "Vertrek", true);
    leave.RaiseAction = 10;
    leave.Action = 5;  // Hide
    leave.ActionData = "10";
    leave.NoAddToInventory = 1;
    l.objects.push_back(leave);
    placeInTheFirstScreen(l, id);
}

// The small part with all its leftovers, saved at each step of a short
// play: every one of its saved games loads from the title and plays on.
TEST_F(SavedGameRestoreTest, APartWithLeftoversSavedAtEachStepLoadsAndPlaysOn) {
    keepHotSpotFrames(level);
    addObjectWithCursor20(level, 16);
    addLeaveTriggerHidingTheDoor(level, 17);
    placeSlotBeyondTheScreen(level);
    addLeftoverStrip(level, 18);
    addLeftoverCloseUp(level, false, 19);
    addLeftoverCloseUp(level, true, 20);
    addUnreachedScriptItem(level);

    const PlayStep steps[] = {
        {"at the start", [] {}},
        {"in the close-up the door opens", [] { ActivateObject(0); }},
        {"back, with the book carried", [] {
             ExitViewScreen();
             AddInventory(14);
         }},
        {"in the corridor, the door hidden as the player left", [] { ShowScreen(Screens[1], kTrue); }},
        {"at the cupboard's choice box", [] { ActivateObject(3); }},
    };
    startPart();
    const std::vector<SavedStep> saved = saveAfterEachStep(steps, "stap", false);
    EXPECT_NE(InScriptSeq, 0);
    loadEachAndPlayOn(steps, saved);
}

// The restored objects and screens are the part's with the saved game's
// changes on top: a value the saved game holds as the part gives it is
// named in the part's file, one the game changed before it was saved in
// the saved game.
TEST_F(SavedGameRestoreTest, EachRestoredValueIsNamedWhereItCameFrom) {
    startPart();
    Objects[0].Enabled = 0;
    Objects[5].Visible = 0;
    ShowViewScreen(ViewScreens[0]);
    saveAndGoOn("herkomst");
    restore("herkomst");
    const auto fileOf = [](const RecordOrigin& origin) {
        return origin.file.substr(origin.file.find_last_of('\\') + 1) + " " + std::to_string(origin.record);
    };
    EXPECT_EQ(fileOf(Objects[0].origin.of("Enabled")), "herkomst.qfs 6");
    EXPECT_EQ(fileOf(Objects[0].origin.of("ActionData")), "OBJECTS.DAT 2");
    EXPECT_EQ(fileOf(Objects[5].origin.of("Visible")), "herkomst.qfs 11");
    EXPECT_EQ(fileOf(Objects[5].origin.of("ImageFile", 0)), "OBJECTS.DAT 7");
    // The close-up is the part's KAST.VFL, the screen under it #BEGIN.SCN.
    EXPECT_EQ(fileOf(CurrentScreen.origin.of("ObjectID", 0)), "KAST.VFL 1");
    EXPECT_EQ(fileOf(CurrentScreen.origin.of("Background")), "KAST.VFL 1");
    EXPECT_EQ(fileOf(CurrentScreen.origin.of("StepSound1")), "#BEGIN.SCN 1");
    EXPECT_EQ(fileOf(RootScreen.origin.of("ObjectX", 3)), "#BEGIN.SCN 1");
}

// A fault of the part's own, met after a restore, is named where a new game
// names it: in the part's file, with its record (and slot or field), not in
// the saved game, whose values there are the part's. Each row breaks one
// number of the part; the game is saved at the start, then a new game and
// the restored one each play until they meet the number.
TEST_F(SavedGameRestoreTest, APartsFaultMetAfterARestoreIsNamedAsANewGameNamesIt) {
    const PartRow rows[] = {
        {"RaiseDatas past its list", [](test::LevelFolder& l) { l.object(13)->RaiseDatas = 255; },
         [] { RaiseObject(3); }, "OBJECTS.DAT, record 5)"},
        // The close-up the door opens draws the book in a frame it lacks.
        {"ImageNum past the frames", [](test::LevelFolder& l) { l.object(14)->ImageNum = 255; },
         [] { ActivateObject(0); }, "OBJECTS.DAT, record 6)"},
        {"a link to no object", [](test::LevelFolder& l) { l.object(10)->ActivateObject = 99; },
         [] { ActivateObject(0); }, "OBJECTS.DAT, record 2, ActivateObject)"},
        // The door links to an object whose ObjectID the part changed.
        {"a link to an object whose ObjectID changed",
         [](test::LevelFolder& l) {
             l.object(10)->ActivateObject = 16;
             l.objects.push_back(test::makeObject(99, "Bel", true));
         },
         [] { ActivateObject(0); }, "OBJECTS.DAT, record 2, ActivateObject)"},
        // The walk to the middle of a slot whose end lies past a Long.
        {"a slot beyond a Long's reach",
         [](test::LevelFolder& l) {
             l.object(10)->WalkTo = 1;
             l.screens[0].second.ObjectX[0] = INT32_MAX;
             l.screens[0].second.ObjectWidth[0] = INT32_MAX;
         },
         [] { RaiseObject(0); }, "#BEGIN.SCN, record 1, slot 0, ObjectX, ObjectWidth)"},
    };
    withEachPart(rows, [this](const PartRow& row) {
        frmGame.picObjMask.setPicture(frmGame.picScreen.image());
        SaveGameStatus(InstallDir + "vooraf.qfs");
        ASSERT_NE(playOnWith(row.play), -1) << "a new game played on";
        const std::string newGame = report().description;
        EXPECT_NE(newGame.find(row.named), std::string::npos) << newGame;

        newRun();
        if (!loadStaysUp("vooraf.qfs")) return;
        ASSERT_NE(playOnWith(row.play), -1) << "the restored game played on";
        EXPECT_EQ(report().description, newGame);
    });
}

// A game saved while the conversation waited for a choice comes back with
// its choice box up and the scene and bars disabled, so that a choice goes
// on with it; saved while a line was spoken, the box stays down.
TEST_F(SavedGameRestoreTest, AGameSavedAtTheChoiceBoxComesBackToIt) {
    for (const std::int16_t line : {std::int16_t{-1}, std::int16_t{0}}) {
        SCOPED_TRACE(line);
        startPart();
        FrmGame& g = frmGame;
        InScriptSeq = kTrue;
        ScriptSeqScript = 0;
        ScriptSeqItem = 0;
        ScriptSeqObject = 3;
        PartnerLineIndex = line;
        PlayerLineIndex = -1;
        g.lstItems.clear();
        g.lstItems.addItem("Hallo");
        g.lstItems.setItemData(0, 0);
        g.lstItems.addItem("Dag");
        g.lstItems.setItemData(1, 0);
        if (line == -1) {
            g.picItems.setVisible(true);
            for (ui::Control* c : {static_cast<ui::Control*>(&g.picScreen), static_cast<ui::Control*>(&g.picPlayer),
                                   static_cast<ui::Control*>(&g.picInv), static_cast<ui::Control*>(&g.picBar1),
                                   static_cast<ui::Control*>(&g.picBar2)}) {
                c->setEnabled(false);
            }
        }
        const std::string saved = saveAndGoOn("praat");
        const std::string restored = restore("praat");
        EXPECT_EQ(restored, saved);
        EXPECT_EQ(frmGame.picItems.visible(), line == -1);
        EXPECT_EQ(frmGame.picScreen.enabled(), line != -1);
        EXPECT_EQ(frmGame.lstItems.listCount(), 2);
    }
}

// Restoring from records written here: the inventory bar's rules and the
// lists' limits.
TEST_F(SavedGameRestoreTest, TheBarCountsItsEntriesAsTheInventoryShowsThem) {
    const struct {
        const char* what;
        std::vector<std::int32_t> inventory;
        std::uint8_t count;
        int slots;
        bool right;
    } cases[] = {
        {"empty", {}, 0, 0, false},
        {"14 entries", std::vector<std::int32_t>(14, 14), 14, 14, false},
        {"15 entries", std::vector<std::int32_t>(15, 14), 15, 15, true},
        {"120 stored as 100", std::vector<std::int32_t>(100, 14), 120, 100, true},
        {"a hot spot takes a slot", {11, 14}, 2, 2, false},
        {"uncounted entries only", {12}, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::LevelFolder changed = level;
        changed.object(12)->InvAtInv = 1;
        changed.write(dir.path("game/DEEL1"));
        SavedGame records = changed.savedGameRecords();
        std::copy(c.inventory.begin(), c.inventory.end(), records.Global.InventoryIDs.begin());
        records.Global.InventoryCount = c.count;
        const Bytes bytes = encodeSavedGame(records);
        newRun();
        changed.write(dir.path("game/DEEL1"));
        dir.write("install/bar.qfs", std::string(bytes.begin(), bytes.end()));
        if (!loadStaysUp("bar.qfs")) continue;

        EXPECT_EQ(Inventory.count(), static_cast<long>(c.inventory.size()));
        EXPECT_EQ(frmGame.picList.width(), 50 * c.slots);
        EXPECT_EQ(frmGame.picList.visible(), c.slots > 0);
        EXPECT_EQ(frmGame.btnDeselect.enabled(), c.slots > 0);
        EXPECT_EQ(frmGame.btnInvRight.enabled(), c.right);
        EXPECT_FALSE(frmGame.btnInvLeft.enabled());
        for (const std::int32_t id : c.inventory) {
            const ObjectRecord& o = Objects.at(static_cast<std::size_t>(GetObjectIDIndex(id)));
            EXPECT_EQ(o.InInventory, o.InvAtInv == 0 ? 1 : 0) << id;
            if (o.InvAtInv == 0) {
                EXPECT_NE(o.GraphicsLoaded, 0) << id;
            }
        }
    }
}

// The timed objects: the loader lists the animated door itself; the saved
// list adds the others after it, each once.
TEST_F(SavedGameRestoreTest, TimedObjectsAreListedOnceInTheirSavedOrder) {
    newRun();
    SavedGame records = level.savedGameRecords();
    records.Objects[5].RaiseCount = 40;
    records.Objects[3].ActivateCount = 40;
    records.Objects[3].ActivateTimedObject = 15;
    records.Global.TimerIDs[0] = 15;
    records.Global.TimerIDs[1] = 10;
    records.Global.TimerIDs[2] = 13;
    records.Global.TimerCount = 3;
    records.Global.InfoCaption = "Deur";
    records.Global.InfoFadeIn = 1;
    const Bytes bytes = encodeSavedGame(records);
    dir.write("install/tijd.qfs", std::string(bytes.begin(), bytes.end()));
    SaveGameFile = "tijd.qfs";
    ASSERT_EQ(runSequence(12), test::kStillRunning);
    ASSERT_GE(TimerConnections.count(), 3);
    EXPECT_EQ(TimerConnections.item(1), "cID10");
    EXPECT_EQ(TimerConnections.item(2), "cID15");
    EXPECT_EQ(TimerConnections.item(3), "cID13");
    // The caption comes back without its field's blanks.
    EXPECT_EQ(frmGame.lblText.caption(), "Deur");
}

// The small part's conversation with the cupboard, saved while it waits for
// a choice: the one choice leads to the script's item 0.
void atTheChoiceBox(SavedGame& g) {
    g.Global.InScriptSeq = -1;
    g.Global.ScriptSeqObject = 3;
    g.Global.PartnerLineIndex = -1;
    g.Global.PlayerLineIndex = -1;
    g.Global.ChoiceListOpen = 1;
    g.Global.ChoiceCount = 1;
    g.Global.ChoiceText[0] = "Hallo";
    g.Global.ChoiceItem[0] = 0;
}

// A saved game that cannot be loaded whole is refused before anything of it
// is loaded: the player is told why, the title screen comes back and works.
TEST_F(SavedGameRestoreTest, ABrokenSavedGameIsRefusedAndTheTitleComesBack) {
    const auto cutAt = [](std::size_t size) {
        return [size](SavedGame&, Bytes& bytes) { bytes.resize(size); };
    };
    const auto change = [](std::function<void(SavedGame&)> f) {
        return [f](SavedGame& records, Bytes& bytes) {
            f(records);
            bytes = encodeSavedGame(records);
        };
    };
    const struct {
        const char* what;
        std::function<void(SavedGame&, Bytes&)> spoil;
        const char* named;
        // The part as the row has it (the saved game is made from it).
        std::function<void(test::LevelFolder&)> part = nullptr;
    } cases[] = {
        {"cut right after its magic", cutAt(4), "record 1"},
        {"cut in its first record", cutAt(100), "record 1"},
        {"cut in an object", cutAt(7 * 3077 + 100), "record 8"},
        {"cut in its thumbnail", cutAt(11 * 3077 + 10), "thumbnail"},
        {"an odd step", change([](SavedGame& g) { g.Global.GameSequence = 3; }), "GameSequence"},
        {"a step past the parts", change([](SavedGame& g) { g.Global.GameSequence = 14; }), "GameSequence"},
        {"a frame index past its list", change([](SavedGame& g) { g.Global.PlayerFrameIndex = 100; }), "PlayerFrameIndex"},
        {"27 choices", change([](SavedGame& g) { g.Global.ChoiceCount = 27; }), "ChoiceCount"},
        {"an unknown inventory object", change([](SavedGame& g) {
             g.Global.InventoryIDs[0] = 99;
             g.Global.InventoryCount = 1;
         }), "inventory entry 0"},
        {"an unknown timed object", change([](SavedGame& g) {
             g.Global.TimerIDs[0] = 99;
             g.Global.TimerCount = 1;
         }), "timed object 0"},
        {"a screen slot of no object", change([](SavedGame& g) { g.CurrentScreen.ObjectID[1] = 99; }), "slot 1"},
        // The load compiles the root screen as well, outside a close-up too,
        // and ended on its slot.
        {"a slot of no object on the root screen outside a close-up",
         change([](SavedGame& g) { g.RootScreen.ObjectID[0] = 0; }),
         "the root screen slot 0 names the ObjectID 0, which no saved object has"},
        {"51 screen slots", change([](SavedGame& g) { g.CurrentScreen.Objects = 51; }), "current screen Objects"},
        // Slots no screen can hold: drawing them would work with sizes
        // beyond a Long.
        {"a slot as wide as the largest Long", change([](SavedGame& g) { g.CurrentScreen.ObjectWidth[0] = INT32_MAX; }),
         "Overflow in"},
        {"a slot as high as the largest Long", change([](SavedGame& g) { g.CurrentScreen.ObjectHeight[0] = INT32_MAX; }),
         "slot 0 ObjectHeight is 2147483647"},
        {"a slot at the smallest Long", change([](SavedGame& g) { g.CurrentScreen.ObjectX[2] = INT32_MIN; }),
         "slot 2 ObjectX"},
        {"a slot under the screen in a view screen", change([](SavedGame& g) {
             g.Global.InViewScreen = -1;
             g.RootScreen.ObjectY[1] = 601;
         }), "root screen slot 1 ObjectY is 601, outside -600 to 600"},
        {"two objects of one ID", change([](SavedGame& g) { g.Objects[2].ObjectID = 10; }), "ObjectID 10"},
        {"21 images", change([](SavedGame& g) { g.Objects[0].Images = 21; }), "object 0 Images"},
        // A hot spot made a pictured object has no frame to draw: the load
        // ended in "Invalid picture".
        {"a pictured object without frames on the screen shown", change([](SavedGame& g) { g.Objects[1].IsRect = 0; }),
         "object 1 Images is 0, outside 1 to 20"},
        // A conversation draws its partner, hidden or not, and again as it
        // ends.
        {"in a conversation, a hidden pictured partner without frames on the screen shown", change([](SavedGame& g) {
             g.Objects[0].Images = 0;
             g.Objects[0].Visible = 0;
             g.Global.InScriptSeq = -1;
             g.Global.ScriptSeqObject = 0;
         }), "object 0 Images is 0, outside 1 to 20"},
        // Drawn where the screen shows it, a frame the object lacks ended
        // the load itself.
        {"a frame past the object's frames", change([](SavedGame& g) { g.Objects[5].ImageNum = 1; }),
         "object 5 ImageNum is 1, outside 0 to 0"},
        // The pointer over it asked for a cursor the game lacks: 340.
        {"a cursor that is none", change([](SavedGame& g) { g.Objects[5].MousePointer = 16; }),
         "object 5 MousePointer is 16, outside 0 to 13"},
        {"a walk event on no object", change([](SavedGame& g) {
             g.Global.PendingEventType = 1;
             g.Global.PendingEventObject = 6;
         }), "PendingEventObject"},
        {"a step sound the part has not", change([](SavedGame& g) { g.CurrentScreen.StepSound1 = std::string(20, '\xFF'); }),
         "the current screen StepSound1"},
        {"in a close-up, a step sound of the screen under it that the part has not", change([](SavedGame& g) {
             g.Global.InViewScreen = -1;
             g.RootScreen.StepSound2 = "GEEN.WAV";
         }), "the root screen StepSound2 \"GEEN.WAV\" is no sound of the part"},
        // The names that the load, the restored screen and the music open.
        {"a music the part has not", change([](SavedGame& g) { g.Global.MusicName = "GEEN"; }),
         "MusicName \"GEEN\" is no sound of the part"},
        {"no music", change([](SavedGame& g) { g.Global.MusicName = ""; }), "MusicName \"\""},
        {"a background the part has not", change([](SavedGame& g) { g.CurrentScreen.Background = "#GEEN.BMP"; }),
         "the current screen Background \"#GEEN.BMP\" is no picture of the part"},
        {"a background without a name", change([](SavedGame& g) { g.CurrentScreen.Background = std::string(20, ' '); }),
         "the current screen Background \"\""},
        {"in a close-up, a background of the screen under it that the part has not", change([](SavedGame& g) {
             g.Global.InViewScreen = -1;
             g.RootScreen.Background = "#GEEN.BMP";
         }), "the root screen Background \"#GEEN.BMP\""},
        {"a frame picture the part has not, of an object on the screen",
         change([](SavedGame& g) { g.Objects[0].ImageFile[1] = "GEEN.BMP"; }),
         "object 0 ImageFile(1) \"GEEN.BMP\" is no picture of the part"},
        {"a frame name too short for its mask's name", change([](SavedGame& g) { g.Objects[5].ImageFile[0] = "BM"; }),
         "object 5 ImageFile(0) \"BM\""},
        // Drawn when the player walks to its screen, the frame ended the
        // game in error 53 then.
        {"a frame picture the part has not, of an object on a screen not shown",
         change([](SavedGame& g) { g.Objects[3].ImageFile[0] = "GEEN.BMP"; }),
         "object 3 ImageFile(0) \"GEEN.BMP\" is no picture of the part"},
        // Files of the part that are no pictures: the load ended in "Invalid
        // picture".
        {"a frame naming a file of the part that is no picture",
         change([](SavedGame& g) { g.Objects[5].ImageFile[0] = "OBJECTS.DAT"; }),
         "object 5 ImageFile(0) \"OBJECTS.DAT\" is no picture of the part"},
        {"a background naming a file of the part that is no picture",
         change([](SavedGame& g) { g.CurrentScreen.Background = "#OBJECTS.DAT"; }),
         "the current screen Background \"#OBJECTS.DAT\" is no picture of the part"},
        // Files of the part of another kind, compiled as the kind the object
        // names: a strip of the end strip's package, whose pages the part's
        // pictures lack (the load ended in "Member not found"), and close-ups
        // that are no view screens, which ended the game when opened.
        {"a strip of another package", change([](SavedGame& g) { g.Objects[4].ActionData = "ENDDEEL.STR"; }),
         "object 4 ActionData \"ENDDEEL.STR\" is no strip file of the part"},
        {"a view action naming a file that is no view screen",
         change([](SavedGame& g) { g.Objects[0].ActionData = "OBJECTS.DAT"; }), "OBJECTS.DAT Background"},
        {"a close-up file naming a script", change([](SavedGame& g) { g.Objects[4].ViewObjectFile = "PRAAT.SCP"; }),
         "PRAAT.SCP Background"},
        // The end strip's picture is in its package, but no sound the load
        // registers: the screen drew no more, and the effect ended the game.
        {"a step sound naming a picture of the end strip",
         change([](SavedGame& g) { g.CurrentScreen.StepSound1 = "EIND1.BMP"; }),
         "the current screen StepSound1 \"EIND1.BMP\" is no sound of the part"},
        {"an effect sound naming a picture of the end strip", change([](SavedGame& g) {
             g.Objects[5].Effect = 5;
             g.Objects[5].EffectData = "EIND1.BMP";
         }), "object 5 EffectData \"EIND1.BMP\" is no sound of the part"},
        // The object compiler showed its box for it during the load.
        {"a swap with another object", change([](SavedGame& g) { g.Objects[5].Action = 3; }),
         "object 5 Action is 3, a swap"},
        {"a frame picture the part has not, of a carried object", change([](SavedGame& g) {
             g.Objects[4].ImageFile[0] = "GEEN.BMP";
             g.Global.InventoryIDs[0] = 14;
             g.Global.InventoryCount = 1;
         }), "object 4 ImageFile(0)"},
        {"in a close-up, a frame picture of an object of the screen under it", change([](SavedGame& g) {
             g.Global.InViewScreen = -1;
             g.CurrentScreen = g.RootScreen;
             g.CurrentScreen.Background = "#KAST.BMP";
             g.CurrentScreen.Objects = 1;
             g.CurrentScreen.ObjectID[0] = 14;
             g.Objects[5].ImageFile[0] = "GEEN.BMP";
         }), "object 5 ImageFile(0)"},
        {"a view screen without a name", change([](SavedGame& g) { g.Objects[0].ActionData = ""; }),
         "object 0 ActionData \"\" is no view screen file of the part"},
        {"a script the part has not", change([](SavedGame& g) { g.Objects[3].ActionData = "GEEN.SCP"; }),
         "object 3 ActionData \"GEEN.SCP\" is no script file of the part"},
        {"a strip the part has not", change([](SavedGame& g) { g.Objects[4].ActionData = "GEEN.STR"; }),
         "object 4 ActionData \"GEEN.STR\" is no strip file of the part"},
        {"a view file the part has not", change([](SavedGame& g) { g.Objects[4].ViewObjectFile = "GEEN.VFL"; }),
         "object 4 ViewObjectFile \"GEEN.VFL\" is no view screen file of the part"},
        {"an end of the game naming a view screen the part has not", change([](SavedGame& g) {
             g.Objects[5].Action = 9;
             g.Objects[5].ActionData = "GEEN.VFL";
         }), "object 5 ActionData \"GEEN.VFL\""},
        // ObjectIDs that the load or the restored game looks up, in the
        // part's files and in the saved objects: each must be a saved
        // object's.
        {"an object of another ID than the part's screens name", change([](SavedGame& g) { g.Objects[3].ObjectID = -1; }),
         "GANG.SCN slot 0 names the ObjectID 13, which no saved object has"},
        {"an object of another ID than a view screen names", change([](SavedGame& g) {
             g.Objects[4].ObjectID = 16;
             g.CurrentScreen.Objects = 0;
         }), "KAST.VFL slot 0 names the ObjectID 14"},
        {"an action naming no object", change([](SavedGame& g) {
             g.Objects[5].Action = 12;
             g.Objects[5].ActionData = "99";
         }), "object 5 ActionData names the ObjectID 99"},
        {"an action naming no number", change([](SavedGame& g) {
             g.Objects[5].Action = 2;
             g.Objects[5].ActionData = "Lamp";
         }), "object 5 ActionData \"Lamp\" is no ObjectID"},
        {"a link to no object", change([](SavedGame& g) { g.Objects[1].ActivateObject = 99; }),
         "object 1 ActivateObject names the ObjectID 99"},
        {"a timed object of no object", change([](SavedGame& g) { g.Objects[1].ActivateTimedObject = 0; }),
         "object 1 ActivateTimedObject names the ObjectID 0"},
        // A count-down under way ends in its timed object, whatever its
        // number, once the main tick counts the object down: it is listed.
        {"a count-down of an end of the part to no object", change([](SavedGame& g) {
             g.Objects[1].Action = 8;
             g.Objects[1].ActivateCount = 3;
             g.Objects[1].ActivateTimedObject = 99;
             g.Global.TimerIDs[0] = 11;
             g.Global.TimerCount = 1;
         }), "object 1 ActivateTimedObject"},
        {"a count-down to a negative object, listed for its frames", change([](SavedGame& g) {
             g.Objects[0].ActivateCount = 2;
             g.Objects[0].ActivateTimedObject = -1;
         }), "object 0 ActivateTimedObject names the ObjectID -1"},
        {"a count-down to a negative object, listed once it is raised", change([](SavedGame& g) {
             g.Objects[1].RaiseDelay = 5;
             g.Objects[1].ActivateCount = 2;
             g.Objects[1].ActivateTimedObject = -1;
         }), "object 1 ActivateTimedObject names the ObjectID -1"},
        // A walk that ends in the completion of a raise by the selected
        // items looks up the objects its RaiseData name.
        {"a pending raise completion naming no object", change([](SavedGame& g) {
             g.Objects[5].RaiseAction = 2;
             g.Objects[5].RaiseDatas = 1;
             g.Objects[5].RaiseData[0] = 99;
             g.Global.PendingEventType = 1;
             g.Global.PendingEventObject = 5;
         }), "object 5 RaiseData(0) names the ObjectID 99"},
        {"an effect sound the part has not", change([](SavedGame& g) {
             g.Objects[5].Effect = 5;
             g.Objects[5].EffectData = "%GEEN.WAV";
         }), "object 5 EffectData \"GEEN.WAV\" is no sound of the part"},
        {"an effect whose flags are cut short", change([](SavedGame& g) {
             g.Objects[5].Effect = 4;
             g.Objects[5].EffectData = "^-10";
         }), "object 5 EffectData \"^-10\" is no sound effect"},
        {"a music effect the part has not", change([](SavedGame& g) {
             g.Objects[5].Effect = 8;
             g.Objects[5].EffectData = "#GEEN";
         }), "object 5 EffectData \"#GEEN\" is no music of the part"},
        {"a close-up's text the part has not", change([](SavedGame& g) { g.Objects[4].ViewObjectText = "GEEN.WAV"; }),
         "object 4 ViewObjectText \"GEEN.WAV\" is no sound of the part"},
        // Saved while the conversation waits for a choice, the game comes
        // back with its choice box; the choice ran the item of a script the
        // part lacks, an empty one, and ended in the lookup of ObjectID 0.
        {"at the choice box, a conversation in a script the load does not compile", change([](SavedGame& g) {
             atTheChoiceBox(g);
             g.Global.ScriptSeqScript = 5;
         }), "ScriptSeqScript is 5, past the scripts the load compiles, which are 1"},
        {"at the choice box, a choice past the items of the conversation's script", change([](SavedGame& g) {
             atTheChoiceBox(g);
             g.Global.ChoiceItem[0] = 1;
         }), "ChoiceItem(0) is 1, past the items of script 0, which holds 1"},
        // Saved while a line is spoken; the next step of the conversation
        // (after a line that an effect says) runs the item.
        {"in a conversation, an item past its script's", change([](SavedGame& g) {
             g.Global.InScriptSeq = -1;
             g.Global.ScriptSeqObject = 3;
             g.Global.ScriptSeqItem = 1;
         }), "ScriptSeqItem is 1, past the items of script 0, which holds 1"},
        {"a choice leading past the items", change([](SavedGame& g) {
             g.Global.InScriptSeq = -1;
             g.Global.ScriptSeqObject = 3;
             g.Global.ChoiceCount = 1;
             g.Global.ChoiceItem[0] = 50;
         }), "ChoiceItem(0)"},
        // What a part never meets, which the saved game puts where the game
        // meets it: the part's own values there are judged as any other.
        // Object 16, never shown, with the cursor 20, made visible.
        {"a cursor of the part's that the part never points at, made visible",
         change([](SavedGame& g) { g.Objects[6].Visible = 1; }), "object 6 MousePointer is 20, outside 0 to 13",
         [](test::LevelFolder& l) {
             addObjectWithCursor20(l, 16);
             l.objects.back().Visible = 0;
             placeInTheFirstScreen(l, 16);
         }},
        // The lamp's raise by the selected items names no object, so that no
        // selection completes it; the saved game's walk ends in completing it.
        {"a raise of the part's that nothing completes, left under way",
         change([](SavedGame& g) {
             g.Global.PendingEventType = 1;
             g.Global.PendingEventObject = 5;
         }),
         "object 5 RaiseData(0) names the ObjectID 99",
         [](test::LevelFolder& l) {
             ObjectSource& lamp = *l.object(15);
             lamp.RaiseAction = 2;
             lamp.RaiseDatas = 1;
             lamp.RaiseData[0] = 99;
         }},
        // Object 16 stands nowhere and nothing carries it: its frame, a
        // picture the part lacks, is never drawn, until the bar holds it.
        {"a frame the part lacks of an object it never draws, carried",
         change([](SavedGame& g) {
             g.Global.InventoryIDs[0] = 16;
             g.Global.InventoryCount = 1;
         }),
         "object 6 ImageFile(0) \"Sleutel.BMP\" is no picture of the part",
         [](test::LevelFolder& l) {
             l.objects.push_back(test::makeObject(16, "Sleutel"));
             l.objects.back().NoAddToInventory = 1;
         }},
        {"no frame of an object the part never draws, in a slot of the screen",
         change([](SavedGame& g) {
             g.CurrentScreen.ObjectID[g.CurrentScreen.Objects] = 16;
             g.CurrentScreen.ObjectWidth[g.CurrentScreen.Objects] = 40;
             g.CurrentScreen.ObjectHeight[g.CurrentScreen.Objects] = 40;
             ++g.CurrentScreen.Objects;
         }),
         "object 6 Images is 0, outside 1 to 20",
         [](test::LevelFolder& l) {
             l.objects.push_back(test::makeObject(16, "Sleutel"));
             l.objects.back().Images = 0;
             l.objects.back().NoAddToInventory = 1;
         }},
        // The close-up of an end of the game is compiled, never shown: its
        // slot names object 17, which the saved game renumbers, and the saved
        // root screen is that close-up (the load compiles it).
        {"a close-up the part never shows as the root screen, its object renumbered",
         change([](SavedGame& g) {
             g.Objects[7].ObjectID = 18;
             g.RootScreen.Background = "#EINDE.BMP";
             g.RootScreen.Objects = 1;
             g.RootScreen.ObjectID[0] = 17;
         }),
         "the root screen slot 0 names the ObjectID 17, which no saved object has",
         [](test::LevelFolder& l) {
             ObjectSource end = test::makeObject(16, "Einde", true);
             end.Action = 9;
             end.ActionData = "EINDE.VFL";
             l.objects.push_back(end);
             l.objects.push_back(test::makeObject(17, "Beeld", true));
             ViewScreenSource view;
             view.Background = "EINDE.BMP";
             view.Objects = 1;
             view.ObjectID[0] = 17;
             l.viewScreens.push_back({"EINDE.VFL", view});
         }},
        // A strip no object of the part names, whose music the part lacks:
        // the strip's pictures load, its music does not.
        {"a strip the part never plays, named by the saved game",
         change([](SavedGame& g) { g.Objects[4].ActionData = "REST.STR"; }),
         "object 4 ActionData \"REST.STR\" is no strip file of the part: ",
         [](test::LevelFolder& l) {
             l.strips.push_back({"REST.STR", {test::makePage("DROOM1.BMP", {{"Rust.", "", "GEEN.WAV"}})}});
         }},
        // Strips, close-ups and script items that only a leftover of the
        // part reaches, put where the game meets them: they are not the
        // part's own there. The strip's music ended the game as it played,
        // the close-up's background as it showed, the item's object as the
        // conversation's next step carried it.
        {"a leftover's strip whose music the part lacks, the leftover put in a slot",
         change([](SavedGame& g) { placeInTheSavedScreen(g, 16); }),
         "object 6 ActionData \"REST.STR\" is no strip file of the part: ",
         [](test::LevelFolder& l) { addLeftoverStrip(l); }},
        {"a leftover's strip whose music the part lacks, named by the book",
         change([](SavedGame& g) { g.Objects[4].ActionData = "REST.STR"; }),
         "REST.STR record 2 TalkMusic(0) \"GEEN.WAV\" is no sound of the part",
         [](test::LevelFolder& l) { addLeftoverStrip(l); }},
        {"a leftover hot spot's close-up whose background the part lacks, the hot spot put in a slot",
         change([](SavedGame& g) { placeInTheSavedScreen(g, 16); }),
         "REST.VFL Background \"GEEN.BMP\" is no picture of the part",
         [](test::LevelFolder& l) { addLeftoverCloseUp(l, false); }},
        {"a leftover hot spot's close-up whose background the part lacks, named by the door",
         change([](SavedGame& g) { g.Objects[0].ActionData = "REST.VFL"; }),
         "REST.VFL Background \"GEEN.BMP\" is no picture of the part",
         [](test::LevelFolder& l) { addLeftoverCloseUp(l, false); }},
        {"the close-up of an object never carried, whose background the part lacks, carried",
         change([](SavedGame& g) {
             g.Global.InventoryIDs[0] = 16;
             g.Global.InventoryCount = 1;
         }),
         "REST.VFL Background \"GEEN.BMP\" is no picture of the part",
         [](test::LevelFolder& l) { addLeftoverCloseUp(l, true); }},
        {"in a conversation, an item that no choice of its script reaches",
         change([](SavedGame& g) {
             g.Global.InScriptSeq = -1;
             g.Global.ScriptSeqObject = 3;
             g.Global.ScriptSeqItem = 1;
             g.Global.PartnerLineIndex = -1;
             g.Global.PlayerLineIndex = -1;
         }),
         "PRAAT.SCP record 3 ActionData names the ObjectID 99, which no saved object has", addUnreachedScriptItem},
        {"at the choice box, a choice of an item that no choice of its script reaches",
         change([](SavedGame& g) {
             atTheChoiceBox(g);
             g.Global.ChoiceItem[0] = 1;
         }),
         "PRAAT.SCP record 3 ActionData names the ObjectID 99, which no saved object has", addUnreachedScriptItem},
    };
    const test::LevelFolder small = level;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        level = small;
        if (c.part) c.part(level);
        newRun();
        const Strings startFiles = tempFilesLeft();
        SavedGame records = level.savedGameRecords();
        Bytes bytes = encodeSavedGame(records);
        c.spoil(records, bytes);
        dir.write("install/kapot.qfs", std::string(bytes.begin(), bytes.end()));
        const std::size_t boxes = ui->messageBoxes().size();
        if (!loadStaysUp("kapot.qfs")) continue;
        if (ui->messageBoxes().size() != boxes + 1) {
            ADD_FAILURE() << "the check's box did not show, or more boxes did";
            continue;
        }
        const ui::MessageBoxRecord& box = ui->messageBoxes().back();
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.text.rfind("Quillory Fable was unable to load this saved game.\nError Return: ", 0), 0U);
        EXPECT_NE(box.text.find("kapot.qfs"), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(c.named), std::string::npos) << box.text;
        EXPECT_TRUE(titleWindow().visible());
        EXPECT_FALSE(frmBack.picLoad.visible());
        EXPECT_FALSE(gameWindow().isLoaded());
        EXPECT_EQ(GameRunning, 0);
        EXPECT_EQ(ObjectCount, 0);
        EXPECT_EQ(tempFilesLeft(), startFiles);
        EXPECT_EQ(report().number, "");
        // No rule counts on another having run before it: run the other way
        // round, the table refuses the saved game as well, by a rule of its
        // own.
        const std::vector<SavedFieldDomain> reversed(savedFieldDomains().rbegin(), savedFieldDomains().rend());
        try {
            checkSavedGameFile(dir.path("install/kapot.qfs"), reversed);
            ADD_FAILURE() << "the table run the other way round took it";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.description().find("the check failed"), std::string::npos) << e.description();
        }
    }
    // The title goes on: a new game starts.
    ASSERT_EQ(runSequence(2), test::kStillRunning);
    EXPECT_TRUE(gameWindow().visible());
}

// Names of the part that the load and the restored game do not open, or
// open without failing, leave the saved game to load; so do values the game
// never reads, and values that the part's own files give, which a new game
// of the part plays with. Each loaded game plays on.
TEST_F(SavedGameRestoreTest, NamesTheRestoreDoesNotOpenDoNotRefuseASavedGame) {
    const struct {
        const char* what;
        std::function<void(SavedGame&)> change;
        const char* commandLine;
        // What the restored game does then with what the name belongs to.
        std::function<void()> play = nullptr;
        // The part as the row has it (the saved game is made from it).
        std::function<void(test::LevelFolder&)> part = nullptr;
    } cases[] = {
        // A hot spot is never drawn: its frame fields take any value, also
        // where an editor left them in the part.
        {"a hot spot keeping frame fields: a frame and ImageNum 3", [](SavedGame& g) {
             g.Objects[1].Images = 1;
             g.Objects[1].ImageFile[0] = "Deur.BMP";
             g.Objects[1].ImageNum = 3;
         }, ""},
        {"a part whose hot spot keeps frame fields", [](SavedGame&) {}, "", nullptr, keepHotSpotFrames},
        // Leftovers of the part's own that a new game of it plays with: an
        // object never pointed at with a cursor the game lacks, a slot
        // beyond the screen.
        {"a part whose object never pointed at has the cursor 20", [](SavedGame&) {}, "", nullptr,
         [](test::LevelFolder& l) { addObjectWithCursor20(l, 16); }},
        {"a part whose screen has a slot at x 900", [](SavedGame&) {}, "", nullptr, placeSlotBeyondTheScreen},
        // The saved screen's leave triggers run as it loads, before it is
        // shown: one that hides the door redraws the lamp beside it.
        {"a part whose screen hides an object as the player leaves it", [](SavedGame&) {}, "", nullptr,
         [](test::LevelFolder& l) { addLeaveTriggerHidingTheDoor(l, 16); }},
        // Names as the program's own saved games keep them, shorter than
        // the part gives them: the whole names come back.
        {"a background of 20 characters kept as \"#\" and 19 of them",
         [](SavedGame& g) { g.CurrentScreen.Background = g.RootScreen.Background = "#BINNENPLAATSOOST.BM"; }, "",
         [] {
             EXPECT_EQ(CurrentScreen.Background, "#BINNENPLAATSOOST.BMP");
             ShowViewScreen(ViewScreens[0]);
             ExitViewScreen();
             EXPECT_EQ(CurrentScreen.Background, "#BINNENPLAATSOOST.BMP");
         },
         [](test::LevelFolder& l) { test::renameNames(l, {{"BEGIN.BMP", "BINNENPLAATSOOST.BMP"}}); }},
        {"a music of 15 characters kept as 12 of them", [](SavedGame& g) { g.Global.MusicName = "STORMACHTIGE"; }, "",
         [] { EXPECT_EQ(TrimFixedString(MusicName), "STORMACHTIGEZEE"); },
         [](test::LevelFolder& l) { addMusicEffect(l, "STORMACHTIGEZEE"); }},
        {"an end of the game without a view screen's name", [](SavedGame& g) { g.Objects[5].Action = 9; }, ""},
        // Under -GODMODE an end of the game is no action at all.
        {"an end of the game naming a view screen the part has not, under -GODMODE",
         [](SavedGame& g) {
             g.Objects[5].Action = 9;
             g.Objects[5].ActionData = "GEEN.VFL";
         },
         " -GODMODE"},
        // The strip was compiled for an earlier object: the load goes on to
        // the next object without opening this one's view file.
        {"a view file of an object whose strip an earlier one named",
         [](SavedGame& g) {
             g.Objects[5].Action = 10;
             g.Objects[5].ActionData = "DROOM.STR";
             g.Objects[5].ViewObjectFile = "GEEN.VFL";
         },
         ""},
        // A hot spot is never drawn.
        {"a frame picture the part has not, of a hot spot", [](SavedGame& g) { g.Objects[1].ImageFile[0] = "GEEN.BMP"; },
         ""},
        {"a music the part has not, without sound", [](SavedGame& g) { g.Global.MusicName = "GEEN"; }, " -NOSOUND"},
        {"a music of the part's sounds", [](SavedGame& g) { g.Global.MusicName = "STAP1"; }, ""},
        // ObjectIDs and sounds the game does not look up, or looks up
        // without failing.
        // The jump is made and the player walks on the new screen, whose
        // end places him at the arrival marker if the screen has it.
        {"a jump whose link is looked up only where the new screen shows it",
         [](SavedGame& g) {
             g.Objects[5].Action = 7;
             g.Objects[5].ActionData = "GANG.SCN";
             g.Objects[5].ActivateObject = 99;
         },
         "",
         [] {
             ActivateObject(5);
             frmGame.picScreen_MouseDown(ui::kLeftButton, 0, 500, 450);
             for (int tick = 0; tick < 100; ++tick) frmGame.tmrMSecs_Timer();
         }},
        // The part ends, on to the credits, which Esc leaves.
        {"an end of the part linking to no object",
         [](SavedGame& g) {
             g.Objects[5].Action = 8;
             g.Objects[5].ActivateObject = 99;
             g.Objects[5].ActivateTimedObject = 99;
         },
         "",
         [this] {
             ActivateObject(5);
             EXPECT_EQ(GameRunning, 0);
             ui->pressKey(ui::key::kEscape);
             EXPECT_TRUE(titleWindow().visible());
         }},
        {"a spoken effect the part has not", [](SavedGame& g) {
             g.Objects[5].Effect = 2;
             g.Objects[5].EffectData = "GEEN.WAV";
         }, ""},
        {"an effect sound the part has not, without sound",
         [](SavedGame& g) {
             g.Objects[5].Effect = 5;
             g.Objects[5].EffectData = "GEEN.WAV";
         },
         " -NOSOUND"},
        // Without sound a music needs no sample.
        {"a music effect the part has not, without sound",
         [](SavedGame& g) {
             g.Objects[5].Effect = 8;
             g.Objects[5].EffectData = "#GEEN";
         },
         " -NOSOUND", [] { ActivateObject(5); }},
        {"a number that an action taking no object holds", [](SavedGame& g) {
             g.Objects[5].Action = 0;
             g.Objects[5].ActionData = "99";
         }, ""},
        // A raise by the selected items that nothing completes but a raise
        // finding its items selected: no lookup.
        {"a raise by the selected items naming no object",
         [](SavedGame& g) {
             g.Objects[5].RaiseAction = 2;
             g.Objects[5].RaiseDatas = 1;
             g.Objects[5].RaiseData[0] = 99;
         },
         "", [] { RaiseObject(5); }},
        // A timed object below 0 is none, unless a count-down under way is
        // counted down to it; an object that is not listed is not.
        {"a negative timed object without a count-down", [](SavedGame& g) { g.Objects[0].ActivateTimedObject = -1; },
         "",
         [] {
             ActivateObject(0);
             for (int tick = 0; tick < 10; ++tick) frmGame.tmrMSecs_Timer();
         }},
        {"a count-down to a negative object that is never counted down",
         [](SavedGame& g) {
             g.Objects[1].ActivateCount = 3;
             g.Objects[1].ActivateTimedObject = -1;
         },
         "", [] { for (int tick = 0; tick < 10; ++tick) frmGame.tmrMSecs_Timer(); }},
        {"a count-down of an end of the part that is never counted down",
         [](SavedGame& g) {
             g.Objects[1].Action = 8;
             g.Objects[1].ActivateCount = 3;
             g.Objects[1].ActivateTimedObject = 99;
         },
         "", [] { for (int tick = 0; tick < 10; ++tick) frmGame.tmrMSecs_Timer(); }},
        // The main tick counts down the objects it lists. An ActivateCount
        // that runs out activates the timed object, not the listed one, whose
        // action is never run: the hot spot 16, which nothing else reaches.
        // Nor does the tick list the hot spot by its raise delay while
        // nothing raises it.
        {"a listed count-down whose object's own action names no object",
         [](SavedGame& g) {
             g.Objects[6].Action = 12;
             g.Objects[6].ActionData = "99";
             g.Objects[6].ActivateCount = 3;
             g.Objects[6].ActivateTimedObject = 15;
             g.Global.TimerIDs[0] = 16;
             g.Global.TimerCount = 1;
         },
         "", [] { for (int tick = 0; tick < 10; ++tick) frmGame.tmrMSecs_Timer(); },
         [](test::LevelFolder& l) { l.objects.push_back(test::makeObject(16, "Rust", true)); }},
        {"a count-down to a negative object, with a raise delay, of an object nothing raises",
         [](SavedGame& g) {
             g.Objects[6].RaiseDelay = 5;
             g.Objects[6].ActivateCount = 2;
             g.Objects[6].ActivateTimedObject = -1;
         },
         "", [] { for (int tick = 0; tick < 10; ++tick) frmGame.tmrMSecs_Timer(); },
         [](test::LevelFolder& l) { l.objects.push_back(test::makeObject(16, "Rust", true)); }},
    };
    const test::LevelFolder small = level;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        level = small;
        if (c.part) c.part(level);
        newRun(std::string("-QFLOADER -NOKALYLOGO") + c.commandLine);
        SavedGame records = level.savedGameRecords();
        c.change(records);
        const Bytes bytes = encodeSavedGame(records);
        dir.write("install/heel.qfs", std::string(bytes.begin(), bytes.end()));
        const std::size_t boxes = ui->messageBoxes().size();
        if (!loadStaysUp("heel.qfs")) continue;
        EXPECT_EQ(ui->messageBoxes().size(), boxes);
        EXPECT_TRUE(gameWindow().visible());
        EXPECT_EQ(GameRunning, kTrue);
        if (c.play) {
            const int exitCode = exitCodeOf([&] { ui::app().guarded(c.play); });
            ended_ = exitCode != -1;
            EXPECT_EQ(exitCode, -1) << report().description;
            EXPECT_EQ(report().description, "");
        }
        if (!ended_) {
            EXPECT_EQ(playOn(), -1) << report().description;
        }
    }
}


// The program's own saved games of the small part given names as long as
// their fields allow, which a new game of the part plays with: the saved
// game keeps a background as "#" and 19 of its 20 characters, a music as 12
// of its characters. Each game is saved by SaveGameStatus where the row
// stands, loaded from the title in a new run without a box, must be the
// saved one (its backgrounds and music the part's own, whole) and plays on.
TEST_F(SavedGameRestoreTest, OwnSavedGamesOfNamesThatFillTheirFieldsLoadAndPlayOn) {
    const auto renamed = [](test::NameMap names) {
        return [names](test::LevelFolder& l) { test::renameNames(l, names); };
    };
    const auto withMusic = [](std::string length) {
        return [length](test::LevelFolder& l) {
            addMusicEffect(l, "STORM");
            test::renameNames(l, {{"STORM.WAV", length}});
        };
    };
    // The lamp's music, and a leftover's, first in the part's order, that
    // the characters the saved game keeps stand for as well: only the
    // lamp's can play. The game is saved in the corridor, away from the
    // lamp, once its music plays.
    const auto besideALeftovers = [](std::string lamp, std::string leftover) {
        return [lamp, leftover](test::LevelFolder& l) {
            addMusicEffect(l, lamp);
            addLeftoverMusic(l, leftover);
        };
    };
    const auto inTheCorridorWithTheLampsMusic = [] {
        playTheLampsMusic();
        ShowScreen(Screens[1], kTrue);
    };
    // The lamp's music, and a music that the part lacks of the same kept
    // characters: a hot spot's, first in the part's order, in a slot of the
    // screen the game is saved on, which nothing raises.
    const auto besideAMusicThePartLacks = [](std::string lamp, std::string lacking) {
        return [lamp, lacking](test::LevelFolder& l) {
            addMusicEffect(l, lamp);
            addLeftoverMusic(l, lacking);
            l.music.pop_back();
            placeInTheFirstScreen(l, 16);
        };
    };
    const auto inTheCloseUp = [] { ShowViewScreen(ViewScreens[0]); };
    const auto back = [] { ExitViewScreen(); };
    const struct {
        const char* what;
        std::function<void(test::LevelFolder&)> part;
        // Where the game is saved, and what the restored game does first.
        std::function<void()> step;
        std::function<void()> play = nullptr;
    } cases[] = {
        {"on a screen whose background has 20 characters", renamed({{"BEGIN.BMP", "BINNENPLAATSOOST.BMP"}}), [] {}},
        // The corridor's background agrees with the first screen's in the
        // characters kept: the saved slots tell the two apart.
        {"on a screen whose background agrees with another's in the characters kept",
         renamed({{"BEGIN.BMP", "BINNENPLAATSOOST.BMP"}, {"GANG.BMP", "BINNENPLAATSOOST.BMX"}}),
         [] { ShowScreen(Screens[1], kTrue); }},
        {"in a close-up whose background has 20 characters", renamed({{"KAST.BMP", "WERKPLAATSKASTJE.BMP"}}),
         inTheCloseUp, back},
        {"in a close-up over a screen whose background has 20 characters",
         renamed({{"BEGIN.BMP", "BINNENPLAATSOOST.BMP"}}), inTheCloseUp, back},
        {"while a music of 15 characters plays", withMusic("STORMACHTIGEZEE.WAV"), [] { EffectObject(5); }},
        // The saved game keeps "ZEEWINDGEBR ": its cut ends in a blank.
        {"while a music cut at a blank plays", withMusic("ZEEWINDGEBR UL.WAV"), [] { EffectObject(5); }},
        // The saved game keeps "#BINNENPLAATS_OOSTB ", which also stands for
        // the corridor's background: the saved slots tell the two apart.
        {"on a screen whose background is cut at a blank",
         renamed({{"BEGIN.BMP", "BINNENPLAATS_OOSTB P"}, {"GANG.BMP", "BINNENPLAATS_OOSTB"}}), [] {}},
        {"on a screen whose background is the cut of another's at a blank",
         renamed({{"BEGIN.BMP", "BINNENPLAATS_OOSTB P"}, {"GANG.BMP", "BINNENPLAATS_OOSTB"}}),
         [] { ShowScreen(Screens[1], kTrue); }},
        {"while a music cut at a blank plays, whose characters a leftover's music kept whole has",
         besideALeftovers("ZEEWINDGEBR UL", "ZEEWINDGEBR"), inTheCorridorWithTheLampsMusic},
        {"while a music kept whole plays, whose characters a leftover's music cut at a blank has",
         besideALeftovers("ZEEWINDGEBR", "ZEEWINDGEBR UL"), inTheCorridorWithTheLampsMusic},
        {"while a music cut past 12 characters plays, whose characters a leftover's music has",
         besideALeftovers("STORMACHTIGEZEE", "STORMACHTIGEZEEEN"), inTheCorridorWithTheLampsMusic},
        {"while a music plays, whose characters a music the part lacks has, of a hot spot on the screen",
         besideAMusicThePartLacks("ZEEWINDGEBR", "ZEEWINDGEBR UL"), playTheLampsMusic},
        {"while a music as long as its effect's 100 characters allow plays",
         withMusic(test::filledName("STORM.WAV", 99 + 4)), [] { EffectObject(5); }},
        {"every name as long as its fields allow, in the close-up with the music playing",
         [](test::LevelFolder& l) {
             addMusicEffect(l, "STORM");
             test::lengthenNames(l);
             test::addLeftoverMusicsOfTheSameCut(l);
         },
         [] {
             EffectObject(5);
             ShowViewScreen(ViewScreens[0]);
         },
         back},
    };
    const test::LevelFolder small = level;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        level = small;
        c.part(level);
        // No file of another row's names is left to be listed with these.
        std::filesystem::remove_all(dir.path("game/DEEL1"));
        startPart();
        ASSERT_EQ(exitCodeOf([&] { ui::app().guarded(c.step); }), -1) << report().description;
        ASSERT_EQ(GameRunning, kTrue);
        const std::string saved = saveAndGoOn("lang");
        newRun();
        const std::size_t boxes = ui->messageBoxes().size();
        if (!loadStaysUp("lang.qfs")) continue;
        if (ui->messageBoxes().size() != boxes) {
            ADD_FAILURE() << "refused: " << ui->messageBoxes().back().text;
            continue;
        }
        EXPECT_EQ(test::worldStateText(), saved);
        if (c.play) {
            const int exitCode = exitCodeOf([&] { ui::app().guarded(c.play); });
            ended_ = exitCode != -1;
            EXPECT_EQ(exitCode, -1) << report().description;
        }
        if (!ended_) {
            EXPECT_EQ(playOn(), -1) << report().description;
        }
    }
}

// Where the characters a saved game keeps leave two backgrounds of the
// part, and nothing in the saved game tells which it was cut from, the
// saved game is refused with the box that says so: two screens of the same
// slots whose backgrounds agree in 19 characters.
TEST_F(SavedGameRestoreTest, ACutNameThatNothingTellsApartIsRefused) {
    const PartRow rows[] = {
        {"a background",
         [](test::LevelFolder& l) {
             l.screens[1].second = l.screens[0].second;
             test::renameNames(l, {{"BEGIN.BMP", "BINNENPLAATSOOST.BMP"}});
             l.screens[1].second.Background = "BINNENPLAATSOOST.BMX";
             l.graphics.push_back({"BINNENPLAATSOOST.BMX", test::plainBitmap(700, 500, 0x304050)});
         },
         [] {},
         "the current screen Background \"#BINNENPLAATSOOST.BM\" is cut from the backgrounds "
         "\"#BINNENPLAATSOOST.BMP\" and \"#BINNENPLAATSOOST.BMX\" of the part, and its slots do not tell which"},
    };
    withEachPart(rows, [this](const PartRow& row) {
        ASSERT_EQ(exitCodeOf([&] { ui::app().guarded(row.play); }), -1) << report().description;
        saveAndGoOn("twee");
        newRun();
        const std::size_t boxes = ui->messageBoxes().size();
        if (!loadStaysUp("twee.qfs")) return;
        ASSERT_EQ(ui->messageBoxes().size(), boxes + 1);
        EXPECT_NE(ui->messageBoxes().back().text.find(row.named), std::string::npos) << ui->messageBoxes().back().text;
        EXPECT_TRUE(titleWindow().visible());
    });
}

// Where the characters a saved game keeps stand for two musics that the
// game can play, the own saved game loads with one of them, and the log
// says which and why the other was left: the music that entering the saved
// screen starts (an enter trigger in its slots or in those of the close-up
// open over it, a door whose jump leads to it), the first of those in the
// part's order; not that of an object that merely stands in its slots.
// Where entering it starts neither, the first in the part's order, which
// may be another than the one that played.
TEST_F(SavedGameRestoreTest, AMusicCutFromTwoThatTheGamePlaysLoadsWithOneOfThem) {
    // The lamp is the first screen's enter trigger: entering the screen
    // plays its music, the first time as a new game starts.
    level.object(15)->RaiseAction = kRaiseOnEnter;
    // The lamp's music, and object 16's, first in the part's order (or, in
    // `after`, after the lamp), in a slot of the first screen
    // (`besideTheLamp`) or of the corridor, raised by `raise`.
    const auto twoMusics = [](std::string lamp, std::string other, bool besideTheLamp, std::uint8_t raise,
                              bool after = false) {
        return [=](test::LevelFolder& l) {
            addMusicEffect(l, lamp);
            addLeftoverMusic(l, other);
            l.objects.front().RaiseAction = raise;
            if (after) std::rotate(l.objects.begin(), l.objects.begin() + 1, l.objects.end());
            addSlot(l.screens[besideTheLamp ? 0 : 1].second, 16, 0, 10);
        };
    };
    // The hot spot of the first screen is a door into the corridor, which
    // plays `door` as it leads there; object 16, first in the part's order,
    // plays `other`, a click on it in the corridor.
    const auto aDoorsMusic = [](std::string door, std::string other) {
        return [=](test::LevelFolder& l) {
            addLeftoverMusic(l, other);
            l.objects.front().RaiseAction = 1;
            addSlot(l.screens[1].second, 16, 0, 10);
            l.music.push_back({door + ".WAV", test::silentWav(256)});
            ObjectSource& hotSpot = *l.object(11);
            hotSpot.Action = kActionJumpTo;
            hotSpot.ActionData = "GANG.SCN";
            hotSpot.Effect = kEffectMusic;
            hotSpot.EffectData = "#" + door;
        };
    };
    const auto inTheCorridor = [] {
        playTheLampsMusic();
        ShowScreen(Screens[1], kTrue);
    };
    struct MusicRow {
        const char* what;
        std::function<void(test::LevelFolder&)> part;
        std::function<void()> play;
        const char* plays;
        const char* logged;
    };
    const MusicRow rows[] = {
        {"the music of the saved screen's enter trigger, not that of an object a click there raises",
         twoMusics("STORMACHTIGEZEE", "STORMACHTIGEZEEEN", true, 1), playTheLampsMusic, "STORMACHTIGEZEE",
         "MusicName 'STORMACHTIGE' stands for the musics \"STORMACHTIGEZEEEN\" and \"STORMACHTIGEZEE\" of the part: "
         "chose \"STORMACHTIGEZEE\" (\"STORMACHTIGEZEEEN\": not started by the saved screen)"},
        {"the music of a door into the saved screen, not that of an object a click there raises",
         aDoorsMusic("ZEEWINDGEBR", "ZEEWINDGEBR UL"), [] { ActivateObject(GetObjectIDIndex(11)); }, "ZEEWINDGEBR",
         "MusicName 'ZEEWINDGEBR' stands for the musics \"ZEEWINDGEBR UL\" and \"ZEEWINDGEBR\" of the part: "
         "chose \"ZEEWINDGEBR\" (\"ZEEWINDGEBR UL\": not started by the saved screen)"},
        // Entering the corridor starts neither music.
        {"the first in the part's order, not the music of an object in the saved screen's slots that nothing raises",
         twoMusics("ZEEWINDGEBR UL", "ZEEWINDGEBR", false, 0, true), inTheCorridor, "ZEEWINDGEBR UL",
         "MusicName 'ZEEWINDGEBR' stands for the musics \"ZEEWINDGEBR UL\" and \"ZEEWINDGEBR\" of the part: "
         "chose \"ZEEWINDGEBR UL\" (\"ZEEWINDGEBR\": later in the part's order, and the saved game does not tell "
         "which played)"},
        // The lamp, which the start raises, is no enter trigger here; the
        // restored game plays the other music until the next one starts.
        {"the first in the part's order, where entering the saved screen starts neither",
         [=](test::LevelFolder& l) {
             twoMusics("STORMACHTIGEZEE", "STORMACHTIGEZEEEN", false, 0)(l);
             l.object(15)->RaiseAction = 7;
         },
         playTheLampsMusic, "STORMACHTIGEZEEEN",
         "MusicName 'STORMACHTIGE' stands for the musics \"STORMACHTIGEZEEEN\" and \"STORMACHTIGEZEE\" of the part: "
         "chose \"STORMACHTIGEZEEEN\" (\"STORMACHTIGEZEE\": later in the part's order, and the saved game does not "
         "tell which played)"},
        // Showing a close-up raises its enter triggers too.
        {"the music of the enter trigger of the close-up the game is saved in",
         [](test::LevelFolder& l) {
             addMusicEffect(l, "ZEEWINDGEBR UL");
             addLeftoverMusic(l, "ZEEWINDGEBR");
             l.objects.front().RaiseAction = kRaiseOnEnter;
             addSlot(l.viewScreens[0].second, 16, 0, 10);
         },
         [] {
             playTheLampsMusic();
             ShowViewScreen(ViewScreens[0]);
         },
         "ZEEWINDGEBR",
         "MusicName 'ZEEWINDGEBR' stands for the musics \"ZEEWINDGEBR\" and \"ZEEWINDGEBR UL\" of the part: "
         "chose \"ZEEWINDGEBR\" (\"ZEEWINDGEBR UL\": later in the part's order, and the saved game does not tell "
         "which played)"},
        {"the first in the part's order, where entering the saved screen starts both",
         twoMusics("ZEEWINDGEBR UL", "ZEEWINDGEBR", true, kRaiseOnEnter), playTheLampsMusic, "ZEEWINDGEBR",
         "MusicName 'ZEEWINDGEBR' stands for the musics \"ZEEWINDGEBR\" and \"ZEEWINDGEBR UL\" of the part: "
         "chose \"ZEEWINDGEBR\" (\"ZEEWINDGEBR UL\": later in the part's order, and the saved game does not tell "
         "which played)"},
    };
    withEachPart<MusicRow>(rows, [this](const MusicRow& row) {
        ASSERT_EQ(playOnWith(row.play), -1) << report().description;
        saveAndGoOn("twee");
        newRun();
        const std::size_t boxes = ui->messageBoxes().size();
        if (!loadStaysUp("twee.qfs")) return;
        ASSERT_EQ(ui->messageBoxes().size(), boxes) << "refused: " << ui->messageBoxes().back().text;
        EXPECT_EQ(TrimFixedString(MusicName), row.plays);
        EXPECT_TRUE(contains(logOf(kRunLevelLog), row.logged)) << row.logged;
        EXPECT_EQ(playOn(), -1) << report().description;
    });
}

// A field set to an end of what its kind holds: the smallest or the
// largest number, an empty text or one of every byte but 0 up to
// `textLength` (a fixed text cut to its field), in each element of a list.
template <class T>
void setToEnd(T& value, bool high, std::size_t textLength) {
    if constexpr (std::is_same_v<T, std::string>) {
        value.clear();
        for (std::size_t b = 1; high && b < 256 && value.size() < textLength; ++b) value += static_cast<char>(b);
    } else {
        value = high ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
}

template <class T, std::size_t N>
void setToEnd(std::array<T, N>& values, bool high, std::size_t textLength) {
    for (T& value : values) setToEnd(value, high, textLength);
}

template <class Record>
void setFieldToEnd(Record& record, std::string_view field, bool high, std::size_t textLength) {
    fields(
        [&](std::string_view name, auto& member) {
            if (name == field) setToEnd(member, high, textLength);
        },
        record);
}

// The saved game with a field of its records set to an end, where the file
// can hold it: a text of a length of its own (ReservedText) takes only as
// many bytes as the record has to spare.
Bytes withFieldAtEnd(SavedGame records, const SavedFieldDomain& domain, bool high) {
    for (const std::size_t textLength : {std::size_t{255}, std::size_t{2}}) {
        SavedGame changed = records;
        switch (domain.record) {
            case SavedRecord::Global:
                setFieldToEnd(changed.Global, domain.field, high, textLength);
                break;
            case SavedRecord::Screen:
                setFieldToEnd(changed.CurrentScreen, domain.field, high, textLength);
                setFieldToEnd(changed.RootScreen, domain.field, high, textLength);
                break;
            case SavedRecord::Object:
                for (ObjectSource& o : changed.Objects) setFieldToEnd(o, domain.field, high, textLength);
                break;
        }
        try {
            return encodeSavedGame(changed);
        } catch (const RuntimeError& e) {
            if (e.number() != kErrBadRecordLength) throw;
        }
    }
    throw RuntimeError(kErrBadRecordLength);
}

// The fields that the table of domains says take any value.
std::vector<SavedFieldDomain> fieldsOfAnyValue() {
    std::vector<SavedFieldDomain> out;
    for (const SavedFieldDomain& domain : savedFieldDomains()) {
        if (domain.holds.rfind("any value: ", 0) == 0) out.push_back(domain);
    }
    return out;
}

// The saved game that the tests of single fields change: the part's own,
// with the lists and the conversation such that any value of a field they
// depend on is one the game takes: a count-down of the door ends at the
// lamp, the inventory and timed entries name the book and the lamp, and
// the conversation waits with the cupboard at its first item; `framed`:
// every object has a frame (a hot spot can be pictured).
class SavedFieldTrials : public SavedGameRestoreTest {
protected:
    SavedGame fieldTrials(bool framed) const {
        SavedGame records = level.savedGameRecords();
        for (ObjectSource& o : records.Objects) {
            if (!framed || o.Images > 0) continue;
            o.Images = 1;
            o.ImageFile[0] = "Deur.BMP";
        }
        records.Objects[0].ActivateTimedObject = 15;
        records.Global.InventoryIDs.fill(14);
        records.Global.TimerIDs.fill(15);
        records.Global.ScriptSeqObject = 3;
        records.Global.PartnerLineIndex = -1;
        records.Global.PlayerLineIndex = -1;
        return records;
    }
};

// A field of any value, by its place in fieldsOfAnyValue.
class SavedFieldOfAnyValueTest : public SavedFieldTrials, public ::testing::WithParamInterface<std::size_t> {};

// A field that the table of domains says takes any value takes each end of
// its kind: set in record 1, in both screens or in every object, the
// saved game loads without a box and plays on, as a player would go on from
// it: the ticks of a while, the pointer over each slot of the screen shown
// and a click on it, a click on the floor, the random events and the end of
// a line spoken. The other fields hold those of fieldTrials, every object
// framed.
TEST_P(SavedFieldOfAnyValueTest, LoadsAndPlaysOnAtTheEndsOfItsKind) {
    const SavedFieldDomain domain = fieldsOfAnyValue().at(GetParam());
    for (const bool high : {false, true}) {
        SCOPED_TRACE(high ? "at its highest" : "at its lowest");
        newRun();
        const Bytes bytes = withFieldAtEnd(fieldTrials(true), domain, high);
        dir.write("install/ende.qfs", std::string(bytes.begin(), bytes.end()));
        const std::size_t boxes = ui->messageBoxes().size();
        if (!loadStaysUp("ende.qfs")) continue;
        if (ui->messageBoxes().size() != boxes) {
            ADD_FAILURE() << "refused: " << ui->messageBoxes().back().text;
            continue;
        }
        EXPECT_EQ(playOn(), -1) << report().description;
    }
}

// The values the game gives a meaning to, of the fields that hold a kind
// of thing: each action, effect, raise kind and walk, the flags' values and
// record 1's switches and kinds.
struct MeaningfulValues {
    SavedRecord record;
    std::string_view field;
    std::vector<std::int64_t> values;
};

std::vector<std::int64_t> upTo(std::int64_t last) {
    std::vector<std::int64_t> out;
    for (std::int64_t v = 0; v <= last; ++v) out.push_back(v);
    return out;
}

const std::vector<MeaningfulValues>& meaningfulValues() {
    static const std::vector<MeaningfulValues> values{
        {SavedRecord::Object, "IsRect", {0, 1}},
        {SavedRecord::Object, "Visible", {0, 1, 2}},
        {SavedRecord::Object, "Enabled", {0, 1}},
        {SavedRecord::Object, "RaiseAction", upTo(12)},
        // Action takes each action, and a number past them does nothing.
        {SavedRecord::Object, "Action", [] {
             std::vector<std::int64_t> actions = upTo(15);
             actions.push_back(255);
             return actions;
         }()},
        {SavedRecord::Object, "Effect", upTo(8)},
        {SavedRecord::Object, "WalkTo", upTo(5)},
        {SavedRecord::Object, "UseRaiseInfo", {0, 1}},
        {SavedRecord::Object, "NoAddToInventory", {0, 1}},
        {SavedRecord::Object, "LoseAtUse", {0, 1}},
        {SavedRecord::Object, "InvAtInv", {0, 1}},
        {SavedRecord::Object, "WalkInFront", {0, 1}},
        {SavedRecord::Global, "InViewScreen", {0, -1}},
        {SavedRecord::Global, "PlayerAnimType", upTo(4)},
        {SavedRecord::Global, "PlayerDirection", {0, -1}},
        {SavedRecord::Global, "PendingEventType", upTo(3)},
        {SavedRecord::Global, "StandAfterWalk", {0, -1}},
        {SavedRecord::Global, "MovementAnim", {0, -1}},
        {SavedRecord::Global, "InfoFadeIn", {0, 1}},
        {SavedRecord::Global, "InScriptSeq", {0, -1}},
        {SavedRecord::Global, "ChoiceListOpen", {0, 1}},
    };
    return values;
}

template <class Record>
void setNumberField(Record& record, std::string_view field, std::int64_t value) {
    fields(
        [&](std::string_view name, auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            if constexpr (std::is_integral_v<M>) {
                if (name == field) member = static_cast<M>(value);
            }
        },
        record);
}

// Each value of each field, one a test.
struct TriedValue {
    SavedRecord record;
    std::string_view field;
    std::int64_t value;
};

const std::vector<TriedValue>& triedValues() {
    static const std::vector<TriedValue> tried = [] {
        std::vector<TriedValue> out;
        for (const MeaningfulValues& m : meaningfulValues()) {
            for (const std::int64_t v : m.values) out.push_back({m.record, m.field, v});
        }
        return out;
    }();
    return tried;
}

// Whether the domain of the field says it takes any value.
bool takesAnyValue(SavedRecord record, std::string_view field) {
    for (const SavedFieldDomain& domain : savedFieldDomains()) {
        if (domain.record == record && domain.field == field) return domain.holds.rfind("any value: ", 0) == 0;
    }
    return false;
}

class SavedFieldValueTest : public SavedFieldTrials, public ::testing::WithParamInterface<std::size_t> {
protected:
    // Numbers that a talk, which draws again while it draws a 3 (0.75 and
    // up), finishes with: the two of the fixture would draw 3 for ever.
    ScopedRandomSource talkRandom_{std::make_unique<FixedRandomSource>(std::vector{0.1, 0.3, 0.5, 0.7, 0.9})};
};

// Each value the game gives a meaning to, set in record 1 or in every
// object, is refused with the check's box, or loads and plays on: with the
// fixture of the any-value tests, and with the part's objects as the part
// has them (its hot spots without frames, so that a rule that ties one
// field to another can fail). A field of any value is never refused for
// itself: its box names another field.
TEST_P(SavedFieldValueTest, IsRefusedOrPlaysOnAtAValueTheGameGivesAMeaningTo) {
    const TriedValue& tried = triedValues().at(GetParam());
    const bool anyValue = takesAnyValue(tried.record, tried.field);
    for (const bool framed : {true, false}) {
        SCOPED_TRACE(framed ? "every object framed" : "the part's objects");
        newRun();
        SavedGame records = fieldTrials(framed);
        if (tried.record == SavedRecord::Global) {
            setNumberField(records.Global, tried.field, tried.value);
        } else {
            for (ObjectSource& o : records.Objects) setNumberField(o, tried.field, tried.value);
        }
        const Bytes bytes = encodeSavedGame(records);
        dir.write("install/zin.qfs", std::string(bytes.begin(), bytes.end()));
        const std::size_t boxes = ui->messageBoxes().size();
        if (!loadStaysUp("zin.qfs")) continue;
        if (ui->messageBoxes().size() != boxes) {
            const std::string box = ui->messageBoxes().back().text;
            EXPECT_EQ(box.rfind("Quillory Fable was unable to load this saved game.", 0), 0U) << box;
            EXPECT_TRUE(titleWindow().visible());
            if (anyValue) {
                EXPECT_EQ(box.find(" " + std::string(tried.field) + " "), std::string::npos) << box;
            }
            continue;
        }
        EXPECT_EQ(playOn(), -1) << report().description;
    }
}

INSTANTIATE_TEST_SUITE_P(Saved, SavedFieldValueTest, ::testing::Range<std::size_t>(0, triedValues().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& p) {
                             const TriedValue& tried = triedValues().at(p.param);
                             const std::int64_t v = tried.value;
                             return std::string(tried.record == SavedRecord::Global ? "Global_" : "Object_") +
                                    std::string(tried.field) + "_" + (v < 0 ? "minus" : "") + std::to_string(v < 0 ? -v : v);
                         });

INSTANTIATE_TEST_SUITE_P(Saved, SavedFieldOfAnyValueTest, ::testing::Range<std::size_t>(0, fieldsOfAnyValue().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& p) {
                             const SavedFieldDomain domain = fieldsOfAnyValue().at(p.param);
                             const char* record = domain.record == SavedRecord::Global   ? "Global_"
                                                  : domain.record == SavedRecord::Screen ? "Screen_"
                                                                                         : "Object_";
                             return record + std::string(domain.field);
                         });

}  // namespace
}  // namespace qf
