/*
 * Defines the global frmSysInfo and designs it in its constructor: a fixed single border and no
 * control box.
 */
#include "core/frm_sys_info.h"

namespace qf {

FrmSysInfo frmSysInfo;

FrmSysInfo::FrmSysInfo() : ui::Form("frmSysInfo") { design(); }

void FrmSysInfo::design() {
    setCaption("System Information Form");
    setBorderStyle(ui::BorderStyle::FixedSingle);
    setControlBox(false);
}

}  // namespace qf
