#include "world/frm_game.h"

#include "core/command_line.h"
#include "core/world_services.h"
#include "level/world_services.h"
#include "platform/runtime/random_source.h"

namespace qf {

FrmGame frmGame;

ui::Form& gameWindow() { return frmGame; }
ui::TimerControl& gameTickTimer() { return frmGame.tmrMSecs; }
ui::TimerControl& gameRandomTimer() { return frmGame.tmrRandomizer; }
ui::TimerControl& gameWaitTimer() { return frmGame.tmrWait; }

FrmGame::FrmGame() : ui::Form("frmGame") {
    Load = [this] { Form_Load(); };
    tmrMSecs.Timer = [this] { tmrMSecs_Timer(); };
    tmrRandomizer.Timer = [this] { tmrRandomizer_Timer(); };
    tmrWait.Timer = [this] { tmrWait_Timer(); };
    design();
}

void FrmGame::design() {
    setCaption("Quillory Fable");
    setBackColor(0x000000);
    tmrMSecs.setEnabled(false);
    tmrRandomizer.setEnabled(false);
    tmrRandomizer.setInterval(1000);
    tmrWait.setEnabled(false);
    tmrWait.setInterval(30000);
}

void FrmGame::Form_Load() {
    tmrMSecs.setInterval(18);
    if (HasSwitch("-LOWRATE")) tmrMSecs.setInterval(60);
    if (HasSwitch("-HIGHRATE")) tmrMSecs.setInterval(2);
}

void FrmGame::tmrMSecs_Timer() {
    if (Unloading != 0 || GameRunning == 0) return;
}

void FrmGame::tmrRandomizer_Timer() {
    tmrRandomizer.setInterval(500 + static_cast<int>(rnd() * 3000));
    if (Unloading != 0 || GameRunning == 0) return;
}

void FrmGame::tmrWait_Timer() { tmrWait.setEnabled(false); }

}  // namespace qf
