#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/level_tables.h"
#include "tests/world/playing_fixture.h"
#include "world/effects_speech.h"
#include "world/frm_game.h"
#include "world/inventory.h"
#include "world/world_state.h"

namespace qf {
namespace {

// Items 1 to 24 at the indexes after the fixture's objects, ObjectID 10 + n.
constexpr int kFirstItem = test::WorldTest::kObjectCount;
constexpr int kItems = 24;
std::int32_t itemID(int n) { return 10 + n; }

class InventoryTest : public test::PlayingTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(startStill());
        for (int n = 1; n <= kItems; ++n) {
            addObject(kFirstItem + n - 1, itemID(n), "Ding " + std::to_string(n) + "#" + std::to_string(n));
        }
    }

    static ObjectRecord& item(int n) { return Objects[static_cast<std::size_t>(kFirstItem + n - 1)]; }

    static void addItems(int count) {
        for (int n = 1; n <= count; ++n) AddInventory(itemID(n));
    }

    static float rowLeft() { return frmGame.picList.left(); }
    static float rowWidth() { return frmGame.picList.width(); }
    static bool leftArrow() { return frmGame.btnInvLeft.enabled(); }
    static bool rightArrow() { return frmGame.btnInvRight.enabled(); }

    // A pixel of the row's persistent image.
    static Pixel rowPixel(int x, int y) { return frmGame.picList.image()->pixel(x, y); }
    // What slot n shows: its tile's corner and its icon.
    static bool showsSlot(int n, std::int32_t id, bool selected) {
        const int x = (n - 1) * 50;
        return rowPixel(x + 1, 1) == (selected ? kSelectedTileColour : kTileColour) &&
               rowPixel(x + 5, 5) == IconColour(id) && rowPixel(x + 44, 44) == IconColour(id) &&
               rowPixel(x + 46, 46) == (selected ? kSelectedTileColour : kTileColour);
    }
};

TEST_F(InventoryTest, TheFirstItemShowsTheRowWithItsSlot) {
    AddInventory(itemID(1));
    EXPECT_EQ(inventory(), std::vector<std::int32_t>{itemID(1)});
    EXPECT_EQ(item(1).InInventory, 1);
    EXPECT_TRUE(frmGame.picList.visible());
    EXPECT_EQ(rowWidth(), 50);
    EXPECT_TRUE(frmGame.btnDeselect.enabled());
    EXPECT_FALSE(leftArrow() || rightArrow());
    EXPECT_TRUE(showsSlot(1, itemID(1), false));
    // On the screen: the bar at (50, 0).
    EXPECT_EQ(ui->pixel(50 + 20, 20), IconColour(itemID(1)));
    EXPECT_EQ(logged("AddInventory:", "Adding Object 'Ding 1#1' to the Inventory"), 1);
}

TEST_F(InventoryTest, UncountedItemsAreCarriedButNeverDrawnAndStayBehindTheDrawnOnes) {
    item(4).InvAtInv = 1;
    item(5).InvAtInv = 1;
    AddInventory(itemID(4));  // to an empty inventory: nothing to show
    EXPECT_FALSE(frmGame.picList.visible());
    EXPECT_FALSE(frmGame.btnDeselect.enabled());
    AddInventory(itemID(5));
    addItems(3);
    // Drawn entries first in the order added; the uncounted behind them,
    // the newest first.
    EXPECT_EQ(inventory(), (std::vector<std::int32_t>{itemID(1), itemID(2), itemID(3), itemID(5), itemID(4)}));
    EXPECT_EQ(drawnInventoryCount(), 3);
    EXPECT_EQ(rowWidth(), 150);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(showsSlot(n, itemID(n), false)) << n;
}

TEST_F(InventoryTest, MoreItemsThanTheBarHoldsScrollByFiveSlots) {
    addItems(15);
    EXPECT_EQ(rowWidth(), 750);
    EXPECT_EQ(rowLeft(), 0);  // the new slot lies off the bar
    EXPECT_FALSE(leftArrow());
    EXPECT_TRUE(rightArrow());

    // Right: target -250, but the row's end stops at the bar's: -50.
    const std::int64_t start = ui->now();
    frmGame.btnInvRight_Click();
    EXPECT_EQ(ui->now() - start, 3 * 15);  // slid through 0, -25, -50
    EXPECT_EQ(rowLeft(), -50);
    EXPECT_TRUE(leftArrow());
    EXPECT_FALSE(rightArrow());
    EXPECT_EQ(ui->pixel(50 + 700 - 25, 25), IconColour(itemID(15)));

    // Left again by a click on the arrow: back to 0.
    clickAt(static_cast<int>(frmGame.btnInvLeft.left()) + 16, 26);
    EXPECT_EQ(rowLeft(), 0);
    EXPECT_FALSE(leftArrow());
    EXPECT_TRUE(rightArrow());
    const std::vector<std::string> calls = soundCalls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.find("F_QF9SCROLL.WAV.TMP") != std::string::npos; }),
              2);

    // Twenty: the end of the row after 0, -250, -300.
    for (int n = 16; n <= 20; ++n) AddInventory(itemID(n));
    for (int i = 0; i < 3; ++i) frmGame.btnInvRight_Click();
    EXPECT_EQ(rowLeft(), -300);
    EXPECT_FALSE(rightArrow());
}

TEST_F(InventoryTest, RemovingAnItemClosesTheGapAtTheRightEnd) {
    addItems(20);
    frmGame.btnInvRight_Click();
    frmGame.btnInvRight_Click();
    ASSERT_EQ(rowLeft(), -300);
    RemoveFromInventory(itemID(7));
    EXPECT_EQ(rowWidth(), 950);
    EXPECT_EQ(rowLeft(), -250);
    EXPECT_TRUE(leftArrow());
    EXPECT_FALSE(rightArrow());
    EXPECT_EQ(item(7).InInventory, 0);
    EXPECT_TRUE(showsSlot(7, itemID(8), false));  // the slots behind it moved up

    for (int n = 1; n <= 5; ++n) RemoveFromInventory(itemID(n));
    EXPECT_EQ(drawnInventoryCount(), 14);
    EXPECT_EQ(rowLeft(), 0);
    EXPECT_FALSE(leftArrow() || rightArrow());

    // Removing what is not carried changes nothing but logs and clears the
    // flag; the last item gone hides the row.
    RemoveFromInventory(itemID(1));
    EXPECT_EQ(drawnInventoryCount(), 14);
    EXPECT_EQ(logged("RemoveFromInventory:", "Removing Object 'Ding 1#1' from the Inventory"), 2);
    RemoveFromInventory(itemID(6));
    for (int n = 8; n <= 20; ++n) RemoveFromInventory(itemID(n));
    EXPECT_TRUE(inventory().empty());
    EXPECT_FALSE(frmGame.picList.visible());
    EXPECT_FALSE(frmGame.btnDeselect.enabled() || leftArrow() || rightArrow());
}

TEST_F(InventoryTest, TheSameObjectTwiceIsTwoSlotsAndLeavesOneAtATime) {
    addItems(2);
    AddInventory(itemID(1));
    EXPECT_EQ(inventory(), (std::vector<std::int32_t>{itemID(1), itemID(2), itemID(1)}));
    RemoveFromInventory(itemID(1));
    EXPECT_EQ(inventory(), (std::vector<std::int32_t>{itemID(2), itemID(1)}));
    EXPECT_EQ(item(1).InInventory, 0);  // although one slot remains
    EXPECT_TRUE(showsSlot(2, itemID(1), false));
}

TEST_F(InventoryTest, LeftClicksSelectOneSlotAndRightClicksToggleOne) {
    addItems(4);
    const struct {
        int slot, button;
        std::vector<std::int32_t> selected;
    } clicks[] = {
        {1, 1, {1}}, {2, 2, {1, 2}}, {2, 1, {2}},  // a left click on 2 with 1 and 2 selected: 2 alone
        {2, 1, {}},                                // on the only selected slot: none
        {1, 2, {1}}, {3, 2, {1, 3}}, {1, 2, {3}},  // right clicks toggle
        {4, 4, {3}},                               // the middle button does nothing
    };
    const std::size_t from = sound->calls.size();
    for (const auto& c : clicks) {
        clickSlot(c.slot, c.button);
        EXPECT_EQ(selectedSlots(), c.selected) << "slot " << c.slot << " button " << c.button;
        for (int n = 1; n <= 4; ++n) {
            const bool selected = std::count(c.selected.begin(), c.selected.end(), n) != 0;
            EXPECT_TRUE(showsSlot(n, itemID(n), selected)) << "slot " << n;
        }
    }
    const std::vector<std::string> calls = soundCalls(from);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.find("F_QF9INVNTRY.WAV.TMP") != std::string::npos; }),
              7);
}

TEST_F(InventoryTest, TheDeselectButtonAndTheEmptyBarDeselectEverything) {
    addItems(3);
    clickSlot(1, 2);
    clickSlot(3, 2);
    clickAt(static_cast<int>(frmGame.btnDeselect.left()) + 16, 66);
    EXPECT_TRUE(selectedSlots().empty());
    EXPECT_TRUE(showsSlot(1, itemID(1), false) && showsSlot(3, itemID(3), false));
    EXPECT_TRUE(soundCalls().back().find("playChannel(3") != std::string::npos);

    // The empty part of the bar: its sound only while something is selected.
    clickSlot(2);
    std::size_t from = sound->calls.size();
    clickAt(50 + 600, 25);
    EXPECT_TRUE(selectedSlots().empty());
    EXPECT_FALSE(soundCalls(from).empty());
    from = sound->calls.size();
    clickAt(50 + 600, 25);
    EXPECT_TRUE(soundCalls(from).empty());
}

TEST_F(InventoryTest, ARemovalEmptiesTheSelectionThatNoLongerMatchesTheBar) {
    addItems(3);
    clickSlot(3);
    RemoveFromInventory(itemID(1));
    // The row shows every slot unselected, and slot 3 lies past the end now:
    // nothing stays selected.
    EXPECT_TRUE(selectedSlots().empty());
    EXPECT_TRUE(showsSlot(1, itemID(2), false) && showsSlot(2, itemID(3), false));
}

TEST_F(InventoryTest, HoveringASlotNamesItsItem) {
    addItems(2);
    item(2).ObjectName = "#verborgen";
    frmGame.lblText.setCaption("");
    ui->moveMouse(50 + 20, 20);
    EXPECT_EQ(PendingInfoText, "Ding 1");  // the part before "#"
    EXPECT_EQ(InfoFadeIn, 0);
    frmGame.lblText.setCaption("Ding 1");
    SetInfoText("Ding 1");
    InfoFadeIn = 1;
    ui->moveMouse(50 + 22, 21);  // the name shown already: nothing changes
    EXPECT_EQ(InfoFadeIn, 1);
    ui->moveMouse(50 + 70, 20);  // an empty display name changes nothing
    EXPECT_EQ(InfoFadeIn, 1);
    EXPECT_EQ(PendingInfoText, "Ding 1");
    // Pressed on the row and moved: its right edge (x 100) lies on the row
    // but past the last slot, which changes nothing; off the row the line
    // is cleared.
    frmGame.picList_MouseMove(1, 0, 100, 20);
    EXPECT_EQ(InfoFadeIn, 1);
    frmGame.picList_MouseMove(1, 0, 101, 20);
    EXPECT_EQ(PendingInfoText, "");
    EXPECT_EQ(InfoFadeIn, 0);
}

}  // namespace
}  // namespace qf
