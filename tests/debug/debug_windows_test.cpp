// The debug windows that the game window's hidden buttons open, on the small
// hand-made level of the world's tests, started with "-DEBUG".
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/mouse_cursor.h"
#include "debug/frm_actie.h"
#include "debug/frm_add_inv.h"
#include "debug/frm_data.h"
#include "debug/frm_objects.h"
#include "level/level_tables.h"
#include "platform/ui/input.h"
#include "tests/world/world_fixture.h"
#include "world/debug_services.h"
#include "world/frm_game.h"
#include "world/world_state.h"

namespace qf {
namespace {

class DebugWindowsTest : public test::WorldTest {
protected:
    void SetUp() override { ASSERT_TRUE(startLevel("-QFLOADER -NOKALYLOGO -DEBUG")); }

    // A click in the middle of a control.
    void clickOn(const ui::Control& control) {
        const ui::ScreenPoint p = control.screenOrigin();
        ui->click(p.x + static_cast<int>(control.width()) / 2, p.y + static_cast<int>(control.height()) / 2);
    }
    // A click on line `line` (from 0, scrolled to the top) of a list box.
    void clickLine(const ui::ListBox& list, int line) {
        const ui::ScreenPoint p = list.screenOrigin();
        ui->click(p.x + 20, p.y + 2 + list.itemHeight() * line + list.itemHeight() / 2);
    }
    static std::vector<std::string> lines(const ui::ListBox& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.listCount(); ++i) out.push_back(list.list(i));
        return out;
    }
};

TEST_F(DebugWindowsTest, EachDebugButtonOpensItsWindowBesideTheRunningGame) {
    const struct {
        GameButton* button;
        ui::Form* window;
        const char* caption;
        int width, height;
        bool closeBox;
    } windows[] = {
        {&frmGame.btnAction, &frmActie, "Debug - Activates", 537, 86, false},
        {&frmGame.btnAddInv, &frmAddInv, "Debug - Add to Inventory", 317, 187, false},
        {&frmGame.btnData, &frmData, "Debug - Values", 415, 151, true},
        {&frmGame.btnObjects, &frmObjects, "Collections", 315, 344, true},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.caption);
        ASSERT_TRUE(w.button->visible());
        clickOn(*w.button);
        EXPECT_TRUE(w.window->visible());
        EXPECT_FALSE(w.window->isModal());
        EXPECT_EQ(w.window->owner(), &frmGame);
        EXPECT_EQ(w.window->caption(), w.caption);
        // The size is the client area's, and every control lies inside it.
        EXPECT_EQ(w.window->clientWidth(), w.width);
        EXPECT_EQ(w.window->clientHeight(), w.height);
        EXPECT_EQ(w.window->left(), static_cast<int>(800 - w.window->width()) / 2);
        EXPECT_EQ(w.window->top(), static_cast<int>(600 - w.window->height()) / 2);
        w.window->forEachControl([&](ui::Control& c) {
            if (c.parent() != w.window || !c.isRuntimeVisible()) return;
            EXPECT_LE(c.left() + c.width(), w.width) << c.name();
            EXPECT_LE(c.top() + c.height(), w.height) << c.name();
        });
        EXPECT_EQ(w.window->controlBox(), w.closeBox);
        EXPECT_EQ(w.window->borderStyle(), ui::BorderStyle::FixedDialog);
    }
    // The game goes on under the four windows.
    EXPECT_TRUE(frmGame.tmrMSecs.enabled());
    EXPECT_EQ(DebugValuesOpen, kTrue);

    // They belong to the level's window: when it unloads, so do they.
    frmGame.unload();
    for (const auto& w : windows) EXPECT_FALSE(w.window->isLoaded()) << w.caption;
    EXPECT_EQ(DebugValuesOpen, kFalse);
}

TEST_F(DebugWindowsTest, ActionWindowSwitchesItsButtonBetweenActivateAndExecute) {
    clickOn(frmGame.btnAction);
    EXPECT_EQ(frmActie.cmbAction.listIndex(), 0);
    EXPECT_EQ(frmActie.cmbAction.listCount(), 15);
    EXPECT_EQ(frmActie.cmbAction.list(9), "End the Game [in ViewFile #File]");
    EXPECT_EQ(frmActie.cmdExecute.caption(), "Activate");
    frmActie.cmbAction.setFocus();
    for (int i = 0; i < 3; ++i) ui->pressKey(ui::key::kDown);
    EXPECT_EQ(frmActie.cmbAction.listIndex(), 3);
    EXPECT_EQ(frmActie.cmdExecute.caption(), "Execute");
    ui->pressKey(ui::key::kUp);
    ui->pressKey(ui::key::kUp);
    ui->pressKey(ui::key::kUp);
    EXPECT_EQ(frmActie.cmdExecute.caption(), "Activate");

    // The pointer: the text cursor over the data, the arrow elsewhere.
    const ui::ScreenPoint data = frmActie.txtData.screenOrigin();
    ui->moveMouse(data.x + 5, data.y + 5);
    EXPECT_EQ(GetMouseCursor(), 13);
    const ui::ScreenPoint close = frmActie.cmdClose.screenOrigin();
    ui->moveMouse(close.x + 5, close.y + 5);
    EXPECT_EQ(GetMouseCursor(), 1);

    // Esc closes the window.
    frmActie.txtData.setFocus();
    ui->pressKey(ui::key::kEscape);
    EXPECT_FALSE(frmActie.isLoaded());
}

TEST_F(DebugWindowsTest, ActionWindowSaysWhatIsWrongWithTypedDataThatNamesNoObject) {
    clickOn(frmGame.btnAction);
    const struct {
        const char* data;
        const char* message;
    } cases[] = {
        {"Lamp", "Type mismatch: 'Lamp' is no ObjectID"},
        {"", "Type mismatch: '' is no ObjectID"},
        {"1e12", "Overflow: '1e12' is no ObjectID"},
        {"999", "No object of this level has the ObjectID 999"},
        {"0", "No object of this level has the ObjectID 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        frmActie.txtData.setText(c.data);
        frmActie.txtData.setFocus();
        const std::size_t boxes = ui->messageBoxes().size();
        ui->pressKey(ui::key::kReturn);  // Enter runs the default button
        ASSERT_EQ(ui->messageBoxes().size(), boxes + 1);
        EXPECT_EQ(ui->messageBoxes().back().text, c.message);
        EXPECT_EQ(ui->messageBoxes().back().title, "Debug - Activates");
    }
    // Play goes on: no report, the window and the game are still there.
    EXPECT_EQ(reportedSource(), "");
    EXPECT_TRUE(frmActie.visible());
    EXPECT_TRUE(frmGame.tmrMSecs.enabled());
}

TEST_F(DebugWindowsTest, ActionWindowRaisesAnObjectOrRunsAnAction) {
    clickOn(frmGame.btnAction);
    const auto raisedLamp = [this] {
        int n = 0;
        for (const std::string& line : logLines()) n += line.find("Raising Object 'Lamp'") != std::string::npos;
        return n;
    };
    // Entry 0: the object of the typed ObjectID (its floor) is raised as a
    // click would raise it; a disabled one is not.
    frmActie.txtData.setText("101.8");
    clickOn(frmActie.cmdExecute);
    EXPECT_EQ(raisedLamp(), 1);
    Objects[kLamp].Enabled = 0;
    clickOn(frmActie.cmdExecute);
    EXPECT_EQ(raisedLamp(), 1);

    // Entry 11 enables it, by the typed text as it stands.
    frmActie.cmbAction.setListIndex(11);
    frmActie.txtData.setText(" 101 ");
    clickOn(frmActie.cmdExecute);
    EXPECT_EQ(Objects[kLamp].Enabled, 1);
    EXPECT_EQ(logLines().back(), FormatLogLine("ExecuteAction:", "Executing Action 11 (Enable)"));

    // Entry 6 is refused: a conversation needs an object.
    frmActie.cmbAction.setListIndex(6);
    clickOn(frmActie.cmdExecute);
    ASSERT_FALSE(ui->messageBoxes().empty());
    EXPECT_EQ(ui->messageBoxes().back().title, "LaunchScriptSeq Error");
    EXPECT_EQ(reportedSource(), "");
}

TEST_F(DebugWindowsTest, ActionAndCollectionsWindowsByMouseAlone) {
    // An action picked from the list, its data typed into the box that a
    // click focused, and Execute clicked.
    clickOn(frmGame.btnAction);
    ASSERT_TRUE(ui->pickFromList(frmActie.cmbAction, 5));  // "Hide Object #ID"
    EXPECT_EQ(frmActie.cmdExecute.caption(), "Execute");
    clickOn(frmActie.txtData);
    EXPECT_FALSE(frmActie.cmbAction.droppedDown());
    EXPECT_TRUE(frmActie.txtData.hasFocus());
    ui->type("101");
    clickOn(frmActie.cmdExecute);
    const std::vector<std::string> log = logLines();
    EXPECT_NE(std::find(log.begin(), log.end(), FormatLogLine("ExecuteAction:", "Executing Action 5 (Hide)")),
              log.end());
    EXPECT_EQ(Objects[kLamp].Visible, 0);

    // A collection picked, then one click on the close box closes the
    // window.
    clickOn(frmGame.btnObjects);
    ASSERT_TRUE(ui->pickFromList(frmObjects.cmbCollection, 2));  // "Inventory Objects"
    EXPECT_EQ(frmObjects.cmbCollection.listIndex(), 2);
    const Rect box = frmObjects.closeBoxRect();
    ui->click(frmObjects.rect().x + box.x + box.w / 2, frmObjects.rect().y + box.y + box.h / 2);
    EXPECT_FALSE(frmObjects.isLoaded());
}

TEST_F(DebugWindowsTest, AddInventoryWindowListsOnlyWhatMayEnterTheInventory) {
    Objects[kLamp].ObjectName = "Lamp#aan";
    Objects[kWekker].ObjectName = "Lamp#uit";
    Objects[kKist].NoAddToInventory = 1;
    Objects[kBrief].InvAtInv = 1;
    // kSpot is a hot spot. The blank record after the level's objects is
    // no object and has no line.
    clickOn(frmGame.btnAddInv);
    EXPECT_EQ(lines(frmAddInv.lstObjs), (std::vector<std::string>{"Hek", "Lamp", "Lamp"}));
    EXPECT_EQ(frmAddInv.lstObjs.listIndex(), 0);
    EXPECT_EQ(frmAddInv.lstObjs.itemData(0), kHek);
    const std::set<int> lamps{frmAddInv.lstObjs.itemData(1), frmAddInv.lstObjs.itemData(2)};
    EXPECT_EQ(lamps, (std::set<int>{kLamp, kWekker}));
    frmAddInv.cmdClose.setFocus();
    ui->pressKey(ui::key::kEscape);
    EXPECT_FALSE(frmAddInv.isLoaded());
}

TEST_F(DebugWindowsTest, AddInventoryWindowAddsTheChosenObject) {
    clickOn(frmGame.btnAddInv);
    ASSERT_EQ(lines(frmAddInv.lstObjs), (std::vector<std::string>{"Brief", "Hek", "Kist", "Lamp", "Wekker"}));
    clickOn(frmAddInv.cmdAdd);  // the first line, chosen at load
    ui->doubleClick(frmAddInv.lstObjs.screenOrigin().x + 20,
                    frmAddInv.lstObjs.screenOrigin().y + 2 + frmAddInv.lstObjs.itemHeight() * 3 + 3);
    std::vector<std::string> carried;
    for (long i = 1; i <= Inventory.count(); ++i) carried.push_back(Inventory.item(i));
    EXPECT_EQ(carried, (std::vector<std::string>{"cID105", "cID101"}));
    EXPECT_EQ(Objects[kBrief].InInventory, 1);
    EXPECT_EQ(ui->app().mousePointer(), 99);
    EXPECT_TRUE(frmGame.picList.visible());
}

TEST_F(DebugWindowsTest, AddInventoryWindowWithNothingToListAddsNothing) {
    for (int i = 0; i < kObjectCount; ++i) Objects[static_cast<std::size_t>(i)].NoAddToInventory = 1;
    clickOn(frmGame.btnAddInv);
    EXPECT_EQ(frmAddInv.lstObjs.listCount(), 0);
    clickOn(frmAddInv.cmdAdd);
    EXPECT_EQ(Inventory.count(), 0);
    EXPECT_EQ(reportedSource(), "");
    EXPECT_EQ(ui->app().mousePointer(), 99);
}

TEST_F(DebugWindowsTest, ValueWindowShowsTheChosenItemWhileItIsOpen) {
    clickOn(frmGame.btnData);
    EXPECT_EQ(frmData.lstItem.listCount(), 9);
    EXPECT_EQ(frmData.lstItem.list(8), "Mouse Position (x, y)");
    EXPECT_EQ(frmData.lblValue.caption(), "0");
    EXPECT_EQ(frmData.lstItem.listIndex(), -1);
    EXPECT_FALSE(debugValueWanted(0));

    clickLine(frmData.lstItem, 5);  // "Timed Object (index)"
    EXPECT_EQ(frmData.lblValue.caption(), kValueNotFoundYet);
    writeDebugValue(4, [] { return std::string("wrong item"); });
    EXPECT_EQ(frmData.lblValue.caption(), kValueNotFoundYet);
    tick();  // the lamp is the first of TimerConnections
    EXPECT_EQ(frmData.lblValue.caption(), "1");
    clickLine(frmData.lstItem, 6);
    tick();
    EXPECT_EQ(frmData.lblValue.caption(), "101, 0");
    clickLine(frmData.lstItem, 0);
    tick();
    EXPECT_EQ(frmData.lblValue.caption(), std::to_string(kPlayerLeft));

    // An "&" is shown as it is.
    writeDebugValue(0, [] { return std::string("a & b"); });
    EXPECT_EQ(frmData.lblValue.caption(), "a & b");
    EXPECT_FALSE(frmData.lblValue.useMnemonic());

    // Closed with its close box, the window takes no more values; reopened,
    // it shows "0" with no item chosen.
    const Rect box = frmData.closeBoxRect();
    ui->click(static_cast<int>(frmData.left()) + box.x + box.w / 2, static_cast<int>(frmData.top()) + box.y + box.h / 2);
    EXPECT_FALSE(frmData.isLoaded());
    EXPECT_EQ(DebugValuesOpen, kFalse);
    EXPECT_FALSE(debugValueWanted(0));
    clickOn(frmGame.btnData);
    tick(3);
    EXPECT_EQ(frmData.lblValue.caption(), "0");
    EXPECT_EQ(frmData.lstItem.listIndex(), -1);
}

TEST_F(DebugWindowsTest, ValueWindowFollowsTheWalkingPlayerAndThePointer) {
    clickOn(frmGame.btnData);
    clickLine(frmData.lstItem, 0);  // "Player Position (x)"
    ui->click(kSceneLeft + 600, kSceneTop + 400);  // the player walks to the right
    std::vector<int> seen;
    for (int i = 0; i < 20; ++i) {
        ui->advance(100);
        seen.push_back(std::stoi(frmData.lblValue.caption()));
    }
    EXPECT_GT(seen.back(), kPlayerLeft + 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(std::to_string(static_cast<int>(frmGame.picPlayer.left())), frmData.lblValue.caption());

    frmData.lstItem.setListIndex(8);  // "Mouse Position (x, y)"
    EXPECT_EQ(frmData.lblValue.caption(), kValueNotFoundYet);
    ui->moveMouse(kSceneLeft + 120, kSceneTop + 340);
    EXPECT_EQ(frmData.lblValue.caption(), "120, 340");
}

TEST_F(DebugWindowsTest, CollectionsWindowRefreshesItsListEvery400Ms) {
    Objects[kKist].ObjectName = "Kist#dicht";
    Objects[kKist].InInventory = 1;
    Objects[kHek].InInventory = 1;
    clickOn(frmGame.btnObjects);
    EXPECT_EQ(frmObjects.cmbCollection.listIndex(), -1);
    EXPECT_EQ(frmObjects.cmbCollection.listCount(), 4);
    ui->advance(450);
    EXPECT_EQ(frmObjects.lstItems.listCount(), 0);

    const auto names = [](auto wanted) {
        std::vector<std::string> out;
        for (int i = 0; i < kObjectCount; ++i) {
            const ObjectRecord& o = Objects[static_cast<std::size_t>(i)];
            if (wanted(o)) out.push_back(o.ObjectName);
        }
        return out;
    };
    frmObjects.cmbCollection.setListIndex(0);
    EXPECT_EQ(lines(frmObjects.lstItems), names([](const ObjectRecord&) { return true; }));
    EXPECT_EQ(frmObjects.lstItems.list(kKist), "Kist#dicht");
    frmObjects.cmbCollection.setListIndex(1);
    const std::vector<std::string> loaded = names([](const ObjectRecord& o) { return o.GraphicsLoaded != 0; });
    EXPECT_FALSE(loaded.empty());
    EXPECT_EQ(lines(frmObjects.lstItems), loaded);
    frmObjects.cmbCollection.setListIndex(2);
    EXPECT_EQ(lines(frmObjects.lstItems), (std::vector<std::string>{"Kist#dicht", "Hek"}));
    frmObjects.cmbCollection.setListIndex(3);
    EXPECT_EQ(lines(frmObjects.lstItems), (std::vector<std::string>{"Lamp"}));

    // Timed objects in the order of TimerConnections, seen at the next
    // refresh (the main tick, which drops entries with nothing to count,
    // held).
    frmGame.tmrMSecs.setEnabled(false);
    TimerConnections.add("cID105");
    TimerConnections.add("cID102");
    ui->advance(300);
    EXPECT_EQ(lines(frmObjects.lstItems), (std::vector<std::string>{"Lamp"}));
    ui->advance(150);
    EXPECT_EQ(lines(frmObjects.lstItems), (std::vector<std::string>{"Lamp", "Brief", "Kist#dicht"}));
}

TEST_F(DebugWindowsTest, CollectionsWindowKeepsItsScrollPositionAcrossRefreshes) {
    for (int i = kObjectCount; i < 60; ++i) Objects[static_cast<std::size_t>(i)].ObjectName = "Ding " + std::to_string(i);
    ObjectCount = 60;
    clickOn(frmGame.btnObjects);
    frmObjects.cmbCollection.setListIndex(0);
    ASSERT_EQ(frmObjects.lstItems.listCount(), 60);
    frmObjects.lstItems.setTopIndex(20);
    Objects[20].ObjectName = "Nieuw";
    ui->advance(450);
    EXPECT_EQ(frmObjects.lstItems.list(20), "Nieuw");
    EXPECT_EQ(frmObjects.lstItems.topIndex(), 20);
    EXPECT_TRUE(frmObjects.lstItems.visible());
}

}  // namespace
}  // namespace qf
