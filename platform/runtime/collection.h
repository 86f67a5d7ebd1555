// The keyed collection of the classic runtime.
//
// An ordered list of items, numbered from 1, where each item may carry a
// key. Keys are unique and compare without regard to letter case
// (Windows-1252 letters, see ansi_case.h). Items are reached by position
// or by key:
//
//   Collection<> objects;
//   objects.add("Obj0", "cID17");
//   objects.item("CID17");          // "Obj0"
//   objects.item(1);                // "Obj0"
//   objects.addBefore("Obj1", std::nullopt, 1);   // no key, at the front
//   for (const std::string& item : objects) { ... }   // in order
//
// Items are read only, as in the classic runtime, whose collection items
// cannot be assigned: a collection changes by adding and removing alone.
//
// Errors: a key that is not present is 5, a position outside 1..count() is
// 9, adding a key that is present is 457. A failed call changes nothing.
//
// stateNumber() lets a caller keep what it worked out from a collection
// (an index looked up by key, say) for as long as the collection stays as
// it was.
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"

namespace qf {

// A position in a collection: a 1-based index or a key. Converts implicitly
// from whole numbers and from texts, so that item(3) and item("cID3") read
// as in the game's code.
class CollectionPosition {
public:
    template <std::integral I>
    CollectionPosition(I index) : byKey_(false) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::numeric_limits<I>::max() > std::numeric_limits<long long>::max()) {
            index_ = index > static_cast<I>(std::numeric_limits<long long>::max())
                         ? std::numeric_limits<long long>::max()
                         : static_cast<long long>(index);
        } else {
            index_ = static_cast<long long>(index);
        }
    }
    CollectionPosition(std::string_view key) : key_(key), byKey_(true) {}   // NOLINT
    CollectionPosition(const std::string& key) : key_(key), byKey_(true) {} // NOLINT
    CollectionPosition(const char* key) : key_(key), byKey_(true) {}        // NOLINT

    bool byKey() const { return byKey_; }
    long long index() const { return index_; }
    std::string_view key() const { return key_; }

private:
    long long index_ = 0;
    std::string_view key_;
    bool byKey_;
};

// A number that no other state of any collection has: each change takes a
// new one, and so do both sides of a copy or a move.
class CollectionState {
public:
    CollectionState() = default;
    CollectionState(const CollectionState&) {}
    CollectionState(CollectionState&& other) noexcept { other.renew(); }
    CollectionState& operator=(const CollectionState&) {
        renew();
        return *this;
    }
    CollectionState& operator=(CollectionState&& other) noexcept {
        renew();
        other.renew();
        return *this;
    }

    std::uint64_t number() const { return number_; }
    void renew() { number_ = next(); }

private:
    static std::uint64_t next() {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    std::uint64_t number_ = next();
};

template <class T = std::string>
class Collection {
    static_assert(std::is_nothrow_move_constructible_v<T>, "items are moved while the collection changes");

public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    long count() const { return static_cast<long>(items_.size()); }
    bool empty() const { return items_.empty(); }

    // Changes whenever the collection changes (an item added or removed, the
    // collection cleared, copied or moved), and only then. No other state of
    // any collection has the same number.
    std::uint64_t stateNumber() const { return state_.number(); }

    // Appends an item, with or without a key.
    void add(T item, std::optional<std::string> key = std::nullopt) {
        insertAt(items_.size(), std::move(item), std::move(key));
    }

    // Inserts an item in front of / behind an existing position.
    void addBefore(T item, std::optional<std::string> key, const CollectionPosition& before) {
        insertAt(indexOf(before), std::move(item), std::move(key));
    }
    void addAfter(T item, std::optional<std::string> key, const CollectionPosition& after) {
        insertAt(indexOf(after) + 1, std::move(item), std::move(key));
    }

    const T& item(const CollectionPosition& position) const { return items_[indexOf(position)]; }

    bool contains(std::string_view key) const { return index_.count(fold(key)) != 0; }

    void remove(const CollectionPosition& position) {
        const std::size_t at = indexOf(position);
        if (keys_[at]) index_.erase(*keys_[at]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
        shiftFrom(at + 1, -1);
        state_.renew();
    }

    void clear() {
        items_.clear();
        keys_.clear();
        index_.clear();
        state_.renew();
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    static std::string fold(std::string_view key) { return ansiUpperCase(key); }

    // The 0-based slot of a position; raises 9 or 5 when there is none.
    std::size_t indexOf(const CollectionPosition& position) const {
        if (position.byKey()) {
            const auto found = index_.find(fold(position.key()));
            if (found == index_.end()) raiseError(kErrInvalidCall);
            return found->second;
        }
        if (position.index() < 1 || position.index() > count()) raiseError(kErrSubscript);
        return static_cast<std::size_t>(position.index() - 1);
    }

    void insertAt(std::size_t at, T item, std::optional<std::string> key) {
        std::optional<std::string> folded;
        if (key) {
            folded = fold(*key);
            if (index_.count(*folded) != 0) raiseError(kErrDuplicateKey);
        }
        // Everything that can fail happens before the collection changes:
        // the vectors get their room first, and moving items cannot throw.
        items_.reserve(items_.size() + 1);
        keys_.reserve(keys_.size() + 1);
        // No keyed slot lies at the end: adding there (the usual case) moves
        // nothing, so a long list is filled in linear time.
        const bool atEnd = at == items_.size();
        if (!atEnd) shiftFrom(at, +1);
        if (folded) {
            try {
                index_.emplace(*folded, at);
            } catch (...) {
                if (!atEnd) shiftFrom(at + 1, -1);
                throw;
            }
        }
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), std::move(folded));
        state_.renew();
    }

    void shiftFrom(std::size_t at, int delta) {
        for (auto& entry : index_) {
            if (entry.second >= at) entry.second = static_cast<std::size_t>(static_cast<long long>(entry.second) + delta);
        }
    }

    std::vector<T> items_;
    std::vector<std::optional<std::string>> keys_;       // folded keys, per slot
    std::unordered_map<std::string, std::size_t> index_;  // folded key -> slot
    CollectionState state_;
};

}  // namespace qf
