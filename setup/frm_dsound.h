// frmDSound, "DirectSound Test": plays the program folder's DSTEST1.WAV
// (quieter, channel 0) and DSTEST2.WAV (channel 5) together, both
// repeating, on its own sound-library instance until "OK" (Enter or Esc).
//
// Loading it starts the samples; when that fails (no sound device, a
// sample missing or unreadable) the instance is let go at once and
// SamplesPlaying() is false, so that the test does not show the window.
#pragma once

#include <functional>
#include <memory>

#include "platform/sound/sound_library.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/image_control.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/form.h"

namespace qf::setup {

class FrmDSound : public ui::Form {
public:
    FrmDSound();

    ui::ImageControl Image1{this, "Image1"};
    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
    ui::Label Label3{this, "Label3"};
    ui::CommandButton cmdOK{this, "cmdOK"};

    void Form_Load();
    void Form_Unload(int& cancel);
    void cmdOK_Click();

    // Whether both samples play now.
    bool SamplesPlaying() const { return playing_; }
    // Terminates the window's sound library and lets it go; nothing when
    // there is none.
    void StopSamples();

protected:
    void design() override;

private:
    std::shared_ptr<SoundLibrary> sound_;
    bool playing_ = false;
};

extern FrmDSound frmDSound;

// Where frmDSound gets its sound-library instances from (tests put a
// recording one in and keep it to read); nullptr goes back to new
// instances of the real library.
void SetSoundLibraryFactory(std::function<std::shared_ptr<SoundLibrary>()> factory);

}  // namespace qf::setup
