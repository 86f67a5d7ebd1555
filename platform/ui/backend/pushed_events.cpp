/*
 * Tracks the events that other threads push into SDL's queue. The watch runs in the pushing
 * thread: it records the event under the mutex, then writes to an eventfd that the waiting thread
 * polls. The waiting thread calls drain() before each look, taken() for each event it pulls out,
 * and onItsWay() for records that are still unclaimed. pending_ mirrors the record's size, so
 * those calls skip the lock when it is empty.
 */
#include "platform/ui/backend/pushed_events.h"

#include <SDL_timer.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qf::ui {

namespace {

// How long an event may take from its push into SDL's queue before it
// counts as lost.
constexpr Uint32 kGiveUpMs = 1000;

}  // namespace

PushedEvents::PushedEvents() : waiter_(SDL_ThreadID()), wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    // Without a descriptor the watch is never added.
    if (wake_) SDL_AddEventWatch(&PushedEvents::watch, this);
}

PushedEvents::~PushedEvents() {
    if (wake_) SDL_DelEventWatch(&PushedEvents::watch, this);
}

int PushedEvents::watch(void* self, SDL_Event* event) {
    auto& me = *static_cast<PushedEvents*>(self);
    if (SDL_ThreadID() == me.waiter_) return 0;
    {
        const std::lock_guard lock(me.mutex_);
        me.announced_.push_back(*event);
        // The record is filled before the write, so a woken waiter already finds the event in it.
        me.pending_.store(me.announced_.size(), std::memory_order_release);
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(me.wake_.get(), &one, sizeof one);
    me.woken_.store(true, std::memory_order_release);
    return 0;
}

void PushedEvents::drain(bool readable) {
    // A single eventfd read resets the counter however many writes came, so one read takes them
    // all.
    if (!woken_.exchange(false, std::memory_order_acq_rel) && !readable) return;
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(wake_.get(), &count, sizeof count);
}

void PushedEvents::taken(const SDL_Event& event) {
    if (pending_.load(std::memory_order_acquire) == 0) return;
    const std::lock_guard lock(mutex_);
    // SDL copies the event whole into its queue and out of it again.
    const auto same = std::find_if(announced_.begin(), announced_.end(), [&event](const SDL_Event& pushed) {
        return std::memcmp(&pushed, &event, sizeof event) == 0;
    });
    if (same == announced_.end()) return;
    announced_.erase(same);
    pending_.store(announced_.size(), std::memory_order_release);
}

bool PushedEvents::onItsWay() {
    if (pending_.load(std::memory_order_acquire) == 0) return false;
    const std::lock_guard lock(mutex_);
    // SDL stamps each event with its push time.
    const Uint32 now = SDL_GetTicks();
    // Unsigned subtraction survives the tick counter wrapping: with now at 5 and a stamp of
    // 0xFFFFFF00, the difference is 261, under the limit.
    std::erase_if(announced_, [now](const SDL_Event& pushed) { return now - pushed.common.timestamp > kGiveUpMs; });
    pending_.store(announced_.size(), std::memory_order_release);
    return !announced_.empty();
}

}  // namespace qf::ui
