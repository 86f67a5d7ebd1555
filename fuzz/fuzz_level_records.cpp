// Reads one file as every kind of level record file (OBJECTS.DAT, .SCN,
// .VFL, .SCP, .STR, SPEECHES.DAT) and compiles what it read, as the level
// loaders do. Whatever the bytes, a reader or compiler either gives records
// or raises a RuntimeError (the compilers run under "-NOERRHANDLE", so their
// errors reach the caller instead of the fatal report).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/command_line.h"
#include "level/formats/object_source.h"
#include "level/formats/record_list_file.h"
#include "level/formats/screen_source.h"
#include "level/formats/script_source.h"
#include "level/level_tables.h"
#include "level/object_compiler.h"
#include "level/screen_compiler.h"
#include "level/script_compiler.h"
#include "level/speech_lengths.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

namespace {

const std::string& scratchFile() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("qf_fuzz_level_" + std::to_string(::getpid()) + ".DAT")).string();
    return path;
}

// Runs `each` on elements 0, 1, ... of the file read as a list of `Record`,
// up to its count, the records the file holds, and `most`.
template <class Record, class Each>
void forEachElement(std::size_t recordLength, std::int32_t most, Each&& each) {
    try {
        const qf::RecordListFile file(scratchFile(), recordLength);
        const std::int32_t count = file.count();
        for (std::int32_t i = 0; i < count && i < most && i <= file.elementsHeld(); ++i) {
            each(i, file.element<Record>(i));
        }
    } catch (const qf::RuntimeError&) {
    }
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kLargestRecordFile) return 0;
    qf::SetCommandLine("-QFLOADER -NOERRHANDLE -NOLOG");
    qf::writeFile(scratchFile(), std::string_view(reinterpret_cast<const char*>(data), size));
    qf::resetLevelTables();

    forEachElement<qf::ObjectSource>(qf::kObjectsRecordLength, qf::kObjectSlots,
                                     [](std::int32_t k, const qf::ObjectSource& source) {
                                         attempt([&] {
                                             qf::Objects.at(static_cast<std::size_t>(k)) = qf::CompileObject(source, "");
                                             qf::ObjectsCollection.add("Obj" + std::to_string(k),
                                                                       "cID" + std::to_string(source.ObjectID));
                                         });
                                     });
    attempt([] {
        qf::CompileScreen(qf::readSingleRecordFile<qf::ScreenSource>(scratchFile(), qf::kScreenRecordLength), "");
    });
    attempt([] {
        qf::CompileViewScreen(
            qf::readSingleRecordFile<qf::ViewScreenSource>(scratchFile(), qf::kViewScreenRecordLength), "");
    });
    forEachElement<qf::ScriptLineSource>(qf::kScriptRecordLength, qf::kScriptItemSlots,
                                         [](std::int32_t, const qf::ScriptLineSource& source) {
                                             attempt([&] { qf::CompileScript(source, ""); });
                                         });
    // Pages are only read: their compiler loads pictures from a package.
    forEachElement<qf::StripFrameSource>(qf::kStripRecordLength, qf::kStripPageSlots,
                                         [](std::int32_t, const qf::StripFrameSource&) {});
    qf::ReadSpeechLengths(scratchFile());

    qf::resetLevelTables();
    ::unlink(scratchFile().c_str());
    return 0;
}
