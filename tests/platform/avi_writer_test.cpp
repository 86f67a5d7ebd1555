#include "platform/video/avi_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/error.h"
#include "tests/platform/clip_fixture.h"

namespace qf {
namespace {

using test::ClipSpec;

// The sample game's builder relies on identical bytes for identical input.
TEST(AviWriter, SameInputGivesSameBytes) {
    test::TempFolder folder;
    for (auto codec : {AviVideoCodec::MsVideo1, AviVideoCodec::Cinepak, AviVideoCodec::RawBgr24}) {
        ClipSpec spec;
        spec.codec = codec;
        spec.sound = {22050, 2};
        test::writeClip(folder.file("a.avi"), spec);
        test::writeClip(folder.file("b.avi"), spec);
        const auto a = test::readBytes(folder.file("a.avi"));
        EXPECT_GT(a.size(), 1000u);
        EXPECT_EQ(a, test::readBytes(folder.file("b.avi"))) << static_cast<int>(codec);
        EXPECT_EQ(std::string(a.begin() + 8, a.begin() + 12), "AVI ");
        EXPECT_FALSE(std::filesystem::exists(folder.file("a.avi.part")));
    }
}

TEST(AviWriter, RefusesBadOptions) {
    test::TempFolder folder;
    const std::string path = folder.file("clip.avi");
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
        try {
            AviWriter writer(path, o);
            ADD_FAILURE() << "accepted " << o.width << "x" << o.height << " @" << o.framesPerSecond;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), kErrInvalidCall);
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(path).parent_path()));

    AviWriter writer(path, options([](AviWriterOptions&) {}));
    try {
        writer.addFrame(Surface(16, 24));
        ADD_FAILURE() << "wrong size accepted";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrInvalidCall);
    }
    const std::int16_t sample = 0;
    EXPECT_THROW(writer.addSound(&sample, 1), RuntimeError);  // no sound track
}

TEST(AviWriter, FileErrorsAndAbandonedClips) {
    test::TempFolder folder;
    AviWriterOptions o;
    o.width = 8;
    o.height = 8;
    try {
        AviWriter writer(folder.file("missing/clip.avi"), o);
        ADD_FAILURE() << "created";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrPathNotFound);
    }
    // A clip that is never finished leaves neither the clip nor its temporary file.
    {
        AviWriter writer(folder.file("clip.avi"), o);
        writer.addFrame(Surface(8, 8));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("clip.avi")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("clip.avi.part")));
}

}  // namespace
}  // namespace qf
