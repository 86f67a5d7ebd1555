/*
 * Checks a described sample part against the limits and cross-references the engine needs, and
 * gathers every problem as a readable message instead of stopping at the first. The file-local
 * Checker runs a fixed series of passes over the objects, screens, scripts, strips, sounds,
 * pictures, player and picture-package names, and appends each message to one shared list. The
 * first pass records which package each sound and speech name lies in, and later passes use that
 * record to resolve names. soundOfEffect is also used directly to strip the engine's leading flag
 * characters from an effect's data.
 */
#include "tools/samplebuilder/level_check.h"

#include <algorithm>
#include <map>

#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "tools/samplebuilder/level_art.h"

namespace qf::sample {

namespace {

// Upper-cases only the last tail.size() characters of s and compares them with tail as given, so
// tail must already be upper case: "door.wav" ends with ".WAV", but nothing ends with ".wav".
bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && ansiUpperCase(s.substr(s.size() - tail.size())) == tail;
}

// An exact, case-sensitive lookup, used for painter names.
bool known(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The checker holds references to the level and the shared names, so both must outlive it;
// checkLevel builds and runs it within one expression.
class Checker {
public:
    Checker(const LevelDescription& level, const SharedSoundNames& shared) : level_(level), shared_(shared) {}

    // collectNames must run first because it fills inPackage_, which every later sound, music and
    // speech lookup reads. If it ran after those passes, every name would look missing.
    std::vector<std::string> run() {
        collectNames();
        checkObjects();
        checkScreens();
        checkScripts();
        checkStrips();
        checkSounds();
        checkPictures();
        checkPlayer();
        checkGraphicsNames();
        // The list is moved out, so a Checker gives a useful result from run() only once.
        return std::move(problems_);
    }

private:
    // Messages with a place start with its where() text; the overload below is for problems that
    // belong to a whole list file.
    void problem(const SourcePlace& place, const std::string& message) {
        problems_.push_back(place.where() + ": " + message);
    }
    void problem(const std::string& message) { problems_.push_back(message); }

    // Compares the byte count against the limit, so a 13-character name with a limit of 12 is
    // reported.
    void length(const SourcePlace& place, const char* what, const std::string& value, std::size_t most) {
        if (value.size() > most) {
            problem(place, std::string(what) + " \"" + value + "\" is longer than " + std::to_string(most) +
                               " characters");
        }
    }

    // ------------------------------------------------------------ names

    void collectNames() {
        // Everything the engine registers at the same time must have a name
        // of its own, whatever the letter case: the shared sounds and music,
        // the part's sounds, music, speeches and end-strip sounds (and the
        // intro's, which come and go before the part).
        std::map<std::string, std::string> seen;
        // Shared names seed the map so that a part's sound named like a shared one is reported as
        // used twice.
        for (const std::string& n : shared_.sounds) seen[n] = "the shared sounds";
        for (const std::string& n : shared_.music) seen[n] = "the shared music";
        // Each speech or sound name must be within the file-name limit, end in .WAV in any case,
        // and be new under upper-casing; the first claimer's place is kept for the message.
        auto claim = [&](const SourcePlace& place, const std::string& name, LevelPackage package) {
            length(place, "the name", name, limits::kFileName);
            if (!endsWith(name, ".WAV")) problem(place, "\"" + name + "\" is no .WAV name");
            // The key is upper-cased, so "Bell.wav" and "BELL.WAV" collide; the second one is the
            // one reported.
            const auto [it, fresh] = seen.emplace(ansiUpperCase(name), place.where());
            if (!fresh) problem(place, "the name " + name + " is used twice (also " + it->second + ")");
            // Recorded even for a duplicate, so for a name given twice the later entry's package
            // wins.
            inPackage_[ansiUpperCase(name)] = package;
        };
        // Speeches are claimed before sounds, so a clash between the two is reported at the sound.
        for (const LevelSpeech& s : level_.speeches) claim(s.place, s.name, s.package);
        for (const LevelSound& s : level_.sounds) claim(s.place, s.name, s.package);
    }

    // Looks a name up in any letter case and answers true only when it lies in exactly the given
    // package.
    bool inPackage(const std::string& name, LevelPackage package) const {
        const auto it = inPackage_.find(ansiUpperCase(name));
        return it != inPackage_.end() && it->second == package;
    }

    // Only speeches in the Sounds package count; a speech that exists but belongs to an intro or
    // end strip's package is rejected here.
    bool isLevelSpeech(const std::string& name) const {
        const LevelSpeech* s = level_.speech(name);
        return s != nullptr && s->package == LevelPackage::Sounds;
    }

    // A sound the engine finds in its list while the part runs.
    bool isPlayableSound(const std::string& name) const {
        // Shared sounds are looked up by the upper-cased name, while the part's own sounds may be
        // in the Sounds or EndStrip package.
        return inPackage(name, LevelPackage::Sounds) || inPackage(name, LevelPackage::EndStrip) ||
               shared_.sounds.contains(ansiUpperCase(name));
    }

    // Reports a label that names no object and still returns the null pointer, so callers that
    // need the object must test it.
    const LevelObject* objectAt(const SourcePlace& place, const char* what, const std::string& label) {
        const LevelObject* o = level_.object(label);
        if (o == nullptr) problem(place, std::string(what) + " names the object \"" + label + "\", which does not exist");
        return o;
    }

    // Rejects a file that exists but is of the wrong kind as well as a missing one, e.g. a .SCN
    // file where a close-up is wanted.
    const LevelScreen* screenAt(const SourcePlace& place, const char* what, const std::string& file, bool view) {
        const LevelScreen* s = level_.screen(file);
        if (s == nullptr || s->view != view) {
            problem(place, std::string(what) + " names " + file + ", which is no " + (view ? "close-up" : "screen"));
            return nullptr;
        }
        return s;
    }

    // Counts close-ups as well as screens.
    bool onSomeScreen(const std::string& label) const {
        for (const LevelScreen& s : level_.screens) {
            for (const ScreenSlot& slot : s.slots) {
                if (slot.object == label) return true;
            }
        }
        return false;
    }

    // Unlike onSomeScreen, skips close-ups: only a slot on an ordinary screen counts.
    bool onScreenOnly(const std::string& label) const {
        for (const LevelScreen& s : level_.screens) {
            if (s.view) continue;
            for (const ScreenSlot& slot : s.slots) {
                if (slot.object == label) return true;
            }
        }
        return false;
    }

    // ------------------------------------------------------------ objects

    void checkObjects() {
        // These two messages name the list file instead of a place, since they concern the whole
        // list.
        if (level_.objects.empty()) problem("objects.txt: the part has no objects");
        if (static_cast<int>(level_.objects.size()) > limits::kMaxObjects) {
            problem("objects.txt: " + std::to_string(level_.objects.size()) + " objects, more than the loader's " +
                    std::to_string(limits::kMaxObjects));
        }
        std::map<int, std::string> ids;
        std::map<std::string, std::string> labels;
        std::map<std::string, std::string> pictures;
        for (const LevelObject& o : level_.objects) {
            // Labels are compared exactly here, while object() lookups elsewhere may match
            // differently; an object whose label was taken before is reported.
            if (!labels.emplace(o.label, o.place.where()).second) problem(o.place, "the label is used twice");
            const auto [it, fresh] = ids.emplace(o.id, o.label);
            // On a clash the message names the object that took the ObjectID first.
            if (!fresh) problem(o.place, "the ObjectID " + std::to_string(o.id) + " is also [" + it->second + "]'s");
            if (o.name.empty()) problem(o.place, "the name is empty");
            length(o.place, "the name", o.name, limits::kObjectName);
            checkPictures(o, pictures);
            checkRaise(o);
            checkAction(o);
            checkEffect(o);
            if (!o.link.empty()) objectAt(o.place, "\"link\"", o.link);
            if (!o.timed.empty()) objectAt(o.place, "\"timed\"", o.timed);
            // 255 is the one value above 13 that is accepted.
            if (o.pointer > 13 && o.pointer != 255) problem(o.place, "\"pointer\" must be 0 to 13, or 255 to keep it");
            if (!o.viewFile.empty()) {
                length(o.place, "\"view-file\"", o.viewFile, limits::kFileName);
                // A view-file must name a close-up (.VFL), not an ordinary screen.
                screenAt(o.place, "\"view-file\"", o.viewFile, true);
            }
            if (!o.viewText.empty()) {
                length(o.place, "\"view-text\"", o.viewText, limits::kEffectData);
                // So the same view-text must be a playable sound when there is a close-up and a
                // speech of the Sounds package when there is none.
                const bool sound = !o.viewFile.empty();  // with a close-up it is played as a plain sound
                if (sound ? !isPlayableSound(o.viewText) : !isLevelSpeech(o.viewText)) {
                    problem(o.place, "\"view-text\" names " + o.viewText + ", which is no " +
                                         (sound ? "sound" : "speech") + " of the part");
                }
            }
            // Uncounted items and hotspots are exempt; any other object that can reach the
            // inventory must have a slot on a screen or close-up.
            if (mayEnterInventory(o) && !o.uncounted && !o.hotspot && !onSomeScreen(o.label)) {
                problem(o.place, "an item of the inventory must stand on a screen, so that its pictures are loaded");
            }
        }
    }

    // An object can reach the inventory in three ways: it can be taken, another object's AddInv
    // action can name it, or a script item's Add action can target it.
    bool mayEnterInventory(const LevelObject& o) const {
        if (o.take) return true;
        for (const LevelObject& other : level_.objects) {
            if (other.action == action::kAddInv && other.actionData == o.label) return true;
        }
        for (const LevelScript& s : level_.scripts) {
            for (const ScriptItemDescription& i : s.items) {
                if (i.action == scriptaction::kAdd && i.target == o.label) return true;
            }
        }
        return false;
    }

    // Collects upper-cased picture names across all objects in the caller's map, so two objects
    // sharing a frame file are reported at the second.
    void checkPictures(const LevelObject& o, std::map<std::string, std::string>& pictures) {
        const ObjectPictures& p = o.pictures;
        // A hotspot must have no painter; nothing else about its pictures is checked.
        if (o.hotspot) {
            if (!p.painter.empty()) problem(o.place, "a hotspot has no pictures");
            return;
        }
        // A drawn object with no painter gets only this message, because the later checks would
        // all fail on the empty description.
        if (p.painter.empty()) {
            problem(o.place, "an object that is drawn needs pictures (paint, picture, size)");
            return;
        }
        if (!known(objectPainters(), p.painter)) problem(o.place, "unknown painter \"" + p.painter + "\"");
        if (p.frames > limits::kMaxFrames) {
            problem(o.place, std::to_string(p.frames) + " frames, more than " + std::to_string(limits::kMaxFrames));
        }
        // Example: frames 3 with delay 0 is reported, and frames 1 with delay 0 is not.
        if (p.frames > 1 && o.imageDelay == 0) {
            problem(o.place, "an object of several frames needs a \"delay\", or it changes frame at every showing");
        }
        // Width and height are limited separately: 700 x 600 passes, and 701 x 10 fails.
        if (p.width > 700 || p.height > 600) problem(o.place, "pictures larger than the scene");
        for (const std::string& file : p.files()) {
            length(o.place, "the picture", file, limits::kFileName);
            const auto [it, fresh] = pictures.emplace(ansiUpperCase(file), o.label);
            if (!fresh) problem(o.place, "the picture " + file + " is also [" + it->second + "]'s");
        }
    }

    void checkRaise(const LevelObject& o) {
        // The count is checked first; each listed label is then looked up, so an over-long list
        // can give several messages.
        if (static_cast<int>(o.needs.size()) > limits::kMaxRaiseData) {
            problem(o.place, "\"needs\" lists more than " + std::to_string(limits::kMaxRaiseData) + " objects");
        }
        for (const std::string& n : o.needs) {
            // The needed objects' IDs must fit a signed 16-bit value: 32767 passes, 32768 is
            // reported. A missing label is reported by objectAt and skips the ID test.
            if (const LevelObject* item = objectAt(o.place, "\"needs\"", n); item != nullptr && item->id > 32767) {
                problem(o.place, "\"needs\" names an object whose ObjectID does not fit 16 bits");
            }
        }
        if (o.raiseAction == raise::kUse && o.needs.empty()) {
            problem(o.place, "a raise by use needs the items it takes (\"needs\")");
        }
        // These raise kinds are started by a screen event, so the object needs a slot somewhere.
        // Close-ups count here.
        const bool screenEvent = o.raiseAction == raise::kRandom || o.raiseAction == raise::kEnter ||
                                 o.raiseAction == raise::kLeave || o.raiseAction == raise::kOverlap ||
                                 o.raiseAction == raise::kMarker || o.raiseAction == raise::kStart;
        if (screenEvent && !onSomeScreen(o.label)) {
            problem(o.place, "an object raised by its screen must stand on a screen");
        }
    }

    void checkAction(const LevelObject& o) {
        const std::string& data = o.actionData;
        // Cases that return skip the data-length check at the end. These are the no-data actions,
        // object-naming actions and unknown actions. Cases that break fall through to that check.
        switch (o.action) {
            case action::kNone:
            case action::kSwap:
            case action::kEndLevel:
            case action::kExitView:
                if (!data.empty()) problem(o.place, "this action takes no data");
                return;
            case action::kView:
                screenAt(o.place, "\"action\"", data, true);
                break;
            case action::kEndGame:
                // EndGame may have no data; when it has some, the data must name a close-up.
                if (!data.empty()) screenAt(o.place, "\"action\"", data, true);
                break;
            case action::kScript:
                // Script names are matched in any letter case.
                if (std::none_of(level_.scripts.begin(), level_.scripts.end(),
                                 [&](const LevelScript& s) { return ansiUpperCase(s.file) == ansiUpperCase(data); })) {
                    problem(o.place, "\"action\" names the script " + data + ", which does not exist");
                }
                // A hotspot fails this even though it has no frames to count.
                if (o.hotspot || o.pictures.frames < 2) {
                    problem(o.place, "a conversation partner needs pictures of at least two frames");
                }
                // Unlike most placement checks, a conversation partner must be on an ordinary
                // screen; a slot on a close-up alone is not enough.
                if (!onScreenOnly(o.label)) problem(o.place, "a conversation partner must stand on a screen");
                break;
            case action::kJump:
            case action::kLoadScreen:
                screenAt(o.place, "\"action\"", data, false);
                break;
            case action::kStrip: {
                const auto s = std::find_if(level_.strips.begin(), level_.strips.end(),
                                            [&](const LevelStrip& strip) { return ansiUpperCase(strip.file) == ansiUpperCase(data); });
                if (s == level_.strips.end()) {
                    problem(o.place, "\"action\" names the strip " + data + ", which does not exist");
                } else if (s->package() != LevelPackage::Graphics) {
                    problem(o.place, "an object cannot show " + data + ": its pictures lie in their own package");
                }
                break;
            }
            default:
                // Any action code not listed above is valid only if actionNamesObject accepts it.
                // It then needs a label that names an existing object.
                if (actionNamesObject(o.action)) {
                    if (data.empty()) {
                        problem(o.place, "the action needs the object it acts on");
                    } else {
                        objectAt(o.place, "\"action\"", data);
                    }
                    return;
                }
                problem(o.place, "unknown action " + std::to_string(o.action));
                return;
        }
        // Reached only through break, so it bounds data that names a file: a screen, close-up,
        // script or strip.
        length(o.place, "the action's data", data, limits::kFileName);
    }

    void checkEffect(const LevelObject& o) {
        const std::string& data = o.effectData;
        // Checked before the switch, so even a no-data effect with over-long data gets two
        // messages.
        length(o.place, "the effect's data", data, limits::kEffectData);
        switch (o.effect) {
            case effect::kNone:
            case effect::kNothing:
                if (!data.empty()) problem(o.place, "this effect takes no data");
                break;
            case effect::kClickSay:
            case effect::kSay:
            case effect::kOverlapSay:
                // An empty data string also fails here unless an empty name resolves to a speech.
                if (!isLevelSpeech(data)) problem(o.place, "the effect names " + data + ", which is no speech of the part");
                break;
            case effect::kClickSound:
            case effect::kSound:
            case effect::kOverlapSound: {
                std::string flags;
                // Flags are stripped first: for data "#BELL.WAV" the sound looked up is
                // "BELL.WAV", and flagProblem is filled only if a ^ or ! flag lacks its number.
                const std::string name = soundOfEffect(data, flags);
                if (!flags.empty()) problem(o.place, flags);
                if (!isPlayableSound(name)) {
                    problem(o.place, "the effect names the sound \"" + name + "\", which the part does not have");
                }
                break;
            }
            case effect::kMusic: {
                // A leading '#' is dropped before the limit and lookup. "#THEME" is checked as
                // "THEME", and the tune must be THEME.WAV in the Music package.
                const std::string name = !data.empty() && data[0] == '#' ? data.substr(1) : data;
                length(o.place, "the tune's name", name, limits::kMusicName);
                if (!inPackage(name + ".WAV", LevelPackage::Music)) {
                    problem(o.place, "the effect names the tune " + name + ", which is not in the part's music");
                }
                break;
            }
            default:
                problem(o.place, "unknown effect " + std::to_string(o.effect));
        }
    }

    // ------------------------------------------------------------ screens

    void checkScreens() {
        int screens = 0;
        int views = 0;
        int starts = 0;
        std::map<std::string, std::string> files;
        for (const LevelScreen& s : level_.screens) {
            (s.view ? views : screens) += 1;
            // The start screen is marked by a leading '#' on its file name, and only ordinary
            // screens can carry the mark.
            if (!s.view && !s.file.empty() && s.file[0] == '#') ++starts;
            // The extension depends on the kind: .VFL for close-ups, .SCN for screens, in any
            // letter case.
            if (!endsWith(s.file, s.view ? ".VFL" : ".SCN")) {
                problem(s.place, std::string("the file's name must end in ") + (s.view ? ".VFL" : ".SCN"));
            }
            length(s.place, "the file's name", s.file, limits::kFileName);
            // A file listed twice, in any letter case, is reported at its second entry.
            if (!files.emplace(ansiUpperCase(s.file), s.place.where()).second) problem(s.place, "the file is described twice");
            length(s.place, "the background", s.background, limits::kBackground);
            if (!endsWith(s.background, ".BMP")) problem(s.place, "the background must be a .BMP picture");
            if (!known(scenePainters(), s.painter)) problem(s.place, "unknown painter \"" + s.painter + "\"");
            if (s.masked) length(s.place, "the mask", s.maskName(), limits::kFileName);
            // The loop covers both step sounds but breaks at once for close-ups, which have no
            // step sounds. Each sound of a screen must be in the Sounds package; a shared sound
            // does not count.
            for (const std::string* step : {&s.stepSound1, &s.stepSound2}) {
                if (s.view) break;
                length(s.place, "the step sound", *step, limits::kFileName);
                if (!inPackage(*step, LevelPackage::Sounds)) {
                    problem(s.place, "the step sound " + *step + " is not among the part's sounds");
                }
            }
            // Close-ups and screens have different slot limits.
            const std::size_t most = s.view ? limits::kMaxViewSlots : limits::kMaxScreenSlots;
            if (s.slots.size() > most) {
                problem(s.place, std::to_string(s.slots.size()) + " slots, more than " + std::to_string(most));
            }
            for (const ScreenSlot& slot : s.slots) checkSlot(s, slot);
        }
        if (screens == 0) problem("screens.txt: the part has no screen");
        // Zero starts and two starts are both reported, with the same message.
        if (starts != 1) problem("screens.txt: exactly one screen's file name must begin with \"#\" (the start screen)");
        if (screens > limits::kMaxScreens) problem("screens.txt: more than " + std::to_string(limits::kMaxScreens) + " screens");
        if (views > limits::kMaxViews) problem("views.txt: more than " + std::to_string(limits::kMaxViews) + " close-ups");
    }

    // A missing object ends the slot's check, since the size rules depend on the object.
    void checkSlot(const LevelScreen& s, const ScreenSlot& slot) {
        const LevelObject* o = objectAt(slot.place, "the slot", slot.object);
        if (o == nullptr) return;
        const bool sized = slot.width > 0 && slot.height > 0;
        // A slot may leave both width and height at 0 only for a drawn object. A hotspot always
        // needs both, and a half-given size like 40 x 0 is reported for any object.
        if (!sized && (o->hotspot || slot.width != 0 || slot.height != 0)) {
            problem(slot.place, "the slot of \"" + slot.object + "\" needs a width and a height");
        }
        // Only the slot's corner is tested against 700 x 500, so a slot starting at (690, 10) that
        // runs past the edge passes.
        if (slot.x < 0 || slot.y < 0 || slot.x >= 700 || slot.y >= 500) {
            problem(slot.place, "the slot of \"" + slot.object + "\" lies outside the scene of 700 x 500");
        }
        // A slot of height 600 is taken as a walk barrier, which only ordinary screens may have.
        if (s.view && slot.height == 600) problem(slot.place, "a close-up has no walk barrier");
    }

    // ------------------------------------------------------------ scripts

    bool namedByObject(int actionKind, const std::string& file) const {
        // Compares the action kind exactly and the file name in any letter case.
        return std::any_of(level_.objects.begin(), level_.objects.end(), [&](const LevelObject& o) {
            return o.action == actionKind && ansiUpperCase(o.actionData) == ansiUpperCase(file);
        });
    }

    void checkScripts() {
        if (static_cast<int>(level_.scripts.size()) > limits::kMaxScripts) {
            problem("scripts.txt: more than " + std::to_string(limits::kMaxScripts) + " scripts");
        }
        std::set<std::string> files;
        for (const LevelScript& script : level_.scripts) {
            // The first item's place stands for the whole script in its messages.
            const SourcePlace& first = script.items.front().place;
            // One script file appearing as two entries means its items were split by another
            // script's, so the second entry is reported.
            if (!files.insert(ansiUpperCase(script.file)).second) {
                problem(first, "the items of " + script.file + " must follow one another");
            }
            if (!endsWith(script.file, ".SCP")) problem(first, "the script's name must end in .SCP");
            length(first, "the script's name", script.file, limits::kFileName);
            // A script that no object's Script action names can never start.
            if (!namedByObject(action::kScript, script.file)) problem(first, "no object starts this conversation");
            if (static_cast<int>(script.items.size()) > limits::kMaxItems) {
                problem(first, "more than " + std::to_string(limits::kMaxItems) + " items");
            }
            // ChoiceIDs are unique within one script only. The full set is built before any item
            // is checked, so "shows" may name a later item's ID.
            std::set<int> ids;
            for (const ScriptItemDescription& item : script.items) {
                if (!ids.insert(item.choiceId).second) problem(item.place, "the ChoiceID is used twice in the script");
            }
            for (const ScriptItemDescription& item : script.items) checkItem(item, ids);
        }
    }

    void checkItem(const ScriptItemDescription& item, const std::set<int>& ids) {
        length(item.place, "the choice", item.choice, limits::kChoice);
        // Runs the same count and existence checks over both "needs" and "unless", with the key
        // word used in the messages.
        for (const auto& [list, what] : {std::pair{&item.needed, "\"needs\""}, {&item.excluded, "\"unless\""}}) {
            if (static_cast<int>(list->size()) > limits::kMaxRequirements) {
                problem(item.place, std::string(what) + " lists more than " + std::to_string(limits::kMaxRequirements) + " objects");
            }
            for (const std::string& label : *list) objectAt(item.place, what, label);
        }
        // An empty partner from pairLines, when there are lines at all, is taken to mean the lines
        // did not fit five pairs.
        if (pairLines(item.lines).partner.empty() && !item.lines.empty()) {
            problem(item.place, "more than five pairs of lines");
        }
        for (const ScriptLine& line : item.lines) {
            if (!isLevelSpeech(line.speech)) problem(item.place, "the line " + line.speech + " is no speech of the part");
        }
        // These script actions are meaningless without a target object; the others may leave the
        // target empty.
        const bool needsTarget = item.action == scriptaction::kRemove || item.action == scriptaction::kAdd ||
                                 item.action == scriptaction::kShow || item.action == scriptaction::kHide ||
                                 item.action == scriptaction::kView || item.action == scriptaction::kEnable ||
                                 item.action == scriptaction::kDisable;
        if (needsTarget && item.target.empty()) problem(item.place, "the action needs the object it acts on");
        if (!item.target.empty()) {
            if (const LevelObject* o = objectAt(item.place, "\"action\"", item.target)) {
                // Item targets are limited to ObjectIDs that fit one byte, up to 255, which is
                // stricter than the 16-bit limit on an object's "needs".
                if (o->id > 255) problem(item.place, "an item's action takes ObjectIDs up to 255 only");
                // A View item shows the target's own close-up, so the target's action data must
                // name one.
                if (item.action == scriptaction::kView) screenAt(item.place, "the target's action", o->actionData, true);
            }
        }
        if (!item.link.empty()) objectAt(item.place, "\"link\"", item.link);
        if (!item.timed.empty()) objectAt(item.place, "\"timed\"", item.timed);
        // Two limits apply to the same count; a list over both gets two messages.
        if (static_cast<int>(item.shows.size()) > limits::kMaxShowItems) {
            problem(item.place, "\"shows\" lists more than " + std::to_string(limits::kMaxShowItems) + " choices");
        }
        if (static_cast<int>(item.shows.size()) > limits::kMaxChoicesOffered) {
            problem(item.place, "more than " + std::to_string(limits::kMaxChoicesOffered) + " choices at once");
        }
        for (int id : item.shows) {
            if (!ids.contains(id)) problem(item.place, "\"shows\" names the ChoiceID " + std::to_string(id) + ", which no item has");
        }
    }

    // ------------------------------------------------------------ strips

    void checkStrips() {
        int levelStrips = 0;
        bool intro = false;
        bool end = false;
        std::set<std::string> files;
        std::map<std::string, std::string> pictures;
        for (const LevelStrip& strip : level_.strips) {
            // As with scripts, the first page's place stands for the whole strip.
            const SourcePlace& first = strip.pages.front().place;
            if (!files.insert(ansiUpperCase(strip.file)).second) problem(first, "the pages of " + strip.file + " must follow one another");
            if (!endsWith(strip.file, ".STR")) problem(first, "the strip's name must end in .STR");
            length(first, "the strip's name", strip.file, limits::kFileName);
            const LevelPackage package = strip.package();
            // The intro and end strips are found by their package, not by their file names, though
            // the messages name INTRO.STR and ENDDEEL.STR.
            intro = intro || package == LevelPackage::Intro;
            end = end || package == LevelPackage::EndStrip;
            // Every strip but the intro counts towards the limit, so the end strip takes one of
            // the places.
            if (package != LevelPackage::Intro) ++levelStrips;
            // A Graphics strip that no object's Strip action names can never be shown.
            if (package == LevelPackage::Graphics && !namedByObject(action::kStrip, strip.file)) {
                problem(first, "no object shows this strip");
            }
            if (static_cast<int>(strip.pages.size()) > limits::kMaxPages) {
                problem(first, "more than " + std::to_string(limits::kMaxPages) + " pages");
            }
            for (const StripPageDescription& page : strip.pages) {
                checkPage(page, package, pictures);
            }
        }
        if (!intro) problem("strips.txt: the part has no intro strip INTRO.STR");
        if (!end) problem("strips.txt: the part has no end strip ENDDEEL.STR");
        if (levelStrips > limits::kMaxStrips) {
            problem("strips.txt: more than " + std::to_string(limits::kMaxStrips) + " strips with the end strip");
        }
    }

    void checkPage(const StripPageDescription& page, LevelPackage package, std::map<std::string, std::string>& pictures) {
        length(page.place, "the picture", page.picture, limits::kFileName);
        if (!endsWith(page.picture, ".BMP")) problem(page.place, "the picture must be a .BMP");
        if (!known(stripPainters(), page.painter)) problem(page.place, "unknown painter \"" + page.painter + "\"");
        // The key joins the package name and the upper-cased picture. The same picture name may be
        // used in two different packages, but not twice within one.
        const std::string key = std::string(packageName(package == LevelPackage::Graphics ? LevelPackage::Graphics : package)) +
                                "\\" + ansiUpperCase(page.picture);
        if (!pictures.emplace(key, page.place.where()).second) problem(page.place, "the picture " + page.picture + " is used twice");
        if (static_cast<int>(page.texts.size()) > limits::kMaxTexts) {
            problem(page.place, "more than " + std::to_string(limits::kMaxTexts) + " texts on a page");
        }
        // Pages of a Graphics strip take their voices from the Sounds package; intro and end strip
        // pages take them from the strip's own package.
        const LevelPackage sounds = package == LevelPackage::Graphics ? LevelPackage::Sounds : package;
        for (const StripText& t : page.texts) {
            length(page.place, "the subtitle", t.text, limits::kSubtitle);
            if (!t.voice.empty()) {
                const LevelSpeech* s = level_.speech(t.voice);
                if (s == nullptr || s->package != sounds) {
                    problem(page.place, "the voice " + t.voice + " is no speech of the " + packageName(sounds) + " package");
                }
            }
            if (!t.music.empty()) {
                // Music on a Graphics strip page may be a tune or a plain sound; on intro and end
                // strips it must lie in that strip's own package.
                const bool found = package == LevelPackage::Graphics
                                       ? inPackage(t.music, LevelPackage::Music) || inPackage(t.music, LevelPackage::Sounds)
                                       : inPackage(t.music, package);
                if (!found) problem(page.place, "the music " + t.music + " is not in the strip's package");
            }
        }
    }

    // ------------------------------------------------------------ sounds

    void checkSounds() {
        bool defaultTune = false;
        for (const LevelSound& s : level_.sounds) {
            // Only tunes are checked here; their names were already checked for length as file
            // names in collectNames.
            if (s.package != LevelPackage::Music) continue;
            defaultTune = defaultTune || ansiUpperCase(s.name) == "DEFAULT.WAV";
            // The limit applies to the name without its last four characters. DEFAULT.WAV is
            // measured as DEFAULT, 7 characters, and a name shorter than four characters is
            // measured as empty.
            length(s.place, "the tune's name without .WAV", s.name.substr(0, s.name.size() < 4 ? 0 : s.name.size() - 4),
                   limits::kMusicName);
        }
        if (!defaultTune) problem("music.txt: the part has no DEFAULT.WAV, the tune it starts with");
        for (const LevelSpeech& s : level_.speeches) {
            // Each speech needs text, whatever its package.
            if (s.text.empty()) problem(s.place, s.name + " says nothing");
        }
    }

    void checkPictures() {
        // The loading picture is found by its name in any letter case; only the first match is
        // checked.
        const auto loading = std::find_if(level_.pictures.begin(), level_.pictures.end(),
                                          [](const LevelPicture& p) { return ansiUpperCase(p.name) == "LOADING.BMP"; });
        if (loading == level_.pictures.end()) {
            problem("pictures.txt: the part has no loading picture LOADING.BMP");
            return;
        }
        int w = 0;
        int h = 0;
        try {
            // Reading the size can throw, and its description is reported without a place. The bar
            // check is then skipped, since w and h are not known.
            loading->source.size("size", w, h);
        } catch (const RuntimeError& e) {
            problem(e.description());
            return;
        }
        // The picture must reach at least the bar's right and bottom edges; a larger picture
        // passes.
        if (w < kLoadingBar.x + kLoadingBar.w || h < kLoadingBar.y + kLoadingBar.h) {
            problem(loading->place, "the loading picture must hold its bar at (15, 520), 720 x 19");
        }
    }

    void checkPlayer() {
        const PlayerDescription& p = level_.player;
        // A player with no source file is reported under a made-up player.txt place, so messages
        // still carry a location.
        const SourcePlace place = p.place.file.empty() ? SourcePlace{"player.txt", 0, "PLAYER"} : p.place;
        if (p.walkCells > 100 || p.runCells > 100) problem(place, "a walk or run strip holds at most 100 cells");
        if (p.standCells < 3) problem(place, "the stand strip needs cells 0 to 2");
        // Take and talk are checked together, so either one under four cells gives the same single
        // message.
        if (p.takeCells < 4 || p.talkCells < 4) problem(place, "the take and talk strips need cells 0 to 3");
        for (int cells : {p.walkCells, p.runCells}) {
            // A strip that fits inside one row may be short; a longer one must fill whole rows.
            // With 8 columns, 6 cells pass, 16 pass, and 12 are reported because 12 % 8 is 4.
            if (cells > p.columns && cells % p.columns != 0) {
                problem(place, "the walk and run strips must fill their rows: the engine plays every cell of the grid");
            }
        }
    }

    // Every member of the part's picture package has a name of its own: the
    // engine takes the first of two.
    void checkGraphicsNames() {
        std::map<std::string, std::string> seen;
        // A name claimed again under the same role is allowed, e.g. two strips' pages sharing one
        // picture are not. A second claim under a different role is reported, naming both roles.
        auto claim = [&](const SourcePlace& place, const std::string& name, const std::string& what) {
            const auto [it, fresh] = seen.emplace(ansiUpperCase(name), what);
            if (!fresh && it->second != what) {
                problem(place, "the picture " + name + " is " + what + " and also " + it->second);
            }
        };
        const SourcePlace player = level_.player.place.file.empty() ? SourcePlace{"player.txt", 0, "PLAYER"}
                                                                    : level_.player.place;
        // The ten player strip pictures and their masks are reserved first, so any other picture
        // named PLAYANI0.BMP to PLAYANI9.MSK is reported as clashing with them.
        for (int k = 0; k < 10; ++k) {
            claim(player, "PLAYANI" + std::to_string(k) + ".BMP", "the player's strip");
            claim(player, "PLAYANI" + std::to_string(k) + ".MSK", "the player's strip mask");
        }
        for (const LevelPicture& p : level_.pictures) claim(p.place, p.name, "the loading picture");
        for (const LevelScreen& s : level_.screens) {
            claim(s.place, s.background, "the background painted by " + s.painter);
            if (s.masked) claim(s.place, s.maskName(), "the walk-behind mask painted by " + s.painter);
        }
        for (const LevelObject& o : level_.objects) {
            // Hotspots add no names, because their list is empty.
            for (const std::string& file : o.hotspot ? std::vector<std::string>{} : o.pictures.files()) {
                claim(o.place, file, "a frame of [" + o.label + "]");
                // A mask's name is the frame's name with its last three characters replaced:
                // DOOR1.BMP gives DOOR1.MSK.
                if (o.pictures.masked) claim(o.place, file.substr(0, file.size() - 3) + "MSK", "a mask of [" + o.label + "]");
            }
        }
        for (const LevelStrip& strip : level_.strips) {
            // Only Graphics strips put their pages into the part's picture package.
            if (strip.package() != LevelPackage::Graphics) continue;
            for (const StripPageDescription& page : strip.pages) claim(page.place, page.picture, "a page of " + strip.file);
        }
    }

    const LevelDescription& level_;
    const SharedSoundNames& shared_;
    // Filled by collectNames: upper-cased sound and speech names mapped to their package.
    std::map<std::string, LevelPackage> inPackage_;
    std::vector<std::string> problems_;
};

}  // namespace

// Returns the data with its leading flags removed. flagProblem is set only when a ^ or ! number is
// malformed, and a later bad flag overwrites an earlier message.
std::string soundOfEffect(const std::string& data, std::string& flagProblem) {
    // The flags as the engine reads them: the leading characters # @ % * $
    // take one character, ^ and ! six (a number of five characters).
    std::string rest = data;
    // Flags are read until the first character that is not a flag. With "^00100#BELL.WAV", ^ takes
    // six characters, # takes one, and BELL.WAV is left.
    while (!rest.empty()) {
        const char c = rest[0];
        if (c == '#' || c == '@' || c == '%' || c == '*' || c == '$') {
            rest.erase(0, 1);
        } else if (c == '^' || c == '!') {
            const std::string number = rest.substr(1, 5);
            // A leading '-' counts as one of the five characters, so "-0100" passes and "12a45"
            // does not. Fewer than five characters left also fails.
            const bool digits = number.size() == 5 &&
                                number.find_first_not_of("0123456789", number[0] == '-' ? 1 : 0) == std::string::npos;
            if (!digits) flagProblem = std::string("the flag ") + c + " needs a number of exactly five characters";
            // Removes at most what is left, so a short flag at the end leaves an empty name.
            rest.erase(0, std::min<std::size_t>(6, rest.size()));
        } else {
            break;
        }
    }
    return rest;
}

// An empty result means no problem was found; each entry is one message, in the order of the
// passes.
std::vector<std::string> checkLevel(const LevelDescription& level, const SharedSoundNames& shared) {
    return Checker(level, shared).run();
}

}  // namespace qf::sample
