#include "world/frm_game.h"

#include "core/command_line.h"
#include "platform/runtime/random_source.h"
#include "world/world_state.h"

namespace qf {

std::int16_t GameRunning = 0;
std::int16_t Unloading = 0;

FrmGame frmGame;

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
