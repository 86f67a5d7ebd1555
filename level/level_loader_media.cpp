// The loaders' middle stages: every screen file of the level folder, the
// level's sounds and music into temporary files, and its speech lengths.
#include "core/command_line.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/log.h"
#include "core/media_package.h"
#include "core/startup.h"
#include "core/temp_files.h"
#include "level/compile_context.h"
#include "level/formats/record_list_file.h"
#include "level/formats/screen_source.h"
#include "level/level_load.h"
#include "level/level_tables.h"
#include "level/loading_progress.h"
#include "level/screen_compiler.h"
#include "level/sequence_state.h"
#include "level/speech_lengths.h"
#include "level/world_services.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/files.h"
#include "platform/runtime/wildcard.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/file_list_box.h"

namespace qf {

namespace {


// The files of the level folder that match `pattern`, listed by `files`.
void listLevelFiles(ui::FileListBox& files, const std::string& pattern) {
    files.setPattern(pattern);
    files.setPath(AppDir + LevelDir);
    files.refresh();
}

// Registers an extracted level sound and moves the bar on.
void registerSound(const std::string& temp, const std::string& name) {
    TempFileList.add(temp, ansiUpperCase(name));
    AdvanceProgress(1);
    ui::doEvents();
}

}  // namespace

// ---- Screens ----

void LevelLoad::screens() {
    frmBack.lblState.setCaption("Screens...");
    ui::doEvents();
    if (ReportMode != 0) frmBack.print("Compiling Screens:");
    reportLine_ = frmBack.currentY();

    ui::FileListBox& files = gameFileList();
    listLevelFiles(files, "*.SCN");
    const int listed = files.listCount();
    // ScreenCount is a byte: more screen files overflow before any is read.
    if (listed > 255) raiseError(kErrOverflow);
    ScreenCount = static_cast<std::uint8_t>(listed);
    for (int i = 0; i < listed; ++i) {
        const std::string name = files.list(i);
        const std::string path = levelPath(name);
        const auto source = readSingleRecordFile<ScreenSource>(path, kScreenRecordLength);
        frmBack.setCurrentY(reportLine_);
        if (ReportMode != 0) {
            const std::string stem = name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string{};
            frmBack.print("\tCompiling Screen \"" + ansiUpperCase(stem) + "\"" + std::string(30, ' '));
            frmBack.print("\tAttaching with: " + name + std::string(24, ' '));
        }
        ui::doEvents();
        AdvanceProgress(1);
        ui::doEvents();
        WriteLog(kRunLevelLog, "Compiling Screen '" + name + "' using MemoryIndex " + std::to_string(i));
        ScreenRecord screen = [&] {
            CompilingRecordScope where(path, 1);
            return CompileScreen(source, graphicsGrp_);
        }();
        checkTableSlot(static_cast<std::size_t>(i), Screens.size(), path, "Screen");
        Screens[static_cast<std::size_t>(i)] = std::move(screen);
        ScreenFiles[static_cast<std::size_t>(i)] = name;
        AdvanceProgress(1);
        ui::doEvents();
    }
}

// ---- Level sounds ----

void LevelLoad::levelSounds() {
    frmBack.lblState.setCaption("Sounds...");
    ui::doEvents();
    WriteLog(kRunLevelLog, "Loading from MediaPackage SOUNDS.GRP...");
    if (ReportMode != 0) frmBack.print("Loading from MediaPackage SOUNDS.GRP...");
    if (HasSwitch("-NOSOUND")) return;

    if (HasSwitch("-PROGRAMMER")) {
        // The loose sound files of the level folder, not its package.
        ui::FileListBox& files = frmBack.fleFiles;
        listLevelFiles(files, "*.WAV");
        for (int i = 0; i < files.listCount(); ++i) {
            const std::string name = files.list(i);
            const std::string temp = SoundTempName(GameSequence, i);
            copyFile(levelPath(name), InstallFolder() + temp);
            registerSound(temp, name);
        }
        return;
    }
    const std::string grp = levelPath("SOUNDS.GRP");
    const std::string dat = levelPath("SOUNDS.DAT");
    PackageLibrary& lib = PackageLib();
    const std::int32_t count = lib.entryCount(dat);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string member = lib.entryName(dat, i);
        const std::string temp = SoundTempName(GameSequence, i);
        ExtractFile(grp, dat, member, InstallFolder() + temp, false);
        registerSound(temp, member);
    }
}

// ---- Music ----

void LevelLoad::music() {
    WriteLog(kRunLevelLog, "Loading from MediaPackage MUSIC.GRP...");
    PackageLibrary& lib = PackageLib();
    const std::int32_t count = lib.entryCount(musicDat_);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string member = lib.entryName(musicDat_, i);
        const std::string temp = MusicTempName(member);
        // A music file is found again by its ".MCI" ending, by the end of the
        // part and by the clean-up at exit; a member whose name would give
        // another form would be left behind.
        if (temp.size() < 5 || temp[0] == '.' || !wildcardMatch(temp, "*.MCI")) {
            raiseBadFile(kErrBadFileName, musicDat_, "the music member \"" + member + "\" is not a sound file name");
        }
        ExtractFile(musicGrp_, musicDat_, member, InstallFolder() + temp, false);
        TempFileList.add(temp, member);
        AdvanceProgress(1);
        ui::doEvents();
    }
}

// ---- Speech lengths ----

void LevelLoad::speechLengths() {
    // Read where it lies in the level folder; a missing or broken file
    // leaves what ReadSpeechLengths makes of it, and loading goes on.
    IgnoreErrorsAlways([] { WriteLog(kRunLevelLog, "Loading SPEECHES.DAT..."); });
    IgnoreErrorsAlways([this] { ReadSpeechLengths(levelPath("SPEECHES.DAT")); });
}

}  // namespace qf
