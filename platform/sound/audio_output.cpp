/*
 * AudioOutput mixes its list of MixSources into interleaved 16-bit frames through render. With an
 * SDL device, render runs on the device callback; without one, a pump thread renders on a
 * real-time clock into scratch memory that nothing plays, so sources that need a clock still
 * advance. mutex_ guards sources_ between render and addSource or removeSource, and pumpMutex_
 * guards the pump's flags. shared() hands out one output for as long as anyone holds it.
 */
#include "platform/sound/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace qf {

namespace {

// Frames a device callback or a pump step renders at a time.
constexpr int kDeviceFrames = 1024;
// The pump catches up at most this many frames after a stall.
constexpr std::uint64_t kMaxCatchUp = kMixRate / 2;

void SDLCALL deviceCallback(void* user, Uint8* stream, int len) {
    // len counts bytes; each frame takes 2 bytes per channel, so 4096 bytes of stereo would be
    // 1024 frames.
    static_cast<AudioOutput*>(user)->render(reinterpret_cast<std::int16_t*>(stream),
                                            static_cast<std::size_t>(len) / (2 * kMixChannels));
}

}  // namespace

std::shared_ptr<AudioOutput> AudioOutput::shared(const std::string& deviceName) {
    static std::mutex mutex;
    static std::weak_ptr<AudioOutput> current;
    std::lock_guard lock(mutex);
    // The weak_ptr keeps no output alive: while any holder remains, every caller gets the same one
    // and deviceName is not used; after the last holder lets go, a new device is opened.
    if (auto output = current.lock()) {
        return output;
    }
    std::shared_ptr<AudioOutput> output(new AudioOutput());
    output->open(deviceName);
    current = output;
    return output;
}

std::shared_ptr<AudioOutput> AudioOutput::createManual(std::string notice) {
    std::shared_ptr<AudioOutput> output(new AudioOutput());
    // No device and no pump: hasPump_ stays false, so wakePump does nothing and only the owner's
    // calls to render mix.
    output->notice_ = std::move(notice);
    return output;
}

std::vector<std::string> AudioOutput::deviceNames() {
    std::vector<std::string> names;
    // The subsystem is started only for the query and stopped again; if it cannot start, the list
    // is empty.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return names;
    }
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
        if (const char* name = SDL_GetAudioDeviceName(i, 0)) {
            names.emplace_back(name);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return names;
}

void AudioOutput::open(const std::string& deviceName) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        startPump(std::string("No audio device, sound is silent: ") + SDL_GetError());
        return;
    }
    const char* name = nullptr;
    const int count = SDL_GetNumAudioDevices(0);
    // The requested name is used only if a device reports exactly that name; otherwise name stays
    // null and SDL opens its default device.
    for (int i = 0; i < count && !deviceName.empty(); ++i) {
        const char* candidate = SDL_GetAudioDeviceName(i, 0);
        if (candidate && deviceName == candidate) {
            name = deviceName.c_str();
        }
    }
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = kMixChannels;
    want.samples = kDeviceFrames;
    want.callback = deviceCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Passing 0 for the allowed changes makes SDL convert to the wanted format, so render can rely
    // on it.
    device_ = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
    if (device_ == 0) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startPump("No audio device, sound is silent: " + error);
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        notice_ = "Audio driver \"dummy\": sound is silent";
    }
    // Unpausing starts the callbacks, and from here render runs on SDL's audio thread.
    SDL_PauseAudioDevice(device_, 0);
}

void AudioOutput::startPump(std::string notice) {
    notice_ = std::move(notice);
    hasPump_ = true;
    // The thread uses this object; the destructor stops and joins it before the members go.
    pumpThread_ = std::thread([this] { pump(); });
}

void AudioOutput::pump() {
    using Clock = std::chrono::steady_clock;
    std::vector<std::int16_t> scratch(static_cast<std::size_t>(kDeviceFrames) * kMixChannels);
    Clock::time_point start = Clock::now();
    std::uint64_t rendered = 0;
    std::unique_lock lock(pumpMutex_);
    while (!pumpStop_) {
        // A wake-up from here on is seen below, also one that comes while
        // the sources are asked.
        pumpWoken_ = false;
        // pumpMutex_ is released while clockNeeded takes mutex_, so the pump never holds both at
        // once.
        lock.unlock();
        const bool needed = clockNeeded();
        lock.lock();
        if (!needed) {
            // With no source needing a clock, the pump sleeps until wakePump or the destructor
            // signals it.
            pumpWake_.wait(lock, [this] { return pumpStop_ || pumpWoken_; });
            // Time counts from the wake-up: what started while the pump
            // slept plays from its beginning.
            start = Clock::now();
            rendered = 0;
            continue;
        }
        // A 10 ms tick between render passes; the wait returns true only when stopping.
        if (pumpWake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return pumpStop_; })) {
            break;
        }
        lock.unlock();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const auto due = static_cast<std::uint64_t>(seconds * kMixRate);
        // After a stall, frames more than kMaxCatchUp behind are skipped rather than rendered:
        // with due at kMaxCatchUp + 100 and rendered at 0, rendering starts at 100.
        rendered = std::max(rendered, due > kMaxCatchUp ? due - kMaxCatchUp : 0);
        while (rendered < due) {
            // Chunks of at most kDeviceFrames fit the scratch buffer.
            const auto n = static_cast<std::size_t>(
                std::min<std::uint64_t>(due - rendered, kDeviceFrames));
            render(scratch.data(), n);
            rendered += n;
        }
        lock.lock();
    }
}

void AudioOutput::wakePump() {
    if (!hasPump_) {
        return;
    }
    {
        std::lock_guard lock(pumpMutex_);
        // Setting the flag under pumpMutex_ means a wake-up between the pump's reset of pumpWoken_
        // and its wait is still seen by the wait's predicate.
        pumpWoken_ = true;
    }
    pumpWake_.notify_one();
}

bool AudioOutput::clockNeeded() {
    std::lock_guard lock(mutex_);
    return std::any_of(sources_.begin(), sources_.end(),
                       [](const std::shared_ptr<MixSource>& s) { return s->needsClock(); });
}

AudioOutput::~AudioOutput() {
    if (device_ != 0) {
        // The device is closed before the pump stops, so no callback can reach this object
        // afterwards.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (pumpThread_.joinable()) {
        {
            std::lock_guard lock(pumpMutex_);
            pumpStop_ = true;
        }
        pumpWake_.notify_all();
        pumpThread_.join();
    }
}

void AudioOutput::addSource(const std::shared_ptr<MixSource>& source) {
    locked([&] {
        // Adding a source twice keeps one entry, so it is never mixed twice.
        if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
            sources_.push_back(source);
        }
    });
}

void AudioOutput::removeSource(const std::shared_ptr<MixSource>& source) {
    std::shared_ptr<MixSource> removed;
    std::lock_guard lock(mutex_);
    const auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it != sources_.end()) {
        // removed is declared before the lock, so the lock is released first and the source can be
        // destroyed outside mutex_.
        removed = std::move(*it);
        sources_.erase(it);
    }
}

void AudioOutput::render(std::int16_t* out, std::size_t frames) {
    // Holding mutex_ for the whole mix keeps sources_ from changing while sources add into the
    // accumulator.
    std::lock_guard lock(mutex_);
    renderInt16(out, frames, [this](float* acc, std::size_t n) {
        for (const auto& source : sources_) {
            source->mixAdd(acc, n);
        }
    });
}

}  // namespace qf
