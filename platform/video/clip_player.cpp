#include "platform/video/clip_player.h"

#include <algorithm>

#include "platform/runtime/error.h"
#include "platform/video/video_module.h"

namespace qf {
namespace {

// Pictures decoded ahead while filling the sound lead; the decoder's own
// queue is larger, so nothing due is ever dropped for the sound's sake.
constexpr std::size_t kMaxPicturesAhead = 16;

}  // namespace

ClipPlayer::ClipPlayer(const VideoClock& clock, ClipSoundOutput* sound) : clock_(clock), soundOutput_(sound) {}

ClipPlayer::~ClipPlayer() { close(); }

void ClipPlayer::setSoundOutput(ClipSoundOutput* sound) { soundOutput_ = sound; }

bool ClipPlayer::hasSound() const { return activeOutput_ != nullptr; }

void ClipPlayer::open(const std::string& path) {
    close();
    path_ = path;
    try {
        openDecoder();
    } catch (...) {
        close();
        throw;
    }
}

void ClipPlayer::close() {
    stop();
    decoder_.reset();
    activeOutput_ = nullptr;
    frame_ = Surface();
    ++frameVersion_;
    pendingSound_.clear();
    fresh_ = false;
    decodeEnded_ = false;
}

void ClipPlayer::openDecoder() {
    const SoundFormat wanted = soundOutput_ != nullptr ? soundOutput_->format() : SoundFormat{};
    // The clip before goes only once the new one is open, so that opening
    // again (a replay, an earlier time) keeps the video module loaded.
    std::unique_ptr<ClipSource> previous = std::move(decoder_);
    decoder_ = openClip(path_, wanted);
    previous.reset();
    activeOutput_ = decoder_->hasSound() ? soundOutput_ : nullptr;
    decodeEnded_ = false;
    endTime_ = ClipTime{0};
    pendingSound_.clear();
    fresh_ = true;
    // The first picture proves the clip decodes, and is what the player
    // shows until it plays.
    while (decoder_->queuedPictures() == 0) {
        const auto result = decoder_->decode();
        if (result == ClipSource::Result::Sound) {
            collectSound();
        } else if (result == ClipSource::Result::End) {
            raiseError(kErrInvalidFileFormat, errorDescription(kErrInvalidFileFormat) + " (no picture)");
        }
    }
    frameTime_ = decoder_->pictureTime(0);
    lastPictureTime_ = frameTime_;
    decoder_->popPicture(&frame_);
    ++frameVersion_;
}

ClipTime ClipPlayer::soundTime(std::int64_t frames) const {
    const SoundFormat f = decoder_->soundFormat();
    if (!f.enabled()) {
        return ClipTime{0};
    }
    return ClipTime(frames * 1000000 / f.sampleRate);
}

void ClipPlayer::collectSound() {
    std::vector<std::int16_t> samples = decoder_->takeSound();
    if (activeOutput_ == nullptr || samples.empty()) {
        return;
    }
    if (!playing_) {
        if (fresh_) {
            pendingSound_.insert(pendingSound_.end(), samples.begin(), samples.end());
        }
        return;
    }
    // An output that stopped consuming gets no more than a couple of
    // seconds; the rest is dropped rather than queued without bound.
    const SoundFormat f = decoder_->soundFormat();
    if (activeOutput_->queuedFrames() > static_cast<std::size_t>(f.sampleRate) * 2) {
        return;
    }
    const std::size_t frames = samples.size() / static_cast<std::size_t>(f.channels);
    activeOutput_->write(samples.data(), frames);
    writtenFrames_ += static_cast<std::int64_t>(frames);
}

void ClipPlayer::advanceTo(ClipTime t) {
    ClipSource& d = *decoder_;
    const bool wantSound = playing_ && activeOutput_ != nullptr;
    while (!decodeEnded_) {
        const std::size_t queued = d.queuedPictures();
        const bool needPicture = queued == 0 || d.pictureTime(queued - 1) <= t;
        const bool needSound =
            wantSound && queued < kMaxPicturesAhead && soundTime(d.decodedSoundFrames()) < t + kSoundLead;
        if (!needPicture && !needSound) {
            break;
        }
        switch (d.decode()) {
            case ClipSource::Result::Picture:
                lastPictureTime_ = d.pictureTime(d.queuedPictures() - 1);
                break;
            case ClipSource::Result::Sound:
                collectSound();
                break;
            case ClipSource::Result::End:
                decodeEnded_ = true;
                endTime_ = std::max(lastPictureTime_ + d.frameDuration(), soundTime(d.decodedSoundFrames()));
                if (wantSound) {
                    activeOutput_->finish();
                }
                break;
        }
    }
    // Show the latest picture that is due; those before it are skipped
    // without being converted.
    while (d.queuedPictures() > 0 && d.pictureTime(0) <= t) {
        const bool latest = d.queuedPictures() == 1 || d.pictureTime(1) > t;
        frameTime_ = d.pictureTime(0);
        d.popPicture(latest ? &frame_ : nullptr);
        frameVersion_ += latest ? 1 : 0;
        fresh_ = false;
    }
}

const Surface& ClipPlayer::frameAt(ClipTime t) {
    if (!decoder_) {
        return frame_;
    }
    if (t < frameTime_) {
        openDecoder();
    }
    advanceTo(t);
    return frame_;
}

void ClipPlayer::play() {
    if (!decoder_) {
        raiseError(kErrInvalidCall);
    }
    stop();
    if (!fresh_) {
        openDecoder();
    }
    fresh_ = false;
    playing_ = true;
    playStart_ = clock_.now();
    writtenFrames_ = 0;
    soundDone_ = false;
    if (activeOutput_ != nullptr) {
        activeOutput_->start();
        const auto frames = pendingSound_.size() / static_cast<std::size_t>(decoder_->soundFormat().channels);
        activeOutput_->write(pendingSound_.data(), frames);
        writtenFrames_ = static_cast<std::int64_t>(frames);
    }
    pendingSound_.clear();
    advanceTo(ClipTime{0});
}

void ClipPlayer::stop() {
    if (playing_ && activeOutput_ != nullptr) {
        activeOutput_->stop();
    }
    playing_ = false;
}

ClipTime ClipPlayer::position() const {
    if (!playing_) {
        return ClipTime{0};
    }
    const ClipTime app = appTime();
    if (activeOutput_ == nullptr) {
        return app;
    }
    // After the sound track has played out, the pictures that may remain
    // go on with the application's clock from where the sound ended.
    const ClipTime sound = soundDone_ ? soundDoneTime_ + (app - soundDoneApp_)
                                      : soundTime(activeOutput_->playedFrames());
    return std::max(sound, app - kSoundSlack);
}

ClipTime ClipPlayer::untilNextChange() const {
    if (!playing_ || !decoder_) {
        return ClipTime{0};
    }
    ClipTime next = endTime_;
    if (decoder_->queuedPictures() > 0) {
        next = decoder_->pictureTime(0);
    } else if (!decodeEnded_) {
        next = frameTime_ + decoder_->frameDuration();
    }
    return std::max(ClipTime{0}, next - position());
}

void ClipPlayer::update() {
    if (!playing_) {
        return;
    }
    if (activeOutput_ != nullptr && decodeEnded_ && !soundDone_) {
        const std::int64_t played = activeOutput_->playedFrames();
        if (played >= writtenFrames_) {
            soundDone_ = true;
            soundDoneApp_ = appTime();
            soundDoneTime_ = soundTime(played);
        }
    }
    const ClipTime now = position();
    advanceTo(now);
    if (!decodeEnded_ || decoder_->queuedPictures() > 0 || now < endTime_) {
        return;
    }
    stop();
    if (endedHandler_) {
        auto handler = endedHandler_;  // the handler may replace itself or close the player
        handler();
    }
}

}  // namespace qf
