/*
 * Ties a debug window's life to its owner's: showOwnedBy hooks the owner's unload so that it
 * unloads this window, and this window's own unload hook removes that hook again through untie.
 */
#include "debug/debug_window.h"

#include <utility>

namespace qf {

DebugWindow::DebugWindow(std::string name) : ui::Form(std::move(name)) {
    addUnloadHook([this] { untie(); });
}

void DebugWindow::showOwnedBy(ui::Form& owner) {
    // Showing again with the same owner keeps the existing hook; a new owner first loses the old
    // one, so at most one owner hook is live.
    if (tiedOwner_ != &owner) {
        untie();
        ownerHook_ = owner.addUnloadHook([this] { unload(); });
        tiedOwner_ = &owner;
    }
    show(ui::ShowMode::Modeless, &owner);
}

void DebugWindow::designDebugWindow(std::string caption, bool closeBox, ui::StartUpPosition position,
                                    int clientWidth, int clientHeight) {
    setCaption(std::move(caption));
    setBorderStyle(ui::BorderStyle::FixedDialog);
    setControlBox(closeBox);
    setStartUpPosition(position);
    setClientSize(clientWidth, clientHeight);
}

void DebugWindow::untie() {
    if (tiedOwner_ == nullptr) return;
    tiedOwner_->removeUnloadHook(ownerHook_);
    tiedOwner_ = nullptr;
}

}  // namespace qf
