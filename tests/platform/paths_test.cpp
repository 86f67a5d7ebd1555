/*
 * Checks the path helpers against a temporary folder tree and fixed tables. wildcardMatch is
 * tested on file names with "?" and "*", where case folds only for A to Z. resolvePath is tested
 * mapping paths written with backslashes and in any case onto the names that really exist, for
 * absolute and relative paths and for names not yet made. splitFolderAndName is tested cutting at
 * the last separator. Each PathsTest gets a fresh tree. The look-up test renames and removes
 * entries between calls, so its steps must stay in order.
 */
#include "platform/runtime/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "platform/runtime/wildcard.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

// The path is taken by value, so the caller's string stays as it was while the copy is given
// Windows separators.
std::string backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

TEST(WildcardTest, MatchesLikeTheClassicDir) {
    const struct {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"F_QF200!0.TMP", "F_QF2?\?!?.TMP", true},
        {"f_qf200!0.tmp", "F_QF2?\?!?.TMP", true},
        {"F_QF1000!0.TMP", "F_QF2?\?!?.TMP", false},
        {"F_QF1000!0.TMP", "F_QF10?\?!?.TMP", true},
        {"F_QF1000!0.TMP", "F_QF1?\?!?.TMP", false},  // "?" is exactly one character
        {"F_QF20!0.TMP", "F_QF2?\?!?.TMP", false},
        {"QFTITLE.TMP", "*.TMP", true},
        {"Qftitle.tmp", "*.TMP", true},
        {"QFTITLE.TMPX", "*.TMP", false},
        {"TMP", "*.TMP", false},
        {".TMP", "*.TMP", true},
        {"Door.wav", "*.WAV", true},
        {"Door.wave", "*.WAV", false},
        {"a.b.wav", "*.WAV", true},
        {"anything", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"abc", "a*c", true},
        {"abbbc", "a*b*c", true},
        {"abcb", "a*b", true},
        {"acb", "a*bc", false},
        {"TUNE.MCI", "*.MCI", true},
        {"caf\xE9.txt", "CAF\xC9.TXT", false},  // only A-Z fold in file names
        {"x*y", "x*y", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wildcardMatch(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
    }
}

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // deel1 gets a.txt and A.txt, two names that differ only by case, so the tests can check
        // which case variant wins.
        dir_.write("Data/Graphics.grp", "g");
        dir_.write("Data/Music/title.WAV", "t");
        dir_.write("deel1/a.txt", "lower");
        dir_.write("deel1/A.txt", "upper");
    }
    std::string root() const { return dir_.path(); }
    test::TempDir dir_;
};

// The "\\DEEL1\\A.TXT" case has no exact match, so it takes the first variant in byte order:
// "A.txt" sorts before "a.txt" because 'A' (65) is less than 'a' (97).
TEST_F(PathsTest, ResolvesEachComponentWithoutRegardToCase) {
    const struct {
        std::string given;
        std::string real;
    } cases[] = {
        {root() + "\\DATA\\GRAPHICS.GRP", root() + "/Data/Graphics.grp"},
        {backslashed(root()) + "\\data\\music\\TITLE.wav", root() + "/Data/Music/title.WAV"},
        {ansiUpperCase(root()) + "/DATA/MUSIC/TITLE.WAV", root() + "/Data/Music/title.WAV"},
        {root() + "//Data\\\\Graphics.grp", root() + "/Data/Graphics.grp"},
        {root() + "\\DATA\\", root() + "/Data/"},
        // New names keep their case, in the real folder.
        {root() + "\\DATA\\NEW.TMP", root() + "/Data/NEW.TMP"},
        {root() + "\\NOPE\\Sub\\X.TXT", root() + "/NOPE/Sub/X.TXT"},
        // The exact name wins; otherwise the first case variant in byte order.
        {root() + "\\DEEL1\\a.txt", root() + "/deel1/a.txt"},
        {root() + "\\DEEL1\\A.TXT", root() + "/deel1/A.txt"},
        {root() + "/deel1/../DATA/graphics.GRP", root() + "/deel1/../Data/Graphics.grp"},
    };
    for (const auto& c : cases) EXPECT_EQ(resolvePath(c.given), c.real) << c.given;
}

// Folders and case variants are remembered, and what changed since (behind
// the program's back as well) is seen at the next look-up.
TEST_F(PathsTest, RemembersFoldersAndSeesWhatChangedSince) {
    namespace fs = std::filesystem;
    // The root is upper-cased as well, so every component of the root must be matched without
    // regard to case.
    const std::string title = ansiUpperCase(root()) + "\\DATA\\MUSIC\\TITLE.WAV";
    const std::string real = root() + "/Data/Music/";
    EXPECT_EQ(resolvePath(title), real + "title.WAV");
    // Asking a second time must give the same answer once the folders are remembered.
    EXPECT_EQ(resolvePath(title), real + "title.WAV");
    // A variant that went, and one that came.
    fs::rename(real + "title.WAV", real + "Title.wav");
    // After the rename, the name remembered before is gone, and the look-up must find the new
    // variant.
    EXPECT_EQ(resolvePath(title), real + "Title.wav");
    fs::remove(real + "Title.wav");
    // With no variant left, the name keeps the case it was given, in the real folder.
    EXPECT_EQ(resolvePath(title), real + "TITLE.WAV");
    // A folder renamed, and a folder removed and made again.
    dir_.write("Data/Music/title.wav", "t");
    fs::rename(root() + "/Data/Music", root() + "/Data/music");
    EXPECT_EQ(resolvePath(title), root() + "/Data/music/title.wav");
    fs::remove_all(root() + "/Data");
    // Once Data is removed, every missing component keeps its given case.
    EXPECT_EQ(resolvePath(title), root() + "/DATA/MUSIC/TITLE.WAV");
    dir_.write("data/MUSIC/Title.Wav", "t");
    EXPECT_EQ(resolvePath(title), root() + "/data/MUSIC/Title.Wav");
    // The exact name wins as soon as it exists.
    dir_.write("data/MUSIC/TITLE.WAV", "t");
    EXPECT_EQ(resolvePath(title), root() + "/data/MUSIC/TITLE.WAV");
}

TEST_F(PathsTest, ResolvesRelativePathsFromTheCurrentFolder) {
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    // chdir changes the working folder of the whole process. Both results are stored and the old
    // folder is restored before any EXPECT runs, so a failure cannot leave later tests in the
    // temporary folder.
    ASSERT_EQ(::chdir(root().c_str()), 0);
    const std::string relative = resolvePath("DATA\\MUSIC\\TITLE.WAV");
    const std::string current = resolvePath(".");
    ASSERT_EQ(::chdir(old), 0);
    EXPECT_EQ(relative, "Data/Music/title.WAV");
    EXPECT_EQ(current, ".");
}

TEST_F(PathsTest, BadNamesAreErrorFiftyTwo) {
    // The string is built with an explicit length of 3, so it keeps the NUL in the middle instead
    // of stopping at "a".
    for (const std::string& bad : {std::string(), std::string("a\0b", 3)}) {
        EXPECT_EQ(test::errorOf([&] { resolvePath(bad); }), kErrBadFileName);
    }
}

TEST(SplitFolderAndNameTest, CutsAtTheLastSeparator) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\GAME\\DATA\\MUSIC.GRP", "C:\\GAME\\DATA", "MUSIC.GRP"},
        {"/a/b/c.txt", "/a/b", "c.txt"},
        {"/c.txt", "/", "c.txt"},
        {"c.txt", "", "c.txt"},
        {"DATA\\", "DATA", ""},
    };
    for (const auto& c : cases) {
        // A trailing separator gives an empty name, and "/c.txt" keeps "/" as its folder.
        const auto [folder, name] = splitFolderAndName(c.path);
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

}  // namespace
}  // namespace qf
