// Reads one input as every kind of level record file (OBJECTS.DAT, .SCN,
// .VFL, .SCP, .STR, SPEECHES.DAT) and compiles what it read, as the level
// loaders do. Whatever the bytes, a reader or compiler either gives records
// or raises a RuntimeError (the compilers run under "-NOERRHANDLE", so their
// errors reach the caller instead of the fatal report).
//
// The files are read from memory through the same readers that read them
// from disk; only the table slots and collections an input filled are
// emptied again, so that an input costs what its records cost.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/command_line.h"
#include "level/formats/object_source.h"
#include "level/formats/record_list_file.h"
#include "level/formats/screen_source.h"
#include "level/formats/script_source.h"
#include "level/formats/speech_list.h"
#include "level/level_tables.h"
#include "level/object_compiler.h"
#include "level/screen_compiler.h"
#include "level/script_compiler.h"
#include "level/speech_lengths.h"
#include "platform/runtime/error.h"

namespace {

using Input = std::span<const std::uint8_t>;

// Runs `each` on elements 0, 1, ... of the input read as a list of
// `Record`, up to its count, the records it holds, and `most`, and stops at
// the first error, as a loader does; gives how many elements were read.
template <class Record, class Each>
std::int32_t forEachElement(Input input, const char* name, std::size_t recordLength, std::int32_t most,
                            Each&& each) {
    std::int32_t read = 0;
    try {
        const qf::RecordListFile file(name, input, recordLength);
        const std::int32_t count = file.count();
        for (std::int32_t i = 0; i < count && i < most && i <= file.elementsHeld(); ++i) {
            read = i + 1;
            each(i, file.element<Record>(i));
        }
    } catch (const qf::RuntimeError&) {
    }
    return read;
}

template <class Step>
void attempt(Step&& step) {
    try {
        step();
    } catch (const qf::RuntimeError&) {
    }
}

}  // namespace

// The largest level record file a loader reads whole is a script of 50
// items: 51 records of 10000 bytes. Larger inputs (a part's media packages,
// which the replay finds in the same folder) are no record files.
constexpr std::size_t kLargestRecordFile = 51 * 10000;
// A speech list of 20 speeches.
constexpr std::size_t kLargestSpeechFile = 21 * qf::kSpeechRecordLength;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kLargestRecordFile) return 0;
    static const bool once = [] {
        qf::SetCommandLine("-QFLOADER -NOERRHANDLE -NOLOG");
        qf::resetLevelTables();
        return true;
    }();
    (void)once;
    const Input input(data, size);

    const std::int32_t objects = forEachElement<qf::ObjectSource>(
        input, "OBJECTS.DAT", qf::kObjectsRecordLength, qf::kObjectSlots,
        [](std::int32_t k, const qf::ObjectSource& source) {
            qf::Objects.at(static_cast<std::size_t>(k)) = qf::CompileObject(source, "");
            qf::ObjectsCollection.add("Obj" + std::to_string(k), "cID" + std::to_string(source.ObjectID));
        });
    attempt([&] {
        qf::CompileScreen(qf::RecordListFile("FUZZ.SCN", input, qf::kScreenRecordLength).record<qf::ScreenSource>(1),
                          "");
    });
    attempt([&] {
        qf::CompileViewScreen(
            qf::RecordListFile("FUZZ.VFL", input, qf::kViewScreenRecordLength).record<qf::ViewScreenSource>(1), "");
    });
    forEachElement<qf::ScriptLineSource>(input, "FUZZ.SCP", qf::kScriptRecordLength, qf::kScriptItemSlots,
                                         [](std::int32_t, const qf::ScriptLineSource& source) {
                                             qf::CompileScript(source, "");
                                         });
    // Pages are only read here: fuzz_strip_pages compiles and plays them.
    forEachElement<qf::StripFrameSource>(input, "FUZZ.STR", qf::kStripRecordLength, qf::kStripPageSlots,
                                         [](std::int32_t, const qf::StripFrameSource&) {});
    // A speech list is read to its end, 25 bytes a record: only the start
    // of a large input is read as one, so that its other readings, not
    // thousands of speech names, make its cost.
    const Input speeches = input.first(std::min(size, kLargestSpeechFile));
    attempt([&] { qf::ReadSpeechLengths(qf::RecordListFile("SPEECHES.DAT", speeches, qf::kSpeechRecordLength)); });

    for (std::int32_t k = 0; k < objects; ++k) qf::Objects[static_cast<std::size_t>(k)] = {};
    qf::ObjectsCollection.clear();
    qf::SpeechesConnections.clear();
    return 0;
}
