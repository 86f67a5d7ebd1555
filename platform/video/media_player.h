// The media player control: plays a video clip in its rectangle on a form.
//
//     qf::ui::MediaPlayer KalyAnimation{this, "KalyAnimation"};
//     KalyAnimation.open(InstallDir + "KALYLOGO.AVI");  // ready state 4 on return
//     KalyAnimation.ClipEnded = [this] { unload(); };
//     KalyAnimation.play();
//
// open() reads the clip's header and first picture before it returns, so
// the ready state is 4 and the control has taken the clip's size at once;
// a missing or broken file raises a RuntimeError (53, 76, 75, 321), so no
// caller is ever left waiting for a ready state. The path is a game path
// (either separator, letter case as the game writes it).
//
// The control shows the current picture (stretched when the control is
// sized otherwise; black without a clip). While playing it follows the
// clip's clock through wake-ups of the event loop and raises ClipEnded
// once, at the end of the clip; a handler may unload the form. It takes no
// keyboard focus, so keys reach its form.
//
// The sound track plays through the process's shared audio output when the
// application runs on the real clock. On the virtual clock (tests) the clip
// is silent unless setAudioOutput() gives it an output, so runs repeat.
//
// play() on a control without a clip, or whose form has unloaded, does
// nothing: a window closed with Esc during its wait never starts playing.
// Unloading the form stops and closes the clip.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/event.h"
#include "platform/video/clip_player.h"
#include "platform/video/stream_sound_output.h"

namespace qf {
class AudioOutput;
}

namespace qf::ui {

class MediaPlayer : public Control {
public:
    // A playing control looks at its clock when its next picture is due or
    // its clip ends, but at least every kLongestTickMs (so its sound is
    // fed well ahead) and at most every kTickMs.
    static constexpr std::int64_t kTickMs = 10;
    static constexpr std::int64_t kLongestTickMs = 100;

    explicit MediaPlayer(Control* parent, std::string name = {});
    ~MediaPlayer() override;

    // Opens a clip; see above. A clip open before is closed first.
    void open(const std::string& path);
    void close();
    // 4 when a clip is open (its size known), else 0.
    int readyState() const { return player_.readyState(); }
    // Plays the open clip from its beginning.
    void play();
    void stop();
    bool isPlaying() const { return player_.isPlaying(); }
    // Where the playback is in the clip.
    ClipTime position() const { return player_.position(); }

    // Raised once when the clip has played to its end.
    Event<> ClipEnded;

    // Where the sound track goes from the next open on: an output, or null
    // for none. Without a call the default of the application's clock holds.
    void setAudioOutput(std::shared_ptr<AudioOutput> output);

    // ---- window manager ----
    bool canTakeFocus() const override { return false; }
    void paint(Surface& target, int x, int y, const Rect& clip) override;
    void resetToDefaults() override;
    void onFormUnloaded() override;

private:
    class AppClock final : public VideoClock {
    public:
        ClipTime now() const override;
    };

    void prepareSound();
    void scheduleTick();
    void tick();
    void repaintIfChanged();

    AppClock clock_;
    ClipPlayer player_{clock_};
    std::optional<std::shared_ptr<AudioOutput>> chosenOutput_;  // set by setAudioOutput()
    std::unique_ptr<StreamSoundOutput> sound_;
    std::uint64_t paintedVersion_ = 0;
    bool tickPending_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // wake-ups check it
};

}  // namespace qf::ui
