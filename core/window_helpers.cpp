#include "core/window_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace qf {

void WaitSeconds(double seconds) {
    if (!(seconds > 0)) return;
    ui::Application& app = ui::app();
    // Whole milliseconds, rounded up: the wait lasts at least as long as asked.
    const double ms = std::ceil(seconds * 1000.0);
    const std::int64_t now = app.clock().nowMs();
    const bool endless = ms >= static_cast<double>(ui::kNoDeadline - now);
    app.waitUntil(endless ? ui::kNoDeadline : now + static_cast<std::int64_t>(ms));
}

bool IsFormLoaded(const ui::Form& form) {
    const auto& forms = ui::app().forms();
    return std::find(forms.begin(), forms.end(), &form) != forms.end();
}

}  // namespace qf
