/*
 * Switches the screen to the engine's display mode and back again. InitDirectDraw shows the small
 * frmDDraw window and reads the driver list once per run. It picks the driver whose description
 * equals the "Display" setting, or the first one when the setting is empty, then sets the mode
 * with the "BitsPerPixel" depth and reads the twips per pixel again. TerminateDirectDraw restores
 * the mode, with each step guarded on its own. driverList and modeHeld are shared by both and by
 * ForgetDisplayMode, which clears them before a run.
 */
#include "core/display_mode.h"

#include <optional>
#include <vector>

#include "core/command_line.h"
#include "core/error_report.h"
#include "core/frm_back.h"
#include "core/log.h"
#include "core/settings.h"
#include "platform/runtime/control_bytes.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/application.h"
#include "platform/ui/display.h"

namespace qf {

FrmDDraw frmDDraw;
// These are read at static initialisation; ReadPixelTwips reads them again after each mode change,
// because a new mode may change them.
std::int32_t PixelTwipsX = ui::twipsPerPixelX();
std::int32_t PixelTwipsY = ui::twipsPerPixelY();

namespace {

constexpr int kErrNoDisplayDriver = 356;
// The error of using a display object that does not exist.
constexpr int kErrObjectNotSet = 91;

// The driver list, taken once and kept for the run.
std::optional<std::vector<ui::DisplayInfo>> driverList;
// Whether the engine holds the display mode now.
bool modeHeld = false;

}  // namespace

FrmDDraw::FrmDDraw() : ui::Form("frmDDraw") { design(); }

void FrmDDraw::design() {
    setCaption(" ");
    setBackColor(0x000000);
    setBorderStyle(ui::BorderStyle::FixedDialog);
    setControlBox(false);
    // The design sizes are in twips and are divided into pixels here.
    move(1545.0F / ui::kTwipsPerPixel, 1830.0F / ui::kTwipsPerPixel, 4530.0F / ui::kTwipsPerPixel,
         2625.0F / ui::kTwipsPerPixel);
}

void ReadPixelTwips() {
    PixelTwipsX = ui::twipsPerPixelX();
    PixelTwipsY = ui::twipsPerPixelY();
}

void ForgetDisplayMode() {
    driverList.reset();
    modeHeld = false;
    ReadPixelTwips();
}

std::uintptr_t DirectDrawWindowHandle() {
    if (!frmDDraw.isLoaded()) frmDDraw.load();
    return reinterpret_cast<std::uintptr_t>(&frmDDraw);
}

void InitDirectDraw() {
    if (HasSwitch("-NODIRECTDRAW")) {
        frmBack.show();
        PrintAndLog("Engine is prevented to use DirectDraw");
        return;
    }
    PrintAndLog("Initializing DirectDraw...");
    frmDDraw.load();
    // The list is taken only when it is absent, and ForgetDisplayMode is what empties it.
    if (!driverList) driverList = ui::app().displays();
    frmDDraw.show();
    frmDDraw.refresh();

    const std::string display = GetSetting("Display", "");
    // The setting is outside text: a number beyond a Long is error 6, as
    // the conversion of the game's own language gives it.
    const std::int32_t depth = cLng(intFloor(cDbl(GetSetting("BitsPerPixel", "16"))));

    std::optional<int> chosen;
    // An empty "Display" setting picks the first driver without searching the list.
    if (display.empty()) {
        chosen = 0;
    } else {
        for (std::size_t i = 0; i < driverList->size(); ++i) {
            if ((*driverList)[i].description == display) {
                chosen = static_cast<int>(i);
                break;
            }
        }
    }
    // ReportError never returns, so the dereference of chosen below is only reached when a driver
    // was found.
    if (!chosen) {
        CurrentError.Number = kErrNoDisplayDriver;
        CurrentError.Description = "Cannot render on " + escapeControlBytes(display) +
                                   "\nRun Setup.exe to select a Display Driver whitch supports 800x600 resolution.";
        CurrentError.Source = "DirectDraw";
        CurrentError.LastSystemError = 0;
        ReportError(CurrentError, kReportButtons);
    }
    ui::app().setDisplayMode(*chosen, depth);
    // This is set only after setDisplayMode returns, so if the mode change fails,
    // TerminateDirectDraw finds no held mode.
    modeHeld = true;
    ReadPixelTwips();
    frmBack.show();
    // The window is hidden, not unloaded; it stays loaded until TerminateDirectDraw unloads it.
    frmDDraw.hide();
    PrintAndLog("DirectDraw initialized successfully");
}

void TerminateDirectDraw() {
    // With the switch, InitDirectDraw changed nothing, so there is nothing to undo.
    if (HasSwitch("-NODIRECTDRAW")) return;
    // Each step is guarded separately, so a failing step does not skip the ones after it.
    IgnoreErrorsUnlessNoErrHandle([] { frmBack.print("Terminating DirectDraw..."); });
    IgnoreErrorsUnlessNoErrHandle([] { WriteLog("", "Terminating DirectDraw..."); });
    IgnoreErrorsUnlessNoErrHandle([] {
        // Without a held mode, error 91 ends this step before the restore; the error fills
        // CurrentError and is skipped unless "-NOERRHANDLE" is given.
        if (!modeHeld) raiseError(kErrObjectNotSet);
        ui::app().restoreDisplayMode();
        modeHeld = false;
    });
    IgnoreErrorsUnlessNoErrHandle([] { ReadPixelTwips(); });
    IgnoreErrorsUnlessNoErrHandle([] { frmDDraw.unload(); });
    IgnoreErrorsUnlessNoErrHandle([] { frmBack.print("DirectDraw is successfully terminated"); });
    IgnoreErrorsUnlessNoErrHandle([] { WriteLog("", "DirectDraw is successfully terminated"); });
}

}  // namespace qf
