// frmBack: the engine's black backdrop, maximised over the whole screen from
// the first moments of start-up to the end of the run.
//
// It hides what lies behind the game's windows, carries the status lines
// (Print at the current print position, invisible black on black unless
// "-REPORT" made the text colour readable), shows the loading picture and
// the level-loading screen with its progress bar, and holds the pictures
// that other windows take from it: the logo, the empty and the full bar,
// and the fourteen mouse-cursor pictures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls/control_array.h"
#include "platform/ui/controls/file_list_box.h"
#include "platform/ui/controls/image_control.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/picture_box.h"
#include "platform/ui/form.h"

namespace qf {

// While True, a resize puts the backdrop back to maximised.
extern std::int16_t BackKeepMaximized;
// While True, a resize repaints the backdrop (erasing printed lines).
extern std::int16_t BackRefreshOnResize;

// The number of cursor pictures: 0 blank, 1 arrow, 2 hourglass, 3 four-way
// arrow, 4 to 7 curved arrows left, right, up, down, 8 eye, 9 pointing
// hand, 10 wrench, 11 open book, 12 red cross, 13 I-beam.
inline constexpr int kCursorCount = 14;

// The text colour the backdrop is designed with, and that "-REPORT" gives
// its status lines (0x00BBGGRR).
inline constexpr ui::Color kBackReportColor = 0x647DA4;

class FrmBack : public ui::Form {
public:
    FrmBack();

    ui::PictureBox picLogo{this, "picLogo"};
    ui::PictureBox picLoad{this, "picLoad"};
    ui::FileListBox fleFiles{&picLoad, "fleFiles"};
    ui::PictureBox picBigLoad{this, "picBigLoad"};
    ui::PictureBox picProg{&picBigLoad, "picProg"};
    ui::Label lblState{&picProg, "lblState"};
    ui::PictureBox picBackFlood{this, "picBackFlood"};
    ui::PictureBox picFlood{this, "picFlood"};
    ui::ControlArray<ui::ImageControl> imgMouse{this, "imgMouse", 0, kCursorCount - 1};

    // A status line as printed: its text and the text colour it was drawn
    // in (black lines on the black backdrop cannot be read).
    struct StatusLine {
        std::string text;
        ui::Color color = 0;
    };

    // Print and Cls, keeping a transcript of the status lines (what the
    // lines said, whatever a repaint did to them): those printed since the
    // last Cls, and all of them since the window was loaded.
    void print(std::string_view text, bool newLine = true);
    void cls();
    const std::vector<StatusLine>& statusLines() const { return statusLines_; }
    const std::vector<StatusLine>& printedLines() const { return printedLines_; }

    void Form_Resize();
    void picBigLoad_Resize();

protected:
    void design() override;

private:
    std::vector<StatusLine> statusLines_;
    std::vector<StatusLine> printedLines_;

    // Centres a control in the window's inner area.
    void centre(ui::Control& control);
};

extern FrmBack frmBack;

}  // namespace qf
