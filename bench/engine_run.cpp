// The real QFEngine, started as its loader starts it, on the sample game
// that the build made, under SDL's dummy video and audio drivers, on the
// real clock. Its CPU time comes from the kernel (wait4's resource usage
// when it is ended, the run times of its threads while it runs), against
// the trivial SDL program bench/baseline/trivial_sdl.cpp in the same run.
//
//   BM_StartupToTitle/logo:0   "-NOKALYLOGO": from the start to the title
//                              screen. Goal: engine_cpu_ms under 300.
//   BM_StartupToTitle/logo:1   with the logo video. Goal: engine_cpu_ms
//                              under 300 + video_decode_ms (the clip's own
//                              decoding, measured here in-process).
//       counters: engine_cpu_ms, baseline_cpu_ms (the trivial program from
//       start to exit), ratio (engine / baseline), rss_mib (the engine's
//       resident size at the title), wall_ms (start to title).
//   BM_IdleAtTitle             the engine resting at the title and the
//                              trivial program waiting on events, side by
//                              side for 60 s ($QF_IDLE_SECONDS to change).
//       counters: engine_cpu_pct, baseline_cpu_pct, ratio (goal: at most
//       2), engine_wakeups_per_s, baseline_wakeups_per_s (context switches
//       of all threads).
//
// The title counts as reached a quarter second after the log says it is
// shown (ShowTitleScreen then starts the music and shows the window); the
// engine idles during the rest of that quarter second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "platform/package/package_library.h"
#include "platform/video/codec/clip_decoder.h"
#include "tests/support/game_folder.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kSettle = std::chrono::milliseconds(250);
constexpr auto kTitleTimeout = std::chrono::seconds(60);

fs::path buildFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path().parent_path();
}

// The sample game with the engine linked into it, registered in a
// temporary settings folder; made once, removed at exit.
struct Fixture {
    qf::test::TempDir dir;
    qf::test::ScopedEnv config{"XDG_CONFIG_HOME", dir.path("config")};
    qf::test::ScopedEnv runtime{"XDG_RUNTIME_DIR", dir.path("run")};
    qf::test::ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    qf::test::ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    std::string game = dir.path("game");
    std::string log = dir.path("install/Quillory.log");
    std::string engine = game + "/QFEngine";
    std::string baseline = (buildFolder() / "bench" / "qf_trivial_sdl").string();

    Fixture() {
        dir.makeFolder("config");
        dir.makeFolder("run");
        dir.makeFolder("game");
        const fs::path data = buildFolder() / "game" / "DATA";
        if (!fs::is_directory(data)) throw std::runtime_error("no sample game in " + data.string());
        fs::copy(data, fs::path(game) / "DATA", fs::copy_options::recursive);
        fs::create_symlink(buildFolder() / "engine" / "QFEngine", engine);
        qf::test::registerGame(game, dir.path("install"));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

pid_t spawn(const std::vector<std::string>& argv, const std::string& folder) {
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (!folder.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

// Waits for the program to end (after a signal, say); gives its CPU time
// in seconds.
double reap(pid_t pid) {
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) throw std::runtime_error("wait4 failed");
    }
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool running(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == 0;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Starts the engine and waits until its title screen is up; gives the pid.
pid_t startToTitle(Fixture& f, const std::string& switches) {
    std::error_code ec;
    fs::remove(f.log, ec);
    const pid_t pid = spawn({f.engine, "-QFLOADER", switches}, f.game);
    const Clock::time_point end = Clock::now() + kTitleTimeout;
    while (readText(f.log).find("Showing Title") == std::string::npos) {
        if (!running(pid) || Clock::now() > end) {
            ::kill(pid, SIGKILL);
            throw std::runtime_error("the engine did not reach its title screen");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(kSettle);
    return pid;
}

double residentMiB(pid_t pid) {
    std::istringstream status(readText("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// CPU time (seconds) and context switches of all threads of a running
// process.
struct Usage {
    double cpu = 0;
    double switches = 0;
};

Usage usageOf(pid_t pid) {
    Usage u;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : fs::directory_iterator(tasks)) {
        std::istringstream sched(readText(task.path().string() + "/schedstat"));
        double ns = 0;
        sched >> ns;
        u.cpu += ns / 1e9;
        std::istringstream status(readText(task.path().string() + "/status"));
        std::string line;
        while (std::getline(status, line)) {
            if (line.find("voluntary_ctxt_switches:") != std::string::npos)
                u.switches += std::stod(line.substr(line.find(':') + 1));
        }
    }
    return u;
}

// CPU time of decoding every picture of the sample's logo clip (and its
// sound), in this process.
double logoDecodeSeconds(Fixture& f) {
    qf::PackageLibrary packages;
    const std::vector<std::uint8_t> clip =
        packages.readEntry(f.game + "/DATA/GRAPHICS.GRP", f.game + "/DATA/GRAPHICS.DAT", "KALYLOGO.AVI");
    auto cpuNow = [] {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    };
    const double start = cpuNow();
    qf::ClipDecoder decoder(clip.data(), clip.size(), qf::SoundFormat{44100, 2});
    qf::Surface picture;
    while (decoder.decode() != qf::ClipDecoder::Result::End) {
        while (decoder.queuedPictures() > 0) decoder.popPicture(&picture);
        benchmark::DoNotOptimize(decoder.takeSound());
    }
    return cpuNow() - start;
}

void BM_StartupToTitle(benchmark::State& state) {
    Fixture& f = fixture();
    const bool logo = state.range(0) != 0;
    double engine = 0, baseline = 0, rss = 0, wall = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const pid_t pid = startToTitle(f, logo ? "" : "-NOKALYLOGO");
        wall += std::chrono::duration<double>(Clock::now() - start - kSettle).count();
        rss += residentMiB(pid);
        ::kill(pid, SIGKILL);
        const double cpu = reap(pid);
        engine += cpu;
        baseline += reap(spawn({f.baseline}, ""));
        state.SetIterationTime(cpu);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["engine_cpu_ms"] = engine / n * 1e3;
    state.counters["baseline_cpu_ms"] = baseline / n * 1e3;
    state.counters["ratio"] = baseline > 0 ? engine / baseline : 0;
    state.counters["rss_mib"] = rss / n;
    state.counters["wall_ms"] = wall / n * 1e3;
    if (logo) state.counters["video_decode_ms"] = logoDecodeSeconds(f) * 1e3;
}
BENCHMARK(BM_StartupToTitle)->ArgName("logo")->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(
    benchmark::kMillisecond);

void BM_IdleAtTitle(benchmark::State& state) {
    Fixture& f = fixture();
    const double seconds = qf::bench::idleSeconds();
    for (auto _ : state) {
        const pid_t baseline = spawn({f.baseline, "wait"}, "");
        const pid_t engine = startToTitle(f, "-NOKALYLOGO");
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const Usage engineBefore = usageOf(engine), baselineBefore = usageOf(baseline);
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const Usage engineAfter = usageOf(engine), baselineAfter = usageOf(baseline);
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        ::kill(engine, SIGKILL);
        ::kill(baseline, SIGTERM);
        reap(engine);
        reap(baseline);
        const double engineCpu = engineAfter.cpu - engineBefore.cpu;
        const double baselineCpu = baselineAfter.cpu - baselineBefore.cpu;
        state.SetIterationTime(elapsed);
        state.counters["engine_cpu_pct"] = engineCpu / elapsed * 100;
        state.counters["baseline_cpu_pct"] = baselineCpu / elapsed * 100;
        state.counters["ratio"] = baselineCpu > 0 ? engineCpu / baselineCpu : 0;
        state.counters["engine_wakeups_per_s"] = (engineAfter.switches - engineBefore.switches) / elapsed;
        state.counters["baseline_wakeups_per_s"] = (baselineAfter.switches - baselineBefore.switches) / elapsed;
    }
}
BENCHMARK(BM_IdleAtTitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
