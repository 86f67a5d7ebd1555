/*
 * Names, recognises and deletes the engine's temporary files in the install folder, and holds
 * TempFileList, which maps each media name to its temporary file. A name is a prefix, a counter
 * field with '!' before its last digit, and '.TMP'; the same field rule tells which files on disk
 * belong to a series. The clean-up routines ignore errors step by step, so one failure does not
 * stop the rest.
 */
#include "core/temp_files.h"

#include <cctype>
#include <chrono>

#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/instance.h"
#include "core/sound.h"
#include "core/startup.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/files.h"
#include "platform/ui/application.h"

namespace qf {

Collection<std::string> TempFileList;

// Pads to three digits and puts '!' before the last one: 7 gives '00!7', 1234 gives '123!4'. A
// negative counter raises the invalid-call error.
std::string CounterField(std::int64_t counter) {
    if (counter < 0) raiseError(kErrInvalidCall);
    std::string digits = std::to_string(counter);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    digits.insert(digits.size() - 1, 1, '!');
    return digits;
}

bool IsCounterField(std::string_view field) {
    // Accepts exactly what CounterField makes: digits with '!' second to last, four or more
    // characters, and no leading zero past four. So '00!7' and '123!4' pass, but '0123!4' fails.
    if (field.size() < 4 || field[field.size() - 2] != '!') return false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (i == field.size() - 2) continue;
        if (!std::isdigit(static_cast<unsigned char>(field[i]))) return false;
    }
    return field.size() == 4 || field[0] != '0';
}

std::string SoundTempName(int sequence, std::int64_t counter) {
    return "F_QF" + std::to_string(sequence) + CounterField(counter) + ".TMP";
}

std::string EndStripSoundTempName(std::int64_t counter) { return "F_QFE" + CounterField(counter) + ".TMP"; }

std::string IntroSoundTempName(std::int64_t counter) { return "F_QFI" + CounterField(counter) + ".TMP"; }

std::string MusicTempName(std::string_view memberName) {
    // Drops the last three characters and adds 'MCI': 'TITLE.WAV' becomes 'TITLE.MCI'; a shorter
    // name gives just 'MCI'.
    std::string name(memberName.substr(0, memberName.size() >= 3 ? memberName.size() - 3 : 0));
    return name + "MCI";
}

namespace {

// Whether `name` is prefix & counter field & ".TMP", letter case ignored.
bool isSeriesName(std::string_view name, std::string_view prefix) {
    const std::string upper = ansiUpperCase(name);
    // Upper-casing first lets the upper-case prefixes match any case; the length test leaves room
    // for a counter field between the prefix and '.TMP'.
    if (upper.size() <= prefix.size() + 4 || upper.compare(0, prefix.size(), prefix) != 0) return false;
    if (upper.compare(upper.size() - 4, 4, ".TMP") != 0) return false;
    return IsCounterField(std::string_view(upper).substr(prefix.size(), upper.size() - prefix.size() - 4));
}

bool endsWithMci(std::string_view name) {
    const std::string upper = ansiUpperCase(name);
    return upper.size() >= 3 && upper.compare(upper.size() - 3, 3, "MCI") == 0;
}

}  // namespace

bool IsSoundTempOf(std::string_view name, int sequence) {
    return isSeriesName(name, "F_QF" + std::to_string(sequence));
}

bool IsStripSoundTemp(std::string_view name) {
    return isSeriesName(name, "F_QFE") || isSeriesName(name, "F_QFI");
}

bool DeleteOldTempFiles() {
    if (listFiles(InstallFolder(), "*.TMP").empty()) return false;
    // The answer tells start-up whether to print its found-and-removed line.
    deleteFiles(InstallFolder() + "*.TMP");
    return true;
}

void DeleteInterruptedWrites(std::optional<std::chrono::system_clock::time_point> started) {
    // Where the lock could not be taken, another instance may be running.
    if (!InstanceLockHeld() || !started) return;
    // The start is known to a clock tick, and file times lag by one: a
    // second's margin keeps every file changed since the start.
    const auto changedBefore = *started - std::chrono::seconds(1);
    for (const char* target : {"*.qfs", "*.TMP"}) deleteInterruptedWrites(InstallFolder(), target, changedBefore);
}

void RemoveLevelTempFiles(std::int16_t Sequence) {
    const std::string folder = InstallFolder();
    const std::string seq = std::to_string(Sequence);
    IgnoreErrorsAlways([&] {
        if (ReportMode) frmBack.print("Removing F_QF" + seq + "?\?!?.TMP");
    });
    // The part's sounds and the end-strip and intro sounds; every counter
    // length is matched, so a part with a thousand sounds or more leaves
    // nothing behind.
    std::vector<std::string> names;
    IgnoreErrorsAlways([&] { names = listFiles(folder, "F_QF*.TMP"); });
    for (const std::string& name : names) {
        // For sequence 1, F_QF102!5.TMP (counter 25) matches, since its field '2!5' is too short
        // to count for sequence 10. F_QF1012!5.TMP goes to sequence 10, because '012!5' has a
        // leading zero.
        if (IsSoundTempOf(name, Sequence) || IsStripSoundTemp(name)) {
            IgnoreErrorsAlways([&] { deleteFiles(folder + name); });
        }
    }
    IgnoreErrorsAlways([&] {
        if (ReportMode) frmBack.print("Removing QFPRT" + seq + ".TMP");
    });
    IgnoreErrorsAlways([&] { deleteFiles(folder + "QFPRT" + seq + ".TMP"); });
    IgnoreErrorsAlways([&] { deleteFiles(folder + "*.MCI"); });
    // Walks back from the last index of the 1-based list, so a removal never shifts an entry still
    // to be checked.
    for (long i = TempFileList.count(); i >= 1; --i) {
        IgnoreErrorsAlways([&] {
            const std::string& item = TempFileList.item(i);
            if (IsSoundTempOf(item, Sequence) || IsStripSoundTemp(item) || endsWithMci(item)) {
                TempFileList.remove(i);
            }
        });
    }
}

void DeleteRegisteredTempFiles() {
    const std::string folder = InstallFolder();
    for (const std::string& item : TempFileList) {
        IgnoreErrorsAlways([&] {
            // Only bare names ending in .TMP or .MCI are deleted, so an entry holding a path or
            // wildcard cannot widen the delete.
            const bool plainName = item.find_first_of("\\/*?") == std::string::npos;
            const std::string upper = ansiUpperCase(item);
            const bool temporary = upper.ends_with(".TMP") || upper.ends_with(".MCI");
            if (plainName && temporary && fileExists(folder + item)) deleteFiles(folder + item);
        });
    }
}

void EmptyTempFileList() {
    while (TempFileList.count() > 0) TempFileList.remove(1);
}

void CleanUpTempFiles() {
    // Each step is wrapped on its own, so a failure still lets the deletes and the list reset run.
    IgnoreErrorsAlways([] { TerminateDirectSound(); });
    IgnoreErrorsAlways([] { ui::doEvents(); });
    IgnoreErrorsAlways([] { deleteFiles(InstallFolder() + "*.TMP"); });
    IgnoreErrorsAlways([] { deleteFiles(InstallFolder() + "*.MCI"); });
    IgnoreErrorsAlways([] { EmptyTempFileList(); });
}

}  // namespace qf
