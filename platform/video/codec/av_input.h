// A byte source for libavformat: a file or a memory buffer behind a custom
// AVIOContext. No URL protocol is ever involved, so a path can only ever
// name a local file, and the total number of bytes handed to libav is
// bounded, so a demuxer that keeps seeking back over broken data runs out
// of input instead of running forever.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct AVIOContext;

namespace qf {

class AvInput {
public:
    // Reads the `size` bytes of a file the caller has opened and keeps open
    // as long as the input (with pread, so the file's offset is not used).
    static std::unique_ptr<AvInput> fromDescriptor(int fd, std::int64_t size);
    // Reads from memory that the caller keeps alive as long as the input.
    static std::unique_ptr<AvInput> fromMemory(const std::uint8_t* data, std::size_t size);

    ~AvInput();
    AvInput(const AvInput&) = delete;
    AvInput& operator=(const AvInput&) = delete;

    AVIOContext* context() const { return io_; }
    std::int64_t size() const { return size_; }

private:
    AvInput() = default;
    void createContext();
    static int read(void* opaque, std::uint8_t* buffer, int size);
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

    int fd_ = -1;
    const std::uint8_t* data_ = nullptr;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
    std::int64_t budget_ = 0;  // bytes that may still be read
    AVIOContext* io_ = nullptr;
};

}  // namespace qf
