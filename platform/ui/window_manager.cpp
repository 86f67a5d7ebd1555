// Input routing, focus, activation and z-order of the application.
#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"

namespace qf::ui {

namespace {

// Two presses count as a double click when on the same control with the same button, at most 500
// ms apart and within 4 pixels on each axis; e.g. (100,50) then (103,54) 400 ms later qualifies.
constexpr std::int64_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;

// A control counts as inside itself; a null c is inside nothing.
bool isInside(const Control* ancestor, const Control* c) {
    for (; c; c = c->parent())
        if (c == ancestor) return true;
    return false;
}

bool focusable(const Control* c) {
    return c->canTakeFocus() && c->isShown() && c->isEffectivelyEnabled();
}

}  // namespace

// ---- dispatch ----

void Application::dispatch(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::MouseMove:
            mouseMove(e.x, e.y);
            break;
        case InputEvent::Type::MouseDown:
            mouseDown(e.x, e.y, e.button);
            break;
        case InputEvent::Type::MouseUp:
            mouseUp(e.x, e.y, e.button);
            break;
        case InputEvent::Type::MouseWheel:
            mouseWheel(e.x, e.y, e.delta);
            break;
        case InputEvent::Type::KeyDown:
            keyDown(e.keyCode);
            break;
        case InputEvent::Type::KeyUp:
            keyUp(e.keyCode);
            break;
        case InputEvent::Type::Char:
            typed(e.ch);
            break;
        case InputEvent::Type::Exposed:
            invalidateScreen();
            break;
        case InputEvent::Type::Quit:
            if (quitHandler_)
                quitHandler_();
            else
                throw ProgramEnd(0);
            break;
    }
}

int Application::shiftState() const {
    return (shiftDown_ ? kShiftMask : 0) | (ctrlDown_ ? kCtrlMask : 0) | (altDown_ ? kAltMask : 0);
}

Control* Application::focusedControl() const {
    if (!focus_ || focus_ == focus_->form()) return nullptr;
    return focus_;
}

// ---- hit testing ----

Form* Application::formAt(int x, int y) const {
    // The end of zorder_ holds the topmost form, so of overlapping forms the one in front is
    // found.
    for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it) {
        Form* f = *it;
        if (f->visible() && f->rect().contains(x, y)) return f;
    }
    return nullptr;
}

namespace {

Control* hitIn(Control* container, int lx, int ly) {
    const auto& kids = container->children();
    // Windowed children are tested in the first pass and the others in the second, so a windowed
    // child wins over a lightweight one at the same point; within a pass the first listed child
    // wins.
    for (int pass = 0; pass < 2; ++pass) {
        const bool windowed = pass == 0;
        for (Control* ch : kids) {
            if (ch->isWindowed() != windowed) continue;
            if (!ch->visible() || !ch->isRuntimeVisible() || !ch->acceptsMouse()) continue;
            const Rect r = ch->rect();
            if (!r.contains(lx, ly)) continue;
            // A disabled child takes the hit away from siblings beneath it and hands it to its
            // container.
            if (!ch->enabled()) return container;
            const Rect area = ch->clientArea();
            const int cx = lx - r.x - area.x, cy = ly - r.y - area.y;
            // The point is rebased to the child's client area before recursing; a point on the
            // child's border returns the child itself.
            if (cx >= 0 && cy >= 0 && cx < area.w && cy < area.h) return hitIn(ch, cx, cy);
            return ch;
        }
    }
    return container;
}

}  // namespace

Control* Application::controlAt(Form* f, int x, int y) const {
    const ScreenPoint o = f->clientScreenOrigin();
    return hitIn(f, x - o.x, y - o.y);
}

// Only a change notifies: the old control gets a mouse-leave and both old and new repaint.
void Application::setHover(Control* c) {
    if (hover_ == c) return;
    Control* old = hover_;
    hover_ = c;
    if (old) {
        old->handleMouseLeave();
        old->damage();
    }
    if (c) c->damage();
}

// ---- mouse ----

void Application::mouseMove(int x, int y) {
    // The cursor is clamped to the screen, e.g. a move to (-5, 900) on an 800 x 600 screen is
    // recorded as (0, 599).
    cursor_ = {std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
    // During a title-bar drag the form follows so the grab point stays under the cursor, and
    // controls see no move.
    if (dragForm_) {
        dragForm_->move(static_cast<float>(cursor_.x - dragOffset_.x), static_cast<float>(cursor_.y - dragOffset_.y));
        return;
    }
    if (popup_) {
        popup_->popupMouseMove(cursor_.x, cursor_.y, buttons_);
        return;
    }
    // A captured control receives every move, even outside its form; otherwise only the client
    // area of a form that accepts input is hit-tested.
    Control* target = capture_;
    if (!target) {
        Form* f = formAt(cursor_.x, cursor_.y);
        if (!f || !acceptsInput(f)) {
            setHover(nullptr);
            return;
        }
        const Rect client = offset(f->clientArea(), f->rect().x, f->rect().y);
        if (!client.contains(cursor_.x, cursor_.y)) {
            setHover(nullptr);
            return;
        }
        target = controlAt(f, cursor_.x, cursor_.y);
    }
    // Hover holds only while the pointer is inside the target, so a captured control loses hover
    // when dragged off yet keeps receiving moves.
    setHover(target->screenRect().contains(cursor_.x, cursor_.y) ? target : nullptr);
    const ScreenPoint o = target->clientScreenOrigin();
    const int lx = cursor_.x - o.x, ly = cursor_.y - o.y;
    const int shift = shiftState();
    // The event handler gets scaled coordinates, the built-in handling raw client pixels.
    target->MouseMove(buttons_, shift, target->scaleX(static_cast<float>(lx)), target->scaleY(static_cast<float>(ly)));
    target->handleMouseMove(buttons_, shift, lx, ly);
}

void Application::mouseDown(int x, int y, int button) {
    cursor_ = {std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
    // Buttons accumulate as a mask; capture lasts until all of them are released.
    buttons_ |= button;
    if (popup_) {
        // A press outside an open drop-down list only closes it and reaches nothing beneath.
        if (!popup_->popupContains(cursor_.x, cursor_.y)) {
            closePopup();
            return;
        }
        popup_->popupMouseDown(cursor_.x, cursor_.y);
        return;
    }
    const int shift = shiftState();
    if (capture_) {
        const ScreenPoint o = capture_->clientScreenOrigin();
        const int lx = cursor_.x - o.x, ly = cursor_.y - o.y;
        capture_->MouseDown(button, shift, capture_->scaleX(static_cast<float>(lx)),
                            capture_->scaleY(static_cast<float>(ly)));
        capture_->handleMouseDown(button, shift, lx, ly);
        return;
    }
    Form* f = formAt(cursor_.x, cursor_.y);
    if (!f || !acceptsInput(f)) return;
    const Rect fr = f->rect();
    const Rect client = offset(f->clientArea(), fr.x, fr.y);
    // A press on the frame activates the form; with the left button it arms the close box, which
    // acts only if the release lands on it too, or starts a title-bar drag of a movable form in
    // normal state.
    if (!client.contains(cursor_.x, cursor_.y)) {
        if (activeForm() != f) activateForm(f);
        if (button != kLeftButton || !f->isLoaded()) return;
        const int fx = cursor_.x - fr.x, fy = cursor_.y - fr.y;
        if (f->closeBoxRect().contains(fx, fy)) {
            closePressed_ = f;
        } else if (f->titleBarRect().contains(fx, fy) && f->moveable() &&
                   f->windowState() == WindowState::Normal) {
            dragForm_ = f;
            dragOffset_ = {fx, fy};
        }
        return;
    }
    Control* t = controlAt(f, cursor_.x, cursor_.y);
    const std::int64_t now = clock_->nowMs();
    // A double click also needs a control that wants one; lastDownTarget_ is then reset so a third
    // quick press starts a new sequence.
    const bool dbl = t == lastDownTarget_ && button == lastDownButton_ && now - lastDownTime_ <= kDoubleClickMs &&
                     std::abs(cursor_.x - lastDownPos_.x) <= kDoubleClickSlop &&
                     std::abs(cursor_.y - lastDownPos_.y) <= kDoubleClickSlop && t->wantsDblClick();
    if (dbl) {
        lastDownTarget_ = nullptr;
    } else {
        lastDownTarget_ = t;
        lastDownButton_ = button;
        lastDownTime_ = now;
        lastDownPos_ = cursor_;
    }
    // A focusable control takes focus; a press on the form itself or on an unfocusable control
    // only activates the form.
    if (t != f && focusable(t)) {
        focus(t);
    } else if (activeForm() != f) {
        activateForm(f);
    }
    if (!t->isShown()) return;  // a focus handler hid it
    capture_ = t;
    const ScreenPoint o = t->clientScreenOrigin();
    const int lx = cursor_.x - o.x, ly = cursor_.y - o.y;
    if (dbl) {
        // The second press of a double click goes to the double-click handler instead of
        // MouseDown, and the next left release skips its click handling.
        suppressClick_ = true;
        t->handleDblClick(button, shift, lx, ly);
    } else {
        suppressClick_ = false;
        t->MouseDown(button, shift, t->scaleX(static_cast<float>(lx)), t->scaleY(static_cast<float>(ly)));
        t->handleMouseDown(button, shift, lx, ly);
    }
}

void Application::mouseUp(int x, int y, int button) {
    cursor_ = {std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
    buttons_ &= ~button;
    // The hold ends with the release of the last button, whatever takes
    // the release: a drag, the close box or an open drop-down list (which
    // the press may have opened) as well as the pressed control.
    Control* t = capture_;
    // Capture was read into t first, so the control that held it still receives this release.
    if (buttons_ == 0) capture_ = nullptr;
    if (dragForm_ && button == kLeftButton) {
        dragForm_ = nullptr;
        return;
    }
    if (closePressed_ && button == kLeftButton) {
        Form* f = closePressed_;
        closePressed_ = nullptr;
        const Rect fr = f->rect();
        // The form closes only if the release is still over the close box; sliding off cancels.
        if (f->closeBoxRect().contains(cursor_.x - fr.x, cursor_.y - fr.y)) f->closeByUser();
        return;
    }
    if (popup_) {
        popup_->popupMouseUp(cursor_.x, cursor_.y);
        return;
    }
    if (!t) return;
    const bool inside = t->screenRect().contains(cursor_.x, cursor_.y);
    const ScreenPoint o = t->clientScreenOrigin();
    const int lx = cursor_.x - o.x, ly = cursor_.y - o.y;
    const int shift = shiftState();
    // MouseUp is raised even for the release after a double click; only the built-in handling is
    // skipped.
    t->MouseUp(button, shift, t->scaleX(static_cast<float>(lx)), t->scaleY(static_cast<float>(ly)));
    if (suppressClick_ && button == kLeftButton) {
        suppressClick_ = false;
        return;
    }
    t->handleMouseUp(button, shift, lx, ly, inside);
}

void Application::mouseWheel(int x, int y, int delta) {
    if (popup_) {
        popup_->popupWheel(delta);
        return;
    }
    // Without capture the control under the passed point is used, not the stored cursor.
    Control* t = capture_;
    if (!t) {
        Form* f = formAt(x, y);
        if (!f || !acceptsInput(f)) return;
        t = controlAt(f, x, y);
    }
    t->handleMouseWheel(delta);
}

// ---- keyboard ----

void Application::keyDown(int vk) {
    // Modifier state is tracked before any early return, so it stays right while input is blocked.
    if (vk == key::kShift) shiftDown_ = true;
    if (vk == key::kControl) ctrlDown_ = true;
    if (vk == key::kMenu) altDown_ = true;
    Form* f = activeForm();
    if (!f || !acceptsInput(f)) return;
    if (popup_) {
        popup_->popupKey(vk);
        return;
    }
    Control* c = focusedControl();
    const int shift = shiftState();
    // Return on a focused push button clicks it; otherwise Return clicks the first shown, enabled
    // default button and Escape the first cancel button in the form's control walk.
    if (vk == key::kReturn || vk == key::kEscape) {
        if (vk == key::kReturn && c && c->isPushButton()) {
            c->performClick();
            return;
        }
        Control* button = nullptr;
        f->forEachControl([&](Control& k) {
            if (button || !k.isShown() || !k.isEffectivelyEnabled()) return;
            if (vk == key::kReturn ? k.isDefaultButton() : k.isCancelButton()) button = &k;
        });
        if (button) {
            button->performClick();
            return;
        }
    }
    if (vk == key::kTab && !ctrlDown_ && !altDown_) {
        tabFocus((shift & kShiftMask) != 0);
        return;
    }
    // Handlers take the code by reference and consume the key by setting it to 0. With keyPreview
    // the form sees keys first; without it the form sees them only when no control has focus.
    int code = vk;
    if (f->keyPreview()) {
        f->KeyDown(code, shift);
        if (code == 0) return;
    }
    if (c) {
        c->KeyDown(code, shift);
        if (code == 0) return;
        c->handleKeyDown(code, shift);
    } else if (!f->keyPreview()) {
        f->KeyDown(code, shift);
        if (code == 0) return;
    }
    // Keys that also type a character, for the same form and control
    // (unless the key's handling closed the form).
    if ((vk == key::kBack || vk == key::kReturn || vk == key::kEscape) && acceptsInput(f)) typedTo(f, c, vk);
}

void Application::keyUp(int vk) {
    if (vk == key::kShift) shiftDown_ = false;
    if (vk == key::kControl) ctrlDown_ = false;
    if (vk == key::kMenu) altDown_ = false;
    Form* f = activeForm();
    // Releases are not delivered while a drop-down list is open.
    if (!f || !acceptsInput(f) || popup_) return;
    Control* c = focusedControl();
    const int shift = shiftState();
    int code = vk;
    if (f->keyPreview()) {
        f->KeyUp(code, shift);
        if (code == 0) return;
    }
    if (c)
        c->KeyUp(code, shift);
    else if (!f->keyPreview())
        f->KeyUp(code, shift);
}

void Application::typed(int ch) {
    Form* f = activeForm();
    if (!f || !acceptsInput(f) || popup_) return;
    typedTo(f, focusedControl(), ch);
}

void Application::typedTo(Form* f, Control* c, int ch) {
    int k = ch;
    if (f->keyPreview()) {
        f->KeyPress(k);
        if (k == 0) return;
    }
    if (c) {
        c->KeyPress(k);
        if (k == 0) return;
        // The built-in handling gets the character as KeyPress left it, which may have replaced
        // it.
        c->handleChar(k);
    } else if (!f->keyPreview()) {
        f->KeyPress(k);
    }
}

void Application::tabFocus(bool backwards) {
    Form* f = activeForm();
    if (!f) return;
    std::vector<Control*> order;
    f->forEachControl([&](Control& c) {
        if (c.tabStop() && focusable(&c)) order.push_back(&c);
    });
    if (order.empty()) return;
    // std::sort is not stable, so controls with equal tabIndex have no fixed order.
    std::sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    Control* cur = focusedControl();
    auto it = std::find(order.begin(), order.end(), cur);
    std::size_t i = 0;
    // With no focused control in the list, Tab starts at the first entry and Shift+Tab at the
    // last; otherwise the index wraps, e.g. backwards from 0 of 5 gives (0+5-1)%5 = 4.
    if (it == order.end()) {
        i = backwards ? order.size() - 1 : 0;
    } else {
        const std::size_t at = static_cast<std::size_t>(it - order.begin());
        i = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
    }
    focus(order[i]);
}

// ---- focus and activation ----

Form* Application::activeForm() const { return focus_ ? focus_->form() : nullptr; }

void Application::setFocusTo(Control* target) {
    Control* old = focus_;
    if (old == target) return;
    Form* oldForm = old ? old->form() : nullptr;
    Form* newForm = target ? target->form() : nullptr;
    // focus_ changes before any handler runs, so handlers see the new target.
    focus_ = target;
    if (newForm && target != newForm) newForm->setActiveControl(target);
    if (newForm && newForm != oldForm) bringToFront(newForm);
    // Title bars change colour with activation.
    if (oldForm && oldForm != newForm) oldForm->damage();
    if (newForm && newForm != oldForm) newForm->damage();
    if (old) {
        old->handleFocus(false);
        old->LostFocus();
    }
    if (oldForm && oldForm != newForm) oldForm->Deactivate();
    if (newForm && newForm != oldForm) newForm->Activate();
    // Skips the gained-focus calls when a lost-focus or activation handler already moved focus
    // elsewhere.
    if (target && focus_ == target) {
        target->handleFocus(true);
        target->GotFocus();
    }
}

void Application::focus(Control* c) {
    Form* f = c->form();
    // Focusing a form goes through activation, which picks one of its controls.
    if (c == f) {
        activateForm(f);
        return;
    }
    setFocusTo(c);
}

void Application::activateForm(Form* f) {
    if (!f) {
        setFocusTo(nullptr);
        return;
    }
    Control* target = f->activeControl();
    // When the remembered control can no longer take focus, the tab stop with the lowest tabIndex
    // is chosen, the first in walk order among equals.
    if (!target || !focusable(target)) {
        target = nullptr;
        int best = 0;
        f->forEachControl([&](Control& c) {
            if (c.tabStop() && focusable(&c) && (!target || c.tabIndex() < best)) {
                target = &c;
                best = c.tabIndex();
            }
        });
    }
    // Focus already in this form with no better target only raises the form; no focus events fire.
    if (focus_ && focus_->form() == f && (!target || focus_ == target)) {
        bringToFront(f);
        return;
    }
    setFocusTo(target ? target : f);
}

Form* Application::nextActivatable(const Form* except) const {
    // An owned form hands activation back to its owner when the owner accepts input; otherwise the
    // topmost other form that does is chosen.
    if (except && except->owner() && except->owner() != except && acceptsInput(except->owner()))
        return except->owner();
    for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it)
        if (*it != except && acceptsInput(*it)) return *it;
    return nullptr;
}

bool Application::isBlocked(const Form* f) const {
    for (const ModalLevel& l : modal_)
        if (std::find(l.blocked.begin(), l.blocked.end(), f) != l.blocked.end()) return true;
    return false;
}

bool Application::acceptsInput(const Form* f) const {
    return f && f->isLoaded() && f->visible() && f->enabled() && !isBlocked(f);
}

// Capture, hover, an open list or focus inside the control is dropped; focus falls back to the
// containing form, or to another form when the form itself went away.
void Application::controlHiddenOrDisabled(Control* c) {
    if (capture_ && isInside(c, capture_)) capture_ = nullptr;
    if (hover_ && isInside(c, hover_)) setHover(nullptr);
    if (popup_ && isInside(c, popup_)) closePopup();
    if (focus_ && isInside(c, focus_)) {
        Form* f = c->form();
        if (c == f) {
            // The active form went away: the owner or the topmost form takes over.
            Form* next = nextActivatable(f);
            if (next)
                activateForm(next);
            else
                setFocusTo(nullptr);
        } else {
            setFocusTo(f);
        }
    }
}

// Clears every reference to a departing control, including queued repaints and, for forms, the
// z-order and the modal block lists.
void Application::forget(Control* c) {
    if (focus_ == c) focus_ = nullptr;
    if (capture_ == c) capture_ = nullptr;
    if (hover_ == c) hover_ = nullptr;
    if (lastDownTarget_ == c) lastDownTarget_ = nullptr;
    if (popup_ == c) popup_ = nullptr;
    if (dragForm_ == c) dragForm_ = nullptr;
    if (closePressed_ == c) closePressed_ = nullptr;
    pendingRepaint_.erase(std::remove_if(pendingRepaint_.begin(), pendingRepaint_.end(),
                                         [c](Canvas* k) { return static_cast<Control*>(k) == c; }),
                          pendingRepaint_.end());
    if (auto* f = dynamic_cast<Form*>(c)) {
        zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), f), zorder_.end());
        for (ModalLevel& l : modal_) l.blocked.erase(std::remove(l.blocked.begin(), l.blocked.end(), f), l.blocked.end());
    }
}

// ---- z-order ----

namespace {

// A screen area that form f covered became visible: the shown forms beneath
// it repaint what of it they hold.
void exposeBelow(const std::vector<Form*>& zorder, const Form* f, const Rect& screenArea) {
    const auto it = std::find(zorder.begin(), zorder.end(), f);
    if (it == zorder.end()) return;
    for (auto below = zorder.begin(); below != it; ++below)
        if ((*below)->visible()) (*below)->exposeScreenArea(screenArea);
}

}  // namespace

void Application::bringToFront(Form* f) {
    auto it = std::find(zorder_.begin(), zorder_.end(), f);
    if (it == zorder_.end()) return;
    // What covered f becomes visible: that part repaints.
    for (auto above = it + 1; above != zorder_.end(); ++above)
        if ((*above)->visible() && !isInside(f, (*above)->owner())) f->exposeScreenArea((*above)->rect());
    std::vector<Form*> moving{f};
    // Owned forms (transitively) stay above their owner.
    for (std::size_t i = 0; i < moving.size(); ++i)
        for (Form* g : zorder_)
            if (g->owner() == moving[i] && std::find(moving.begin(), moving.end(), g) == moving.end())
                moving.push_back(g);
    const auto inMoving = [&](Form* g) { return std::find(moving.begin(), moving.end(), g) != moving.end(); };
    // The others keep their order below; f goes first among the moving ones.
    const auto mid = std::stable_partition(zorder_.begin(), zorder_.end(), [&](Form* g) { return !inMoving(g); });
    const auto at = std::find(mid, zorder_.end(), f);
    std::rotate(mid, at, at + 1);
    for (Form* g : moving)
        if (g->visible()) g->damage();
}

void Application::sendToBack(Form* f) {
    auto it = std::find(zorder_.begin(), zorder_.end(), f);
    if (it == zorder_.end()) return;
    // The forms beneath repaint the area f leaves; f repaints because forms it covered may now lie
    // over it.
    if (f->visible()) exposeBelow(zorder_, f, f->rect());
    std::rotate(zorder_.begin(), it, it + 1);
    if (f->visible()) f->damage();
}

void Application::formLoaded(Form* f) {
    if (std::find(zorder_.begin(), zorder_.end(), f) == zorder_.end()) zorder_.push_back(f);
}

void Application::formShown(Form* f) {
    bringToFront(f);
    f->damage();
    // A form shown while a modal level blocks it is raised but not activated.
    if (!isBlocked(f)) activateForm(f);
}

void Application::formHidden(Form* f) {
    exposeBelow(zorder_, f, f->rect());
    f->damage();
    controlHiddenOrDisabled(f);
}

void Application::formMoved(Form* f, const Rect& oldPlace) { exposeBelow(zorder_, f, oldPlace); }

void Application::formUnloaded(Form* f) {
    // The hide path runs first, then owned forms lose their owner and the form and all its
    // controls are forgotten.
    formHidden(f);
    for (Form* g : zorder_)
        if (g->owner() == f) g->setOwner(nullptr);
    forget(f);
    f->forEachControl([this](Control& c) { forget(&c); });
}

void Application::openPopup(ComboBox* owner) {
    popup_ = owner;
    owner->damagePopup();
}

void Application::closePopup() {
    ComboBox* p = popup_;
    if (!p) return;
    p->damagePopup();
    // popup_ is cleared before popupClosed runs, so the list already counts as closed inside that
    // call.
    popup_ = nullptr;
    p->popupClosed();
}

// ---- composition ----

namespace {

// Whether a shown windowed child that paints its whole rectangle covers
// `area` (screen coordinates): the control's own painting there would be
// painted over.
bool coveredByChild(const Control& c, int clientX, int clientY, const Rect& area) {
    for (const Control* ch : c.children()) {
        // Only windowed, visible children that paint their whole rectangle can cover; the area
        // must lie entirely inside one child, a cover split across two does not count.
        if (!ch->isWindowed() || !ch->visible() || !ch->isRuntimeVisible() || !ch->paintsItsWholeRect()) continue;
        const Rect cr = ch->rect();
        const Rect onScreen{clientX + cr.x, clientY + cr.y, cr.w, cr.h};
        const Rect covered = onScreen.intersect(area);
        if (covered.x == area.x && covered.y == area.y && covered.w == area.w && covered.h == area.h) return true;
    }
    return false;
}

void paintTree(Control& c, Surface& dst, int x, int y, const Rect& clip) {
    const Rect r = c.rect();
    const Rect cc = clip.intersect({x, y, r.w, r.h});
    if (cc.empty()) return;
    const Rect area = c.clientArea();
    // A control wholly covered within the clip skips its own paint but still paints its children,
    // and paintOver still runs after them.
    if (!coveredByChild(c, x + area.x, y + area.y, cc)) c.paint(dst, x, y, cc);
    const Rect childClip = cc.intersect({x + area.x, y + area.y, area.w, area.h});
    if (!childClip.empty()) {
        const auto& kids = c.children();
        // Lightweight children paint in the first pass and windowed ones in the second, each from
        // last to first, so windowed and earlier-listed children end on top, matching the hit-test
        // order.
        for (int pass = 0; pass < 2; ++pass) {
            const bool windowed = pass == 1;
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                Control* ch = *it;
                if (ch->isWindowed() != windowed || !ch->visible() || !ch->isRuntimeVisible()) continue;
                const Rect cr = ch->rect();
                paintTree(*ch, dst, x + area.x + cr.x, y + area.y + cr.y, childClip);
            }
        }
    }
    c.paintOver(dst, x, y, cc);
}

}  // namespace

void Application::damage(const Rect& screenRect) {
    Rect r = screenRect.intersect({0, 0, kScreenWidth, kScreenHeight});
    if (r.empty()) return;
    // Merge with areas it touches; keep the list short.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = damage_.begin(); it != damage_.end(); ++it) {
            const Rect grown{it->x - 1, it->y - 1, it->w + 2, it->h + 2};
            if (!grown.intersect(r).empty()) {
                r = unite(r, *it);
                damage_.erase(it);
                merged = true;
                break;
            }
        }
    }
    damage_.push_back(r);
    // More than 16 areas collapse into their single bounding rectangle.
    if (damage_.size() > 16) {
        Rect all{};
        for (const Rect& d : damage_) all = unite(all, d);
        damage_.assign(1, all);
    }
}

void Application::invalidateScreen() { damage({0, 0, kScreenWidth, kScreenHeight}); }

const Surface& Application::composeScreen() {
    // A screen of the wrong size is reallocated and fully damaged, so the first composition paints
    // everything.
    if (screen_.width() != kScreenWidth || screen_.height() != kScreenHeight) {
        screen_ = Surface(kScreenWidth, kScreenHeight);
        invalidateScreen();
    }
    const Pixel desktop = fromBgr(getSysColor(kColorDesktop));
    // Damage is taken out before painting, so areas damaged by paint code wait for the next
    // composition.
    const std::vector<Rect> areas = std::move(damage_);
    damage_.clear();
    for (const Rect& area : areas) {
        // Forms beneath one that covers the whole area are not drawn.
        std::size_t first = 0;
        bool covered = false;
        // The topmost visible form holding the whole area is where painting starts; forms beneath
        // it are skipped and the desktop is not filled.
        for (std::size_t i = zorder_.size(); i-- > 0;) {
            const Form* f = zorder_[i];
            const Rect in = f->rect().intersect(area);
            if (f->visible() && in.x == area.x && in.y == area.y && in.w == area.w && in.h == area.h) {
                first = i;
                covered = true;
                break;
            }
        }
        if (!covered) screen_.fillRect(area, desktop);
        for (std::size_t i = first; i < zorder_.size(); ++i) {
            Form* f = zorder_[i];
            if (!f->visible()) continue;
            const Rect r = f->rect();
            paintTree(*f, screen_, r.x, r.y, area);
        }
    }
    // The open drop-down list is drawn last on every composition, above all forms.
    if (popup_) popup_->paintPopup(screen_);
    return screen_;
}

const Surface& Application::composeScreenFull() {
    invalidateScreen();
    return composeScreen();
}

}  // namespace qf::ui
