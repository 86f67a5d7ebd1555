// The SDL backend's event wait on SDL's dummy video driver, where it sleeps
// in poll() without an X connection to wake it: an event that another
// thread pushes into SDL's queue meanwhile must end the wait, and so must
// a quit signal that another thread takes.
#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/ui/backend/pushed_events.h"
#include "platform/ui/backend/sdl_backend.h"

namespace qf::ui {
namespace {

bool onTheDummyDriver() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && std::string(driver) == "dummy";
}

// Whether thread `tid` of this process sleeps (state "S" in its stat).
bool threadSleeps(pid_t tid) {
    std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string stat;
    std::getline(file, stat);
    const std::size_t nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < stat.size() && stat[nameEnd + 2] == 'S';
}

// One wait of the backend, during which another thread does `act` once it
// has seen this one asleep (false where it could not). True where that
// ended the wait: the wait came back well within its second and `took`
// holds for what it brought (where the wait ran out instead, nothing but
// the next look would have seen it). Anything else proves nothing either
// way: the other thread may never have seen the wait asleep, or a busy
// machine may have held it up until the wait had run out (or nearly).
bool anotherThreadEndedAWait(SdlBackend& backend, const std::function<bool()>& act,
                             const std::function<bool(const std::deque<InputEvent>&)>& took) {
    std::deque<InputEvent> input;
    backend.pollInput(input);
    input.clear();
    const pid_t waiter = ::gettid();
    std::atomic<bool> waiting{false};
    bool acted = false;
    std::thread other([&] {
        for (int spin = 0; !waiting && spin < 1000000; ++spin) std::this_thread::yield();
        if (!waiting) return;
        int look = 0;
        for (; look < 2000 && !threadSleeps(waiter); ++look) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // Done before the wait slept, it could be seen by the wait's first
        // look, which needs no wake-up.
        if (look == 2000) return;
        acted = act();
    });
    waiting = true;
    const auto start = std::chrono::steady_clock::now();
    backend.waitInput(kLongestWaitMs, input);
    const auto waited = std::chrono::steady_clock::now() - start;
    other.join();
    return acted && took(input) && waited < std::chrono::milliseconds(kLongestWaitMs / 2);
}

// The same with an event of `type` pushed into SDL's queue: taken where it
// is no longer there. The event of such a round is flushed, so that the
// next round starts with an empty queue.
bool aPushEndedAWait(SdlBackend& backend, Uint32 type) {
    const bool ended = anotherThreadEndedAWait(
        backend,
        [type] {
            SDL_Event event{};
            event.type = type;
            return SDL_PushEvent(&event) == 1;
        },
        [type](const std::deque<InputEvent>&) { return !SDL_HasEvent(type); });
    SDL_FlushEvent(type);
    return ended;
}

// A watch of SDL's events after the backend's, which holds up the pushes of
// threads other than the waiting one (its user data) for 50 ms: SDL adds
// the event to its queue only after its watches.
int SDLCALL holdUpPushes(void* waiter, SDL_Event*) {
    if (SDL_ThreadID() != *static_cast<const SDL_threadID*>(waiter)) SDL_Delay(50);
    return 0;
}

TEST(SdlWaitTest, AnEventPushedByAnotherThreadEndsTheWait) {
    if (!onTheDummyDriver()) GTEST_SKIP() << "needs SDL's dummy video driver";
    SdlBackend backend("Wait test");
    const Uint32 type = SDL_RegisterEvents(1);
    ASSERT_NE(type, static_cast<Uint32>(-1));
    // The event reaches SDL's queue with its wake-up, or well after it.
    SDL_threadID waiter = SDL_ThreadID();
    for (const bool heldUp : {false, true}) {
        if (heldUp) SDL_AddEventWatch(&holdUpPushes, &waiter);
        bool woken = false;
        for (int round = 0; round < 5 && !woken; ++round) woken = aPushEndedAWait(backend, type);
        if (heldUp) SDL_DelEventWatch(&holdUpPushes, &waiter);
        EXPECT_TRUE(woken) << (heldUp ? "held up" : "at once") << ": no push ended a wait in five rounds";
    }
}

// The desktop's signal to end the program (SIGTERM of a logout or `kill`),
// taken by a thread other than the waiting one, as the kernel may hand it
// to any: the wait wakes with the quit event, as for a closed window. (With
// SDL's handler it learnt of the signal only at its next look, up to a
// second later, and a hang-up ended the process.)
TEST(SdlWaitTest, AQuitSignalTakenByAnotherThreadEndsTheWaitWithTheQuitEvent) {
    if (!onTheDummyDriver()) GTEST_SKIP() << "needs SDL's dummy video driver";
    // As a program started from a desktop finds them, whatever started
    // the test (a signal ignored then stays ignored).
    struct DefaultFirst {
        struct sigaction term {}, hangUp {};
        DefaultFirst() {
            ::sigaction(SIGTERM, nullptr, &term);
            ::sigaction(SIGHUP, nullptr, &hangUp);
            std::signal(SIGTERM, SIG_DFL);
            std::signal(SIGHUP, SIG_DFL);
        }
        ~DefaultFirst() {
            ::sigaction(SIGTERM, &term, nullptr);
            ::sigaction(SIGHUP, &hangUp, nullptr);
        }
    } defaultFirst;
    SdlBackend backend("Wait test");
    const auto quitOnly = [](const std::deque<InputEvent>& input) {
        return input.size() == 1 && input.front().type == InputEvent::Type::Quit;
    };
    for (const int signal : {SIGTERM, SIGHUP}) {
        bool woken = false;
        for (int round = 0; round < 5 && !woken; ++round) {
            woken = anotherThreadEndedAWait(backend, [signal] { return std::raise(signal) == 0; }, quitOnly);
        }
        EXPECT_TRUE(woken) << "signal " << signal << ": it ended no wait in five rounds";
    }
    // Signals that came while the program did not look make one quit.
    std::raise(SIGTERM);
    std::raise(SIGHUP);
    std::deque<InputEvent> input;
    backend.pollInput(input);
    EXPECT_TRUE(quitOnly(input));
}

// SDL tells its watches of an event before it adds it to its queue: the
// event of a push that woke the wait counts as on its way until a look at
// the queue took it (where the looks missed it, the wait would look again
// every millisecond for a second). The waiting thread's own pushes wake
// nothing.
TEST(SdlWaitTest, APushedEventIsOnItsWayUntilALookTakesIt) {
    if (!onTheDummyDriver()) GTEST_SKIP() << "needs SDL's dummy video driver";
    SdlBackend backend("Wait test");
    std::deque<InputEvent> input;
    backend.pollInput(input);
    PushedEvents pushed;
    const auto woken = [&pushed] {
        pollfd wake{pushed.fd(), POLLIN, 0};
        return ::poll(&wake, 1, 0) == 1;
    };
    const Uint32 type = SDL_RegisterEvents(1);
    SDL_Event own{};
    own.type = type;
    own.user.code = 1;
    SDL_PushEvent(&own);
    EXPECT_FALSE(woken());
    EXPECT_FALSE(pushed.onItsWay());

    std::thread([type] {
        SDL_Event other{};
        other.type = type;
        other.user.code = 2;
        SDL_PushEvent(&other);
    }).join();
    EXPECT_TRUE(woken());
    EXPECT_TRUE(pushed.onItsWay());
    pushed.drain();
    EXPECT_FALSE(woken());
    EXPECT_TRUE(pushed.onItsWay());
    SDL_Event event;
    while (SDL_PollEvent(&event)) pushed.taken(event);
    EXPECT_FALSE(pushed.onItsWay());
}

}  // namespace
}  // namespace qf::ui
