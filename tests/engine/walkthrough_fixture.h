// The walkthrough of the sample part DEEL1 (sample/deel1/walkthrough.txt,
// read with the sample builder's reader) played in-process on the virtual
// clock: the sample game copied with its part, the title's "Nieuw Spel"
// with the intro strip (and any message box) answered as the walkthrough's
// first steps say, every click of a step on the scene, the inventory bar,
// the player and the choice box, the game run until it is idle and the
// step's checks held against the world; the end of the part watched for
// (its end strip, the trailer), and the in-game menu's buttons.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/menu_services.h"
#include "core/temp_files.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "level/menu_services.h"
#include "level/sequence_state.h"
#include "menus/frm_credits.h"
#include "menus/frm_game_menu.h"
#include "menus/frm_title.h"
#include "platform/runtime/ansi_case.h"
#include "platform/ui/input.h"
#include "platform/ui/application.h"
#include "platform/ui/test_harness.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/long_names.h"
#include "tools/samplebuilder/walkthrough.h"
#include "world/frm_game.h"
#include "world/menu_services.h"
#include "world/object_lookups.h"
#include "world/world_state.h"

namespace qf::test {

class WalkthroughTest : public EngineTest {
protected:
    using WalkthroughCheck = sample::WalkthroughCheck;
    using WalkthroughStep = sample::WalkthroughStep;

    static constexpr int kSceneLeft = 50;
    static constexpr int kSceneTop = 50;
    static constexpr std::int64_t kDoubleClickMs = 500;
    static constexpr std::int64_t kIdleLimitMs = 120000;

    std::unique_ptr<ui::UiHarness> ui;
    std::vector<WalkthroughStep> steps;
    std::size_t next = 0;           // the step the watcher of the start-up waits to do
    std::size_t logMark = 0;        // the log's length when the running step began
    std::int64_t lastClick = -kDoubleClickMs - 1;

    // The part as the build made it, or with every name as long as the
    // fields that hold it allow and a leftover's music beside each music
    // that a saved game keeps cut (tests/support/long_names.h).
    enum class Names { AsBuilt, Lengthened };
    // The names changed, old -> new, where they were lengthened.
    test::NameMap renamed;

    // Copies the sample game with its part and reads the walkthrough; false
    // where the build made none. With the names lengthened, the files the
    // walkthrough names are renamed with them.
    bool prepare(Names names = Names::AsBuilt) {
        const char* binary = std::getenv("QF_BINARY_DIR");
        const char* source = std::getenv("QF_SOURCE_DIR");
        if (binary == nullptr || source == nullptr) return false;
        namespace fs = std::filesystem;
        const fs::path part = fs::path(binary) / "game" / "DEEL1";
        const fs::path walkthrough = fs::path(source) / "sample" / "deel1" / "walkthrough.txt";
        if (!fs::is_directory(part) || !fs::exists(walkthrough) || !installSample()) return false;
        steps = sample::readWalkthrough(walkthrough.string());
        if (names == Names::Lengthened) {
            test::LevelFolder level = test::LevelFolder::read(part.string());
            renamed = test::lengthenNames(level);
            test::addLeftoverMusicsOfTheSameCut(level);
            level.write(dir.path("game/DEEL1"));
            const auto rename = [this](std::string& file) {
                const auto it = renamed.find(ansiUpperCase(file));
                if (it != renamed.end()) file = it->second;
            };
            for (WalkthroughStep& s : steps) {
                rename(s.file);
                for (WalkthroughCheck& c : s.checks) rename(c.file);
            }
        } else {
            fs::copy(part, dir.path("game/DEEL1"), fs::copy_options::recursive);
        }
        app.reset();
        ui = std::make_unique<ui::UiHarness>("QFEngine");
        return true;
    }

    ~WalkthroughTest() override { ui.reset(); }

    // The step that ends the part: its checks name the end strip or the end.
    static bool endsThePart(const WalkthroughStep& s) {
        return std::any_of(s.checks.begin(), s.checks.end(), [](const WalkthroughCheck& c) {
            return c.kind == "ended" || (c.kind == "strip" && ansiUpperCase(c.file) == "ENDDEEL.STR");
        });
    }

    static std::string where(const WalkthroughStep& s) { return "walkthrough.txt:" + std::to_string(s.line); }

    // ---- the world as the checks read it ----

    static const ObjectRecord& object(const sample::ObjectRef& ref) { return objectAt(GetObjectIDIndex(ref.id)); }

    static std::vector<std::int32_t> inventoryIDs(bool drawnOnly) {
        std::vector<std::int32_t> ids;
        for (long i = 1; i <= Inventory.count(); ++i) {
            const std::int32_t id = FilterCollectionItem(Inventory.item(i));
            if (!drawnOnly || objectAt(GetObjectIDIndex(id)).InvAtInv == 0) ids.push_back(id);
        }
        return ids;
    }

    // The file of the screen or close-up shown.
    static std::string shownFile() {
        if (InViewScreen != 0) {
            for (int i = 0; i < ViewScreenCount; ++i) {
                if (ViewScreens[static_cast<std::size_t>(i)].Background == CurrentScreen.Background) {
                    return ViewScreenFiles[static_cast<std::size_t>(i)];
                }
            }
            return "?";
        }
        for (int i = 0; i < ScreenCount; ++i) {
            if (Screens[static_cast<std::size_t>(i)].Background == CurrentScreen.Background) {
                return ansiUpperCase(ScreenFiles[static_cast<std::size_t>(i)]);
            }
        }
        return "?";
    }

    bool loggedSince(const std::string& prefix, const std::string& start) const {
        const std::vector<std::string> lines = logLines();
        const std::string line = FormatLogLine(prefix, start);
        return std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(std::min(logMark, lines.size())), lines.end(),
                           [&](const std::string& l) { return l.rfind(line, 0) == 0; });
    }

    void check(const WalkthroughStep& s, const WalkthroughCheck& c) {
        SCOPED_TRACE(where(s) + ": " + c.kind + " " + c.file);
        const auto ids = [&] {
            std::vector<std::int32_t> out;
            for (const auto& o : c.objects) out.push_back(o.id);
            return out;
        };
        if (c.kind == "screen") {
            EXPECT_EQ(shownFile(), ansiUpperCase(c.file));
        } else if (c.kind == "talking") {
            EXPECT_NE(InScriptSeq, 0);
            EXPECT_EQ(ansiUpperCase(ScriptFiles.at(static_cast<std::size_t>(ScriptSeqScript))), ansiUpperCase(c.file));
        } else if (c.kind == "choices") {
            EXPECT_TRUE(frmGame.picItems.visible());
            EXPECT_EQ(frmGame.lstItems.listCount(), c.count);
        } else if (c.kind == "not-talking") {
            EXPECT_EQ(InScriptSeq, 0);
            EXPECT_FALSE(frmGame.picItems.visible());
        } else if (c.kind == "has" || c.kind == "lacks") {
            const std::vector<std::int32_t> carried = inventoryIDs(false);
            for (const auto& o : c.objects) {
                const bool has = std::find(carried.begin(), carried.end(), o.id) != carried.end();
                EXPECT_EQ(has, c.kind == "has") << o.label;
            }
        } else if (c.kind == "inventory") {
            EXPECT_EQ(inventoryIDs(true), ids());
        } else if (c.kind == "visible" || c.kind == "hidden") {
            for (const auto& o : c.objects) EXPECT_EQ(object(o).Visible, c.kind == "visible" ? 1 : 0) << o.label;
        } else if (c.kind == "raised") {
            for (const auto& o : c.objects) {
                EXPECT_TRUE(loggedSince("RaiseObject:", "Raising Object '" + object(o).ObjectName + "'")) << o.label;
            }
        } else if (c.kind == "activated") {
            for (const auto& o : c.objects) {
                EXPECT_TRUE(loggedSince("ActivateObject:", "Activating Object '" + object(o).ObjectName + "'"))
                    << o.label;
            }
        } else if (c.kind == "strip") {
            EXPECT_TRUE(stripWindow().isLoaded() && stripWindow().visible());
        } else {
            ADD_FAILURE() << "no such check";
        }
    }

    // ---- playing ----

    // The game is idle: no walk and no event waiting for one, no line
    // spoken, and no raised object waiting for its raise delay (the rest of
    // what a click started). In a close-up the hidden player's walk ends on
    // every step and starts again, so there only the event counts. Timed
    // objects (ActivateTime) are what the walkthrough's waits are for.
    static bool idle() {
        const bool raisePending = std::any_of(Objects.begin(), Objects.begin() + ObjectCount,
                                              [](const ObjectRecord& o) { return o.RaiseCount > 0; });
        return (WalkTargetX == 0 || InViewScreen != 0) && PendingEventType == 0 && !frmGame.tmrSpeech.enabled() &&
               !raisePending;
    }

    // Lets the game run until it is idle, or until the part is over (its
    // end then ran inside, the checks held by watchEnd).
    void runUntilIdle() {
        const std::int64_t end = ui->now() + kIdleLimitMs;
        ui->advance(20);
        while (GameRunning != 0 && !idle() && ui->now() < end) ui->advance(20);
        if (GameRunning == 0) return;
        ASSERT_TRUE(idle()) << "the game did not come to rest: walk to " << WalkTargetX << " from "
                            << frmGame.picPlayer.left() << " step " << static_cast<int>(WalkStep) << ", event "
                            << PendingEventType << ", speech " << frmGame.tmrSpeech.enabled() << ", tick "
                            << frmGame.tmrMSecs.enabled() << ", talk " << InScriptSeq << ", anim "
                            << static_cast<int>(PlayerAnimType) << "\n"
                            << [this] {
                                   std::string tail;
                                   const auto lines = logLines();
                                   for (std::size_t i = lines.size() > 15 ? lines.size() - 15 : 0; i < lines.size(); ++i)
                                       tail += lines[i] + "\n";
                                   return tail;
                               }();
    }

    void click(int x, int y, int button = ui::kLeftButton) {
        // Two presses within a double click's time: the second one would be
        // the double click, which raises no MouseDown.
        if (ui->now() - lastClick <= kDoubleClickMs) ui->advance(kDoubleClickMs + 1 - (ui->now() - lastClick));
        ui->click(x, y, button);
        lastClick = ui->now();
    }

    // A click on the scene: the object named is the one under the point;
    // one that such a click raises (RaiseAction 1 without a selection, 2
    // with one) is raised.
    void clickScene(const WalkthroughStep& s) {
        ASSERT_EQ(shownFile(), ansiUpperCase(s.file)) << where(s);
        const std::int32_t hit = frmGame.GetPointedObject(static_cast<float>(s.x), static_cast<float>(s.y));
        if (s.floor) {
            EXPECT_EQ(hit, -1) << where(s);
        } else {
            ASSERT_GE(hit, 0) << where(s);
            EXPECT_EQ(CurrentScreen.ObjectID[static_cast<std::size_t>(hit)], s.target.id) << where(s);
        }
        const std::uint8_t raisedBy = Selections.empty() ? 1 : 2;
        click(kSceneLeft + s.x, kSceneTop + s.y);
        if (s.floor) return;
        const ObjectRecord& target = object(s.target);
        if (target.RaiseAction == raisedBy) {
            EXPECT_TRUE(loggedSince("RaiseObject:", "Raising Object '" + target.ObjectName + "' using RaiseEvent " +
                                                        std::to_string(raisedBy)))
                << where(s);
        }
    }

    // The bar shows the drawn inventory: one 50-pixel slot each.
    static void checkBar(const WalkthroughStep& s) {
        const auto drawn = static_cast<float>(inventoryIDs(true).size());
        EXPECT_EQ(frmGame.picList.visible(), drawn > 0) << where(s);
        EXPECT_EQ(frmGame.picList.visible() ? frmGame.picList.width() : 0, 50 * drawn) << where(s);
    }

    void clickPlayer() {
        const ui::ScreenPoint o = frmGame.picPlayer.clientScreenOrigin();
        click(o.x + 55, o.y + 130);
    }

    void choose(const WalkthroughStep& s) {
        ui::ListBox& list = frmGame.lstItems;
        ASSERT_TRUE(frmGame.picItems.visible()) << where(s);
        ASSERT_LE(s.number, list.listCount()) << where(s);
        EXPECT_EQ(list.list(s.number - 1), s.text) << where(s);
        const ui::ScreenPoint o = list.clientScreenOrigin();
        const int row = s.number - 1 - list.topIndex();
        click(o.x + 20, o.y + row * list.itemHeight() + list.itemHeight() / 2);
    }

    void play(const WalkthroughStep& s) {
        SCOPED_TRACE(where(s) + ": " + s.command);
        logMark = logLines().size();
        if (s.command == "click") {
            clickScene(s);
        } else if (s.command == "slot" || s.command == "add-slot") {
            click(kSceneLeft + 50 * (s.number - 1) + 25, 25,
                  s.command == "slot" ? ui::kLeftButton : ui::kRightButton);
        } else if (s.command == "player") {
            clickPlayer();
        } else if (s.command == "choose") {
            choose(s);
        } else if (s.command == "wait") {
            ui->advance(s.number);
        } else if (s.command == "strip") {
            ASSERT_TRUE(stripWindow().visible());
            if (s.mode == "skip") ui->pressKey(ui::key::kEscape);
            while (stripWindow().isLoaded() && stripWindow().visible()) ui->advance(50);
        } else {
            FAIL() << "a step the walkthrough does not hold here";
        }
        if (s.command != "wait") runUntilIdle();
        // A step in which the part ended had its checks held by watchEnd
        // while the end strip showed. An end strip without pages shows
        // nothing: the part's tables are gone when the step is over, and
        // its checks have no world left to read (their look-ups would end
        // the program).
        if (endStripAt >= 0 || GameRunning == 0) return;
        for (const WalkthroughCheck& c : s.checks) check(s, c);
        checkBar(s);
    }

    // ---- the end of the part ----

    std::int64_t endStripAt = -1;
    std::int64_t trailerAt = -1;

    // Watches for the end of the part every 20 ms while a step runs. When
    // the end strip comes up, the part's tables still stand (they go after
    // the strip): the step that ended the part and the waits after it hold
    // their checks then, and the strip is played as the walkthrough says.
    void watchEnd() {
        if (endStripAt < 0 && GameRunning == 0 && stripWindow().visible()) {
            endStripAt = ui->now();
            for (; next < steps.size(); ++next) {
                const WalkthroughStep& s = steps[next];
                if (s.command == "strip") {
                    if (s.mode == "skip") ui->postKey(ui::key::kEscape);
                    break;  // its check, "ended", holds once it is over
                }
                for (const WalkthroughCheck& c : s.checks) check(s, c);
            }
        }
        if (trailerAt < 0 && trailerWindow().visible()) trailerAt = ui->now();
        if (!frmCredits.visible()) ui->after(20, [this] { watchEnd(); });
    }

    // ---- the title and the in-game menu ----

    // Whether the last newGameFromTitle saw the part running once the title's
    // "Nieuw Spel" had returned.
    bool newGameCameUp = false;

    // "Nieuw Spel" on the title's menu; the intro (and any message box) are
    // answered as the walkthrough's first steps say. Returns once the part
    // runs.
    void newGameFromTitle() {
        next = 0;
        newGameCameUp = false;
        ASSERT_EQ(steps[0].command, "new-game");
        ui->after(20, [this] { watchStartUp(); });
        click(400, 300);
        click(130, 335);
        newGameCameUp = GameRunning == kTrue;
        ASSERT_EQ(GameRunning, kTrue);
        runUntilIdle();
    }

    // "Nieuw Spel" and every step of the walkthrough to the end of the
    // part; `afterStep` runs after each step that leaves the part running.
    void playFromNewGame(const std::function<void(const WalkthroughStep&)>& afterStep = nullptr) {
        newGameFromTitle();
        if (HasFatalFailure()) return;
        ui->after(20, [this] { watchEnd(); });
        while (next < steps.size()) {
            play(steps[next]);
            if (HasFatalFailure()) return;
            if (endStripAt >= 0) break;  // watchEnd went on to the end strip's step
            ASSERT_EQ(GameRunning, kTrue) << where(steps[next]);
            if (afterStep) {
                afterStep(steps[next]);
                if (HasFatalFailure()) return;
            }
            ++next;
        }
        ASSERT_GE(endStripAt, 0) << "the part did not end";
    }

    // A button of the in-game menu (300 x 432, centred on the screen), with
    // the menu opened by the game window's menu button.
    void inGameMenu(int buttonTop) {
        const ui::ScreenPoint menu = frmGame.btnMenu.clientScreenOrigin();
        ui->advance(kDoubleClickMs + 1);
        // The menu is modal: its button is pressed from inside its loop.
        ui->after(300, [this, buttonTop] { ui->postClick(430, 84 + buttonTop + 21); });
        click(menu.x + static_cast<int>(frmGame.btnMenu.width()) / 2,
              menu.y + static_cast<int>(frmGame.btnMenu.height()) / 2);
    }

    // A button of the in-game menu, opened by the game window's menu button
    // (called directly: during a conversation the button is disabled);
    // `then` runs once the button is pressed, inside the menu's loop.
    void fromTheMenu(int buttonTop, std::function<void()> then = nullptr) {
        ui->advance(kDoubleClickMs + 1);
        ui->after(300, [this, buttonTop] { ui->postClick(430, 84 + buttonTop + 21); });
        if (then) ui->after(600, std::move(then));
        frmGame.btnMenu_Click();
    }

    // ---- saving and continuing ----

    // The items selected on the bar, which a saved game does not keep.
    static std::vector<std::int32_t> selectedItems() {
        std::vector<std::int32_t> selected;
        for (long i = 1; i <= Selections.count(); ++i) selected.push_back(FilterCollectionItem(Selections.item(i)));
        return selected;
    }

    // "Spel Opslaan", the name, Enter: the running game saved as `name`.
    void saveFromTheMenu(const std::string& name) {
        fromTheMenu(111, [this, name] {
            frmGameMenu.txtSaveName.setText(name);
            ui->postKey(ui::key::kReturn);
        });
        ASSERT_TRUE(std::filesystem::exists(dir.path("install/") + name + ".qfs")) << "the menu saved nothing";
    }

    // "Spel Verlaten", then "Spel Laden", the one saved game `name` and
    // "Verder Spelen" on the title; a continued game runs until it is idle,
    // with the items `selected` selected again, as a player would. The
    // program's exit code where "Verder Spelen" ended it, else -1 (the game
    // runs, or its saved game was refused and the title is up).
    int leaveAndContinue(const std::string& name, const std::vector<std::int32_t>& selected) {
        fromTheMenu(11);
        EXPECT_EQ(GameRunning, 0);
        EXPECT_TRUE(titleWindow().visible());
        click(400, 300);
        click(130, 391);
        EXPECT_EQ(frmTitle.lstGames.listCount(), 1);
        EXPECT_EQ(frmTitle.lstGames.list(0), name);
        const int h = frmTitle.lstGames.itemHeight();
        click(150, 30 + 27 + h / 2);
        EXPECT_EQ(frmTitle.lstGames.listIndex(), 0);
        const int exitCode = exitCodeOf([this] { ui::app().guarded([this] { click(621, 82); }); });
        if (exitCode != -1 || GameRunning == 0) return exitCode;
        runUntilIdle();
        for (std::size_t i = 0; i < selected.size(); ++i) {
            click(kSceneLeft + 50 * (selected[i] - 1) + 25, 25, i == 0 ? ui::kLeftButton : ui::kRightButton);
        }
        return -1;
    }

    // The last message box the log names ("no box" where none showed).
    std::string lastBox() const {
        const std::vector<std::string> boxes = messageBoxLines();
        return boxes.empty() ? std::string("no box") : boxes.back();
    }

    // ---- message boxes ----

    // The log's lines of the message boxes shown: the engine logs every box
    // as it is asked for.
    std::vector<std::string> messageBoxLines() const {
        const std::string start = FormatLogLine(kMessageBoxLogPrefix, "");
        std::vector<std::string> out;
        for (const std::string& line : logLines()) {
            if (line.rfind(start, 0) == 0) out.push_back(line);
        }
        return out;
    }

    // Whether a log line is that of a box of this title.
    static bool boxOf(const std::string& line, const std::string& title) {
        return line.rfind(FormatLogLine(kMessageBoxLogPrefix, "Showing Message Box '" + title + "': "), 0) == 0;
    }

    // Whether a log line is that of a box the walkthrough asks for (a step
    // "message" of its title).
    bool askedFor(const std::string& line) const {
        return std::any_of(steps.begin(), steps.end(),
                           [&](const WalkthroughStep& s) { return s.command == "message" && boxOf(line, s.text); });
    }

    // ---- what the round leaves ----

    // The part's temporary files in the install folder: its sounds, the end
    // strip's and the intro's, its music, the trailer and the speech list.
    std::vector<std::string> partFilesLeft() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path("install"))) {
            const std::string name = entry.path().filename().string();
            if (IsSoundTempOf(name, 2) || IsStripSoundTemp(name) || name.ends_with(".MCI") ||
                name == "TRAILER.AVI" || name == "SPEECHES.DAT" || name.rfind("QFPRT", 0) == 0) {
                out.push_back(name);
            }
        }
        return out;
    }

    // Whether log lines begin with these (prefix, start) pairs in this
    // order, others between them.
    bool logHasInOrder(const std::vector<std::pair<std::string, std::string>>& wanted) const {
        const std::vector<std::string> lines = logLines();
        auto at = lines.begin();
        for (const auto& [prefix, start] : wanted) {
            const std::string line = FormatLogLine(prefix, start);
            at = std::find_if(at, lines.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; });
            if (at == lines.end()) {
                ADD_FAILURE() << "not in the log in order: " << line;
                return false;
            }
            ++at;
        }
        return true;
    }

    // While start-up runs the intro and loads the part (inside its modal
    // windows), the steps up to the part's loading are done from here: the
    // strip is skipped, a message box is answered.
    void watchStartUp() {
        while (next < steps.size()) {
            const WalkthroughStep& s = steps[next];
            if (s.command == "new-game") {
                if (!stripWindow().visible()) break;
                ++next;
            } else if (s.command == "strip") {
                if (!stripWindow().visible()) break;
                if (s.mode == "skip") ui->postKey(ui::key::kEscape);
                ++next;
            } else if (s.command == "message") {
                ui->answerMessageBox(ui::kAnswerOk);
                ++next;
            } else {
                return;  // the rest is played once start-up has returned
            }
        }
        if (GameRunning == 0) ui->after(20, [this] { watchStartUp(); });
    }
};


}  // namespace qf::test
