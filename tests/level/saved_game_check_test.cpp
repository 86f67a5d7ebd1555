// The saved game's table of domains against the records' field lists: every
// field of record 1, of the screens and of the objects has one entry, and an
// entry says in words whether it takes any value or what its rules hold.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "level/formats/object_source.h"
#include "level/formats/saved_game_format.h"
#include "level/formats/screen_source.h"
#include "level/saved_game_check.h"
#include "tests/support/error_helpers.h"
#include "tests/support/level_folder.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

template <class Record>
std::map<std::string, int> entriesPerField(SavedRecord kind) {
    std::map<std::string, int> entries;
    Record record{};
    fields([&](std::string_view name, const auto&) { entries[std::string(name)] = 0; }, record);
    for (const SavedFieldDomain& domain : savedFieldDomains()) {
        if (domain.record == kind) ++entries[std::string(domain.field)];
    }
    return entries;
}

TEST(SavedFieldDomains, EveryFieldOfTheRecordsHasOneEntry) {
    const auto expectOneEach = [](const std::map<std::string, int>& entries) {
        for (const auto& [field, count] : entries) EXPECT_EQ(count, 1) << field;
    };
    expectOneEach(entriesPerField<SaveGlobalRecord>(SavedRecord::Global));
    expectOneEach(entriesPerField<ScreenSource>(SavedRecord::Screen));
    expectOneEach(entriesPerField<ObjectSource>(SavedRecord::Object));
}

TEST(SavedFieldDomains, AnEntryWithoutRulesTakesAnyValueOnPurpose) {
    for (const SavedFieldDomain& domain : savedFieldDomains()) {
        const bool anyValue = domain.holds.rfind("any value: ", 0) == 0;
        const bool ruled = domain.byRecord != nullptr || domain.bySavedGame != nullptr || domain.byPart != nullptr;
        EXPECT_NE(anyValue, ruled) << domain.field << ": " << domain.holds;
    }
}

// A fault of the check itself (a rule that throws what no rule should)
// refuses the saved game as any refusal does, naming the file, rather than
// end the program.
TEST(SavedGameCheck, AFaultOfTheCheckRefusesTheSavedGame) {
    test::TempDir dir;
    const std::vector<std::uint8_t> bytes = test::LevelFolder::small().savedGame();
    dir.write("kapot.qfs", std::string(bytes.begin(), bytes.end()));
    const SavedFieldDomain throwing[] = {
        {SavedRecord::Global, "Magic", "a rule with a fault", [](const SavedFieldCheck&) {
             throw std::out_of_range("vector::_M_range_check");
         }}};
    const std::string problem = test::errorTextOf([&] { checkSavedGameFile(dir.path("kapot.qfs"), throwing); });
    EXPECT_NE(problem.find("kapot.qfs"), std::string::npos) << problem;
    EXPECT_NE(problem.find("the check failed: vector::_M_range_check"), std::string::npos) << problem;
}

// Without its part (the references a saved game holds, as the fuzz target
// checks them), the rules that ask an object's role read it from the saved
// game alone: the small part's own saved game passes, and a frame past the
// frames of an object in a slot of the saved screen is refused.
TEST(SavedGameCheck, WithoutItsPartTheSavedGameIsCheckedAlone) {
    SavedGame game = test::LevelFolder::small().savedGameRecords();
    EXPECT_EQ(test::errorTextOf([&] { (void)checkSavedGameReferences(game, "heel.qfs"); }), "");
    game.Objects[0].ImageNum = 5;
    const std::string problem = test::errorTextOf([&] { (void)checkSavedGameReferences(game, "kapot.qfs"); });
    EXPECT_NE(problem.find("object 0 ImageNum is 5, outside 0 to 1"), std::string::npos) << problem;
}

}  // namespace
}  // namespace qf
