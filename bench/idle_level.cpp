// The engine sitting still at the start screen of the sample part DEEL1
// for a minute ($QF_IDLE_SECONDS to change), on the real clock. Goal: under 2 % of a core (the
// benchmarks' "cpu_percent" counter). Each takes a minute and a half.
//
// BM_IdleLevelCpu: the real QFEngine on a real X server. A script runs the
// program under Xvfb (SDL's X11 driver, the dummy sound driver) with
// "-NEWGAME", skips the intro strip with Esc, and once the log says the
// level started and two more seconds have
// passed, reads the program's CPU time (user and system, from /proc) at the
// start and the end of 60 s. It counts what SDL and the X libraries spend
// presenting the frames; needs Xvfb and xdotool. Run once for each way to
// the window in one go: the window surface (the program's own choice on
// X11) and the two renderers that SDL_RENDER_DRIVER can ask for instead
// (OpenGL, software on Xvfb; they show the same pixels).
// BM_IdleLevelCpuInProcess: the engine in this process with the headless
// backend (frames converted as for the screen, nothing shown) on the real
// clock, the intro skipped the same way: the process's CPU time over 60 s
// of the event loop.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "bench/bench_support.h"
#include "core/engine_main.h"
#include "core/startup.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "platform/ui/backend/headless_backend.h"
#include "platform/ui/clock.h"
#include "platform/ui/input.h"
#include "tests/support/game_folder.h"
#include "tests/support/sample_install.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"
#include "world/world_state.h"

namespace {

// Once the level started: the clock ticks of CPU time of the idle time and
// the ticks a second.
std::string idleScript(double seconds) {
    return qf::test::newGameScript(qf::bench::standingStillLines(seconds) +
                                   "echo \"cpu $idle $(getconf CLK_TCK)\"\n");
}

void BM_IdleLevelCpu(benchmark::State& state, const char* renderer) {
    if (!qf::bench::samplePartUnderXvfb(state)) return;
    qf::test::SampleInstall sample({"DATA", "DEEL1"});
    const double seconds = qf::bench::idleSeconds();
    const qf::test::ScopedEnv askedRenderer("SDL_RENDER_DRIVER", *renderer ? std::optional<std::string>(renderer)
                                                                           : std::nullopt);
    for (auto _ : state) {
        // The ticks standing still, and the ticks a second.
        const std::vector<double> cpu = qf::bench::cpuNumbersUnderXvfb(state, sample, "idle", idleScript(seconds), 2);
        if (cpu.empty()) return;
        state.SetIterationTime(seconds);
        state.counters["cpu_percent"] = 100.0 * cpu[0] / cpu[1] / seconds;
    }
}
BENCHMARK_CAPTURE(BM_IdleLevelCpu, window_surface, "")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleLevelCpu, opengl_renderer, "opengl")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleLevelCpu, software_renderer, "software")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

double processCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// Esc every 200 ms until a level runs: it ends the intro strip.
void skipIntro(qf::ui::Application& app) {
    app.schedule(200, [&app] {
        if (qf::GameRunning != 0) return;
        qf::ui::InputEvent esc;
        esc.type = qf::ui::InputEvent::Type::KeyDown;
        esc.keyCode = qf::ui::key::kEscape;
        app.postInput(esc);
        esc.type = qf::ui::InputEvent::Type::KeyUp;
        app.postInput(esc);
        skipIntro(app);
    });
}

void BM_IdleLevelCpuInProcess(benchmark::State& state) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(qf::bench::sampleGame() / "DEEL1")) {
        state.SkipWithError("no sample part DEEL1 in build/game");
        return;
    }
    qf::bench::BenchFolders folders;
    fs::copy(qf::bench::sampleGame(), folders.game, fs::copy_options::recursive);
    qf::test::registerGame(folders.game, folders.dir.path("install"));
    auto headless = std::make_unique<qf::ui::HeadlessBackend>();
    headless->setWantsFrames(true);
    auto app = std::make_unique<qf::ui::Application>(std::make_unique<qf::ui::RealClock>(), std::move(headless),
                                                     "QFEngine");
    app->setAutoAnswerMessageBoxes(true);
    qf::PrepareEngineRun("-QFLOADER -NEWGAME", folders.game);
    skipIntro(*app);
    try {
        app->guarded([] { qf::EngineStartup(); });
    } catch (const qf::ProgramEnd&) {
        state.SkipWithError("start-up ended the program");
        return;
    }
    if (qf::GameRunning == 0) {
        state.SkipWithError("no level runs after -NEWGAME");
        return;
    }
    app->waitUntil(app->clock().nowMs() + 2000);
    const double seconds = qf::bench::idleSeconds();
    for (auto _ : state) {
        const double before = processCpuSeconds();
        app->waitUntil(app->clock().nowMs() + static_cast<std::int64_t>(seconds * 1000));
        state.SetIterationTime(seconds);
        state.counters["cpu_percent"] = 100.0 * (processCpuSeconds() - before) / seconds;
    }
}
BENCHMARK(BM_IdleLevelCpuInProcess)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
