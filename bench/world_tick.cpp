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

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/engine_main.h"
#include "core/startup.h"
#include "level/level_tables.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "platform/ui/backend/headless_backend.h"
#include "platform/ui/clock.h"
#include "tests/support/game_folder.h"
#include "tests/support/temp_dir.h"
#include "world/effects_speech.h"
#include "world/frm_game.h"
#include "world/object_lookups.h"
#include "world/player_animation.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace {

namespace fs = std::filesystem;

fs::path sampleGame() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path().parent_path() / "game";
}

// The number of visible, animated objects on a screen.
int animatedObjects(const qf::ScreenRecord& screen) {
    int n = 0;
    for (int i = 0; i < screen.Objects; ++i) {
        const qf::ObjectRecord& o = qf::objectAt(qf::GetObjectIDIndex(screen.ObjectID[static_cast<std::size_t>(i)]));
        if (o.Images > 1 && o.Visible != 0 && o.IsRect == 0) ++n;
    }
    return n;
}

// DEEL1 running in-process, its busiest screen shown.
struct RunningLevel {
    qf::test::TempDir dir;
    qf::test::ScopedEnv config{"XDG_CONFIG_HOME", dir.path("config")};
    qf::test::ScopedEnv runtime{"XDG_RUNTIME_DIR", dir.path("run")};
    std::unique_ptr<qf::ui::Application> app;
    qf::ui::HeadlessBackend* backend = nullptr;
    std::string problem;

    RunningLevel() {
        const fs::path sample = sampleGame();
        if (!fs::is_directory(sample / "DEEL1")) {
            problem = "no sample part DEEL1 in " + sample.string();
            return;
        }
        dir.makeFolder("config");
        dir.makeFolder("run");
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        fs::copy(sample, dir.path("game"), fs::copy_options::recursive);
        qf::test::registerGame(dir.path("game"), dir.path("install"));
        auto headless = std::make_unique<qf::ui::HeadlessBackend>();
        backend = headless.get();
        backend->setWantsFrames(true);
        app = std::make_unique<qf::ui::Application>(std::make_unique<qf::ui::VirtualClock>(), std::move(headless),
                                                    "QFEngine");
        app->setAutoAnswerMessageBoxes(true);
        qf::PrepareEngineRun("-QFLOADER -NEWGAME", dir.path("game"));
        try {
            app->guarded([] { qf::EngineStartup(); });
        } catch (const qf::ProgramEnd&) {
            problem = "start-up ended the program";
            return;
        }
        if (qf::GameRunning == 0) {
            problem = "no level runs after -NEWGAME";
            return;
        }
        int busiest = 0;
        for (int k = 1; k < qf::ScreenCount; ++k) {
            if (animatedObjects(qf::Screens[static_cast<std::size_t>(k)]) >
                animatedObjects(qf::Screens[static_cast<std::size_t>(busiest)])) {
                busiest = k;
            }
        }
        qf::ShowScreen(qf::Screens[static_cast<std::size_t>(busiest)], qf::kTrue);
        qf::frmGame.tmrMSecs.setEnabled(false);
        qf::frmGame.tmrRandomizer.setEnabled(false);
        app->presentNow();
    }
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
