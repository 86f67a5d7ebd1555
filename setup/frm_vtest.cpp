/*
 * Animates the display test. At load the figure is placed one cell width left of the screen and
 * the timer is started. Each tick erases the last drawing, moves 14 pixels right and paints the
 * next of the eight clpVindu cells. When the left edge passes the screen width, the window unloads
 * itself.
 */
#include "setup/frm_vtest.h"

#include "art/setup_art.h"
#include "platform/ui/display.h"

namespace qf::setup {

FrmVTest frmVTest;

namespace {

constexpr int kFigureTop = 160;
constexpr int kStep = 14;
constexpr int kCells = 8;

}  // namespace

FrmVTest::FrmVTest() : ui::Form("frmVTest") {
    Load = [this] { Form_Load(); };
    tmrAnimate.Timer = [this] { tmrAnimate_Timer(); };
    design();
}

void FrmVTest::design() {
    setCaption("Visual Test Form");
    setBorderStyle(ui::BorderStyle::None);
    setControlBox(false);
    setBackColor(0xFFFFFF);
    setAutoRedraw(true);
    setMoveable(false);
    // Borderless over the whole screen: the maximised window.
    setStartUpPosition(ui::StartUpPosition::Manual);
    move(0, 0, ui::kScreenWidth, ui::kScreenHeight);
    tmrAnimate.setEnabled(false);
    tmrAnimate.setInterval(50);
    clpVindu.setTag("Walking Animation");
    clpVindu.setPicture(ui::makePicture(art::setupArtPicture("clpVindu")));
    clpVindu.setRows(2);
    clpVindu.setCols(4);
}

void FrmVTest::Form_Load() {
    // The figure starts fully off-screen, so it enters from the left edge.
    FigureX = -clpVindu.cellWidth();
    FigureCell = 0;
    tmrAnimate.setInterval(500);
    tmrAnimate.setEnabled(true);
}

void FrmVTest::tmrAnimate_Timer() {
    // Only the first tick waits 500 ms; every later tick comes after 100 ms.
    tmrAnimate.setInterval(100);
    const int w = clpVindu.cellWidth();
    const int h = clpVindu.cellHeight();
    // Erase the figure drawn last.
    line(static_cast<float>(FigureX), kFigureTop, static_cast<float>(FigureX + w),
         static_cast<float>(kFigureTop + h), backColor(), ui::LineStyle::BoxFilled);
    FigureX += kStep;
    if (FigureX <= ui::kScreenWidth) {
        // Cells cycle 1, 2, up to 7, then 0, so the first one painted is cell 1.
        FigureCell = static_cast<std::uint8_t>((FigureCell + 1) % kCells);
        paintPicture(clpVindu.graphicCell(FigureCell), static_cast<float>(FigureX), kFigureTop);
    } else {
        tmrAnimate.setInterval(0);
        unload();
    }
}

}  // namespace qf::setup
