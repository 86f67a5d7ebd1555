/*
 * Checks switch lookup and the start-up report. SetCommandLine sets the line that HasSwitch
 * searches, and SwitchReportLines turns the given switches into report lines. Each case sets the
 * line anew, so no case sees another's switches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/switch_report.h"

namespace qf {
namespace {

// A switch is found as a plain substring, whatever the case. So "xx-NOLOGyy" counts and
// "-DEBUGGER" gives "-DEBUG", but the blank in "-NO LOG" breaks the match.
TEST(Switches, AreFoundAnywhereInTheCommandLineWhateverTheCase) {
    const struct {
        const char* line;
        const char* switchText;
        bool given;
    } cases[] = {
        {"-nolog", "-NOLOG", true},
        {"-QFLOADER -NoLog -HighRate", "-NOLOG", true},
        {"-QFLOADER -NoLog -HighRate", "-HIGHRATE", true},
        {"xx-NOLOGyy", "-NOLOG", true},       // inside a longer word
        {"-NO LOG", "-NOLOG", false},
        {"", "-NOLOG", false},
        {"-qfloader", kLoaderSwitch.data(), true},
        {"-DEBUGGER", "-DEBUG", true},
    };
    for (const auto& c : cases) {
        SetCommandLine(c.line);
        EXPECT_EQ(HasSwitch(c.switchText), c.given) << c.line << " / " << c.switchText;
    }
}

// Report lines come in a fixed order, not in the command line's order: -REPORT, -NOERRHANDLE,
// -PROGRAMMER, -NOSOUND, then one rate line. With both rates given, the low one is reported, and
// switches such as -NOLOG add no line.
TEST(Switches, ReportLinesFollowTheFixedOrderWithOneFrameRateLine) {
    const std::string normal = "Normal Framerate, Framerate is set to 18/1000 sec.";
    const std::string low = "-LOWRATE   Setting low Framerate, Framerate is set to 60/1000 sec.";
    const std::string high = "-HIGHRATE   Setting high Framerate, Framerate is set to 2/1000 sec.";
    const struct {
        const char* line;
        std::vector<std::string> report;
    } cases[] = {
        {"-QFLOADER", {normal}},
        {"-QFLOADER -report", {"-REPORT   Reporting Mode: ON", normal}},
        {"-nosound -programmer -noerrhandle -report -highrate",
         {"-REPORT   Reporting Mode: ON", "-NOERRHANDLE   Error Handling OFF", "-PROGRAMMER   Programmers Mode ON",
          "-NOSOUND   Silence Mode ON", high}},
        {"-HIGHRATE -LOWRATE", {low}},
        {"-LowRate", {low}},
        {"-NOLOG -DETAILLOG -DEBUG -NEWGAME -NOKALYLOGO -GODMODE -NOHEADER -NODIRECTDRAW", {normal}},
    };
    for (const auto& c : cases) {
        SetCommandLine(c.line);
        EXPECT_EQ(SwitchReportLines(HasSwitch("-REPORT")), c.report) << c.line;
    }
}

}  // namespace
}  // namespace qf
