#include "level/object_roles.h"

#include <algorithm>
#include <unordered_set>

#include "level/object_compiler.h"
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

Named namedBy(const RoleSources& sources) {
    Named named;
    for (const ObjectSource& o : sources.objects) {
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
    for (const ScriptLineSource* item : sources.items) {
        named.action(itemActionTakesObjectID(item->Action), item->Action == kItemActionShow,
                     item->Action == kItemActionAddInv, item->ActionData);
        named.link(item->ActivateObject);
        named.link(item->ActivateTimedObject);
    }
    return named;
}

}  // namespace

ObjectRoles::ObjectRoles(const RoleSources& sources) {
    IDs slotted;
    for (const ScreenSource* screen : sources.screens) {
        const std::size_t used = std::min<std::size_t>(screen->Objects, kScreenSourceSlots);
        for (std::size_t i = 0; i < used; ++i) slotted.insert(screen->ObjectID[i]);
    }
    const Named named = namedBy(sources);
    const IDs carriedAtStart(sources.carried.begin(), sources.carried.end());
    const IDs listed(sources.listed.begin(), sources.listed.end());
    std::vector<bool> underWay(sources.objects.size(), false);
    for (const std::size_t k : sources.underWay) {
        if (k < underWay.size()) underWay[k] = true;
    }

    roles_.assign(sources.objects.size(), 0);
    for (std::size_t k = 0; k < sources.objects.size(); ++k) {
        const ObjectSource& o = sources.objects[k];
        const std::int32_t id = o.ObjectID;
        const bool inSlot = slotted.count(id) != 0;
        // The main tick counts down the objects it lists (those of more
        // than one frame from the load): a raise or a timed object that
        // runs out activates.
        const bool countedDown =
            (o.Images > 1 || listed.count(id) != 0) && (o.RaiseCount > 0 || o.ActivateCount > 0);
        const bool reached = inSlot || named.acted.count(id) != 0 || underWay[k] || countedDown;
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
        roles_[k] = roles;
    }
}

}  // namespace qf
