// Composing the 800 x 600 screen and presenting it through the headless
// backend (converted to the presentation format), with a game-like window:
// a persistent 700 x 500 scene, side bars, picture buttons and labels.
#include <benchmark/benchmark.h>

#include "platform/gfx/raster.h"
#include "platform/ui/test_harness.h"
#include "platform/ui/ui.h"

namespace {

using namespace qf::ui;

// A borderless 800 x 600 form whose five picture boxes tile it exactly: 50-pixel bars left and
// right, 700 x 50 strips above and below, and the 700 x 500 scene in the middle.
class GameLikeForm : public Form {
public:
    // Members are built before the constructor body runs, so every control below already exists
    // when design() places it.
    GameLikeForm() { design(); }
    PictureBox picBar1{this, "picBar1"};
    PictureBox picBar2{this, "picBar2"};
    PictureBox picInv{this, "picInv"};
    PictureBox picTxt{this, "picTxt"};
    // The label's parent is picTxt, not the form.
    Label lblText{&picTxt, "lblText"};
    PictureBox picScreen{this, "picScreen"};
    // A child of the scene; BM_PlayFrame moves it and paints it each frame.
    PictureBox picPlayer{&picScreen, "picPlayer"};
    PictureButton btnMenu{&picBar1, "btnMenu"};
    PictureButton btnPauze{&picBar1, "btnPauze"};
    PictureButton btnInvLeft{&picBar1, "btnInvLeft"};

protected:
    void design() override {
        setBorderStyle(BorderStyle::None);
        setStartUpPosition(StartUpPosition::Manual);
        setClientSize(800, 600);
        setBackColor(0);
        // Each rect is x, y, width, height: 50 + 700 + 50 across and 50 + 500 + 50 down the middle
        // column, which adds up to the 800 x 600 client area.
        const std::pair<PictureBox*, qf::Rect> boxes[] = {{&picBar1, {0, 0, 50, 600}},
                                                          {&picBar2, {750, 0, 50, 600}},
                                                          {&picInv, {50, 0, 700, 50}},
                                                          {&picTxt, {50, 550, 700, 50}},
                                                          {&picScreen, {50, 50, 700, 500}}};
        for (auto [p, r] : boxes) {
            p->setBorderStyle(ControlBorder::None);
            p->move(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h));
            p->setBackColor(0x324156);
            p->setAutoRedraw(true);
        }
        picPlayer.setBorderStyle(ControlBorder::None);
        picPlayer.move(300, 200, 110, 265);
        picPlayer.setBackColor(0x203040);
        lblText.move(60, 15, 570, 22);
        lblText.setCaption("Klik op deze knop om het spel te pauzeren");
        lblText.setBackStyle(BackStyle::Transparent);
        lblText.setForeColor(0xC0C0C0);
        lblText.setAlignment(Align::Center);
        // The buttons stack at y = 10, 280 and 550 (550 + 32 = 582, still inside the 600-high
        // bar), with btnInvLeft on top.
        int y = 10;
        for (PictureButton* b : {&btnInvLeft, &btnPauze, &btnMenu}) {
            b->move(9, static_cast<float>(y), 32, 32);
            b->setCaption("II");
            b->setForeColor(0x7A9ACB);
            y += 270;
        }
    }
};

// Member order matters: the harness is built before the form and destroyed after it.
struct Scene {
    UiHarness h{"Bench"};
    GameLikeForm f;
    Picture sprite = makePicture(qf::Surface(110, 265, 0x406080));
    explicit Scene(int depth) {
        // The benchmarks read each presented picture through lastFrame().
        h.backend().setWantsFrames(true);
        // depth is the benchmark's argument: 32, 16 or 8.
        h.app().setDisplayMode(0, depth);
        f.show();
        qf::Surface scene(700, 500);
        // A gradient: red follows x and wraps through the uint8_t cast (x = 300 gives 44), green
        // follows y, and blue stays at 90.
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 700; ++x)
                scene.setPixel(x, y, qf::rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90));
        f.picScreen.paintPicture(makePicture(std::move(scene)), 0, 0);
        // The first present happens in setup, so the timed loops start from a screen that is
        // already up.
        h.app().presentNow();
    }
};

// The whole screen composed afresh and presented.
void BM_FullScreen(benchmark::State& state) {
    Scene sc(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Marks the whole screen as needing to be drawn, so each present composes all of it.
        sc.h.app().invalidateScreen();
        sc.h.app().presentNow();
        benchmark::DoNotOptimize(sc.h.backend().lastFrame().data());
    }
}
BENCHMARK(BM_FullScreen)->Arg(32)->Arg(16)->Arg(8)->Unit(benchmark::kMicrosecond);

// A frame of play: the player sprite moves 4 pixels and is painted anew,
// one object is painted with its mask (AND, then OR) into the scene.
void BM_PlayFrame(benchmark::State& state) {
    Scene sc(static_cast<int>(state.range(0)));
    float x = 100;
    for (auto _ : state) {
        // x runs 100, 104, … 500, 504 and then back to 100, because 500 is not above 500 but 504
        // is.
        x = x > 500 ? 100 : x + 4;
        sc.f.picPlayer.setLeft(x);
        sc.f.picPlayer.paintPicture(sc.sprite, 0, 0);
        // Shrinks the whole 110 x 265 sprite into a 60 x 80 area at (400, 100). The sprite is
        // ANDed first and then ORed (kSrcPaint), so it serves as its own mask.
        sc.f.picScreen.paintPicture(sc.sprite, 400, 100, 60, 80, 0, 0, 110, 265, qf::rop::kSrcAnd);
        sc.f.picScreen.paintPicture(sc.sprite, 400, 100, 60, 80, 0, 0, 110, 265, qf::rop::kSrcPaint);
        sc.h.app().presentNow();
        benchmark::DoNotOptimize(sc.h.backend().lastFrame().data());
    }
}
// Runs at only the 32- and 16-bit depths.
BENCHMARK(BM_PlayFrame)->Arg(32)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
