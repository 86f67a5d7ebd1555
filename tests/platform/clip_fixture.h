// Tiny clips for the video tests, made with our own AVI writer in a
// test's temporary folder: pictures whose top and bottom halves have known colours
// that change from frame to frame, and an optional square-wave sound track.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/video/codec/avi_writer.h"
#include "platform/video/clip_clock.h"
#include "tests/support/temp_dir.h"

namespace qf::test {

struct ClipRecipe {
    AviVideoCodec codec = AviVideoCodec::RawBgr24;
    int width = 32;
    int height = 24;
    int frames = 10;
    int fps = 10;
    SoundFormat sound;  // not enabled: no sound track
};

inline Pixel topColour(int frame) { return rgb(static_cast<std::uint8_t>(25 * frame), 200, 40); }
inline Pixel bottomColour(int frame) { return rgb(220, static_cast<std::uint8_t>(250 - 25 * frame), 120); }

// Which test picture has this top colour, -1 for none.
inline int frameWithTop(const ClipRecipe& recipe, Pixel top) {
    for (int i = 0; i < recipe.frames; ++i) {
        if (top == topColour(i)) {
            return i;
        }
    }
    return -1;
}

inline Surface testPicture(const ClipRecipe& recipe, int frame) {
    Surface s(recipe.width, recipe.height, bottomColour(frame));
    s.fillRect({0, 0, recipe.width, recipe.height / 2}, topColour(frame));
    return s;
}

// Frames of sound that go with `frames` pictures.
inline std::size_t soundFramesFor(const ClipRecipe& recipe) {
    return static_cast<std::size_t>(recipe.sound.sampleRate) * recipe.frames / recipe.fps;
}

// A square wave of +-8000 with a period of 100 samples.
inline std::vector<std::int16_t> testSound(const ClipRecipe& recipe) {
    std::vector<std::int16_t> samples;
    const std::size_t frames = soundFramesFor(recipe);
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < recipe.sound.channels; ++c) {
            samples.push_back((i / 50) % 2 == 0 ? 8000 : -8000);
        }
    }
    return samples;
}

inline void writeClip(const std::string& path, const ClipRecipe& recipe) {
    AviWriterOptions options;
    options.width = recipe.width;
    options.height = recipe.height;
    options.framesPerSecond = recipe.fps;
    options.codec = recipe.codec;
    options.sound = recipe.sound;
    AviWriter writer(path, options);
    std::vector<std::int16_t> sound = recipe.sound.enabled() ? testSound(recipe) : std::vector<std::int16_t>{};
    const std::size_t perFrame = recipe.sound.enabled() ? soundFramesFor(recipe) / recipe.frames : 0;
    for (int i = 0; i < recipe.frames; ++i) {
        writer.addFrame(testPicture(recipe, i));
        if (perFrame > 0) {
            writer.addSound(sound.data() + i * perFrame * recipe.sound.channels, perFrame);
        }
    }
    writer.finish();
}

// A clip held in memory, as the decoder's memory constructor takes it.
inline const std::uint8_t* bytesOf(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

// Largest difference of the three colour channels.
inline int colourDistance(Pixel a, Pixel b) {
    int worst = 0;
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        worst = std::max(worst, d < 0 ? -d : d);
    }
    return worst;
}

// Checks the middle of both halves of a picture against frame `frame`.
inline void expectPicture(const Surface& s, const ClipRecipe& recipe, int frame, int tolerance) {
    ASSERT_EQ(s.width(), recipe.width);
    ASSERT_EQ(s.height(), recipe.height);
    const Pixel top = s.pixel(recipe.width / 2, recipe.height / 4);
    const Pixel bottom = s.pixel(recipe.width / 2, recipe.height * 3 / 4);
    EXPECT_LE(colourDistance(top, topColour(frame)), tolerance)
        << std::hex << "top " << top << " want " << topColour(frame) << " frame " << std::dec << frame;
    EXPECT_LE(colourDistance(bottom, bottomColour(frame)), tolerance)
        << std::hex << "bottom " << bottom << " want " << bottomColour(frame) << " frame " << std::dec << frame;
}

class FakeClock : public VideoClock {
public:
    ClipTime now() const override { return now_; }
    void advance(ClipTime d) { now_ += d; }

private:
    ClipTime now_{std::chrono::seconds(1000)};
};

}  // namespace qf::test
