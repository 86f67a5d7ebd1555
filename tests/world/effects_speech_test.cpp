/*
 * Tests the parser of sound-effect strings and the object effects built on it: sounds, music,
 * spoken lines and the fading info line. A table-driven test feeds flag strings to
 * parseSoundEffect and checks every field it returns. EffectTest starts a game, writes an effect
 * number and padded data into the chest's record, runs EffectObject and inspects the sound calls
 * recorded since. The speech and info-line tests then move the virtual clock or call tick to watch
 * panels, cursor, player animation and brightness change and recover.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "level/level_tables.h"
#include "level/object_references.h"
#include "platform/runtime/random_source.h"
#include "tests/support/error_helpers.h"
#include "tests/world/playing_fixture.h"
#include "world/effects_speech.h"
#include "world/frm_game.h"
#include "world/world_state.h"

namespace qf {
namespace {

using test::errorOf;

// Per the rows, "#" picks channel 4 and "@" channel 1, but "#@" stays on 4; "%" repeats only after
// "#"; "$" sets random mix; "^" and "!" read the next five characters as a signed volume or pan,
// so "^-100N" eats the N, blanks inside those five are allowed and a later "^" replaces an earlier
// one; blanks and NULs after the name are dropped.
TEST(SoundEffectFlagsTest, LeadingFlagsChooseChannelRepeatVolumeAndPan) {
    using namespace std::string_literals;
    const struct {
        std::string data;
        std::int32_t channel;
        bool repeat, randomMix, hasVolume, hasPan;
        std::int32_t volume, pan;
        const char* name;
    } cases[] = {
        {"#%N.WAV", 4, true, false, false, false, 0, 0, "N.WAV"},
        {"@N.WAV", 1, false, false, false, false, 0, 0, "N.WAV"},
        {"N.WAV", 3, false, false, false, false, 0, 0, "N.WAV"},
        {"#@N.WAV", 4, false, false, false, false, 0, 0, "N.WAV"},
        {"*N.WAV", 3, false, false, false, false, 0, 0, "N.WAV"},
        {"^-1000!05000N.WAV", 3, false, false, true, true, -1000, 5000, "N.WAV"},
        {"$^-0500N.WAV", 3, false, true, true, false, -500, 0, "N.WAV"},
        {"^01000N.WAV", 3, false, false, true, false, 1000, 0, "N.WAV"},
        {"^-100N.WAV", 3, false, false, true, false, -100, 0, ".WAV"},  // a short number takes a letter
        {"^ -50 N.WAV", 3, false, false, true, false, -50, 0, "N.WAV"},
        {"^-1000^-2000N.WAV", 3, false, false, true, false, -2000, 0, "N.WAV"},
        {"N#X.WAV", 3, false, false, false, false, 0, 0, "N#X.WAV"},  // only leading characters are flags
        {"#N.WAV   \0\0"s, 4, false, false, false, false, 0, 0, "N.WAV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const SoundEffectFlags f = parseSoundEffect(c.data);
        EXPECT_EQ(f.Channel, c.channel);
        EXPECT_EQ(f.Repeat, c.repeat);
        EXPECT_EQ(f.RandomMix, c.randomMix);
        EXPECT_EQ(f.HasVolume, c.hasVolume);
        EXPECT_EQ(f.HasPan, c.hasPan);
        EXPECT_EQ(f.Volume, c.volume);
        EXPECT_EQ(f.Pan, c.pan);
        EXPECT_EQ(f.Name, c.name);
    }
    // A volume or pan flag needs its five characters.
    EXPECT_EQ(errorOf([] { parseSoundEffect("^-10"); }), 5);
    // "^" and "!" each raise error 5 when fewer than five characters follow them; here only three
    // do.
    EXPECT_EQ(errorOf([] { parseSoundEffect("!123"); }), 5);
}

class EffectTest : public test::PlayingTest {
protected:
    // Stops tmrRandomizer so nothing fires between steps, and registers GONG.WAV and a HALLO line
    // of 1200 ms for the tests to play.
    void SetUp() override {
        ASSERT_TRUE(startPlaying());
        frmGame.tmrRandomizer.setEnabled(false);
        registerSound("GONG.WAV");
        registerSpeech("HALLO", 1200);
        Objects[kKist].NoAddToInventory = 1;
    }

    // Runs the chest's effect with this data and gives the sound calls made.
    std::vector<std::string> effect(std::uint8_t number, const std::string& data) {
        ObjectRecord& kist = Objects[kKist];
        kist.Effect = number;
        // Pads the data with blanks to 100 characters, the form the parser trims back off the
        // name.
        kist.EffectData = data + std::string(100 - data.size(), ' ');
        // Marks the call log here so only this effect's calls are returned, not those of earlier
        // effects.
        const std::size_t from = sound->calls.size();
        EffectObject(kKist);
        return soundCalls(from);
    }

    static bool panelsEnabled() {
        FrmGame& g = frmGame;
        return g.picScreen.enabled() && g.picPlayer.enabled() && g.picInv.enabled() && g.picBar1.enabled() &&
               g.picBar2.enabled();
    }
    // True only when all five panels are off, so it and panelsEnabled can both be false.
    static bool panelsDisabled() {
        FrmGame& g = frmGame;
        return !g.picScreen.enabled() && !g.picPlayer.enabled() && !g.picInv.enabled() && !g.picBar1.enabled() &&
               !g.picBar2.enabled();
    }
};

bool has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// A sound is loaded under a temporary file name built around its sample name, so the check matches
// on channel prefix plus a substring.
bool loads(const std::vector<std::string>& calls, int channel, const std::string& file) {
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) {
        return c.rfind("loadChannel(" + std::to_string(channel) + ",", 0) == 0 && c.find(file) != std::string::npos;
    });
}

TEST_F(EffectTest, SoundEffectsPlayOnTheirChannelWithTheirVolumeAndPan) {
    std::vector<std::string> calls = effect(5, "#%GONG.WAV");
    EXPECT_TRUE(loads(calls, 4, "F_QF9GONG.WAV.TMP"));
    EXPECT_TRUE(has(calls, "playChannel(4,1)"));  // repeating

    // Without "#" or "@" the sound goes to channel 3, and setPan must come after setVolume.
    calls = effect(4, "^-1000!05000GONG.WAV");
    EXPECT_TRUE(loads(calls, 3, "F_QF9GONG.WAV.TMP"));
    EXPECT_TRUE(has(calls, "playChannel(3,0)"));
    const auto volume = std::find(calls.begin(), calls.end(), "setVolume(3,-1000)");
    ASSERT_NE(volume, calls.end());
    EXPECT_NE(std::find(volume, calls.end(), "setPan(3,5000)"), calls.end());

    // "$": random volume and pan, the volume then replaced by "^".
    ScopedRandomSource random(std::make_unique<FixedRandomSource>(std::vector{0.5, 0.25}));
    // The fixed source yields 0.5 then 0.25, which "$" turns into volume -1500 and pan -2000 on
    // channel 1; the "^-0500" flag then sets -500 as the very last call.
    calls = effect(6, "@$^-0500GONG.WAV");
    EXPECT_TRUE(loads(calls, 1, "F_QF9GONG.WAV.TMP"));
    EXPECT_TRUE(has(calls, "setVolume(1,-1500)"));  // -Int(0.5 x 3000)
    EXPECT_TRUE(has(calls, "setPan(1,-2000)"));     // Int(0.25 x 8000) - 4000
    EXPECT_EQ(calls.back(), "setVolume(1,-500)");

    // A volume outside -10000..0 leaves the channel's volume alone.
    calls = effect(5, "^01000GONG.WAV");
    // Volume 1000 lies outside -10000..0, so no setVolume reaches channel 3 at all.
    EXPECT_FALSE(std::any_of(calls.begin(), calls.end(),
                             [](const std::string& c) { return c.rfind("setVolume(3,", 0) == 0; }));
}

TEST_F(EffectTest, Effects0And7OnlyLogTheirLine) {
    // Effects 0 and 7 make no sound calls; each only writes its log line once.
    for (const std::uint8_t number : {0, 7}) {
        EXPECT_TRUE(effect(number, "GONG.WAV").empty());
        EXPECT_EQ(logged("EffectObject:", "Raising Effect of Object 'Kist' using Effect " + std::to_string(number)),
                  1);
    }
}

TEST_F(EffectTest, AMusicEffectChangesTheMusic) {
    registerSound("BOS.WAV");
    // The music effect takes a name without extension, stores it in MusicName and loads its WAV on
    // channel 0.
    const std::vector<std::string> calls = effect(8, "#BOS");
    EXPECT_EQ(MusicName, "BOS");
    EXPECT_TRUE(loads(calls, 0, "F_QF9BOS.WAV.TMP"));
}

TEST_F(EffectTest, AVolumeFlagWithoutItsFiveCharactersIsFatal) {
    // The short volume flag ends the game with exit code 1, and the report names EffectObject as
    // the source.
    EXPECT_EQ(exitCodeOf([this] { effect(5, "^-10"); }), 1);
    EXPECT_EQ(reportedSource(), "proQuillory:EffectObject");
}

TEST_F(EffectTest, ASpokenLineDisablesThePanelsUntilItsLengthHasPassed) {
    const std::vector<std::string> calls = effect(2, "hallo");
    const std::int64_t start = ui->now();
    // The music down first, the line on channel 3 at volume -1.
    const auto down = std::find(calls.begin(), calls.end(), "setVolume(0,-600)");
    ASSERT_NE(down, calls.end());
    // The music is lowered from -600 to -1000 before the line loads; searching from here proves
    // that order.
    const auto lower = std::find(down, calls.end(), "setVolume(0,-1000)");
    ASSERT_NE(lower, calls.end());
    EXPECT_TRUE(loads({lower, calls.end()}, 3, "F_QF9HALLO.TMP"));
    EXPECT_TRUE(has(calls, "setVolume(3,-1)"));
    EXPECT_TRUE(panelsDisabled());
    // While the line plays the cursor is 11, the player animation 4 and StandAfterWalk 0; all are
    // checked again after it ends.
    EXPECT_EQ(GetMouseCursor(), 11);
    EXPECT_EQ(PlayerAnimType, 4);
    EXPECT_EQ(StandAfterWalk, 0);

    // Taken before waiting, so the calls examined afterwards are only those of the recovery.
    const std::size_t from = sound->calls.size();
    while (frmGame.tmrSpeech.enabled() && ui->now() - start < 5000) ui->advance(1);
    // The line and its tail of 80 ms; then the music's own 80 ms step up.
    EXPECT_EQ(ui->now() - start, 1200 + 80 + 80);
    EXPECT_TRUE(panelsEnabled());
    EXPECT_EQ(PlayerAnimType, 2);
    EXPECT_EQ(GetMouseCursor(), 1);
    const std::vector<std::string> after = soundCalls(from);
    const auto up = std::find(after.begin(), after.end(), "setVolume(0,-600)");
    ASSERT_NE(up, after.end());
    EXPECT_NE(std::find(up, after.end(), "setVolume(0,-200)"), after.end());
}

TEST_F(EffectTest, AnUnknownSpeechIsASilentLineOfASecond) {
    frmGame.tmrMSecs.setEnabled(false);
    // ONBEKEND is not registered, so nothing loads on channel 3 and the timer runs 1080 ms: one
    // second plus the 80 ms tail.
    const std::vector<std::string> calls = effect(3, "ONBEKEND");
    EXPECT_FALSE(std::any_of(calls.begin(), calls.end(),
                             [](const std::string& c) { return c.rfind("loadChannel(3,", 0) == 0; }));
    EXPECT_EQ(frmGame.tmrSpeech.interval(), 1080);
    EXPECT_TRUE(panelsDisabled());
    EXPECT_EQ(PlayerAnimType, 4);
}

TEST_F(EffectTest, LinesSaidOverEachOtherLeaveThePanelsAsTheyWereBeforeTheFirst) {
    frmGame.picBar2.setEnabled(false);  // one panel already off before any line
    Say("HALLO");
    ui->advance(300);
    Say("HALLO");  // before the first has ended
    EXPECT_TRUE(panelsDisabled());
    // The second line began 300 ms in, so 1200 ms plus its 80 ms tail end at 1580; 1600 ms is past
    // that.
    ui->advance(1300);
    EXPECT_FALSE(frmGame.tmrSpeech.enabled());
    FrmGame& g = frmGame;
    EXPECT_TRUE(g.picScreen.enabled() && g.picPlayer.enabled() && g.picInv.enabled() && g.picBar1.enabled());
    // The second Say saw the panels already off, yet picBar2 stays off and the rest come back, so
    // the restore follows the state saved before the first line.
    EXPECT_FALSE(g.picBar2.enabled());
}

TEST_F(EffectTest, TheInfoLineFadesOutTakesTheNewTextAndFadesIn) {
    // With tmrMSecs stopped, only tick() drives the fade, one step per call.
    frmGame.tmrMSecs.setEnabled(false);
    ui::Label& line = frmGame.lblText;
    SetInfoText("Lamp");
    tick(3);  // whatever was shown has faded out
    EXPECT_EQ(line.caption(), "Lamp");
    EXPECT_EQ(InfoFadeIn, 1);
    tick(3);
    EXPECT_EQ(InfoBrightness, 250);
    EXPECT_EQ(line.foreColor(), gameColor(250, 250, 250));

    // The same text again fades out to black and in again.
    SetInfoText("Lamp");
    std::vector<int> levels;
    for (int i = 0; i < 6; ++i) {
        tick();
        levels.push_back(InfoBrightness);
    }
    EXPECT_EQ(levels, (std::vector<int>{150, 50, 0, 100, 200, 250}));
    EXPECT_EQ(line.caption(), "Lamp");

    // An empty text fades the line out and leaves it empty.
    SetInfoText("");
    // An empty text fades out over three ticks and sets no fade-in, leaving the caption blank.
    tick(3);
    EXPECT_EQ(line.caption(), "");
    EXPECT_EQ(InfoFadeIn, 0);
}

}  // namespace
}  // namespace qf
