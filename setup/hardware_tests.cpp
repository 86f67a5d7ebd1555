// The main window's two tests: the display test ("Test DirectDraw") and
// the sound test ("Test DirectSound"). Each ends with its message box on
// what a failed test means; a test that cannot run (no driver chosen, a
// mode the display cannot give, no sound device, a sample missing) goes
// straight to that box, with the display and the sound as they were.
#include <string>

#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "setup/frm_dd_setup.h"
#include "setup/frm_ddraw.h"
#include "setup/frm_dsound.h"
#include "setup/frm_setup.h"
#include "setup/frm_vtest.h"

namespace qf::setup {

namespace {

constexpr int kInformation = 64;
constexpr int kWarning = 48;

// Switches the display mode for the test and puts back the mode it had,
// whatever ends the test (a failed switch, an error of the walk, the
// program ending). Failures of the way back are dropped: there is nothing
// better to go back to.
class TestDisplayMode {
public:
    TestDisplayMode() : before_(ui::app().displayMode()) {}
    ~TestDisplayMode() {
        try {
            if (switched_) restore();
        } catch (...) {
        }
        ignoreErrors(true, [] { frmVTest.unload(); });
        ignoreErrors(true, [] { frmDDraw.unload(); });
    }
    TestDisplayMode(const TestDisplayMode&) = delete;
    TestDisplayMode& operator=(const TestDisplayMode&) = delete;

    // False when the display cannot give the mode.
    bool switchTo(int driver, int depth) {
        // A switch that fails half-way is undone as well.
        switched_ = true;
        try {
            ui::app().setDisplayMode(driver, depth);
        } catch (const RuntimeError&) {
            return false;
        }
        return true;
    }

private:
    void restore() const {
        ui::Application& app = ui::app();
        if (before_.fullScreen) {
            app.setDisplayMode(before_.display, before_.depth);
        } else {
            app.restoreDisplayMode();
        }
    }

    ui::DisplayMode before_;
    bool switched_ = false;
};

// The sound test's library goes whatever ends the test.
struct SamplesStopper {
    SamplesStopper() = default;
    ~SamplesStopper() {
        frmDSound.StopSamples();
        ignoreErrors(true, [] { frmDSound.unload(); });
    }
    SamplesStopper(const SamplesStopper&) = delete;
    SamplesStopper& operator=(const SamplesStopper&) = delete;
};

}  // namespace

void FrmSetup::cmdDDraw_Click() {
    const std::string title = "DirectDraw Test";
    // The drivers afresh; the one chosen is the one at the chosen place.
    DisplayDrivers = ui::app().displays();
    const int driver = frmDDSetup.cmbDisplay.listIndex();
    if (driver >= 0 && driver < static_cast<int>(DisplayDrivers.size())) {
        ui::msgBox(std::string("Nu zal DirectDraw getest worden waarbij Vindu over het scherm zal lopen.") + '\n' +
                       "De test zal ongeveer 8 seconden duren, afhankelijk van de snelheide van uw PC.",
                   kInformation, title);
        runDisplayTest(driver, DepthOfResolution(frmDDSetup.cmbResolution.text()));
    }
    ui::msgBox(std::string("Als u Vindu niet of niet juist door het midden van het scherm zag lopen, dan werkt "
                           "DirectDraw niet goed.") +
                   '\n' + "Zorg in dat geval ervoor dat u de laatste versie van DirectX heeft en de juiste video "
                          "drivers.",
               kWarning, title);
}

void FrmSetup::runDisplayTest(int driver, int depth) {
    TestDisplayMode mode;
    frmDDraw.load();
    frmDDraw.show();
    frmDDraw.refresh();
    if (!mode.switchTo(driver, depth)) return;
    frmDDraw.hide();
    frmVTest.show(ui::ShowMode::Modal);
    frmDDraw.show();
    frmDDraw.refresh();
    frmDDraw.refresh();
}

void FrmSetup::cmdDSound_Click() {
    const std::string title = "DirectSound Test";
    ui::msgBox("Nu zal DirectSound getest worden met muziek en een stem tegelijk. Om de test te stoppen klikt u op OK.",
               kInformation, title);
    {
        SamplesStopper stopper;
        frmDSound.load();
        if (frmDSound.SamplesPlaying()) frmDSound.show(ui::ShowMode::Modal, this);
    }
    ui::msgBox(std::string("Als u geen muziek, geluid of geen van beiden hoorde, dan werkt DirectSound niet goed.") +
                   '\n' +
                   "Zorg in dat geval ervoor dat u de laatste versie van DirectX heeft en de juiste drivers voor uw "
                   "geluidskaart.",
               kWarning, title);
}

}  // namespace qf::setup
