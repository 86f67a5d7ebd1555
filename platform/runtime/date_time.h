// Calendar dates and times of day as the log shows them.
//
// The functions take the moment from the caller, so that whoever owns the
// clock (the real one or a test's) decides what "now" is:
//
//   DateTime now = localDateTime(std::chrono::system_clock::now());
//   formatLogDate(now);     // "Saturday 12-12-2026"
//   formatTimeOfDay(now);   // "9:05:07"
#pragma once

#include <chrono>
#include <ctime>
#include <string>

namespace qf {

struct DateTime {
    int year = 2000;
    int month = 1;   // 1 to 12
    int day = 1;     // 1 to 31
    int hour = 0;    // 0 to 23
    int minute = 0;
    int second = 0;

    bool operator==(const DateTime&) const = default;
};

// The local date and time (the system's time zone) of a moment.
DateTime localDateTime(std::chrono::system_clock::time_point moment);

// The date and time that a broken-down local time holds (as a clock's
// localTime() gives it).
DateTime toDateTime(const std::tm& local);

// 0 = Sunday to 6 = Saturday. Error 5 for a date that does not exist.
int weekday(const DateTime& date);

// "dddd m-d-yyyy": the weekday's full English name, a blank, then month,
// day and four-digit year joined by "-", month and day without leading
// zeros. Error 5 for a date that does not exist.
std::string formatLogDate(const DateTime& date);

// "H:mm:ss", 24-hour, the hour without a leading zero. Error 5 for a time
// outside the day.
std::string formatTimeOfDay(const DateTime& time);

}  // namespace qf
