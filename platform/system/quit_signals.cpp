#include "platform/system/quit_signals.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>

namespace qf {

namespace {

constexpr std::array kQuitSignals{SIGTERM, SIGHUP, SIGINT};

// What the handler touches: lock-free atomics only, and write(), which a
// signal handler may call.
std::atomic<bool> pending{false};
std::atomic<int> wakeFd{-1};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

void onQuitSignal(int) {
    const int savedErrno = errno;
    pending.store(true);
    if (const int fd = wakeFd.load(); fd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
    }
    errno = savedErrno;
}

// The installation, shared by every QuitSignals.
struct Installed {
    int signal = 0;
    struct sigaction before {};
    bool replaced = false;
};
std::mutex installing;
int users = 0;
std::array<Installed, kQuitSignals.size()> installed;

bool takesDefaultAction(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

}  // namespace

QuitSignals::QuitSignals() {
    const std::lock_guard lock(installing);
    if (users++ > 0) return;
    pending.store(false);
    wakeFd.store(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        Installed& s = installed[i];
        s = Installed{kQuitSignals[i]};
        if (::sigaction(s.signal, nullptr, &s.before) != 0 || !takesDefaultAction(s.before)) continue;
        struct sigaction ours {};
        ours.sa_handler = onQuitSignal;
        sigemptyset(&ours.sa_mask);
        // The program's own reads and writes go on where a signal cuts
        // them short; the waits that sleep in poll() end, as ever.
        ours.sa_flags = SA_RESTART;
        s.replaced = ::sigaction(s.signal, &ours, nullptr) == 0;
    }
}

QuitSignals::~QuitSignals() {
    const std::lock_guard lock(installing);
    if (--users > 0) return;
    for (Installed& s : installed) {
        if (s.replaced) ::sigaction(s.signal, &s.before, nullptr);
        s.replaced = false;
    }
    if (const int fd = wakeFd.exchange(-1); fd >= 0) ::close(fd);
    pending.store(false);
}

int QuitSignals::fd() const { return wakeFd.load(); }

bool QuitSignals::take() {
    // The wake-up first: a signal that comes between the two is taken now
    // and leaves at most one wake-up for nothing, never a request unseen.
    if (const int fd = wakeFd.load(); fd >= 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t drained = ::read(fd, &count, sizeof count);
    }
    return pending.exchange(false);
}

}  // namespace qf
