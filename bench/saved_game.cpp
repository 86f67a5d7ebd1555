// Saving and restoring part 1 (the sample game's DEEL1 when the build made
// it, else the tests' small part).
//
// BM_SaveGame: CPU time of SaveGameStatus on the running part, the
// thumbnail included. The writer asks for no wait (its yields to the window
// events return at once), so the virtual clock hides nothing here. Its real
// time includes the flush of the file to the disk. Goal: under 50 ms of CPU
// time.
//
// BM_CheckSavedGame: CPU time of the check of the whole saved game that
// "Verder Spelen" runs before anything of it loads (every pictured object's
// frames decoded once, the part's files looked at). Goal: under 50 ms.
//
// BM_CheckSavedGameOfAPartWithLeftovers: the same check of the own saved
// game of a part of 298 objects, the most a part holds (its load refuses a
// count + 1 of 300): the tests' small part with 292 leftovers an editor may
// leave in six more screens,
// each a fault of the part's own in a role the part gives it (a frame the
// part lacks and one past its frames, a cursor the game lacks, a link, an
// action and a sound naming nothing), which the check refuses and then
// finds the part's. Goal: 50 ms on one core, however many leftovers.
//
// BM_RestoreGame: CPU time from "Verder Spelen"'s hand-over (RunSequence on
// step 12) until the saved level runs in the game window, the whole file's
// check included, on the virtual clock (its 3-second wait costs nothing).
// BM_RestoreGameRealClock runs it on the real clock: its CPU time shows that
// the wait sleeps, its real time holds the 3 seconds. Goal: under 0.3 s of
// CPU time, as a fresh load.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/running_part.h"
#include "core/engine_main.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/menu_services.h"
#include "core/startup.h"
#include "core/temp_files.h"
#include "level/game_sequence.h"
#include "level/saved_game_check.h"
#include "level/saved_game_writer.h"
#include "level/sequence_state.h"
#include "level/teardown.h"
#include "platform/runtime/error.h"
#include "platform/ui/form.h"

namespace {

constexpr const char* kSaveName = "BENCH.qfs";

// Whether the part runs; if so it is left as the menu button leaves it for
// the writer (the scene kept), if not the benchmark is skipped.
bool readyToSave(benchmark::State& state, const qf::bench::RunningPart& part) {
    if (!part.problem.empty()) {
        state.SkipWithError(part.problem.c_str());
        return false;
    }
    qf::frmGame.picObjMask.setPicture(qf::frmGame.picScreen.image());
    return true;
}

void tearDown() {
    qf::GameRunning = 0;
    qf::UnloadGameMemory();
    qf::RemoveLevelTempFiles(qf::GameSequence);
}

void BM_SaveGame(benchmark::State& state) {
    qf::bench::RunningPart part(true, "");
    if (!readyToSave(state, part)) return;
    const std::string path = qf::InstallDir + kSaveName;
    try {
        for (auto _ : state) qf::SaveGameStatus(path);
    } catch (const qf::ProgramEnd&) {
        state.SkipWithError("the program ended while saving");
    }
}

// Times the check of the running part's own saved game.
void checkOwnSavedGame(benchmark::State& state, const qf::bench::RunningPart& part) {
    if (!readyToSave(state, part)) return;
    const std::string path = qf::InstallDir + kSaveName;
    qf::SaveGameStatus(path);
    try {
        for (auto _ : state) qf::checkSavedGameFile(path);
    } catch (const qf::RuntimeError& e) {
        state.SkipWithError(("the check refused the part's own saved game: " + e.description()).c_str());
    }
}

void BM_CheckSavedGame(benchmark::State& state) { checkOwnSavedGame(state, qf::bench::RunningPart(true, "")); }

// The small part with `leftovers` more objects, placed in slots of screens
// of their own, 50 a screen.
qf::test::LevelFolder partWithLeftovers(int leftovers) {
    qf::test::LevelFolder part = qf::test::LevelFolder::small();
    for (int k = 0; k < leftovers; ++k) {
        const std::int32_t id = 100 + k;
        qf::ObjectSource o = qf::test::makeObject(id, "Rest" + std::to_string(k));
        o.ImageFile[0] = "GEEN" + std::to_string(k) + ".BMP";
        o.ImageNum = 3;
        o.MousePointer = 20;
        o.ActivateObject = 999;
        o.Action = 2;
        o.ActionData = "999";
        o.Effect = 5;
        o.EffectData = "GEEN" + std::to_string(k) + ".WAV";
        part.objects.push_back(o);
        const std::size_t slot = static_cast<std::size_t>(k % 50);
        if (slot == 0) part.screens.push_back({"RUST" + std::to_string(k / 50) + ".SCN", qf::test::makeScreen("GANG", {})});
        qf::ScreenSource& screen = part.screens.back().second;
        screen.ObjectID[slot] = id;
        screen.ObjectX[slot] = 10 * static_cast<std::int32_t>(slot);
        screen.ObjectY[slot] = 100;
        screen.ObjectWidth[slot] = 10;
        screen.ObjectHeight[slot] = 10;
        screen.Objects = static_cast<std::uint8_t>(slot + 1);
    }
    return part;
}

void BM_CheckSavedGameOfAPartWithLeftovers(benchmark::State& state) {
    // The most objects a part holds: its load refuses a count + 1 of 300.
    constexpr int kLargestPart = 298;
    const qf::test::LevelFolder part =
        partWithLeftovers(kLargestPart - static_cast<int>(qf::test::LevelFolder::small().objects.size()));
    checkOwnSavedGame(state, qf::bench::RunningPart(part, ""));
}

void restoreGame(benchmark::State& state, bool realClock) {
    qf::bench::RunningPart part(true, "");
    if (!readyToSave(state, part)) return;
    qf::SaveGameStatus(qf::InstallDir + kSaveName);
    tearDown();
    part.app.reset();
    for (auto _ : state) {
        state.PauseTiming();
        auto app = qf::bench::headlessApplication(realClock);
        try {
            qf::PrepareEngineRun("-QFLOADER -NOKALYLOGO", part.game);
            qf::EngineStartup();
            qf::frmBack.setEnabled(true);
            qf::titleWindow().hide();
            qf::GameSequence = 12;
            qf::SaveGameFile = kSaveName;
            state.ResumeTiming();
            qf::RunSequence();
            state.PauseTiming();
            if (qf::GameRunning == 0) state.SkipWithError("the saved game did not load");
            tearDown();
        } catch (const qf::ProgramEnd&) {
            state.SkipWithError("the restore ended the program");
            break;
        }
        app.reset();
        state.ResumeTiming();
    }
}

void BM_RestoreGame(benchmark::State& state) { restoreGame(state, false); }
void BM_RestoreGameRealClock(benchmark::State& state) { restoreGame(state, true); }

BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CheckSavedGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CheckSavedGameOfAPartWithLeftovers)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RestoreGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RestoreGameRealClock)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(2);

}  // namespace
