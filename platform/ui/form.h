// A form: one of the program's windows on the virtual screen.
//
// A form is a long-lived object (a member or global of the program) with
// its controls as members. load() resets every control to its design
// values (the values a control has before design(), then the form's own
// design() step) and raises Load; unload() raises QueryUnload and Unload,
// hides the form and stops its timers. Variables of the derived class
// survive an unload, and the object itself is never destroyed by the
// window system, so a handler may unload its own form safely.
//
//     class frmPauze : public qf::ui::Form {
//     public:
//         frmPauze() {
//             Load = [this] { Form_Load(); };
//             btnClose.Click = [this] { btnClose_Click(); };
//             design();
//         }
//         qf::ui::PictureButton btnClose{this, "btnClose"};
//     protected:
//         void design() override { setClientSize(400, 200); ... }
//     };
//
// Sizes: setClientSize sets the inner size; width/height are the outer
// size including the frame and title bar (if any).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/canvas.h"

namespace qf::ui {

class TimerControl;

enum class BorderStyle {
    None = 0,
    FixedSingle = 1,
    Sizable = 2,
    FixedDialog = 3,
    FixedToolWindow = 4,
    SizableToolWindow = 5,
};
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
enum class StartUpPosition { Manual = 0, CenterOwner = 1, CenterScreen = 2, WindowsDefault = 3 };
enum class ShowMode { Modeless = 0, Modal = 1 };

// Why a form unloads (the second argument of QueryUnload).
inline constexpr int kUnloadByCloseBox = 0;
inline constexpr int kUnloadByCode = 1;

class Form : public Canvas {
public:
    explicit Form(std::string name = {});
    ~Form() override;

    // Loads the form (nothing when loaded): design values, then Load.
    void load();
    // QueryUnload(cancel, kUnloadByCode), then Unload(cancel); unless one
    // cancels, the form is hidden, its timers stop, a modal showing ends.
    // Nothing when not loaded.
    void unload();
    // Loads the form if needed and shows it in front, activated. A modal
    // show returns when the form is hidden or unloaded; meanwhile other
    // forms get no input, while timers and repaints go on.
    void show(ShowMode mode = ShowMode::Modeless, Form* owner = nullptr);
    void hide();
    bool isLoaded() const { return loaded_; }
    bool isModal() const { return modal_; }
    // True while load() sets the design values (no Resize events then).
    bool isDesigning() const { return designing_; }
    Form* owner() const { return owner_; }

    void setVisible(bool v) override;
    void setFocus() override;
    void zOrder(int position = 0) override;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle b);
    bool controlBox() const { return controlBox_; }
    void setControlBox(bool v);
    WindowState windowState() const { return windowState_; }
    // Maximised covers the screen (and shows the form); normal restores the
    // former place and size.
    void setWindowState(WindowState s);
    StartUpPosition startUpPosition() const { return startUpPosition_; }
    void setStartUpPosition(StartUpPosition p) { startUpPosition_ = p; }
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool v) { keyPreview_ = v; }
    bool moveable() const { return moveable_; }
    void setMoveable(bool v) { moveable_ = v; }

    // The client area's size in pixels.
    int clientWidth() const { return clientArea().w; }
    int clientHeight() const { return clientArea().h; }
    void setClientSize(int w, int h);

    // The control that has or last had the focus on this form.
    Control* activeControl() const { return activeControl_; }

    Event<> Load;
    Event<int&, int> QueryUnload;  // cancel, why
    Event<int&> Unload;            // cancel
    Event<> Activate;
    Event<> Deactivate;

    // ---- window manager ----
    Rect clientArea() const override;
    bool canTakeFocus() const override { return true; }
    bool hasTitleBar() const;
    int frameWidth() const;
    // Non-client parts, in coordinates relative to the form's top-left.
    Rect titleBarRect() const;
    Rect closeBoxRect() const;
    void paint(Surface& target, int x, int y, const Rect& clip) override;
    void resetToDefaults() override;
    // A close-box click: QueryUnload(cancel, kUnloadByCloseBox), Unload.
    void closeByUser();
    void setActiveControl(Control* c) { activeControl_ = c; }
    void registerTimer(TimerControl* t) { timers_.push_back(t); }
    void unregisterTimer(TimerControl* t);
    const std::vector<TimerControl*>& timers() const { return timers_; }
    int nextTabIndex() { return tabCounter_++; }
    void setOwner(Form* o) { owner_ = o; }
    // Back to unloaded without events (the application goes away).
    void discard();
    // Code to run whenever the form unloads (control arrays drop their
    // run-time elements); the id removes it again.
    int addUnloadHook(std::function<void()> fn);
    void removeUnloadHook(int id);
    bool isActive() const;
    // Visits every control of the form, depth first in building order.
    template <class F>
    void forEachControl(F&& f) {
        forEachIn(*this, f);
    }

protected:
    // Sets the form's and its controls' design values.
    virtual void design() {}

private:
    template <class F>
    static void forEachIn(Control& c, F& f) {
        // Topmost first: building order unless z-order was changed.
        for (Control* ch : c.children()) {
            f(*ch);
            forEachIn(*ch, f);
        }
    }
    bool unloadWith(int why);
    // Hidden, not loaded, not modal; the controls drop their run-time state.
    void dropRuntimeState();
    void placeAtFirstShow();
    void applyMaximized();

    void clientChanged(const Rect& before);

    bool loaded_ = false;
    bool designing_ = false;
    bool modal_ = false;
    bool shownSinceLoad_ = false;
    Form* owner_ = nullptr;
    std::string caption_;
    BorderStyle borderStyle_ = BorderStyle::Sizable;
    bool controlBox_ = true;
    WindowState windowState_ = WindowState::Normal;
    StartUpPosition startUpPosition_ = StartUpPosition::WindowsDefault;
    bool keyPreview_ = false;
    bool moveable_ = true;
    Rect normalRect_{};
    Control* activeControl_ = nullptr;
    std::vector<TimerControl*> timers_;
    std::vector<std::pair<int, std::function<void()>>> unloadHooks_;
    int nextHookId_ = 0;
    int tabCounter_ = 0;
};

}  // namespace qf::ui
