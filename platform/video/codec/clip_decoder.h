// Decodes a video clip (AVI, or anything else libavformat reads) into
// Surfaces, one per picture, and its sound track into interleaved 16-bit
// samples of a chosen format.
//
// Broken input is bounded: probing reads a limited number of bytes, the
// input hands libav at most a few passes over the file, pictures larger than
// the limits are refused, and decoding errors inside the stream skip the
// broken packet. A file that cannot be opened as a clip raises a
// RuntimeError (53 missing, 75 unreadable, 321 not a clip).
//
// This is the one class that uses the video libraries. The program reaches
// it only through the video module libqfvideo.so (video_module.h); tools
// and tests link it (qf_video_codec).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/clip_source.h"

namespace qf {

class ClipDecoder final : public ClipSource {
public:
    // `sound` is the format the sound track is resampled to; a disabled
    // format skips the sound track. The path is a game path.
    explicit ClipDecoder(const std::string& path, SoundFormat sound = {}, ClipLimits limits = {});
    // Decodes the `size` bytes of a file the caller has opened and keeps open
    // (`fd`, read with pread only) while the decoder lives; `name` is the
    // file's name, a hint to the format's probe (nothing is opened by it).
    ClipDecoder(int fd, std::int64_t size, const std::string& name, SoundFormat sound = {}, ClipLimits limits = {});
    // Decodes a clip held in memory; the caller keeps `data` alive.
    ClipDecoder(const std::uint8_t* data, std::size_t size, SoundFormat sound = {},
                ClipLimits limits = {});
    ~ClipDecoder() override;
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    int width() const override;
    int height() const override;
    bool hasSound() const override;
    SoundFormat soundFormat() const override;
    ClipTime frameDuration() const override;
    ClipTime duration() const override;
    Result decode() override;
    std::size_t queuedPictures() const override;
    ClipTime pictureTime(std::size_t index) const override;
    void popPicture(Surface* out) override;
    std::vector<std::int16_t> takeSound() override;
    std::int64_t decodedSoundFrames() const override;

private:
    // A file opened by path, kept open as long as the decoder.
    struct OpenedFile {
        std::shared_ptr<void> keeper;
        int fd = -1;
        std::int64_t size = 0;
    };
    static OpenedFile openFile(const std::string& path);
    ClipDecoder(OpenedFile file, const std::string& path, SoundFormat sound, ClipLimits limits);

    struct Impl;
    std::shared_ptr<void> file_;  // what keeps a file opened by path open
    std::unique_ptr<Impl> impl_;
};

}  // namespace qf
