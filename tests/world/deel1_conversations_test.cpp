// Both conversations of the sample part DEEL1 played in-process on the
// virtual clock through every choice their scripts hold: opa Berend on the
// square and Mira in the forest. Clicks go to the screen as a player's
// would (on the partner, on the lines of the choice box); the objects that
// the other places of the part would give are put into the inventory
// directly. Each choice is checked by the samples spoken on channel 3, as
// the log names them, by the choices offered next and by the inventory.
// Skipped without the sample part.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "tests/world/sample_part_fixture.h"
#include "world/frm_game.h"
#include "world/inventory.h"
#include "world/object_lookups.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {
namespace {

using Strings = std::vector<std::string>;

// ObjectIDs of the part.
constexpr std::int32_t kKaartID = 8;
constexpr std::int32_t kGevuldeLantaarn = 40;
constexpr std::int32_t kTondeldoos = 50;
constexpr std::int32_t kPaddenstoel = 61;
constexpr std::int32_t kMiraVraag = 76;

class Deel1ConversationTest : public test::SamplePartFixture {
protected:
    // A left click on the scene, far enough from the last not to be a
    // double click.
    void clickScene(int x, int y) {
        ui->advance(600);
        ui->click(50 + x, 50 + y);
    }

    // The clock runs until nothing moves: no walk, no line spoken, no event
    // pending.
    void runUntilIdle() {
        const std::int64_t end = ui->now() + 120000;
        while (ui->now() < end && (WalkStep != 0 || frmGame.tmrSpeech.enabled() || PendingEventType != 0)) {
            ui->advance(18);
        }
        ASSERT_LT(ui->now(), end) << "the game never came to rest";
    }

    Strings choices() const {
        Strings lines;
        if (!frmGame.picItems.visible()) return lines;
        for (int i = 0; i < frmGame.lstItems.listCount(); ++i) lines.push_back(frmGame.lstItems.list(i));
        return lines;
    }

    // Clicks the line of the choice box that shows `text` (scrolled into
    // view first, as the arrows would) and lets the conversation run on.
    void choose(const std::string& text) {
        ui::ListBox& list = frmGame.lstItems;
        int line = -1;
        for (int i = 0; i < list.listCount(); ++i) {
            if (list.list(i) == text) line = i;
        }
        ASSERT_GE(line, 0) << "no choice " << text;
        if (line >= list.topIndex() + 9) list.setTopIndex(line - 8);
        const Rect r = list.screenRect();
        const int h = list.itemHeight();
        ui->advance(600);
        ui->click(r.x + 60, r.y + 2 + (line - list.topIndex()) * h + h / 2);
        runUntilIdle();
    }

    // The samples played on channel 3 since log line `from`.
    Strings spokenSince(std::size_t from) const {
        Strings samples;
        const std::vector<std::string> lines = logLines();
        const std::string prefix = FormatLogLine("LoadPackedSound:", "Playing packed sample '");
        for (std::size_t i = from; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            if (l.rfind(prefix, 0) != 0 || !l.ends_with(" on Channel 3")) continue;
            samples.push_back(l.substr(prefix.size(), l.find('\'', prefix.size()) - prefix.size()));
        }
        return samples;
    }

    int loggedSince(std::size_t from, const std::string& prefix, const std::string& text) const {
        const std::vector<std::string> lines = logLines();
        return static_cast<int>(std::count(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())),
                                           lines.end(), FormatLogLine(prefix, text)));
    }

    static std::vector<std::int32_t> carried() {
        std::vector<std::int32_t> ids;
        for (long i = 1; i <= Inventory.count(); ++i) ids.push_back(FilterCollectionItem(Inventory.item(i)));
        return ids;
    }
    static bool has(std::int32_t id) {
        const std::vector<std::int32_t> ids = carried();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    // One choice: the samples it speaks (the click's sound first) and the
    // choices offered after it (none when the conversation has ended).
    void expectChoice(const std::string& text, const Strings& spoken, const Strings& next) {
        SCOPED_TRACE(text);
        const std::size_t from = logLines().size();
        choose(text);
        Strings expected{"INVNTRY.WAV"};
        expected.insert(expected.end(), spoken.begin(), spoken.end());
        EXPECT_EQ(spokenSince(from), expected);
        EXPECT_EQ(choices(), next);
        EXPECT_EQ(InScriptSeq, next.empty() ? 0 : kTrue);
    }

    // A click on the floor (a place of the scene that no object holds)
    // starts a walk: the scene takes clicks.
    void expectWalksOnAFloorClick() {
        int x = 20;
        while (x < 680 && frmGame.GetPointedObject(static_cast<float>(x), 470) != -1) x += 10;
        ASSERT_LT(x, 680) << "no floor at the bottom of the scene";
        clickScene(x, 470);
        EXPECT_NE(WalkStep, 0);
        runUntilIdle();
    }

    // After a conversation: the game takes clicks again.
    static void expectPlayable() {
        EXPECT_EQ(InScriptSeq, 0);
        FrmGame& g = frmGame;
        EXPECT_TRUE(g.picScreen.enabled() && g.picPlayer.enabled() && g.picInv.enabled() && g.picBar1.enabled() &&
                    g.picBar2.enabled());
        EXPECT_FALSE(g.picItems.visible());
    }
};

TEST_F(Deel1ConversationTest, OpaBerendThroughEveryChoice) {
    if (!startSamplePart()) GTEST_SKIP() << "no sample part DEEL1 in $QF_BINARY_DIR/game";
    runUntilIdle();
    ASSERT_EQ(TrimFixedString(CurrentScreen.Background), "#PLEIN.BMP");
    const Strings opening{"B_GROET.WAV", "V_HALLO.WAV", "B_DONKER.WAV"};
    const std::string lampe = "Waar is Meester Lampe?";
    const std::string toren = "Hoe kom ik bij de toren?";
    const std::string vol = "Kijk, de lantaarn is vol!";
    const std::string baken = "Vertel eens over het baken.";
    const std::string alles = "Ik heb licht en vuur!";
    const std::string daag = "Tot straks, opa.";

    // The first talk: the player walks to him, he greets, and the four
    // choices open to an empty inventory come up, the farewell last.
    std::size_t from = logLines().size();
    clickScene(405, 370);
    runUntilIdle();
    EXPECT_EQ(spokenSince(from), opening);
    EXPECT_EQ(choices(), (Strings{toren, baken, lampe, daag}));
    EXPECT_EQ(loggedSince(from, "ActivateScriptItem:", "Activating ScriptAction 'Opa Berend' using Action 6"), 1);
    expectChoice(lampe, {"V_WAARLAMPE.WAV", "B_ZIEK.WAV", "V_IK.WAV", "B_LANTAARN.WAV"}, {toren, baken, lampe, daag});
    expectChoice(baken, {"V_WAAROM.WAV", "B_VERHAAL.WAV"}, {toren, baken, lampe, daag});
    // The way to the tower gives the map, and is not offered again.
    expectChoice(toren, {"V_WEG.WAV", "B_KAART.WAV", "V_DANKJE.WAV"}, {baken, lampe, daag});
    EXPECT_EQ(carried(), std::vector<std::int32_t>{kKaartID});
    from = logLines().size();
    expectChoice(daag, {"V_DAAG.WAV", "B_OPPASSEN.WAV"}, {});
    expectPlayable();
    // The farewell's item ran its action (the end) once.
    EXPECT_EQ(loggedSince(from, "ActivateScriptItem:", "Activating ScriptAction 'Opa Berend' using Action 6"), 1);

    // With the filled lantern: it is shown to him.
    AddInventory(kGevuldeLantaarn);
    clickScene(405, 370);
    runUntilIdle();
    EXPECT_EQ(choices(), (Strings{vol, baken, lampe, daag}));
    expectChoice(vol, {"V_GEVULDKIJK.WAV", "B_VUUR.WAV"}, {vol, baken, lampe, daag});
    expectChoice(daag, {"V_DAAG.WAV", "B_OPPASSEN.WAV"}, {});
    expectPlayable();

    // With the tinderbox too: light and fire; the lantern is not shown again.
    AddInventory(kTondeldoos);
    clickScene(405, 370);
    runUntilIdle();
    EXPECT_EQ(choices(), (Strings{alles, baken, lampe, daag}));
    expectChoice(alles, {"V_ALLES.WAV", "B_GOED.WAV"}, {baken, lampe, daag});
    expectChoice(daag, {"V_DAAG.WAV", "B_OPPASSEN.WAV"}, {});
    expectPlayable();
    EXPECT_EQ(carried(), (std::vector<std::int32_t>{kKaartID, kGevuldeLantaarn, kTondeldoos}));

    expectWalksOnAFloorClick();
}

TEST_F(Deel1ConversationTest, MiraThroughEveryChoice) {
    if (!startSamplePart()) GTEST_SKIP() << "no sample part DEEL1 in $QF_BINARY_DIR/game";
    runUntilIdle();
    // Into the forest, as the path from the square leads.
    int forest = -1;
    for (int k = 0; k < ScreenCount; ++k) {
        if (TrimFixedString(ScreenFiles[static_cast<std::size_t>(k)]) == "BOS.SCN") forest = k;
    }
    ASSERT_GE(forest, 0);
    ShowScreen(Screens[static_cast<std::size_t>(forest)], kTrue);
    runUntilIdle();
    const Strings opening{"M_WIE.WAV", "V_IKBEN.WAV", "M_LICHTJE.WAV", "M_DONKER.WAV"};
    const std::string wie = "Wie bent u?";
    const std::string sleutel = "Heeft u de hekkensleutel?";
    const std::string hier = "Hier is een paddenstoel.";
    const std::string waar = "Waar vind ik die paddenstoel?";
    const std::string verder = "Ik moet verder.";
    const ObjectRecord& kistjeOpen = Objects[static_cast<std::size_t>(GetObjectIDIndex(63))];
    const ObjectRecord& sleutelObject = Objects[static_cast<std::size_t>(GetObjectIDIndex(64))];

    std::size_t from = logLines().size();
    clickScene(165, 370);
    runUntilIdle();
    EXPECT_EQ(spokenSince(from), opening);
    EXPECT_EQ(choices(), (Strings{sleutel, wie, verder}));
    EXPECT_EQ(loggedSince(from, "ActivateScriptItem:", "Activating ScriptAction 'Mira' using Action 6"), 1);
    expectChoice(wie, {"V_WIE.WAV", "M_MIRA.WAV"}, {sleutel, wie, verder});
    // Asking for the key notes the question (an uncounted entry), which
    // opens the question where the toadstool grows.
    expectChoice(sleutel, {"V_SLOT.WAV", "M_RUIL.WAV"}, {waar, wie, verder});
    EXPECT_TRUE(has(kMiraVraag));
    expectChoice(waar, {"V_WAARPADDO.WAV", "M_EIK.WAV"}, {waar, wie, verder});
    expectChoice(verder, {"V_VERDER.WAV", "M_GAMAAR.WAV"}, {});
    expectPlayable();

    // The toadstool, picked, is given to her: the chest opens with the key.
    clickScene(367, 440);
    runUntilIdle();
    ASSERT_TRUE(has(kPaddenstoel));
    from = logLines().size();
    clickScene(165, 370);
    runUntilIdle();
    EXPECT_EQ(spokenSince(from), opening);
    EXPECT_EQ(choices(), (Strings{hier, wie, verder}));
    expectChoice(hier, {"V_HIERPADDO.WAV", "M_DANK.WAV"}, {wie, verder});
    EXPECT_FALSE(has(kPaddenstoel));
    EXPECT_EQ(kistjeOpen.Visible, 1);
    EXPECT_EQ(sleutelObject.Visible, 1);
    expectChoice(verder, {"V_VERDER.WAV", "M_GAMAAR.WAV"}, {});
    expectPlayable();
    expectWalksOnAFloorClick();
}

}  // namespace
}  // namespace qf
