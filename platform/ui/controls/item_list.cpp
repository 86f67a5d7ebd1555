/*
 * Keeps list entries as a text and a 32-bit value each, in a vector. add places an entry at an
 * explicit index, at its case-insensitive sorted place, or at the end. A bad index raises an
 * invalid-call error in add and remove and error 381 in setText, data and setData, while text
 * returns an empty string.
 */
#include "platform/ui/controls/item_list.h"

#include <algorithm>

#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"

namespace qf::ui {

namespace {

constexpr int kErrBadPropertyIndex = 381;

// Compares upper-cased copies, so "apple" and "APPLE" count as equal.
bool lessNoCase(const std::string& a, const std::string& b) {
    const std::string ua = ansiUpperCase(a), ub = ansiUpperCase(b);
    return ua < ub;
}

}  // namespace

int ItemList::add(std::string text, int index) {
    if (index < -1 || index > count()) raiseError(kErrInvalidCall);
    if (index == -1) {
        if (sorted_) {
            // upper_bound finds the first entry greater than the text, so a new entry goes after
            // equal ones: adding "b" to ["A","B","c"] gives index 2.
            const auto it = std::upper_bound(items_.begin(), items_.end(), text,
                                             [](const std::string& t, const Item& i) { return lessNoCase(t, i.text); });
            index = static_cast<int>(it - items_.begin());
        } else {
            index = count();
        }
    }
    items_.insert(items_.begin() + index, Item{std::move(text), 0});
    return index;
}

void ItemList::remove(int index) {
    if (index < 0 || index >= count()) raiseError(kErrInvalidCall);
    items_.erase(items_.begin() + index);
}

std::string ItemList::text(int index) const {
    if (index < 0 || index >= count()) return {};
    return items_[static_cast<std::size_t>(index)].text;
}

void ItemList::setText(int index, std::string text) {
    if (index < 0 || index >= count()) raiseError(kErrBadPropertyIndex, "Invalid property array index");
    items_[static_cast<std::size_t>(index)].text = std::move(text);
}

std::int32_t ItemList::data(int index) const {
    if (index < 0 || index >= count()) raiseError(kErrBadPropertyIndex, "Invalid property array index");
    return items_[static_cast<std::size_t>(index)].data;
}

void ItemList::setData(int index, std::int32_t value) {
    if (index < 0 || index >= count()) raiseError(kErrBadPropertyIndex, "Invalid property array index");
    items_[static_cast<std::size_t>(index)].data = value;
}

}  // namespace qf::ui
