// Playing a clip costs decoding and converting one picture per frame (and
// resampling its sound); the sample game's builder costs encoding. Both at
// the size of a period video (320 x 240, 15 frames a second, 22 kHz mono).
// A clip plays in real time when one picture takes well under 66 ms; the
// figure to read is the time per picture (items_per_second = pictures).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/video/avi_writer.h"
#include "platform/video/clip_decoder.h"

namespace {

namespace fs = std::filesystem;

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

struct Folder {
    fs::path dir;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "qf_bench_video_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        dir = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }
};

Folder& folder() {
    static Folder f;
    return f;
}

void BM_DecodeAndConvert(benchmark::State& state) {
    const auto codec = static_cast<qf::AviVideoCodec>(state.range(0));
    const std::string path = folder().file("decode" + std::to_string(state.range(0)) + ".avi");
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
BENCHMARK(BM_DecodeAndConvert)
    ->ArgName("codec")
    ->Arg(static_cast<int>(qf::AviVideoCodec::MsVideo1))
    ->Arg(static_cast<int>(qf::AviVideoCodec::Cinepak))
    ->Arg(static_cast<int>(qf::AviVideoCodec::RawBgr24))
    ->Unit(benchmark::kMillisecond);

void BM_Encode(benchmark::State& state) {
    const auto codec = static_cast<qf::AviVideoCodec>(state.range(0));
    const std::string path = folder().file("encode.avi");
    for (auto _ : state) {
        writeClip(path, codec);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_Encode)
    ->ArgName("codec")
    ->Arg(static_cast<int>(qf::AviVideoCodec::MsVideo1))
    ->Arg(static_cast<int>(qf::AviVideoCodec::Cinepak))
    ->Arg(static_cast<int>(qf::AviVideoCodec::RawBgr24))
    ->Unit(benchmark::kMillisecond);

}  // namespace
