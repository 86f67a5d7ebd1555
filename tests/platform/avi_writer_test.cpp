/*
 * Tests AviWriter: identical bytes for identical input under each codec, the options and calls it
 * refuses, a file error raised at finish that a later finish can recover from, and that a writer
 * dropped before finish leaves no file. The clips come from the fixture's writeClip, which feeds
 * the writer one picture and one share of sound per frame.
 */
#include "platform/video/codec/avi_writer.h"

#include <gtest/gtest.h>

#include "platform/runtime/error.h"
#include "tests/platform/clip_fixture.h"
#include "tests/support/error_helpers.h"

namespace qf {
namespace {

using test::ClipRecipe;

// The sample game's builder relies on identical bytes for identical input.
TEST(AviWriter, SameInputGivesSameBytes) {
    test::TempDir dir;
    // Each codec writes the same stereo 22050 Hz recipe to two files, which must match byte for
    // byte.
    for (auto codec : {AviVideoCodec::MsVideo1, AviVideoCodec::Cinepak, AviVideoCodec::RawBgr24}) {
        ClipRecipe recipe;
        recipe.codec = codec;
        recipe.sound = {22050, 2};
        test::writeClip(dir.path("a.avi"), recipe);
        test::writeClip(dir.path("b.avi"), recipe);
        const std::string a = dir.read("a.avi");
        EXPECT_GT(a.size(), 1000u);
        EXPECT_EQ(a, dir.read("b.avi")) << static_cast<int>(codec);
        // Bytes 8 to 11 of a RIFF file hold its form type, here the AVI form.
        EXPECT_EQ(a.substr(8, 4), "AVI ");
    }
}

TEST(AviWriter, RefusesBadOptions) {
    test::TempDir dir;
    const std::string path = dir.path("clip.avi");
    // Builds a valid 32 x 24 set of options and applies one change, so each bad case differs from
    // valid options in a single field.
    auto options = [](auto change) {
        AviWriterOptions o;
        o.width = 32;
        o.height = 24;
        change(o);
        return o;
    };
    const AviWriterOptions bad[] = {
        options([](AviWriterOptions& o) { o.width = 0; }),
        options([](AviWriterOptions& o) { o.height = -4; }),
        options([](AviWriterOptions& o) { o.width = 100000; }),
        options([](AviWriterOptions& o) { o.framesPerSecond = 0; }),
        options([](AviWriterOptions& o) { o.width = 30; }),  // Video-1 wants multiples of 4
        options([](AviWriterOptions& o) { o.sound = {22050, 0}; }),
        options([](AviWriterOptions& o) { o.sound = {-1, 2}; }),
        options([](AviWriterOptions& o) { o.sound = {22050, 99}; }),
    };
    for (const auto& o : bad) {
        // Each bad set must make the constructor raise kErrInvalidCall; the message shows size and
        // rate to tell the cases apart.
        EXPECT_EQ(test::errorOf([&] { AviWriter writer(path, o); }), kErrInvalidCall)
            << o.width << "x" << o.height << " @" << o.framesPerSecond;
    }

    AviWriter writer(path, options([](AviWriterOptions&) {}));
    // A 16 x 24 frame does not match the writer's 32 x 24 size.
    EXPECT_EQ(test::errorOf([&] { writer.addFrame(Surface(16, 24)); }), kErrInvalidCall);
    const std::int16_t sample = 0;
    EXPECT_EQ(test::errorOf([&] { writer.addSound(&sample, 1); }), kErrInvalidCall);  // no sound track
    // The refused calls do not spoil the writer: finish still writes the file, and only then are
    // further frames refused.
    writer.finish();
    EXPECT_EQ(test::errorOf([&] { writer.addFrame(Surface(32, 24)); }), kErrInvalidCall);
    EXPECT_TRUE(dir.exists("clip.avi"));
}

TEST(AviWriter, FileErrorsAndAbandonedClips) {
    test::TempDir dir;
    AviWriterOptions o;
    o.width = 8;
    o.height = 8;
    {
        AviWriter writer(dir.path("missing/clip.avi"), o);
        writer.addFrame(Surface(8, 8));
        // The missing folder is reported only at finish, not at construction or addFrame, and the
        // writer stays usable, so a second finish after the folder is made writes the file.
        EXPECT_EQ(test::errorOf([&] { writer.finish(); }), kErrPathNotFound);
        dir.makeFolder("missing");
        writer.finish();  // a second try once the folder is there
    }
    EXPECT_TRUE(dir.exists("missing/clip.avi"));
    // A clip that is never finished leaves nothing behind.
    {
        AviWriter writer(dir.path("unfinished.avi"), o);
        writer.addFrame(Surface(8, 8));
    }
    // The writer is destroyed without finish, and no file is left at its path.
    EXPECT_FALSE(dir.exists("unfinished.avi"));
}

}  // namespace
}  // namespace qf
