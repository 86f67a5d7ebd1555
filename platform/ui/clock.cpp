/*
 * Implements the two clocks. RealClock counts from a steady-clock reading taken when it is built
 * and reads the time of day from the system. VirtualClock turns its millisecond counter and a
 * start epoch into calendar time, treating that epoch as UTC in both directions so that no time
 * zone enters.
 */
#include "platform/ui/clock.h"

#include <chrono>
#include <thread>

namespace qf::ui {

namespace {

std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

RealClock::RealClock() : startNs_(steadyNs()) {}

// The result is whole milliseconds since construction, truncated. The steady clock keeps it from
// going backwards.
std::int64_t RealClock::nowMs() const { return (steadyNs() - startNs_) / 1'000'000; }

std::tm RealClock::localTime() const {
    const std::time_t t = std::time(nullptr);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

double RealClock::secondsSinceMidnight() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm lt{};
    localtime_r(&t, &lt);
    const auto whole = std::chrono::system_clock::from_time_t(t);
    // The fraction comes from the same system_clock reading as the whole seconds, so the two parts
    // agree.
    const double frac = std::chrono::duration<double>(now - whole).count();
    return lt.tm_hour * 3600.0 + lt.tm_min * 60.0 + lt.tm_sec + (frac > 0 ? frac : 0.0);
}

void RealClock::sleepMs(std::int64_t ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

VirtualClock::VirtualClock() {
    std::tm start{};
    start.tm_year = 100;  // 2000
    start.tm_mon = 0;
    start.tm_mday = 1;
    start.tm_hour = 12;
    setStartTime(start);
}

void VirtualClock::setStartTime(const std::tm& start) {
    std::tm copy = start;
    // timegm reads the fields as UTC, and localTime converts back with gmtime_r, so a start time
    // set here reads back unchanged.
    startEpoch_ = static_cast<std::int64_t>(timegm(&copy));
}

std::tm VirtualClock::localTime() const {
    const std::time_t t = static_cast<std::time_t>(startEpoch_ + now_ / 1000);
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

double VirtualClock::secondsSinceMidnight() const {
    // With the default 12:00 start, 43200 s gives 43,200,000 ms. After now_ = 45,000,000 the sum
    // is 88,200,000, which modulo one day is 1,800,000 ms, or 1800 s (00:30).
    const std::int64_t ms = (startEpoch_ % 86400) * 1000 + now_;
    return static_cast<double>(ms % 86'400'000) / 1000.0;
}

}  // namespace qf::ui
