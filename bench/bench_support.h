// What the benchmarks share: the sample game that the build made, and a
// temporary home for a game folder with its settings and installation.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/backend/headless_backend.h"
#include "platform/ui/clock.h"
#include "tests/support/sample_install.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf::bench {

// The sample game next to the benchmark's folder (build/bench/../game).
inline std::filesystem::path sampleGame() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path().parent_path() / "game";
}

// A headless window system on the real or the virtual clock, whose message
// boxes answer themselves.
inline std::unique_ptr<ui::Application> headlessApplication(bool realClock) {
    std::unique_ptr<ui::Clock> clock;
    if (realClock) {
        clock = std::make_unique<ui::RealClock>();
    } else {
        clock = std::make_unique<ui::VirtualClock>();
    }
    auto app = std::make_unique<ui::Application>(std::move(clock), std::make_unique<ui::HeadlessBackend>(), "QFEngine");
    app->setAutoAnswerMessageBoxes(true);
    return app;
}

// A temporary folder with the settings store and the run folder pointed
// into it, and an empty "game" folder; removed when it goes.
struct BenchFolders {
    test::TempDir dir;
    test::ScopedEnv config{"XDG_CONFIG_HOME", dir.path("config")};
    test::ScopedEnv runtime{"XDG_RUNTIME_DIR", dir.path("run")};
    std::string game = dir.path("game");

    BenchFolders() {
        dir.makeFolder("config");
        dir.makeFolder("run");
        dir.makeFolder("game");
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

// How long the idle benchmarks sit still: 60 s, or $QF_IDLE_SECONDS (the
// tests run every benchmark briefly, with a short idle).
inline double idleSeconds() {
    const char* given = std::getenv("QF_IDLE_SECONDS");
    const double seconds = given ? std::atof(given) : 60.0;
    return seconds > 0 ? seconds : 60.0;
}

// Whether the real program can play the sample part DEEL1 under Xvfb with
// xdotool; if not, the benchmark is skipped, saying what is missing.
inline bool samplePartUnderXvfb(benchmark::State& state) {
    if (!test::SampleInstall::available({"DATA", "DEEL1"})) {
        state.SkipWithError("no sample part DEEL1 in build/game");
        return false;
    }
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) {
        state.SkipWithError("Xvfb, xwd or xdotool is missing");
        return false;
    }
    return true;
}

// Shell lines for such a script once the level has started: two seconds
// later, $idle becomes the clock ticks of CPU time (user and system, from
// /proc) that the engine ($pid) spends over `seconds` of standing still;
// cpu() reads the ticks so far.
inline std::string standingStillLines(double seconds) {
    return R"sh(
sleep 2
cpu() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(cpu)
sleep )sh" + std::to_string(seconds) + R"sh(
idle=$(($(cpu) - before))
)sh";
}

// Runs a script of test::newGameScript's on the sample installation under
// Xvfb (written there as <name>.sh) and reads the `count` numbers that
// follow "cpu " in the last line that says them; none, and the benchmark
// skipped with what the run said, when it failed.
inline std::vector<double> cpuNumbersUnderXvfb(benchmark::State& state, const test::SampleInstall& sample,
                                               const std::string& name, const std::string& script, int count) {
    const auto result = test::runEngineScript(sample.dir, name, script);
    std::istringstream out(result.out.substr(std::min(result.out.size(), result.out.rfind("cpu "))));
    std::string word;
    std::vector<double> numbers(static_cast<std::size_t>(count));
    out >> word;
    for (double& n : numbers) out >> n;
    if (result.exitCode != 0 || !out || word != "cpu") {
        state.SkipWithError(("the run failed: " + result.out).c_str());
        return {};
    }
    return numbers;
}

}  // namespace qf::bench
