/*
 * Turns the text sources of a sample part into a LevelDescription. readLevel reads whichever of
 * the ten known files exist in the source folder, and parseLevel walks them in a fixed order:
 * objects, screens, views, scripts, strips, speeches, sounds, music, pictures and player. Each
 * section goes through a reader built on SectionReader, which rejects unknown keys, range-checks
 * numbers, takes only yes or no for flags and maps words onto the numbered kinds through the Named
 * tables. A problem ends the read through the section's fail, which names file and line. The
 * LevelDescription lookups and helpers that follow match file and media names without regard to
 * case.
 */
#include "tools/samplebuilder/level_description.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <span>

#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"

namespace qf::sample {

namespace {

// The names the sources use for the numbered kinds.
struct Named {
    // The word a source writes, compared exactly, so case matters.
    const char* name;
    // The engine's number for that word, taken from the raise, action, effect or scriptaction
    // constants.
    int value;
};

// Each table maps into its own namespace of constants, so "show" here and "show" among the actions
// are separate entries.
constexpr Named kRaiseNames[] = {
    {"link", raise::kLinkOnly}, {"click", raise::kClick},   {"use", raise::kUse},       {"overlap", raise::kOverlap},
    {"show", raise::kShow},     {"hide", raise::kHide},     {"random", raise::kRandom}, {"start", raise::kStart},
    {"enter", raise::kEnter},   {"leave", raise::kLeave},   {"enable", raise::kEnable}, {"marker", raise::kMarker},
};

// Words that begin an object's "action" value; readObject splits the name from the data at the
// first space.
constexpr Named kActionNames[] = {
    {"none", action::kNone},         {"view", action::kView},          {"add", action::kAddInv},
    {"swap", action::kSwap},         {"show", action::kShow},          {"hide", action::kHide},
    {"talk", action::kScript},       {"jump", action::kJump},          {"end-level", action::kEndLevel},
    {"end-game", action::kEndGame},  {"strip", action::kStrip},        {"enable", action::kEnable},
    {"disable", action::kDisable},   {"remove", action::kRemoveInv},   {"exit-view", action::kExitView},
    {"load-screen", action::kLoadScreen},
};

// Words that begin an object's "effect" value, split from its data the same way as the action.
constexpr Named kEffectNames[] = {
    {"none", effect::kNone},           {"click-say", effect::kClickSay},     {"say", effect::kSay},
    {"overlap-say", effect::kOverlapSay}, {"click-sound", effect::kClickSound}, {"sound", effect::kSound},
    {"overlap-sound", effect::kOverlapSound}, {"nothing", effect::kNothing}, {"music", effect::kMusic},
};

// Words for the first word of a conversation item's "action"; an optional second word becomes its
// target.
constexpr Named kScriptActionNames[] = {
    {"none", scriptaction::kNone},     {"remove", scriptaction::kRemove}, {"add", scriptaction::kAdd},
    {"show", scriptaction::kShow},     {"hide", scriptaction::kHide},     {"view", scriptaction::kView},
    {"enable", scriptaction::kEnable}, {"disable", scriptaction::kDisable}, {"end", scriptaction::kEnd},
};

// Returns an owned copy, so the result outlives the view it came from.
std::string trim(std::string_view s) { return std::string(trimBlanks(s)); }

// Splits on spaces and tabs only and drops empty pieces, so "a\t\tb " gives a and b, and a blank
// value gives no words.
std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < s.size()) {
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
        std::size_t end = pos;
        while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
        if (end > pos) out.emplace_back(s.substr(pos, end - pos));
        pos = end;
    }
    return out;
}

// Splits "a, b, rest, with, commas" into at most `parts` pieces.
std::vector<std::string> splitCommas(std::string_view s, std::size_t parts) {
    std::vector<std::string> out;
    // Stops one piece short of `parts` so the last piece keeps every remaining comma: with 3
    // parts, "V.WAV, -, Hi, you" gives "V.WAV", "-" and "Hi, you".
    while (out.size() + 1 < parts) {
        const std::size_t comma = s.find(',');
        if (comma == std::string_view::npos) break;
        out.push_back(trim(s.substr(0, comma)));
        s.remove_prefix(comma + 1);
    }
    // Always pushed, so an empty value still gives one empty piece.
    out.push_back(trim(s));
    return out;
}

// Wraps one section so that every reader shares the same checks and messages; it holds a
// reference, so the section must outlive it.
class SectionReader {
public:
    explicit SectionReader(const DescriptionSection& s) : s_(s) {}

    SourcePlace place() const { return {s_.file, s_.line, s_.name}; }
    // The place of one entry rather than of the section header, for keys such as "slot" that
    // repeat within one section.
    SourcePlace placeOf(const DescriptionEntry& e) const { return {s_.file, e.line, s_.name}; }

    // Raises 5 for a key the section may not hold, so that a typing error
    // never passes silently.
    void allowOnly(std::initializer_list<const char*> keys) const {
        for (const DescriptionEntry& e : s_.entries) {
            // Keys compare exactly, so a capitalised key counts as unknown too.
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return e.key == k; })) {
                s_.fail("unknown key \"" + e.key + "\"", e.line);
            }
        }
    }

    // The line of the key's first entry (0 when it has none).
    int lineOf(std::string_view key) const {
        for (const DescriptionEntry& e : s_.entries) {
            if (e.key == key) return e.line;
        }
        return 0;
    }

    // When the key is absent the line given is 0.
    [[noreturn]] void failAt(std::string_view key, const std::string& message) const { s_.fail(message, lineOf(key)); }

    int number(const char* key, int fallback, int low, int high) const {
        // Whatever s_.number gives, the fallback included, must lie in low..high; for "frames"
        // that is 1 to 255.
        const int v = s_.number(key, fallback);
        if (v < low || v > high) {
            failAt(key, "\"" + std::string(key) + "\" must be " + std::to_string(low) + " to " + std::to_string(high));
        }
        return v;
    }

    bool flag(const char* key, bool fallback) const {
        if (!s_.has(key)) return fallback;
        const std::string& v = s_.get(key);
        // Only the lower-case words are accepted; "Yes" fails.
        if (v == "yes") return true;
        if (v == "no") return false;
        failAt(key, "\"" + std::string(key) + "\" must be yes or no");
    }

    // The value of `word`, which the key's entry gives, in the table.
    int named(std::string_view key, std::string_view what, const std::string& word, std::span<const Named> table) const {
        for (const Named& n : table) {
            if (word == n.name) return n.value;
        }
        std::string known;
        // The message lists every word of the table in table order, so a typing error shows the
        // choices.
        for (const Named& n : table) known += std::string(known.empty() ? "" : ", ") + n.name;
        failAt(key, "unknown " + std::string(what) + " \"" + word + "\" (" + known + ")");
    }

    // "label" or "label raise": a link.
    void link(const char* key, std::string& label, bool& raises) const {
        // An absent key leaves label and raises as the caller had them.
        if (!s_.has(key)) return;
        const std::vector<std::string> w = words(s_.get(key));
        // Accepts one word, or two with "raise" second: "door raise" sets label door and raises
        // true, while "door now" fails.
        if (w.empty() || w.size() > 2 || (w.size() == 2 && w[1] != "raise")) {
            failAt(key, "\"" + std::string(key) + "\" is written: label [raise]");
        }
        label = w[0];
        raises = w.size() == 2;
    }

    const DescriptionSection& section() const { return s_; }

private:
    const DescriptionSection& s_;
};

LevelObject readObject(const DescriptionSection& d) {
    const SectionReader r(d);
    r.allowOnly({"id", "name", "hotspot", "picture", "paint", "size", "frames", "mask", "delay", "visible", "raise",
                 "needs", "raise-delay", "take", "link", "timed", "action", "effect", "enabled", "lose-at-use",
                 "walk", "in-front", "pointer", "uncounted", "nolog", "view-file", "view-text"});
    LevelObject o;
    o.place = r.place();
    o.label = d.name;
    o.id = r.number("id", 0, 1, 32767);
    o.name = ansi(d.get("name"));
    o.hotspot = r.flag("hotspot", false);
    // The picture keys are read only when one of these two is written; otherwise pictures keeps
    // its defaults and size, frames and mask go unread.
    if (d.has("paint") || d.has("picture")) {
        o.pictures.base = d.get("picture");
        o.pictures.painter = d.get("paint");
        d.size("size", o.pictures.width, o.pictures.height);
        o.pictures.frames = r.number("frames", 1, 1, 255);
        o.pictures.masked = r.flag("mask", true);
    }
    o.imageDelay = r.number("delay", 0, 0, 255);
    o.visible = r.flag("visible", true);
    o.raiseAction = r.named("raise", "raise kind", d.get("raise"), kRaiseNames);
    o.needs = words(d.get("needs", ""));
    o.raiseDelay = r.number("raise-delay", 0, 0, 255);
    o.take = r.flag("take", false);
    r.link("link", o.link, o.linkRaises);
    // "timed" is one label, or a label followed by "after" and a tick count 0 to 255; with one
    // word the count stays 0.
    if (d.has("timed")) {
        const std::vector<std::string> w = words(d.get("timed"));
        int after = 0;
        if (w.empty() || (w.size() != 1 && w.size() != 3) ||
            (w.size() == 3 && (w[1] != "after" ||
                               std::from_chars(w[2].data(), w[2].data() + w[2].size(), after).ec != std::errc() ||
                               after < 0 || after > 255))) {
            r.failAt("timed", "\"timed\" is written: label [after ticks], ticks 0 to 255");
        }
        o.timed = w[0];
        o.timedAfter = after;
    }
    if (d.has("action")) {
        const std::string& text = d.get("action");
        // The name ends at the first space, not a tab; the rest, trimmed, is the data, so "view
        // LADE2.VFL" gives kView with data LADE2.VFL, and a bare name leaves the data empty.
        const std::size_t blank = text.find(' ');
        o.action = r.named("action", "action", text.substr(0, blank), kActionNames);
        if (blank != std::string::npos) o.actionData = trim(std::string_view(text).substr(blank));
    }
    if (d.has("effect")) {
        const std::string& text = d.get("effect");
        const std::size_t blank = text.find(' ');
        o.effect = r.named("effect", "effect", text.substr(0, blank), kEffectNames);
        if (blank != std::string::npos) o.effectData = trim(std::string_view(text).substr(blank));
    }
    o.enabled = r.flag("enabled", true);
    o.loseAtUse = r.flag("lose-at-use", false);
    o.walkTo = r.number("walk", 0, 0, 255);
    o.walkInFront = r.flag("in-front", false);
    // Unlike the other numbers here, the pointer defaults to 1.
    o.pointer = r.number("pointer", 1, 0, 255);
    o.uncounted = r.flag("uncounted", false);
    o.noLog = r.flag("nolog", false);
    o.viewFile = d.get("view-file", "");
    o.viewText = d.get("view-text", "");
    return o;
}

// A slot line is three or five words, and each number must fill its whole word, so "kast 10 20x"
// fails. With three words width and height stay 0, which slotRect later fills from the object's
// picture size.
ScreenSlot readSlot(const SectionReader& r, const DescriptionEntry& e) {
    const std::vector<std::string> w = words(e.value);
    ScreenSlot slot;
    slot.place = r.placeOf(e);
    int values[4] = {0, 0, 0, 0};
    bool ok = w.size() == 3 || w.size() == 5;
    for (std::size_t i = 1; ok && i < w.size(); ++i) {
        const auto [end, ec] = std::from_chars(w[i].data(), w[i].data() + w[i].size(), values[i - 1]);
        ok = ec == std::errc() && end == w[i].data() + w[i].size();
    }
    // fail does not return, so w[0] below always exists.
    if (!ok) r.section().fail("a slot is written: label x y [width height]", e.line);
    slot.object = w[0];
    slot.x = values[0];
    slot.y = values[1];
    slot.width = values[2];
    slot.height = values[3];
    return slot;
}

// Screens and views share one reader and one type; a view allows no mask or steps and keeps view
// set.
LevelScreen readScreen(const DescriptionSection& d, bool view) {
    const SectionReader r(d);
    if (view) {
        r.allowOnly({"background", "paint", "slot"});
    } else {
        r.allowOnly({"background", "paint", "mask", "steps", "slot"});
    }
    LevelScreen s;
    s.place = r.place();
    s.file = d.name;
    s.view = view;
    s.background = d.get("background");
    s.painter = d.get("paint");
    if (!view) {
        s.masked = r.flag("mask", false);
        const std::vector<std::string> steps = words(d.get("steps"));
        // A screen needs exactly two step sounds; this check comes before the indexing below.
        if (steps.size() != 2) r.failAt("steps", "\"steps\" names the two step sounds");
        s.stepSound1 = steps[0];
        s.stepSound2 = steps[1];
    }
    // Every "slot" entry becomes a slot in written order, each with its own line.
    for (const DescriptionEntry& e : d.entries) {
        if (e.key == "slot") s.slots.push_back(readSlot(r, e));
    }
    return s;
}

// An absent key gives an empty list; a word that is not wholly a number fails the key at the
// section's line.
std::vector<int> numbers(const DescriptionSection& d, const char* key) {
    std::vector<int> out;
    for (const std::string& w : words(d.get(key, ""))) {
        int v = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || end != w.data() + w.size()) d.fail("\"" + std::string(key) + "\" lists whole numbers");
        out.push_back(v);
    }
    return out;
}

ScriptItemDescription readScriptItem(const DescriptionSection& d) {
    const SectionReader r(d);
    r.allowOnly({"choice-id", "choice", "needs", "unless", "partner", "player", "action", "link", "timed", "shows",
                 "last"});
    ScriptItemDescription item;
    item.place = r.place();
    item.choiceId = d.number("choice-id");
    item.choice = ansi(d.get("choice", ""));
    item.needed = words(d.get("needs", ""));
    item.excluded = words(d.get("unless", ""));
    for (const DescriptionEntry& e : d.entries) {
        // Partner and player lines stay interleaved in written order; pairLines later groups them
        // into pairs.
        if (e.key == "partner" || e.key == "player") item.lines.push_back({e.key == "partner", e.value});
    }
    if (d.has("action")) {
        const std::vector<std::string> w = words(d.get("action"));
        // A conversation action is a name and at most one label.
        if (w.empty() || w.size() > 2) r.failAt("action", "\"action\" is written: name [label]");
        item.action = r.named("action", "conversation action", w[0], kScriptActionNames);
        if (w.size() == 2) item.target = w[1];
    }
    r.link("link", item.link, item.linkRaises);
    // Kept as written, whereas an object's "timed" is parsed into label and ticks.
    item.timed = d.get("timed", "");
    item.shows = numbers(d, "shows");
    item.last = r.flag("last", false);
    return item;
}

StripPageDescription readStripPage(const DescriptionSection& d) {
    const SectionReader r(d);
    r.allowOnly({"picture", "paint", "text"});
    StripPageDescription page;
    page.place = r.place();
    page.picture = d.get("picture");
    page.painter = d.get("paint");
    for (const DescriptionEntry& e : d.entries) {
        if (e.key != "text") continue;
        // Three parts at most, so a subtitle may itself hold commas.
        const std::vector<std::string> parts = splitCommas(e.value, 3);
        if (parts.size() < 2) d.fail("a text is written: voice, music[, subtitle] (\"-\" for none)", e.line);
        StripText t;
        // "-" stands for no voice or no tune and is stored as an empty name.
        t.voice = parts[0] == "-" ? "" : parts[0];
        t.music = parts[1] == "-" ? "" : parts[1];
        // Without a subtitle the text stays empty here; parseLevel later fills it from the voice's
        // speech.
        if (parts.size() == 3) t.text = ansi(parts[2]);
        page.texts.push_back(std::move(t));
    }
    return page;
}

// Compares the written value exactly with packageName, so it must be upper-case, such as INTRO; an
// absent key gives the fallback.
LevelPackage packageNamed(const DescriptionSection& d, LevelPackage fallback, std::initializer_list<LevelPackage> allowed) {
    if (!d.has("package")) return fallback;
    const std::string& name = d.get("package");
    for (LevelPackage p : allowed) {
        if (name == packageName(p)) return p;
    }
    std::string known;
    for (LevelPackage p : allowed) known += std::string(known.empty() ? "" : ", ") + packageName(p);
    d.fail("\"package\" must be one of " + known);
}

bool isWavName(const std::string& s) {
    // Needs at least one character before the ending, which is compared without case: "a.wav"
    // passes, ".WAV" does not.
    return s.size() > 4 && ansiUpperCase(s.substr(s.size() - 4)) == ".WAV";
}

// Each section sets a voice, pitch, speed and package shared by all of its lines; every other key
// is a speech file name whose value is the text to speak, so there is no allowOnly here.
void readSpeeches(const Description& file, LevelDescription& level) {
    for (const DescriptionSection& d : file.sections) {
        VoiceSettings voice;
        voice.variant = d.get("voice", "nl");
        // It goes to espeak-ng as an argument: letters, digits and "+" only.
        if (voice.variant.empty() || voice.variant.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+") !=
                                         std::string::npos) {
            d.fail("\"voice\" is a voice name such as nl+m3");
        }
        voice.pitch = SectionReader(d).number("pitch", 50, 0, 99);
        voice.speed = SectionReader(d).number("speed", 150, 80, 450);
        const LevelPackage package =
            packageNamed(d, LevelPackage::Sounds, {LevelPackage::Sounds, LevelPackage::Intro, LevelPackage::EndStrip});
        for (const DescriptionEntry& e : d.entries) {
            // The four settings are skipped so they never become speeches.
            if (e.key == "voice" || e.key == "pitch" || e.key == "speed" || e.key == "package") continue;
            if (!isWavName(e.key)) d.fail("unknown key \"" + e.key + "\" (a line is NAME.WAV = text)", e.line);
            level.speeches.push_back({{d.file, e.line, d.name}, e.key, ansi(e.value), d.name, voice, package});
        }
    }
}

// One sound per section, keeping the whole section; the package defaults to the file's own, SOUNDS
// or MUSIC, and may instead be the intro or the end strip.
void readSounds(const Description& file, LevelPackage fallback, LevelDescription& level) {
    for (const DescriptionSection& d : file.sections) {
        const LevelPackage package =
            packageNamed(d, fallback, {fallback, LevelPackage::Intro, LevelPackage::EndStrip});
        level.sounds.push_back({{d.file, d.line, d.name}, d.name, d, package});
    }
}

// Only the first section counts; a file without sections leaves every field at its default.
PlayerDescription readPlayer(const Description& file) {
    PlayerDescription p;
    if (file.sections.empty()) return p;
    const DescriptionSection& d = file.sections.front();
    const SectionReader r(d);
    p.place = r.place();
    p.walkCells = r.number("walk", 8, 1, 200);
    p.runCells = r.number("run", 8, 1, 200);
    p.standCells = r.number("stand", 3, 1, 200);
    p.takeCells = r.number("take", 4, 1, 200);
    p.talkCells = r.number("talk", 4, 1, 200);
    p.columns = r.number("columns", 4, 1, 40);
    p.source = d;
    return p;
}

const Description& sourceOf(const LevelSources& sources, const char* name) {
    // A missing file reads as this empty description, so the loops over it run zero times.
    static const Description kEmpty;
    const auto it = sources.find(name);
    return it == sources.end() ? kEmpty : it->second;
}

// File and media names compare in their ANSI upper-case form, so case never matters.
bool sameName(const std::string& a, const std::string& b) { return ansiUpperCase(a) == ansiUpperCase(b); }

}  // namespace

std::string SourcePlace::where() const {
    // Gives the form the checker prints, such as objects.txt:40 [kast]; a section without a name
    // omits the brackets.
    return file + ":" + std::to_string(line) + (section.empty() ? "" : " [" + section + "]");
}

const char* packageName(LevelPackage p) {
    switch (p) {
        case LevelPackage::Graphics: return "GRAPHICS";
        case LevelPackage::Sounds: return "SOUNDS";
        case LevelPackage::Music: return "MUSIC";
        case LevelPackage::Intro: return "INTRO";
        case LevelPackage::EndStrip: return "ENDDEEL";
    }
    // Reached only for a value outside the five enumerators.
    return "";
}

std::vector<std::string> ObjectPictures::files() const {
    std::vector<std::string> names;
    // One frame keeps the base name; more frames are numbered from 0, so base DEUR with 3 frames
    // gives DEUR0.BMP, DEUR1.BMP and DEUR2.BMP.
    if (frames == 1) {
        names.push_back(base + ".BMP");
    } else {
        for (int i = 0; i < frames; ++i) names.push_back(base + std::to_string(i) + ".BMP");
    }
    return names;
}

// True only for the add, show, hide, enable, disable and remove actions; view, swap, talk, jump,
// strip and the rest give false.
bool actionNamesObject(int a) {
    return a == action::kAddInv || a == action::kShow || a == action::kHide || a == action::kEnable ||
           a == action::kDisable || a == action::kRemoveInv;
}

// Puts the "#" in front, then swaps the last three characters for MSK: background HAL.BMP gives
// #HAL.BMP and then #HAL.MSK. An empty background leaves only MSK.
std::string LevelScreen::maskName() const {
    const std::string runtime = "#" + background;
    return runtime.substr(0, runtime.size() < 3 ? 0 : runtime.size() - 3) + "MSK";
}

// A partner line always opens a new pair; a player line joins the last pair only when that pair's
// player line is still empty. So partner A, player B, player C gives (A, B) and (empty, C).
LinePairs pairLines(const std::vector<ScriptLine>& lines) {
    LinePairs pairs;
    for (const ScriptLine& l : lines) {
        const bool reply = !l.partner && !pairs.partner.empty() && pairs.player.back().empty();
        if (!reply) {
            pairs.partner.emplace_back();
            pairs.player.emplace_back();
        }
        (l.partner ? pairs.partner : pairs.player).back() = l.speech;
    }
    // More than five pairs gives an empty result; otherwise both lists are padded with empty names
    // to exactly five.
    if (pairs.partner.size() > 5) return {};
    pairs.partner.resize(5);
    pairs.player.resize(5);
    return pairs;
}

LevelPackage LevelStrip::package() const {
    // The strip file's name decides its package, without regard to case; every other strip goes
    // with the graphics.
    if (sameName(file, "INTRO.STR")) return LevelPackage::Intro;
    if (sameName(file, "ENDDEEL.STR")) return LevelPackage::EndStrip;
    return LevelPackage::Graphics;
}

// Labels match exactly and the first object wins, unlike the name lookups below, which ignore
// case.
const LevelObject* LevelDescription::object(const std::string& label) const {
    for (const LevelObject& o : objects) {
        if (o.label == label) return &o;
    }
    return nullptr;
}

const LevelScreen* LevelDescription::screen(const std::string& file) const {
    for (const LevelScreen& s : screens) {
        if (sameName(s.file, file)) return &s;
    }
    return nullptr;
}

// As with screens and sounds, the first entry of a name wins, so a later duplicate is never found
// here.
const LevelSpeech* LevelDescription::speech(const std::string& name) const {
    for (const LevelSpeech& s : speeches) {
        if (sameName(s.name, name)) return &s;
    }
    return nullptr;
}

const LevelSound* LevelDescription::sound(const std::string& name) const {
    for (const LevelSound& s : sounds) {
        if (sameName(s.name, name)) return &s;
    }
    return nullptr;
}

Rect LevelDescription::slotRect(const ScreenSlot& slot) const {
    Rect r{slot.x, slot.y, slot.width, slot.height};
    // Either size being 0 takes both sizes from the object's picture; an unknown label leaves the
    // zeros.
    if (r.w == 0 || r.h == 0) {
        if (const LevelObject* o = object(slot.object)) {
            r.w = o->pictures.width;
            r.h = o->pictures.height;
        }
    }
    return r;
}

LevelDescription parseLevel(const std::string& folder, const LevelSources& sources) {
    LevelDescription level;
    level.folder = folder;
    // Files are read in this fixed order; screens come before views in the one screens list.
    for (const DescriptionSection& d : sourceOf(sources, "objects.txt").sections) level.objects.push_back(readObject(d));
    for (const DescriptionSection& d : sourceOf(sources, "screens.txt").sections) {
        level.screens.push_back(readScreen(d, false));
    }
    for (const DescriptionSection& d : sourceOf(sources, "views.txt").sections) level.screens.push_back(readScreen(d, true));
    for (const DescriptionSection& d : sourceOf(sources, "scripts.txt").sections) {
        // Consecutive sections with the same name form one script, one item per section; the same
        // name again after a different one starts a second script of that name.
        if (level.scripts.empty() || level.scripts.back().file != d.name) level.scripts.push_back({d.name, {}});
        level.scripts.back().items.push_back(readScriptItem(d));
    }
    for (const DescriptionSection& d : sourceOf(sources, "strips.txt").sections) {
        if (level.strips.empty() || level.strips.back().file != d.name) level.strips.push_back({d.name, {}});
        level.strips.back().pages.push_back(readStripPage(d));
    }
    // Speeches are all read before the subtitle fill below, so a strip may name any speech in
    // speeches.txt.
    readSpeeches(sourceOf(sources, "speeches.txt"), level);
    readSounds(sourceOf(sources, "sounds.txt"), LevelPackage::Sounds, level);
    readSounds(sourceOf(sources, "music.txt"), LevelPackage::Music, level);
    for (const DescriptionSection& d : sourceOf(sources, "pictures.txt").sections) {
        level.pictures.push_back({{d.file, d.line, d.name}, d.name, d});
    }
    level.player = readPlayer(sourceOf(sources, "player.txt"));
    // A strip text without its own subtitle shows what its voice says.
    for (LevelStrip& strip : level.strips) {
        for (StripPageDescription& page : strip.pages) {
            for (StripText& t : page.texts) {
                // A voice with no speech of that name leaves the text empty.
                if (t.text.empty() && !t.voice.empty()) {
                    if (const LevelSpeech* s = level.speech(t.voice)) t.text = s->text;
                }
            }
        }
    }
    return level;
}

LevelDescription readLevel(const std::string& sourceFolder, const std::string& folder) {
    LevelSources sources;
    for (const char* name : {"objects.txt", "screens.txt", "views.txt", "scripts.txt", "strips.txt", "speeches.txt",
                             "sounds.txt", "music.txt", "pictures.txt", "player.txt"}) {
        const std::string path = sourceFolder + "/" + name;
        // Only files that exist are read; the rest stay absent, and sourceOf turns them into empty
        // descriptions.
        if (std::filesystem::exists(path)) sources[name] = readDescription(path);
    }
    return parseLevel(folder, sources);
}

}  // namespace qf::sample
