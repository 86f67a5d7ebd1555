#include "menus/frm_video.h"

#include "core/command_line.h"
#include "core/display_mode.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/log.h"
#include "core/mouse_cursor.h"
#include "core/menu_services.h"
#include "level/menu_services.h"
#include "menus/debug_services.h"
#include "menus/menu_style.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"

namespace qf {

std::int16_t VideoFormBusy = 0;

FrmVideo frmKalyLogo("frmKalyLogo", "KALYLOGO.AVI", "KalyAnimation");
FrmVideo frmTrailer("frmTrailer", "TRAILER.AVI", "Trailer");

ui::Form& logoVideoWindow() { return frmKalyLogo; }
ui::Form& trailerWindow() { return frmTrailer; }

FrmVideo::FrmVideo(std::string formName, std::string clipName, std::string playerName)
    : ui::Form(std::move(formName)), player(this, std::move(playerName)), clipName_(std::move(clipName)) {
    Load = [this] { Form_Load(); };
    Resize = [this] { Form_Resize(); };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    QueryUnload = [this](int& Cancel, int UnloadMode) { Form_QueryUnload(Cancel, UnloadMode); };
    tmrMoveCursor.Timer = [this] { tmrMoveCursor_Timer(); };
    player.ClipEnded = [this] { player_ClipEnded(); };
    design();
}

void FrmVideo::design() {
    designMenuWindow(*this, 0, 0);
    // The player holds no focus, so the window sees Esc whatever happens.
    setKeyPreview(true);
    tmrMoveCursor.setInterval(50);
    tmrMoveCursor.setEnabled(false);
    picFocus.move(0, 0, 29, 32);
    player.move(0, 0, 0, 0);
}

bool FrmVideo::LoadAnimation() {
    try {
        player.open(InstallDir + clipName_);
    } catch (const RuntimeError& e) {
        WriteLog("LoadAnimation:", "Could not open " + clipName_ + ": " + e.description());
    }
    // The player may still be loading; a clip that never gets ready must not
    // keep start-up or the end of a part waiting for ever.
    const std::int64_t deadline = ui::app().clock().nowMs() + kVideoReadyTimeoutMs;
    ui::waitUntil(deadline, [this] { return player.readyState() == ClipPlayer::kComplete || !isLoaded(); });
    if (!isLoaded() || player.readyState() != ClipPlayer::kComplete) return false;
    setClientSize(static_cast<int>(player.width()), static_cast<int>(player.height()));
    return true;
}

void FrmVideo::StartAnimation() { player.play(); }

void FrmVideo::Form_Load() {
    picFocus.setLeft(-10000.0F / static_cast<float>(PixelTwipsX));
    // Busy before the window changes its size, so that no resize starts the
    // clip while the window is still loading.
    VideoFormBusy = kTrue;
    if (!LoadAnimation()) {
        WriteLog("LoadAnimation:", clipName_ + " did not get ready; the video is skipped");
        unload();
        return;
    }
    // 2 pixels wider and 3 pixels lower than the player.
    setClientSize(static_cast<int>(player.width()) + 2, static_cast<int>(player.height()) - 3);
    frmBack.picLoad.setVisible(false);
    frmBack.cls();
    VideoFormBusy = 0;
    ui::doEvents();
}

void FrmVideo::Form_Resize() {
    if (VideoFormBusy != 0) return;
    VideoFormBusy = kTrue;
    tmrMoveCursor.setEnabled(true);
    refresh();
    setFocus();
    // One second before the clip starts. Esc during the wait closes the
    // window: the wait ends with it, and nothing starts on the closed window.
    ui::waitUntil(ui::app().clock().nowMs() + 1000, [this] { return !isLoaded(); });
    if (!isLoaded()) return;
    ui::doEvents();
    if (!isLoaded()) return;
    StartAnimation();
}

void FrmVideo::tmrMoveCursor_Timer() {
    ui::setCursorPos(0, 0);
    SetMouseCursor(0);
}

void FrmVideo::player_ClipEnded() {
    tmrMoveCursor.setEnabled(false);
    unload();
}

void FrmVideo::Form_KeyDown(int KeyCode, int) {
    if (KeyCode != ui::key::kEscape) return;
    IgnoreErrorsAlways([this] { tmrMoveCursor.setEnabled(false); });
    IgnoreErrorsAlways([this] { unload(); });
}

void FrmVideo::Form_QueryUnload(int&, int) {
    hide();
    if (HasSwitch("-DEBUG")) showLogWindow(frmBack);
    frmBack.setFocus();
}

}  // namespace qf
