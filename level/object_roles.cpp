#include "level/object_roles.h"

#include <algorithm>
#include <unordered_set>

#include "core/text_helpers.h"
#include "level/object_compiler.h"
#include "level/object_files.h"
#include "level/object_references.h"
#include "platform/runtime/error.h"

namespace qf {

namespace {

using IDs = std::unordered_set<std::int32_t>;

// What the objects and script items name, by ObjectID: those that anything
// raises or activates (links, timed objects, actions on an object), those
// made visible and those carried.
struct Named {
    IDs acted;
    IDs shown;
    IDs carried;

    void action(bool takesObjectID, bool shows, bool carries, std::int32_t id) {
        if (!takesObjectID) return;
        acted.insert(id);
        if (shows) shown.insert(id);
        if (carries) carried.insert(id);
    }
    void link(std::int32_t id) {
        if (id >= 0) acted.insert(id);
    }
};

Named namedBy(std::span<const ObjectSource> objects, const std::vector<const ScriptLineSource*>& items) {
    Named named;
    for (const ObjectSource& o : objects) {
        const std::uint8_t action = CompiledAction(o.Action);
        if (actionTakesObjectID(action)) {
            try {
                named.action(true, action == kActionShow, action == kActionAddInv, actionObjectID(o.ActionData));
            } catch (const RuntimeError&) {
                // No number: the action names no object.
            }
        }
        named.link(o.ActivateObject);
        named.link(o.ActivateTimedObject);
    }
    for (const ScriptLineSource* item : items) {
        named.action(itemActionTakesObjectID(item->Action), item->Action == kItemActionShow,
                     item->Action == kItemActionAddInv, item->ActionData);
        named.link(item->ActivateObject);
        named.link(item->ActivateTimedObject);
    }
    return named;
}

}  // namespace

ObjectRoles::ObjectRoles(const RoleSources& sources) {
    for (const std::int32_t item : sources.conversationItems) converse(sources, sources.conversation, item);
    // What is opened, and what is activated, puts more in play, until
    // nothing more is.
    for (;;) {
        const bool changed = assignRoles(sources);
        if (!open(sources) && !changed) return;
    }
}

bool ObjectRoles::reaches(const std::string& script, std::size_t item) const {
    const auto found = items_.find(script);
    return found != items_.end() && item < found->second.size() && found->second[item];
}

bool ObjectRoles::assignRoles(const RoleSources& sources) {
    IDs slotted;
    const auto addSlots = [&](const ScreenSource& screen) {
        const std::size_t used = std::min<std::size_t>(screen.Objects, kScreenSourceSlots);
        for (std::size_t i = 0; i < used; ++i) slotted.insert(screen.ObjectID[i]);
    };
    for (const ScreenSource* screen : sources.screens) addSlots(*screen);
    for (const std::string& view : views_) {
        const auto found = sources.views.find(view);
        if (found != sources.views.end()) addSlots(*found->second);
    }
    std::vector<const ScriptLineSource*> items;
    for (const auto& [script, reached] : items_) {
        const std::span<const ScriptLineSource> all = sources.scripts.at(script);
        for (std::size_t j = 0; j < reached.size(); ++j) {
            if (reached[j]) items.push_back(&all[j]);
        }
    }
    const Named named = namedBy(sources.objects, items);
    const IDs carriedAtStart(sources.carried.begin(), sources.carried.end());
    const IDs listed(sources.listed.begin(), sources.listed.end());
    std::vector<bool> underWay(sources.objects.size(), false);
    for (const std::size_t k : sources.underWay) {
        if (k < underWay.size()) underWay[k] = true;
    }

    // The objects activated so far, which a raise or an activation may list.
    const std::vector<std::uint8_t> before = std::move(roles_);
    roles_.assign(sources.objects.size(), 0);
    for (std::size_t k = 0; k < sources.objects.size(); ++k) {
        const ObjectSource& o = sources.objects[k];
        const std::int32_t id = o.ObjectID;
        const bool inSlot = slotted.count(id) != 0;
        const bool activatedBefore = k < before.size() && (before[k] & kActivated) != 0;
        const bool countedDown =
            o.Images > 1 || listed.count(id) != 0 ||
            (activatedBefore && (o.RaiseDelay > 0 || (o.ActivateTimedObject >= 0 && o.ActivateTime > 0)));
        // A raise that runs out activates the object itself.
        const bool reached = inSlot || named.acted.count(id) != 0 || underWay[k] || (countedDown && o.RaiseCount > 0);
        // An activation takes the object into the inventory unless it says
        // not to.
        const bool carried = carriedAtStart.count(id) != 0 || named.carried.count(id) != 0 ||
                             (o.NoAddToInventory == 0 && reached);
        const bool shownByAction = named.shown.count(id) != 0;
        std::uint8_t roles = 0;
        if (o.IsRect == 0 && (inSlot || carried)) roles |= kDrawn;
        if (inSlot && (o.Visible == 1 || shownByAction)) roles |= kPointedAt;
        if (carried) roles |= kCarried;
        if (reached || carried) roles |= kActivated;
        if (countedDown) roles |= kCountedDown;
        roles_[k] = roles;
    }
    return roles_ != before;
}

bool ObjectRoles::open(const RoleSources& sources) {
    bool more = false;
    const auto show = [&](const std::string& view) { more |= views_.insert(comparedFileName(view)).second; };
    for (std::size_t k = 0; k < sources.objects.size(); ++k) {
        const ObjectSource& o = sources.objects[k];
        const std::uint8_t action = CompiledAction(o.Action);
        if (activated(k) && actionNamesFile(action, o.ActionData)) {
            // The end of the game names a close-up that it never shows.
            const ObjectFile file = actionFile(action, o.ActionData);
            if (action == kActionView) {
                show(o.ActionData);
            } else if (file.Kind == ObjectFileKind::Script) {
                more |= converse(sources, file.Wanted, 0);
            } else if (file.Kind == ObjectFileKind::Strip) {
                more |= strips_.insert(file.Wanted).second;
            }
        }
        // Used on the player, a carried item shows its close-up.
        if (carried(k) && namesViewObjectFile(o.ViewObjectFile)) show(TrimFixedString(o.ViewObjectFile));
    }
    // An item's view action shows the close-up its target's ActionData
    // names (the first object of the ObjectID, as the world finds it).
    for (const auto& [script, reached] : items_) {
        const std::span<const ScriptLineSource> all = sources.scripts.at(script);
        for (std::size_t j = 0; j < reached.size(); ++j) {
            if (!reached[j] || all[j].Action != kItemActionView) continue;
            const auto target = std::find_if(sources.objects.begin(), sources.objects.end(),
                                             [&](const ObjectSource& o) { return o.ObjectID == all[j].ActionData; });
            if (target != sources.objects.end()) show(target->ActionData);
        }
    }
    return more;
}

bool ObjectRoles::converse(const RoleSources& sources, const std::string& script, std::int32_t item) {
    const auto found = sources.scripts.find(script);
    if (found == sources.scripts.end() || item < 0 || static_cast<std::size_t>(item) >= found->second.size()) {
        return false;
    }
    const std::span<const ScriptLineSource> all = found->second;
    std::vector<bool>& reached = items_[script];
    reached.resize(all.size(), false);
    bool more = false;
    std::vector<std::size_t> next{static_cast<std::size_t>(item)};
    while (!next.empty()) {
        const std::size_t j = next.back();
        next.pop_back();
        if (reached[j]) continue;
        reached[j] = true;
        more = true;
        // The choices of an item lead to the first item of each ChoiceID
        // its ShowItem list names.
        const ScriptLineSource& at = all[j];
        const std::size_t shown = std::min<std::size_t>(at.ShowItems, at.ShowItem.size());
        for (std::size_t s = 0; s < shown; ++s) {
            const auto choice = std::find_if(all.begin(), all.end(), [&](const ScriptLineSource& candidate) {
                return candidate.ChoiceID == at.ShowItem[s];
            });
            if (choice != all.end()) next.push_back(static_cast<std::size_t>(choice - all.begin()));
        }
    }
    return more;
}

}  // namespace qf
