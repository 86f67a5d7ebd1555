/*
 * Plays a picture strip, one text at a time. The window's first Resize after a load resets
 * PageIndex and TextIndex and calls ShowNextHeader. After that, tmrSpeech or a click on the
 * subtitle calls it again. ShowNextHeader moves to the next text or page, swaps the music through
 * changeMusic and crossFade, puts the subtitle up and starts the voice with its timer. After the
 * last page it unloads the window. CurrentMusic and MusicChannel carry the music state between
 * texts, and started_ keeps a later resize from restarting the strip.
 */
#include "menus/frm_strip.h"

#include <algorithm>

#include "core/display_mode.h"
#include "core/error_report.h"
#include "core/frm_back.h"
#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "level/menu_services.h"
#include "world/menu_services.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/reading_context.h"
#include "platform/ui/application.h"
#include "platform/ui/display.h"
#include "platform/ui/input.h"

namespace qf {

FrmStrip frmStrip;

ui::Form& stripWindow() { return frmStrip; }

namespace {

// The cross-fade: the old channel from -1200 down in steps of 60 while the
// new one rises from -2800, 50 ms a step, 27 steps.
constexpr std::int32_t kFadeStart = -1200;
constexpr std::int32_t kFadeStep = -60;
constexpr std::int32_t kFadeEnd = -2800;
// kFadeSum minus the old channel's level gives the new channel's level. At -1200 the new channel
// is at -2800, and at the last step, -2760, it is at -1240.
constexpr std::int32_t kFadeSum = -4000;
constexpr std::int64_t kFadeStepMs = 50;

// The longest a text may stay up: the longest interval the classic timer
// takes. A voice length beyond it (or below 0) is brought into range.
constexpr std::int64_t kLongestTextMs = 65535;

// The pages of CurrentStrip that are played: never more than the table has.
int playedPages() { return std::min<int>(CurrentStripCount, kStripPageSlots); }

// The texts of a page that are played: 0 to 30, whatever the page says.
int textsOf(int page) {
    // With 3 played pages, page 3 or page -1 has no texts, which ShowNextHeader takes as the end
    // of the page.
    if (page < 0 || page >= playedPages()) return 0;
    // A Texts of 45 gives 30 and one of -2 gives 0, so the text count never runs past the table's
    // slots.
    return std::clamp<std::int32_t>(CurrentStrip[static_cast<std::size_t>(page)].Texts, 0, kStripTextSlots);
}

// A sample name as the strip stores it, as it is compared and looked up:
// cut of its fill, trimmed and upper-cased.
std::string sampleKey(const std::string& stored) { return ansiUpperCase(TrimBlanks(TrimFixedString(stored))); }

}  // namespace

FrmStrip::FrmStrip() : ui::Form("frmStrip") {
    Load = [this] { Form_Load(); };
    Resize = [this] { Form_Resize(); };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    MouseMove = [this](int Button, int Shift, float X, float Y) { Form_MouseMove(Button, Shift, X, Y); };
    lblText.Click = [this] { lblText_Click(); };
    tmrSpeech.Timer = [this] { tmrSpeech_Timer(); };
    tmrMoveCursor.Timer = [this] { tmrMoveCursor_Timer(); };
    design();
}

void FrmStrip::design() {
    setBorderStyle(ui::BorderStyle::None);
    setControlBox(false);
    setBackColor(ui::kBlack);
    setStartUpPosition(ui::StartUpPosition::CenterScreen);
    setClientSize(ui::kScreenWidth, ui::kScreenHeight);
    // KeyPreview lets Form_KeyDown see Esc.
    setKeyPreview(true);
    setFont({"Arial", 8.25, false});

    // tmrSpeech stays off until startVoice gives it a text's time.
    tmrSpeech.setEnabled(false);
    tmrSpeech.setInterval(1);
    tmrMoveCursor.setEnabled(false);
    tmrMoveCursor.setInterval(325);

    lblText.move(17, 557, 763, 20);
    lblText.setForeColor(ui::kWhite);
    // The shadow label starts one pixel right of and below the text; showSubtitle later moves it
    // two pixels off.
    lblBackText.move(18, 558, 763, 20);
    lblBackText.setForeColor(ui::kBlack);
    for (ui::Label* label : {&lblText, &lblBackText}) {
        label->setBackStyle(ui::BackStyle::Transparent);
        label->setAlignment(ui::Align::Center);
        label->setFont({"Arial", 12, true});
        label->setUseMnemonic(false);
        label->setWordWrap(true);
        label->setCaption("");
    }
}

// Clearing the flag on each load is what lets the next load's first Resize start a new strip.
void FrmStrip::Form_Load() { started_ = false; }

void FrmStrip::Form_Resize() {
    // Only the first resize of a load starts the strip.
    if (started_) return;
    started_ = true;
    frmBack.setEnabled(false);
    SetMouseCursor(0);
    tmrMoveCursor.setEnabled(true);
    PageIndex = 0;
    // Starting at -1 makes the first ShowNextHeader raise TextIndex to text 0 of page 0.
    TextIndex = -1;
    // Cleared so that any music the first text names counts as a change and starts without a fade.
    CurrentMusic.clear();
    // With no pages, textsOf(0) is 0, so ShowNextHeader moves to page 1, finds 1 + 1 > 0 and
    // closes the window at once.
    if (playedPages() > 0) setPicture(CurrentStrip[0].StripPicture.picture());
    ShowNextHeader();
}

void FrmStrip::ShowNextHeader() {
    SetMouseCursor(2);
    ++TextIndex;
    // On a page with 3 texts, TextIndex runs 0, 1, 2. The fourth call finds 3 >= 3 and moves to
    // text 0 of the next page.
    if (TextIndex >= textsOf(PageIndex)) {
        ++PageIndex;
        TextIndex = 0;
        if (PageIndex + 1 > playedPages()) {
            SetMouseCursor(1);
            tmrMoveCursor.setEnabled(false);
            // Returns at once, because PageIndex now names no played page.
            close();
            return;
        }
        setPicture(CurrentStrip[static_cast<std::size_t>(PageIndex)].StripPicture.picture());
    }
    // The text is played from its page's record.
    const ReadingFile where(CurrentStrip[static_cast<std::size_t>(PageIndex)].origin);
    // The music, subtitle and voice are set up and the window refreshed before the fade. The new
    // page and text are therefore on screen while crossFade blocks for 27 × 50 = 1350 ms.
    const bool fade = changeMusic();
    showSubtitle();
    startVoice();
    SetMouseCursor(0);
    refresh();
    if (fade) crossFade();
}

bool FrmStrip::changeMusic() {
    const StripFrame& page = CurrentStrip[static_cast<std::size_t>(PageIndex)];
    const std::string music = sampleKey(page.TalkMusic[static_cast<std::size_t>(TextIndex)]);
    // Names are compared as sampleKey gives them, so "town.wav " and "TOWN.WAV" are the same music
    // and nothing restarts.
    if (music == CurrentMusic) return false;
    const std::string old = CurrentMusic;
    CurrentMusic = music;
    // An empty name stops both music channels without any fade.
    if (CurrentMusic.empty()) {
        StopSoundChannel(0);
        StopSoundChannel(1);
        return false;
    }
    // New music goes to the channel not in use: with MusicChannel 0 it loads on 1, and the next
    // change loads on 0 again.
    const std::int32_t channel = MusicChannel == 0 ? 1 : 0;
    {
        const ReadingField field("TalkMusic", TextIndex);
        LoadPackedSound(CurrentMusic, kFadeStart, 0, channel, -1, true, true, false);
    }
    ModifyDirectSound(channel, -3900, kKeepPan, kKeepFrequency);
    MusicChannel = static_cast<std::uint8_t>(channel);
    // With old music playing, the caller cross-fades. With none, the new channel goes straight to
    // the fade's start level and the other channel is stopped.
    if (!old.empty()) return true;
    ModifyDirectSound(channel, kFadeStart, kKeepPan, kKeepFrequency);
    StopSoundChannel(channel == 0 ? 1 : 0);
    return false;
}

void FrmStrip::showSubtitle() {
    const StripFrame& page = CurrentStrip[static_cast<std::size_t>(PageIndex)];
    const auto text = static_cast<std::size_t>(TextIndex);
    // The captions are emptied before the labels move, so the old text is not shown at the new
    // place.
    lblText.setCaption("");
    lblBackText.setCaption("");
    {
        const ReadingField field("TalkTop", TextIndex);
        // TalkTop gives the label's height and the top is 578 minus it. A height of 40 puts the
        // top at 538 and keeps the bottom at 578.
        const auto height = static_cast<float>(page.TalkTop[text]);
        lblText.move(lblText.left(), static_cast<float>(kStripSubtitleBottom) - height, lblText.width(), height);
        lblBackText.move(lblText.left() + 2, lblText.top() + 2, lblText.width(), lblText.height());
    }
    // Only the fill is cut; the subtitle keeps its case, unlike sample names.
    const std::string caption = TrimFixedString(page.TalkText[text]);
    lblText.setCaption(caption);
    lblBackText.setCaption(caption);
}

void FrmStrip::startVoice() {
    // From here on every failing step is skipped: a voice without a known
    // length shows its text for the default time.
    const StripFrame& page = CurrentStrip[static_cast<std::size_t>(PageIndex)];
    const std::string& voice = page.TalkVoice[static_cast<std::size_t>(TextIndex)];
    // The lookup overwrites this default only when it succeeds; a throw leaves 1400.
    std::int64_t length = kStripUnknownVoiceMs;
    IgnoreErrorsAlways([&] { length = SpeechesConnections.item(sampleKey(voice)); });
    if (!TrimBlanks(voice).empty()) {
        const ReadingField field("TalkVoice", TextIndex);
        // The voice plays on channel 3. A load that fails is skipped, and the timer is still
        // armed.
        IgnoreErrorsAlways([&] { LoadPackedSound(TrimFixedString(voice), -1, 0, 3, -1, false, true, false); });
    }
    // A voice of 2500 ms gives 3100 ms and an unknown one gives 600 + 1400 = 2000 ms. A length
    // below -600 gives 0, and anything above 65535 is cut to 65535.
    const std::int64_t time = std::clamp<std::int64_t>(kStripTextPauseMs + length, 0, kLongestTextMs);
    // Off, new interval, on: each step is wrapped on its own, so one failing step does not skip
    // the others.
    IgnoreErrorsAlways([&] { tmrSpeech.setEnabled(false); });
    IgnoreErrorsAlways([&] { tmrSpeech.setInterval(static_cast<int>(time)); });
    IgnoreErrorsAlways([&] { tmrSpeech.setEnabled(true); });
}

void FrmStrip::crossFade() {
    const std::int32_t newChannel = MusicChannel;
    const std::int32_t oldChannel = newChannel == 0 ? 1 : 0;
    // The level runs -1200, -1260, … -2760, which is 27 steps, since -2820 would pass kFadeEnd.
    for (std::int32_t v = kFadeStart; v >= kFadeEnd; v += kFadeStep) {
        // Esc hid the window: the channels stay as they are.
        if (!visible()) return;
        ModifyDirectSound(oldChannel, v, kKeepPan, kKeepFrequency);
        ModifyDirectSound(newChannel, kFadeSum - v, kKeepPan, kKeepFrequency);
        ui::sleepMs(kFadeStepMs);
    }
    // Only a fade that runs to the end stops the old channel; the early return leaves both
    // channels playing.
    StopSoundChannel(oldChannel);
}

void FrmStrip::Form_KeyDown(int KeyCode, int) {
    if (KeyCode != ui::key::kEscape) return;
    SetMouseCursor(1);
    // The window is hidden first so that crossFade's visible() check ends a fade that is running.
    // doEvents runs the pending events before the unload.
    hide();
    tmrMoveCursor.setEnabled(false);
    ui::doEvents();
    close();
}

void FrmStrip::close() {
    unload();
    ui::app().trimHeapWhenIdle();
}

void FrmStrip::Form_MouseMove(int, int, float, float) {
    // Sets the cursor only when it differs from 0.
    if (GetMouseCursor() != 0) SetMouseCursor(0);
}

// A click on the subtitle and the end of a text's time both advance through the same step.
void FrmStrip::lblText_Click() { ShowNextHeader(); }

void FrmStrip::tmrSpeech_Timer() { ShowNextHeader(); }

void FrmStrip::tmrMoveCursor_Timer() {
    // Every 325 ms the pointer goes back to the centre and the cursor back to 0.
    centreMousePointer();
    SetMouseCursor(0);
}

void ShowStripModal() {
    // Loading starts nothing by itself; the first Resize once the window is shown starts the
    // strip.
    frmStrip.load();
    ModifyDirectSound(0, -1200, kKeepPan, kKeepFrequency);
    ModifyDirectSound(3, -1, kKeepPan, kKeepFrequency);
    frmBack.cls();
    frmStrip.show(ui::ShowMode::Modal);
    // Runs after the modal show returns and loads SILENT.WAV on channels 0, 3 and 4 in turn.
    for (const std::int32_t channel : {0, 3, 4}) LoadPackedSound("SILENT.WAV", 0, 0, channel, -1, false, true, false);
}

}  // namespace qf
