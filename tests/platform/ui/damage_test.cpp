// The screen is composed again only where something changed; whatever the
// program does, the result must equal a composition from scratch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/test_harness.h"
#include "tests/platform/ui/ui_test_forms.h"

namespace qf::ui {
namespace {

// A form holding two picture boxes, a label, a button, a list, a text box and a combo box;
// picSprite is a child of picScene, so hiding or moving the scene also affects a nested control.
class BusyForm : public fixtures::PlainForm {
public:
    // design() runs in the constructor body, after every member control has been built, so it can
    // position and set all of them.
    BusyForm() : PlainForm(40, 30, 600, 450, 0x404040) { design(); }
    PictureBox picScene{this, "picScene"};
    PictureBox picSprite{&picScene, "picSprite"};
    Label lblInfo{this, "lblInfo"};
    PictureButton btnGo{this, "btnGo"};
    ListBox lstItems{this, "lstItems"};
    TextBox txtName{this, "txtName"};
    ComboBox cmbKind{this, "cmbKind"};

protected:
    void design() override {
        PlainForm::design();
        picScene.setBorderStyle(ControlBorder::None);
        picScene.move(10, 10, 300, 200);
        // With AutoRedraw on, the line and paintPicture steps below go into picScene's persistent
        // image.
        picScene.setAutoRedraw(true);
        picScene.setBackColor(0x203040);
        picSprite.setBorderStyle(ControlBorder::None);
        picSprite.move(20, 20, 40, 60);
        picSprite.setBackColor(0x00FF00);
        lblInfo.move(10, 220, 300, 40);
        lblInfo.setBackStyle(BackStyle::Transparent);
        lblInfo.setForeColor(kWhite);
        btnGo.move(320, 10, 80, 30);
        btnGo.setCaption("Go");
        btnGo.setForeColor(kWhite);
        lstItems.move(320, 50, 150, 100);
        // Twelve entries give setListIndex(5) and setTopIndex(4) items to point at.
        for (int i = 0; i < 12; ++i) lstItems.addItem("entry " + std::to_string(i));
        txtName.move(320, 160, 150, 22);
        cmbKind.move(320, 190, 150, 22);
        for (const char* s : {"one", "two", "three"}) cmbKind.addItem(s);
    }
};

// After each step, composing only the damaged areas must give the same pixels as composing the
// whole screen from scratch.
TEST(DamageTest, IncrementalCompositionMatchesAFreshOne) {
    UiHarness h;
    BusyForm f;
    // The form spans (500,300)-(700,500) and overlaps BusyForm's lower right corner (40..640,
    // 30..480); showing, moving and hiding it damages parts of f.
    fixtures::PlainForm other(500, 300, 200, 200, 0x0000C0);
    f.show();
    h.pump();
    // Mouse positions add the form's origin (40, 30) to control coordinates: for example, 40 +
    // 330, 30 + 170 lands in txtName (320..470, 160..182), so the typed text goes there.
    const std::vector<std::function<void()>> steps = {
        [&] { f.picSprite.move(100, 50); },
        [&] { f.picScene.line(5, 5, 60, 40, 0xFFFFFF, LineStyle::BoxFilled); },
        [&] { f.picScene.paintPicture(makePicture(Surface(30, 30, 0xFF00FF)), 200, 150, 45, 45, 0, 0, 30, 30); },
        [&] { f.lblInfo.setCaption("Een object met een naam"); },
        [&] { f.lblInfo.setForeColor(0x808080); },
        [&] { h.moveMouse(40 + 330, 30 + 20); },  // hover the button
        [&] { h.moveMouse(5, 5); },
        [&] { f.lstItems.setListIndex(5); },
        [&] { f.lstItems.setTopIndex(4); },
        [&] { h.click(40 + 330, 30 + 170); },
        [&] { h.type("abc"); },
        [&] { other.show(); },
        [&] { other.move(300, 100); },
        [&] { f.setFocus(); },
        [&] { other.hide(); },
        [&] { h.click(40 + 360, 30 + 200); },  // open the drop-down list
        [&] { h.pressKey(key::kDown); },
        [&] { h.pressKey(key::kEscape); },
        [&] { f.picSprite.setVisible(false); },
        [&] {  // drawn while hidden: it shows once the box does
            // The line is drawn into the persistent image while the sprite is hidden, so it must
            // reach the screen only at the next setVisible(true).
            f.picSprite.setAutoRedraw(true);
            f.picSprite.line(0, 0, 30, 30, 0xFF0000, LineStyle::BoxFilled);
        },
        [&] { f.picSprite.setVisible(true); },
        [&] { f.picScene.setVisible(false); },
        [&] { f.picSprite.move(120, 60); },  // inside the hidden scene
        [&] { f.picScene.setVisible(true); },
        [&] { f.btnGo.setEnabled(false); },
        [&] { f.print("printed"); },
        [&] { f.picScene.cls(); },
        [&] {  // passing drawing on the sprite, then the persistent image again
            // With AutoRedraw off the box goes to the screen only; switching AutoRedraw back on
            // should bring back the persistent image.
            f.picSprite.setAutoRedraw(false);
            f.picSprite.line(0, 0, 20, 20, 0x00FFFF, LineStyle::BoxFilled);
        },
        [&] { f.picSprite.setAutoRedraw(true); },
        [&] { f.picSprite.setAutoRedraw(false); },
        [&] { f.move(10, 10); },
        [&] { f.unload(); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        // pump() first, so all pending work is done before both compositions are made.
        h.pump();
        const Surface incremental = h.app().composeScreen();
        const Surface fresh = h.app().composeScreenFull();
        EXPECT_TRUE(incremental == fresh) << "after step " << i;
    }
}

// A window that lost its picture (uncovered, resized) is given the whole
// screen again, also where nothing changed.
TEST(DamageTest, AnExposedWindowIsGivenTheWholeScreenAgain) {
    // Keeps only the areas of the latest present call; each call overwrites the earlier list.
    class Recording : public HeadlessBackend {
    public:
        std::vector<Rect> changed;
        void present(const Surface& frame, const std::vector<Rect>& areas) override {
            changed = areas;
            HeadlessBackend::present(frame, areas);
        }
    };
    auto backend = std::make_unique<Recording>();
    Recording& recording = *backend;
    recording.setWantsFrames(true);
    Application app(std::make_unique<VirtualClock>(), std::move(backend));
    BusyForm f;
    f.show();
    app.processPending();
    // Two presents let the first full-screen frame settle before the caption change is measured.
    app.presentNow();
    app.presentNow();
    f.lblInfo.setCaption("Een naam");
    app.presentNow();
    ASSERT_EQ(recording.changed.size(), 1u);
    // The caption change alone must yield a single area narrower than the screen.
    EXPECT_LT(recording.changed[0].w, kScreenWidth);
    InputEvent exposed;
    // Only the type is set; this event stands for a window whose contents were lost.
    exposed.type = InputEvent::Type::Exposed;
    app.postInput(exposed);
    app.processPending();
    app.presentNow();
    // After the expose, the whole screen is sent as one rectangle, even though nothing else
    // changed.
    EXPECT_EQ(recording.changed, (std::vector<Rect>{{0, 0, kScreenWidth, kScreenHeight}}));
}

TEST(DamageTest, WhatIsNotOnTheScreenDamagesNothing) {
    UiHarness h;
    BusyForm f;
    // Both controls are hidden before the first show, so they never reach the screen.
    f.picSprite.setVisible(false);
    f.lblInfo.setVisible(false);
    f.show();
    h.pump();
    h.app().presentNow();
    // The frame count taken here is compared after changes that should all stay invisible.
    const std::int64_t frames = h.app().framesPresented();
    f.picSprite.setAutoRedraw(true);
    f.picSprite.paintPicture(makePicture(Surface(30, 30, 0xFF00FF)), 0, 0);
    f.picSprite.refresh();
    f.lblInfo.setCaption("Niet te zien");
    // A form that is not loaded: none of its controls damage anything.
    BusyForm away;
    away.picScene.line(0, 0, 50, 50, 0xFFFFFF, LineStyle::BoxFilled);
    h.app().presentNow();
    // No frame is presented, because nothing visible was damaged.
    EXPECT_EQ(h.app().framesPresented(), frames);
}

}  // namespace
}  // namespace qf::ui
