// A part loaded and torn down again and again in one run: nothing of it may
// stay behind, on disk or in memory.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>

#include "core/temp_files.h"
#include "core/world_services.h"
#include "level/level_tables.h"
#include "level/teardown.h"
#include "level/world_services.h"
#include "platform/ui/form.h"
#include "tests/level/loader_fixture.h"
#include "tests/support/memory_use.h"

namespace qf {
namespace {

using test::LoaderTest;

// The heap in use, small blocks and mapped ones. Unlike the resident set it
// does not move with how the allocator keeps or returns freed pages, which
// the large pictures of a part stir up from round to round.
long heapKilobytes() {
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
}

// What the end of a part does to the level: the game window and the tables
// emptied, the level's temporary files removed.
void endPart() {
    GameRunning = 0;
    UnloadGameMemory();
    RemoveLevelTempFiles(GameSequence);
}

TEST_F(LoaderTest, TwentyLoadsOfThePartLeaveNoFileAndNoMemoryBehind) {
    ASSERT_EQ(startEngine(), test::kStillRunning);
    // The sample part where the build made it, else the small one.
    installSamplePart();
    const std::vector<std::string> before = tempFilesLeft();
    long settled = 0;
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(runSequence(2), test::kStillRunning);
        ASSERT_TRUE(gameWindow().visible());
        ASSERT_GT(TempFileList.count(), 0);
        endPart();
        EXPECT_EQ(tempFilesLeft(), before);
        EXPECT_EQ(ObjectCount, 0);
        EXPECT_FALSE(gameWindow().isLoaded());
        // The first rounds fill the caches that stay for the run (fonts,
        // folders, package directories); from then on nothing may grow.
        if (round == 5) settled = heapKilobytes();
    }
    const long grown = heapKilobytes() - settled;
    std::printf("heap in use: %ld kB after round 5, %+ld kB after round 20\n", settled, grown);
    if (!test::underSanitizer()) {
        EXPECT_LT(grown, 2048);
    }
}

}  // namespace
}  // namespace qf
