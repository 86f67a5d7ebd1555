/*
 * Connects the log to frmLog and lays the window out. LogWindowSink is installed by the window's
 * constructor, so every appended line loads the window if needed and extends txtLog; the window
 * appears only through showLogWindow. The size, short or tall, comes from the DebugLogSize setting
 * on load and flips on each cmdLines click, which saves the new choice.
 */
#include "debug/frm_log.h"

#include <algorithm>
#include <cmath>

#include "core/debug_services.h"
#include "core/display_mode.h"
#include "core/log.h"
#include "core/mouse_cursor.h"
#include "core/settings.h"
#include "menus/debug_services.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/display.h"

namespace qf {

namespace {

constexpr const char* kSizeSetting = "DebugLogSize";

// The window's copy of the log: the log writers hand it every line.
class LogWindowSink final : public LogSink {
public:
    void append(std::string_view text) override {
        if (!frmLog.isLoaded()) frmLog.load();
        frmLog.txtLog.setText(frmLog.txtLog.text() + std::string(text));
    }
    void replace(std::string_view text) override { frmLog.txtLog.setText(std::string(text)); }
    void scrollToEnd() override {
        const long length = static_cast<long>(frmLog.txtLog.text().size());
        // Placing the caret on the last character brings the end of the text into view; an empty
        // text keeps the caret at 0.
        frmLog.txtLog.setSelStart(length > 0 ? length - 1 : 0);
    }
};

LogWindowSink logWindowSink;

}  // namespace

FrmLog frmLog;

FrmLog::FrmLog() : ui::Form("frmLog") {
    // The window listens to the log from the program's start.
    setLogSink(&logWindowSink);
    Load = [this] { Form_Load(); };
    Resize = [this] { Form_Resize(); };
    cmdLines.Click = [this] { cmdLines_Click(); };
    MouseMove = [](int, int, float, float) { SetMouseCursor(1); };
    txtLog.MouseMove = [](int, int, float, float) { SetMouseCursor(1); };
    design();
}

void FrmLog::design() {
    setCaption("Debug - Auto Log");
    setBorderStyle(ui::BorderStyle::FixedDialog);
    setControlBox(true);
    setStartUpPosition(ui::StartUpPosition::Manual);
    setFont({"Arial", 8.25});

    txtLog.move(3, 3, 600, kLogTallTextHeight);
    txtLog.setMultiLine(true);
    txtLog.setVerticalScrollBar(true);
    txtLog.setLocked(true);
    txtLog.setFont({"Terminal", 9});

    cmdLines.move(600, 3, 20, 19);
    cmdLines.setFont({"Marlett", 11.25});
    cmdLines.setCaption("5");
}

int FrmLog::heightTwips() const {
    // height() is in pixels and PixelTwipsY converts it: 111 pixels at 15 twips per pixel give
    // 1665, the tall height.
    return static_cast<int>(std::lround(height() * static_cast<float>(PixelTwipsY)));
}

void FrmLog::applySize(int value) {
    const bool shortWindow = value == 1;
    setHeight(static_cast<float>(shortWindow ? kLogShortHeightTwips : kLogTallHeightTwips) /
              static_cast<float>(PixelTwipsY));
    txtLog.setHeight(static_cast<float>(shortWindow ? kLogShortTextHeight : kLogTallTextHeight));
    // The Marlett font draws these captions as arrow glyphs: "6" on the short window, "5" on the
    // tall one.
    cmdLines.setCaption(shortWindow ? "6" : "5");
}

void FrmLog::Form_Load() {
    // Any setting value other than 1, including a missing one read as "0", gives the tall window.
    applySize(val(GetSetting(kSizeSetting, "0")) == 1 ? 1 : 0);
    // Five twips from the top left corner, less than a twip narrower than
    // the screen.
    const float twipsX = static_cast<float>(PixelTwipsX);
    const float twipsY = static_cast<float>(PixelTwipsY);
    const float screenTwips = static_cast<float>(ui::kScreenWidth * ui::kTwipsPerPixel);
    move(5 / twipsX, 5 / twipsY, (screenTwips - 10 / twipsX) / twipsX, height());
    txtLog.setText("");
}

void FrmLog::Form_Resize() {
    const float client = static_cast<float>(clientWidth());
    // The button keeps a 4-pixel margin on the right and the text box ends beside it, both
    // following the client width after each resize.
    cmdLines.setLeft(client - cmdLines.width() - 4);
    txtLog.setWidth(client - cmdLines.width() - 10);
}

void FrmLog::cmdLines_Click() {
    // A tall window becomes short, and any other height becomes tall. The state is read from the
    // height itself, so each click toggles it.
    const int value = heightTwips() == kLogTallHeightTwips ? 1 : 0;
    applySize(value);
    SaveSetting(kSizeSetting, value == 1 ? "1" : "0");
    // The caret goes to the start first and then to the last character, moving the view over the
    // text after the height change.
    txtLog.setSelStart(0);
    // An empty log has no last character to go to.
    txtLog.setSelStart(std::max(0, static_cast<int>(txtLog.text().size()) - 1));
}

void loadLogWindow() { frmLog.load(); }

void showLogWindow(ui::Form& owner) { frmLog.show(ui::ShowMode::Modeless, &owner); }

void setLogWindowText(std::string_view text) {
    if (!frmLog.isLoaded()) frmLog.load();
    frmLog.txtLog.setText(std::string(text));
}

void unloadLogWindow() { frmLog.unload(); }

}  // namespace qf
