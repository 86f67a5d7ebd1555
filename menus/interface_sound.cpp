/*
 * Forwards an interface sound's name and volume to LoadPackedSound on kInterfaceChannel.
 */
#include "menus/interface_sound.h"

#include "core/sound.h"

namespace qf {

void playInterfaceSound(const std::string& Name, std::int32_t Volume) {
    LoadPackedSound(Name, Volume, 0, kInterfaceChannel, -1, false, true, false);
}

}  // namespace qf
