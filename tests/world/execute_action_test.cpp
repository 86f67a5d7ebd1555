// ExecuteAction, the debug action window's executor, against the action
// step of ActivateObject: each action 1 to 14 is run both ways on the same
// small level, once through an object whose Action and ActionData are the
// action and the data (an object off the screens, with no link, timed
// object, effect or take), once by hand; the two outcomes differ only where
// the executor is meant to differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/mouse_cursor.h"
#include "debug/frm_data.h"
#include "level/level_tables.h"
#include "level/sequence_state.h"
#include "menus/frm_strip.h"
#include "tests/world/playing_fixture.h"
#include "world/debug_services.h"
#include "world/effects_speech.h"
#include "world/execute_action.h"
#include "world/frm_game.h"
#include "world/inventory.h"
#include "world/menu_services.h"
#include "world/object_actions.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {
namespace {

using test::WorldTest;
using test::kActor;
using test::kActorID;
using test::padded;

// Where the clock (Wekker) stands in the arrangements of Show and Hide: in
// the player's cell, left of the figure, so that composing the player
// again picks it up. Its 20 x 20 slot shows its figure in the middle ten
// pixels: the sprite's point kUnderPlayerSprite lies on it.
constexpr int kUnderPlayerX = WorldTest::kPlayerLeft + 5;
constexpr int kUnderPlayerY = 300;
constexpr int kSpriteTop = 456 - WorldTest::kCellHeight;
constexpr ui::ScreenPoint kUnderPlayerSprite{10, kUnderPlayerY + 10 - kSpriteTop};


// What an action leaves behind, as far as these tests look.
struct Outcome {
    std::vector<std::string> log;  // the action's own line left out
    std::vector<std::string> boxes;
    std::vector<std::string> sounds;
    std::int16_t inView = 0;
    std::string screen, root;
    std::vector<int> objects;  // Visible, Enabled, InInventory of each
    std::vector<std::int32_t> inventory;
    std::int32_t playerAnim = 0;
    Pixel underPlayer = 0;  // the player's picture where the clock may stand
    std::int32_t cursor = 0;
    std::int32_t cursorAtStrip = -1;  // as the strip window comes up
    std::string infoText;
    std::int16_t infoFadeIn = 0;
    bool stripShown = false;
    int stripPages = 0;
    int endKind = 0;
    std::int16_t inScript = 0;
    bool ticking = false;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "\n  log:";
    for (const auto& l : o.log) *out << "\n    " << l;
    *out << "\n  boxes:";
    for (const auto& b : o.boxes) *out << " [" << b << "]";
    *out << "\n  sounds:";
    for (const auto& s : o.sounds) *out << " " << s;
    *out << "\n  view " << o.inView << " screen " << o.screen << " root " << o.root << " objects";
    for (int v : o.objects) *out << " " << v;
    *out << "\n  inventory";
    for (auto id : o.inventory) *out << " " << id;
    *out << "\n  anim " << o.playerAnim << " under player " << std::hex << o.underPlayer << std::dec << " cursor "
         << o.cursor << " at strip " << o.cursorAtStrip << " info '" << o.infoText << "' fade " << o.infoFadeIn << " strip " << o.stripShown << "/"
         << o.stripPages << " end " << o.endKind << " script " << o.inScript << " ticking " << o.ticking;
}

class ExecuteActionTest : public test::PlayingTest {
public:
    using PlayingTest::inventory;
    using WorldTest::tick;
    using WorldTest::ui;

    // The level (started anew) with the actor.
    void start(int action, const std::string& data) {
        ui.reset();
        ASSERT_TRUE(startStill());
        ObjectRecord& actor = addObject(kActor, kActorID, "Actor");
        actor.Action = static_cast<std::uint8_t>(action);
        actor.ActionData = padded(data, 20);
        actor.NoAddToInventory = 1;
        logStart_ = logLines().size();
        soundStart_ = sound->calls.size();
        // The pointer that the strip window finds when it comes up (its
        // first resize starts the strip and sets its own).
        cursorAtStrip_ = -1;
        frmStrip.Resize = [this] {
            cursorAtStrip_ = GetMouseCursor();
            frmStrip.Form_Resize();
        };
    }
    ~ExecuteActionTest() override {
        frmStrip.Resize = [] { frmStrip.Form_Resize(); };
    }

    Outcome outcome() {
        Outcome o;
        for (const std::string& line : logFrom(logStart_)) {
            if (line.rfind("ActivateObject:", 0) == 0 && line.find("'Actor'") != std::string::npos) continue;
            if (line.rfind("ExecuteAction:", 0) == 0) continue;
            // A box's own line: the boxes are compared as they were shown.
            if (line.rfind(FormatLogLine(kMessageBoxLogPrefix, ""), 0) == 0) continue;
            o.log.push_back(line);
        }
        for (const auto& box : ui->messageBoxes()) o.boxes.push_back(box.title + ": " + box.text);
        o.sounds = soundCalls(soundStart_);
        o.inView = InViewScreen;
        o.screen = CurrentScreen.Background;
        o.root = RootScreen.Background;
        for (int i = 0; i < kObjectCount; ++i) {
            const ObjectRecord& obj = Objects[static_cast<std::size_t>(i)];
            o.objects.insert(o.objects.end(), {obj.Visible, obj.Enabled, obj.InInventory});
        }
        o.inventory = inventory();
        o.playerAnim = PlayerAnimType;
        o.underPlayer = frmGame.picPlayer.image()->pixel(kUnderPlayerSprite.x, kUnderPlayerSprite.y);
        o.cursor = GetMouseCursor();
        o.cursorAtStrip = cursorAtStrip_;
        o.infoText = PendingInfoText;
        o.infoFadeIn = InfoFadeIn;
        o.stripShown = stripWindow().isLoaded() && stripWindow().visible();
        o.stripPages = CurrentStripCount;
        o.endKind = GameEndKind;
        o.inScript = InScriptSeq;
        o.ticking = frmGame.tmrMSecs.enabled();
        return o;
    }

    // The log lines of the action itself.
    std::vector<std::string> ownLines() const {
        std::vector<std::string> out;
        for (const std::string& line : logFrom(logStart_)) {
            if (line.rfind("ExecuteAction:", 0) == 0) out.push_back(line);
        }
        return out;
    }

private:
    std::size_t logStart_ = 0;
    std::size_t soundStart_ = 0;
    std::int32_t cursorAtStrip_ = -1;
};

class ExecuteActionTest;

// The clock placed in the player's cell on the shown screen.
void clockUnderPlayer(bool visible) {
    for (ScreenRecord* s : {&Screens[0], &CurrentScreen}) {
        s->ObjectX[3] = kUnderPlayerX;
        s->ObjectY[3] = kUnderPlayerY;
    }
    ObjectRecord& clock = Objects[WorldTest::kWekker];
    clock.NoAddToInventory = 1;
    if (visible) {
        clock.Visible = 1;
        DrawObject(3, 0);
    }
    ExecuteActionTest::tick();  // the player composed over the scene as it is now
}

// One row: the action, its data, what is set up before it, and how the
// outcome by hand differs from the object's (nullptr: not at all). The
// difference is applied to the object's outcome; `before` is the outcome
// before the action.
struct Row {
    const char* what;
    int action;
    const char* data;
    std::function<void()> arrange;
    std::function<void(Outcome& object, const Outcome& before)> byHand;
};

void PrintTo(const Row& r, std::ostream* out) { *out << r.what; }

const char* const kActionNames[] = {"",        "View",      "AddInv", "Swap",    "Show",      "Hide",
                                    "StartScript", "JumpTo", "EndLevel", "EndGame", "ShowStrip", "Enable",
                                    "Disable", "RemoveInv", "ExitView"};

class EveryActionByHand : public ExecuteActionTest, public ::testing::WithParamInterface<Row> {};

TEST_P(EveryActionByHand, DiffersFromTheObjectsActionOnlyWhereItShould) {
    const Row& row = GetParam();
    start(row.action, row.data);
    if (row.arrange) row.arrange();
    ActivateObject(kActor);
    Outcome expected = outcome();

    start(row.action, row.data);
    if (row.arrange) row.arrange();
    const Outcome before = outcome();
    ExecuteAction(row.action, row.data);
    if (row.byHand) row.byHand(expected, before);
    EXPECT_EQ(outcome(), expected);
    EXPECT_EQ(ownLines(), std::vector<std::string>{FormatLogLine(
                              "ExecuteAction:", "Executing Action " + std::to_string(row.action) + " (" +
                                                    kActionNames[row.action] + ")")});
}

void keepThePlayer(Outcome& o, const Outcome& before) { o.underPlayer = before.underPlayer; }

const Row kRows[] = {
    {"1 View", 1, " view1.vfl ", nullptr, nullptr},
    {"1 View of an unknown name", 1, "NOPE.VFL", nullptr, nullptr},
    {"1 View inside a view screen", 1, "VIEW1.VFL", [] { ShowViewScreen(ViewScreens[0]); }, nullptr},
    {"2 AddInv", 2, "102.5", nullptr, nullptr},
    {"2 AddInv of a hot spot", 2, "103", nullptr, nullptr},
    {"3 Swap", 3, "", nullptr, nullptr},
    {"4 Show does not compose the player again", 4, "104", [] { clockUnderPlayer(false); }, keepThePlayer},
    {"4 Show raises", 4, "104", [] { Objects[WorldTest::kWekker].RaiseAction = 4; }, nullptr},
    {"5 Hide does not compose the player again", 5, "104", [] { clockUnderPlayer(true); }, keepThePlayer},
    {"5 Hide raises", 5, "101",
     [] {
         Objects[WorldTest::kLamp].RaiseAction = 5;
         Objects[WorldTest::kLamp].NoAddToInventory = 1;
     },
     nullptr},
    {"6 StartScript is refused", 6, "GESPREK.SCP",
     [] {
         ScriptFiles[0] = "GESPREK.SCP";
         ScriptCount = 1;
         ScriptLineCounts[0] = 1;
         Scripts[0][0].ObjText[0] = padded("SAY1", 300);
         Scripts[0][0].ActivateObject = -1;
         Scripts[0][0].ActivateTimedObject = -1;
     },
     [](Outcome& o, const Outcome& before) {
         o = before;
         o.boxes.push_back(
             "LaunchScriptSeq Error: ERROR: Action 'Start ScriptFile' cannot be activate using ExecuteAction !\n"
             "This action needs to be activate by an object.");
     }},
    {"7 JumpTo", 7, "tuin.scn", nullptr, nullptr},
    {"7 JumpTo of an unknown name", 7, "NERGENS.SCN", [] { ShowScreen(Screens[1], kTrue); }, nullptr},
    {"7 JumpTo from a view screen", 7, "TUIN.SCN", [] { ShowViewScreen(ViewScreens[0]); }, nullptr},
    {"8 EndLevel", 8, "", nullptr, nullptr},
    {"9 EndGame keeps the info line", 9, "", [] { SetInfoText("Lamp"); },
     [](Outcome& o, const Outcome& before) {
         o.infoText = before.infoText;
         o.infoFadeIn = before.infoFadeIn;
     }},
    {"9 EndGame in a view screen", 9, "",
     [] {
         ShowViewScreen(ViewScreens[0]);
         frmGame.tmrMSecs.setEnabled(true);
     },
     [](Outcome& o, const Outcome& before) {
         o.infoText = before.infoText;
         o.infoFadeIn = before.infoFadeIn;
     }},
    {"10 ShowStrip keeps the hourglass", 10, "VERHAAL.STR",
     [] {
         StripFiles[0] = "ENDDEEL.STR";
         StripFiles[1] = "VERHAAL.STR";
         StripCount = 2;
         StripFrameCounts[0] = 1;
         StripFrameCounts[1] = 2;
     },
     [](Outcome& o, const Outcome&) { o.cursorAtStrip = 2; }},
    {"11 Enable", 11, "104",
     [] {
         Objects[WorldTest::kWekker].Enabled = 0;
         Objects[WorldTest::kWekker].RaiseAction = 11;
         Objects[WorldTest::kWekker].NoAddToInventory = 1;
     },
     nullptr},
    {"12 Disable", 12, "101.9", nullptr, nullptr},
    {"13 RemoveInv", 13, "102",
     [] {
         AddInventory(102);
         AddInventory(101);
     },
     nullptr},
    {"14 ExitView plays no sound", 14, "", [] { ShowViewScreen(ViewScreens[0]); },
     [](Outcome& o, const Outcome&) {
         const auto terug = [](const std::string& s) { return s.find("TERUG.WAV") != std::string::npos; };
         o.log.erase(std::remove_if(o.log.begin(), o.log.end(), terug), o.log.end());
         // The sample's calls on channel 3.
         o.sounds.erase(std::remove_if(o.sounds.begin(), o.sounds.end(),
                                       [&](const std::string& s) {
                                           return terug(s) || s.find("(3,") != std::string::npos ||
                                                  s.find("(3)") != std::string::npos;
                                       }),
                        o.sounds.end());
     }},
    {"14 ExitView outside a view screen", 14, "", nullptr, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Actions, EveryActionByHand, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return "Action" + std::to_string(row.param.action) + "_" + std::to_string(row.index);
                         });

TEST_F(ExecuteActionTest, RunsWhateverTheStateOfTheGameAndWritesNoValues) {
    start(12, "101");
    showValueWindow(frmGame);
    frmData.lstItem.setListIndex(2);  // "Executing Action (action)"
    GameRunning = 0;
    ExecuteAction(12, "101");
    EXPECT_EQ(Objects[kLamp].Enabled, 0);
    EXPECT_EQ(frmData.lblValue.caption(), kValueNotFoundYet);
    EXPECT_EQ(ownLines().size(), 1u);
    GameRunning = kTrue;

    // The object's own activation writes the value.
    Objects[kActor].Action = 12;
    ActivateObject(kActor);
    EXPECT_EQ(frmData.lblValue.caption(), "12");
}

TEST_F(ExecuteActionTest, ActionsZeroAndFifteenOnDoNothingAtAll) {
    start(0, "");
    for (int action : {0, 15, 16, 255, -1}) ExecuteAction(action, "TUIN.SCN");
    EXPECT_TRUE(ownLines().empty());
    EXPECT_EQ(CurrentScreen.Background, "#SCREEN1.BMP");
    EXPECT_TRUE(ui->messageBoxes().empty());
}

TEST_F(ExecuteActionTest, DataThatNamesNoObjectIsSaidInABoxAndPlayGoesOn) {
    start(0, "");
    const struct {
        int action;
        const char* data;
        const char* error;
    } cases[] = {
        {2, "Kist", "Error 13: Type mismatch: 'Kist' is no ObjectID"},
        {4, "", "Error 13: Type mismatch: '' is no ObjectID"},
        {5, "3e10", "Error 6: Overflow: '3e10' is no ObjectID"},
        {11, "999", "Error 5: No object of this level has the ObjectID 999"},
        {12, "-1", "Error 5: No object of this level has the ObjectID -1"},
        {13, "777", "Error 5: No object of this level has the ObjectID 777"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const std::size_t boxes = ui->messageBoxes().size();
        ExecuteAction(c.action, c.data);
        // The error's line, then the box's, logged as it shows.
        const std::vector<std::string> lines = logFrom(0);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], FormatLogLine("ExecuteAction:", c.error));
        const std::string boxLine = FormatLogLine(kMessageBoxLogPrefix, "Showing Message Box 'ExecuteAction': ");
        EXPECT_EQ(lines.back().rfind(boxLine, 0), 0u);
        ASSERT_EQ(ui->messageBoxes().size(), boxes + 1);
        const ui::MessageBoxRecord& box = ui->messageBoxes().back();
        const std::string description = std::string(c.error).substr(std::string(c.error).find(": ") + 2);
        EXPECT_EQ(box.title, "ExecuteAction");
        EXPECT_EQ(box.style, 16);
        EXPECT_EQ(box.text, "The ExecuteAction Procedure produces an error:\n" + description +
                                "\n\nYou may continue normally.");
    }
    EXPECT_EQ(reportedSource(), "");
    EXPECT_EQ(GameRunning, kTrue);
    EXPECT_TRUE(inventory().empty());
}

TEST_F(ExecuteActionTest, WithNoErrHandleTheErrorGoesToTheCaller) {
    ui.reset();
    ASSERT_TRUE(startPlaying("-QFLOADER -NOKALYLOGO -NOERRHANDLE"));
    EXPECT_THROW(ExecuteAction(2, "Kist"), RuntimeError);
    EXPECT_TRUE(ui->messageBoxes().empty());
}

}  // namespace
}  // namespace qf
