// The real QFEngine and its video module, on SDL's dummy drivers, with the
// logo video at start-up: the module beside the program is loaded for the
// logo and gone again at the title; one in the game folder the program was
// started from (through a link) is never used; without a usable module the
// logo is skipped as an unplayable clip and the program goes on to the
// title.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/video/video_module.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_install.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

// After the common head ($1 the game folder, $2 the install folder):
// starts the engine with the logo, records whether the module was ever
// mapped until the log shows the title, then whether it still is, and ends
// the engine, keeping its log.
constexpr const char* kScript = R"sh(
./QFEngine -QFLOADER &
pid=$!
mapped=no
n=0
until [ "$(seen "Showing Title")" -gt 0 ]; do
    n=$((n + 1))
    [ $n -gt 600 ] && fail "the title screen did not come up"
    still_running "the engine ended before the title"
    grep -q libqfvideo.so /proc/$pid/maps 2>/dev/null && mapped=yes
    sleep 0.05
done
sleep 0.5
echo "loaded during the logo: $mapped"
if grep -q -e libqfvideo.so -e libavcodec /proc/$pid/maps; then echo "mapped at the title: yes"; else echo "mapped at the title: no"; fi
# Ended at once, which keeps the log to read (a SIGTERM would take the
# engine's own exit, which deletes it).
kill -KILL $pid
wait $pid
exit 0
)sh";

struct Outcome {
    std::string out;
    std::string log;
};

enum class Module { BesideTheProgram, Missing, Broken };

Outcome runToTitle(Module module) {
    test::SampleInstall sample({"DATA"});
    const std::string game = sample.dir.path("game");
    // A module in the game folder, which is the current folder and where the
    // link to the program lies, is not the program's.
    sample.dir.write("game/" + std::string(kVideoModuleName), "not a module");
    if (module != Module::BesideTheProgram) {
        // A copy of the program in a folder of its own, with no module or a
        // broken one beside it.
        sample.dir.makeFolder("program");
        fs::copy_file(test::builtProgram("engine/QFEngine"), sample.dir.path("program/QFEngine"));
        if (module == Module::Broken) sample.dir.write("program/" + std::string(kVideoModuleName), "not a module");
        fs::remove(game + "/QFEngine");
        fs::create_symlink(sample.dir.path("program/QFEngine"), game + "/QFEngine");
    }
    sample.dir.makeFolder("shots");
    sample.dir.write("run.sh", std::string(test::kEngineScriptHead) + kScript);
    const test::ProgramResult result = test::runProgram(
        {"/bin/sh", sample.dir.path("run.sh"), game, sample.dir.path("install"), sample.dir.path("shots")}, {{}, true});
    EXPECT_EQ(result.exitCode, 0) << result.out;
    return {result.out, sample.dir.read("install/Quillory.log")};
}

TEST(VideoModuleRunTest, TheLogoLoadsTheModuleBesideTheProgramAndTheTitleHasItNoMore) {
    if (!test::SampleInstall::available({"DATA"})) GTEST_SKIP() << "no sample game in $QF_BINARY_DIR/game";
    const Outcome run = runToTitle(Module::BesideTheProgram);
    EXPECT_NE(run.out.find("loaded during the logo: yes"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("mapped at the title: no"), std::string::npos) << run.out;
    EXPECT_EQ(run.log.find("Could not open"), std::string::npos) << run.log;
}

TEST(VideoModuleRunTest, WithoutAUsableModuleTheLogoIsSkippedAndTheTitleComes) {
    if (!test::SampleInstall::available({"DATA"})) GTEST_SKIP() << "no sample game in $QF_BINARY_DIR/game";
    for (const Module module : {Module::Missing, Module::Broken}) {
        const Outcome run = runToTitle(module);
        EXPECT_NE(run.out.find("loaded during the logo: no"), std::string::npos) << run.out;
        const auto report = run.log.find("Could not open KALYLOGO.AVI: Invalid file format (the video module ");
        ASSERT_NE(report, std::string::npos) << run.log;
        EXPECT_NE(run.log.find("could not be loaded", report), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("KALYLOGO.AVI did not get ready; the video is skipped"), std::string::npos);
        EXPECT_NE(run.log.find("Showing Title"), std::string::npos);
    }
}

}  // namespace
}  // namespace qf
