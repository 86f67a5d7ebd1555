// CPU time of the engine's start-up, from EngineStartup's first step until
// the title screen is up, on the sample game that the build made
// (build/game; without it, on the tests' small game folder). The window
// system runs on
// its virtual clock, so the waits the game asks for (the logo's pause of
// 0.6 s) cost no real time, only the yields they make. Goal: under 0.3 s
// of CPU time (the benchmark's CPU column).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/engine_main.h"
#include "core/startup.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "platform/ui/backend/headless_backend.h"
#include "platform/ui/clock.h"
#include "tests/support/game_folder.h"

namespace {

namespace fs = std::filesystem;

// A game folder with its installation and settings in a temporary folder,
// made once and removed at exit.
struct Fixture : qf::bench::BenchFolders {
    Fixture() {
        const fs::path sample = qf::bench::sampleGame() / "DATA";
        if (fs::is_directory(sample)) {
            fs::copy(sample, fs::path(game) / "DATA", fs::copy_options::recursive);
        } else {
            qf::test::GameFolder().write(game);
        }
        qf::test::registerGame(game, dir.path("install"));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void runStartup(benchmark::State& state, const std::string& commandLine) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<qf::ui::Application>(std::make_unique<qf::ui::VirtualClock>(),
                                                         std::make_unique<qf::ui::HeadlessBackend>(), "QFEngine");
        app->setAutoAnswerMessageBoxes(true);
        qf::PrepareEngineRun(commandLine, f.game);
        state.ResumeTiming();
        try {
            qf::EngineStartup();
        } catch (const qf::ProgramEnd&) {
            state.SkipWithError("start-up ended the program");
            break;
        }
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}

void BM_StartupToTitle(benchmark::State& state) { runStartup(state, "-QFLOADER -NOKALYLOGO"); }
void BM_StartupToTitleWithLogo(benchmark::State& state) { runStartup(state, "-QFLOADER"); }

BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_StartupToTitleWithLogo)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
