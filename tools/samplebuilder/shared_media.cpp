/*
 * Generates a game folder's shared media from the description files in a source folder and writes
 * them as packages and tables. Builder::run calls one step per description file, in a fixed order;
 * each step paints, synthesises or speaks its media and adds it to a member list in memory. Only
 * after all steps are the four packages written, and the sound and music member names are then
 * copied into the result. One name set spans all four lists, so a member name may appear only once
 * in the whole build, whatever its case. When a gallery folder is given, each picture and a few
 * video frames are also saved there as PNG files.
 */
#include "tools/samplebuilder/shared_media.h"

#include <filesystem>
#include <set>

#include "platform/gfx/bmp.h"
#include "platform/gfx/png.h"
#include "platform/package/package_writer.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "level/formats/credits_list_format.h"
#include "tools/samplebuilder/description.h"
#include "tools/samplebuilder/pictures.h"
#include "tools/samplebuilder/sounds.h"
#include "tools/samplebuilder/speech.h"
#include "tools/samplebuilder/videos.h"

namespace qf::sample {

namespace {

// Matches the remark-table limits that checkGameFolder applies to the built folder.
constexpr std::size_t kMaxRemarks = 255;
constexpr std::size_t kSpeechNameWidth = 20;  // the speech-length files' name field

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::string asString(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

class Builder {
public:
    Builder(std::string source, std::string game, std::string gallery)
        : source_(std::move(source)), game_(std::move(game)), gallery_(std::move(gallery)) {}

    SharedMediaResult run() {
        // DATA must exist before the remark tables, the credits list and the video scratch files
        // are written into it.
        std::filesystem::create_directories(game_ + "/DATA");
        if (!gallery_.empty()) std::filesystem::create_directories(gallery_);
        pictures();
        sounds();
        remarks();
        music();
        credits();
        videos();
        package("GRAPHICS", graphics_);
        package("SOUNDS", sounds_);
        package("MUSIC", music_);
        package("CRDSLSTB", creditPictures_);
        // Read after packaging, so the names come out in the order the steps added them:
        // sounds.txt's first, then the remarks.
        for (const PackageMember& m : sounds_) result_.soundNames.push_back(m.name);
        for (const PackageMember& m : music_) result_.musicNames.push_back(m.name);
        return result_;
    }

private:
    Description read(const char* file) { return readDescription(source_ + "/" + file); }

    // A member name is unique in its package, whatever the letter case:
    // the engine registers sounds under their upper-cased names.
    void add(std::vector<PackageMember>& members, const std::string& name, std::vector<std::uint8_t> data,
             const DescriptionSection* where) {
        // names_ is shared by all four member lists, so a sound and a picture with the same name
        // (in any case) also collide, not just two members of one package.
        if (!names_.insert(ansiUpperCase(name)).second) {
            const std::string message = "the name " + name + " is used twice";
            // With a section, its fail names the offending place; raiseError covers the calls
            // without one.
            if (where != nullptr) where->fail(message);
            raiseError(kErrInvalidCall, message, "qfsamplebuilder");
        }
        members.push_back({name, std::move(data)});
    }

    void look(const std::string& name, const Surface& picture) {
        if (!gallery_.empty()) savePng(picture, gallery_ + "/" + name + ".png");
    }

    void pictures() {
        for (const DescriptionSection& d : read("pictures.txt").sections) {
            const Surface picture = paintPicture(d);
            add(graphics_, d.name, encodeBmp(picture, 24), &d);
            look(d.name, picture);
        }
    }

    void sounds() {
        for (const DescriptionSection& d : read("sounds.txt").sections) {
            std::vector<std::uint8_t> wav = encodeWav(makeSound(d, game_));
            // Sounds marked folder=program go next to the programs as loose files and are never
            // added to a package or to names_.
            if (d.get("folder", "DATA") == "program") {
                // The setup program's test samples lie beside the programs.
                writeFileAtomic(game_ + "/" + d.name, asString(wav));
            } else {
                add(sounds_, d.name, std::move(wav), &d);
            }
        }
    }

    void remarks() {
        const Description text = read("remarks.txt");
        for (const char* table : {"IMPOSSIBLE.DAT", "NOVIEW.DAT"}) {
            const DescriptionSection* d = text.find(table);
            if (d == nullptr) raiseError(kErrInvalidCall, std::string("remarks.txt: no [") + table + "]", "qfsamplebuilder");
            if (d->entries.size() > kMaxRemarks) d->fail("more than 255 lines");
            std::string file;
            for (const DescriptionEntry& e : d->entries) {
                // A speech name must be 5 to 20 characters and end in .WAV in any case: "A.WAV"
                // passes, while ".WAV" (4 characters) fails.
                if (e.key.size() > kSpeechNameWidth || e.key.size() < 5 ||
                    ansiUpperCase(e.key.substr(e.key.size() - 4)) != ".WAV") {
                    d->fail("a speech name is a .WAV name of at most 20 characters", e.line);
                }
                const std::string line = ansi(e.value);
                const Speech speech = speakDutch(line, game_);
                // One remark that fell back to babble makes the whole result unvoiced.
                result_.voiced = result_.voiced && speech.voiced;
                result_.remarks.push_back({e.key, line, lengthMs(speech.signal)});
                add(sounds_, e.key, encodeWav(speech.signal), d);
                // Names are joined with CRLF line ends, and the table is written only after all of
                // its entries have been spoken and added.
                file += e.key + "\r\n";
            }
            writeFileAtomic(game_ + "/DATA/" + table, file);
        }
    }

    void music() {
        for (const DescriptionSection& d : read("music.txt").sections) {
            add(music_, d.name, encodeWav(makeSound(d, game_)), &d);
        }
    }

    void credits() {
        std::vector<CreditsEntrySource> entries;
        int headers = 0;
        int items = 0;
        for (const DescriptionSection& d : read("credits.txt").sections) {
            CreditsEntrySource e;
            if (d.has("header")) {
                // Header pictures are numbered across the whole list (CRKOP1.BMP, CRKOP2.BMP,
                // ...), and item pictures below likewise (CRREGEL1.BMP onwards), not per entry.
                e.HeaderName = "CRKOP" + std::to_string(++headers) + ".BMP";
                const Surface picture = paintCreditsHeader(ansi(d.get("header")), 500, 50);
                add(creditPictures_, e.HeaderName, encodeBmp(picture, 24), &d);
                look(e.HeaderName, picture);
            }
            const std::vector<std::string> lines = d.all("item");
            if (lines.size() > kMaxCreditsItems) d.fail("more than 10 items");
            e.ItemCount = static_cast<std::uint8_t>(lines.size());
            for (std::size_t k = 0; k < lines.size(); ++k) {
                e.ItemNames[k] = "CRREGEL" + std::to_string(++items) + ".BMP";
                const Surface picture = paintCreditsItem(ansi(lines[k]), 700, 50);
                add(creditPictures_, e.ItemNames[k], encodeBmp(picture, 24), &d);
                look(e.ItemNames[k], picture);
            }
            entries.push_back(std::move(e));
        }
        // Checked after all pictures are added; the 1-to-51 in the message is meant to describe
        // kMaxCreditsEntries.
        if (entries.empty() || entries.size() > kMaxCreditsEntries || entries.front().HeaderName.empty()) {
            raiseError(kErrInvalidCall, "credits.txt: 1 to 51 entries, the first with a header", "qfsamplebuilder");
        }
        writeFileAtomic(game_ + "/DATA/CRDSLIST.DAT", asString(encodeCreditsList(entries)));
    }

    void videos() {
        for (const DescriptionSection& d : read("videos.txt").sections) {
            // A hidden temporary file in DATA receives the video, which is then read into memory
            // and deleted; only the package holds it.
            const std::string scratch = game_ + "/DATA/." + d.name + ".tmp";
            makeVideo(d, scratch);
            add(graphics_, d.name, bytesOf(readFile(scratch)), &d);
            deleteFiles(scratch);
            if (!gallery_.empty()) {
                const double length = d.number("seconds");
                // Frames come from a quarter, a half and three quarters of "seconds": for 8
                // seconds, frames at 2, 4 and 6 s named NAME-1 to NAME-3.
                for (int i = 1; i <= 3; ++i) look(d.name + "-" + std::to_string(i), videoFrame(d, length * i / 4));
            }
        }
    }

    void package(const std::string& name, const std::vector<PackageMember>& members) {
        // Each package is a pair of files, NAME.GRP and NAME.DAT, written from the same member
        // list.
        writePackage(game_ + "/DATA/" + name + ".GRP", game_ + "/DATA/" + name + ".DAT", members);
    }

    std::string source_;
    std::string game_;
    std::string gallery_;
    std::set<std::string> names_;
    std::vector<PackageMember> graphics_;
    std::vector<PackageMember> sounds_;
    std::vector<PackageMember> music_;
    std::vector<PackageMember> creditPictures_;
    SharedMediaResult result_;
};

}  // namespace

SharedMediaResult buildSharedMedia(const std::string& sourceFolder, const std::string& gameFolder,
                                   const std::string& gallery) {
    return Builder(sourceFolder, gameFolder, gallery).run();
}

}  // namespace qf::sample
