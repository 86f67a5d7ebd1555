#include "platform/system/heap_trim.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tests/support/memory_use.h"

namespace qf {
namespace {

TEST(HeapTrimTest, GivesFreedMemoryBackToTheSystem) {
    if (test::underSanitizer()) GTEST_SKIP() << "the sanitizer's allocator keeps freed memory itself";
    // Blocks below the size the allocator maps on their own: they come from
    // the heap and, freed beneath a block that stays, remain resident there.
    constexpr std::size_t kBlock = 64 * 1024;
    constexpr int kBlocks = 256;  // 16 MB
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        blocks.emplace_back(new char[kBlock]);
        std::memset(blocks.back().get(), i + 1, kBlock);
    }
    const std::unique_ptr<char[]> above(new char[kBlock]);
    std::memset(above.get(), 1, kBlock);
    blocks.clear();
    const long freed = test::residentKilobytes();
    trimHeap();
    EXPECT_LT(test::residentKilobytes(), freed - 8 * 1024);
}

}  // namespace
}  // namespace qf
