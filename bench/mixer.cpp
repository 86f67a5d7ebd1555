// Mixing six sound channels for one second of 44.1 kHz stereo output, in
// the 1024-frame blocks the audio device asks for. Budget: under 1% of one
// core, i.e. under 10 ms for each second of sound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/audio_output.h"
#include "platform/sound/audio_stream.h"
#include "platform/sound/mixer.h"

namespace {

std::shared_ptr<const qf::SoundBuffer> tone(int rate, int channels, double seconds, double hz) {
    auto sound = std::make_shared<qf::SoundBuffer>();
    sound->sampleRate = rate;
    sound->channels = channels;
    const auto frames = static_cast<std::size_t>(rate * seconds);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(8000 * std::sin(6.283185307 * hz * static_cast<double>(i) / rate));
        sound->samples.insert(sound->samples.end(), static_cast<std::size_t>(channels), v);
    }
    return sound;
}

// The engine's busiest moment: music, an effect, two footsteps, a voice and
// an interface sound, at the game's usual rates, volumes and pans; with
// `tape` the music and the effect run at the slowed-down tape speed.
void setUpSixChannels(qf::Mixer& mixer, bool tape) {
    mixer.load(0, tone(22050, 2, 3.0, 220));
    mixer.load(1, tone(22050, 1, 1.5, 330));
    mixer.load(2, tone(11025, 1, 0.4, 110));
    mixer.load(3, tone(22050, 1, 2.0, 440));
    mixer.load(4, tone(44100, 2, 0.7, 550));
    mixer.load(5, tone(11025, 1, 0.4, 120));
    mixer.setVolume(0, -200);
    mixer.setPan(2, -2500);
    mixer.setPan(5, 2500);
    mixer.setVolume(3, -600);
    if (tape) {
        mixer.setFrequency(0, 13750);
        mixer.setFrequency(4, 13750);
    }
    for (int ch = 0; ch < 6; ++ch) {
        mixer.play(ch, true);
    }
}

void BM_MixSixChannelsOneSecond(benchmark::State& state) {
    qf::Mixer mixer;
    setUpSixChannels(mixer, state.range(0) != 0);
    std::vector<std::int16_t> block(2 * 1024);
    for (auto _ : state) {
        for (int done = 0; done < qf::kMixRate; done += 1024) {
            const int n = std::min(1024, qf::kMixRate - done);
            mixer.mix(block.data(), static_cast<std::size_t>(n));
            benchmark::DoNotOptimize(block.data());
        }
    }
    state.SetLabel(state.range(0) != 0 ? "tape speed" : "own rates");
}
BENCHMARK(BM_MixSixChannelsOneSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same through the output, with a video's sound track streaming along.
void BM_OutputSixChannelsAndStreamOneSecond(benchmark::State& state) {
    auto output = qf::AudioOutput::createManual();
    auto mixer = std::make_shared<qf::Mixer>();
    setUpSixChannels(*mixer, false);
    auto stream = std::make_shared<qf::AudioStream>(22050, 2);
    output->addSource(mixer);
    output->addSource(stream);
    const auto track = tone(22050, 2, 1.0, 300);
    std::vector<std::int16_t> block(2 * 1024);
    for (auto _ : state) {
        stream->reset();
        stream->push(track->samples);
        for (int done = 0; done < qf::kMixRate; done += 1024) {
            const int n = std::min(1024, qf::kMixRate - done);
            output->render(block.data(), static_cast<std::size_t>(n));
            benchmark::DoNotOptimize(block.data());
        }
    }
}
BENCHMARK(BM_OutputSixChannelsAndStreamOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
