#include "platform/ui/display.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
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

// Eight pixels at a time: two vectors of four 32-bit pixels in, one of
// eight 16-bit pixels out (the compiler's vector extension, SIMD registers
// on every x86-64 and ARM64 target).
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
using Halves8 = std::uint16_t __attribute__((vector_size(16)));

// RRRRRGGG GGGBBBBB of pixels 0x00RRGGBB, each in the low half of its lane
// (the even 16-bit lanes: the targets are little-endian).
static_assert(std::endian::native == std::endian::little);
template <class T>
T rgb565(T p) {
    return ((p >> 8) & 0xF800u) | ((p >> 5) & 0x07E0u) | ((p >> 3) & 0x001Fu);
}

// One row of pixels in a depth's format. (The 8-bit loop is simple enough
// for the compiler to vectorise; GCC does so only when asked.)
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
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            Pixels4 a, b;
            std::memcpy(&a, src + i, sizeof a);
            std::memcpy(&b, src + i + 4, sizeof b);
            const Halves8 low = __builtin_shufflevector(reinterpret_cast<Halves8>(rgb565(a)),
                                                        reinterpret_cast<Halves8>(rgb565(b)), 0, 2, 4, 6, 8, 10, 12, 14);
            std::memcpy(dst + static_cast<std::size_t>(i) * 2, &low, sizeof low);
        }
        for (; i < n; ++i) {
            const auto v = static_cast<std::uint16_t>(rgb565(src[i]));
            std::memcpy(dst + static_cast<std::size_t>(i) * 2, &v, sizeof v);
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

namespace {

// A channel of `bits` bits widened to 8 as the window system does it.
template <int Bits>
constexpr std::array<std::uint8_t, (1 << Bits)> widenTable() {
    std::array<std::uint8_t, (1 << Bits)> t{};
    for (unsigned v = 0; v < t.size(); ++v) t[v] = static_cast<std::uint8_t>(v * 255 / ((1u << Bits) - 1));
    return t;
}

constexpr auto kWiden2 = widenTable<2>();
constexpr auto kWiden3 = widenTable<3>();

inline Pixel shownAt8Bits(Pixel p) {
    return (Pixel{kWiden3[(p >> 21) & 7]} << 16) | (Pixel{kWiden3[(p >> 13) & 7]} << 8) | kWiden2[(p >> 6) & 3];
}

// At 16 bits the same in shifts and adds, so that four pixels go at once
// (T is a Pixel or Pixels4). Five bits v: v * 255 / 31 rounded down is
// 8v + (7v + (7v >> 5) + 1) >> 5. Green's six bits, its upper three u and
// lower three l widened apart as parts of six bits and added: 32u +
// (3u >> 3) + 4l. (Both hold for every value: the tests compare all 65536
// colours with the division.)
template <class T>
T widen5(T v) {
    const T seven = (v << 3) - v;
    return (v << 3) + ((seven + (seven >> 5) + 1) >> 5);
}

template <class T>
T widenGreen6(T v) {
    const T upper = v >> 3;
    return (upper << 5) + (((upper << 1) + upper) >> 3) + ((v & 7) << 2);
}

template <class T>
T shownAt16Bits(T p) {
    return (widen5((p >> 19) & 31) << 16) | (widenGreen6((p >> 10) & 63) << 8) | widen5((p >> 3) & 31);
}

// dst[i] = op(src[i]) over a row, four pixels at a time.
template <class Op>
void eachPixel(const Pixel* src, std::uint32_t* dst, int n, Op op) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Pixels4 v;
        std::memcpy(&v, src + i, sizeof v);
        v = op(v);
        std::memcpy(dst + i, &v, sizeof v);
    }
    for (; i < n; ++i) dst[i] = op(src[i]);
}

// The virtual coordinate under the centre of output pixel `o` (counted from
// the viewport's edge) of a viewport `size` pixels wide showing `virtualSize`.
inline int sampleOf(int o, int size, int virtualSize) {
    return static_cast<int>((2 * static_cast<std::int64_t>(o) + 1) * virtualSize / (2 * static_cast<std::int64_t>(size)));
}

// The first output pixel (from the viewport's edge) whose centre lies at or
// beyond virtual coordinate v: the least o with (2o + 1) * virtualSize >=
// 2 * v * size.
inline int firstOutputOf(int v, int size, int virtualSize) {
    const std::int64_t num = 2 * static_cast<std::int64_t>(v) * size - virtualSize;
    const std::int64_t den = 2 * static_cast<std::int64_t>(virtualSize);
    const std::int64_t o = num <= 0 ? 0 : (num + den - 1) / den;
    return static_cast<int>(std::min<std::int64_t>(o, size));
}

}  // namespace

Pixel quantizeForDepth(Pixel p, int depth) {
    if (depth == 8) return shownAt8Bits(p);
    if (depth == 16) return shownAt16Bits(p);
    return p & 0x00FFFFFFu;
}

void quantizeRectForDepthInto(const Surface& frame, const Rect& r, int depth, std::uint32_t* out, int pitch) {
    for (int y = 0; y < r.h; ++y) {
        const Pixel* src = frame.row(r.y + y) + r.x;
        auto* dst = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) + static_cast<std::ptrdiff_t>(y) * pitch);
        if (depth == 8) {
            for (int i = 0; i < r.w; ++i) dst[i] = shownAt8Bits(src[i]);
        } else if (depth == 16) {
            eachPixel(src, dst, r.w, [](auto p) { return shownAt16Bits(p); });
        } else {
            eachPixel(src, dst, r.w, [](auto p) { return p & 0x00FFFFFFu; });
        }
    }
}

Rect outputRectOf(const Viewport& vp, const Rect& virtualRect) {
    if (vp.w <= 0 || vp.h <= 0) return {};
    const Rect v = virtualRect.intersect({0, 0, kScreenWidth, kScreenHeight});
    if (v.empty()) return {};
    const int x0 = firstOutputOf(v.x, vp.w, kScreenWidth), x1 = firstOutputOf(v.x + v.w, vp.w, kScreenWidth);
    const int y0 = firstOutputOf(v.y, vp.h, kScreenHeight), y1 = firstOutputOf(v.y + v.h, vp.h, kScreenHeight);
    return {vp.x + x0, vp.y + y0, x1 - x0, y1 - y0};
}

void scaleToOutput(const Surface& screen, int depth, const Viewport& vp, const Rect& outputRect, std::uint32_t* out,
                   int pitch) {
    const Rect o = outputRect.intersect({vp.x, vp.y, vp.w, vp.h});
    if (o.empty() || screen.width() != kScreenWidth || screen.height() != kScreenHeight) return;
    auto outRow = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) + static_cast<std::ptrdiff_t>(y) * pitch) + o.x;
    };
    if (vp.w == kScreenWidth && vp.h == kScreenHeight) {
        quantizeRectForDepthInto(screen, {o.x - vp.x, o.y - vp.y, o.w, o.h}, depth, outRow(o.y), pitch);
        return;
    }
    // The virtual columns the rectangle shows; each virtual row is turned
    // into the depth's colours once, into `shown`, and spread from there.
    std::vector<int> column(static_cast<std::size_t>(o.w));
    for (int i = 0; i < o.w; ++i) column[static_cast<std::size_t>(i)] = sampleOf(o.x + i - vp.x, vp.w, kScreenWidth);
    const int first = column.front(), last = column.back();
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(last - first + 1));
    int lastSource = -1;
    for (int y = o.y; y < o.y + o.h; ++y) {
        const int source = sampleOf(y - vp.y, vp.h, kScreenHeight);
        std::uint32_t* dst = outRow(y);
        if (source == lastSource) {
            // The same virtual row again: a copy of the row above.
            std::memcpy(dst, outRow(y - 1), static_cast<std::size_t>(o.w) * 4);
            continue;
        }
        quantizeRectForDepthInto(screen, {first, source, last - first + 1, 1}, depth, shown.data(), 0);
        for (int i = 0; i < o.w; ++i) dst[i] = shown[static_cast<std::size_t>(column[static_cast<std::size_t>(i)] - first)];
        lastSource = source;
    }
}

void checkDisplayFits(const DisplayInfo& display) {
    if (display.width < kScreenWidth || display.height < kScreenHeight)
        raiseError(kErrInvalidCall, "The display \"" + display.description + "\" cannot show 800 x 600", "Display");
}

}  // namespace qf::ui
