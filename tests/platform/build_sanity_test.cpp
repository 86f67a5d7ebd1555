#include <gtest/gtest.h>

// The build links GoogleTest and discovers tests.
TEST(Build, Runs) { EXPECT_EQ(1 + 1, 2); }
