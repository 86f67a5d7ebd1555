// What the engine core uses of the world runtime and the game window
// (world/ defines these). Windows and controls are reached through
// functions that return the window system's own classes; variables would
// be declared here `extern` and defined by world/.
#pragma once

namespace qf::ui {
class Form;
class TimerControl;
}  // namespace qf::ui

namespace qf {

// ---- The game window frmGame ----

// frmGame itself, and its three game timers that PauseGameTimers and
// ResumeGameTimers stop and restore: the main tick tmrMSecs, the random
// events tmrRandomizer and the idle wait tmrWait.
ui::Form& gameWindow();
ui::TimerControl& gameTickTimer();
ui::TimerControl& gameRandomTimer();
ui::TimerControl& gameWaitTimer();

// ---- The engine's run ----

// Puts every module variable of world/ back to its value at program start.
void resetWorldState();

}  // namespace qf
