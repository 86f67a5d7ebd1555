#include "tests/support/long_names.h"

#include <algorithm>
#include <functional>
#include <set>
#include <span>

#include "core/sound.h"
#include "core/text_helpers.h"
#include "level/formats/record_list_file.h"
#include "level/object_references.h"
#include "level/saved_changes.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"

namespace qf::test {

namespace {

// The widths of the text fields that hold names.
constexpr std::size_t kNameField = 20;
constexpr std::size_t kEffectField = 100;
constexpr std::size_t kViewTextField = 100;
constexpr std::size_t kLineField = 300;
constexpr std::size_t kObjectNameField = 30;
// The longest name a package's directory holds.
constexpr std::size_t kMemberName = 255;

// The names the game opens by themselves, which no field can rename.
const std::set<std::string> kFixedNames{"INTRO.STR", "ENDDEEL.STR", "DEFAULT.WAV"};

// A field that names a file or a member: the name as the file or member is
// called (upper case), the most characters that name can have in the field,
// and how the field takes another; and where a saved game keeps the name
// cut, the characters it keeps (0: it keeps the name whole).
struct NamedField {
    std::string name;
    std::size_t room;
    std::function<void(const std::string&)> rename;
    std::size_t savedCut = 0;
};
using Visit = std::function<void(const NamedField&)>;

std::string filler(std::size_t length) {
    static const std::string kPattern = "_LANGE_NAAM";
    std::string out;
    while (out.size() < length) out += kPattern[out.size() % kPattern.size()];
    return out;
}

// A text field that holds a name as it is (without its fill).
void plainName(std::string& field, std::size_t width, const Visit& visit) {
    const std::string name = TrimFixedString(field);
    if (TrimBlanks(name).empty()) return;
    visit({ansiUpperCase(name), width, [&field](const std::string& n) { field = n; }});
}

// A file of the part's folder, by the width of the fields that name files.
void fileName(std::string& file, const Visit& visit) { plainName(file, kNameField, visit); }

// What an object's EffectData names, as the world reads it: a spoken line
// (effects 1 to 3), a sound after its flag characters (4 to 6), a music
// (8: the MUSIC member is the name without "#" and with ".WAV").
void effectName(ObjectSource& o, const Visit& visit) {
    const std::string data = TrimFixedString(o.EffectData);
    if (o.Effect >= 1 && o.Effect <= 3) {
        plainName(o.EffectData, kEffectField, visit);
    } else if (effectPlaysSound(o.Effect)) {
        std::string name;
        try {
            name = parseSoundEffect(data).Name;
        } catch (const RuntimeError&) {
            return;  // flags cut short: no name
        }
        if (name.empty()) return;
        const std::string flags = data.substr(0, data.size() - name.size());
        visit({ansiUpperCase(name), kEffectField - flags.size(),
               [&o, flags](const std::string& n) { o.EffectData = flags + n; }});
    } else if (o.Effect == kEffectMusic) {
        const std::string hash = data.starts_with('#') ? "#" : "";
        if (data.size() == hash.size()) return;
        const std::string member = MusicSampleOf(data);
        const std::size_t extension = member.size() - (data.size() - hash.size());
        visit({ansiUpperCase(member), kEffectField - hash.size() + extension,
               [&o, hash, extension](const std::string& n) { o.EffectData = hash + n.substr(0, n.size() - extension); },
               kSavedMusicNameLength});
    }
}

void objectNames(ObjectSource& o, const Visit& visit) {
    for (std::size_t k = 0; k < std::min<std::size_t>(o.Images, o.ImageFile.size()); ++k) {
        plainName(o.ImageFile[k], kNameField, visit);
    }
    plainName(o.ActionData, kNameField, visit);
    effectName(o, visit);
    plainName(o.ViewObjectFile, kNameField, visit);
    plainName(o.ViewObjectText, kViewTextField, visit);
}

void stripNames(std::vector<StripFrameSource>& pages, const Visit& visit) {
    for (StripFrameSource& page : pages) {
        plainName(page.StripPicture, kNameField, visit);
        for (std::string& voice : page.TalkVoice) plainName(voice, kNameField, visit);
        for (std::string& music : page.TalkMusic) plainName(music, kNameField, visit);
    }
}

void speechNames(std::vector<SpeechSource>& speeches, const Visit& visit) {
    for (SpeechSource& s : speeches) plainName(s.SpeechName, kNameField, visit);
}

// The speech list a strip's package holds (its member SPEECHES.DAT), read
// for the visit and written back when a name in it changed.
void packedSpeechNames(std::vector<PackageMember>& package, const Visit& visit) {
    for (PackageMember& member : package) {
        if (ansiUpperCase(TrimBlanks(member.name)) != "SPEECHES.DAT") continue;
        const RecordListFile file(member.name, std::span<const std::uint8_t>(member.data), kSpeechRecordLength);
        std::vector<SpeechSource> speeches;
        for (std::int32_t i = 0; i < file.count(); ++i) speeches.push_back(file.element<SpeechSource>(i));
        bool renamed = false;
        speechNames(speeches, [&](const NamedField& f) {
            visit({f.name, f.room, [&renamed, rename = f.rename](const std::string& n) {
                       rename(n);
                       renamed = true;
                   }});
        });
        if (renamed) member.data = speechListBytes(speeches);
    }
}

// Every field of the part that holds a name, and the names of its record
// files.
void forEachNamedField(LevelFolder& part, const Visit& visit) {
    for (ObjectSource& o : part.objects) objectNames(o, visit);
    for (auto& [file, screen] : part.screens) {
        fileName(file, visit);
        plainName(screen.Background, kNameField, visit);
        plainName(screen.StepSound1, kNameField, visit);
        plainName(screen.StepSound2, kNameField, visit);
    }
    for (auto& [file, view] : part.viewScreens) {
        fileName(file, visit);
        plainName(view.Background, kNameField, visit);
    }
    for (auto& [file, items] : part.scripts) {
        fileName(file, visit);
        for (ScriptLineSource& item : items) {
            for (std::string& line : item.ObjText) plainName(line, kLineField, visit);
            for (std::string& line : item.UserText) plainName(line, kLineField, visit);
        }
    }
    for (auto& [file, pages] : part.strips) {
        fileName(file, visit);
        stripNames(pages, visit);
    }
    speechNames(part.speeches, visit);
    packedSpeechNames(part.intro, visit);
    packedSpeechNames(part.endStrip, visit);
}

std::vector<std::vector<PackageMember>*> packagesOf(LevelFolder& part) {
    return {&part.graphics, &part.sounds, &part.music, &part.endStrip, &part.intro};
}

// A member's new name: its own, or that of the picture whose mask it is.
std::string renamedMember(const std::string& member, const NameMap& names) {
    const std::string name = ansiUpperCase(TrimBlanks(member));
    if (const auto it = names.find(name); it != names.end()) return it->second;
    if (!name.ends_with("MSK")) return member;
    const std::string hash = name.starts_with('#') ? "#" : "";
    const std::string stem = name.substr(hash.size(), name.size() - hash.size() - 3);
    for (const auto& [old, renamed] : names) {
        if (old.size() == stem.size() + 3 && old.starts_with(stem)) {
            return hash + renamed.substr(0, renamed.size() - 3) + "MSK";
        }
    }
    return member;
}

}  // namespace

std::string filledName(const std::string& name, std::size_t length) {
    const std::size_t dot = name.rfind('.');
    const std::size_t end = dot == std::string::npos ? name.size() : dot;
    if (name.size() >= length) return name;
    return name.substr(0, end) + filler(length - name.size()) + name.substr(end);
}

void renameNames(LevelFolder& part, const NameMap& names) {
    forEachNamedField(part, [&](const NamedField& f) {
        const auto it = names.find(f.name);
        if (it == names.end()) return;
        if (it->second.size() > f.room) {
            raiseError(kErrSubscript, "the name " + it->second + " is longer than the " + std::to_string(f.room) +
                                          " characters a field naming " + f.name + " holds");
        }
        f.rename(it->second);
    });
    for (std::vector<PackageMember>* package : packagesOf(part)) {
        for (PackageMember& member : *package) member.name = renamedMember(member.name, names);
    }
}

NameMap lengthenNames(LevelFolder& part) {
    // The names of the part: its record files and its packages' members.
    std::set<std::string> own;
    for (std::vector<PackageMember>* package : packagesOf(part)) {
        for (const PackageMember& member : *package) own.insert(ansiUpperCase(TrimBlanks(member.name)));
    }
    for (const auto& [file, screen] : part.screens) own.insert(ansiUpperCase(file));
    for (const auto& [file, view] : part.viewScreens) own.insert(ansiUpperCase(file));
    for (const auto& [file, items] : part.scripts) own.insert(ansiUpperCase(file));
    for (const auto& [file, pages] : part.strips) own.insert(ansiUpperCase(file));

    std::map<std::string, std::size_t> room;
    std::map<std::string, std::size_t> savedCut;
    forEachNamedField(part, [&](const NamedField& f) {
        if (!own.contains(f.name) || kFixedNames.contains(f.name)) return;
        const auto [it, added] = room.emplace(f.name, std::min(f.room, kMemberName));
        if (!added) it->second = std::min(it->second, f.room);
        if (f.savedCut > 0) savedCut[f.name] = f.savedCut;
    });
    NameMap names;
    std::set<std::string> taken = own;
    for (const auto& [name, length] : room) {
        std::string renamed = filledName(name, length);
        // A name that a saved game keeps cut is cut at a blank of the
        // filling: the characters kept end in it.
        const auto cut = savedCut.find(name);
        if (cut != savedCut.end()) {
            const std::size_t last = cut->second - 1;
            const std::size_t fillFrom = std::min(name.rfind('.'), name.size());
            if (last >= fillFrom && last < fillFrom + (renamed.size() - name.size())) renamed[last] = ' ';
        }
        if (renamed == name) continue;
        if (!taken.insert(renamed).second) raiseError(kErrBadFileName, "two names of the part would be " + renamed);
        names.emplace(name, renamed);
    }
    renameNames(part, names);
    for (ObjectSource& o : part.objects) {
        const std::string name = TrimFixedString(o.ObjectName);
        o.ObjectName = name + filler(kObjectNameField - std::min(name.size(), kObjectNameField));
    }
    return names;
}

void addLeftoverMusicsOfTheSameCut(LevelFolder& part) {
    std::int32_t id = 0;
    for (const ObjectSource& o : part.objects) id = std::max(id, o.ObjectID + 1);
    std::vector<ObjectSource> leftovers;
    std::set<std::string> cuts;
    for (const ObjectSource& o : part.objects) {
        if (o.Effect != kEffectMusic) continue;
        const std::string music = musicEffectName(o.EffectData);
        if (music.size() <= kSavedMusicNameLength) continue;
        const std::string cut = TrimFixedString(music.substr(0, kSavedMusicNameLength));
        if (!cuts.insert(ansiUpperCase(cut)).second) continue;
        const std::string member = ansiUpperCase(MusicSampleOf(music));
        const auto played = std::find_if(part.music.begin(), part.music.end(), [&](const PackageMember& m) {
            return ansiUpperCase(TrimBlanks(m.name)) == member;
        });
        if (played == part.music.end()) raiseError(kErrFileNotFound, "the part has no music " + member);
        part.music.push_back({cut + ".WAV", played->data});
        ObjectSource leftover = makeObject(id++, "Muziek " + cut, true);
        leftover.Visible = 0;
        leftover.Effect = kEffectMusic;
        leftover.EffectData = "#" + cut;
        leftovers.push_back(leftover);
    }
    part.objects.insert(part.objects.begin(), leftovers.begin(), leftovers.end());
}

}  // namespace qf::test
