// The fixture of the world's tests: the engine started in-process on the
// small game folder up to its title screen (under the test harness, on the
// virtual clock), then a small hand-made level "DEEL1" put in place the way
// the level loaders leave one: its pictures in the level's GRAPHICS package,
// its objects, screens and view screen in the level tables, the player
// strips in the game window, the step sounds registered, the game window
// loaded, the start screen shown, the player standing on it and the game
// timers running.
//
// The level (pictures painted here, so that tests know every pixel):
//   screen 0 "#SCREEN1.BMP" with its walk-behind mask "#SCREEN1.MSK" (black
//     in the columns kMaskLeft .. kMaskRight - 1), slots:
//       0 Lamp (ID 101): 4 frames of 40 x 60 stretched to 60 x 90 at (100, 80),
//         masked, ImageDelay 3
//       1 Kist (ID 102): 1 frame without mask (NoTransparency), 80 x 60 at (450, 300)
//       2 Spot (ID 103): a hot spot at (600, 50), 50 x 50
//       3 Wekker (ID 104): hidden, 1 frame, at (10, 400), 20 x 20
//   screen 1 "#SCREEN2.BMP" without mask, slots: 0 Hek (ID 106, a barrier of
//     height 600 at (300, 0), 40 wide), 1 Lamp again at (500, 100)
//   view screen 0 "VIEW1.VFL", "#VIEW1.BMP": slot 0 Brief (ID 105) at (200, 150),
//     100 x 100
//   the player strips: walk and run 2 rows of 4 cells, stand 3 cells, take and
//     talk 4 cells, each cell's figure one colour (PlayerCellColour).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "level/object_record.h"
#include "platform/gfx/surface.h"
#include "platform/ui/test_harness.h"
#include "tests/engine/engine_fixture.h"

namespace qf::test {

class WorldTest : public EngineTest {
public:
    static constexpr int kSceneLeft = 50;  // the scene on the screen
    static constexpr int kSceneTop = 50;
    static constexpr int kMaskLeft = 300;  // the walk-behind mask's black columns
    static constexpr int kMaskRight = 360;
    static constexpr int kPlayerLeft = 100;  // where the level puts the player
    static constexpr int kCellWidth = 110;
    static constexpr int kCellHeight = 265;
    // The figure inside every player cell.
    static constexpr Rect kFigure{30, 40, 50, 220};

    // The two halves of the inventory tiles' strip "INVNTRY.BMP".
    static constexpr Pixel kTileColour = 0x336699;
    static constexpr Pixel kSelectedTileColour = 0x99CC33;

    // Object indexes in Objects.
    enum : int { kLamp = 0, kKist, kSpot, kWekker, kBrief, kHek, kObjectCount };
    // A point of the lamp\'s figure, in the middle of its slot on the scene.
    static constexpr int kLampX = 130;
    static constexpr int kLampY = 125;

    // A pixel of a background: `seed` tells the pictures apart.
    static Pixel BackgroundPixel(int seed, int x, int y);
    // The figure colour of frame `frame` of an object picture.
    static Pixel FrameColour(int object, int frame);
    // The figure colour of cell `cell` of player strip `clip` (0 to 9).
    static Pixel PlayerCellColour(int clip, int cell);

    // An object at `index` of Objects without pictures: visible, enabled, no
    // link and no timed object, its fixed-width texts blank, listed in
    // ObjectsCollection.
    static ObjectRecord& plainObject(int index, std::int32_t id, const std::string& name);

protected:
    std::unique_ptr<ui::UiHarness> ui;

    WorldTest();
    ~WorldTest() override;

    // Starts the engine to its title screen and puts the level in place;
    // false when start-up did not return with the title up.
    bool startLevel(const std::string& commandLine = "-QFLOADER -NOKALYLOGO");

    // The scene's persistent image, a pixel of it (scene coordinates), and
    // what the screen shows at a scene point.
    Surface sceneImage() const;
    Pixel scenePixel(int x, int y) const;
    Pixel screenPixel(int sceneX, int sceneY) const;

    // The main tick `n` times, directly.
    static void tick(int n = 1);

    // The source of the fatal report in the log ("" when there was none).
    std::string reportedSource() const;

    // The sound library's calls from index `from` on.
    std::vector<std::string> soundCalls(std::size_t from = 0) const;
};

}  // namespace qf::test
