/*
 * Runs both level loads, fresh and saved, as one LevelLoad whose run calls the stages in a fixed
 * order under the fatal handler; this file holds the opening, counting and object stages. Opening
 * opens the object source (OBJECTS.DAT or the saved game) in source_ and checks the object count
 * against the limit. Counting sums the progress steps from that count and from the level folder's
 * files and packages. Objects compiles each object into its slot of Objects, and each object's
 * named view screens, scripts and strips follow it at once. A fresh load closes source_ after the
 * objects; a saved load keeps it, with part_ and global_, for later stages.
 */
#include "level/level_loader.h"

#include "core/command_line.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/game_timers.h"
#include "core/log.h"
#include "core/media_package.h"
#include "core/startup.h"
#include "core/text_helpers.h"
#include "core/world_services.h"
#include "level/level_load.h"
#include "level/level_tables.h"
#include "level/saved_changes.h"
#include "level/saved_game_check.h"
#include "platform/runtime/conversions.h"
#include "level/loading_progress.h"
#include "level/object_compiler.h"
#include "level/object_references.h"
#include "level/sequence_state.h"
#include "level/world_services.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/date_time.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/file_list_box.h"
#include "platform/ui/form.h"

namespace qf {

double LevelStartTime = 0;

namespace {

// The objects table's limit, as the refusal names it.
constexpr std::int32_t kObjectLimit = 300;
// The fixed allowance of progress steps for the end strip and the player
// animations (and, fresh, one step to spare).
constexpr std::int32_t kFreshAllowance = 26;
constexpr std::int32_t kSavedAllowance = 14;
// The MousePointer given to an object with the swap action, which is refused with a message while
// the object still loads.
constexpr std::uint8_t kRefusedActionPointer = 12;

// The number of files of the level folder that match `pattern`, through
// one of the hidden file lists.
std::int32_t listedFiles(ui::FileListBox& files, const std::string& pattern) {
    files.setPattern(pattern);
    files.setPath(AppDir + LevelDir);
    files.refresh();
    return files.listCount();
}

// The fatal refusal of a level with too many objects: reported at once,
// also with "-NOERRHANDLE", naming the record being read.
[[noreturn]] void refuseObjectCount(const std::string& description) {
    CurrentError.Number = -236;
    CurrentError.Description = description;
    CurrentError.Source = "proQuillory:RunLevel";
    // Notes the reading place current at the call, which the callers have set through ReadingFile
    // to the record holding the count.
    AddReadingNote(CurrentError, ReadingPlaces::now());
    ReportError(CurrentError, kReportButtons);
}

// Whole seconds of local time; for example, 13:05:09 gives 13*3600 + 5*60 + 9 = 47109.
double secondsSinceMidnight() {
    const DateTime now = toDateTime(ui::app().clock().localTime());
    return now.hour * 3600.0 + now.minute * 60.0 + now.second;
}

}  // namespace

// Each load builds a new LevelLoad, so no stage state carries over from an earlier load.
void RunLevel() { LevelLoad(LevelLoad::Kind::Fresh).run(); }

void RunSavedLevel() { LevelLoad(LevelLoad::Kind::Saved).run(); }

LevelLoad::LevelLoad(Kind kind) : kind_(kind) {}

std::string LevelLoad::levelPath(const std::string& file) const { return AppDir + LevelDir + "\\" + file; }

void LevelLoad::run() {
    // The order is required: counting needs the total that opening read, objects reads the source
    // that opening opened, and savedScreens needs part_ and the still-open saved game left by
    // objects.
    WithFatalHandler([this] {
        opening();
        counting();
        objects();
        if (saved()) savedScreens();
        endStrip();
        endStripSounds();
        screens();
        levelSounds();
        music();
        speechLengths();
        playerAnimations();
        if (saved()) {
            startSaved();
        } else {
            startFresh();
        }
    });
    // What the load read and decoded on the way (file contents, pictures
    // now kept packed or in one byte a pixel) goes back to the system.
    ui::app().trimHeapWhenIdle();
}

// ---- Opening ----

void LevelLoad::opening() {
    // The part's number is the last character of LevelDir, or a blank when LevelDir is empty; a
    // LevelDir ending in '4' logs level 4.
    const std::string part(1, LevelDir.empty() ? ' ' : LevelDir.back());
    if (saved()) {
        WriteLog(kRunLevelLog, "Preparing to load level " + part + " from " + SaveGameFile);
    } else {
        WriteLog(kRunLevelLog, "Preparing to start level " + part);
    }
    frmBack.lblState.setCaption("Initializing...");
    ui::doEvents();
    LevelStartTime = secondsSinceMidnight();
    startMs_ = ui::app().clock().nowMs();
    if (ReportMode != 0) frmBack.print("Loading GameScreen...");
    // These paths are set before counting, which reads the end strip's and the music's package
    // directories.
    endStripGrp_ = levelPath("ENDDEEL.GRP");
    endStripDat_ = levelPath("ENDDEEL.DAT");
    musicGrp_ = levelPath("MUSIC.GRP");
    musicDat_ = levelPath("MUSIC.DAT");
    GameRunning = kTrue;
    ScreenReloaded = kTrue;
    gameWindow().load();
    PauseGameTimers();

    WriteLog(kRunLevelLog, "Collecting level information...");
    if (ReportMode != 0) frmBack.print("Collecting information...");
    if (saved()) {
        // For a saved game, the object count comes from the global record and not from the number
        // of records.
        source_.emplace(InstallDir + SaveGameFile, kSaveRecordLength);
        const ReadingFile where(source_->path(), kSaveGlobalRecord);
        global_ = source_->record<SaveGlobalRecord>(kSaveGlobalRecord);
        objectTotal_ = global_.ObjectCount;
        // The test is >=, so a saved game with 300 objects is refused with error -236.
        if (objectTotal_ >= kObjectLimit) {
            refuseObjectCount("Could not allocate memory for Objects Module. Module Limit is currently " +
                              std::to_string(kObjectLimit) + ".");
        }
        // What the later stages take from the record as counts and indexes.
        checkSaveGlobalRecord(global_, source_->path());
    } else {
        source_.emplace(levelPath("OBJECTS.DAT"), kObjectsRecordLength);
        const ReadingFile where(source_->path(), 1);
        objectTotal_ = source_->count();
        // The compared value is the total plus one, so OBJECTS.DAT with 299 object records gives
        // 300 and is refused.
        const std::int32_t contained =
            fileLong(source_->path(), "record 1: the object count + 1", std::int64_t{objectTotal_} + 1);
        if (contained >= kObjectLimit) {
            refuseObjectCount("Could not allocate memory for Objects Module, containing " + std::to_string(contained) +
                              " Objects. Module Limit is currently " + std::to_string(kObjectLimit) + ".");
        }
    }
    // A count below 0 is no count of objects: the file is broken.
    checkFileCount(source_->path(), "object count", objectTotal_, 0, kObjectLimit);
}

// ---- Counting ----

std::vector<std::string> EndStripSoundMembers(const std::string& datFile) {
    std::vector<std::string> sounds;
    PackageLibrary& lib = PackageLib();
    const std::int32_t members = lib.entryCount(datFile);
    for (std::int32_t i = 0; i < members; ++i) {
        std::string name = lib.entryName(datFile, i);
        const std::string upper = ansiUpperCase(TrimBlanks(name));
        // The test trims and uppercases the name, but the untrimmed name as the package gives it
        // is kept; "boom.wav  " passes.
        if (upper.size() >= 3 && upper.compare(upper.size() - 3, 3, "WAV") == 0) sounds.push_back(std::move(name));
    }
    return sounds;
}

void LevelLoad::counting() {
    ui::FileListBox& files = gameFileList();
    std::int32_t total = objectTotal_;
    // Each screen file counts two steps, matching the two AdvanceProgress(1) calls that screens
    // makes for each screen.
    total += 2 * listedFiles(files, "*.SCN");
    total += listedFiles(files, "*.VFL");
    total += listedFiles(files, "*.SCP") + (saved() ? kSavedAllowance : kFreshAllowance);

    endStripSounds_ = EndStripSoundMembers(endStripDat_);
    // Each end strip sound counts two steps, matching AdvanceProgress(2) in endStripSounds.
    total += 2 * static_cast<std::int32_t>(endStripSounds_.size());
    PackageLibrary& lib = PackageLib();
    total += lib.entryCount(musicDat_);
    if (!HasSwitch("-NOSOUND")) {
        // Mirrors levelSounds: with -NOSOUND nothing is counted; with -PROGRAMMER the loose WAV
        // files are counted; otherwise the SOUNDS.DAT members are counted.
        total += HasSwitch("-PROGRAMMER") ? listedFiles(files, "*.WAV") : lib.entryCount(levelPath("SOUNDS.DAT"));
    }
    SetProgressTotal(total);
}

// ---- Objects ----

void LevelLoad::objects() {
    graphicsGrp_ = levelPath("GRAPHICS.GRP");
    graphicsDat_ = levelPath("GRAPHICS.DAT");
    // Fits in 16 bits because opening has already refused totals from the limit up.
    ObjectCount = static_cast<std::int16_t>(objectTotal_);
    ViewScreenCount = 0;
    ScreenCount = 0;
    StripCount = 0;
    // Zeroing the counts empties the view screen, strip and script tables, so listed checks only
    // this load's entries and each file is compiled afresh.
    ProgressPosition = 0;
    StripFrameCounts.fill(0);
    ScriptCount = 0;
    ScriptLineCounts.fill(0);
    frmBack.lblState.setCaption("Objects...");
    ui::doEvents();
    if (ReportMode != 0) frmBack.print("Compiling Objects:");
    reportLine_ = frmBack.currentY();

    // The part's own files are read before the first object so that objectOrigin can layer the
    // saved changes over them.
    if (saved()) part_.emplace(AppDir + LevelDir + "\\");
    for (std::int32_t k = 1; k <= objectTotal_; ++k) compileObject(k);
    // The saved game stays open for its screens.
    if (!saved()) source_.reset();
}

RecordOrigin LevelLoad::objectOrigin(std::int32_t k, std::int64_t record, const ObjectSource& source) const {
    if (!saved()) {
        RecordOrigin origin;
        origin.file = source_->path();
        origin.record = record;
        return origin;
    }
    // A saved object beyond the part's own objects gets no base (nullptr); otherwise its base is
    // OBJECTS.DAT record k+1.
    const std::vector<ObjectSource>& own = part_->objects();
    const auto index = static_cast<std::size_t>(k - 1);
    return savedObjectOrigin(levelPath("OBJECTS.DAT"), k + 1, index < own.size() ? &own[index] : nullptr,
                             source_->path(), record, source);
}

void LevelLoad::compileObject(std::int32_t k) {
    frmBack.setCurrentY(reportLine_);
    // In a fresh load, record 1 holds the count, so object 1 is record 2; in a saved game, objects
    // start at kSaveFirstObjectRecord.
    const std::int64_t record = saved() ? k + kSaveFirstObjectRecord - 1 : k + 1;
    const auto source = [&] {
        const ReadingFile where(source_->path(), record);
        return source_->record<ObjectSource>(record);
    }();
    // Each field is named where its value came from.
    const RecordOrigin origin = objectOrigin(k, record, source);
    const std::string name = TrimFixedString(source.ObjectName);
    if (ReportMode != 0) {
        frmBack.print("\tCompiling Object \"" + name + "\"" + std::string(26, ' '));
        frmBack.print("\tAttaching with: " + std::to_string(source.ObjectID));
    }
    ui::doEvents();
    const std::int32_t slot = k - 1;
    WriteLog(kRunLevelLog, "Compiling Object '" + name + "' using ObjectID " + std::to_string(source.ObjectID) +
                          " and MemoryIndex " + std::to_string(slot));
    ObjectRecord& object = Objects[static_cast<std::size_t>(slot)];
    {
        // The compiler reads the frames as many as Images says.
        const ReadingFile where(origin.of("Images"));
        object = CompileObject(source, graphicsGrp_);
    }
    object.origin = origin;
    // Only objects with more than one image get a timer connection.
    if (object.Images > 1) TimerConnections.add("cID" + std::to_string(object.ObjectID));
    // The swap action is reported but does not stop the load; the object stays in its slot with
    // the refused pointer.
    if (object.Action == kActionSwap) {
        ui::msgBox(std::string("Error found in Action Property: '3 - Swap with another object' is not acceptable !") +
                       "\n" + "You can create the same effect with other objects and actions.",
                   kReportButtons, "CompileObject Error");
        object.MousePointer = kRefusedActionPointer;
    }
    {
        const ReadingFile where(origin.of("ObjectID"));
        ObjectsCollection.add("Obj" + std::to_string(slot), "cID" + std::to_string(object.ObjectID));
        // Only a fresh load checks that the object's ID leads back to its own slot; a mismatch is
        // error -233.
        if (!saved() && GetObjectIDIndex(object.ObjectID) != slot) {
            CurrentError.Number = -233;
            CurrentError.Description = "Object is corrupt or incorrect compiled !";
            CurrentError.Source = "proQuillory:CompileObject";
            AddReadingNote(CurrentError, ReadingPlaces::now());
            ReportError(CurrentError, kReportButtons);
        }
    }
    // The object's own step comes before its named files, and each of those files advances the bar
    // by its own step.
    AdvanceProgress(1);
    ui::doEvents();
    namedFiles(object);
}

}  // namespace qf
