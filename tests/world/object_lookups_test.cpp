/*
 * Checks the lookups from an ObjectID to its index in Objects and to its first slot on the shown
 * screen, together with the bounds checks of objectAt and slotObjectIndex. The fixture registers
 * each object in ObjectsCollection under the key "cID<id>" with the value "Obj<index>". The tests
 * then change the collection and expect each lookup to return the index held in its current value.
 * An ObjectID with no entry ends the run with a report, unless -NOERRHANDLE passes the error back
 * to the caller.
 */
#include <gtest/gtest.h>

#include "level/level_tables.h"
#include "tests/core/core_fixture.h"
#include "tests/support/error_helpers.h"
#include "world/object_lookups.h"

namespace qf {
namespace {

class ObjectLookupsTest : public test::CoreTest {
protected:
    // A fresh engine run with `commandLine`, and objects with ObjectIDs 12, 7
    // and 30 at the indexes 5, 0 and 300 and a screen whose slots hold 7,
    // 12, 30, 12.
    void prepareObjects(const std::string& commandLine = "-QFLOADER") {
        prepare(commandLine);
        const std::pair<std::int32_t, int> objects[] = {{12, 5}, {7, 0}, {30, 300}};
        for (const auto& [id, index] : objects) {
            Objects[static_cast<std::size_t>(index)].ObjectID = id;
            ObjectsCollection.add("Obj" + std::to_string(index), "cID" + std::to_string(id));
        }
        CurrentScreen = ScreenRecord{};
        CurrentScreen.Objects = 4;
        // Slots 1 and 3 both hold 12, so 12's first slot is 1.
        CurrentScreen.ObjectID = {7, 12, 30, 12};
    }
};

TEST_F(ObjectLookupsTest, ObjectIDsGiveTheirIndexAndTheirFirstSlot) {
    const struct {
        std::int32_t id;
        std::int32_t index;
        std::int32_t slot;
    } cases[] = {{12, 5, 1}, {7, 0, 0}, {30, 300, 2}};
    prepareObjects();
    for (const auto& c : cases) {
        EXPECT_EQ(GetObjectIDIndex(c.id), c.index) << c.id;
        EXPECT_EQ(GetDrawnSlot(c.id), c.slot) << c.id;
    }
    // Not on the shown screen, or beyond the slots in use: -1.
    EXPECT_EQ(GetDrawnSlot(99), -1);
    // Slot 4 lies past the 4 slots in use, so 99 placed there is still not found.
    CurrentScreen.ObjectID[4] = 99;
    EXPECT_EQ(GetDrawnSlot(99), -1);
    CurrentScreen.Objects = 0;
    EXPECT_EQ(GetDrawnSlot(7), -1);
}

// The indexes looked up are kept only while ObjectsCollection stays as it
// was: each change of it is seen at the next lookup.
TEST_F(ObjectLookupsTest, IndexesFollowTheCollectionAsItChanges) {
    prepareObjects();
    EXPECT_EQ(GetObjectIDIndex(12), 5);
    ObjectsCollection.remove("cID12");
    ObjectsCollection.add("Obj8", "cID12");
    EXPECT_EQ(GetObjectIDIndex(12), 8);
    ObjectsCollection.remove("cID12");
    // The index comes from the value text, not from the entry's position in the collection.
    ObjectsCollection.addBefore("Obj9", "cID12", 1);
    EXPECT_EQ(GetObjectIDIndex(12), 9);
    EXPECT_EQ(GetObjectIDIndex(7), 0);
    ObjectsCollection.clear();
    ObjectsCollection.add("Obj1", "cID7");
    EXPECT_EQ(GetObjectIDIndex(7), 1);
    // 12 is gone after clear(), so looking it up ends the run with exit code 1.
    EXPECT_EQ(exitCodeOf([] { GetObjectIDIndex(12); }), 1);
}

TEST_F(ObjectLookupsTest, IndexesAndSlotsOutsideTheirTablesAreErrorNine) {
    prepareObjects();
    EXPECT_EQ(test::errorOf([] { objectAt(301); }), 9);
    EXPECT_EQ(test::errorOf([] { objectAt(-1); }), 9);
    EXPECT_EQ(test::errorOf([] { slotObjectIndex(50); }), 9);
    EXPECT_EQ(&objectAt(300), &Objects[300]);
    // Slot 3 holds 12, whose object is at index 5.
    EXPECT_EQ(slotObjectIndex(3), 5);
}

TEST_F(ObjectLookupsTest, AnObjectIDWithoutObjectIsFatalWithItsHint) {
    prepareObjects();
    EXPECT_EQ(exitCodeOf([] { GetObjectIDIndex(99); }), 1);
    const std::vector<std::string> log = logLines();
    const std::string all = ::testing::PrintToString(log);
    EXPECT_NE(all.find("Source:        proQuillory:GetObjectIDIndex (ObjectID = 99)"), std::string::npos) << all;
    EXPECT_NE(all.find("This error may occur when the current object does not exist !"), std::string::npos);
}

TEST_F(ObjectLookupsTest, WithNoErrHandleAMissingObjectIDReachesTheCaller) {
    prepareObjects("-QFLOADER -NOERRHANDLE");
    // Error 5 reaches the caller here, where without the flag a missing ID ends the run.
    EXPECT_EQ(test::errorOf([] { GetObjectIDIndex(99); }), 5);
}

}  // namespace
}  // namespace qf
