// The real QFEngine sitting still at the start screen of the sample part
// DEEL1 for a minute, on the real clock: the program runs as a child under
// SDL's dummy video and audio drivers with "-NEWGAME" (the intro strip plays
// first), and once its log shows the start screen and the level's first
// seconds have passed, its CPU time (user and system, from /proc) is read
// at the start and the end of 60 s. Goal: under 2 % of a core (the
// benchmark's "cpu_percent" counter). Takes about a minute and a half.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/game_folder.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path buildFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path().parent_path();
}

// User plus system CPU time of a process in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    std::vector<std::string> f;
    while (fields >> field) f.push_back(field);
    if (f.size() < 13) return -1;
    // After the name: state is field 3, utime 14 and stime 15 of the file.
    const double ticks = std::stod(f[11]) + std::stod(f[12]);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool logShows(const std::string& log, const std::string& text) {
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void BM_IdleLevelCpu(benchmark::State& state) {
    const fs::path build = buildFolder();
    const fs::path sample = build / "game";
    if (!fs::is_directory(sample / "DEEL1")) {
        state.SkipWithError("no sample part DEEL1 in build/game");
        return;
    }
    qf::test::TempDir dir;
    dir.makeFolder("config");
    dir.makeFolder("run");
    fs::copy(sample, dir.path("game"), fs::copy_options::recursive);
    fs::remove(dir.path("game/QFEngine"));
    fs::create_symlink(build / "engine" / "QFEngine", dir.path("game/QFEngine"));
    {
        qf::test::ScopedEnv config("XDG_CONFIG_HOME", dir.path("config"));
        qf::test::registerGame(dir.path("game"), dir.path("install"));
    }
    const std::string log = dir.path("install/Quillory.log");

    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            ::setenv("XDG_CONFIG_HOME", dir.path("config").c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", dir.path("run").c_str(), 1);
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (::chdir(dir.path("game").c_str()) != 0) _exit(127);
            ::execl("./QFEngine", "./QFEngine", "-QFLOADER", "-NEWGAME", static_cast<char*>(nullptr));
            _exit(127);
        }
        bool started = false;
        for (int i = 0; i < 3000 && !started; ++i) {
            std::this_thread::sleep_for(100ms);
            started = logShows(log, "Rendering Screen...");
            if (waitpid(pid, nullptr, WNOHANG) == pid) break;
        }
        if (!started) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            state.SkipWithError("the level did not start");
            return;
        }
        std::this_thread::sleep_for(5s);  // the loader's own wait, then play
        const double before = cpuSeconds(pid);
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(60s);
        const double after = cpuSeconds(pid);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        kill(pid, SIGTERM);
        std::this_thread::sleep_for(500ms);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = 100.0 * (after - before) / wall;
    }
}
BENCHMARK(BM_IdleLevelCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
