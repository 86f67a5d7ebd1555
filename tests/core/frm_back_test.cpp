/*
 * Tests that frmBack, when maximised, keeps picLoad and picBigLoad centred in its client area and
 * recentres a picture whenever it gets a new one. While BackKeepMaximized is nonzero, a request to
 * restore the window is turned back into Maximized.
 */
#include "core/frm_back.h"

#include <gtest/gtest.h>

#include "tests/core/core_fixture.h"

namespace qf {
namespace {

using FrmBackTest = test::CoreTest;

TEST_F(FrmBackTest, KeepsItsPicturesCentredWhenMaximised) {
    prepare();
    BackKeepMaximized = -1;
    frmBack.setWindowState(ui::WindowState::Maximized);
    EXPECT_EQ(frmBack.picLoad.width(), 371);
    EXPECT_EQ(frmBack.picLoad.height(), 139);
    // Centred by integer halving: with a client width of 800, left = (800 - 371) / 2 = 214.
    EXPECT_EQ(frmBack.picLoad.left(), (frmBack.clientWidth() - 371) / 2);
    EXPECT_EQ(frmBack.picLoad.top(), (frmBack.clientHeight() - 139) / 2);
    // Setting a new picture resizes the box, and it is centred again at once.
    frmBack.picBigLoad.setPicture(ui::makePicture(Surface(301, 200, 0x123456)));
    EXPECT_EQ(frmBack.picBigLoad.left(), (frmBack.clientWidth() - 301) / 2);
    // A restore goes back to maximised while BackKeepMaximized is set.
    frmBack.setWindowState(ui::WindowState::Normal);
    EXPECT_EQ(frmBack.windowState(), ui::WindowState::Maximized);
    BackKeepMaximized = 0;
    frmBack.setWindowState(ui::WindowState::Normal);
    EXPECT_EQ(frmBack.windowState(), ui::WindowState::Normal);
}

}  // namespace
}  // namespace qf
