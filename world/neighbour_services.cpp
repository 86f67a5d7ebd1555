// What the engine core uses of the game window and the object table
// (core/neighbours.h).
#include "core/neighbours.h"

#include "platform/runtime/error.h"
#include "world/frm_game.h"

namespace qf::neighbours {

ui::Form& frmGame() { return qf::frmGame; }
ui::TimerControl& frmGame_tmrMSecs() { return qf::frmGame.tmrMSecs; }
ui::TimerControl& frmGame_tmrRandomizer() { return qf::frmGame.tmrRandomizer; }
ui::TimerControl& frmGame_tmrWait() { return qf::frmGame.tmrWait; }

std::int16_t ObjectNoLogPrint(std::int32_t index) {
    // The object table comes with the level loaders; until then every
    // object in range logs its sounds.
    checkRange(index, 0, 300);
    return 0;
}

}  // namespace qf::neighbours
