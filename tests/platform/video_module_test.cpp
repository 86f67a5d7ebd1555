// The program's way to clips: the video module beside the running program,
// loaded while a clip is open and unloaded when none is.
#include "platform/video/video_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/video/clip_player.h"
#include "tests/platform/clip_fixture.h"
#include "tests/support/error_helpers.h"

namespace qf {
namespace {

using namespace std::chrono_literals;

// Whether the process has the module mapped (its code, not only our
// record of it).
bool moduleMapped() {
    return readFile("/proc/self/maps").find(std::string("/") + kVideoModuleName) != std::string::npos;
}

class ManualClock : public VideoClock {
public:
    ClipTime now() const override { return time; }
    ClipTime time{0};
};

TEST(VideoModuleTest, IsLoadedWhileAClipIsOpenAndUnloadedWithTheLast) {
    test::TempDir dir;
    const test::ClipRecipe recipe;
    test::writeClip(dir.path("clip.avi"), recipe);
    ASSERT_FALSE(videoModuleLoaded());
    ASSERT_FALSE(moduleMapped());
    {
        auto first = openClip(dir.path("clip.avi"));
        auto second = openClip(dir.path("clip.avi"));
        EXPECT_TRUE(videoModuleLoaded());
        EXPECT_TRUE(moduleMapped());
        EXPECT_EQ(first->width(), recipe.width);
        ASSERT_EQ(first->decode(), ClipSource::Result::Picture);
        Surface picture;
        first->popPicture(&picture);
        EXPECT_EQ(picture.pixel(1, 1), test::topColour(0));
        first.reset();
        EXPECT_TRUE(videoModuleLoaded());  // the second clip still holds it
        EXPECT_EQ(second->decode(), ClipSource::Result::Picture);
    }
    EXPECT_FALSE(videoModuleLoaded());
    EXPECT_FALSE(moduleMapped());

    // A player played to its end and closed lets it go as well; it loads
    // again for the next clip.
    ManualClock clock;
    ClipPlayer player(clock);
    player.open(dir.path("clip.avi"));
    player.play();
    clock.time = 2s;
    player.update();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(videoModuleLoaded());
    player.close();
    EXPECT_FALSE(videoModuleLoaded());
    EXPECT_FALSE(moduleMapped());
}

TEST(VideoModuleTest, ErrorsOfTheFileAndTheClipComeBackAsTheProgramsOwn) {
    test::TempDir dir;
    dir.write("noise.avi", std::string(4000, 'x'));
    dir.makeFolder("folder.avi");
    for (const auto& [name, number] : {std::pair<const char*, int>{"missing.avi", kErrFileNotFound},
                                       std::pair<const char*, int>{"folder.avi", kErrPathFileAccess},
                                       std::pair<const char*, int>{"noise.avi", kErrInvalidFileFormat}}) {
        EXPECT_EQ(test::errorOf([&, name = name] { openClip(dir.path(name)); }), number) << name;
        EXPECT_FALSE(videoModuleLoaded()) << name;
    }
    try {
        openClip(dir.path("noise.avi"));
        FAIL() << "a file of noise opened as a clip";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.description().rfind(errorDescription(kErrInvalidFileFormat), 0), 0u) << e.description();
        EXPECT_EQ(e.source(), "proQuillory");
    }
}

TEST(VideoModuleTest, IsLookedForBesideTheRunningProgramOnly) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    EXPECT_EQ(videoModulePath(), folder + kVideoModuleName);
}

}  // namespace
}  // namespace qf
