// Pixels of the composed screen: persistent and passing drawing, clipping,
// z-order, masked painting, stretching and label layout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gfx/raster.h"
#include "platform/ui/test_harness.h"
#include "tests/platform/ui/ui_test_forms.h"

namespace qf::ui {
namespace {

constexpr Color kRedBgr = 0x0000FF;
constexpr Color kGreenBgr = 0x00FF00;
constexpr Color kBlueBgr = 0xFF0000;

Picture solid(int w, int h, Pixel p) { return makePicture(Surface(w, h, p)); }

// A picture box that can also draw as a drawing of a subclass may: on the
// surface the drawing methods draw on, without saying where.
class DrawingPictureBox : public PictureBox {
public:
    using PictureBox::PictureBox;
    void fillUnsaid(const Rect& r, Pixel p) { drawTarget().fillRect(r, p); }
};

class CanvasForm : public fixtures::PlainForm {
public:
    CanvasForm() : PlainForm(100, 100, 300, 200, 0x808080) { design(); }
    DrawingPictureBox picA{this, "picA"};
    PictureBox picB{this, "picB"};
    PictureBox picChild{&picB, "picChild"};

protected:
    void design() override {
        PlainForm::design();
        for (PictureBox* p : {static_cast<PictureBox*>(&picA), &picB}) {
            p->setBorderStyle(ControlBorder::None);
            p->setBackColor(0);
        }
        picA.move(10, 10, 100, 100);
        picB.move(60, 60, 100, 100);  // overlaps picA's lower right, beneath it
        picChild.setBorderStyle(ControlBorder::None);
        picChild.move(80, 80, 50, 50);  // sticks out of picB: clipped
        picChild.setBackColor(kBlueBgr);
    }
};

TEST(DrawingTest, PersistentDrawingSurvivesRepaintsPassingDrawingDoesNot) {
    UiHarness h;
    CanvasForm f;
    f.show();
    h.pump();
    f.picA.setAutoRedraw(true);
    f.picA.line(0, 0, 9, 9, kRedBgr, LineStyle::BoxFilled);
    f.picB.line(50, 0, 59, 9, kGreenBgr, LineStyle::BoxFilled);  // not persistent
    EXPECT_EQ(h.pixel(115, 115), 0xFF0000u);
    EXPECT_EQ(h.pixel(215, 165), 0x00FF00u);

    f.picA.refresh();
    f.picB.refresh();
    h.pump();
    EXPECT_EQ(h.pixel(115, 115), 0xFF0000u);
    EXPECT_EQ(h.pixel(215, 165), 0x000000u);

    // Cls with AutoRedraw off keeps what was drawn while it was on.
    f.picA.setAutoRedraw(false);
    f.picA.line(20, 0, 29, 9, kGreenBgr, LineStyle::BoxFilled);
    f.picA.cls();
    EXPECT_EQ(h.pixel(115, 115), 0xFF0000u);
    EXPECT_EQ(h.pixel(135, 115), 0x000000u);
}

TEST(DrawingTest, HidingAControlRepaintsWhatWasUnderIt) {
    UiHarness h;
    CanvasForm f;
    f.show();
    h.pump();
    // Print on the form (not persistent) around and under picA.
    f.line(0, 0, 299, 199, kGreenBgr, LineStyle::BoxFilled);
    EXPECT_EQ(h.pixel(105, 105), 0x00FF00u);  // outside picA
    f.picA.setVisible(false);
    h.pump();
    // Under picA the form repainted itself; elsewhere the drawing stays.
    EXPECT_EQ(h.pixel(150, 150), 0x808080u);
    EXPECT_EQ(h.pixel(105, 105), 0x00FF00u);
}

TEST(DrawingTest, UncoveredAreaRepaintsAndRaisesPaint) {
    UiHarness h;
    CanvasForm f;
    int paints = 0;
    // A Paint handler that draws a mark again each time.
    f.picB.Paint = [&] {
        ++paints;
        f.picB.line(90, 0, 99, 9, kRedBgr, LineStyle::BoxFilled);
    };
    f.show();
    h.pump();
    EXPECT_EQ(paints, 1);
    f.picB.line(0, 90, 9, 99, kGreenBgr, LineStyle::BoxFilled);  // not persistent, not redrawn
    fixtures::PlainForm cover(150, 150, 200, 200, kBlueBgr);
    cover.show();
    h.pump();
    cover.hide();
    h.pump();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(h.pixel(160 + 95, 160 + 5), 0xFF0000u);   // drawn again by Paint
    EXPECT_EQ(h.pixel(160 + 5, 160 + 95), 0x000000u);   // lost where it was covered
}

TEST(DrawingTest, ChildrenAreClippedAndFirstBuiltLiesOnTop) {
    UiHarness h;
    CanvasForm f;
    f.show();
    h.pump();
    // picA (built first) covers picB where they overlap.
    f.picA.setAutoRedraw(true);
    f.picA.setBackColor(kRedBgr);
    f.picB.setBackColor(kGreenBgr);
    EXPECT_EQ(h.pixel(100 + 80, 100 + 80), 0xFF0000u);
    EXPECT_EQ(h.pixel(250, 170), 0x00FF00u);
    // The child of picB shows inside picB only.
    EXPECT_EQ(h.pixel(100 + 60 + 85, 100 + 60 + 85), 0x0000FFu);
    EXPECT_EQ(h.pixel(100 + 60 + 105, 100 + 60 + 105), 0x808080u);
    f.picB.zOrder(0);
    EXPECT_EQ(h.pixel(100 + 80, 100 + 80), 0x00FF00u);
}

TEST(DrawingTest, FormsStackAndTheFrontOneCovers) {
    UiHarness h;
    fixtures::PlainForm a(0, 0, 100, 100, kRedBgr);
    fixtures::PlainForm b(50, 50, 100, 100, kGreenBgr);
    a.show();
    b.show();
    EXPECT_EQ(h.pixel(75, 75), 0x00FF00u);
    a.zOrder(0);
    EXPECT_EQ(h.pixel(75, 75), 0xFF0000u);
    a.hide();
    EXPECT_EQ(h.pixel(75, 75), 0x00FF00u);
    EXPECT_EQ(h.pixel(10, 10), 0x000000u);
}

TEST(DrawingTest, MaskedPaintingWithAndThenOr) {
    UiHarness h;
    CanvasForm f;
    f.show();
    f.picA.setAutoRedraw(true);
    f.picA.paintPicture(solid(100, 100, 0x336699), 0, 0);  // the scene
    // Mask: black where the sprite is (left half), white elsewhere.
    Surface mask(20, 20, 0xFFFFFF);
    mask.fillRect({0, 0, 10, 20}, 0x000000);
    // Sprite: red on its left half, black outside the figure.
    Surface sprite(20, 20, 0x000000);
    sprite.fillRect({0, 0, 10, 20}, 0xFF0000);
    f.picA.paintPicture(makePicture(mask), 30, 30, 20, 20, 0, 0, 20, 20, rop::kSrcAnd);
    f.picA.paintPicture(makePicture(sprite), 30, 30, 20, 20, 0, 0, 20, 20, rop::kSrcPaint);
    EXPECT_EQ(h.pixel(110 + 35, 110 + 35), 0xFF0000u);
    EXPECT_EQ(h.pixel(110 + 45, 110 + 35), 0x336699u);
    EXPECT_EQ(static_cast<std::uint32_t>(f.picA.point(35, 35)), toBgr(0xFF0000));
    EXPECT_EQ(f.picA.point(500, 5), -1);
}

TEST(DrawingTest, StretchedPaintingAndUserScale) {
    UiHarness h;
    CanvasForm f;
    f.show();
    f.picA.setAutoRedraw(true);
    Surface src(2, 1);
    src.setPixel(0, 0, 0xFF0000);
    src.setPixel(1, 0, 0x0000FF);
    // In a user scale of 10 x 10 units, (0, 0)-(10, 5) is the upper half;
    // the source part is measured in the same scale (0.1 unit a pixel).
    f.picA.setScaleWidth(10);
    f.picA.setScaleHeight(10);
    f.picA.paintPicture(makePicture(src), 0, 0, 10, 5, 0, 0, 0.2f, 0.1f);
    EXPECT_EQ(h.pixel(110 + 10, 110 + 10), 0xFF0000u);
    EXPECT_EQ(h.pixel(110 + 90, 110 + 40), 0x0000FFu);
    EXPECT_EQ(h.pixel(110 + 90, 110 + 60), 0x000000u);
}

// Rectangles and places far beyond what an int holds, as a level's slot of
// width 2^31 - 1 gives them: worked out in 64 bits and clipped, they draw
// what their visible part shows, and nothing overflows.
TEST(DrawingTest, FarRectanglesAreClippedNotWrapped) {
    // Red on the left, blue on the right: which half a stretched copy
    // shows tells where the rectangle really lies.
    Surface halves(2, 1);
    halves.setPixel(0, 0, 0xFF0000);
    halves.setPixel(1, 0, 0x0000FF);
    const Picture source = makePicture(halves);
    constexpr float kLargestLong = 2147483647.0f;  // 2^31 as a float
    constexpr Pixel kRed = 0xFF0000, kBlue = 0x0000FF, kUntouched = 0x000000;
    struct Shown {
        int x, y;  // a place of picA
        Pixel pixel;
    };
    const struct {
        const char* what;
        std::function<void(CanvasForm&)> draw;
        std::vector<Shown> shows;
    } cases[] = {
        {"a slot of the largest Long from (10, 10)",
         [&](CanvasForm& f) { f.picA.paintPicture(source, 10, 10, kLargestLong, kLargestLong); },
         {{50, 50, kRed}, {5, 50, kUntouched}}},
        {"a picture 2^31 wide centred on the left edge",
         [&](CanvasForm& f) { f.picA.paintPicture(source, -1073741824.0f, 0, kLargestLong, 100); },
         {{0, 0, kBlue}, {99, 99, kBlue}}},
        {"mirrored to the left of x 10",
         [&](CanvasForm& f) { f.picA.paintPicture(source, 10, 0, -kLargestLong, 100); },
         {{5, 50, kRed}, {50, 50, kUntouched}}},
        {"a filled box from -2e9 to 2e9",
         [](CanvasForm& f) { f.picA.line(-2e9f, 10, 2e9f, 20, kRedBgr, LineStyle::BoxFilled); },
         {{50, 15, kRed}, {50, 25, kUntouched}}},
        {"a filled box to 3e9",
         [](CanvasForm& f) { f.picA.line(0, 10, 3e9f, 20, kRedBgr, LineStyle::BoxFilled); },
         {{50, 15, kRed}, {50, 25, kUntouched}}},
        {"a box outline from -3e9 to 3e9",
         [](CanvasForm& f) { f.picA.line(-3e9f, 10, 3e9f, 20, kRedBgr, LineStyle::Box); },
         {{50, 10, kRed}, {50, 20, kRed}, {50, 15, kUntouched}}},
        // picB lies further right on the screen: its place and the point's
        // add up beyond an int.
        {"a point near the largest int",
         [](CanvasForm& f) { f.picB.pset(2147483520.0f, 5, kRedBgr); },
         {{50, 5, kUntouched}}},
        {"text printed near the largest int",
         [](CanvasForm& f) {
             f.picA.setCurrentX(2147483520.0f);
             f.picA.print("Ver\tweg");
         },
         {{50, 5, kUntouched}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UiHarness h;
        CanvasForm f;
        f.show();
        f.picA.setAutoRedraw(true);
        f.picA.setForeColor(kRedBgr);
        c.draw(f);
        for (const Shown& shown : c.shows) {
            const auto x = static_cast<float>(shown.x), y = static_cast<float>(shown.y);
            EXPECT_EQ(static_cast<std::uint32_t>(f.picA.point(x, y)), toBgr(shown.pixel)) << x << ", " << y;
            EXPECT_EQ(h.pixel(110 + shown.x, 110 + shown.y), shown.pixel) << x << ", " << y;
        }
    }
}

TEST(DrawingTest, InvertFilledBoxAndImageSnapshot) {
    UiHarness h;
    CanvasForm f;
    f.load();
    f.picA.setAutoRedraw(true);
    f.picA.setPicture(solid(100, 100, 0xFFFFFF));
    const Picture before = f.picA.image();
    f.picA.setDrawMode(DrawMode::Invert);
    f.picA.line(0, 0, 99, 99, std::nullopt, LineStyle::BoxFilled);
    EXPECT_EQ(f.picA.point(50, 50), 0);
    EXPECT_EQ(before->pixel(50, 50), 0xFFFFFFu);  // a snapshot does not change
    f.picA.cls();  // back to the picture
    EXPECT_EQ(f.picA.point(50, 50), 0xFFFFFF);
}

// A canvas keeps no pixels of its own while it shows what it is given: a
// picture that covers it is its image until something is drawn, and a
// canvas with nothing but its colour has no image until one is asked for.
TEST(DrawingTest, APictureThatCoversTheCanvasIsItsImageUntilDrawnOn) {
    UiHarness h;
    CanvasForm f;
    f.show();
    const Picture white = solid(100, 100, 0xFFFFFF);
    f.picA.setPicture(white);
    EXPECT_EQ(f.picA.image(), white);
    f.picA.setAutoRedraw(true);
    f.picA.line(0, 0, 9, 9, kRedBgr, LineStyle::BoxFilled);
    EXPECT_NE(f.picA.image(), white);
    EXPECT_EQ(white->pixel(5, 5), 0xFFFFFFu);  // the picture itself is untouched
    EXPECT_EQ(h.pixel(115, 115), 0xFF0000u);
    f.picA.cls();
    EXPECT_EQ(f.picA.image(), white);

    // Only the background colour: shown and read without a surface, drawn
    // on like any other (the live drawing of AutoRedraw off included).
    // picB's (60, 20) is the screen's (220, 180).
    EXPECT_EQ(h.pixel(225, 185), 0x000000u);
    EXPECT_EQ(f.picB.point(65, 25), 0);
    f.picB.setBackColor(kGreenBgr);
    EXPECT_EQ(h.pixel(225, 185), 0x00FF00u);
    f.picB.line(60, 20, 69, 29, kRedBgr, LineStyle::BoxFilled);
    EXPECT_EQ(h.pixel(225, 185), 0xFF0000u);
    f.picB.refresh();
    h.pump();
    EXPECT_EQ(h.pixel(225, 185), 0x00FF00u);
    EXPECT_EQ(f.picB.image()->pixel(65, 25), 0x00FF00u);
}

// Cleared with AutoRedraw and drawn on again, a canvas draws in the memory
// of the image it cleared, unless a snapshot still holds that image; so
// does a copy of a picture to draw on.
TEST(DrawingTest, ClearedAndDrawnOnAgainItDrawsInTheClearedImagesMemory) {
    UiHarness h;
    CanvasForm f;
    f.show();
    f.picA.setAutoRedraw(true);
    // Smaller than the canvas: the picture is put on the background colour.
    f.picA.setPicture(solid(10, 10, 0x0000FF));
    f.picA.line(20, 20, 29, 29, kRedBgr, LineStyle::BoxFilled);
    const std::weak_ptr<const Surface> cleared = f.picA.image();
    f.picA.cls();
    ASSERT_FALSE(cleared.expired());
    f.picA.line(40, 40, 49, 49, kRedBgr, LineStyle::BoxFilled);
    const Picture drawn = f.picA.image();
    EXPECT_EQ(drawn, cleared.lock());
    EXPECT_EQ(drawn->pixel(25, 25), 0u);  // what was drawn before is gone
    EXPECT_EQ(drawn->pixel(45, 45), 0xFF0000u);
    EXPECT_EQ(drawn->pixel(5, 5), 0x0000FFu);
    // The canvas's (0, 0) is the screen's (110, 110).
    EXPECT_EQ(h.pixel(155, 155), 0xFF0000u);
    EXPECT_EQ(h.pixel(135, 135), 0x000000u);

    // `drawn` is held here: the next image has memory of its own.
    f.picA.cls();
    f.picA.line(60, 60, 69, 69, kRedBgr, LineStyle::BoxFilled);
    EXPECT_NE(f.picA.image(), drawn);
    EXPECT_EQ(drawn->pixel(45, 45), 0xFF0000u);
    EXPECT_EQ(drawn->pixel(65, 65), 0u);
    EXPECT_EQ(f.picA.image()->pixel(45, 45), 0u);
    EXPECT_EQ(f.picA.image()->pixel(65, 65), 0xFF0000u);

    // A picture that covers the canvas, drawn on after a Cls, is copied into
    // the memory of the image cleared.
    const Picture blue = solid(100, 100, 0x0000FF);
    f.picA.setPicture(blue);
    f.picA.line(0, 0, 9, 9, kRedBgr, LineStyle::BoxFilled);
    const std::weak_ptr<const Surface> copied = f.picA.image();
    f.picA.cls();
    EXPECT_EQ(f.picA.image(), blue);
    f.picA.line(90, 90, 99, 99, kRedBgr, LineStyle::BoxFilled);
    EXPECT_EQ(f.picA.image(), copied.lock());
    EXPECT_EQ(f.picA.image()->pixel(5, 5), 0x0000FFu);
    EXPECT_EQ(f.picA.image()->pixel(95, 95), 0xFF0000u);
    EXPECT_EQ(blue->pixel(95, 95), 0x0000FFu);
}

// Drawing with a function of the program's own goes where the drawing
// methods draw, and its area shows again only when the function says it
// changed something.
TEST(DrawingTest, DrawingWithAFunctionShowsAgainOnlyWhatItChanged) {
    UiHarness h;
    h.backend().setWantsFrames(true);
    CanvasForm f;
    f.show();
    h.pump();
    h.app().presentNow();  // the first composition makes the canvases' images: again
    h.app().presentNow();
    const std::int64_t frames = h.app().framesPresented();
    auto fill = [](Rect r, Pixel p) {
        return [=](Surface& s) {
            s.fillRect(r, p);
            return true;
        };
    };
    f.picA.setAutoRedraw(true);  // nothing was drawn without it: nothing shows otherwise
    f.picA.drawWith({0, 0, 10, 10}, [](Surface&) { return false; });
    h.app().presentNow();
    EXPECT_EQ(h.app().framesPresented(), frames);
    f.picA.drawWith({0, 0, 10, 10}, fill({0, 0, 10, 10}, 0xFF0000));
    h.app().presentNow();
    EXPECT_EQ(h.app().framesPresented(), frames + 1);
    EXPECT_EQ(h.pixel(115, 115), 0xFF0000u);
    EXPECT_EQ(f.picA.image()->pixel(5, 5), 0xFF0000u);
    // Without AutoRedraw, onto the screen only, until AutoRedraw is on again.
    f.picA.setAutoRedraw(false);
    f.picA.drawWith({20, 0, 10, 10}, fill({20, 0, 10, 10}, 0x00FF00));
    EXPECT_EQ(h.pixel(135, 115), 0x00FF00u);
    EXPECT_EQ(f.picA.image()->pixel(25, 5), 0x000000u);
    f.picA.setAutoRedraw(true);
    EXPECT_EQ(h.pixel(135, 115), 0x000000u);
}

// The persistent image's version changes with every change of the image,
// and only then; the versions of two canvases never meet.
TEST(DrawingTest, TheImageVersionChangesWithTheImage) {
    UiHarness h;
    CanvasForm f;
    f.show();
    EXPECT_NE(f.picA.imageVersion(), f.picB.imageVersion());
    f.picA.setAutoRedraw(true);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"line", [&] { f.picA.line(0, 0, 9, 9, kRedBgr, LineStyle::BoxFilled); }},
        {"paintPicture", [&] { f.picA.paintPicture(solid(5, 5, 0x123456), 20, 20); }},
        {"drawWith", [&] { f.picA.drawWith({0, 0, 1, 1}, [](Surface&) { return false; }); }},
        {"cls", [&] { f.picA.cls(); }},
        {"setPicture", [&] { f.picA.setPicture(solid(100, 100, 0xFFFFFF)); }},
        {"setBackColor", [&] { f.picA.setBackColor(kGreenBgr); }},
        {"resize", [&] { f.picA.setWidth(120); }},
    };
    for (const auto& [what, change] : changes) {
        const std::uint64_t before = f.picA.imageVersion();
        change();
        EXPECT_NE(f.picA.imageVersion(), before) << what;
        EXPECT_NE(f.picA.imageVersion(), f.picB.imageVersion()) << what;
    }
    const std::uint64_t before = f.picA.imageVersion();
    const Picture snapshot = f.picA.image();
    EXPECT_EQ(f.picA.point(5, 5), 0xFFFFFF);
    f.picA.refresh();
    f.picA.move(20, 20);
    h.pump();
    EXPECT_EQ(f.picA.imageVersion(), before);
    EXPECT_EQ(f.picA.image(), snapshot);
}

// The image tells whether it was drawn on within an area since a version
// it had: each drawing counts where it drew, a drawing that changed
// nothing or one without AutoRedraw nowhere; a change of unknown area (a
// drawing that does not say where it drew too), a version it never had or
// one from too many drawings ago count everywhere.
TEST(DrawingTest, TheImageKnowsWhereItWasDrawnOnSinceAVersion) {
    UiHarness h;
    CanvasForm f;
    f.show();
    DrawingPictureBox& pic = f.picA;
    pic.setAutoRedraw(true);
    // The first drawing makes the image of the plain background: a change
    // of unknown area.
    const std::uint64_t plain = pic.imageVersion();
    pic.pset(99, 0, kRedBgr);
    EXPECT_TRUE(pic.imageChangedWithin(plain, {0, 99, 1, 1}));
    const Rect topLeft{0, 0, 10, 10}, middle{40, 40, 10, 10}, print{0, 80, 100, 20};
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<Rect> changed, unchanged;
    } cases[] = {
        {"filled box", [&] { pic.line(2, 2, 5, 5, kRedBgr, LineStyle::BoxFilled); }, {topLeft}, {middle, print}},
        {"paintPicture", [&] { pic.paintPicture(solid(5, 5, 0x123456), 48, 48); }, {middle}, {topLeft, print}},
        {"pset", [&] { pic.pset(45, 45, kRedBgr); }, {middle}, {topLeft, print}},
        {"print",
         [&] {
             pic.setCurrentX(0);
             pic.setCurrentY(82);
             pic.print("Deur");
         },
         {print},
         {topLeft, middle}},
        {"drawWith that draws",
         [&] {
             pic.drawWith(topLeft, [](Surface& s) {
                 s.fillRect({0, 0, 3, 3}, 0xFF);
                 return true;
             });
         },
         {topLeft},
         {middle, print}},
        {"drawWith that changes nothing", [&] { pic.drawWith(topLeft, [](Surface&) { return false; }); }, {}, {topLeft}},
        {"without AutoRedraw",
         [&] {
             pic.setAutoRedraw(false);
             pic.line(0, 0, 99, 99, kRedBgr, LineStyle::BoxFilled);
             pic.setAutoRedraw(true);
         },
         {},
         {topLeft, middle, print}},
        {"a drawing that does not say where", [&] { pic.fillUnsaid({45, 45, 2, 2}, 0xFF); }, {topLeft, middle, print}, {}},
        {"print beyond the canvas",
         [&] {
             pic.setCurrentX(0);
             pic.setCurrentY(500);
             pic.print("Deur");
         },
         {},
         {topLeft, middle, print}},
        {"print of nothing", [&] { pic.print("", false); }, {}, {topLeft, middle, print}},
        {"cls", [&] { pic.cls(); }, {topLeft, middle, print}, {}},
        {"setPicture", [&] { pic.setPicture(solid(100, 100, 0xFFFFFF)); }, {topLeft, middle, print}, {}},
        {"setBackColor", [&] { pic.setBackColor(kGreenBgr); }, {topLeft, middle, print}, {}},
        {"resize", [&] { pic.setWidth(120); }, {topLeft, middle, print}, {}},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = pic.imageVersion();
        c.change();
        for (const Rect& r : c.changed) EXPECT_TRUE(pic.imageChangedWithin(before, r)) << c.what;
        for (const Rect& r : c.unchanged) EXPECT_FALSE(pic.imageChangedWithin(before, r)) << c.what;
        EXPECT_FALSE(pic.imageChangedWithin(pic.imageVersion(), topLeft)) << c.what;
    }
    // Drawings add up; what was drawn before a version does not count.
    const std::uint64_t first = pic.imageVersion();
    pic.line(2, 2, 5, 5, kRedBgr, LineStyle::BoxFilled);
    const std::uint64_t second = pic.imageVersion();
    pic.line(42, 42, 45, 45, kRedBgr, LineStyle::BoxFilled);
    EXPECT_TRUE(pic.imageChangedWithin(first, topLeft));
    EXPECT_TRUE(pic.imageChangedWithin(first, middle));
    EXPECT_FALSE(pic.imageChangedWithin(second, topLeft));
    EXPECT_TRUE(pic.imageChangedWithin(second, middle));
    // Not known: another canvas's version, or too many drawings ago.
    EXPECT_TRUE(pic.imageChangedWithin(f.picB.imageVersion(), topLeft));
    for (int i = 0; i < 100; ++i) pic.pset(45, 45, kRedBgr);
    EXPECT_TRUE(pic.imageChangedWithin(second, topLeft));
}

TEST(DrawingTest, PrintAdvancesTheLineAndResizeKeepsThePersistentImage) {
    UiHarness h;
    CanvasForm f;
    f.load();
    f.picA.setAutoRedraw(true);
    f.picA.setForeColor(kWhite);
    f.picA.print("Hello");
    const float lineHeight = f.picA.currentY();
    EXPECT_GT(lineHeight, 8);
    f.picA.print("Hello", false);
    EXPECT_EQ(f.picA.currentY(), lineHeight);
    EXPECT_GT(f.picA.currentX(), 10);
    int lit = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) lit += f.picA.point(static_cast<float>(x), static_cast<float>(y)) != 0;
    EXPECT_GT(lit, 10);
    f.picA.setWidth(200);
    EXPECT_NE(f.picA.point(2, static_cast<float>(lineHeight) / 2), -1);
    int litAfter = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) litAfter += f.picA.point(static_cast<float>(x), static_cast<float>(y)) != 0;
    EXPECT_EQ(lit, litAfter);
}

// A picture box resized step by step (as the inventory's row widens slot
// by slot) shows what one of the last size shows: what was drawn where it
// was, the picture and the back colour in the new area; with AutoRedraw
// and without.
TEST(DrawingTest, ResizedStepByStepItShowsWhatItShowsMadeAtTheLastSize) {
    UiHarness h;
    Surface pattern(150, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 150; ++x) pattern.setPixel(x, y, static_cast<Pixel>(0x010101 * ((x + 3 * y) % 200)));
    const Picture picture = makePicture(std::move(pattern));
    const auto drawn = [&](PictureBox& p, bool autoRedraw) {
        p.setBackColor(kBlueBgr);
        p.setPicture(picture);
        p.setAutoRedraw(autoRedraw);
        p.line(5, 5, 60, 40, kRedBgr);
        p.pset(90, 20, kWhite);
    };
    for (const bool autoRedraw : {true, false}) {
        SCOPED_TRACE(autoRedraw ? "AutoRedraw" : "without AutoRedraw");
        CanvasForm f;
        f.load();
        drawn(f.picA, autoRedraw);
        for (const float w : {110.f, 111.f, 160.f, 240.f, 95.f, 250.f}) f.picA.setWidth(w);
        for (const float hgt : {80.f, 130.f}) f.picA.setHeight(hgt);
        CanvasForm made;
        made.load();
        made.picA.move(10, 10, 250, 130);
        drawn(made.picA, autoRedraw);
        int differ = 0;
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < 250; ++x) {
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                differ += f.picA.point(fx, fy) != made.picA.point(fx, fy);
            }
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(f.picA.point(90, 20), made.picA.point(90, 20));
    }
}

class BarForm : public fixtures::PlainForm {
public:
    BarForm() : PlainForm(0, 0, 200, 100, 0) { design(); }
    PictureBox picBar1{this, "picBar1"};
    PictureButton btnMenu{&picBar1, "btnMenu"};

protected:
    void design() override {
        PlainForm::design();
        picBar1.setBorderStyle(ControlBorder::None);
        picBar1.move(0, 0, 100, 100);
        picBar1.setBackColor(0);
        btnMenu.move(10, 10, 60, 60);
        btnMenu.setCaption("II");
        FontDesc big;
        big.name = "Arial";
        big.size = 24;
        big.bold = true;
        btnMenu.setFont(big);
        btnMenu.setForeColor(kRedBgr);
        btnMenu.setDisabledColor(kGreenBgr);
    }
};

bool hasColour(const Surface& s, const Rect& r, Pixel p) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (s.pixel(x, y) == p) return true;
    return false;
}

TEST(DrawingTest, ButtonsOfADisabledContainerKeepTheirLook) {
    UiHarness h;
    BarForm f;
    f.show();
    const Rect button{10, 10, 60, 60};
    EXPECT_TRUE(hasColour(h.screen(), button, 0xFF0000));
    f.picBar1.setEnabled(false);  // takes input away only
    EXPECT_TRUE(hasColour(h.screen(), button, 0xFF0000));
    EXPECT_FALSE(hasColour(h.screen(), button, 0x00FF00));
    f.btnMenu.setEnabled(false);  // its own state: the disabled colour
    EXPECT_TRUE(hasColour(h.screen(), button, 0x00FF00));
    EXPECT_FALSE(hasColour(h.screen(), button, 0xFF0000));
}

class LabelForm : public fixtures::PlainForm {
public:
    LabelForm() : PlainForm(0, 0, 400, 300, 0) { design(); }
    Label lblLeft{this, "lblLeft"};
    Label lblCenter{this, "lblCenter"};
    Label lblRight{this, "lblRight"};
    Label lblWrap{this, "lblWrap"};

protected:
    void design() override {
        PlainForm::design();
        Label* all[] = {&lblLeft, &lblCenter, &lblRight, &lblWrap};
        const Align align[] = {Align::Left, Align::Center, Align::Right, Align::Left};
        for (int i = 0; i < 4; ++i) {
            all[i]->move(0, static_cast<float>(i * 60), 300, 50);
            all[i]->setCaption(i == 3 ? "one two three four five six seven eight nine ten" : "A&B");
            all[i]->setAlignment(align[i]);
            all[i]->setBackStyle(BackStyle::Transparent);
            all[i]->setForeColor(kWhite);
        }
        lblWrap.setWidth(80);
        lblLeft.setUseMnemonic(false);
    }
};

// The horizontal extent and row count of lit pixels in a screen area.
struct Ink {
    int left = 10000, right = -1, rows = 0;
};
Ink inkIn(const Surface& s, const Rect& r) {
    Ink ink;
    for (int y = r.y; y < r.y + r.h; ++y) {
        bool any = false;
        for (int x = r.x; x < r.x + r.w; ++x)
            if (s.pixel(x, y) != 0) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                any = true;
            }
        ink.rows += any;
    }
    return ink;
}

TEST(DrawingTest, LabelAlignmentWrapAndAmpersands) {
    UiHarness h;
    LabelForm f;
    f.show();
    const Surface s = h.screen();
    const Ink left = inkIn(s, {0, 0, 300, 50});
    const Ink center = inkIn(s, {0, 60, 300, 50});
    const Ink right = inkIn(s, {0, 120, 300, 50});
    EXPECT_LE(left.left, 2);
    EXPECT_NEAR((center.left + center.right) / 2, 150, 3);
    EXPECT_GE(right.right, 296);
    // "A&B" shown as typed is wider than "AB" with the access-key mark.
    EXPECT_GT(left.right - left.left, center.right - center.left);
    // The long caption wraps into several lines within 80 pixels.
    const Ink wrap = inkIn(s, {0, 180, 400, 120});
    EXPECT_LT(wrap.right, 80);
    EXPECT_GT(wrap.rows, 30);
}

}  // namespace
}  // namespace qf::ui
