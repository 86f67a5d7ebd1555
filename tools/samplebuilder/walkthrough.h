// The walkthrough of a sample part (sample/deel1/walkthrough.txt): the
// steps that finish the part, with what must hold after each. The format
// is in docs/sample-game.md; the end-to-end tests read it with
// parseWalkthrough, and checkWalkthrough holds it against the description
// (every click well inside the slot of the object it names, on top of
// whatever else could be shown there).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/samplebuilder/level_description.h"

namespace qf::sample {

// An object as the walkthrough names it: "kaart(8)".
struct ObjectRef {
    std::string label;
    int id = 0;
};

struct WalkthroughCheck {
    std::string kind;               // screen, talking, choices, not-talking, has, lacks, inventory,
                                    // visible, hidden, raised, activated, strip, ended
    std::string file;               // screen, talking, strip
    int count = 0;                  // choices
    std::vector<ObjectRef> objects; // has, lacks, inventory (in slot order), visible, ...
};

struct WalkthroughStep {
    int line = 0;
    std::string command;  // new-game, strip, message, click, slot, add-slot, player, choose, wait
    std::string file;     // strip: the strip; click: the screen or close-up
    std::string mode;     // strip: skip or watch
    std::string text;     // message: the title; choose: the line's text
    int x = 0;            // click: the point in the scene
    int y = 0;
    bool floor = false;   // click: no object is hit
    ObjectRef target;     // click: the object hit
    int number = 0;       // slot, add-slot: the slot; choose: the line; wait: milliseconds
    std::vector<WalkthroughCheck> checks;
};

// Parses the file's text; a line it cannot read raises 5 naming the line.
std::vector<WalkthroughStep> parseWalkthrough(std::string_view text, const std::string& fileName);
std::vector<WalkthroughStep> readWalkthrough(const std::string& path);

// The problems of a walkthrough against the part's description, one line
// each ("walkthrough.txt:12: ...").
std::vector<std::string> checkWalkthrough(const std::vector<WalkthroughStep>& steps, const LevelDescription& level,
                                          const std::string& fileName = "walkthrough.txt");

// How far inside a slot's edges every click lies.
inline constexpr int kClickMargin = 5;

}  // namespace qf::sample
