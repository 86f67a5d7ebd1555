/*
 * Drives ui::Application on virtual time for tests. SteppedClock counts milliseconds from a fixed
 * start, and CountingBackend counts polls and waits. CountingBackend holds queued input with
 * arrival times, and a wait moves the clock straight to the next arrival or timeout instead of
 * sleeping. makeCountingApplication hands both objects to the Application and keeps raw pointers
 * to them.
 */
#include "tests/support/counting_loop.h"

#include <algorithm>
#include <ctime>

namespace qf::test {

namespace {

// A loop may poll this many times between waits before it counts as spinning.
constexpr int kPollsWithoutWait = 1'000'000;
// 2000-01-01 12:00:00, as the virtual clock starts.
constexpr std::time_t kStartEpoch = 946'728'000;

}  // namespace

std::tm SteppedClock::localTime() const {
    // now_ is in milliseconds; for example, 90500 gives the start plus 90 s. gmtime_r keeps the
    // fields in UTC whatever the time zone.
    const std::time_t t = kStartEpoch + static_cast<std::time_t>(now_ / 1000);
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

void CountingBackend::pollInput(std::deque<ui::InputEvent>& queue) {
    // Only waitInput resets this counter, so a loop that never waits throws SpinningLoop.
    if (++pollsSinceWait_ > kPollsWithoutWait) throw SpinningLoop();
    ++polls_;
    bringArrived(queue);
}

void CountingBackend::waitInput(std::int64_t timeoutMs, std::deque<ui::InputEvent>& queue) {
    ++waits_;
    pollsSinceWait_ = 0;
    // A negative timeout waits as long as ui::kLongestWaitMs, and latency is added. For example,
    // at now 100 with timeout 50, no latency and an arrival at 120, the clock advances 20.
    std::int64_t wakeAt = clock_.nowMs() + (timeoutMs < 0 ? ui::kLongestWaitMs : timeoutMs) + latencyMs_;
    // An arrival already due clamps to now, so the clock never moves back.
    for (const Arrival& a : arriving_) wakeAt = std::min(wakeAt, std::max(a.atMs, clock_.nowMs()));
    clock_.advance(wakeAt - clock_.nowMs());
    bringArrived(queue);
}

void CountingBackend::bringArrived(std::deque<ui::InputEvent>& queue) {
    // In the order of arrival; input of the same time in the order given.
    std::stable_sort(arriving_.begin(), arriving_.end(),
                     [](const Arrival& a, const Arrival& b) { return a.atMs < b.atMs; });
    auto due = arriving_.begin();
    while (due != arriving_.end() && due->atMs <= clock_.nowMs()) queue.push_back((due++)->event);
    arriving_.erase(arriving_.begin(), due);
}

CountingApplication makeCountingApplication(std::int64_t latencyMs, const std::string& title) {
    CountingApplication out;
    auto clock = std::make_unique<SteppedClock>();
    // The raw pointers are taken before ownership moves into the Application; they stay valid
    // while out.app lives.
    out.clock = clock.get();
    auto backend = std::make_unique<CountingBackend>(*clock, latencyMs);
    out.backend = backend.get();
    out.app = std::make_unique<ui::Application>(std::move(clock), std::move(backend), title);
    return out;
}

}  // namespace qf::test
