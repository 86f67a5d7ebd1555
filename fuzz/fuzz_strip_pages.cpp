// Reads an input as a picture strip (.STR) and plays it, as a level loads
// a strip that an object names and shows it when the object's action runs:
// the page count and the pages read as the loaders read them, each page
// compiled with its picture from the strip's package, then the whole strip
// walked through by the strip player, text by text, with a click on the
// subtitle for every text. Every text names its subtitle's height, voice
// and music.
//
// The package holds pictures of assorted sizes (a single pixel, odd
// sizes, wider and taller than the window, all of them small enough to
// load a thousand pages a second) and the install folder a few extracted
// sounds, some with a known length; the names the input gives find them or
// not. As in the program, a strip that cannot be loaded whole
// (a page cut short, a picture the package lacks, which ends the program,
// more pages than a strip holds) is never shown. Runs under "-NOERRHANDLE":
// an error the player does not ignore ends the strip here, where the fatal
// report would end the program.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>

#include "core/folders.h"
#include "core/text_helpers.h"
#include "fuzz/stage/menu_stage.h"
#include "level/formats/record_list_file.h"
#include "level/formats/script_source.h"
#include "level/level_tables.h"
#include "level/script_compiler.h"
#include "menus/frm_strip.h"
#include "platform/runtime/error.h"

namespace {

// The strip's package in the game folder.
const std::string& stripPackage() {
    static const std::string grp = qf::AppDir + "STRIP.GRP";
    return grp;
}

qf::fuzz::MenuStage& stage() {
    static qf::fuzz::MenuStage* const made = [] {
        auto* s = new qf::fuzz::MenuStage("-QFLOADER -NOERRHANDLE -NOLOG");
        s->writePicturePackage("STRIP", {{"A.BMP", qf::Surface(80, 60, 0x203040)},
                                         {"B.BMP", qf::Surface(1, 1, 0xFFFFFF)},
                                         {"C.BMP", qf::Surface(1200, 3, 0x808000)},
                                         {"D.BMP", qf::Surface(2, 900, 0x008080)},
                                         {"E.BMP", qf::Surface(37, 23, 0x400000)}});
        for (const char* sound : {"V1.WAV", "V2.WAV", "V3.WAV", "V4.WAV", "M1.WAV", "M2.WAV", "SILENT.WAV"}) {
            s->extractedSound(sound);
        }
        // Speech lengths as a strip package's SPEECHES.DAT gives them, the
        // largest and smallest among them.
        qf::SpeechesConnections.add(3000, "V1.WAV");
        qf::SpeechesConnections.add(std::numeric_limits<std::int32_t>::max(), "V2.WAV");
        qf::SpeechesConnections.add(std::numeric_limits<std::int32_t>::min(), "V3.WAV");
        return s;
    }();
    return *made;
}

// Compiles the strip's pages into CurrentStrip as the loader compiles them;
// false when loading it would fail.
bool loadStrip(std::span<const std::uint8_t> input) {
    try {
        const qf::RecordListFile file("FUZZ.STR", input, qf::kStripRecordLength);
        const std::int32_t pages = file.count();
        if (pages > qf::kStripPageSlots) return false;
        for (std::int32_t j = 0; j < pages; ++j) {
            const qf::StripFrameSource source = file.element<qf::StripFrameSource>(j);
            if (!qf::fuzz::MenuStage::holdsPicture(stripPackage(), qf::TrimFixedString(source.StripPicture))) {
                return false;
            }
            qf::CurrentStrip[static_cast<std::size_t>(j)] = qf::CompileStrip(source, stripPackage());
            qf::CurrentStripCount = static_cast<std::uint8_t>(j + 1);
        }
        return true;
    } catch (const qf::RuntimeError&) {
        return false;
    }
}

// Shows the strip as action 10 does and clicks through it. Every text is
// shown once and a page without texts once as well, so the player must
// have ended the strip after one click more than that.
void playStrip() {
    constexpr int kMostClicks = qf::kStripPageSlots * qf::kStripTextSlots + 1;
    try {
        qf::frmStrip.load();
        qf::frmStrip.show();
        for (int click = 0; qf::frmStrip.isLoaded(); ++click) {
            if (click == kMostClicks) std::abort();
            qf::frmStrip.lblText_Click();
        }
    } catch (const qf::RuntimeError&) {
    }
}

}  // namespace

// A strip of eight pages; larger inputs only take longer to play.
constexpr std::size_t kLargestStrip = 9 * qf::kStripRecordLength;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kLargestStrip) return 0;
    stage();
    if (loadStrip({data, size})) playStrip();
    qf::frmStrip.unload();
    for (std::size_t j = 0; j < qf::CurrentStripCount; ++j) qf::CurrentStrip[j] = {};
    qf::CurrentStripCount = 0;
    return 0;
}
