// The check of a saved game before anything of it loads: every field of its
// records (the global record, the current and the root screen, the objects)
// has its domain, what the load and the game played on from it can take,
// in one table (savedFieldDomains) that the check runs field by field. A
// field that takes any value says so there, on purpose; a test holds the
// table to the records' field lists, so that no field goes unchecked.
//
// A domain is checked in up to three stages, each over the whole table
// before the next begins:
//   record      the record alone (ranges of counts and indexes)
//   saved game  the whole saved game (ObjectIDs of saved objects, an
//               object's own frames, the slots' places)
//   part        the files of its part and what the engine offers: the
//               pictures, sounds, view screens, scripts and strips that the
//               load and the restored game open, the items of the scripts
//               that its conversations run, the ObjectIDs the part's files
//               name, the cursors
// A value outside its domain is refused with an error that names the file,
// the field and what is wrong; the first one found ends the check. Only
// what the saved game changes is judged: a value the saved game holds as
// the part's own files give it, which the rule refuses in the part as a new
// game starts it as well (in a role the part's own play gives the object:
// drawn, pointed at, carried, activated), is the part's own fault, which a
// new game meets and names there, and so does the restored game. Files and
// script items are judged by the same roles (object_roles.h): a close-up, a
// conversation's item or a strip is the part's own where the reach of a new
// game of the part opens it in that role. The reach counts more than a
// player can do (every object's links and actions, every screen's slots),
// so that the program's own saved games are never refused over a role, a
// file or an item their play gave them: only a file or item that a
// leftover alone names itself is not the part's own, one a leftover's link
// leads to is. A name the saved game keeps cut is refused only where the
// part does not tell what it was: a background cut from two that the saved
// slots do not tell apart, or a music where no music of the part that its
// kept characters stand for (where they stand for none, the name itself)
// is a sound of the part (saved_changes.h). No rule counts on another
// having run before it, and the check takes a time that grows with the
// size of the part and the saved game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qf {

struct SaveGlobalRecord;
struct SavedGame;
class SavedFieldCheck;

// What a screen can hold: a slot's ObjectX and ObjectWidth each lie within
// the width of the 800 x 600 screen either way, its ObjectY and
// ObjectHeight within its height (the walk barrier's height of 600
// included). Every level's slots lie in the 700 x 500 scene, and the game
// saves them as it has them; with these bounds every sum the world works
// out of a slot stays small.
inline constexpr std::int32_t kSaveSlotReachX = 800;
inline constexpr std::int32_t kSaveSlotReachY = 600;

// The records of a saved game whose fields have domains: record 1, the
// current and the root screen (records 2 and 3, one domain for both), and
// each object.
enum class SavedRecord { Global, Screen, Object };

// How far a check goes.
enum class SavedCheckStage { Record, SavedGame, Part };

// A rule checks one element of a field (a number or a text) where the
// check stands, and refuses it through the check.
using SavedFieldRule = void (*)(const SavedFieldCheck&);

// One field's domain: what it may hold in words ("any value" leading the
// words where it may hold anything, with the reason), and the rules of the
// stages that check it; a field of any value has none.
struct SavedFieldDomain {
    SavedRecord record;
    std::string_view field;  // as the record kind's field list names it
    std::string_view holds;
    SavedFieldRule byRecord = nullptr;
    SavedFieldRule bySavedGame = nullptr;
    SavedFieldRule byPart = nullptr;
};

// The table, in the order the check runs it.
std::span<const SavedFieldDomain> savedFieldDomains();

// Checks record 1 alone (the record stage of the global record's
// domains), as the loader takes it: the stored step, the player's
// animation and frames, the choice count, and during a conversation its
// script, item and line indexes within their lists.
void checkSaveGlobalRecord(const SaveGlobalRecord& global, std::string_view file);

// Checks a whole saved game up to the saved-game stage, without its part.
// Gives the saved objects' indexes by their ObjectIDs.
using SavedObjectIndexes = std::unordered_map<std::int32_t, std::size_t>;
SavedObjectIndexes checkSavedGameReferences(const SavedGame& game, std::string_view file);

// Reads the saved game at `path` whole and checks every field through every
// stage (the rules of `table`, the whole table unless a test gives
// another), the part's files being those of the part it names. A file that
// passes loads and plays on without a fault of its own data. Whatever the
// check meets, it raises a RuntimeError (a fault of the check itself too).
void checkSavedGameFile(const std::string& path, std::span<const SavedFieldDomain> table = savedFieldDomains());

}  // namespace qf
