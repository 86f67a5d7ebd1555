#include "menus/frm_credits.h"

#include <vector>

#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/media_package.h"
#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "core/text_helpers.h"
#include "level/menu_services.h"
#include "menus/menu_style.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/files.h"
#include "platform/ui/application.h"
#include "platform/ui/display.h"
#include "platform/ui/input.h"

namespace qf {

FrmCredits frmCredits;

namespace {

// A name of the list as the package is asked for it.
std::string pictureName(const std::string& stored) { return TrimFixedString(stored); }

ui::Picture creditsPicture(const std::string& name) {
    return ExtractPicture(AppDir + "DATA\\CRDSLSTB.GRP", AppDir + "DATA\\CRDSLSTB.DAT", name, false);
}

// The list as the roller reads it. A missing list gives no entries (and is
// not made); one that is there but cannot be read, or whose counts pass the
// roller's tables, is an error for the caller.
std::vector<CreditsEntrySource> readList() {
    const std::string path = AppDir + "DATA\\CRDSLIST.DAT";
    if (!pathExists(path)) return {};
    return readCreditsList(path);
}

}  // namespace

void rollCredits() {
    frmCredits.load();
    LoadPackedSound("COMPLETE.WAV", 0, 0, 0, -1, true, true, false);
    frmCredits.show();
    frmBack.setEnabled(false);
    SetMouseCursor(0);
    frmCredits.tmrShowHeader.setEnabled(true);
}

FrmCredits::FrmCredits() : ui::Form("frmCredits") {
    Load = [this] { Form_Load(); };
    Resize = [this] { Form_Resize(); };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    Unload = [this](int& Cancel) { Form_Unload(Cancel); };
    tmrShowHeader.Timer = [this] { tmrShowHeader_Timer(); };
    design();
}

void FrmCredits::design() {
    designMenuWindow(*this, ui::kScreenWidth, ui::kScreenHeight);
    setMoveable(false);
    setKeyPreview(true);
    // Every step paints over what the last one painted; nothing clears it.
    setAutoRedraw(true);
    clpItem.setRows(2);
    clpItem.setCols(1);
    tmrShowHeader.setInterval(10);
    tmrShowHeader.setEnabled(false);
}

void FrmCredits::reset() {
    for (CreditsEntry& e : CreditsEntries) e = {};
    CreditsEntryCount = 0;
    CreditsIndex = 0;
    HeaderShift = 0;
    HeaderTop = 0;
    SkipHold = 0;
    StopCredits = 0;
}

void FrmCredits::Form_Load() { loadList(readList()); }

void FrmCredits::loadList(const std::vector<CreditsEntrySource>& list) {
    for (CreditsEntry& e : CreditsEntries) e = {};
    CreditsEntryCount = static_cast<std::int32_t>(list.size());
    for (std::size_t n = 0; n < list.size(); ++n) {
        const CreditsEntrySource& source = list[n];
        CreditsEntry& entry = CreditsEntries[n];
        entry.Count = source.ItemCount;
        if (!TrimBlanks(TrimFixedString(source.HeaderName)).empty()) {
            entry.Header = creditsPicture(pictureName(source.HeaderName));
        }
        for (std::size_t k = 0; k < source.ItemCount; ++k) {
            entry.Items[k] = creditsPicture(pictureName(source.ItemNames[k]));
        }
    }
    StopCredits = 0;
    CreditsIndex = 0;
    // A list whose first entry brings no header starts with none on screen,
    // whatever the roller showed before.
    HeaderShift = 0;
    HeaderTop = 0;
}

void FrmCredits::Form_Resize() {
    refresh();
    frmBack.setEnabled(false);
}

void FrmCredits::Form_KeyDown(int KeyCode, int) {
    if (KeyCode == ui::key::kEscape) {
        StopCredits = kTrue;
        tmrShowHeader.setEnabled(false);
        FadeOutSound(0, 0);
        ShowTitleScreen();
        unload();
    } else if (KeyCode == ui::key::kSpace) {
        SkipHold = kTrue;
    }
}

void FrmCredits::Form_Unload(int&) {
    // The pictures go with the window; the next load reads the list again.
    for (CreditsEntry& e : CreditsEntries) e = {};
}

bool FrmCredits::endStep() {
    ui::doEvents();
    if (StopCredits != 0) return false;
    ui::sleepMs(kCreditsStepSleepMs);
    return true;
}

ui::Picture FrmCredits::headerOf(std::int32_t index) const {
    if (index < 0 || index >= CreditsEntryCount) return nullptr;
    return CreditsEntries[static_cast<std::size_t>(index)].Header;
}

template <class More>
bool FrmCredits::slideHeader(const ui::Picture& picture, int from, int step, More more) {
    for (int y = from; more(y); y += step) {
        if (picture) IgnoreErrorsUnlessNoErrHandle([&] { paintPicture(picture, kCreditsHeaderX, y); });
        if (!endStep()) return false;
    }
    return true;
}

void FrmCredits::paintItems(const CreditsEntry& entry, int itemsTop, int i) {
    for (std::size_t k = 0; k < entry.Count; ++k) {
        const int top = itemsTop + kCreditsItemHeight * static_cast<int>(k);
        IgnoreErrorsUnlessNoErrHandle([&] {
            clpItem.setPicture(entry.Items[k]);
            paintPicture(clpItem.graphicCell(0), static_cast<float>(2 * kCreditsItemX - i), top);
            paintPicture(clpItem.graphicCell(1), static_cast<float>(i), top + kCreditsItemHeight / 2);
        });
    }
}

bool FrmCredits::slideItems(const CreditsEntry& entry, int itemsTop, int from, int to) {
    for (int i = from; i <= to; i += kCreditsItemStep) {
        paintItems(entry, itemsTop, i);
        if (!endStep()) return false;
    }
    return true;
}

void FrmCredits::hold(int n) {
    SkipHold = 0;
    // The hold is measured on the monotonic clock: the time of day (and
    // midnight) plays no part. Events are served meanwhile, without polling.
    const std::int64_t until = ui::app().clock().nowMs() + kCreditsHoldMs + kCreditsHoldPerItemMs * n;
    ui::waitUntil(until, [this] { return SkipHold != 0 || StopCredits != 0; });
}

void FrmCredits::tmrShowHeader_Timer() {
    // A list without entries shows nothing: the timer stops instead of
    // counting through an empty table.
    if (CreditsEntryCount <= 0) {
        tmrShowHeader.setEnabled(false);
        return;
    }
    if (CreditsIndex < 0 || CreditsIndex >= CreditsEntryCount) CreditsIndex = 0;
    const std::int32_t e = CreditsIndex;
    const CreditsEntry& entry = CreditsEntries[static_cast<std::size_t>(e)];
    const int n = entry.Count;
    const int itemsTop = creditsItemsTop(n);

    if (entry.Header) {
        HeaderShift = 0;
        const int rest = itemsTop - kCreditsHeaderGap;
        if (!slideHeader(entry.Header, kCreditsHeaderStart, kCreditsHeaderStep, [&](int y) { return y <= rest; })) {
            return;
        }
        HeaderTop = itemsTop;
    }
    if (!slideItems(entry, itemsTop, kCreditsItemsFrom, kCreditsItemX)) return;
    hold(n);
    if (StopCredits != 0) return;
    if (!slideItems(entry, itemsTop, kCreditsItemX, kCreditsItemsTo)) return;

    const std::int32_t nextEntry = e + 1;
    if (nextEntry == CreditsEntryCount || headerOf(nextEntry)) {
        const ui::Picture shown = headerOf(e - HeaderShift);
        if (!slideHeader(shown, HeaderTop - kCreditsHeaderGap, -kCreditsHeaderStep,
                         [](int y) { return y >= kCreditsHeaderStart; })) {
            return;
        }
    } else {
        ++HeaderShift;
    }
    CreditsIndex = nextEntry == CreditsEntryCount ? 0 : nextEntry;
}

}  // namespace qf
