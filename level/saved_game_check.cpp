#include "level/saved_game_check.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/command_line.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/media_package.h"
#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "core/text_helpers.h"
#include "level/formats/record_list_file.h"
#include "level/formats/saved_game_format.h"
#include "level/formats/screen_source.h"
#include "level/formats/script_source.h"
#include "level/level_load.h"
#include "level/level_tables.h"
#include "level/object_compiler.h"
#include "level/object_files.h"
#include "level/object_references.h"
#include "level/object_roles.h"
#include "level/saved_changes.h"
#include "level/saved_game_part.h"
#include "level/saved_game_restore.h"
#include "level/screen_compiler.h"
#include "level/script_compiler.h"
#include "level/script_record.h"
#include "level/world_services.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

namespace qf {

namespace {

// Indexes and lines that a conversation reads from the level's tables: a
// script (0 to 9), its item (0 to 49), the line pair spoken (0 to 4, -1
// none).
constexpr std::int64_t kLastScript = kScriptSlots - 1;
constexpr std::int64_t kLastScriptItem = kScriptItemSlots - 1;
constexpr std::int64_t kLastLinePair = kScriptLinePairs - 1;
// The steps of a saved game: 2, 4, 6, 8 and 10 are the parts.
constexpr std::int64_t kFirstPartStep = 2;
constexpr std::int64_t kLastPartStep = 10;

// The first index of each ObjectID among the saved objects, as the
// objects' collection finds them.
SavedObjectIndexes indexesOf(const SavedGame& game) {
    SavedObjectIndexes indexes;
    for (std::size_t k = 0; k < game.Objects.size(); ++k) indexes.emplace(game.Objects[k].ObjectID, k);
    return indexes;
}

// How many files of each kind the level's tables hold.
std::size_t tableRows(ObjectFileKind kind) {
    switch (kind) {
        case ObjectFileKind::Script:
            return kScriptSlots;
        case ObjectFileKind::Strip:
            return kStripSlots;
        case ObjectFileKind::ViewScreen:
            break;
    }
    return kViewScreenSlots;
}

const char* fileKindName(ObjectFileKind kind) {
    switch (kind) {
        case ObjectFileKind::Script:
            return "script file";
        case ObjectFileKind::Strip:
            return "strip file";
        case ObjectFileKind::ViewScreen:
            break;
    }
    return "view screen file";
}

// The element `element` of the field `name` of a record (0 for a field
// that is no array): its number, or its text.
struct FieldValue {
    bool found = false;
    std::int64_t number = 0;
    const std::string* text = nullptr;
};

template <class Record>
FieldValue fieldValue(const Record& record, std::string_view name, std::size_t element) {
    FieldValue out;
    const auto take = [&](const auto& value) {
        using T = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) {
            out.text = &value;
        } else {
            out.number = value;
        }
    };
    fields(
        [&](std::string_view n, const auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            if (n != name) return;
            out.found = true;
            if constexpr (requires { member.size(); } && !std::is_same_v<M, std::string>) {
                if (element < member.size()) take(member[element]);
            } else {
                take(member);
            }
        },
        record);
    return out;
}

}  // namespace

// Where the check stands: the rule it runs, a record, a field and one
// element of it, and its value. Each run of a rule owns its place.
struct FieldPlace {
    SavedFieldRule rule = nullptr;
    SavedRecord kind = SavedRecord::Global;
    std::string_view field;
    // The screen record of a Screen rule (the root one, or the current
    // one), the object of an Object rule.
    bool root = false;
    std::size_t object = 0;
    bool array = false;
    std::size_t element = 0;
    std::int64_t number = 0;
    const std::string* text = nullptr;
};

// What the rules may look at: the saved game, and the part it names (where
// the check reaches the part), read once as the rules first ask for it.
//
// The same rules also judge the part itself, as a new game of it starts
// (the part's check, partCheck): its objects as OBJECTS.DAT gives them, the
// screens the saved ones are of, nothing carried or under way, and the
// roles the part's own play can give each object. A value that a rule
// refuses in the saved game is the part's own fault where the saved game
// holds it as the part gives it (unchanged, saved_changes.h) and the rule
// refuses it in the part's check as well: a new game meets it there and
// names the part's file, as the restored game does. A value the saved game
// changed, or one that only the saved game puts in a role where the game
// meets it, is judged by its domain alone.
class CheckedGame {
public:
    // The check of a saved game: `part` is its part (none before the part
    // stage).
    CheckedGame(const SavedGame* game, const SaveGlobalRecord& global, std::string_view file,
                const SavedGamePart* part)
        : game_(game), global_(global), file_(file), part_(part) {
        if (game_ != nullptr) indexes_ = indexesOf(*game_);
    }

    // Runs every rule of the table up to `last`, stage after stage.
    void run(std::span<const SavedFieldDomain> table, SavedCheckStage last, bool globalOnly) const {
        for (const SavedCheckStage stage : {SavedCheckStage::Record, SavedCheckStage::SavedGame, SavedCheckStage::Part}) {
            if (stage > last) break;
            for (const SavedFieldDomain& domain : table) {
                FieldPlace at;
                at.rule = stage == SavedCheckStage::Record      ? domain.byRecord
                          : stage == SavedCheckStage::SavedGame ? domain.bySavedGame
                                                                : domain.byPart;
                if (at.rule == nullptr || (globalOnly && domain.record != SavedRecord::Global)) continue;
                at.kind = domain.record;
                at.field = domain.field;
                runOnRecords(at);
            }
        }
    }

    const SaveGlobalRecord& global() const { return global_; }
    const SavedGame& game() const { return *game_; }
    std::string_view file() const { return file_; }
    const SavedObjectIndexes& indexes() const { return indexes_; }

    // The current screen record, or the root one.
    const ScreenSource& screen(bool root) const { return root ? game_->RootScreen : game_->CurrentScreen; }
    // Whether the game shows the screen: in a restored game the current one
    // always, the root one while a view screen is open over it; in the
    // part, a screen file, or a view screen its game shows.
    bool screenShown(bool root) const {
        if (partScreens_ == nullptr) return !root || global_.InViewScreen != 0;
        const PartScreen* own = root ? partScreens_->root : partScreens_->current;
        return own != nullptr && (own->givesStepSounds || part().reach().shows(comparedFileName(own->file)));
    }
    // Whether the game looks the slots' objects up: in a restored game the
    // load compiles both screens; in the part, a screen it shows.
    bool slotsLookedUp(bool root) const { return partScreens_ == nullptr || screenShown(root); }

    // The part; rules of the part stage run only where the check has it.
    const SavedGamePart& part() const {
        if (part_ == nullptr) raiseError(kErrInvalidCall, "The saved game's part is not at hand");
        return *part_;
    }
    bool hasPart() const { return part_ != nullptr; }

    // The part's screen the screen record is of (saved_changes.h); in the
    // part's check, the screen itself.
    const SavedScreenBase& screenBase(bool root) const {
        std::optional<SavedScreenBase>& base = root ? rootBase_ : currentBase_;
        if (!base) {
            if (partScreens_ != nullptr) {
                base.emplace();
                base->screen = root ? partScreens_->root : partScreens_->current;
            } else {
                base = savedScreenBase(screen(root), part().screens());
            }
        }
        return *base;
    }

    // The view screens, scripts and strips that the load compiles for the
    // objects, in its order (SavedGamePart::compiledFiles).
    const std::vector<CompiledFile>& compiledFiles() const {
        if (compiled_) return *compiled_;
        compiled_ = part().compiledFiles(game_->Objects);
        compiledOf_.assign(game_->Objects.size(), {});
        for (std::size_t i = 0; i < compiled_->size(); ++i) compiledOf_[(*compiled_)[i].object].push_back(i);
        return *compiled_;
    }
    // The files the load compiles for object k.
    std::vector<const CompiledFile*> compiledFilesOf(std::size_t k) const {
        const std::vector<CompiledFile>& all = compiledFiles();
        std::vector<const CompiledFile*> out;
        if (k < compiledOf_.size()) {
            for (const std::size_t i : compiledOf_[k]) out.push_back(&all[i]);
        }
        return out;
    }
    // The scripts that the load compiles, in its order: their rows are the
    // conversation's ScriptSeqScript.
    std::vector<const CompiledFile*> compiledScripts() const {
        std::vector<const CompiledFile*> out;
        for (const CompiledFile& c : compiledFiles()) {
            if (c.file.Kind == ObjectFileKind::Script) out.push_back(&c);
        }
        return out;
    }
    // The roles the game can give the objects and the files it can open
    // (object_roles.h): in the part's check, the reach of a new game of the
    // part; in a restored game, from where the saved game stands.
    const ObjectRoles& roles() const;

private:
    // The part's check: the part as a new game starts it, standing where
    // the saved game's check stands.
    struct PartGame {
        SavedGame game;
        const PartScreen* current = nullptr;
        const PartScreen* root = nullptr;
    };
    CheckedGame(const PartGame& own, std::string_view file, const SavedGamePart* part)
        : game_(&own.game), global_(own.game.Global), file_(file), part_(part), partScreens_(&own) {
        indexes_ = indexesOf(*game_);
    }

    template <class Record>
    void runOn(const FieldPlace& at, const Record& record) const;
    void runOnRecords(FieldPlace at) const;
    template <class T>
    void visitValue(FieldPlace at, const T& value) const;
    template <class T>
    void visitMember(FieldPlace at, const T& member) const;
    template <class T, std::size_t N>
    void visitMember(FieldPlace at, const std::array<T, N>& member) const;

    // Whether the saved game holds the value at `at` as the part gives it:
    // an object's as the part's object at its place, a screen's as the
    // part's screen it is of.
    bool unchanged(const FieldPlace& at) const;
    // Whether the value refused at `at` is the part's own: the saved game
    // holds it as the part gives it, and the rule refuses it in the part's
    // check as well.
    bool partsOwn(const FieldPlace& at) const;
    const CheckedGame& partCheck() const;
    // Whether the rule refuses the value where the saved game's check
    // stands (`saved`), here.
    bool refuses(const FieldPlace& saved) const;

    const SavedGame* game_;
    const SaveGlobalRecord& global_;
    std::string_view file_;
    const SavedGamePart* part_;
    SavedObjectIndexes indexes_;
    // The part's check only: the part's screens where the saved ones are
    // of one.
    const PartGame* partScreens_ = nullptr;

    // What the rules ask, read once.
    mutable std::optional<std::vector<CompiledFile>> compiled_;
    mutable std::vector<std::vector<std::size_t>> compiledOf_;
    mutable std::optional<SavedScreenBase> currentBase_;
    mutable std::optional<SavedScreenBase> rootBase_;
    mutable std::optional<ObjectRoles> roles_;
    mutable std::vector<std::optional<std::vector<FieldElement>>> objectChanges_;
    mutable std::optional<std::vector<FieldElement>> currentChanges_;
    mutable std::optional<std::vector<FieldElement>> rootChanges_;
    mutable std::unique_ptr<PartGame> partGame_;
    mutable std::unique_ptr<CheckedGame> partCheck_;
};

// A rule's view of the check: the game it reads, and where it stands.
class SavedFieldCheck {
public:
    SavedFieldCheck(const CheckedGame& game, const FieldPlace& at) : game_(game), at_(at) {}

    // ---- where it stands ----

    const SaveGlobalRecord& global() const { return game_.global(); }
    const SavedGame& game() const { return game_.game(); }
    std::string_view file() const { return game_.file(); }
    const SavedObjectIndexes& indexes() const { return game_.indexes(); }

    // The screen record (Screen rules): the current one, or the root one,
    // and whether the game shows it.
    const ScreenSource& screen() const { return game_.screen(at_.root); }
    bool screenShown() const { return game_.screenShown(at_.root); }
    // The object record (Object rules) and its index.
    const ObjectSource& object() const { return game_.game().Objects[at_.object]; }
    std::size_t objectIndex() const { return at_.object; }

    // The element of an array field (0 for a single value), and its value.
    std::size_t element() const { return at_.element; }
    std::int64_t number() const { return at_.number; }
    const std::string& text() const { return *at_.text; }

    // The record as errors name it ("", "the current screen ", "object 3 ").
    std::string record() const {
        switch (at_.kind) {
            case SavedRecord::Global:
                return "";
            case SavedRecord::Screen:
                return at_.root ? "the root screen " : "the current screen ";
            case SavedRecord::Object:
                break;
        }
        return "object " + std::to_string(at_.object) + " ";
    }
    std::string_view field() const { return at_.field; }
    // The field as errors name it: "object 3 ImageFile(2)".
    std::string what() const {
        return record() + std::string(at_.field) + (at_.array ? "(" + std::to_string(at_.element) + ")" : "");
    }

    // ---- the roles the game can give the object (object_roles.h) ----

    const ObjectRoles& roles() const { return game_.roles(); }
    bool drawn() const { return roles().drawn(at_.object); }
    bool pointedAt() const { return roles().pointedAt(at_.object); }
    bool carried() const { return roles().carried(at_.object); }
    bool activated() const { return roles().activated(at_.object); }
    bool countedDown() const { return roles().countedDown(at_.object); }

    // ---- refusals ----

    // The value within lo to hi (error 9, or `number`).
    void range(std::int64_t lo, std::int64_t hi, int number = kErrSubscript) const {
        checkFileValue(file(), what(), at_.number, lo, hi, number);
    }
    void range(const std::string& what, std::int64_t lo, std::int64_t hi, int number = kErrSubscript) const {
        checkFileValue(file(), what, at_.number, lo, hi, number);
    }
    [[noreturn]] void refuse(int number, const std::string& what) const { raiseBadFile(number, file(), what); }
    // An ObjectID that must be an object's.
    void known(const std::string& what, std::int32_t id) const {
        if (indexes().count(id) == 0) {
            refuse(kErrSubscript, what + " names the ObjectID " + std::to_string(id) + ", which no saved object has");
        }
    }
    // An ObjectID that a file of the part names: a saved object's, unless
    // the part has no object of it either (its own fault, met as a new game
    // meets it).
    void knownAsThePartNamesIt(const std::string& what, std::int32_t id) const {
        if (!game_.hasPart() || part().hasObject(id)) known(what, id);
    }
    // A name refused as no `lacking` of the part.
    [[noreturn]] void lacks(int number, const std::string& what, const std::string& name, const char* lacking) const {
        refuse(number, what + " \"" + name + "\" is no " + lacking + " of the part");
    }
    // A field read as the game reads it; where the game's reading fails,
    // the field is refused as no `kind`, with the error's number.
    template <class Read>
    auto readAs(const std::string& data, const char* kind, Read&& read) const {
        try {
            return read(data);
        } catch (const RuntimeError& e) {
            refuse(e.number(), what() + " \"" + TrimFixedString(data) + "\" is no " + kind);
        }
    }

    // ---- the part ----

    const SavedGamePart& part() const { return game_.part(); }
    const SavedScreenBase& screenBase() const { return game_.screenBase(at_.root); }
    bool slotsLookedUp() const { return game_.slotsLookedUp(at_.root); }
    // A sample that the game plays, unless "-NOSOUND" plays none (a music
    // then changes by its name alone): one that start-up or the load of
    // the part registers, else refused as no `kind` of the part with the
    // field's text `shown`.
    void sample(const std::string& what, const std::string& file, const std::string& shown, const char* kind) const {
        if (HasSwitch("-NOSOUND")) return;
        if (!part().hasSound(file)) {
            lacks(kErrInvalidCall, what, shown, kind);
        }
    }
    void sound(const std::string& what, const std::string& name) const { sample(what, name, name, "sound"); }

    const std::vector<CompiledFile>& compiledFiles() const { return game_.compiledFiles(); }
    std::vector<const CompiledFile*> compiledFilesOf(std::size_t k) const { return game_.compiledFilesOf(k); }
    std::vector<const CompiledFile*> compiledScripts() const { return game_.compiledScripts(); }

private:
    const CheckedGame& game_;
    const FieldPlace& at_;
};

const ObjectRoles& CheckedGame::roles() const {
    if (partScreens_ != nullptr) return part_->reach();
    if (roles_) return *roles_;
    RoleSources sources;
    sources.objects = game_->Objects;
    const SaveGlobalRecord& g = global_;
    // Without the part (a check up to the saved-game stage), the saved
    // screens alone.
    if (part_ != nullptr) {
        sources = part_->roleSources(game_->Objects, compiledFiles());
        // The conversation goes on in its script (by its row among those
        // the load compiles) from its item, or a choice of its box.
        const std::vector<const CompiledFile*> scripts = compiledScripts();
        if (g.InScriptSeq != 0 && g.ScriptSeqScript >= 0 &&
            static_cast<std::size_t>(g.ScriptSeqScript) < scripts.size()) {
            sources.conversation = scripts[static_cast<std::size_t>(g.ScriptSeqScript)]->file.Wanted;
            sources.conversationItems.push_back(g.ScriptSeqItem);
            const std::size_t choices = std::min<std::size_t>(g.ChoiceCount, kSaveChoices);
            sources.conversationItems.insert(sources.conversationItems.end(), g.ChoiceItem.begin(),
                                             g.ChoiceItem.begin() + static_cast<std::ptrdiff_t>(choices));
        }
    }
    sources.screens.push_back(&game_->CurrentScreen);
    if (g.InViewScreen != 0) sources.screens.push_back(&game_->RootScreen);
    sources.carried.assign(g.InventoryIDs.begin(),
                           g.InventoryIDs.begin() + std::min<std::size_t>(g.InventoryCount, kSaveInventoryIDs));
    sources.listed.assign(g.TimerIDs.begin(), g.TimerIDs.begin() + std::min<std::size_t>(g.TimerCount, kSaveTimerIDs));
    if (g.PendingEventType != kEventNone && g.PendingEventObject >= 0) {
        sources.underWay.push_back(static_cast<std::size_t>(g.PendingEventObject));
    }
    if (g.InScriptSeq != 0 && g.ScriptSeqObject >= 0) {
        sources.underWay.push_back(static_cast<std::size_t>(g.ScriptSeqObject));
    }
    roles_.emplace(sources);
    return *roles_;
}

template <class Record>
void CheckedGame::runOn(const FieldPlace& at, const Record& record) const {
    bool found = false;
    fields(
        [&](std::string_view name, const auto& member) {
            if (name != at.field) return;
            found = true;
            visitMember(at, member);
        },
        record);
    // The table names the fields of its records; a test holds it to them.
    if (!found) raiseError(kErrInvalidCall, "No saved field is named " + std::string(at.field));
}

void CheckedGame::runOnRecords(FieldPlace at) const {
    switch (at.kind) {
        case SavedRecord::Global:
            runOn(at, global_);
            return;
        case SavedRecord::Screen:
            for (const bool root : {false, true}) {
                at.root = root;
                runOn(at, screen(root));
            }
            return;
        case SavedRecord::Object:
            for (at.object = 0; at.object < game_->Objects.size(); ++at.object) runOn(at, game_->Objects[at.object]);
            return;
    }
}

template <class T>
void CheckedGame::visitValue(FieldPlace at, const T& value) const {
    if constexpr (std::is_same_v<T, std::string>) {
        at.text = &value;
    } else {
        at.number = value;
    }
    try {
        at.rule(SavedFieldCheck(*this, at));
    } catch (const RuntimeError&) {
        if (!partsOwn(at)) throw;
    }
}

template <class T>
void CheckedGame::visitMember(FieldPlace at, const T& member) const {
    visitValue(at, member);
}

template <class T, std::size_t N>
void CheckedGame::visitMember(FieldPlace at, const std::array<T, N>& member) const {
    at.array = true;
    for (at.element = 0; at.element < N; ++at.element) visitValue(at, member[at.element]);
}

bool CheckedGame::unchanged(const FieldPlace& at) const {
    const auto holds = [&at](const std::vector<FieldElement>& changed) {
        for (const auto& [name, element] : changed) {
            if (name == at.field && (element < 0 || static_cast<std::size_t>(element) == at.element)) return true;
        }
        return false;
    };
    if (at.kind == SavedRecord::Object) {
        const std::vector<ObjectSource>& own = part_->objects();
        if (at.object >= own.size()) return false;
        if (objectChanges_.size() != game_->Objects.size()) objectChanges_.resize(game_->Objects.size());
        std::optional<std::vector<FieldElement>>& changed = objectChanges_[at.object];
        if (!changed) changed = changedObjectFields(own[at.object], game_->Objects[at.object]);
        return !holds(*changed);
    }
    if (at.kind != SavedRecord::Screen) return false;
    const PartScreen* own = screenBase(at.root).screen;
    if (own == nullptr) return false;
    std::optional<std::vector<FieldElement>>& changed = at.root ? rootChanges_ : currentChanges_;
    if (!changed) {
        // The root screen stands under the current one.
        const PartScreen* under = at.root ? nullptr : screenBase(true).screen;
        changed = changedScreenFields(*own, under, screen(at.root));
    }
    return !holds(*changed);
}

bool CheckedGame::partsOwn(const FieldPlace& at) const {
    if (part_ == nullptr || partScreens_ != nullptr || at.kind == SavedRecord::Global || !unchanged(at)) return false;
    return partCheck().refuses(at);
}

const CheckedGame& CheckedGame::partCheck() const {
    if (partCheck_) return *partCheck_;
    partGame_ = std::make_unique<PartGame>();
    PartGame& own = *partGame_;
    own.game.Objects = part_->objects();
    own.game.Global.ObjectCount = static_cast<std::int32_t>(own.game.Objects.size());
    own.current = screenBase(false).screen;
    own.root = screenBase(true).screen;
    if (own.current != nullptr) own.game.CurrentScreen = shownPartScreen(*own.current, own.root);
    if (own.root != nullptr) own.game.RootScreen = shownPartScreen(*own.root, nullptr);
    partCheck_.reset(new CheckedGame(own, file_, part_));
    return *partCheck_;
}

bool CheckedGame::refuses(const FieldPlace& saved) const {
    FieldPlace at = saved;
    const FieldValue value = at.kind == SavedRecord::Object
                                 ? fieldValue(game_->Objects[at.object], at.field, at.element)
                                 : fieldValue(screen(at.root), at.field, at.element);
    // The part holds the value the saved game holds there (unchanged).
    if (!value.found || (value.text == nullptr) != (saved.text == nullptr)) return false;
    if (value.text != nullptr ? TrimFixedString(*value.text) != TrimFixedString(*saved.text)
                              : value.number != saved.number) {
        return false;
    }
    at.number = value.number;
    at.text = value.text;
    try {
        at.rule(SavedFieldCheck(*this, at));
    } catch (const RuntimeError&) {
        return true;
    }
    return false;
}

namespace {

using Check = SavedFieldCheck;

// ---- rules of several fields ----

// A count or an index within its list, whatever the rest holds.
template <std::int64_t Lo, std::int64_t Hi>
void within(const Check& c) {
    c.range(Lo, Hi);
}

bool inConversation(const Check& c) { return c.global().InScriptSeq != 0; }

template <std::int64_t Lo, std::int64_t Hi>
void withinInConversation(const Check& c) {
    if (inConversation(c)) c.range(Lo, Hi);
}

// An index of a saved object.
void objectIndex(const Check& c) { c.range(0, c.global().ObjectCount - 1); }

// The entries below a count (the first 100 at most) of a list of IDs.
bool countedEntry(const Check& c, std::uint8_t count, std::size_t size) {
    return c.element() < std::min<std::size_t>(count, size);
}

// ---- the global record ----

void magicIsExact(const Check& c) {
    if (c.text() != kSaveMagic) raiseError(-1, "Invalid savegame format", "proQuillory:RunSequence");
}

void stepIsAPart(const Check& c) {
    if (c.number() % 2 != 0) {
        c.refuse(kErrSubscript, "GameSequence is " + std::to_string(c.number()) + ", which is no part");
    }
}

// The objects hold every ObjectID that the part's files name where the load
// or the restored game looks it up: the items of the compiled scripts that
// a conversation runs (the objects their actions, links and timed objects
// name), the slots of the view screens the game shows, and the slots of
// every screen of the part, which the load compiles (object_roles.h says
// what the game runs and shows). In an item a new game of the part runs, a
// view screen it shows and its screens, an ObjectID that the part has no
// object of either is its own fault. A view screen that the part's own
// game never shows, which the restored game shows, has the picture of its
// background as well.
void objectsHoldThePartsObjects(const Check& c) {
    const SavedGamePart& part = c.part();
    for (const CompiledFile& compiled : c.compiledFiles()) {
        const ObjectFile& file = compiled.file;
        if (file.Kind != ObjectFileKind::Script || !compiled.found) continue;
        const SavedGamePart::Script& script = part.script(file.Path);
        if (script.fault) throw *script.fault;
        for (std::size_t j = 0; j < script.items.size(); ++j) {
            // An item that no conversation of either game runs is never
            // looked at.
            const bool own = part.reach().reaches(file.Wanted, j);
            if (!own && !c.roles().reaches(file.Wanted, j)) continue;
            const auto known = [&](const std::string& what, std::int32_t id) {
                if (own) {
                    c.knownAsThePartNamesIt(what, id);
                } else {
                    c.known(what, id);
                }
            };
            const ScriptLineSource& item = script.items[j];
            const std::string where = file.Path + " record " + std::to_string(j + 2) + " ";
            if (itemActionTakesObjectID(item.Action)) known(where + "ActionData", item.ActionData);
            if (item.ActivateObject >= 0) known(where + "ActivateObject", item.ActivateObject);
            if (item.ActivateTimedObject >= 0) known(where + "ActivateTimedObject", item.ActivateTimedObject);
        }
    }
    for (const CompiledFile& compiled : c.compiledFiles()) {
        const ObjectFile& file = compiled.file;
        if (file.Kind != ObjectFileKind::ViewScreen || !compiled.found || !c.roles().shows(file.Wanted)) continue;
        const bool own = part.reach().shows(file.Wanted);
        const auto view = readSingleRecordFile<ViewScreenSource>(part.folder() + file.Path, kViewScreenRecordLength);
        checkFileValue(c.file(), file.Path + " Objects", view.Objects, 0, kViewScreenSourceSlots);
        for (std::size_t i = 0; i < view.Objects; ++i) {
            const std::string slot = file.Path + " slot " + std::to_string(i);
            if (own) {
                c.knownAsThePartNamesIt(slot, view.ObjectID[i]);
            } else {
                c.known(slot, view.ObjectID[i]);
            }
        }
        const std::string background = TrimBlanks(TrimFixedString(view.Background));
        if (!own && !part.picture(background)) c.lacks(kErrFileNotFound, file.Path + " Background", background, "picture");
    }
    for (const PartScreen& screen : part.screens()) {
        if (!screen.givesStepSounds) continue;
        const ScreenSource& source = screen.record;
        const std::string& name = screen.file;
        checkFileValue(c.file(), name + " Objects", source.Objects, 0, kScreenSourceSlots);
        for (std::size_t i = 0; i < source.Objects; ++i) {
            c.knownAsThePartNamesIt(name + " slot " + std::to_string(i), source.ObjectID[i]);
        }
    }
}

void objectCountHeld(const Check& c) { c.range(0, kSaveObjectLimit - 1); }

void pendingEventObject(const Check& c) {
    if (c.global().PendingEventType != kEventNone) objectIndex(c);
}

void inventoryEntry(const Check& c) {
    if (countedEntry(c, c.global().InventoryCount, kSaveInventoryIDs)) {
        c.known("inventory entry " + std::to_string(c.element()), static_cast<std::int32_t>(c.number()));
    }
}

void timedObjectEntry(const Check& c) {
    if (countedEntry(c, c.global().TimerCount, kSaveTimerIDs)) {
        c.known("timed object " + std::to_string(c.element()), static_cast<std::int32_t>(c.number()));
    }
}

void conversationPartner(const Check& c) {
    if (inConversation(c)) objectIndex(c);
}

// The scripts that the load compiles for the saved objects, in its order,
// are the conversation's: one it lacks holds no items, and the game never
// saves a conversation that stands in one (the next step would end it).
void compiledScript(const Check& c) {
    if (!inConversation(c)) return;
    const auto scripts = static_cast<std::int64_t>(c.compiledScripts().size());
    if (c.number() >= scripts) {
        c.refuse(kErrSubscript, "ScriptSeqScript is " + std::to_string(c.number()) +
                                    ", past the scripts the load compiles, which are " + std::to_string(scripts));
    }
}

// An item of the conversation's script: one past its items is no item of
// it, where the game never stands (the next step would end the
// conversation), and where a choice could not lead. A script the load does
// not compile is ScriptSeqScript's to refuse.
void itemOfTheScript(const Check& c, const std::string& what) {
    const std::int32_t script = c.global().ScriptSeqScript;
    const std::vector<const CompiledFile*> scripts = c.compiledScripts();
    if (script < 0 || static_cast<std::size_t>(script) >= scripts.size()) return;
    const std::int32_t items = c.part().script(scripts[static_cast<std::size_t>(script)]->file.Path).count;
    if (c.number() >= items) {
        c.refuse(kErrSubscript, what + " is " + std::to_string(c.number()) + ", past the items of script " +
                                    std::to_string(script) + ", which holds " + std::to_string(items));
    }
}

void conversationItem(const Check& c) {
    if (inConversation(c)) itemOfTheScript(c, "ScriptSeqItem");
}

bool listedChoice(const Check& c) { return inConversation(c) && c.element() < c.global().ChoiceCount; }

void choiceInTheScripts(const Check& c) {
    if (listedChoice(c)) c.range(0, kLastScriptItem);
}

// The box's choices lead to items of the conversation's script. Another
// box's choices may stay listed while no box comes back (the list is
// filled anew when the next one shows).
void choiceOfTheScript(const Check& c) {
    if (listedChoice(c) && choiceBoxComesBack(c.global())) itemOfTheScript(c, c.what());
}

// The music as the restored game takes it back: the music of the part that
// the saved game's 12 characters were cut from, chosen where they stand for
// several (saved_game_part.h), so that the music judged is the one the
// load plays. A sound of the part is chosen wherever the characters stand
// for one: the music is refused only where they stand for none.
void musicOfThePart(const Check& c) {
    const SavedGame& g = c.game();
    const std::string music =
        c.part()
            .restoredMusic(c.text(), enteredScreens(g.CurrentScreen, g.RootScreen, c.global().InViewScreen != 0))
            .name;
    c.sample("MusicName", RestoredMusicFile(music), music, "sound");
}

// ---- the screens ----

// A shown screen's slot (below its Objects).
bool shownSlot(const Check& c) { return c.screenShown() && c.element() < c.screen().Objects; }

std::string slotName(const Check& c) { return c.record() + "slot " + std::to_string(c.element()); }

// The load compiles both screens, shown or not, and looks up the object of
// every slot below Objects as it does.
void slotObject(const Check& c) {
    if (c.slotsLookedUp() && c.element() < c.screen().Objects) {
        c.known(slotName(c), static_cast<std::int32_t>(c.number()));
    }
}

template <std::int32_t Reach>
void slotWithinReach(const Check& c) {
    if (shownSlot(c)) c.range(slotName(c) + " " + std::string(c.field()), -Reach, Reach, kErrOverflow);
}

// The background as the screen shows it: its picture, and its walk-behind
// mask where the part has one; a name the saved game cut is the part's
// screen's whole name, which the saved slots tell where backgrounds of the
// part agree in the characters the saved game keeps.
void backgroundOfThePart(const Check& c) {
    if (!c.screenShown()) return;
    const SavedScreenBase& base = c.screenBase();
    if (base.ambiguous) {
        c.refuse(kErrFileNotFound, c.what() + " \"" + TrimFixedString(c.text()) + "\" is cut from the backgrounds " +
                                       quotedNames(base.backgrounds) + " of the part, and its slots do not tell which");
    }
    if (!c.part().background(restoredBackground(c.screen(), base.screen))) {
        c.lacks(kErrFileNotFound, c.what(), TrimFixedString(c.text()), "picture");
    }
}

void stepSoundOfThePart(const Check& c) {
    if (c.screenShown()) c.sound(c.what(), TrimFixedString(c.text()));
}

// ---- the objects ----

void ownObjectID(const Check& c) {
    const auto first = c.indexes().find(c.object().ObjectID);
    if (first != c.indexes().end() && first->second != c.objectIndex()) {
        c.refuse(kErrDuplicateKey, c.record() + "has the ObjectID " + std::to_string(c.object().ObjectID) +
                                       " of an earlier one");
    }
}

// The frames of the object, as many as its record holds (the load reads
// them all): a hot spot draws none; a pictured object the game draws,
// wherever it stands (in a slot of a screen it can show, or in the bar),
// has one at least.
void framesToDraw(const Check& c) {
    c.range(c.object().IsRect == 0 && c.drawn() ? 1 : 0, kObjectImageFiles);
}

// A frame the pictured object has: ImageNum is drawn as it stands where the
// object is drawn, and stepped on within the object's frames. A hot spot
// draws none, whatever its number; a pictured object without frames is
// Images' to refuse.
void frameOfTheObject(const Check& c) {
    const ObjectSource& o = c.object();
    if (o.IsRect == 0 && o.Images > 0 && c.drawn()) c.range(0, o.Images - 1);
}

// The frames of a pictured object load as its pictures load when the game
// first draws it, wherever it stands; a hot spot has none.
void framePictureOfThePart(const Check& c) {
    const ObjectSource& o = c.object();
    if (o.IsRect != 0 || c.element() >= o.Images || !c.drawn()) return;
    const std::string frame = TrimFixedString(c.text());
    if (!c.part().frame(frame)) c.lacks(kErrFileNotFound, c.what(), frame, "picture");
}

// A walk that ends in the completion of a raise by the selected items
// looks up the objects that the raised object's RaiseData name. In play the
// raise found each among the selected items; a saved game's pending
// completion did not.
void pendingRaiseItem(const Check& c) {
    const SaveGlobalRecord& g = c.global();
    const ObjectSource& o = c.object();
    if (g.PendingEventType == kEventRaiseComplete && g.PendingEventObject == static_cast<std::int32_t>(c.objectIndex()) &&
        o.RaiseAction == kRaiseBySelection && c.element() < o.RaiseDatas) {
        c.known(c.what(), static_cast<std::int32_t>(c.number()));
    }
}

// An activation follows its link. A jump makes its link the object the
// player walks to on arrival, looked up only when the new screen shows it;
// the end of the part goes no further than its action.
void linkedObject(const Check& c) {
    const std::uint8_t action = CompiledAction(c.object().Action);
    if (c.activated() && action != kActionJumpTo && action != kActionEndLevel && c.number() >= 0) {
        c.known(c.what(), static_cast<std::int32_t>(c.number()));
    }
}

// An activation starts a count-down to a timed object of 0 and up; a
// count-down under way ends in its timed object, whatever its number, where
// the main tick counts the object down (ObjectRoles::countedDown).
void timedObject(const Check& c) {
    const ObjectSource& o = c.object();
    if ((c.activated() && CompiledAction(o.Action) != kActionEndLevel && c.number() >= 0) ||
        (o.ActivateCount > 0 && c.countedDown())) {
        c.known(c.what(), static_cast<std::int32_t>(c.number()));
    }
}

void actionTarget(const Check& c) {
    if (c.activated() && actionTakesObjectID(CompiledAction(c.object().Action))) {
        c.known(c.what(), c.readAs(c.text(), "ObjectID", actionObjectID));
    }
}

// A file that the load compiles, compiled as its kind: a view screen's
// record, a script's items, a strip's pages with their pictures, each in a
// row of its table.
void compileAsItsKind(const Check& c, const CompiledFile& compiled) {
    const SavedGamePart& part = c.part();
    const ObjectFile& file = compiled.file;
    const std::string path = part.folder() + file.Path;
    checkTableSlot(compiled.row, tableRows(file.Kind), path, fileKindName(file.Kind));
    switch (file.Kind) {
        case ObjectFileKind::ViewScreen:
            CheckViewScreenCompiles(readSingleRecordFile<ViewScreenSource>(path, kViewScreenRecordLength));
            return;
        case ObjectFileKind::Script: {
            const RecordListFile script(path, kScriptRecordLength);
            const std::int32_t items = script.count();
            for (std::int32_t j = 0; j < items; ++j) {
                CheckScriptCompiles(script.element<ScriptLineSource>(j));
                checkTableSlot(static_cast<std::size_t>(j), kScriptItemSlots, path, "Script item");
            }
            return;
        }
        case ObjectFileKind::Strip: {
            const RecordListFile strip(path, kStripRecordLength);
            const std::int32_t pages = strip.count();
            for (std::int32_t j = 0; j < pages; ++j) {
                const auto page = strip.element<StripFrameSource>(j);
                CheckStripCompiles(page, part.folder() + "GRAPHICS.GRP");
                checkTableSlot(static_cast<std::size_t>(j), kStripPageSlots, path, "Strip page");
            }
            return;
        }
    }
}

// A strip's music as the strip plays it: each text's TalkMusic a sound the
// game has.
void playAsTheStripPlays(const Check& c, const ObjectFile& file) {
    const RecordListFile strip(c.part().folder() + file.Path, kStripRecordLength);
    const std::int32_t pages = strip.count();
    for (std::int32_t j = 0; j < pages; ++j) {
        const auto page = strip.element<StripFrameSource>(j);
        const auto texts = static_cast<std::size_t>(std::clamp<std::int32_t>(page.Texts, 0, kStripSourceTexts));
        for (std::size_t t = 0; t < texts; ++t) {
            const std::string music = TrimFixedString(page.TalkMusic[t]);
            if (TrimBlanks(music).empty()) continue;
            c.sound(file.Path + " record " + std::to_string(j + 2) + " TalkMusic(" + std::to_string(t) + ")", music);
        }
    }
}

// The file of an object's field that the load compiles: the part has it;
// where the part's own load does not compile it as that kind, it compiles
// as that kind; and a strip that the game plays, which a new game of the
// part never plays, plays its music.
void compiledFileOfThePart(const Check& c, std::string_view field) {
    const SavedGamePart& part = c.part();
    for (const CompiledFile* compiled : c.compiledFilesOf(c.objectIndex())) {
        const ObjectFile& file = compiled->file;
        if (file.Field != field) continue;
        const char* kind = fileKindName(file.Kind);
        if (!compiled->found) c.lacks(kErrFileNotFound, c.what(), file.Name, kind);
        const bool compile = !part.compiles(file);
        const bool play =
            file.Kind == ObjectFileKind::Strip && c.roles().plays(file.Wanted) && !part.reach().plays(file.Wanted);
        try {
            if (compile) compileAsItsKind(c, *compiled);
            if (play) playAsTheStripPlays(c, file);
        } catch (const RuntimeError& e) {
            c.refuse(e.number(), c.what() + " \"" + compiled->file.Name + "\" is no " + kind +
                                     " of the part: " + e.description());
        }
    }
}

void actionFileOfThePart(const Check& c) { compiledFileOfThePart(c, "ActionData"); }
void viewFileOfThePart(const Check& c) { compiledFileOfThePart(c, "ViewObjectFile"); }

// An effect runs where the object is raised or activated.
void soundEffectFlags(const Check& c) {
    if (c.activated() && effectPlaysSound(c.object().Effect)) (void)c.readAs(c.text(), "sound effect", parseSoundEffect);
}

void effectOfThePart(const Check& c) {
    const std::uint8_t effect = c.object().Effect;
    if (!c.activated()) return;
    if (effectPlaysSound(effect)) {
        c.sound(c.what(), parseSoundEffect(c.text()).Name);
    } else if (effect == kEffectMusic) {
        const std::string music = TrimFixedString(c.text());
        c.sample(c.what(), MusicSampleOf(music), music, "music");
    }
}

// Used on the player, an item with a close-up plays its text as a sound.
void closeUpSoundOfThePart(const Check& c) {
    const std::string text = TrimFixedString(c.text());
    if (c.carried() && namesViewObjectFile(c.object().ViewObjectFile) && !TrimBlanks(text).empty()) {
        c.sound(c.what(), text);
    }
}

// The object compiler refuses a swap with another object with its box.
void noSwap(const Check& c) {
    if (c.number() == kActionSwap) {
        c.refuse(kErrInvalidCall, c.what() + " is " + std::to_string(c.number()) +
                                      ", a swap with another object, which the object compiler refuses");
    }
}

// The cursor the pointer takes over the object where the pointer can be
// over it: one of the game's, or the one it has.
void cursorOrKeep(const Check& c) {
    if (c.pointedAt() && c.number() != kCursorKeep) c.range(0, kCursorCount - 1);
}

// ---- the table ----

using R = SavedRecord;

constexpr std::string_view kAnyText = "any value: a text shown or logged as it stands";
constexpr std::string_view kNeverRead = "any value: never read";

const SavedFieldDomain kDomains[] = {
    // The objects first: the files they name are looked for before the
    // scripts' items are counted.
    {R::Object, "ObjectName", kAnyText},
    {R::Object, "ObjectID", "the object's own: no earlier object has it", nullptr, ownObjectID},
    {R::Object, "IsRect", "any value: other than 0 a hot spot, which has no pictures (the frames of another are "
                          "Images' domain)"},
    {R::Object, "Images", "0 to 20 frames, at least one for a pictured object (not a hot spot), which the game draws",
     nullptr, framesToDraw},
    {R::Object, "ImageFile",
     "below Images, of a pictured object: a picture of the part, with its mask where the part has one; any other "
     "value: never drawn",
     nullptr, nullptr, framePictureOfThePart},
    {R::Object, "ImageDelay", "any value: the ticks between two frames"},
    {R::Object, "Visible", "any value: other than 0 drawn, 1 also pointed at"},
    {R::Object, "RaiseAction", "any value: the event that raises the object; others raise it never"},
    {R::Object, "RaiseDatas", "0 to 10 entries of RaiseData", nullptr, within<0, kObjectRaiseData>},
    {R::Object, "RaiseData",
     "below RaiseDatas, while the completion of a raise by the selected items waits for the walk to it: a saved "
     "object's ObjectID; any other value: compared with the items' ObjectIDs",
     nullptr, pendingRaiseItem},
    {R::Object, "RaiseDelay", "any value: the ticks before a raise completes"},
    {R::Object, "NoAddToInventory", "any value: other than 0 the object is not taken"},
    {R::Object, "ActivateObject",
     "0 and up, unless the action is a jump or the end of the part: a saved object's ObjectID; any other value: "
     "no link, or an arrival looked up on the screen",
     nullptr, linkedObject},
    {R::Object, "UseRaiseInfo", "any value: 1 raises the link, others activate it"},
    {R::Object, "ActivateTimedObject",
     "0 and up, unless the action is the end of the part, and whatever its number where a count-down under way is "
     "counted down: a saved object's ObjectID; any other value: no timed object",
     nullptr, timedObject},
    {R::Object, "ActivateTime", "any value: the ticks of the count-down an activation starts"},
    {R::Object, "Action",
     "any but 3, a swap, which the object compiler refuses with its box: 0 to 15 act, others do nothing (what "
     "they name is ActionData's domain)",
     noSwap},
    {R::Object, "ActionData",
     "for an action on an object: a saved object's ObjectID; for one that names a view screen, script or strip: "
     "a file of the part that compiles as that kind, and a strip played that a new game of the part never plays "
     "has the music of its pages; any other value: not read",
     nullptr, actionTarget, actionFileOfThePart},
    {R::Object, "Effect", "any value: 1 to 6 and 8 have effects, others none (what they name is EffectData's)"},
    {R::Object, "EffectData",
     "for a sound effect: its flags whole and a sound of the part; for a music effect: a music of the part "
     "(under -NOSOUND any name); any other value: a text said, or not read",
     nullptr, soundEffectFlags, effectOfThePart},
    {R::Object, "Enabled", "any value: 0 disabled"},
    {R::Object, "LoseAtUse", "any value: 1 lost at use"},
    {R::Object, "WalkTo", "any value: the walks the object asks for"},
    {R::Object, "MousePointer", "a cursor, 0 to 13, or 255 that keeps the cursor", nullptr, cursorOrKeep},
    {R::Object, "InvAtInv", "any value: other than 0 not shown in the bar"},
    {R::Object, "NoLogPrint", "any value: 1 logs nothing"},
    {R::Object, "ActivateCount", "any value: the ticks left of a count-down (its timed object's domain)"},
    {R::Object, "ImageCount", "any value: the ticks left to the next frame"},
    {R::Object, "ImageNum",
     "of a pictured object with frames, one of them: below Images; any value for a hot spot or without frames",
     nullptr, frameOfTheObject},
    {R::Object, "RaiseCount", "any value: the ticks left to a delayed raise"},
    {R::Object, "WalkInFront", "any value: 1 walks to the object's side"},

    {R::Object, "ViewObjectFile",
     "blank, or where the load compiles it, a file of the part that compiles as a view screen; any other value: not "
     "opened",
     nullptr,
     nullptr, viewFileOfThePart},
    {R::Object, "ViewObjectText",
     "with a close-up named, blank or a sound of the part (under -NOSOUND any name); any other value: a text said",
     nullptr, nullptr, closeUpSoundOfThePart},

    // The current screen, and the root screen under an open view screen.
    {R::Screen, "Background",
     "of a screen shown, a picture of the part whose name has at least three characters, with its walk-behind "
     "mask where the part has one; any value for the root screen outside a view screen",
     nullptr, nullptr, backgroundOfThePart},
    {R::Screen, "Objects", "0 to 50 slots", nullptr, within<0, kScreenSourceSlots>},
    {R::Screen, "ObjectID",
     "a slot below Objects, of either screen (the load compiles both): a saved object's ObjectID; any value in "
     "slots unused",
     nullptr, slotObject},
    {R::Screen, "ObjectX", "a slot of a screen shown: -800 to 800; any value in slots unused", nullptr,
     slotWithinReach<kSaveSlotReachX>},
    {R::Screen, "ObjectY", "a slot of a screen shown: -600 to 600; any value in slots unused", nullptr,
     slotWithinReach<kSaveSlotReachY>},
    {R::Screen, "ObjectWidth", "a slot of a screen shown: -800 to 800; any value in slots unused", nullptr,
     slotWithinReach<kSaveSlotReachX>},
    {R::Screen, "ObjectHeight", "a slot of a screen shown: -600 to 600; any value in slots unused", nullptr,
     slotWithinReach<kSaveSlotReachY>},
    {R::Screen, "ObjectReserved", kNeverRead},
    {R::Screen, "StepSound1", "of a screen shown, a sound of the part (under -NOSOUND any name)", nullptr, nullptr,
     stepSoundOfThePart},
    {R::Screen, "StepSound2", "of a screen shown, a sound of the part (under -NOSOUND any name)", nullptr, nullptr,
     stepSoundOfThePart},

    // Record 1.
    {R::Global, "Magic", "\"QFSG\"", magicIsExact},
    {R::Global, "GameSequence", "a part: 2, 4, 6, 8 or 10", within<kFirstPartStep, kLastPartStep>, stepIsAPart},
    {R::Global, "ObjectCount",
     "0 to 299 objects, which hold every ObjectID that the part's screens, the view screens the game shows and the "
     "items of its compiled scripts that a conversation runs name (where the part has an object of it and a new "
     "game of the part meets it there); a view screen shown that a new game of the part never shows has its "
     "background's picture",
     nullptr, objectCountHeld, objectsHoldThePartsObjects},
    {R::Global, "InViewScreen", "any value: other than 0 a view screen is open"},
    {R::Global, "PlayerAnimType", "an animation, 0 to 4", within<0, 4>},
    {R::Global, "PlayerFrameSeq", "any value: a cell the player's strip lacks draws nothing"},
    {R::Global, "PlayerFrameCount", "0 to 100 entries of PlayerFrameSeq", within<0, kSavePlayerFrames>},
    {R::Global, "PlayerFrameIndex", "an entry of PlayerFrameSeq, 0 to 99", within<0, kSavePlayerFrames - 1>},
    {R::Global, "PlayerDirection", "any value: other than 0 facing left"},
    {R::Global, "PendingEventType", "0 to 3: no event, a raise's completions, an effect", nullptr, within<0, 3>},
    {R::Global, "PendingEventObject", "with an event, a saved object's index; any value without", nullptr,
     pendingEventObject},
    {R::Global, "StandAfterWalk", "any value: other than 0 a stand follows the walk"},
    {R::Global, "ArrivalObject", "any value: looked up only where the screen shown has a slot of it"},
    {R::Global, "MovementAnim", "any value: other than 0 a walk, run or stand"},
    {R::Global, "PendingInfoText", kAnyText},
    {R::Global, "InfoBrightness", "any value: the fade keeps it within 0 to 250"},
    {R::Global, "InfoFadeIn", "any value: other than 0 fading in"},
    {R::Global, "ReservedText", kNeverRead},
    {R::Global, "ReservedByte", kNeverRead},
    {R::Global, "ReservedLong", kNeverRead},
    {R::Global, "PlayerX", "any value: the next step puts the player on the walkable strip"},
    {R::Global, "WalkTargetX", "any value: the walk ends within the walkable strip"},
    {R::Global, "WalkStep", "any value: the pixels of a step"},
    {R::Global, "InventoryIDs",
     "below InventoryCount (the first 100 at most): a saved object's ObjectID; any value in entries unused", nullptr,
     inventoryEntry},
    {R::Global, "InventoryCount", "any value: as many of the first 100 entries come back"},
    {R::Global, "TimerIDs",
     "below TimerCount (the first 100 at most): a saved object's ObjectID; any value in entries unused", nullptr,
     timedObjectEntry},
    {R::Global, "TimerCount", "any value: as many of the first 100 entries come back"},
    {R::Global, "InfoCaption", kAnyText},
    {R::Global, "ReservedText2", kNeverRead},
    {R::Global, "ReservedText3", kNeverRead},
    {R::Global, "ScriptSeqScript",
     "in a conversation, a script the load compiles for the saved objects (0 to 9); any value outside one",
     withinInConversation<0, kLastScript>, nullptr, compiledScript},
    {R::Global, "ScriptSeqItem", "in a conversation, an item of its script (0 to 49); any value outside one",
     withinInConversation<0, kLastScriptItem>, nullptr, conversationItem},
    {R::Global, "ScriptSeqObject", "in a conversation, a saved object's index; any value outside one", nullptr,
     conversationPartner},
    {R::Global, "PartnerLineIndex", "in a conversation, a line pair, 0 to 4, or -1; any value outside one",
     withinInConversation<-1, kLastLinePair>},
    {R::Global, "PlayerLineIndex", "in a conversation, a line pair, 0 to 4, or -1; any value outside one",
     withinInConversation<-1, kLastLinePair>},
    {R::Global, "InScriptSeq", "any value: other than 0 in a conversation"},
    {R::Global, "ChoiceListOpen", "any value: 1 in a conversation brings the choice list back"},
    {R::Global, "ChoiceCount", "0 to 26 choices", within<0, kSaveChoices>},
    {R::Global, "ChoiceText", kAnyText},
    {R::Global, "ChoiceItem",
     "below ChoiceCount in a conversation, an item of a script (0 to 49), and where the choice box comes back "
     "open, an item of the conversation's script; any value in choices unused",
     nullptr, choiceInTheScripts, choiceOfTheScript},
    {R::Global, "SaveSpareByte", kNeverRead},
    {R::Global, "SaveSpareLong", kNeverRead},
    {R::Global, "MusicName",
     "a sound of the part (under -NOSOUND any name): the music of the part it was cut from, one that the game can "
     "play where it stands for several",
     nullptr, nullptr, musicOfThePart},
    {R::Global, "SaveSpareInteger", kNeverRead},
};

}  // namespace

std::span<const SavedFieldDomain> savedFieldDomains() { return kDomains; }

void checkSaveGlobalRecord(const SaveGlobalRecord& global, std::string_view file) {
    CheckedGame(nullptr, global, file, nullptr).run(savedFieldDomains(), SavedCheckStage::Record, true);
}

SavedObjectIndexes checkSavedGameReferences(const SavedGame& game, std::string_view file) {
    const CheckedGame check(&game, game.Global, file, nullptr);
    check.run(savedFieldDomains(), SavedCheckStage::SavedGame, false);
    return check.indexes();
}

void checkSavedGameFile(const std::string& path, std::span<const SavedFieldDomain> table) {
    try {
        const std::string bytes = readFile(path);
        const SavedGame game =
            decodeSavedGame(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), path);
        // Each package's directory is read once for all the names.
        const PackageLibrary::OneReading oneReading(PackageLib());
        const SavedGamePart part(AppDir + "DEEL" + std::to_string(game.Global.GameSequence / 2) + "\\");
        CheckedGame(&game, game.Global, path, &part).run(table, SavedCheckStage::Part, false);
    } catch (const RuntimeError&) {
        throw;
    } catch (const ProgramEnd&) {
        throw;
    } catch (const std::exception& e) {
        // A fault of the check itself refuses the saved game too, rather
        // than end the program.
        raiseBadFile(kErrInvalidCall, path, std::string("the check failed: ") + e.what());
    }
}

}  // namespace qf
