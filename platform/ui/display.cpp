#include "platform/ui/display.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/error.h"

namespace qf::ui {

int Viewport::toVirtualX(int ox) const {
    if (w <= 0) return 0;
    const std::int64_t v = static_cast<std::int64_t>(ox - x) * kScreenWidth;
    int vx = static_cast<int>(v >= 0 ? v / w : -((-v + w - 1) / w));
    return std::clamp(vx, 0, kScreenWidth - 1);
}

int Viewport::toVirtualY(int oy) const {
    if (h <= 0) return 0;
    const std::int64_t v = static_cast<std::int64_t>(oy - y) * kScreenHeight;
    int vy = static_cast<int>(v >= 0 ? v / h : -((-v + h - 1) / h));
    return std::clamp(vy, 0, kScreenHeight - 1);
}

Viewport computeViewport(int outputWidth, int outputHeight) {
    Viewport vp;
    if (outputWidth <= 0 || outputHeight <= 0) return vp;
    const int scale = std::min(outputWidth / kScreenWidth, outputHeight / kScreenHeight);
    if (scale >= 1) {
        vp.w = kScreenWidth * scale;
        vp.h = kScreenHeight * scale;
    } else if (static_cast<std::int64_t>(outputWidth) * kScreenHeight <=
               static_cast<std::int64_t>(outputHeight) * kScreenWidth) {
        vp.w = outputWidth;
        vp.h = static_cast<int>(static_cast<std::int64_t>(outputWidth) * kScreenHeight / kScreenWidth);
    } else {
        vp.h = outputHeight;
        vp.w = static_cast<int>(static_cast<std::int64_t>(outputHeight) * kScreenWidth / kScreenHeight);
    }
    vp.x = (outputWidth - vp.w) / 2;
    vp.y = (outputHeight - vp.h) / 2;
    return vp;
}

namespace {

// One row of pixels in a depth's format. (The loops are simple enough for
// the compiler to vectorise; GCC does so only when asked.)
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize")))
#endif
void convertRow(const Pixel* __restrict src, int n, int depth, std::uint8_t* __restrict dst) {
    if (depth == 8) {
        for (int i = 0; i < n; ++i) {
            const Pixel p = src[i];
            dst[i] = static_cast<std::uint8_t>(((p >> 16) & 0xE0u) | ((p >> 11) & 0x1Cu) | ((p >> 6) & 0x03u));
        }
    } else if (depth == 16) {
        // Converted in a small block, then copied: no aliasing worries.
        constexpr int kBlock = 256;
        std::uint16_t block[kBlock];
        for (int i = 0; i < n; i += kBlock) {
            const int m = std::min(kBlock, n - i);
            for (int k = 0; k < m; ++k) {
                const Pixel p = src[i + k];
                block[k] = static_cast<std::uint16_t>(((p >> 8) & 0xF800u) | ((p >> 5) & 0x07E0u) | ((p >> 3) & 0x001Fu));
            }
            std::memcpy(dst + static_cast<std::size_t>(i) * 2, block, static_cast<std::size_t>(m) * 2);
        }
    } else {
        std::memcpy(dst, src, static_cast<std::size_t>(n) * 4);
    }
}

}  // namespace

void convertForDepth(const Surface& frame, int depth, std::vector<std::uint8_t>& out) {
    const int bpp = bytesPerPixel(depth);
    out.resize(static_cast<std::size_t>(frame.width()) * static_cast<std::size_t>(frame.height()) * bpp);
    if (out.empty()) return;
    convertRectForDepth(frame, frame.bounds(), depth, out.data(), frame.width() * bpp);
}

void convertRectForDepth(const Surface& frame, const Rect& r, int depth, std::uint8_t* out, int pitch) {
    const Rect c = r.intersect(frame.bounds());
    if (c.empty()) return;
    const std::size_t at = static_cast<std::size_t>(c.y) * pitch + static_cast<std::size_t>(c.x) * bytesPerPixel(depth);
    convertRectForDepthInto(frame, c, depth, out + at, pitch);
}

void convertRectForDepthInto(const Surface& frame, const Rect& r, int depth, std::uint8_t* out, int pitch) {
    for (int y = 0; y < r.h; ++y)
        convertRow(frame.row(r.y + y) + r.x, r.w, depth, out + static_cast<std::size_t>(y) * pitch);
}

Pixel quantizeForDepth(Pixel p, int depth) {
    const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    auto widen = [](unsigned v, int bits) {
        v &= (1u << bits) - 1;
        unsigned out = 0;
        for (int shift = 8 - bits; shift > -bits; shift -= bits)
            out |= shift >= 0 ? v << shift : v >> -shift;
        return out & 0xFF;
    };
    if (depth == 8) return rgb(widen(r >> 5, 3), widen(g >> 5, 3), widen(b >> 6, 2));
    if (depth == 16) return rgb(widen(r >> 3, 5), widen(g >> 2, 6), widen(b >> 3, 5));
    return p & 0x00FFFFFFu;
}

void checkDisplayFits(const DisplayInfo& display) {
    if (display.width < kScreenWidth || display.height < kScreenHeight)
        raiseError(kErrInvalidCall, "The display \"" + display.description + "\" cannot show 800 x 600", "Display");
}

}  // namespace qf::ui
