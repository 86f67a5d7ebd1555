#include "level/game_sequence.h"

#include <cstdint>

#include "core/command_line.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/log.h"
#include "core/media_package.h"
#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/temp_files.h"
#include "core/text_helpers.h"
#include "core/window_helpers.h"
#include "level/debug_services.h"
#include "level/level_loader.h"
#include "level/level_tables.h"
#include "level/loading_progress.h"
#include "level/menu_services.h"
#include "level/sequence_state.h"
#include "level/speech_lengths.h"
#include "level/compile_context.h"
#include "level/formats/record_list_file.h"
#include "level/formats/saved_game_format.h"
#include "level/formats/script_source.h"
#include "level/level_load.h"
#include "level/script_compiler.h"
#include "level/saved_game_check.h"
#include "level/saved_game_restore.h"
#include "level/teardown.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/files.h"
#include "platform/ui/application.h"

namespace qf {

std::vector<std::string> IntroSounds;

namespace {

constexpr const char* kSequenceLog = "RunSequence:";
// A message box with the OK button and the exclamation icon.
constexpr int kExclamationBox = 48;
// The colours of the intro's row of marks: dark for the marks to come,
// light for those done.
constexpr ui::Color kMarkDark = 0x323232;
constexpr ui::Color kMarkLight = 0x647DA4;

bool endsWithWav(const std::string& name) {
    const std::string upper = ansiUpperCase(TrimBlanks(name));
    return upper.size() >= 3 && upper.compare(upper.size() - 3, 3, "WAV") == 0;
}

std::string levelPath(const std::string& file) { return AppDir + LevelDir + "\\" + file; }

// The package pair NAME.GRP / NAME.DAT of the level folder.
struct Package {
    std::string grp;
    std::string dat;
};
Package levelPackage(const std::string& name) { return {levelPath(name + ".GRP"), levelPath(name + ".DAT")}; }

// ---- The intro of a part ----

// The names of the intro package's sound members, in directory order.
void listIntroSounds(const Package& intro) {
    IntroSounds.clear();
    PackageLibrary& lib = PackageLib();
    const std::int32_t count = lib.entryCount(intro.dat);
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name = lib.entryName(intro.dat, i);
        if (endsWithWav(name)) IntroSounds.push_back(std::move(name));
    }
}

// One mark of the intro's row: a page compiled or a sound extracted.
void printMark() {
    frmBack.print("#", false);
    ui::doEvents();
}

void compileIntroStrip(const Package& intro, const RecordListFile& file, std::int32_t pages) {
    CurrentStripCount = static_cast<std::uint8_t>(pages);
    for (std::int32_t i = 1; i <= pages; ++i) {
        StripFrame page = [&] {
            CompilingRecordScope where(file.path(), i + 1);
            return CompileStrip(file.element<StripFrameSource>(i - 1), intro.grp);
        }();
        checkTableSlot(static_cast<std::size_t>(i - 1), CurrentStrip.size(), file.path(), "Strip page");
        CurrentStrip[static_cast<std::size_t>(i - 1)] = std::move(page);
        printMark();
    }
}

void extractIntroSounds(const Package& intro) {
    for (std::size_t k = 0; k < IntroSounds.size(); ++k) {
        const std::string temp = IntroSoundTempName(static_cast<std::int64_t>(k));
        ExtractFile(intro.grp, intro.dat, IntroSounds[k], InstallFolder() + temp, false);
        TempFileList.add(ansiUpperCase(temp), ansiUpperCase(IntroSounds[k]));
        printMark();
    }
}

void playIntro(std::int16_t step) {
    LevelDir = "DEEL" + std::to_string((step + 1) / 2);
    WriteLog(kSequenceLog, "Loading from MediaPackage INTRO.GRP...");
    frmBack.print("Loading from MediaPackage INTRO.GRP...");
    ui::doEvents();
    const Package intro = levelPackage("INTRO");
    listIntroSounds(intro);
    frmBack.cls();

    const RecordListFile strip(levelPath("INTRO.STR"), kStripRecordLength);
    const std::int32_t pages = strip.count();
    // The page count is a byte: a count outside 0 to 255 overflows before
    // anything is shown of it.
    checkFileCount(strip.path(), "page count", pages, 0, 255, kErrOverflow);

    // A dark row of one mark per page and sound, filled from the left in the
    // light colour as the intro is prepared.
    const float line = frmBack.currentY();
    const ui::Color colour = frmBack.foreColor();
    frmBack.setForeColor(kMarkDark);
    frmBack.print(std::string(static_cast<std::size_t>(pages) + IntroSounds.size(), '#'));
    frmBack.setCurrentY(line);
    frmBack.setForeColor(kMarkLight);

    compileIntroStrip(intro, strip, pages);
    extractIntroSounds(intro);
    readPackedSpeechLengths(intro.grp, intro.dat);

    frmBack.picLoad.setVisible(false);
    frmBack.setForeColor(colour);
    WaitSeconds(2);
    ShowStripModal();
    FadeOutSound(0, -1200);
    FadeOutSound(1, -1200);
    UnloadStrips();
    frmBack.setEnabled(true);
    // The intro's files go, so that the same intro can be played again.
    RemoveLevelTempFiles(GameSequence);
}

// ---- The loading screen ----

// The part's loading picture and, unless it is the tutorial, its loading
// tune on the music channel until the loader replaces it.
void startLoadingScreen(bool withSound) {
    const Package graphics = levelPackage("GRAPHICS");
    frmBack.picBigLoad.setPicture(ExtractPicture(graphics.grp, graphics.dat, "LOADING.BMP", false));
    if (withSound) {
        LoadPackedSound("LOADING" + std::to_string(PartNumber) + ".WAV", 32700, 0, 0, -1, true, true, false);
    }
    frmBack.cls();
    SetMouseCursor(0);
    frmBack.picLoad.setVisible(false);
}

// The loading screen shows before the part's files are read: a refresh
// shows at once, and the loading may take less than a frame.
void showProgressBar() {
    if (ReportMode == 0) ClearProgressBar();
    frmBack.picProg.setVisible(true);
    ui::refreshNow(frmBack.picProg);
}

void loadPart(std::int16_t step) {
    PartNumber = step == 11 ? 1 : static_cast<std::uint8_t>(step / 2);
    if (ReportMode != 0) frmBack.print("Loading Startup Screen...");
    LevelDir = step == 11 ? "TUTORIAL" : "DEEL" + std::to_string(PartNumber);
    startLoadingScreen(step != 11);
    if (ReportMode == 0) {
        frmBack.setAutoRedraw(false);
        frmBack.setPicture(nullptr);
        frmBack.picBigLoad.setVisible(true);
    } else {
        frmBack.print("Reading level data...");
    }
    frmBack.refresh();
    showProgressBar();
    RunLevel();
}

// ---- A saved game ----

// The step stored in the saved game, after its magic "QFSG" is checked. A
// missing or empty file, or one that does not begin with the magic, fails
// the check. A file cut short right after its magic is a saved game without
// a step: 0, which the whole-file check then refuses as cut short.
std::int16_t storedStep() {
    const std::string path = InstallDir + SaveGameFile;
    const ReadingFile where(path);
    Bytes head;
    if (fileExists(path)) {
        RecordFile file(path, FileAccess::Read, kSaveRecordLength);
        if (file.recordCount() >= 1) head = file.read(1);
    }
    if (!hasSaveMagic(head)) raiseError(-1, "Invalid savegame format", "proQuillory:RunSequence");
    return head.size() > kSaveMagic.size() ? head[kSaveMagic.size()] : 0;
}

// A saved game that cannot be loaded whole (cut short, or with a step, a
// count, an index or an object reference out of range) is refused before
// anything of it is loaded: the player is told why and the title screen
// comes back. True when it was refused.
bool refuseBrokenSavedGame() {
    try {
        checkSavedGameFile(InstallDir + SaveGameFile);
        return false;
    } catch (const RuntimeError& e) {
        WriteLog(kSequenceLog, "Refused saved game " + SaveGameFile + ": " + e.description());
        LoadPackedSound("MESSAGE.WAV", 0, 0, 3, -1, false, true, false);
        ui::msgBox("Quillory Fable was unable to load this saved game.\nError Return: " + e.description(),
                   kExclamationBox, "Error");
        frmBack.picLoad.setVisible(false);
        ShowTitleScreen();
        return true;
    }
}

void loadSavedGame() {
    GameSequence = storedStep();
    if (refuseBrokenSavedGame()) return;
    frmBack.print("Game Sequence " + std::to_string(GameSequence) + " from " + SaveGameFile);
    if (GameSequence >= 2 && GameSequence <= 10 && GameSequence % 2 == 0) {
        PartNumber = static_cast<std::uint8_t>(GameSequence / 2);
    }
    if (ReportMode != 0) frmBack.print("Loading Startup Screen...");
    LevelDir = "DEEL" + std::to_string(PartNumber);
    startLoadingScreen(true);
    if (ReportMode == 0) {
        frmBack.picBigLoad.setVisible(true);
    } else {
        frmBack.print("Reading level data...");
    }
    frmBack.refresh();
    frmBack.print("");
    showProgressBar();
    RunSavedLevel();
}

}  // namespace

void RunSequence() {
    frmBack.picLoad.setVisible(true);
    WithFatalHandler([] {
        for (;;) {
            WriteLog(kSequenceLog, "Running Game Sequence " + std::to_string(GameSequence));
            if (HasSwitch("-DEBUG")) showLogWindow(frmBack);
            frmBack.setFocus();
            SetMouseCursor(2);
            frmBack.print("Game Sequence " + std::to_string(GameSequence));
            ui::doEvents();
            const std::int16_t step = GameSequence;
            if (step >= 1 && step <= 9 && step % 2 == 1) {
                playIntro(step);
                GameSequence = static_cast<std::int16_t>(step + 1);
                continue;
            }
            if ((step >= 2 && step <= 10 && step % 2 == 0) || step == 11) {
                loadPart(step);
            } else if (step == 12) {
                loadSavedGame();
            }
            return;
        }
    });
}

}  // namespace qf
