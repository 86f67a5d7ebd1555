#include "core/frm_back.h"

#include <cmath>
#include <array>

#include "core/back_artwork.h"
#include "platform/ui/picture.h"

namespace qf {

std::int16_t BackKeepMaximized = 0;
std::int16_t BackRefreshOnResize = 0;

FrmBack frmBack;

namespace {

// The pictures are painted once and shared by every load of the window.
const ui::Picture& artwork(int which) {
    static const std::array<ui::Picture, 4> pictures{
        ui::makePicture(PaintLogoPicture()), ui::makePicture(PaintLoadingPicture()),
        ui::makePicture(PaintEmptyBarPicture()), ui::makePicture(PaintFullBarPicture())};
    return pictures.at(static_cast<std::size_t>(which));
}

const ui::Picture& cursorArt(int n) {
    static const std::array<ui::Picture, kCursorCount> pictures = [] {
        std::array<ui::Picture, kCursorCount> out;
        for (int i = 0; i < kCursorCount; ++i) out[static_cast<std::size_t>(i)] = ui::makePicture(PaintCursorPicture(i));
        return out;
    }();
    return pictures.at(static_cast<std::size_t>(n));
}

}  // namespace

FrmBack::FrmBack() : ui::Form("frmBack") {
    Resize = [this] { Form_Resize(); };
    picBigLoad.Resize = [this] { picBigLoad_Resize(); };
    design();
}

void FrmBack::design() {
    statusLines_.clear();
    printedLines_.clear();
    setCaption("Quillory Fable");
    setBackColor(0x000000);
    setForeColor(kBackReportColor);
    setBorderStyle(ui::BorderStyle::FixedSingle);
    setControlBox(false);
    setMoveable(false);
    setFontName("Arial");
    setFontSize(9);
    setFontBold(true);
    setAutoRedraw(false);

    auto pictureOnly = [](ui::PictureBox& box, int which) {
        box.setVisible(false);
        box.setBorderStyle(ui::ControlBorder::None);
        box.setAutoSize(true);
        box.setPicture(artwork(which));
    };
    pictureOnly(picLogo, 0);
    pictureOnly(picLoad, 1);
    picLoad.setBackColor(0x000000);
    pictureOnly(picBackFlood, 2);
    pictureOnly(picFlood, 3);
    fleFiles.setVisible(false);

    picBigLoad.setVisible(false);
    picBigLoad.setBorderStyle(ui::ControlBorder::None);
    picBigLoad.setAutoSize(true);
    picBigLoad.setBackColor(0x404040);
    picBigLoad.setFontName("Arial");
    picBigLoad.setFontSize(15.75);
    picBigLoad.setFontBold(true);

    picProg.setBorderStyle(ui::ControlBorder::None);
    picProg.setBackColor(0x121B27);
    picProg.setForeColor(0x4879BB);
    picProg.setFillColor(0x4879BB);
    picProg.move(15, 520, 720, 19);
    picProg.setAutoRedraw(true);

    lblState.setCaption("Initializing...");
    lblState.setForeColor(0xFFFFFF);
    lblState.setFont(FontSpec{"Arial", 9.75, true});
    lblState.setBackStyle(ui::BackStyle::Transparent);
    lblState.setAutoSize(true);
    lblState.move(0, 0);
    lblState.setVisible(false);

    for (int i = 0; i < kCursorCount; ++i) {
        ui::ImageControl& image = imgMouse[i];
        image.setVisible(false);
        image.setPicture(cursorArt(i));
    }
}

void FrmBack::print(std::string_view text, bool newLine) {
    statusLines_.push_back({std::string(text), foreColor()});
    printedLines_.push_back(statusLines_.back());
    ui::Form::print(text, newLine);
}

void FrmBack::cls() {
    statusLines_.clear();
    ui::Form::cls();
}

void FrmBack::centre(ui::Control& control) {
    const int left = static_cast<int>(std::lround(clientWidth() - control.width())) / 2;
    const int top = static_cast<int>(std::lround(clientHeight() - control.height())) / 2;
    control.move(static_cast<float>(left), static_cast<float>(top));
}

void FrmBack::Form_Resize() {
    if (BackKeepMaximized != 0) setWindowState(ui::WindowState::Maximized);
    if (BackRefreshOnResize != 0) refresh();
    centre(picLoad);
    centre(picBigLoad);
}

void FrmBack::picBigLoad_Resize() { centre(picBigLoad); }

}  // namespace qf
