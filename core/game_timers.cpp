#include "core/game_timers.h"

#include "core/neighbours.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"

namespace qf {

std::int16_t SavedMSecsEnabled = 0;
std::int16_t SavedRandomizerEnabled = 0;
std::int16_t SavedWaitEnabled = 0;

namespace {

// Any use of the game window's timers loads the window when it is not.
ui::TimerControl& gameTimer(ui::TimerControl& (*timer)()) {
    ui::Form& game = neighbours::frmGame();
    if (!game.isLoaded()) game.load();
    return timer();
}

std::int16_t flag(bool on) { return on ? -1 : 0; }

}  // namespace

void PauseGameTimers() {
    ui::TimerControl& msecs = gameTimer(neighbours::frmGame_tmrMSecs);
    ui::TimerControl& randomizer = gameTimer(neighbours::frmGame_tmrRandomizer);
    ui::TimerControl& wait = gameTimer(neighbours::frmGame_tmrWait);
    SavedMSecsEnabled = flag(msecs.enabled());
    SavedRandomizerEnabled = flag(randomizer.enabled());
    SavedWaitEnabled = flag(wait.enabled());
    msecs.setEnabled(false);
    randomizer.setEnabled(false);
    wait.setEnabled(false);
}

void ResumeGameTimers() {
    gameTimer(neighbours::frmGame_tmrMSecs).setEnabled(SavedMSecsEnabled != 0);
    gameTimer(neighbours::frmGame_tmrRandomizer).setEnabled(SavedRandomizerEnabled != 0);
    gameTimer(neighbours::frmGame_tmrWait).setEnabled(SavedWaitEnabled != 0);
}

}  // namespace qf
