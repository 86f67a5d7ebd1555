// The input helpers of the real-time tests' scripts (kScriptHead of
// tests/support/x_screen.h) against a stand-in: a fake xdotool on PATH
// counts the inputs it is given and plays a program that writes its log
// line late, never or only for the second input, and a sleeping process
// stands for the program itself. No X server is needed. The helpers that
// wait on the program say how it ended when it ends first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

// $1 the folder of the fakes and of the log. The fake xdotool adds a line
// to "inputs" for every call and answers as the file "answer" says:
//   late    the log line comes 2.5 s after the first input (the program
//           took it but was slow to say so), none for a later one
//   never   no log line
//   second  the log line at once for the second input (the first was lost)
constexpr const char* kFakeXdotool = R"sh(#!/bin/sh
here=$(dirname "$0")
echo "$*" >> "$here/inputs"
n=$(grep -c "" "$here/inputs")
case "$(cat "$here/answer")" in
late) [ "$n" -eq 1 ] && (sleep 2.5; echo "the line" >> "$here/log") >/dev/null 2>&1 & ;;
second) [ "$n" -eq 2 ] && echo "the line" >> "$here/log" ;;
esac
exit 0
)sh";

// The fakes in the folder "fakes" of `dir`, with the fake xdotool's answer.
void writeScriptFakes(const test::TempDir& dir, const char* answer) {
    dir.write("fakes/xdotool", kFakeXdotool);
    dir.write("fakes/xwd", "#!/bin/sh\nexit 0\n");
    dir.write("fakes/answer", answer);
    dir.write("fakes/log", "");
    test::runProgram({"/bin/chmod", "+x", dir.path("fakes/xdotool"), dir.path("fakes/xwd")});
}

// A script of kScriptHead's with $1 the folder of the fakes and the log, the
// fakes first on PATH, the command `program` started in the background as
// the program and then `lines`.
std::string scriptWithFakes(const std::string& program, const std::string& lines) {
    return std::string(test::kScriptHead) + "log=$1/log\nshots=$1\nPATH=\"$1:$PATH\"\n" + program + " &\npid=$!\n" +
           lines + "\nkill $pid\nexit 0\n";
}

struct HelperCase {
    const char* what;
    const char* answer;  // how the fake program answers
    const char* input;   // the script's line that sends the input
    int inputs;          // how many inputs the fake got
    int exitCode;        // the script's: 0, or 3 when it failed
};

const HelperCase kHelperCases[] = {
    {"act waits for a line that comes late and sends its input once", "late", "act \"the line\" click 1", 1, 0},
    {"act fails at its limit when the line never comes, without sending again", "never",
     "act_limit=20\nact \"the line\" click 1", 1, 3},
    {"again sends an input that was lost once more", "second", "again 'logged \"the line\"' click 1", 2, 0},
};

TEST(XScreenScriptTest, InputsAreSentAgainOnlyWhereThatIsSafe) {
    for (const HelperCase& c : kHelperCases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        writeScriptFakes(dir, c.answer);
        dir.write("script.sh", scriptWithFakes("sleep 120", c.input));
        const auto result = test::runProgram({"/bin/sh", dir.path("script.sh"), dir.path("fakes")});
        EXPECT_EQ(result.exitCode, c.exitCode) << result.out;
        const std::string inputs = dir.read("fakes/inputs");
        EXPECT_EQ(std::count(inputs.begin(), inputs.end(), '\n'), c.inputs) << inputs;
    }
}

struct EarlyEndCase {
    const char* helper;   // the script's line that waits on the program
    const char* program;  // the command of the program, which ends first
    const char* says;     // the failure
};

const EarlyEndCase kEarlyEnds[] = {
    {"wait_for \"the line\" 100", "sh -c 'exit 4'", "the program ended before: the line (exit status 4)"},
    {"wait_shot title 100 false", "sh -c 'kill -KILL $$'",
     "the program ended before the title showed (killed by signal 9)"},
    {"again false key Escape", "sh -c 'exit 0'", "the program ended before: false (exit status 0)"},
};

TEST(XScreenScriptTest, AHelperThatWaitsOnAProgramThatEndedSaysHowItEnded) {
    for (const EarlyEndCase& c : kEarlyEnds) {
        SCOPED_TRACE(c.helper);
        test::TempDir dir;
        writeScriptFakes(dir, "never");
        dir.write("script.sh", scriptWithFakes(c.program, c.helper));
        const auto result = test::runProgram({"/bin/sh", dir.path("script.sh"), dir.path("fakes")});
        EXPECT_EQ(result.exitCode, 3) << result.out;
        EXPECT_NE(result.out.find(c.says), std::string::npos) << result.out;
    }
}

}  // namespace
}  // namespace qf
