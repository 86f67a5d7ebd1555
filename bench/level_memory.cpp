// The resident memory of the real QFEngine with a level running: the start
// screen of the sample part DEEL1, under Xvfb (SDL's X11 driver, the dummy
// sound driver), in a window ("-NODIRECTDRAW"). Goal: at most 56 MB
// resident. Each run takes some fifteen seconds.
//
// BM_LevelMemory/new_game: "-NEWGAME": the intro strip skipped with Esc,
// and five seconds after the level started the program's resident size is
// read from /proc.
// BM_LevelMemory/after_logo: the program starts as a player starts it: the
// logo video plays (through the video module), then "Nieuw Spel" on the
// title's menu; the video module and the libraries it brought in are
// unloaded again when the logo ends, so the level holds what is left.
//
// Counters in MiB: rss_MB (VmRSS), rss_anon_MB (RssAnon: the heap and the
// other private memory) and rss_file_MB (RssFile: the program's and its
// libraries' mapped files), peak_MB (VmHWM, the most it was resident).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "bench/bench_support.h"

namespace {

// The ways to the level: the start of the engine, and the script lines that
// lead from the start to the intro.
constexpr const char* kNewGame = R"sh(
./QFEngine -QFLOADER -NODIRECTDRAW -NEWGAME &
pid=$!
)sh";

// The title's menu opens on a click and "Nieuw Spel" is its first button
// (the 800 x 600 window in the middle of the 1024 x 768 screen).
constexpr const char* kAfterLogo = R"sh(
./QFEngine -QFLOADER -NODIRECTDRAW &
pid=$!
wait_for "Showing Title" 600
tries=0
until [ "$(seen "User clicked New Game")" -gt 0 ]; do
    tries=$((tries + 1))
    [ $tries -gt 15 ] && fail "no new game from the title"
    xdotool mousemove 512 384 click 1
    sleep 0.5
    xdotool mousemove 242 419 click 1
    sleep 1.5
done
)sh";

// Esc until the level is loaded (it ends the intro strip), then the
// program's memory five seconds on.
constexpr const char* kToTheLevel = R"sh(
n=0
until [ "$(seen "Level started at")" -gt 0 ]; do
    n=$((n + 1))
    [ $n -gt 600 ] && fail "the level did not start"
    still_running "the engine ended before the level started"
    [ "$(seen "Level loaded in")" -gt 0 ] || xdotool key Escape 2>/dev/null
    sleep 0.2
done
sleep 5
field() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$pid/status"; }
echo "memory $(field VmRSS) $(field RssAnon) $(field RssFile) $(field VmHWM)"
kill $pid
wait $pid
exit 0
)sh";

void BM_LevelMemory(benchmark::State& state, const char* start) {
    if (!qf::bench::samplePartUnderXvfb(state)) return;
    for (auto _ : state) {
        qf::test::SampleInstall sample({"DATA", "DEEL1"});
        const std::string script = std::string(qf::test::kEngineScriptHead) + "rm -f \"$log\"\n" + start + kToTheLevel;
        const auto result = qf::test::runEngineScript(sample.dir, "level_memory", script);
        std::istringstream out(result.out.substr(std::min(result.out.size(), result.out.rfind("memory "))));
        std::string word;
        double rss = 0, anon = 0, file = 0, peak = 0;
        if (result.exitCode != 0 || !(out >> word >> rss >> anon >> file >> peak) || rss <= 0) {
            state.SkipWithError(("the run failed: " + result.out).c_str());
            return;
        }
        state.counters["rss_MB"] = rss / 1024;
        state.counters["rss_anon_MB"] = anon / 1024;
        state.counters["rss_file_MB"] = file / 1024;
        state.counters["peak_MB"] = peak / 1024;
    }
}
BENCHMARK_CAPTURE(BM_LevelMemory, new_game, kNewGame)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_LevelMemory, after_logo, kAfterLogo)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
