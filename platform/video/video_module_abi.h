// What passes between the program and its video module libqfvideo.so.
//
// The module holds the clip decoder and, through it, the video libraries
// with the hundred-odd libraries they pull in; the program loads it only
// while a clip is open (video_module.h). Both sides are built together by
// the same compiler, so they share C++ types; the version below guards
// against a module left over from another build. No exception crosses:
// every call of a module object is noexcept and reports a failure in a
// ModuleFailure, which the program raises as its own RuntimeError (an error
// object made in the module would outlive the module's code once it is
// unloaded).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/video/clip_source.h"

namespace qf::video_module {

// Changes whenever anything in this header does.
inline constexpr std::uint32_t kAbiVersion = 1;

// The name of the module's one exported function, which gives its Entry.
inline constexpr const char* kEntrySymbol = "qfVideoModuleEntry";

struct ModuleFailure {
    int number = 0;
    int systemError = 0;
    std::string description;
};

struct ClipInfo {
    int width = 0;
    int height = 0;
    bool hasSound = false;
    SoundFormat soundFormat;
    ClipTime frameDuration{0};
    ClipTime duration{0};
};

// A clip open in the module. A call that fails returns false and fills
// `failure`.
class ModuleClip {
public:
    virtual ~ModuleClip() = default;
    virtual ClipInfo info() const noexcept = 0;
    virtual bool decode(ClipSource::Result& result, ModuleFailure& failure) noexcept = 0;
    virtual std::size_t queuedPictures() const noexcept = 0;
    virtual bool pictureTime(std::size_t index, ClipTime& time, ModuleFailure& failure) const noexcept = 0;
    virtual bool popPicture(Surface* out, ModuleFailure& failure) noexcept = 0;
    virtual bool takeSound(std::vector<std::int16_t>& samples, ModuleFailure& failure) noexcept = 0;
    virtual std::int64_t decodedSoundFrames() const noexcept = 0;
};

struct Entry {
    std::uint32_t abiVersion = kAbiVersion;
    // Opens the `size` bytes of an open file (read with pread while the clip
    // lives; the caller keeps it open); `name` hints the format. Null on
    // failure.
    ModuleClip* (*openFile)(int fd, std::int64_t size, const std::string& name, SoundFormat sound,
                            ClipLimits limits, ModuleFailure& failure) noexcept = nullptr;
};

using EntryFunction = const Entry* (*)();

}  // namespace qf::video_module
