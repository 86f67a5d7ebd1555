// The game window as the engine core reaches it (core/world_services.h).
#include "core/world_services.h"

#include "world/frm_game.h"

namespace qf {

ui::Form& gameWindow() { return frmGame; }
ui::TimerControl& gameTickTimer() { return frmGame.tmrMSecs; }
ui::TimerControl& gameRandomTimer() { return frmGame.tmrRandomizer; }
ui::TimerControl& gameWaitTimer() { return frmGame.tmrWait; }

}  // namespace qf
