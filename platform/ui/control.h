// The base of every form and control: place and size in its container,
// visibility, enabled state, tag, focus, z-order, the mouse and keyboard
// events, and the tree that the window manager paints and hit-tests.
//
// Controls are members of their form, built with their container:
//     qf::ui::PictureBox picMenu{this, "picMenu"};
//     qf::ui::PictureButton btnNewGame{&picMenu, "btnNewGame"};
// Places and sizes are pixels inside the container's client area. Within a
// container the control built first lies on top (as in the design tables).
// Graphical controls (label, image, shape, line) are drawn on their
// container's surface, beneath every windowed control of that container.
//
// A disabled control, and everything inside a disabled container, gets no
// mouse or keyboard input; the pointer events over it go to the nearest
// enabled container instead. Only a control's own Enabled changes its look:
// the controls of a disabled container look as before.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/ui/event.h"

namespace qf::ui {

class Form;
class Canvas;
class Application;

// Background of graphical controls and picture buttons.
enum class BackStyle { Transparent = 0, Opaque = 1 };

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

class Control {
public:
    explicit Control(Control* parent, std::string name = {});
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    // The element number within a control array, -1 for a single control.
    int index() const { return index_; }
    Control* parent() const { return parent_; }
    // The form the control lives on (the form itself for a form).
    Form* form() const { return form_; }
    // Children, topmost first.
    const std::vector<Control*>& children() const { return children_; }

    // Place and size (pixels; a form's are screen pixels of its outer frame).
    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void setLeft(float v) { move(v, top_, width_, height_); }
    void setTop(float v) { move(left_, v, width_, height_); }
    void setWidth(float v) { move(left_, top_, v, height_); }
    void setHeight(float v) { move(left_, top_, width_, v); }
    void move(float left, float top) { move(left, top, width_, height_); }
    // Values beyond 2^24 pixels (or not numbers) raise 6; negative sizes
    // count as 0.
    void move(float left, float top, float width, float height);

    bool visible() const { return visible_; }
    virtual void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    // Gives the control the keyboard focus. A control that is hidden or
    // disabled (itself or through a container) raises error 5; a form that
    // a modal window blocks ignores the request.
    virtual void setFocus();
    bool hasFocus() const;

    // 0 brings the control to the top of its container, 1 sends it to the
    // bottom (forms: to the top or bottom of the screen's windows).
    virtual void zOrder(int position = 0);

    // Repaints the control at once.
    virtual void refresh();

    // Mouse events: button, shift mask, x and y in the control's scale
    // (pixels, or a picture box's user scale), relative to its client area.
    Event<int, int, float, float> MouseDown;
    Event<int, int, float, float> MouseMove;
    Event<int, int, float, float> MouseUp;
    Event<> Click;
    Event<> DblClick;
    // Key events: key code and shift mask; a handler that sets the code to
    // 0 keeps the key from the control's own handling.
    Event<int&, int> KeyDown;
    Event<int&, int> KeyUp;
    // A typed character; a handler that sets it to 0 swallows it.
    Event<int&> KeyPress;
    Event<> GotFocus;
    Event<> LostFocus;

    // ---- Used by the window manager and by control implementations ----

    // True when the control and all its containers are visible and its
    // form is loaded and shown.
    bool isShown() const;
    // A control (not a form) that is not shown: what it draws reaches no
    // screen, so it damages nothing.
    bool offScreen() const;
    // True when the control and all its containers (the form included)
    // are enabled.
    bool isEffectivelyEnabled() const;
    // The outer rectangle in pixels rounded from the float geometry, in
    // the container's client coordinates.
    Rect rect() const;
    // The client area relative to the control's own top-left corner.
    virtual Rect clientArea() const { return {0, 0, rect().w, rect().h}; }
    // Screen position of the control's top-left corner and of its client area.
    ScreenPoint screenOrigin() const;
    ScreenPoint clientScreenOrigin() const;

    // Windowed controls lie above the graphical ones of their container.
    virtual bool isWindowed() const { return true; }
    // Controls without a run-time appearance (timers, picture clips) are
    // neither painted nor hit.
    virtual bool isRuntimeVisible() const { return true; }
    // True when paint() covers the whole outer rectangle with opaque
    // pixels, so that nothing beneath it shows.
    virtual bool paintsItsWholeRect() const { return false; }
    virtual bool acceptsMouse() const { return true; }
    virtual bool canTakeFocus() const { return false; }
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool v) { tabStop_ = v; }
    int tabIndex() const { return tabIndex_; }

    // Draws the control's own appearance (children are drawn afterwards
    // by the window manager). (x, y) is the screen position of its top-left
    // corner; nothing outside clip may be touched.
    virtual void paint(Surface& target, int x, int y, const Rect& clip);
    // Drawn after the children (focus marks, overlays).
    virtual void paintOver(Surface& target, int x, int y, const Rect& clip);

    // Pointer position from client pixels to the control's scale.
    virtual float scaleX(float px) const { return px; }
    virtual float scaleY(float py) const { return py; }

    // Default handling after the user events ran; coordinates are client
    // pixels. handleMouseUp's `inside` tells whether the pointer is over
    // the control.
    virtual void handleMouseDown(int button, int shift, int x, int y);
    virtual void handleMouseMove(int buttons, int shift, int x, int y);
    virtual void handleMouseUp(int button, int shift, int x, int y, bool inside);
    virtual void handleDblClick(int button, int shift, int x, int y);
    virtual void handleMouseWheel(int delta);
    virtual void handleKeyDown(int keyCode, int shift);
    virtual void handleChar(int ch);
    virtual void handleFocus(bool gained);
    virtual void handleMouseLeave();
    // Whether a second press in quick succession is a double click.
    virtual bool wantsDblClick() const { return true; }
    // Push buttons: Enter clicks the default one, Esc the cancel one, and
    // a focused push button takes Enter itself.
    virtual bool isPushButton() const { return false; }
    virtual bool isDefaultButton() const { return false; }
    virtual bool isCancelButton() const { return false; }
    virtual void performClick() {}

    // Back to the property values a control has before its form's design
    // step runs; called when the form loads.
    virtual void resetToDefaults();
    // Called when the form unloads: drop run-time state.
    virtual void onFormUnloaded() {}
    // Called after the form's Load and design steps: timers restart.
    virtual void onFormLoaded() {}

    // Marks an area of this control (client coordinates) as needing a
    // repaint: graphical controls and exposed areas repaint their canvas.
    void invalidateArea(const Rect& clientRect);
    // Marks the control's whole outer area in its container, and on the
    // screen.
    void invalidateSelf();
    // A screen area became visible (uncovered, shown): the control and
    // its shown windowed descendants repaint what of it they hold.
    void exposeScreenArea(const Rect& screenArea);
    // The outer rectangle on the screen.
    Rect screenRect() const;
    // Marks the control's screen area (or part of its client area) as
    // changed, to be composed again.
    void damage() const;
    void damageClient(const Rect& clientRect) const;

    void setIndex(int index) { index_ = index; }

protected:
    // For Form: a control without container.
    explicit Control(Form* self, std::string name);
    // Called when the size changed (after move()).
    virtual void onResized() {}
    virtual void onEnabledChanged() {}
    // Sets the visibility without side effects (forms manage their own).
    void setVisibleFlag(bool v) { visible_ = v; }
    // A screen area this windowed control covered became visible: its
    // container and the windowed controls beneath it repaint there.
    void exposeBeneath(const Rect& screenArea);

    std::vector<Control*> children_;

private:
    std::string name_;
    int index_ = -1;
    Control* parent_ = nullptr;
    Form* form_ = nullptr;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    bool tabStop_ = true;
    int tabIndex_ = 0;
    std::string tag_;
};

}  // namespace qf::ui
