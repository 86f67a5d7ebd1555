// Placeholders for the windows of menus/ that the engine core calls
// (core/neighbours.h), so that the engine links and starts up to its title
// screen before the real windows exist. The real title screen, in-game
// windows and logo video replace this whole file.
#include "core/frm_back.h"
#include "core/log.h"
#include "core/mouse_cursor.h"
#include "core/neighbours.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/picture_box.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"

namespace qf {

namespace {

class PendingTitle : public ui::Form {
public:
    PendingTitle() : ui::Form("frmTitle") {
        tmrMoveCursor.Timer = [] { ui::setCursorPos(400, 300); };
        design();
    }
    ui::PictureBox picLoad{this, "picLoad"};
    ui::PictureBox picMenu{this, "picMenu"};
    ui::TimerControl tmrMoveCursor{this, "tmrMoveCursor"};

protected:
    void design() override {
        setBorderStyle(ui::BorderStyle::None);
        setStartUpPosition(ui::StartUpPosition::Manual);
        move(0, 0, 800, 600);
        picLoad.setVisible(false);
        picMenu.setVisible(false);
        tmrMoveCursor.setInterval(225);
        tmrMoveCursor.setEnabled(false);
    }
};

// The logo window ends as soon as it is shown.
class PendingLogo : public ui::Form {
public:
    PendingLogo() : ui::Form("frmKalyLogo") {
        Load = [this] { ui::app().schedule(0, [this] { unload(); }); };
        design();
    }
};

PendingTitle pendingTitle;
PendingLogo pendingLogo;
ui::Form pendingPauze("frmPauze");
ui::Form pendingGameMenu("frmGameMenu");
ui::Form pendingSaving("frmSaving");

}  // namespace

namespace neighbours {

void ShowTitleScreen() {
    WriteLog("ShowTitleScreen:", "Showing Title...");
    frmBack.cls();
    SetMouseCursor(0);
    pendingTitle.tmrMoveCursor.setEnabled(true);
    pendingTitle.show();
    frmBack.setEnabled(false);
}

ui::Form& frmTitle() { return pendingTitle; }
ui::PictureBox& frmTitle_picLoad() { return pendingTitle.picLoad; }
ui::PictureBox& frmTitle_picMenu() { return pendingTitle.picMenu; }
ui::TimerControl& frmTitle_tmrMoveCursor() { return pendingTitle.tmrMoveCursor; }
void frmTitle_btnNewGame_Click() { WriteLog("Menu:", "User clicked New Game"); }
ui::Form& frmPauze() { return pendingPauze; }
ui::Form& frmGameMenu() { return pendingGameMenu; }
ui::Form& frmSaving() { return pendingSaving; }
ui::Form& frmKalyLogo() { return pendingLogo; }

}  // namespace neighbours

}  // namespace qf
