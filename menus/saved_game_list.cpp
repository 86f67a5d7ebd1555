/*
 * Designs, sizes and wires the saved-game list parts that a window passes in as a SavedGameList of
 * references. designSavedGameList lays out the holder, list, column, track and arrows from a
 * SavedGameListDesign, and fitSavedGameListWidth sets the list's width once its entries are known.
 * wireSavedGameList hooks each arrow to scrollSavedGameList and releaseScrollArrow, which share
 * the caller's StopScroll flag. Scrolling is a loop inside the MouseDown handler that yields with
 * doEvents, so that the MouseUp handler can set StopScroll and end it.
 */
#include "menus/saved_game_list.h"

#include "core/startup.h"
#include "menus/interface_sound.h"
#include "menus/menu_style.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/line_control.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/picture_box.h"
#include "platform/ui/display.h"

namespace qf {

namespace {

// Width of the scroll column and of each arrow label.
constexpr int kColumnWidth = 21;
constexpr int kArrowHeight = 14;

void designArrow(ui::Label& arrow, int top, const char* glyph) {
    arrow.move(0, static_cast<float>(top), kColumnWidth, kArrowHeight);
    arrow.setCaption(glyph);
    arrow.setFont({"Marlett", 9, true});
    arrow.setForeColor(kArrowColor);
    arrow.setAlignment(ui::Align::Center);
    arrow.setBackStyle(ui::BackStyle::Transparent);
}

}  // namespace

void designSavedGameList(const SavedGameList& parts, const SavedGameListDesign& design) {
    const auto w = static_cast<float>(design.width);
    const auto h = static_cast<float>(design.height);
    parts.holder.move(static_cast<float>(design.left), static_cast<float>(design.top), w, h);
    parts.holder.setBorderStyle(ui::ControlBorder::None);

    parts.list.move(0, 0, w, h);
    parts.list.setBackColor(kListBackColor);
    parts.list.setForeColor(kListTextColor);
    parts.list.setFont({"Arial", 9.75, true});

    parts.column.move(static_cast<float>(design.columnLeft), 0, kColumnWidth, h);
    parts.column.setBackColor(kScrollColumnColor);
    parts.column.setBorderStyle(design.columnBorder ? ui::ControlBorder::FixedSingle : ui::ControlBorder::None);
    parts.column.setAppearance(ui::Appearance::Flat);
    // zOrder(0) brings the column to the front, so it lies over the list's right edge.
    parts.column.zOrder(0);

    parts.track.setPoints(9, 11, 9, design.trackBottom);
    parts.track.setBorderWidth(2);
    parts.track.setBorderColor(kScrollTrackColor);
    designArrow(parts.up, 0, "5");
    designArrow(parts.down, design.downTop, "6");
}

void fitSavedGameListWidth(const SavedGameList& parts) {
    // Example: a holder with a client width of 200 and a 21-wide column gives 180. With more
    // entries than visibleLines, the width grows by kScrollBarSize, which pushes the list's own
    // bar under the column.
    int width = parts.holder.clientArea().w - static_cast<int>(parts.column.width()) + 1;
    if (parts.list.listCount() > parts.visibleLines) width += ui::kScrollBarSize;
    parts.list.setWidth(static_cast<float>(width));
}

void wireSavedGameList(const SavedGameList& parts, ui::PictureBox& panel, std::int16_t& StopScroll) {
    // The parts are controls of a window that lives as long as the program.
    parts.list.GotFocus = [&panel] { panel.setFocus(); };
    parts.list.MouseDown = [&panel](int, int, float, float) { panel.setFocus(); };
    for (const bool down : {true, false}) {
        ui::Label& arrow = down ? parts.down : parts.up;
        // The lambdas copy parts, a struct of references, so they stay valid after this call
        // returns. StopScroll is captured by reference and must outlive the arrows.
        arrow.MouseDown = [parts, down, &StopScroll](int, int, float, float) {
            scrollSavedGameList(parts, down, StopScroll);
        };
        arrow.MouseUp = [parts, down, &StopScroll](int, int, float, float) {
            releaseScrollArrow(parts, down, StopScroll);
        };
    }
}

void scrollSavedGameList(const SavedGameList& parts, bool down, std::int16_t& StopScroll) {
    ui::Label& arrow = down ? parts.down : parts.up;
    // Cleared first, so that a release left over from an earlier press does not end this one at
    // once.
    StopScroll = 0;
    arrow.setForeColor(kArrowPressedColor);
    arrow.refresh();
    const auto cannotMove = [&] {
        // Down stops once the top line shows the last full page: with 12 entries and 5 visible
        // lines, it stops at topIndex 7.
        return down ? parts.list.topIndex() >= parts.list.listCount() - parts.visibleLines
                    : parts.list.topIndex() <= 0;
    };
    // At that end there is no sound and no loop, but the arrow keeps its pressed colour until
    // MouseUp.
    if (cannotMove()) return;
    playInterfaceSound("SCROLL1.WAV", kScrollSoundVolume);
    do {
        if (cannotMove()) break;
        const int before = parts.list.topIndex();
        parts.list.setTopIndex(before + (down ? 1 : -1));
        // A list that shows more lines than the count allows for moves no
        // further; holding the arrow then must not spin.
        if (parts.list.topIndex() == before) break;
        ui::sleepMs(ScrollDelay);
        // doEvents lets the MouseUp handler run and set StopScroll, which the loop's condition
        // then sees.
        ui::doEvents();
    } while (StopScroll == 0);
}

void releaseScrollArrow(const SavedGameList& parts, bool down, std::int16_t& StopScroll) {
    StopScroll = kTrue;
    if (down) {
        // The released arrow takes back the other arrow's colour. This undoes the pressed
        // highlight as long as the other arrow is not highlighted itself.
        parts.down.setForeColor(parts.up.foreColor());
    } else {
        parts.up.setForeColor(parts.down.foreColor());
    }
}

}  // namespace qf
