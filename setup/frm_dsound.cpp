#include "setup/frm_dsound.h"

#include <cstdint>
#include <string>

#include "art/setup_art.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "setup/setup_run.h"
#include "setup/setup_style.h"

namespace qf::setup {

FrmDSound frmDSound;

namespace {

std::function<std::shared_ptr<SoundLibrary>()> soundLibraryFactory;

std::shared_ptr<SoundLibrary> newSoundLibrary() {
    return soundLibraryFactory ? soundLibraryFactory() : createSoundLibrary();
}

// The level the test initialises the library with.
constexpr int kSoundLevel = 3;
constexpr int kMusicChannel = 0;
constexpr int kVoiceChannel = 5;
constexpr int kMusicVolume = -800;

// Loads a sample of the program folder into a channel with volume control.
void loadSample(SoundLibrary& sound, int channel, const std::string& name) {
    const std::string path = SetupProgramFolder() + name;
    sound.loadChannel(channel, fileLength(path), SoundLibrary::kControlVolume, path);
}

}  // namespace

void SetSoundLibraryFactory(std::function<std::shared_ptr<SoundLibrary>()> factory) {
    soundLibraryFactory = std::move(factory);
}

FrmDSound::FrmDSound() : ui::Form("frmDSound") {
    Load = [this] { Form_Load(); };
    Unload = [this](int& cancel) { Form_Unload(cancel); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    design();
}

void FrmDSound::design() {
    setCaption("DirectSound Test");
    setBorderStyle(ui::BorderStyle::FixedDialog);
    setControlBox(false);
    setStartUpPosition(ui::StartUpPosition::CenterOwner);
    setClientSize(370, 218);
    setFont(SetupFont());
    UseSetupFont(Label1, Label2, Label3, cmdOK);

    Image1.move(23, 25, 32, 32);
    Image1.setPicture(ui::makePicture(art::setupArtPicture("Image1")));
    Label1.move(66, 27, 274, 33);
    Label1.setCaption("U zult nu een muziekje en een stem tegelijkertijd horen.  Druk op OK om te stoppen.");
    Label2.move(66, 73, 0, 0);
    Label2.setAutoSize(true);
    Label2.setCaption("Voor doven:");
    Label3.move(66, 90, 279, 46);
    Label3.setCaption("Een orgeltje speelt een vrolijk deuntje, en een stem zegt: \"Hallo! Dit is de stem van de "
                      "geluidstest.\"");
    cmdOK.move(132, 176, 100, 23);
    cmdOK.setCaption("OK");
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);
}

void FrmDSound::Form_Load() {
    StopSamples();
    sound_ = newSoundLibrary();
    try {
        SoundLibrary& sound = *sound_;
        sound.initialize(reinterpret_cast<std::uintptr_t>(this), sound.devices().item(1), kSoundLevel);
        // A library without a device plays silently and says so once: the
        // test cannot be heard, so it counts as failed.
        if (!sound.takeNotice().empty()) {
            StopSamples();
            return;
        }
        loadSample(sound, kMusicChannel, "\\DSTEST1.WAV");
        sound.setVolume(kMusicChannel, kMusicVolume);
        sound.playChannel(kMusicChannel, SoundLibrary::kPlayLooping);
        loadSample(sound, kVoiceChannel, "\\DSTEST2.WAV");
        sound.playChannel(kVoiceChannel, SoundLibrary::kPlayLooping);
        playing_ = true;
    } catch (const RuntimeError&) {
        StopSamples();
    }
}

void FrmDSound::Form_Unload(int& /*cancel*/) { StopSamples(); }

void FrmDSound::cmdOK_Click() {
    StopSamples();
    unload();
}

void FrmDSound::StopSamples() {
    playing_ = false;
    if (!sound_) return;
    // Letting go of the device may fail too; the samples stop either way
    // when the instance goes.
    ignoreErrors(true, [this] { sound_->terminate(); });
    sound_.reset();
}

}  // namespace qf::setup
