// frmSysInfo: a window that is never shown; it holds the system-information
// control that start-up asks for the system's version and build, and stays
// loaded for the run.
#pragma once

#include "platform/ui/controls/sys_info.h"
#include "platform/ui/form.h"

namespace qf {

class FrmSysInfo : public ui::Form {
public:
    FrmSysInfo();

    ui::SysInfo SysInfo{this, "SysInfo"};

protected:
    void design() override;
};

extern FrmSysInfo frmSysInfo;

}  // namespace qf
