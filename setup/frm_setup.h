// frmSetup, "Quillory Fable Setup": the main window. It shows the engine's
// options as the settings hold them, stores them on "OK" and ends; with
// "-SETDEFAULTS" it stores the defaults at load and ends without showing
// anything. Its two test buttons run the display and the sound test.
#pragma once

#include <vector>

#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/display.h"
#include "platform/ui/form.h"
#include "setup/stored_settings.h"

namespace qf::setup {

class FrmSetup : public ui::Form {
public:
    FrmSetup();

    ui::Frame fraSpeed{this, "fraSpeed"};
    ui::OptionButton optHigh{&fraSpeed, "optHigh"};
    ui::OptionButton optNormal{&fraSpeed, "optNormal"};
    ui::OptionButton optLow{&fraSpeed, "optLow"};
    ui::Frame fraLog{this, "fraLog"};
    ui::CheckBox chkNoLog{&fraLog, "chkNoLog"};
    ui::CheckBox chkDetail{&fraLog, "chkDetail"};
    ui::Frame fraOptions{this, "fraOptions"};
    ui::CheckBox chkNoHeader{&fraOptions, "chkNoHeader"};
    ui::CheckBox chkNewGame{&fraOptions, "chkNewGame"};
    ui::CheckBox chkReport{&fraOptions, "chkReport"};
    ui::Frame fraDirectX{this, "fraDirectX"};
    ui::CommandButton cmdSetupDD{&fraDirectX, "cmdSetupDD"};
    ui::CommandButton cmdDDraw{&fraDirectX, "cmdDDraw"};
    ui::CommandButton cmdDSound{&fraDirectX, "cmdDSound"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    // The display drivers as the window found them at load; the display
    // test takes them afresh.
    std::vector<ui::DisplayInfo> DisplayDrivers;

    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void chkNoLog_Click();
    void cmdSetupDD_Click();
    void cmdDDraw_Click();
    void cmdDSound_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The choices the controls show now (frmDDSetup's included).
    SetupOptions ChosenOptions() const;

protected:
    void design() override;

private:
    void showOptions(const SetupOptions& options);
    void fillDisplays(const std::string& storedDisplay);
    // Switches to the chosen display mode, walks the figure across it and
    // switches back. When the mode cannot be set, or anything else ends the
    // test, the display is as it was before.
    void runDisplayTest(int driver, int depth);
};

extern FrmSetup frmSetup;

}  // namespace qf::setup
