// Reads an input as the credits list (DATA\CRDSLIST.DAT) and rolls it, as
// the credits roller does: the list read with its counts checked, each
// entry's header and item pictures taken from the credits package, then
// every entry shown once, one firing of the roller's timer each, and the
// first entry again after the last.
//
// The package holds pictures of assorted sizes (an item's height, a single
// pixel, odd heights that the item clip halves unevenly, wider and taller
// than the screen), small enough for thousands of steps of the roller; the
// names the input gives find them or not. As
// in the program, a list that cannot be read is not rolled, and neither is
// one that names a picture the package lacks, which ends the program. The
// roller runs with the program's own error handling, which skips a step
// that fails while an entry is shown.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/folders.h"
#include "core/text_helpers.h"
#include "fuzz/stage/menu_stage.h"
#include "level/formats/credits_list_format.h"
#include "level/formats/record_list_file.h"
#include "menus/frm_credits.h"
#include "platform/runtime/error.h"

namespace {

const std::string& creditsPackage() {
    static const std::string grp = qf::AppDir + "DATA\\CRDSLSTB.GRP";
    return grp;
}

void prepareStage() {
    static qf::fuzz::MenuStage* const made = [] {
        auto* s = new qf::fuzz::MenuStage("-QFLOADER -NOLOG");
        s->writePicturePackage("DATA\\CRDSLSTB", {{"H.BMP", qf::Surface(50, 10, 0x203040)},
                                                  {"I.BMP", qf::Surface(70, 50, 0x304050)},
                                                  {"J.BMP", qf::Surface(1, 1, 0xFFFFFF)},
                                                  {"K.BMP", qf::Surface(3, 3, 0x808000)},
                                                  {"L.BMP", qf::Surface(820, 2, 0x008080)},
                                                  {"T.BMP", qf::Surface(2, 620, 0x800080)}});
        return s;
    }();
    (void)made;
}

// Whether the package holds every picture the list names (a missing one
// ends the program while the roller loads).
bool picturesThere(const std::vector<qf::CreditsEntrySource>& list) {
    const auto there = [](const std::string& stored) {
        return qf::fuzz::MenuStage::holdsPicture(creditsPackage(), qf::TrimFixedString(stored));
    };
    for (const qf::CreditsEntrySource& entry : list) {
        if (!qf::TrimBlanks(qf::TrimFixedString(entry.HeaderName)).empty() && !there(entry.HeaderName)) return false;
        for (std::size_t k = 0; k < entry.ItemCount; ++k) {
            if (!there(entry.ItemNames[k])) return false;
        }
    }
    return true;
}

}  // namespace

// A list of eight entries; larger inputs only take longer to roll.
constexpr std::size_t kLargestList = 9 * qf::kCreditsRecordLength;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kLargestList) return 0;
    prepareStage();
    std::vector<qf::CreditsEntrySource> list;
    try {
        list = qf::readCreditsList(qf::RecordListFile("CRDSLIST.DAT", std::span(data, size), qf::kCreditsRecordLength));
    } catch (const qf::RuntimeError&) {
        return 0;
    }
    if (!picturesThere(list)) return 0;
    qf::frmCredits.load();
    qf::frmCredits.loadList(list);
    qf::frmCredits.show();
    for (std::size_t firing = 0; firing <= list.size(); ++firing) qf::frmCredits.tmrShowHeader_Timer();
    qf::frmCredits.unload();
    return 0;
}
