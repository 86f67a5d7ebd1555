// Broken numbers of the sample part met while playing: each case gives one
// number of a record of DEEL1 (a slot of a screen or view screen, a number
// of an object, a script item or a strip page) a value at an end of its
// range, or past the list it counts, starts a new game from the title and
// plays the walkthrough (sample/deel1/walkthrough.txt) for as long as the
// game lets it. The game must either play on, or end in a report that names
// a file of the part: its fatal report, or the runtime's own box where no
// handler lies on the way. What the walkthrough's own checks find on the way
// (a number changes the game) is not this test's concern.
//
// The cases are thousands, a few minutes on eight cores: they are listed
// only when QF_BROKEN_NUMBERS is set, whose value is switches more for the
// engine ("" or "-NOSOUND"), and are run from the test program in shards:
//
//   export QF_BROKEN_NUMBERS= QF_BINARY_DIR=$PWD/build QF_SOURCE_DIR=$PWD GTEST_TOTAL_SHARDS=8
//   for i in 0 1 2 3 4 5 6 7; do
//       GTEST_SHARD_INDEX=$i build/tests/engine_tests --gtest_filter='Deel1/*BrokenNumber*' &
//   done; wait
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "level/formats/object_source.h"
#include "level/formats/record_list_file.h"
#include "level/formats/screen_source.h"
#include "level/formats/script_source.h"
#include "platform/runtime/files.h"
#include "tests/engine/walkthrough_fixture.h"

namespace qf {
namespace {

// One number of one record: `element` is the element of a list file (-1:
// the record of a single-record file), `field` the field with its element,
// such as "ObjectX(3)".
struct BrokenNumber {
    std::string file;
    int element;
    std::string field;
    std::int64_t value;
};

void PrintTo(const BrokenNumber& b, std::ostream* out) {
    *out << b.file << " " << b.element << " " << b.field << " = " << b.value;
}

const std::vector<std::int64_t> kLongEnds{INT32_MIN, INT32_MAX, -1, 1000000, -1000000};
// A byte at its end, and past the lists of 16 and 20 that bytes count.
const std::vector<std::int64_t> kByteEnds{255, 16, 21};
const std::vector<std::int64_t> kIntegerEnds{INT16_MIN, INT16_MAX};

std::string fieldAt(const char* field, int i) { return std::string(field) + "(" + std::to_string(i) + ")"; }

std::size_t elementOf(const std::string& field) { return std::stoul(field.substr(field.find('(') + 1)); }

bool isField(const std::string& field, const char* name) { return field.rfind(std::string(name) + "(", 0) == 0; }

template <class T>
T narrowed(std::int64_t v) {
    return static_cast<T>(v);
}

void setNumber(ObjectSource& o, const std::string& f, std::int64_t v) {
    std::int32_t* longs[] = {&o.ObjectID, &o.ActivateObject, &o.ActivateTimedObject};
    const char* longNames[] = {"ObjectID", "ActivateObject", "ActivateTimedObject"};
    for (std::size_t i = 0; i < 3; ++i) {
        if (f == longNames[i]) *longs[i] = narrowed<std::int32_t>(v);
    }
    std::uint8_t* bytes[] = {&o.IsRect,    &o.Images,        &o.ImageDelay, &o.Visible,       &o.RaiseAction,
                             &o.RaiseDatas, &o.RaiseDelay,   &o.NoAddToInventory, &o.UseRaiseInfo, &o.ActivateTime,
                             &o.Action,     &o.Effect,        &o.Enabled,    &o.LoseAtUse,     &o.WalkTo,
                             &o.MousePointer, &o.InvAtInv,   &o.NoLogPrint, &o.ActivateCount, &o.ImageCount,
                             &o.ImageNum,   &o.RaiseCount,    &o.WalkInFront};
    const char* byteNames[] = {"IsRect",     "Images",       "ImageDelay", "Visible",       "RaiseAction",
                               "RaiseDatas", "RaiseDelay",   "NoAddToInventory", "UseRaiseInfo", "ActivateTime",
                               "Action",     "Effect",       "Enabled",    "LoseAtUse",     "WalkTo",
                               "MousePointer", "InvAtInv",   "NoLogPrint", "ActivateCount", "ImageCount",
                               "ImageNum",   "RaiseCount",   "WalkInFront"};
    for (std::size_t i = 0; i < std::size(bytes); ++i) {
        if (f == byteNames[i]) *bytes[i] = narrowed<std::uint8_t>(v);
    }
    if (isField(f, "RaiseData")) o.RaiseData.at(elementOf(f)) = narrowed<std::int16_t>(v);
}

void setNumber(ScriptLineSource& s, const std::string& f, std::int64_t v) {
    if (f == "ChoiceID") s.ChoiceID = narrowed<std::int32_t>(v);
    if (f == "ActivateObject") s.ActivateObject = narrowed<std::int32_t>(v);
    if (f == "ActivateTimedObject") s.ActivateTimedObject = narrowed<std::int32_t>(v);
    std::uint8_t* bytes[] = {&s.ObjectReqs, &s.ObjectNots, &s.RaiseInfo, &s.ActivateTime,
                             &s.Action,     &s.ActionData, &s.ShowItems, &s.LastItem};
    const char* byteNames[] = {"ObjectReqs", "ObjectNots", "RaiseInfo", "ActivateTime",
                               "Action",     "ActionData", "ShowItems", "LastItem"};
    for (std::size_t i = 0; i < std::size(bytes); ++i) {
        if (f == byteNames[i]) *bytes[i] = narrowed<std::uint8_t>(v);
    }
    if (isField(f, "ObjectReq")) s.ObjectReq.at(elementOf(f)) = narrowed<std::int32_t>(v);
    if (isField(f, "ObjectNot")) s.ObjectNot.at(elementOf(f)) = narrowed<std::int32_t>(v);
    if (isField(f, "ShowItem")) s.ShowItem.at(elementOf(f)) = narrowed<std::int32_t>(v);
}

void setNumber(StripFrameSource& p, const std::string& f, std::int64_t v) {
    if (f == "Texts") p.Texts = narrowed<std::int32_t>(v);
    if (isField(f, "TalkTop")) p.TalkTop.at(elementOf(f)) = narrowed<std::int32_t>(v);
}

template <class Screen>
void setNumber(Screen& s, const std::string& f, std::int64_t v) {
    if (f == "Objects") {
        s.Objects = narrowed<std::uint8_t>(v);
        return;
    }
    const std::size_t i = elementOf(f);
    const auto n = narrowed<std::int32_t>(v);
    if (isField(f, "ObjectID")) s.ObjectID.at(i) = n;
    if (isField(f, "ObjectX")) s.ObjectX.at(i) = n;
    if (isField(f, "ObjectY")) s.ObjectY.at(i) = n;
    if (isField(f, "ObjectWidth")) s.ObjectWidth.at(i) = n;
    if (isField(f, "ObjectHeight")) s.ObjectHeight.at(i) = n;
}

template <class Record>
void breakListFile(const std::string& path, std::size_t recordLength, const BrokenNumber& b) {
    std::vector<Record> records;
    {
        const RecordListFile file(path, recordLength);
        for (std::int32_t k = 0; k < file.count(); ++k) records.push_back(file.element<Record>(k));
    }
    setNumber(records.at(static_cast<std::size_t>(b.element)), b.field, b.value);
    writeRecordFile(path, encodeListFile<Record>(records, recordLength));
}

template <class Record>
void breakSingleRecordFile(const std::string& path, std::size_t recordLength, const BrokenNumber& b) {
    Record record = readSingleRecordFile<Record>(path, recordLength);
    setNumber(record, b.field, b.value);
    writeRecordFile(path, encodeSingleRecordFile<Record>(record, recordLength));
}

void breakNumber(const std::string& folder, const BrokenNumber& b) {
    const std::string path = folder + "/" + b.file;
    if (b.file == "OBJECTS.DAT") {
        breakListFile<ObjectSource>(path, kObjectsRecordLength, b);
    } else if (b.file.ends_with(".SCP")) {
        breakListFile<ScriptLineSource>(path, kScriptRecordLength, b);
    } else if (b.file.ends_with(".STR")) {
        breakListFile<StripFrameSource>(path, kStripRecordLength, b);
    } else if (b.file.ends_with(".SCN")) {
        breakSingleRecordFile<ScreenSource>(path, kScreenRecordLength, b);
    } else {
        breakSingleRecordFile<ViewScreenSource>(path, kViewScreenRecordLength, b);
    }
}

// Every case, from the part the build made; none unless QF_BROKEN_NUMBERS
// is set.
std::vector<BrokenNumber> brokenNumbers() {
    std::vector<BrokenNumber> out;
    const char* binary = std::getenv("QF_BINARY_DIR");
    if (std::getenv("QF_BROKEN_NUMBERS") == nullptr || binary == nullptr) return out;
    const std::string part = std::string(binary) + "/game/DEEL1/";
    if (!fileExists(part + "OBJECTS.DAT")) return out;
    const auto add = [&](const std::string& file, int element, const std::string& field,
                         const std::vector<std::int64_t>& values) {
        for (std::int64_t v : values) out.push_back({file, element, field, v});
    };
    const RecordListFile objects(part + "OBJECTS.DAT", kObjectsRecordLength);
    for (std::int32_t k = 0; k < objects.count(); ++k) {
        const auto o = objects.element<ObjectSource>(k);
        for (const char* f : {"ObjectID", "ActivateObject", "ActivateTimedObject"}) add("OBJECTS.DAT", k, f, kLongEnds);
        for (const char* f : {"IsRect", "Images", "ImageDelay", "Visible", "RaiseAction", "RaiseDatas", "RaiseDelay",
                              "NoAddToInventory", "UseRaiseInfo", "ActivateTime", "Action", "Effect", "Enabled",
                              "LoseAtUse", "WalkTo", "MousePointer", "InvAtInv", "NoLogPrint", "ActivateCount",
                              "ImageCount", "ImageNum", "RaiseCount", "WalkInFront"}) {
            add("OBJECTS.DAT", k, f, kByteEnds);
        }
        for (int i = 0; i < std::min<int>(o.RaiseDatas, kObjectRaiseData); ++i) {
            add("OBJECTS.DAT", k, fieldAt("RaiseData", i), kIntegerEnds);
        }
    }
    const auto addSlots = [&](const std::string& name, int slots) {
        add(name, -1, "Objects", kByteEnds);
        for (int i = 0; i < slots; ++i) {
            for (const char* f : {"ObjectID", "ObjectX", "ObjectY", "ObjectWidth", "ObjectHeight"}) {
                add(name, -1, fieldAt(f, i), kLongEnds);
            }
        }
    };
    for (const std::string& name : listFiles(part, "*.SCN")) {
        addSlots(name, readSingleRecordFile<ScreenSource>(part + name, kScreenRecordLength).Objects);
    }
    for (const std::string& name : listFiles(part, "*.VFL")) {
        addSlots(name, readSingleRecordFile<ViewScreenSource>(part + name, kViewScreenRecordLength).Objects);
    }
    for (const std::string& name : listFiles(part, "*.SCP")) {
        const RecordListFile items(part + name, kScriptRecordLength);
        for (std::int32_t k = 0; k < items.count(); ++k) {
            const auto item = items.element<ScriptLineSource>(k);
            for (const char* f : {"ChoiceID", "ActivateObject", "ActivateTimedObject"}) add(name, k, f, kLongEnds);
            for (const char* f :
                 {"ObjectReqs", "ObjectNots", "RaiseInfo", "ActivateTime", "Action", "ActionData", "ShowItems", "LastItem"}) {
                add(name, k, f, kByteEnds);
            }
            for (int i = 0; i < std::min<int>(item.ObjectReqs, kScriptSourceReqs); ++i) {
                add(name, k, fieldAt("ObjectReq", i), kLongEnds);
            }
            for (int i = 0; i < std::min<int>(item.ObjectNots, kScriptSourceReqs); ++i) {
                add(name, k, fieldAt("ObjectNot", i), kLongEnds);
            }
            for (int i = 0; i < std::min<int>(item.ShowItems, kScriptSourceShowItems); ++i) {
                add(name, k, fieldAt("ShowItem", i), kLongEnds);
            }
        }
    }
    for (const std::string& name : listFiles(part, "*.STR")) {
        const RecordListFile pages(part + name, kStripRecordLength);
        for (std::int32_t k = 0; k < pages.count(); ++k) {
            const auto page = pages.element<StripFrameSource>(k);
            add(name, k, "Texts", kLongEnds);
            add(name, k, "Texts", {31});
            for (int i = 0; i < std::clamp<int>(page.Texts, 0, kStripSourceTexts); ++i) {
                add(name, k, fieldAt("TalkTop", i), kLongEnds);
            }
        }
    }
    return out;
}

class Deel1BrokenNumberTest : public test::WalkthroughTest, public ::testing::WithParamInterface<BrokenNumber> {};

TEST_P(Deel1BrokenNumberTest, PlaysOnOrEndsNamingAFileOfThePart) {
    if (!prepare()) GTEST_SKIP() << "the build made no sample part DEEL1 with its walkthrough";
    breakNumber(dir.path("game/DEEL1"), GetParam());
    const std::string switches = std::getenv("QF_BROKEN_NUMBERS");
    int exitCode = -1;
    {
        // The walkthrough's own checks fail where the number changes the
        // game; they are kept from this test's result.
        ::testing::TestPartResultArray walkthroughChecks;
        const ::testing::ScopedFakeTestPartResultReporter quiet(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &walkthroughChecks);
        exitCode = exitCodeOf([&] {
            if (runStartup("-QFLOADER -NOKALYLOGO " + switches) != test::kStillRunning) return;
            newGameFromTitle();
            ui->after(20, [this] { watchEnd(); });
            for (; next < steps.size() && endStripAt < 0 && GameRunning != 0; ++next) play(steps[next]);
        });
    }
    if (exitCode == -1) return;  // the game played on
    std::string ended = report().description;
    if (ended.empty() && !ui->messageBoxes().empty()) ended = ui->messageBoxes().back().text;
    EXPECT_NE(ended.find("DEEL1\\"), std::string::npos) << "ended at walkthrough step " << next << ": " << ended;
}

INSTANTIATE_TEST_SUITE_P(Deel1, Deel1BrokenNumberTest, ::testing::ValuesIn(brokenNumbers()),
                         [](const ::testing::TestParamInfo<BrokenNumber>& p) {
                             std::string name = p.param.file + "_" + std::to_string(p.param.element) + "_" +
                                                p.param.field + "_" + std::to_string(p.param.value);
                             for (char& c : name) {
                                 if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
                             }
                             return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Deel1BrokenNumberTest);

}  // namespace
}  // namespace qf
