// The end of a part on the small part: back to the title, the part again,
// or the end strip, the trailer and the credits; and the refusal outside a
// part.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/frm_back.h"
#include "core/log.h"
#include "core/menu_services.h"
#include "core/mouse_cursor.h"
#include "core/settings.h"
#include "core/temp_files.h"
#include "core/world_services.h"
#include "level/end_sequence.h"
#include "level/level_tables.h"
#include "level/menu_services.h"
#include "level/sequence_state.h"
#include "level/world_services.h"
#include "menus/frm_credits.h"
#include "menus/frm_strip.h"
#include "world/menu_services.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"
#include "tests/level/loader_fixture.h"

namespace qf {
namespace {

using Strings = std::vector<std::string>;

// Fixture for the end of a part: startPart brings a part up, endPart sets the end kind and runs
// RunEndSequence, and watch samples the screen on the UI's timer while that call runs, filling
// `seen`.
class EndSequenceTest : public test::LoaderTest {
protected:
    // What the watcher saw while the end of the part ran.
    struct Seen {
        // Zero doubles as "not yet sampled", so watch records only the first moment the strip
        // window is visible.
        std::uint32_t stripColour = 0;  // the first strip page's centre
        bool endStripSpeech = false;    // the end strip package's speech name known
        bool levelSpeech = false;       // the level folder's known
        bool trailer = false;
        // Whether install/TRAILER.AVI existed while the trailer window was shown; the
        // completed-part test then expects it gone afterwards.
        bool trailerFileThere = false;
    };
    Seen seen;

    // Starts the engine and part 1 of the small part.
    void startPart(const std::string& commandLine = "-QFLOADER -NOKALYLOGO") {
        // The ASSERTs stop only this helper, so a caller goes on after a failed start; gtest still
        // marks the test failed.
        ASSERT_EQ(startEngine(commandLine), test::kStillRunning);
        // Step 2 of the game sequence loads and starts the part, leaving GameRunning set.
        ASSERT_EQ(runSequence(2), test::kStillRunning);
        ASSERT_EQ(GameRunning, kTrue);
    }

    // Ends the part as `kind` says; kStillRunning when RunEndSequence
    // returned, else the program's exit code.
    int endPart(std::uint8_t kind) {
        // RunEndSequence reads this global; in these tests 0 and 1 lead back to the title, 2 is a
        // completed part, 3 restarts the part, 7 counts as unknown and 2 outside a part is
        // refused.
        GameEndKind = kind;
        // guarded routes an error into the fatal report; exitCodeOf gives kStillRunning when the
        // program did not exit, else its exit code.
        return exitCodeOf([] { ui::app().guarded([] { RunEndSequence(); }); });
    }

    // Notes what is up every 20 ms while the end runs.
    void watch() {
        if (stripWindow().visible() && seen.stripColour == 0) {
            // The pixel at 400, 300 is the centre of the shown strip page; it tells which strip
            // file was drawn.
            seen.stripColour = ui->pixel(400, 300);
            // The two names lie in different speech lists (the end strip's package, the level
            // folder's), so these show which list was connected while the strip played.
            seen.endStripSpeech = SpeechesConnections.contains("EINDSTEM.WAV");
            seen.levelSpeech = SpeechesConnections.contains("ZEG1.WAV");
        }
        if (trailerWindow().visible()) {
            seen.trailer = true;
            // Checked while the trailer plays, because the file must be there then but gone once
            // the end has finished.
            seen.trailerFileThere = dir.exists("install/TRAILER.AVI");
        }
        // Re-arms itself until the credits appear, so every sample is taken before the credits.
        if (!frmCredits.visible()) ui->after(20, [this] { watch(); });
    }

    // Only the lines logged under the "RunEndSequence:" prefix, with that prefix stripped.
    Strings endLog() const { return logOf("RunEndSequence:"); }
};

// rfind from position 0 only matches at the start of s.
bool startsWith(const std::string& s, const std::string& start) { return s.rfind(start, 0) == 0; }

TEST_F(EndSequenceTest, LeavingShowsTheTitleAndRemovesTheLevelsFiles) {
    ASSERT_EQ(startEngine(), test::kStillRunning);
    const struct {
        std::uint8_t kind;
        bool unknown;
    } cases[] = {{0, false}, {1, false}, {7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The title starts the part again each time.
        ASSERT_EQ(runSequence(2), test::kStillRunning);
        ASSERT_EQ(GameRunning, kTrue);
        // Marks the log so samplesPlayed below sees only the sounds played by this end.
        const std::size_t at = logSize();
        ASSERT_EQ(endPart(c.kind), test::kStillRunning);

        const Strings log = endLog();
        ASSERT_GE(log.size(), 2U);
        // For kind 7 the tail is "Completing RunSequence procedure", "Level stopped at ...",
        // "Unknown Game end", so the completing line sits third from the end; otherwise second.
        EXPECT_EQ(log[log.size() - (c.unknown ? 3 : 2)], "Completing RunSequence procedure");
        EXPECT_TRUE(startsWith(log[log.size() - (c.unknown ? 2 : 1)], "Level stopped at "));
        EXPECT_EQ(log.back() == "Unknown Game end", c.unknown);
        EXPECT_EQ(contains(printed(), "Unknown End"), c.unknown);
        EXPECT_EQ(GameRunning, 0);
        EXPECT_FALSE(gameWindow().isLoaded());
        EXPECT_EQ(ObjectCount, 0);
        EXPECT_TRUE(titleWindow().visible());
        EXPECT_FALSE(frmBack.enabled());
        EXPECT_EQ(GameSequence, 2);
        // Only the shared files stay: the title music and the interface
        // sounds that start-up extracted.
        for (const std::string& name : tempFilesLeft()) {
            // No sound temp of sequence 2, no strip sound temp and no extracted music (".MCI") may
            // survive.
            EXPECT_FALSE(IsSoundTempOf(name, 2) || IsStripSoundTemp(name) || name.ends_with(".MCI")) << name;
        }
        EXPECT_TRUE(inOrder(samplesPlayed(at), {"SILENT.WAV", "SILENT.WAV", "SILENT.WAV", "TITLE.WAV", "MENU.WAV"}));
        EXPECT_TRUE(contains(sound->calls, "stopChannel(0)"));
    }
    // Checked once after all three rounds: none of them may leave a fatal report.
    EXPECT_TRUE(report().description.empty()) << report().description;
}

TEST_F(EndSequenceTest, RestartingLoadsThePartAgainWithoutItsIntro) {
    startPart();
    // Snapshot after the first load; each restart must rebuild exactly the same files and list
    // entries, neither more nor fewer.
    const Strings files = tempFilesLeft();
    const long entries = TempFileList.count();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const std::size_t at = logSize();
        ASSERT_EQ(endPart(3), test::kStillRunning);
        EXPECT_EQ(GameRunning, kTrue);
        EXPECT_TRUE(gameWindow().visible());
        EXPECT_EQ(GameSequence, 2);
        EXPECT_EQ(ObjectCount, static_cast<std::int16_t>(level.objects.size()));
        EXPECT_EQ(tempFilesLeft(), files);
        EXPECT_EQ(TempFileList.count(), entries);
        const Strings all = logLines();
        // Only the lines logged by this restart.
        const Strings lines(all.begin() + static_cast<std::ptrdiff_t>(at), all.end());
        EXPECT_TRUE(inOrder(lines, {FormatLogLine("RunEndSequence:", "Completing RunSequence procedure"),
                                    FormatLogLine("UnloadGameMemory:", "Everything unloaded successfully"),
                                    FormatLogLine("RunSequence:", "Running Game Sequence 2")}));
        // A restart runs sequence 2 directly; a line naming INTRO.GRP would mean the intro's
        // package was loaded again.
        EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.find("INTRO.GRP") != std::string::npos; }));
        EXPECT_FALSE(titleWindow().visible());
    }
}

TEST_F(EndSequenceTest, ACompletedPartPlaysItsEndStripTheTrailerAndTheCredits) {
    // The end strip's voice lengths come from its own package.
    level.endStrip.push_back({"SPEECHES.DAT", test::speechListBytes({{"EINDSTEM.WAV", 2500}})});
    startPart();
    // Armed before endPart, because the samples are taken while RunEndSequence is still running.
    ui->after(20, [this] { watch(); });
    const std::size_t at = logSize();
    ASSERT_EQ(endPart(2), test::kStillRunning);

    EXPECT_EQ(seen.stripColour, 0x603010U);  // ENDDEEL.STR's page, not DROOM.STR's
    EXPECT_TRUE(seen.endStripSpeech);
    EXPECT_FALSE(seen.levelSpeech);
    EXPECT_TRUE(seen.trailer);
    EXPECT_TRUE(seen.trailerFileThere);
    // The trailer and the end strip's speech list extracted into the install folder are removed
    // once the credits start.
    EXPECT_FALSE(dir.exists("install/TRAILER.AVI"));
    EXPECT_FALSE(dir.exists("install/SPEECHES.DAT"));

    EXPECT_TRUE(frmCredits.visible());
    EXPECT_TRUE(frmCredits.tmrShowHeader.enabled());
    EXPECT_FALSE(frmBack.enabled());
    EXPECT_EQ(GetMouseCursor(), 0);
    EXPECT_FALSE(titleWindow().visible());
    EXPECT_EQ(GameRunning, 0);
    EXPECT_EQ(GameSequence, 2);
    EXPECT_EQ(ObjectCount, 0);
    // The strip tables are emptied, but CurrentStrip keeps the one page of the end strip last
    // shown.
    EXPECT_EQ(StripCount, 0);
    EXPECT_EQ(CurrentStripCount, 1);
    EXPECT_EQ(CurrentStrip[0].TalkText[0], "Het einde.");
    for (const std::string& name : tempFilesLeft()) {
        EXPECT_FALSE(IsSoundTempOf(name, 2) || IsStripSoundTemp(name) || name.ends_with(".MCI")) << name;
    }
    const Strings samples = samplesPlayed(at);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.back(), "COMPLETE.WAV");
    // The pointer stands in the middle of the screen after the trailer.
    const ui::ScreenPoint pointer = ui::getCursorPos();
    EXPECT_EQ(pointer.x, 400);
    EXPECT_EQ(pointer.y, 300);

    // Esc on the credits leads back to the title, from where the same part
    // starts again in the same run.
    ui->pressKey(ui::key::kEscape);
    EXPECT_TRUE(titleWindow().visible());
    EXPECT_FALSE(frmCredits.isLoaded());
    // The same part loads again after a completed end, in the same run.
    ASSERT_EQ(runSequence(2), test::kStillRunning);
    EXPECT_EQ(GameRunning, kTrue);
    EXPECT_TRUE(report().description.empty()) << report().description;
}

TEST_F(EndSequenceTest, APartWithoutAnEndStripPlaysItsFirstStrip) {
    startPart();
    // The level's strips as if none of them were the end strip.
    ASSERT_EQ(StripFiles[1], "ENDDEEL.STR");
    // With no entry named ENDDEEL.STR the end shows strip 0, DROOM.STR, instead.
    StripFiles[1] = "ANDERS.STR";
    ui->after(20, [this] { watch(); });
    ASSERT_EQ(endPart(2), test::kStillRunning);
    EXPECT_EQ(seen.stripColour, 0x101060U);  // DROOM.STR's page
    EXPECT_EQ(CurrentStrip[0].TalkText[0], "Een droom.");
    EXPECT_TRUE(frmCredits.visible());
}

TEST_F(EndSequenceTest, AnInstallFolderThatIsTheDataFolderKeepsItsTrailer) {
    install();
    test::writeSmallClip(dir.path("game/DATA/TRAILER.AVI"));
    const std::string clip = dir.read("game/DATA/TRAILER.AVI");
    level.write(dir.path("game/DEEL1"));
    // Start-up runs after this is saved, so the install folder is the data folder itself, where
    // TRAILER.AVI is a real file and not a temporary copy.
    SaveSetting("HDInstallLoc", dir.path("game/DATA"));
    ASSERT_EQ(runStartup("-QFLOADER -NOKALYLOGO"), test::kStillRunning);
    ASSERT_EQ(runSequence(2), test::kStillRunning);
    ui->after(20, [this] { watch(); });
    ASSERT_EQ(endPart(2), test::kStillRunning);
    EXPECT_TRUE(seen.trailer);
    EXPECT_TRUE(frmCredits.visible());
    ASSERT_TRUE(dir.exists("game/DATA/TRAILER.AVI"));
    // Byte-for-byte the clip written before start-up, so the end neither deleted nor overwrote it.
    EXPECT_EQ(dir.read("game/DATA/TRAILER.AVI"), clip);
}

// A sequence step outside the part (1, 12), started with or without the error handler switch.
struct OutsideAPart {
    const char* commandLine;
    std::int16_t step;
};

// Lets gtest print a parameter readably in failure messages.
void PrintTo(const OutsideAPart& p, std::ostream* out) { *out << p.commandLine << ", step " << p.step; }

class EndOutsideAPartTest : public EndSequenceTest, public ::testing::WithParamInterface<OutsideAPart> {};

TEST_P(EndOutsideAPartTest, IsReportedWhateverTheSwitches) {
    ASSERT_EQ(startEngine(GetParam().commandLine), test::kStillRunning);
    // Set directly, without loading a part, so RunEndSequence meets a step it refuses.
    GameSequence = GetParam().step;
    // The refusal ends the program with exit code 1 whether or not -NOERRHANDLE is given.
    EXPECT_EQ(endPart(2), 1);
    // Only the completing line is logged; the refusal comes before any unloading.
    EXPECT_EQ(endLog(), Strings{"Completing RunSequence procedure"});
    EXPECT_EQ(GetMouseCursor(), 2);
    const Report r = report();
    EXPECT_EQ(r.description, "RunEndSequence not expected !");
    EXPECT_EQ(r.number, "-212");
    EXPECT_EQ(r.source, "proQuillory.CallProcedure(ProcIndex)");
}

INSTANTIATE_TEST_SUITE_P(Steps, EndOutsideAPartTest,
                         ::testing::Values(OutsideAPart{"-QFLOADER -NOKALYLOGO", 1},
                                           OutsideAPart{"-QFLOADER -NOKALYLOGO", 12},
                                           OutsideAPart{"-QFLOADER -NOKALYLOGO -NOERRHANDLE", 1},
                                           OutsideAPart{"-QFLOADER -NOKALYLOGO -NOERRHANDLE", 12}),
                         [](const ::testing::TestParamInfo<OutsideAPart>& p) {
                             const bool noHandler = std::string(p.param.commandLine).find("NOERRHANDLE") !=
                                                    std::string::npos;
                             // Both the step and the switch go into the name, e.g.
                             // "Step12NoErrHandle", so all four cases get distinct names.
                             return "Step" + std::to_string(p.param.step) + (noHandler ? "NoErrHandle" : "");
                         });

}  // namespace
}  // namespace qf
