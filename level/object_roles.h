// The roles a game can give each object: drawn (on a screen or in the
// bar), pointed at, carried, activated (raised, activated, its effect
// run); and the files it can open in their roles: the close-ups it shows,
// the items of conversations it runs, the strips it plays. Read from where
// the game starts (the objects as they stand, what it carries, what it has
// under way, a conversation it stands in) and what the objects, the
// screens and the scripts can do: a slot shows an object, a show action
// makes it visible, an add action or its own activation carries it, a
// link, a timed object or an action naming it raises or activates it. An
// object it activates opens the close-up, conversation or strip its action
// names, an item it carries the close-up of its ViewObjectFile, an item of
// a conversation the close-up that its view action's target names; a
// close-up shown puts the objects of its slots in play, a conversation its
// items from the first and those their choices lead to.
//
// The reading counts more than a player can do, on purpose, and must go on
// doing so. The check of a saved game holds the restored game to the reach
// of a new game of its part (saved_game_check.h), and the program's own
// saved games, which stand where the part's play took them, must never be
// refused over what that play gave them: every role the restored game
// gives an object, and every file it opens, the part's reach gives and
// opens as well. So the reading takes
//   - the links, timed objects and actions of every object as raising,
//     activating, showing or carrying what they name, whether or not
//     anything reaches the object itself;
//   - every slot of every screen it is given as showing its object, which
//     is then activated (for a part: every screen file, each taken as
//     shown, whether or not the player can walk there);
//   - every item that a choice of an item reached leads to.
// What it costs: a file or an item is the part's own (its faults met and
// named where a new game meets them) wherever the part names it in a way
// the reading counts. Only a file or an item that a leftover (an object
// that nothing shows, carries or raises) alone names itself is not: one
// that an object opens which a leftover links to, times or acts on is,
// the leftover's link counted. So a saved game edited to put such a
// leftover in play, one link from a broken file of the part, ends in the
// part's own report naming that file, as a new game would if it reached
// it; that is accepted.
//
// The same reading serves a part as a new game starts it and a restored
// game as the saved game starts it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "level/formats/object_source.h"
#include "level/formats/screen_source.h"
#include "level/formats/script_source.h"

namespace qf {

struct RoleSources {
    std::span<const ObjectSource> objects;
    // The screens whose slots the game can show whatever it does (every
    // screen file of a part; a restored game's saved screens).
    std::vector<const ScreenSource*> screens;
    // The close-ups of the part by their names as the world finds a view
    // screen (comparedFileName): their slots are shown where the game shows
    // the close-up.
    std::map<std::string, const ScreenSource*> views;
    // The scripts the load compiles, by their names as the load compares
    // them (ObjectFile::Wanted): their items.
    std::map<std::string, std::span<const ScriptLineSource>> scripts;
    // What the game starts with: the ObjectIDs it carries and lists for
    // the main tick, the objects it has under way (a walk's event, a
    // conversation's partner), by index, and a conversation it stands in:
    // its script's name and the items it goes on from (the one it stands
    // at, the choices of its box).
    std::vector<std::int32_t> carried;
    std::vector<std::int32_t> listed;
    std::vector<std::size_t> underWay;
    std::string conversation;
    std::vector<std::int32_t> conversationItems;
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
    // Whether the main tick counts the object's count-downs down: while it
    // is listed, by the load (more than one frame) or by the saved game, or
    // once the game lists it as it raises the object with a raise delay or
    // activates it with a timed object and a time. A RaiseCount that runs
    // out activates the object, an ActivateCount its timed object.
    bool countedDown(std::size_t k) const { return has(k, kCountedDown); }

    // Whether the game shows the close-up, runs a conversation at the item
    // of the script, plays the strip; each named as RoleSources names them
    // (the strip as the load compares its name).
    bool shows(const std::string& view) const { return views_.count(view) != 0; }
    bool reaches(const std::string& script, std::size_t item) const;
    bool plays(const std::string& strip) const { return strips_.count(strip) != 0; }

private:
    static constexpr std::uint8_t kDrawn = 1;
    static constexpr std::uint8_t kPointedAt = 2;
    static constexpr std::uint8_t kCarried = 4;
    static constexpr std::uint8_t kActivated = 8;
    static constexpr std::uint8_t kCountedDown = 16;

    bool has(std::size_t k, std::uint8_t role) const { return k < roles_.size() && (roles_[k] & role) != 0; }
    // What the rounds below read of the sources (object_roles.cpp).
    struct Reading;
    // Gives each object its roles from what is in play; whether any changed.
    bool assignRoles(const Reading& reading);
    // Whether what the objects and items in their roles open adds anything.
    bool open(Reading& reading);
    // A conversation in the script at the item, and the items its choices
    // lead to; whether it reached any item it had not.
    bool converse(Reading& reading, const std::string& script, std::int32_t item);

    std::vector<std::uint8_t> roles_;
    std::set<std::string> views_;
    std::map<std::string, std::vector<bool>> items_;
    std::set<std::string> strips_;
};

}  // namespace qf
