#include "core/window_helpers.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace qf {

void WaitSeconds(double seconds) {
    if (!(seconds > 0)) return;
    ui::Clock& clock = ui::app().clock();
    const double end = static_cast<double>(clock.nowMs()) + seconds * 1000.0;
    while (static_cast<double>(clock.nowMs()) < end) ui::doEvents();
}

bool IsFormLoaded(const ui::Form& form) {
    const auto& forms = ui::app().forms();
    return std::find(forms.begin(), forms.end(), &form) != forms.end();
}

}  // namespace qf
