#include "platform/ui/controls/timer_control.h"

#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace qf::ui {

TimerControl::TimerControl(Control* parent, std::string name) : Control(parent, std::move(name)) {
    form()->registerTimer(this);
    setTabStop(false);
}

TimerControl::~TimerControl() { form()->unregisterTimer(this); }

void TimerControl::setInterval(int ms) {
    if (ms < 0) raiseError(kErrInvalidPropertyValue);
    interval_ = ms;
    restart();
}

void TimerControl::restart() {
    if (Application* a = Application::currentOrNull()) due_ = a->clock().nowMs() + interval_;
}

void TimerControl::onEnabledChanged() {
    if (enabled()) restart();
}

bool TimerControl::armed() const { return enabled() && interval_ > 0 && form()->isLoaded(); }

void TimerControl::fire(std::int64_t now) {
    running_ = true;
    // The next firing is counted from when this one was due, so a timer
    // that is served a little late keeps its rate; one that fell a whole
    // interval or more behind fires once and counts on from now.
    due_ += interval_;
    if (due_ <= now) due_ = now + interval_;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running_};
    Timer();
}

void TimerControl::resetToDefaults() {
    Control::resetToDefaults();
    setTabStop(false);
    interval_ = 0;
}

void TimerControl::onFormLoaded() { restart(); }

}  // namespace qf::ui
