// A part running in-process for the benchmarks of play: the sample part
// DEEL1 that the build made (or, where the build made none and the caller
// allows it, the tests' small part with the tests' small game folder),
// started with "-NEWGAME" on the virtual clock and the headless backend
// keeping its frames, its busiest screen (the most visible animated
// objects) shown and the game timers stopped, so that a benchmark runs the
// main tick itself.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/engine_main.h"
#include "core/startup.h"
#include "level/level_tables.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text_file.h"
#include "platform/ui/application.h"
#include "platform/ui/backend/headless_backend.h"
#include "platform/ui/clock.h"
#include "tests/support/game_folder.h"
#include "tests/support/level_folder.h"
#include "world/frm_game.h"
#include "world/object_lookups.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf::bench {

// The number of visible, animated objects on a screen.
inline int animatedObjects(const ScreenRecord& screen) {
    int n = 0;
    for (int i = 0; i < screen.Objects; ++i) {
        const ObjectRecord& o = objectAt(GetObjectIDIndex(screen.ObjectID[static_cast<std::size_t>(i)]));
        if (o.Images > 1 && o.Visible != 0 && o.IsRect == 0) ++n;
    }
    return n;
}

struct RunningPart : BenchFolders {
    std::unique_ptr<ui::Application> app;
    ui::HeadlessBackend* backend = nullptr;
    // Why the part does not run ("" when it does).
    std::string problem;

    RunningPart(bool smallPartWithoutSample, const std::string& switches) {
        namespace fs = std::filesystem;
        const fs::path sample = sampleGame();
        if (fs::is_directory(sample / "DATA") && fs::is_directory(sample / "DEEL1")) {
            fs::copy(sample, game, fs::copy_options::recursive);
        } else if (smallPartWithoutSample) {
            writeSmallGame(test::LevelFolder::small());
        } else {
            problem = "no sample part DEEL1 in " + sample.string();
            return;
        }
        start(switches);
    }

    // `part` as DEEL1 of the tests' small game folder.
    RunningPart(const test::LevelFolder& part, const std::string& switches) {
        writeSmallGame(part);
        start(switches);
    }

private:
    // ": " and the fatal report's description in the log, if there is one.
    std::string reportedError() const {
        const std::string log = dir.path("install/Quillory.log");
        if (!std::filesystem::exists(log)) return {};
        std::string found;
        for (const std::string& line : readLines(log)) {
            if (line.rfind("Error:         ", 0) == 0) found = ": " + line.substr(15);
        }
        return found;
    }

    void writeSmallGame(const test::LevelFolder& part) {
        test::GameFolder folder;
        folder.sounds.insert(folder.sounds.end(), test::kLevelSharedSounds.begin(), test::kLevelSharedSounds.end());
        folder.write(game);
        part.write(game + "/DEEL1");
    }

    void start(const std::string& switches) {
        test::registerGame(game, dir.path("install"));
        auto headless = std::make_unique<ui::HeadlessBackend>();
        backend = headless.get();
        backend->setWantsFrames(true);
        app = std::make_unique<ui::Application>(std::make_unique<ui::VirtualClock>(), std::move(headless), "QFEngine");
        app->setAutoAnswerMessageBoxes(true);
        PrepareEngineRun("-QFLOADER -NEWGAME " + switches, game);
        try {
            app->guarded([] { EngineStartup(); });
        } catch (const ProgramEnd&) {
            problem = "start-up ended the program" + reportedError();
            return;
        }
        if (GameRunning == 0) {
            problem = "no level runs after -NEWGAME";
            return;
        }
        int busiest = 0;
        for (int k = 1; k < ScreenCount; ++k) {
            if (animatedObjects(Screens[static_cast<std::size_t>(k)]) >
                animatedObjects(Screens[static_cast<std::size_t>(busiest)])) {
                busiest = k;
            }
        }
        ShowScreen(Screens[static_cast<std::size_t>(busiest)], kTrue);
        frmGame.tmrMSecs.setEnabled(false);
        frmGame.tmrRandomizer.setEnabled(false);
        app->presentNow();
    }
};

}  // namespace qf::bench
