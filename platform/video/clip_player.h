// The clip player model behind the media player control, independent of
// windows: opens a clip, knows its size, plays it against a clock, keeps the
// picture for the current time and reports the end of the clip once.
//
// The sound track, when there is one and a sound output is given, is the
// clock for the pictures: the picture shown is the one for the time the
// sound has played to. Without a sound track (or output) the application's
// clock drives the pictures. Should the sound output stall (no device, a
// paused mixer), the application's clock takes over after a short slack,
// so a clip always comes to its end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/video/clip_clock.h"
#include "platform/video/clip_sound_output.h"

namespace qf {

class ClipSource;

class ClipPlayer {
public:
    // The ready states the player goes through.
    static constexpr int kUninitialized = 0;
    static constexpr int kComplete = 4;

    // How far the sound is decoded ahead of the clock, and how far the
    // application's clock may run ahead of a stalled sound output.
    static constexpr ClipTime kSoundLead = std::chrono::milliseconds(500);
    static constexpr ClipTime kSoundSlack = std::chrono::milliseconds(500);

    explicit ClipPlayer(const VideoClock& clock, ClipSoundOutput* sound = nullptr);
    ~ClipPlayer();
    ClipPlayer(const ClipPlayer&) = delete;
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    // Where the sound track goes (null: nowhere); used from the next open.
    void setSoundOutput(ClipSoundOutput* sound);

    // Opens a clip and shows its first picture. On return the ready state is
    // 4 and the size is known; a missing, unreadable or broken file raises a
    // RuntimeError (53, 75, 321) and leaves the player closed.
    void open(const std::string& path);
    void close();

    int readyState() const { return decoder_ ? kComplete : kUninitialized; }
    int width() const { return frame_.width(); }
    int height() const { return frame_.height(); }
    // True when the open clip has a sound track that plays through the output.
    bool hasSound() const;

    // Plays the clip from its beginning (5 when nothing is open).
    void play();
    // Stops; the picture stays, and the next play starts from the beginning.
    void stop();
    bool isPlaying() const { return playing_; }

    // Brings the picture up to the clock; raises the end notification when
    // the clip has played out. Call it regularly while playing. The handler
    // is called last, so it may close or even destroy the player.
    void update();
    void setEndedHandler(std::function<void()> handler) { endedHandler_ = std::move(handler); }

    // The picture shown now (empty when nothing is open), and a count that
    // changes whenever it does (for repainting).
    const Surface& frame() const { return frame_; }
    std::uint64_t frameVersion() const { return frameVersion_; }
    // The picture for time `t` of the clip. Decoding runs forward; an
    // earlier time than the picture shown starts again from the beginning.
    // Meant for a stopped player: a playing one follows its clock.
    const Surface& frameAt(ClipTime t);
    // Where the playback is in the clip (0 when not playing).
    ClipTime position() const;
    // How long from now until update() has more to do: the next picture is
    // due, or the clip ends (0 when it is due already or nothing plays).
    ClipTime untilNextChange() const;

private:
    void openDecoder();
    void advanceTo(ClipTime t);
    void collectSound();
    ClipTime soundTime(std::int64_t frames) const;
    ClipTime appTime() const { return clock_.now() - playStart_; }

    const VideoClock& clock_;
    ClipSoundOutput* soundOutput_ = nullptr;  // for the next open
    ClipSoundOutput* activeOutput_ = nullptr;  // the open clip's, when it has sound
    std::string path_;
    std::unique_ptr<ClipSource> decoder_;
    Surface frame_;
    std::uint64_t frameVersion_ = 0;
    ClipTime frameTime_{0};
    ClipTime lastPictureTime_{0};
    ClipTime endTime_{0};
    bool decodeEnded_ = false;
    bool fresh_ = false;  // nothing past the first picture decoded
    bool playing_ = false;
    ClipTime playStart_{0};
    std::int64_t writtenFrames_ = 0;  // sound frames sent to the output since play()
    bool soundDone_ = false;          // the sound track has played out
    ClipTime soundDoneApp_{0};        // application time (since play()) at which it did
    ClipTime soundDoneTime_{0};       // clip time at which it did
    std::vector<std::int16_t> pendingSound_;  // decoded before play()
    std::function<void()> endedHandler_;
};

}  // namespace qf
