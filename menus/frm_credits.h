// frmCredits: the credits roller. A full-screen black window that shows the
// credits list (DATA\CRDSLIST.DAT, its pictures in DATA\CRDSLSTB) as an
// endless animation of pictures: entry after entry, the header slides down
// from the top, the entry's item pictures slide in as two halves from the
// right and the left, hold a while (Space ends the hold), slide out again,
// and the header slides back up when the next entry brings its own or the
// list starts over. Esc fades the music out and shows the title screen.
//
// Its Load reads the list; each firing of tmrShowHeader shows one entry.
// Both callers (the title's "Credits" and the end of a completed part)
// start it through rollCredits (level/menu_services.h).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "level/formats/credits_list_format.h"
#include "platform/ui/controls/picture_clip.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"
#include "platform/ui/picture.h"

namespace qf {

// One entry of the roller: its header picture (none when the list names
// none), its item count and its item pictures.
struct CreditsEntry {
    ui::Picture Header;
    std::uint8_t Count = 0;
    std::array<ui::Picture, kMaxCreditsItems> Items;
};

// The geometry and pace of the roller, in pixels and milliseconds.
inline constexpr int kCreditsHeaderX = 150;
inline constexpr int kCreditsItemX = 50;
inline constexpr int kCreditsItemHeight = 50;
inline constexpr int kCreditsHeaderStart = -50;  // the header's y above the screen
inline constexpr int kCreditsHeaderStep = 3;
inline constexpr int kCreditsHeaderGap = 80;     // the header rests this far above the items
inline constexpr int kCreditsItemsFrom = -700;   // the lower halves' x as they come in
inline constexpr int kCreditsItemsTo = 800;      // ... and as they have left
inline constexpr int kCreditsItemStep = 15;
inline constexpr std::int64_t kCreditsStepSleepMs = 10;
inline constexpr std::int64_t kCreditsHoldMs = 2000;        // plus kCreditsHoldPerItemMs an item
inline constexpr std::int64_t kCreditsHoldPerItemMs = 500;

// ItemsTop of an entry of n items: the item rows centred on y 300.
constexpr int creditsItemsTop(int n) { return 300 - (n * kCreditsItemHeight) / 2; }

class FrmCredits : public ui::Form {
public:
    FrmCredits();

    ui::PictureClip clpItem{this, "clpItem"};
    ui::TimerControl tmrShowHeader{this, "tmrShowHeader"};

    // The loaded entries: entry n of the list is element n - 1.
    std::array<CreditsEntry, kMaxCreditsEntries> CreditsEntries;
    std::int32_t CreditsEntryCount = 0;
    // The entry that the next firing shows.
    std::int32_t CreditsIndex = 0;
    // How many entries back the header on screen was brought, and the
    // ItemsTop of the entry that brought it.
    std::uint8_t HeaderShift = 0;
    std::int32_t HeaderTop = 0;
    // Set by Space (ends the hold) and by Esc (ends the roller).
    std::int16_t SkipHold = 0;
    std::int16_t StopCredits = 0;

    void Form_Load();
    // What Form_Load does with the list it read: the entries and their
    // pictures from the package, the roller at its first entry. Takes a
    // list that readCreditsList read from elsewhere too (bytes held in
    // memory, say), whose counts it has checked.
    void loadList(const std::vector<CreditsEntrySource>& list);
    void Form_Resize();
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_Unload(int& Cancel);
    void tmrShowHeader_Timer();

    // Puts the roller's own variables back to their values at program start.
    void reset();

protected:
    void design() override;

private:
    // The end of a step of a slide: yields, then sleeps 10 ms; false (and
    // no sleep) when Esc stopped the roller meanwhile.
    bool endStep();
    // The header of entry `index`, or none (no such entry, or it has none).
    ui::Picture headerOf(std::int32_t index) const;
    // Slides the header `picture` from y `from` by `step` while `more(y)`;
    // false when the roller was stopped.
    template <class More>
    bool slideHeader(const ui::Picture& picture, int from, int step, More more);
    // Paints the entry's items at slide position i: the upper halves at
    // 100 - i, the lower halves at i.
    void paintItems(const CreditsEntry& entry, int itemsTop, int i);
    // Slides the items from position `from` to `to`; false when stopped.
    bool slideItems(const CreditsEntry& entry, int itemsTop, int from, int to);
    // Waits for the hold of an entry of n items, or until Space or Esc.
    void hold(int n);
};

extern FrmCredits frmCredits;

}  // namespace qf
