// The real QFEngine, started as its loader starts it, on the sample game
// that the build made, on the real clock, against the trivial SDL program
// bench/baseline/trivial_sdl.cpp in the same run. Its CPU time comes from
// the kernel (wait4's resource usage when it is ended, the run times of its
// threads while it runs); wake-ups are the voluntary context switches of
// all its threads.
//
// Under SDL's dummy video and audio drivers:
//   BM_StartupToTitle/logo:0   "-NOKALYLOGO": from the start to the title
//                              screen. Goal: engine_cpu_ms under 300. (On
//                              the dummy video driver the trivial program's
//                              renderer is SDL's software one, which costs
//                              next to nothing to start: the ratio with the
//                              program on a real display is
//                              BM_StartupToTitleOnX's.)
//   BM_StartupToTitle/logo:1   with the logo video. Goal: engine_cpu_ms
//                              under 300 + video_decode_ms (the clip's own
//                              decoding, measured here in-process).
//       counters: engine_cpu_ms, baseline_cpu_ms (the trivial program from
//       start to its first frame and exit), ratio (engine / baseline),
//       rss_mib (the engine's resident size at the title), wall_ms (start
//       to title).
//   BM_IdleAtTitle/audio_device:1  the engine resting at the title and the
//                              trivial program waiting on events, side by
//                              side for 60 s ($QF_IDLE_SECONDS to change),
//                              on the dummy sound driver (a device that
//                              plays into nothing). Goal: ratio at most 2.
//   BM_IdleAtTitle/audio_device:0  the same without any sound device (SDL
//                              asked for a driver that does not exist): the
//                              engine's own mixing thread stands in.
//       counters: engine_cpu_pct, baseline_cpu_pct, ratio,
//       engine_wakeups_per_s, baseline_wakeups_per_s.
//
// On a fresh X server (Xvfb, 1024 x 768; SDL's X11 video and dummy sound
// drivers; needs Xvfb and xdotool), "-NEWGAME -NOKALYLOGO" on the sample
// part DEEL1, the intro strip skipped with Esc:
//   BM_Level                   a level load, the resident size in the level
//                              and idle in it, in one run of the program
//                              (--benchmark_repetitions=N for more runs).
//       load_cpu_ms      CPU time of the whole program from the log's
//                        "Preparing to start level" to its "Level started
//                        at" (the load's own three-second pause included).
//                        Goal: at most 250.
//       load_wall_ms     the same stretch on the clock.
//       rss_mib          its resident size two seconds later. Goal: at
//                        most 56.
//       engine_cpu_pct, engine_wakeups_per_s   then the engine resting at
//                        the start screen (its main tick every 18 ms, the
//                        player standing) for 60 s ($QF_IDLE_SECONDS).
//                        Goal: engine_cpu_pct at most 1 on a quiet machine.
//       baseline_cpu_pct, baseline_wakeups_per_s, ratio   the trivial
//                        program waiting on events in the same X server
//                        meanwhile.
//   BM_StartupToTitleOnX       "-NOKALYLOGO" from the start to the title on
//                              a fresh X server, beside the trivial program
//                              from its start to its first frame there, as
//                              a player's display runs them. Goal: ratio at
//                              most 1.2. Counters as BM_StartupToTitle's.
//
// The title counts as reached a quarter second after the log says it is
// shown (ShowTitleScreen then starts the music and shows the window); the
// engine idles during the rest of that quarter second.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "platform/package/package_library.h"
#include "platform/video/codec/clip_decoder.h"
#include "tests/support/game_folder.h"
#include "tests/support/run_program.h"
#include "tests/support/started_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using qf::test::StartedProgram;

constexpr auto kSettle = std::chrono::milliseconds(250);
constexpr auto kTitleTimeout = std::chrono::seconds(60);
constexpr auto kLevelTimeout = std::chrono::seconds(120);
// Esc is pressed this often until the level is loaded: it ends the intro
// strip.
constexpr auto kEscEvery = std::chrono::milliseconds(200);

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
    // What the programs print, each run anew: the engine, the trivial
    // program, and the key presses of a level's start together.
    std::string engineOutput = dir.path("engine.out");
    std::string baselineOutput = dir.path("baseline.out");
    std::string keysOutput = dir.path("xdotool.out");

    Fixture() {
        dir.makeFolder("config");
        dir.makeFolder("run");
        dir.makeFolder("game");
        const fs::path data = buildFolder() / "game" / "DATA";
        if (!fs::is_directory(data)) throw std::runtime_error("no sample game in " + data.string());
        fs::copy(data, fs::path(game) / "DATA", fs::copy_options::recursive);
        const fs::path part = buildFolder() / "game" / "DEEL1";
        if (fs::is_directory(part)) fs::copy(part, fs::path(game) / "DEEL1", fs::copy_options::recursive);
        fs::create_symlink(buildFolder() / "engine" / "QFEngine", engine);
        qf::test::registerGame(game, dir.path("install"));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The last lines of a file, under a heading, for an error.
std::string tail(const std::string& heading, const std::string& path) {
    const std::string lines = qf::test::lastLines(path, 20);
    return heading + (lines.empty() ? ": none\n" : ":\n" + lines);
}

// The start of an error about a program that did not get where it should,
// or ended when it should not have: how it ended (or that it was still
// running when it was given up on) and the last lines it printed.
std::string failure(const std::string& what, StartedProgram& program) {
    const std::string how =
        program.running() ? "it was still running at the timeout" : "it ended with " + program.ending();
    return what + ": " + how + "\n" + tail("its last printed lines", program.output());
}

// Starts the engine in the game folder, without the log and the printed
// lines of a run before.
StartedProgram startEngine(Fixture& f, const std::vector<std::string>& switches) {
    std::error_code ec;
    fs::remove(f.log, ec);
    fs::remove(f.engineOutput, ec);
    std::vector<std::string> argv{f.engine, "-QFLOADER"};
    argv.insert(argv.end(), switches.begin(), switches.end());
    return StartedProgram(argv, f.game, f.engineOutput);
}

// Starts the trivial program, without the printed lines of a run before.
StartedProgram startBaseline(const Fixture& f, const std::vector<std::string>& arguments) {
    std::error_code ec;
    fs::remove(f.baselineOutput, ec);
    std::vector<std::string> argv{f.baseline};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return StartedProgram(argv, "", f.baselineOutput);
}

// The engine's log as it grows: each look reads only what was added (the
// engine replaces the file once, when it restarts its log).
class LogWatch {
public:
    explicit LogWatch(std::string path) : path_(std::move(path)) {}

    bool holds(const std::string& line) {
        struct stat info {};
        if (::stat(path_.c_str(), &info) == 0) {
            if (info.st_ino != inode_ || static_cast<std::size_t>(info.st_size) < read_) {
                inode_ = info.st_ino;
                text_.clear();
                read_ = 0;
            }
            std::ifstream in(path_, std::ios::binary);
            in.seekg(static_cast<std::streamoff>(read_));
            std::ostringstream more;
            more << in.rdbuf();
            text_ += more.str();
            read_ = text_.size();
        }
        return text_.find(line) != std::string::npos;
    }

private:
    std::string path_;
    std::string text_;
    std::size_t read_ = 0;
    ino_t inode_ = 0;
};

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Starts the engine and waits until its title screen is up.
StartedProgram startToTitle(Fixture& f, const std::string& switches) {
    StartedProgram engine = startEngine(f, {switches});
    const Clock::time_point end = Clock::now() + kTitleTimeout;
    LogWatch log(f.log);
    while (!log.holds("Showing Title")) {
        if (!engine.running() || Clock::now() > end)
            throw std::runtime_error(failure("the engine did not reach its title screen", engine) +
                                     tail("the last lines of its log", f.log));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(kSettle);
    return engine;
}

// The trivial program from its start to its first frame and its exit; gives
// its CPU time in seconds.
double baselineToFirstFrame(const Fixture& f) {
    StartedProgram baseline = startBaseline(f, {});
    const double cpu = baseline.end();
    if (baseline.ending() != "exit status 0") throw std::runtime_error(failure("the trivial program failed", baseline));
    return cpu;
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

// Runs `round` for each round of the benchmark; gives false when one
// failed. Its error becomes the benchmark's (which fails its CTest run)
// once the programs that the round started were ended on the way out: an
// error that left the benchmark would end this process without that, and
// leave them running.
template <typename Round>
bool eachRound(benchmark::State& state, Round round) {
    try {
        for (auto _ : state) round();
        return true;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return false;
    }
}

// Start-ups to the title beside the trivial program's to its first frame,
// on whatever display the environment names.
void startupsToTitle(benchmark::State& state, bool logo) {
    Fixture& f = fixture();
    double engine = 0, baseline = 0, rss = 0, wall = 0;
    const bool ran = eachRound(state, [&] {
        const Clock::time_point start = Clock::now();
        StartedProgram run = startToTitle(f, logo ? "" : "-NOKALYLOGO");
        wall += std::chrono::duration<double>(Clock::now() - start - kSettle).count();
        rss += residentMiB(run.pid());
        const double cpu = run.end(SIGKILL);
        engine += cpu;
        baseline += baselineToFirstFrame(f);
        state.SetIterationTime(cpu);
    });
    if (!ran) return;
    const auto n = static_cast<double>(state.iterations());
    state.counters["engine_cpu_ms"] = engine / n * 1e3;
    state.counters["baseline_cpu_ms"] = baseline / n * 1e3;
    state.counters["ratio"] = baseline > 0 ? engine / baseline : 0;
    state.counters["rss_mib"] = rss / n;
    state.counters["wall_ms"] = wall / n * 1e3;
    if (logo) state.counters["video_decode_ms"] = logoDecodeSeconds(f) * 1e3;
}

void BM_StartupToTitle(benchmark::State& state) { startupsToTitle(state, state.range(0) != 0); }
BENCHMARK(BM_StartupToTitle)->ArgName("logo")->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// The engine and the trivial program side by side for `seconds`, a
// second after the caller started them: their CPU shares and wake-ups.
void measureIdle(benchmark::State& state, const Fixture& f, StartedProgram& engine, StartedProgram& baseline,
                 double seconds) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Usage engineBefore = usageOf(engine.pid()), baselineBefore = usageOf(baseline.pid());
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const Usage engineAfter = usageOf(engine.pid()), baselineAfter = usageOf(baseline.pid());
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // A program that ended meanwhile was not idle: its numbers are
    // nobody's.
    if (!engine.running())
        throw std::runtime_error(failure("the engine ended while it idled", engine) +
                                 tail("the last lines of its log", f.log));
    if (!baseline.running()) throw std::runtime_error(failure("the trivial program ended while it waited", baseline));
    const double engineCpu = engineAfter.cpu - engineBefore.cpu;
    const double baselineCpu = baselineAfter.cpu - baselineBefore.cpu;
    state.SetIterationTime(elapsed);
    state.counters["engine_cpu_pct"] = engineCpu / elapsed * 100;
    state.counters["baseline_cpu_pct"] = baselineCpu / elapsed * 100;
    state.counters["ratio"] = baselineCpu > 0 ? engineCpu / baselineCpu : 0;
    state.counters["engine_wakeups_per_s"] = (engineAfter.switches - engineBefore.switches) / elapsed;
    state.counters["baseline_wakeups_per_s"] = (baselineAfter.switches - baselineBefore.switches) / elapsed;
}

void BM_IdleAtTitle(benchmark::State& state) {
    Fixture& f = fixture();
    // A driver name SDL does not know leaves both programs without a device.
    const qf::test::ScopedEnv audio("SDL_AUDIODRIVER",
                                    state.range(0) != 0 ? std::string("dummy") : std::string("no-such-driver"));
    const double seconds = qf::bench::idleSeconds();
    eachRound(state, [&] {
        StartedProgram baseline = startBaseline(f, {"wait"});
        StartedProgram engine = startToTitle(f, "-NOKALYLOGO");
        measureIdle(state, f, engine, baseline, seconds);
        engine.end(SIGKILL);
        baseline.end(SIGTERM);
    });
}
BENCHMARK(BM_IdleAtTitle)->ArgName("audio_device")->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kSecond);

// A fresh X server of its own (Xvfb, 1024 x 768 at 24 bits), named in
// DISPLAY and XAUTHORITY, with SDL's X11 driver asked for, while it lives.
class XServer {
public:
    XServer() : display_("DISPLAY", server_.display()), authority_("XAUTHORITY", server_.authority()) {}

private:
    qf::test::XvfbServer server_;
    qf::test::ScopedEnv display_;
    qf::test::ScopedEnv authority_;
    qf::test::ScopedEnv video_{"SDL_VIDEODRIVER", "x11"};
};

// Whether the level runs can be made; if not, the benchmark is skipped,
// saying what is missing.
bool levelRunsPossible(benchmark::State& state, const Fixture& f) {
    if (!fs::is_directory(f.game + "/DEEL1")) {
        state.SkipWithError("no sample part DEEL1 in build/game");
        return false;
    }
    if (!qf::test::findOnPath("Xvfb") || !qf::test::findOnPath("xdotool")) {
        state.SkipWithError("Xvfb or xdotool is missing");
        return false;
    }
    return true;
}

struct LevelRun {
    StartedProgram engine;
    double loadCpu = 0;   // seconds of CPU time of the whole program
    double loadWall = 0;  // seconds
};

// Starts the engine with "-NEWGAME -NOKALYLOGO" on the X server and
// presses Esc until the level is loaded; returns once the log says the
// level started. The CPU times are read as soon as their lines are there:
// the log is looked at every millisecond, and the key presses run on their
// own meanwhile.
LevelRun startToLevel(Fixture& f) {
    const std::string xdotool = *qf::test::findOnPath("xdotool");
    std::error_code ec;
    fs::remove(f.keysOutput, ec);
    LevelRun run{startEngine(f, {"-NEWGAME", "-NOKALYLOGO"})};
    const pid_t pid = run.engine.pid();
    LogWatch log(f.log);
    std::vector<StartedProgram> keys;
    std::optional<double> preparingCpu;
    Clock::time_point preparing, lastEsc;
    const Clock::time_point end = Clock::now() + kLevelTimeout;
    while (true) {
        if (!preparingCpu && log.holds("Preparing to start level")) {
            preparingCpu = usageOf(pid).cpu;
            preparing = Clock::now();
        }
        if (preparingCpu && log.holds("Level started at")) {
            run.loadCpu = usageOf(pid).cpu - *preparingCpu;
            run.loadWall = std::chrono::duration<double>(Clock::now() - preparing).count();
            break;
        }
        if (!run.engine.running() || Clock::now() > end)
            throw std::runtime_error(failure("the engine did not start the level", run.engine) +
                                     tail("the last lines of its log", f.log) +
                                     tail("what xdotool printed last", f.keysOutput));
        if (!log.holds("Level loaded in") && Clock::now() - lastEsc >= kEscEvery) {
            keys.emplace_back(std::vector<std::string>{xdotool, "key", "Escape"}, "", f.keysOutput);
            lastEsc = Clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (StartedProgram& key : keys) key.end();
    return run;
}

void BM_Level(benchmark::State& state) {
    Fixture& f = fixture();
    if (!levelRunsPossible(state, f)) return;
    const XServer x;
    const double seconds = qf::bench::idleSeconds();
    eachRound(state, [&] {
        LevelRun run = startToLevel(f);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        state.counters["load_cpu_ms"] = run.loadCpu * 1e3;
        state.counters["load_wall_ms"] = run.loadWall * 1e3;
        state.counters["rss_mib"] = residentMiB(run.engine.pid());
        StartedProgram baseline = startBaseline(f, {"wait"});
        measureIdle(state, f, run.engine, baseline, seconds);
        run.engine.end(SIGKILL);
        baseline.end(SIGTERM);
    });
}
BENCHMARK(BM_Level)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_StartupToTitleOnX(benchmark::State& state) {
    if (!qf::test::findOnPath("Xvfb")) {
        state.SkipWithError("Xvfb is missing");
        return;
    }
    const XServer x;
    startupsToTitle(state, false);
}
BENCHMARK(BM_StartupToTitleOnX)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
