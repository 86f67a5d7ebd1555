#include "core/frm_sys_info.h"

#include "platform/system/system_info.h"

namespace qf {

FrmSysInfo frmSysInfo;

FrmSysInfo::FrmSysInfo() : ui::Form("frmSysInfo") { design(); }

void FrmSysInfo::design() {
    setCaption("System Information Form");
    setBorderStyle(ui::BorderStyle::FixedSingle);
    setControlBox(false);
}

float FrmSysInfo::OSVersion() const { return systemVersion().version; }

std::int16_t FrmSysInfo::OSBuild() const { return systemVersion().build; }

}  // namespace qf
