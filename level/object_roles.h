// The roles a game can give each object: drawn (on a screen or in the
// bar), pointed at, carried, activated (raised, activated, its effect
// run). Read from where the game starts (the objects as they stand, what
// it carries, what it has under way) and what the objects, the screens and
// the scripts can do to an object: a slot shows it, a show action makes it
// visible, an add action or its own activation carries it, a link, a
// timed object or an action naming it raises or activates it.
//
// The reading errs on the side of a role: an object that anything can put
// in a role has it. The same reading serves a part as a new game starts it
// and a restored game as the saved game starts it; a game the program saved
// stands where the part's own play took it, so every role the restored
// game gives an object the part gives it as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "level/formats/object_source.h"
#include "level/formats/screen_source.h"
#include "level/formats/script_source.h"

namespace qf {

struct RoleSources {
    std::span<const ObjectSource> objects;
    // The screens and view screens whose slots the game can show.
    std::vector<const ScreenSource*> screens;
    // The items of the scripts the load compiles.
    std::vector<const ScriptLineSource*> items;
    // What the game starts with: the ObjectIDs it carries and lists for
    // the main tick, and the objects it has under way (a walk's event, a
    // conversation's partner), by index.
    std::vector<std::int32_t> carried;
    std::vector<std::int32_t> listed;
    std::vector<std::size_t> underWay;
};

class ObjectRoles {
public:
    explicit ObjectRoles(const RoleSources& sources);

    // The object at index k: a pictured object the game draws, where it
    // stands on a screen or in the bar; one the pointer can be over (shown,
    // Visible 1, in a slot); one the game carries; one it raises or
    // activates.
    bool drawn(std::size_t k) const { return has(k, kDrawn); }
    bool pointedAt(std::size_t k) const { return has(k, kPointedAt); }
    bool carried(std::size_t k) const { return has(k, kCarried); }
    bool activated(std::size_t k) const { return has(k, kActivated); }

private:
    static constexpr std::uint8_t kDrawn = 1;
    static constexpr std::uint8_t kPointedAt = 2;
    static constexpr std::uint8_t kCarried = 4;
    static constexpr std::uint8_t kActivated = 8;

    bool has(std::size_t k, std::uint8_t role) const { return k < roles_.size() && (roles_[k] & role) != 0; }

    std::vector<std::uint8_t> roles_;
};

}  // namespace qf
