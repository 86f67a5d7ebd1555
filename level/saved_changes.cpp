#include "level/saved_changes.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "core/text_helpers.h"
#include "level/object_compiler.h"
#include "level/screen_compiler.h"
#include "platform/runtime/ansi_case.h"

namespace qf {

namespace {

// The value of an element as the game holds it: a text without its fill.
template <class T>
bool sameValue(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, std::string>) {
        return TrimFixedString(a) == TrimFixedString(b);
    } else {
        return a == b;
    }
}

// Calls `differs(name, element)` for each field (each element of a list
// below `elements(name)`) in which the two records of one kind hold other
// values, texts compared without their fill.
template <class Record, class Elements, class Differs>
void compareRecords(const Record& a, const Record& b, Elements&& elements, Differs&& differs) {
    std::vector<const void*> members;
    fields([&](std::string_view, const auto& member) { members.push_back(&member); }, a);
    std::size_t at = 0;
    fields(
        [&](std::string_view name, const auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            const M& other = *static_cast<const M*>(members[at++]);
            if constexpr (requires { member.size(); } && !std::is_same_v<M, std::string>) {
                const std::size_t used = std::min(member.size(), elements(name));
                for (std::size_t i = 0; i < used; ++i) {
                    if (!sameValue(member[i], other[i])) differs(name, static_cast<std::int64_t>(i));
                }
            } else if (!sameValue(member, other)) {
                differs(name, -1);
            }
        },
        b);
}

// The part's object as the object compiler makes it, in the fields where
// that differs from its record: the frames below Images, the action (an end
// of the game is none under "-GODMODE"), the frame count-down (0 takes
// ImageDelay).
ObjectSource asCompiled(ObjectSource o) {
    for (std::size_t i = std::min<std::size_t>(o.Images, o.ImageFile.size()); i < o.ImageFile.size(); ++i) {
        o.ImageFile[i].clear();
    }
    o.Action = CompiledAction(o.Action);
    if (o.ImageCount == 0) o.ImageCount = o.ImageDelay;
    return o;
}

RecordOrigin recordOf(std::string file, std::int64_t record) {
    RecordOrigin origin;
    origin.file = std::move(file);
    origin.record = record;
    return origin;
}

RecordChanges changesFrom(RecordOrigin from, std::vector<FieldElement> fields) {
    RecordChanges changes;
    changes.from = std::move(from);
    changes.fields = std::move(fields);
    return changes;
}

// The names of the backgrounds the screens name, each once.
std::vector<std::string> backgroundsOf(const std::vector<const PartScreen*>& screens) {
    std::vector<std::string> names;
    for (const PartScreen* s : screens) {
        if (std::find(names.begin(), names.end(), s->background) == names.end()) names.push_back(s->background);
    }
    return names;
}

bool sameSlots(const ScreenSource& a, const ScreenSource& b) {
    if (a.Objects != b.Objects) return false;
    const std::size_t used = std::min<std::size_t>(a.Objects, kScreenSourceSlots);
    for (std::size_t i = 0; i < used; ++i) {
        if (a.ObjectID[i] != b.ObjectID[i] || a.ObjectX[i] != b.ObjectX[i] || a.ObjectY[i] != b.ObjectY[i] ||
            a.ObjectWidth[i] != b.ObjectWidth[i] || a.ObjectHeight[i] != b.ObjectHeight[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<FieldElement> changedObjectFields(const ObjectSource& part, const ObjectSource& saved) {
    std::vector<FieldElement> changed;
    const ObjectSource compiled = asCompiled(part);
    const ObjectSource savedCompiled = asCompiled(saved);
    compareRecords(
        compiled, savedCompiled, [](std::string_view) { return kObjectImageFiles; },
        [&](std::string_view name, std::int64_t element) { changed.emplace_back(std::string(name), element); });
    return changed;
}

RecordOrigin savedObjectOrigin(const std::string& partFile, std::int64_t partRecord, const ObjectSource* part,
                               const std::string& savedFile, std::int64_t savedRecord, const ObjectSource& saved) {
    if (part == nullptr) return recordOf(savedFile, savedRecord);
    RecordOrigin origin = recordOf(partFile, partRecord);
    origin.changes = std::make_shared<std::vector<RecordChanges>>(
        std::vector{changesFrom(recordOf(savedFile, savedRecord), changedObjectFields(*part, saved))});
    return origin;
}

const PartScreen* stepSoundsOf(const PartScreen& screen, const PartScreen* under) {
    return screen.givesStepSounds ? &screen : under;
}

ScreenSource shownPartScreen(const PartScreen& screen, const PartScreen* under) {
    ScreenSource shown = screen.record;
    const PartScreen* sounds = stepSoundsOf(screen, under);
    shown.StepSound1 = sounds != nullptr ? sounds->record.StepSound1 : std::string();
    shown.StepSound2 = sounds != nullptr ? sounds->record.StepSound2 : std::string();
    return shown;
}

std::string savedBackgroundField(const std::string& runtimeBackground) { return runtimeBackground.substr(0, 20); }

SavedScreenBase savedScreenBase(const ScreenSource& saved, std::span<const PartScreen> screens) {
    const std::string field = TrimFixedString(saved.Background);
    std::vector<const PartScreen*> alike;
    for (const PartScreen& s : screens) {
        if (TrimFixedString(s.record.Background) == field) alike.push_back(&s);
    }
    SavedScreenBase out;
    if (alike.empty()) return out;
    // The slots pick the screen among those of the background; between
    // backgrounds of other names they must decide.
    std::vector<const PartScreen*> slotted;
    for (const PartScreen* s : alike) {
        if (sameSlots(s->record, saved)) slotted.push_back(s);
    }
    out.backgrounds = backgroundsOf(alike);
    if (out.backgrounds.size() > 1) {
        if (backgroundsOf(slotted).size() != 1) {
            out.ambiguous = true;
            return out;
        }
        out.backgrounds = backgroundsOf(slotted);
    }
    out.screen = slotted.empty() ? alike.front() : slotted.front();
    return out;
}

std::string restoredBackground(const ScreenSource& saved, const PartScreen* base) {
    if (base != nullptr && TrimFixedString(saved.Background) == TrimFixedString(base->record.Background)) {
        return base->background;
    }
    return SavedScreenBackground(saved.Background);
}

std::vector<FieldElement> changedScreenFields(const PartScreen& base, const PartScreen* under,
                                              const ScreenSource& saved) {
    std::vector<FieldElement> changed;
    // The part's screen as the screen compiler makes it: ObjectReserved 0.
    ScreenSource own = shownPartScreen(base, under);
    own.ObjectReserved.fill(0);
    const std::size_t used = std::min<std::size_t>(std::max(own.Objects, saved.Objects), kScreenSourceSlots);
    compareRecords(
        own, saved, [&](std::string_view) { return used; },
        [&](std::string_view name, std::int64_t element) { changed.emplace_back(std::string(name), element); });
    // Step sounds that no screen of the part gives are the saved game's.
    if (stepSoundsOf(base, under) == nullptr) {
        changed.emplace_back("StepSound1", -1);
        changed.emplace_back("StepSound2", -1);
    }
    return changed;
}

RecordOrigin savedScreenOrigin(const PartScreen* base, const PartScreen* under, const std::string& folder,
                               const std::string& savedFile, std::int64_t savedRecord, const ScreenSource& saved) {
    if (base == nullptr) return recordOf(savedFile, savedRecord);
    RecordOrigin origin = recordOf(folder + base->file, 1);
    std::vector<RecordChanges> changes{
        changesFrom(recordOf(savedFile, savedRecord), changedScreenFields(*base, under, saved))};
    // Step sounds that the screen under it gives are named in its file.
    const PartScreen* sounds = stepSoundsOf(*base, under);
    if (sounds != nullptr && sounds != base) {
        changes.push_back(changesFrom(recordOf(folder + sounds->file, 1), {{"StepSound1", -1}, {"StepSound2", -1}}));
    }
    origin.changes = std::make_shared<std::vector<RecordChanges>>(std::move(changes));
    return origin;
}

std::string musicEffectName(const std::string& effectData) {
    const std::string music = TrimFixedString(effectData);
    return !music.empty() && music.front() == '#' ? music.substr(1) : music;
}

namespace {

// A music's name as the saved game stores it (its first 12 characters),
// compared as the game finds a music: in any case, without the fill.
std::string storedMusicKey(const std::string& music) {
    return ansiUpperCase(TrimFixedString(std::string_view(music).substr(0, kSavedMusicNameLength)));
}

// What a music left behind the chosen one is said to be where the rules
// kept both: the saved game does not tell which of them played.
constexpr const char* kLaterInThePartsOrder =
    "later in the part's order, and the saved game does not tell which played";

}  // namespace

RestoredMusic restoredMusicName(const std::string& savedName, std::span<const std::string> musics,
                                std::span<const MusicRule> rules) {
    // The field is matched as it is stored, its last blanks part of the
    // cut: "ZEEWINDGEBR " is "ZEEWINDGEBR UL" cut, or "ZEEWINDGEBR".
    const std::string key = storedMusicKey(savedName);
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < musics.size(); ++i) {
        if (storedMusicKey(musics[i]) == key) kept.push_back(i);
    }
    RestoredMusic out;
    out.name = TrimFixedString(savedName);
    if (kept.empty()) return out;
    if (kept.size() > 1) {
        for (const std::size_t i : kept) out.among.push_back(musics[i]);
    }
    for (const MusicRule& rule : rules) {
        if (kept.size() == 1) break;
        std::vector<std::size_t> passed;
        std::vector<std::size_t> failed;
        for (const std::size_t i : kept) (rule.keeps(i) ? passed : failed).push_back(i);
        if (passed.empty()) continue;
        for (const std::size_t i : failed) out.left.emplace_back(musics[i], rule.leaves);
        kept = std::move(passed);
    }
    for (std::size_t k = 1; k < kept.size(); ++k) out.left.emplace_back(musics[kept[k]], kLaterInThePartsOrder);
    const std::string& chosen = musics[kept.front()];
    // A name that the saved game kept whole stays as the saved game has it.
    if (chosen.size() > kSavedMusicNameLength) out.name = chosen;
    return out;
}

std::string musicChoiceText(const std::string& savedName, const RestoredMusic& music) {
    std::string text = "MusicName '" + TrimFixedString(savedName) + "' stands for the musics " +
                       quotedNames(music.among) + " of the part: chose \"" + music.name + "\" (";
    for (std::size_t k = 0; k < music.left.size(); ++k) {
        text += (k == 0 ? "\"" : "; \"") + music.left[k].first + "\": " + music.left[k].second;
    }
    return text + ")";
}

EnteredScreens enteredScreens(const ScreenSource& current, const ScreenSource& root, bool inViewScreen) {
    EnteredScreens out{current, std::nullopt};
    if (inViewScreen) out.root = root;
    return out;
}

std::string quotedNames(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + ("\"" + names[i] + "\"");
    }
    return out;
}

}  // namespace qf
