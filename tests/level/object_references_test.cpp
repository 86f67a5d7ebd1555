// Which object actions and script item actions look up the object whose
// ObjectID their ActionData holds, tried on every action of each kind: the
// lists that the check of a saved game reads (level/object_references.h)
// must say what the world does.
#include <gtest/gtest.h>

#include <cstdint>

#include "level/object_files.h"
#include "level/object_references.h"
#include "platform/ui/application.h"
#include "tests/level/loader_fixture.h"
#include "world/object_actions.h"

namespace qf {
namespace {

// The actions the world has: object actions 0 to 15; item actions up to 10,
// the ones above doing nothing.
constexpr int kObjectActions = 16;
constexpr int kItemActions = 13;

class ActionTargetTest : public test::LoaderTest {
protected:
    // Starts the small part, activates `object` and tells whether the
    // activation looked up the ObjectID 99, which no object has: the
    // program then ends in GetObjectIDIndex's fatal report.
    bool looksUp99(std::int32_t object) {
        EXPECT_EQ(startEngine(), test::kStillRunning);
        EXPECT_EQ(runSequence(2), test::kStillRunning) << report().description;
        exitCodeOf([object] { ui::app().guarded([object] { ActivateObject(object); }); });
        return report().source == "proQuillory:GetObjectIDIndex (ObjectID = 99)";
    }
};

class ObjectActionTargetTest : public ActionTargetTest, public ::testing::WithParamInterface<int> {};

// The door's action, with 99 in its ActionData.
TEST_P(ObjectActionTargetTest, LooksUpItsTargetExactlyWhereTheListSaysSo) {
    const auto action = static_cast<std::uint8_t>(GetParam());
    level.objects[0].Action = action;
    level.objects[0].ActionData = "99";
    // An action that opens the file its ActionData names finds one "99".
    if (actionNamesFile(action, "99")) {
        switch (actionFile(action, "99").Kind) {
            case ObjectFileKind::ViewScreen:
                level.viewScreens.push_back({"99", level.viewScreens[0].second});
                break;
            case ObjectFileKind::Script:
                level.scripts.push_back({"99", level.scripts[0].second});
                break;
            case ObjectFileKind::Strip:
                level.strips.push_back({"99", level.strips[0].second});
                break;
        }
    }
    EXPECT_EQ(looksUp99(0), actionTakesObjectID(action)) << report().description;
}

INSTANTIATE_TEST_SUITE_P(EveryAction, ObjectActionTargetTest, ::testing::Range(0, kObjectActions));

class ItemActionTargetTest : public ActionTargetTest, public ::testing::WithParamInterface<int> {};

// The cupboard's conversation, whose first item (without lines) runs its
// action at once, with 99 in its ActionData.
TEST_P(ItemActionTargetTest, LooksUpItsTargetExactlyWhereTheListSaysSo) {
    const auto action = static_cast<std::uint8_t>(GetParam());
    auto& item = level.scripts[0].second[0];
    item.ObjText[0] = "";
    item.Action = action;
    item.ActionData = 99;
    EXPECT_EQ(looksUp99(3), itemActionTakesObjectID(action)) << report().description;
}

INSTANTIATE_TEST_SUITE_P(EveryAction, ItemActionTargetTest, ::testing::Range(0, kItemActions));

}  // namespace
}  // namespace qf
