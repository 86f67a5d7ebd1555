// frmStrip: the picture-strip player. It shows the strip that stands in
// CurrentStrip (CurrentStripCount pages) page by page and text by text: the
// page as the window's picture, each text as a subtitle with its shadow at
// the bottom of the screen, its voice on channel 3, and its music on
// channels 0 and 1, cross-faded whenever the music changes. A text stays up
// for 600 ms plus the length of its voice; a click on the subtitle moves on
// at once; Esc skips the rest of the strip.
//
// The game sequence plays a strip through ShowStripModal (defined here,
// declared in level/menu_services.h); object action 10
// loads the window and shows it modeless. Either way the window's first
// Resize after it is loaded starts the strip, and the window unloads itself
// after the last text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/controls/label.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"

namespace qf {

// The subtitle's bottom edge: a taller label grows upwards from here.
inline constexpr int kStripSubtitleBottom = 578;
// How long a text stays up besides its voice, and the voice length taken
// when the voice is blank or its length is not known.
inline constexpr int kStripTextPauseMs = 600;
inline constexpr std::int32_t kStripUnknownVoiceMs = 1400;

class FrmStrip : public ui::Form {
public:
    FrmStrip();

    ui::TimerControl tmrSpeech{this, "tmrSpeech"};
    ui::TimerControl tmrMoveCursor{this, "tmrMoveCursor"};
    // lblBackText, built after lblText, lies beneath it.
    ui::Label lblText{this, "lblText"};
    ui::Label lblBackText{this, "lblBackText"};

    // The page and the text shown, and the music playing (upper case,
    // blanks cut; empty for none) with its channel, 0 or 1. MusicChannel
    // carries over from one strip to the next.
    std::int32_t PageIndex = 0;
    std::int32_t TextIndex = 0;
    std::string CurrentMusic;
    std::uint8_t MusicChannel = 0;

    // Shows the next text, or the next page, or ends the strip.
    void ShowNextHeader();

    void Form_Load();
    void Form_Resize();
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_MouseMove(int Button, int Shift, float X, float Y);
    void lblText_Click();
    void tmrSpeech_Timer();
    void tmrMoveCursor_Timer();

protected:
    void design() override;

private:
    // Puts the subtitle of the current text up.
    void showSubtitle();
    // Starts the text's voice and arms tmrSpeech for the text's time.
    void startVoice();
    // Changes the music to the current text's; true when the old music is
    // to be cross-faded into the new one.
    bool changeMusic();
    void crossFade();
    // Unloads the window, which lets go of the page shown, and gives the
    // freed memory back to the system.
    void close();

    // Set when a load's first Resize has started the strip: a later resize
    // or showing the window again must not start it a second time.
    bool started_ = false;
};

extern FrmStrip frmStrip;

}  // namespace qf
