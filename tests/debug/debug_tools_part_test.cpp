// The debug tools on a whole part, as a developer uses them: the engine
// started in-process with "-DEBUG", part 1 loaded by the game sequence (the
// sample game's DEEL1 where the build made it, else the small test part),
// each window opened from its button in the game window while the game
// runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "debug/frm_actie.h"
#include "debug/frm_add_inv.h"
#include "debug/frm_data.h"
#include "debug/frm_log.h"
#include "debug/frm_objects.h"
#include "level/level_tables.h"
#include "tests/level/loader_fixture.h"
#include "world/frm_game.h"
#include "world/inventory.h"
#include "world/world_state.h"

namespace qf {
namespace {

constexpr int kSceneLeft = 50;
constexpr int kSceneTop = 50;

class DebugToolsOnAPartTest : public test::LoaderTest {
protected:
    void SetUp() override {
        ASSERT_EQ(startEngine("-QFLOADER -NOKALYLOGO -DEBUG"), test::kStillRunning);
        installSamplePart();
        ASSERT_EQ(runSequence(2), test::kStillRunning);
        ASSERT_TRUE(frmGame.visible());
        ASSERT_TRUE(worldRunning());
    }

    void clickOn(const ui::Control& control) {
        const ui::ScreenPoint p = control.screenOrigin();
        ui->click(p.x + static_cast<int>(control.width()) / 2, p.y + static_cast<int>(control.height()) / 2);
    }

    // Waits (at most 20 s of play) until the player stands still.
    void letThePlayerArrive() {
        for (int i = 0; i < 200 && PlayerAnimType != 2 && PlayerAnimType != 7; ++i) ui->advance(100);
    }

    static std::vector<std::string> lines(const ui::ListBox& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.listCount(); ++i) out.push_back(list.list(i));
        return out;
    }
    template <class Wanted>
    static std::vector<std::string> objectNames(Wanted&& wanted) {
        std::vector<std::string> out;
        for (int i = 0; i < ObjectCount; ++i) {
            if (wanted(Objects[static_cast<std::size_t>(i)])) out.push_back(Objects[static_cast<std::size_t>(i)].ObjectName);
        }
        return out;
    }
};

TEST_F(DebugToolsOnAPartTest, EveryDebugWindowWorksWhileThePartIsPlayed) {
    // "-DEBUG": the log window and the five debug buttons.
    EXPECT_TRUE(frmLog.visible());
    for (GameButton* b : {&frmGame.btnObjects, &frmGame.btnData, &frmGame.btnAddInv, &frmGame.btnAction,
                          &frmGame.btnRecord}) {
        EXPECT_TRUE(b->visible()) << b->name();
    }

    // The action window: a jump to the part's second screen.
    ASSERT_GE(ScreenCount, 2);
    clickOn(frmGame.btnAction);
    ASSERT_TRUE(frmActie.visible());
    frmActie.cmbAction.setListIndex(7);  // "Jump to ScreenFile #File"
    frmActie.txtData.setText(ScreenFiles[1]);
    clickOn(frmActie.cmdExecute);
    EXPECT_EQ(CurrentScreen.Background, Screens[1].Background);
    const std::vector<std::string> log = logOf("ExecuteAction:");
    EXPECT_EQ(log, std::vector<std::string>{"Executing Action 7 (JumpTo)"});
    clickOn(frmActie.cmdClose);
    EXPECT_FALSE(frmActie.isLoaded());

    // The add-inventory window: its first line into the inventory.
    clickOn(frmGame.btnAddInv);
    ASSERT_TRUE(frmAddInv.visible());
    ASSERT_GT(frmAddInv.lstObjs.listCount(), 0);
    const ObjectRecord& added = Objects[static_cast<std::size_t>(frmAddInv.lstObjs.itemData(0))];
    const long carried = Inventory.count();
    clickOn(frmAddInv.cmdAdd);
    ASSERT_EQ(Inventory.count(), carried + 1);
    EXPECT_EQ(added.InInventory, 1);
    EXPECT_TRUE(frmGame.picList.visible());
    clickOn(frmAddInv.cmdClose);

    // The value window: the player's position while the player walks to a
    // spot of the scene where no object lies.
    letThePlayerArrive();
    clickOn(frmGame.btnData);
    ASSERT_TRUE(frmData.visible());
    frmData.lstItem.setListIndex(0);  // "Player Position (x)"
    const int start = static_cast<int>(frmGame.picPlayer.left());
    int target = start < 350 ? 600 : 100;
    while (frmGame.GetPointedObject(static_cast<float>(target), 420) >= 0 && target > 0 && target < 700) {
        target += start < 350 ? -10 : 10;
    }
    ui->moveMouse(kSceneLeft + target, kSceneTop + 420);
    ui->click(kSceneLeft + target, kSceneTop + 420);
    std::vector<std::string> shown;
    for (int i = 0; i < 25; ++i) {
        ui->advance(20);
        shown.push_back(frmData.lblValue.caption());
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_GE(std::unique(shown.begin(), shown.end()) - shown.begin(), 5) << "the value follows the walk";
    EXPECT_EQ(frmData.lblValue.caption(), std::to_string(static_cast<int>(frmGame.picPlayer.left())));
    letThePlayerArrive();

    // The collections window: each collection, and the list rebuilt every
    // 400 ms.
    clickOn(frmGame.btnObjects);
    ASSERT_TRUE(frmObjects.visible());
    frmObjects.cmbCollection.setListIndex(0);
    EXPECT_EQ(lines(frmObjects.lstItems), objectNames([](const ObjectRecord&) { return true; }));
    frmObjects.cmbCollection.setListIndex(1);
    EXPECT_EQ(lines(frmObjects.lstItems), objectNames([](const ObjectRecord& o) { return o.GraphicsLoaded != 0; }));
    frmObjects.cmbCollection.setListIndex(3);
    EXPECT_EQ(frmObjects.lstItems.listCount(), TimerConnections.count());
    frmObjects.cmbCollection.setListIndex(2);
    const std::vector<std::string> inventoryNames = lines(frmObjects.lstItems);
    EXPECT_EQ(inventoryNames, objectNames([](const ObjectRecord& o) { return o.InInventory != 0; }));
    EXPECT_NE(std::find(inventoryNames.begin(), inventoryNames.end(), added.ObjectName), inventoryNames.end());
    // Another object comes into the inventory through the add window; the
    // collections window lists it within 400 ms.
    clickOn(frmGame.btnAddInv);
    ASSERT_GT(frmAddInv.lstObjs.listCount(), 1);
    int fresh = frmAddInv.lstObjs.listCount() - 1;
    while (fresh > 0 && Objects[static_cast<std::size_t>(frmAddInv.lstObjs.itemData(fresh))].InInventory != 0) --fresh;
    frmAddInv.lstObjs.setListIndex(fresh);
    clickOn(frmAddInv.cmdAdd);
    ASSERT_EQ(Inventory.count(), carried + 2);
    EXPECT_EQ(lines(frmObjects.lstItems), inventoryNames);
    ui->advance(400);
    EXPECT_EQ(lines(frmObjects.lstItems), objectNames([](const ObjectRecord& o) { return o.InInventory != 0; }));
    EXPECT_EQ(frmObjects.lstItems.listCount(), static_cast<int>(inventoryNames.size()) + 1);

    // Play went on all along, without a report.
    EXPECT_TRUE(worldRunning());
    EXPECT_TRUE(frmGame.tmrMSecs.enabled());
    EXPECT_TRUE(frmData.visible() && frmObjects.visible() && frmAddInv.visible());
}

}  // namespace
}  // namespace qf
