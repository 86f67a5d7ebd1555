/*
 * Gathers what a part's folder offers the check of a saved game: its objects, screens and view
 * screens, compiled files, scripts, pictures and sounds. SavedGamePart reads each of these only on
 * its first request and keeps it for every later call. Most read faults are swallowed by
 * readQuietly and leave empty lists or false answers, while script keeps its fault with the entry.
 * reach builds the part's ObjectRoles from its objects, screens and own compiled files.
 * restoredMusic groups the objects that play music by name and hands rules to restoredMusicName;
 * picture, frame and background all rely on hasGraphic.
 */
#include "level/saved_game_part.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/command_line.h"
#include "core/media_package.h"
#include "core/temp_files.h"
#include "core/text_helpers.h"
#include "level/formats/record_list_file.h"
#include "level/formats/script_source.h"
#include "level/level_load.h"
#include "level/level_tables.h"
#include "level/object_compiler.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

namespace qf {

namespace {

// The background of a screen or view screen file as the running game names
// it: "#" and the picture's name.
std::string runtimeBackground(const std::string& background) { return "#" + TrimFixedString(background); }

PartScreen fromScreenFile(const std::string& file, const ScreenSource& source) {
    // A screen file gives its record whole; only Background is replaced, by the saved form of the
    // runtime name, and the last member is true where view screens set givesStepSounds false.
    PartScreen out{file, runtimeBackground(source.Background), source, true};
    out.record.Background = savedBackgroundField(out.background);
    return out;
}

PartScreen fromViewScreenFile(const std::string& file, const ViewScreenSource& source) {
    // A view screen gives only its background, its Objects count and its slot arrays; every other
    // field of the record keeps its default.
    PartScreen out;
    out.file = file;
    out.background = runtimeBackground(source.Background);
    out.givesStepSounds = false;
    ScreenSource& s = out.record;
    s.Background = savedBackgroundField(out.background);
    s.Objects = source.Objects;
    std::copy(source.ObjectID.begin(), source.ObjectID.end(), s.ObjectID.begin());
    std::copy(source.ObjectX.begin(), source.ObjectX.end(), s.ObjectX.begin());
    std::copy(source.ObjectY.begin(), source.ObjectY.end(), s.ObjectY.begin());
    std::copy(source.ObjectWidth.begin(), source.ObjectWidth.end(), s.ObjectWidth.begin());
    std::copy(source.ObjectHeight.begin(), source.ObjectHeight.end(), s.ObjectHeight.begin());
    return out;
}

// A file's name as paths match it: its letters A to Z in upper case.
std::string fileNameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = asciiToUpper(c);
    return key;
}

// Runs `read`, giving up quietly on a file that cannot be read.
template <class Read>
void readQuietly(Read&& read) {
    // Only RuntimeError is swallowed; any other exception still propagates to the caller.
    try {
        read();
    } catch (const RuntimeError&) {
    }
}

}  // namespace

SavedGamePart::SavedGamePart(std::string folder) : folder_(std::move(folder)) {}

const std::vector<ObjectSource>& SavedGamePart::objects() const {
    if (objects_) return *objects_;
    // The cache is created before the read, so a failing read leaves the objects read so far
    // cached, and the file is never tried again.
    objects_.emplace();
    readQuietly([&] {
        const RecordListFile file(folder_ + "OBJECTS.DAT", kObjectsRecordLength);
        // At most kObjectSlots records are taken, whatever count the file reports.
        const std::int32_t count = std::min<std::int32_t>(file.count(), kObjectSlots);
        for (std::int32_t k = 0; k < count; ++k) objects_->push_back(file.element<ObjectSource>(k));
    });
    return *objects_;
}

bool SavedGamePart::hasObject(std::int32_t id) const {
    if (!objectIDs_) {
        // The set is built once from objects(), so ObjectIDs that repeat collapse into one entry.
        objectIDs_.emplace();
        for (const ObjectSource& o : objects()) objectIDs_->insert(o.ObjectID);
    }
    return objectIDs_->count(id) != 0;
}

const std::vector<PartScreen>& SavedGamePart::screens() const {
    if (screens_) return *screens_;
    // Each file is read inside its own readQuietly, so an unreadable file drops only itself, while
    // the outer call covers a failed listing; screen files come first, then view screens.
    screens_.emplace();
    readQuietly([&] {
        for (const std::string& name : listFiles(folder_, "*.SCN")) {
            readQuietly([&] {
                screens_->push_back(fromScreenFile(name, readSingleRecordFile<ScreenSource>(folder_ + name, kScreenRecordLength)));
            });
        }
        for (const std::string& name : listFiles(folder_, "*.VFL")) {
            readQuietly([&] {
                screens_->push_back(
                    fromViewScreenFile(name, readSingleRecordFile<ViewScreenSource>(folder_ + name, kViewScreenRecordLength)));
            });
        }
    });
    return *screens_;
}

std::vector<CompiledFile> SavedGamePart::compiledFiles(std::span<const ObjectSource> objects) const {
    // For each kind, a file whose wanted name is already listed is passed over with false. A new
    // file records the index of the object that names it, whether it exists in the folder and its
    // position in its kind's list.
    std::vector<CompiledFile> out;
    std::map<ObjectFileKind, std::vector<std::string>> listed;
    for (std::size_t k = 0; k < objects.size(); ++k) {
        const ObjectSource& o = objects[k];
        forEachObjectFile(CompiledAction(o.Action), o.ActionData, o.ViewObjectFile, [&](const ObjectFile& file) {
            // As the load lists each file of a kind it compiled, by name.
            std::vector<std::string>& names = listed[file.Kind];
            if (fileListed(names.begin(), names.end(), file.Wanted)) return false;
            names.push_back(file.Listed);
            out.push_back({file, k, fileExists(folder_ + file.Path), names.size() - 1});
            return true;
        });
    }
    return out;
}

const std::vector<CompiledFile>& SavedGamePart::ownFiles() const {
    // The part's own objects, compiled once and kept.
    if (!ownFiles_) ownFiles_ = compiledFiles(objects());
    return *ownFiles_;
}

RoleSources SavedGamePart::roleSources(std::span<const ObjectSource> objects,
                                       std::span<const CompiledFile> compiled) const {
    RoleSources sources;
    sources.objects = objects;
    // Step-sound screens go to screens, the rest to views keyed by compared file name. The
    // pointers address records in the cached screen list, which is never changed after its first
    // fill.
    for (const PartScreen& s : screens()) {
        if (s.givesStepSounds) {
            sources.screens.push_back(&s.record);
        } else {
            sources.views.emplace(comparedFileName(s.file), &s.record);
        }
    }
    for (const CompiledFile& c : compiled) {
        // emplace keeps the first entry per wanted name, and script() reads each file once.
        if (c.file.Kind == ObjectFileKind::Script) sources.scripts.emplace(c.file.Wanted, script(c.file.Path).items);
    }
    return sources;
}

const ObjectRoles& SavedGamePart::reach() const {
    // Built only on the first call and then kept.
    if (!reach_) reach_.emplace(roleSources(objects(), ownFiles()));
    return *reach_;
}

RestoredMusic SavedGamePart::restoredMusic(const std::string& savedName, const EnteredScreens& entered) const {
    const std::vector<ObjectSource>& own = objects();
    std::vector<std::string> musics;
    // The objects that play each music, by their index.
    std::vector<std::vector<std::size_t>> players;
    for (std::size_t k = 0; k < own.size(); ++k) {
        const ObjectSource& o = own[k];
        if (o.Effect != kEffectMusic) continue;
        // Each music once, as the game finds it: in any case.
        const std::string name = musicEffectName(o.EffectData);
        const auto music = std::find_if(musics.begin(), musics.end(),
                                        [&](const std::string& m) { return ansiUpperCase(m) == ansiUpperCase(name); });
        // Taken before the push, so a new name's index is the list's old size: with two musics
        // known, a third name gets i = 2, the slot its push creates.
        const auto i = static_cast<std::size_t>(music - musics.begin());
        if (music == musics.end()) {
            musics.push_back(name);
            players.emplace_back();
        }
        players[i].push_back(k);
    }
    const auto playedBy = [&](std::size_t i, auto&& plays) {
        return std::any_of(players[i].begin(), players[i].end(), plays);
    };
    // Entering the saved screens started the music of an enter trigger in
    // one of their slots, and that of a door whose jump leads into them
    // (the action shows the screen, then the effect runs).
    const auto inSlots = [](const ScreenSource& screen, std::int32_t id) {
        // Only the first Objects slots count, capped at the array's length, so a larger count
        // reads nothing past the array.
        const auto slots =
            std::span(screen.ObjectID).first(std::min<std::size_t>(screen.Objects, screen.ObjectID.size()));
        return std::find(slots.begin(), slots.end(), id) != slots.end();
    };
    std::optional<std::string> jumpedTo;
    const auto startedByEntering = [&](std::size_t k) {
        const ObjectSource& o = own[k];
        if (o.RaiseAction == kRaiseOnEnter &&
            (inSlots(entered.current, o.ObjectID) || (entered.root && inSlots(*entered.root, o.ObjectID)))) {
            return true;
        }
        if (o.Action != kActionJumpTo) return false;
        // The jump's target screen is found once, on the first door met. An empty name stands for
        // no base screen, and then no door matches.
        if (!jumpedTo) {
            const PartScreen* base = savedScreenBase(entered.jumpedTo(), screens()).screen;
            jumpedTo = base != nullptr ? comparedFileName(base->file) : std::string();
        }
        return !jumpedTo->empty() && comparedFileName(TrimFixedString(o.ActionData)) == *jumpedTo;
    };
    // Each rule is asked only where a choice needs it: a load whose music
    // name stands for one music reads no script for it.
    const MusicRule rules[] = {
        {"no sound of the part", [&](std::size_t i) { return hasSound(musics[i] + ".WAV"); }},
        {"never played by a new game",
         [&](std::size_t i) { return playedBy(i, [&](std::size_t k) { return reach().activated(k); }); }},
        {"not started by the saved screen", [&](std::size_t i) { return playedBy(i, startedByEntering); }},
    };
    // The rules capture locals by reference, so they are only called during this call; the first
    // one looks the name up with ".WAV" added.
    return restoredMusicName(savedName, musics, rules);
}

bool SavedGamePart::hasSound(const std::string& name) const {
    // A sound is known either through TempFileList under its upper-case name or among the sounds
    // registersSound collects.
    return TempFileList.contains(ansiUpperCase(name)) || registersSound(name);
}

const SavedGamePart::Script& SavedGamePart::script(const std::string& file) const {
    // The entry is created before the read, so a failing file stays cached with its fault. count
    // keeps what the file reports, while items are clamped to 0 through kScriptItemSlots, so a
    // negative count gives none.
    const auto known = scripts_.find(file);
    if (known != scripts_.end()) return known->second;
    Script& out = scripts_[file];
    try {
        const RecordListFile list(folder_ + file, kScriptRecordLength);
        out.count = list.count();
        const std::int32_t items = std::clamp<std::int32_t>(out.count, 0, kScriptItemSlots);
        for (std::int32_t j = 0; j < items; ++j) out.items.push_back(list.element<ScriptLineSource>(j));
    } catch (const RuntimeError& e) {
        out.fault = e;
    }
    return out;
}

bool SavedGamePart::compiles(const ObjectFile& file) const {
    // Matches by kind and by the compared listed name against the wanted one.
    return std::any_of(ownFiles().begin(), ownFiles().end(), [&](const CompiledFile& own) {
        return own.file.Kind == file.Kind && comparedFileName(own.file.Listed) == file.Wanted;
    });
}

bool SavedGamePart::hasGraphic(const std::string& name) const {
    if (!graphicNames_) {
        // The package's member names are read once, trimmed and upper-cased, and the lookup below
        // uses the same form.
        graphicNames_.emplace();
        readQuietly([&] {
            PackageLibrary& lib = PackageLib();
            const std::int32_t count = lib.entryCount(graphicsDat());
            for (std::int32_t k = 0; k < count; ++k) graphicNames_->insert(ansiUpperCase(TrimBlanks(lib.entryName(graphicsDat(), k))));
        });
    }
    if (graphicNames_->count(ansiUpperCase(TrimBlanks(name))) != 0) return true;
    // A loose file of the folder, found as paths find a name: in any case
    // of its letters A to Z. The folder is listed once.
    if (name.find_first_of("\\/") == std::string::npos) {
        if (!looseFiles_) {
            looseFiles_.emplace();
            readQuietly([&] {
                for (const std::string& file : listFiles(folder_, "*")) looseFiles_->insert(fileNameKey(file));
            });
        }
        return looseFiles_->count(fileNameKey(name)) != 0;
    }
    try {
        return fileExists(folder_ + name);
    } catch (const RuntimeError&) {
        return false;
    }
}

bool SavedGamePart::picture(const std::string& name) const {
    // Both outcomes are cached. loads becomes true only when CheckPackedPicture returns without
    // raising.
    const auto known = pictures_.find(name);
    if (known != pictures_.end()) return known->second;
    bool loads = false;
    // What is neither a member nor a loose file loads nothing.
    if (hasGraphic(name)) {
        readQuietly([&] {
            CheckPackedPicture(graphicsGrp(), graphicsDat(), name);
            loads = true;
        });
    }
    pictures_.emplace(name, loads);
    return loads;
}

bool SavedGamePart::frame(const std::string& name) const {
    // The mask's name swaps the last three characters for MSK ("WALK01.BMP" gives "WALK01.MSK"); a
    // mask is required to load only where it exists, and the frame itself always must load.
    if (name.size() < 3) return false;
    const std::string mask = name.substr(0, name.size() - 3) + "MSK";
    return (!hasGraphic(mask) || picture(mask)) && picture(name);
}

bool SavedGamePart::background(const std::string& runtimeName) const {
    if (runtimeName.size() < 3) return false;
    const std::string mask = runtimeName.substr(0, runtimeName.size() - 3) + "MSK";
    // The runtime name starts with "#", so the picture is looked up without its first character.
    return (!hasGraphic(mask) || picture(mask)) && picture(runtimeName.substr(1));
}

bool SavedGamePart::registersSound(const std::string& name) const {
    // Collected once, upper-cased. -NOSOUND skips the sound files, and -PROGRAMMER takes the
    // folder's loose WAV files instead of SOUNDS.DAT. MUSIC.DAT members and the end strip's sound
    // members are added either way.
    if (!sounds_) {
        sounds_.emplace();
        PackageLibrary& lib = PackageLib();
        const auto members = [&](const std::string& dat, auto&& keep) {
            readQuietly([&] {
                const std::int32_t count = lib.entryCount(dat);
                for (std::int32_t k = 0; k < count; ++k) keep(lib.entryName(dat, k));
            });
        };
        const auto add = [&](const std::string& member) { sounds_->insert(ansiUpperCase(member)); };
        if (!HasSwitch("-NOSOUND")) {
            if (HasSwitch("-PROGRAMMER")) {
                readQuietly([&] {
                    for (const std::string& file : listFiles(folder_, "*.WAV")) add(file);
                });
            } else {
                members(folder_ + "SOUNDS.DAT", add);
            }
        }
        members(folder_ + "MUSIC.DAT", add);
        readQuietly([&] {
            for (const std::string& member : EndStripSoundMembers(folder_ + "ENDDEEL.DAT")) add(member);
        });
    }
    return sounds_->count(ansiUpperCase(name)) != 0;
}

}  // namespace qf
