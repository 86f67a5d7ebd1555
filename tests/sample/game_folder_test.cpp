// The sample game's folder: everything start-up, the title screen, the
// engine's own windows and the credits ask for is there and well formed,
// and a second build gives the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/gfx/bmp.h"
#include "platform/package/package_library.h"
#include "platform/package/package_writer.h"
#include "platform/runtime/files.h"
#include "tests/sample/sample_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "level/formats/credits_list_format.h"
#include "tools/samplebuilder/required_media.h"

namespace qf::sample {
namespace {

namespace fs = std::filesystem;

using test::builtGame;
using test::env;
using test::joinProblems;

// Every file below a folder, by relative path, with its bytes.
std::map<std::string, std::string> filesBelow(const fs::path& root) {
    std::map<std::string, std::string> files;
    // Only regular files are kept. The keys are paths relative to root, so two trees can be
    // compared name by name, and the map keeps them sorted.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = readFile(entry.path().string());
    }
    return files;
}

TEST(SampleGame, BuiltFolderHoldsEverythingTheEngineAsksFor) {
    // checkGameFolder returns one line per problem, and an empty list means the folder is
    // complete.
    const std::vector<std::string> problems = checkGameFolder(builtGame());
    EXPECT_TRUE(problems.empty()) << joinProblems(problems);
    EXPECT_TRUE(fileExists(builtGame() + "/QFSetup"));
}

TEST(SampleGame, RequiredListNamesEachMemberOnce) {
    std::map<std::string, int> seen;
    for (const RequiredMedia& r : requiredSharedMedia()) {
        // Every .BMP member must carry a positive width and height, and no other member may carry
        // them.
        const bool picture = std::string_view(r.name).ends_with(".BMP");
        EXPECT_EQ(picture, r.width > 0 && r.height > 0) << r.name;
        // A name listed twice gets a count of 2 and fails here.
        EXPECT_EQ(++seen[r.name], 1) << r.name;
    }
}

// A copy of the built DATA folder, broken in one way, must be reported.
struct Breakage {
    const char* what;
    std::function<void(const std::string& data)> breakIt;
    // Compared by substring, so it need only be a part of the line.
    const char* reported;  // a part of the problem line
};

// Rewrites a package pair, the .GRP holding the bytes and the .DAT holding the directory. Every
// member is copied in directory order, except that the member named `name` is given `bytes`, or
// dropped when `bytes` is empty. A name the package lacks leaves the members unchanged.
void replaceMember(const std::string& data, const std::string& package, const std::string& name,
                   std::vector<std::uint8_t> bytes) {
    PackageLibrary library;
    const std::string grp = data + "/" + package + ".GRP";
    const std::string dat = data + "/" + package + ".DAT";
    std::vector<PackageMember> members;
    const std::string all = readFile(grp);
    for (const PackageEntry& e : library.directory(dat).entries) {
        if (e.name == name) {
            if (!bytes.empty()) members.push_back({e.name, bytes});
            continue;
        }
        // A member's bytes are the slice [offset, offset + size) of the whole .GRP file read as a
        // string.
        members.push_back({e.name, std::vector<std::uint8_t>(all.begin() + static_cast<std::ptrdiff_t>(e.offset),
                                                               all.begin() + static_cast<std::ptrdiff_t>(e.offset + e.size))});
    }
    writePackage(grp, dat, members);
}

TEST(SampleGame, CheckFindsWhatABrokenFolderLacks) {
    const Breakage breakages[] = {
        {"a picture of the wrong size",
         [](const std::string& data) { replaceMember(data, "GRAPHICS", "PAUZED.BMP", encodeBmp(Surface(300, 200))); },
         "PAUZED.BMP (pause window): 300 x 200, expected 400 x 200"},
        {"a missing sound", [](const std::string& data) { replaceMember(data, "SOUNDS", "WRONG.WAV", {}); },
         "SOUNDS\\WRONG.WAV (refused save names): missing"},
        {"a remark without its sample",
         [](const std::string& data) { writeFile(data + "/NOVIEW.DAT", "NIETSTEZIEN01.WAV\r\nGEENSTEM.WAV\r\n"); },
         "NOVIEW.DAT: no SOUNDS member GEENSTEM.WAV"},
        {"a credits picture that is not packed",
         [](const std::string& data) {
             CreditsEntrySource e;
             e.HeaderName = "GEENKOP.BMP";
             const std::vector<std::uint8_t> list = encodeCreditsList({e});
             writeFile(data + "/CRDSLIST.DAT", std::string(list.begin(), list.end()));
         },
         "CRDSLSTB: missing GEENKOP.BMP"},
        {"a credits item too tall for the roller",
         [](const std::string& data) { replaceMember(data, "CRDSLSTB", "CRREGEL1.BMP", encodeBmp(Surface(700, 60))); },
         "CRDSLSTB\\CRREGEL1.BMP: 700 x 60 does not fit the roller"},
        {"a missing remark table", [](const std::string& data) { deleteFiles(data + "/IMPOSSIBLE.DAT"); },
         "DATA\\IMPOSSIBLE.DAT (start-up: remarks when items cannot be used): missing"},
    };
    for (const Breakage& b : breakages) {
        test::TempDir dir;
        // Each case works on a fresh copy of DATA plus the two test samples that sit beside it.
        // The original build is never touched.
        fs::copy(builtGame() + "/DATA", dir.path("DATA"), fs::copy_options::recursive);
        for (const char* file : {"DSTEST1.WAV", "DSTEST2.WAV"}) fs::copy(builtGame() + "/" + file, dir.path(file));
        // The copy must be clean before it is broken, so the reported line can only come from this
        // case's damage. Programs are not copied, so the check of programs is turned off.
        ASSERT_TRUE(checkGameFolder(dir.path(), {.programs = false}).empty()) << b.what;
        b.breakIt(dir.path("DATA"));
        const std::string problems = joinProblems(checkGameFolder(dir.path(), {.programs = false}));
        EXPECT_NE(problems.find(b.reported), std::string::npos) << b.what << ":\n" << problems;
    }
}

TEST(SampleGame, SecondBuildGivesTheSameBytes) {
    // The build made the game folder; a second run of the builder on the
    // same sources gives every file again, byte for byte.
    test::TempDir dir;
    const std::string builder = test::builtProgram("tools/qfsamplebuilder");
    const std::string sources = env("QF_SOURCE_DIR") + "/sample";
    // The builder is run again on the same sources into a new folder; exit code 0 is required
    // before anything is compared.
    ASSERT_EQ(test::runProgram({builder, sources, dir.path("again")}).exitCode, 0);
    const auto again = filesBelow(dir.path("again"));
    // Eleven files in DATA, the two test samples, and part 1: thirteen
    // record files and its five packages.
    EXPECT_EQ(again.size(), 13u + 23u);
    for (const auto& [name, bytes] : again) {
        const std::string built = builtGame() + "/" + name;
        ASSERT_TRUE(fileExists(built)) << name << " is not in the build's game folder";
        EXPECT_TRUE(readFile(built) == bytes) << name << " differs between two builds";
    }
    // The reverse direction is checked for DATA and DEEL1 only, so neither build may hold a file
    // in those folders that the other lacks.
    for (const char* folder : {"DATA", "DEEL1"}) {
        for (const auto& entry : filesBelow(builtGame() + "/" + folder)) {
            EXPECT_TRUE(again.contains(std::string(folder) + "/" + entry.first)) << folder << "/" << entry.first;
        }
    }
    EXPECT_TRUE(checkGameFolder(dir.path("again"), {.programs = false}).empty());
}

}  // namespace
}  // namespace qf::sample
