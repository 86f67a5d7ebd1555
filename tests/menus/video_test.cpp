#include <gtest/gtest.h>

#include "core/command_line.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/mouse_cursor.h"
#include "debug/frm_log.h"
#include "menus/frm_video.h"
#include "platform/ui/input.h"
#include "platform/ui/test_harness.h"
#include "tests/core/core_fixture.h"
#include "tests/platform/clip_fixture.h"
#include "tests/support/counting_loop.h"

namespace qf {
namespace {

// The logo and trailer windows on tiny clips: 48 x 36 pixels, 10 frames at
// 10 frames a second, so a clip plays for one second after the window's
// one-second wait.
class VideoTest : public test::CoreTest {
protected:
    std::unique_ptr<ui::UiHarness> ui;
    test::ClipRecipe clip;

    void SetUp() override {
        app.reset();
        ui = std::make_unique<ui::UiHarness>("QFEngine");
        prepare();
        clip.width = 48;
        clip.height = 36;
        frmBack.show();
    }
    void TearDown() override {
        frmLog.unload();
        frmBack.unload();
        ui.reset();
    }

    void writeClip(const FrmVideo& form) { test::writeClip(installPath(form.clipName()), clip); }

    // Shows the window modally as its callers do; gives the virtual time
    // that the showing took.
    std::int64_t showModally(FrmVideo& form) {
        const std::int64_t start = ui->now();
        form.show(ui::ShowMode::Modal);
        return ui->now() - start;
    }
};

TEST_F(VideoTest, PlaysToTheEndAndUnloads) {
    for (FrmVideo* form : {&frmKalyLogo, &frmTrailer}) {
        SCOPED_TRACE(form->name());
        writeClip(*form);
        bool playing = false;
        int width = 0, height = 0;
        ui::ScreenPoint pointer{-1, -1};
        ui->after(1500, [&] {
            playing = form->player.isPlaying();
            width = static_cast<int>(form->width());
            height = static_cast<int>(form->height());
            pointer = ui->app().cursorPos();
        });
        const std::int64_t took = showModally(*form);
        EXPECT_GE(took, 2000);
        EXPECT_LT(took, 2300);
        EXPECT_FALSE(form->isLoaded());
        EXPECT_TRUE(playing);
        // The window is 2 pixels wider and 3 pixels lower than the clip.
        EXPECT_EQ(width, clip.width + 2);
        EXPECT_EQ(height, clip.height - 3);
        EXPECT_EQ(pointer.x, 0);
        EXPECT_EQ(pointer.y, 0);
        EXPECT_EQ(GetMouseCursor(), 0);
        EXPECT_FALSE(form->tmrMoveCursor.enabled());
    }
}

TEST_F(VideoTest, EscEndsTheVideoAtOnce) {
    // Esc during the one-second wait, and Esc while the clip plays.
    for (const std::int64_t at : {300, 1400}) {
        SCOPED_TRACE(at);
        writeClip(frmKalyLogo);
        ui->after(at, [&] { ui->pressKey(ui::key::kEscape); });
        const std::int64_t took = showModally(frmKalyLogo);
        EXPECT_GE(took, at);
        EXPECT_LT(took, at + 50);
        EXPECT_FALSE(frmKalyLogo.isLoaded());
        // Nothing starts later on the closed window.
        ui->advance(3000);
        EXPECT_FALSE(frmKalyLogo.player.isPlaying());
        EXPECT_FALSE(frmKalyLogo.visible());
    }
}

// Off the virtual clock the one-second wait and the wait for the clip's end
// sleep in the event loop: a wait per timer firing or player update, not
// one per yield.
TEST_F(VideoTest, TheWaitsSleepInTheEventLoop) {
    ui.reset();
    auto loop = test::makeCountingApplication(0, "QFEngine");
    app = std::move(loop.app);
    prepare();
    frmBack.show();
    writeClip(frmKalyLogo);
    frmKalyLogo.show(ui::ShowMode::Modal);
    EXPECT_FALSE(frmKalyLogo.isLoaded());
    EXPECT_GE(loop.clock->nowMs(), 2000);
    // The pointer timer fires every 50 ms for two seconds; the player
    // updates itself every 10 ms while the clip plays for one.
    EXPECT_LE(loop.backend->waits(), 2000 / 50 + 1000 / 10 + 10);
}

TEST_F(VideoTest, OtherKeysDoNothing) {
    writeClip(frmTrailer);
    ui->after(1200, [&] { ui->pressKey(ui::key::kSpace); });
    EXPECT_GE(showModally(frmTrailer), 2000);
}

TEST_F(VideoTest, AClipThatNeverGetsReadyEndsTheWindow) {
    for (const char* bytes : {"RIFF....AVI LIST", ""}) {
        SCOPED_TRACE(bytes);
        dir.write("install/KALYLOGO.AVI", bytes);
        const std::int64_t took = showModally(frmKalyLogo);
        EXPECT_GE(took, kVideoReadyTimeoutMs);
        EXPECT_LT(took, kVideoReadyTimeoutMs + 100);
        EXPECT_FALSE(frmKalyLogo.isLoaded());
        EXPECT_FALSE(frmKalyLogo.visible());
        ui->advance(3000);
        EXPECT_FALSE(frmKalyLogo.visible());
    }
}

TEST_F(VideoTest, DebugShowsTheLogWindowWhenTheVideoCloses) {
    writeClip(frmKalyLogo);
    showModally(frmKalyLogo);
    EXPECT_FALSE(frmLog.visible());

    SetCommandLine("-QFLOADER -DEBUG");
    ui->after(300, [&] { EXPECT_FALSE(frmLog.visible()); });
    showModally(frmKalyLogo);
    EXPECT_TRUE(frmLog.visible());
    EXPECT_EQ(frmLog.owner(), &frmBack);
}

}  // namespace
}  // namespace qf
