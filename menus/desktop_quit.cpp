// QuitFromDesktop (core/menu_services.h): the engine's exit when the
// desktop asks the program to end, once the quit has left whatever ran.
#include "core/error_report.h"
#include "core/menu_services.h"
#include "core/mouse_cursor.h"
#include "level/end_sequence.h"
#include "menus/frm_credits.h"
#include "menus/frm_strip.h"
#include "menus/frm_title.h"
#include "menus/frm_video.h"

namespace qf {

void QuitFromDesktop() {
    // The windows that the quit may have left up over the title or the
    // game: a strip, a video, the credits. Unloaded, their timers stop and
    // their clips and sounds with them. The in-game windows go with the
    // exit's own steps, the game window with the level.
    for (ui::Form* window : std::initializer_list<ui::Form*>{&frmStrip, &frmKalyLogo, &frmTrailer, &frmCredits}) {
        IgnoreErrorsAlways([window] { window->unload(); });
    }
    LeaveLevelForExit();
    IgnoreErrorsAlways([] { SetMouseCursor(2); });
    frmTitle.exitEngine();
}

}  // namespace qf
