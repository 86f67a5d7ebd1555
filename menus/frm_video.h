// frmKalyLogo and frmTrailer: the two video windows. Each plays one clip
// from the install folder on the black backdrop with the pointer hidden:
// it opens the clip when it loads and takes the player's size, waits one
// second after it is first shown, plays the clip once, and unloads itself
// at the end of the clip or on Esc. Their callers show them modally, with
// the clip file extracted before and deleted after.
//
// A clip that is not ready within kVideoReadyTimeoutMs (the player refuses
// the file, or never finishes loading it) ends its window without playing,
// so the caller goes on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/controls/picture_box.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"
#include "platform/video/media_player.h"

namespace qf {

inline constexpr std::int64_t kVideoReadyTimeoutMs = 5000;

// True while a video window sizes itself or waits to start: its Resize
// then does nothing. Shared by both windows.
extern std::int16_t VideoFormBusy;

class FrmVideo : public ui::Form {
public:
    // The window's name, the clip file's name in the install folder, and the
    // name of its player control.
    FrmVideo(std::string formName, std::string clipName, std::string playerName);

    const std::string& clipName() const { return clipName_; }

    ui::TimerControl tmrMoveCursor{this, "tmrMoveCursor"};
    ui::PictureBox picFocus{this, "picFocus"};
    ui::MediaPlayer player;

    // Opens the clip and waits (yielding) until the player is ready; gives
    // the window the player's size. False when the clip did not become
    // ready in time.
    bool LoadAnimation();
    void StartAnimation();

    void Form_Load();
    void Form_Resize();
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void tmrMoveCursor_Timer();
    void player_ClipEnded();

protected:
    void design() override;

private:
    std::string clipName_;
};

extern FrmVideo frmKalyLogo;
extern FrmVideo frmTrailer;

}  // namespace qf
