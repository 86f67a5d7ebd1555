/*
 * Checks the text helpers: trimming fixed-width strings, cutting a "#" suffix, and reading the
 * number behind a three-letter collection prefix, with and without the error handler.
 */
#include "core/text_helpers.h"

#include <gtest/gtest.h>

#include "core/command_line.h"
#include "core/error_report.h"
#include "platform/runtime/conversions.h"
#include "tests/core/core_fixture.h"
#include "tests/support/error_helpers.h"

namespace qf {
namespace {

using namespace std::string_literals;

// Only the trailing run of blanks and NULs goes, in any mix. Leading blanks and inner NULs stay,
// so "A\0B  " gives "A\0B". The s literals keep the embedded NULs.
TEST(TrimFixedString, CutsTrailingBlanksAndNulsOnly) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"DOOR" + std::string(16, ' '), "DOOR"},
        {std::string(20, ' '), ""},
        {"", ""},
        {"  DOOR\0\0\0"s, "  DOOR"},
        {"A\0B  "s, "A\0B"s},
        {"A \0 \0"s, "A"},
        {"\0\0"s, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimFixedString(c.in), c.out) << '"' << c.in << '"';
}

// The part before the first "#" is trimmed of blanks on both sides, so "  Rode deur # 3 # 4" gives
// "Rode deur".
TEST(StripHashSuffix, TakesTheTrimmedTextBeforeTheFirstHash) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"Deur #2", "Deur"},
        {"#Deur", ""},
        {"  Deur  ", "Deur"},
        {"Deur#", "Deur"},
        {"  Rode deur # 3 # 4", "Rode deur"},
        {"\tDeur\t", "\tDeur\t"},  // only blanks are removed
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StripHashSuffix(c.in), c.out) << '"' << c.in << '"';
}

TEST(FilterCollectionItem, ReadsTheNumberBehindThePrefix) {
    SetCommandLine("-QFLOADER");
    EXPECT_EQ(FilterCollectionItem("Obj12"), 12);
    EXPECT_EQ(FilterCollectionItem("cID45"), 45);
    EXPECT_EQ(FilterCollectionItem("Idx0"), 0);
    EXPECT_EQ(FilterCollectionItem("Obj-3"), -3);
    // Plain digits or not, what follows the prefix converts as cLng has it.
    for (const char* item : {"Obj0", "Obj007", "cID123456789", "cID999999999", "cID1234567890", "cID2147483647",
                             "Obj 5", "Obj5 ", "Obj+5", "Obj5.5", "Obj6.5", "Obj1e3", "Obj&H1F", "Obj0012.0"}) {
        // The first three characters are dropped whatever they are, and the rest goes through
        // cLng, so each item must agree with cLng on its substring.
        EXPECT_EQ(FilterCollectionItem(item), cLng(std::string_view(item).substr(3))) << item;
    }
}

// With -NOERRHANDLE the cLng error comes through unchanged. Nothing or "X1" behind the prefix is a
// type mismatch, and eleven digits are an overflow.
TEST(FilterCollectionItem, WithoutHandlerTheConversionErrorReachesTheCaller) {
    SetCommandLine("-QFLOADER -NOERRHANDLE");
    EXPECT_EQ(test::errorOf([] { FilterCollectionItem("Obj"); }), kErrTypeMismatch);
    EXPECT_EQ(test::errorOf([] { FilterCollectionItem("ObjX1"); }), kErrTypeMismatch);
    EXPECT_EQ(test::errorOf([] { FilterCollectionItem("Obj99999999999"); }), kErrOverflow);
}

using FilterCollectionItemReport = test::CoreTest;

// With the handler on, the failure ends the program with exit code 1 after one message box that
// names the item and its error number.
TEST_F(FilterCollectionItemReport, AFailedConversionIsFatalWithItsOwnDescription) {
    prepare();
    EXPECT_EQ(exitCodeOf([] { FilterCollectionItem("Obj"); }), 1);
    ASSERT_EQ(app->messageBoxes().size(), 1U);
    EXPECT_EQ(app->messageBoxes()[0].text.rfind("Could not filter CollectionItem Obj !\n\nError:    \t\t13\n", 0), 0U)
        << app->messageBoxes()[0].text;
}

}  // namespace
}  // namespace qf
