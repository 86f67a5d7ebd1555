// One frame presented through the SDL backend on SDL's dummy video driver
// (a 1024 x 768 display, full screen at 16 bits): the CPU time our side of
// presenting takes for a change of a given size, through the window surface
// (the backend's own choice) and through SDL's software renderer (what
// SDL_RENDER_DRIVER=software gives). The dummy driver shows nothing, so
// what the window system does with the pixels is not counted here;
// bench/idle_level.cpp measures the whole program on a real X server.
//
// Areas: an animated object of 56 x 56, the player of 110 x 265, the whole
// screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/ui/backend/sdl_backend.h"

namespace {

using namespace qf::ui;

const qf::Rect kAreas[] = {{508, 226, 56, 56}, {220, 241, 110, 265}, {0, 0, 800, 600}};

void BM_PresentChange(benchmark::State& state) {
    const bool renderer = state.range(0) != 0;
    const qf::Rect area = kAreas[state.range(1)];
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (renderer) {
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
    } else {
        ::unsetenv("SDL_RENDER_DRIVER");
    }
    SdlBackend backend("Present");
    backend.setMode({true, 0, 16});
    qf::Surface frame(kScreenWidth, kScreenHeight, 0x336699);
    backend.present(frame, {});
    const std::vector<qf::Rect> changed{area};
    std::uint32_t k = 0;
    for (auto _ : state) {
        frame.fillRect(area, (++k * 0x10204) & 0xFFFFFF);
        backend.present(frame, changed);
    }
    ::unsetenv("SDL_RENDER_DRIVER");
    state.SetLabel(renderer ? "software renderer" : "window surface");
    state.SetItemsProcessed(state.iterations() * area.w * area.h);
}
BENCHMARK(BM_PresentChange)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace
