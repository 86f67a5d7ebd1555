// ClipDecoder on a game path: the file opened as every reader opens one.
// Apart from the rest of the decoder, so that the video module, which is
// handed open files, holds no path or file code of its own.
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/runtime/file_descriptor.h"
#include "platform/runtime/paths.h"
#include "platform/video/codec/clip_decoder.h"

namespace qf {

ClipDecoder::OpenedFile ClipDecoder::openFile(const std::string& path) {
    struct stat info {};
    auto file = std::make_shared<FileDescriptor>(FileDescriptor::openFile(resolvePath(path), O_RDONLY, &info));
    const int fd = file->get();
    return {std::move(file), fd, static_cast<std::int64_t>(info.st_size)};
}

ClipDecoder::ClipDecoder(const std::string& path, SoundFormat sound, ClipLimits limits)
    : ClipDecoder(openFile(path), path, sound, limits) {}

}  // namespace qf
