// Playing a clip costs decoding and converting one picture per frame (and
// resampling its sound); the sample game's builder costs encoding. Both at
// the size of a period video (320 x 240, 15 frames a second, 22 kHz mono).
// A clip plays in real time when one picture takes well under 66 ms; the
// figure to read is the time per picture (items_per_second = pictures).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/video/codec/avi_writer.h"
#include "platform/video/codec/clip_decoder.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kFrames = 30;
constexpr int kFps = 15;
constexpr qf::SoundFormat kSound{22050, 1};

// A moving gradient with a bright square: enough detail for the codecs to work on.
qf::Surface picture(int frame) {
    qf::Surface s(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            s.setPixel(x, y, qf::rgb(static_cast<std::uint8_t>(x + frame * 4), static_cast<std::uint8_t>(y),
                                     static_cast<std::uint8_t>((x + y) / 2)));
        }
    }
    s.fillRect({frame * 8, 80, 60, 60}, qf::rgb(250, 240, 200));
    return s;
}

void writeClip(const std::string& path, qf::AviVideoCodec codec) {
    qf::AviWriterOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.framesPerSecond = kFps;
    o.codec = codec;
    o.sound = kSound;
    qf::AviWriter writer(path, o);
    std::vector<std::int16_t> sound(kSound.sampleRate / kFps);
    for (int i = 0; i < kFrames; ++i) {
        for (std::size_t k = 0; k < sound.size(); ++k) {
            sound[k] = static_cast<std::int16_t>(8000 * std::sin(0.05 * static_cast<double>(k + i * sound.size())));
        }
        writer.addFrame(picture(i));
        writer.addSound(sound.data(), sound.size());
    }
    writer.finish();
}

qf::test::TempDir& folder() {
    static qf::test::TempDir dir;
    return dir;
}

// Every codec the writer offers.
void codecs(benchmark::internal::Benchmark* b) {
    b->ArgName("codec");
    for (auto codec : {qf::AviVideoCodec::MsVideo1, qf::AviVideoCodec::Cinepak, qf::AviVideoCodec::RawBgr24}) {
        b->Arg(static_cast<int>(codec));
    }
}

void BM_DecodeAndConvert(benchmark::State& state) {
    const auto codec = static_cast<qf::AviVideoCodec>(state.range(0));
    const std::string path = folder().path("decode" + std::to_string(state.range(0)) + ".avi");
    writeClip(path, codec);
    qf::Surface out;
    for (auto _ : state) {
        qf::ClipDecoder decoder(path, qf::SoundFormat{44100, 2});
        while (decoder.decode() != qf::ClipDecoder::Result::End) {
            while (decoder.queuedPictures() > 0) {
                decoder.popPicture(&out);
            }
            benchmark::DoNotOptimize(decoder.takeSound());
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_DecodeAndConvert)->Apply(codecs)->Unit(benchmark::kMillisecond);

void BM_Encode(benchmark::State& state) {
    const auto codec = static_cast<qf::AviVideoCodec>(state.range(0));
    const std::string path = folder().path("encode.avi");
    for (auto _ : state) {
        writeClip(path, codec);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_Encode)->Apply(codecs)->Unit(benchmark::kMillisecond);

}  // namespace
