/*
 * Tests ActivateObject, at first through a table with one row for each value of Action and then
 * through separate tests for the steps around it. Each row starts the level with an actor object
 * off the screens, runs its optional arrange step, activates the actor, checks the log line and
 * GameRunning, then runs its own check. ActionTest makes the protected helpers of PlayingTest and
 * WorldTest public, so that the table's free lambdas, which only receive an ActionTest&, can read
 * the inventory, the log, the scene and the sound calls. The separate tests cover the order of
 * link, timed object, effect and take, delayed timed objects, UseRaiseInfo, taking objects on and
 * off the screen, the cap on nested activations, fatal non-numeric data, and how JumpTo hands its
 * link over to the player's arrival.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/log.h"
#include "core/mouse_cursor.h"
#include "level/level_tables.h"
#include "level/sequence_state.h"
#include "menus/frm_credits.h"
#include "platform/ui/input.h"
#include "tests/world/playing_fixture.h"
#include "world/effects_speech.h"
#include "world/frm_game.h"
#include "world/inventory.h"
#include "world/menu_services.h"
#include "world/object_actions.h"
#include "world/object_events.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {
namespace {



using test::WorldTest;
using test::kActor;
using test::kActorID;
using test::padded;

// Adds to PlayingTest the actor setup and two log queries that are shared by the table rows and
// the separate tests.
class ActionTest : public test::PlayingTest {
public:
    // What the rows of the table read.
    using PlayingTest::inventory;
    using PlayingTest::logged;
    using WorldTest::scenePixel;
    using WorldTest::soundCalls;
    using WorldTest::ui;

    // The level running with the actor: an object off the screens that is
    // not taken into the inventory, with action `action` and its data.
    void startWithActor(int action, const std::string& data) {
        // ASSERT_TRUE in a void member returns only from this function, so a failed start skips
        // adding the actor and the test then fails on its checks.
        ASSERT_TRUE(startStill());
        ObjectRecord& actor = addObject(kActor, kActorID, "Actor");
        actor.Action = static_cast<std::uint8_t>(action);
        actor.ActionData = padded(data, 20);
        // NoAddToInventory keeps the actor out of the inventory after its activation, so a row
        // only sees what its own action does.
        actor.NoAddToInventory = 1;
    }

    static ObjectRecord& actor() { return Objects[kActor]; }

    // Requires exactly one matching line, so a second raise of the same object makes this false.
    bool raised(const std::string& name, int raiseAction) const {
        return logged("RaiseObject:", "Raising Object '" + name + "' using RaiseEvent " + std::to_string(raiseAction)) ==
               1;
    }
    bool activated(const std::string& name) const {
        // The line is used as a prefix without the action number, and rfind at position 0 is a
        // starts-with test, so any action number matches.
        const std::string line = FormatLogLine("ActivateObject:", "Activating Object '" + name + "' using Action");
        const std::vector<std::string> lines = logLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; });
    }
};

// One row of the table: what is set up besides the actor, and what holds
// after its activation.
struct ActionCase {
    const char* what;
    int action;
    const char* data;
    // Either step may be empty: arrange is called only when set, and check is always called.
    std::function<void(ActionTest&)> arrange;
    std::function<void(ActionTest&)> check;
};

// googletest prints a parameter through a PrintTo found next to its type, so failures name the row
// by its description.
void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.what; }

class EveryAction : public ActionTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(EveryAction, DoesWhatItsNumberSays) {
    const ActionCase& c = GetParam();
    startWithActor(c.action, c.data);
    if (c.arrange) c.arrange(*this);
    ActivateObject(kActor);
    // Exactly one activation line with the row's action number, so an action that activates the
    // actor again would fail here.
    EXPECT_EQ(logged("ActivateObject:", "Activating Object 'Actor' using Action " + std::to_string(c.action)), 1);
    // Only the end of the level stops it.
    EXPECT_EQ(GameRunning, c.action == 8 ? 0 : kTrue);
    c.check(*this);
}

// Data strings differ in case from the table entries, such as "view1.vfl", "gesprek.scp" and
// "Tuin.scn", and the rows still expect those entries to be found.
const ActionCase kActionCases[] = {
    {"0 does nothing", 0, "", nullptr,
     [](ActionTest& t) {
         EXPECT_TRUE(t.inventory().empty());
         // Action 0 leaves the inventory, the shown screen and the hidden Wekker as they were.
         EXPECT_EQ(CurrentScreen.Background, "#SCREEN1.BMP");
         EXPECT_EQ(Objects[WorldTest::kWekker].Visible, 0);
     }},
    {"1 View shows the view screen it names", 1, "view1.vfl", nullptr,
     [](ActionTest& t) {
         // The view screen becomes CurrentScreen while RootScreen keeps the screen it was opened
         // from.
         EXPECT_EQ(InViewScreen, kTrue);
         EXPECT_EQ(CurrentScreen.Background, "#VIEW1.BMP");
         EXPECT_EQ(RootScreen.Background, "#SCREEN1.BMP");
         EXPECT_EQ(t.logged("ShowViewScreen:", "Rendering ViewScreen..."), 1);
     }},
    {"1 View with a name that no view screen has does nothing", 1, "NOPE.VFL", nullptr,
     [](ActionTest& t) {
         // An unknown name neither enters a view screen nor logs the render line.
         EXPECT_EQ(InViewScreen, 0);
         EXPECT_EQ(t.logged("ShowViewScreen:", "Rendering ViewScreen..."), 0);
     }},
    {"1 View inside a view screen does nothing", 1, "VIEW1.VFL",
     [](ActionTest&) { ShowViewScreen(ViewScreens[0]); },
     [](ActionTest& t) { EXPECT_EQ(t.logged("ShowViewScreen:", "Rendering ViewScreen..."), 1); }},
    {"2 AddInv adds the object it names and takes it", 2, "102", nullptr,
     [](ActionTest& t) {
         // Kist, ID 102, is added and marked as carried, and the take animation, type 3, starts.
         EXPECT_EQ(t.inventory(), std::vector<std::int32_t>{102});
         EXPECT_EQ(Objects[WorldTest::kKist].InInventory, 1);
         EXPECT_EQ(PlayerAnimType, 3);
         EXPECT_EQ(t.logged("AddInventory:", "Adding Object 'Kist' to the Inventory"), 1);
     }},
    {"2 AddInv of a hot spot adds it without the take", 2, "103", nullptr,
     [](ActionTest& t) {
         // ID 103 is a hot spot: it is added, but the player stays in sequence 2.
         EXPECT_EQ(t.inventory(), std::vector<std::int32_t>{103});
         EXPECT_EQ(PlayerAnimType, 2);
     }},
    {"3 Swap says it is not available, and the link is followed", 3, "",
     [](ActionTest&) { Objects[kActor].ActivateObject = 102; },
     [](ActionTest& t) {
         // Exactly one message box, with style 16, after which the actor's link to Kist is still
         // activated.
         ASSERT_EQ(t.ui->messageBoxes().size(), 1u);
         const auto& box = t.ui->messageBoxes()[0];
         EXPECT_EQ(box.title, "RaiseObjectAction Error");
         EXPECT_EQ(box.text,
                   "ERROR: Action 'Swap with another object' is not available !\n"
                   "You can create the same effect with other objects and actions.\n"
                   "The current object will NOT be activated.");
         EXPECT_EQ(box.style, 16);
         EXPECT_TRUE(t.activated("Kist"));
     }},
    {"4 Show shows and draws the hidden object it names and raises it", 4, "104",
     [](ActionTest&) {
         Objects[WorldTest::kWekker].RaiseAction = 4;
         Objects[WorldTest::kWekker].NoAddToInventory = 1;
     },
     [](ActionTest& t) {
         // The hidden Wekker is made visible, drawn at (20, 410) in its frame 0, and raised with
         // its RaiseAction 4.
         EXPECT_EQ(Objects[WorldTest::kWekker].Visible, 1);
         EXPECT_EQ(t.scenePixel(20, 410), WorldTest::FrameColour(WorldTest::kWekker, 0));
         EXPECT_TRUE(t.raised("Wekker", 4));
     }},
    {"4 Show of a visible object draws nothing but raises it again", 4, "101",
     [](ActionTest&) {
         Objects[WorldTest::kLamp].RaiseAction = 4;
         Objects[WorldTest::kLamp].NoAddToInventory = 1;
     },
     [](ActionTest& t) {
         // An object that is already visible is still raised.
         EXPECT_EQ(Objects[WorldTest::kLamp].Visible, 1);
         EXPECT_TRUE(t.raised("Lamp", 4));
     }},
    {"5 Hide hides and erases the object it names and raises it", 5, "101",
     [](ActionTest&) {
         Objects[WorldTest::kLamp].RaiseAction = 5;
         Objects[WorldTest::kLamp].NoAddToInventory = 1;
     },
     [](ActionTest& t) {
         // The lamp is hidden and its area is redrawn from the background of screen 1.
         EXPECT_EQ(Objects[WorldTest::kLamp].Visible, 0);
         EXPECT_EQ(t.scenePixel(WorldTest::kLampX, WorldTest::kLampY), WorldTest::BackgroundPixel(1, WorldTest::kLampX, WorldTest::kLampY));
         EXPECT_TRUE(t.raised("Lamp", 5));
     }},
    {"5 Hide leaves a Visible other than 0 and 1 alone, and raises", 5, "101",
     [](ActionTest&) {
         Objects[WorldTest::kLamp].Visible = 2;
         Objects[WorldTest::kLamp].RaiseAction = 5;
         Objects[WorldTest::kLamp].NoAddToInventory = 1;
     },
     [](ActionTest& t) {
         // The raise still happens although the Visible value 2 is left alone.
         EXPECT_EQ(Objects[WorldTest::kLamp].Visible, 2);
         EXPECT_TRUE(t.raised("Lamp", 5));
     }},
    {"6 StartScript starts the conversation it names with this object", 6, "gesprek.scp",
     [](ActionTest&) {
         // The named script is the second entry, so the lookup has to search past index 0.
         ScriptFiles[0] = "ANDERS.SCP";
         ScriptFiles[1] = "GESPREK.SCP";
         ScriptCount = 2;
         ScriptLineCounts[1] = 1;
         Scripts[1][0].ObjText[0] = padded("SAY1", 300);
         Scripts[1][0].ActivateObject = -1;
         Scripts[1][0].ActivateTimedObject = -1;
     },
     [](ActionTest& t) {
         // The conversation runs script 1 with the actor as its partner.
         EXPECT_EQ(ScriptSeqScript, 1);
         EXPECT_EQ(ScriptSeqObject, kActor);
         EXPECT_EQ(InScriptSeq, kTrue);
         const std::vector<std::string> calls = t.soundCalls();
         // Channel 0 is turned down to -600 first, and -1000 is searched for only after that call,
         // so the order is checked.
         const auto down = std::find(calls.begin(), calls.end(), "setVolume(0,-600)");
         ASSERT_NE(down, calls.end());
         EXPECT_NE(std::find(down, calls.end(), "setVolume(0,-1000)"), calls.end());
     }},
    {"7 JumpTo shows the screen it names, and its link waits for the arrival", 7, "Tuin.scn",
     [](ActionTest&) { Objects[kActor].ActivateObject = 101; },
     [](ActionTest& t) {
         // The garden screen is shown and the link 101 is stored as ArrivalObject instead of being
         // activated at once.
         EXPECT_EQ(CurrentScreen.Background, "#SCREEN2.BMP");
         EXPECT_EQ(ArrivalObject, 101);
         EXPECT_FALSE(t.activated("Lamp"));
     }},
    {"7 JumpTo with a name that no screen has shows screen 0", 7, "NERGENS.SCN",
     [](ActionTest&) { ShowScreen(Screens[1], kTrue); },
     [](ActionTest&) { EXPECT_EQ(CurrentScreen.Background, "#SCREEN1.BMP"); }},
    {"8 EndLevel completes the part and nothing more of the activation runs", 8, "",
     [](ActionTest&) {
         // The actor is allowed into the inventory here so that a missing AddInventory line shows
         // the activation was cut short.
         Objects[kActor].ActivateObject = 102;
         Objects[kActor].NoAddToInventory = 0;
     },
     [](ActionTest& t) {
         // GameEndKind 2, the game form unloaded and the credits shown mark the end of the part.
         EXPECT_EQ(GameEndKind, 2);
         EXPECT_FALSE(t.activated("Kist"));
         EXPECT_EQ(t.logged("AddInventory:", "Adding Object 'Actor' to the Inventory"), 0);
         EXPECT_FALSE(frmGame.isLoaded());
         EXPECT_TRUE(frmCredits.visible());
     }},
    {"9 EndGame outside a view screen only clears the info line", 9, "",
     [](ActionTest&) {
         // Info text and both timers are set beforehand so the check can tell what EndGame
         // changes.
         SetInfoText("Lamp");
         frmGame.tmrMSecs.setEnabled(true);
         frmGame.tmrRandomizer.setEnabled(true);
     },
     [](ActionTest&) {
         // Only the info line is cleared; the cursor is 1 and both timers keep running.
         EXPECT_EQ(PendingInfoText, "");
         EXPECT_EQ(InfoFadeIn, 0);
         EXPECT_EQ(GetMouseCursor(), 1);
         EXPECT_TRUE(frmGame.tmrMSecs.enabled());
         EXPECT_TRUE(frmGame.tmrRandomizer.enabled());
     }},
    {"9 EndGame in a view screen stops the timers and keeps the scene", 9, "",
     [](ActionTest&) {
         // Inside a view screen the same action stops both timers and keeps the view's background
         // drawn.
         ShowViewScreen(ViewScreens[0]);
         frmGame.tmrMSecs.setEnabled(true);
         frmGame.tmrRandomizer.setEnabled(true);
     },
     [](ActionTest& t) {
         EXPECT_FALSE(frmGame.tmrMSecs.enabled());
         EXPECT_FALSE(frmGame.tmrRandomizer.enabled());
         EXPECT_EQ(CurrentScreen.Background, "#VIEW1.BMP");
         EXPECT_EQ(t.scenePixel(5, 5), WorldTest::BackgroundPixel(3, 5, 5));
         EXPECT_EQ(GetMouseCursor(), 1);
     }},
    {"10 ShowStrip plays the strip it names modeless", 10, "VERHAAL.STR",
     [](ActionTest&) {
         // The strip to play is the second entry of two, each page with one text.
         StripFiles[0] = "ENDDEEL.STR";
         StripFiles[1] = "VERHAAL.STR";
         StripCount = 2;
         StripFrameCounts[1] = 2;
         for (int p = 0; p < 2; ++p) {
             StripFrame& page = Strips[1][static_cast<std::size_t>(p)];
             page.Texts = 1;
             page.TalkText[0] = "Bladzijde " + std::to_string(p + 1);
             page.TalkTop[0] = 20;
         }
     },
     [](ActionTest&) {
         // The two pages are copied into CurrentStrip and the strip window is loaded and shown.
         EXPECT_EQ(CurrentStripCount, 2);
         EXPECT_EQ(CurrentStrip[1].TalkText[0], "Bladzijde 2");
         EXPECT_TRUE(stripWindow().isLoaded());
         EXPECT_TRUE(stripWindow().visible());
     }},
    {"11 Enable enables the object it names and raises it", 11, "104",
     [](ActionTest&) {
         // Wekker starts disabled so that Enable has a change to make, and its RaiseAction 11
         // appears in the raise line.
         Objects[WorldTest::kWekker].Enabled = 0;
         Objects[WorldTest::kWekker].RaiseAction = 11;
     },
     [](ActionTest& t) {
         EXPECT_EQ(Objects[WorldTest::kWekker].Enabled, 1);
         EXPECT_TRUE(t.raised("Wekker", 11));
     }},
    {"12 Disable disables the object it names", 12, "101.9", nullptr,
     [](ActionTest&) { EXPECT_EQ(Objects[WorldTest::kLamp].Enabled, 0); }},
    {"13 RemoveInv takes the object it names out of the inventory", 13, "102",
     [](ActionTest&) {
         // Two items are carried so that the check shows only the named one leaves.
         AddInventory(102);
         AddInventory(101);
     },
     [](ActionTest& t) {
         EXPECT_EQ(t.inventory(), std::vector<std::int32_t>{101});
         EXPECT_EQ(Objects[WorldTest::kKist].InInventory, 0);
         EXPECT_EQ(t.logged("RemoveFromInventory:", "Removing Object 'Kist' from the Inventory"), 1);
     }},
    {"14 ExitView closes the view screen with its sound", 14, "",
     [](ActionTest&) { ShowViewScreen(ViewScreens[0]); },
     [](ActionTest& t) {
         // Leaving the view screen restores screen 1 and loads TERUG.WAV on channel 3.
         EXPECT_EQ(InViewScreen, 0);
         EXPECT_EQ(CurrentScreen.Background, "#SCREEN1.BMP");
         const std::vector<std::string> calls = t.soundCalls();
         EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
             return c.rfind("loadChannel(3,", 0) == 0 && c.find("TERUG.WAV") != std::string::npos;
         }));
     }},
    {"14 ExitView of a hidden object closes the view screen silently", 14, "",
     [](ActionTest&) {
         // A hidden actor closes the view screen without any TERUG.WAV call.
         ShowViewScreen(ViewScreens[0]);
         Objects[kActor].Visible = 0;
     },
     [](ActionTest& t) {
         EXPECT_EQ(InViewScreen, 0);
         const std::vector<std::string> calls = t.soundCalls();
         EXPECT_FALSE(std::any_of(calls.begin(), calls.end(),
                                  [](const std::string& c) { return c.find("TERUG.WAV") != std::string::npos; }));
     }},
    {"14 ExitView outside a view screen does nothing", 14, "", nullptr,
     [](ActionTest& t) { EXPECT_EQ(t.logged("ExitViewScreen:", "Leaving current ViewScreen"), 0); }},
    {"15 LoadScreen loads the pictures of the screen it names, drawing nothing", 15, "TUIN.SCN", nullptr,
     [](ActionTest&) {
         // The garden's Hek gets its graphics loaded while screen 1 stays shown.
         EXPECT_EQ(Objects[WorldTest::kHek].GraphicsLoaded, kTrue);
         EXPECT_EQ(CurrentScreen.Background, "#SCREEN1.BMP");
     }},
    {"16 and above do nothing", 16, "", nullptr, [](ActionTest& t) { EXPECT_TRUE(t.inventory().empty()); }},
};

// The descriptions contain spaces and cannot be test names, so each name is built from the action
// number and the row index, which keeps rows of the same action apart.
INSTANTIATE_TEST_SUITE_P(Actions, EveryAction, ::testing::ValuesIn(kActionCases),
                         [](const ::testing::TestParamInfo<ActionCase>& row) {
                             return "Action" + std::to_string(row.param.action) + "_" + std::to_string(row.index);
                         });

// Only lines with the three prefixes are kept, in log order, so the expected list fixes the order:
// the actor, its link, its timed object, its effect, then its take.
TEST_F(ActionTest, TheLinkTheTimedObjectTheEffectAndTheTakeFollowTheActionInThisOrder) {
    startWithActor(0, "");
    registerSpeech("ACTORLINE", 500);
    ObjectRecord& a = actor();
    a.ActivateObject = 102;          // Kist, activated at once
    a.ActivateTimedObject = 104;     // Wekker, at once too
    a.Effect = 2;                    // a spoken line on activation
    a.EffectData = padded("ACTORLINE", 100);
    a.NoAddToInventory = 0;
    Objects[WorldTest::kKist].NoAddToInventory = 1;
    Objects[WorldTest::kWekker].NoAddToInventory = 1;
    // Only the lines written by this activation are examined.
    const std::size_t before = logLines().size();
    ActivateObject(kActor);
    std::vector<std::string> order;
    for (const std::string& line : logFrom(before)) {
        for (const char* prefix : {"ActivateObject:", "EffectObject:", "AddInventory:"}) {
            if (line.rfind(prefix, 0) == 0) order.push_back(line);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{
                         FormatLogLine("ActivateObject:", "Activating Object 'Actor' using Action 0"),
                         FormatLogLine("ActivateObject:", "Activating Object 'Kist' using Action 0"),
                         FormatLogLine("ActivateObject:", "Activating Object 'Wekker' using Action 0"),
                         FormatLogLine("EffectObject:", "Raising Effect of Object 'Actor' using Effect 2"),
                         FormatLogLine("AddInventory:", "Adding Object 'Actor' to the Inventory"),
                     }));
    EXPECT_EQ(inventory(), std::vector<std::int32_t>{kActorID});
    // The take also hides the actor.
    EXPECT_EQ(a.Visible, 0);
    EXPECT_EQ(PlayerAnimType, 3);  // the take replaced the talk of the line
}

TEST_F(ActionTest, ATimedObjectWithADelayIsActivatedByTheMainTick) {
    startWithActor(0, "");
    actor().ActivateTimedObject = 104;
    // ActivateTime 3 becomes ActivateCount 3, which the main tick counts down before activating
    // Wekker on the third tick.
    actor().ActivateTime = 3;
    ActivateObject(kActor);
    EXPECT_EQ(actor().ActivateCount, 3);
    tick(2);
    EXPECT_FALSE(activated("Wekker"));
    tick();
    EXPECT_TRUE(activated("Wekker"));
}

TEST_F(ActionTest, ALinkWithUseRaiseInfoIsRaisedAndADisabledObjectDoesNothing) {
    startWithActor(0, "");
    actor().ActivateObject = 102;
    // With UseRaiseInfo the link is raised with its own RaiseAction 6.
    actor().UseRaiseInfo = 1;
    Objects[WorldTest::kKist].RaiseAction = 6;
    ActivateObject(kActor);
    EXPECT_TRUE(raised("Kist", 6));

    // Disabled: not a line of the log.
    const std::size_t before = logLines().size();
    // A disabled actor writes no log line at all, not even a refusal.
    actor().Enabled = 0;
    ActivateObject(kActor);
    EXPECT_TRUE(logFrom(before).empty());
}

TEST_F(ActionTest, TakingAnObjectOfTheScreenErasesItAndAnObjectElsewhereIsOnlyAdded) {
    startWithActor(0, "");
    ObjectRecord& lamp = Objects[kLamp];
    lamp.NoAddToInventory = 0;
    // The lamp is on the shown screen, so taking it erases it to the background and plays the take
    // animation.
    ActivateObject(kLamp);
    EXPECT_EQ(lamp.Visible, 0);
    EXPECT_EQ(scenePixel(kLampX, kLampY), BackgroundPixel(1, kLampX, kLampY));
    EXPECT_EQ(PlayerAnimType, 3);
    EXPECT_EQ(lamp.InInventory, 1);

    actor().NoAddToInventory = 0;
    actor().InvAtInv = 1;  // uncounted: no take animation
    // The player stands in sequence 2 beforehand, so an unchanged type shows that no take was
    // played.
    PlayerAnimation(2, 0, 0, -1);
    ActivateObject(kActor);
    // Kist is not added here; 101 is the lamp taken above, followed by the actor.
    EXPECT_EQ(inventory(), (std::vector<std::int32_t>{101, kActorID}));
    EXPECT_EQ(PlayerAnimType, 2);
}

TEST_F(ActionTest, LinksThatLeadRoundInACircleEndWithALogLine) {
    startWithActor(0, "");
    actor().ActivateObject = 102;
    // Actor links to Kist and Kist back to the actor, so each activation nests one level deeper.
    Objects[kKist].ActivateObject = kActorID;
    Objects[kKist].NoAddToInventory = 1;
    ActivateObject(kActor);
    const std::string refused =
        "Not activating Object 'Actor': more than 200 activations nested, its links lead round in a circle";
    const std::string refusedKist =
        "Not activating Object 'Kist': more than 200 activations nested, its links lead round in a circle";
    // The chain ends with exactly one refusal, for whichever object reached the limit, after
    // kMaxActivationDepth activations in total, and the game keeps running.
    EXPECT_EQ(logged("ActivateObject:", refused) + logged("ActivateObject:", refusedKist), 1);
    EXPECT_EQ(logged("ActivateObject:", "Activating Object 'Actor' using Action 0") +
                  logged("ActivateObject:", "Activating Object 'Kist' using Action 0"),
              kMaxActivationDepth);
    EXPECT_EQ(GameRunning, kTrue);

    // The next activation starts afresh.
    Objects[kKist].ActivateObject = -1;
    ActivateObject(kActor);
    EXPECT_EQ(logged("ActivateObject:", refused) + logged("ActivateObject:", refusedKist), 1);
}

TEST_F(ActionTest, ActionDataThatIsNoNumberIsFatal) {
    // Action 4 expects an object number, and "Wekker" is not a number.
    startWithActor(4, "Wekker");
    // The activation exits with code 1 and reports ActivateObject as its source.
    EXPECT_EQ(exitCodeOf([] { ActivateObject(kActor); }), 1);
    EXPECT_EQ(reportedSource(), "proQuillory:ActivateObject");
}

TEST_F(ActionTest, JumpToFromAViewScreenComposesThePlayerWhoseStepRaisesTheArrivalMarker) {
    startWithActor(7, "TUIN.SCN");
    // Lamp's RaiseAction 12 makes its raise visible in the log when the player arrives.
    actor().ActivateObject = 101;  // the lamp stands in slot 1 of the garden
    Objects[kLamp].RaiseAction = 12;
    Objects[kLamp].NoAddToInventory = 1;
    // Jumping from a view screen first leaves the view, then shows the garden.
    ShowViewScreen(ViewScreens[0]);
    ActivateObject(kActor);
    EXPECT_EQ(InViewScreen, 0);
    EXPECT_EQ(CurrentScreen.Background, "#SCREEN2.BMP");
    // The link is not activated; the step that composed the player found it
    // on the new screen and raised it.
    EXPECT_TRUE(raised("Lamp", 12));
    // The composing step has already raised the lamp, so ArrivalObject is cleared to 0.
    EXPECT_EQ(ArrivalObject, 0);

    // From the screen itself the link waits for the player's next step.
    ShowScreen(Screens[0], kTrue);
    ActivateObject(kActor);
    // Jumping from a normal screen leaves the link waiting until the next tick raises the lamp a
    // second time and clears ArrivalObject.
    EXPECT_EQ(ArrivalObject, 101);
    tick();
    EXPECT_EQ(logged("RaiseObject:", "Raising Object 'Lamp' using RaiseEvent 12"), 2);
    EXPECT_EQ(ArrivalObject, 0);
}

}  // namespace
}  // namespace qf
