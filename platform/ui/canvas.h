// A surface that the program draws on: the base of forms and picture boxes.
//
// Background colour and Picture make the background. What the drawing
// methods (Cls, Print, PaintPicture, Line) draw goes, while AutoRedraw is
// on, into the persistent image (Image), which survives every repaint; while
// it is off, it goes onto the screen only and is lost at the next repaint
// of that area (a Refresh, the control shown again, a window or control
// that covered it going away), when the persistent image shows again and
// the Paint event runs. Graphics drawn while AutoRedraw was on stay as the
// background of later, non-persistent drawing; Cls with AutoRedraw off
// clears only the non-persistent drawing.
//
// Coordinates of the drawing methods and of the mouse events are in the
// canvas's scale: pixels, or a user scale set through ScaleWidth,
// ScaleHeight, ScaleLeft and ScaleTop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/draw.h"
#include "platform/gfx/font.h"
#include "platform/gfx/raster.h"
#include "platform/ui/color.h"
#include "platform/ui/control.h"
#include "platform/ui/picture.h"

namespace qf {
struct Box;
}  // namespace qf

namespace qf::ui {

// The box options of the Line method.
enum class LineStyle { Line, Box, BoxFilled };

class Canvas : public Control {
public:
    using Control::Control;

    Color backColor() const { return backColor_; }
    // Setting the background colour erases everything drawn.
    void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c) { foreColor_ = c; }
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color c) { fillColor_ = c; }

    // The background picture, drawn at the top-left corner of the client
    // area. Assigning it erases everything drawn.
    const Picture& picture() const { return picture_; }
    virtual void setPicture(Picture p);
    // A snapshot of the persistent image (background, picture and what
    // was drawn while AutoRedraw was on).
    Picture image();
    // A number that changes whenever the persistent image may have changed
    // (drawn on, a new picture or colour, resized, cleared); no two images of
    // any canvas ever have the same number.
    std::uint64_t imageVersion() const { return imageVersion_; }
    // Whether the persistent image may have changed within `area` (client
    // pixels) since it had the version `since`: true where it was drawn on
    // there, and wherever that is not known (a drawing since that did not
    // say where it drew, a version it never had, one from before its last
    // new picture, colour, size or clearing, or from more drawings ago than
    // it keeps).
    bool imageChangedWithin(std::uint64_t since, const Rect& area) const;

    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on);

    const FontDesc& font() const { return font_; }
    void setFont(const FontDesc& f) { font_ = f; }
    void setFontName(std::string name) { font_.name = std::move(name); }
    void setFontSize(double size) { font_.size = size; }
    void setFontBold(bool b) { font_.bold = b; }
    bool fontTransparent() const { return fontTransparent_; }
    void setFontTransparent(bool t) { fontTransparent_ = t; }

    DrawMode drawMode() const { return drawMode_; }
    void setDrawMode(DrawMode m) { drawMode_ = m; }
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }

    // The print position, in the canvas's scale.
    float currentX() const { return currentX_; }
    float currentY() const { return currentY_; }
    void setCurrentX(float x) { currentX_ = x; }
    void setCurrentY(float y) { currentY_ = y; }

    // The scale. Setting ScaleWidth or ScaleHeight switches to a user
    // scale; setPixelScale() goes back to pixels.
    float scaleLeft() const;
    float scaleTop() const;
    float scaleWidth() const;
    float scaleHeight() const;
    void setScaleLeft(float v);
    void setScaleTop(float v);
    void setScaleWidth(float v);
    void setScaleHeight(float v);
    void setPixelScale();
    bool hasUserScale() const { return userScale_; }

    // Clears the drawing (see above) and puts the print position at 0, 0.
    void cls();
    // Prints text at the print position in the font and foreground colour;
    // a line feed starts a new line, a tab moves to the next column of 8
    // average character widths. With newLine the print position moves to
    // the start of the next line afterwards, else to the end of the text.
    void print(std::string_view text, bool newLine = true);
    // Width and height of a text in the canvas's font, in its scale.
    float textWidth(std::string_view text) const;
    float textHeight(std::string_view text) const;

    // Paints a picture at (x, y): at its own size, or stretched to
    // (width, height), or a part (srcX, srcY, srcWidth, srcHeight) of it.
    // All coordinates, the source part's too, are in this canvas's scale
    // (in a user scale, convert a source measured in the picture's own
    // pixels). A size that differs from the source part's stretches
    // (nearest neighbour). No picture raises 481.
    void paintPicture(const Picture& pic, float x, float y);
    void paintPicture(const Picture& pic, float x, float y, float width, float height);
    void paintPicture(const Picture& pic, float x, float y, float width, float height, float srcX,
                      float srcY, float srcWidth, float srcHeight, std::uint32_t rop = rop::kSrcCopy);

    // Draws with `draw` as the drawing methods do (into the persistent image
    // while AutoRedraw is on, else onto the screen only): it gets that
    // surface, in pixels of the client area, changes at most `area` of it
    // and says whether it changed anything; only then does the area show
    // again.
    void drawWith(const Rect& area, const std::function<bool(Surface&)>& draw);

    // The colour (0x00BBGGRR) of a point of what is shown (the persistent
    // image while AutoRedraw is on), or -1 outside the canvas.
    std::int32_t point(float x, float y) const;
    // Sets one point in the draw mode.
    void pset(float x, float y, std::optional<Color> color = std::nullopt);
    // A line, an outline box or a filled box from (x1, y1) to (x2, y2)
    // in the draw mode and width; the colour defaults to the foreground.
    void line(float x1, float y1, float x2, float y2, std::optional<Color> color = std::nullopt,
              LineStyle style = LineStyle::Line);

    void refresh() override;

    Event<> Paint;
    Event<> Resize;

    // ---- window manager ----
    void paint(Surface& target, int x, int y, const Rect& clip) override;
    bool paintsItsWholeRect() const override { return true; }
    float scaleX(float px) const override;
    float scaleY(float py) const override;
    void resetToDefaults() override;
    void onFormUnloaded() override;
    // Adds an area (client pixels) to the part to repaint at the next
    // paint pass.
    void invalidateClient(const Rect& r);
    // Repaints the invalid area: the persistent image comes back there,
    // and Paint runs. Returns whether anything was repainted.
    bool processRepaint();
    // The surface that the screen shows for the client area; nullptr when
    // it shows the background colour alone.
    const Surface* shownSurface();

protected:
    // Paints the border (if any) around the client area.
    virtual void paintFrame(Surface& target, int x, int y, const Rect& clip);
    void onResized() override;
    // Fits the surfaces to the client size, keeping what they hold.
    void resizeSurfaces();
    int clientPixelWidth() const { return clientArea().w; }
    int clientPixelHeight() const { return clientArea().h; }

    // The surface that the drawing methods draw on: the persistent image
    // while AutoRedraw is on (taken for writing), else the screen only. A
    // drawing on it counts as a change of the whole image, unless it says
    // where it drew (as the drawing methods do).
    Surface& drawTarget();

private:
    // The surface shown while AutoRedraw is off, taken from the persistent
    // image when it is out of date (the image must exist).
    Surface& liveScreen();
    // Shows the persistent image again on the screen (nothing drawn there
    // without AutoRedraw since). The screen's copy keeps its memory for the
    // next drawing without AutoRedraw (a line printed on the backdrop, say),
    // which copies the image into it again.
    void dropLiveScreen();
    // The same, and frees the screen's copy: the form is unloaded or set
    // back to its design.
    void releaseLiveScreen();
    Surface& writableImage();
    // Gives the persistent image a new version number, for a change of
    // which the area is not known.
    void imageChanged();
    // Gives it a new version number for a drawing on it, which counts as
    // drawn everywhere until it reports its area with drewOnImage (an empty
    // area: it changed nothing).
    void imageDrawnOn();
    void drewOnImage(const Rect& area);
    static std::uint64_t newImageVersion();
    // Makes the persistent image a surface of the client's size.
    void ensureImage();
    // A persistent image of the given size with nothing drawn: the
    // background colour and the picture.
    std::shared_ptr<Surface> background(int w, int h);
    void rebuildImage();
    void markDirty();
    // A place in client pixels, worked out in 64 bits.
    std::int64_t toPxX(float x) const;
    std::int64_t toPxY(float y) const;
    // Reports the part of an area (client pixels, 64-bit corners) that lies
    // in the client area as changed.
    void damageBox(const Box& area);
    float pxToScaleW(float w) const;
    float pxToScaleH(float h) const;
    float scaleToPxW(float w) const;
    float scaleToPxH(float h) const;

    Color backColor_ = 0x8000000F;
    Color foreColor_ = 0x80000012;
    Color fillColor_ = 0;
    Picture picture_;
    bool autoRedraw_ = false;
    FontDesc font_ = defaultFont();
    bool fontTransparent_ = true;
    DrawMode drawMode_ = DrawMode::CopyPen;
    int drawWidth_ = 1;
    float currentX_ = 0, currentY_ = 0;
    bool userScale_ = false;
    float scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;

    // The persistent image, shared by snapshots. While nothing is drawn on
    // a picture that covers the client area exactly it is the picture
    // itself (not owned), copied before the first drawing; while it is the
    // background colour alone (plainImage_) there is no surface at all.
    std::shared_ptr<const Surface> image_;
    // The memory of the last own image cleared, for the next background or
    // copy of a picture to draw on.
    std::shared_ptr<Surface> spareImage_;
    bool imageOwned_ = false;
    bool plainImage_ = false;
    std::uint64_t imageVersion_ = newImageVersion();
    // The drawings on the persistent image since it had the version
    // drawnSince_, the latest last: the version each gave it and the area it
    // changed (client pixels), none while it has not said (everywhere). The
    // oldest are let go as new ones come; a change of unknown area forgets
    // them all.
    struct Drawing {
        std::uint64_t version;
        std::optional<Rect> area;
    };
    static constexpr std::size_t kDrawingsKept = 16;
    std::vector<Drawing> drawings_;
    std::uint64_t drawnSince_ = imageVersion_;
    // What the screen shows while AutoRedraw is off, once something was
    // drawn there (screenValid_); otherwise the screen shows image_ (and
    // screen_ only holds memory for the next time).
    Surface screen_;
    bool screenValid_ = false;
    Rect invalid_{};

public:
    static FontDesc defaultFont();
};

}  // namespace qf::ui
