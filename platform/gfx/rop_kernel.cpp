/*
 * Applies raster operations to rows of pixels. The constructor folds the code's truth-table byte
 * and the brush into four minterm masks. The row form of apply either takes a fast path for a
 * common table byte or evaluates those masks, eight pixels per loop as two Quad vectors with a
 * single-pixel tail. maskThenPaint and figureOnto are fixed mask-and-sprite composites; figureOnto
 * splits each row into spans by how far mask and sprite reach and writes each span through
 * writeRow, collecting the bits that changed.
 */
#include "platform/gfx/rop_kernel.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace qf {

namespace {

// The low 24 bits; NOT results are masked with it so the top byte stays 0.
constexpr Pixel kColourBits = 0x00FFFFFFu;

// Four pixels at a time (the compiler's vector extension, which every
// x86-64 and ARM64 target maps to SIMD registers). The operations are
// written once as generic lambdas and applied to vectors and to the
// remaining single pixels alike.
using Quad = std::uint32_t __attribute__((vector_size(16)));

// Copied through memcpy because rows carry no 16-byte alignment, and a cast pointer would break
// aliasing rules.
inline Quad load(const Pixel* p) {
    Quad v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store(Pixel* p, Quad v) { std::memcpy(p, &v, sizeof v); }

template <class Op>
void withSource(Pixel* __restrict d, const Pixel* __restrict s, int n, Op op) {
    int i = 0;
    // Eight pixels per pass, then single pixels for the remainder: with n = 13, the loop covers 0
    // to 7 and the tail 8 to 12.
    for (; i + 8 <= n; i += 8) {
        const Quad a = op(load(s + i), load(d + i));
        const Quad b = op(load(s + i + 4), load(d + i + 4));
        store(d + i, a);
        store(d + i + 4, b);
    }
    for (; i < n; ++i) d[i] = op(s[i], d[i]);
}

template <class Op>
void destinationOnly(Pixel* __restrict d, int n, Op op) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const Quad a = op(load(d + i));
        const Quad b = op(load(d + i + 4));
        store(d + i, a);
        store(d + i + 4, b);
    }
    for (; i < n; ++i) d[i] = op(d[i]);
}

// The pixels of a row at i: four at a time or one.
template <class T>
T at(const Pixel* p, int i) {
    if constexpr (std::is_same_v<T, Pixel>) {
        return p[i];
    } else {
        return load(p + i);
    }
}

// d[i] = op(i) for i from `from` to `to`, op called with a Quad or a Pixel
// to say which it gives; returns the bits in which any pixel changed.
template <class Op>
Pixel writeRow(Pixel* d, int from, int to, Op op) {
    // Ranges are handled as eight, then four, then singles: with from = 3 and to = 18, the loop
    // covers 3 to 10, the four-pixel step covers 11 to 14, and the tail covers 15 to 17. If from
    // >= to, nothing is written.
    Quad changed{};
    int i = from;
    for (; i + 8 <= to; i += 8) {
        const Quad a = op(i, Quad{}), b = op(i + 4, Quad{});
        changed |= (a ^ load(d + i)) | (b ^ load(d + i + 4));
        store(d + i, a);
        store(d + i + 4, b);
    }
    if (i + 4 <= to) {
        const Quad a = op(i, Quad{});
        changed |= a ^ load(d + i);
        store(d + i, a);
        i += 4;
    }
    // Folds the four lanes into one pixel of changed bits before the scalar tail adds its own.
    Pixel rest = changed[0] | changed[1] | changed[2] | changed[3];
    for (; i < to; ++i) {
        const Pixel v = op(i, Pixel{});
        rest |= v ^ d[i];
        d[i] = v;
    }
    return rest;
}

}  // namespace

void RopKernel::maskThenPaint(Pixel* __restrict d, const Pixel* __restrict mask, const Pixel* __restrict sprite,
                              int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const Quad a = (load(d + i) & load(mask + i)) | load(sprite + i);
        const Quad b = (load(d + i + 4) & load(mask + i + 4)) | load(sprite + i + 4);
        store(d + i, a);
        store(d + i + 4, b);
    }
    for (; i < n; ++i) d[i] = (d[i] & mask[i]) | sprite[i];
}

bool RopKernel::figureOnto(Pixel* d, const Pixel* b, const Pixel* mask, int masked, const Pixel* sprite, int painted,
                           const Pixel* cover, int n) {
    // Mask and sprite both apply up to `both`. Past it, only the longer of the two still reaches,
    // so of the two later writeRow calls at most one has a non-empty range.
    const int both = std::min(masked, painted);
    Pixel changed = 0;
    if (cover != nullptr) {
        // Behind the cover's black: the mask lets the background through,
        // the sprite is blacked out.
        auto hole = [=](int i, auto t) {
            using T = decltype(t);
            // NOT C is limited to the colour bits, so that a cover's top byte does not spread into
            // the result.
            return at<T>(mask, i) | (~at<T>(cover, i) & kColourBits);
        };
        auto paint = [=](int i, auto t) {
            using T = decltype(t);
            return at<T>(sprite, i) & at<T>(cover, i);
        };
        changed |= writeRow(d, 0, both, [&](int i, auto t) {
            using T = decltype(t);
            return (at<T>(b, i) & hole(i, t)) | paint(i, t);
        });
        changed |= writeRow(d, both, masked, [&](int i, auto t) { return at<decltype(t)>(b, i) & hole(i, t); });
        changed |= writeRow(d, both, painted, [&](int i, auto t) { return at<decltype(t)>(b, i) | paint(i, t); });
    } else {
        changed |= writeRow(d, 0, both, [=](int i, auto t) {
            using T = decltype(t);
            return (at<T>(b, i) & at<T>(mask, i)) | at<T>(sprite, i);
        });
        changed |= writeRow(d, both, masked, [=](int i, auto t) {
            using T = decltype(t);
            return at<T>(b, i) & at<T>(mask, i);
        });
        changed |= writeRow(d, both, painted, [=](int i, auto t) {
            using T = decltype(t);
            return at<T>(b, i) | at<T>(sprite, i);
        });
    }
    // Columns beyond both reaches take the background unchanged.
    changed |= writeRow(d, std::max(masked, painted), n, [=](int i, auto t) { return at<decltype(t)>(b, i); });
    return changed != 0;
}

RopKernel::RopKernel(std::uint32_t code, Pixel pattern)
    : table_(static_cast<std::uint8_t>(code >> 16)), pattern_(pattern & kColourBits) {
    // Spreads truth-table bit m over a whole pixel. mix takes bit 4 + sd where the pattern bit is
    // 1 and bit sd where it is 0, following index pattern*4 + source*2 + destination. For 0xCC,
    // bits 7, 3, 6 and 2 are set, so sd_ and sNd_ are all ones, the others 0, and the result is
    // the source.
    auto bit = [this](int m) -> Pixel { return ((table_ >> m) & 1u) ? ~Pixel{0} : Pixel{0}; };
    auto mix = [&](int sd) { return (bit(4 + sd) & pattern_) | (bit(sd) & ~pattern_); };
    sd_ = mix(3);
    sNd_ = mix(2);
    nSd_ = mix(1);
    nSnD_ = mix(0);
}

Pixel RopKernel::apply(Pixel s, Pixel d) const {
    return ((sd_ & s & d) | (sNd_ & s & ~d) | (nSd_ & ~s & d) | (nSnD_ & ~s & ~d)) & kColourBits;
}

void RopKernel::apply(Pixel* d, const Pixel* s, int n) const {
    // The source fast paths are taken only with a source row; with a null s, these codes fall
    // through to the general form with a black source.
    if (s != nullptr) {
        switch (table_) {
            case 0xCC: std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(Pixel)); return;
            case 0x88: withSource(d, s, n, [](auto a, auto b) { return a & b; }); return;
            case 0xEE: withSource(d, s, n, [](auto a, auto b) { return a | b; }); return;
            case 0x66: withSource(d, s, n, [](auto a, auto b) { return a ^ b; }); return;
            case 0x33: withSource(d, s, n, [](auto a, auto) { return ~a & kColourBits; }); return;
            default: break;
        }
    }
    switch (table_) {
        case 0x00: std::fill_n(d, n, Pixel{0}); return;
        case 0xFF: std::fill_n(d, n, kColourBits); return;
        case 0xF0: std::fill_n(d, n, pattern_); return;
        // 0xAA is the destination itself, so the row is left as it is.
        case 0xAA: return;
        case 0x55: destinationOnly(d, n, [](auto a) { return ~a & kColourBits; }); return;
        case 0x5A: destinationOnly(d, n, [p = pattern_](auto a) { return (a ^ p) & kColourBits; }); return;
        default: break;
    }
    const Pixel k3 = sd_, k2 = sNd_, k1 = nSd_, k0 = nSnD_;
    auto general = [=](auto a, auto b) {
        return ((k3 & a & b) | (k2 & a & ~b) | (k1 & ~a & b) | (k0 & ~a & ~b)) & kColourBits;
    };
    if (s != nullptr) {
        withSource(d, s, n, general);
    } else {
        // A value-initialised Pixel or Quad is zero, so the general form sees a black source.
        destinationOnly(d, n, [&](auto b) { return general(decltype(b){} , b); });
    }
}

}  // namespace qf
