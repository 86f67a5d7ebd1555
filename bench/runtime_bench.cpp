// Costs of the runtime helpers that the game calls in its hot paths: object
// look-ups through a keyed collection (every object reference), and game
// paths resolved case-insensitively (every file the game opens), against a
// plain lstat of the real path. Folders are looked up once and remembered,
// so a look-up costs about one lstat where the file's name is exact.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cctype>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/collection.h"
#include "platform/runtime/paths.h"

namespace {

void collectionItemByKey(benchmark::State& state) {
    qf::Collection<> objects;
    for (int i = 0; i < 301; ++i) objects.add("Obj" + std::to_string(i), "cID" + std::to_string(1000 + i));
    int i = 0;
    for (auto _ : state) {
        const std::string key = "CID" + std::to_string(1000 + (i++ % 301));
        benchmark::DoNotOptimize(objects.item(key));
    }
}
BENCHMARK(collectionItemByKey);

// A level folder with 300 files, found through a path in the wrong case.
class GameTree {
public:
    GameTree() {
        std::string pattern = "/tmp/qf-bench-XXXXXX";
        root_ = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "Game" / "Deel1");
        for (int i = 0; i < 300; ++i) std::ofstream(root_ / "Game" / "Deel1" / ("Screen" + std::to_string(i) + ".scn"));
    }
    ~GameTree() { std::filesystem::remove_all(root_); }
    std::string path(const std::string& relative) const { return root_.string() + relative; }

private:
    std::filesystem::path root_;
};

void resolveExactPath(benchmark::State& state) {
    const GameTree tree;
    const std::string path = tree.path("/Game/Deel1/Screen150.scn");
    for (auto _ : state) benchmark::DoNotOptimize(qf::resolvePath(path));
}
BENCHMARK(resolveExactPath);

void resolveUpperCasedPath(benchmark::State& state) {
    const GameTree tree;
    const std::string path = tree.path("\\GAME\\DEEL1\\SCREEN150.SCN");
    for (auto _ : state) benchmark::DoNotOptimize(qf::resolvePath(path));
}
BENCHMARK(resolveUpperCasedPath);

// As the engine names its files: the whole path upper-cased (AppDir is kept
// in upper case), a file whose name is upper case on disk too.
void resolveWhollyUpperCasedPath(benchmark::State& state) {
    const GameTree tree;
    std::ofstream(tree.path("/Game/Deel1/SOUNDS.DAT"));
    std::string path = tree.path("/GAME/DEEL1/SOUNDS.DAT");
    for (char& c : path) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (auto _ : state) benchmark::DoNotOptimize(qf::resolvePath(path));
}
BENCHMARK(resolveWhollyUpperCasedPath);

void lstatOfTheRealPath(benchmark::State& state) {
    const GameTree tree;
    const std::string path = tree.path("/Game/Deel1/Screen150.scn");
    struct stat info {};
    for (auto _ : state) benchmark::DoNotOptimize(::lstat(path.c_str(), &info));
}
BENCHMARK(lstatOfTheRealPath);

}  // namespace
