// frmDDraw, "DirectDraw Test": the small white window that stands on the
// screen while the display test switches the display mode. It has no
// controls and no code.
#pragma once

#include "platform/ui/form.h"

namespace qf::setup {

class FrmDDraw : public ui::Form {
public:
    FrmDDraw();

protected:
    void design() override;
};

extern FrmDDraw frmDDraw;

}  // namespace qf::setup
