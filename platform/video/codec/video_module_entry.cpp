// The video module libqfvideo.so: the clip decoder behind the interface of
// video_module_abi.h. Only this file's entry function is exported; the
// module's own copies of the runtime's error and surface code stay inside.
#include <exception>
#include <memory>
#include <new>
#include <utility>

#include "platform/runtime/error.h"
#include "platform/video/codec/av_error.h"
#include "platform/video/codec/clip_decoder.h"
#include "platform/video/video_module_abi.h"

namespace qf::video_module {
namespace {

// Runs `body`; an error it raises is written into `failure` and gives false.
template <typename Body>
bool caught(ModuleFailure& failure, Body&& body) noexcept {
    // Clauses run from most to least specific. A RuntimeError keeps its number and system error.
    // bad_alloc must come before std::exception, from which it derives, or it would be reported as
    // a bad file format.
    try {
        body();
        return true;
    } catch (const RuntimeError& e) {
        failure = {e.number(), e.info().lastSystemError, e.description()};
    } catch (const std::bad_alloc&) {
        failure = {kErrOutOfMemory, 0, errorDescription(kErrOutOfMemory)};
    } catch (const std::exception& e) {
        // Any other exception keeps its message under the invalid-file-format number.
        failure = {kErrInvalidFileFormat, 0, e.what()};
    } catch (...) {
        failure = {kErrInvalidFileFormat, 0, errorDescription(kErrInvalidFileFormat)};
    }
    return false;
}

// Adapts ClipDecoder to ModuleClip. Each call that can throw goes through caught(), so no
// exception leaves the module.
class DecoderClip final : public ModuleClip {
public:
    explicit DecoderClip(std::unique_ptr<ClipDecoder> decoder) : decoder_(std::move(decoder)) {}

    ClipInfo info() const noexcept override {
        const ClipDecoder& d = *decoder_;
        return {d.width(), d.height(), d.hasSound(), d.soundFormat(), d.frameDuration(), d.duration()};
    }
    bool decode(ClipSource::Result& result, ModuleFailure& failure) noexcept override {
        return caught(failure, [&] { result = decoder_->decode(); });
    }
    std::size_t queuedPictures() const noexcept override { return decoder_->queuedPictures(); }
    bool pictureTime(std::size_t index, ClipTime& time, ModuleFailure& failure) const noexcept override {
        return caught(failure, [&] { time = decoder_->pictureTime(index); });
    }
    bool popPicture(Surface* out, ModuleFailure& failure) noexcept override {
        return caught(failure, [&] { decoder_->popPicture(out); });
    }
    bool takeSound(std::vector<std::int16_t>& samples, ModuleFailure& failure) noexcept override {
        return caught(failure, [&] { samples = decoder_->takeSound(); });
    }
    std::int64_t decodedSoundFrames() const noexcept override { return decoder_->decodedSoundFrames(); }

private:
    std::unique_ptr<ClipDecoder> decoder_;
};

// If constructing the decoder throws, clip stays null and failure carries the error. If the new
// DecoderClip fails, the unique_ptr frees the decoder.
ModuleClip* openFile(int fd, std::int64_t size, const std::string& name, SoundFormat sound, ClipLimits limits,
                     ModuleFailure& failure) noexcept {
    ModuleClip* clip = nullptr;
    caught(failure, [&] { clip = new DecoderClip(std::make_unique<ClipDecoder>(fd, size, name, sound, limits)); });
    return clip;
}

// Has static storage, so the pointer qfVideoModuleEntry returns stays valid as long as the module
// is loaded.
constexpr Entry kEntry{kAbiVersion, &openFile};

}  // namespace
}  // namespace qf::video_module

// extern "C" and default visibility let dlsym find this function by the unmangled name
// kEntrySymbol.
extern "C" __attribute__((visibility("default"))) const qf::video_module::Entry* qfVideoModuleEntry() {
    return &qf::video_module::kEntry;
}
