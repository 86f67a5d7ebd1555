// A SoundLibrary for tests of the code that plays sounds: it plays nothing
// and records every call as one line of text, such as
//   "initialize(Recording sound device,1)", "loadChannel(0,1234,224,/x/A.WAV)",
//   "setVolume(0,-200)", "playChannel(0,1)", "terminate()".
// isPlaying() reports the channels played since their last stop, free or
// load (a recorded sound never ends by itself). An entry in `failures`
// makes every call of that method raise its error after being recorded.
// A `notice` is what takeNotice() gives once (a library that found no
// sound device).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/sound/sound_library.h"

namespace qf::test {

class RecordingSoundLibrary final : public SoundLibrary {
public:
    std::vector<std::string> calls;
    // Method name -> error raised by that method (after recording the call).
    std::map<std::string, RuntimeError> failures;
    std::string notice;
    // When set, loadChannel also reads its file as a sound, as the real
    // library does: a file that is no WAV fails there with its error.
    bool readsSounds = false;

    SoundDevices devices() override;
    void initialize(std::uintptr_t window, const std::string& device, int level) override;
    void terminate() override;
    void setFrequency(int channel, int frequency) override;
    void setVolume(int channel, int volume) override;
    void setPan(int channel, int pan) override;
    void stopChannel(int channel) override;
    void playChannel(int channel, int flags) override;
    void freeChannel(int channel) override;
    void loadChannel(int channel, std::int64_t size, int flags, const std::string& path) override;
    bool isPlaying(int channel) override;
    std::string takeNotice() override { return std::exchange(notice, {}); }

private:
    void record(const std::string& method, const std::string& arguments);
    std::map<int, bool> playing_;
};

}  // namespace qf::test
