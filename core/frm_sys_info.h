// frmSysInfo: a window that is never shown; start-up loads it to ask for
// the system's version and build, and it stays loaded for the run.
#pragma once

#include <cstdint>

#include "platform/ui/form.h"

namespace qf {

class FrmSysInfo : public ui::Form {
public:
    FrmSysInfo();

    // The system's version number (such as 6.1) and build number.
    float OSVersion() const;
    std::int16_t OSBuild() const;

protected:
    void design() override;
};

extern FrmSysInfo frmSysInfo;

}  // namespace qf
