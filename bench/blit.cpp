// Raster operations on a full 800 x 600 frame. The budget: a masked blit
// (the mask ANDed in, then the sprite ORed in) runs at least at half the
// speed of a memcpy of the same bytes; compare BM_MaskedBlitOnePass (the
// one-pass maskedBlit) and BM_MaskedBlitTwoCalls (two separate blits, as
// code that paints the two pictures one after the other does) with
// BM_MemcpyFrame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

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

void BM_MemcpyFrame(benchmark::State& state) {
    const qf::Surface src = pattern(1);
    qf::Surface dst(kWidth, kHeight);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), static_cast<std::size_t>(kFrameBytes));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_MemcpyFrame);

void BM_MaskedBlitOnePass(benchmark::State& state) {
    const qf::Surface mask = pattern(2);
    const qf::Surface sprite = pattern(3);
    qf::Surface scene = pattern(4);
    for (auto _ : state) {
        qf::maskedBlit(scene, 0, 0, mask, sprite, mask.bounds());
        benchmark::DoNotOptimize(scene.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_MaskedBlitOnePass);

void BM_MaskedBlitTwoCalls(benchmark::State& state) {
    const qf::Surface mask = pattern(2);
    const qf::Surface sprite = pattern(3);
    qf::Surface scene = pattern(4);
    for (auto _ : state) {
        qf::blit(scene, 0, 0, mask, mask.bounds(), qf::rop::kSrcAnd);
        qf::blit(scene, 0, 0, sprite, sprite.bounds(), qf::rop::kSrcPaint);
        benchmark::DoNotOptimize(scene.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_MaskedBlitTwoCalls);

// An operation without a fast path, through the general kernel.
void BM_GeneralRopFrame(benchmark::State& state) {
    const qf::Surface src = pattern(5);
    qf::Surface dst = pattern(6);
    for (auto _ : state) {
        qf::blit(dst, 0, 0, src, src.bounds(), qf::rop::kPatPaint, nullptr, 0x336699);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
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
