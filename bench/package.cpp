// Extracting members of a media package, against plain copies of files with
// the same bytes:
//   - BM_ExtractEntry / BM_PlainFileCopy: a member of several megabytes
//     through the library (goal: at least 80% of the copy's speed; compare
//     bytes_per_second, wall-clock);
//   - BM_ExtractFileAgainstCopy/<size>: members of 4 KB and 64 KB through
//     the engine's own ExtractFile, named by upper-cased game paths as the
//     engine names them, each extraction timed against a plain copy of a file
//     of that size in the same iteration. Counter speed_vs_copy = copy time /
//     extraction time (goal: at least 0.8). Both write new files, as the
//     engine's extractions do (replacing a file on ext4 flushes it to disk,
//     which would swamp the difference).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/media_package.h"
#include "platform/package/package_library.h"
#include "platform/package/package_writer.h"
#include "platform/runtime/ansi_case.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMemberSize = 8 * 1000 * 1000;

std::vector<std::uint8_t> patterned(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
    }
    return bytes;
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A game folder (lower case on disk) with one package holding a big member
// between small ones, and plain files holding the members' bytes; made
// once, removed at exit.
struct Fixture {
    fs::path dir;
    std::string grp, dat, plain, target;
    // The same package and a target as the engine names them: upper case.
    std::string gameGrp, gameDat, gameTarget;

    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "qf_bench_package_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        dir = pattern;
        fs::create_directories(dir / "game" / "data");
        fs::create_directories(dir / "install");
        grp = (dir / "game" / "data" / "graphics.grp").string();
        dat = (dir / "game" / "data" / "graphics.dat").string();
        plain = (dir / "plain.bin").string();
        target = (dir / "target.bin").string();
        const std::string game = qf::ansiUpperCase(dir.string()) + "\\GAME\\";
        gameGrp = game + "DATA\\GRAPHICS.GRP";
        gameDat = game + "DATA\\GRAPHICS.DAT";
        gameTarget = qf::ansiUpperCase(dir.string()) + "\\INSTALL\\F_QF000!0.TMP";
        const std::vector<std::uint8_t> big = patterned(kMemberSize);
        writeBytes(plain, big);
        writeBytes(plainOf(4096), patterned(4096));
        writeBytes(plainOf(65536), patterned(65536));
        qf::writePackage(grp, dat,
                         {{"FIRST.BMP", std::vector<std::uint8_t>(12345, 1)},
                          {"TRAILER.AVI", big},
                          {"SMALL4096.WAV", patterned(4096)},
                          {"SMALL65536.WAV", patterned(65536)},
                          {"LAST.WAV", std::vector<std::uint8_t>(777, 2)}});
    }
    ~Fixture() { fs::remove_all(dir); }

    std::string plainOf(std::size_t size) const { return (dir / ("plain" + std::to_string(size) + ".bin")).string(); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ExtractEntry(benchmark::State& state) {
    Fixture& f = fixture();
    qf::PackageLibrary library;
    for (auto _ : state) {
        library.extractEntry(f.grp, f.dat, "TRAILER.AVI", f.target, 8);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMemberSize));
}
BENCHMARK(BM_ExtractEntry)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainFileCopy(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        fs::copy_file(f.plain, f.target, fs::copy_options::overwrite_existing);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMemberSize));
}
BENCHMARK(BM_PlainFileCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExtractFileAgainstCopy(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Fixture& f = fixture();
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string member = "SMALL" + std::to_string(size) + ".WAV";
    const std::string plain = f.plainOf(size);
    double extracting = 0;
    double copying = 0;
    const std::string extractedFile = (f.dir / "install" / "F_QF000!0.TMP").string();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(extractedFile);
        fs::remove(f.target);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        qf::ExtractFile(f.gameGrp, f.gameDat, member, f.gameTarget, false);
        const Clock::time_point extracted = Clock::now();
        fs::copy_file(plain, f.target);
        const Clock::time_point copied = Clock::now();
        const double seconds = std::chrono::duration<double>(extracted - start).count();
        extracting += seconds;
        copying += std::chrono::duration<double>(copied - extracted).count();
        state.SetIterationTime(seconds);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["extract_us"] = extracting / n * 1e6;
    state.counters["copy_us"] = copying / n * 1e6;
    state.counters["speed_vs_copy"] = extracting > 0 ? copying / extracting : 0;
    qf::ReleasePackageLib();
}
BENCHMARK(BM_ExtractFileAgainstCopy)->Arg(4096)->Arg(65536)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
