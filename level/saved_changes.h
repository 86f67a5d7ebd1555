// A restored game is its part, as a new game loads it, with what the saved
// game changed on top: every value keeps where it came from.
//
// - An object of the saved game is the part's object at its place (record
//   k + 2 of OBJECTS.DAT for the saved record k + 6) with the fields that
//   differ from it (changedObjectFields); a report about one of its fields
//   names the part's record where the value is the part's, the saved game's
//   where the saved game changed it (savedObjectOrigin).
// - A saved screen is a screen or view screen file of the part (the one its
//   background names, as the saved game cuts it; savedScreenBase) with the
//   slots and names that differ from it. The saved game keeps "#" and the
//   first 19 characters of a background's name: the restored screen takes
//   the part's whole name back (restoredBackground).
// - The music's name, which the saved game cuts to 12 characters, is taken
//   back to the name of the part's music that it was cut from; where the
//   characters kept stand for several, one is chosen (restoredMusicName).
//
// The loader of a saved game and the check that runs before it ask these
// the same way, so the check judges what the load will take.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "level/formats/object_source.h"
#include "level/formats/screen_source.h"
#include "level/object_references.h"
#include "platform/runtime/reading_context.h"

namespace qf {

// A field of a record and its element (-1: a field that is no list).
using FieldElement = std::pair<std::string, std::int64_t>;

// The fields of a saved object that hold other values than the part's
// object at its place, as the game holds them: texts without their fill,
// the frames below Images, the action and the frame count-down as the
// object compiler makes them of the part's record.
std::vector<FieldElement> changedObjectFields(const ObjectSource& part, const ObjectSource& saved);

// Where the fields of the saved object read from `savedFile`, record
// `savedRecord`, came from: the part's object (OBJECTS.DAT at `partFile`,
// record `partRecord`) with the changed fields from the saved game; the
// saved record alone where the part has no object at its place (`part`
// null).
RecordOrigin savedObjectOrigin(const std::string& partFile, std::int64_t partRecord, const ObjectSource* part,
                               const std::string& savedFile, std::int64_t savedRecord, const ObjectSource& saved);

// A screen or view screen file of the part as a saved game would hold it:
// its file, its background as the running game names it ("#" and the
// picture's name), its record in the saved form (a view screen's slots in
// a screen's record; the background cut as the saved game cuts it), and
// whether it has step sounds of its own (a view screen keeps those of the
// screen under it).
struct PartScreen {
    std::string file;
    std::string background;
    ScreenSource record;
    bool givesStepSounds = true;
};

// The screen whose step sounds a screen of the part has where the game
// shows it: its own, or for a view screen, which has none, the screen
// `under` it (none: nothing stands under it).
const PartScreen* stepSoundsOf(const PartScreen& screen, const PartScreen* under);

// A screen of the part as the game holds it where it shows it, over the
// screen `under` it: its record with the step sounds of stepSoundsOf
// (blank where that is none).
ScreenSource shownPartScreen(const PartScreen& screen, const PartScreen* under);

// The background as a saved game keeps it: "#" and the picture's name, cut
// to the field's 20 characters.
std::string savedBackgroundField(const std::string& runtimeBackground);

// The part's screen that a saved screen record is of: one whose background
// the saved game holds as it cuts it, the first whose slots it holds where
// several have that background. Where they name other backgrounds (names
// that agree in the characters the saved game keeps), the saved record's
// slots must decide: where they leave none or more than one background,
// nothing tells which the saved game's is (`ambiguous`, no screen).
struct SavedScreenBase {
    const PartScreen* screen = nullptr;
    bool ambiguous = false;
    std::vector<std::string> backgrounds;  // those the saved field can be of
};
SavedScreenBase savedScreenBase(const ScreenSource& saved, std::span<const PartScreen> screens);

// The background the restored screen shows: the part's whole name where the
// saved field is the part screen's as the saved game cuts it, else the
// saved field as the loader has always read it.
std::string restoredBackground(const ScreenSource& saved, const PartScreen* base);

// Where the values of a saved screen read from `savedFile`, record
// `savedRecord`, came from: the part's screen file (record 1), shown over
// the part's screen `under` it (shownPartScreen), with the slots and names
// that differ from it from the saved game; no `base`: the saved record
// alone. Step sounds that no screen of the part gives are the saved game's.
RecordOrigin savedScreenOrigin(const PartScreen* base, const PartScreen* under, const std::string& folder,
                               const std::string& savedFile, std::int64_t savedRecord, const ScreenSource& saved);
// The fields and slots of it that differ from the part's screen.
std::vector<FieldElement> changedScreenFields(const PartScreen& base, const PartScreen* under,
                                              const ScreenSource& saved);

// The music's name as a saved game keeps it: at most 12 characters.
inline constexpr std::size_t kSavedMusicNameLength = 12;

// A rule that tells apart the musics a saved MusicName stands for: whether
// it keeps the music of an index among the part's musics (asked only of
// those still in the choice), and what the log says of one that it leaves.
struct MusicRule {
    const char* leaves;
    std::function<bool(std::size_t)> keeps;
};

// The music a restored game takes back. Where the saved name stands for
// several musics of the part: all of them in the part's order, and each
// one left beside the chosen one with the reason.
struct RestoredMusic {
    std::string name;
    std::vector<std::string> among;
    std::vector<std::pair<std::string, std::string>> left;
};

// The music's name as the restored game takes it back. The saved field
// stands for each of `musics` (the part's music names, in its order) that
// the saved game stores exactly so: its first 12 characters, blank-filled,
// in any case (a cut may end in a blank, so "ZEEWINDGEBR " stands for
// "ZEEWINDGEBR UL" and for "ZEEWINDGEBR"). Where it stands for several,
// `rules` narrow them in turn: a rule that would leave none leaves them
// all, and one music left ends the choice. Of those the rules keep, the
// first in the part's order is taken: there the saved game cannot tell
// which played, and the restored game may play another than the one that
// played, until the next music starts. The chosen music's name where it
// is longer than the field, else the saved name trimmed; for no music of
// the part, the saved name trimmed.
RestoredMusic restoredMusicName(const std::string& savedName, std::span<const std::string> musics,
                                std::span<const MusicRule> rules);

// The log's text of a choice among several musics: the saved name, the
// musics it stands for, the one chosen and why each other one was left.
std::string musicChoiceText(const std::string& savedName, const RestoredMusic& music);

// One music name of an effect's data (effect 8): its name without a
// leading "#", trimmed.
std::string musicEffectName(const std::string& effectData);

// The names of several things of the part, for a message: "A", "B" and "C".
std::string quotedNames(const std::vector<std::string>& names);

// The saved screens that the game entered to stand where it was saved, as
// the saved game holds them: the current one, and under an open close-up
// the root one, entered before it. Showing either raised the enter
// triggers of its slots; a door (a jump) leads into the root one, not into
// a close-up.
struct EnteredScreens {
    ScreenSource current;
    std::optional<ScreenSource> root;
    const ScreenSource& jumpedTo() const { return root ? *root : current; }
};
EnteredScreens enteredScreens(const ScreenSource& current, const ScreenSource& root, bool inViewScreen);

}  // namespace qf
