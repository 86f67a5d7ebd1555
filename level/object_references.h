// What an object's and a script item's data name besides files (those are
// in object_files.h): other objects, by their ObjectID, and sounds. The
// world reads ActionData's ObjectIDs, a sound effect's flags and the
// effects' kinds through these when it acts on the data; the check of a
// saved game reads them the same way beforehand, so that it refuses
// exactly what the world would fail on. Which actions take an ObjectID is
// the world's action handlers' to say (world/object_actions.cpp, the item
// actions in world/conversations.cpp): the two lists below name the
// handlers that look their target up, and a test runs every action of both
// kinds on an ObjectID that no object has to hold each list to its
// handlers (tests/level/object_references_test.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qf {

// Object actions that the world treats apart: a view shows the close-up its
// ActionData names, a jump to a screen makes its link the object the player
// walks to on arrival, and the end of the part ends the activation with its
// action.
inline constexpr std::uint8_t kActionView = 1;
// The object actions that carry the object ActionData names (AddInv) and
// make it visible (Show).
inline constexpr std::uint8_t kActionAddInv = 2;
inline constexpr std::uint8_t kActionShow = 4;
// A swap with another object, which the object compiler refuses with a box
// (the object then gets the cursor 12 and does nothing).
inline constexpr std::uint8_t kActionSwap = 3;
inline constexpr std::uint8_t kActionJumpTo = 7;
inline constexpr std::uint8_t kActionEndLevel = 8;

// A raise by the selected items (RaiseAction 2): its completion looks up
// each object its RaiseData name, to take those lost at use out of the
// inventory.
inline constexpr std::uint8_t kRaiseBySelection = 2;
// Leave and enter triggers (RaiseAction 10 and 9): raised as the screen
// whose slot holds the object is left, and once the screen entered shows.
inline constexpr std::uint8_t kRaiseOnEnter = 9;
inline constexpr std::uint8_t kRaiseOnLeave = 10;

// Whether an object's Action takes the ObjectID of its target in
// ActionData: AddInv (2), Show (4), Hide (5), Enable (11), Disable (12)
// and RemoveInv (13). `action` is the compiled object's.
bool actionTakesObjectID(std::uint8_t action);

// ActionData read as an ObjectID: the number's floor (a text that is no
// number raises 13, one beyond a Long 6).
std::int32_t actionObjectID(std::string_view ActionData);

// The script item action that shows the close-up its target's ActionData
// names (a view screen, found by name as a view action finds it).
inline constexpr std::uint8_t kItemActionView = 6;
// The item actions that carry their target (AddInv) and make it visible
// (Show).
inline constexpr std::uint8_t kItemActionAddInv = 2;
inline constexpr std::uint8_t kItemActionShow = 3;

// Whether a script item's Action works on the object whose ObjectID its
// ActionData holds: RemoveInv (1), AddInv (2), Show (3), Hide (4), View
// (6), Enable (7) and Disable (8).
bool itemActionTakesObjectID(std::uint8_t action);

// The effects that play EffectData as a sound (4 to 6, its leading flags
// read by parseSoundEffect), and the one that makes it the music (8).
bool effectPlaysSound(std::uint8_t effect);
inline constexpr std::uint8_t kEffectMusic = 8;

// What the leading flag characters of a sound effect's EffectData ask for:
// the channel (4 with "#", else 1 with "@", else 3), repeating ("%"),
// random volume and pan ("$"), a volume ("^" and five characters) and a
// pan ("!" and five characters), and the media name that follows.
struct SoundEffectFlags {
    std::int32_t Channel = 3;
    bool Repeat = false;
    bool RandomMix = false;
    bool HasVolume = false;
    bool HasPan = false;
    std::int32_t Volume = 0;
    std::int32_t Pan = 0;
    std::string Name;
};
// Reads the flags of a sound effect's data (trailing blanks and NULs cut
// first). A "^" or "!" with fewer than five characters after it raises 5.
SoundEffectFlags parseSoundEffect(std::string_view EffectData);

}  // namespace qf
