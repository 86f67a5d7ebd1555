// Saved games spliced from the sample part's own: the walkthrough
// (sample/deel1/walkthrough.txt) is played once a run of the test program,
// and the game is saved after each step that leaves the part running with
// no strip loaded. A splice is the saved game A of one step with one unit
// of it taken from the saved game B of another step:
//   Record  a whole record: the current screen, the root screen, an object
//   Group   a group of record 1's fields that go together (kGroups): the
//           player, the inventory, the timed objects, the conversation,
//           the view screen, the info line, the music
//   Field   one field of record 1, of a screen or of an object, as each
//           record kind's list (`fields` beside its codec) names them
// Every value in a splice is one the game writes; the whole is a state that
// play need never reach. A splice that is A itself is left out, and so is
// one that another saved game made already, or that the splice of a whole
// record or group makes (a field that alone differs in it). Each other one
// must be refused by the check (checkSavedGameFile raises a RuntimeError,
// which the title shows in its box; anything else it throws fails), or
// load from the title and play on as a player would
// (tests/support/play_on.h) without the program ending: no fatal report,
// no runtime error box. The check comes first; only what it takes loads.
//
// CI plays a fixed sample (Deel1/Deel1SpliceSampleTest...): the first two
// splices of each kind of unit (sampleKindOf) in an order shuffled with a
// fixed seed. The whole search, every kind of splice into every saved game
// from every other, is about 15,000 splices that load, 0.7 s of CPU each,
// hours on eight cores beside other builds: its cases, one for each kind
// and saved game A, are listed (Deel1/Deel1SpliceSearchTest...) only when
// QF_SPLICES is set, whose value is switches more for the engine ("" or
// "-NOSOUND"), and are run from the test program in shards:
//
//   export QF_SPLICES= QF_BINARY_DIR=$PWD/build QF_SOURCE_DIR=$PWD GTEST_TOTAL_SHARDS=8
//   for i in 0 1 2 3 4 5 6 7; do
//       GTEST_SHARD_INDEX=$i build/tests/engine_tests --gtest_filter='Deel1/*SpliceSearch*' --gtest_output=xml:$i.xml &
//   done; wait
//
// Each case records how many splices it made and how many of them were
// refused, played on and failed as the properties of its XML report. A
// failure names A and B by the walkthrough's lines of their steps, and the
// unit; QF_SPLICES_FROM=<line> takes the units from that B alone, and
// QF_SPLICES_UNIT the units whose words hold its text:
//
//   QF_SPLICES= QF_SPLICES_FROM=54 QF_SPLICES_UNIT='root screen field Objects' build/tests/engine_tests
//       --gtest_filter='Deel1/*SpliceSearch*/Field_into_47'
//
// The game of each splice that loads is left as the in-game menu's "Spel
// Verlaten" leaves it, and the next splice is loaded from the title that
// comes back, as a player goes on to another saved game. A splice that
// fails after another was left is tried again in a new run of the
// program, and its report says whether it fails there too, or only after
// the game of the splice before it was left.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "core/text_helpers.h"
#include "level/formats/saved_game_format.h"
#include "level/end_sequence.h"
#include "level/saved_game_check.h"
#include "level/saved_game_writer.h"
#include "level/teardown.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "tests/engine/walkthrough_fixture.h"
#include "tests/support/play_on.h"
#include "tests/support/temp_dir.h"
#include "world/frm_game.h"

namespace qf {
namespace {

// ---- the units of a saved game ----

enum class SpliceKind { Record, Group, Field };

const char* nameOf(SpliceKind kind) {
    switch (kind) {
        case SpliceKind::Record: return "Record";
        case SpliceKind::Group: return "Group";
        case SpliceKind::Field: return "Field";
    }
    return "?";
}

void PrintTo(SpliceKind kind, std::ostream* out) { *out << nameOf(kind); }

// The records a unit lies in.
enum class SavedPart { Global, CurrentScreen, RootScreen, Object };

// The groups of record 1's fields that the game keeps together.
struct FieldGroup {
    std::string_view name;
    std::vector<std::string_view> fields;
};

const FieldGroup kGroups[] = {
    {"player",
     {"PlayerAnimType", "PlayerFrameSeq", "PlayerFrameCount", "PlayerFrameIndex", "PlayerDirection",
      "PendingEventType", "PendingEventObject", "StandAfterWalk", "ArrivalObject", "MovementAnim", "PlayerX",
      "WalkTargetX", "WalkStep"}},
    {"inventory", {"InventoryIDs", "InventoryCount"}},
    {"timers", {"TimerIDs", "TimerCount"}},
    {"conversation",
     {"ScriptSeqScript", "ScriptSeqItem", "ScriptSeqObject", "PartnerLineIndex", "PlayerLineIndex", "InScriptSeq",
      "ChoiceListOpen", "ChoiceCount", "ChoiceText", "ChoiceItem"}},
    {"view screen", {"InViewScreen"}},
    {"info line", {"PendingInfoText", "InfoBrightness", "InfoFadeIn", "InfoCaption"}},
    {"music", {"MusicName"}},
};

// What a splice takes from B: a whole record (name ""), a group of record
// 1 or a field of a record.
struct Unit {
    SpliceKind kind;
    SavedPart part;
    std::size_t object = 0;  // of SavedPart::Object
    std::string name;

    bool operator==(const Unit&) const = default;
};

// Runs `act` on the records of the unit in two saved games, as their kind.
template <class Game, class Act>
void withRecords(Game& to, const SavedGame& from, const Unit& u, Act&& act) {
    switch (u.part) {
        case SavedPart::Global: return act(to.Global, from.Global);
        case SavedPart::CurrentScreen: return act(to.CurrentScreen, from.CurrentScreen);
        case SavedPart::RootScreen: return act(to.RootScreen, from.RootScreen);
        case SavedPart::Object: return act(to.Objects.at(u.object), from.Objects.at(u.object));
    }
}

// Runs act(name, member of `to`, the same member of `from`) on each field
// of two records of a kind, in the order of their list.
template <class Record, class Act>
void eachFieldOfBoth(Record& to, const std::remove_const_t<Record>& from, Act&& act) {
    std::vector<const void*> fromMembers;
    fields([&](std::string_view, const auto& member) { fromMembers.push_back(&member); }, from);
    std::size_t i = 0;
    fields(
        [&](std::string_view name, auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            act(name, member, *static_cast<const M*>(fromMembers[i++]));
        },
        to);
}

template <class Record>
std::vector<std::string_view> fieldsThatDiffer(const Record& a, const Record& b) {
    std::vector<std::string_view> out;
    eachFieldOfBoth(a, b, [&](std::string_view name, const auto& x, const auto& y) {
        if (x != y) out.push_back(name);
    });
    return out;
}

// The fields of record 1 that a group or a field unit names.
std::vector<std::string_view> fieldsOf(const Unit& u) {
    if (u.kind == SpliceKind::Field) return {u.name};
    for (const FieldGroup& g : kGroups) {
        if (g.name == u.name) return g.fields;
    }
    return {};
}

// How many fields of the group are among those that differ.
std::ptrdiff_t differsIn(const FieldGroup& g, const std::vector<std::string_view>& differ) {
    return std::count_if(g.fields.begin(), g.fields.end(), [&](std::string_view f) {
        return std::find(differ.begin(), differ.end(), f) != differ.end();
    });
}

// Whether a field of record 1 is the one of its group among those that
// differ.
bool aloneInItsGroup(std::string_view field, const std::vector<std::string_view>& differ) {
    for (const FieldGroup& g : kGroups) {
        if (std::find(g.fields.begin(), g.fields.end(), field) != g.fields.end()) return differsIn(g, differ) == 1;
    }
    return false;
}

// Saved game `a` with the unit taken from `b`.
SavedGame splice(const SavedGame& a, const SavedGame& b, const Unit& u) {
    SavedGame out = a;
    withRecords(out, b, u, [&](auto& to, const auto& from) {
        if (u.kind == SpliceKind::Record) {
            to = from;
            return;
        }
        const std::vector<std::string_view> names = fieldsOf(u);
        eachFieldOfBoth(to, from, [&](std::string_view name, auto& x, const auto& y) {
            if (std::find(names.begin(), names.end(), name) != names.end()) x = y;
        });
    });
    return out;
}

// The units of a kind in which `b` differs from `a`: the splices of the
// kind that are not `a` itself.
std::vector<Unit> unitsThatDiffer(SpliceKind kind, const SavedGame& a, const SavedGame& b) {
    std::vector<Unit> records;
    if (kind != SpliceKind::Group) {
        if (kind == SpliceKind::Field) records.push_back({kind, SavedPart::Global, 0, ""});
        records.push_back({kind, SavedPart::CurrentScreen, 0, ""});
        records.push_back({kind, SavedPart::RootScreen, 0, ""});
        for (std::size_t k = 0; k < a.Objects.size(); ++k) records.push_back({kind, SavedPart::Object, k, ""});
    }
    std::vector<Unit> out;
    for (const Unit& r : records) {
        withRecords(a, b, r, [&](const auto& x, const auto& y) {
            const std::vector<std::string_view> differ = fieldsThatDiffer(x, y);
            if (kind == SpliceKind::Record && !differ.empty()) out.push_back(r);
            // A field that alone differs in its record, or in its group of
            // record 1, makes the splice of the record or of the group.
            if (kind != SpliceKind::Field || (r.part != SavedPart::Global && differ.size() == 1)) return;
            for (std::string_view name : differ) {
                if (r.part == SavedPart::Global && aloneInItsGroup(name, differ)) continue;
                out.push_back({kind, r.part, r.object, std::string(name)});
            }
        });
    }
    if (kind == SpliceKind::Group) {
        const std::vector<std::string_view> differ = fieldsThatDiffer(a.Global, b.Global);
        for (const FieldGroup& g : kGroups) {
            if (differsIn(g, differ) > 0) out.push_back({kind, SavedPart::Global, 0, std::string(g.name)});
        }
    }
    return out;
}

std::string unitText(const Unit& u, const SavedGame& game) {
    std::string out;
    switch (u.part) {
        case SavedPart::Global: out = "record 1"; break;
        case SavedPart::CurrentScreen: out = "the current screen"; break;
        case SavedPart::RootScreen: out = "the root screen"; break;
        case SavedPart::Object: {
            const ObjectSource& o = game.Objects.at(u.object);
            out = "object " + std::to_string(u.object) + " (ObjectID " + std::to_string(o.ObjectID) + ", " +
                  TrimFixedString(o.ObjectName) + ")";
            break;
        }
    }
    if (u.kind == SpliceKind::Group) return out + " group " + u.name;
    if (u.kind == SpliceKind::Field) return out + " field " + u.name;
    return out;
}

// The kind of a unit as the sample takes them: its record's kind, and a
// group's name.
std::string sampleKindOf(const Unit& u) {
    const bool screen = u.part == SavedPart::CurrentScreen || u.part == SavedPart::RootScreen;
    switch (u.kind) {
        case SpliceKind::Record: return u.part == SavedPart::Object ? "object" : unitText(u, {});
        case SpliceKind::Group: return u.name;
        case SpliceKind::Field: return u.part == SavedPart::Object ? "object" : screen ? "screen" : "record 1";
    }
    return {};
}

// ---- the saved games of the walkthrough ----

// Whether the game may be saved after the step: all but the new game's and
// those that start a strip or end the part. Play decides the rest: the step
// in which the part ends by itself (the click that starts its end, and the
// waits after it) leaves no saved game.
bool leavesASave(const sample::WalkthroughStep& s) {
    return s.command != "new-game" && std::none_of(s.checks.begin(), s.checks.end(), [](const auto& c) {
               return c.kind == "strip" || c.kind == "ended";
           });
}

// The walkthrough's lines of the steps after which the game may be saved:
// the saved games A of the search's cases. None where the source folder is
// not known.
std::vector<int> saveSteps() {
    const char* source = std::getenv("QF_SOURCE_DIR");
    if (source == nullptr) return {};
    const std::string path = std::string(source) + "/sample/deel1/walkthrough.txt";
    if (!fileExists(path)) return {};
    std::vector<int> out;
    for (const sample::WalkthroughStep& s : sample::readWalkthrough(path)) {
        if (leavesASave(s)) out.push_back(s.line);
    }
    return out;
}

// The saved games of a run of the test program, collected once: the files
// in a folder of their own, which lives as long as the run.
struct StepSaves {
    bool tried = false;
    std::vector<int> lines;
    std::vector<SavedGame> games;

    const SavedGame* after(int line) const {
        const auto at = std::find(lines.begin(), lines.end(), line);
        return at == lines.end() ? nullptr : &games[static_cast<std::size_t>(at - lines.begin())];
    }
};

StepSaves& stepSaves() {
    static StepSaves saves;
    return saves;
}

const test::TempDir& savesFolder() {
    static const test::TempDir folder;
    return folder;
}

// One splice of the search: the unit of the saved game after step line
// `b`, put in the one after step line `a`.
struct Splice {
    int a;
    int b;
    Unit unit;

    bool operator==(const Splice&) const = default;
};

// The saved game that a splice makes, as its file holds it.
Bytes bytesOf(const Splice& s) {
    return encodeSavedGame(splice(*stepSaves().after(s.a), *stepSaves().after(s.b), s.unit));
}

std::size_t hashOf(const Bytes& bytes) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Splices that the sample draws but that fail as the code stands: they
// stay in the search, and come back into the sample once they pass.
const std::vector<Splice> kHeldBack{};

// ---- trying a splice ----

enum class SpliceOutcome { Refused, Taken, PlayedOn, Failed };

std::string typeNameOf(const std::exception& e) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : typeid(e).name();
}

class Deel1SpliceTest : public test::WalkthroughTest {
protected:
    static constexpr const char* kFile = "splice.qfs";

    std::string switches() const {
        const char* more = std::getenv("QF_SPLICES");
        return std::string("-QFLOADER -NOKALYLOGO ") + (more != nullptr ? more : "");
    }

    // After prepare(): the walkthrough's saved games and the title screen
    // up; false, with a failure, where that could not be had.
    bool ready() {
        if (runStartup(switches()) != test::kStillRunning) {
            ADD_FAILURE() << "the start ended: " << report().description;
            return false;
        }
        StepSaves& saves = stepSaves();
        if (!saves.tried) {
            saves.tried = true;
            const bool ended = exitCodeOf([&] { collectSaves(saves); }) != -1;
            if (ended) {
                ADD_FAILURE() << "the program ended at " << where(steps[std::min(next, steps.size() - 1)]) << ": "
                              << report().description;
            }
            if (HasFailure()) saves = {true, {}, {}};
            newRun(ended);
        }
        if (saves.games.empty()) ADD_FAILURE() << "the walkthrough's saved games could not be had";
        return !saves.games.empty() && !HasFailure();
    }

    // Plays the walkthrough from "Nieuw Spel" to the end of the part, saving
    // after each step that leaves it running with no strip loaded (the
    // intro's, which the start of the new game takes, among them), and goes
    // on from the credits to the title.
    void collectSaves(StepSaves& saves) {
        const std::vector<int> lines = saveSteps();
        const auto save = [&](const WalkthroughStep& s) {
            if (GameRunning != kTrue || stripWindow().isLoaded()) return;
            ASSERT_NE(std::find(lines.begin(), lines.end(), s.line), lines.end())
                << where(s) << ": saved after a step that saveSteps leaves out";
            const std::string path = savesFolder().path(std::to_string(s.line) + ".qfs");
            frmGame.picObjMask.setPicture(frmGame.picScreen.image());
            SaveGameStatus(path);
            const std::string bytes = readFile(path);
            saves.lines.push_back(s.line);
            saves.games.push_back(decodeSavedGame(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), path));
        };
        newGameFromTitle();
        ASSERT_GT(next, 0u);
        ui->after(20, [this] { watchEnd(); });
        save(steps[next - 1]);
        for (; next < steps.size() && endStripAt < 0; ++next) {
            play(steps[next]);
            if (HasFatalFailure()) return;
            if (endStripAt < 0) save(steps[next]);
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(frmCredits.visible()) << "the part did not end in the credits";
        ui->pressKey(ui::key::kEscape);
        ASSERT_TRUE(titleWindow().visible());
    }

    // The title again, as a new run of the program shows it: after a
    // program that ended in a new window system, else with the level left.
    void newRun(bool ended) {
        if (ended) {
            ui.reset();
            ui = std::make_unique<ui::UiHarness>("QFEngine");
        } else {
            GameRunning = 0;
            UnloadGameMemory();
            frmBack.setEnabled(true);
        }
        left_.reset();
        ASSERT_EQ(runStartup(switches()), test::kStillRunning) << report().description;
    }

    // Writes the splice into the install folder and checks it: Refused,
    // Taken, or Failed with what the check threw in `failure`.
    SpliceOutcome check(const Bytes& spliced, std::string& failure) {
        dir.write(std::string("install/") + kFile, std::string(spliced.begin(), spliced.end()));
        try {
            checkSavedGameFile(installPath(kFile));
            return SpliceOutcome::Taken;
        } catch (const RuntimeError&) {
            return SpliceOutcome::Refused;
        } catch (const std::exception& e) {
            failure = "the check threw " + typeNameOf(e) + ": " + e.what();
        } catch (...) {
            failure = "the check threw what is no std::exception";
        }
        return SpliceOutcome::Failed;
    }

    // Loads the splice that the check took from the title, plays on and
    // leaves ("Spel Verlaten", as a player who goes on to another saved
    // game): PlayedOn, or Failed with what went wrong in `failure`. The
    // title is up again afterwards.
    SpliceOutcome loadAndPlayOn(std::string& failure) {
        const std::size_t logStart = logLines().size();
        const std::size_t boxMark = ui->messageBoxes().size();
        const auto lastBox = [&] {
            return ui->messageBoxes().size() > boxMark ? ": " + ui->messageBoxes().back().text : std::string();
        };
        int exitCode = -1;
        std::string stage = "the load";
        try {
            SaveGameFile = kFile;
            exitCode = runSequence(12);
            if (exitCode == -1 && (GameRunning != kTrue || !gameWindow().visible())) {
                failure = "the load did not come up" + lastBox();
            }
            if (exitCode == -1 && failure.empty()) {
                stage = "playing on";
                exitCode = exitCodeOf([this] { ui::app().guarded([this] { test::playOnAsAPlayerWould(*ui); }); });
            }
            if (exitCode == -1 && GameRunning == kTrue) {
                stage = "leaving";
                exitCode = exitCodeOf([] {
                    ui::app().guarded([] {
                        GameEndKind = 1;
                        RunEndSequence();
                    });
                });
            }
        } catch (const std::exception& e) {
            failure = stage + " threw " + typeNameOf(e) + ": " + e.what();
            exitCode = 1;
        }
        if (exitCode != -1 && failure.empty()) {
            const Report r = report(logStart);
            failure = stage + " ended the program: " +
                      (r.description.empty() ? "exit code " + std::to_string(exitCode) + lastBox()
                                             : r.description + " (" + r.number + ", " + r.source + ")");
        }
        if (exitCode != -1 || !titleWindow().visible()) newRun(exitCode != -1);
        return failure.empty() ? SpliceOutcome::PlayedOn : SpliceOutcome::Failed;
    }

    // Checks the splice and, where the check takes it, loads it and plays
    // on. A splice that fails after the game of another one was left in
    // the same run of the program is tried again in a new run.
    SpliceOutcome tryOut(const Splice& s, const Bytes& spliced, std::string& failure) {
        const SpliceOutcome checked = check(spliced, failure);
        if (checked != SpliceOutcome::Taken) return checked;
        const std::optional<Splice> before = left_;
        left_ = s;
        if (loadAndPlayOn(failure) == SpliceOutcome::PlayedOn) return SpliceOutcome::PlayedOn;
        if (!before) return SpliceOutcome::Failed;
        newRun(true);
        std::string alone;
        const bool failsAlone = loadAndPlayOn(alone) == SpliceOutcome::Failed;
        failure += "\nafter the game of the splice before it was left (" +
                   unitText(before->unit, *stepSaves().after(before->a)) + " of the one saved after walkthrough.txt:" +
                   std::to_string(before->b) + "); in a new run of the program " +
                   (failsAlone ? "too: " + alone : std::string("it loads and plays on"));
        return SpliceOutcome::Failed;
    }

    // The last splice whose game this run of the program loaded and left.
    std::optional<Splice> left_;

    // What a failing splice reports.
    static std::string spliceText(const Splice& s, const std::string& failure) {
        const SavedGame& a = *stepSaves().after(s.a);
        return nameOf(s.unit.kind) + std::string(" splice: the game saved after walkthrough.txt:") +
               std::to_string(s.a) + " with " + unitText(s.unit, a) + " of the one saved after walkthrough.txt:" +
               std::to_string(s.b) + "\n" + failure;
    }
};

// ---- the search ----

// One case of the search: the splices of a kind into the saved game A
// after the step of walkthrough line `a`, from every other saved game.
struct SpliceSearchCase {
    SpliceKind kind;
    int a;
};

void PrintTo(const SpliceSearchCase& c, std::ostream* out) { *out << nameOf(c.kind) << " into " << c.a; }

// The one saved game that QF_SPLICES_FROM names by its step's line, to
// take the units from; none: every other one.
std::optional<int> spliceSource() {
    const char* from = std::getenv("QF_SPLICES_FROM");
    if (from == nullptr || *from == '\0') return std::nullopt;
    return std::atoi(from);
}

// Whether QF_SPLICES_UNIT, where it is set, is a part of the unit's words
// ("object 12 (", "group info line", "root screen field ObjectID").
bool unitChosen(const Unit& u, const SavedGame& a) {
    const char* unit = std::getenv("QF_SPLICES_UNIT");
    return unit == nullptr || unitText(u, a).find(unit) != std::string::npos;
}

// Every kind of splice into every saved game, only when QF_SPLICES is set.
std::vector<SpliceSearchCase> spliceSearchCases() {
    std::vector<SpliceSearchCase> out;
    if (std::getenv("QF_SPLICES") == nullptr) return out;
    for (const SpliceKind kind : {SpliceKind::Record, SpliceKind::Group, SpliceKind::Field}) {
        for (const int a : saveSteps()) out.push_back({kind, a});
    }
    return out;
}

class Deel1SpliceSearchTest : public Deel1SpliceTest, public ::testing::WithParamInterface<SpliceSearchCase> {};

TEST_P(Deel1SpliceSearchTest, EachSpliceIsRefusedOrPlaysOn) {
    if (!prepare()) GTEST_SKIP() << "the build made no sample part DEEL1 with its walkthrough";
    if (!ready()) return;
    const SpliceSearchCase c = GetParam();
    const StepSaves& saves = stepSaves();
    const SavedGame* a = saves.after(c.a);
    // The step of the click that starts the end of the part, and the waits
    // after it, end with the part.
    if (a == nullptr) GTEST_SKIP() << "the part ended before the game could be saved after walkthrough.txt:" << c.a;
    int made = 0;
    int refused = 0;
    int played = 0;
    int failed = 0;
    const std::optional<int> from = spliceSource();
    // A unit that several saved games hold alike makes one splice.
    std::unordered_set<std::size_t> splicesMade;
    for (std::size_t j = 0; j < saves.lines.size(); ++j) {
        if (saves.lines[j] == c.a) continue;
        if (from && *from != saves.lines[j]) continue;
        for (const Unit& u : unitsThatDiffer(c.kind, *a, saves.games[j])) {
            if (!unitChosen(u, *a)) continue;
            const Splice s{c.a, saves.lines[j], u};
            const Bytes spliced = bytesOf(s);
            if (!splicesMade.insert(hashOf(spliced)).second) continue;
            std::string failure;
            ++made;
            switch (tryOut(s, spliced, failure)) {
                case SpliceOutcome::Refused: ++refused; break;
                case SpliceOutcome::PlayedOn: ++played; break;
                default:
                    ++failed;
                    ADD_FAILURE() << spliceText(s, failure);
            }
            if (HasFatalFailure()) return;
        }
    }
    RecordProperty("made", made);
    RecordProperty("refused", refused);
    RecordProperty("played", played);
    RecordProperty("failed", failed);
}

INSTANTIATE_TEST_SUITE_P(Deel1, Deel1SpliceSearchTest, ::testing::ValuesIn(spliceSearchCases()),
                         [](const ::testing::TestParamInfo<SpliceSearchCase>& p) {
                             return std::string(nameOf(p.param.kind)) + "_into_" + std::to_string(p.param.a);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Deel1SpliceSearchTest);

// ---- the sample ----

// Of each kind of unit of a kind of splice, the splices of every pair in an
// order shuffled with a fixed seed: the same while the walkthrough and the
// part stay the same.
std::vector<std::vector<Splice>> shuffledByKind(SpliceKind kind) {
    const StepSaves& saves = stepSaves();
    std::vector<std::pair<std::string, std::vector<Splice>>> groups;
    for (std::size_t i = 0; i < saves.lines.size(); ++i) {
        for (std::size_t j = 0; j < saves.lines.size(); ++j) {
            if (i == j) continue;
            for (Unit& u : unitsThatDiffer(kind, saves.games[i], saves.games[j])) {
                const std::string key = sampleKindOf(u);
                auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
                if (group == groups.end()) group = groups.insert(groups.end(), {key, {}});
                group->second.push_back({saves.lines[i], saves.lines[j], std::move(u)});
            }
        }
    }
    std::mt19937 draw(20261215);
    std::vector<std::vector<Splice>> out;
    for (auto& [key, splices] : groups) {
        std::shuffle(splices.begin(), splices.end(), draw);
        out.push_back(std::move(splices));
    }
    return out;
}

class Deel1SpliceSampleTest : public Deel1SpliceTest, public ::testing::WithParamInterface<SpliceKind> {};

// The first kDrawn splices of each kind of unit, in the shuffled order.
TEST_P(Deel1SpliceSampleTest, EachSpliceDrawnIsRefusedOrPlaysOn) {
    if (!prepare()) GTEST_SKIP() << "the build made no sample part DEEL1 with its walkthrough";
    if (!ready()) return;
    constexpr std::size_t kDrawn = 2;
    for (const std::vector<Splice>& splices : shuffledByKind(GetParam())) {
        std::size_t drawn = 0;
        for (auto s = splices.begin(); s != splices.end() && drawn < kDrawn; ++s) {
            if (std::find(kHeldBack.begin(), kHeldBack.end(), *s) != kHeldBack.end()) continue;
            ++drawn;
            std::string failure;
            if (tryOut(*s, bytesOf(*s), failure) == SpliceOutcome::Failed) ADD_FAILURE() << spliceText(*s, failure);
            if (HasFatalFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Deel1, Deel1SpliceSampleTest,
                         ::testing::Values(SpliceKind::Record, SpliceKind::Group, SpliceKind::Field),
                         [](const ::testing::TestParamInfo<SpliceKind>& p) { return nameOf(p.param); });

}  // namespace
}  // namespace qf
