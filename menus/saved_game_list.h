// The saved-game lists of the title screen and the in-game menu: a list
// box in a holder with its own scroll column lying over the list's right
// edge (a track and two arrow labels). A held arrow scrolls the list one
// line at once and one more every ScrollDelay milliseconds until it is
// released or the end of the list is in view.
#pragma once

#include <cstdint>

namespace qf::ui {
class ListBox;
class PictureBox;
class Label;
class LineControl;
}  // namespace qf::ui

namespace qf {

struct SavedGameList {
    ui::PictureBox& holder;
    ui::ListBox& list;
    ui::PictureBox& column;
    ui::LineControl& track;
    ui::Label& up;
    ui::Label& down;
    int visibleLines;  // whole lines the list shows
};

struct SavedGameListDesign {
    int left, top, width, height;  // the holder in its container
    int columnLeft;                // the column's left edge in the holder
    bool columnBorder;             // a single-line border round the column
    int trackBottom;               // the track runs from (9, 11) to (9, trackBottom)
    int downTop;                   // top of the down arrow
};

void designSavedGameList(const SavedGameList& parts, const SavedGameListDesign& design);

// The list's width for its number of entries: up to the column's left edge
// plus one pixel while all entries fit; wider by a scroll bar when they do
// not, so that the list's own bar lies under the column.
void fitSavedGameListWidth(const SavedGameList& parts);

// Wires the list and its arrows: the list hands the focus on to `panel`
// (the panel that holds the list) whenever it gets it or is pressed, and
// both arrows' MouseDown and MouseUp run the two procedures below.
void wireSavedGameList(const SavedGameList& parts, ui::PictureBox& panel, std::int16_t& StopScroll);

// MouseDown of an arrow: highlights it, then, when the list can move that
// way, plays the scroll sound and moves the list line by line, yielding
// after each step, until StopScroll turns true or the list can move no
// further.
void scrollSavedGameList(const SavedGameList& parts, bool down, std::int16_t& StopScroll);

// MouseUp of an arrow: ends the scrolling; the arrow takes the other's
// colour again.
void releaseScrollArrow(const SavedGameList& parts, bool down, std::int16_t& StopScroll);

}  // namespace qf
