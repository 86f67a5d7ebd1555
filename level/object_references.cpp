#include "level/object_references.h"

#include "core/text_helpers.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/error.h"

namespace qf {

namespace {

// Reads the five characters after a "^" or "!" flag as a number, leniently
// (blanks skipped, reading stops at the first other character, 0 without a
// number).
std::int32_t flagNumber(std::string_view rest) { return cLng(val(rest.substr(1, 5))); }

}  // namespace

bool actionTakesObjectID(std::uint8_t action) {
    switch (action) {
        case 2:
        case 4:
        case 5:
        case 11:
        case 12:
        case 13:
            return true;
        default:
            return false;
    }
}

std::int32_t actionObjectID(std::string_view ActionData) { return cLng(intFloor(cDbl(ActionData))); }

bool itemActionTakesObjectID(std::uint8_t action) { return action >= 1 && action <= 8 && action != 5; }

bool effectPlaysSound(std::uint8_t effect) { return effect >= 4 && effect <= 6; }

SoundEffectFlags parseSoundEffect(std::string_view EffectData) {
    SoundEffectFlags flags;
    std::string rest = TrimFixedString(EffectData);
    bool sharp = false;
    bool at = false;
    for (;;) {
        if (rest.empty()) break;
        const char c = rest.front();
        if (c == '#' || c == '@' || c == '*' || c == '%' || c == '$') {
            sharp = sharp || c == '#';
            at = at || c == '@';
            flags.Repeat = flags.Repeat || c == '%';
            flags.RandomMix = flags.RandomMix || c == '$';
            rest.erase(0, 1);
        } else if (c == '^' || c == '!') {
            // The flag and its five characters; fewer than that is the
            // runtime's invalid call, as cutting six characters from a
            // shorter text is.
            if (rest.size() < 6) raiseError(kErrInvalidCall);
            if (c == '^') {
                flags.HasVolume = true;
                flags.Volume = flagNumber(rest);
            } else {
                flags.HasPan = true;
                flags.Pan = flagNumber(rest);
            }
            rest.erase(0, 6);
        } else {
            break;
        }
    }
    flags.Channel = sharp ? 4 : at ? 1 : 3;
    flags.Name = rest;
    return flags;
}

}  // namespace qf
