#include "level/end_sequence.h"

#include <cstdint>
#include <string>

#include "core/command_line.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/log.h"
#include "core/media_package.h"
#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "core/temp_files.h"
#include "core/text_helpers.h"
#include "core/world_services.h"
#include "level/debug_services.h"
#include "level/game_sequence.h"
#include "level/level_tables.h"
#include "level/menu_services.h"
#include "level/sequence_state.h"
#include "level/speech_lengths.h"
#include "level/teardown.h"
#include "level/world_services.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/date_time.h"
#include "platform/runtime/files.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace qf {

namespace {

constexpr const char* kEndSequenceLog = "RunEndSequence:";
constexpr const char* kTrailerFile = "TRAILER.AVI";

// The ways a part ends (GameEndKind).
constexpr std::uint8_t kEndToTitle = 0;
constexpr std::uint8_t kEndLeft = 1;
constexpr std::uint8_t kEndCompleted = 2;
constexpr std::uint8_t kEndRestart = 3;

bool isPartStep(std::int16_t step) { return (step >= 2 && step <= 10 && step % 2 == 0) || step == 11; }

// Called while no part runs: reported whatever the switches, and the end.
[[noreturn]] void reportNotExpected() {
    CurrentError.Number = -212;
    CurrentError.Description = "RunEndSequence not expected !";
    CurrentError.Source = "proQuillory.CallProcedure(ProcIndex)";
    CurrentError.LastSystemError = 0;
    ReportError(CurrentError, kReportButtons);
}

// Stops the level and closes the game window: the world stops, the music fades
// out, the backdrop comes back and the game window goes.
void stopLevel() {
    WriteLog(kEndSequenceLog, "Level stopped at " + formatTimeOfDay(toDateTime(ui::app().clock().localTime())));
    GameRunning = 0;
    frmBack.setAutoRedraw(true);
    frmBack.picBigLoad.setVisible(false);
    FadeOutSound(0, 0);
    StopSoundChannel(0);
    frmBack.setEnabled(true);
    if (HasSwitch("-DEBUG")) showLogWindow(frmBack);
    frmBack.setFocus();
    LoadPackedSound("SILENT.WAV", 0, 0, 4, -1, false, true, false);
    gameWindow().unload();
}

// The level's data and its temporary files go.
void unloadLevel() {
    UnloadGameMemory();
    RemoveLevelTempFiles(GameSequence);
}

// The strip among the level's strips that is the end strip: the first
// named ENDDEEL.STR, else the first of all.
std::size_t endStripIndex() {
    for (std::size_t s = 0; s < StripCount && s < StripFiles.size(); ++s) {
        if (ansiUpperCase(TrimBlanks(StripFiles[s])) == kEndStripFile) return s;
    }
    return 0;
}

// The end strip into CurrentStrip. A strip or a page count beyond the
// tables is the runtime's error 9.
void takeEndStrip() {
    const std::size_t s = endStripIndex();
    const std::uint8_t pages = StripFrameCounts.at(s);
    for (std::size_t page = 0; page < pages; ++page) CurrentStrip.at(page) = Strips.at(s).at(page);
    CurrentStripCount = pages;
}

void playEndStrip() {
    takeEndStrip();
    const std::string package = AppDir + LevelDir + "\\ENDDEEL.";
    readPackedSpeechLengths(package + "GRP", package + "DAT");
    SetMouseCursor(0);
    ShowStripModal();
    frmBack.setEnabled(true);
    FadeOutSound(1, -1200);
    FadeOutSound(0, -1200);
    UnloadStrips();
}

// The trailer, extracted into the install folder for the time it plays.
// When the install folder is the graphics package's own folder, a loose
// trailer there is the very file that would be extracted: it is played
// where it lies and not deleted afterwards.
void playTrailer() {
    TemporaryExtraction trailer(AppDir + "DATA\\GRAPHICS.GRP", AppDir + "DATA\\GRAPHICS.DAT", kTrailerFile,
                                InstallDir + kTrailerFile);
    trailerWindow().show(ui::ShowMode::Modal);
    centreMousePointer();
    trailer.remove();
}

// The end of a completed part: its end strip, the trailer and the credits.
void completePart() {
    playEndStrip();
    frmBack.picLoad.setVisible(true);
    unloadLevel();
    playTrailer();
    rollCredits();
}

}  // namespace

void RunEndSequence() {
    WithFatalHandler([] {
        WriteLog(kEndSequenceLog, "Completing RunSequence procedure");
        SetMouseCursor(2);
        if (!isPartStep(GameSequence)) reportNotExpected();
        stopLevel();
        switch (GameEndKind) {
        case kEndToTitle:
        case kEndLeft:
            break;
        case kEndCompleted:
            completePart();
            return;
        case kEndRestart:
            unloadLevel();
            // GameSequence still names the part: it loads again, without
            // its intro.
            RunSequence();
            return;
        default:
            WriteLog(kEndSequenceLog, "Unknown Game end");
            frmBack.print("Unknown End");
            ui::doEvents();
            break;
        }
        unloadLevel();
        ShowTitleScreen();
    });
}

void LeaveLevelForExit() {
    if (GameRunning == 0) return;
    IgnoreErrorsAlways([] { stopLevel(); });
    RemoveLevelTempFiles(GameSequence);
}

}  // namespace qf
