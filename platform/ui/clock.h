// The clock of the window system: a monotonic millisecond count that drives
// the timers, and the time of day.
//
// RealClock follows the system. VirtualClock (for tests) stands still until
// the event loop moves it: wherever the program would wait (an idle event
// loop, a modal window with nothing to do, Sleep) virtual time jumps to the
// next due timer or wake-up, and every yield (DoEvents) costs a fixed small
// step, so that loops that poll the clock while yielding also progress.
// Runs on the virtual clock are therefore fast and repeatable.
#pragma once

#include <cstdint>
#include <ctime>

namespace qf::ui {

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start; never goes backwards.
    virtual std::int64_t nowMs() const = 0;

    // The local calendar time now (seconds resolution).
    virtual std::tm localTime() const = 0;

    // Seconds since local midnight, with fractions.
    virtual double secondsSinceMidnight() const = 0;

    // Blocks the thread for ms milliseconds (virtual: moves time on).
    virtual void sleepMs(std::int64_t ms) = 0;

    virtual bool isVirtual() const = 0;
};

class RealClock final : public Clock {
public:
    RealClock();
    std::int64_t nowMs() const override;
    std::tm localTime() const override;
    double secondsSinceMidnight() const override;
    void sleepMs(std::int64_t ms) override;
    bool isVirtual() const override { return false; }

private:
    std::int64_t startNs_;
};

class VirtualClock final : public Clock {
public:
    // The calendar time at virtual time 0: 2000-01-01 12:00:00 (a
    // Saturday) unless set otherwise. Calendar arithmetic ignores time zones
    // and daylight saving.
    VirtualClock();

    std::int64_t nowMs() const override { return now_; }
    std::tm localTime() const override;
    double secondsSinceMidnight() const override;
    void sleepMs(std::int64_t ms) override { advance(ms); }
    bool isVirtual() const override { return true; }

    void advance(std::int64_t ms) {
        if (ms > 0) now_ += ms;
    }
    void advanceTo(std::int64_t ms) {
        if (ms > now_) now_ = ms;
    }

    // The calendar time that virtual time 0 stands for.
    void setStartTime(const std::tm& start);

    // Virtual milliseconds that one yield (DoEvents) costs; 1 by default.
    std::int64_t yieldStepMs() const { return yieldStep_; }
    void setYieldStepMs(std::int64_t ms) { yieldStep_ = ms < 0 ? 0 : ms; }

private:
    std::int64_t now_ = 0;
    std::int64_t startEpoch_;  // seconds, as if UTC
    std::int64_t yieldStep_ = 1;
};

}  // namespace qf::ui
