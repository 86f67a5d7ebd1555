#include "platform/runtime/collection.h"

#include <gtest/gtest.h>

#include "tests/support/error_helpers.h"

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace qf {
namespace {

std::vector<std::string> itemsOf(const Collection<>& c) { return {c.begin(), c.end()}; }

using test::errorOf;

TEST(CollectionTest, OrderOfAddsBeforeAndAfter) {
    Collection<> c;
    c.add("b", "kb");
    c.add("d");
    c.addBefore("a", "ka", 1);        // front, by index
    c.addAfter("c", std::nullopt, "KB");  // behind a key, other case
    c.addAfter("e", "ke", 4);         // behind the last: appended
    EXPECT_EQ(itemsOf(c), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(c.count(), 5);
    EXPECT_EQ(c.item(3), "c");
    EXPECT_EQ(c.item("Ke"), "e");

    // Keys follow their items when positions shift.
    c.remove(1);
    c.remove("kE");
    EXPECT_EQ(itemsOf(c), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(c.item("KB"), "b");
    c.addBefore("x", "kx", "kb");
    EXPECT_EQ(c.item(1), "x");
    EXPECT_EQ(c.item("kb"), "b");
    EXPECT_TRUE(c.contains("KX"));
    EXPECT_FALSE(c.contains("ka"));
}

TEST(CollectionTest, KeysIgnoreCaseOfAccentedLetters) {
    Collection<int> c;
    c.add(1, "caf\xE9");
    EXPECT_EQ(c.item("CAF\xC9"), 1);
    EXPECT_EQ(errorOf([&] { c.add(2, "CAF\xC9"); }), kErrDuplicateKey);
}

TEST(CollectionTest, ErrorsLeaveTheCollectionUnchanged) {
    Collection<> c;
    c.add("Obj0", "cID1");
    c.add("Obj1", "cID2");
    const struct {
        const char* what;
        std::function<void()> statement;
        int error;
    } cases[] = {
        {"missing key", [&] { c.item("cID3"); }, kErrInvalidCall},
        {"index 0", [&] { c.item(0); }, kErrSubscript},
        {"index past end", [&] { c.item(3); }, kErrSubscript},
        {"negative index", [&] { c.item(-1); }, kErrSubscript},
        {"huge index", [&] { c.item(static_cast<unsigned long long>(-1)); }, kErrSubscript},
        {"duplicate key", [&] { c.add("Obj2", "CID1"); }, kErrDuplicateKey},
        {"remove missing key", [&] { c.remove("x"); }, kErrInvalidCall},
        {"remove past end", [&] { c.remove(3); }, kErrSubscript},
        {"before missing key", [&] { c.addBefore("z", "k", "nope"); }, kErrInvalidCall},
        {"after bad index", [&] { c.addAfter("z", "k", 0); }, kErrSubscript},
        {"duplicate key before", [&] { c.addBefore("z", "cid2", 1); }, kErrDuplicateKey},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(errorOf(t.statement), t.error) << t.what;
        EXPECT_EQ(itemsOf(c), (std::vector<std::string>{"Obj0", "Obj1"})) << t.what;
        EXPECT_EQ(c.item("cid2"), "Obj1") << t.what;
    }
}

TEST(CollectionTest, RemoveFirstUntilEmptyThenReuseKeys) {
    Collection<> c;
    for (int i = 0; i < 5; ++i) c.add("F_QF000!" + std::to_string(i) + ".TMP", "S" + std::to_string(i) + ".WAV");
    while (c.count() > 0) c.remove(1);
    EXPECT_TRUE(c.empty());
    c.add("again", "s0.wav");
    EXPECT_EQ(c.item("S0.WAV"), "again");
    c.clear();
    EXPECT_EQ(c.count(), 0);
    EXPECT_FALSE(c.contains("s0.wav"));
}

// The ways an item could be written through what a collection hands out.
template <class C>
concept WritableByPosition = requires(C& c, typename C::value_type v) { c.item(1) = v; };
template <class C>
concept WritableByKey = requires(C& c, typename C::value_type v) { c.item("k") = v; };
template <class C>
concept WritableFromTheFront = requires(C& c, typename C::value_type v) { *c.begin() = v; };
template <class C>
concept WritableFromTheBack = requires(C& c, typename C::value_type v) { *(c.end() - 1) = v; };

template <class C>
void expectReadOnly(const char* what) {
    EXPECT_FALSE(WritableByPosition<C>) << what;
    EXPECT_FALSE(WritableByKey<C>) << what;
    EXPECT_FALSE(WritableFromTheFront<C>) << what;
    EXPECT_FALSE(WritableFromTheBack<C>) << what;
}

// Items cannot be assigned, as in the classic runtime: nothing a collection
// hands out, by position, by key or in a loop, writes an item, so that a
// collection changes by adding and removing alone, and its state number
// with it. The items read back as they were added.
TEST(CollectionTest, ItemsAreReadOnly) {
    expectReadOnly<Collection<>>("texts");
    expectReadOnly<Collection<std::int32_t>>("numbers");
    Collection<int> c;
    c.add(1, "a");
    c.add(2);
    int sum = 0;
    for (const int& v : c) sum += v;
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(c.item("A"), 1);
    EXPECT_EQ(c.item(2), 2);
}

// What a caller keeps from a collection holds while its state number stays:
// reads keep the number, through a collection that is not const too; every
// change and both sides of a copy or a move get one that no state had
// before.
TEST(CollectionTest, StateNumberChangesWithTheCollectionAlone) {
    Collection<> c;
    c.add("Obj0", "cID1");
    c.add("Obj1", "cID2");
    const Collection<>& reading = c;
    const std::uint64_t first = c.stateNumber();
    EXPECT_EQ(reading.item(1), "Obj0");
    EXPECT_EQ(reading.item("CID2"), "Obj1");
    EXPECT_EQ(c.item(2), "Obj1");
    EXPECT_EQ(c.item("cid1"), "Obj0");
    EXPECT_EQ(*c.begin(), "Obj0");
    EXPECT_EQ(*(c.end() - 1), "Obj1");
    EXPECT_TRUE(c.contains("cid1"));
    EXPECT_EQ(itemsOf(c).size(), 2u);
    EXPECT_EQ(errorOf([&] { c.add("Obj2", "cID1"); }), kErrDuplicateKey);
    EXPECT_EQ(errorOf([&] { c.remove("cID9"); }), kErrInvalidCall);
    EXPECT_EQ(errorOf([&] { c.item(7); }), kErrSubscript);
    EXPECT_EQ(c.stateNumber(), first);

    std::set<std::uint64_t> seen{first};
    Collection<> other;
    seen.insert(other.stateNumber());
    const struct {
        const char* what;
        std::function<void()> change;
        const Collection<>* changed;
    } cases[] = {
        {"add", [&] { c.add("Obj2", "cID3"); }, &c},
        {"add before", [&] { c.addBefore("Obj3", std::nullopt, 1); }, &c},
        {"add after", [&] { c.addAfter("Obj4", "cID5", "cID3"); }, &c},
        {"remove", [&] { c.remove(1); }, &c},
        {"copied into", [&] { other = c; }, &other},
        {"moved from", [&] { Collection<> taken = std::move(other); }, &other},
        {"moved into", [&] { other = std::move(c); }, &other},
        {"left by a move", [&] {}, &c},
        {"cleared", [&] { c.clear(); }, &c},
    };
    for (const auto& k : cases) {
        k.change();
        EXPECT_TRUE(seen.insert(k.changed->stateNumber()).second) << k.what;
    }
}

}  // namespace
}  // namespace qf
