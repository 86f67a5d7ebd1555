#include "platform/gfx/raster.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gfx/clip_box.h"
#include "platform/gfx/rop_kernel.h"

namespace qf {

Pixel applyRop(std::uint32_t code, Pixel pattern, Pixel source, Pixel destination) {
    return RopKernel(code, pattern).apply(source, destination);
}

void ropRect(Surface& dst, const Rect& r, std::uint32_t code, Pixel brush, const Rect* clip) {
    const Box box = Box::of(r).intersect(visibleBox(dst, clip));
    if (box.empty()) {
        return;
    }
    const RopKernel kernel(code, brush);
    const int n = static_cast<int>(box.x1 - box.x0);
    for (auto y = box.y0; y < box.y1; ++y) {
        kernel.apply(dst.row(static_cast<int>(y)) + box.x0, nullptr, n);
    }
}

namespace {

// A blit's rectangles after clipping: w x h pixels from (sx, sy) of the
// source to (dx, dy) of the destination.
struct BlitArea {
    int sx = 0, sy = 0, dx = 0, dy = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

BlitArea clipBlit(const Surface& dst, int dx, int dy, const Surface& src, const Rect& srcRect, const Rect* clip) {
    // The source rectangle clipped to the source, moved to destination
    // coordinates, clipped there, and moved back.
    const std::int64_t offX = std::int64_t{dx} - srcRect.x;
    const std::int64_t offY = std::int64_t{dy} - srcRect.y;
    const Box s = Box::of(srcRect).intersect(Box::of(src.bounds()));
    const Box d = s.shifted(offX, offY).intersect(visibleBox(dst, clip));
    if (d.empty()) {
        return {};
    }
    return {static_cast<int>(d.x0 - offX), static_cast<int>(d.y0 - offY), static_cast<int>(d.x0),
            static_cast<int>(d.y0), static_cast<int>(d.x1 - d.x0), static_cast<int>(d.y1 - d.y0)};
}

// The source rows of an area, copied when the source is the destination
// itself, so that overlapping rectangles come out right.
class SourceRows {
public:
    SourceRows(const Surface& src, const Surface& dst, const BlitArea& a) : src_(&src), x_(a.sx), y_(a.sy) {
        if (&src == &dst) {
            copy_.resize(a.w, a.h);
            for (int y = 0; y < a.h; ++y) {
                std::memcpy(copy_.row(y), src.row(a.sy + y) + a.sx, static_cast<std::size_t>(a.w) * sizeof(Pixel));
            }
            src_ = &copy_;
            x_ = 0;
            y_ = 0;
        }
    }
    const Pixel* row(int i) const { return src_->row(y_ + i) + x_; }

private:
    Surface copy_;
    const Surface* src_;
    int x_, y_;
};

}  // namespace

void blit(Surface& dst, int dx, int dy, const Surface& src, const Rect& srcRect, std::uint32_t code,
          const Rect* clip, Pixel brush) {
    if (srcRect.w <= 0 || srcRect.h <= 0) {
        return;
    }
    if (!rop::usesSource(code)) {
        ropRect(dst, {dx, dy, srcRect.w, srcRect.h}, code, brush, clip);
        return;
    }
    const BlitArea a = clipBlit(dst, dx, dy, src, srcRect, clip);
    if (a.empty()) {
        return;
    }
    const SourceRows rows(src, dst, a);
    const RopKernel kernel(code, brush);
    for (int y = 0; y < a.h; ++y) {
        kernel.apply(dst.row(a.dy + y) + a.dx, rows.row(y), a.w);
    }
}

void maskedBlit(Surface& dst, int dx, int dy, const Surface& mask, const Surface& sprite, const Rect& srcRect,
                const Rect* clip) {
    if (mask.width() != sprite.width() || mask.height() != sprite.height() || &mask == &dst || &sprite == &dst) {
        blit(dst, dx, dy, mask, srcRect, rop::kSrcAnd, clip);
        blit(dst, dx, dy, sprite, srcRect, rop::kSrcPaint, clip);
        return;
    }
    if (srcRect.w <= 0 || srcRect.h <= 0) {
        return;
    }
    const BlitArea a = clipBlit(dst, dx, dy, mask, srcRect, clip);
    for (int y = 0; y < a.h; ++y) {
        RopKernel::maskThenPaint(dst.row(a.dy + y) + a.dx, mask.row(a.sy + y) + a.sx, sprite.row(a.sy + y) + a.sx,
                                 a.w);
    }
}

namespace {

bool fitsInt(std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// Whether the rectangle is a Rect: place, size and far edge all ints.
bool fitsInts(const WideRect& r) {
    return fitsInt(r.x) && fitsInt(r.y) && fitsInt(r.w) && fitsInt(r.h) && fitsInt(r.x + r.w) && fitsInt(r.y + r.h);
}

Rect narrowed(const WideRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

constexpr Pixel kWhite = 0x00FFFFFF;

// Row `y` of `picture` from column x on, n pixels: a pointer into the
// picture where it holds them all, else `spare` filled with what it holds
// and white around that.
const Pixel* rowOrWhite(const Surface& picture, std::int64_t x, std::int64_t y, int n, std::vector<Pixel>& spare) {
    if (y >= 0 && y < picture.height() && x >= 0 && x + n <= picture.width()) {
        return picture.row(static_cast<int>(y)) + x;
    }
    spare.assign(static_cast<std::size_t>(n), kWhite);
    if (y < 0 || y >= picture.height()) return spare.data();
    const std::int64_t from = std::max<std::int64_t>(x, 0), to = std::min<std::int64_t>(x + n, picture.width());
    if (from < to) {
        std::memcpy(spare.data() + (from - x), picture.row(static_cast<int>(y)) + from,
                    static_cast<std::size_t>(to - from) * sizeof(Pixel));
    }
    return spare.data();
}

// How many pixels of row y of a picture lie within its first n columns.
int reach(const Surface* picture, int y, int n) {
    return picture != nullptr && y < picture->height() ? std::min(n, picture->width()) : 0;
}

}  // namespace

bool composeFigure(Surface& dst, const Surface& background, const Rect& under, const Surface* mask,
                   const Surface* sprite, const Surface* cover) {
    const int w = std::min(dst.width(), under.w), h = std::min(dst.height(), under.h);
    std::vector<Pixel> backSpare, coverSpare;
    bool changed = false;
    for (int y = 0; y < h; ++y) {
        const std::int64_t sceneY = std::int64_t{under.y} + y;
        const Pixel* b = rowOrWhite(background, under.x, sceneY, w, backSpare);
        const Pixel* c = cover != nullptr ? rowOrWhite(*cover, under.x, sceneY, w, coverSpare) : nullptr;
        const int masked = reach(mask, y, w), painted = reach(sprite, y, w);
        if (RopKernel::figureOnto(dst.row(y), b, masked > 0 ? mask->row(y) : nullptr, masked,
                                  painted > 0 ? sprite->row(y) : nullptr, painted, c, w)) {
            changed = true;
        }
    }
    return changed;
}

namespace {

// One axis of a stretched copy: which source coordinate each visible
// destination coordinate takes, limited to those inside the source.
struct AxisMap {
    std::int64_t first = 0;  // first destination coordinate drawn
    std::vector<int> source; // source coordinate of first, first + 1, ...
};

AxisMap mapAxis(std::int64_t dstPos, std::int64_t dstLen, std::int64_t visLo, std::int64_t visHi,
                std::int64_t srcPos, std::int64_t srcLen, std::int64_t srcLimit) {
    bool mirror = false;
    if (dstLen < 0) {
        dstPos += dstLen;
        dstLen = -dstLen;
        mirror = !mirror;
    }
    if (srcLen < 0) {
        srcPos += srcLen;
        srcLen = -srcLen;
        mirror = !mirror;
    }
    AxisMap map;
    const std::int64_t lo = std::max(dstPos, visLo);
    const std::int64_t hi = std::min(dstPos + dstLen, visHi);
    if (hi <= lo || srcLen == 0) {
        return map;
    }
    // Nearest neighbour through pixel centres; the products need more than
    // 64 bits for the largest rectangles.
    __extension__ using Wide = __int128;
    map.source.reserve(static_cast<std::size_t>(hi - lo));
    for (std::int64_t x = lo; x < hi; ++x) {
        const std::int64_t i = x - dstPos;
        auto j = static_cast<std::int64_t>((Wide{2} * i + 1) * srcLen / (Wide{2} * dstLen));
        if (mirror) {
            j = srcLen - 1 - j;
        }
        const std::int64_t sx = srcPos + j;
        if (sx < 0 || sx >= srcLimit) {
            if (map.source.empty()) {
                continue;  // not yet inside the source
            }
            break;  // the mapping is monotonic: nothing further lies inside
        }
        if (map.source.empty()) {
            map.first = x;
        }
        map.source.push_back(static_cast<int>(sx));
    }
    return map;
}

}  // namespace

void stretchBlit(Surface& dst, const WideRect& dstRect, const Surface& src, const WideRect& srcRect,
                 std::uint32_t code, const Rect* clip, Pixel brush) {
    if (dstRect.w == 0 || dstRect.h == 0 || srcRect.w == 0 || srcRect.h == 0) {
        return;
    }
    if (dstRect.w == srcRect.w && dstRect.h == srcRect.h && dstRect.w > 0 && dstRect.h > 0 && fitsInts(dstRect) &&
        fitsInts(srcRect)) {
        blit(dst, static_cast<int>(dstRect.x), static_cast<int>(dstRect.y), src, narrowed(srcRect), code, clip, brush);
        return;
    }
    if (!rop::usesSource(code)) {
        const Box b = Box::covered(dstRect).intersect(visibleBox(dst, clip));
        if (!b.empty()) {
            ropRect(dst, b.toRect(), code, brush);
        }
        return;
    }
    const Box vis = visibleBox(dst, clip);
    if (vis.empty()) {
        return;
    }
    const AxisMap cols = mapAxis(dstRect.x, dstRect.w, vis.x0, vis.x1, srcRect.x, srcRect.w, src.width());
    const AxisMap rows = mapAxis(dstRect.y, dstRect.h, vis.y0, vis.y1, srcRect.y, srcRect.h, src.height());
    if (cols.source.empty() || rows.source.empty()) {
        return;
    }
    // The gathered row is a copy, so reading from dst itself is safe as long
    // as the whole source row is taken before any row of dst changes.
    Surface copy;
    const Surface* from = &src;
    if (&src == &dst) {
        copy = src;
        from = &copy;
    }
    const RopKernel kernel(code, brush);
    const int w = static_cast<int>(cols.source.size());
    std::vector<Pixel> line(static_cast<std::size_t>(w));
    for (std::size_t r = 0; r < rows.source.size(); ++r) {
        const Pixel* srow = from->row(rows.source[r]);
        for (int i = 0; i < w; ++i) {
            line[static_cast<std::size_t>(i)] = srow[cols.source[static_cast<std::size_t>(i)]];
        }
        Pixel* drow = dst.row(static_cast<int>(rows.first + static_cast<std::int64_t>(r)));
        kernel.apply(drow + cols.first, line.data(), w);
    }
}

}  // namespace qf
