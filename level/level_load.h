// The one shape of the two level loaders, stage by stage (level_loader.h).
// Each stage is a member of LevelLoad, written once for both loaders with
// their differences named; the stages live in:
//   level_loader.cpp        opening, counting, objects, the run of stages
//   level_loader_files.cpp  view screens, scripts and strips that objects
//                           name; the saved screens; the end strip and its
//                           sounds
//   level_loader_media.cpp  screens, level sounds, music, speech lengths
//   level_loader_start.cpp  player animations, start screen and start
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level/formats/saved_game_format.h"
#include "level/formats/record_list_file.h"
#include "level/saved_game_part.h"

namespace qf {

// What the level loaders' lines of the log begin with.
inline constexpr const char* kRunLevelLog = "RunLevel:";

struct ObjectFile;
struct ObjectRecord;
struct ScreenRecord;

// Raises error 9 naming the file unless `index` lies inside a table of
// `size` slots: a record of the file was compiled, but the table has no
// place to keep it ("Strip page 51 is more than the 50 ...").
void checkTableSlot(std::size_t index, std::size_t size, const std::string& path, const char* slotKind);

// The members of the end strip's package (its directory `datFile`) that the
// load registers as the end strip's sounds: those whose trimmed name ends in
// "WAV", in any case.
std::vector<std::string> EndStripSoundMembers(const std::string& datFile);

class LevelLoad {
public:
    enum class Kind { Fresh, Saved };

    explicit LevelLoad(Kind kind);

    // All stages in order, under the loader's fatal handler.
    void run();

private:
    bool saved() const { return kind_ == Kind::Saved; }
    // AppDir & LevelDir & "\" & file.
    std::string levelPath(const std::string& file) const;

    // level_loader.cpp
    void opening();
    void counting();
    void objects();
    void compileObject(std::int32_t k);
    // Where the fields of object k (1-based) read from `record` of the
    // source came from: OBJECTS.DAT's record; for a saved game the part's
    // own object with the saved game's changes on top.
    RecordOrigin objectOrigin(std::int32_t k, std::int64_t record, const ObjectSource& source) const;

    // level_loader_files.cpp
    void namedFiles(const ObjectRecord& object);
    // Compiles a file that an object names unless a file of its kind and
    // name is compiled already; false when it was (the object's turn ends
    // there).
    bool viewScreenNamed(const ObjectFile& file);
    bool scriptNamed(const ObjectFile& file);
    bool stripNamed(const ObjectFile& file);
    void savedScreens();
    ScreenRecord savedScreen(std::int64_t record, const ScreenSource& source, const PartScreen* base,
                             const PartScreen* under);
    void endStrip();
    void endStripSounds();

    // level_loader_media.cpp
    void screens();
    void levelSounds();
    void music();
    void speechLengths();

    // level_loader_start.cpp
    void playerAnimations();
    void startFresh();
    void startSaved();

    Kind kind_;
    std::string graphicsGrp_;
    std::string graphicsDat_;
    std::string endStripGrp_;
    std::string endStripDat_;
    std::string musicGrp_;
    std::string musicDat_;
    // The end-strip package's sound members, as the package names them.
    std::vector<std::string> endStripSounds_;
    // OBJECTS.DAT, or the saved game, open from the count to the last
    // object (the saved game: to its screens).
    std::optional<RecordListFile> source_;
    std::int32_t objectTotal_ = 0;
    // The saved game's global record (record 1), kept for the restoring.
    SaveGlobalRecord global_;
    // A saved game's part as its own files give it, for what the saved
    // game changed of it.
    std::optional<SavedGamePart> part_;
    // The saved screens the game entered, by which the restoring tells
    // musics apart.
    EnteredScreens enteredScreens_;
    // The clock's time at the start, for the time the load took.
    std::int64_t startMs_ = 0;
    // The backdrop's print line at which every object's or screen's report
    // lines are written.
    float reportLine_ = 0;
};

}  // namespace qf
