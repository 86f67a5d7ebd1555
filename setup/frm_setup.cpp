/*
 * Runs the main window. At load it takes the display drivers, loads frmDDSetup and fills both
 * windows' controls from the stored settings. It then either stores the defaults and ends, or
 * waits for the user. ChosenOptions reads the same controls back, and cmdOK_Click turns them into
 * the three settings. frmDDSetup stays loaded beside this window until this window's QueryUnload
 * unloads it, and each way out ends the program by throwing ProgramEnd.
 */
#include "setup/frm_setup.h"

#include <string>

#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "setup/frm_dd_setup.h"
#include "setup/setup_run.h"
#include "setup/setup_style.h"

namespace qf::setup {

FrmSetup frmSetup;

FrmSetup::FrmSetup() : ui::Form("frmSetup") {
    Load = [this] { Form_Load(); };
    QueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    chkNoLog.Click = [this] { chkNoLog_Click(); };
    cmdSetupDD.Click = [this] { cmdSetupDD_Click(); };
    cmdDDraw.Click = [this] { cmdDDraw_Click(); };
    cmdDSound.Click = [this] { cmdDSound_Click(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    design();
}

void FrmSetup::design() {
    setCaption("Quillory Fable Setup");
    setBorderStyle(ui::BorderStyle::FixedSingle);
    setStartUpPosition(ui::StartUpPosition::WindowsDefault);
    setClientSize(534, 358);
    setFont(SetupFont());
    UseSetupFont(fraSpeed, optHigh, optNormal, optLow, fraLog, chkNoLog, chkDetail, fraOptions, chkNoHeader,
                 chkNewGame, chkReport, fraDirectX, cmdSetupDD, cmdDDraw, cmdDSound, cmdOK, cmdCancel);

    fraSpeed.move(18, 13, 242, 138);
    fraSpeed.setCaption("Snelheid");
    optHigh.move(67, 43, 92, 14);
    optHigh.setCaption("Snel");
    optNormal.move(67, 63, 92, 14);
    optNormal.setCaption("Normaal");
    optNormal.setValue(true);
    optLow.move(67, 83, 92, 14);
    optLow.setCaption("Langzaam");

    fraLog.move(18, 162, 242, 138);
    fraLog.setCaption("Log Bestand");
    chkNoLog.move(38, 47, 153, 15);
    chkNoLog.setCaption("Geen Log bestand maken");
    chkDetail.move(38, 71, 153, 15);
    chkDetail.setCaption("Log bestand in details");

    fraOptions.move(276, 13, 242, 138);
    fraOptions.setCaption("Opties");
    chkNoHeader.move(39, 40, 164, 16);
    chkNoHeader.setCaption("Geen Titelbalk bij laden");
    chkNewGame.move(39, 63, 164, 16);
    chkNewGame.setCaption("Direkt nieuw spel bij starten");
    chkReport.move(39, 86, 164, 16);
    chkReport.setCaption("Details bij laden weergeven");

    fraDirectX.move(276, 162, 242, 138);
    fraDirectX.setCaption("DirectX");
    cmdSetupDD.move(61, 28, 125, 26);
    cmdSetupDD.setCaption("Setup DirectDraw");
    cmdDDraw.move(61, 67, 125, 26);
    cmdDDraw.setCaption("Test DirectDraw");
    cmdDSound.move(61, 93, 125, 26);
    cmdDSound.setCaption("Test DirectSound");

    cmdOK.move(267, 322, 122, 24);
    cmdOK.setCaption("OK");
    cmdOK.setDefault(true);
    cmdCancel.move(396, 322, 122, 24);
    cmdCancel.setCaption("Annuleren");
    cmdCancel.setCancel(true);
}

void FrmSetup::Form_Load() {
    DisplayDrivers = ui::app().displays();
    // frmDDSetup is loaded before its controls are filled below, and stays loaded and hidden until
    // Form_QueryUnload unloads it.
    frmDDSetup.load();
    // A missing "Command" reads as the empty string, which ReadCommand turns into Normal speed,
    // every box clear and DirectDraw on.
    showOptions(ReadCommand(GetSetting("Command", "")));
    fillDisplays(GetSetting("Display", ""));
    // A missing "BitsPerPixel" falls back to "16", which selects entry 1, "800 x 600 x 16".
    frmDDSetup.cmbResolution.setListIndex(ResolutionOfStoredDepth(GetSetting("BitsPerPixel", kDefaultBitsPerPixel)));

    // The defaults mode stores only after the lists are filled, so "Display" gets the driver that
    // fillDisplays chose from the stored value.
    if (IsDefaultsMode(SetupCommandLine())) {
        SaveSetting("Command", kDefaultCommand);
        SaveSetting("Display", frmDDSetup.cmbDisplay.text());
        SaveSetting("BitsPerPixel", kDefaultBitsPerPixel);
        // Throwing from Load keeps the window from ever showing; SetupMain's catch returns the
        // exit code 0.
        throw ProgramEnd(0);
    }
}

void FrmSetup::showOptions(const SetupOptions& options) {
    // Normal needs no branch, because design() already selects optNormal.
    if (options.speed == Speed::High) {
        optHigh.setValue(true);
    } else if (options.speed == Speed::Low) {
        optLow.setValue(true);
    }
    // Ticking "Geen Log bestand maken" disables the detail box through its
    // Click handler.
    chkNoLog.setValue(options.noLog ? 1 : 0);
    // The detail tick is restored even with "-NoLog" set; the box is then disabled but keeps its
    // tick, and ComposeCommand drops it.
    chkDetail.setValue(options.detailLog ? 1 : 0);
    chkNoHeader.setValue(options.noHeader ? 1 : 0);
    chkNewGame.setValue(options.newGame ? 1 : 0);
    chkReport.setValue(options.report ? 1 : 0);
    // Despite its name, a ticked chkNoDDraw means DirectDraw is used.
    frmDDSetup.chkNoDDraw.setValue(options.useDirectDraw ? 1 : 0);
}

void FrmSetup::fillDisplays(const std::string& storedDisplay) {
    ui::ComboBox& list = frmDDSetup.cmbDisplay;
    for (const ui::DisplayInfo& driver : DisplayDrivers) {
        list.addItem(driver.description);
        // The first driver of that description, as the engine chooses it.
        if (list.listIndex() < 0 && driver.description == storedDisplay) list.setListIndex(list.listCount() - 1);
    }
    // No stored driver: the first. A stored one that this machine does not
    // have (in that case and blanks) leaves none chosen, so that "OK" stores
    // an empty "Display", which the engine reads as the first driver.
    if (storedDisplay.empty() && list.listCount() > 0) list.setListIndex(0);
}

SetupOptions FrmSetup::ChosenOptions() const {
    SetupOptions options;
    // optNormal is never read: with neither High nor Low selected, the default Normal stays.
    if (optHigh.value()) {
        options.speed = Speed::High;
    } else if (optLow.value()) {
        options.speed = Speed::Low;
    }
    options.noLog = chkNoLog.value() != 0;
    options.detailLog = chkDetail.value() != 0;
    options.noHeader = chkNoHeader.value() != 0;
    options.newGame = chkNewGame.value() != 0;
    options.report = chkReport.value() != 0;
    options.useDirectDraw = frmDDSetup.chkNoDDraw.value() != 0;
    return options;
}

// Ticking "no log" disables the detail box, and clearing it enables the box again.
void FrmSetup::chkNoLog_Click() { chkDetail.setEnabled(chkNoLog.value() == 0); }

// This opens modal over this window; closing it only hides it, so its choices stay for "OK".
void FrmSetup::cmdSetupDD_Click() { frmDDSetup.show(ui::ShowMode::Modal, this); }

void FrmSetup::cmdOK_Click() {
    // For example, Snel with only "Geen Log bestand maken" ticked and DirectDraw on stores
    // "-HighRate -NoLog".
    SaveSetting("Command", ComposeCommand(ChosenOptions()));
    SaveSetting("Display", frmDDSetup.cmbDisplay.text());
    // The depth comes from the list text: "800 x 600 x 32" stores "32".
    SaveSetting("BitsPerPixel", std::to_string(DepthOfResolution(frmDDSetup.cmbResolution.text())));
    throw ProgramEnd(0);
}

// Cancel ends with exit code 0 and stores nothing.
void FrmSetup::cmdCancel_Click() { throw ProgramEnd(0); }

// cancel is left untouched, so closing goes ahead and takes the hidden frmDDSetup with it.
void FrmSetup::Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) { frmDDSetup.unload(); }

}  // namespace qf::setup
