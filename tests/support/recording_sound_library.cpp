/*
 * Each override turns its call into one line of text through record, which appends the line to
 * calls and only then throws any error that failures holds for that method, so a failing call is
 * still listed. Arguments are joined with commas, and numbers go through str. playing_ keeps, per
 * channel, whether playChannel was its last call among play, stop, free and load. terminate
 * empties it, and isPlaying reads it without being recorded.
 */
#include "tests/support/recording_sound_library.h"

#include "platform/sound/wav_reader.h"

namespace qf::test {

namespace {

// Folds the arguments left to right with a comma before each one but the first: joined("0",
// "1234") gives "0,1234", and no arguments give an empty string.
template <class... Args>
std::string joined(const Args&... args) {
    std::string out;
    bool first = true;
    ((out += (first ? "" : ","), out += args, first = false), ...);
    return out;
}

std::string str(std::int64_t v) { return std::to_string(v); }

}  // namespace

void RecordingSoundLibrary::record(const std::string& method, const std::string& arguments) {
    calls.push_back(method + "(" + arguments + ")");
    const auto it = failures.find(method);
    if (it != failures.end()) {
        throw it->second;
    }
}

SoundDevices RecordingSoundLibrary::devices() {
    record("devices", "");
    return SoundDevices({"Recording sound device"});
}

void RecordingSoundLibrary::initialize(std::uintptr_t /*window*/, const std::string& device, int level) {
    record("initialize", joined(device, str(level)));
}

void RecordingSoundLibrary::terminate() {
    record("terminate", "");
    playing_.clear();
}

void RecordingSoundLibrary::setFrequency(int channel, int frequency) {
    record("setFrequency", joined(str(channel), str(frequency)));
}

void RecordingSoundLibrary::setVolume(int channel, int volume) {
    record("setVolume", joined(str(channel), str(volume)));
}

void RecordingSoundLibrary::setPan(int channel, int pan) {
    record("setPan", joined(str(channel), str(pan)));
}

void RecordingSoundLibrary::stopChannel(int channel) {
    record("stopChannel", str(channel));
    playing_[channel] = false;
}

void RecordingSoundLibrary::playChannel(int channel, int flags) {
    record("playChannel", joined(str(channel), str(flags)));
    playing_[channel] = true;
}

void RecordingSoundLibrary::freeChannel(int channel) {
    record("freeChannel", str(channel));
    playing_[channel] = false;
}

void RecordingSoundLibrary::loadChannel(int channel, std::int64_t size, int flags, const std::string& path) {
    record("loadChannel", joined(str(channel), str(size), str(flags), path));
    // The file is read after the call is recorded, so a file that is not a WAV fails with its call
    // already listed.
    if (readsSounds) readWavFile(path, size);
    playing_[channel] = false;
}

bool RecordingSoundLibrary::isPlaying(int channel) {
    const auto it = playing_.find(channel);
    return it != playing_.end() && it->second;
}

}  // namespace qf::test
