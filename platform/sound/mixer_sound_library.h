// The real sound library: its channels are a Mixer added to an
// AudioOutput (by default the process's shared output).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sound/audio_output.h"
#include "platform/sound/mixer.h"
#include "platform/sound/sound_library.h"

namespace qf {

class MixerSoundLibrary final : public SoundLibrary {
public:
    // Opens the output for initialize(), given the device description.
    using OutputFactory = std::function<std::shared_ptr<AudioOutput>(const std::string&)>;

    MixerSoundLibrary();
    explicit MixerSoundLibrary(OutputFactory openOutput);
    ~MixerSoundLibrary() override;
    MixerSoundLibrary(const MixerSoundLibrary&) = delete;
    MixerSoundLibrary& operator=(const MixerSoundLibrary&) = delete;

    SoundDevices devices() override;
    void initialize(std::uintptr_t window, const std::string& device, int level) override;
    void terminate() override;
    void setFrequency(int channel, int frequency) override;
    void setVolume(int channel, int volume) override;
    void setPan(int channel, int pan) override;
    void stopChannel(int channel) override;
    void playChannel(int channel, int flags) override;
    void freeChannel(int channel) override;
    void loadChannel(int channel, std::int64_t size, int flags, const std::string& path) override;
    bool isPlaying(int channel) override;
    std::string takeNotice() override;

    // The state of a channel as the mixer sees it.
    ChannelInfo channelInfo(int channel);

private:
    // Runs f(mixer) under the output's lock; error 5 when not initialized.
    template <class F>
    decltype(auto) withMixer(F&& f);

    OutputFactory openOutput_;
    std::shared_ptr<AudioOutput> output_;
    std::shared_ptr<Mixer> mixer_;
    std::string notice_;
    bool noticeTaken_ = false;
};

}  // namespace qf
