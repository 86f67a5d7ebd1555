// frmLog: the live log window. The log writers append every line of the
// run to its text box txtLog; it is loaded by the first line (hidden) and
// shown only with "-DEBUG". Its button cmdLines switches it between a short
// and a tall window and remembers the choice in the setting "DebugLogSize"
// ("1" short, "0" or missing tall).
#pragma once

#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form.h"

namespace qf {

// Heights of the log window in twips, and of its text box in pixels.
inline constexpr int kLogShortHeightTwips = 765;
inline constexpr int kLogTallHeightTwips = 1665;
inline constexpr int kLogShortTextHeight = 20;
inline constexpr int kLogTallTextHeight = 80;

class FrmLog : public ui::Form {
public:
    FrmLog();

    ui::TextBox txtLog{this, "txtLog"};
    ui::CommandButton cmdLines{this, "cmdLines"};

    void Form_Load();
    void Form_Resize();
    void cmdLines_Click();

    // The window's height in twips.
    int heightTwips() const;

protected:
    void design() override;

private:
    // 1: the short window, 0: the tall one.
    void applySize(int value);
};

extern FrmLog frmLog;

}  // namespace qf
