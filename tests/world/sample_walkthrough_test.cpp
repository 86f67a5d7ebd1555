// Part 1 of the sample game played to its end as its walkthrough says
// (sample/deel1/walkthrough.txt): the engine runs in-process on the virtual
// clock from "-NEWGAME"; each step's clicks go in at screen points, the
// game runs until it is idle, and the step's checks are held against the
// world. Skipped without the sample part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "menus/frm_strip.h"
#include "platform/runtime/ansi_case.h"
#include "platform/ui/input.h"
#include "tests/world/sample_part_fixture.h"
#include "tools/samplebuilder/walkthrough.h"
#include "world/frm_game.h"
#include "world/object_lookups.h"
#include "world/world_state.h"

namespace qf {
namespace {

class SampleWalkthroughTest : public test::SamplePartFixture {
protected:
    // Whether the game waits for the player: no walk, no line spoken, the
    // choice box (if up) at rest.
    bool idle() const {
        if (GameRunning == 0) return true;
        if (frmStrip.isLoaded() && frmStrip.visible()) return true;
        // In a close-up the hidden player's walk target is its own place.
        if ((WalkTargetX != 0 && InViewScreen == 0) || frmGame.tmrSpeech.enabled()) return false;
        if (frmGame.picItems.visible() && frmGame.picItems.top() != 420) return false;
        return true;
    }

    void runUntilIdle(const sample::WalkthroughStep& s) {
        for (int waited = 0; waited < 60000; waited += 20) {
            ui->advance(20);
            if (idle()) {
                ui->advance(100);  // a raise delay or a fading line may follow
                if (idle()) return;
            }
        }
        ADD_FAILURE() << "line " << s.line << ": the game never came to rest: WalkTargetX " << WalkTargetX
                      << ", left " << frmGame.picPlayer.left() << ", speech " << frmGame.tmrSpeech.enabled()
                      << ", anim " << int(PlayerAnimType) << ", step " << int(WalkStep);
    }

    int objectIndex(const sample::ObjectRef& r) { return GetObjectIDIndex(r.id); }

    bool inInventory(int id) const {
        for (int i = 1; i <= Inventory.count(); ++i) {
            if (Inventory.item(i) == "cID" + std::to_string(id)) return true;
        }
        return false;
    }

    std::vector<int> drawnInventory() const {
        std::vector<int> ids;
        for (int i = 1; i <= Inventory.count(); ++i) {
            const int id = std::stoi(Inventory.item(i).substr(3));
            if (Objects[static_cast<std::size_t>(GetObjectIDIndex(id))].InvAtInv == 0) ids.push_back(id);
        }
        return ids;
    }

    std::string shownFile() const {
        const std::string bg = CurrentScreen.Background;
        if (InViewScreen != 0) {
            for (int v = 0; v < ViewScreenCount; ++v) {
                if (TrimBlanks(ViewScreens[static_cast<std::size_t>(v)].Background) == TrimBlanks(bg)) {
                    return ViewScreenFiles[static_cast<std::size_t>(v)];
                }
            }
        }
        for (int k = 0; k < ScreenCount; ++k) {
            if (Screens[static_cast<std::size_t>(k)].Background == bg) return ScreenFiles[static_cast<std::size_t>(k)];
        }
        return "?" + bg;
    }

    bool logSays(const std::string& text) const {
        for (const std::string& line : logLines()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    void check(const sample::WalkthroughStep& s, const sample::WalkthroughCheck& c) {
        const std::string at = "line " + std::to_string(s.line) + ", " + c.kind;
        if (c.kind == "screen") {
            EXPECT_EQ(ansiUpperCase(shownFile()), ansiUpperCase(c.file)) << at;
        } else if (c.kind == "talking") {
            EXPECT_NE(InScriptSeq, 0) << at;
        } else if (c.kind == "not-talking") {
            EXPECT_EQ(InScriptSeq, 0) << at;
        } else if (c.kind == "choices") {
            EXPECT_TRUE(frmGame.picItems.visible()) << at;
            EXPECT_EQ(frmGame.lstItems.listCount(), c.count) << at;
        } else if (c.kind == "has" || c.kind == "lacks") {
            for (const auto& o : c.objects) EXPECT_EQ(inInventory(o.id), c.kind == "has") << at << " " << o.label;
        } else if (c.kind == "inventory") {
            std::vector<int> want;
            for (const auto& o : c.objects) want.push_back(o.id);
            EXPECT_EQ(drawnInventory(), want) << at;
        } else if (c.kind == "visible" || c.kind == "hidden") {
            for (const auto& o : c.objects) {
                EXPECT_EQ(Objects[static_cast<std::size_t>(objectIndex(o))].Visible != 0, c.kind == "visible")
                    << at << " " << o.label;
            }
        } else if (c.kind == "raised" || c.kind == "activated") {
            for (const auto& o : c.objects) {
                const std::string name = TrimFixedString(Objects[static_cast<std::size_t>(objectIndex(o))].ObjectName);
                EXPECT_TRUE(logSays((c.kind == "raised" ? "Raising Object '" : "Activating Object '") + name))
                    << at << " " << o.label;
            }
        } else if (c.kind == "strip" || c.kind == "ended") {
            // The end of a part runs its end strip, the trailer and the
            // credits modally inside the step in which it comes: once the
            // part is over, its end strip has played.
            if (c.kind == "strip" && GameRunning != 0) {
                EXPECT_TRUE(frmStrip.isLoaded() && frmStrip.visible()) << at;
            } else {
                EXPECT_EQ(GameRunning, 0) << at;
                EXPECT_TRUE(logSays("Completing RunSequence procedure")) << at;
                EXPECT_GT(CurrentStripCount, 0) << at;  // the end strip stays in CurrentStrip
            }
        }
    }

    // Plays the walkthrough from the running part on; the intro strip (and
    // any message box) ran inside the start-up.
    void playWalkthrough() {
        const std::vector<sample::WalkthroughStep> steps =
            sample::readWalkthrough(std::string(std::getenv("QF_SOURCE_DIR")) + "/sample/deel1/walkthrough.txt");
        for (const sample::WalkthroughStep& s : steps) {
            SCOPED_TRACE("walkthrough line " + std::to_string(s.line));
            if (s.command == "click") {
                ui->click(s.x + 50, s.y + 50);
            } else if (s.command == "slot" || s.command == "add-slot") {
                ui->click(50 + 50 * (s.number - 1) + 25, 25, s.command == "slot" ? ui::kLeftButton : ui::kRightButton);
            } else if (s.command == "player") {
                ui->click(50 + static_cast<int>(frmGame.picPlayer.left()) + 55, 50 + static_cast<int>(frmGame.picPlayer.top()) + 130);
            } else if (s.command == "choose") {
                const int h = frmGame.lstItems.itemHeight();
                ASSERT_EQ(frmGame.lstItems.list(s.number - 1), s.text);
                ui->click(62 + 40, 432 + (s.number - 1) * h + h / 2);
            } else if (s.command == "wait") {
                ui->advance(s.number);
            } else if (s.command == "strip" && s.mode == "skip") {
                // The intro ran inside the start-up; a strip over the level takes Esc.
                if (frmStrip.isLoaded() && frmStrip.visible()) ui->pressKey(ui::key::kEscape);
            }
            if (s.command != "new-game" && s.command != "message" && !(s.command == "strip" && s.mode == "watch") &&
                s.command != "wait") {
                runUntilIdle(s);
            }
            if (s.command == "strip" && s.mode == "watch") {
                for (int t = 0; t < 120000 && GameRunning != 0; t += 100) ui->advance(100);
            }
            for (const auto& c : s.checks) {
                if (s.command == "new-game" || s.command == "message") continue;  // ran inside the start-up
                check(s, c);
            }
        }
        // The walk reached the end: the beacon burns and the end-of-level action ran.
        EXPECT_TRUE(logSays("Activating Object '#einde van deel 1' using Action 8"));
    }
};

TEST_F(SampleWalkthroughTest, TheWalkthroughFinishesPartOne) {
    if (!startSamplePart()) GTEST_SKIP() << "no sample part DEEL1 in $QF_BINARY_DIR/game";
    playWalkthrough();
}

// Without sound nothing is played, and the part plays through all the same.
TEST_F(SampleWalkthroughTest, TheWalkthroughFinishesPartOneWithoutSound) {
    if (!startSamplePart(" -NOSOUND")) GTEST_SKIP() << "no sample part DEEL1 in $QF_BINARY_DIR/game";
    playWalkthrough();
    EXPECT_FALSE(logSays("Playing packed sample"));
    EXPECT_TRUE(report().description.empty()) << report().description;
}

}  // namespace
}  // namespace qf
