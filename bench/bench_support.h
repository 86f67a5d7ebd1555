// What the benchmarks share: the sample game that the build made, and a
// temporary home for a game folder with its settings and installation.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace qf::bench {

// The sample game next to the benchmark's folder (build/bench/../game).
inline std::filesystem::path sampleGame() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path().parent_path() / "game";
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

}  // namespace qf::bench
