// A window system that shows how the event loop waits, fast and repeatable:
//
//   auto loop = qf::test::makeCountingApplication(/*latencyMs=*/0);
//   qf::WaitSeconds(1.0);
//   EXPECT_LE(loop.backend->waits(), 3);
//
// SteppedClock is a real clock as far as the event loop can tell (it is not
// virtual, so the loop sleeps in the backend's event wait), but its time
// moves only when something sleeps: CountingBackend::waitInput moves it by
// the timeout (a second when there is none) plus a latency, as a machine
// that wakes a little late would, or to the time of input that arrives
// meanwhile (arriveAt), which the wait then hands over. A loop that polls
// instead of sleeping makes no progress on this clock: after a million
// polls without a wait the backend throws SpinningLoop, so such a test
// fails instead of hanging.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/backend/headless_backend.h"
#include "platform/ui/clock.h"

namespace qf::test {

class SteppedClock final : public ui::Clock {
public:
    std::int64_t nowMs() const override { return now_; }
    std::tm localTime() const override;
    double secondsSinceMidnight() const override { return 43200.0 + static_cast<double>(now_) / 1000.0; }
    void sleepMs(std::int64_t ms) override { advance(ms); }
    bool isVirtual() const override { return false; }

    void advance(std::int64_t ms) {
        if (ms > 0) now_ += ms;
    }

private:
    std::int64_t now_ = 0;
};

class SpinningLoop : public std::runtime_error {
public:
    SpinningLoop() : std::runtime_error("the event loop polls without ever sleeping") {}
};

class CountingBackend final : public ui::HeadlessBackend {
public:
    CountingBackend(SteppedClock& clock, std::int64_t latencyMs) : clock_(clock), latencyMs_(latencyMs) {}

    void pollInput(std::deque<ui::InputEvent>& queue) override;
    void waitInput(std::int64_t timeoutMs, std::deque<ui::InputEvent>& queue) override;

    // Input that reaches the backend at clock time `atMs`: a wait that would
    // sleep past it wakes then and brings it (a poll at or after that time
    // brings it too).
    void arriveAt(std::int64_t atMs, const ui::InputEvent& e) { arriving_.push_back({atMs, e}); }

    // Event waits and polls so far.
    int waits() const { return waits_; }
    int polls() const { return polls_; }

private:
    struct Arrival {
        std::int64_t atMs;
        ui::InputEvent event;
    };
    // Moves the input that has arrived by now into the queue.
    void bringArrived(std::deque<ui::InputEvent>& queue);

    SteppedClock& clock_;
    std::int64_t latencyMs_;
    int waits_ = 0;
    int polls_ = 0;
    int pollsSinceWait_ = 0;
    std::vector<Arrival> arriving_;
};

struct CountingApplication {
    SteppedClock* clock = nullptr;
    CountingBackend* backend = nullptr;
    std::unique_ptr<ui::Application> app;
};

// An application on a SteppedClock with a CountingBackend whose waits wake
// `latencyMs` late.
CountingApplication makeCountingApplication(std::int64_t latencyMs = 0, const std::string& title = "Test");

}  // namespace qf::test
