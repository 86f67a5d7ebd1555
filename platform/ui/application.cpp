#include "platform/ui/application.h"

#include <algorithm>

#include "platform/runtime/control_bytes.h"
#include "platform/system/heap_trim.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/cursors.h"
#include "platform/ui/form.h"
#include "platform/ui/message_box.h"

namespace qf::ui {

namespace {

Application* g_current = nullptr;

// Presented frames are at least this far apart (clock milliseconds).
constexpr std::int64_t kFramePeriodMs = 10;

}  // namespace

Application::Application(std::unique_ptr<Clock> clock, std::unique_ptr<Backend> backend, std::string title)
    : clock_(std::move(clock)), backend_(std::move(backend)), title_(std::move(title)) {
    previous_ = g_current;
    g_current = this;
    backend_->setTitle(title_);
    applyCursor();
}

Application::~Application() {
    // Forms outlive the application (they are the program's objects):
    // take every loaded form back to its unloaded state, without events.
    const std::vector<Form*> forms = zorder_;
    for (Form* f : forms) f->discard();
    zorder_.clear();
    g_current = previous_;
}

Application& Application::current() {
    if (!g_current) raiseError(91, "Object variable or With block variable not set");
    return *g_current;
}

Application* Application::currentOrNull() { return g_current; }

// ---- the event loop ----

void Application::processPending() {
    backend_->pollInput(input_);
    serveQueued();
}

void Application::serveQueued() {
    processInput();
    fireTimers();
    fireWakeUps();
    paintPass();
}

void Application::doEvents() {
    processPending();
    presentIfDue(false);
    if (clock_->isVirtual()) {
        auto& vc = static_cast<VirtualClock&>(*clock_);
        vc.advance(vc.yieldStepMs());
    }
}

void Application::sleepMs(std::int64_t ms) {
    presentIfDue(true);
    clock_->sleepMs(ms);
}

void Application::processInput() {
    while (!input_.empty()) {
        const InputEvent e = input_.front();
        input_.pop_front();
        guarded([&] { dispatch(e); });
    }
}

void Application::fireTimers() {
    const std::int64_t now = clock_->nowMs();
    std::vector<TimerControl*> due;
    for (Form* f : zorder_)
        for (TimerControl* t : f->timers())
            if (t->isDue(now)) due.push_back(t);
    // (A sort of one would still ask for scratch memory.)
    if (due.size() > 1)
        std::stable_sort(due.begin(), due.end(), [](TimerControl* a, TimerControl* b) { return a->due() < b->due(); });
    for (TimerControl* t : due) {
        // An earlier handler may have unloaded the form or stopped the timer.
        bool alive = false;
        for (Form* f : zorder_)
            if (std::find(f->timers().begin(), f->timers().end(), t) != f->timers().end()) alive = true;
        if (!alive || !t->isDue(clock_->nowMs())) continue;
        guarded([&] { t->fire(clock_->nowMs()); });
    }
}

void Application::schedule(std::int64_t delayMs, std::function<void()> fn) {
    wakeUps_.push_back({clock_->nowMs() + std::max<std::int64_t>(0, delayMs), wakeOrder_++, std::move(fn)});
}

void Application::fireWakeUps() {
    while (true) {
        const std::int64_t now = clock_->nowMs();
        auto it = std::min_element(wakeUps_.begin(), wakeUps_.end(), [](const WakeUp& a, const WakeUp& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (it == wakeUps_.end() || it->due > now) break;
        std::function<void()> fn = std::move(it->fn);
        wakeUps_.erase(it);
        guarded(fn);
    }
}

void Application::needsRepaint(Canvas* c) {
    if (std::find(pendingRepaint_.begin(), pendingRepaint_.end(), c) == pendingRepaint_.end())
        pendingRepaint_.push_back(c);
}

void Application::paintPass() {
    if (inPaintPass_ || pendingRepaint_.empty()) return;
    inPaintPass_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{inPaintPass_};
    // Each canvas repaints its own surfaces, so the order does not matter;
    // canvases not on the screen keep their areas until they are.
    std::vector<Canvas*> work;
    work.swap(pendingRepaint_);
    std::vector<Canvas*> later;
    for (Canvas* c : work) {
        if (!c->isShown()) {
            later.push_back(c);
            continue;
        }
        guarded([&] { c->processRepaint(); });
    }
    for (Canvas* c : later) needsRepaint(c);
}

void Application::presentNow() {
    lastPresent_ = -1000000;
    presentIfDue(true);
}

void Application::presentIfDue(bool force) {
    if (!dirty() || !backend_->wantsFrames()) return;
    const std::int64_t now = clock_->nowMs();
    if (!force && now - lastPresent_ < kFramePeriodMs) return;
    if (screen_.empty()) invalidateScreen();
    const std::vector<Rect> changed = damage_;
    composeScreen();
    backend_->present(screen_, changed);
    lastPresent_ = now;
    ++framesPresented_;
}

std::int64_t Application::nextDue() const {
    std::int64_t next = kNoDeadline;
    for (Form* f : zorder_)
        for (TimerControl* t : f->timers())
            if (t->armed() && !t->running()) next = std::min(next, t->due());
    for (const WakeUp& w : wakeUps_) next = std::min(next, w.due);
    return next;
}

WaitEnd Application::waitUntil(std::int64_t deadlineMs, const std::function<bool()>& done) {
    // The backend's wait hands over what came during it: the round after
    // it serves that without looking again (input that comes after the
    // wait is brought by the next wait, which looks first).
    bool brought = false;
    while (true) {
        if (done && done()) return WaitEnd::Done;
        if (!brought) backend_->pollInput(input_);
        brought = false;
        serveQueued();
        presentIfDue(false);
        if (done && done()) return WaitEnd::Done;
        const std::int64_t now = clock_->nowMs();
        if (now >= deadlineMs) return WaitEnd::Deadline;
        // Input posted meanwhile is served at once; input still with the
        // backend ends its wait at once, so it is not looked for here (a
        // look costs the backend a round with the display server).
        if (!input_.empty()) continue;
        // A timer or wake-up that came due meanwhile (or was scheduled for
        // now by a handler) is served at once.
        const std::int64_t next = std::min(nextDue(), deadlineMs);
        if (next <= now) continue;
        // Whatever changed shows while the program waits.
        presentIfDue(true);
        if (trimWhenIdle_) {
            trimWhenIdle_ = false;
            trimHeap();
        }
        if (clock_->isVirtual()) {
            if (next == kNoDeadline) return WaitEnd::Stalled;
            static_cast<VirtualClock&>(*clock_).advanceTo(next);
        } else {
            backend_->waitInput(next == kNoDeadline ? -1 : next - now, input_);
            brought = true;
        }
    }
}

void Application::run() {
    quitRequested_ = false;
    waitUntil(kNoDeadline, [this] { return quitRequested_ || zorder_.empty(); });
}

void Application::runFor(std::int64_t ms) { waitUntil(clock_->nowMs() + std::max<std::int64_t>(0, ms)); }

void Application::runModal(Form* f) {
    Form* before = activeForm();
    if (before == f) before = f->owner();
    modal_.push_back({f, {}});
    for (Form* g : zorder_)
        if (g != f) modal_.back().blocked.push_back(g);
    struct Pop {
        Application& app;
        Form* form;
        ~Pop() {
            auto& m = app.modal_;
            m.erase(std::remove_if(m.begin(), m.end(), [&](const ModalLevel& l) { return l.form == form; }), m.end());
        }
    };
    auto showing = [f] { return f->isLoaded() && f->visible() && f->isModal(); };
    {
        Pop pop{*this, f};
        if (waitUntil(kNoDeadline, [&] { return !showing() || quitRequested_; }) == WaitEnd::Stalled)
            throw UiStalled();
    }
    // The keyboard goes back to the form that had it before.
    if (Form* now = activeForm(); now && acceptsInput(now)) return;
    if (before && acceptsInput(before))
        activateForm(before);
    else if (Form* next = nextActivatable(f))
        activateForm(next);
}

void Application::guarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ProgramEnd&) {
        throw;
    } catch (const UiStalled&) {
        throw;
    } catch (...) {
        const RuntimeError err = toRuntimeError(std::current_exception());
        if (unhandledError_) {
            unhandledError_(err);
            return;
        }
        // Like every report of the program, the box names the outside data
        // that were being read when the error was made.
        msgBox("Run-time error '" + std::to_string(err.number()) + "':\n\n" + err.description() +
                   err.reading().noteFor(err.description()),
               16, title_);
        throw ProgramEnd(1);
    }
}

// ---- pointer ----

void Application::setCursorPos(int x, int y) {
    x = std::clamp(x, 0, kScreenWidth - 1);
    y = std::clamp(y, 0, kScreenHeight - 1);
    cursor_ = {x, y};
    backend_->warpPointer(x, y);
    InputEvent e;
    e.type = InputEvent::Type::MouseMove;
    e.x = x;
    e.y = y;
    input_.push_back(e);
}

void Application::setMousePointer(int pointer) {
    mousePointer_ = pointer;
    applyCursor();
}

void Application::setMouseIcon(Picture icon) {
    mouseIcon_ = std::move(icon);
    applyCursor();
}

bool Application::pointerHidden() const {
    return shownPointer() == kPointerCustom && isBlankCursor(mouseIcon_);
}

int Application::shownPointer() const { return messageBoxesOpen_ > 0 ? kPointerArrow : mousePointer_; }

CursorShape Application::cursorShape() const {
    CursorShape shape;
    if (shownPointer() == kPointerCustom) {
        if (!isBlankCursor(mouseIcon_)) {
            shape.image = mouseIcon_.get();
            shape.hotX = mouseIcon_->width() / 2;
            shape.hotY = mouseIcon_->height() / 2;
        }
    } else {
        const BuiltInCursor& c = shownPointer() == kPointerHourglass ? hourglassCursor() : arrowCursor();
        shape.image = c.picture.get();
        shape.hotX = c.hotX;
        shape.hotY = c.hotY;
    }
    shape.transparent = kTransparentKey;
    return shape;
}

void Application::applyCursor() {
    const CursorShape shape = cursorShape();
    // The same pointer again (a cursor set on every move) changes nothing.
    if (cursorShapeValid_ && shape.image == shownCursor_ && shape.hotX == shownHotX_ && shape.hotY == shownHotY_) return;
    shownCursor_ = shape.image;
    shownHotX_ = shape.hotX;
    shownHotY_ = shape.hotY;
    cursorShapeValid_ = true;
    backend_->setCursor(shape);
}

Surface Application::composeScreenWithCursor() {
    Surface s = composeScreen();
    const CursorShape shape = cursorShape();
    if (shape.image) drawCursor(s, *shape.image, cursor_.x, cursor_.y, shape.hotX, shape.hotY);
    return s;
}

// ---- message boxes ----

int Application::msgBox(const std::string& text, int style, const std::string& title) {
    MessageBoxRecord rec{title.empty() ? title_ : title, escapeControlBytes(text, "\t\r\n"), style, 0};
    if (boxListener_) boxListener_(rec);
    if (!answers_.empty()) {
        rec.answer = answers_.front();
        answers_.pop_front();
    } else if (autoAnswer_) {
        rec.answer = defaultAnswer(style);
    } else {
        // A message box shows the standard arrow over whatever pointer the
        // program has set (also a hidden one); the program's pointer comes
        // back when the box closes.
        struct OpenBox {
            Application& a;
            explicit OpenBox(Application& app) : a(app) {
                ++a.messageBoxesOpen_;
                a.applyCursor();
            }
            ~OpenBox() {
                --a.messageBoxesOpen_;
                a.applyCursor();
            }
        } open(*this);
        MessageBoxForm box(rec.title, rec.text, style);
        box.show(ShowMode::Modal);
        rec.answer = box.answer();
    }
    boxes_.push_back(rec);
    return rec.answer;
}

// ---- display ----

void Application::setDisplayMode(int display, int depth) {
    const auto list = backend_->displays();
    if (display < 0 || display >= static_cast<int>(list.size())) raiseError(kErrInvalidCall);
    DisplayMode m;
    m.fullScreen = true;
    m.display = display;
    m.depth = depth == 8 || depth == 16 ? depth : 32;
    switchMode(m);
}

void Application::restoreDisplayMode() { switchMode(DisplayMode{}); }

void Application::switchMode(const DisplayMode& mode) {
    backend_->setMode(mode);
    // The new output gets the pointer and the whole screen afresh.
    cursorShapeValid_ = false;
    applyCursor();
    invalidateScreen();
    presentIfDue(true);
}

ScreenPoint Application::nextDefaultPosition() {
    const int k = defaultPlacements_++ % 8;
    return {24 + 24 * k, 24 + 24 * k};
}

// ---- free functions ----

Application& app() { return Application::current(); }
void doEvents() { Application::current().doEvents(); }
void refreshNow(Control& control) {
    control.refresh();
    Application::current().presentNow();
}
void sleepMs(std::int64_t ms) { Application::current().sleepMs(ms); }
WaitEnd waitUntil(std::int64_t deadlineMs, const std::function<bool()>& done) {
    return Application::current().waitUntil(deadlineMs, done);
}
int msgBox(const std::string& text, int style, const std::string& title) {
    return Application::current().msgBox(text, style, title);
}
ScreenPoint getCursorPos() { return Application::current().cursorPos(); }
void setCursorPos(int x, int y) { Application::current().setCursorPos(x, y); }

}  // namespace qf::ui
