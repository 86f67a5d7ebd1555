// The credits roller, started by the title's "Credits": its timing and
// layout on the sample game's credits list (entries with and without a
// header), Space and Esc during the roll, and on hand-made lists the
// geometry of a four-item entry and of one without items, lists without
// entries, lists beyond the roller's tables and a hold across midnight.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "core/frm_back.h"
#include "core/log.h"
#include "core/mouse_cursor.h"
#include "level/formats/credits_list_format.h"
#include "menus/frm_credits.h"
#include "menus/frm_title.h"
#include "platform/gfx/surface.h"
#include "platform/runtime/conversions.h"
#include "platform/package/package_writer.h"
#include "platform/ui/clock.h"
#include "platform/ui/input.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/error_helpers.h"
#include "tests/support/game_folder.h"

namespace qf {
namespace {

using Strings = std::vector<std::string>;
using Point = test::MenuTest::Point;

constexpr Point kCreditsButton{130, 504};

// A step of a slide: its 10 ms sleep and the yield before it, which costs
// the virtual clock 1 ms.
constexpr std::int64_t kStepMs = kCreditsStepSleepMs + 1;

class CreditsTest : public test::MenuTest {
protected:
    // The moments the roller moved on to another entry, and the entry.
    struct Change {
        std::int64_t at;
        std::int32_t entry;
    };
    std::vector<Change> changes;
    std::int32_t lastEntry = 0;
    std::int64_t escAt = -1;

    // Follows CreditsIndex every millisecond while the roller is loaded;
    // `atChange(entry, time)` may schedule what is to happen during that
    // entry.
    std::function<void(std::int32_t, std::int64_t)> atChange;
    void follow() {
        if (!frmCredits.isLoaded()) return;
        if (frmCredits.CreditsIndex != lastEntry) {
            lastEntry = frmCredits.CreditsIndex;
            changes.push_back({ui->now(), lastEntry});
            if (atChange) atChange(lastEntry, ui->now());
        }
        ui->after(1, [this] { follow(); });
    }

    // "Credits" on the title's menu.
    void rollFromTitle() {
        click({400, 300});
        click(kCreditsButton);
        ASSERT_TRUE(frmCredits.visible());
        ui->after(1, [this] { follow(); });
    }

    // Lets the roller run until `done` holds, for at most two minutes.
    template <class Done>
    void runUntil(Done done) {
        for (int i = 0; i < 120 && !done(); ++i) ui->advance(1000);
        ASSERT_TRUE(done()) << "the roller did not get there in two minutes";
    }

    // How long the entries took that began and ended while followed.
    std::vector<std::int64_t> durations() const {
        std::vector<std::int64_t> out;
        for (std::size_t i = 1; i < changes.size(); ++i) out.push_back(changes[i].at - changes[i - 1].at);
        return out;
    }

    // Whether the screen shows `picture` with its top-left corner at (x, y).
    static bool shows(const Surface& screen, const ui::Picture& picture, int x, int y) {
        for (int py = 0; py < picture->height(); ++py) {
            for (int px = 0; px < picture->width(); ++px) {
                if (screen.pixel(x + px, y + py) != picture->pixel(px, py)) return false;
            }
        }
        return true;
    }
    // The same for one half of an item picture (0 upper, 1 lower).
    static bool showsHalf(const Surface& screen, const ui::Picture& item, int half, int x, int y) {
        const int h = item->height() / 2;
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < item->width(); ++px) {
                if (screen.pixel(x + px, y + py) != item->pixel(px, half * h + py)) return false;
            }
        }
        return true;
    }
    static bool allBlack(const Surface& screen) {
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                if (screen.pixel(x, y) != 0) return false;
            }
        }
        return true;
    }

    // Writes a credits list and its pictures into the game folder: plain
    // headers of 500 x 50 and items of 700 x 50, each of its own colour.
    struct Entry {
        bool header;
        int items;
    };
    void writeList(const std::vector<Entry>& entries) {
        std::vector<CreditsEntrySource> list;
        std::vector<PackageMember> pictures;
        std::uint32_t colour = 0x203040;
        int number = 0;
        const auto picture = [&](int width) {
            const std::string name = "P" + std::to_string(++number) + ".BMP";
            pictures.push_back({name, test::plainBitmap(width, 50, colour += 0x081008)});
            return name;
        };
        for (const Entry& e : entries) {
            CreditsEntrySource source;
            if (e.header) source.HeaderName = picture(500);
            source.ItemCount = static_cast<std::uint8_t>(e.items);
            for (int k = 0; k < e.items; ++k) source.ItemNames[static_cast<std::size_t>(k)] = picture(700);
            list.push_back(source);
        }
        writeListBytes(encodeCreditsList(list));
        if (!pictures.empty()) {
            writePackage(dir.path("game/DATA/CRDSLSTB.GRP"), dir.path("game/DATA/CRDSLSTB.DAT"), pictures);
        }
    }
    void writeListBytes(const std::vector<std::uint8_t>& bytes) {
        dir.write("game/DATA/CRDSLIST.DAT", std::string(bytes.begin(), bytes.end()));
    }
};

// On the sample game: "Quillory Fable" (1 item), "Verhaal" (2), "Tekeningen"
// (3), an entry of 2 items without a header, "Muziek en geluid" (2),
// "Programmering" (2), "Met dank aan" (2).
class SampleCreditsTest : public CreditsTest {
protected:
    void SetUp() override {
        if (!installSample()) GTEST_SKIP() << "no sample game in $QF_BINARY_DIR/game";
        ASSERT_EQ(startInstalled(), test::kStillRunning);
    }
};

TEST_F(SampleCreditsTest, EachEntrySlidesInHoldsAndSlidesOutInItsTime) {
    Surface tekeningen;  // entry 2 during its hold
    Surface withoutHeader;  // entry 3 during its hold
    atChange = [&](std::int32_t entry, std::int64_t) {
        // Entry 2: 66 steps of its header, 51 of its items, then 3.5 s held.
        if (entry == 2) ui->after((66 + 51) * kStepMs + 1500, [&] { tekeningen = ui->screen(); });
        // Entry 3 brings no header: 51 steps of its items, then 3 s held.
        if (entry == 3) ui->after(51 * kStepMs + 1500, [&] { withoutHeader = ui->screen(); });
        // Space during entry 4's hold ends it 0.5 s in; during entry 5's
        // items it does nothing.
        if (entry == 4) ui->after((74 + 51) * kStepMs + 500, [&] { ui->postKey(ui::key::kSpace); });
        if (entry == 5) ui->after(74 * kStepMs + 100, [&] { ui->postKey(ui::key::kSpace); });
    };
    const std::size_t at = logSize();
    rollFromTitle();
    EXPECT_TRUE(contains(logLines(), FormatLogLine("Menu:", "User clicked Credits")));
    const Strings samples = samplesPlayed(at);
    ASSERT_GE(samples.size(), 2U);
    EXPECT_EQ(Strings(samples.end() - 2, samples.end()), (Strings{"BUTTON1.WAV", "COMPLETE.WAV"}));
    // The credits music repeats: the last start of channel 0 loops.
    const auto lastStart = std::find_if(sound->calls.rbegin(), sound->calls.rend(),
                                        [](const std::string& c) { return c.rfind("playChannel(0,", 0) == 0; });
    ASSERT_NE(lastStart, sound->calls.rend());
    EXPECT_EQ(*lastStart, "playChannel(0,1)");
    EXPECT_FALSE(frmBack.enabled());
    EXPECT_FALSE(frmTitle.visible());
    EXPECT_EQ(GetMouseCursor(), 0);
    ASSERT_EQ(frmCredits.CreditsEntryCount, 7);

    // Twice round the list, so that every entry is timed from its start.
    runUntil([&] { return changes.size() >= 9; });

    ASSERT_GE(changes.size(), 9U);
    EXPECT_EQ(changes[0].entry, 1);
    EXPECT_EQ(changes[6].entry, 0);  // the list starts over
    const std::vector<std::int64_t> took = durations();
    // Steps of the header in, the items in and out, and the header out;
    // then the hold of 2 s and half a second an item.
    const std::int64_t expected[] = {
        (74 + 51 + 51 + 74) * kStepMs + 3000,  // 1 "Verhaal"
        (66 + 51 + 51) * kStepMs + 3500,       // 2 "Tekeningen": its header stays
        (51 + 51 + 66) * kStepMs + 3000,       // 3 takes entry 2's header out from y 145
        (74 + 51 + 51 + 74) * kStepMs + 500,   // 4 Space 0.5 s into the hold
        (74 + 51 + 51 + 74) * kStepMs + 3000,  // 5 Space outside the hold
        (74 + 51 + 51 + 74) * kStepMs + 3000,  // 6 the last: its header goes
        (82 + 51 + 51 + 82) * kStepMs + 2500,  // 0 "Quillory Fable"
        (74 + 51 + 51 + 74) * kStepMs + 3000,  // 1 again
    };
    ASSERT_GE(took.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(took[i], expected[i], 2) << "entry " << changes[i].entry;
    }

    // Entry 2 ("Tekeningen", 3 items): ItemsTop 225, the header at rest at
    // y 145 (exactly ItemsTop - 80), the halves at x 50.
    const CreditsEntry& e2 = frmCredits.CreditsEntries[2];
    ASSERT_EQ(tekeningen.width(), 800);
    EXPECT_TRUE(shows(tekeningen, e2.Header, 150, 145));
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(showsHalf(tekeningen, e2.Items[static_cast<std::size_t>(k)], 0, 50, 225 + 50 * k)) << k;
        EXPECT_TRUE(showsHalf(tekeningen, e2.Items[static_cast<std::size_t>(k)], 1, 50, 250 + 50 * k)) << k;
    }
    // Entry 3 keeps entry 2's header where it was; its own 2 items stand
    // from y 250.
    const CreditsEntry& e3 = frmCredits.CreditsEntries[3];
    ASSERT_EQ(withoutHeader.width(), 800);
    EXPECT_FALSE(e3.Header);
    EXPECT_TRUE(shows(withoutHeader, e2.Header, 150, 145));
    for (int k = 0; k < 2; ++k) EXPECT_TRUE(shows(withoutHeader, e3.Items[static_cast<std::size_t>(k)], 50, 250 + 50 * k));
}

TEST_F(SampleCreditsTest, EscFadesTheMusicOutAndShowsTheTitle) {
    atChange = [&](std::int32_t entry, std::int64_t) {
        if (entry == 2) {
            ui->after(30 * kStepMs, [&] {
                escAt = ui->now();
                ui->postKey(ui::key::kEscape);
            });
        }
    };
    rollFromTitle();
    runUntil([&] { return escAt >= 0 && !frmCredits.isLoaded(); });
    const std::size_t fadeStart = [&] {
        for (std::size_t i = sound->calls.size(); i-- > 0;) {
            if (sound->calls[i] == "setVolume(0,0)") return i;
        }
        return std::size_t{0};
    }();
    ASSERT_GT(fadeStart, 0U);
    // From volume 0 to -4000 in steps of 100, then the channel stops.
    EXPECT_EQ(sound->calls[fadeStart + 40], "setVolume(0,-4000)");
    EXPECT_EQ(sound->calls[fadeStart + 41], "stopChannel(0)");
    EXPECT_TRUE(frmTitle.visible());
    EXPECT_FALSE(frmCredits.tmrShowHeader.enabled());
    EXPECT_EQ(frmCredits.StopCredits, kTrue);
    // The entry that ran when Esc came stopped at its next step: it moved
    // on to no other entry.
    EXPECT_EQ(changes.back().entry, 2);
    EXPECT_EQ(frmCredits.CreditsIndex, 2);
    EXPECT_TRUE(contains(logLines(), FormatLogLine("ShowTitleScreen:", "Showing Title...")));
}

class HandMadeCreditsTest : public CreditsTest {
protected:
    void start() { ASSERT_EQ(startEngine(), test::kStillRunning); }
};

TEST_F(HandMadeCreditsTest, FourItemsAndNoItemsStandWhereTheirCountsPutThem) {
    install();
    writeList({{true, 4}, {true, 0}});
    Surface held;
    atChange = [&](std::int32_t entry, std::int64_t) {
        // Entry 0 comes round again: 57 steps of its header, 51 of its items.
        if (entry == 0) ui->after((57 + 51) * kStepMs + 2000, [&] { held = ui->screen(); });
    };
    ASSERT_EQ(startInstalled(), test::kStillRunning);
    rollFromTitle();
    runUntil([&] { return changes.size() >= 3; });
    const std::vector<std::int64_t> took = durations();
    // Entry 1 has no items: its header comes down to 218 and goes up from
    // 220, its item steps paint nothing, and it holds 2 s.
    EXPECT_NEAR(took[0], (91 + 51 + 51 + 91) * kStepMs + 2000, 2);
    // Entry 0: ItemsTop 200, the header from 120 (resting at 118) and a
    // hold of 4 s.
    runUntil([&] { return held.width() != 0; });
    const CreditsEntry& e0 = frmCredits.CreditsEntries[0];
    EXPECT_TRUE(shows(held, e0.Header, 150, 118));
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(showsHalf(held, e0.Items[static_cast<std::size_t>(k)], 0, 50, 200 + 50 * k)) << k;
        EXPECT_TRUE(showsHalf(held, e0.Items[static_cast<std::size_t>(k)], 1, 50, 225 + 50 * k)) << k;
    }
    runUntil([&] { return changes.size() >= 4; });
    EXPECT_NEAR(durations()[1], (57 + 51 + 51 + 57) * kStepMs + 4000, 2);
}

TEST_F(HandMadeCreditsTest, AHoldAcrossMidnightLastsItsTime) {
    install();
    writeList({{true, 0}, {true, 4}});
    ASSERT_EQ(startInstalled(), test::kStillRunning);
    // When entry 1 begins, the clock's day is made to end 2 s into its
    // hold (after 57 steps of its header and 51 of its items).
    bool dayTurned = false;
    atChange = [&](std::int32_t entry, std::int64_t now) {
        if (entry != 1 || dayTurned) return;
        const std::int64_t midnightAt = now + (57 + 51) * kStepMs + 2000;
        const std::int64_t secondsOfDay = 86400 - midnightAt / 1000;
        std::tm start{};
        start.tm_year = 99;
        start.tm_mon = 11;
        start.tm_mday = 31;
        start.tm_hour = static_cast<int>(secondsOfDay / 3600);
        start.tm_min = static_cast<int>(secondsOfDay % 3600 / 60);
        start.tm_sec = static_cast<int>(secondsOfDay % 60);
        dynamic_cast<ui::VirtualClock&>(ui::app().clock()).setStartTime(start);
        dayTurned = true;
    };
    rollFromTitle();
    runUntil([&] { return changes.size() >= 2; });
    ASSERT_TRUE(dayTurned);
    EXPECT_EQ(ui::app().clock().localTime().tm_mday, 1);  // the new day has begun
    EXPECT_NEAR(durations()[0], (57 + 51 + 51 + 57) * kStepMs + 4000, 2);
}

// A list without entries: none at all, a count of 0 and one below 0.
struct EmptyList {
    const char* what;
    std::vector<std::uint8_t> bytes;  // none: no list file
};
void PrintTo(const EmptyList& l, std::ostream* out) { *out << l.what; }

class EmptyCreditsTest : public HandMadeCreditsTest, public ::testing::WithParamInterface<EmptyList> {};

TEST_P(EmptyCreditsTest, ShowsNothingUntilEsc) {
    install();
    if (!GetParam().bytes.empty()) writeListBytes(GetParam().bytes);
    ASSERT_EQ(startInstalled(), test::kStillRunning);
    rollFromTitle();
    ui->advance(2000);
    EXPECT_EQ(frmCredits.CreditsEntryCount, 0);
    EXPECT_FALSE(frmCredits.tmrShowHeader.enabled());
    EXPECT_EQ(frmCredits.CreditsIndex, 0);
    EXPECT_TRUE(allBlack(ui->screen()));
    ui->pressKey(ui::key::kEscape);
    EXPECT_TRUE(frmTitle.visible());
    EXPECT_FALSE(frmCredits.isLoaded());
    // A missing list is not made.
    EXPECT_EQ(dir.exists("game/DATA/CRDSLIST.DAT"), !GetParam().bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(Lists, EmptyCreditsTest,
                         ::testing::Values(EmptyList{"NoList", {}}, EmptyList{"NoEntries", encodeCreditsList({})},
                                           EmptyList{"MinusThreeEntries", {0xFD, 0xFF, 0xFF, 0xFF}}),
                         [](const ::testing::TestParamInfo<EmptyList>& p) { return std::string(p.param.what); });

TEST_F(HandMadeCreditsTest, CountsBeyondTheRollersTablesAreRefusedWhenItLoads) {
    start();
    const std::vector<std::uint8_t> tooMany = encodeCreditsList(std::vector<CreditsEntrySource>(51));
    std::vector<std::uint8_t> bytes = tooMany;
    bytes[0] = 52;
    bytes.resize(bytes.size() + kCreditsRecordLength);
    writeListBytes(bytes);
    // The report names the count's place, as every list file's does.
    const std::string count = test::errorTextOf([] { frmCredits.load(); });
    EXPECT_EQ(count.substr(0, 2), "9 ");
    EXPECT_NE(count.find("CRDSLIST.DAT: record 1: the entry count is 52, outside 0 to 51"), std::string::npos)
        << count;

    frmCredits.unload();
    CreditsEntrySource wide;
    wide.ItemCount = 10;
    bytes = encodeCreditsList({wide});
    bytes[kCreditsRecordLength + 100] = 11;
    writeListBytes(bytes);
    const std::string error = test::errorTextOf([] { frmCredits.load(); });
    EXPECT_EQ(error.substr(0, 2), "9 ");
    EXPECT_NE(error.find("CRDSLIST.DAT"), std::string::npos) << error;
}

}  // namespace
}  // namespace qf
