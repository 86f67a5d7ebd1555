/*
 * Implements the sound library on top of a Mixer. initialize() opens an output through the factory
 * and adds a new Mixer to it. Each channel call then goes through withMixer, which raises an error
 * before initialize() and otherwise runs the call inside the output's locked(). terminate()
 * removes the mixer before dropping both pointers, and the destructor calls it. The notice of the
 * first output opened is kept, and takeNotice() hands it out once.
 */
#include "platform/sound/mixer_sound_library.h"

#include <utility>

#include "platform/runtime/error.h"
#include "platform/sound/wav_reader.h"

namespace qf {

namespace {

constexpr const char* kDefaultDevice = "Default sound device";

}  // namespace

SoundDevices::SoundDevices(std::vector<std::string> descriptions)
    : descriptions_(std::move(descriptions)) {}

// Indices start at 1: item 1 is the default entry that devices() puts first.
const std::string& SoundDevices::item(int index) const {
    if (index < 1 || index > count()) {
        raiseError(kErrSubscript);
    }
    return descriptions_[static_cast<std::size_t>(index - 1)];
}

std::unique_ptr<SoundLibrary> createSoundLibrary() { return std::make_unique<MixerSoundLibrary>(); }

// The default factory uses the process's shared output, so every library built this way plays
// through the same device.
MixerSoundLibrary::MixerSoundLibrary()
    : MixerSoundLibrary([](const std::string& device) { return AudioOutput::shared(device); }) {}

MixerSoundLibrary::MixerSoundLibrary(OutputFactory openOutput) : openOutput_(std::move(openOutput)) {}

MixerSoundLibrary::~MixerSoundLibrary() { terminate(); }

template <class F>
decltype(auto) MixerSoundLibrary::withMixer(F&& f) {
    if (!mixer_) {
        raiseError(kErrInvalidCall, "Sound library not initialized");
    }
    // Whatever f returns comes back through locked(), so setters return nothing and queries return
    // their value; the lock is held only while f runs.
    return output_->locked([&]() -> decltype(auto) { return f(*mixer_); });
}

SoundDevices MixerSoundLibrary::devices() {
    std::vector<std::string> descriptions{kDefaultDevice};
    for (std::string& name : AudioOutput::deviceNames()) {
        descriptions.push_back(std::move(name));
    }
    return SoundDevices(std::move(descriptions));
}

void MixerSoundLibrary::initialize(std::uintptr_t /*window*/, const std::string& device, int /*level*/) {
    // A second call while initialized is ignored, even if it names another device.
    if (mixer_) {
        return;
    }
    // The default description becomes an empty name, which shared() opens as the default device.
    std::shared_ptr<AudioOutput> output = openOutput_(device == kDefaultDevice ? std::string() : device);
    auto mixer = std::make_shared<Mixer>();
    output->addSource(mixer);
    output_ = std::move(output);
    mixer_ = std::move(mixer);
    // Only the first notice is kept, so initializing again on another output cannot bring back a
    // notice already taken.
    if (notice_.empty()) {
        notice_ = output_->notice();
    }
}

void MixerSoundLibrary::terminate() {
    if (!mixer_) {
        return;
    }
    // Once removeSource returns, the channels are mixed no more. Dropping output_ then lets the
    // shared output close if this was its last holder.
    output_->removeSource(mixer_);
    mixer_.reset();
    output_.reset();
}

void MixerSoundLibrary::setFrequency(int channel, int frequency) {
    withMixer([&](Mixer& m) { m.setFrequency(channel, frequency); });
}

void MixerSoundLibrary::setVolume(int channel, int volume) {
    withMixer([&](Mixer& m) { m.setVolume(channel, volume); });
}

void MixerSoundLibrary::setPan(int channel, int pan) {
    withMixer([&](Mixer& m) { m.setPan(channel, pan); });
}

void MixerSoundLibrary::stopChannel(int channel) {
    withMixer([&](Mixer& m) { m.stop(channel); });
}

void MixerSoundLibrary::playChannel(int channel, int flags) {
    withMixer([&](Mixer& m) { m.play(channel, (flags & kPlayLooping) != 0); });
}

void MixerSoundLibrary::freeChannel(int channel) {
    // The sound is released here, outside the output's lock.
    std::shared_ptr<const SoundBuffer> old = withMixer([&](Mixer& m) { return m.free(channel); });
}

void MixerSoundLibrary::loadChannel(int channel, std::int64_t size, int /*flags*/, const std::string& path) {
    // The old sound is freed first, so a negative size or a failed read leaves the channel empty
    // rather than holding its old sound.
    freeChannel(channel);
    if (size < 0) {
        raiseError(kErrInvalidCall);
    }
    // The file is read outside the output's lock, so mixing does not wait on it.
    auto sound = std::make_shared<const SoundBuffer>(readWavFile(path, size));
    withMixer([&](Mixer& m) { m.load(channel, std::move(sound)); });
}

bool MixerSoundLibrary::isPlaying(int channel) {
    // Before initialize() this reports not playing instead of raising the error the other calls
    // raise.
    if (!mixer_) {
        return false;
    }
    return withMixer([&](Mixer& m) { return m.isPlaying(channel); });
}

std::string MixerSoundLibrary::takeNotice() {
    // Later calls, and an output whose sound is heard, give an empty string.
    if (noticeTaken_ || notice_.empty()) {
        return {};
    }
    noticeTaken_ = true;
    return notice_;
}

ChannelInfo MixerSoundLibrary::channelInfo(int channel) {
    return withMixer([&](Mixer& m) { return m.info(channel); });
}

}  // namespace qf
