// The loaders' stages of the files that objects name (view screens, scripts
// and strips, each compiled once, the first time an object names it), the
// saved game's current and root screen, and the level's end strip with its
// sounds.
#include <algorithm>

#include "core/error_report.h"
#include "core/folders.h"
#include "core/log.h"
#include "core/media_package.h"
#include "core/temp_files.h"
#include "core/text_helpers.h"
#include "level/compile_context.h"
#include "level/formats/record_list_file.h"
#include "level/level_load.h"
#include "level/saved_changes.h"
#include "level/sequence_state.h"
#include "level/level_tables.h"
#include "level/loading_progress.h"
#include "level/object_files.h"
#include "level/screen_compiler.h"
#include "level/script_compiler.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/files.h"
#include "platform/runtime/paths.h"
#include "platform/ui/application.h"

namespace qf {

namespace {


// The name under which the folder holds the file, or "" when it is missing.
std::string foundName(const std::string& path) {
    try {
        if (!fileExists(path)) return {};
        return splitFolderAndName(resolvePath(path)).second;
    } catch (const RuntimeError&) {
        return {};
    }
}

// Whether the first `count` entries of a name list hold `wanted` (already
// in its compared form).
template <class List>
bool listed(const List& names, std::uint8_t count, const std::string& wanted) {
    return fileListed(names.begin(), names.begin() + std::min<std::size_t>(count, names.size()), wanted);
}

// Compiles every element of a list file (a script's items, a strip's
// pages) into the next free row of `rows`, counting them in `counts`; then
// the row's name goes into `names` and `used` counts the row. Each element
// is compiled before its place is checked.
template <class Source, class Rows, class Counts, class Names, class Compile>
void compileList(const std::string& path, std::size_t recordLength, Rows& rows, Counts& counts, Names& names,
                 std::uint8_t& used, const char* rowKind, const char* elementKind, const std::string& name,
                 Compile compile) {
    const RecordListFile file(path, recordLength);
    const std::int32_t count = file.count();
    for (std::int32_t j = 0; j < count; ++j) {
        auto element = [&] {
            CompilingRecordScope where(path, j + 2);
            return compile(file.element<Source>(j));
        }();
        checkTableSlot(used, rows.size(), path, rowKind);
        auto& row = rows[used];
        checkTableSlot(counts[used], row.size(), path, elementKind);
        row[counts[used]] = std::move(element);
        ++counts[used];
    }
    checkTableSlot(used, names.size(), path, rowKind);
    names[used] = name;
    ++used;
}

void compileStrip(const std::string& path, const std::string& name, const std::string& package) {
    compileList<StripFrameSource>(path, kStripRecordLength, Strips, StripFrameCounts, StripFiles, StripCount, "Strip",
                                  "Strip page", name,
                                  [&](const StripFrameSource& s) { return CompileStrip(s, package); });
}

}  // namespace

void checkTableSlot(std::size_t index, std::size_t size, const std::string& path, const char* slotKind) {
    if (index < size) return;
    raiseBadFile(kErrSubscript, path,
                 std::string(slotKind) + " " + std::to_string(index + 1) + " is more than the " + std::to_string(size) +
                     " the level can hold");
}

// ---- Files that objects name ----

void LevelLoad::namedFiles(const ObjectRecord& object) {
    // A file compiled already ends the object's turn. An error names the
    // object's field that named the file.
    forEachObjectFile(object.Action, object.ActionData, object.ViewObjectFile, [&](const ObjectFile& file) {
        const ReadingRecordField field(object.origin, file.Field);
        switch (file.Kind) {
            case ObjectFileKind::Script:
                return scriptNamed(file);
            case ObjectFileKind::Strip:
                return stripNamed(file);
            case ObjectFileKind::ViewScreen:
                break;
        }
        return viewScreenNamed(file);
    });
}

bool LevelLoad::viewScreenNamed(const ObjectFile& file) {
    if (listed(ViewScreenFiles, ViewScreenCount, file.Wanted)) return false;
    const std::string path = levelPath(file.Path);
    const auto source = readSingleRecordFile<ViewScreenSource>(path, kViewScreenRecordLength);
    WriteLog(kRunLevelLog, "\tCompiling ViewScreen '" + foundName(path) + "' using MemoryIndex " +
                          std::to_string(ViewScreenCount));
    ViewScreenRecord screen = [&] {
        CompilingRecordScope where(path, 1);
        return CompileViewScreen(source, graphicsGrp_);
    }();
    checkTableSlot(ViewScreenCount, ViewScreens.size(), path, "View screen");
    ViewScreens[ViewScreenCount] = std::move(screen);
    ViewScreenFiles[ViewScreenCount] = file.Listed;
    ++ViewScreenCount;
    AdvanceProgress(1);
    ui::doEvents();
    return true;
}

bool LevelLoad::scriptNamed(const ObjectFile& file) {
    if (listed(ScriptFiles, ScriptCount, file.Wanted)) return false;
    const std::string path = levelPath(file.Path);
    WriteLog(kRunLevelLog, "\tCompiling Script '" + foundName(path) + "' using MemoryIndex " + std::to_string(ScriptCount));
    compileList<ScriptLineSource>(path, kScriptRecordLength, Scripts, ScriptLineCounts, ScriptFiles, ScriptCount,
                                  "Script", "Script item", file.Listed,
                                  [this](const ScriptLineSource& s) { return CompileScript(s, graphicsGrp_); });
    AdvanceProgress(1);
    ui::doEvents();
    return true;
}

bool LevelLoad::stripNamed(const ObjectFile& file) {
    if (listed(StripFiles, StripCount, file.Wanted)) return false;
    const std::string path = levelPath(file.Path);
    WriteLog(kRunLevelLog, "\tCompiling Strip '" + foundName(path) + "' using MemoryIndex " + std::to_string(StripCount));
    compileStrip(path, file.Listed, graphicsGrp_);
    AdvanceProgress(1);
    ui::doEvents();
    return true;
}

// ---- The saved game's screens ----

// Each saved screen is compiled as the part's screen it is of, with the
// saved game's changes on top: a background the saved game cut takes the
// part's whole name back, and each value is named where it came from.
void LevelLoad::savedScreens() {
    const auto stored = [this](std::int64_t record) {
        const ReadingFile where(source_->path(), record);
        return source_->record<ScreenSource>(record);
    };
    const ScreenSource current = stored(kSaveCurrentScreenRecord);
    const ScreenSource root = stored(kSaveRootScreenRecord);
    const std::vector<PartScreen>& screens = part_->screens();
    const PartScreen* rootBase = savedScreenBase(root, screens).screen;
    const PartScreen* currentBase = savedScreenBase(current, screens).screen;
    // The root screen stands under the current one (a view screen's step
    // sounds are its).
    CurrentScreen = savedScreen(kSaveCurrentScreenRecord, current, currentBase, rootBase);
    RootScreen = savedScreen(kSaveRootScreenRecord, root, rootBase, nullptr);
    enteredScreens_ = enteredScreens(current, root, global_.InViewScreen != 0);
    source_.reset();
}

ScreenRecord LevelLoad::savedScreen(std::int64_t record, const ScreenSource& source, const PartScreen* base,
                                    const PartScreen* under) {
    const RecordOrigin origin =
        savedScreenOrigin(base, under, AppDir + LevelDir + "\\", source_->path(), record, source);
    ScreenRecord screen = CompileScreen(source, graphicsGrp_, origin);
    screen.Background = restoredBackground(source, base);
    return screen;
}

// ---- The end strip ----

void LevelLoad::endStrip() {
    const std::string path = levelPath(kEndStripFile);
    if (listed(StripFiles, StripCount, kEndStripFile)) return;
    WriteLog(kRunLevelLog, "Compiling Strip '" + foundName(path) + "' using MemoryIndex " + std::to_string(StripCount));
    compileStrip(path, kEndStripFile, endStripGrp_);
    AdvanceProgress(5);
    ui::doEvents();
}

void LevelLoad::endStripSounds() {
    // Every failing step of the loader's own is skipped here; a sound whose
    // key is registered already is not registered again.
    for (std::size_t i = 0; i < endStripSounds_.size(); ++i) {
        const std::string temp = EndStripSoundTempName(static_cast<std::int64_t>(i));
        const std::string& member = endStripSounds_[i];
        IgnoreErrorsAlways([&] { ExtractFile(endStripGrp_, endStripDat_, member, InstallFolder() + temp, false); });
        IgnoreErrorsAlways([&] { TempFileList.add(ansiUpperCase(temp), ansiUpperCase(member)); });
        IgnoreErrorsAlways([] { AdvanceProgress(2); });
        IgnoreErrorsAlways([] { ui::doEvents(); });
    }
}

}  // namespace qf
