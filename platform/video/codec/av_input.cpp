/*
 * Feeds libav from a file descriptor or a memory block through a custom AVIOContext whose read and
 * seek callbacks share one position. Each factory sets the source and size, then createContext
 * allocates the buffer and context with this object as the opaque pointer. Reads draw on a budget
 * of eight passes over the size plus slack, so a demuxer looping on broken data hits end of file.
 */
#include "platform/video/codec/av_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/runtime/error.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace qf {
namespace {

constexpr int kBufferSize = 32 * 1024;

// Reading a well-formed clip touches each byte about once (plus the index);
// anything beyond several passes over the file is a demuxer going round in
// circles on broken data.
constexpr std::int64_t kReadPasses = 8;
// For example, a 1 MiB file may read 8 MiB + 4 MiB = 12 MiB in all before reads return end of
// file.
constexpr std::int64_t kReadSlack = 4 * 1024 * 1024;

}  // namespace

std::unique_ptr<AvInput> AvInput::fromDescriptor(int fd, std::int64_t size) {
    std::unique_ptr<AvInput> input(new AvInput);
    input->fd_ = fd;
    // A negative size is clamped to 0, so every read then returns end of file at once.
    input->size_ = std::max<std::int64_t>(size, 0);
    input->createContext();
    return input;
}

std::unique_ptr<AvInput> AvInput::fromMemory(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<AvInput> input(new AvInput);
    input->data_ = data;
    input->size_ = static_cast<std::int64_t>(size);
    input->createContext();
    return input;
}

void AvInput::createContext() {
    budget_ = size_ * kReadPasses + kReadSlack;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBufferSize));
    if (buffer == nullptr) {
        raiseError(kErrOutOfMemory);
    }
    io_ = avio_alloc_context(buffer, kBufferSize, 0, this, &AvInput::read, nullptr, &AvInput::seek);
    if (io_ == nullptr) {
        av_free(buffer);
        raiseError(kErrOutOfMemory);
    }
}

AvInput::~AvInput() {
    if (io_ != nullptr) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

int AvInput::read(void* opaque, std::uint8_t* buffer, int size) {
    auto* self = static_cast<AvInput*>(opaque);
    if (size <= 0) {
        return 0;
    }
    // Each read takes the least of the request, the bytes left and the budget; for example, 32768
    // asked with 1000 left gives 1000.
    std::int64_t wanted = std::min<std::int64_t>({size, self->size_ - self->position_, self->budget_});
    if (wanted <= 0) {
        return AVERROR_EOF;
    }
    std::int64_t got = 0;
    if (self->data_ != nullptr) {
        std::memcpy(buffer, self->data_ + self->position_, static_cast<std::size_t>(wanted));
        got = wanted;
    } else {
        ssize_t n;
        do {
            n = ::pread(self->fd_, buffer, static_cast<std::size_t>(wanted), self->position_);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            return AVERROR(errno);
        }
        if (n == 0) {
            return AVERROR_EOF;
        }
        got = n;
    }
    self->position_ += got;
    self->budget_ -= got;
    return static_cast<int>(got);
}

std::int64_t AvInput::seek(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<AvInput*>(opaque);
    // AVSEEK_FORCE is only a flag, so it is stripped to let the switch see the plain mode.
    whence &= ~AVSEEK_FORCE;
    std::int64_t base;
    switch (whence) {
        case AVSEEK_SIZE: return self->size_;
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = self->position_; break;
        case SEEK_END: base = self->size_; break;
        default: return AVERROR(EINVAL);
    }
    std::int64_t target = 0;
    // An overflowing sum or a target outside 0..size is refused with EINVAL and leaves the
    // position unchanged.
    if (__builtin_add_overflow(base, offset, &target) || target < 0 || target > self->size_) {
        return AVERROR(EINVAL);
    }
    self->position_ = target;
    return target;
}

}  // namespace qf
