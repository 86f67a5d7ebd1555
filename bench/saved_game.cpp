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
// "Verder Spelen" runs before anything of it loads (each picture the game
// opens, an object's frames and a screen's background with their masks,
// asked once whether it loads: its bytes read and checked as the load
// reads them, without making the picture; the part's files looked at).
// Goal: under 50 ms.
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
// BM_CheckSavedGameOfAChainOfCloseUps: the same check of the own saved game
// of a part of 298 objects with a chain of 49 close-ups (as many as the
// view screens' table holds beside the small part's own), each shown by
// the object in the slot of the one before, the first by an object on a
// screen; the other objects' actions name their target by a text that is
// no number. Each close-up shown takes the reach of the part (its roles
// and the files it opens) one round further. In the same run it times the
// check of the same saved game of the same part with the close-ups' slots
// empty (the reach shows the first alone), and reports both (chain_ms,
// unchained_ms) and their ratio. Goal: the chain costs at most twice the
// check without it (ratio <= 2).
//
// BM_RestoreGame: CPU time from "Verder Spelen"'s hand-over (RunSequence on
// step 12) until the saved level runs in the game window, the whole file's
// check included, on the virtual clock (its 3-second wait costs nothing).
// BM_RestoreGameRealClock runs it on the real clock: its CPU time shows that
// the wait sleeps, its real time holds the 3 seconds. Goal: under 0.3 s of
// CPU time, as a fresh load.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "bench/running_part.h"
#include "core/engine_main.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/menu_services.h"
#include "core/startup.h"
#include "core/temp_files.h"
#include "level/formats/saved_game_format.h"
#include "level/game_sequence.h"
#include "level/saved_game_check.h"
#include "level/saved_game_writer.h"
#include "level/sequence_state.h"
#include "level/teardown.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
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

// The running part's own saved game: its path, or "" (the benchmark
// skipped) where the part does not run.
std::string ownSavedGame(benchmark::State& state, const qf::bench::RunningPart& part) {
    if (!readyToSave(state, part)) return "";
    const std::string path = qf::InstallDir + kSaveName;
    qf::SaveGameStatus(path);
    return path;
}

// Runs `check`, skipping the benchmark where it refuses the saved game.
template <class Check>
void checkOrSkip(benchmark::State& state, Check&& check) {
    try {
        check();
    } catch (const qf::RuntimeError& e) {
        state.SkipWithError(("the check refused the part's own saved game: " + e.description()).c_str());
    }
}

// Times the check of the running part's own saved game.
void checkOwnSavedGame(benchmark::State& state, const qf::bench::RunningPart& part) {
    const std::string path = ownSavedGame(state, part);
    if (path.empty()) return;
    checkOrSkip(state, [&] {
        for (auto _ : state) qf::checkSavedGameFile(path);
    });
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

// The most objects a part holds: its load refuses a count + 1 of 300.
constexpr int kLargestPart = 298;
// The objects the small part has of its own.
int smallPartObjects() { return static_cast<int>(qf::test::LevelFolder::small().objects.size()); }

void BM_CheckSavedGameOfAPartWithLeftovers(benchmark::State& state) {
    checkOwnSavedGame(state, qf::bench::RunningPart(partWithLeftovers(kLargestPart - smallPartObjects()), ""));
}

// The close-ups of the chain: as many as the view screens' table holds
// beside the small part's own close-up.
constexpr int kChainedCloseUps = 49;

// The small part grown to the most objects a part holds: a chain of
// close-ups ZOOM<k>.VFL, each shown by the hot spot Zoom<k> in action 1,
// the first on GANG.SCN and, where `chained`, each next one in the slot of
// the close-up before (else the close-ups' slots are empty); and as many
// leftovers as it takes, in no slot, whose actions take an ObjectID and
// name it by a text that is no number.
qf::test::LevelFolder partWithAChainOfCloseUps(bool chained) {
    qf::test::LevelFolder part = qf::test::LevelFolder::small();
    const auto opener = [](int k) { return static_cast<std::int32_t>(200 + k); };
    for (int k = 0; k < kChainedCloseUps; ++k) {
        const std::string view = "ZOOM" + std::to_string(k) + ".VFL";
        qf::ObjectSource o = qf::test::makeObject(opener(k), "Zoom" + std::to_string(k), true);
        o.Action = 1;
        o.ActionData = view;
        part.objects.push_back(o);
        qf::ViewScreenSource closeUp;
        closeUp.Background = "KAST.BMP";
        if (chained && k + 1 < kChainedCloseUps) {
            closeUp.Objects = 1;
            closeUp.ObjectID[0] = opener(k + 1);
            closeUp.ObjectX[0] = 300;
            closeUp.ObjectY[0] = 200;
            closeUp.ObjectWidth[0] = 60;
            closeUp.ObjectHeight[0] = 40;
        }
        part.viewScreens.push_back({view, closeUp});
    }
    qf::ScreenSource& hall = part.screens.at(1).second;
    hall.ObjectID[hall.Objects] = opener(0);
    hall.ObjectX[hall.Objects] = 550;
    hall.ObjectY[hall.Objects] = 100;
    hall.ObjectWidth[hall.Objects] = 60;
    hall.ObjectHeight[hall.Objects] = 60;
    ++hall.Objects;
    // AddInv, Show, Hide, Enable, Disable and RemoveInv.
    constexpr std::uint8_t kTargetedActions[] = {2, 4, 5, 11, 12, 13};
    const int leftovers = kLargestPart - static_cast<int>(part.objects.size());
    for (int k = 0; k < leftovers; ++k) {
        qf::ObjectSource o = qf::test::makeObject(300 + k, "Rest" + std::to_string(k), true);
        o.Action = kTargetedActions[k % std::size(kTargetedActions)];
        o.ActionData = "Rest" + std::to_string(k + 1);
        part.objects.push_back(o);
    }
    return part;
}

// The process's CPU time, in seconds, as MeasureProcessCPUTime counts it.
double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void BM_CheckSavedGameOfAChainOfCloseUps(benchmark::State& state) {
    const qf::bench::RunningPart part(partWithAChainOfCloseUps(true), "");
    const std::string chained = ownSavedGame(state, part);
    if (chained.empty()) return;
    // The part without the chain is part 2 of the game folder, with the
    // same saved game as its own (their objects and screens are the same).
    partWithAChainOfCloseUps(false).write(part.game + "/DEEL2");
    const std::string unchained = qf::InstallDir + "BENCH2.qfs";
    const std::string bytes = qf::readFile(chained);
    qf::SavedGame game =
        qf::decodeSavedGame(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), chained);
    game.Global.GameSequence = 4;
    const qf::Bytes encoded = qf::encodeSavedGame(game);
    qf::writeFile(unchained, std::string(encoded.begin(), encoded.end()));

    // Timed apart from the benchmark's own time (the chain's check), so
    // that the two run in turn under the same conditions.
    double chainSeconds = 0;
    double unchainedSeconds = 0;
    const auto timed = [](double& seconds, const std::string& path) {
        const double start = processSeconds();
        qf::checkSavedGameFile(path);
        seconds += processSeconds() - start;
    };
    checkOrSkip(state, [&] {
        for (auto _ : state) {
            timed(chainSeconds, chained);
            state.PauseTiming();
            timed(unchainedSeconds, unchained);
            state.ResumeTiming();
        }
    });
    const double runs = static_cast<double>(state.iterations());
    if (runs == 0 || unchainedSeconds <= 0) return;
    state.counters["chain_ms"] = 1e3 * chainSeconds / runs;
    state.counters["unchained_ms"] = 1e3 * unchainedSeconds / runs;
    state.counters["ratio"] = chainSeconds / unchainedSeconds;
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
BENCHMARK(BM_CheckSavedGameOfAChainOfCloseUps)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RestoreGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RestoreGameRealClock)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(2);

}  // namespace
