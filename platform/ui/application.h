// The window system of one program: the forms on the virtual screen with
// their z-order, activation, focus and modality; the event loop with its
// timers; input routing with mouse capture; the mouse cursor; message
// boxes; display modes; and the composition of the screen.
//
// One Application exists at a time (Application::current()); the free
// functions below act on it. The event loop is single-threaded: handlers
// run inside doEvents() (re-entrantly), inside modal loops, and inside
// run().
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/ui/backend/backend.h"
#include "platform/ui/clock.h"
#include "platform/ui/control.h"
#include "platform/ui/input.h"
#include "platform/ui/picture.h"

namespace qf::ui {

class Control;
class Form;
class ComboBox;
class Canvas;

// Screen-wide mouse pointers.
inline constexpr int kPointerDefault = 0;    // the arrow
inline constexpr int kPointerArrow = 1;
inline constexpr int kPointerHourglass = 11;
inline constexpr int kPointerCustom = 99;    // the mouse icon picture

// One message box as it was shown.
struct MessageBoxRecord {
    std::string title;
    std::string text;
    int style = 0;
    int answer = 0;
};

// Message-box answers.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerAbort = 3;
inline constexpr int kAnswerRetry = 4;
inline constexpr int kAnswerIgnore = 5;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// A wait without a deadline (Application::waitUntil).
inline constexpr std::int64_t kNoDeadline = std::numeric_limits<std::int64_t>::max();

// How Application::waitUntil ended.
enum class WaitEnd {
    Done,      // the condition answered true
    Deadline,  // the clock reached the deadline
    Stalled,   // virtual clock only: no deadline and nothing left to happen
};

// Thrown by a modal loop on the virtual clock when nothing can ever happen
// again (no input, no timer, no wake-up): a test forgot to answer a window.
class UiStalled : public std::exception {
public:
    const char* what() const noexcept override { return "modal window waits for input that never comes"; }
};

class Application {
public:
    Application(std::unique_ptr<Clock> clock, std::unique_ptr<Backend> backend, std::string title = "");
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application; raises error 91 when there is none.
    static Application& current();
    static Application* currentOrNull();

    Clock& clock() { return *clock_; }
    Backend& backend() { return *backend_; }
    const std::string& title() const { return title_; }

    // ---- the event loop ----

    // Yields: handles pending input, fires due timers and wake-ups,
    // repaints. On the virtual clock each call moves time on by the
    // clock's yield step.
    void doEvents();
    // Handles what is pending (input, due timers and wake-ups, repaints)
    // without presenting and without moving virtual time.
    void processPending();
    // Blocks for ms milliseconds and serves nothing.
    void sleepMs(std::int64_t ms);
    // The one way the program waits: serves input, due timers and
    // wake-ups and repaints until clock time `deadlineMs` or until `done`
    // answers true (asked before and after each round), and in between
    // sleeps in the backend's event wait until the next input, due timer,
    // wake-up or the deadline, whichever comes first. On the virtual clock
    // time jumps to the next of these instead; with no deadline and nothing
    // left to happen the wait ends as Stalled.
    WaitEnd waitUntil(std::int64_t deadlineMs, const std::function<bool()>& done = {});
    // Runs the event loop until no form is loaded, quit() is called, or (on
    // the virtual clock) nothing is left to happen.
    void run();
    // Runs the event loop until virtual (or real) time `ms` from now.
    void runFor(std::int64_t ms);
    void quit() { quitRequested_ = true; }

    // Queues input at screen coordinates (the backend's path).
    void postInput(const InputEvent& e) { input_.push_back(e); }
    // Calls fn from the event loop at clock time now + delayMs.
    void schedule(std::int64_t delayMs, std::function<void()> fn);
    // Gives freed heap memory back to the system (trimHeap) the next time
    // the event loop goes to sleep, when what the caller changed has been
    // drawn and shown and the scratch memory of that is freed too: for
    // callers that have just let go of much memory.
    void trimHeapWhenIdle() { trimWhenIdle_ = true; }
    // What to do when the desktop asks the program to end (its window
    // closed, a quit signal: InputEvent::Type::Quit), called from the event
    // loop wherever the program waits; by default (and when set empty) the
    // program ends (ProgramEnd(0)).
    void setQuitHandler(std::function<void()> fn) { quitHandler_ = std::move(fn); }

    // An error that escapes a handler the event loop called is handed to
    // this function; by default a message box shows it and the program
    // ends (ProgramEnd(1)).
    void setUnhandledErrorHandler(std::function<void(const RuntimeError&)> fn) {
        unhandledError_ = std::move(fn);
    }

    // ---- forms ----

    // Loaded forms, bottom to top.
    const std::vector<Form*>& forms() const { return zorder_; }
    Form* activeForm() const;
    // The control with the keyboard focus (nullptr when a form itself
    // has it, or nothing has).
    Control* focusedControl() const;

    // ---- pointer ----

    ScreenPoint cursorPos() const { return cursor_; }
    // Puts the pointer at a screen point (clamped to the screen) and
    // delivers a MouseMove to what lies under it, also when it was there
    // already.
    void setCursorPos(int x, int y);
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    const Picture& mouseIcon() const { return mouseIcon_; }
    void setMouseIcon(Picture icon);
    // True when the pointer is hidden (a custom pointer whose picture is
    // missing or wholly transparent). While a message box is open the
    // arrow shows, whatever mousePointer() says.
    bool pointerHidden() const;

    // ---- message boxes ----

    // Shows a modal message box; returns the answer (kAnswerOk ...).
    // Style: buttons (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore,
    // 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel) + icon (16 critical,
    // 32 question, 48 exclamation, 64 information) + default button
    // (0, 256, 512). A line break in `text` (LF, CR or both) breaks its
    // line; other control bytes but tab are shown as "\xNN" (control_bytes.h).
    // Text from outside comes with its line breaks escaped already: in error
    // descriptions (RuntimeError) and where a caller inserts it.
    int msgBox(const std::string& text, int style = 0, const std::string& title = "");
    // Answers for the next boxes, in order; a box answered this way is
    // recorded but not shown.
    void queueMessageBoxAnswer(int answer) { answers_.push_back(answer); }
    // When no answer is queued: answer at once with the default button.
    void setAutoAnswerMessageBoxes(bool on) { autoAnswer_ = on; }
    const std::vector<MessageBoxRecord>& messageBoxes() const { return boxes_; }
    // Told of every box as it is asked for, before it shows or takes a
    // queued answer (the record's answer is 0 then); nullptr: nobody.
    void setMessageBoxListener(std::function<void(const MessageBoxRecord&)> listener) {
        boxListener_ = std::move(listener);
    }

    // ---- display ----

    std::vector<DisplayInfo> displays() { return backend_->displays(); }
    // Desktop full screen on a display at a colour depth; raises
    // RuntimeError when the display cannot show 800 x 600.
    void setDisplayMode(int display, int depth);
    // Back to the plain 800 x 600 window.
    void restoreDisplayMode();
    DisplayMode displayMode() const { return backend_->mode(); }

    // ---- the screen ----

    // Composes the screen as it stands now (forms and controls, without
    // running repaints). Only the areas that changed since the last
    // composition are drawn again.
    const Surface& composeScreen();
    // Composes the whole screen afresh.
    const Surface& composeScreenFull();
    // The composed screen with the pointer drawn on it.
    Surface composeScreenWithCursor();
    // Marks an area of the screen (or all of it) as changed: it is composed
    // and presented again.
    void damage(const Rect& screenRect);
    void invalidateScreen();
    std::int64_t framesPresented() const { return framesPresented_; }
    // Composes what changed and presents it now, whatever the pacing.
    void presentNow();

    // ---- used by forms and controls ----

    void formLoaded(Form* f);
    void formUnloaded(Form* f);
    void formShown(Form* f);
    void formHidden(Form* f);
    void formMoved(Form* f, const Rect& oldPlace);
    void runModal(Form* f);
    void bringToFront(Form* f);
    void sendToBack(Form* f);
    // Moves the keyboard focus (c may be a form). Raises GotFocus/LostFocus.
    void focus(Control* c);
    // A control or form goes away or can no longer hold focus, capture or
    // hover.
    void forget(Control* c);
    void controlHiddenOrDisabled(Control* c);
    bool isBlocked(const Form* f) const;
    // Whether a form can take input now.
    bool acceptsInput(const Form* f) const;
    void openPopup(ComboBox* owner);
    void closePopup();
    int shiftState() const;
    Control* hover() const { return hover_; }
    // Runs an event handler from the loop; errors go to the unhandled
    // error handler.
    void guarded(const std::function<void()>& fn);
    // A canvas has an area to repaint at the next paint pass.
    void needsRepaint(Canvas* c);
    // Where a form that the system places goes: a cascade from the top left.
    ScreenPoint nextDefaultPosition();

private:
    struct ModalLevel {
        Form* form;
        std::vector<Form*> blocked;
    };
    struct WakeUp {
        std::int64_t due;
        std::uint64_t order;
        std::function<void()> fn;
    };

    // Serves the input queued here, due timers and wake-ups, and repaints.
    void serveQueued();
    void processInput();
    void fireTimers();
    void fireWakeUps();
    void paintPass();
    void presentIfDue(bool force);
    // The clock time at which the next timer or wake-up comes due
    // (kNoDeadline when none is pending).
    std::int64_t nextDue() const;

    void dispatch(const InputEvent& e);
    void mouseMove(int x, int y);
    void mouseDown(int x, int y, int button);
    void mouseUp(int x, int y, int button);
    void mouseWheel(int x, int y, int delta);
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    void typed(int ch);
    void typedTo(Form* f, Control* c, int ch);
    void tabFocus(bool backwards);
    Form* formAt(int x, int y) const;
    Control* controlAt(Form* f, int x, int y) const;
    void setHover(Control* c);
    // The pointer as it shows now: its picture and hot spot, no picture
    // when hidden.
    CursorShape cursorShape() const;
    void applyCursor();
    void activateForm(Form* f);
    void setFocusTo(Control* target);
    Form* nextActivatable(const Form* except) const;
    void switchMode(const DisplayMode& mode);

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Backend> backend_;
    std::string title_;
    Application* previous_ = nullptr;

    std::vector<Form*> zorder_;
    std::vector<ModalLevel> modal_;
    Control* focus_ = nullptr;  // the control, or form, with the keyboard focus
    std::deque<InputEvent> input_;
    std::vector<WakeUp> wakeUps_;
    std::uint64_t wakeOrder_ = 0;
    bool quitRequested_ = false;
    bool trimWhenIdle_ = false;
    std::function<void()> quitHandler_;
    std::function<void(const RuntimeError&)> unhandledError_;

    ScreenPoint cursor_{kScreenWidth / 2, kScreenHeight / 2};
    int buttons_ = 0;
    bool shiftDown_ = false, ctrlDown_ = false, altDown_ = false;
    Control* capture_ = nullptr;
    Control* hover_ = nullptr;
    Form* dragForm_ = nullptr;
    ScreenPoint dragOffset_{};
    Form* closePressed_ = nullptr;
    ComboBox* popup_ = nullptr;
    // Double-click detection.
    Control* lastDownTarget_ = nullptr;
    int lastDownButton_ = 0;
    std::int64_t lastDownTime_ = -1000000;
    ScreenPoint lastDownPos_{};

    int mousePointer_ = kPointerDefault;
    Picture mouseIcon_;
    int messageBoxesOpen_ = 0;
    // The pointer on the screen: the arrow while a message box is open,
    // else mousePointer_.
    int shownPointer() const;
    const Surface* shownCursor_ = nullptr;
    int shownHotX_ = 0, shownHotY_ = 0;
    bool cursorShapeValid_ = false;

    std::deque<int> answers_;
    bool autoAnswer_ = false;
    std::vector<MessageBoxRecord> boxes_;
    std::function<void(const MessageBoxRecord&)> boxListener_;

    Surface screen_;
    std::vector<Rect> damage_;
    bool dirty() const { return !damage_.empty(); }
    std::int64_t lastPresent_ = -1000000;
    std::int64_t framesPresented_ = 0;
    bool inPaintPass_ = false;
    std::vector<Canvas*> pendingRepaint_;
    bool suppressClick_ = false;
    int defaultPlacements_ = 0;
};

// ---- the program's view of the running application ----

Application& app();
// Yields to pending events (DoEvents).
void doEvents();
// Draws a control again at once and shows the screen as it is now, for
// what must be seen before a stretch of work without a frame.
void refreshNow(Control& control);
// Blocks without serving events (Sleep).
void sleepMs(std::int64_t ms);
// Serves events until clock time `deadlineMs` or until `done` answers true
// (Application::waitUntil).
WaitEnd waitUntil(std::int64_t deadlineMs, const std::function<bool()>& done = {});
int msgBox(const std::string& text, int style = 0, const std::string& title = "");
ScreenPoint getCursorPos();
void setCursorPos(int x, int y);

}  // namespace qf::ui
