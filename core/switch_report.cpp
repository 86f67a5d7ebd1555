/*
 * Collects the lines in a fixed order from HasSwitch checks; a frame-rate line is always added, so
 * the list is never empty.
 */
#include "core/switch_report.h"

#include "core/command_line.h"

namespace qf {

std::vector<std::string> SwitchReportLines(bool reportMode) {
    std::vector<std::string> lines;
    // This is the only line that follows the caller's flag rather than a HasSwitch check.
    if (reportMode) lines.emplace_back("-REPORT   Reporting Mode: ON");
    if (HasSwitch("-NOERRHANDLE")) lines.emplace_back("-NOERRHANDLE   Error Handling OFF");
    if (HasSwitch("-PROGRAMMER")) lines.emplace_back("-PROGRAMMER   Programmers Mode ON");
    if (HasSwitch("-NOSOUND")) lines.emplace_back("-NOSOUND   Silence Mode ON");
    if (HasSwitch("-LOWRATE")) {
        lines.emplace_back("-LOWRATE   Setting low Framerate, Framerate is set to 60/1000 sec.");
    } else if (HasSwitch("-HIGHRATE")) {
        lines.emplace_back("-HIGHRATE   Setting high Framerate, Framerate is set to 2/1000 sec.");
    } else {
        lines.emplace_back("Normal Framerate, Framerate is set to 18/1000 sec.");
    }
    return lines;
}

}  // namespace qf
