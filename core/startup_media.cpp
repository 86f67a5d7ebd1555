/*
 * Runs the second half of start-up. It extracts the shared sounds and two music samples into the
 * install folder, registering each in TempFileList under its upper-case member name so that sound
 * calls can find it later. It then loads the in-game and title windows with their pictures, plays
 * the logo video unless it is skipped, fills the character names and remark tables, and shows the
 * title screen.
 */
#include "core/startup_media.h"

#include <optional>

#include "core/command_line.h"
#include "core/display_mode.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/log.h"
#include "core/media_package.h"
#include "core/menu_services.h"
#include "core/mouse_cursor.h"
#include "core/startup.h"
#include "core/temp_files.h"
#include "core/text_helpers.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text_file.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/picture_box.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/display.h"

namespace qf {

std::array<std::string, 20> CharacterNames;
std::array<std::string, 256> ImpossibleRemarks;
std::uint8_t ImpossibleRemarkCount = 0;
std::array<std::string, 256> NoViewRemarks;
std::uint8_t NoViewRemarkCount = 0;

void ReadRemarkFile(const std::string& path, std::array<std::string, 256>& remarks, std::uint8_t& count) {
    for (std::string& line : readLines(path)) {
        remarks[count] = std::move(line);
        // Reading starts at the current count, so a second call appends. Raising here, before the
        // increment, leaves the 8-bit count at 255 instead of wrapping it to 0.
        if (count == 255) raiseError(kErrOverflow);
        ++count;
    }
}

namespace {

// The shared sounds: the members of DATA\SOUNDS, or with "-PROGRAMMER" the
// loose "*.WAV" files of DATA, into F_QF0<counter>.TMP.
void extractSharedSounds() {
    WriteLog("", "Loading from MediaPackage SOUNDS.GRP...");
    frmBack.print("Loading from MediaPackage SOUNDS.GRP...");
    ui::doEvents();
    const std::string folder = InstallFolder();
    if (HasSwitch("-PROGRAMMER")) {
        ui::FileListBox& files = frmBack.fleFiles;
        files.setPattern("*.WAV");
        files.setPath(AppDir + "DATA");
        files.refresh();
        for (int i = 0; i < files.listCount(); ++i) {
            const std::string name = files.list(i);
            // Files are numbered by list position under sequence 0: the third one becomes
            // F_QF000!2.TMP.
            const std::string temp = SoundTempName(0, i);
            copyFile(AppDir + "DATA\\" + name, folder + temp);
            // The key is the upper-cased file name, the form that LoadPackedSound looks up.
            TempFileList.add(temp, ansiUpperCase(name));
            ui::doEvents();
        }
        return;
    }
    const std::string grp = AppDir + "DATA\\SOUNDS.GRP";
    const std::string dat = AppDir + "DATA\\SOUNDS.DAT";
    const std::int32_t count = PackageLib().entryCount(dat);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string name = PackageLib().entryName(dat, i);
        const std::string temp = SoundTempName(0, i);
        ExtractFile(grp, dat, name, folder + temp, false);
        // Package member names are trimmed as well as upper-cased before they become keys.
        TempFileList.add(temp, ansiUpperCase(TrimBlanks(name)));
        ui::doEvents();
    }
}

void extractMusic(const std::string& member, const char* temp) {
    ExtractFile(AppDir + "DATA\\MUSIC.GRP", AppDir + "DATA\\MUSIC.DAT", member, InstallFolder() + temp, true);
    // The member name is the key; 'TITLE.WAV' matches PlayMusic's upper-cased lookup of 'TITLE'
    // plus '.WAV'.
    TempFileList.add(temp, member);
}

// The logo is skipped when a new game starts at once or when '-NOKALYLOGO' is given.
bool logoVideoWanted() { return !HasSwitch("-NEWGAME") && !HasSwitch("-NOKALYLOGO"); }

}  // namespace

void LoadSharedMediaAndShowTitle() {
    if (!HasSwitch("-NOSOUND")) extractSharedSounds();

    pauseWindow().load();
    gameMenuWindow().load();
    savingWindow().load();

    extractMusic("TITLE.WAV", kTitleMusicTemp);
    ui::doEvents();
    ui::doEvents();
    extractMusic("COMPLETE.WAV", kCreditsMusicTemp);

    titleWindow().load();
    frmBack.print("Loading from MediaPackage GRAPHICS.GRP...");
    WriteLog("", "Loading from MediaPackage GRAPHICS.GRP...");
    ui::doEvents();

    const std::string grp = AppDir + "DATA\\GRAPHICS.GRP";
    const std::string dat = AppDir + "DATA\\GRAPHICS.DAT";
    // Sets each title picture from the graphics package; in report mode a line names it.
    auto titlePicture = [&](ui::Canvas& target, const char* name) {
        target.setPicture(ExtractPicture(grp, dat, name, false));
        if (ReportMode != 0) frmBack.print(std::string("Extracting and Loading   ") + name);
    };
    titlePicture(titleWindow(), "TITLE.BMP");
    titlePicture(titleLoadPanel(), "LOADGAME.BMP");
    titlePicture(titleMenuPanel(), "MAINMENU.BMP");

    // Deleted once it has played, or wherever start-up is left before.
    std::optional<TemporaryExtraction> logo;
    if (logoVideoWanted()) logo.emplace(grp, dat, "KALYLOGO.AVI", InstallFolder() + "KALYLOGO.AVI");

    frmBack.print("Data loaded successfully");
    WriteLog("", "Data loaded successfully");
    ui::doEvents();
    SetMouseCursor(0);

    if (logo) {
        logoVideoWindow().show(ui::ShowMode::Modal);
        centreMousePointer();
        // Removed as soon as the modal window closes, not at the end of start-up.
        logo->remove();
    }

    SetMouseCursor(2);
    frmBack.print("Loading additional data...");
    ui::doEvents();

    ui::PictureBox& bar = frmBack.picProg;
    // The progress bar gets the backdrop flood stretched to its full size, and that drawn image
    // then becomes its picture.
    bar.paintPicture(frmBack.picBackFlood.picture(), 0, 0, bar.scaleWidth(), bar.scaleHeight());
    bar.setPicture(bar.image());

    // Cleared first, so entries 11 to 19 are empty; entry 0 is Navigator, and entries 1 to 10 name
    // the player for each game step.
    CharacterNames = {};
    CharacterNames[0] = "Navigator";
    CharacterNames[1] = CharacterNames[2] = "Vindu";
    CharacterNames[3] = CharacterNames[4] = "Sabba";
    CharacterNames[5] = CharacterNames[6] = "Temmo";
    for (int i = 7; i <= 10; ++i) CharacterNames[static_cast<std::size_t>(i)] = "Vindu";

    // The counts aren't reset here, so each table is read on top of what its count already holds.
    ReadRemarkFile(AppDir + "DATA\\IMPOSSIBLE.DAT", ImpossibleRemarks, ImpossibleRemarkCount);
    ReadRemarkFile(AppDir + "DATA\\NOVIEW.DAT", NoViewRemarks, NoViewRemarkCount);

    frmBack.picLoad.setVisible(false);
    ShowTitleScreen();
    frmBack.setEnabled(false);

    if (HasSwitch("-NEWGAME")) {
        // The title's cursor timer is stopped before New Game is clicked in code.
        titleCursorTimer().setEnabled(false);
        clickTitleNewGame();
    }
}

}  // namespace qf
