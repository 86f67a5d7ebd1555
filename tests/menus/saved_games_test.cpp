/*
 * Tests the listing, thumbnail reading and deletion of saved games in a temporary folder. Paths
 * are given the way the game spells them, with backslashes and an upper-case folder name. The
 * files are written through lower-case forward-slash paths, so each call also checks that game
 * paths reach the real folder. Thumbnails are read from files built by the saved-game helpers,
 * with their start and length records set right or wrong.
 */
#include "menus/saved_games.h"

#include <gtest/gtest.h>

#include <climits>
#include <span>
#include <string>
#include <vector>

#include "level/formats/saved_game_format.h"
#include "platform/runtime/binary_file.h"
#include "platform/runtime/error.h"
#include "tests/menus/saved_game_fixture.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::errorOf;

class SavedGamesTest : public ::testing::Test {
protected:
    // The install folder as the game names it.
    std::string install(const std::string& name = "") const { return dir_.path() + "\\SAVES\\" + name; }

    test::TempDir dir_;
};

TEST_F(SavedGamesTest, ListsSavedGamesSortedWithoutExtension) {
    // Only regular files ending in .qfs, in any case, are listed, without the extension and sorted
    // regardless of case. The text file, the backup, the dot-named file and the folder are all
    // left out.
    for (const char* name : {"zebra.qfs", "Alpha.QFS", "b.qfs", "notes.txt", "old.qfs.bak", ".hidden.qfs"}) {
        dir_.write(std::string("saves/") + name, "x");
    }
    dir_.makeFolder("saves/folder.qfs");
    EXPECT_EQ(listSavedGames(install()), (std::vector<std::string>{"Alpha", "b", "zebra"}));
}

TEST_F(SavedGamesTest, ANameThatWouldReachAnotherFileIsNotListed) {
    // Linux names may hold "\", which the game's paths take as a folder: the
    // delete of this entry would have removed outside/victim.qfs.
    dir_.makeFolder("saves/x");
    dir_.write("outside/victim.qfs", "x");
    // Here the backslashes are part of one file name.
    dir_.write("saves/x\\..\\..\\outside\\victim.qfs", "x");
    // Of two names that differ only in case, the thumbnail's upper-case
    // path finds the first: the other is not listed.
    for (const char* name : {"Spel.qfs", "spel.qfs", "good.qfs"}) dir_.write(std::string("saves/") + name, name);
    // "*" and "?" are patterns to the game's paths: "Verder Spelen" could not
    // open such a file by its name.
    for (const char* name : {"a*b.qfs", "a?b.qfs", "*.qfs", "?.qfs"}) dir_.write(std::string("saves/") + name, name);
    // "good" sorts before "Spel" regardless of case, and only one of Spel/spel is listed.
    EXPECT_EQ(listSavedGames(install()), (std::vector<std::string>{"good", "Spel"}));
}

TEST_F(SavedGamesTest, EmptyOrMissingFolderListsNothing) {
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(listSavedGames(install()).empty());
    dir_.makeFolder("saves");
    EXPECT_TRUE(listSavedGames(install()).empty());
}

TEST_F(SavedGamesTest, ReadsTheThumbnailWhereRecordsFourAndFiveSay) {
    const std::string shot = test::thumbnailBmp(0x336699);
    dir_.write("saves/game.qfs", test::savedGameBytes(shot));
    // The upper-case name finds the lower-case file.
    EXPECT_EQ(readSaveShot(install("GAME.QFS")), shot);

    // The thumbnail may lie anywhere after the records: only 4 and 5 count.
    std::string file = test::savedGameBytes(shot, 5 * 3077 + 101, static_cast<std::int32_t>(shot.size()));
    // Cut back to the records alone, dropping the thumbnail the helper appended, so the padding
    // can go before it.
    file.resize(5 * 3077);
    file += std::string(100, 'p') + shot;
    dir_.write("saves/far.qfs", file);
    EXPECT_EQ(readSaveShot(install("FAR.QFS")), shot);
}

TEST_F(SavedGamesTest, PlacesOutsideTheFileGiveNoThumbnail) {
    const std::string shot = test::thumbnailBmp(0x00FF00);
    const auto size = static_cast<std::int32_t>(5 * 3077 + shot.size());
    const auto len = static_cast<std::int32_t>(shot.size());
    struct Case {
        const char* what;
        std::int32_t start;
        std::int32_t length;
        bool fits;
    };
    const Case cases[] = {
        {"exactly to the end", 5 * 3077 + 1, len, true},
        {"the whole file", 1, size, true},
        {"one byte past the end", 5 * 3077 + 2, len, false},
        {"start at 0", 0, len, false},
        {"negative start", -5, len, false},
        {"start past the end", size + 1, 1, false},
        {"zero length", 5 * 3077 + 1, 0, false},
        {"negative length", 5 * 3077 + 1, -1, false},
        {"largest values", INT32_MAX, INT32_MAX, false},
        {"length far too long", 1, INT32_MAX, false},
    };
    // The cases bear out that a place fits only when start ≥ 1, length > 0 and start + length − 1
    // ≤ size. For "exactly to the end", start 15386 ends at 15385 + len, which is the file's size.
    // The largest values must be refused even though their sum overflows 32 bits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = test::savedGameBytes(shot, c.start, c.length);
        dir_.write("saves/game.qfs", bytes);
        const std::optional<std::string> got = readSaveShot(install("game.qfs"));
        EXPECT_EQ(got.has_value(), c.fits);
        if (got) {
            EXPECT_EQ(got->size(), static_cast<std::size_t>(c.length));
        }
        // The file's bytes held in memory give the same.
        const std::span held(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        // A BinaryFile over the same bytes in memory must agree with the file, refusals included.
        EXPECT_EQ(readSaveShot(BinaryFile("game.qfs", held)), got);
    }
}

TEST_F(SavedGamesTest, AThumbnailLongerThanItsBoxCanHoldIsNotRead) {
    const std::string shot = test::thumbnailBmp(0x00FF00);
    // The bytes are present for both lengths, so only the cap decides.
    for (const std::int32_t length : {kSaveShotMaxLength, kSaveShotMaxLength + 1}) {
        std::string file = test::savedGameBytes(shot, 5 * 3077 + 1, length);
        file.resize(5 * 3077 + static_cast<std::size_t>(length), 'p');  // the bytes are there
        dir_.write("saves/big.qfs", file);
        EXPECT_EQ(readSaveShot(install("big.qfs")).has_value(), length == kSaveShotMaxLength) << length;
    }
}

TEST_F(SavedGamesTest, FileTooShortForTheRecordsIsAnError) {
    // Record 5 starts at byte 4 × 3077 = 12308, but only two bytes follow it, so reading its
    // four-byte value runs past the end.
    dir_.write("saves/short.qfs", std::string(4 * 3077 + 2, '\0'));
    EXPECT_EQ(errorOf([&] { readSaveShot(install("short.qfs")); }), kErrInputPastEnd);
    // A missing file raises file-not-found instead of giving no thumbnail.
    EXPECT_EQ(errorOf([&] { readSaveShot(install("missing.qfs")); }), kErrFileNotFound);
}

TEST_F(SavedGamesTest, DeleteRemovesExactlyTheNamedFile) {
    // "*" and "?" must match only themselves, so axb and ayb stay.
    for (const char* name : {"a*b.qfs", "axb.qfs", "a?b.qfs", "ayb.qfs"}) dir_.write(std::string("saves/") + name, "x");
    deleteSavedGame(install("a*b.qfs"));
    deleteSavedGame(install("a?b.qfs"));
    EXPECT_EQ(listSavedGames(install()), (std::vector<std::string>{"axb", "ayb"}));
    // That file is already gone, so a second delete raises file-not-found.
    EXPECT_EQ(errorOf([&] { deleteSavedGame(install("a*b.qfs")); }), kErrFileNotFound);
}

}  // namespace
}  // namespace qf
