/*
 * Checks how a system release text becomes a version and a build, and which scroll delay each
 * version gets.
 */
#include <gtest/gtest.h>

#include "core/startup.h"
#include "platform/system/system_info.h"

namespace qf {
namespace {

// The first two numbers form the version and the third is the build: "5.15.120" gives 5.15 and
// 120. Missing parts give 0, and a build of 99999 stops at 32767.
TEST(SystemVersion, ReadsMajorMinorAndBuildOfTheRelease) {
    const struct {
        const char* release;
        float version;
        int build;
    } cases[] = {
        {"6.1.0-18-amd64", 6.1F, 0}, {"5.15.120", 5.15F, 120}, {"4.9", 4.9F, 0},
        {"7", 7.0F, 0},              {"", 0.0F, 0},           {"3.2.99999", 3.2F, 32767},
    };
    for (const auto& c : cases) {
        const SystemVersion v = parseSystemRelease(c.release);
        EXPECT_EQ(v.version, c.version) << c.release;
        EXPECT_EQ(v.build, c.build) << c.release;
    }
}

TEST(SystemVersion, FromVersion41OnTheScrollDelayIsShort) {
    const struct {
        float version;
        int delay;
    } cases[] = {{4.0F, 120}, {4.1F, 120}, {4.11F, 20}, {4.9F, 20}, {5.0F, 20}, {6.1F, 20}};
    // The delay drops from 120 to 20 only above 4.1, so 4.11 already gets the short one.
    for (const auto& c : cases) EXPECT_EQ(ScrollDelayFor(c.version), c.delay) << c.version;
}

}  // namespace
}  // namespace qf
