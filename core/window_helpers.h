// Waiting while the windows stay alive, and asking whether a window is
// loaded.
#pragma once

namespace qf::ui {
class Form;
}

namespace qf {

// Waits `seconds`, serving window events and timers the whole time and
// sleeping in between (the event loop's wait); 0 or less returns at once
// without yielding. Measured on the window system's monotonic clock, so a
// wait across midnight ends on time.
void WaitSeconds(double seconds);

// True when that very window (not one of the same name) is loaded.
bool IsFormLoaded(const ui::Form& form);

}  // namespace qf
