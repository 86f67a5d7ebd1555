// The timer control: raises Timer every Interval milliseconds while
// Enabled and its form is loaded.
//
// Enabling it (from disabled) or assigning an interval restarts the count.
// Firings keep to their schedule: each next one is due an interval after
// the previous one was due, not after it ran. A firing that comes due
// while the handler still runs (it yielded) is dropped: the handler is
// never re-entered, and there is no backlog of missed firings (a timer a
// whole interval or more behind fires once and counts on from then). An interval of 0 never fires. The timer stops when its
// form unloads.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/control.h"

namespace qf::ui {

class TimerControl final : public Control {
public:
    explicit TimerControl(Control* parent, std::string name = {});
    ~TimerControl() override;

    int interval() const { return interval_; }
    void setInterval(int ms);

    Event<> Timer;

    // ---- window manager ----
    bool isRuntimeVisible() const override { return false; }
    bool acceptsMouse() const override { return false; }
    bool isWindowed() const override { return false; }
    void resetToDefaults() override;
    void onFormLoaded() override;
    // True when the timer counts: enabled, an interval, its form loaded.
    bool armed() const;
    // True when due at clock time `now` and not running.
    bool isDue(std::int64_t now) const { return armed() && !running_ && now >= due_; }
    std::int64_t due() const { return due_; }
    // Runs the handler once at clock time `now`; the next firing is due an
    // interval after this one was, or an interval after `now` when that
    // time has passed already.
    void fire(std::int64_t now);
    bool running() const { return running_; }

protected:
    void onEnabledChanged() override;

private:
    void restart();

    int interval_ = 0;
    std::int64_t due_ = 0;
    bool running_ = false;
};

}  // namespace qf::ui
