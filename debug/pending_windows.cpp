// A placeholder for the live log window of debug/ that the engine core
// writes to (core/neighbours.h). The real log window replaces this file.
#include "core/neighbours.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form.h"

namespace qf {

namespace {

class PendingLog : public ui::Form {
public:
    PendingLog() : ui::Form("frmLog") { design(); }
    ui::TextBox txtLog{this, "txtLog"};

protected:
    void design() override {
        setCaption("Debug - Auto Log");
        txtLog.setMultiLine(true);
        txtLog.setLocked(true);
    }
};

PendingLog pendingLog;

}  // namespace

namespace neighbours {

ui::Form& frmLog() { return pendingLog; }
ui::TextBox& frmLog_txtLog() { return pendingLog.txtLog; }

}  // namespace neighbours

}  // namespace qf
