// What the part of a saved game holds, as the check of a saved game
// (saved_game_check.h) asks it before the part loads:
//
// - the part's own records (its objects, its screens and view screens), so
//   that a saved value the part itself gives a field can be told from one
//   it does not: the part's own faults are met as a new game meets them;
// - the files its own load compiles, and what a new game of the part can
//   give and open: the roles of its objects, the close-ups it shows, the
//   conversations' items it runs, the strips it plays (its reach);
// - the pictures, sounds and files that loading the part and playing it
//   open, each asked as the game opens it: whether a picture loads, with
//   its mask (asked without decoding it), a sound by the names the load
//   registers.
//
// Everything is read once, when it is first asked. A file of the part that
// cannot be read gives nothing here: its load reports it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "level/formats/object_source.h"
#include "level/formats/screen_source.h"
#include "level/formats/script_source.h"
#include "level/object_files.h"
#include "level/object_roles.h"
#include "level/saved_changes.h"
#include "platform/runtime/error.h"

namespace qf {

// A file that loading an object compiles (a view screen, script or strip),
// with the object and its field that named it, whether the part has it,
// and its row among the files of its kind that the load compiles.
struct CompiledFile {
    ObjectFile file;
    std::size_t object;
    bool found;
    std::size_t row;
};

class SavedGamePart {
public:
    // The part's folder: AppDir & "DEEL<n>\".
    explicit SavedGamePart(std::string folder);

    const std::string& folder() const { return folder_; }

    // The objects of OBJECTS.DAT as the part's files give them, in order.
    const std::vector<ObjectSource>& objects() const;
    // Whether one of them has the ObjectID.
    bool hasObject(std::int32_t id) const;

    // Every screen file (*.SCN) and view screen file (*.VFL) of the part.
    const std::vector<PartScreen>& screens() const;

    // The view screens, scripts and strips that loading `objects` compiles
    // from the part's folder, in the load's order: a file of a kind and name
    // that an earlier object named is not compiled again.
    std::vector<CompiledFile> compiledFiles(std::span<const ObjectSource> objects) const;
    // Whether the part's own load compiles the file as its kind for its
    // objects (the end strip, compiled from its own package, is not among
    // them).
    bool compiles(const ObjectFile& file) const;

    // What a game of the part can give its objects and open (object_roles.h):
    // the objects given, the part's screen files and close-ups, and the
    // scripts among the files `compiled` as the part holds them. The spans
    // point into this part's reading.
    RoleSources roleSources(std::span<const ObjectSource> objects, std::span<const CompiledFile> compiled) const;
    // The reach of a new game of the part: its own objects as OBJECTS.DAT
    // gives them, with the scripts its own load compiles, nothing carried
    // or under way.
    const ObjectRoles& reach() const;

    // The music a restored game plays for the saved MusicName
    // (restoredMusicName) among the part's musics in its order. Where the
    // name stands for several, they are told apart in turn by: a sound of
    // the part (one it lacks is never chosen where one it has is left); a
    // music that an object of the reach's activated ones plays; a music
    // that entering the saved screens `entered` started (the effect of an
    // enter trigger in one of their slots, or of a door whose jump leads
    // into them). Each is worked out only where a choice needs it: a load
    // whose music name stands for one music reads no script for it.
    RestoredMusic restoredMusic(const std::string& savedName, const EnteredScreens& entered) const;

    // A script file of the part (its name in the folder) as the load reads
    // it: the count its record 1 holds, and the items below it that a
    // script's table holds (at most 50). A file that cannot be read holds
    // none.
    struct Script {
        std::int32_t count = 0;
        std::vector<ScriptLineSource> items;
        // What ended the reading before its last item, if anything did.
        std::optional<RuntimeError> fault;
    };
    const Script& script(const std::string& file) const;

    // ---- what the game opens, asked as it opens it ----

    // Whether a member or loose picture of the part's GRAPHICS package
    // loads (asked without decoding it).
    bool picture(const std::string& name) const;
    // An object's frame as its pictures load: the picture, and its mask
    // (the name with "MSK" for its last three characters) where the part
    // has one. A name of fewer than three characters loads nothing.
    bool frame(const std::string& name) const;
    // A screen's background by the running game's name ("#" and the
    // picture's name), as a screen is shown: the picture, and the
    // walk-behind mask where the part has one.
    bool background(const std::string& runtimeName) const;
    // Whether the load registers a sound of that name: one of the part's
    // sounds (under "-PROGRAMMER" its folder's *.WAV files), its music or
    // its end strip's sounds. (The sounds start-up registered are in
    // TempFileList already.)
    bool registersSound(const std::string& name) const;
    // Whether the game has a sound of that name where the part plays: one
    // start-up registered, or one the load registers.
    bool hasSound(const std::string& name) const;

private:
    std::string graphicsGrp() const { return folder_ + "GRAPHICS.GRP"; }
    std::string graphicsDat() const { return folder_ + "GRAPHICS.DAT"; }
    // Whether the part has the member (as the game's index of the package
    // finds it: trimmed, in any case) or the loose file.
    bool hasGraphic(const std::string& name) const;
    // The files the part's own load compiles for its objects.
    const std::vector<CompiledFile>& ownFiles() const;

    std::string folder_;
    mutable std::optional<std::vector<ObjectSource>> objects_;
    mutable std::optional<std::unordered_set<std::int32_t>> objectIDs_;
    mutable std::optional<std::vector<PartScreen>> screens_;
    mutable std::optional<std::vector<CompiledFile>> ownFiles_;
    mutable std::optional<ObjectRoles> reach_;
    mutable std::optional<std::unordered_set<std::string>> graphicNames_;
    mutable std::optional<std::unordered_set<std::string>> looseFiles_;
    mutable std::optional<std::unordered_set<std::string>> sounds_;
    mutable std::map<std::string, bool> pictures_;
    mutable std::map<std::string, Script> scripts_;
};

}  // namespace qf
