// Loading a part: CPU time from RunSequence (step 2, the part itself) until
// the level runs in the game window, and the resident memory with the level
// loaded. On the sample game that the build made (build/game with DEEL1;
// without DEEL1 the tests' small part stands in, without the sample the
// tests' small game folder too).
//
// BM_LoadPart runs on the virtual clock, so the waits the game asks for (3 s
// before the level starts) cost no real time. BM_LoadPartRealClock runs the
// same load on the real clock: its CPU time shows whether any wait spins
// instead of sleeping (the virtual clock would hide that); its real time
// holds the 3-second wait. BM_NewGame adds the intro strip before the part
// (step 1). Goals: under 0.3 s of CPU time (the CPU column),
// under 64 MB resident (the rss_MB counter).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/engine_main.h"
#include "core/frm_back.h"
#include "core/menu_services.h"
#include "core/startup.h"
#include "core/temp_files.h"
#include "level/game_sequence.h"
#include "level/sequence_state.h"
#include "level/teardown.h"
#include "level/world_services.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "platform/ui/backend/headless_backend.h"
#include "platform/ui/clock.h"
#include "platform/ui/form.h"
#include "tests/support/game_folder.h"
#include "tests/support/level_folder.h"

namespace {

namespace fs = std::filesystem;

// The game folder with its installation and settings, made once and
// removed at exit.
struct Fixture : qf::bench::BenchFolders {
    Fixture() {
        const fs::path sample = qf::bench::sampleGame();
        if (fs::is_directory(sample / "DATA")) {
            fs::copy(sample / "DATA", fs::path(game) / "DATA", fs::copy_options::recursive);
        } else {
            qf::test::GameFolder folder;
            folder.sounds.insert(folder.sounds.end(), qf::test::kLevelSharedSounds.begin(),
                                 qf::test::kLevelSharedSounds.end());
            folder.write(game);
        }
        if (fs::is_directory(sample / "DEEL1")) {
            fs::copy(sample / "DEEL1", fs::path(game) / "DEEL1", fs::copy_options::recursive);
        } else {
            qf::test::LevelFolder::small().write(game + "/DEEL1");
        }
        qf::test::registerGame(game, dir.path("install"));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Start-up to the title and the title's hand-over, as "Nieuw Spel" makes it
// once the intro is over.
void upToTheHandOver(const Fixture& f, std::int16_t step) {
    qf::PrepareEngineRun("-QFLOADER -NOKALYLOGO", f.game);
    qf::EngineStartup();
    qf::frmBack.setEnabled(true);
    qf::titleWindow().hide();
    qf::GameSequence = step;
}

// What the end of a part does to the level: the game window and the tables
// emptied, the level's temporary files removed.
void tearDown() {
    qf::GameRunning = 0;
    qf::UnloadGameMemory();
    qf::RemoveLevelTempFiles(qf::GameSequence);
}

void loadPart(benchmark::State& state, bool realClock, std::int16_t step = 2) {
    Fixture& f = fixture();
    double resident = 0;
    double atTitle = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = qf::bench::headlessApplication(realClock);
        try {
            upToTheHandOver(f, step);
            atTitle = residentMegabytes();
            state.ResumeTiming();
            qf::RunSequence();
            state.PauseTiming();
            resident = residentMegabytes();
            tearDown();
        } catch (const qf::ProgramEnd&) {
            state.SkipWithError("the load ended the program");
            break;
        }
        app.reset();
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = resident;
    state.counters["title_rss_MB"] = atTitle;
}

void BM_LoadPart(benchmark::State& state) { loadPart(state, false); }
void BM_LoadPartRealClock(benchmark::State& state) { loadPart(state, true); }
// A new game: the intro strip played (its waits on the virtual clock) and
// the part loaded.
void BM_NewGame(benchmark::State& state) { loadPart(state, false, 1); }

BENCHMARK(BM_LoadPart)->Iterations(1)->Name("BM_LoadPartFirst")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LoadPart)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_NewGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LoadPartRealClock)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

}  // namespace
