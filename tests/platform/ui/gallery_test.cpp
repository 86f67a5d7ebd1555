// Renders every control into PNG files in the build folder
// (gallery/controls.png, gallery/message_box.png) for a person to look at,
// and checks a few things that must hold in any look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/ui/test_harness.h"
#include "platform/ui/ui.h"

namespace qf::ui {
namespace {

std::filesystem::path galleryDir() {
    const char* bin = std::getenv("QF_BINARY_DIR");
    std::filesystem::path dir = bin ? std::filesystem::path(bin) / "gallery" : std::filesystem::temp_directory_path() / "qf-gallery";
    std::filesystem::create_directories(dir);
    return dir;
}

// Builds a FontDesc from a name and a point size; bold is off unless asked for.
FontDesc desc(const char* name, double size, bool bold = false) {
    FontDesc f;
    f.name = name;
    f.size = size;
    f.bold = bold;
    return f;
}

// Members are built in declaration order, so picScene and fraSpeed are declared ahead of the
// controls that take their address as parent.
class GalleryForm : public Form {
public:
    // design() runs in the constructor body, after every member control above has been
    // constructed.
    GalleryForm() { design(); }

    PictureBox picScene{this, "picScene"};
    PictureButton btnMenu{&picScene, "btnMenu"};
    PictureButton btnPauze{&picScene, "btnPauze"};
    PictureButton btnOff{&picScene, "btnOff"};
    PictureButton btnNewGame{&picScene, "btnNewGame"};
    Label lblInfo{&picScene, "lblInfo"};
    Label lblBack{&picScene, "lblBack"};
    Label lblUp{&picScene, "lblUp"};
    Label lblDown{&picScene, "lblDown"};
    Label lblPlain{this, "lblPlain"};
    Label lblRight{this, "lblRight"};
    Shape shpOval{this, "shpOval"};
    Shape shpBox{this, "shpBox"};
    LineControl lneLine{this, "lneLine"};
    ImageControl imgPicture{this, "imgPicture"};
    ListBox lstItems{this, "lstItems"};
    TextBox txtName{this, "txtName"};
    TextBox txtLog{this, "txtLog"};
    ComboBox cmbAction{this, "cmbAction"};
    Frame fraSpeed{this, "fraSpeed"};
    OptionButton optHigh{&fraSpeed, "optHigh"};
    OptionButton optNormal{&fraSpeed, "optNormal"};
    CheckBox chkNoLog{&fraSpeed, "chkNoLog"};
    CheckBox chkDetail{&fraSpeed, "chkDetail"};
    CommandButton cmdOK{this, "cmdOK"};
    CommandButton cmdCancel{this, "cmdCancel"};
    CommandButton cmdDisabled{this, "cmdDisabled"};
    PictureBox picProg{this, "picProg"};

protected:
    void design() override {
        setCaption("Gallery - every control");
        setBorderStyle(BorderStyle::FixedSingle);
        setStartUpPosition(StartUpPosition::Manual);
        move(10, 10);
        setClientSize(770, 560);

        picScene.move(10, 10, 360, 250);
        picScene.setBorderStyle(ControlBorder::None);
        picScene.setBackColor(0x324156);
        picScene.setAutoRedraw(true);
        // The three side buttons get x = 10, 50 and 90, each 32 wide, so they sit 8 pixels apart.
        const std::pair<PictureButton*, const char*> side[] = {{&btnMenu, "g"}, {&btnPauze, "II"}, {&btnOff, "<"}};
        int x = 10;
        for (auto [b, caption] : side) {
            b->move(static_cast<float>(x), 10, 32, 32);
            b->setCaption(caption);
            // The caption is copied into std::string so that the text is compared; comparing the
            // const char* directly would compare addresses.
            b->setFont(std::string(caption) == "g" ? desc("Marlett", 12) : desc("Arial", 18, true));
            b->setForeColor(0x7A9ACB);
            b->setDisabledColor(0x808080);
            x += 40;
        }
        // btnOff is disabled so that the gallery shows a picture button drawn in its disabled
        // colour.
        btnOff.setEnabled(false);
        btnNewGame.move(10, 60, 221, 42);
        btnNewGame.setCaption("Nieuw Spel");
        btnNewGame.setFont(desc("Arial", 12, true));
        btnNewGame.setBackStyle(BackStyle::Opaque);
        btnNewGame.setBackColor(0x8FB4D2);
        lblInfo.move(10, 120, 250, 60);
        // lblBack differs from lblInfo only by a 2-pixel offset right and down and by its black
        // fore colour, so the same text is drawn twice.
        lblBack.move(12, 122, 250, 60);
        for (Label* l : {&lblInfo, &lblBack}) {
            l->setCaption("Welkom bij Quillory Fable !\nMaak je keuze door op een van de knoppen te klikken & meer");
            l->setFont(desc("Arial", 11.25, true));
            l->setAlignment(Align::Center);
            l->setBackStyle(BackStyle::Transparent);
            // With mnemonics off, the "&" in "& meer" should be shown as text rather than taken as
            // an access key; lblPlain keeps the default for contrast.
            l->setUseMnemonic(false);
        }
        lblInfo.setForeColor(kWhite);
        lblBack.setForeColor(0);
        lblUp.move(300, 10, 21, 14);
        lblDown.move(300, 30, 21, 14);
        lblUp.setCaption("5");
        lblDown.setCaption("6");
        for (Label* l : {&lblUp, &lblDown}) {
            l->setFont(desc("Marlett", 9, true));
            l->setForeColor(0x2E3F58);
            l->setBackStyle(BackStyle::Opaque);
            l->setBackColor(0xA0B0CF);
            l->setAlignment(Align::Center);
        }

        lblPlain.move(380, 10, 180, 40);
        lblPlain.setCaption("A plain label with &access key that wraps.");
        lblRight.move(570, 10, 190, 20);
        lblRight.setCaption("Right aligned");
        lblRight.setAlignment(Align::Right);
        lblRight.setBorder(true);

        shpOval.move(380, 60, 80, 50);
        shpOval.setShape(ShapeKind::Oval);
        shpOval.setFillStyle(0);
        shpOval.setFillColor(0x00C0FF);
        shpBox.move(470, 60, 80, 50);
        shpBox.setBorderColor(0);
        shpBox.setBorderWidth(2);
        lneLine.setPoints(560, 60, 650, 110);
        lneLine.setBorderWidth(2);
        lneLine.setBorderColor(0x5A7AA9);
        // Gradient picture: red is px * 4 (0 to 252 at px = 63) and green is y * 5 (0 to 235 at y
        // = 47). Both stay under 256, so the uint8_t casts never wrap.
        Surface pic(64, 48);
        for (int y = 0; y < 48; ++y)
            for (int px = 0; px < 64; ++px)
                pic.setPixel(px, y, rgb(static_cast<std::uint8_t>(px * 4), static_cast<std::uint8_t>(y * 5), 160));
        imgPicture.move(660, 60, 100, 50);
        // Stretch draws the 64x48 picture over the 100x50 control instead of at its own size.
        imgPicture.setStretch(true);
        imgPicture.setPicture(makePicture(std::move(pic)));

        lstItems.move(380, 120, 180, 110);
        // The list is sorted and the words alternate between capital and small initials, so the
        // picture shows how the sort treats case.
        lstItems.setSorted(true);
        for (const char* s : {"Zebra", "appel", "Banaan", "citroen", "Druif", "eend", "Fiets", "gans", "Huis", "ijs"})
            lstItems.addItem(s);
        lstItems.setFont(desc("Arial", 9.75, true));
        lstItems.setBackColor(0xB5C2D9);
        lstItems.setForeColor(0x222D3C);

        txtName.move(570, 120, 190, 22);
        txtName.setText("Mijn spel");
        txtLog.move(570, 150, 190, 80);
        txtLog.setMultiLine(true);
        txtLog.setVerticalScrollBar(true);
        txtLog.setLocked(true);
        txtLog.setFont(desc("Terminal", 9));
        // Six \r\n-separated lines in an 80-pixel box with a vertical scroll bar show a locked
        // multi-line box with more text than fits.
        txtLog.setText("Quillory Fable Engine\r\n--------------------\r\nStarted at Saturday 1-1-2000\r\nLine four\r\nLine five\r\nLine six");

        cmbAction.move(10, 270, 250, 22);
        for (const char* s : {"Activate Object #ID", "View ViewFile #File", "Add Object #ID to Inventory"}) cmbAction.addItem(s);

        fraSpeed.move(10, 305, 250, 130);
        fraSpeed.setCaption("Snelheid");
        optHigh.move(20, 25, 150, 18);
        optHigh.setCaption("Snel");
        optNormal.move(20, 48, 150, 18);
        optNormal.setCaption("Normaal");
        chkNoLog.move(20, 75, 200, 18);
        chkNoLog.setCaption("Geen Log bestand maken");
        chkDetail.move(20, 98, 200, 18);
        chkDetail.setCaption("Log bestand in details");

        cmdOK.move(280, 270, 100, 24);
        cmdOK.setCaption("OK");
        cmdOK.setDefault(true);
        cmdCancel.move(280, 300, 100, 24);
        cmdCancel.setCaption("&Annuleren");
        cmdDisabled.move(280, 330, 100, 24);
        cmdDisabled.setCaption("Disabled");
        cmdDisabled.setEnabled(false);

        picProg.move(280, 370, 300, 20);
        picProg.setBackColor(0x121B27);
        picProg.setAutoRedraw(true);
    }
};

// Puts the controls into non-default states after show(), draws on two picture boxes, and saves
// the screen. It then opens the combo box, checks that the screen changed, and picks an entry.
TEST(GalleryTest, EveryControlDrawn) {
    UiHarness h("Gallery");
    GalleryForm f;
    f.show();
    // States are set after show() so the screenshot shows them as a user would set them.
    f.cmbAction.setListIndex(1);
    f.optNormal.setValue(true);
    f.chkNoLog.setValue(1);
    // The check boxes get values 1 and 2, so two different check states are drawn side by side.
    f.chkDetail.setValue(2);
    f.lstItems.setListIndex(2);
    f.txtName.setFocus();
    // Start 4 puts the caret right after "Mijn" in "Mijn spel".
    f.txtName.setSelStart(4);
    // Drawing methods on the scene: a printed line and a masked sprite.
    f.picScene.setForeColor(0xFFFF00);
    // The print position is in picScene's own coordinates, near its 250-pixel bottom.
    f.picScene.setCurrentX(10);
    f.picScene.setCurrentY(200);
    f.picScene.print("Printed on the scene");
    Surface steps(300, 20, 0x4879BB);
    // With the width scaled to 10 units, the 6-unit-wide paint below covers six tenths of the
    // 300-pixel bar.
    f.picProg.setScaleWidth(10);
    f.picProg.paintPicture(makePicture(std::move(steps)), 0, 0, 6, f.picProg.scaleHeight(), 0, 0, 6,
                           f.picProg.scaleHeight());
    // The sums are the form's 10, the 3 (and in y the further 18) that they add ahead of client
    // coordinates, picScene's 10, the button's 10, and 15 into the 32-pixel button: screen point
    // (48, 66).
    h.moveMouse(10 + 3 + 10 + 10 + 15, 10 + 3 + 18 + 10 + 10 + 15);  // hover the first side button
    h.pump();
    // The screen without the open list is kept so the open state can be compared against it.
    const Surface plain = h.screen();
    h.saveScreen(galleryDir() / "controls.png");

    // The drop-down list open, over everything.
    h.click(10 + 3 + 250, 10 + 3 + 18 + 270 + 11);
    ASSERT_TRUE(f.cmbAction.droppedDown());
    h.saveScreen(galleryDir() / "combo_open.png");
    EXPECT_NE(h.screen(), plain);
    // Client y 297 is 5 pixels below the combo box's bottom edge at 292, inside the list's first
    // row.
    h.click(10 + 3 + 30, 10 + 3 + 18 + 270 + 22 + 5);  // the first entry
    EXPECT_FALSE(f.cmbAction.droppedDown());
    // The pick replaces index 1, set before the screenshot, with 0.
    EXPECT_EQ(f.cmbAction.listIndex(), 0);
}

TEST(GalleryTest, MessageBoxes) {
    UiHarness h("Gallery");
    // With auto-answer off, each box is really shown and waits. The callbacks scheduled with
    // after() run while msgBox() blocks, save the screen and close the box with a key.
    h.setAutoAnswer(false);
    int answer = 0;
    h.after(10, [&] {
        h.saveScreen(galleryDir() / "message_box.png");
        h.postKey(key::kReturn);  // the default button: Yes
    });
    // Style 20 gives Yes and No with Yes as default, as the table in MessageBoxTest lists, so
    // Return answers Yes.
    answer = msgBox("Error while saving\n\nError Code:\t\t61\nSource:   \t\tproQuillory:SaveGameStatus\n\nDo you want to try saving again?",
                    20, "Error");
    EXPECT_EQ(answer, kAnswerYes);
    h.after(10, [&] {
        h.saveScreen(galleryDir() / "message_box_info.png");
        h.postKey(key::kEscape);  // OK-only boxes close with Esc too
    });
    // Style 64 has only an OK button, so Escape must still give kAnswerOk.
    EXPECT_EQ(msgBox("Nu zal DirectDraw getest worden.", 64, "DirectDraw Test"), kAnswerOk);
    // The harness records both boxes in the order they were shown.
    ASSERT_EQ(h.messageBoxes().size(), 2u);
    EXPECT_EQ(h.messageBoxes()[0].style, 20);
    EXPECT_EQ(h.messageBoxes()[0].title, "Error");
}

}  // namespace
}  // namespace qf::ui
