// The entries of a list box or drop-down list: texts with a 32-bit number
// each (ItemData), optionally kept in alphabetical order without regard to
// case (a new entry goes after equal ones).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qf::ui {

class ItemList {
public:
    struct Item {
        std::string text;
        std::int32_t data = 0;
    };

    int count() const { return static_cast<int>(items_.size()); }
    bool sorted() const { return sorted_; }
    void setSorted(bool on) { sorted_ = on; }

    // Adds an entry at `index` (-1: at its sorted place, or at the end);
    // returns where it went. An index beyond the end raises 5.
    int add(std::string text, int index = -1);
    // Removes entry `index`; a bad index raises 5.
    void remove(int index);
    void clear() { items_.clear(); }

    // The text of an entry; "" for an index outside the list.
    std::string text(int index) const;
    void setText(int index, std::string text);
    // ItemData; a bad index raises 381.
    std::int32_t data(int index) const;
    void setData(int index, std::int32_t value);

    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
    bool sorted_ = false;
};

}  // namespace qf::ui
