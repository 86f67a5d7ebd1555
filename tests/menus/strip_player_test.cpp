#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/folders.h"
#include "core/frm_back.h"
#include "core/mouse_cursor.h"
#include "core/temp_files.h"
#include "level/level_tables.h"
#include "level/menu_services.h"
#include "menus/frm_strip.h"
#include "platform/ui/input.h"
#include "platform/ui/test_harness.h"
#include "tests/core/core_fixture.h"
#include "tests/support/game_folder.h"

namespace qf {
namespace {

// One text of a page: subtitle, voice and music names as the strip file
// holds them, and the subtitle's height.
struct Text {
    Text(std::string t, std::string v = "", std::string m = "", std::int32_t height = 20)
        : text(std::move(t)), voice(std::move(v)), music(std::move(m)), top(height) {}
    std::string text;
    std::string voice;
    std::string music;
    std::int32_t top;
};

// The strip player on hand-made strips, with the samples it names
// registered as extracted sounds and a recording sound library.
class StripPlayerTest : public test::CoreTest {
protected:
    std::unique_ptr<ui::UiHarness> ui;

    void SetUp() override {
        app.reset();
        ui = std::make_unique<ui::UiHarness>("QFEngine");
        prepare();
        frmBack.show();
        for (const char* name : {"SILENT.WAV", "VOICE1.WAV", "VOICE2.WAV", "TUNE1.WAV", "TUNE2.WAV"}) {
            const std::string temp = std::string("F_QF0") + name;
            const std::vector<std::uint8_t> wav = test::silentWav();
            dir.write("install/" + temp, std::string(wav.begin(), wav.end()));
            TempFileList.add(temp, name);
        }
        SpeechesConnections.clear();
        SpeechesConnections.add(3000, "VOICE1.WAV");
        CurrentStrip = {};
        CurrentStripCount = 0;
        frmStrip.MusicChannel = 0;
    }
    void TearDown() override {
        frmStrip.unload();
        frmBack.unload();
        ui.reset();
    }

    // Puts a page of one colour with these texts into CurrentStrip.
    void addPage(std::uint32_t colour, const std::vector<Text>& texts) {
        StripFrame& page = CurrentStrip[CurrentStripCount++];
        page.StripPicture = ui::makePicture(Surface(800, 600, colour));
        page.Texts = static_cast<std::int32_t>(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            page.TalkText[i] = texts[i].text;
            page.TalkVoice[i] = texts[i].voice;
            page.TalkMusic[i] = texts[i].music;
            page.TalkTop[i] = texts[i].top;
        }
    }

    // Plays the strip modally; gives each subtitle shown with the virtual
    // time at which it went up.
    struct Shown {
        std::string text;
        std::int64_t at;
    };
    std::vector<Shown> play() {
        std::vector<Shown> shown;
        const std::int64_t start = ui->now();
        watch(shown, start);
        ShowStripModal();
        return shown;
    }

    // Samples the subtitle every 10 ms while the strip plays.
    void watch(std::vector<Shown>& shown, std::int64_t start) {
        ui->after(10, [this, &shown, start] {
            if (!frmStrip.isLoaded()) return;
            const std::string caption = frmStrip.lblText.caption();
            if (shown.empty() || shown.back().text != caption) shown.push_back({caption, ui->now() - start});
            watch(shown, start);
        });
    }

    static std::vector<std::string> texts(const std::vector<Shown>& shown) {
        std::vector<std::string> out;
        for (const Shown& s : shown) out.push_back(s.text);
        return out;
    }

    // The recorded sound calls that match `prefix`, from `from` on.
    std::vector<std::string> soundCalls(const std::string& prefix, std::size_t from = 0) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < sound->calls.size(); ++i) {
            if (sound->calls[i].rfind(prefix, 0) == 0) out.push_back(sound->calls[i]);
        }
        return out;
    }
};

TEST_F(StripPlayerTest, ShowsEveryTextForItsVoicePlusSixHundredMilliseconds) {
    addPage(0x102030, {{"Eerste", "VOICE1.WAV", ""}, {"Tweede", "", ""}, {"Derde", "VOICE2.WAV", ""}});
    const std::vector<Shown> shown = play();
    ASSERT_EQ(texts(shown), (std::vector<std::string>{"Eerste", "Tweede", "Derde"}));
    // A voice of 3000 ms: 3600 ms; no voice and a voice of unknown length:
    // 2000 ms each.
    EXPECT_NEAR(shown[1].at - shown[0].at, 3600, 20);
    EXPECT_NEAR(shown[2].at - shown[1].at, 2000, 20);
    EXPECT_FALSE(frmStrip.isLoaded());
    EXPECT_EQ(GetMouseCursor(), 1);
    // The voices on channel 3; afterwards silence on channels 0, 3 and 4.
    const std::vector<std::string> played = soundCalls("loadChannel");
    ASSERT_EQ(played.size(), 5U);
    EXPECT_NE(played[0].find("loadChannel(3,"), std::string::npos);
    EXPECT_NE(played[0].find("F_QF0VOICE1.WAV"), std::string::npos);
    EXPECT_NE(played[1].find("F_QF0VOICE2.WAV"), std::string::npos);
    for (std::size_t i = 2; i < 5; ++i) EXPECT_NE(played[i].find("F_QF0SILENT.WAV"), std::string::npos);
}

TEST_F(StripPlayerTest, WalksThroughPagesAsTheirTextCountsSay) {
    // A first page without texts is skipped; a later one still shows its
    // text 0; a count above 30 plays 30 texts.
    addPage(0x000001, {});
    CurrentStrip[0].TalkText[0] = "overgeslagen";
    addPage(0x000002, {{"a"}, {"b"}});
    addPage(0x000003, {});
    CurrentStrip[2].TalkText[0] = "leeg";
    addPage(0x000004, {{"x"}});
    CurrentStrip[3].Texts = 31;
    for (int i = 1; i < kStripTextSlots; ++i) CurrentStrip[3].TalkText[static_cast<std::size_t>(i)] = std::to_string(i);
    const std::vector<std::string> shown = texts(play());
    ASSERT_EQ(shown.size(), 2U + 1U + 30U);
    EXPECT_EQ(shown[0], "a");
    EXPECT_EQ(shown[1], "b");
    EXPECT_EQ(shown[2], "leeg");
    EXPECT_EQ(shown[3], "x");
    EXPECT_EQ(shown.back(), "29");
}

TEST_F(StripPlayerTest, AStripWithoutPagesEndsAtOnce) {
    CurrentStrip[0].Texts = 2;
    CurrentStrip[0].TalkText[0] = "oud";
    const std::vector<Shown> shown = play();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(frmStrip.isLoaded());
}

TEST_F(StripPlayerTest, AClickOnTheSubtitleMovesOnAndEscSkipsTheRest) {
    addPage(0x102030, {{"een", "VOICE1.WAV"}, {"twee"}, {"drie"}, {"vier"}});
    std::vector<Shown> shown;
    watch(shown, ui->now());
    ui->after(300, [this] { ui->postClick(400, 570); });     // on the subtitle: at once
    ui->after(400, [this] { ui->postClick(400, 100); });     // on the picture: nothing
    ui->after(1000, [this] { ui->postKey(ui::key::kEscape); });
    ShowStripModal();
    ASSERT_EQ(texts(shown), (std::vector<std::string>{"een", "twee"}));
    EXPECT_NEAR(shown[1].at, 300, 20);
    EXPECT_FALSE(frmStrip.isLoaded());
    const std::vector<std::string> played = soundCalls("loadChannel");
    ASSERT_GE(played.size(), 3U);
    for (std::size_t i = played.size() - 3; i < played.size(); ++i) {
        EXPECT_NE(played[i].find("F_QF0SILENT.WAV"), std::string::npos);
    }
}

TEST_F(StripPlayerTest, CrossFadesTheMusicWhenItChanges) {
    // First music: no fade. The same music in other case and blanks:
    // nothing. Another music: 27 steps. No music: both channels stop.
    addPage(0x102030, {{"1", "", "TUNE1.WAV"}, {"2", "", " tune1.wav "}, {"3", "", "TUNE2.WAV"}, {"4", "", ""}});
    std::vector<std::size_t> marks;
    for (int at : {100, 2100, 4100, 6100}) {
        ui->after(at, [this, &marks] { marks.push_back(sound->calls.size()); });
    }
    play();
    ASSERT_EQ(marks.size(), 4U);

    // Text 1: TUNE1 on channel 1 (MusicChannel was 0) at -1200, channel 0
    // stopped.
    const std::vector<std::string> first(sound->calls.begin(), sound->calls.begin() + static_cast<long>(marks[0]));
    auto has = [](const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    };
    EXPECT_TRUE(has(first, "playChannel(1,1)"));
    EXPECT_TRUE(has(first, "setVolume(1,-3900)"));
    EXPECT_TRUE(has(first, "setVolume(1,-1200)"));
    EXPECT_TRUE(has(first, "stopChannel(0)"));
    // Text 2 changes nothing.
    for (std::size_t i = marks[0]; i < marks[1]; ++i) EXPECT_EQ(sound->calls[i].find("Channel(1"), std::string::npos);
    // Text 3: TUNE2 on channel 0, then 27 steps from -1200/-2800 to
    // -2760/-1240 and channel 1 stopped.
    const std::vector<std::string> fade(sound->calls.begin() + static_cast<long>(marks[1]),
                                        sound->calls.begin() + static_cast<long>(marks[2]));
    EXPECT_TRUE(has(fade, "playChannel(0,1)"));
    EXPECT_TRUE(has(fade, "setVolume(0,-3900)"));
    std::vector<std::string> steps;
    for (const std::string& c : fade) {
        if (c.rfind("setVolume(", 0) == 0 && c != "setVolume(0,-3900)") steps.push_back(c);
    }
    ASSERT_EQ(steps.size(), 54U);
    EXPECT_EQ(steps.front(), "setVolume(1,-1200)");
    EXPECT_EQ(steps[1], "setVolume(0,-2800)");
    EXPECT_EQ(steps[52], "setVolume(1,-2760)");
    EXPECT_EQ(steps[53], "setVolume(0,-1240)");
    EXPECT_EQ(fade.back(), "stopChannel(1)");
    // Text 4: no music stops both channels.
    const std::vector<std::string> last(sound->calls.begin() + static_cast<long>(marks[2]),
                                        sound->calls.begin() + static_cast<long>(marks[3]));
    EXPECT_TRUE(has(last, "stopChannel(0)"));
    EXPECT_TRUE(has(last, "stopChannel(1)"));
    // The next strip's first music starts opposite to the last one: channel 1.
    EXPECT_EQ(frmStrip.MusicChannel, 0);
}

TEST_F(StripPlayerTest, TheSubtitleGrowsUpwardsFromItsBottomEdge) {
    addPage(0x102030, {{"hoog", "", "", 40}});
    int top = 0, height = 0, shadowTop = 0;
    ui->after(100, [&] {
        top = static_cast<int>(frmStrip.lblText.top());
        height = static_cast<int>(frmStrip.lblText.height());
        shadowTop = static_cast<int>(frmStrip.lblBackText.top());
    });
    play();
    EXPECT_EQ(top, 538);
    EXPECT_EQ(height, 40);
    EXPECT_EQ(shadowTop, 540);
}

TEST_F(StripPlayerTest, ResizingOrShowingTheWindowAgainDoesNotRestartTheStrip) {
    addPage(0x102030, {{"een"}, {"twee"}, {"drie"}});
    std::vector<Shown> shown;
    watch(shown, ui->now());
    ui->after(2500, [] {
        frmStrip.setClientSize(640, 480);
        frmStrip.setClientSize(800, 600);
        frmStrip.hide();
        frmStrip.show();
    });
    frmStrip.show();
    ui->advance(10000);
    EXPECT_EQ(texts(shown), (std::vector<std::string>{"een", "twee", "drie"}));
    EXPECT_FALSE(frmStrip.isLoaded());
}

TEST_F(StripPlayerTest, AVoiceLengthBeyondTheTimersRangeIsBroughtIntoIt) {
    SpeechesConnections.add(2147483647, "VOICE2.WAV");
    addPage(0x102030, {{"lang", "VOICE2.WAV"}, {"kort"}});
    int interval = 0;
    ui->after(100, [&] { interval = frmStrip.tmrSpeech.interval(); });
    play();
    EXPECT_EQ(interval, 65535);
}

}  // namespace
}  // namespace qf
