// The desktop's signals to end the program, taken as one request while a
// QuitSignals lives: none of them ends the process (SIGHUP did, and so did
// the rest once SDL's own handlers were gone), each wakes a poll() on the
// descriptor from whichever thread it came, and what each signal did
// before comes back with the last object.
#include "platform/system/quit_signals.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>
#include <thread>

namespace qf {
namespace {

constexpr int kQuitSignalList[] = {SIGTERM, SIGHUP, SIGINT};

bool wakesAPoll(int fd) {
    pollfd source{fd, POLLIN, 0};
    return ::poll(&source, 1, 0) == 1;
}

bool leftToItsDefault(int signal) {
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return (now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_DFL;
}

bool ignoredSignal(int signal) {
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return (now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_IGN;
}

// Puts a signal's disposition back at the end of a test that changes it.
class KeptDisposition {
public:
    explicit KeptDisposition(int signal) : signal_(signal) { ::sigaction(signal, nullptr, &before_); }
    ~KeptDisposition() { ::sigaction(signal_, &before_, nullptr); }
    KeptDisposition(const KeptDisposition&) = delete;
    KeptDisposition& operator=(const KeptDisposition&) = delete;

private:
    int signal_;
    struct sigaction before_ {};
};

// Each test starts with the three signals left to their default, as a
// program started from a desktop finds them, and leaves them as it found
// them.
class QuitSignalsTest : public ::testing::Test {
protected:
    KeptDisposition term{SIGTERM}, hangUp{SIGHUP}, interrupt{SIGINT};
    QuitSignalsTest() {
        for (const int signal : kQuitSignalList) std::signal(signal, SIG_DFL);
    }
};

TEST_F(QuitSignalsTest, EachSignalIsOneRequestFromAnyThread) {
    for (const int signal : kQuitSignalList) {
        SCOPED_TRACE(signal);
        QuitSignals quit;
        EXPECT_FALSE(quit.take());
        EXPECT_FALSE(wakesAPoll(quit.fd()));

        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_TRUE(wakesAPoll(quit.fd()));
        EXPECT_TRUE(quit.take());
        EXPECT_FALSE(wakesAPoll(quit.fd()));
        EXPECT_FALSE(quit.take());

        // Taken by another thread, twice: the poll of this one wakes, and
        // both make one request.
        std::thread([signal] {
            std::raise(signal);
            std::raise(signal);
        }).join();
        EXPECT_TRUE(wakesAPoll(quit.fd()));
        EXPECT_TRUE(quit.take());
        EXPECT_FALSE(quit.take());
    }
}

TEST_F(QuitSignalsTest, TheLastObjectPutsBackWhatTheSignalsDidBefore) {
    {
        QuitSignals first;
        {
            QuitSignals second;
            for (const int signal : kQuitSignalList) EXPECT_FALSE(leftToItsDefault(signal)) << signal;
        }
        // Still taken while one lives.
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_TRUE(first.take());
    }
    for (const int signal : kQuitSignalList) EXPECT_TRUE(leftToItsDefault(signal)) << signal;
    // A request no object took is not handed to the next one.
    {
        QuitSignals quit;
        ASSERT_EQ(std::raise(SIGHUP), 0);
    }
    QuitSignals next;
    EXPECT_FALSE(next.take());
    EXPECT_FALSE(wakesAPoll(next.fd()));
}

// A program started with nohup goes on when its terminal hangs up; a
// background job of a script goes on on Ctrl+C.
TEST_F(QuitSignalsTest, ASignalIgnoredBeforeStaysIgnored) {
    std::signal(SIGHUP, SIG_IGN);
    {
        QuitSignals quit;
        ASSERT_EQ(std::raise(SIGHUP), 0);
        EXPECT_FALSE(quit.take());
        EXPECT_TRUE(ignoredSignal(SIGHUP));
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_TRUE(quit.take());
    }
    EXPECT_TRUE(ignoredSignal(SIGHUP));
}

}  // namespace
}  // namespace qf
