#include "level/object_roles.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/text_helpers.h"
#include "level/object_compiler.h"
#include "level/object_files.h"
#include "level/object_references.h"
#include "platform/runtime/error.h"

namespace qf {

// What the rounds read of the sources. All but what the script items
// reached and the close-ups shown name is read once, before the rounds;
// those add what they name to `named` as they come in play.
struct ObjectRoles::Reading {
    using IDs = std::unordered_set<std::int32_t>;

    // What puts objects in play by their ObjectIDs: the slots of the
    // screens and of the close-ups shown, and what the objects and the
    // script items reached name: those that anything raises or activates
    // (links, timed objects, actions on an object), those made visible and
    // those carried.
    struct Named {
        IDs slotted;
        IDs acted;
        IDs shown;
        IDs carried;

        void slots(const ScreenSource& screen) {
            const std::size_t used = std::min<std::size_t>(screen.Objects, kScreenSourceSlots);
            for (std::size_t i = 0; i < used; ++i) slotted.insert(screen.ObjectID[i]);
        }
        void action(bool takesObjectID, bool shows, bool carries, std::int32_t id) {
            if (!takesObjectID) return;
            acted.insert(id);
            if (shows) shown.insert(id);
            if (carries) carried.insert(id);
        }
        void link(std::int32_t id) {
            if (id >= 0) acted.insert(id);
        }
        void object(const ObjectSource& o) {
            const std::uint8_t compiled = CompiledAction(o.Action);
            if (actionTakesObjectID(compiled)) {
                try {
                    action(true, compiled == kActionShow, compiled == kActionAddInv, actionObjectID(o.ActionData));
                } catch (const RuntimeError&) {
                    // No number: the action names no object.
                }
            }
            link(o.ActivateObject);
            link(o.ActivateTimedObject);
        }
        void item(const ScriptLineSource& line) {
            action(itemActionTakesObjectID(line.Action), line.Action == kItemActionShow,
                   line.Action == kItemActionAddInv, line.ActionData);
            link(line.ActivateObject);
            link(line.ActivateTimedObject);
        }
    };

    // What an object opens: activated, the close-up, conversation or strip
    // its action names; carried, the close-up of its ViewObjectFile (used on
    // the player). Each file by its kind and its name as RoleSources and
    // ObjectRoles name it.
    struct Opens {
        struct File {
            ObjectFileKind kind;
            std::string name;
        };
        std::optional<File> activated;
        std::optional<std::string> carried;

        explicit Opens(const ObjectSource& o) {
            const std::uint8_t action = CompiledAction(o.Action);
            if (actionNamesFile(action, o.ActionData)) {
                const ObjectFile file = actionFile(action, o.ActionData);
                // The end of the game names a close-up that it never shows.
                if (action == kActionView) {
                    activated = File{ObjectFileKind::ViewScreen, comparedFileName(o.ActionData)};
                } else if (file.Kind != ObjectFileKind::ViewScreen) {
                    activated = File{file.Kind, file.Wanted};
                }
            }
            if (namesViewObjectFile(o.ViewObjectFile)) carried = comparedFileName(TrimFixedString(o.ViewObjectFile));
        }
    };

    explicit Reading(const RoleSources& from);

    const RoleSources& sources;
    Named named;
    IDs carriedAtStart;
    IDs listed;
    std::vector<bool> underWay;
    // What each object opens, by its index.
    std::vector<Opens> opens;
    // The close-up an item's view action on the ObjectID shows: the one its
    // first object's ActionData names, as the world finds the object.
    std::unordered_map<std::int32_t, std::string> viewOf;
};

ObjectRoles::Reading::Reading(const RoleSources& from)
    : sources(from),
      carriedAtStart(from.carried.begin(), from.carried.end()),
      listed(from.listed.begin(), from.listed.end()),
      underWay(from.objects.size(), false) {
    for (const ScreenSource* screen : from.screens) named.slots(*screen);
    for (const ObjectSource& o : from.objects) {
        named.object(o);
        opens.emplace_back(o);
        viewOf.emplace(o.ObjectID, comparedFileName(o.ActionData));
    }
    for (const std::size_t k : from.underWay) {
        if (k < underWay.size()) underWay[k] = true;
    }
}

ObjectRoles::ObjectRoles(const RoleSources& sources) {
    Reading reading(sources);
    for (const std::int32_t item : sources.conversationItems) converse(reading, sources.conversation, item);
    // What is opened, and what is activated, puts more in play, until
    // nothing more is.
    for (;;) {
        const bool changed = assignRoles(reading);
        if (!open(reading) && !changed) return;
    }
}

bool ObjectRoles::reaches(const std::string& script, std::size_t item) const {
    const auto found = items_.find(script);
    return found != items_.end() && item < found->second.size() && found->second[item];
}

bool ObjectRoles::assignRoles(const Reading& reading) {
    const std::span<const ObjectSource> objects = reading.sources.objects;
    const Reading::Named& named = reading.named;
    // The objects activated so far, which a raise or an activation may list.
    const std::vector<std::uint8_t> before = std::move(roles_);
    roles_.assign(objects.size(), 0);
    for (std::size_t k = 0; k < objects.size(); ++k) {
        const ObjectSource& o = objects[k];
        const std::int32_t id = o.ObjectID;
        const bool inSlot = named.slotted.count(id) != 0;
        const bool activatedBefore = k < before.size() && (before[k] & kActivated) != 0;
        const bool countedDown =
            o.Images > 1 || reading.listed.count(id) != 0 ||
            (activatedBefore && (o.RaiseDelay > 0 || (o.ActivateTimedObject >= 0 && o.ActivateTime > 0)));
        // A raise that runs out activates the object itself.
        const bool reached =
            inSlot || named.acted.count(id) != 0 || reading.underWay[k] || (countedDown && o.RaiseCount > 0);
        // An activation takes the object into the inventory unless it says
        // not to.
        const bool carried = reading.carriedAtStart.count(id) != 0 || named.carried.count(id) != 0 ||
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

bool ObjectRoles::open(Reading& reading) {
    bool more = false;
    // A close-up shown puts the objects of its slots in play.
    const auto show = [&](const std::string& view) {
        if (!views_.insert(view).second) return;
        more = true;
        const auto found = reading.sources.views.find(view);
        if (found != reading.sources.views.end()) reading.named.slots(*found->second);
    };
    for (std::size_t k = 0; k < reading.opens.size(); ++k) {
        const Reading::Opens& opens = reading.opens[k];
        if (activated(k) && opens.activated) {
            const std::string& name = opens.activated->name;
            switch (opens.activated->kind) {
                case ObjectFileKind::ViewScreen:
                    show(name);
                    break;
                case ObjectFileKind::Script:
                    more |= converse(reading, name, 0);
                    break;
                case ObjectFileKind::Strip:
                    more |= strips_.insert(name).second;
                    break;
            }
        }
        if (carried(k) && opens.carried) show(*opens.carried);
    }
    // An item's view action shows the close-up its target's ActionData
    // names.
    for (const auto& [script, reached] : items_) {
        const std::span<const ScriptLineSource> all = reading.sources.scripts.at(script);
        for (std::size_t j = 0; j < reached.size(); ++j) {
            if (!reached[j] || all[j].Action != kItemActionView) continue;
            const auto target = reading.viewOf.find(all[j].ActionData);
            if (target != reading.viewOf.end()) show(target->second);
        }
    }
    return more;
}

bool ObjectRoles::converse(Reading& reading, const std::string& script, std::int32_t item) {
    const auto found = reading.sources.scripts.find(script);
    if (found == reading.sources.scripts.end() || item < 0 || static_cast<std::size_t>(item) >= found->second.size()) {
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
        const ScriptLineSource& at = all[j];
        reading.named.item(at);
        // The choices of an item lead to the first item of each ChoiceID
        // its ShowItem list names.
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
