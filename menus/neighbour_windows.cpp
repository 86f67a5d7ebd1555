// The menu windows as the engine core reaches them (core/neighbours.h).
#include "core/neighbours.h"
#include "menus/frm_game_menu.h"
#include "menus/frm_pauze.h"
#include "menus/frm_saving.h"
#include "menus/frm_title.h"
#include "menus/frm_video.h"

namespace qf::neighbours {

// Each of these forwards to the real window, control or handler in namespace qf. The qualified
// names are needed because these forwarders carry the same names.
void ShowTitleScreen() { qf::ShowTitleScreen(); }
ui::Form& frmTitle() { return qf::frmTitle; }
ui::PictureBox& frmTitle_picLoad() { return qf::frmTitle.picLoad; }
ui::PictureBox& frmTitle_picMenu() { return qf::frmTitle.picMenu; }
ui::TimerControl& frmTitle_tmrMoveCursor() { return qf::frmTitle.tmrMoveCursor; }
// Runs the title screen's New Game handler directly, as a click would.
void frmTitle_btnNewGame_Click() { qf::frmTitle.btnNewGame_Click(); }
ui::Form& frmPauze() { return qf::frmPauze; }
ui::Form& frmGameMenu() { return qf::frmGameMenu; }
ui::Form& frmSaving() { return qf::frmSaving; }
ui::Form& frmKalyLogo() { return qf::frmKalyLogo; }

}  // namespace qf::neighbours
