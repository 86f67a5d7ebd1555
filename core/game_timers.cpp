/*
 * Stops the game window's three timers and later puts them back. PauseGameTimers records each
 * timer's running state in the module flags before stopping it, and ResumeGameTimers sets each
 * timer from those flags, so a resume is only meaningful after a pause; before any pause the flags
 * are 0 and it stops all three.
 */
#include "core/game_timers.h"

#include "core/world_services.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"

namespace qf {

std::int16_t SavedMSecsEnabled = 0;
std::int16_t SavedRandomizerEnabled = 0;
std::int16_t SavedWaitEnabled = 0;

namespace {

// Any use of the game window's timers loads the window when it is not.
ui::TimerControl& gameTimer(ui::TimerControl& (*timer)()) {
    // The window is loaded on demand, so a pause or resume that comes before the game window was
    // ever shown still reaches its timers.
    ui::Form& game = gameWindow();
    if (!game.isLoaded()) game.load();
    return timer();
}

}  // namespace

void PauseGameTimers() {
    ui::TimerControl& msecs = gameTimer(gameTickTimer);
    ui::TimerControl& randomizer = gameTimer(gameRandomTimer);
    ui::TimerControl& wait = gameTimer(gameWaitTimer);
    SavedMSecsEnabled = toFlag(msecs.enabled());
    SavedRandomizerEnabled = toFlag(randomizer.enabled());
    SavedWaitEnabled = toFlag(wait.enabled());
    msecs.setEnabled(false);
    randomizer.setEnabled(false);
    wait.setEnabled(false);
}

void ResumeGameTimers() {
    gameTimer(gameTickTimer).setEnabled(SavedMSecsEnabled != 0);
    gameTimer(gameRandomTimer).setEnabled(SavedRandomizerEnabled != 0);
    gameTimer(gameWaitTimer).setEnabled(SavedWaitEnabled != 0);
}

}  // namespace qf
