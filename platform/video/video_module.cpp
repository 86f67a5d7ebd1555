/*
 * Loads libqfvideo.so on demand and opens clips through it. acquireModule(), under one mutex,
 * reuses the module a weak pointer still reaches, or loads it from the program's folder and checks
 * its entry. openClip() opens the file, asks the module's entry to decode it and wraps the result
 * in a ModuleClipSource. Each source holds a shared_ptr to the module, so the module is closed
 * with dlclose only when the last clip is gone. Failures come back as ModuleFailure values and are
 * raised here as the program's own RuntimeError.
 */
#include "platform/video/video_module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <mutex>
#include <utility>

#include "platform/runtime/error.h"
#include "platform/runtime/file_descriptor.h"
#include "platform/runtime/paths.h"
#include "platform/video/video_module_abi.h"

namespace qf {
namespace {

using video_module::ClipInfo;
using video_module::ModuleClip;
using video_module::ModuleFailure;

// Builds the error from copied fields, so the thrown object owes nothing to the module's code.
[[noreturn]] void raiseFailure(const ModuleFailure& failure) {
    ErrorInfo info;
    info.number = failure.number;
    info.description = failure.description;
    info.source = "proQuillory";
    info.lastSystemError = failure.systemError;
    throw RuntimeError(std::move(info));
}

// Every unusable-module case raises the invalid-file-format error with the reason appended to its
// description.
[[noreturn]] void raiseUnusable(const std::string& why) {
    raiseError(kErrInvalidFileFormat, errorDescription(kErrInvalidFileFormat) + " (the video module " + videoModulePath() + " " + why + ")");
}

// The loaded module; unloaded when the last clip that holds it is gone.
class LoadedModule {
public:
    // entry_ refers into the module's memory and stays valid only while handle_ is open, which is
    // exactly this object's lifetime.
    LoadedModule(void* handle, const video_module::Entry& entry) : handle_(handle), entry_(entry) {}
    ~LoadedModule() { dlclose(handle_); }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    const video_module::Entry& entry() const { return entry_; }

private:
    void* handle_;
    const video_module::Entry& entry_;
};

std::mutex& moduleMutex() {
    static std::mutex m;
    return m;
}

std::weak_ptr<LoadedModule>& currentModule() {
    static std::weak_ptr<LoadedModule> current;
    return current;
}

// The lock makes concurrent first opens share one LoadedModule instead of each loading the module.
std::shared_ptr<LoadedModule> acquireModule() {
    const std::lock_guard lock(moduleMutex());
    // Succeeds as long as any ModuleClipSource still holds the module.
    if (auto loaded = currentModule().lock()) return loaded;
    const std::string path = videoModulePath();
    // A relative or empty path is refused, so dlopen never falls back to a search.
    if (path.empty() || path.front() != '/') raiseUnusable("has no place: the program's folder is unknown");
    // RTLD_NOW resolves every symbol now, so a broken module fails here and not during playback.
    // RTLD_LOCAL keeps its symbols out of later lookups.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        raiseUnusable(std::string("could not be loaded: ") + (why != nullptr ? why : "unknown reason"));
    }
    auto entryOf = reinterpret_cast<video_module::EntryFunction>(dlsym(handle, video_module::kEntrySymbol));
    const video_module::Entry* entry = entryOf != nullptr ? entryOf() : nullptr;
    // Nothing else owns the handle yet, so it is closed before raising.
    if (entry == nullptr || entry->abiVersion != video_module::kAbiVersion || entry->openFile == nullptr) {
        dlclose(handle);
        raiseUnusable("is not one of this build");
    }
    auto loaded = std::make_shared<LoadedModule>(handle, *entry);
    // Only a weak reference is kept here; the clips alone keep the module loaded.
    currentModule() = loaded;
    return loaded;
}

// A clip of the module. The members go in this order: the clip is let go
// first, then the file it reads, then (with the last clip) the module
// whose code the clip runs.
class ModuleClipSource final : public ClipSource {
public:
    // info_ is read from clip_ in the initializer list, which works only because clip_ is declared
    // before info_.
    ModuleClipSource(std::shared_ptr<LoadedModule> module, FileDescriptor file, std::unique_ptr<ModuleClip> clip)
        : module_(std::move(module)), file_(std::move(file)), clip_(std::move(clip)), info_(clip_->info()) {}

    int width() const override { return info_.width; }
    int height() const override { return info_.height; }
    bool hasSound() const override { return info_.hasSound; }
    SoundFormat soundFormat() const override { return info_.soundFormat; }
    ClipTime frameDuration() const override { return info_.frameDuration; }
    ClipTime duration() const override { return info_.duration; }

    // Each forwarding call follows one pattern: false from the module means failure was filled,
    // and it is raised here.
    Result decode() override {
        Result result = Result::End;
        ModuleFailure failure;
        if (!clip_->decode(result, failure)) raiseFailure(failure);
        return result;
    }
    std::size_t queuedPictures() const override { return clip_->queuedPictures(); }
    ClipTime pictureTime(std::size_t index) const override {
        ClipTime time{0};
        ModuleFailure failure;
        if (!clip_->pictureTime(index, time, failure)) raiseFailure(failure);
        return time;
    }
    void popPicture(Surface* out) override {
        ModuleFailure failure;
        if (!clip_->popPicture(out, failure)) raiseFailure(failure);
    }
    std::vector<std::int16_t> takeSound() override {
        std::vector<std::int16_t> samples;
        ModuleFailure failure;
        if (!clip_->takeSound(samples, failure)) raiseFailure(failure);
        return samples;
    }
    std::int64_t decodedSoundFrames() const override { return clip_->decodedSoundFrames(); }

private:
    std::shared_ptr<LoadedModule> module_;
    FileDescriptor file_;
    std::unique_ptr<ModuleClip> clip_;
    ClipInfo info_;
};

}  // namespace

// An unreadable link or a relative result gives an empty string, which acquireModule() rejects.
std::string videoModulePath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !self.is_absolute()) return {};
    return (self.parent_path() / kVideoModuleName).string();
}

std::unique_ptr<ClipSource> openClip(const std::string& path, SoundFormat sound, ClipLimits limits) {
    struct stat info {};
    // The file is opened before the module is loaded, so a missing or unreadable file raises its
    // own error without loading anything.
    FileDescriptor file = FileDescriptor::openFile(resolvePath(path), O_RDONLY, &info);
    std::shared_ptr<LoadedModule> module = acquireModule();
    ModuleFailure failure;
    std::unique_ptr<ModuleClip> clip(module->entry().openFile(file.get(), info.st_size, path, sound, limits, failure));
    // On failure the file closes and the module reference is released as the locals go out of
    // scope.
    if (!clip) raiseFailure(failure);
    return std::make_unique<ModuleClipSource>(std::move(module), std::move(file), std::move(clip));
}

// Reads the weak pointer under the same mutex that acquireModule() writes it under.
bool videoModuleLoaded() {
    const std::lock_guard lock(moduleMutex());
    return !currentModule().expired();
}

}  // namespace qf
