/*
 * Turns clock moments into DateTime fields and formats them for the log, checking each field's
 * range first and raising error 5 when one is out of range.
 */
#include "platform/runtime/date_time.h"

#include <time.h>

#include <cstdio>

#include "platform/runtime/error.h"

namespace qf {

DateTime localDateTime(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    // localtime_r fills the local struct instead of a shared buffer; if the conversion fails,
    // error 5 is raised.
    if (::localtime_r(&seconds, &local) == nullptr) raiseError(kErrInvalidCall);
    return toDateTime(local);
}

DateTime toDateTime(const std::tm& local) {
    // std::tm counts years from 1900 and months from 0, so tm_year 126 and tm_mon 11 give year
    // 2026, month 12.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int weekday(const DateTime& date) {
    using namespace std::chrono;
    // These bounds come first because a negative month or day would wrap when cast to unsigned,
    // and std::chrono::year holds only -32767 to 32767.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || date.year < -32767 ||
        date.year > 32767) {
        raiseError(kErrInvalidCall);
    }
    const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                             day{static_cast<unsigned>(date.day)}};
    // ok() rejects dates that pass the bounds but do not exist, such as 2023-02-29.
    if (!ymd.ok()) raiseError(kErrInvalidCall);
    return static_cast<int>(std::chrono::weekday{sys_days{ymd}}.c_encoding());
}

std::string formatLogDate(const DateTime& date) {
    static const char* const kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const int day = weekday(date);
    // %04d pads but never cuts, so a five-digit year is refused; year 800 prints as "0800".
    if (date.year < 0 || date.year > 9999) raiseError(kErrInvalidCall);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %d-%d-%04d", kNames[day], date.month, date.day, date.year);
    return buffer;
}

std::string formatTimeOfDay(const DateTime& time) {
    if (time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59 || time.second < 0 ||
        time.second > 60) {  // 60: a leap second
        raiseError(kErrInvalidCall);
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", time.hour, time.minute, time.second);
    return buffer;
}

}  // namespace qf
