// Which object actions and script item actions look up the object whose
// ObjectID their ActionData holds, tried on every action of each kind: the
// lists that the check of a saved game reads (level/object_references.h)
// must say what the world does. An action on the list ends in the lookup of
// an ObjectID no object has; one off it plays on.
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
    // Starts the small part and activates `object`. An action that looks up
    // the ObjectID 99, which no object has, must end the program in
    // GetObjectIDIndex's fatal report for it; any other must play on
    // without a report.
    void expectLookUpOf99(std::int32_t object, bool looksUp) {
        ASSERT_EQ(startEngine(), test::kStillRunning);
        ASSERT_EQ(runSequence(2), test::kStillRunning) << report().description;
        const int exitCode = exitCodeOf([object] { ui::app().guarded([object] { ActivateObject(object); }); });
        if (looksUp) {
            EXPECT_NE(exitCode, test::kStillRunning);
            EXPECT_EQ(report().source, "proQuillory:GetObjectIDIndex (ObjectID = 99)") << report().description;
        } else {
            EXPECT_EQ(exitCode, test::kStillRunning) << report().description;
            EXPECT_EQ(report().description, "");
        }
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
    expectLookUpOf99(0, actionTakesObjectID(action));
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
    expectLookUpOf99(3, itemActionTakesObjectID(action));
}

INSTANTIATE_TEST_SUITE_P(EveryAction, ItemActionTargetTest, ::testing::Range(0, kItemActions));

}  // namespace
}  // namespace qf
