/*
 * Builds the backdrop window frmBack. Its design sets colours and fonts and takes the logo,
 * loading, progress-bar and cursor pictures from one cache that every load shares. print and cls
 * also keep the printed text, with its colour, in two lists. The resize handlers keep the loading
 * pictures centred and, depending on two flags, keep the window maximised or repaint it.
 */
#include "core/frm_back.h"

#include <cmath>
#include <map>
#include <string>

#include "art/engine_art.h"
#include "platform/ui/picture.h"

namespace qf {

std::int16_t BackKeepMaximized = 0;
std::int16_t BackRefreshOnResize = 0;

FrmBack frmBack;

namespace {

// The backdrop's own pictures, decoded once and shared by every load of
// the window.
const ui::Picture& artwork(const std::string& control) {
    // The map is keyed by control name. operator[] adds an empty picture for a new name, and that
    // empty picture triggers decoding; a picture that is already decoded is reused.
    static std::map<std::string, ui::Picture> pictures;
    ui::Picture& picture = pictures[control];
    if (!picture) picture = ui::makePicture(art::engineArtPicture(control));
    return picture;
}

}  // namespace

FrmBack::FrmBack() : ui::Form("frmBack") {
    Resize = [this] { Form_Resize(); };
    picBigLoad.Resize = [this] { picBigLoad_Resize(); };
    design();
}

void FrmBack::design() {
    // Both line lists are emptied first, so each design starts with no kept text.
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

    auto pictureOnly = [](ui::PictureBox& box, const char* name) {
        box.setVisible(false);
        box.setBorderStyle(ui::ControlBorder::None);
        box.setAutoSize(true);
        box.setPicture(artwork(name));
    };
    pictureOnly(picLogo, "picLogo");
    pictureOnly(picLoad, "picLoad");
    picLoad.setBackColor(0x000000);
    pictureOnly(picBackFlood, "picBackFlood");
    pictureOnly(picFlood, "picFlood");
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
    lblState.setFont(FontDesc{"Arial", 9.75, true});
    lblState.setBackStyle(ui::BackStyle::Transparent);
    lblState.setAutoSize(true);
    lblState.move(0, 0);
    lblState.setVisible(false);

    for (int i = 0; i < kCursorCount; ++i) {
        ui::ImageControl& image = imgMouse[i];
        image.setVisible(false);
        image.setPicture(artwork("imgMouse(" + std::to_string(i) + ")"));
    }
}

void FrmBack::print(std::string_view text, bool newLine) {
    // Each line goes into both lists with the colour in force. cls empties only statusLines_,
    // while printedLines_ keeps every line until the next design.
    statusLines_.push_back({std::string(text), foreColor()});
    printedLines_.push_back(statusLines_.back());
    ui::Form::print(text, newLine);
}

void FrmBack::cls() {
    statusLines_.clear();
    ui::Form::cls();
}

void FrmBack::centre(ui::Control& control) {
    // The free space is rounded before it is halved by integer division; for example, a client 800
    // wide with a control 371 wide gives 429 / 2 = 214.
    const int left = static_cast<int>(std::lround(clientWidth() - control.width())) / 2;
    const int top = static_cast<int>(std::lround(clientHeight() - control.height())) / 2;
    control.move(static_cast<float>(left), static_cast<float>(top));
}

void FrmBack::Form_Resize() {
    // With BackKeepMaximized set, every resize puts the window back to maximised.
    if (BackKeepMaximized != 0) setWindowState(ui::WindowState::Maximized);
    if (BackRefreshOnResize != 0) refresh();
    centre(picLoad);
    centre(picBigLoad);
}

// picBigLoad has AutoSize set, so anything that resizes it centres it again.
void FrmBack::picBigLoad_Resize() { centre(picBigLoad); }

}  // namespace qf
