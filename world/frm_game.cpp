/*
 * Builds and runs the game window. The constructor first points every control event at its
 * handler, then lays out the controls in pixels inside an 800 x 600 client area. Form_Load takes
 * the slot tiles and bar pictures from the graphics package, shows the debug buttons with "-DEBUG"
 * and sets the tick rate. The menu and pause buttons follow one sequence: pauseForModal, then
 * dimScene, then a modal window, then restoreSceneAfterModal. dimScene and restoreSceneAfterModal
 * share ScreenReloaded and the scene copy kept in picObjMask.
 */
#include "world/frm_game.h"

#include "core/command_line.h"
#include "core/folders.h"
#include "core/game_timers.h"
#include "core/media_package.h"
#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "world/debug_services.h"
#include "world/effects_speech.h"
#include "world/menu_services.h"
#include "world/world_state.h"

namespace qf {

// The one game window; the header declares it extern for the other files that hold its handlers.
FrmGame frmGame;

namespace {

constexpr ui::Color kBarColor = gameColor(86, 65, 50);
constexpr ui::Color kInfoGrey = gameColor(192, 192, 192);
constexpr ui::Color kWorkPictureGrey = gameColor(224, 224, 224);
// The scene's size, used by picScreen and the dimming picture: 50 + 700 + 50 = 800 wide between
// the side bars, and 50 + 500 + 50 = 600 high between the inventory bar and the info line.
constexpr int kSceneWidth = 700;
constexpr int kSceneHeight = 500;

// A picture of the game's shared graphics package (a loose file beside it
// wins), as the window's load takes them.
ui::Picture gamePicture(const std::string& name) {
    return ExtractPicture(AppDir + "DATA\\GRAPHICS.GRP", AppDir + "DATA\\GRAPHICS.DAT", name, false);
}

// The dimming picture of the menu and pause buttons: 700 x 500 pixels of
// black and white alternating like a chessboard of one-pixel squares.
// ANDed over the scene it blacks out every other pixel.
const ui::Picture& dimmingPicture() {
    // Built once, on first use, and then shared by imgMask and dimScene.
    static const ui::Picture picture = [] {
        // The surface starts all white; the loop blacks out half its pixels.
        Surface s(kSceneWidth, kSceneHeight, 0xFFFFFF);
        for (int y = 0; y < kSceneHeight; ++y) {
            Pixel* row = s.row(y);
            // The start alternates with the row: row 0 blacks out x = 0, 2, 4, … and row 1 blacks
            // out x = 1, 3, 5, …, which gives the checkerboard.
            for (int x = y % 2; x < kSceneWidth; x += 2) row[x] = 0x000000;
        }
        return ui::makePicture(std::move(s));
    }();
    return picture;
}

// A hidden work picture of the scene: no border, pixel scale, persistent.
void designWorkPicture(ui::PictureBox& box, ui::Color back, bool sizesToPicture) {
    box.setVisible(false);
    box.setBorderStyle(ui::ControlBorder::None);
    box.setBackColor(back);
    box.setAutoRedraw(true);
    box.setAutoSize(sizesToPicture);
}

void designPanel(ui::PictureBox& box, float left, float top, float width, float height, ui::Color back) {
    box.move(left, top, width, height);
    box.setBorderStyle(ui::ControlBorder::None);
    box.setBackColor(back);
}

}  // namespace

int mainTickInterval() {
    int interval = 18;
    if (HasSwitch("-LOWRATE")) interval = 60;
    if (HasSwitch("-HIGHRATE")) interval = 2;
    return interval;
}

// The handlers are attached before design sets any property.
FrmGame::FrmGame() : ui::Form("frmGame") {
    wire();
    design();
}

// Each lambda captures this and forwards to the member handler of the same name.
void FrmGame::wire() {
    Load = [this] { Form_Load(); };
    Resize = [this] { Form_Resize(); };
    QueryUnload = [this](int& Cancel, int UnloadMode) { Form_QueryUnload(Cancel, UnloadMode); };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    KeyUp = [this](int& KeyCode, int Shift) { Form_KeyUp(KeyCode, Shift); };

    btnMenu.Click = [this] { btnMenu_Click(); };
    btnPauze.Click = [this] { btnPauze_Click(); };
    btnRecord.Click = [this] { btnRecord_Click(); };
    btnAction.Click = [this] { btnAction_Click(); };
    btnAddInv.Click = [this] { btnAddInv_Click(); };
    btnData.Click = [this] { btnData_Click(); };
    btnObjects.Click = [this] { btnObjects_Click(); };
    // All ten side buttons share one hover lambda, which captures the button so that its own Tag
    // reaches the info line.
    for (GameButton* b : {&btnInvLeft, &btnInvRight, &btnDeselect, &btnObjects, &btnData, &btnAddInv, &btnAction,
                          &btnRecord, &btnPauze, &btnMenu}) {
        b->Hover = [this, b](int, int, float, float) { sideButtonHover(*b); };
    }
    // These panels clear the info line on a move; picTxt and lblText below only set the cursor, so
    // a text shown there stays.
    for (ui::PictureBox* p : {&picBar1, &picBar2, &picInv, &picItems, &picScroll}) {
        p->MouseMove = [this](int, int, float, float) { panelMouseMove(); };
    }
    picTxt.MouseMove = [this](int, int, float, float) { infoLineMouseMove(); };
    lblText.MouseMove = [this](int, int, float, float) { infoLineMouseMove(); };

    tmrMSecs.Timer = [this] { tmrMSecs_Timer(); };
    tmrRandomizer.Timer = [this] { tmrRandomizer_Timer(); };
    tmrWait.Timer = [this] { tmrWait_Timer(); };
    tmrShowControls.Timer = [this] { tmrShowControls_Timer(); };
    tmrSpeech.Timer = [this] { tmrSpeech_Timer(); };

    picScreen.MouseDown = [this](int b, int s, float x, float y) { picScreen_MouseDown(b, s, x, y); };
    picScreen.MouseMove = [this](int b, int s, float x, float y) { picScreen_MouseMove(b, s, x, y); };
    picPlayer.MouseDown = [this](int b, int s, float x, float y) { picPlayer_MouseDown(b, s, x, y); };
    picPlayer.MouseMove = [this](int b, int s, float x, float y) { picPlayer_MouseMove(b, s, x, y); };

    picList.MouseDown = [this](int b, int s, float x, float y) { picList_MouseDown(b, s, x, y); };
    picList.MouseMove = [this](int b, int s, float x, float y) { picList_MouseMove(b, s, x, y); };
    picInv.MouseDown = [this](int b, int s, float x, float y) { picInv_MouseDown(b, s, x, y); };
    btnDeselect.Click = [this] { btnDeselect_Click(); };
    btnInvLeft.Click = [this] { btnInvLeft_Click(); };
    btnInvRight.Click = [this] { btnInvRight_Click(); };

    lstItems.Click = [this] { lstItems_Click(); };
    lstItems.GotFocus = [this] { lstItems_GotFocus(); };
    lstItems.MouseDown = [this](int b, int s, float x, float y) { lstItems_MouseDown(b, s, x, y); };
    lstItems.MouseMove = [this](int b, int s, float x, float y) { lstItems_MouseMove(b, s, x, y); };
    lblUp.MouseDown = [this](int b, int s, float x, float y) { lblUp_MouseDown(b, s, x, y); };
    lblUp.MouseMove = [this](int b, int s, float x, float y) { lblUp_MouseMove(b, s, x, y); };
    lblUp.MouseUp = [this](int b, int s, float x, float y) { lblUp_MouseUp(b, s, x, y); };
    lblDown.MouseDown = [this](int b, int s, float x, float y) { lblDown_MouseDown(b, s, x, y); };
    lblDown.MouseMove = [this](int b, int s, float x, float y) { lblDown_MouseMove(b, s, x, y); };
    lblDown.MouseUp = [this](int b, int s, float x, float y) { lblDown_MouseUp(b, s, x, y); };
}

void FrmGame::design() {
    setBorderStyle(ui::BorderStyle::None);
    setControlBox(false);
    setCaption("");
    setBackColor(ui::kBlack);
    setStartUpPosition(ui::StartUpPosition::CenterScreen);
    setClientSize(800, 600);
    setFont({"Arial", 8.25, false});
    setKeyPreview(true);
    // Recording starts off, which matches the caption "n" given to btnRecord.
    RecordFrames = 0;

    // The choice box.
    designPanel(picItems, 50, 420, 275, 180, gameColor(207, 180, 160));
    picItems.setVisible(false);
    designPanel(picItms, 12, 12, 250, 155, gameColor(225, 208, 198));
    // Left 229 plus width 21 puts picScroll's right edge at picItms's width of 250.
    picScroll.move(229, 0, 21, 155);
    picScroll.setBackColor(gameColor(207, 176, 160));
    lneLine.setPoints(9, 11, 9, 142);
    lneLine.setBorderWidth(2);
    lneLine.setBorderColor(gameColor(169, 122, 90));
    for (ui::Label* arrow : {&lblUp, &lblDown}) {
        arrow->setFont({"Marlett", 9, true});
        arrow->setForeColor(gameColor(88, 63, 46));
        arrow->setAlignment(ui::Align::Center);
        arrow->setBackStyle(ui::BackStyle::Transparent);
    }
    lblUp.move(0, 0, 21, 14);
    lblUp.setCaption("5");
    // Top 141 plus height 14 ends lblDown at 155, the height of picScroll.
    lblDown.move(0, 141, 21, 14);
    lblDown.setCaption("6");
    lstItems.move(0, 0, 250, 155);
    lstItems.setBackColor(gameColor(227, 209, 198));
    lstItems.setForeColor(gameColor(65, 45, 31));
    lstItems.setFont({"Arial", 9.75, true});

    // The inventory bar.
    designPanel(picInv, 50, 0, 700, 50, ui::kBlack);
    // The row of slots starts 50 wide and hidden; the inventory code sets its width and shows it
    // once there is an entry.
    designPanel(picList, 0, 0, 50, 50, ui::kBlack);
    picList.setVisible(false);
    picList.setAutoRedraw(true);

    // The side bars and their buttons.
    designPanel(picBar2, 750, 0, 50, 600, kBarColor);
    designPanel(picBar1, 0, 0, 50, 600, kBarColor);
    btnInvRight.designSideButton(10, 10, ">", {"Arial", 21.75, true}, "Naar rechts op de inventory");
    btnInvLeft.designSideButton(9, 10, "<", {"Arial", 21.75, true}, "Naar links op de inventory");
    btnDeselect.designSideButton(9, 50, "r", {"Marlett", 18, true},
                                 "Klik op deze knop om alle items te deselecteren");
    btnObjects.designSideButton(9, 316, "a", {"Marlett", 26.25, false},
                                "Klik op deze knop om collecties te bekijken");
    btnData.designSideButton(9, 356, "123", {"Arial", 11.25, true},
                             "Klik op deze knop om de waardes van enkele variabelen te krijgen");
    btnAddInv.designSideButton(9, 396, "v", {"Marlett", 18, true},
                               "Klik op deze knop om een object aan de inventory toe te voegen.");
    btnAction.designSideButton(9, 436, "1", {"Marlett", 18, true},
                               "Klik op deze knop om acties uit te voeren zoals objecten dat doen.");
    btnRecord.designSideButton(9, 477, "n", {"Marlett", 14.25, true},
                               "Klik op deze knop om een Frames opname te schakelen");
    btnPauze.designSideButton(9, 518, "II", {"Arial", 18, true}, "Klik op deze knop om het spel te pauzeren");
    btnMenu.designSideButton(9, 558, "g", {"Marlett", 12, false}, "Klik op deze knop voor het Spelmenu");
    // These three stay disabled until the inventory code enables them for a drawn row.
    for (GameButton* b : {&btnInvRight, &btnInvLeft, &btnDeselect}) b->setEnabled(false);
    // The five debug buttons start hidden; Form_Load shows them with "-DEBUG". btnPauze and
    // btnMenu are always visible.
    for (GameButton* b : {&btnObjects, &btnData, &btnAddInv, &btnAction, &btnRecord}) b->setVisible(false);
    fleFiles.move(5, 102, 37, 174);
    fleFiles.setVisible(false);

    // The info line.
    designPanel(picTxt, 50, 550, 700, 50, ui::kBlack);
    picTxt.setAutoRedraw(true);
    picTxt.setFont({"Arial", 9.75, true});
    lblText.move(60, 15, 570, 22);
    lblText.setCaption("Object Name");
    lblText.setForeColor(kInfoGrey);
    lblText.setAlignment(ui::Align::Center);
    lblText.setBackStyle(ui::BackStyle::Transparent);
    lblText.setFont({"Arial", 11.25, true});
    lblText.setUseMnemonic(false);

    // The scene and its hidden work pictures.
    designPanel(picScreen, 50, 50, kSceneWidth, kSceneHeight, gameColor(64, 64, 64));
    picScreen.setAutoRedraw(true);
    designWorkPicture(picInvMask, kWorkPictureGrey, true);
    designWorkPicture(picAniLoad, kWorkPictureGrey, true);
    lstSort.setVisible(false);
    lstSort.setSorted(true);
    designWorkPicture(picSaveShot, ui::kWhite, false);
    picSaveShot.move(0, 0, 210, 150);
    designWorkPicture(picAniCreate, ui::kWhite, false);
    picAniCreate.move(0, 0, 110, 265);
    designWorkPicture(picObjMask, ui::kWhite, true);
    designWorkPicture(picObjPic, ui::kWhite, true);
    // The same 110 x 265 size as picAniCreate.
    picPlayer.move(519, 201, 110, 265);
    picPlayer.setVisible(false);
    picPlayer.setBorderStyle(ui::ControlBorder::None);
    picPlayer.setBackColor(ui::kBlack);
    picPlayer.setAutoSize(true);
    imgMask.setVisible(false);
    imgMask.setStretch(true);
    // The stretched dimming picture, kept hidden.
    imgMask.setPicture(dimmingPicture());

    // The timers, all stopped.
    tmrWait.setEnabled(false);
    tmrWait.setInterval(30000);
    tmrShowControls.setEnabled(false);
    tmrShowControls.setInterval(10000);
    tmrSpeech.setEnabled(false);
    tmrSpeech.setInterval(1);
    tmrMSecs.setEnabled(false);
    // Form_Load replaces this interval with mainTickInterval().
    tmrMSecs.setInterval(60);
    tmrRandomizer.setEnabled(false);
    tmrRandomizer.setInterval(1000);
}

void FrmGame::Form_Load() {
    // The two inventory-slot tiles: the halves of a strip of two.
    picObjPic.setAutoSize(false);
    picObjPic.move(picObjPic.left(), picObjPic.top(), 50, 50);
    picObjPic.cls();
    picObjPic.setPicture(gamePicture("INVNTRY.BMP"));
    InvSlotTile = picObjPic.image();
    picObjPic.cls();
    // Source x 50 to 100 of the strip is painted at (0, 0), so the right half becomes the selected
    // tile.
    picObjPic.paintPicture(picObjPic.picture(), 0, 0, 50, 50, 50, 0, 50, 50);
    InvSlotSelectedTile = picObjPic.image();
    // The picture is dropped and AutoSize restored, so picObjPic again sizes itself to whatever it
    // is given next.
    picObjPic.setPicture(nullptr);
    picObjPic.setAutoSize(true);

    picItems.setPicture(gamePicture("ITEMSBOX.BMP"));
    picBar1.setPicture(gamePicture("SIDEBARS.BMP"));
    picBar2.setPicture(gamePicture("SIDEBARS.BMP"));

    if (HasSwitch("-DEBUG")) {
        for (GameButton* b : {&btnObjects, &btnAddInv, &btnAction, &btnData, &btnRecord}) b->setVisible(true);
    }
    tmrMSecs.setInterval(mainTickInterval());
}

void FrmGame::Form_Resize() {
    // Focus returns to the window after the log window opens, so KeyPreview keys keep reaching
    // Form_KeyDown.
    if (HasSwitch("-DEBUG")) showLogWindow(*this);
    setFocus();
}

// Unloading is never cancelled; only the show-controls timer is stopped.
void FrmGame::Form_QueryUnload(int&, int) { tmrShowControls.setEnabled(false); }

void FrmGame::Form_KeyDown(int& KeyCode, int Shift) {
    // Escape works as the menu button only while both the left bar and btnMenu are enabled.
    if (KeyCode == ui::key::kEscape && picBar1.enabled() && btnMenu.enabled()) btnMenu_Click();
    // The timer runs while the Shift state is exactly the Shift mask and stops on a key-up with
    // that state.
    if (Shift == ui::kShiftMask) tmrShowControls.setEnabled(true);
}

void FrmGame::Form_KeyUp(int&, int Shift) {
    if (Shift == ui::kShiftMask) tmrShowControls.setEnabled(false);
}

void FrmGame::pauseForModal(const char* sample) {
    LoadPackedSound(sample, 32760, 0, 3, -1, false, true, false);
    SetMouseCursor(2);
    // Recording is switched off and its caption reset, so no frames are saved while the modal
    // window is open.
    RecordFrames = 0;
    btnRecord.setCaption("n");
    PauseGameTimers();
    // After PauseGameTimers, tmrRandomizer is set again from SavedRandomizerEnabled, so the random
    // events can keep running.
    tmrRandomizer.setEnabled(SavedRandomizerEnabled != 0);
}

void FrmGame::restoreSceneAfterModal() {
    // ScreenReloaded is still 0 from dimScene when no level drew a new scene meanwhile; the
    // undimmed copy in picObjMask is then painted back.
    if (ScreenReloaded == 0) picScreen.paintPicture(picObjMask.picture(), 0, 0);
    if (InViewScreen == 0) picPlayer.setVisible(true);
}

void FrmGame::btnMenu_Click() {
    pauseForModal("MENU.WAV");
    dimScene();
    SetMouseCursor(1);
    gameMenuWindow().show(ui::ShowMode::Modal, this);
    // Leaving the game from the menu unloads the window without restoring the scene.
    if (GameRunning == 0) {
        unload();
        return;
    }
    restoreSceneAfterModal();
    SetMouseCursor(2);
    SetMouseCursor(1);
}

void FrmGame::btnPauze_Click() {
    pauseForModal("BUTTON5.WAV");
    // Pending window events run before the scene is captured and dimmed.
    ui::doEvents();
    dimScene();
    SetMouseCursor(1);
    pauseWindow().show(ui::ShowMode::Modal, this);
    restoreSceneAfterModal();
    // The game timers resume only after the pause window has closed.
    ResumeGameTimers();
}

void FrmGame::dimScene() {
    // Cleared here so that restoreSceneAfterModal can tell whether the scene was redrawn.
    ScreenReloaded = 0;
    lblText.setCaption("");
    InfoBrightness = 0;
    // The copy is taken before the player is painted in, so the restore shows the scene alone and
    // the sprite is made visible again separately.
    picObjMask.setPicture(picScreen.image());
    if (InViewScreen == 0) {
        const ui::Picture player = picPlayer.image();
        // The player is painted into the scene so the dimmed picture includes the player, because
        // the sprite control is hidden below.
        picScreen.paintPicture(player, picPlayer.left(), picPlayer.top());
    }
    const ui::Picture& dim = dimmingPicture();
    const auto w = static_cast<float>(dim->width());
    const auto h = static_cast<float>(dim->height());
    // ANDed over the scene, white source pixels keep it and black ones zero it, across the
    // picture's 700 x 500 pixels.
    picScreen.paintPicture(dim, 0, 0, w, h, 0, 0, w, h, rop::kSrcAnd);
    picPlayer.setVisible(false);
}

void FrmGame::btnRecord_Click() {
    // Bitwise not flips between 0 and -1: ~0 is -1 and ~(-1) is 0.
    RecordFrames = static_cast<std::int16_t>(~RecordFrames);
    btnRecord.setCaption(RecordFrames != 0 ? "r" : "n");
}

// Each debug window is shown with the game window as its owner.
void FrmGame::btnAction_Click() { showActionWindow(*this); }
void FrmGame::btnAddInv_Click() { showAddInventoryWindow(*this); }
void FrmGame::btnData_Click() { showValueWindow(*this); }
void FrmGame::btnObjects_Click() { showCollectionsWindow(*this); }

void FrmGame::sideButtonHover(const GameButton& button) {
    SetMouseCursor(1);
    // The text is set only when it differs, so moving over the same button does not set it again.
    if (button.tag() != lblText.caption()) SetInfoText(button.tag());
}

void FrmGame::panelMouseMove() {
    // Cleared only when it holds text.
    if (!lblText.caption().empty()) SetInfoText("");
    SetMouseCursor(1);
}

void FrmGame::infoLineMouseMove() { SetMouseCursor(1); }

}  // namespace qf
