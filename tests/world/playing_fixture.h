// The fixture of the tests of play (the object event chain, the actions,
// effects and speech, the inventory bar, the pointer on the scene and the
// player's walk): the small hand-made level of WorldTest with the sounds
// that play uses registered as a level registers them (the bar's samples,
// "TERUG.WAV", the remark speeches "SAY1" to "SAY3" and "NOVIEW1" with
// their lengths), and helpers to read the log, the inventory and the
// selection, to add objects and to click on the scene and the bar.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/object_record.h"
#include "tests/world/world_fixture.h"

namespace qf::test {

class PlayingTest : public WorldTest {
public:
    // The length of every registered remark speech.
    static constexpr std::int32_t kRemarkMs = 700;
    // The icon colour of an object added by addObject.
    static Pixel IconColour(std::int32_t id);

protected:
    // Starts the level (see WorldTest) with the sounds of play registered.
    bool startPlaying(const std::string& commandLine = "-QFLOADER -NOKALYLOGO");
    // The same with the main tick and the random events stopped, so that a
    // test steps the world itself.
    bool startStill();

    // A sample registered under its media name, as the loaders do.
    void registerSound(const std::string& name);
    // The same for a speech, with its length in SpeechesConnections.
    void registerSpeech(const std::string& name, std::int32_t ms);

    // A plain object at `index` of Objects (after the fixture's), enabled and
    // visible, with a 40 x 40 icon of IconColour(id), no link, no timed
    // object, and blank ActionData and EffectData; ObjectCount grows to hold
    // it.
    ObjectRecord& addObject(int index, std::int32_t id, const std::string& name);

    // How often the log holds the line of `prefix` and `text`.
    int logged(const std::string& prefix, const std::string& text) const;
    // The log's lines from the `from`th on.
    std::vector<std::string> logFrom(std::size_t from) const;

    // The ObjectIDs of Inventory in bar order, and the selected slots.
    static std::vector<std::int32_t> inventory();
    static std::vector<std::int32_t> selectedSlots();

    // Clicks at a point of the screen, of the scene, and on inventory slot
    // n (1-based) of the bar as it is scrolled now. A click that would come
    // within a double click's time of the one before waits until it cannot.
    void clickAt(int x, int y, int button = 1);
    void clickScene(int x, int y, int button = 1);
    void clickSlot(int slot, int button = 1);
    // The clock runs until no walk is under way and no line is spoken (at
    // most `limitMs`).
    void runUntilIdle(std::int64_t limitMs = 20000);

private:
    std::int64_t lastClickMs_ = -1;
};

// The index and ObjectID of the object that a test adds to activate.
inline constexpr int kActor = WorldTest::kObjectCount;
inline constexpr std::int32_t kActorID = 200;

// `text` filled with blanks to `width` characters, as a fixed-width field.
inline std::string padded(const std::string& text, std::size_t width) {
    return text + std::string(width - text.size(), ' ');
}

}  // namespace qf::test
