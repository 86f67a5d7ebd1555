// The debug windows as the engine core reaches them (core/neighbours.h).
#include "core/neighbours.h"
#include "debug/frm_log.h"

namespace qf::neighbours {

ui::Form& frmLog() { return qf::frmLog; }
ui::TextBox& frmLog_txtLog() { return qf::frmLog.txtLog; }

}  // namespace qf::neighbours
