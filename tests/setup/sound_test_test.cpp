// The sound test: "Test DirectSound" plays the program folder's two
// samples together on frmDSound's own library until "OK" or Esc; a test
// that cannot play ends with its message box and nothing sounding.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "setup/frm_dsound.h"
#include "setup/frm_setup.h"
#include "tests/setup/setup_fixture.h"

namespace qf {
namespace {

using setup::frmDSound;
using setup::frmSetup;
using Lines = std::vector<std::string>;

// Both message boxes carry this title, and expectBothBoxes checks it on each.
const std::string kSoundTitle = "DirectSound Test";
const std::string kSoundFirstText =
    "Nu zal DirectSound getest worden met muziek en een stem tegelijk. Om de test te stoppen klikt u op OK.";
const std::string kSoundLastText =
    std::string("Als u geen muziek, geluid of geen van beiden hoorde, dan werkt DirectSound niet goed.") + '\n' +
    "Zorg in dat geval ervoor dat u de laatste versie van DirectX heeft en de juiste drivers voor uw geluidskaart.";

// The fixture adds the call log that a RecordingSoundLibrary must show once both samples play, and
// the two message boxes that each sound test ends with.
class SoundTest : public test::SetupTest {
protected:
    // Joins with a backslash, as the path appears in the logged loadChannel text.
    std::string sample(const char* name) const { return dir.path("game") + "\\" + name; }
    // The order matters: channel 0 is loaded, lowered to -800 and played before channel 5 is
    // loaded. The failure cases cut this list at a count.
    Lines startCalls() const {
        return {"devices()",
                "initialize(Recording sound device,3)",
                "loadChannel(0,1000,128," + sample("DSTEST1.WAV") + ")",
                "setVolume(0,-800)",
                "playChannel(0,1)",
                "loadChannel(5,700,128," + sample("DSTEST2.WAV") + ")",
                "playChannel(5,1)"};
    }
    void expectBothBoxes() {
        // An ASSERT failure returns from this helper only, but it keeps index 1 from being read
        // when fewer boxes exist.
        ASSERT_EQ(h().messageBoxes().size(), 2U);
        EXPECT_EQ(h().messageBoxes()[0].title, kSoundTitle);
        EXPECT_EQ(h().messageBoxes()[0].text, kSoundFirstText);
        EXPECT_EQ(h().messageBoxes()[0].style, 64);
        EXPECT_EQ(h().messageBoxes()[1].title, kSoundTitle);
        EXPECT_EQ(h().messageBoxes()[1].text, kSoundLastText);
        EXPECT_EQ(h().messageBoxes()[1].style, 48);
    }
};

// Each way of stopping gets a fresh run and a new recording library. The callback at 5000 ms
// checks the window while both channels play, then posts the stop.
TEST_F(SoundTest, BothSamplesRepeatTogetherUntilOkEnterOrEsc) {
    const std::function<void()> stops[] = {
        [this] { postClickOn(frmDSound.cmdOK); },
        [this] { h().postKey(ui::key::kEscape); },
        [this] { h().postKey(ui::key::kReturn); },
    };
    for (const auto& stop : stops) {
        freshRun();
        // A new library on each pass restarts its call log, so a use_count of 1 at the end means
        // only this test still holds it.
        sound = std::make_shared<test::RecordingSoundLibrary>();
        start();
        bool checked = false;
        // This runs inside the modal loop that clickOn enters, and checked proves it ran before
        // clickOn returned.
        h().after(5000, [&] {
            EXPECT_TRUE(frmDSound.isModal());
            EXPECT_EQ(frmDSound.owner(), &frmSetup);
            EXPECT_EQ(sound->calls, startCalls());
            EXPECT_TRUE(sound->isPlaying(0));
            EXPECT_TRUE(sound->isPlaying(5));
            checked = true;
            stop();
        });
        clickOn(frmSetup.cmdDSound);
        EXPECT_TRUE(checked);
        Lines expected = startCalls();
        // Whichever way is used to stop, terminate follows the start calls exactly once.
        expected.push_back("terminate()");
        EXPECT_EQ(sound->calls, expected);
        EXPECT_FALSE(sound->isPlaying(0));
        EXPECT_FALSE(sound->isPlaying(5));
        EXPECT_EQ(sound.use_count(), 1) << "the window still holds its library";
        EXPECT_FALSE(frmDSound.isLoaded());
        expectBothBoxes();
    }
}

// Each case breaks one step; callsBeforeTheEnd is how many startCalls() entries come before
// "terminate()". For "the second sample missing" it is 5: devices, initialize, load, volume and
// play for channel 0.
TEST_F(SoundTest, ATestThatCannotPlayEndsWithItsMessageAndNothingSounding) {
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::size_t callsBeforeTheEnd;  // of startCalls(), before "terminate()"
    } cases[] = {
        {"no sound device", [this] { sound->notice = "No sound device: sound is silent"; }, 2},
        {"the library cannot start",
         [this] { sound->failures.emplace("initialize", RuntimeError(kErrInvalidCall)); }, 2},
        {"the first sample missing", [this] { std::filesystem::remove(dir.path("game/DSTEST1.WAV")); }, 2},
        {"a sample the library refuses",
         [this] { sound->failures.emplace("loadChannel", RuntimeError(kErrInvalidCall)); }, 3},
        {"the second sample missing",
         [this] { std::filesystem::remove(dir.path("game/DSTEST2.WAV")); }, 5},
    };
    for (const auto& c : cases) {
        freshRun();
        sound = std::make_shared<test::RecordingSoundLibrary>();
        // Both samples are rewritten on each pass because earlier cases remove one. Their lengths,
        // 1000 and 700, match the numbers in startCalls' loadChannel lines.
        dir.write("game/DSTEST1.WAV", std::string(1000, 'm'));
        dir.write("game/DSTEST2.WAV", std::string(700, 'v'));
        c.arrange();
        start();
        // The virtual clock is read here so the check further down can show that no time passed
        // during the click.
        const std::int64_t begin = h().now();
        clickOn(frmSetup.cmdDSound);
        const Lines all = startCalls();
        // The count is cast to ptrdiff_t for iterator arithmetic; it takes that many leading
        // calls.
        Lines expected(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.callsBeforeTheEnd));
        expected.push_back("terminate()");
        EXPECT_EQ(sound->calls, expected) << c.what;
        EXPECT_FALSE(sound->isPlaying(0)) << c.what;
        EXPECT_FALSE(sound->isPlaying(5)) << c.what;
        EXPECT_EQ(sound.use_count(), 1) << c.what;
        // The window never waited for "OK".
        EXPECT_EQ(h().now(), begin) << c.what;
        EXPECT_FALSE(frmDSound.isLoaded()) << c.what;
        expectBothBoxes();
    }
}

TEST_F(SoundTest, TheRealLibraryWithoutAnAudibleDeviceEndsTheTestToo) {
    // The tests' sound driver is SDL's silent one.
    setup::SetSoundLibraryFactory(nullptr);
    start();
    clickOn(frmSetup.cmdDSound);
    expectBothBoxes();
    EXPECT_FALSE(frmDSound.isLoaded());
}

}  // namespace
}  // namespace qf
