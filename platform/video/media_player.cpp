/*
 * Plays a clip in a form control by wrapping a ClipPlayer that reads the application's clock.
 * open() closes any earlier clip, picks the sound output, opens the clip and sizes the control to
 * it. play() starts playback and begins a chain of event-loop wake-ups; each tick() updates the
 * player, repaints when the frame changed and schedules the next one. The alive_ token makes
 * wake-ups and ClipEnded handlers harmless after the control is destroyed, and unloading or
 * resetting the form closes the clip.
 */
#include "platform/video/media_player.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/gfx/raster.h"
#include "platform/sound/audio_output.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace qf::ui {

// Without a current application the clock reads zero.
ClipTime MediaPlayer::AppClock::now() const {
    Application* a = Application::currentOrNull();
    return a != nullptr ? ClipTime(std::chrono::milliseconds(a->clock().nowMs())) : ClipTime{0};
}

MediaPlayer::MediaPlayer(Control* parent, std::string name) : Control(parent, std::move(name)) {
    setTabStop(false);
    player_.setEndedHandler([this] { ClipEnded(); });
}

// Resetting alive_ first turns every pending wake-up into a no-op, and clearing the handler before
// close() keeps the player from calling back into a control being torn down.
MediaPlayer::~MediaPlayer() {
    alive_.reset();
    player_.setEndedHandler(nullptr);
    player_.close();
}

void MediaPlayer::setAudioOutput(std::shared_ptr<AudioOutput> output) { chosenOutput_ = std::move(output); }

// An explicit setAudioOutput() wins, even when it chose null. Otherwise the shared output is used
// only on the real clock, so on the virtual clock the clip is silent.
void MediaPlayer::prepareSound() {
    std::shared_ptr<AudioOutput> output;
    if (chosenOutput_) {
        output = *chosenOutput_;
    } else if (Application* a = Application::currentOrNull(); a != nullptr && !a->clock().isVirtual()) {
        output = AudioOutput::shared();
    }
    // The player keeps only a raw pointer, so sound_ must outlive every use; close() detaches it
    // before resetting it.
    sound_ = output ? std::make_unique<StreamSoundOutput>(std::move(output)) : nullptr;
    player_.setSoundOutput(sound_.get());
}

void MediaPlayer::open(const std::string& path) {
    close();
    prepareSound();
    try {
        player_.open(path);
    } catch (...) {
        invalidateSelf();
        throw;
    }
    // Keeps the position and takes the clip's picture size.
    move(left(), top(), static_cast<float>(player_.width()), static_cast<float>(player_.height()));
    repaintIfChanged();
}

void MediaPlayer::close() {
    player_.close();
    player_.setSoundOutput(nullptr);
    sound_.reset();
    repaintIfChanged();
}

void MediaPlayer::play() {
    // A clip that isn't fully open, or a missing or unloaded form, leaves play() doing nothing.
    if (player_.readyState() != ClipPlayer::kComplete || form() == nullptr || !form()->isLoaded()) {
        return;
    }
    player_.play();
    repaintIfChanged();
    scheduleTick();
}

void MediaPlayer::stop() {
    player_.stop();
}

void MediaPlayer::scheduleTick() {
    Application* a = Application::currentOrNull();
    // tickPending_ keeps a second play() from starting a second chain of wake-ups.
    if (tickPending_ || !player_.isPlaying() || a == nullptr) {
        return;
    }
    tickPending_ = true;
    // The wait is rounded up, then held between 10 and 100 ms: 3.2 ms becomes 4 and then 10, and
    // 250 ms becomes 100.
    const auto untilChange = std::chrono::ceil<std::chrono::milliseconds>(player_.untilNextChange()).count();
    const std::int64_t delay = std::clamp<std::int64_t>(untilChange, kTickMs, kLongestTickMs);
    // The lambda keeps a weak copy of alive_, which expires once the control is destroyed.
    a->schedule(delay, [this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) {
            tick();
        }
    });
}

void MediaPlayer::tick() {
    tickPending_ = false;
    // alive_ is copied before update() because a ClipEnded handler may destroy this control, after
    // which no member may be touched.
    const std::weak_ptr<int> alive = alive_;
    player_.update();  // may raise ClipEnded, whose handler may unload the form
    if (alive.expired()) {
        return;
    }
    repaintIfChanged();
    scheduleTick();
}

void MediaPlayer::repaintIfChanged() {
    // Invalidates only when the player's frame version moved, so idle ticks cause no repaint.
    if (player_.frameVersion() != paintedVersion_) {
        paintedVersion_ = player_.frameVersion();
        invalidateSelf();
    }
}

void MediaPlayer::paint(Surface& target, int x, int y, const Rect& clip) {
    const Rect r = rect();
    const Rect box{x, y, r.w, r.h};
    const Rect c = clip.intersect(box);
    const Surface& frame = player_.frame();
    // Without a picture the visible part is filled with 0 (black).
    if (frame.empty()) {
        target.fillRect(c, 0);
    } else if (frame.width() == r.w && frame.height() == r.h) {
        blit(target, x, y, frame, frame.bounds(), rop::kSrcCopy, &c);
    } else {
        stretchBlit(target, box, frame, frame.bounds(), rop::kSrcCopy, &c);
    }
}

void MediaPlayer::resetToDefaults() {
    Control::resetToDefaults();
    // Tab stop is set off again after the base reset, as in the constructor.
    setTabStop(false);
    close();
}

void MediaPlayer::onFormUnloaded() { close(); }

}  // namespace qf::ui
