#include "core/error_report.h"

#include <optional>

#include "core/display_mode.h"
#include "core/frm_back.h"
#include "core/log.h"
#include "core/sound.h"
#include "core/temp_files.h"
#include "platform/runtime/control_bytes.h"
#include "platform/ui/application.h"

namespace qf {

ErrorRecord CurrentError;

void ClearCurrentError() { CurrentError = ErrorRecord{}; }

void SetCurrentError(const RuntimeError& error) {
    CurrentError.Number = error.number();
    CurrentError.Description = error.description();
    CurrentError.Source = error.source();
    CurrentError.LastSystemError = error.info().lastSystemError;
}

void AddReadingNote(ErrorRecord& error, const ReadingPlaces& reading) {
    error.Description += reading.noteFor(error.Description);
}

void EmptyExitProcedure() {}

namespace {

// The exit code of a program that a fatal report ended.
constexpr int kFatalExitCode = 1;

// The report's text colour on the backdrop: light red (0x00BBGGRR).
constexpr ui::Color kReportRed = 0x0000FF;

bool reportRunning = false;

// Runs one step of the report. An error in it costs only that step; an end
// of the program asked for meanwhile (a second report from a handler that
// ran while this one yielded) is noted, and the report then finishes
// without yielding again.
template <class Step>
void reportStep(std::optional<ProgramEnd>& endedMeanwhile, Step&& step) {
    try {
        step();
    } catch (const ProgramEnd& end) {
        if (!endedMeanwhile) endedMeanwhile = end;
    } catch (...) {
    }
}

}  // namespace

void ReportError(const ErrorRecord& reported, int buttons) {
    // A report asked for while one runs (from a timer that fired while the
    // first one yielded or showed its box, or from a failure inside it)
    // ends the program at once: the running report finishes its clean-up.
    if (reportRunning) throw ProgramEnd(kFatalExitCode);
    reportRunning = true;
    struct Reset {
        ~Reset() { reportRunning = false; }
    } reset;

    const ErrorRecord error = reported;
    const std::string number = std::to_string(error.Number);
    const std::string lastDll = std::to_string(error.LastSystemError);
    // The description's own line breaks are the game's (what came from
    // outside was escaped when the error was made); a source may hold a
    // name from outside, which must not break the box's lines.
    const std::string boxText = error.Description + "\n\nError:    \t\t" + number + "\nSource:   \t\t" +
                                escapeControlBytes(error.Source) + "\nLastDLL:  \t" + lastDll;
    std::optional<ProgramEnd> ended;

    reportStep(ended, [&] {
        WriteErrorLog("", "Error:         " + error.Description);
        WriteErrorLog("", "Error Number:  " + number);
        WriteErrorLog("", "Source:        " + error.Source);
    });
    reportStep(ended, [&] {
        // A backdrop shown but not yet painted (a report early in start-up,
        // before any yield let it paint) would paint over these lines at
        // its first repaint: that repaint is made now, before them.
        if (frmBack.isLoaded()) frmBack.refresh();
        frmBack.cls();
        frmBack.setForeColor(kReportRed);
        frmBack.print("Quillory Fable produces an error:");
        frmBack.print(error.Description);
        frmBack.print("Error:      \t" + number);
        frmBack.print("Source:     \t" + error.Source);
        frmBack.print("LastDLL:    \t" + lastDll);
    });
    if (!ended) reportStep(ended, [] { ui::doEvents(); });
    reportStep(ended, [] { WriteErrorLog("", "Engine Terminated"); });
    if (!ended) reportStep(ended, [&] { ui::msgBox(boxText, buttons, "Error"); });
    reportStep(ended, [] { DeleteOldTempFiles(); });
    // The run's music files (".MCI") are no ".TMP" files: what the list
    // names goes too, so that a failed load leaves nothing behind.
    reportStep(ended, [] { DeleteRegisteredTempFiles(); });
    reportStep(ended, [] { TerminateDirectSound(); });
    reportStep(ended, [] { TerminateDirectDraw(); });
    reportStep(ended, [] { EmptyTempFileList(); });
    reportStep(ended, [] { EmptyExitProcedure(); });
    // However the program was ended meanwhile (a second report, the window
    // closed, a termination signal while the box was open), it ends through
    // this report: with a failure status.
    throw ProgramEnd(kFatalExitCode);
}

}  // namespace qf
