/*
 * Implements a form's frame geometry, its load, show and unload life cycle, and the painting of
 * its border and title bar. Each frame setter records the client area before the change and passes
 * it to clientChanged, which raises onResized only when the inner size changed and then repaints.
 * load() sets design values while designing_ is true, then marks the form loaded and raises Load.
 * show() loads on demand, places the form on its first show after each load, and can enter the
 * application's modal loop. unloadWith raises QueryUnload and Unload, either of which can cancel,
 * before dropRuntimeState and the unload hooks run.
 */
#include "platform/ui/form.h"

#include <algorithm>

#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/display.h"
#include "platform/ui/geometry.h"
#include "platform/ui/widget_paint.h"

namespace qf::ui {

namespace {

constexpr int kFrame = 3;
constexpr int kCaptionHeight = 18;
constexpr int kErrFormShown = 400;  // "Form already displayed; can't show modally"

// Runs a statement when the scope ends, also on errors.
template <class F>
struct Finally {
    F f;
    ~Finally() { f(); }
};
// The deduction guide lets a Finally be declared from a lambda without naming the lambda's type.
template <class F>
Finally(F) -> Finally<F>;

}  // namespace

Form::Form(std::string name) : Canvas(this, std::move(name)) {
    // A new form starts hidden; only show() or setVisible(true) sets the flag again.
    Control::setVisibleFlag(false);
}

Form::~Form() {
    // currentOrNull lets a form be destroyed after the application is gone; the application is
    // told only about a form that is still loaded.
    if (Application* a = Application::currentOrNull()) {
        if (loaded_) a->formUnloaded(this);
    }
}

// ---- frame ----

bool Form::hasTitleBar() const {
    // A form without a border never has a title bar; a bordered form with no caption and no close
    // box has none either.
    return borderStyle_ != BorderStyle::None && (!caption_.empty() || controlBox_);
}

int Form::frameWidth() const { return borderStyle_ == BorderStyle::None ? 0 : kFrame; }

Rect Form::clientArea() const {
    const Rect r = rect();
    const int f = frameWidth();
    const int cap = hasTitleBar() ? kCaptionHeight : 0;
    // Example: a 400x200 Sizable form with a caption gives {3, 21, 394, 176}. The width and height
    // are clamped to 0 for very small forms.
    return {f, f + cap, std::max(0, r.w - 2 * f), std::max(0, r.h - 2 * f - cap)};
}

Rect Form::titleBarRect() const {
    if (!hasTitleBar()) return {};
    const Rect r = rect();
    // kFrame equals frameWidth() here, because a title bar exists only when there is a border.
    return {kFrame, kFrame, std::max(0, r.w - 2 * kFrame), kCaptionHeight};
}

Rect Form::closeBoxRect() const {
    if (!hasTitleBar() || !controlBox_) return {};
    const Rect t = titleBarRect();
    // A 16x14 box, 18 pixels left of the title bar's right edge and 2 pixels below its top.
    return {t.x + t.w - 18, t.y + 2, 16, 14};
}

void Form::clientChanged(const Rect& before) {
    const Rect after = clientArea();
    // A caption change on a form that already has a title bar keeps the same size, so only the
    // repaint happens.
    if (after.w != before.w || after.h != before.h) onResized();
    invalidateArea({0, 0, after.w, after.h});
    if (visible()) damage();
}

void Form::setCaption(std::string c) {
    const Rect before = clientArea();
    caption_ = std::move(c);
    clientChanged(before);
}

void Form::setBorderStyle(BorderStyle b) {
    const Rect before = clientArea();
    borderStyle_ = b;
    // A new border style can change the frame width, so a maximized form is placed again.
    if (windowState_ == WindowState::Maximized) applyMaximized();
    clientChanged(before);
}

void Form::setControlBox(bool v) {
    const Rect before = clientArea();
    controlBox_ = v;
    clientChanged(before);
}

void Form::setClientSize(int w, int h) {
    const int f = frameWidth();
    const int cap = hasTitleBar() ? kCaptionHeight : 0;
    // This is the inverse of clientArea, using the current border and caption. setClientSize(400,
    // 200) with a frame and title bar gives 406x224. Frame setters called afterwards change the
    // client size instead.
    move(left(), top(), static_cast<float>(w + 2 * f), static_cast<float>(h + 2 * f + cap));
}

void Form::applyMaximized() {
    const int f = frameWidth();
    // The frame lies just outside the screen, so the title bar and client area fill it.
    move(static_cast<float>(-f), static_cast<float>(-f), static_cast<float>(kScreenWidth + 2 * f),
         static_cast<float>(kScreenHeight + 2 * f));
}

void Form::setWindowState(WindowState s) {
    if (s == WindowState::Minimized) s = WindowState::Normal;  // nothing to minimise to
    if (s == windowState_) {
        // Asking again for Maximized still shows a hidden form.
        if (s == WindowState::Maximized && !visible()) show();
        return;
    }
    if (s == WindowState::Maximized) {
        // The normal rectangle is saved before maximizing, so a later switch to Normal can restore
        // it.
        normalRect_ = rect();
        windowState_ = s;
        applyMaximized();
        show();
    } else {
        windowState_ = s;
        move(static_cast<float>(normalRect_.x), static_cast<float>(normalRect_.y),
             static_cast<float>(normalRect_.w), static_cast<float>(normalRect_.h));
    }
}

// ---- life cycle ----

void Form::load() {
    if (loaded_) return;
    Application& a = Application::current();
    {
        designing_ = true;
        // Finally clears designing_ even if resetToDefaults or design() throws.
        Finally done{[this] { designing_ = false; }};
        resetToDefaults();
        // Controls are reset before design(), so design() only needs to set what differs from
        // their defaults.
        forEachControl([](Control& c) { c.resetToDefaults(); });
        design();
    }
    // The form is marked loaded before the application and the controls are told, and Load is
    // raised last, so handlers see a loaded form.
    loaded_ = true;
    // The next show() places the form again by its start-up position.
    shownSinceLoad_ = false;
    a.formLoaded(this);
    forEachControl([](Control& c) { c.onFormLoaded(); });
    Load();
}

void Form::unload() { unloadWith(kUnloadByCode); }

void Form::closeByUser() { unloadWith(kUnloadByCloseBox); }

bool Form::unloadWith(int why) {
    if (!loaded_) return true;
    int cancel = 0;
    // Any nonzero cancel stops the unload, and the function returns false.
    QueryUnload(cancel, why);
    if (cancel) return false;
    // cancel is reset, so Unload starts from 0 whatever QueryUnload left in it.
    cancel = 0;
    Unload(cancel);
    if (cancel) return false;
    // A handler that already unloaded the form went through this path itself, so the work is not
    // repeated.
    if (!loaded_) return true;  // a handler unloaded it already
    dropRuntimeState();
    // The window manager still sees the owner, to pass activation back.
    if (Application* a = Application::currentOrNull()) a->formUnloaded(this);
    // The hooks are copied first, so a hook may add or remove hooks while this loop runs.
    for (const auto hooks = unloadHooks_; const auto& h : hooks) h.second();
    owner_ = nullptr;
    activeControl_ = nullptr;
    return true;
}

// Unlike unloadWith, this raises no events, does not tell the application and runs no unload
// hooks.
void Form::discard() {
    if (!loaded_) return;
    dropRuntimeState();
    owner_ = nullptr;
    activeControl_ = nullptr;
}

void Form::dropRuntimeState() {
    setVisibleFlag(false);
    loaded_ = false;
    modal_ = false;
    forEachControl([](Control& c) { c.onFormUnloaded(); });
    onFormUnloaded();
}

void Form::placeAtFirstShow() {
    if (windowState_ == WindowState::Maximized) {
        applyMaximized();
        return;
    }
    const Rect r = rect();
    switch (startUpPosition_) {
        case StartUpPosition::Manual:
            break;
        case StartUpPosition::CenterOwner:
            // Without a loaded owner, CenterOwner falls through to centering on the screen.
            // Example: owner {100, 100, 600, 400} and a 200x100 form give (300, 250).
            if (owner_ && owner_->isLoaded()) {
                const Rect o = owner_->rect();
                move(static_cast<float>(o.x + (o.w - r.w) / 2), static_cast<float>(o.y + (o.h - r.h) / 2));
                break;
            }
            [[fallthrough]];
        case StartUpPosition::CenterScreen:
            move(static_cast<float>((kScreenWidth - r.w) / 2), static_cast<float>((kScreenHeight - r.h) / 2));
            break;
        case StartUpPosition::WindowsDefault: {
            const ScreenPoint p = Application::current().nextDefaultPosition();
            move(static_cast<float>(p.x), static_cast<float>(p.y));
            break;
        }
    }
}

void Form::show(ShowMode mode, Form* owner) {
    Application& a = Application::current();
    // A Load handler can unload the form again; the check below then stops the show.
    if (!loaded_) load();
    if (!loaded_) return;
    if (mode == ShowMode::Modal && visible()) raiseError(kErrFormShown, "Form already displayed; can't show modally");
    // An owner equal to the form itself is ignored, and a null owner keeps the previous one.
    if (owner && owner != this) owner_ = owner;
    const bool first = !shownSinceLoad_;
    if (first) {
        placeAtFirstShow();
        shownSinceLoad_ = true;
    }
    const bool wasVisible = visible();
    setVisibleFlag(true);
    // The screen is exposed only when the form becomes visible, not on a repeated show.
    if (!wasVisible) exposeScreenArea(screenRect());
    // Resize is raised only on the first show after each load, after placement.
    if (first) Resize();
    if (!loaded_ || !visible()) return;  // the resize handler closed it
    a.formShown(this);
    if (mode == ShowMode::Modal) {
        // modal_ is set before runModal, which returns only when the form is hidden or unloaded.
        modal_ = true;
        a.runModal(this);
    }
}

void Form::hide() { setVisible(false); }

void Form::setVisible(bool v) {
    if (v) {
        show();
        return;
    }
    // Hiding a form that is already hidden does nothing, so formHidden is raised only once.
    if (!visible()) return;
    setVisibleFlag(false);
    modal_ = false;
    if (Application* a = Application::currentOrNull()) {
        if (loaded_) a->formHidden(this);
    }
}

void Form::setFocus() {
    if (!loaded_ || !visible() || !enabled()) raiseError(kErrInvalidCall);
    Application& a = Application::current();
    // When the application reports the form as blocked, the call returns without an error and
    // without focusing it.
    if (a.isBlocked(this)) return;
    a.focus(this);
}

void Form::zOrder(int position) {
    Application& a = Application::current();
    if (!loaded_) return;
    // Position 0 brings the form to the front; any other value sends it to the back.
    if (position == 0)
        a.bringToFront(this);
    else
        a.sendToBack(this);
}

bool Form::isActive() const {
    Application* a = Application::currentOrNull();
    return a && a->activeForm() == this;
}

int Form::addUnloadHook(std::function<void()> fn) {
    // Ids start at 1 and are never reused, so a stale id can't remove a newer hook.
    unloadHooks_.emplace_back(++nextHookId_, std::move(fn));
    return nextHookId_;
}

// An unknown id removes nothing.
void Form::removeUnloadHook(int id) {
    unloadHooks_.erase(std::remove_if(unloadHooks_.begin(), unloadHooks_.end(),
                                      [id](const auto& h) { return h.first == id; }),
                       unloadHooks_.end());
}

// Every entry for t is removed, including duplicates.
void Form::unregisterTimer(TimerControl* t) { timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end()); }

void Form::resetToDefaults() {
    Canvas::resetToDefaults();
    setVisibleFlag(false);
    caption_.clear();
    borderStyle_ = BorderStyle::Sizable;
    controlBox_ = true;
    windowState_ = WindowState::Normal;
    startUpPosition_ = StartUpPosition::WindowsDefault;
    keyPreview_ = false;
    moveable_ = true;
    normalRect_ = {};
}

// ---- painting ----

void Form::paint(Surface& target, int x, int y, const Rect& clip) {
    const Rect r = rect();
    const Rect outer{x, y, r.w, r.h};
    if (borderStyle_ != BorderStyle::None) {
        const Rect c = clip.intersect(outer);
        // The whole outer rectangle is filled with the face color first, then two bevels are drawn
        // inside it.
        fillRect(target, outer, kFace, DrawMode::CopyPen, &c);
        drawEdge(target, outer, kLight, kDarkShadow, c);
        drawEdge(target, {x + 1, y + 1, r.w - 2, r.h - 2}, kHighlight, kShadow, c);
        if (hasTitleBar()) {
            const Rect t = offset(titleBarRect(), x, y);
            const bool active = isActive();
            fillRect(target, t, active ? Pixel{0x000080} : Pixel{0x808080}, DrawMode::CopyPen, &c);
            FontDesc desc = defaultFont();
            desc.bold = true;
            const TextBlock title(desc, caption_, 0, false);
            Rect tr = t;
            tr.x += 4;
            // The title text leaves 20 pixels free at the right for the close box.
            tr.w -= 4 + (controlBox_ ? 20 : 0);
            tr.y += (t.h - title.lineHeight()) / 2;
            const Rect tc = c.intersect(tr);
            title.draw(target, tr, Align::Left, active ? Pixel{0xFFFFFF} : Pixel{0xC0C0C0}, tc);
            if (controlBox_) {
                const Rect b = offset(closeBoxRect(), x, y);
                fillRect(target, b, kFace, DrawMode::CopyPen, &c);
                drawRaised(target, b, c);
                // Each diagonal is drawn twice, one pixel apart, so the X is two pixels thick
                // across about a 7x7 area.
                const int cx = b.x + b.w / 2 - 4, cy = b.y + b.h / 2 - 4;
                for (int k = 0; k < 2; ++k) {
                    drawLine(target, cx + k, cy, cx + 7 + k - 1, cy + 7 - 1, Pen{0}, &c);
                    drawLine(target, cx + k, cy + 7 - 1, cx + 7 + k - 1, cy, Pen{0}, &c);
                }
            }
        }
    }
    // The client content is painted after the frame.
    Canvas::paint(target, x, y, clip);
}

}  // namespace qf::ui
