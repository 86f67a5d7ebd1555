// Broken numbers of the sample part met while playing: each case gives one
// number of a record of DEEL1 (a slot of a screen or view screen, a number
// of an object, a script item or a strip page) a value at an end of its
// range, or past the list it counts, starts a new game from the title and
// plays the walkthrough (sample/deel1/walkthrough.txt) for as long as the
// game lets it. The game must either play on, or end in a report that names
// the broken number's place: its file with the record ("OBJECTS.DAT,
// record 5", element i of a list file being record i + 2) or, for a slot
// of a screen, the slot ("HUIS.SCN, record 1, slot 3"); another place only
// where kAllowances below says why. The report is the fatal one, or the
// runtime's own box where no handler lies on the way. A case whose start
// fails, or whose new game neither comes up nor ends in such a report,
// fails. What the walkthrough's own checks find on the way (a number
// changes the game) is not this test's concern.
//
// The numbers are the fields of each record kind's list (`fields` beside
// its codec) by their type: a Byte, an Integer or a Long, and the elements
// of an array of them that its count counts; and the count of each list
// file (OBJECTS.DAT, each .SCP and .STR: the Long that begins record 1,
// which is its place) at 0 and at -1, with the elements left in the file.
//
// CI plays a fixed sample of the cases (Deel1Sample/..., see sampleOf). All
// of them are thousands, more than ten minutes on eight cores: they are
// listed (Deel1/...) only when QF_BROKEN_NUMBERS is set, whose value is
// switches more for the engine ("" or "-NOSOUND"), and are run from the
// test program in shards:
//
//   export QF_BROKEN_NUMBERS= QF_BINARY_DIR=$PWD/build QF_SOURCE_DIR=$PWD GTEST_TOTAL_SHARDS=8
//   for i in 0 1 2 3 4 5 6 7; do
//       GTEST_SHARD_INDEX=$i build/tests/engine_tests --gtest_filter='Deel1/*BrokenNumber*' &
//   done; wait
//
// The counts alone (two cases a list file): --gtest_filter='Deel1/*_Count_*'.
//
// A case may also save the game after a step of the walkthrough, leave it
// and continue it from the title before it plays on: the restored game,
// whose values are the part's, must end naming the same place (the part's
// file, not the saved game), and its saved game must load. CI plays the
// named cases of the faults found so; with QF_BROKEN_NUMBERS_SAVED_AT set
// (steps from 0, "6,12") the search lists every case saved after each of
// them as well.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/text_helpers.h"
#include "level/formats/object_source.h"
#include "level/formats/record_list_file.h"
#include "level/formats/screen_source.h"
#include "level/formats/script_source.h"
#include "level/object_references.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "tests/engine/walkthrough_fixture.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

// One number of one record: `element` is the element of a list file (-1:
// the record of a single-record file, or the count in record 1 of a list
// file), `field` the field with its element, such as "ObjectX(3)", or
// kCountField.
// `savedAt`: the game is saved after that step of the walkthrough (from 0),
// left and continued from the title before it plays on (-1: a new game
// plays through).
struct BrokenNumber {
    std::string file;
    int element;
    std::string field;
    std::int64_t value;
    int savedAt = -1;

    bool operator==(const BrokenNumber&) const = default;
};

void PrintTo(const BrokenNumber& b, std::ostream* out) {
    *out << b.file << " " << b.element << " " << b.field << " = " << b.value;
    if (b.savedAt >= 0) *out << ", saved after step " << b.savedAt;
}

// ---- the numbers of a record, by the fields of its kind ----

template <class T>
inline constexpr bool kIsNumber =
    std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t>;

template <class T>
struct NumberArray : std::false_type {};
template <class T, std::size_t N>
struct NumberArray<std::array<T, N>> : std::bool_constant<kIsNumber<T>> {};

// The values a number of that type is broken to: the ends of a Long (and
// values far beyond a screen), of an Integer; a Byte at its end, and past
// the lists of 16 and 20 that bytes count.
template <class T>
std::vector<std::int64_t> endsOf() {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        return {INT32_MIN, INT32_MAX, -1, 1000000, -1000000};
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        return {INT16_MIN, INT16_MAX};
    } else {
        return {255, 16, 21};
    }
}

// The field that counts the elements of each array of numbers: only the
// elements it counts are broken, and the count is also broken to one past
// its array.
const std::map<std::string, std::string, std::less<>> kCountOf{
    {"RaiseData", "RaiseDatas"}, {"ObjectReq", "ObjectReqs"}, {"ObjectNot", "ObjectNots"},
    {"ShowItem", "ShowItems"},   {"TalkTop", "Texts"},        {"ObjectID", "Objects"},
    {"ObjectX", "Objects"},      {"ObjectY", "Objects"},      {"ObjectWidth", "Objects"},
    {"ObjectHeight", "Objects"}, {"ObjectReserved", "Objects"}};

// "ObjectX(3)" as its name and element; -1: no element.
std::pair<std::string, int> splitField(const std::string& field) {
    const std::size_t open = field.find('(');
    if (open == std::string::npos) return {field, -1};
    return {field.substr(0, open), std::stoi(field.substr(open + 1))};
}

std::string fieldAt(std::string_view field, std::size_t i) {
    return std::string(field) + "(" + std::to_string(i) + ")";
}

// The number a field holds ("ObjectX(3)": that element), if it is one.
template <class Record>
std::optional<std::int64_t> numberOf(Record& record, const std::string& field) {
    const auto [name, element] = splitField(field);
    std::optional<std::int64_t> out;
    fields(
        [&, &name = name, element = element](std::string_view n, auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            if (n != name) return;
            if constexpr (kIsNumber<M>) {
                if (element < 0) out = member;
            } else if constexpr (NumberArray<M>::value) {
                if (element >= 0 && static_cast<std::size_t>(element) < member.size()) {
                    out = member[static_cast<std::size_t>(element)];
                }
            }
        },
        record);
    return out;
}

// The length of the array of numbers that field `count` counts (0: none).
template <class Record>
std::size_t listCountedBy(Record& record, std::string_view count) {
    std::size_t length = 0;
    fields(
        [&](std::string_view name, auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            if constexpr (NumberArray<M>::value) {
                const auto c = kCountOf.find(name);
                if (c != kCountOf.end() && c->second == count) length = member.size();
            }
        },
        record);
    return length;
}

// The cases of one record.
template <class Record>
void addCases(std::vector<BrokenNumber>& out, const std::string& file, int element, Record record) {
    fields(
        [&](std::string_view name, auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            if constexpr (kIsNumber<M>) {
                std::vector<std::int64_t> values = endsOf<M>();
                if (const std::size_t length = listCountedBy(record, name); length > 0) {
                    const auto past = static_cast<std::int64_t>(length) + 1;
                    if (std::find(values.begin(), values.end(), past) == values.end()) values.push_back(past);
                }
                for (std::int64_t v : values) out.push_back({file, element, std::string(name), v});
            } else if constexpr (NumberArray<M>::value) {
                const auto c = kCountOf.find(name);
                if (c == kCountOf.end()) return;  // EveryArrayOfNumbersHasItsCount fails
                const std::int64_t counted =
                    std::clamp<std::int64_t>(numberOf(record, c->second).value_or(0), 0, std::ssize(member));
                for (std::int64_t i = 0; i < counted; ++i) {
                    for (std::int64_t v : endsOf<typename M::value_type>()) {
                        out.push_back({file, element, fieldAt(name, static_cast<std::size_t>(i)), v});
                    }
                }
            }
        },
        record);
}

// Gives a record's number its broken value.
template <class Record>
void setNumber(Record& record, const std::string& field, std::int64_t value) {
    const auto [name, element] = splitField(field);
    bool set = false;
    fields(
        [&, &name = name, element = element](std::string_view n, auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            if (n != name) return;
            if constexpr (kIsNumber<M>) {
                if (element < 0) {
                    member = static_cast<M>(value);
                    set = true;
                }
            } else if constexpr (NumberArray<M>::value) {
                if (element >= 0 && static_cast<std::size_t>(element) < member.size()) {
                    member[static_cast<std::size_t>(element)] = static_cast<typename M::value_type>(value);
                    set = true;
                }
            }
        },
        record);
    ASSERT_TRUE(set) << "no such number: " << field;
}

// What a file of the part holds, by the kind its name gives.
enum class FileKind { Objects, Script, Strip, Screen, ViewScreen };

FileKind kindOf(const std::string& file) {
    const std::string name = ansiUpperCase(file);
    if (name == "OBJECTS.DAT") return FileKind::Objects;
    if (name.ends_with(".SCP")) return FileKind::Script;
    if (name.ends_with(".STR")) return FileKind::Strip;
    if (name.ends_with(".SCN")) return FileKind::Screen;
    return FileKind::ViewScreen;
}

bool isListFile(FileKind kind) {
    return kind == FileKind::Objects || kind == FileKind::Script || kind == FileKind::Strip;
}

// The count of a list file's elements, the Long that begins its record 1.
constexpr const char* kCountField = "Count";

bool isCount(const BrokenNumber& b) { return isListFile(kindOf(b.file)) && b.element < 0; }

// The values a count is broken to: none, and one that counts nothing.
constexpr std::array<std::int64_t, 2> kCountValues{0, -1};

// Gives a list file's count its broken value; the elements stay in the file.
void breakCount(const std::string& path, std::int64_t value) {
    std::string bytes = readFile(path);
    ASSERT_GE(bytes.size(), 4U) << path;
    const auto count = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    writeFileAtomic(path, bytes);
}

template <class Record>
constexpr std::size_t recordLengthOf() {
    if constexpr (std::is_same_v<Record, ObjectSource>) return kObjectsRecordLength;
    if constexpr (std::is_same_v<Record, ScriptLineSource>) return kScriptRecordLength;
    if constexpr (std::is_same_v<Record, StripFrameSource>) return kStripRecordLength;
    if constexpr (std::is_same_v<Record, ScreenSource>) return kScreenRecordLength;
    if constexpr (std::is_same_v<Record, ViewScreenSource>) return kViewScreenRecordLength;
}

// Element `element` of a list file; -1: record 1 of a single-record file.
template <class Record>
Record readRecord(const std::string& path, std::int64_t element) {
    if (element < 0) return readSingleRecordFile<Record>(path, recordLengthOf<Record>());
    return RecordListFile(path, recordLengthOf<Record>()).element<Record>(element);
}

// Runs `act` on a record of a file, read as its kind.
template <class Act>
void withRecord(const std::string& path, FileKind kind, std::int64_t element, Act&& act) {
    switch (kind) {
        case FileKind::Objects: return act(readRecord<ObjectSource>(path, element));
        case FileKind::Script: return act(readRecord<ScriptLineSource>(path, element));
        case FileKind::Strip: return act(readRecord<StripFrameSource>(path, element));
        case FileKind::Screen: return act(readRecord<ScreenSource>(path, element));
        case FileKind::ViewScreen: return act(readRecord<ViewScreenSource>(path, element));
    }
}

// The number of elements of a list file; 1 for a single-record file.
std::int32_t recordsOf(const std::string& path, FileKind kind) {
    switch (kind) {
        case FileKind::Objects: return RecordListFile(path, recordLengthOf<ObjectSource>()).count();
        case FileKind::Script: return RecordListFile(path, recordLengthOf<ScriptLineSource>()).count();
        case FileKind::Strip: return RecordListFile(path, recordLengthOf<StripFrameSource>()).count();
        default: return 1;
    }
}

template <class Record>
void breakListFile(const std::string& path, const BrokenNumber& b) {
    std::vector<Record> records;
    {
        const RecordListFile file(path, recordLengthOf<Record>());
        for (std::int32_t k = 0; k < file.count(); ++k) records.push_back(file.element<Record>(k));
    }
    setNumber(records.at(static_cast<std::size_t>(b.element)), b.field, b.value);
    writeRecordFile(path, encodeListFile<Record>(records, recordLengthOf<Record>()));
}

template <class Record>
void breakSingleRecordFile(const std::string& path, const BrokenNumber& b) {
    Record record = readRecord<Record>(path, -1);
    setNumber(record, b.field, b.value);
    writeRecordFile(path, encodeSingleRecordFile<Record>(record, recordLengthOf<Record>()));
}

void breakNumber(const std::string& folder, const BrokenNumber& b) {
    const std::string path = folder + "/" + b.file;
    if (isCount(b)) return breakCount(path, b.value);
    switch (kindOf(b.file)) {
        case FileKind::Objects: return breakListFile<ObjectSource>(path, b);
        case FileKind::Script: return breakListFile<ScriptLineSource>(path, b);
        case FileKind::Strip: return breakListFile<StripFrameSource>(path, b);
        case FileKind::Screen: return breakSingleRecordFile<ScreenSource>(path, b);
        case FileKind::ViewScreen: return breakSingleRecordFile<ViewScreenSource>(path, b);
    }
}

// The part the build made ("": none).
std::string builtPart() {
    const char* binary = std::getenv("QF_BINARY_DIR");
    if (binary == nullptr) return {};
    const std::string part = std::string(binary) + "/game/DEEL1/";
    return fileExists(part + "OBJECTS.DAT") ? part : std::string();
}

// Every case, from the part the build made.
std::vector<BrokenNumber> allBrokenNumbers() {
    std::vector<BrokenNumber> out;
    const std::string part = builtPart();
    if (part.empty()) return out;
    std::vector<std::string> files{"OBJECTS.DAT"};
    for (const char* pattern : {"*.SCN", "*.VFL", "*.SCP", "*.STR"}) {
        for (const std::string& name : listFiles(part, pattern)) files.push_back(name);
    }
    for (const std::string& name : files) {
        const FileKind kind = kindOf(name);
        const std::int32_t records = recordsOf(part + name, kind);
        for (std::int32_t k = 0; k < records; ++k) {
            const int element = isListFile(kind) ? k : -1;
            withRecord(part + name, kind, element, [&](auto record) { addCases(out, name, element, record); });
        }
    }
    // The counts last, so that the sample draws the same cases as before
    // for the other kinds.
    for (const std::string& name : files) {
        if (!isListFile(kindOf(name))) continue;
        for (const std::int64_t value : kCountValues) out.push_back({name, -1, kCountField, value});
    }
    return out;
}

// ---- what a report must name ----

// A place a report names in the part's folder: "DEEL1\<file>, record 5,
// ActivateObject" (the reading scopes' note) or "DEEL1\<file>: record 5
// ..." (a bad file's own description), with a slot and a field where it
// gives them.
struct Place {
    std::string file;
    std::int64_t record = 0;
    std::int64_t slot = -1;
    std::string field;  // "ActivateObject", "ObjectReq(2)"; "": none
};

// Reads `word` at `at` and moves past it.
bool take(std::string_view text, std::size_t& at, std::string_view word) {
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
}

// Reads a whole number at `at` and moves past it.
std::optional<std::int64_t> takeNumber(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) ++at;
    if (at == start || at - start > 18) return std::nullopt;
    return std::stoll(std::string(text.substr(start, at - start)));
}

std::vector<Place> placesIn(const std::string& report) {
    static constexpr std::string_view kFolder = "DEEL1\\";
    const std::string upper = ansiUpperCase(report);
    std::vector<Place> out;
    for (std::size_t found = upper.find(kFolder); found != std::string::npos; found = upper.find(kFolder, found + 1)) {
        std::size_t at = found + kFolder.size();
        const std::size_t end = upper.find_first_of("\\,:()", at);
        if (end == std::string::npos || end == at) continue;
        Place p;
        p.file = upper.substr(at, end - at);
        at = end;
        if (!take(report, at, ", record ") && !take(report, at, ": record ")) continue;
        const auto record = takeNumber(report, at);
        if (!record) continue;
        p.record = *record;
        if (std::size_t slot = at; take(report, slot, ", slot ")) {
            if (const auto n = takeNumber(report, slot)) {
                p.slot = *n;
                at = slot;
            }
        }
        if (take(report, at, ", ")) {
            const std::size_t start = at;
            while (at < report.size() && std::isalpha(static_cast<unsigned char>(report[at])) != 0) ++at;
            if (std::size_t element = at; take(report, element, "(") && takeNumber(report, element) &&
                                          take(report, element, ")")) {
                at = element;
            }
            p.field = report.substr(start, at - start);
        }
        out.push_back(p);
    }
    return out;
}

// The place of the broken number: its file and record (record 1 for a
// list file's count), and for a slot of a screen the slot.
Place placeOf(const BrokenNumber& b) {
    if (isListFile(kindOf(b.file))) return {ansiUpperCase(b.file), b.element + 2, -1, ""};
    return {ansiUpperCase(b.file), 1, splitField(b.field).second, ""};
}

bool isPlace(const Place& named, const Place& wanted) {
    return named.file == wanted.file && named.record == wanted.record && (wanted.slot < 0 || named.slot == wanted.slot);
}

std::string describe(const Place& p) {
    return p.file + ", record " + std::to_string(p.record) + (p.slot >= 0 ? ", slot " + std::to_string(p.slot) : "") +
           (p.field.empty() ? "" : ", " + p.field);
}

// Whether element `i` of a counted list of ObjectIDs is one that the game
// reads (below its count) and holds `id`.
template <class T, std::size_t N>
bool countedHolds(const std::array<T, N>& list, std::size_t count, int i, std::int64_t id) {
    return i >= 0 && static_cast<std::size_t>(i) < std::min(count, N) && list[static_cast<std::size_t>(i)] == id;
}

// A link (ActivateObject, ActivateTimedObject) refers to an object when it
// is 0 or more: -1 is none.
bool linksTo(std::int32_t link, std::int64_t id) { return link >= 0 && link == id; }

// Whether a field of an object refers to the object with that ObjectID:
// its links, RaiseData(i) below RaiseDatas, and ActionData read as an
// ObjectID where its action takes one.
bool objectFieldRefersTo(const ObjectSource& o, const std::string& field, std::int64_t id) {
    const std::pair<std::string, int> split = splitField(field);
    if (field == "ActivateObject") return linksTo(o.ActivateObject, id);
    if (field == "ActivateTimedObject") return linksTo(o.ActivateTimedObject, id);
    if (split.first == "RaiseData") return countedHolds(o.RaiseData, o.RaiseDatas, split.second, id);
    if (field != "ActionData" || !actionTakesObjectID(o.Action)) return false;
    try {
        return actionObjectID(TrimFixedString(o.ActionData)) == id;
    } catch (const RuntimeError&) {
        return false;
    }
}

// Whether a field of a script item refers to the object with that
// ObjectID: ObjectReq(i) and ObjectNot(i) below their counts, its links,
// and ActionData where its item action takes an ObjectID. ChoiceID and
// ShowItem(i) name items, not objects.
bool itemFieldRefersTo(const ScriptLineSource& item, const std::string& field, std::int64_t id) {
    const std::pair<std::string, int> split = splitField(field);
    if (split.first == "ObjectReq") return countedHolds(item.ObjectReq, item.ObjectReqs, split.second, id);
    if (split.first == "ObjectNot") return countedHolds(item.ObjectNot, item.ObjectNots, split.second, id);
    if (field == "ActivateObject") return linksTo(item.ActivateObject, id);
    if (field == "ActivateTimedObject") return linksTo(item.ActivateTimedObject, id);
    return field == "ActionData" && itemActionTakesObjectID(item.Action) && item.ActionData == id;
}

// Whether a slot (below Objects) of a screen or view screen holds the
// ObjectID.
template <class Screen>
bool slotRefersTo(const Screen& screen, std::int64_t slot, std::int64_t id) {
    return slot >= 0 && slot <= INT32_MAX && countedHolds(screen.ObjectID, screen.Objects, static_cast<int>(slot), id);
}

// Whether a place of the unbroken part refers to the object with that
// ObjectID, as the game looks the object up by it: a slot of a screen or
// view screen, or a field of an object or a script item that names an
// object. A number that merely equals the ObjectID (a Visible, a ChoiceID)
// refers to nothing.
bool refersToObject(const std::string& part, const Place& p, std::int64_t id) {
    const FileKind kind = kindOf(p.file);
    if (!fileExists(part + p.file)) return false;
    switch (kind) {
        case FileKind::Screen:
            return p.record == 1 && slotRefersTo(readRecord<ScreenSource>(part + p.file, -1), p.slot, id);
        case FileKind::ViewScreen:
            return p.record == 1 && slotRefersTo(readRecord<ViewScreenSource>(part + p.file, -1), p.slot, id);
        case FileKind::Objects:
            return p.record >= 2 && objectFieldRefersTo(readRecord<ObjectSource>(part + p.file, p.record - 2), p.field, id);
        case FileKind::Script:
            return p.record >= 2 &&
                   itemFieldRefersTo(readRecord<ScriptLineSource>(part + p.file, p.record - 2), p.field, id);
        case FileKind::Strip:
            return false;
    }
    return false;
}

// Where a report may name another place than the broken number's, and why.
struct Allowance {
    FileKind kind;
    const char* field;
    const char* reason;
    // Whether the place named is the one the reason gives, by the broken
    // number and the unbroken part.
    bool (*allows)(const BrokenNumber& b, const Place& named, const std::string& part);
};

const Allowance kAllowances[] = {
    {FileKind::Objects, "ObjectID",
     "an object whose ObjectID changed is missed where the part refers to it by its old ObjectID: the report may "
     "name that place instead, a slot of a screen or view screen, or a field of an object (ActivateObject, "
     "ActivateTimedObject, RaiseData, an ActionData that its action reads as an ObjectID) or of a script item "
     "(ObjectReq, ObjectNot, ActivateObject, ActivateTimedObject, an ActionData that its action reads as an "
     "ObjectID) that holds the old ObjectID",
     [](const BrokenNumber& b, const Place& named, const std::string& part) {
         return refersToObject(part, named, readRecord<ObjectSource>(part + b.file, b.element).ObjectID);
     }},
    {FileKind::Objects, kCountField,
     "a count from 0 up, below the objects that OBJECTS.DAT holds, leaves those past it out of the part (a count "
     "of 0 is a part without objects): the report may name the place that refers to one of them, as for a "
     "changed ObjectID (a count below 0 is refused at once)",
     [](const BrokenNumber& b, const Place& named, const std::string& part) {
         if (b.value < 0) return false;
         const RecordListFile objects(part + b.file, kObjectsRecordLength);
         for (std::int64_t k = b.value; k < objects.count(); ++k) {
             if (refersToObject(part, named, objects.element<ObjectSource>(k).ObjectID)) return true;
         }
         return false;
     }},
};

bool appliesTo(const Allowance& allowance, const BrokenNumber& b) {
    return allowance.kind == kindOf(b.file) && splitField(b.field).first == allowance.field;
}

// Whether a report names the broken number's place, or a place that an
// allowance allows.
bool namesItsPlace(const std::string& report, const BrokenNumber& b, const std::string& part) {
    const Place wanted = placeOf(b);
    for (const Place& named : placesIn(report)) {
        if (isPlace(named, wanted)) return true;
        for (const Allowance& allowance : kAllowances) {
            if (appliesTo(allowance, b) && allowance.allows(b, named, part)) return true;
        }
    }
    return false;
}

// What a report that fails the test should have named.
std::string placeWanted(const BrokenNumber& b) {
    std::string out = describe(placeOf(b));
    for (const Allowance& allowance : kAllowances) {
        if (appliesTo(allowance, b)) out += "\nor, as " + std::string(allowance.reason);
    }
    return out;
}

// ---- the cases ----

// The kind of a field of a record kind, as the sample takes them: "Byte",
// "Integer" or "Long"; "count" for a number that counts an array; "Long
// element" (and so on) for an element of an array; "list count" for the
// count of a list file's elements.
template <class Record>
std::string fieldKindOf(const std::string& field) {
    Record record{};
    std::string out;
    fields(
        [&](std::string_view name, auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            if (name != splitField(field).first) return;
            const auto typeName = []<class T>(T) -> std::string {
                if constexpr (std::is_same_v<T, std::int32_t>) return "Long";
                if constexpr (std::is_same_v<T, std::int16_t>) return "Integer";
                return "Byte";
            };
            if constexpr (kIsNumber<M>) {
                out = listCountedBy(record, name) > 0 ? "count" : typeName(M{});
            } else if constexpr (NumberArray<M>::value) {
                out = typeName(typename M::value_type{}) + " element";
            }
        },
        record);
    return out;
}

std::string fieldKindOf(FileKind kind, const std::string& field) {
    if (isListFile(kind) && field == kCountField) return "list count";
    switch (kind) {
        case FileKind::Objects: return fieldKindOf<ObjectSource>(field);
        case FileKind::Script: return fieldKindOf<ScriptLineSource>(field);
        case FileKind::Strip: return fieldKindOf<StripFrameSource>(field);
        case FileKind::Screen: return fieldKindOf<ScreenSource>(field);
        case FileKind::ViewScreen: return fieldKindOf<ViewScreenSource>(field);
    }
    return {};
}

// Cases that CI always plays besides those it draws.
const std::vector<BrokenNumber> kNamedCases{
    // A slot's ObjectX or ObjectWidth at an end of a Long, worked out as
    // the player walks to the slot's object or is placed at an arrival
    // marker: the reports named no file, or the record of the object
    // raised, until the walk read the slot in its scope.
    {"HUIS.SCN", -1, "ObjectX(0)", INT32_MIN},
    {"HUIS.SCN", -1, "ObjectWidth(7)", INT32_MAX},
    {"#PLEIN.SCN", -1, "ObjectX(2)", INT32_MIN},
    {"BOS.SCN", -1, "ObjectX(0)", INT32_MIN},
    {"BOS.SCN", -1, "ObjectWidth(8)", INT32_MAX},
    {"TOREN.SCN", -1, "ObjectX(0)", INT32_MIN},
    // An object of the start screen whose ObjectID changed: the report
    // names the screen's slot (kAllowances).
    {"OBJECTS.DAT", 0, "ObjectID", INT32_MAX},
    // Met after a restore, a number the saved game holds as the part gives
    // it was named in the saved game ("...Gebroken.qfs, record 21"): a raise's
    // count of items, a frame past the frames, a link to no object, and a
    // link to an object whose ObjectID changed.
    {"OBJECTS.DAT", 15, "RaiseDatas", 255, 6},
    {"OBJECTS.DAT", 15, "ImageNum", 255, 6},
    {"OBJECTS.DAT", 10, "ActivateObject", 1000000, 6},
    {"OBJECTS.DAT", 27, "ObjectID", INT32_MAX, 12},
};

// The fixed sample that CI plays: one case of each kind of field of each
// kind of file, drawn from its cases with a fixed seed (the same cases
// while the part stays the same), and the named cases. Each case takes
// about a second, and three under the sanitizers.
std::vector<BrokenNumber> sampleOf(const std::vector<BrokenNumber>& all) {
    std::vector<std::pair<std::string, std::vector<const BrokenNumber*>>> groups;
    for (const BrokenNumber& b : all) {
        const FileKind kind = kindOf(b.file);
        const std::string key = std::to_string(static_cast<int>(kind)) + " " + fieldKindOf(kind, b.field);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (group == groups.end()) group = groups.insert(groups.end(), {key, {}});
        group->second.push_back(&b);
    }
    std::mt19937 draw(20261214);
    std::vector<BrokenNumber> out;
    for (const auto& [key, cases] : groups) out.push_back(*cases[draw() % cases.size()]);
    if (all.empty()) return out;
    for (const BrokenNumber& b : kNamedCases) {
        if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    }
    return out;
}

std::vector<BrokenNumber> sampleCases() { return sampleOf(allBrokenNumbers()); }

// Every case, only when QF_BROKEN_NUMBERS is set; with
// QF_BROKEN_NUMBERS_SAVED_AT (steps of the walkthrough, from 0, such as
// "6,12"), every case saved after each of those steps and continued.
std::vector<BrokenNumber> searchCases() {
    if (std::getenv("QF_BROKEN_NUMBERS") == nullptr) return {};
    std::vector<BrokenNumber> out = allBrokenNumbers();
    const char* savedAt = std::getenv("QF_BROKEN_NUMBERS_SAVED_AT");
    if (savedAt == nullptr) return out;
    const std::vector<BrokenNumber> fresh = out;
    std::string steps = savedAt;
    for (std::size_t at = 0; at < steps.size();) {
        const std::size_t end = std::min(steps.find(',', at), steps.size());
        const int step = std::stoi(steps.substr(at, end - at));
        for (BrokenNumber b : fresh) {
            b.savedAt = step;
            out.push_back(b);
        }
        at = end + 1;
    }
    return out;
}

class Deel1BrokenNumberTest : public test::WalkthroughTest, public ::testing::WithParamInterface<BrokenNumber> {
protected:
    // Why the game saved after step `savedAt` did not continue ("": it
    // did, or was not saved).
    std::string notContinued;

    // After step `savedAt`, where the part runs open to the in-game menu:
    // the game saved, left and continued from the title. Continuing ends the
    // program where the load meets the number; a saved game refused by its
    // check ends the play (the program's own saved games must load).
    void saveAndContinueAfter(int savedAt) {
        if (static_cast<int>(next) != savedAt || GameRunning == 0 || endStripAt >= 0 || stripWindow().isLoaded()) {
            return;
        }
        const std::vector<std::int32_t> selected = selectedItems();
        saveFromTheMenu("Gebroken");
        const int exitCode = leaveAndContinue("Gebroken", selected);
        if (exitCode != -1) throw ProgramEnd(exitCode);
        if (GameRunning == 0) notContinued = lastBox();
    }
};

TEST_P(Deel1BrokenNumberTest, PlaysOnOrEndsNamingThePlaceOfTheNumber) {
    const std::string part = builtPart();
    if (part.empty() || !prepare()) GTEST_SKIP() << "the build made no sample part DEEL1 with its walkthrough";
    breakNumber(dir.path("game/DEEL1"), GetParam());
    const char* more = std::getenv("QF_BROKEN_NUMBERS");
    const std::string switches = more != nullptr ? more : "";
    int startCode = test::kStillRunning;
    int exitCode = -1;
    {
        // The walkthrough's own checks fail where the number changes the
        // game; they are kept from this test's result.
        ::testing::TestPartResultArray walkthroughChecks;
        const ::testing::ScopedFakeTestPartResultReporter quiet(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &walkthroughChecks);
        exitCode = exitCodeOf([&] {
            startCode = runStartup("-QFLOADER -NOKALYLOGO " + switches);
            if (startCode != test::kStillRunning) return;
            newGameFromTitle();
            ui->after(20, [this] { watchEnd(); });
            for (; next < steps.size() && endStripAt < 0 && GameRunning != 0; ++next) {
                play(steps[next]);
                saveAndContinueAfter(GetParam().savedAt);
            }
        });
    }
    EXPECT_EQ(notContinued, "") << "the game saved after step " << GetParam().savedAt << " was not continued";
    // The start reads nothing of the part: it must come up, and so must the
    // new game, or end in a report.
    ASSERT_EQ(startCode, test::kStillRunning) << "the start ended: " << report().description;
    std::string ended = report().description;
    if (ended.empty() && !ui->messageBoxes().empty()) ended = ui->messageBoxes().back().text;
    if (exitCode == -1) {
        EXPECT_TRUE(newGameCameUp) << "the new game did not come up: " << ended;
        return;  // the game played on
    }
    EXPECT_TRUE(namesItsPlace(ended, GetParam(), part))
        << "ended at walkthrough step " << next << ": " << ended << "\nnot naming " << placeWanted(GetParam());
}

std::string caseName(const ::testing::TestParamInfo<BrokenNumber>& p) {
    std::string name = p.param.file + "_" + std::to_string(p.param.element) + "_" + p.param.field + "_" +
                       std::to_string(p.param.value) +
                       (p.param.savedAt >= 0 ? "_saved_after_step_" + std::to_string(p.param.savedAt) : "");
    for (char& c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Deel1Sample, Deel1BrokenNumberTest, ::testing::ValuesIn(sampleCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Deel1, Deel1BrokenNumberTest, ::testing::ValuesIn(searchCases()), caseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Deel1BrokenNumberTest);

// Each array of numbers of the record kinds has the count that says how
// many of its elements the search breaks, a number of the same record.
TEST(BrokenNumberFields, EveryArrayOfNumbersHasItsCount) {
    const auto check = [](auto record) {
        fields(
            [&](std::string_view name, auto& member) {
                using M = std::remove_cvref_t<decltype(member)>;
                if constexpr (NumberArray<M>::value) {
                    const auto c = kCountOf.find(name);
                    ASSERT_NE(c, kCountOf.end()) << name << " has no count";
                    EXPECT_TRUE(numberOf(record, c->second).has_value()) << name << ": no number " << c->second;
                }
            },
            record);
    };
    check(ObjectSource{});
    check(ScreenSource{});
    check(ViewScreenSource{});
    check(ScriptLineSource{});
    check(StripFrameSource{});
}

// A small part for the places' table, in `folder`: the object with
// ObjectID 1 (record 2) and the places that refer to it, beside numbers
// that merely hold a 1.
void writeReferringPart(const std::string& folder) {
    ObjectSource old;
    old.ObjectID = 1;
    old.Visible = 1;
    // Visible 1 refers to nothing; its link, RaiseData(0) and ActionData
    // (AddInv, 2) refer to object 1, RaiseData(3) past RaiseDatas does not.
    ObjectSource pointer;
    pointer.ObjectID = 2;
    pointer.Visible = 1;
    pointer.ActivateObject = 1;
    pointer.RaiseDatas = 1;
    pointer.RaiseData[0] = 1;
    pointer.RaiseData[3] = 1;
    pointer.Action = 2;
    pointer.ActionData = "1";
    // A jump (7) reads ActionData as a screen's name.
    ObjectSource jump;
    jump.ObjectID = 3;
    jump.Action = 7;
    jump.ActionData = "1";
    jump.ActivateObject = -1;
    jump.ActivateTimedObject = 1;
    writeRecordFile(folder + "/OBJECTS.DAT", encodeListFile<ObjectSource>({old, pointer, jump}, kObjectsRecordLength));

    // Item 1 (record 2): ObjectReq(0) and its link refer to object 1; its
    // ChoiceID, ShowItem(0), ObjectNot(0) past ObjectNots and ActionData
    // under action 0 do not. Item 2 (record 3): Show (3) on ActionData 1.
    ScriptLineSource ask;
    ask.ChoiceID = 1;
    ask.ObjectReqs = 1;
    ask.ObjectReq[0] = 1;
    ask.ObjectNot[0] = 1;
    ask.ActionData = 1;
    ask.ShowItems = 1;
    ask.ShowItem[0] = 1;
    ask.ActivateObject = 1;
    ask.ActivateTimedObject = -1;
    ScriptLineSource show;
    show.ChoiceID = 2;
    show.Action = 3;
    show.ActionData = 1;
    show.ActivateObject = -1;
    show.ActivateTimedObject = 1;
    writeRecordFile(folder + "/PRAAT.SCP", encodeListFile<ScriptLineSource>({ask, show}, kScriptRecordLength));

    // Slot 1 holds object 1; slot 3, past Objects, holds a 1 the game
    // never reads.
    ScreenSource house;
    house.Objects = 2;
    house.ObjectID = {2, 1, 0, 1};
    writeRecordFile(folder + "/HUIS.SCN", encodeSingleRecordFile(house, kScreenRecordLength));
    ViewScreenSource cupboard;
    cupboard.Objects = 1;
    cupboard.ObjectID[0] = 1;
    writeRecordFile(folder + "/KAST.VFL", encodeSingleRecordFile(cupboard, kViewScreenRecordLength));
}

// The places a report names, as the rule above reads them from real
// reports' texts.
TEST(BrokenNumberPlaces, AReportNamesTheFileWithItsRecordOrSlot) {
    const std::string part = "/TMP/QF-TEST-X/GAME\\DEEL1\\";
    const test::TempDir dir;
    dir.makeFolder("DEEL1");
    writeReferringPart(dir.path("DEEL1"));
    const BrokenNumber object{"OBJECTS.DAT", 3, "Images", 255};
    const BrokenNumber slot{"HUIS.SCN", -1, "ObjectX(7)", INT32_MAX};
    // Object 1 of writeReferringPart given another ObjectID.
    const BrokenNumber id{"OBJECTS.DAT", 0, "ObjectID", INT32_MAX};
    // Its count: none of its three objects, the first two, and -1.
    const BrokenNumber noObjects{"OBJECTS.DAT", -1, kCountField, 0};
    const BrokenNumber twoObjects{"OBJECTS.DAT", -1, kCountField, 2};
    const BrokenNumber countBelowZero{"OBJECTS.DAT", -1, kCountField, -1};
    const std::string missed = "Invalid procedure call or argument\nThis error may occur when the current object does "
                               "not exist ! (" +
                               part;
    const struct {
        std::string report;
        const BrokenNumber& broken;
        bool names;
    } cases[] = {
        {"Invalid picture (" + part + "OBJECTS.DAT, record 5, ImageFile(2))", object, true},
        {"Input past end of file in " + part + "OBJECTS.DAT: record 5 ends after 3 bytes", object, true},
        {"Invalid picture (" + part + "OBJECTS.DAT, record 50, ImageFile(2))", object, false},
        {"Invalid picture (" + part + "OBJECTS.DAT, record 4)", object, false},
        {"Invalid picture (" + part + "MIRA.SCP, record 5)", object, false},
        {"Subscript out of range in " + part + "OBJECTS.DAT: Images is 255, outside 0 to 20", object, false},
        {"Overflow", object, false},
        {"Overflow (" + part + "HUIS.SCN, record 1, slot 7, ObjectX, ObjectWidth)", slot, true},
        {"Overflow (" + part + "HUIS.SCN, record 1, slot 70, ObjectX, ObjectWidth)", slot, false},
        {"Overflow (" + part + "HUIS.SCN, record 1)", slot, false},
        {"Overflow (" + part + "#HUIS.SCN, record 1, slot 7)", slot, false},
        {"Overflow (" + part + "OBJECTS.DAT, record 9)", slot, false},
        // A changed ObjectID: its own record, or a place that refers to the
        // old ObjectID.
        {missed + "OBJECTS.DAT, record 2)", id, true},
        {missed + "OBJECTS.DAT, record 3, ActivateObject)", id, true},
        {missed + "OBJECTS.DAT, record 3, RaiseData(0))", id, true},
        {missed + "OBJECTS.DAT, record 3, ActionData)", id, true},
        {missed + "OBJECTS.DAT, record 4, ActivateTimedObject)", id, true},
        {missed + "PRAAT.SCP, record 2, ObjectReq(0))", id, true},
        {missed + "PRAAT.SCP, record 2, ActivateObject)", id, true},
        {missed + "PRAAT.SCP, record 3, ActionData)", id, true},
        {missed + "PRAAT.SCP, record 3, ActivateTimedObject)", id, true},
        {missed + "HUIS.SCN, record 1, slot 1)", id, true},
        {missed + "KAST.VFL, record 1, slot 0)", id, true},
        // ... and not a number that merely holds it.
        {missed + "OBJECTS.DAT, record 3, Visible)", id, false},
        {missed + "OBJECTS.DAT, record 3, RaiseData(3))", id, false},
        {missed + "OBJECTS.DAT, record 4, ActionData)", id, false},
        {missed + "OBJECTS.DAT, record 4, ActivateObject)", id, false},
        {missed + "PRAAT.SCP, record 2, ChoiceID)", id, false},
        {missed + "PRAAT.SCP, record 2, ShowItem(0))", id, false},
        {missed + "PRAAT.SCP, record 2, ObjectNot(0))", id, false},
        {missed + "PRAAT.SCP, record 2, ActionData)", id, false},
        {missed + "HUIS.SCN, record 1, slot 0)", id, false},
        {missed + "HUIS.SCN, record 1, slot 3)", id, false},
        {missed + "MIRA.SCP, record 2, ActivateObject)", id, false},
        // A count of OBJECTS.DAT: its record 1, or, for a count that leaves
        // objects out, a place that refers to one of them.
        {"Subscript out of range in " + part + "OBJECTS.DAT: record 1: the object count is -1, outside 0 to 300",
         countBelowZero, true},
        {missed + "HUIS.SCN, record 1, slot 1)", noObjects, true},
        {missed + "OBJECTS.DAT, record 3, Visible)", noObjects, false},
        {missed + "KAST.VFL, record 1, slot 0)", twoObjects, false},
        {missed + "KAST.VFL, record 1, slot 0)", countBelowZero, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(namesItsPlace(c.report, c.broken, dir.path("DEEL1") + "/"), c.names) << c.report;
    }
}

}  // namespace
}  // namespace qf
