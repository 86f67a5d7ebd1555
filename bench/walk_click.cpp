// A click that raises an object, walks the player across the scene and
// activates the object on arrival, on the busiest screen of the sample part
// DEEL1 that the build made (build/game; without it the tests' small part
// stands in). The engine starts in-process on the virtual clock with the
// headless backend and "-NEWGAME"; then the screen with the most animated
// objects is shown, and the object under the slot farthest from the
// player's side is made a walk-to object (RaiseAction 1, WalkTo 1, no
// action, not taken).
//
// BM_WalkClick: one main tick during such a walk, with the screen composed
// and presented; when the walk has arrived and the object is activated, the
// player goes back to the other side (outside the timing) and the next
// click is made (inside it). Goal: under 100 us of CPU a tick on average.
// Nothing in the measured work waits (the tick and the chain of this object
// neither sleep nor yield), so the virtual clock hides no spinning wait.
// Counters: ticks per walk, and activations done.
//
// BM_WalkUnderXvfb: the real QFEngine on a real X server (Xvfb, SDL's X11
// driver, the dummy sound driver; full screen at 16 bits, as the sample
// installation is set up), the start screen of DEEL1 reached with
// "-NEWGAME" as bench/idle_level.cpp reaches it. Once the level has started
// and two more seconds have passed, the program's CPU time (user and
// system, from /proc) is read over a minute ($QF_IDLE_SECONDS) of standing
// still and then over as long a walk: floor clicks every 0.62 s, by turns
// near the left and the right edge of the square, each a walk of about
// 0.6 s. Goal: the walk under 4 % of a core. Counters: idle_cpu_percent,
// walk_cpu_percent. Needs Xvfb and xdotool.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/running_part.h"
#include "tests/support/sample_install.h"
#include "tests/support/x_screen.h"
#include "world/frm_game.h"
#include "world/object_lookups.h"
#include "world/player_animation.h"
#include "world/world_state.h"

namespace {

struct Walking : qf::bench::RunningPart {
    // The click's point on the scene, the object it raises, and the left
    // edge the player starts each walk from.
    float clickX = 0, clickY = 0;
    std::int32_t target = -1;
    float startLeft = 0;

    Walking() : RunningPart(true, "-NOSOUND") {
        if (problem.empty()) chooseTarget();
    }

    // The slot whose middle lies farthest from the scene's middle, clicked
    // at its middle; the player starts on the other side.
    void chooseTarget() {
        float farthest = -1;
        for (int s = 0; s < qf::CurrentScreen.Objects; ++s) {
            const auto i = static_cast<std::size_t>(s);
            const float x = static_cast<float>(qf::CurrentScreen.ObjectX[i]) + qf::CurrentScreen.ObjectWidth[i] / 2.0f;
            const float y = static_cast<float>(qf::CurrentScreen.ObjectY[i]) + qf::CurrentScreen.ObjectHeight[i] / 2.0f;
            const float distance = x > 350 ? x - 350 : 350 - x;
            if (qf::objectAt(qf::slotObjectIndex(s)).Visible != 1 || distance <= farthest) continue;
            if (x < 0 || x >= 700 || y < 0 || y >= 500) continue;
            farthest = distance;
            clickX = x;
            clickY = y;
        }
        const std::int32_t slot = qf::frmGame.GetPointedObject(clickX, clickY);
        if (slot < 0) {
            problem = "no object to click on the busiest screen";
            return;
        }
        target = qf::slotObjectIndex(slot);
        qf::ObjectRecord& o = qf::objectAt(target);
        o.Enabled = 1;
        o.RaiseAction = 1;
        o.RaiseDatas = 0;
        o.RaiseDelay = 0;
        o.WalkTo = 1;
        o.WalkInFront = 0;
        o.Action = 0;
        o.Effect = 0;
        o.ActivateObject = -1;
        o.ActivateTimedObject = -1;
        o.NoAddToInventory = 1;
        startLeft = clickX > 350 ? 20.0f : static_cast<float>(680 - qf::PlayerWidth);
    }

    // The player back where the walks start, and the click.
    void click() {
        qf::frmGame.picPlayer.setLeft(startLeft);
        qf::WalkTargetX = 0;
        qf::PlayerAnimation(2, 0, 0, -1);
        qf::frmGame.picScreen_MouseDown(1, 0, clickX, clickY);
    }
};

Walking& walking() {
    static Walking w;
    return w;
}

void BM_WalkClick(benchmark::State& state) {
    Walking& w = walking();
    if (!w.problem.empty()) {
        state.SkipWithError(w.problem.c_str());
        return;
    }
    long ticks = 0;
    long walks = 0;
    bool walkingNow = false;
    for (auto _ : state) {
        if (!walkingNow) {
            state.PauseTiming();
            qf::frmGame.picPlayer.setLeft(w.startLeft);
            state.ResumeTiming();
            w.click();
            walkingNow = true;
        }
        qf::frmGame.tmrMSecs_Timer();
        w.app->presentNow();
        benchmark::DoNotOptimize(w.backend->lastFrame().data());
        ++ticks;
        if (qf::WalkTargetX == 0 && qf::PendingEventType == 0) {
            walkingNow = false;
            ++walks;
        }
    }
    state.counters["ticks_per_walk"] = walks > 0 ? static_cast<double>(ticks) / static_cast<double>(walks) : 0;
    state.counters["walks"] = static_cast<double>(walks);
}
BENCHMARK(BM_WalkClick)->Unit(benchmark::kMicrosecond);

// Once the level started: the clock ticks of CPU time standing still and
// walking, and the ticks a second. The 800 x 600 screen stands at (112, 84)
// of the 1024 x 768 display, the scene at (50, 50) of the screen.
std::string walkScript(double seconds) {
    return qf::test::newGameScript(qf::bench::standingStillLines(seconds) + R"sh(
clicks=$(awk -v s=)sh" + std::to_string(seconds) + R"sh( 'BEGIN { print int(s / 0.62 + 0.5) }')
before=$(cpu)
i=0
while [ $i -lt $clicks ]; do
    if [ $((i % 2)) -eq 0 ]; then x=222; else x=762; fi
    xdotool mousemove $x 619 click 1
    sleep 0.62
    i=$((i + 1))
done
walk=$(($(cpu) - before))
echo "cpu $idle $walk $(getconf CLK_TCK)"
)sh");
}

void BM_WalkUnderXvfb(benchmark::State& state) {
    if (!qf::bench::samplePartUnderXvfb(state)) return;
    qf::test::SampleInstall sample({"DATA", "DEEL1"});
    const double seconds = qf::bench::idleSeconds();
    for (auto _ : state) {
        // The ticks standing still, walking, and the ticks a second.
        const std::vector<double> cpu = qf::bench::cpuNumbersUnderXvfb(state, sample, "walk", walkScript(seconds), 3);
        if (cpu.empty()) return;
        state.SetIterationTime(2 * seconds);
        state.counters["idle_cpu_percent"] = 100.0 * cpu[0] / cpu[2] / seconds;
        state.counters["walk_cpu_percent"] = 100.0 * cpu[1] / cpu[2] / seconds;
    }
}
BENCHMARK(BM_WalkUnderXvfb)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
