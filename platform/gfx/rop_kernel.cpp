#include "platform/gfx/rop_kernel.h"

#include <algorithm>
#include <cstring>

namespace qf {

namespace {

constexpr Pixel kColourBits = 0x00FFFFFFu;

}  // namespace

RopKernel::RopKernel(std::uint32_t code, Pixel pattern)
    : table_(static_cast<std::uint8_t>(code >> 16)), pattern_(pattern & kColourBits) {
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
    if (s != nullptr) {
        switch (table_) {
            case 0xCC: std::memmove(d, s, static_cast<std::size_t>(n) * sizeof(Pixel)); return;
            case 0x88: for (int i = 0; i < n; ++i) d[i] &= s[i]; return;
            case 0xEE: for (int i = 0; i < n; ++i) d[i] |= s[i]; return;
            case 0x66: for (int i = 0; i < n; ++i) d[i] ^= s[i]; return;
            case 0x33: for (int i = 0; i < n; ++i) d[i] = ~s[i] & kColourBits; return;
            default: break;
        }
    }
    switch (table_) {
        case 0x00: std::fill_n(d, n, Pixel{0}); return;
        case 0xFF: std::fill_n(d, n, kColourBits); return;
        case 0xF0: std::fill_n(d, n, pattern_); return;
        case 0xAA: return;
        case 0x55: for (int i = 0; i < n; ++i) d[i] = ~d[i] & kColourBits; return;
        case 0x5A: for (int i = 0; i < n; ++i) d[i] = (d[i] ^ pattern_) & kColourBits; return;
        default: break;
    }
    if (s != nullptr) {
        for (int i = 0; i < n; ++i) d[i] = apply(s[i], d[i]);
    } else {
        for (int i = 0; i < n; ++i) d[i] = apply(Pixel{0}, d[i]);
    }
}

}  // namespace qf
