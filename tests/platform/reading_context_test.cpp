#include "platform/runtime/reading_context.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/runtime/error.h"

namespace qf {
namespace {

const std::string kObjects = "C:\\GAME\\DEEL1\\OBJECTS.DAT";
const std::string kFolder = "C:\\GAME\\DEEL1\\";

// The error `raise` throws, caught once the scopes it ran in have ended.
RuntimeError caught(const std::function<void()>& raise) {
    try {
        raise();
    } catch (const RuntimeError& e) {
        return e;
    }
    ADD_FAILURE() << "nothing raised";
    return RuntimeError(0);
}

// What the report adds for an error raised inside the scopes of each case,
// with the description the error has when it is reported.
TEST(ReadingContextTest, AnErrorNamesTheInnermostPlaceItsDescriptionDoesNotName) {
    const struct {
        const char* what;
        std::function<void()> raise;
        const char* note;
    } cases[] = {
        {"a record", [] {
             const ReadingFile where(kObjects, 2);
             raiseError(5);
         }, " (C:\\GAME\\DEEL1\\OBJECTS.DAT, record 2)"},
        {"a slot and a field's element of a record", [] {
             const ReadingFile where(kObjects, 2);
             const ReadingSlot slot(3);
             const ReadingField field("TalkVoice", 0);
             raiseError(5);
         }, " (C:\\GAME\\DEEL1\\OBJECTS.DAT, record 2, slot 3, TalkVoice(0))"},
        {"a file as a whole", [] {
             const ReadingFile where(kObjects);
             raiseError(5);
         }, " (C:\\GAME\\DEEL1\\OBJECTS.DAT)"},
        // A file the error names itself: the place that named it.
        {"a file opened by a field's name", [] {
             const ReadingFile where(kObjects, 2);
             const ReadingField field("ActionData");
             const ReadingFile opened(kFolder, 1);
             raiseError(75, "Path/File access error in " + kFolder + ": the file cannot be opened");
         }, " (C:\\GAME\\DEEL1\\OBJECTS.DAT, record 2, ActionData)"},
        {"a file the error names, read for no other", [] {
             const ReadingFile where(kObjects, 7);
             raiseError(62, "Input past end of file in " + kObjects + ": record 7 is missing");
         }, ""},
        // A record read from no file (made by hand) names nothing; its
        // fields belong to it, not to the file outside.
        {"a record of no file", [] {
             const ReadingFile where(kObjects, 2);
             const RecordOrigin byHand;
             const ReadingFile screen(byHand);
             const ReadingSlot slot(1);
             raiseError(5);
         }, " (C:\\GAME\\DEEL1\\OBJECTS.DAT, record 2)"},
        {"a field outside every file", [] {
             const ReadingField field("Background");
             raiseError(5);
         }, ""},
        {"no scope", [] { raiseError(5); }, ""},
    };
    for (const auto& c : cases) {
        const RuntimeError error = caught(c.raise);
        EXPECT_EQ(error.reading().noteFor(error.description()), c.note) << c.what;
    }
    EXPECT_TRUE(ReadingPlaces::now().empty());
}

// An error that was dropped takes its places with it: one made later,
// outside the scopes, has none.
TEST(ReadingContextTest, PlacesOfADroppedErrorReachNoLaterOne) {
    {
        const ReadingFile where(kObjects, 2);
        const ReadingSlot slot(1);
        EXPECT_FALSE(ignoreErrors(true, [] { raiseError(5); }));
    }
    EXPECT_EQ(RuntimeError(5).reading().noteFor(""), "");
    EXPECT_EQ(toRuntimeError(std::make_exception_ptr(std::out_of_range("x"))).reading().noteFor(""), "");
}

TEST(ReadingContextTest, TheRecordBeingReadAndItsNameEscaped) {
    EXPECT_EQ(readingRecord().file, "");
    const std::string oddName = "C:\\GAME\\A\nB.SCN";
    const ReadingFile where(oddName, 4);
    {
        const ReadingSlot slot(2);
        const RecordOrigin record = readingRecord();
        EXPECT_EQ(record.file, oddName);
        EXPECT_EQ(record.record, 4);
    }
    const ReadingFile whole(kObjects);
    EXPECT_EQ(readingRecord().file, oddName);  // the innermost file with a record
    const RuntimeError error(5);
    EXPECT_EQ(error.reading().noteFor(error.description()), " (C:\\GAME\\DEEL1\\OBJECTS.DAT)");
    EXPECT_EQ(ReadingPlaces::now().noteFor(kObjects), " (C:\\GAME\\A\\x0AB.SCN, record 4)");
}

// A record made of another's with changes on top names each field where its
// value came from: a changed field (or an element of a changed list) the
// record of the changes, any other field the record it was made of.
TEST(ReadingContextTest, AChangedFieldIsNamedWhereItsValueCameFrom) {
    const std::string saved = "C:\\GAME\\STAP6.QFS";
    RecordOrigin object;
    object.file = kObjects;
    object.record = 16;
    RecordChanges changes;
    changes.from.file = saved;
    changes.from.record = 20;
    changes.fields = {{"Visible", -1}, {"ObjectID", 3}};
    object.changes = std::make_shared<std::vector<RecordChanges>>(std::vector{changes});

    const struct {
        const char* field;
        std::int64_t element;
        const char* note;
    } cases[] = {
        {"Visible", -1, " (C:\\GAME\\STAP6.QFS, record 20, Visible)"},
        {"ImageNum", -1, " (C:\\GAME\\DEEL1\\OBJECTS.DAT, record 16, ImageNum)"},
        {"ObjectID", 3, " (C:\\GAME\\STAP6.QFS, record 20, ObjectID(3))"},
        {"ObjectID", 2, " (C:\\GAME\\DEEL1\\OBJECTS.DAT, record 16, ObjectID(2))"},
    };
    for (const auto& c : cases) {
        const RuntimeError error = caught([&] {
            const ReadingRecordField where(object, c.field, c.element);
            raiseError(9);
        });
        EXPECT_EQ(error.reading().noteFor(error.description()), c.note) << c.field << "(" << c.element << ")";
    }
    // Asked for any element, a list with one changed element is the changes'.
    EXPECT_EQ(object.of("ObjectID").file, saved);
    EXPECT_EQ(object.of("RaiseDatas").file, kObjects);
    // A record without changes is named for every field.
    const RecordOrigin plain = readingRecord();
    EXPECT_EQ(&plain.of("Visible"), &plain);
}

}  // namespace
}  // namespace qf
