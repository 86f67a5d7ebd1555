// The one reset of menus/' state (core/menu_services.h).
#include "core/menu_services.h"
#include "menus/frm_credits.h"
#include "menus/frm_game_menu.h"
#include "menus/frm_strip.h"
#include "menus/frm_title.h"
#include "menus/frm_video.h"

namespace qf {

void resetMenusState() {
    frmTitle.KeepLog = 0;
    frmTitle.StopScroll = 0;
    frmGameMenu.StopScroll = 0;
    VideoFormBusy = 0;
    frmStrip.MusicChannel = 0;
    frmCredits.reset();
}

}  // namespace qf
