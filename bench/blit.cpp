// Raster operations on a full 800 x 600 frame. The budget: a masked blit
// (the mask ANDed in, then the sprite ORed in) runs at least at half the
// speed of a memcpy of the same bytes; compare BM_MaskedBlitOnePass (the
// one-pass maskedBlit) and BM_MaskedBlitTwoCalls (two separate blits, as
// code that paints the two pictures one after the other does) with
// BM_MemcpyFrame.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/gfx/draw.h"
#include "platform/gfx/font.h"
#include "platform/gfx/raster.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr std::int64_t kFrameBytes = std::int64_t{kWidth} * kHeight * sizeof(qf::Pixel);

qf::Surface pattern(qf::Pixel seed) {
    qf::Surface s(kWidth, kHeight);
    qf::Pixel v = seed;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        v = v * 1664525u + 1013904223u;
        s.data()[i] = v & 0xFFFFFF;
    }
    return s;
}

// Runs op(scene, a, b) on full frames of noise and counts one frame of
// bytes per run.
template <class Op>
void onFrames(benchmark::State& state, Op op) {
    const qf::Surface a = pattern(2);
    const qf::Surface b = pattern(3);
    qf::Surface scene = pattern(4);
    for (auto _ : state) {
        op(scene, a, b);
        benchmark::DoNotOptimize(scene.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void BM_MemcpyFrame(benchmark::State& state) {
    onFrames(state, [](qf::Surface& scene, const qf::Surface& a, const qf::Surface&) {
        std::memcpy(scene.data(), a.data(), static_cast<std::size_t>(kFrameBytes));
    });
}
BENCHMARK(BM_MemcpyFrame);

void BM_MaskedBlitOnePass(benchmark::State& state) {
    onFrames(state, [](qf::Surface& scene, const qf::Surface& mask, const qf::Surface& sprite) {
        qf::maskedBlit(scene, 0, 0, mask, sprite, mask.bounds());
    });
}
BENCHMARK(BM_MaskedBlitOnePass);

void BM_MaskedBlitTwoCalls(benchmark::State& state) {
    onFrames(state, [](qf::Surface& scene, const qf::Surface& mask, const qf::Surface& sprite) {
        qf::blit(scene, 0, 0, mask, mask.bounds(), qf::rop::kSrcAnd);
        qf::blit(scene, 0, 0, sprite, sprite.bounds(), qf::rop::kSrcPaint);
    });
}
BENCHMARK(BM_MaskedBlitTwoCalls);

// An operation without a fast path, through the general kernel.
void BM_GeneralRopFrame(benchmark::State& state) {
    onFrames(state, [](qf::Surface& scene, const qf::Surface& a, const qf::Surface&) {
        qf::blit(scene, 0, 0, a, a.bounds(), qf::rop::kPatPaint, nullptr, 0x336699);
    });
}
BENCHMARK(BM_GeneralRopFrame);

// An object picture stretched into its slot on the scene, as objects are drawn.
void BM_StretchedObject(benchmark::State& state) {
    const qf::Surface picture = pattern(7);
    qf::Surface scene(700, 500);
    const qf::Rect src{0, 0, 180, 240};
    const qf::Rect slot{100, 80, 200, 260};
    for (auto _ : state) {
        qf::stretchBlit(scene, slot, picture, src, qf::rop::kSrcAnd);
        qf::stretchBlit(scene, slot, picture, src, qf::rop::kSrcPaint);
        benchmark::DoNotOptimize(scene.data());
    }
}
BENCHMARK(BM_StretchedObject);

void BM_DrawTextLine(benchmark::State& state) {
    const auto font = qf::Font::get({"Arial", 11.25, true});
    qf::Surface s(700, 50);
    for (auto _ : state) {
        font->draw(s, 10, 15, "Klik op deze knop om de waardes van enkele variabelen te krijgen", 0xC0C0C0);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_DrawTextLine);

}  // namespace
