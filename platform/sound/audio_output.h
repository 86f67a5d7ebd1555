// The audio output: the device that plays the mix, and the lock around it.
//
// An output mixes every source added to it (the Mixers of sound libraries,
// the AudioStreams of videos) into 44.1 kHz 16-bit stereo. Three kinds:
//   - an SDL audio device, whose callback renders under the output's lock;
//   - no device (SDL has no audio, or the device cannot be opened): a
//     thread of our own renders the mix at the real-time pace and drops it,
//     so sounds still end on time and video clocks still run. It renders
//     only while a source needs the clock (MixSource::needsClock) and
//     otherwise sleeps until locked() or addSource() wakes it, when it
//     starts counting time afresh;
//   - manual (tests): nothing renders unless the caller calls render().
// notice() says, in one line for the log, why the output is silent (no
// device, or SDL's "dummy" driver); it is empty when sound is heard.
//
// Everything that changes a source's state while it is added must run
// inside locked(), which holds the lock the mixing holds and afterwards
// wakes the thread of an output without a device.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/mix_source.h"

namespace qf {

class AudioOutput {
public:
    // The process's output, shared by every caller: opened on the first
    // call (on `deviceName` when SDL knows a device of that name, else on
    // the default device) and closed when the last holder lets go. Call it
    // from the main thread.
    static std::shared_ptr<AudioOutput> shared(const std::string& deviceName = {});
    // An output that only render() drives, with the given notice.
    static std::shared_ptr<AudioOutput> createManual(std::string notice = {});
    // The names of SDL's output devices (empty when SDL has no audio).
    static std::vector<std::string> deviceNames();

    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool hasDevice() const { return device_ != 0; }
    const std::string& notice() const { return notice_; }

    // After removeSource() returns, the source is mixed no more.
    void addSource(const std::shared_ptr<MixSource>& source);
    void removeSource(const std::shared_ptr<MixSource>& source);

    template <class F>
    decltype(auto) locked(F&& f) {
        // The pump is woken after the lock is let go, so that it finds the
        // change and the lock free.
        struct Wake {
            AudioOutput& output;
            ~Wake() { output.wakePump(); }
        } wake{*this};
        std::lock_guard lock(mutex_);
        return f();
    }

    // Mixes all sources into `frames` stereo frames of `out`.
    void render(std::int16_t* out, std::size_t frames);

private:
    AudioOutput() = default;
    void open(const std::string& deviceName);
    void startPump(std::string notice);
    void pump();
    void wakePump();
    bool clockNeeded();

    std::mutex mutex_;
    std::vector<std::shared_ptr<MixSource>> sources_;
    std::uint32_t device_ = 0;
    std::string notice_;

    std::thread pumpThread_;
    bool hasPump_ = false;  // set before the pump starts, never changed again
    std::mutex pumpMutex_;
    std::condition_variable pumpWake_;
    bool pumpStop_ = false;
    bool pumpWoken_ = false;
};

}  // namespace qf
