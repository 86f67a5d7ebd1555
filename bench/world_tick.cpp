// The game window at play on the sample part DEEL1 that the build made
// (build/game): the engine starts in-process on the virtual clock with the
// headless backend and "-NEWGAME", and runs its start screen; then the
// screen of DEEL1 with the most animated objects is shown.
//
// BM_MainTick: one main tick (timed objects, the walking player composed
// over the scene, the info line fading) with the screen composed and
// presented. Goal: under 100 us of CPU on average, so that "-HIGHRATE"
// (a tick every 2 ms) uses under 5 % of a core.
// BM_DrawScreen against BM_CopyScreenBytes: the whole 700 x 500 scene drawn
// afresh (its background, then every visible object with its mask) against
// a memcpy of the scene's bytes. Goal: at least a quarter of memcpy's speed.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/running_part.h"
#include "world/effects_speech.h"
#include "world/frm_game.h"
#include "world/object_lookups.h"
#include "world/player_animation.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace {

// DEEL1 running in-process, its busiest screen shown.
struct RunningLevel : qf::bench::RunningPart {
    RunningLevel() : RunningPart(false, "") {}
};

RunningLevel& level() {
    static RunningLevel l;
    return l;
}

// Keeps the player walking across the scene.
void keepWalking() {
    if (qf::PlayerAnimType == 0 && qf::WalkTargetX != 0) return;
    qf::WalkTargetX = qf::frmGame.picPlayer.left() < 300 ? 560 : 40;
    qf::PlayerAnimation(0, qf::WalkTargetX < qf::frmGame.picPlayer.left() ? qf::kTrue : 0, 0, -1);
}

void BM_MainTick(benchmark::State& state) {
    RunningLevel& l = level();
    if (!l.problem.empty()) {
        state.SkipWithError(l.problem.c_str());
        return;
    }
    const char* texts[] = {"Straatlantaarn", "Klik op deze knop voor het Spelmenu"};
    int n = 0;
    for (auto _ : state) {
        keepWalking();
        if (++n % 12 == 0) qf::SetInfoText(texts[(n / 12) % 2]);
        qf::frmGame.tmrMSecs_Timer();
        l.app->presentNow();
        benchmark::DoNotOptimize(l.backend->lastFrame().data());
    }
}
BENCHMARK(BM_MainTick)->Unit(benchmark::kMicrosecond);

void BM_DrawScreen(benchmark::State& state) {
    RunningLevel& l = level();
    if (!l.problem.empty()) {
        state.SkipWithError(l.problem.c_str());
        return;
    }
    qf::ui::PictureBox& scene = qf::frmGame.picScreen;
    const qf::ui::Picture background = scene.picture();
    int drawn = 0;
    for (auto _ : state) {
        scene.setPicture(background);
        drawn = 0;
        for (int i = 0; i < qf::CurrentScreen.Objects; ++i) {
            const qf::ObjectRecord& o = qf::objectAt(qf::slotObjectIndex(i));
            if (o.IsRect != 0 || o.Visible == 0) continue;
            qf::DrawObject(i, o.ImageNum);
            ++drawn;
        }
        benchmark::DoNotOptimize(scene.shownSurface());
    }
    state.counters["objects"] = drawn;
}
BENCHMARK(BM_DrawScreen)->Unit(benchmark::kMicrosecond);

void BM_CopyScreenBytes(benchmark::State& state) {
    std::vector<std::uint32_t> from(700 * 500, 0x204060), to(700 * 500);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyScreenBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
