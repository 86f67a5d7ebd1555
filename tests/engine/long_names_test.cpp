// The sample part with every name as long as the fields that hold it allow
// (tests/support/long_names.h), on which the saved-game tests play: the
// names fill their fields, every mask goes with its picture, and the check
// of a built part (tools/samplebuilder/level_folder_check.h) finds each
// name it follows in the part's packages, as the loaders will.
// Skipped where the build made no sample part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/text_helpers.h"
#include "platform/runtime/ansi_case.h"
#include "tests/support/level_folder.h"
#include "tests/support/long_names.h"
#include "tests/support/temp_dir.h"
#include "tools/samplebuilder/level_folder_check.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

TEST(LongNamesTest, TheSamplePartsNamesFillTheirFieldsAndAreFound) {
    const char* binary = std::getenv("QF_BINARY_DIR");
    if (binary == nullptr || !fs::is_directory(fs::path(binary) / "game" / "DEEL1")) {
        GTEST_SKIP() << "the build made no sample part DEEL1";
    }
    const fs::path built = fs::path(binary) / "game";
    test::LevelFolder part = test::LevelFolder::read((built / "DEEL1").string());
    const test::NameMap names = test::lengthenNames(part);
    test::TempDir dir;
    part.write(dir.path("game/DEEL1"));
    fs::create_directory_symlink(built / "DATA", dir.path("game/DATA"));

    const auto fills = [](const std::string& text, std::size_t width) {
        EXPECT_EQ(TrimFixedString(text).size(), width) << TrimFixedString(text);
    };
    for (const auto& [file, screen] : part.screens) {
        fills(file, 20);
        fills(screen.Background, 20);
        fills(screen.StepSound1, 20);
        fills(screen.StepSound2, 20);
    }
    for (const auto& [file, view] : part.viewScreens) {
        fills(file, 20);
        fills(view.Background, 20);
    }
    for (const auto& [file, items] : part.scripts) fills(file, 20);
    for (const ObjectSource& o : part.objects) {
        fills(o.ObjectName, 30);
        for (std::size_t k = 0; k < o.Images; ++k) fills(o.ImageFile[k], 20);
    }
    // The music that a part does not start with: its effect's 100
    // characters, far more than the 12 a saved game keeps.
    fills(names.at("SPANNING.WAV"), 100 + 4);

    std::set<std::string> graphics;
    for (const PackageMember& m : part.graphics) graphics.insert(ansiUpperCase(m.name));
    for (const std::string& name : graphics) {
        if (!name.ends_with(".MSK")) continue;
        const std::size_t from = name.starts_with('#') ? 1 : 0;
        const std::string picture = name.substr(from, name.size() - 3 - from) + "BMP";
        EXPECT_TRUE(graphics.contains(picture)) << name << " is the mask of no picture";
    }

    // The checker's own limit on a tune's name (12 characters) is one that
    // a saved game sets, not the part.
    for (const std::string& problem : sample::checkLevelFolder(dir.path("game"), "DEEL1")) {
        if (problem.find(" is longer than 12 characters") == std::string::npos) ADD_FAILURE() << problem;
    }
}

}  // namespace
}  // namespace qf
