#include "platform/video/media_player.h"

#include <gtest/gtest.h>

#include "platform/sound/audio_output.h"
#include "platform/ui/test_harness.h"
#include "platform/video/codec/av_error.h"
#include "tests/platform/clip_fixture.h"
#include "tests/platform/ui/ui_test_forms.h"
#include "tests/support/counting_loop.h"
#include "tests/support/error_helpers.h"

namespace qf::ui {
namespace {

using qf::test::ClipRecipe;

// A borderless window at (100, 50) with the player at its top-left corner,
// the way the logo and trailer windows hold theirs.
class VideoForm : public fixtures::PlainForm {
public:
    VideoForm() : PlainForm(100, 50, 200, 150, 0x00FF00) {}
    MediaPlayer player{this, "player"};
};

class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        recipe.frames = 10;
        recipe.fps = 10;
        recipe.sound = {22050, 1};
        path = dir.path("clip.avi");
        qf::test::writeClip(path, recipe);
        form.player.ClipEnded = [this] {
            ++ended;
            endedAt = h.now();
            form.unload();
        };
    }

    // The test picture a screen point inside the player shows, -1 for none.
    int shownFrame() { return qf::test::frameWithTop(recipe, h.pixel(100 + recipe.width / 2, 50 + recipe.height / 4)); }

    qf::test::TempDir dir;
    ClipRecipe recipe;
    std::string path;
    UiHarness h;
    VideoForm form;
    int ended = 0;
    std::int64_t endedAt = -1;
};

TEST_F(MediaPlayerTest, OpenIsReadyAtOnceWithTheClipsSize) {
    form.show();
    EXPECT_EQ(form.player.readyState(), 0);
    form.player.open(path);
    EXPECT_EQ(form.player.readyState(), 4);
    EXPECT_EQ(form.player.width(), recipe.width);
    EXPECT_EQ(form.player.height(), recipe.height);
    EXPECT_EQ(shownFrame(), 0);  // the first picture shows before playing
    EXPECT_EQ(h.pixel(100 + recipe.width + 5, 50 + 5), 0x00FF00u);
}

// Missing and broken clips are errors for the caller, not a wait.
TEST_F(MediaPlayerTest, BadClipsRaiseErrors) {
    dir.write("broken.avi", "RIFF....AVI LIST");
    form.show();
    EXPECT_EQ(qf::test::errorOf([&] { form.player.open(dir.path("missing.avi")); }), kErrFileNotFound);
    EXPECT_EQ(qf::test::errorOf([&] { form.player.open(dir.path("broken.avi")); }), qf::kErrInvalidFileFormat);
    EXPECT_EQ(form.player.readyState(), 0);
    form.player.play();  // nothing to play: nothing happens
    h.advance(2000);
    EXPECT_EQ(ended, 0);
}

// The clip plays on the event loop's clock, shows each picture in turn and
// ends once; the handler unloads the window, which ends its modal showing.
TEST_F(MediaPlayerTest, PlaysInAModalWindowAndEndsItOnce) {
    std::vector<int> seen;
    form.Load = [this] { form.player.open(path); };
    h.after(0, [&] {
        form.player.play();
        for (int i = 0; i < recipe.frames; ++i) {
            h.after(50 + 100 * i, [&] { seen.push_back(shownFrame()); });
        }
    });
    const std::int64_t start = h.now();
    form.show(ShowMode::Modal);  // returns when ClipEnded unloads the form
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_GE(endedAt - start, 1000);
    EXPECT_LE(endedAt - start, 1000 + 2 * MediaPlayer::kTickMs);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(form.player.readyState(), 0);  // unloading closed the clip
    h.advance(2000);
    EXPECT_EQ(ended, 1);
}

// Off the virtual clock the player wakes the event loop when its next
// picture is due (or its clip ends), not at every tick: ten pictures a
// second cost about ten waits a second.
TEST_F(MediaPlayerTest, WakesWhenAPictureIsDue) {
    ClipRecipe silent = recipe;
    silent.sound = {};
    qf::test::writeClip(dir.path("silent.avi"), silent);
    auto loop = qf::test::makeCountingApplication();
    form.show();
    form.player.open(dir.path("silent.avi"));
    form.player.play();
    EXPECT_EQ(waitUntil(kNoDeadline, [&] { return ended > 0; }), WaitEnd::Done);
    EXPECT_GE(loop.clock->nowMs(), 1000);
    EXPECT_LE(loop.clock->nowMs(), 1000 + MediaPlayer::kTickMs);
    EXPECT_LE(loop.backend->waits(), 12);
}

// A window closed (Esc) before its playback starts never plays.
TEST_F(MediaPlayerTest, PlayAfterTheWindowClosedDoesNothing) {
    form.show();
    form.player.open(path);
    form.unload();
    form.player.play();
    EXPECT_FALSE(form.player.isPlaying());
    h.advance(2000);
    EXPECT_EQ(ended, 0);
}

// A sound output that never plays (no device pulling it) cannot hold the
// clip up: it still ends, a little late.
TEST_F(MediaPlayerTest, StalledSoundOutputStillEnds) {
    form.player.setAudioOutput(AudioOutput::createManual());
    form.show();
    form.player.open(path);
    form.player.play();
    h.advance(1000 + ClipPlayer::kSoundSlack.count() / 1000 + 50);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace qf::ui
