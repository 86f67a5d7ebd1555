/*
 * Parses walkthrough text line by line into steps with their checks, and compares them against a
 * level description. words splits a step into words, keeping quoted texts whole. A LineReader,
 * bound to the file name and line number, turns numbers and label(ID) objects into values and
 * raises any failure as an error prefixed with that location. parseWalkthrough splits each line at
 * "=>" into a step and ';'-separated checks. checkWalkthrough raises nothing but collects one
 * message per problem: missing files, objects, IDs, choice texts, out-of-range slot numbers, and
 * clicks that do not land well inside the intended object's slot.
 */
#include "tools/samplebuilder/walkthrough.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "tools/samplebuilder/description.h"

namespace qf::sample {

namespace {

// Splits a line into words; a double-quoted text is one word (without its quotes).
std::vector<std::string> words(std::string_view s, bool& unclosed) {
    std::vector<std::string> out;
    unclosed = false;
    std::size_t pos = 0;
    while (pos < s.size()) {
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
        if (pos >= s.size()) break;
        // A quoted word runs to the next double quote, so blanks inside stay, and "" gives an
        // empty word. There is no escape for a quote; without a closing one, unclosed is set and
        // the words so far are returned.
        if (s[pos] == '"') {
            const std::size_t end = s.find('"', pos + 1);
            if (end == std::string_view::npos) {
                unclosed = true;
                return out;
            }
            out.emplace_back(s.substr(pos + 1, end - pos - 1));
            pos = end + 1;
            continue;
        }
        // An unquoted word ends only at a blank or tab, so a quote in its middle stays an ordinary
        // character.
        std::size_t end = pos;
        while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
        out.emplace_back(s.substr(pos, end - pos));
        pos = end;
    }
    return out;
}

class LineReader {
public:
    LineReader(std::string file, int line) : file_(std::move(file)), line_(line) {}

    // Every parse failure goes through here, so its message reads "file:line: message".
    [[noreturn]] void fail(const std::string& message) const {
        raiseError(kErrInvalidCall, file_ + ":" + std::to_string(line_) + ": " + message, "qfsamplebuilder");
    }

    // Accepts only a whole-string integer with an optional minus sign; "12a", " 12" and the empty
    // string all fail.
    int number(const std::string& w) const {
        int v = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || end != w.data() + w.size()) fail("\"" + w + "\" is not a whole number");
        return v;
    }

    ObjectRef object(const std::string& w) const {
        const std::size_t open = w.find('(');
        // The label before the first '(' must be non-empty and ')' must be the last character;
        // "kaart(8)" gives label kaart and id 8. The id is checked by number, so "kaart()" fails
        // there.
        if (open == std::string::npos || open == 0 || w.back() != ')') fail("an object is written label(ObjectID): " + w);
        return {w.substr(0, open), number(w.substr(open + 1, w.size() - open - 2))};
    }

private:
    std::string file_;
    int line_;
};

WalkthroughCheck parseCheck(const LineReader& r, std::string_view text) {
    text = trimBlanks(text);
    const std::size_t blank = text.find(' ');
    WalkthroughCheck c;
    c.kind = std::string(text.substr(0, blank));
    // The kind is the first blank-separated word; the rest, trimmed, must hold what that kind
    // requires.
    const std::string rest(blank == std::string_view::npos ? "" : trimBlanks(text.substr(blank)));
    if (c.kind == "screen" || c.kind == "talking" || c.kind == "strip") {
        // Screen, talking and strip checks take exactly one file name with no blanks.
        if (rest.empty() || rest.find(' ') != std::string::npos) r.fail("\"" + c.kind + "\" names one file");
        c.file = rest;
    } else if (c.kind == "choices") {
        c.count = r.number(rest);
    } else if (c.kind == "not-talking" || c.kind == "ended") {
        if (!rest.empty()) r.fail("\"" + c.kind + "\" takes nothing");
    } else if (c.kind == "inventory" || c.kind == "has" || c.kind == "lacks" || c.kind == "visible" ||
               c.kind == "hidden" || c.kind == "raised" || c.kind == "activated") {
        // Objects are comma-separated. Empty items from doubled or trailing commas are skipped,
        // and only inventory may list none.
        std::size_t pos = 0;
        while (pos < rest.size()) {
            std::size_t comma = rest.find(',', pos);
            if (comma == std::string::npos) comma = rest.size();
            const std::string w(trimBlanks(std::string_view(rest).substr(pos, comma - pos)));
            if (!w.empty()) c.objects.push_back(r.object(w));
            pos = comma + 1;
        }
        if (c.objects.empty() && c.kind != "inventory") r.fail("\"" + c.kind + "\" names an object");
    } else {
        r.fail("unknown check \"" + c.kind + "\"");
    }
    return c;
}

WalkthroughStep parseStep(const LineReader& r, std::string_view stepText) {
    bool unclosed = false;
    const std::vector<std::string> w = words(stepText, unclosed);
    if (unclosed) r.fail("a text in double quotes is not closed");
    WalkthroughStep s;
    // An empty step gives an empty command, which fails below as an unknown step.
    s.command = w.empty() ? "" : w[0];
    // Each step has a fixed word count, and the message shows its form.
    auto expect = [&](std::size_t n, const char* form) {
        if (w.size() != n) r.fail(std::string("the step is written: ") + form);
    };
    if (s.command == "new-game" || s.command == "player") {
        expect(1, s.command.c_str());
    } else if (s.command == "strip") {
        expect(3, "strip FILE skip|watch");
        s.file = w[1];
        s.mode = w[2];
        if (s.mode != "skip" && s.mode != "watch") r.fail("a strip is skipped or watched");
    } else if (s.command == "message") {
        expect(3, "message \"TITLE\" ok");
        s.text = w[1];
        if (w[2] != "ok") r.fail("a message is answered with ok");
    } else if (s.command == "click") {
        expect(5, "click SCREEN X Y label(ObjectID)|floor");
        s.file = w[1];
        s.x = r.number(w[2]);
        s.y = r.number(w[3]);
        s.floor = w[4] == "floor";
        // A click's last word is either "floor" or a label(ID) object.
        if (!s.floor) s.target = r.object(w[4]);
    } else if (s.command == "slot" || s.command == "add-slot" || s.command == "wait") {
        expect(2, (s.command + " N").c_str());
        // One numeric argument: the slot for slot and add-slot, milliseconds for wait.
        s.number = r.number(w[1]);
    } else if (s.command == "choose") {
        expect(3, "choose N \"TEXT\"");
        s.number = r.number(w[1]);
        s.text = w[2];
    } else {
        r.fail("unknown step \"" + s.command + "\"");
    }
    return s;
}

// Whether the object can be visible at some time: visible from the start,
// or shown by an object's or a conversation's action.
bool canBeVisible(const LevelDescription& level, const std::string& label) {
    const LevelObject* o = level.object(label);
    // An unknown label can never be visible.
    if (o == nullptr) return false;
    if (o->visible) return true;
    // A hidden object counts as showable when any object action or conversation item shows it,
    // whether or not that action is ever reached.
    for (const LevelObject& other : level.objects) {
        if (other.action == action::kShow && other.actionData == label) return true;
    }
    for (const LevelScript& s : level.scripts) {
        for (const ScriptItemDescription& i : s.items) {
            if (i.action == scriptaction::kShow && i.target == label) return true;
        }
    }
    return false;
}

// The engine hits a point when it lies within the slot's rectangle, both
// edges included.
bool hits(const Rect& r, int x, int y) { return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h; }

}  // namespace

std::vector<WalkthroughStep> parseWalkthrough(std::string_view text, const std::string& fileName) {
    std::vector<WalkthroughStep> steps;
    // Each line gets its own LineReader, so its errors name it. Text after "=>" holds the checks.
    forEachLine(text, [&](int lineNumber, std::string_view line) {
        const LineReader r(fileName, lineNumber);
        const std::size_t arrow = line.find("=>");
        WalkthroughStep step = parseStep(r, line.substr(0, arrow));
        step.line = lineNumber;
        if (arrow != std::string_view::npos) {
            std::string_view checks = line.substr(arrow + 2);
            // The loop stops once only blanks are left, so a trailing ';' adds no empty check.
            while (!trimBlanks(checks).empty()) {
                const std::size_t semi = checks.find(';');
                step.checks.push_back(parseCheck(r, checks.substr(0, semi)));
                if (semi == std::string_view::npos) break;
                checks.remove_prefix(semi + 1);
            }
        }
        steps.push_back(std::move(step));
    });
    return steps;
}

std::vector<WalkthroughStep> readWalkthrough(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // Errors name only the part of the path after the last '/'.
    return parseWalkthrough(readFile(path), slash == std::string::npos ? path : path.substr(slash + 1));
}

std::vector<std::string> checkWalkthrough(const std::vector<WalkthroughStep>& steps, const LevelDescription& level,
                                          const std::string& fileName) {
    std::vector<std::string> problems;
    // Problems are collected, not raised, so one pass reports all of them.
    auto problem = [&](const WalkthroughStep& s, const std::string& message) {
        problems.push_back(fileName + ":" + std::to_string(s.line) + ": " + message);
    };
    // Reports a missing label or a wrong ID, but still returns the object when only the ID
    // differs, so the click geometry is checked anyway.
    auto object = [&](const WalkthroughStep& s, const ObjectRef& ref) {
        const LevelObject* o = level.object(ref.label);
        if (o == nullptr) {
            problem(s, "there is no object \"" + ref.label + "\"");
        } else if (o->id != ref.id) {
            problem(s, ref.label + " has the ObjectID " + std::to_string(o->id) + ", not " + std::to_string(ref.id));
        }
        return o;
    };
    // Screens are looked up through level.screen; scripts and strips are matched by file name
    // without regard to case, through ansiUpperCase.
    auto file = [&](const WalkthroughStep& s, const std::string& name, const char* kind) {
        const std::string up = ansiUpperCase(name);
        bool found = false;
        if (std::string_view(kind) == "screen") found = level.screen(name) != nullptr;
        if (std::string_view(kind) == "script") {
            found = std::any_of(level.scripts.begin(), level.scripts.end(),
                                [&](const LevelScript& x) { return ansiUpperCase(x.file) == up; });
        }
        if (std::string_view(kind) == "strip") {
            found = std::any_of(level.strips.begin(), level.strips.end(),
                                [&](const LevelStrip& x) { return ansiUpperCase(x.file) == up; });
        }
        if (!found) problem(s, "there is no " + std::string(kind) + " " + name);
    };
    // Gathers every line text any conversation item offers; choose steps must match one exactly,
    // case included.
    std::set<std::string> choices;
    for (const LevelScript& script : level.scripts) {
        for (const ScriptItemDescription& item : script.items) choices.insert(item.choice);
    }
    for (const WalkthroughStep& s : steps) {
        if (s.command == "click") {
            file(s, s.file, "screen");
            const LevelScreen* screen = level.screen(s.file);
            const LevelObject* target = s.floor ? nullptr : object(s, s.target);
            // A missing screen or target has already been reported, so the geometry checks are
            // skipped.
            if (screen == nullptr || (!s.floor && target == nullptr)) continue;
            // The slot hit is the last one that holds the point and whose
            // object can be visible; it must be the target's, with the point
            // well inside it.
            const ScreenSlot* hit = nullptr;
            // Later slots overwrite earlier hits, so the last listed slot holding the point wins.
            // Slots whose objects can never be shown are ignored.
            for (const ScreenSlot& slot : screen->slots) {
                if (hits(level.slotRect(slot), s.x, s.y) && canBeVisible(level, slot.object)) hit = &slot;
            }
            if (s.floor) {
                // A floor click must hit no slot at all.
                if (hit != nullptr) problem(s, "the floor click hits \"" + hit->object + "\"");
                continue;
            }
            if (hit == nullptr || hit->object != s.target.label) {
                problem(s, "the click hits " + (hit == nullptr ? std::string("nothing") : "\"" + hit->object + "\"") +
                               ", not \"" + s.target.label + "\"");
                continue;
            }
            const Rect r = level.slotRect(*hit);
            // The distance to the nearest edge, with the bottom edge taken at y 500 at most. For a
            // slot at x 100 that is 50 wide, a click at x 103 lies 3 pixels inside, under the
            // margin of 5.
            const int inside = std::min({s.x - r.x, r.x + r.w - s.x, s.y - r.y, r.y + std::min(r.h, 500 - r.y) - s.y});
            if (inside < kClickMargin) {
                problem(s, "the click lies " + std::to_string(inside) + " pixels inside \"" + s.target.label +
                               "\"'s slot, less than " + std::to_string(kClickMargin));
            }
        } else if (s.command == "strip") {
            file(s, s.file, "strip");
        } else if (s.command == "choose") {
            if (!choices.contains(s.text)) problem(s, "no conversation offers \"" + s.text + "\"");
            // The choice line and inventory slot ranges are fixed here and do not depend on the
            // description.
            if (s.number < 1 || s.number > 21) problem(s, "the choice box holds lines 1 to 21");
        } else if ((s.command == "slot" || s.command == "add-slot") && (s.number < 1 || s.number > 14)) {
            problem(s, "the inventory bar shows slots 1 to 14");
        }
        // The checks are verified only for the files and objects they name, not for the state they
        // expect.
        for (const WalkthroughCheck& c : s.checks) {
            if (c.kind == "screen") file(s, c.file, "screen");
            if (c.kind == "talking") file(s, c.file, "script");
            if (c.kind == "strip") file(s, c.file, "strip");
            for (const ObjectRef& ref : c.objects) object(s, ref);
        }
    }
    return problems;
}

}  // namespace qf::sample
