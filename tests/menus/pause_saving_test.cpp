/*
 * Checks two small windows loaded at start-up. The pause window blocks while shown modal, until
 * its button is clicked after a delay of virtual time. The saving window's progress box keeps the
 * empty bar as its picture; after a run of painting and clearing, the box shows that bar again.
 */
#include <gtest/gtest.h>

#include "core/frm_back.h"
#include "menus/frm_pauze.h"
#include "menus/frm_saving.h"
#include "menus/menu_style.h"
#include "platform/ui/color.h"
#include "tests/menus/menu_fixture.h"

namespace qf {
namespace {

class PauseSavingTest : public test::MenuTest {
protected:
    void SetUp() override { ASSERT_EQ(startEngine(), test::kStillRunning); }
};

TEST_F(PauseSavingTest, PauseWindowWaitsForOk) {
    ASSERT_TRUE(frmPauze.isLoaded());
    EXPECT_EQ(frmPauze.lblText.caption(), "Het spel is gepauzeerd\nKlik op OK om verder te spelen");
    EXPECT_EQ(frmPauze.lblBack.caption(), frmPauze.lblText.caption());
    EXPECT_TRUE(frmPauze.picture());
    // The focus holder is placed far off to the left, outside the window.
    EXPECT_LT(frmPauze.picFocus.left(), -900);

    // The window is 400 x 200, centred: "OK" lies at (200 + 125, 200 + 146).
    const std::size_t at = logSize();
    // The click is scheduled at 500 ms of virtual time, because the modal show below returns only
    // once the window is dismissed.
    ui->after(500, [&] { ui->click(200 + 235, 200 + 167); });
    const std::int64_t start = ui->now();
    frmPauze.show(ui::ShowMode::Modal);
    // Virtual time must have run at least until the scheduled click.
    EXPECT_GE(ui->now() - start, 500);
    EXPECT_FALSE(frmPauze.visible());
    // The dismissed window is hidden, not unloaded.
    EXPECT_TRUE(frmPauze.isLoaded());
    EXPECT_EQ(samplesPlayed(at), std::vector<std::string>{"BUTTON1.WAV"});
}

TEST_F(PauseSavingTest, SavingBarKeepsTheEmptyBarAsItsPicture) {
    ASSERT_TRUE(frmSaving.isLoaded());
    EXPECT_TRUE(frmSaving.picture());
    const ui::Picture& bar = frmSaving.picProg.picture();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->width(), frmSaving.picProg.clientArea().w);
    EXPECT_EQ(bar->height(), frmSaving.picProg.clientArea().h);
    // The empty bar stretched over the whole box, not the box's own colour.
    const ui::Picture& empty = frmBack.picBackFlood.picture();
    // Both the top row and row 9 match the middle column of the background flood's picture.
    for (const int y : {0, 9}) {
        EXPECT_EQ(bar->pixel(bar->width() / 2, y), empty->pixel(empty->width() / 2, y));
    }
    // Row 9 differs from the box's plain colour.
    EXPECT_NE(bar->pixel(bar->width() / 2, 9), ui::toPixel(rgb(39, 27, 18)));

    // A run of the writer paints into the bar and clears it again.
    frmSaving.picProg.setScaleWidth(123);
    frmSaving.picProg.paintPicture(frmBack.picFlood.picture(), 0, 0, 60, frmSaving.picProg.scaleHeight());
    frmSaving.picProg.cls();
    EXPECT_EQ(frmSaving.picProg.image()->pixel(bar->width() / 3, bar->height() / 2),
              bar->pixel(bar->width() / 3, bar->height() / 2));
}

}  // namespace
}  // namespace qf
