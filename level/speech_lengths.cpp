#include "level/speech_lengths.h"

#include <cstdint>
#include <optional>

#include "core/error_report.h"
#include "core/folders.h"
#include "core/media_package.h"
#include "core/text_helpers.h"
#include "level/formats/record_list_file.h"
#include "level/formats/speech_list.h"
#include "level/level_tables.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/files.h"

namespace qf {

void ReadSpeechLengths(const std::string& Path) {
    std::optional<RecordListFile> file;
    if (IgnoreErrorsAlways([&] { file.emplace(Path, kSpeechRecordLength); })) {
        ReadSpeechLengths(*file);
    } else {
        SpeechesConnections.clear();
    }
}

void ReadSpeechLengths(const RecordListFile& file) {
    SpeechesConnections.clear();
    std::int32_t count = 0;
    if (!IgnoreErrorsAlways([&] { count = file.count(); })) return;
    for (std::int32_t i = 0; i < count; ++i) {
        SpeechSource speech;
        // Only the last record can be cut short: once one fails to read,
        // the file holds no more, so the rest of the count is not tried.
        if (!IgnoreErrorsAlways([&] { speech = file.element<SpeechSource>(i); })) return;
        const std::string key = ansiUpperCase(TrimBlanks(TrimFixedString(speech.SpeechName)));
        IgnoreErrorsAlways([&] { SpeechesConnections.add(speech.SpeechLength, key); });
    }
}

void readPackedSpeechLengths(const std::string& grp, const std::string& dat) {
    const std::string file = InstallFolder() + "SPEECHES.DAT";
    IgnoreErrorsAlways([&] {
        if (fileExists(file)) deleteFiles(file);
    });
    // The extraction's own handler is fatal: a package without the member
    // is not asked for it.
    bool present = false;
    IgnoreErrorsAlways([&] { present = PackageLib().entryIndex(dat, "SPEECHES.DAT") >= 0; });
    if (present) IgnoreErrorsAlways([&] { ExtractFile(grp, dat, "SPEECHES.DAT", file, false); });
    IgnoreErrorsAlways([&] { ReadSpeechLengths(file); });
    IgnoreErrorsAlways([&] {
        if (fileExists(file)) deleteFiles(file);
    });
}

}  // namespace qf
