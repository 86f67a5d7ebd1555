// Extracting a member of several megabytes from a media package, against a
// plain copy of a file with the same bytes. Goal: the extraction reaches at
// least 80% of the copy's speed (compare bytes_per_second, wall-clock).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/package/package_library.h"
#include "platform/package/package_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMemberSize = 8 * 1000 * 1000;

// One package with the big member between two small ones, and a loose file
// holding the big member's bytes; made once, removed at exit.
struct Fixture {
    fs::path dir;
    std::string grp, dat, plain, target;

    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "qf_bench_package_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        dir = pattern;
        grp = (dir / "BENCH.GRP").string();
        dat = (dir / "BENCH.DAT").string();
        plain = (dir / "plain.bin").string();
        target = (dir / "target.bin").string();
        std::vector<std::uint8_t> big(kMemberSize);
        for (std::size_t i = 0; i < big.size(); ++i) {
            big[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
        }
        std::ofstream(plain, std::ios::binary)
            .write(reinterpret_cast<const char*>(big.data()), static_cast<std::streamsize>(big.size()));
        qf::writePackage(grp, dat,
                         {{"FIRST.BMP", std::vector<std::uint8_t>(12345, 1)},
                          {"TRAILER.AVI", big},
                          {"LAST.WAV", std::vector<std::uint8_t>(777, 2)}});
    }
    ~Fixture() { fs::remove_all(dir); }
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

}  // namespace
