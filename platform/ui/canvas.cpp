#include "platform/ui/canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/gfx/bmp.h"
#include "platform/gfx/clip_box.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"

namespace qf::ui {

namespace {

// Places and sizes in whole pixels are worked out in 64 bits: whatever
// the drawing methods are given (a slot of 2^31 pixels, a far scaled
// place), nothing overflows, and the drawing clips what it works out.
// A place within +-2^60, so that two of them subtract without overflow;
// not a number counts as 0.
std::int64_t roundPx(float v) {
    constexpr float kFar = 0x1p60f;
    if (std::isnan(v)) return 0;
    return std::llround(std::clamp(v, -kFar, kFar));
}

// A place for the calls that take an int: beyond an int it lies beyond
// every surface, and stays there at the int's end.
int toInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

FontDesc Canvas::defaultFont() {
    FontDesc f;
    f.name = "Arial";
    f.size = 8.25;
    return f;
}

void Canvas::markDirty() { damageClient({0, 0, clientPixelWidth(), clientPixelHeight()}); }

void Canvas::damageBox(const Box& area) {
    const Box visible = area.intersect(Box::of(Rect{0, 0, clientPixelWidth(), clientPixelHeight()}));
    // Beyond the client area the drawing changed nothing.
    drewOnImage(visible.toRect());
    if (visible.empty()) return;
    damageClient(visible.toRect());
}

std::uint64_t Canvas::newImageVersion() {
    static std::uint64_t last = 0;
    return ++last;
}

void Canvas::imageChanged() {
    imageVersion_ = newImageVersion();
    drawings_.clear();
    drawnSince_ = imageVersion_;
}

void Canvas::imageDrawnOn() {
    imageVersion_ = newImageVersion();
    if (drawings_.size() == kDrawingsKept) {
        drawnSince_ = drawings_.front().version;
        drawings_.erase(drawings_.begin());
    }
    drawings_.push_back({imageVersion_, std::nullopt});
}

void Canvas::drewOnImage(const Rect& area) {
    // Every drawing method reports what it changed on the surface it drew
    // on: with AutoRedraw on, that is the image, which it had just taken
    // for writing.
    if (!autoRedraw_ || drawings_.empty() || drawings_.back().version != imageVersion_) return;
    std::optional<Rect>& drawn = drawings_.back().area;
    drawn = drawn ? unite(*drawn, area) : area;
}

bool Canvas::imageChangedWithin(std::uint64_t since, const Rect& area) const {
    if (since == imageVersion_) return false;
    bool known = since == drawnSince_;
    for (const Drawing& d : drawings_) {
        if (d.version == since) known = true;
        if (d.version > since && (!d.area || !d.area->intersect(area).empty())) return true;
    }
    return !known;
}

// ---- surfaces ----

void Canvas::ensureImage() {
    if (!image_ && !plainImage_) rebuildImage();
    if (plainImage_) {
        image_ = background(clientPixelWidth(), clientPixelHeight());
        imageOwned_ = true;
        plainImage_ = false;
        imageChanged();
        return;
    }
    if (image_->width() != clientPixelWidth() || image_->height() != clientPixelHeight()) resizeSurfaces();
}

std::shared_ptr<Surface> Canvas::background(int w, int h) {
    // Made in the memory of the image cleared last, where there is one.
    std::shared_ptr<Surface> img = std::move(spareImage_);
    if (img) {
        img->resize(w, h, toPixel(backColor_));
    } else {
        img = std::make_shared<Surface>(w, h, toPixel(backColor_));
    }
    if (picture_ && !picture_->empty()) blit(*img, 0, 0, *picture_, picture_->bounds());
    return img;
}

void Canvas::rebuildImage() {
    const int w = clientPixelWidth(), h = clientPixelHeight();
    // An image of the canvas's own that nothing else holds is kept for the
    // next background: a canvas cleared and drawn on again and again (Cls
    // with AutoRedraw) then draws in the same memory.
    if (imageOwned_ && image_.use_count() == 1) spareImage_ = std::const_pointer_cast<Surface>(image_);
    image_.reset();
    imageOwned_ = false;
    plainImage_ = false;
    imageChanged();
    if (!picture_ || picture_->empty()) {
        // Nothing but the background colour: no surface until something
        // is drawn or asked for.
        plainImage_ = true;
    } else if (picture_->width() == w && picture_->height() == h) {
        // The picture covers the client area: it is the image until
        // something is drawn.
        image_ = picture_;
    } else {
        image_ = background(w, h);
        imageOwned_ = true;
    }
    dropLiveScreen();
    markDirty();
}

Surface& Canvas::writableImage() {
    ensureImage();
    if (!imageOwned_ || image_.use_count() > 1) {
        // A copy of its own, in the memory of the image cleared last where
        // there is one (a picture drawn on, cleared, drawn on again).
        std::shared_ptr<Surface> copy = std::move(spareImage_);
        if (copy) {
            *copy = *image_;
        } else {
            copy = std::make_shared<Surface>(*image_);
        }
        image_ = std::move(copy);
        imageOwned_ = true;
    }
    // The caller draws on it.
    imageDrawnOn();
    // Made here as a mutable surface and shared with nobody.
    return const_cast<Surface&>(*image_);
}

void Canvas::dropLiveScreen() { screenValid_ = false; }

void Canvas::releaseLiveScreen() {
    screen_ = Surface();
    screenValid_ = false;
}

Surface& Canvas::liveScreen() {
    const int w = clientPixelWidth(), h = clientPixelHeight();
    if (!screenValid_ || screen_.width() != w || screen_.height() != h) {
        // Made again in the memory the screen had, where it is large enough.
        if (plainImage_) {
            screen_.resize(w, h, toPixel(backColor_));
        } else {
            ensureImage();
            screen_ = *image_;
        }
        screenValid_ = true;
    }
    return screen_;
}

Surface& Canvas::drawTarget() {
    if (autoRedraw_) return writableImage();
    if (!image_ && !plainImage_) rebuildImage();
    return liveScreen();
}

const Surface* Canvas::shownSurface() {
    if (!image_ && !plainImage_) rebuildImage();
    // Until something is drawn without AutoRedraw, the screen shows the
    // persistent image itself.
    if (!autoRedraw_ && screenValid_) return &liveScreen();
    if (plainImage_) return nullptr;
    ensureImage();
    return image_.get();
}

void Canvas::onResized() {
    resizeSurfaces();
    if (form() && form()->isLoaded() && !form()->isDesigning()) Resize();
}

void Canvas::resizeSurfaces() {
    const int w = clientPixelWidth(), h = clientPixelHeight();
    imageChanged();
    int oldW = w, oldH = h;
    // Shows `src` on what lies beyond the old size of a surface that kept
    // its pixels.
    const auto showOnNewArea = [w, h](Surface& dst, const Surface& src, int oldWidth, int oldHeight) {
        const int keptW = std::min(oldWidth, w), keptH = std::min(oldHeight, h);
        for (const Rect& area : {Rect{keptW, 0, w - keptW, h}, Rect{0, keptH, keptW, h - keptH}}) {
            blit(dst, 0, 0, src, src.bounds(), rop::kSrcCopy, &area);
        }
    };
    if (image_ && (image_->width() != w || image_->height() != h)) {
        // The persistent image keeps what it holds; new area gets the
        // background and the picture. An image of the canvas's own is
        // resized in its memory (the inventory's row widens slot by slot).
        oldW = image_->width();
        oldH = image_->height();
        if (imageOwned_ && image_.use_count() == 1) {
            Surface& img = const_cast<Surface&>(*image_);
            img.resizeKeeping(w, h, toPixel(backColor_));
            if (picture_ && !picture_->empty()) showOnNewArea(img, *picture_, oldW, oldH);
        } else {
            auto img = background(w, h);
            blit(*img, 0, 0, *image_, image_->bounds());
            image_ = std::move(img);
            imageOwned_ = true;
        }
    }
    if (screenValid_ && (screen_.width() != w || screen_.height() != h)) {
        // The screen keeps what was drawn on it; new area shows the image.
        oldW = screen_.width();
        oldH = screen_.height();
        screen_.resizeKeeping(w, h, toPixel(backColor_));
        if (!plainImage_) showOnNewArea(screen_, *image_, oldW, oldH);
    }
    if (w > oldW) invalidateClient({oldW, 0, w - oldW, h});
    if (h > oldH) invalidateClient({0, oldH, w, h - oldH});
    markDirty();
}

void Canvas::invalidateClient(const Rect& r) {
    const Rect bounds{0, 0, clientPixelWidth(), clientPixelHeight()};
    const Rect clipped = r.intersect(bounds);
    if (clipped.empty()) return;
    const bool was = !invalid_.empty();
    invalid_ = unite(invalid_, clipped);
    if (!was) {
        if (Application* a = Application::currentOrNull()) a->needsRepaint(this);
    }
}

bool Canvas::processRepaint() {
    if (invalid_.empty()) return false;
    const Rect r = invalid_;
    invalid_ = {};
    if (autoRedraw_) return false;
    if (screenValid_) {
        // All of it repainted: the screen is the persistent image again.
        if (r.x <= 0 && r.y <= 0 && r.x + r.w >= screen_.width() && r.y + r.h >= screen_.height()) {
            dropLiveScreen();
        } else if (plainImage_) {
            screen_.fillRect(r, toPixel(backColor_));
        } else {
            ensureImage();
            blit(screen_, r.x, r.y, *image_, r);
        }
    }
    damageClient(r);
    Paint();
    return true;
}

// ---- properties ----

void Canvas::setBackColor(Color c) {
    backColor_ = c;
    imageChanged();
    if (image_) rebuildImage();
    screenValid_ = false;
    markDirty();
}

void Canvas::setPicture(Picture p) {
    picture_ = std::move(p);
    rebuildImage();
}

Picture Canvas::image() {
    ensureImage();
    return image_;
}

void Canvas::setAutoRedraw(bool on) {
    if (on == autoRedraw_) return;
    // The screen shows the persistent image either way, unless something
    // drawn without AutoRedraw shows: switched on, the image shows there
    // again (switched off, that drawing has not shown since it was on).
    if (on && screenValid_) markDirty();
    if (!on) dropLiveScreen();
    autoRedraw_ = on;
}

// ---- scale ----

float Canvas::scaleLeft() const { return userScale_ ? scaleLeft_ : 0.0f; }
float Canvas::scaleTop() const { return userScale_ ? scaleTop_ : 0.0f; }
float Canvas::scaleWidth() const { return userScale_ ? scaleWidth_ : static_cast<float>(clientPixelWidth()); }
float Canvas::scaleHeight() const { return userScale_ ? scaleHeight_ : static_cast<float>(clientPixelHeight()); }

void Canvas::setScaleLeft(float v) {
    if (!userScale_) setScaleWidth(static_cast<float>(clientPixelWidth()));
    scaleLeft_ = v;
}
void Canvas::setScaleTop(float v) {
    if (!userScale_) setScaleWidth(static_cast<float>(clientPixelWidth()));
    scaleTop_ = v;
}
void Canvas::setScaleWidth(float v) {
    if (v == 0) raiseError(kErrInvalidPropertyValue);
    if (!userScale_) {
        userScale_ = true;
        scaleLeft_ = 0;
        scaleTop_ = 0;
        scaleHeight_ = static_cast<float>(std::max(1, clientPixelHeight()));
    }
    scaleWidth_ = v;
}
void Canvas::setScaleHeight(float v) {
    if (v == 0) raiseError(kErrInvalidPropertyValue);
    if (!userScale_) {
        userScale_ = true;
        scaleLeft_ = 0;
        scaleTop_ = 0;
        scaleWidth_ = static_cast<float>(std::max(1, clientPixelWidth()));
    }
    scaleHeight_ = v;
}
void Canvas::setPixelScale() { userScale_ = false; }

std::int64_t Canvas::toPxX(float x) const {
    if (!userScale_) return roundPx(x);
    return roundPx((x - scaleLeft_) * static_cast<float>(clientPixelWidth()) / scaleWidth_);
}
std::int64_t Canvas::toPxY(float y) const {
    if (!userScale_) return roundPx(y);
    return roundPx((y - scaleTop_) * static_cast<float>(clientPixelHeight()) / scaleHeight_);
}
float Canvas::scaleToPxW(float w) const {
    return userScale_ ? w * static_cast<float>(clientPixelWidth()) / scaleWidth_ : w;
}
float Canvas::scaleToPxH(float h) const {
    return userScale_ ? h * static_cast<float>(clientPixelHeight()) / scaleHeight_ : h;
}
float Canvas::pxToScaleW(float w) const {
    return userScale_ && clientPixelWidth() > 0 ? w * scaleWidth_ / static_cast<float>(clientPixelWidth()) : w;
}
float Canvas::pxToScaleH(float h) const {
    return userScale_ && clientPixelHeight() > 0 ? h * scaleHeight_ / static_cast<float>(clientPixelHeight()) : h;
}
float Canvas::scaleX(float px) const { return userScale_ ? scaleLeft_ + pxToScaleW(px) : px; }
float Canvas::scaleY(float py) const { return userScale_ ? scaleTop_ + pxToScaleH(py) : py; }

// ---- drawing methods ----

void Canvas::cls() {
    if (autoRedraw_) {
        rebuildImage();
    } else {
        // What was drawn on the screen goes: it shows the image again.
        dropLiveScreen();
    }
    currentX_ = scaleLeft();
    currentY_ = scaleTop();
    markDirty();
}

void Canvas::print(std::string_view text, bool newLine) {
    const auto f = Font::get(font_);
    const Pixel color = toPixel(foreColor_);
    Surface& target = drawTarget();
    drewOnImage({});  // each piece of text adds where it drew
    const Rect clip = target.bounds();
    const int lineHeight = f->height();
    const int tabWidth = std::max(1, 8 * f->textWidth("0"));

    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        std::string_view seg = text.substr(start, last ? std::string_view::npos : end - start);
        if (!seg.empty() && seg.back() == '\r') seg.remove_suffix(1);

        std::int64_t x = toPxX(currentX_);
        const std::int64_t y = toPxY(currentY_);
        std::size_t pos = 0;
        while (pos <= seg.size()) {
            const std::size_t tab = seg.find('\t', pos);
            const std::string_view chunk = seg.substr(pos, tab == std::string_view::npos ? std::string_view::npos : tab - pos);
            const int w = f->textWidth(chunk);
            if (!chunk.empty()) {
                if (!fontTransparent_) fillRect(target, {x, y, w, lineHeight}, toPixel(backColor_), DrawMode::CopyPen, &clip);
                f->draw(target, toInt(x), toInt(y), chunk, color, &clip);
                damageBox({x - 2, y, x + w + 2, y + lineHeight});
            }
            x += w;
            if (tab == std::string_view::npos) break;
            x = (x / tabWidth + 1) * tabWidth;
            pos = tab + 1;
        }
        if (last) {
            if (newLine) {
                currentX_ = scaleLeft();
                currentY_ += pxToScaleH(static_cast<float>(lineHeight));
            } else {
                currentX_ = scaleX(static_cast<float>(x));
            }
            break;
        }
        currentX_ = scaleLeft();
        currentY_ += pxToScaleH(static_cast<float>(lineHeight));
        start = end + 1;
    }
}

float Canvas::textWidth(std::string_view text) const {
    const auto f = Font::get(font_);
    int widest = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view seg = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!seg.empty() && seg.back() == '\r') seg.remove_suffix(1);
        widest = std::max(widest, f->textWidth(seg));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pxToScaleW(static_cast<float>(widest));
}

float Canvas::textHeight(std::string_view text) const {
    const auto f = Font::get(font_);
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return pxToScaleH(static_cast<float>(lines * f->height()));
}

void Canvas::paintPicture(const Picture& pic, float x, float y) {
    if (!pic) raiseError(kErrInvalidPicture);
    const float w = pxToScaleW(static_cast<float>(pic->width()));
    const float h = pxToScaleH(static_cast<float>(pic->height()));
    paintPicture(pic, x, y, w, h, 0, 0, w, h, rop::kSrcCopy);
}

void Canvas::paintPicture(const Picture& pic, float x, float y, float width, float height) {
    if (!pic) raiseError(kErrInvalidPicture);
    const float w = pxToScaleW(static_cast<float>(pic->width()));
    const float h = pxToScaleH(static_cast<float>(pic->height()));
    paintPicture(pic, x, y, width, height, 0, 0, w, h, rop::kSrcCopy);
}

void Canvas::paintPicture(const Picture& pic, float x, float y, float width, float height, float srcX,
                          float srcY, float srcWidth, float srcHeight, std::uint32_t rop) {
    if (!pic) raiseError(kErrInvalidPicture);
    const Picture keep = pic;  // the source stays while the target is written
    const std::int64_t dx = toPxX(x), dy = toPxY(y);
    const WideRect dst{dx, dy, toPxX(x + width) - dx, toPxY(y + height) - dy};
    const std::int64_t sx = roundPx(scaleToPxW(srcX)), sy = roundPx(scaleToPxH(srcY));
    const WideRect src{sx, sy, roundPx(scaleToPxW(srcX + srcWidth)) - sx, roundPx(scaleToPxH(srcY + srcHeight)) - sy};
    if (dst.w == 0 || dst.h == 0 || src.w == 0 || src.h == 0) return;
    Surface& target = drawTarget();
    const Rect clip = target.bounds();
    stretchBlit(target, dst, *keep, src, rop, &clip);  // a plain blit when the sizes match
    // A negative size mirrors: the area lies on the other side.
    damageBox(Box::covered(dst));
}

void Canvas::drawWith(const Rect& area, const std::function<bool(Surface&)>& draw) {
    if (!draw(drawTarget())) {
        drewOnImage({});
        return;
    }
    drewOnImage(area);
    damageClient(area);
}

std::int32_t Canvas::point(float x, float y) const {
    const std::int64_t px = toPxX(x), py = toPxY(y);
    auto* self = const_cast<Canvas*>(this);
    if (px < 0 || py < 0 || px >= clientPixelWidth() || py >= clientPixelHeight()) return -1;
    const Surface* s = self->shownSurface();
    return static_cast<std::int32_t>(toBgr(s ? s->pixel(toInt(px), toInt(py)) : toPixel(backColor_)));
}

void Canvas::pset(float x, float y, std::optional<Color> color) {
    Surface& target = drawTarget();
    const WideRect dot{toPxX(x), toPxY(y), drawWidth_, drawWidth_};
    fillRect(target, dot, toPixel(color.value_or(foreColor_)), drawMode_);
    damageBox(Box::of(dot));
    currentX_ = x;
    currentY_ = y;
}

void Canvas::line(float x1, float y1, float x2, float y2, std::optional<Color> color, LineStyle style) {
    Surface& target = drawTarget();
    const Rect clip = target.bounds();
    const Pixel c = toPixel(color.value_or(foreColor_));
    const std::int64_t px1 = toPxX(x1), py1 = toPxY(y1), px2 = toPxX(x2), py2 = toPxY(y2);
    const WideRect box{std::min(px1, px2), std::min(py1, py2), std::abs(px2 - px1) + 1, std::abs(py2 - py1) + 1};
    switch (style) {
        case LineStyle::Line:
            // A line's ends as ints: one beyond an int keeps its side of
            // every surface, at the int's end.
            drawLine(target, toInt(px1), toInt(py1), toInt(px2), toInt(py2), Pen{c, drawWidth_, drawMode_}, &clip);
            break;
        case LineStyle::Box:
            drawRect(target, box, Pen{c, drawWidth_, drawMode_}, &clip);
            break;
        case LineStyle::BoxFilled:
            fillRect(target, box, c, drawMode_, &clip);
            break;
    }
    damageBox(Box::of(box).grown(drawWidth_));
    currentX_ = x2;
    currentY_ = y2;
}

void Canvas::refresh() {
    if (!autoRedraw_) {
        invalidateClient({0, 0, clientPixelWidth(), clientPixelHeight()});
        processRepaint();
    }
    markDirty();
}

// ---- window manager ----

void Canvas::paintFrame(Surface&, int, int, const Rect&) {}

void Canvas::paint(Surface& target, int x, int y, const Rect& clip) {
    paintFrame(target, x, y, clip);
    const Rect area = clientArea();
    const Surface* s = shownSurface();
    const Rect c = clip.intersect({x + area.x, y + area.y, area.w, area.h});
    if (c.empty()) return;
    if (s)
        blit(target, x + area.x, y + area.y, *s, s->bounds(), rop::kSrcCopy, &c);
    else
        target.fillRect(c, toPixel(backColor_));
}

void Canvas::resetToDefaults() {
    Control::resetToDefaults();
    backColor_ = 0x8000000F;
    foreColor_ = 0x80000012;
    fillColor_ = 0;
    picture_.reset();
    autoRedraw_ = false;
    font_ = defaultFont();
    fontTransparent_ = true;
    drawMode_ = DrawMode::CopyPen;
    drawWidth_ = 1;
    currentX_ = currentY_ = 0;
    userScale_ = false;
    scaleLeft_ = scaleTop_ = scaleWidth_ = scaleHeight_ = 0;
    image_.reset();
    spareImage_.reset();
    imageOwned_ = false;
    plainImage_ = false;
    imageChanged();
    releaseLiveScreen();
    invalid_ = {};
}

void Canvas::onFormUnloaded() {
    // Loading sets the picture again (to none, then as designed), so an
    // unloaded form lets go of it at once.
    picture_.reset();
    image_.reset();
    spareImage_.reset();
    imageOwned_ = false;
    plainImage_ = false;
    imageChanged();
    releaseLiveScreen();
    invalid_ = {};
}

}  // namespace qf::ui
