/*
 * Checks the log formats for dates and times, their rejection of impossible fields, and how a
 * clock time point is read as local time under the TZ variable.
 */
#include "platform/runtime/date_time.h"

#include <gtest/gtest.h>

#include "platform/runtime/error.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

TEST(DateTimeTest, LogDateAndTimeOfDay) {
    const struct {
        DateTime when;
        const char* date;
        const char* time;
    } cases[] = {
        {{2026, 12, 12, 9, 5, 7}, "Saturday 12-12-2026", "9:05:07"},
        {{2000, 2, 29, 0, 0, 0}, "Tuesday 2-29-2000", "0:00:00"},
        {{1999, 1, 3, 23, 59, 59}, "Sunday 1-3-1999", "23:59:59"},
        {{2024, 7, 1, 12, 30, 0}, "Monday 7-1-2024", "12:30:00"},
        {{999, 5, 5, 1, 2, 3}, "Sunday 5-5-0999", "1:02:03"},
    };
    // Dates give the weekday, then month-day-year with no padding on month or day but four year
    // digits, so 999 becomes 0999. Times pad only minutes and seconds.
    for (const auto& c : cases) {
        EXPECT_EQ(formatLogDate(c.when), c.date);
        EXPECT_EQ(formatTimeOfDay(c.when), c.time);
    }
}

// Each bad field is error five: out-of-range values, and a day past its month's end such as a leap
// day in a non-leap year.
TEST(DateTimeTest, ImpossibleDatesAndTimesAreErrorFive) {
    for (const DateTime bad : {DateTime{2023, 2, 29}, DateTime{2024, 13, 1}, DateTime{2024, 0, 1}, DateTime{2024, 4, 31},
                               DateTime{2024, 1, -1}}) {
        EXPECT_EQ(test::errorOf([&] { formatLogDate(bad); }), kErrInvalidCall) << bad.month << "-" << bad.day;
    }
    for (const DateTime bad : {DateTime{2024, 1, 1, 24}, DateTime{2024, 1, 1, 0, 60}, DateTime{2024, 1, 1, -1}}) {
        EXPECT_EQ(test::errorOf([&] { formatTimeOfDay(bad); }), kErrInvalidCall) << bad.hour << ":" << bad.minute;
    }
}

TEST(DateTimeTest, LocalTimeFollowsTheTimeZone) {
    test::ScopedEnv zone("TZ", "UTC");
    ::tzset();
    // 2026-12-12 21:34:56 UTC
    const auto moment = std::chrono::system_clock::time_point(std::chrono::seconds(1797111296));
    EXPECT_EQ(localDateTime(moment), (DateTime{2026, 12, 12, 21, 34, 56}));
    {
        // The POSIX zone CET-1 lies one hour east of UTC, so the same moment reads one hour later.
        // tzset makes the C library reread TZ after each change.
        test::ScopedEnv amsterdam("TZ", "CET-1");
        ::tzset();
        EXPECT_EQ(localDateTime(moment), (DateTime{2026, 12, 12, 22, 34, 56}));
    }
    ::tzset();
}

}  // namespace
}  // namespace qf
