// frmGame: the game window. For now it holds the three game timers with
// their load-time intervals: the main tick tmrMSecs (18 ms; 60 with
// "-LOWRATE", 2 with "-HIGHRATE", which wins), the random events
// tmrRandomizer (1000 ms at first) and the idle wait tmrWait (30 s). Loading
// the window starts none of them.
#pragma once

#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"

namespace qf {

class FrmGame : public ui::Form {
public:
    FrmGame();

    ui::TimerControl tmrMSecs{this, "tmrMSecs"};
    ui::TimerControl tmrRandomizer{this, "tmrRandomizer"};
    ui::TimerControl tmrWait{this, "tmrWait"};

    void Form_Load();
    // The main tick; returns at once while Unloading is set or no level runs.
    void tmrMSecs_Timer();
    // Draws its next interval: 500 ms plus a random whole number below 3000.
    void tmrRandomizer_Timer();
    // The idle wait stops itself.
    void tmrWait_Timer();

protected:
    void design() override;
};

extern FrmGame frmGame;

}  // namespace qf
