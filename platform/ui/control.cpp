/*
 * Keeps the control tree and turns every change of place, size, visibility, enabled state or
 * z-order into repaint requests. Graphical controls mark areas of the nearest canvas up the tree,
 * found by invalidateArea. Windowed controls expose screen areas to themselves or to what lies
 * beneath them. Both also report damage to the Application so that the screen is composed again.
 * The old rectangles must be read before the fields change, because rect() and screenRect() are
 * computed from those fields.
 */
#include "platform/ui/control.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form.h"

namespace qf::ui {

// A null container raises kErrInvalidCall. The control takes its form from the container and joins
// the end of the container's children, so a control built earlier stays above it. Its tab index is
// the form's next one.
Control::Control(Control* parent, std::string name) : name_(std::move(name)), parent_(parent) {
    if (!parent_) raiseError(kErrInvalidCall, "A control needs a container");
    form_ = parent_->form_;
    parent_->children_.push_back(this);
    tabIndex_ = form_->nextTabIndex();
}

// A form has no container, belongs to no child list and gets no tab index.
Control::Control(Form* self, std::string name) : name_(std::move(name)), form_(self) {}

// Only contained controls leave their sibling list and give up being the form's active control.
// The Application is told in every case, so that it holds no dangling pointer.
Control::~Control() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        if (form_ && form_->activeControl() == this) form_->setActiveControl(nullptr);
    }
    if (Application* a = Application::currentOrNull()) a->forget(this);
}

// The test is written as !(fabs(v) <= kLimit) so that NaN fails it as well, since every comparison
// with NaN is false.
void Control::move(float left, float top, float width, float height) {
    // Places beyond what a screen could ever hold (or not numbers) overflow.
    constexpr float kLimit = 16777216.0f;
    for (float v : {left, top, width, height})
        if (!(std::fabs(v) <= kLimit)) raiseError(kErrOverflow);
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    const bool resized = width != width_ || height != height_;
    const bool moved = left != left_ || top != top_;
    if (!resized && !moved) return;
    // These three are taken before the fields change. Afterwards rect() and screenRect() would
    // give the new place.
    const Rect before = rect();
    const Rect beforeOnScreen = screenRect();
    const bool wasShown = parent_ && visible_ && isRuntimeVisible() && isShown();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // Windowed controls uncover their old screen area for whatever lies beneath them. Graphical
    // controls repaint both their old and new rectangles on the container's canvas.
    if (parent_ && visible_ && isRuntimeVisible()) {
        if (isWindowed()) {
            // What it uncovered repaints, and so does the control itself.
            if (wasShown) exposeBeneath(beforeOnScreen);
        } else {
            parent_->invalidateArea(before);
            parent_->invalidateArea(rect());
        }
    }
    // onResized runs before the new place is exposed and damaged.
    if (resized) onResized();
    if (wasShown && isWindowed()) exposeScreenArea(screenRect());
    if (!parent_ && visible_ && form_ && form_->isLoaded()) {
        // A form moved: the forms beneath its old place repaint there.
        if (Application* a = Application::currentOrNull()) a->formMoved(form_, beforeOnScreen);
    }
    if (visible_ && isRuntimeVisible()) {
        if (Application* a = Application::currentOrNull()) a->damage(beforeOnScreen);
        damage();
    }
}

void Control::setVisible(bool v) {
    if (v == visible_) return;
    // Whether the container is shown is read before the flag changes. Hiding a windowed control
    // exposes what lay beneath it, and showing it exposes its own area.
    const bool containerShown = parent_ && parent_->isShown();
    visible_ = v;
    if (parent_ && isRuntimeVisible()) {
        if (!isWindowed())
            parent_->invalidateArea(rect());
        else if (!v && containerShown)
            exposeBeneath(screenRect());
        else if (v && containerShown)
            exposeScreenArea(screenRect());
    }
    if (!v) {
        if (Application* a = Application::currentOrNull()) a->controlHiddenOrDisabled(this);
    }
    // Its place on the screen changes, shown or hidden now (a hidden
    // control's own damage() reports nothing).
    if (!parent_ || containerShown) {
        // This reports to the Application directly, because damage() skips a control that is now
        // hidden.
        if (Application* a = Application::currentOrNull()) a->damage(screenRect());
    }
}

void Control::setEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    // onEnabledChanged runs before the repaint requests so that they see the new look. Graphical
    // controls repaint their rectangle on the container.
    onEnabledChanged();
    if (!v) {
        if (Application* a = Application::currentOrNull()) a->controlHiddenOrDisabled(this);
    }
    if (!isWindowed() && parent_) parent_->invalidateArea(rect());
    damage();
}

void Control::setFocus() {
    if (!isShown() || !isEffectivelyEnabled() || !canTakeFocus())
        raiseError(kErrInvalidCall);
    Application& a = Application::current();
    // A form blocked by a modal window ignores the request without raising an error.
    if (a.isBlocked(form_)) return;
    a.focus(this);
}

bool Control::hasFocus() const {
    Application* a = Application::currentOrNull();
    if (!a) return false;
    // A form counts as focused when it is the active form and no control holds the focus.
    return a->focusedControl() == this || (a->focusedControl() == nullptr && a->activeForm() == this);
}

void Control::zOrder(int position) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end()) return;
    // With children [A, B, C], C with position 0 becomes [C, A, B]. Any other position sends it to
    // the bottom: A becomes [B, C, A].
    if (position == 0)
        std::rotate(sib.begin(), it, it + 1);
    else
        std::rotate(it, it + 1, sib.end());
    parent_->invalidateArea(rect());
    damage();
}

void Control::refresh() { damage(); }

bool Control::isShown() const {
    // The walk ends at the form, whose parent is null, so the form's own visibility is checked
    // too.
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return form_ && form_->isLoaded();
}

bool Control::isEffectivelyEnabled() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

Rect Control::rect() const {
    // The edges are rounded, not the size, so controls that share an edge meet exactly. With left
    // 0.4 and width 1.2, x = 0 and the right edge is lround(1.6) = 2, giving w = 2.
    const long x = std::lround(left_), y = std::lround(top_);
    const long r = std::lround(left_ + width_), b = std::lround(top_ + height_);
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(std::max(0L, r - x)),
            static_cast<int>(std::max(0L, b - y))};
}

ScreenPoint Control::screenOrigin() const {
    const Rect r = rect();
    // A form's rect is already in screen pixels.
    if (!parent_) return {r.x, r.y};
    const ScreenPoint p = parent_->clientScreenOrigin();
    return {p.x + r.x, p.y + r.y};
}

ScreenPoint Control::clientScreenOrigin() const {
    const ScreenPoint o = screenOrigin();
    const Rect c = clientArea();
    return {o.x + c.x, o.y + c.y};
}

void Control::paint(Surface&, int, int, const Rect&) {}
void Control::paintOver(Surface&, int, int, const Rect&) {}

void Control::handleMouseDown(int, int, int, int) {}
void Control::handleMouseMove(int, int, int, int) {}
void Control::handleMouseUp(int button, int, int, int, bool) {
    // The base handling fires Click for a release of the left button.
    if (button == kLeftButton) Click();
}
void Control::handleDblClick(int, int, int, int) { DblClick(); }
void Control::handleMouseWheel(int) {}
void Control::handleKeyDown(int, int) {}
void Control::handleChar(int) {}
// A gain or loss of focus repaints the control.
void Control::handleFocus(bool) { damage(); }
void Control::handleMouseLeave() {}

void Control::resetToDefaults() {
    left_ = top_ = width_ = height_ = 0;
    visible_ = true;
    enabled_ = true;
    tabStop_ = true;
    tag_.clear();
}

void Control::invalidateArea(const Rect& r) {
    if (r.empty()) return;
    Rect rr = r;
    // The walk starts at this control itself. Each step that is not a canvas moves the area into
    // its container's coordinates: a frame at (10, 20) with its client area at (2, 2) turns (5, 5)
    // into (17, 27). If no canvas is found, nothing is marked.
    for (Control* c = this; c; c = c->parent_) {
        if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            canvas->invalidateClient(rr);
            break;
        }
        // Into the container's client coordinates.
        const Rect area = c->clientArea();
        const Rect own = c->rect();
        rr.x += area.x + own.x;
        rr.y += area.y + own.y;
    }
}

void Control::invalidateSelf() {
    if (parent_) parent_->invalidateArea(rect());
    damage();
}

void Control::exposeScreenArea(const Rect& screenArea) {
    if (!visible_ || !isRuntimeVisible()) return;
    const Rect hit = screenRect().intersect(screenArea);
    if (hit.empty()) return;
    // Only canvases hold a repaint area, in client coordinates. Graphical children are drawn on
    // that canvas, so only windowed children are visited, and only with the part that overlaps.
    if (auto* canvas = dynamic_cast<Canvas*>(this)) {
        const ScreenPoint o = clientScreenOrigin();
        canvas->invalidateClient({hit.x - o.x, hit.y - o.y, hit.w, hit.h});
    }
    for (Control* ch : children_)
        if (ch->isWindowed()) ch->exposeScreenArea(hit);
}

void Control::exposeBeneath(const Rect& screenArea) {
    if (!parent_) return;
    // The container, and the windowed controls that lie below this one.
    const ScreenPoint o = parent_->clientScreenOrigin();
    parent_->invalidateArea({screenArea.x - o.x, screenArea.y - o.y, screenArea.w, screenArea.h});
    // Children are listed topmost first, so only the siblings after this control lie beneath it
    // and can have been covered.
    const auto& sib = parent_->children_;
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end()) return;
    for (++it; it != sib.end(); ++it)
        if ((*it)->isWindowed()) (*it)->exposeScreenArea(screenArea);
}

Rect Control::screenRect() const {
    const ScreenPoint o = screenOrigin();
    const Rect r = rect();
    // The rectangle takes the screen origin together with the rounded size from rect().
    return {o.x, o.y, r.w, r.h};
}

// A control inside a form that is not on the screen (hidden itself or
// through a container, or its form not loaded) changes nothing there: the
// hiding itself exposed what lies beneath. Forms always report theirs, as
// hiding or unloading one uncovers what lies beneath it.
bool Control::offScreen() const { return parent_ != nullptr && !isShown(); }

void Control::damage() const {
    if (offScreen()) return;
    if (Application* a = Application::currentOrNull()) a->damage(screenRect());
}

void Control::damageClient(const Rect& r) const {
    Application* a = Application::currentOrNull();
    // The client rectangle is moved to the screen by the client area's screen origin before it is
    // reported.
    if (!a || r.empty() || offScreen()) return;
    const ScreenPoint o = clientScreenOrigin();
    a->damage({o.x + r.x, o.y + r.y, r.w, r.h});
}

}  // namespace qf::ui
