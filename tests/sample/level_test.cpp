// Part 1 of the sample game: its description passes the checker, its
// walkthrough points at what it names, the built folder reads back through
// the level codecs, and the part holds every kind of thing the engine's
// parts use. The checker itself is tried on small broken descriptions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "level/formats/object_source.h"
#include "level/formats/record_list_file.h"
#include "level/formats/screen_source.h"
#include "level/formats/script_source.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "tests/sample/sample_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/samplebuilder/level_build.h"
#include "tools/samplebuilder/level_check.h"
#include "tools/samplebuilder/level_description.h"
#include "tools/samplebuilder/level_folder_check.h"
#include "tools/samplebuilder/package_contents.h"
#include "tools/samplebuilder/walkthrough.h"

namespace qf::sample {
namespace {

namespace fs = std::filesystem;

using test::builtGame;
using test::env;

// Sources of part 1 under QF_SOURCE_DIR; builtPart below is the same part inside the built game
// folder.
std::string partSources() { return env("QF_SOURCE_DIR") + "/sample/deel1"; }
std::string builtPart() { return builtGame() + "/DEEL1"; }

// The names the built game's shared packages hold.
SharedSoundNames sharedNames() {
    std::vector<std::string> problems;
    SharedSoundNames names;
    // Both packages report into one problem list. Names are upper-cased with ansiUpperCase so that
    // they compare without regard to case.
    const PackageContents sounds(builtGame() + "/DATA", "SOUNDS", problems);
    const PackageContents music(builtGame() + "/DATA", "MUSIC", problems);
    for (const std::string& n : sounds.names()) names.sounds.insert(ansiUpperCase(n));
    for (const std::string& n : music.names()) names.music.insert(ansiUpperCase(n));
    // A package that cannot be read fails the test, but whatever names were found are still
    // returned.
    EXPECT_TRUE(problems.empty()) << test::joinProblems(problems);
    return names;
}

TEST(SamplePart, DescriptionAndWalkthroughPassTheCheckers) {
    const LevelDescription level = readLevel(partSources(), "DEEL1");
    const std::vector<std::string> problems = checkLevel(level, sharedNames());
    EXPECT_TRUE(problems.empty()) << test::joinProblems(problems);
    const std::vector<WalkthroughStep> steps = readWalkthrough(partSources() + "/walkthrough.txt");
    const std::vector<std::string> walk = checkWalkthrough(steps, level);
    EXPECT_TRUE(walk.empty()) << test::joinProblems(walk);
    // It starts a new game and ends the part.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().command, "new-game");
    ASSERT_FALSE(steps.back().checks.empty());
    EXPECT_EQ(steps.back().checks.back().kind, "ended");
}

TEST(SamplePart, BuiltFolderReadsBackAsTheLoadersReadIt) {
    const std::vector<std::string> problems = checkLevelFolder(builtGame(), "DEEL1");
    EXPECT_TRUE(problems.empty()) << test::joinProblems(problems);
    // The records hold what the description says, through the codecs.
    const LevelDescription level = readLevel(partSources(), "DEEL1");
    // The record file holds one fixed-length record per object, and the count must match the
    // description.
    const RecordListFile objects(builtPart() + "/OBJECTS.DAT", kObjectsRecordLength);
    ASSERT_EQ(objects.count(), static_cast<std::int32_t>(level.objects.size()));
    // The object's index in the description is used as its record index, so records are expected
    // in description order.
    const ObjectSource kast = objects.element<ObjectSource>(
        std::find_if(level.objects.begin(), level.objects.end(), [](const LevelObject& o) { return o.label == "kast"; }) -
        level.objects.begin());
    // ObjectName is a fixed 30-character field: "Kast" is 4 characters plus 26 blanks. ActionData
    // below is 20 characters: "LADE.VFL" is 8 plus 12 blanks.
    EXPECT_EQ(kast.ObjectName, std::string("Kast") + std::string(26, ' '));  // filled up with blanks
    EXPECT_EQ(kast.Action, action::kView);
    EXPECT_EQ(kast.ActionData, "LADE.VFL" + std::string(12, ' '));
    // -1 means no object is linked.
    EXPECT_EQ(kast.ActivateObject, -1);
    const ScreenSource start = readSingleRecordFile<ScreenSource>(builtPart() + "/#PLEIN.SCN", kScreenRecordLength);
    EXPECT_EQ(start.Background.substr(0, 10), "PLEIN.BMP ");
    // The screen record's object count equals the number of slots in the description.
    EXPECT_EQ(start.Objects, level.screen("#PLEIN.SCN")->slots.size());
    EXPECT_EQ(start.ObjectID[0], level.object("start-links")->id);  // the first marker places the player
}

// Every kind of thing in the level data that the engine's parts use stands
// in part 1 at least once, read from the built records.
TEST(SamplePart, HoldsEveryKindOfThingAPartUses) {
    // Every object record is scanned, and the test notes which values and combinations occur at
    // least once.
    const RecordListFile file(builtPart() + "/OBJECTS.DAT", kObjectsRecordLength);
    std::set<int> actions, raises, effects, walks;
    bool linkRaises = false, linkActivates = false, timedAtOnce = false, timedLater = false, delayed = false;
    bool animated = false, taken = false, kept = false, lostAtUse = false, oneItem = false, twoItems = false;
    bool uncounted = false, noLog = false, viewFile = false, inFront = false, unmasked = false;
    for (std::int32_t i = 0; i < file.count(); ++i) {
        const ObjectSource o = file.element<ObjectSource>(i);
        actions.insert(o.Action);
        raises.insert(o.RaiseAction);
        effects.insert(o.Effect);
        walks.insert(o.WalkTo);
        // A linked object either raises through the link (UseRaiseInfo 1) or is only activated
        // (0); both must appear.
        linkRaises = linkRaises || (o.ActivateObject >= 0 && o.UseRaiseInfo == 1);
        linkActivates = linkActivates || (o.ActivateObject >= 0 && o.UseRaiseInfo == 0);
        // Timed activation must appear both with a delay of 0 and with a positive delay.
        timedAtOnce = timedAtOnce || (o.ActivateTimedObject >= 0 && o.ActivateTime == 0);
        timedLater = timedLater || (o.ActivateTimedObject >= 0 && o.ActivateTime > 0);
        delayed = delayed || o.RaiseDelay > 0;
        animated = animated || (o.Images > 1 && o.ImageDelay > 0);
        taken = taken || o.NoAddToInventory == 0;
        kept = kept || o.NoAddToInventory == 1;
        lostAtUse = lostAtUse || o.LoseAtUse == 1;
        // RaiseAction 2 must occur with both one and two raise data.
        oneItem = oneItem || (o.RaiseAction == 2 && o.RaiseDatas == 1);
        twoItems = twoItems || (o.RaiseAction == 2 && o.RaiseDatas == 2);
        uncounted = uncounted || o.InvAtInv == 1;
        noLog = noLog || o.NoLogPrint == 1;
        // A ViewObjectFile that is all blanks counts as empty.
        viewFile = viewFile || o.ViewObjectFile.find_first_not_of(' ') != std::string::npos;
        inFront = inFront || o.WalkInFront == 1;
    }
    // Every action that plays; none of swap (3), which the loader refuses
    // with a message box while the part loads.
    for (int a = 0; a <= 15; ++a) EXPECT_EQ(actions.contains(a), a != action::kSwap) << "action " << a;
    // Raise values 0 to 12 are required except 8, and walk values 0, 1, 2, 3 and 5; the sets may
    // hold more.
    for (int r : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12}) EXPECT_TRUE(raises.contains(r)) << "raise " << r;
    for (int e = 0; e <= 8; ++e) EXPECT_TRUE(effects.contains(e)) << "effect " << e;
    for (int w : {0, 1, 2, 3, 5}) EXPECT_TRUE(walks.contains(w)) << "walk " << w;
    EXPECT_TRUE(linkRaises && linkActivates && timedAtOnce && timedLater && delayed);
    EXPECT_TRUE(animated && taken && kept && lostAtUse && oneItem && twoItems);
    EXPECT_TRUE(uncounted && noLog && viewFile && inFront);
    // At least 25 objects in the part.
    EXPECT_GE(file.count(), 25);

    const LevelDescription level = readLevel(partSources(), "DEEL1");
    int screens = 0, views = 0;
    bool barrier = false;
    for (const LevelScreen& s : level.screens) {
        (s.view ? views : screens) += 1;
        // A slot exactly 600 pixels high counts as a barrier.
        for (const ScreenSlot& slot : s.slots) barrier = barrier || slot.height == 600;
        // A screen is unmasked when one of its slots holds an object that is neither a hotspot nor
        // drawn with a mask.
        unmasked = unmasked || std::any_of(s.slots.begin(), s.slots.end(), [&](const ScreenSlot& slot) {
                       const LevelObject* o = level.object(slot.object);
                       return !o->hotspot && !o->pictures.masked;
                   });
    }
    EXPECT_GE(screens, 4);
    EXPECT_GE(views, 2);
    EXPECT_TRUE(barrier && unmasked);
    // Conversations with requirements, exclusions and a last item; strips.
    ASSERT_GE(level.scripts.size(), 2u);
    // Every script needs all four features, not just the scripts taken together.
    for (const LevelScript& script : level.scripts) {
        const RecordListFile f(builtPart() + "/" + script.file, kScriptRecordLength);
        bool needs = false, excludes = false, last = false, choices = false;
        for (std::int32_t i = 0; i < f.count(); ++i) {
            const ScriptLineSource item = f.element<ScriptLineSource>(i);
            needs = needs || item.ObjectReqs > 0;
            excludes = excludes || item.ObjectNots > 0;
            last = last || item.LastItem == 1;
            // A ShowItems of 3 or more counts as a choice among several items.
            choices = choices || item.ShowItems >= 3;
        }
        EXPECT_TRUE(needs && excludes && last && choices) << script.file;
    }
    for (const char* strip : {"INTRO.STR", "ENDDEEL.STR", "LEGENDE.STR"}) {
        EXPECT_TRUE(fs::exists(builtPart() + "/" + strip)) << strip;
    }
}

TEST(SamplePart, GalleryShowsEveryScreenWithItsObjects) {
    const LevelDescription level = readLevel(partSources(), "DEEL1");
    // Gallery pictures are written under QF_BINARY_DIR. Each screen needs three: the screen
    // itself, its slots, and its background.
    const std::string gallery = env("QF_BINARY_DIR") + "/sample-gallery/DEEL1/";
    for (const LevelScreen& s : level.screens) {
        for (const std::string& name : {s.file + ".png", s.file + "-slots.png", s.background + ".png"}) {
            EXPECT_TRUE(fs::exists(gallery + name)) << name;
        }
    }
    EXPECT_TRUE(fs::exists(gallery + "objects.png"));
    EXPECT_TRUE(fs::exists(gallery + "PLAYANI0.png"));
}

// ------------------------------------------------------------- the checker

// The source files of a small part that passes the checker; each case
// below breaks it once.
std::map<std::string, std::string> smallPartFiles(const std::map<std::string, std::string>& replaced = {}) {
    // A small part that passes the checker, held as file name to text; each broken case below
    // edits this text.
    std::map<std::string, std::string> files = {
        {"objects.txt",
         "[deur]\nid = 1\nname = Deur\nhotspot = yes\nraise = click\naction = jump #A.SCN\n"
         "[steen]\nid = 2\nname = Steen\npicture = STEEN\npaint = key\nsize = 20 x 20\nraise = click\ntake = yes\n"
         "effect = say V_EEN.WAV\n"
         "[man]\nid = 3\nname = Man\npicture = MAN\npaint = berend\nsize = 80 x 165\nframes = 2\ndelay = 5\n"
         "raise = click\naction = talk PRAAT.SCP\n"},
        {"screens.txt",
         "[#A.SCN]\nbackground = A.BMP\npaint = square\nsteps = STAP.WAV STAP.WAV\nslot = deur 10 10 50 50\n"
         "slot = steen 100 100\nslot = man 200 200\n"},
        {"scripts.txt", "[PRAAT.SCP]\nchoice-id = 1\npartner = V_EEN.WAV\nshows = 2\n"
                        "[PRAAT.SCP]\nchoice-id = 2\nchoice = Dag\nneeds = steen\naction = end\n"},
        {"strips.txt", "[INTRO.STR]\npicture = I1.BMP\npaint = intro-tower\ntext = I_EEN.WAV, -\n"
                       "[ENDDEEL.STR]\npicture = E1.BMP\npaint = end-feast\ntext = -, -, Einde\n"},
        {"speeches.txt", "[Vindu]\nV_EEN.WAV = Een.\n[Verteller]\npackage = INTRO\nI_EEN.WAV = Een.\n"},
        {"sounds.txt", "[STAP.WAV]\nkind = click\npitch = 100\nlength = 50\n"},
        {"music.txt", "[DEFAULT.WAV]\nkind = melody\ntempo = 100\nnotes = C4\n"},
        {"pictures.txt", "[LOADING.BMP]\nsize = 750 x 550\npaint = loading\ntitle = a\nsubtitle = b\n"},
        {"player.txt", "[PLAYER]\n"},
    };
    // Each replacement acts once on its first match in every file that contains it, in key order.
    // Later pairs therefore see earlier edits, and a pair that matches nowhere changes nothing.
    for (auto& [name, text] : files) {
        for (const auto& [from, to] : replaced) {
            const std::size_t at = text.find(from);
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
    }
    return files;
}

LevelSources smallPart(const std::map<std::string, std::string>& replaced = {}) {
    LevelSources sources;
    // Each file is parsed under its own name, so faults cite, for example, objects.txt:5.
    for (const auto& [name, text] : smallPartFiles(replaced)) sources[name] = parseDescription(text, name);
    return sources;
}

// A part's gallery holds the pictures of its last build only.
TEST(SmallPart, ItsGalleryIsMadeAnewWithThePart) {
    test::TempDir dir;
    for (const auto& [name, text] : smallPartFiles()) dir.write("deel1/" + name, text);
    // A gallery picture left from an earlier build must be gone after the build, while this part's
    // start screen gets its own picture.
    dir.write("gallery/SPIEGEL.BMP.png", "a picture of an earlier build");
    buildLevel(dir.path("deel1"), dir.path("game"), SharedMediaResult{}, dir.path("gallery"));
    EXPECT_FALSE(dir.exists("gallery/SPIEGEL.BMP.png"));
    EXPECT_TRUE(dir.exists("gallery/#A.SCN.png"));
}

// Checks the part against a fixed set of shared names: SILENT.WAV and MENU.WAV as sounds and
// TITLE.WAV as music. A part sound named SILENT.WAV therefore clashes with a shared one.
std::vector<std::string> problemsOf(const LevelSources& sources) {
    SharedSoundNames shared;
    shared.sounds = {"SILENT.WAV", "MENU.WAV"};
    shared.music = {"TITLE.WAV"};
    return checkLevel(parseLevel("DEEL1", sources), shared);
}

TEST(LevelChecker, PassesTheSmallPart) {
    const std::vector<std::string> problems = problemsOf(smallPart());
    EXPECT_TRUE(problems.empty()) << test::joinProblems(problems);
}

TEST(LevelChecker, RefusesADescriptionThatBreaksALimitOrNamesSomethingMissing) {
    const struct {
        const char* what;
        std::map<std::string, std::string> change;
        const char* reported;
    } cases[] = {
        {"a long object name", {{"name = Deur", "name = " + std::string(31, 'x')}},
         "objects.txt:1 [deur]: the name \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\" is longer than 30 characters"},
        {"a jump to no screen", {{"jump #A.SCN", "jump NIET.SCN"}}, "[deur]: \"action\" names NIET.SCN, which is no screen"},
        {"a slot of no object", {{"slot = deur", "slot = geen"}}, "screens.txt:5 [#A.SCN]: the slot names the object \"geen\""},
        {"a long background", {{"background = A.BMP", "background = ABCDEFGHIJKLMNOP.BMP"}},
         "the background \"ABCDEFGHIJKLMNOP.BMP\" is longer than 19 characters"},
        {"a long tune", {{"effect = say V_EEN.WAV", "effect = music VEELTELANGEMUZIEK"}},
         "the tune's name \"VEELTELANGEMUZIEK\" is longer than 12 characters"},
        {"a sound named like a shared one", {{"[STAP.WAV]", "[SILENT.WAV]"}}, "the name SILENT.WAV is used twice"},
        {"too many frames", {{"frames = 2", "frames = 21"}}, "21 frames, more than 20"},
        {"a view of no close-up", {{"take = yes", "take = yes\nview-file = KIJK.VFL"}},
         "\"view-file\" names KIJK.VFL, which is no close-up"},
        {"a requirement of no object", {{"needs = steen", "needs = steen rots"}},
         "\"needs\" names the object \"rots\", which does not exist"},
        {"too many requirements", {{"needs = steen", "needs = steen steen steen steen steen steen steen steen steen"}},
         "\"needs\" lists more than 8 objects"},
        {"a voice of another package", {{"text = I_EEN.WAV", "text = V_EEN.WAV"}},
         "the voice V_EEN.WAV is no speech of the INTRO package"},
        {"no start screen", {{"[#A.SCN]", "[A.SCN]"}, {"jump #A.SCN", "jump A.SCN"}},
         "exactly one screen's file name must begin with \"#\""},
        {"no DEFAULT.WAV", {{"[DEFAULT.WAV]", "[WIJS.WAV]"}}, "the part has no DEFAULT.WAV"},
        {"a volume flag too short", {{"effect = say V_EEN.WAV", "effect = sound ^-80STAP.WAV"}},
         "the flag ^ needs a number of exactly five characters"},
        {"an unknown painter", {{"paint = key", "paint = kwast"}}, "unknown painter \"kwast\""},
        {"a partner of one frame", {{"frames = 2\ndelay = 5", "frames = 1"}},
         "a conversation partner needs pictures of at least two frames"},
        {"a choice of no item", {{"shows = 2", "shows = 2 7"}}, "\"shows\" names the ChoiceID 7, which no item has"},
        {"a loading picture without room for its bar", {{"750 x 550", "640 x 480"}},
         "the loading picture must hold its bar"},
        {"an item on no screen", {{"slot = steen 100 100\n", ""}},
         "an item of the inventory must stand on a screen"},
        {"a frame named like the background", {{"picture = STEEN", "picture = A"}},
         "the picture A.BMP is a frame of [steen] and also the background painted by square"},
        {"a stand strip of two cells", {{"[PLAYER]\n", "[PLAYER]\nstand = 2\n"}}, "the stand strip needs cells 0 to 2"},
    };
    // The expected text need only appear somewhere among the problems; other lines may appear as
    // well.
    for (const auto& c : cases) {
        const std::string problems = test::joinProblems(problemsOf(smallPart(c.change)));
        EXPECT_NE(problems.find(c.reported), std::string::npos) << c.what << ":\n" << problems;
    }
}

// soundOfEffect strips leading flags. # % @ $ * are single characters, while ^ and ! each take the
// five characters that follow. For example "^-1000!05000N.WAV" loses "^-1000" and then "!05000",
// leaving N.WAV; a # after the first character is part of the name.
TEST(LevelChecker, ReadsEffectFlagsAsTheEngineDoes) {
    const struct {
        const char* data;
        const char* sound;
        bool bad;
    } cases[] = {
        {"#%OEHOE.WAV", "OEHOE.WAV", false},          {"@N.WAV", "N.WAV", false},
        {"^-1000!05000N.WAV", "N.WAV", false},        {"$^-0500N.WAV", "N.WAV", false},
        {"*KISTJE.WAV", "KISTJE.WAV", false},         {"A#B.WAV", "A#B.WAV", false},
        {"^-80N.WAV", "WAV", true},                  {"!12", "", true},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_EQ(soundOfEffect(c.data, problem), c.sound) << c.data;
        EXPECT_EQ(!problem.empty(), c.bad) << c.data;
    }
}

TEST(LevelDescription, PairsConversationLinesAsTheEngineSpeaksThem) {
    // Lines marked true belong to the partner and false to the player. Each pair is a partner line
    // followed by a player line, and a missing side is left empty: "" V1, P2 V2, P3 "", P4 "", ""
    // "".
    const std::vector<ScriptLine> lines = {{false, "V1"}, {true, "P2"}, {false, "V2"}, {true, "P3"}, {true, "P4"}};
    const LinePairs pairs = pairLines(lines);
    EXPECT_EQ(pairs.partner, (std::vector<std::string>{"", "P2", "P3", "P4", ""}));
    EXPECT_EQ(pairs.player, (std::vector<std::string>{"V1", "V2", "", "", ""}));
    std::vector<ScriptLine> six(6, ScriptLine{true, "P"});
    // Six partner lines would need six pairs, and the result then holds no partner lines at all.
    EXPECT_TRUE(pairLines(six).partner.empty());
}

TEST(LevelDescription, FaultsOfFormNameTheFileAndLine) {
    const struct {
        std::map<std::string, std::string> change;
        const char* message;
    } cases[] = {
        {{{"raise = click\naction = jump", "raise = klik\naction = jump"}}, "objects.txt:5: [deur] unknown raise kind \"klik\""},
        {{{"hotspot = yes", "hotspot = ja"}}, "objects.txt:4: [deur] \"hotspot\" must be yes or no"},
        {{{"take = yes", "tkae = yes"}}, "[steen] unknown key \"tkae\""},
        {{{"slot = steen 100 100", "slot = steen 100"}}, "[#A.SCN] a slot is written: label x y [width height]"},
        {{{"[Vindu]", "[Vindu]\nvoice = -w /tmp/x"}}, "[Vindu] \"voice\" is a voice name such as nl+m3"},
    };
    for (const auto& c : cases) {
        std::string message = "no error";
        try {
            parseLevel("DEEL1", smallPart(c.change));
        } catch (const RuntimeError& e) {
            message = e.description();
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// ------------------------------------------------------------- the walkthrough

TEST(Walkthrough, ReadsStepsAndChecks) {
    const std::vector<WalkthroughStep> steps = parseWalkthrough(
        "# a comment\n"
        "new-game => strip INTRO.STR\n"
        "click #A.SCN 30 35 deur(1) => screen #A.SCN; inventory steen(2), man(3); choices 2\n"
        "choose 2 \"Tot straks, opa.\"\n"
        "slot 4\n",
        "w.txt");
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[0].checks[0].kind, "strip");
    EXPECT_EQ(steps[1].file, "#A.SCN");
    EXPECT_EQ(steps[1].x, 30);
    EXPECT_EQ(steps[1].target.label, "deur");
    EXPECT_EQ(steps[1].target.id, 1);
    ASSERT_EQ(steps[1].checks.size(), 3u);
    EXPECT_EQ(steps[1].checks[1].objects.size(), 2u);
    EXPECT_EQ(steps[1].checks[1].objects[1].id, 3);
    EXPECT_EQ(steps[1].checks[2].count, 2);
    EXPECT_EQ(steps[2].text, "Tot straks, opa.");
    EXPECT_EQ(steps[3].number, 4);
}

TEST(Walkthrough, RefusesClicksBesideTheirTargets) {
    const LevelDescription level = parseLevel("DEEL1", smallPart());
    const struct {
        const char* step;
        const char* reported;
    } cases[] = {
        {"click #A.SCN 35 35 deur(1)", ""},
        {"click #A.SCN 12 35 deur(1)", "the click lies 2 pixels inside \"deur\"'s slot, less than 5"},
        {"click #A.SCN 110 110 deur(1)", "the click hits \"steen\", not \"deur\""},
        {"click #A.SCN 400 400 deur(1)", "the click hits nothing, not \"deur\""},
        {"click #A.SCN 35 35 deur(9)", "deur has the ObjectID 1, not 9"},
        {"click #A.SCN 35 35 floor", "the floor click hits \"deur\""},
        {"click #B.SCN 35 35 deur(1)", "there is no screen #B.SCN"},
        {"choose 1 \"Nee\"", "no conversation offers \"Nee\""},
        {"new-game => has rots(4)", "there is no object \"rots\""},
    };
    for (const auto& c : cases) {
        const std::string problems = test::joinProblems(checkWalkthrough(parseWalkthrough(c.step, "w.txt"), level, "w.txt"));
        // An empty expected text marks a step that must produce no problem at all.
        if (std::string_view(c.reported).empty()) {
            EXPECT_TRUE(problems.empty()) << c.step << ":\n" << problems;
        } else {
            EXPECT_NE(problems.find(c.reported), std::string::npos) << c.step << ":\n" << problems;
        }
    }
}

}  // namespace
}  // namespace qf::sample
