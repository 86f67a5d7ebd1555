// What wakes the event wait when another thread pushes an event into SDL's
// queue (SDL_PushEvent).
//
// The wait sleeps in poll() on the X connection (on the drivers that show
// nothing, without one), which knows nothing of SDL's queue: an event
// another thread pushed meanwhile would wait for the next timer. An SDL
// event watch, which SDL calls in the pushing thread for every event it is
// given, makes a descriptor readable that the wait's poll() sleeps on too.
// The waiting thread's own pushes (SDL's, as it reads the X connection) are
// in the queue before that thread looks again, and wake nothing.
//
// SDL calls its watches before it adds the event to its queue, so a wake-up
// can come before its event. Each event that woke the wait is therefore
// kept until a look at the queue took it, and while one is on its way the
// wait looks again every millisecond; one that never comes (SDL's queue
// was full) is given up after a second.
//
//   PushedEvents pushed;            // in the thread that waits
//   pushed.drain();                 // before each look at SDL's queue
//   while (SDL_PollEvent(&event)) pushed.taken(event);
//   // poll() on pushed.fd() too, for 1 ms at most while pushed.onItsWay()
#pragma once

#include <SDL_events.h>
#include <SDL_thread.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/runtime/file_descriptor.h"

namespace qf::ui {

class PushedEvents {
public:
    // Watches SDL's events from now on; the calling thread is the one that
    // waits. Without a descriptor (none could be made) nothing is watched.
    PushedEvents();
    ~PushedEvents();
    PushedEvents(const PushedEvents&) = delete;
    PushedEvents& operator=(const PushedEvents&) = delete;

    // Readable while a push woke the wait that drain() has not taken (-1
    // when there is no descriptor).
    int fd() const { return wake_.get(); }
    // Takes the wake-ups that came, before a look at SDL's queue;
    // `readable`: poll() found the descriptor readable.
    void drain(bool readable = false);
    // A look at SDL's queue took `event`.
    void taken(const SDL_Event& event);
    // Whether an event whose push woke the wait is not in SDL's queue yet,
    // as far as the looks have seen.
    bool onItsWay();

private:
    static int SDLCALL watch(void* self, SDL_Event* event);

    SDL_threadID waiter_;
    FileDescriptor wake_;
    // Set after each wake-up is written, so that drain() reads only when
    // there is something to read.
    std::atomic<bool> woken_{false};
    std::mutex mutex_;
    // The events whose push woke the wait, until a look takes them; their
    // number, for a look without the lock.
    std::vector<SDL_Event> announced_;
    std::atomic<std::size_t> pending_{0};
};

}  // namespace qf::ui
