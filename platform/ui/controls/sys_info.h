// The system-information control: the operating system's version and build
// as this platform reports them, and the width of a scroll bar. It is never
// shown.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/control.h"

namespace qf::ui {

class SysInfo final : public Control {
public:
    explicit SysInfo(Control* parent, std::string name = {}) : Control(parent, std::move(name)) {}

    // The running system's version and build, as platform/system reports
    // them (the kernel release: "6.1.0-18-amd64" gives 6.1 and build 0).
    float osVersion() const;
    std::int16_t osBuild() const;
    // The width of a vertical scroll bar in twips (16 pixels).
    int scrollBarSize() const;

    bool isRuntimeVisible() const override { return false; }
    bool acceptsMouse() const override { return false; }
    bool isWindowed() const override { return false; }
};

}  // namespace qf::ui
