// The base of the debug windows that the game window's hidden buttons open
// (frmActie, frmAddInv, frmData, frmObjects): each is shown modeless and
// owned by the game window, and stays with it. When the owner unloads (the
// level ends or is left) the debug window unloads too, so that no debug
// window acts on a level that is gone.
//
// Each window's size is that of its client area, which its controls fill
// with a small margin.
#pragma once

#include <string>

#include "platform/ui/form.h"

namespace qf {

class DebugWindow : public ui::Form {
public:
    explicit DebugWindow(std::string name);

    // Loads the window if needed and shows it modeless in front, owned by
    // `owner`; from then on until it unloads, the owner's unload unloads it.
    void showOwnedBy(ui::Form& owner);

protected:
    // The look that the debug windows share: a fixed dialog border, a
    // title bar with `caption` (with a close box when `closeBox`), no
    // minimise or maximise button, and a client area of the given size.
    void designDebugWindow(std::string caption, bool closeBox, ui::StartUpPosition position, int clientWidth,
                           int clientHeight);

private:
    // Ends the tie to the owner (the window unloads).
    void untie();

    ui::Form* tiedOwner_ = nullptr;
    int ownerHook_ = 0;
};

}  // namespace qf
