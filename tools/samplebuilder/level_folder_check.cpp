/*
 * Checks a built part's folder by reading each record file and package the way the loaders do, and
 * collects one message per problem instead of stopping at the first. FolderChecker opens the
 * part's five packages and the two shared ones in DATA, all writing into one problem list. run()
 * then walks sound names, objects, screens, scripts, strips, speech lists, player strips and the
 * loading picture in a fixed order. The order matters in one place: objects() must run first,
 * because screens() checks every slot's ObjectID against the set it returns. A checker is meant to
 * run once, since run() moves its list out.
 */
#include "tools/samplebuilder/level_folder_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "level/formats/object_source.h"
#include "level/formats/record_list_file.h"
#include "level/formats/screen_source.h"
#include "level/formats/script_source.h"
#include "level/formats/speech_list.h"
#include "platform/gfx/bmp.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/record_codec.h"
#include "platform/sound/wav_reader.h"
#include "tools/samplebuilder/package_contents.h"

namespace qf::sample {

namespace {

namespace fs = std::filesystem;

// Record fields are padded with spaces and NUL bytes, so both are cut from the end but only spaces
// from the front: "  KAST \0\0" gives "KAST".
std::string trimmed(const std::string& field) {
    std::size_t end = field.size();
    while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
    std::size_t begin = 0;
    while (begin < end && field[begin] == ' ') ++begin;
    return field.substr(begin, end - begin);
}

// The name must be strictly longer than the extension, so ".WAV" alone does not count; only the
// tail is upper-cased, so `extension` must already be given in upper case.
bool hasExtension(const std::string& name, std::string_view extension) {
    return name.size() > extension.size() && ansiUpperCase(name.substr(name.size() - extension.size())) == extension;
}

class FolderChecker {
public:
    // problems_ is declared before the package members, so it already exists when each
    // PackageContents takes it, and any fault met while opening a package lands in the same list.
    FolderChecker(const std::string& game, const std::string& part)
        : part_(part),
          dir_(game + "/" + part),
          graphics_(dir_, "GRAPHICS", problems_),
          sounds_(dir_, "SOUNDS", problems_),
          music_(dir_, "MUSIC", problems_),
          intro_(dir_, "INTRO", problems_),
          end_(dir_, "ENDDEEL", problems_),
          sharedSounds_(game + "/DATA", "SOUNDS", problems_),
          sharedMusic_(game + "/DATA", "MUSIC", problems_) {}

    // Each step catches its own read errors, so one unreadable file never hides the problems of
    // the others.
    std::vector<std::string> run() {
        uniqueSoundNames();
        const std::set<std::int32_t> ids = objects();
        screens(ids);
        scripts();
        strips();
        speeches("SPEECHES.DAT", readFileBytes(dir_ + "/SPEECHES.DAT"), {&sounds_, &sharedSounds_});
        // The intro and end strips keep their own speech lists inside their packages, and those
        // voices are looked for only in that one package.
        for (const PackageContents* p : {&intro_, &end_}) {
            if (const auto* list = p->find("SPEECHES.DAT")) {
                speeches(p->displayName() + "\\SPEECHES.DAT", list, {p});
            } else {
                problems_.push_back(p->displayName() + ": no SPEECHES.DAT");
            }
        }
        player();
        picture(graphics_, "LOADING.BMP", 735, 539, "the loading picture with its bar", false);
        if (music_.find("DEFAULT.WAV") == nullptr) problems_.push_back(music_.displayName() + ": no DEFAULT.WAV");
        // Moves the list out, which leaves problems_ empty, so a second run() would not repeat
        // earlier messages.
        return std::move(problems_);
    }

private:
    void problem(const std::string& file, const std::string& what) { problems_.push_back(part_ + "\\" + file + ": " + what); }

    // The returned pointer refers to scratch_, so it stays valid only until the next call; on a
    // read error the problem is logged and nullptr tells speeches() to skip the list.
    const std::vector<std::uint8_t>* readFileBytes(const std::string& path) {
        try {
            const std::string data = readFile(path);
            scratch_.assign(data.begin(), data.end());
            return &scratch_;
        } catch (const RuntimeError& e) {
            problem(fs::path(path).filename().string(), "cannot be read (" + e.description() + ")");
            return nullptr;
        }
    }

    // Every file of the folder with the extension, as the folder lists it.
    std::vector<std::string> filesWith(std::string_view extension) const {
        // Iterating with an error_code means a missing folder yields no names rather than
        // throwing; sorting makes the order of the messages the same on every run.
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir_, ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && hasExtension(name, extension)) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // A picture of a package, of the given size (or at least it).
    bool picture(const PackageContents& p, const std::string& name, int w, int h, const std::string& use,
                 bool exact = true) {
        // A width of 0 turns off the size test, so a picture then only has to be present and
        // decode; exact = false accepts anything at least w x h.
        const auto* bytes = p.find(name);
        if (bytes == nullptr) {
            problems_.push_back(p.displayName() + ": no " + name + " (" + use + ")");
            return false;
        }
        try {
            const Surface s = decodeBmp(*bytes);
            const bool fits = exact ? (s.width() == w && s.height() == h) : (s.width() >= w && s.height() >= h);
            if (w > 0 && !fits) {
                problems_.push_back(p.displayName() + "\\" + name + ": " + std::to_string(s.width()) + " x " +
                                    std::to_string(s.height()) + ", " + use + " wants " + (exact ? "" : "at least ") +
                                    std::to_string(w) + " x " + std::to_string(h));
            }
            return true;
        } catch (const RuntimeError& e) {
            problems_.push_back(p.displayName() + "\\" + name + ": no picture (" + e.description() + ")");
            return false;
        }
    }

    // What the engine registers while the part runs must carry distinct names.
    void uniqueSoundNames() {
        // Names are compared in upper case across all seven packages; the first package to hold a
        // name owns it, so a duplicate is reported against the later one, for example a WAV in
        // both the shared SOUNDS and the part's SOUNDS is reported on the part's package.
        std::map<std::string, std::string> seen;
        for (const PackageContents* p : {&sharedSounds_, &sharedMusic_, &sounds_, &music_, &end_, &intro_}) {
            for (const std::string& name : p->names()) {
                if (!hasExtension(name, ".WAV")) continue;
                const auto [it, fresh] = seen.emplace(ansiUpperCase(name), p->displayName());
                if (!fresh) problems_.push_back(p->displayName() + ": " + name + " is also in " + it->second);
            }
        }
        for (const std::string& name : music_.names()) {
            if (name.size() > 16) problems_.push_back(music_.displayName() + ": the tune " + name + " is longer than 12 characters");
        }
    }

    // The set keeps the IDs read before any error, so screens() can still check slots after a
    // damaged object list.
    std::set<std::int32_t> objects() {
        std::set<std::int32_t> ids;
        try {
            const RecordListFile f(dir_ + "/OBJECTS.DAT", kObjectsRecordLength);
            checkFileValue("OBJECTS.DAT", "the object count", f.count(), 0, 298);
            for (std::int32_t i = 0; i < f.count(); ++i) {
                const ObjectSource o = f.element<ObjectSource>(i);
                const std::string name = trimmed(o.ObjectName);
                if (!ids.insert(o.ObjectID).second) problem("OBJECTS.DAT", "the ObjectID " + std::to_string(o.ObjectID) + " is used twice");
                if (o.Images > 20) problem("OBJECTS.DAT", name + " has " + std::to_string(o.Images) + " pictures, more than 20");
                if (o.RaiseDatas > 10) problem("OBJECTS.DAT", name + " needs more than 10 items");
                if (o.MousePointer > 13 && o.MousePointer != 255) problem("OBJECTS.DAT", name + " has the cursor " + std::to_string(o.MousePointer));
                // Frames are clamped to 20 so an oversized Images count, already reported, never
                // reads past the ImageFile table.
                for (int k = 0; k < std::min<int>(o.Images, 20); ++k) {
                    picture(graphics_, trimmed(o.ImageFile[static_cast<std::size_t>(k)]), 0, 0, "a frame of " + name);
                }
            }
        } catch (const RuntimeError& e) {
            problem("OBJECTS.DAT", e.description());
        }
        return ids;
    }

    // Serves both screen and view-screen records, which share the Objects count and ObjectID table
    // but differ in table size; the loop is clamped to `most` for the same reason as the frames
    // above.
    template <class Source>
    void slots(const std::string& file, const Source& s, std::size_t most, const std::set<std::int32_t>& ids) {
        if (s.Objects > most) problem(file, std::to_string(s.Objects) + " slots, more than " + std::to_string(most));
        for (std::size_t i = 0; i < std::min<std::size_t>(s.Objects, most); ++i) {
            if (!ids.contains(s.ObjectID[i])) problem(file, "slot " + std::to_string(i) + " names the ObjectID " + std::to_string(s.ObjectID[i]) + ", which no object has");
        }
    }

    void screens(const std::set<std::int32_t>& ids) {
        int starts = 0;
        const std::vector<std::string> files = filesWith(".SCN");
        if (files.empty()) problem("*.SCN", "the part has no screen");
        for (const std::string& file : files) {
            // Exactly one .SCN file may begin with "#"; the count is checked after the loop, and a
            // file that fails to read still counts.
            starts += file[0] == '#' ? 1 : 0;
            try {
                const ScreenSource s = readSingleRecordFile<ScreenSource>(dir_ + "/" + file, kScreenRecordLength);
                slots(file, s, kScreenSourceSlots, ids);
                const std::string background = trimmed(s.Background);
                picture(graphics_, background, 700, 500, "a screen's background");
                // Derives the walk-behind mask from the background: "PLEIN.BMP" gives
                // "#PLEIN.MSK". It is optional, so its size is checked only when the package has
                // it.
                const std::string mask = "#" + background.substr(0, background.size() - 3) + "MSK";
                if (graphics_.find(mask) != nullptr) picture(graphics_, mask, 700, 500, "a walk-behind mask");
                for (const std::string& step : {trimmed(s.StepSound1), trimmed(s.StepSound2)}) {
                    if (sounds_.find(step) == nullptr) problem(file, "the step sound " + step + " is not among the part's sounds");
                }
            } catch (const RuntimeError& e) {
                problem(file, e.description());
            }
        }
        if (starts != 1) problem("*.SCN", std::to_string(starts) + " start screens (names beginning with \"#\"), not one");
        for (const std::string& file : filesWith(".VFL")) {
            try {
                const ViewScreenSource s = readSingleRecordFile<ViewScreenSource>(dir_ + "/" + file, kViewScreenRecordLength);
                slots(file, s, kViewScreenSourceSlots, ids);
                picture(graphics_, trimmed(s.Background), 700, 500, "a close-up's background");
            } catch (const RuntimeError& e) {
                problem(file, e.description());
            }
        }
    }

    void scripts() {
        for (const std::string& file : filesWith(".SCP")) {
            try {
                const RecordListFile f(dir_ + "/" + file, kScriptRecordLength);
                checkFileValue(file, "the item count", f.count(), 0, 50);
                for (std::int32_t i = 0; i < f.count(); ++i) {
                    const ScriptLineSource s = f.element<ScriptLineSource>(i);
                    if (s.ObjectReqs > 8 || s.ObjectNots > 8 || s.ShowItems > 100) {
                        problem(file, "item " + std::to_string(i) + " has a count beyond its list");
                    }
                    for (std::size_t k = 0; k < kScriptSourceLines; ++k) {
                        for (const std::string& line : {trimmed(s.ObjText[k]), trimmed(s.UserText[k])}) {
                            if (!line.empty() && sounds_.find(line) == nullptr) {
                                problem(file, "item " + std::to_string(i) + " says " + line + ", which the part's sounds lack");
                            }
                        }
                    }
                }
            } catch (const RuntimeError& e) {
                problem(file, e.description());
            }
        }
    }

    void strips() {
        for (const std::string& file : filesWith(".STR")) {
            // INTRO.STR and ENDDEEL.STR take pictures and voices from their own packages; every
            // other strip takes pictures from GRAPHICS and voices from SOUNDS.
            const PackageContents& pictures = ansiUpperCase(file) == "INTRO.STR" ? intro_ : ansiUpperCase(file) == "ENDDEEL.STR" ? end_ : graphics_;
            const PackageContents& voices = &pictures == &graphics_ ? sounds_ : pictures;
            try {
                const RecordListFile f(dir_ + "/" + file, kStripRecordLength);
                checkFileValue(file, "the page count", f.count(), 1, 50);
                for (std::int32_t i = 0; i < f.count(); ++i) {
                    const StripFrameSource s = f.element<StripFrameSource>(i);
                    picture(pictures, trimmed(s.StripPicture), 800, 600, "a strip page");
                    if (s.Texts < 0 || s.Texts > 30) problem(file, "page " + std::to_string(i) + " has " + std::to_string(s.Texts) + " texts");
                    for (int t = 0; t < std::clamp(s.Texts, 0, 30); ++t) {
                        const std::string voice = trimmed(s.TalkVoice[static_cast<std::size_t>(t)]);
                        const std::string tune = trimmed(s.TalkMusic[static_cast<std::size_t>(t)]);
                        if (!voice.empty() && voices.find(voice) == nullptr) problem(file, "the voice " + voice + " is not in " + voices.displayName());
                        // Only a level strip may also take its tune from the part's MUSIC package.
                        const bool tuneFound = tune.empty() || voices.find(tune) != nullptr || (&pictures == &graphics_ && music_.find(tune) != nullptr);
                        if (!tuneFound) problem(file, "the music " + tune + " is not in the strip's packages");
                    }
                }
            } catch (const RuntimeError& e) {
                problem(file, e.description());
            }
        }
        if (filesWith(".STR").empty()) problem("*.STR", "the part has no strips");
    }

    // A speech list: each name a sample of the packages, of that length.
    void speeches(const std::string& file, const std::vector<std::uint8_t>* bytes,
                  std::initializer_list<const PackageContents*> packages) {
        if (bytes == nullptr) return;
        try {
            const std::span<const std::uint8_t> all(*bytes);
            // The first four bytes hold the count, and the upper bound keeps every record inside
            // the file: a list of 5 record lengths allows at most 4 speeches.
            RecordReader header(all.first(std::min<std::size_t>(4, all.size())));
            const std::int32_t count = header.i32();
            checkFileValue(file, "the speech count", count, 0,
                           static_cast<long long>(bytes->size() / kSpeechRecordLength) - 1);
            for (std::int32_t i = 0; i < count; ++i) {
                // Record i sits one record length further on because the header takes the first
                // slot; that is also why its line number for messages is i + 2.
                const auto record = all.subspan((static_cast<std::size_t>(i) + 1) * kSpeechRecordLength, 24);
                const SpeechSource s = decodeFileRecord<SpeechSource>(record, file, i + 2);
                const std::string name = trimmed(s.SpeechName);
                const std::vector<std::uint8_t>* wav = nullptr;
                // The first package in the given order that holds the name wins, so for the part's
                // main list its own SOUNDS is searched before the shared one.
                for (const PackageContents* p : packages) wav = wav != nullptr ? wav : p->find(name);
                if (wav == nullptr) {
                    problems_.push_back(file + ": " + name + " is not among the samples");
                    continue;
                }
                const SoundBuffer sound = decodeWav(*wav);
                // Rounds the playing time up to whole milliseconds: 22051 frames at 22050 Hz give
                // (22051000 + 22049) / 22050 = 1001 ms, not 1000.
                const auto ms = static_cast<std::int32_t>((sound.frames() * 1000 + static_cast<std::size_t>(sound.sampleRate) - 1) /
                                                          static_cast<std::size_t>(sound.sampleRate));
                if (ms != s.SpeechLength) {
                    problems_.push_back(file + ": " + name + " lasts " + std::to_string(ms) + " ms, the list says " + std::to_string(s.SpeechLength));
                }
            }
        } catch (const RuntimeError& e) {
            problems_.push_back(file + ": " + e.description());
        }
    }

    void player() {
        // Strips k and k + 5 share one minimum, so PLAYANI7 needs kCellsNeeded[2] = 3 cells.
        static constexpr int kCellsNeeded[5] = {1, 1, 3, 4, 4};
        for (int k = 0; k < 10; ++k) {
            const std::string name = "PLAYANI" + std::to_string(k);
            const auto* strip = graphics_.find(name + ".BMP");
            const auto* mask = graphics_.find(name + ".MSK");
            if (strip == nullptr || mask == nullptr) {
                problems_.push_back(graphics_.displayName() + ": no " + name + ".BMP with its mask");
                continue;
            }
            try {
                const Surface s = decodeBmp(*strip);
                const Surface m = decodeBmp(*mask);
                // Only whole cells count: a 440 x 530 strip holds 4 x 2 = 8 cells, and a 500 x 600
                // strip also holds 8.
                const int cells = (s.width() / 110) * (s.height() / 265);
                if (m.width() != s.width() || m.height() != s.height()) problems_.push_back(name + ".MSK: not the size of its strip");
                if (cells < kCellsNeeded[k % 5] || cells > 100) {
                    problems_.push_back(name + ".BMP: " + std::to_string(cells) + " cells of 110 x 265");
                }
            } catch (const RuntimeError& e) {
                problems_.push_back(name + ": " + e.description());
            }
        }
    }

    std::string part_;
    std::string dir_;
    std::vector<std::string> problems_;
    PackageContents graphics_, sounds_, music_, intro_, end_, sharedSounds_, sharedMusic_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace

// Builds a fresh checker for each call, so nothing is carried over between parts.
std::vector<std::string> checkLevelFolder(const std::string& gameFolder, const std::string& part) {
    return FolderChecker(gameFolder, part).run();
}

}  // namespace qf::sample
