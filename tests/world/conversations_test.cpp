// Conversations on the small hand-made level of the world's tests: the
// lamp (slot 0 of the start screen, four frames) is the partner and talks
// through hand-made scripts whose lines are speeches of known length. The
// spoken samples are read from the sound library's loads on channel 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/mouse_cursor.h"
#include "level/level_tables.h"
#include "tests/support/error_helpers.h"
#include "tests/world/playing_fixture.h"
#include "world/conversations.h"
#include "world/frm_game.h"
#include "world/object_actions.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {
namespace {

using test::errorOf;
using Strings = std::vector<std::string>;

// How long each registered speech lasts. The tests step the clock by kLineMs + 81, a little more
// than one line, so each step lets the current line run out.
constexpr std::int32_t kLineMs = 400;

// Pads with blanks to `width` and never cuts: fixed("P0", 300) is "P0" followed by 298 blanks, and
// a longer text is kept whole. The records' text fields are filled this way.
std::string fixed(const std::string& text, std::size_t width) {
    std::string s = text;
    s.resize(std::max(width, s.size()), ' ');
    return s;
}

class ConversationTest : public test::PlayingTest {
protected:
    // Registers every sample the scripts speak with the same length, names TEST.SCP and OTHER.SCP
    // as scripts 0 and 1, and makes the lamp the partner of script 0.
    void SetUp() override {
        ASSERT_TRUE(startStill());
        registerSound("SCROLL1.WAV");
        for (const char* name : {"P0", "P1", "P2", "P3", "P4", "U0", "U1", "U2", "U3", "U4", "A", "B", "C", "Z"}) {
            registerSpeech(name, kLineMs);
        }
        ScriptFiles[0] = "TEST.SCP";
        ScriptFiles[1] = "OTHER.SCP";
        ScriptCount = 2;
        makePartner(kLamp, "TEST.SCP");
    }

    // The object at `index` talks through the script `file` and stays where
    // it is when activated.
    static void makePartner(int index, const std::string& file) {
        // Action 6 makes activation start a conversation through the script named in ActionData,
        // padded to 20 like that field.
        ObjectRecord& o = Objects[static_cast<std::size_t>(index)];
        o.Action = 6;
        o.ActionData = fixed(file, 20);
        o.NoAddToInventory = 1;
    }

    // Item `j` of script `s`, blank but for its ChoiceID and choice text; the
    // script grows to hold it.
    static ScriptItem& item(int j, std::int32_t choiceID, const std::string& choice = "", int s = 0) {
        // The item is reset to its default and every line pair is set to 300 blanks, so a test
        // sees only what it sets itself. The links are set to -1, and the tests that need a link
        // set it to an object's number.
        ScriptItem& it = Scripts[static_cast<std::size_t>(s)][static_cast<std::size_t>(j)];
        it = ScriptItem{};
        it.ChoiceID = choiceID;
        it.ListChoice = fixed(choice, 30);
        for (int k = 0; k < kScriptLinePairs; ++k) {
            it.ObjText[static_cast<std::size_t>(k)] = std::string(300, ' ');
            it.UserText[static_cast<std::size_t>(k)] = std::string(300, ' ');
        }
        it.ActivateObject = -1;
        it.ActivateTimedObject = -1;
        // The line count only grows: item(4, ...) raises it to 5, and a later item(0, ...) leaves
        // it at 5.
        auto& count = ScriptLineCounts[static_cast<std::size_t>(s)];
        count = static_cast<std::uint8_t>(std::max(static_cast<int>(count), j + 1));
        return it;
    }
    // Fills the pairs from index 0 on; the pairs after those given stay blank, as item left them.
    // An empty text pads to all blanks, which the game skips as a blank line.
    static void lines(ScriptItem& it, std::initializer_list<std::pair<const char*, const char*>> pairs) {
        std::size_t k = 0;
        for (const auto& [partner, player] : pairs) {
            it.ObjText[k] = fixed(partner, 300);
            it.UserText[k] = fixed(player, 300);
            ++k;
        }
    }
    // Sets the number of offered ChoiceIDs and copies them to the front of ShowItem.
    static void shows(ScriptItem& it, std::initializer_list<std::int32_t> ids) {
        it.ShowItems = static_cast<std::uint8_t>(ids.size());
        std::copy(ids.begin(), ids.end(), it.ShowItem.begin());
    }
    // The same, for any of the fixed-size id lists and their counts, such as ObjectReq and
    // ObjectNot.
    template <std::size_t N>
    static void ids(std::uint8_t& count, std::array<std::int32_t, N>& list, std::initializer_list<std::int32_t> v) {
        count = static_cast<std::uint8_t>(v.size());
        std::copy(v.begin(), v.end(), list.begin());
    }

    // The samples loaded on channel 3 from sound call `from` on, by media name.
    Strings spoken(std::size_t from) const {
        // Keeps only the calls that begin with "loadChannel(3," and takes the text between "F_QF9"
        // and the last ".TMP"; start + 5 skips the five characters of "F_QF9". A load ending in
        // "F_QF9P0.TMP" is noted as "P0".
        Strings names;
        for (const std::string& call : soundCalls(from)) {
            if (call.rfind("loadChannel(3,", 0) != 0) continue;
            const std::size_t start = call.find("F_QF9");
            const std::size_t end = call.rfind(".TMP");
            if (start != std::string::npos && end != std::string::npos) names.push_back(call.substr(start + 5, end - start - 5));
        }
        return names;
    }

    // Starts the conversation with the lamp and lets it run, line by line,
    // until it waits for a choice or has ended. Each line is noted as
    // "<sample> partner" or "<sample> player", with "talks" when the player
    // plays the talk animation then.
    Strings talk(int partner = kLamp) {
        // The call count is taken before the activation so that only this conversation's loads are
        // read.
        const std::size_t from = sound->calls.size();
        ActivateObject(partner);
        return runLines(from);
    }
    Strings runLines(std::size_t from) {
        Strings heard;
        std::size_t seen = 0;
        // Runs while the speech timer is on, for at most 40 steps so that a conversation that
        // never stops still ends the test. A step notes a sample only when the count of loads has
        // grown, and takes the newest. A line is the partner's while PartnerLineIndex is 0 or
        // more, and the player talks when PlayerAnimType is 4.
        for (int guard = 0; guard < 40 && frmGame.tmrSpeech.enabled(); ++guard) {
            const Strings now = spoken(from);
            if (now.size() > seen) {
                seen = now.size();
                heard.push_back(now.back() + (PartnerLineIndex >= 0 ? " partner" : " player") +
                                (PlayerAnimType == 4 ? " talks" : ""));
            }
            ui->advance(kLineMs + 81);
        }
        return heard;
    }

    // A left click on line `n` (0-based) of the choice box as it scrolls now.
    void choose(int n) {
        // Clicks the middle of row n minus topIndex, 2 pixels below the list's top edge. With 12
        // lines scrolled to topIndex 3, choose(11) clicks the ninth row.
        const Rect r = frmGame.lstItems.screenRect();
        const int h = frmGame.lstItems.itemHeight();
        clickAt(r.x + 60, r.y + 2 + (n - frmGame.lstItems.topIndex()) * h + h / 2);
    }
    Strings choiceLines() const {
        Strings out;
        for (int i = 0; i < frmGame.lstItems.listCount(); ++i) out.push_back(frmGame.lstItems.list(i));
        return out;
    }

    // The five panels that a conversation disables.
    static bool panelsEnabled() {
        // Both checks need all five panels in one state, so a mix of enabled and disabled panels
        // fails both of them.
        FrmGame& g = frmGame;
        for (ui::Control* c : {static_cast<ui::Control*>(&g.picScreen), static_cast<ui::Control*>(&g.picPlayer),
                               static_cast<ui::Control*>(&g.picInv), static_cast<ui::Control*>(&g.picBar1),
                               static_cast<ui::Control*>(&g.picBar2)}) {
            if (!c->enabled()) return false;
        }
        return true;
    }
    static bool panelsDisabled() {
        FrmGame& g = frmGame;
        return !g.picScreen.enabled() && !g.picPlayer.enabled() && !g.picInv.enabled() && !g.picBar1.enabled() &&
               !g.picBar2.enabled();
    }

    // Holds a scroll arrow of the choice box for `ms` milliseconds.
    void holdArrow(bool down, std::int64_t ms) {
        // Presses at the middle of the arrow, 4 pixels below its top.
        const Rect r = (down ? frmGame.lblDown : frmGame.lblUp).screenRect();
        const int x = r.x + r.w / 2;
        const int y = r.y + 4;
        // The release is scheduled before the press, and the clock is then run 1 ms past it, so it
        // is taken inside the final advance.
        ui->advance(1000);  // no double click with the last press
        ui->after(ms, [this, x, y] { ui->mouseUp(x, y); });
        ui->mouseDown(x, y);
        ui->advance(ms + 1);
    }
};

// Each case rewrites item 0 and talks until the speech timer stops. Blank lines give no sample,
// and "  P0 " is spoken as P0.
TEST_F(ConversationTest, LinesComeInTurnsOnePerLineSkippingBlankOnes) {
    const struct {
        const char* what;
        std::initializer_list<std::pair<const char*, const char*>> lines;
        Strings heard;
    } cases[] = {
        {"all ten",
         {{"P0", "U0"}, {"P1", "U1"}, {"P2", "U2"}, {"P3", "U3"}, {"P4", "U4"}},
         {"P0 partner", "U0 player talks", "P1 partner", "U1 player talks", "P2 partner", "U2 player talks",
          "P3 partner", "U3 player talks", "P4 partner", "U4 player talks"}},
        {"a blank partner line",
         {{"P0", "U0"}, {"P1", "U1"}, {"", "U2"}, {"P3", ""}},
         {"P0 partner", "U0 player talks", "P1 partner", "U1 player talks", "U2 player talks", "P3 partner"}},
        {"the player alone", {{"", ""}, {"", "U1"}, {"", ""}, {"", ""}, {"", "U4"}}, {"U1 player talks", "U4 player talks"}},
        {"blanks around a name", {{"  P0 ", ""}}, {"P0 partner"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lines(item(0, 1), c.lines);
        const std::size_t from = sound->calls.size();
        EXPECT_EQ(talk(), c.heard);
        // The item offers nothing: the conversation has ended.
        EXPECT_EQ(InScriptSeq, 0);
        EXPECT_EQ(ScriptSeqObject, -1);
        EXPECT_TRUE(panelsEnabled());
        EXPECT_EQ(GetMouseCursor(), 1);
        const Strings calls = soundCalls(from);
        ASSERT_GE(calls.size(), 2u);
        // The last two sound calls set channel 0's volume to -600 and then to -200.
        EXPECT_EQ(Strings(calls.end() - 2, calls.end()), (Strings{"setVolume(0,-600)", "setVolume(0,-200)"}));
        ASSERT_FALSE(HasFailure());
    }
}

TEST_F(ConversationTest, TheWholeConversationKeepsThePanelsDisabledAndTheMusicDown) {
    // Item 0 offers only ChoiceID 2 (item 1), and a single choice is taken without a box.
    ScriptItem& first = item(0, 1);
    lines(first, {{"P0", "U0"}});
    shows(first, {2});
    lines(item(1, 2), {{"", "A"}});
    const std::size_t from = sound->calls.size();
    ActivateObject(kLamp);
    EXPECT_TRUE(panelsDisabled());
    EXPECT_EQ(PartnerLineIndex, 0);
    EXPECT_EQ(PlayerDirection, kTrue);  // the lamp stands left of the player's middle
    // After two line steps, U0 and then A have started while the panels stay disabled; the third
    // step ends the conversation.
    for (int i = 0; i < 2; ++i) {
        ui->advance(kLineMs + 81);
        EXPECT_TRUE(panelsDisabled());
        EXPECT_EQ(InScriptSeq, kTrue);
    }
    // One choice goes on by itself: A follows U0 without box or click.
    EXPECT_EQ(spoken(from), (Strings{"P0", "U0", "A"}));
    EXPECT_FALSE(frmGame.picItems.visible());
    ui->advance(kLineMs + 81);
    EXPECT_EQ(InScriptSeq, 0);
    EXPECT_TRUE(panelsEnabled());
    const Strings calls = soundCalls(from);
    // The music goes down and back up once for the whole conversation, not once per line.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setVolume(0,-1000)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setVolume(0,-200)"), 1);
}

TEST_F(ConversationTest, ChoicesFollowTheInventoryAndTheFirstItemOfEachChoiceID) {
    // Makes objects 201 to 203 so that inventory entries can name them.
    for (std::int32_t id : {201, 202, 203}) plainObject(ObjectCount++, id, "Ding" + std::to_string(id));
    ScriptItem& root = item(0, 1);
    // ID 99 has no item and is dropped; 10 comes twice and is offered twice. With nothing carried:
    // 10 gives item 1, 11 and 12 lack 201, 13 gives item 4 because 203 is not carried, item 5 (the
    // first 14) lacks 203 and item 6 is never looked at, and the second 10 gives item 1 again, so
    // the result is {1, 4, 1}.
    shows(root, {10, 11, 12, 13, 14, 99, 10});
    item(1, 10, "Zonder eisen");
    ScriptItem& one = item(2, 11, "Met 201");
    ids(one.ObjectReqs, one.ObjectReq, {201});
    ScriptItem& both = item(3, 12, "Met 201 en 202");
    ids(both.ObjectReqs, both.ObjectReq, {201, 202});
    ScriptItem& without = item(4, 13, "Zonder 203");
    ids(without.ObjectNots, without.ObjectNot, {203});
    // ChoiceID 14 twice: only the first, which fails, is looked at.
    ScriptItem& first14 = item(5, 14, "Eerste 14");
    ids(first14.ObjectReqs, first14.ObjectReq, {203});
    item(6, 14, "Tweede 14");
    const struct {
        std::vector<std::int32_t> carried;
        std::vector<std::int32_t> offered;
    } cases[] = {
        {{}, {1, 4, 1}},
        {{201}, {1, 2, 4, 1}},
        {{202, 201}, {1, 2, 3, 4, 1}},
        {{203}, {1, 5, 1}},
        {{201, 202, 203}, {1, 2, 3, 5, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.carried));
        while (Inventory.count() > 0) Inventory.remove(1);
        // Entries are added by the name "cID" plus the id, which the requirement lists are matched
        // against.
        for (std::int32_t id : c.carried) Inventory.add("cID" + std::to_string(id));
        std::vector<std::int32_t> offered;
        // The offered choices are collected as item indices in the order they are offered.
        for (const ScriptChoice& choice : gatherScriptChoices(0, 0).Entries) offered.push_back(choice.Item);
        EXPECT_EQ(offered, c.offered);
    }
    EXPECT_EQ(gatherScriptChoices(0, 0).Entries.front().Text, "Zonder eisen");
}

// Offers five choices, of which four show in the box.
TEST_F(ConversationTest, TheBoxSortsItsLinesAndPutsTheLastItemAfterThem) {
    ScriptItem& root = item(0, 1);
    lines(root, {{"P0", ""}});
    shows(root, {2, 3, 4, 5, 6});
    item(1, 2, "Zebra");
    item(2, 3, "Mango").LastItem = 1;
    item(3, 4, "apple");
    lines(item(4, 5, "Ask about the key#2"), {{"", "A"}});
    item(5, 6, "#verborgen");
    EXPECT_EQ(talk(), Strings{"P0 partner"});

    // The sort ignores case ("apple" comes before "Ask", which plain byte order would not give).
    // "#2" is cut from the shown text, "#verborgen" is left out, LastItem puts Mango after the
    // sorted lines, and the box starts with a blank line.
    EXPECT_EQ(choiceLines(), (Strings{"", "apple", "Ask about the key", "Zebra", "Mango"}));
    EXPECT_TRUE(frmGame.picItems.visible());
    EXPECT_EQ(frmGame.picItems.top(), 420);
    EXPECT_EQ(GetMouseCursor(), 1);
    EXPECT_TRUE(panelsDisabled());
    EXPECT_EQ(PlayerAnimType, 2);  // the player stands towards the partner
    // While the choice waits, the lamp shows its frame 1.
    EXPECT_EQ(screenPixel(kLampX, kLampY), FrameColour(kLamp, 1));

    // A click: the click sound, the box gone at once, the item's first line.
    const std::size_t from = sound->calls.size();
    // Row 2 is "Ask about the key", whose item holds the player's line A, spoken right after the
    // click sound INVNTRY.WAV.
    choose(2);
    EXPECT_FALSE(frmGame.picItems.visible());
    EXPECT_EQ(frmGame.picItems.top(), 420);
    EXPECT_EQ(spoken(from), (Strings{"INVNTRY.WAV", "A"}));
    EXPECT_EQ(PlayerLineIndex, 0);
}

TEST_F(ConversationTest, ScrollArrowsMoveALongListAndNotAShortOne) {
    const std::int32_t kChoices = 12;
    ScriptItem& root = item(0, 1);
    root.ShowItems = static_cast<std::uint8_t>(kChoices);
    // Items 1 to 12 get the ChoiceIDs 101 to 112 and the texts "Keuze B" to "Keuze M".
    for (int j = 1; j <= kChoices; ++j) {
        root.ShowItem[static_cast<std::size_t>(j - 1)] = 100 + j;
        item(j, 100 + j, "Keuze " + std::string(1, static_cast<char>('A' + j)));
    }
    // Item 12 is the last one made in the loop, and the only one that speaks.
    lines(Scripts[0][kChoices], {{"", "Z"}});
    talk();
    ASSERT_EQ(frmGame.lstItems.listCount(), kChoices);
    std::size_t from = sound->calls.size();
    holdArrow(true, 2000);
    // Held for 2 s, the down arrow stops at the last full page, 12 minus kChoiceBoxLines, and
    // plays the scroll sound once.
    EXPECT_EQ(frmGame.lstItems.topIndex(), kChoices - kChoiceBoxLines);
    EXPECT_EQ(spoken(from), Strings{"SCROLL1.WAV"});
    EXPECT_EQ(frmGame.lblDown.foreColor(), frmGame.lblUp.foreColor());
    holdArrow(false, 2000);
    EXPECT_EQ(frmGame.lstItems.topIndex(), 0);
    // The last line, scrolled into view, is clicked where it shows.
    holdArrow(true, 2000);
    from = sound->calls.size();
    choose(kChoices - 1);
    EXPECT_EQ(spoken(from), (Strings{"INVNTRY.WAV", "Z"}));
    // The rest of the conversation is run out so that it has ended before the next talk.
    runLines(sound->calls.size());
    ASSERT_EQ(InScriptSeq, 0);

    // Nine lines fit: neither arrow scrolls or sounds.
    root.ShowItems = static_cast<std::uint8_t>(kChoiceBoxLines);
    talk();
    ASSERT_EQ(frmGame.lstItems.listCount(), kChoiceBoxLines);
    from = sound->calls.size();
    holdArrow(true, 300);
    holdArrow(false, 300);
    EXPECT_EQ(frmGame.lstItems.topIndex(), 0);
    EXPECT_TRUE(spoken(from).empty());
}

TEST_F(ConversationTest, ItemActionsWorkOnTheirTarget) {
    // A fresh object at the first index after the fixture's objects, with id 200; ActionData holds
    // the target's id.
    constexpr int kTarget = kObjectCount;
    addObject(kTarget, 200, "Doel");
    const struct {
        const char* what;
        std::uint8_t action;
        std::uint8_t target;
        std::function<void()> before;
        std::function<void(const Strings& log)> check;
    } cases[] = {
        {"1 removes from the inventory", 1, 200, [] { Inventory.add("cID200"); },
         [](const Strings&) { EXPECT_TRUE(inventory().empty()); }},
        {"2 adds to it", 2, 200, [] {}, [](const Strings&) { EXPECT_EQ(inventory(), std::vector<std::int32_t>{200}); }},
        {"3 shows, draws and raises", 3, 104, [] {
             Objects[kWekker].RaiseAction = 4;
             Objects[kWekker].NoAddToInventory = 1;  // raised and activated, it stays
         },
         [this](const Strings& log) {
             EXPECT_EQ(Objects[kWekker].Visible, 1);
             EXPECT_EQ(scenePixel(20, 410), FrameColour(kWekker, 0));
             EXPECT_EQ(std::count(log.begin(), log.end(),
                                  FormatLogLine("RaiseObject:", "Raising Object 'Wekker' using RaiseEvent 4")),
                       1);
         }},
        {"4 hides and erases", 4, 102, [] {},
         [this](const Strings&) {
             EXPECT_EQ(Objects[kKist].Visible, 0);
             EXPECT_EQ(scenePixel(490, 330), BackgroundPixel(1, 490, 330));
         }},
        {"7 enables and raises", 7, 200,
         [] {
             Objects[kTarget].Enabled = 0;
             Objects[kTarget].RaiseAction = 11;
         },
         [](const Strings& log) {
             EXPECT_EQ(Objects[kTarget].Enabled, 1);
             EXPECT_EQ(std::count(log.begin(), log.end(),
                                  FormatLogLine("RaiseObject:", "Raising Object 'Doel' using RaiseEvent 11")),
                       1);
         }},
        {"8 disables", 8, 200, [] {}, [](const Strings&) { EXPECT_EQ(Objects[kTarget].Enabled, 0); }},
        {"9 does nothing", 9, 200, [] { Objects[kTarget].Enabled = 1; },
         [](const Strings&) { EXPECT_EQ(Objects[kTarget].Enabled, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptItem& it = item(0, 1);
        it.Action = c.action;
        it.ActionData = c.target;
        c.before();
        // Only the log lines written during this case's talk are checked.
        const std::size_t from = logLines().size();
        talk();
        const Strings log = logFrom(from);
        c.check(log);
        // Whatever the item's action, the lamp's activation of the conversation is logged exactly
        // once.
        EXPECT_EQ(std::count(log.begin(), log.end(),
                             FormatLogLine("ActivateScriptItem:", "Activating ScriptAction 'Lamp' using Action 6")),
                  1);
        EXPECT_EQ(InScriptSeq, 0);
        ASSERT_FALSE(HasFailure());
    }
}

TEST_F(ConversationTest, AViewOrAnEndEndsTheConversationBeforeTheLinksRun) {
    // Action 6: the view screen named by the target's ActionData; the
    // conversation ends with it and offers nothing more.
    Objects[kBrief].ActionData = fixed(" view1.vfl", 20);
    // shows offers choices 2 and 3, yet after the view opens the box stays hidden and the
    // conversation is over.
    ScriptItem& view = item(0, 1);
    view.Action = 6;
    view.ActionData = 105;
    shows(view, {2, 3});
    item(1, 2, "Twee");
    item(2, 3, "Drie");
    talk();
    EXPECT_NE(InViewScreen, 0);
    EXPECT_EQ(InScriptSeq, 0);
    EXPECT_FALSE(frmGame.picItems.visible());
    EXPECT_TRUE(panelsEnabled());
    EXPECT_EQ(GetMouseCursor(), 1);
    // Leaves the view so that the next part starts on the game screen.
    ExitViewScreen();

    // Action 10 with a link that starts another conversation (the chest on
    // OTHER.SCP): the first has ended when the link runs, so the second
    // goes on.
    makePartner(kKist, "OTHER.SCP");
    // Item 0 of script 1 (OTHER.SCP), which holds only the partner line Z.
    lines(item(0, 1, "", 1), {{"Z", ""}});
    ScriptItem& end = item(0, 1);
    end.Action = 10;
    end.ActivateObject = 102;
    ActivateObject(kLamp);
    // The conversation that runs now is the chest's, through script 1, and its partner line has
    // started.
    EXPECT_EQ(InScriptSeq, kTrue);
    EXPECT_EQ(ScriptSeqObject, kKist);
    EXPECT_EQ(ScriptSeqScript, 1);
    EXPECT_EQ(PartnerLineIndex, 0);
    runLines(sound->calls.size());
    EXPECT_EQ(InScriptSeq, 0);

    // A link with RaiseInfo 1 is raised; the timed object is activated at once.
    Objects[kKist].Action = 0;
    Objects[kKist].RaiseAction = 1;
    ScriptItem& links = item(0, 1);
    links.ActivateObject = 102;
    links.RaiseInfo = 1;
    links.ActivateTimedObject = 103;
    const std::size_t from = logLines().size();
    talk();
    const Strings log = logFrom(from);
    EXPECT_EQ(std::count(log.begin(), log.end(), FormatLogLine("RaiseObject:", "Raising Object 'Kist' using RaiseEvent 1")),
              1);
    EXPECT_EQ(std::count(log.begin(), log.end(), FormatLogLine("ActivateObject:", "Activating Object 'Spot' using Action 0")),
              1);
}

TEST_F(ConversationTest, ALineStillSpokenWhenTheConversationEndsGivesThePanelsBackAtItsEnd) {
    // The last item's link says something: its line outlasts the talk.
    Objects[kKist].Effect = 2;
    Objects[kKist].EffectData = fixed("C", 100);
    Objects[kKist].NoAddToInventory = 1;
    ScriptItem& last = item(0, 1);
    last.ActivateObject = 102;
    ActivateObject(kLamp);
    // The conversation is already over, but the panels wait for the speech timer, which stops
    // after one line.
    EXPECT_EQ(InScriptSeq, 0);
    EXPECT_TRUE(frmGame.tmrSpeech.enabled());
    EXPECT_TRUE(panelsDisabled());
    ui->advance(kLineMs + 81);
    EXPECT_FALSE(frmGame.tmrSpeech.enabled());
    EXPECT_TRUE(panelsEnabled());

    // Another screen shown while the partner speaks (a timed jump, say).
    lines(item(0, 1), {{"P0", "U0"}});
    ActivateObject(kLamp);
    ASSERT_EQ(PartnerLineIndex, 0);
    // Showing another screen ends the conversation at once; the panels come back when the line
    // ends.
    ShowScreen(Screens[1], kTrue);
    EXPECT_EQ(InScriptSeq, 0);
    ui->advance(kLineMs + 81);
    EXPECT_TRUE(panelsEnabled());
    // The game takes clicks again: a click on the floor walks.
    clickScene(400, 450);
    EXPECT_NE(WalkTargetX, 0);
}

// Items without lines linked 2 to 3 to 2 in a circle: activation stops after kMaxItemsWithoutLine
// + 1 items and logs a single "Ending" line.
TEST_F(ConversationTest, ItemsWithoutLinesThatLeadRoundInACircleEndTheConversation) {
    shows(item(0, 1), {2});
    shows(item(1, 2), {3});
    shows(item(2, 3), {2});
    const std::size_t from = logLines().size();
    ActivateObject(kLamp);
    const Strings log = logFrom(from);
    EXPECT_EQ(InScriptSeq, 0);
    EXPECT_TRUE(panelsEnabled());
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         FormatLogLine("ActivateScriptItem:", "Activating ScriptAction 'Lamp' using Action 6")),
              kMaxItemsWithoutLine + 1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind(FormatLogLine("ContinueScriptSeq:", "Ending"), 0) == 0; }),
              1);
}

TEST_F(ConversationTest, CountsBeyondTheirListsAreErrorNine) {
    ScriptItem& root = item(0, 1);
    // Each count over its list's bound is error 9: ShowItems 101, then ObjectReqs 9, then
    // ObjectNots 9.
    root.ShowItems = 101;
    EXPECT_EQ(errorOf([] { gatherScriptChoices(0, 0); }), 9);
    root.ShowItems = 1;
    root.ShowItem[0] = 2;
    ScriptItem& choice = item(1, 2);
    choice.ObjectReqs = 9;
    EXPECT_EQ(errorOf([] { gatherScriptChoices(0, 0); }), 9);
    choice.ObjectReqs = 0;
    choice.ObjectNots = 9;
    EXPECT_EQ(errorOf([] { gatherScriptChoices(0, 0); }), 9);
    choice.ObjectNots = 0;
    EXPECT_EQ(gatherScriptChoices(0, 0).Entries.size(), 1u);
    // 22 offered choices are one more than the box's table holds.
    root.ShowItems = kMaxChoices + 1;
    std::fill_n(root.ShowItem.begin(), kMaxChoices + 1, 2);
    EXPECT_EQ(errorOf([] { gatherScriptChoices(0, 0); }), 9);
    // kMaxChoices entries of the same ID are all offered, since a repeated ID is offered again.
    root.ShowItems = kMaxChoices;
    EXPECT_EQ(gatherScriptChoices(0, 0).Entries.size(), static_cast<std::size_t>(kMaxChoices));
    // An index beyond what was set up in either argument is also error 9.
    EXPECT_EQ(errorOf([] { gatherScriptChoices(10, 0); }), 9);
    EXPECT_EQ(errorOf([] { gatherScriptChoices(0, 50); }), 9);
}

TEST_F(ConversationTest, PartnersOffTheScreenHotSpotsAndSingleFramesTalkWithoutADrawingFault) {
    const struct {
        const char* what;
        int partner;
        std::int16_t facing;
    } cases[] = {
        {"off the shown screen: the player keeps facing left", kBrief, kTrue},
        {"a hot spot", kSpot, 0},
        {"one frame", kKist, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case makes a different object the partner of TEST.SCP and rebuilds item 0 with two
        // choices.
        makePartner(c.partner, "TEST.SCP");
        ScriptItem& root = item(0, 1);
        lines(root, {{"P0", "U0"}});
        shows(root, {2, 3});
        item(1, 2, "Twee");
        item(2, 3, "Drie");
        // Reset before each case, since the talk may turn the player.
        PlayerDirection = kTrue;
        EXPECT_EQ(talk(c.partner), (Strings{"P0 partner", "U0 player talks"}));
        // No drawing fault is reported for any of these partners.
        EXPECT_EQ(reportedSource(), "");
        EXPECT_TRUE(frmGame.picItems.visible());
        EXPECT_EQ(PlayerDirection, c.facing);
        // Ends the conversation that waits for a choice so that the next case starts without one.
        EndScriptSeq();
        ASSERT_FALSE(HasFailure());
    }
}

}  // namespace
}  // namespace qf
