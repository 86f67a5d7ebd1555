/*
 * Checks the global rnd and randomize functions and the sources behind them. A ScopedRandomSource
 * installs a FixedRandomSource for its lifetime and then restores the earlier source, which goes
 * on from where it stopped. DefaultRandomSource repeats for the same seed and stays in [0, 1).
 * FixedRandomSource rejects values outside that range.
 */
#include "platform/runtime/random_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/error.h"
#include "tests/support/error_helpers.h"

namespace qf {
namespace {

TEST(RandomSourceTest, FixedSequenceRepeatsAndIsRestored) {
    randomize(7);
    const double first = rnd();
    {
        ScopedRandomSource fixed(std::make_unique<FixedRandomSource>(std::vector{0.5, 0.0, 0.999}));
        randomize(1);  // does not disturb a fixed sequence
        EXPECT_EQ(rnd(), 0.5);
        EXPECT_EQ(rnd(), 0.0);
        // 0.999 * 3000 = 2997, so floor gives 2997.
        EXPECT_EQ(std::floor(rnd() * 3000), 2997);  // Int(Rnd * 3000)
        // After the third value, the fixed sequence starts again at its first value.
        EXPECT_EQ(rnd(), 0.5);
    }
    // The previous source is back and goes on where it was.
    randomize(7);
    EXPECT_EQ(rnd(), first);
}

TEST(RandomSourceTest, DefaultSourceIsSeededAndInRange) {
    DefaultRandomSource a(42);
    DefaultRandomSource b(42);
    DefaultRandomSource c(43);
    bool differs = false;
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const double x = a.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        EXPECT_EQ(x, b.next());
        differs = differs || x != c.next();
        sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

TEST(RandomSourceTest, FixedValuesMustLieInRange) {
    for (const std::vector<double>& bad : {std::vector<double>{}, std::vector{1.0}, std::vector{-0.1}, std::vector<double>{NAN}}) {
        EXPECT_EQ(test::errorOf([&] { FixedRandomSource source(bad); }), kErrInvalidCall);
    }
}

}  // namespace
}  // namespace qf
