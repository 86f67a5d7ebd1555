#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/mouse_cursor.h"
#include "core/startup.h"
#include "level/level_tables.h"
#include "level/sequence_state.h"
#include "platform/runtime/random_source.h"
#include "tests/world/playing_fixture.h"
#include "world/effects_speech.h"
#include "world/frm_game.h"
#include "world/inventory.h"
#include "world/object_events.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {
namespace {

// Two items to use, after the fixture's objects.
constexpr int kKaart = test::WorldTest::kObjectCount;
constexpr int kMunt = kKaart + 1;

class SceneInputTest : public test::PlayingTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(startPlaying());
        frmGame.tmrRandomizer.setEnabled(false);
        addObject(kKaart, 80, "Kaart").NoAddToInventory = 1;
        addObject(kMunt, 81, "Munt").NoAddToInventory = 1;
        for (ObjectRecord* o : {&Objects[kLamp], &Objects[kKist], &Objects[kSpot]}) o->NoAddToInventory = 1;
    }

    bool raised(const std::string& name) const {
        return logged("RaiseObject:", "Raising Object '" + name + "' using RaiseEvent " +
                                          std::to_string(Objects[kKist].RaiseAction)) > 0;
    }
    bool effectRan(const std::string& name, int effect) const {
        return logged("EffectObject:", "Raising Effect of Object '" + name + "' using Effect " +
                                           std::to_string(effect)) > 0;
    }
    // A point inside the chest's slot (450, 300, 80 x 60), beside the
    // player's figure when the player stands in front of the chest.
    static constexpr int kKistX = 522;
    static constexpr int kKistY = 330;
};

TEST_F(SceneInputTest, ThePointedObjectIsTheVisibleOneInTheHighestSlot) {
    FrmGame& g = frmGame;
    EXPECT_EQ(g.GetPointedObject(kKistX, kKistY), 1);
    EXPECT_EQ(g.GetPointedObject(530, 360), 1);  // the far edges still hit
    EXPECT_EQ(g.GetPointedObject(531, 360), -1);
    EXPECT_EQ(g.GetPointedObject(625, 75), 2);  // a hot spot is hit like any object
    EXPECT_EQ(g.GetPointedObject(15, 405), -1);  // the hidden alarm clock is not
    // The alarm clock moved over the chest: the higher slot wins while it
    // is visible, the chest while it is hidden.
    CurrentScreen.ObjectX[3] = 460;
    CurrentScreen.ObjectY[3] = 310;
    EXPECT_EQ(g.GetPointedObject(470, 320), 1);
    Objects[kWekker].Visible = 1;
    EXPECT_EQ(g.GetPointedObject(470, 320), 3);
}

TEST_F(SceneInputTest, AFloorClickWalksThereAndWithItemsSelectedOnlyDeselects) {
    clickScene(300, 480);
    EXPECT_EQ(WalkTargetX, 245);  // 300 - 55
    EXPECT_EQ(PlayerAnimType, 0);
    EXPECT_EQ(PlayerDirection, 0);
    EXPECT_EQ(PendingEventType, 0);
    runUntilIdle();
    EXPECT_EQ(frmGame.picPlayer.left(), 245);
    clickScene(245 + 55, 480);  // where it stands: it faces left
    EXPECT_EQ(PlayerDirection, kTrue);
    runUntilIdle();

    AddInventory(80);
    clickSlot(1);
    clickScene(600, 480);
    EXPECT_TRUE(Selections.empty());
    EXPECT_EQ(WalkTargetX, 0);
    EXPECT_EQ(PlayerAnimType, 2);
}

TEST_F(SceneInputTest, AClickWithAnotherButtonOnlyDeselects) {
    AddInventory(80);
    clickSlot(1);
    Objects[kKist].RaiseAction = 2;
    const std::size_t sounds = sound->calls.size();
    clickScene(kKistX, kKistY, 2);
    EXPECT_TRUE(Selections.empty());
    EXPECT_FALSE(raised("Kist"));
    const std::vector<std::string> calls = soundCalls(sounds);
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.find("F_QF9INVNTRY.WAV.TMP") != std::string::npos; }));
}

TEST_F(SceneInputTest, AClickEffectRunsAtOnceOrAfterAWalkByWalkTo) {
    ObjectRecord& kist = Objects[kKist];
    kist.Effect = 4;
    kist.EffectData = "SAY1" + std::string(96, ' ');
    const std::string effectLine = "Raising Effect of Object 'Kist' using Effect 4";
    for (const std::uint8_t walkTo : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(static_cast<int>(walkTo));
        kist.WalkTo = walkTo;
        const int effects = logged("EffectObject:", effectLine);
        clickScene(kKistX, kKistY);
        const bool walks = walkTo == 2 || walkTo >= 4;
        EXPECT_EQ(PendingEventType, walks ? kEventEffect : kEventNone);
        EXPECT_EQ(logged("EffectObject:", effectLine) - effects, walks ? 0 : 1);
        EXPECT_EQ(WalkTargetX, walks ? 435 : 0);  // centred: 450 + 40 - 55
        runUntilIdle();
        EXPECT_EQ(logged("EffectObject:", effectLine) - effects, 1);
        EXPECT_FALSE(raised("Kist"));  // RaiseAction 0: a click does not raise it
    }
}

TEST_F(SceneInputTest, AClickRaisesAnObjectOfRaiseAction1AndRunsItsClickEffectToo) {
    ObjectRecord& kist = Objects[kKist];
    kist.RaiseAction = 1;
    kist.Effect = 4;
    kist.EffectData = "SAY1" + std::string(96, ' ');
    clickScene(kKistX, kKistY);
    EXPECT_TRUE(raised("Kist"));
    EXPECT_EQ(logged("ActivateObject:", "Activating Object 'Kist' using Action 0"), 1);
    EXPECT_TRUE(effectRan("Kist", 4));

    // Without a click effect only the raise.
    kist.Effect = 5;
    clickScene(kKistX, kKistY);
    EXPECT_EQ(logged("ActivateObject:", "Activating Object 'Kist' using Action 0"), 2);
}

TEST_F(SceneInputTest, ItemsUsedOnAnObjectThatTakesNoneGetARemarkAtOnceOrAfterAWalk) {
    ScopedRandomSource random(std::make_unique<FixedRandomSource>(std::vector{0.0}));
    ObjectRecord& kist = Objects[kKist];
    kist.RaiseAction = 5;
    AddInventory(80);
    const std::string failed = "Completing RaiseEvent of Object 'Kist'";
    for (const std::uint8_t walkTo : {0, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(static_cast<int>(walkTo));
        kist.WalkTo = walkTo;
        const int failures = logged("RaiseObjectInvComp:", failed);
        clickSlot(1);
        clickScene(kKistX, kKistY);
        const bool walks = walkTo == 3 || walkTo >= 5;
        EXPECT_EQ(Selections.empty(), !walks);  // a walk keeps the selection until its end
        EXPECT_EQ(frmGame.tmrSpeech.enabled(), !walks);
        runUntilIdle();
        // After the walk the failed completion says the remark.
        EXPECT_TRUE(Selections.empty());
        EXPECT_EQ(logged("RaiseObjectInvComp:", failed) - failures, walks ? 1 : 0);
        EXPECT_FALSE(raised("Kist"));
    }
}

TEST_F(SceneInputTest, ItemsUsedOnAnObjectThatTakesThemRaiseIt) {
    ObjectRecord& kist = Objects[kKist];
    kist.RaiseAction = 2;
    kist.RaiseDatas = 1;
    kist.RaiseData[0] = 80;
    AddInventory(80);
    clickSlot(1);
    clickScene(kKistX, kKistY);
    EXPECT_TRUE(raised("Kist"));
    EXPECT_EQ(logged("ActivateObject:", "Activating Object 'Kist' using Action 0"), 1);
    EXPECT_TRUE(Selections.empty());
}

TEST_F(SceneInputTest, AClickWhereThePlayerIsTransparentReachesTheObjectBehind) {
    ObjectRecord& kist = Objects[kKist];
    kist.RaiseAction = 1;
    frmGame.picPlayer.setLeft(460);
    tick();
    const int left = static_cast<int>(frmGame.picPlayer.left());
    ASSERT_EQ(left, 460);
    // Beside the figure (its columns 30 to 79): transparent, over the chest.
    clickAt(kSceneLeft + left + 5, kSceneTop + kKistY);
    EXPECT_TRUE(raised("Kist"));

    // On the figure: the player's own click, which with nothing selected
    // does nothing.
    const std::size_t before = logLines().size();
    clickAt(kSceneLeft + left + 50, kSceneTop + kKistY);
    EXPECT_TRUE(logFrom(before).empty());
}

TEST_F(SceneInputTest, OneItemUsedOnThePlayerShowsItsCloseUpOrSaysItsText) {
    registerSpeech("KAARTTEKST", 400);
    ObjectRecord& kaart = Objects[kKaart];
    ObjectRecord& munt = Objects[kMunt];
    kaart.ViewObjectFile = std::string("  view1.vfl") + std::string(9, ' ');
    munt.ViewObjectText = "KAARTTEKST" + std::string(90, ' ');
    AddInventory(80);
    AddInventory(81);
    const int playerX = kSceneLeft + static_cast<int>(frmGame.picPlayer.left()) + 50;
    const int playerY = kSceneTop + static_cast<int>(frmGame.picPlayer.top()) + 150;

    // A close-up without a text: no sound, the view opens, the item is
    // deselected.
    clickSlot(1);
    const std::size_t sounds = sound->calls.size();
    clickAt(playerX, playerY);
    EXPECT_EQ(InViewScreen, kTrue);
    EXPECT_EQ(CurrentScreen.Background, "#VIEW1.BMP");
    EXPECT_TRUE(Selections.empty());
    const std::vector<std::string> calls = soundCalls(sounds);
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                             [](const std::string& c) { return c.rfind("loadChannel(3,", 0) == 0; }));
    ExitViewScreen();

    // No close-up but a text: the text is spoken.
    clickSlot(2);
    clickAt(playerX, playerY);
    EXPECT_TRUE(frmGame.tmrSpeech.enabled());
    EXPECT_EQ(frmGame.tmrSpeech.interval(), 480);
    EXPECT_TRUE(Selections.empty());
    runUntilIdle();

    // Two items: a remark that there is nothing to see.
    ScopedRandomSource random(std::make_unique<FixedRandomSource>(std::vector{0.0}));
    clickSlot(1);
    clickSlot(2, 2);
    clickAt(playerX, playerY);
    EXPECT_EQ(frmGame.tmrSpeech.interval(), kRemarkMs + 80);  // NOVIEW1
    EXPECT_TRUE(Selections.empty());
}

TEST_F(SceneInputTest, MovesNameTheObjectAndSetItsCursor) {
    FrmGame& g = frmGame;
    Objects[kKist].ObjectName = "Kist#2";
    Objects[kKist].MousePointer = 9;
    SetMouseCursor(1);
    g.lblText.setCaption("");
    ui->moveMouse(kSceneLeft + kKistX, kSceneTop + kKistY);
    EXPECT_EQ(PendingInfoText, "Kist");
    EXPECT_EQ(GetMouseCursor(), 9);

    // 255 keeps the cursor; with an item selected the cursor is 10.
    Objects[kLamp].MousePointer = 255;
    ui->moveMouse(kSceneLeft + 130, kSceneTop + 125);
    EXPECT_EQ(GetMouseCursor(), 9);
    AddInventory(80);
    Selections.add("Idx1");
    ui->moveMouse(kSceneLeft + 131, kSceneTop + 125);
    EXPECT_EQ(GetMouseCursor(), 10);

    // Off every object: the arrow and an empty info line.
    g.lblText.setCaption("Lamp");
    ui->moveMouse(kSceneLeft + 300, kSceneTop + 20);
    EXPECT_EQ(GetMouseCursor(), 1);
    EXPECT_EQ(PendingInfoText, "");

    // Over the player's figure: the character's name of this part.
    GameSequence = 4;
    const int playerX = kSceneLeft + static_cast<int>(g.picPlayer.left()) + 50;
    const int playerY = kSceneTop + static_cast<int>(g.picPlayer.top()) + 150;
    ui->moveMouse(playerX, playerY);
    EXPECT_EQ(PendingInfoText, CharacterNames[4]);
    EXPECT_EQ(GetMouseCursor(), 8);
}

}  // namespace
}  // namespace qf
