#include "tests/support/counting_loop.h"

#include <ctime>

namespace qf::test {

namespace {

constexpr int kPollsWithoutWait = 1'000'000;
// 2000-01-01 12:00:00, as the virtual clock starts.
constexpr std::time_t kStartEpoch = 946'728'000;

}  // namespace

std::tm SteppedClock::localTime() const {
    const std::time_t t = kStartEpoch + static_cast<std::time_t>(now_ / 1000);
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

void CountingBackend::pollInput(std::deque<ui::InputEvent>& queue) {
    if (++pollsSinceWait_ > kPollsWithoutWait) throw SpinningLoop();
    HeadlessBackend::pollInput(queue);
}

void CountingBackend::waitInput(std::int64_t timeoutMs) {
    ++waits_;
    pollsSinceWait_ = 0;
    clock_.advance((timeoutMs < 0 ? ui::kLongestWaitMs : timeoutMs) + latencyMs_);
}

CountingApplication makeCountingApplication(std::int64_t latencyMs, const std::string& title) {
    CountingApplication out;
    auto clock = std::make_unique<SteppedClock>();
    out.clock = clock.get();
    auto backend = std::make_unique<CountingBackend>(*clock, latencyMs);
    out.backend = backend.get();
    out.app = std::make_unique<ui::Application>(std::move(clock), std::move(backend), title);
    return out;
}

}  // namespace qf::test
