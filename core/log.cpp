#include "core/log.h"

#include <algorithm>

#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "platform/runtime/control_bytes.h"
#include "platform/runtime/text_file.h"
#include "platform/ui/application.h"

namespace qf {

std::string FormatLogLine(std::string_view prefix, std::string_view text) {
    std::string line(prefix);
    if (!prefix.empty() && line.size() < kLogPrefixWidth) line.append(kLogPrefixWidth - line.size(), ' ');
    line += text;
    return escapeControlBytes(line);
}

std::string LogFilePath() { return InstallFolder() + kLogFileName; }

namespace {

LogSink* logSink = nullptr;

// One line to the file and to the log window. `restartWhenFull`: a window
// whose text box can take no more (error 7) starts again with this line.
void writeLine(std::string_view prefix, std::string_view text, bool restartWhenFull) {
    if (HasSwitch("-NOLOG")) return;
    const std::string line = FormatLogLine(prefix, text);
    const std::string withEnd = line + "\r\n";
    IgnoreErrorsUnlessNoErrHandle([&] { appendLine(LogFilePath(), line); });
    if (logSink == nullptr) return;
    IgnoreErrorsUnlessNoErrHandle([&] { logSink->append(withEnd); });
    if (restartWhenFull && CurrentError.Number == kErrOutOfMemory) {
        IgnoreErrorsUnlessNoErrHandle([&] { logSink->replace(withEnd); });
    }
    IgnoreErrorsUnlessNoErrHandle([&] { logSink->scrollToEnd(); });
}

}  // namespace

void setLogSink(LogSink* sink) { logSink = sink; }

void WriteLog(std::string_view prefix, std::string_view text) {
    ClearCurrentError();
    writeLine(prefix, text, true);
}

void WriteErrorLog(std::string_view prefix, std::string_view text) {
    // The report goes on reading CurrentError after its lines: errors that
    // the writer ignores here must not replace it.
    const ErrorRecord kept = CurrentError;
    writeLine(prefix, text, false);
    CurrentError = kept;
}

void LogMessageBoxes() {
    ui::app().setMessageBoxListener([](const ui::MessageBoxRecord& box) {
        std::string text = box.text;
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
        const ErrorRecord kept = CurrentError;
        IgnoreErrorsAlways([&] { WriteLog(kMessageBoxLogPrefix, "Showing Message Box '" + box.title + "': " + text); });
        CurrentError = kept;
    });
}

void PrintAndLog(const std::string& line) {
    frmBack.print(line);
    WriteLog("", line);
}

}  // namespace qf
