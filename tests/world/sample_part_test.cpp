// The game window on the sample part DEEL1 that the build made: the engine
// runs in-process on the virtual clock from "-NEWGAME" (the intro strip,
// then the part), then every screen and view screen of the part is shown
// and its pixels are compared, at points chosen inside and around each
// object, with the source pictures of the level's package: the figure of a
// masked frame where its mask is black, the background where it is white,
// the whole frame for an object without mask. Skipped without the sample
// part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "platform/gfx/bmp.h"
#include "platform/gfx/raster.h"
#include "platform/package/package_library.h"
#include "tests/world/sample_part_fixture.h"
#include "world/frm_game.h"
#include "world/object_lookups.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;

class SamplePartTest : public test::SamplePartFixture {
protected:
    // The part started with its timers stopped, so that the test changes
    // the screens itself.
    bool startSamplePart() {
        if (!SamplePartFixture::startSamplePart()) return false;
        frmGame.tmrMSecs.setEnabled(false);
        frmGame.tmrRandomizer.setEnabled(false);
        return true;
    }

    // A member of the level's picture package, or nothing when it has none.
    std::optional<Surface> sourcePicture(const std::string& name) {
        const auto known = pictures_.find(name);
        if (known != pictures_.end()) return known->second;
        const std::string grp = dir.path("game/DEEL1/GRAPHICS.GRP");
        const std::string dat = dir.path("game/DEEL1/GRAPHICS.DAT");
        std::optional<Surface> picture;
        if (packages_.entryIndex(dat, name) >= 0) {
            packages_.extractEntry(grp, dat, name, dir.path("member.bmp"), 1);
            picture = loadBmp(dir.path("member.bmp"));
        }
        pictures_[name] = picture;
        return picture;
    }

    // The slots' frames as the screen change draws them: each visible
    // object in slot order with its frame then, the frame stepping on
    // after each draw (but for conversation partners on a screen).
    struct Drawn {
        int slot;
        Rect rect;
        Surface frame;                // stretched to the slot
        std::optional<Surface> mask;  // stretched; none: drawn without mask
    };
    std::vector<Drawn> expectedDrawing(bool viewScreen) {
        std::map<std::int32_t, int> frameOf;
        std::vector<Drawn> drawn;
        for (int i = 0; i < CurrentScreen.Objects; ++i) {
            const auto s = static_cast<std::size_t>(i);
            const std::int32_t idx = GetObjectIDIndex(CurrentScreen.ObjectID[s]);
            const ObjectRecord& o = Objects[static_cast<std::size_t>(idx)];
            if (o.IsRect != 0 || o.Visible == 0) continue;
            const auto known = frameOf.find(idx);
            int frame = known != frameOf.end() ? known->second : framesBefore_.at(idx);
            const Rect rect{CurrentScreen.ObjectX[s], CurrentScreen.ObjectY[s], CurrentScreen.ObjectWidth[s],
                            CurrentScreen.ObjectHeight[s]};
            const std::string name = TrimFixedString(o.ImageFile[static_cast<std::size_t>(frame)]);
            const std::optional<Surface> source = sourcePicture(name);
            const std::optional<Surface> mask = sourcePicture(name.substr(0, name.size() - 3) + "MSK");
            if (!source) ADD_FAILURE() << "no picture " << name;
            Drawn d{i, rect, stretched(*source, rect), std::nullopt};
            if (mask && o.NoTransparency != 1) d.mask = stretched(*mask, rect);
            drawn.push_back(std::move(d));
            if (viewScreen || o.Action != 6) frame = frame + 1 > o.Images - 1 ? 0 : frame + 1;
            frameOf[idx] = frame;
        }
        return drawn;
    }

    void rememberFrames() {
        framesBefore_.clear();
        for (int i = 0; i < ObjectCount; ++i) framesBefore_[i] = Objects[static_cast<std::size_t>(i)].ImageNum;
    }

    // Compares the scene at points of every drawn object and of the open
    // background with the source pictures; `background` is the screen's.
    void checkScene(const std::string& what, const Surface& background, bool viewScreen) {
        const std::vector<Drawn> drawn = expectedDrawing(viewScreen);
        const ui::Picture scene = frmGame.picScreen.image();
        const auto coveredByOther = [&](std::size_t self, int x, int y, bool onlyLater) {
            for (std::size_t j = 0; j < drawn.size(); ++j) {
                if (j == self || (onlyLater && j < self)) continue;
                if (drawn[j].rect.contains(x, y)) return true;
            }
            return false;
        };
        int figurePoints = 0, aroundPoints = 0;
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            const Drawn& d = drawn[k];
            int figures = 0, around = 0;
            for (int y = 1; y < d.rect.h && (figures < 3 || around < 3); y += 5) {
                for (int x = 1; x < d.rect.w && (figures < 3 || around < 3); x += 7) {
                    const int sx = d.rect.x + x, sy = d.rect.y + y;
                    if (sx >= 700 || sy >= 500) continue;
                    const Pixel m = d.mask ? d.mask->pixel(x, y) : kBlack;
                    if (m == kBlack && figures < 3 && !coveredByOther(k, sx, sy, true)) {
                        EXPECT_EQ(scene->pixel(sx, sy), d.frame.pixel(x, y))
                            << what << ": slot " << d.slot << " figure at " << sx << "," << sy;
                        ++figures;
                    } else if (m == kWhite && around < 3 && !coveredByOther(k, sx, sy, false)) {
                        EXPECT_EQ(scene->pixel(sx, sy), background.pixel(sx, sy))
                            << what << ": slot " << d.slot << " around its figure at " << sx << "," << sy;
                        ++around;
                    }
                }
            }
            figurePoints += figures;
            aroundPoints += around;
        }
        if (!drawn.empty()) {
            EXPECT_GT(figurePoints, 0) << what;
        }
        if (std::any_of(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.mask.has_value(); })) {
            EXPECT_GT(aroundPoints, 0) << what;
        }
        for (const auto& [x, y] : {std::pair{3, 497}, std::pair{350, 3}, std::pair{697, 250}}) {
            if (coveredByOther(drawn.size(), x, y, false)) continue;
            EXPECT_EQ(scene->pixel(x, y), background.pixel(x, y)) << what << ": background at " << x << "," << y;
        }
    }

private:
    static Surface stretched(const Surface& source, const Rect& rect) {
        Surface s(rect.w, rect.h);
        stretchBlit(s, s.bounds(), source, source.bounds());
        return s;
    }

    PackageLibrary packages_;
    std::map<std::string, std::optional<Surface>> pictures_;
    std::map<std::int32_t, int> framesBefore_;
};

TEST_F(SamplePartTest, EveryScreenAndViewScreenShowsItsObjectsAtTheirPlaces) {
    if (!startSamplePart()) GTEST_SKIP() << "no sample part DEEL1 in $QF_BINARY_DIR/game";
    ASSERT_GT(ScreenCount, 0);
    for (int k = 0; k < ScreenCount; ++k) {
        const ScreenRecord& screen = Screens[static_cast<std::size_t>(k)];
        rememberFrames();
        ShowScreen(screen, kTrue);
        const std::optional<Surface> background = sourcePicture(screen.Background.substr(1));
        ASSERT_TRUE(background) << ScreenFiles[static_cast<std::size_t>(k)];
        checkScene(ScreenFiles[static_cast<std::size_t>(k)], *background, false);
        EXPECT_EQ(CurrentScreen.HasMask, kTrue) << ScreenFiles[static_cast<std::size_t>(k)];
        EXPECT_TRUE(frmGame.picPlayer.visible());
    }
    ASSERT_GT(ViewScreenCount, 0);
    for (int v = 0; v < ViewScreenCount; ++v) {
        const ViewScreenRecord& view = ViewScreens[static_cast<std::size_t>(v)];
        rememberFrames();
        ShowViewScreen(view);
        const std::optional<Surface> background = sourcePicture(TrimBlanks(view.Background).substr(1));
        ASSERT_TRUE(background) << ViewScreenFiles[static_cast<std::size_t>(v)];
        checkScene(ViewScreenFiles[static_cast<std::size_t>(v)], *background, true);
        EXPECT_FALSE(frmGame.picPlayer.visible());
        ExitViewScreen();
    }
}

TEST_F(SamplePartTest, ThePlayerStandsOnTheStartScreen) {
    if (!startSamplePart()) GTEST_SKIP() << "no sample part DEEL1 in $QF_BINARY_DIR/game";
    EXPECT_TRUE(frmGame.isLoaded());
    EXPECT_TRUE(frmGame.visible());
    EXPECT_TRUE(frmGame.picPlayer.visible());
    EXPECT_EQ(PlayerWidth, 110);
    EXPECT_EQ(PlayerHeight, 265);
    EXPECT_EQ(frmGame.picPlayer.top(), 456 - 265);
    // The sprite shows a cell's figure: somewhere in it a pixel that is
    // not the scene's.
    const ui::Picture sprite = frmGame.picPlayer.image();
    const ui::Picture scene = frmGame.picScreen.image();
    const int left = static_cast<int>(frmGame.picPlayer.left());
    const int top = static_cast<int>(frmGame.picPlayer.top());
    int differing = 0;
    for (int y = 0; y < 265; y += 5) {
        for (int x = 0; x < 110; x += 5) differing += sprite->pixel(x, y) != scene->pixel(left + x, top + y);
    }
    EXPECT_GT(differing, 20);
}

}  // namespace
}  // namespace qf
