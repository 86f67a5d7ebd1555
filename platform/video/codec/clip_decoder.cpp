/*
 * Decodes a clip from a descriptor or memory into timed pictures and interleaved 16-bit sound in
 * the caller's format. open() probes the input within byte, stream and size limits, keeps the best
 * video stream and at most one sound stream, and discards the rest. Each decode() call advances a
 * small state machine (read a packet, send it, pull what the decoders have) and returns once one
 * picture is queued or some sound appended, or End once both decoders are flushed and empty.
 * Callers then read queued pictures with pictureTime and popPicture, which converts to a Surface,
 * and collect sound with takeSound.
 */
#include "platform/video/codec/clip_decoder.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/runtime/error.h"
#include "platform/video/codec/av_error.h"
#include "platform/video/codec/av_input.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace qf {
namespace {

// Target time base for picture times, since ClipTime counts microseconds.
constexpr AVRational kMicroseconds{1, 1000000};
constexpr int kMaxStreams = 16;
constexpr int kMaxChannels = 32;
constexpr int kMaxSampleRate = 384000;
// Longest stretch avformat_find_stream_info may read, in AV_TIME_BASE units: two seconds.
constexpr std::int64_t kAnalyzeMicroseconds = 2 * 1000000;
// A frame rate implying a longer frame than this is treated as unknown.
constexpr ClipTime kMaxFrameDuration = std::chrono::seconds(10);
// Added to the per-byte packet budget in open().
constexpr std::int64_t kPacketSlack = 10000;

// Every open failure is reported as kErrInvalidFileFormat, with libav's code passed to
// raiseAvError.
[[noreturn]] void raiseInvalidClip(int avError) {
    raiseAvError(avError, kErrInvalidFileFormat, errorDescription(kErrInvalidFileFormat));
}

// Opens a decoder for one stream, single-threaded; null when libav has none.
AVCodecContext* openDecoder(const AVStream* stream, std::int64_t maxPixels) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) {
        return nullptr;
    }
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (ctx == nullptr) {
        raiseError(kErrOutOfMemory);
    }
    ctx->thread_count = 1;
    // max_pixels bounds the picture size the decoder will allocate, whatever the packets claim.
    ctx->max_pixels = maxPixels;
    ctx->pkt_timebase = stream->time_base;
    // A decoder that cannot take the stream's parameters counts the same as no decoder.
    if (avcodec_parameters_to_context(ctx, stream->codecpar) < 0 || avcodec_open2(ctx, codec, nullptr) < 0) {
        avcodec_free_context(&ctx);
        return nullptr;
    }
    return ctx;
}

// Both parts positive, so the rate or time base can serve as a divisor.
bool validRate(AVRational r) { return r.num > 0 && r.den > 0; }

}  // namespace

struct ClipDecoder::Impl {
    ClipLimits limits;
    SoundFormat sound;
    std::unique_ptr<AvInput> input;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* rgb = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    // resamplerLayout, resamplerFormat and resamplerRate record the input the current resampler
    // was built for; resamplerFormat -1 matches no frame.
    AVChannelLayout resamplerLayout{};
    int resamplerFormat = -1;
    int resamplerRate = 0;

    int width = 0;
    int height = 0;
    ClipTime frameDuration{0};
    ClipTime duration{0};
    AVRational videoTimeBase{1, 1};
    // The video stream's start_time, subtracted so the first picture falls near time 0; may stay
    // AV_NOPTS_VALUE.
    std::int64_t startPts = AV_NOPTS_VALUE;

    // Decoded pictures in decode order with their times; each AVFrame belongs here until
    // popPicture or the destructor frees it.
    std::deque<std::pair<ClipTime, AVFrame*>> pictures;
    bool anyPicture = false;
    ClipTime lastPictureTime{0};
    // Interleaved S16 samples with `sound`'s channel count, collected since the last takeSound.
    std::vector<std::int16_t> soundBuffer;
    // Sample frames produced since opening; takeSound does not reset it.
    std::int64_t soundFrames = 0;

    std::int64_t packetsLeft = 0;
    // demuxEnded: no more packets; flushed: the decoders have been sent a null packet; the done
    // flags mark a decoder that will give nothing more.
    bool demuxEnded = false;
    bool flushed = false;
    bool videoDone = false;
    bool audioDone = false;
    bool resamplerDrained = false;

    ~Impl();
    void open(std::unique_ptr<AvInput> in, const std::string& nameHint);
    void openSound();
    bool receivePicture();
    bool receiveSound();
    bool appendSound(const std::uint8_t* const* data, int samples);
    bool prepareResampler(const AVFrame* f);
    void queuePicture();
    ClipTime pictureTimeOf(const AVFrame* f) const;
    void convert(const AVFrame* f, Surface& out);
    Result decode();
};

// Frees pictures and converters, then decoders, then the demuxer, and the input last, since the
// demuxer reads through its AVIOContext until closed.
ClipDecoder::Impl::~Impl() {
    for (auto& p : pictures) {
        av_frame_free(&p.second);
    }
    swr_free(&resampler);
    av_channel_layout_uninit(&resamplerLayout);
    sws_freeContext(scaler);
    av_frame_free(&rgb);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&audio);
    avcodec_free_context(&video);
    avformat_close_input(&format);  // leaves the custom input to us
    input.reset();
}

void ClipDecoder::Impl::open(std::unique_ptr<AvInput> in, const std::string& nameHint) {
    quietAvLog();
    input = std::move(in);
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    rgb = av_frame_alloc();
    format = avformat_alloc_context();
    if (packet == nullptr || frame == nullptr || rgb == nullptr || format == nullptr) {
        raiseError(kErrOutOfMemory);
    }
    // Genuine packets each take some bytes of the file; a demuxer that
    // makes more packets than that from nothing is cut off.
    packetsLeft = input->size() + kPacketSlack;
    // The budget set above allows, e.g., 1,010,000 packets for a 1,000,000-byte input.
    format->pb = input->context();
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Probing reads at least 32 bytes, or limits.probeBytes when larger; the bytes used to guess
    // the container are also capped at 1 MiB so the value fits the int field.
    format->probesize = std::max<std::int64_t>(limits.probeBytes, 32);
    format->format_probesize = static_cast<int>(std::min<std::int64_t>(format->probesize, 1 << 20));
    format->max_analyze_duration = kAnalyzeMicroseconds;
    format->max_streams = kMaxStreams;

    // No demuxer may open further files or URLs on its own (playlists,
    // references to other files): the clip is this one input only.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "none", 0);
    // nameHint only helps libav guess the format, since `pb` is already set; memory inputs pass an
    // empty name.
    int ret = avformat_open_input(&format, nameHint.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (ret < 0) {
        raiseInvalidClip(ret);  // avformat_open_input freed the context
    }
    // Reads a little of each stream, within probesize and max_analyze_duration, to fill in
    // dimensions, frame rates and similar parameters.
    ret = avformat_find_stream_info(format, nullptr);
    if (ret < 0) {
        raiseInvalidClip(ret);
    }

    // A stream marked as an attached picture is a still image such as cover art, not a video
    // track.
    videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0 || (format->streams[videoIndex]->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0) {
        raiseInvalidClip(AVERROR_STREAM_NOT_FOUND);
    }
    const AVStream* stream = format->streams[videoIndex];
    width = stream->codecpar->width;
    height = stream->codecpar->height;
    // The stream's declared size must fit the limits; the decoder's max_pixels then guards the
    // decoded frames.
    if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight) {
        raiseInvalidClip(AVERROR_INVALIDDATA);
    }
    // Multiplied in 64 bits: e.g. 8192 x 8192 limits give 67,108,864 pixels.
    video = openDecoder(stream, std::int64_t{limits.maxWidth} * limits.maxHeight);
    if (video == nullptr) {
        raiseInvalidClip(AVERROR_DECODER_NOT_FOUND);
    }
    videoTimeBase = stream->time_base;
    if (!validRate(videoTimeBase)) {
        raiseInvalidClip(AVERROR_INVALIDDATA);
    }
    startPts = stream->start_time;
    // avg_frame_rate first, else r_frame_rate; without either, frameDuration stays 0.
    AVRational rate = validRate(stream->avg_frame_rate) ? stream->avg_frame_rate : stream->r_frame_rate;
    if (validRate(rate)) {
        // Rounded microseconds per frame: e.g. 30000/1001 fps gives 1000000 * 1001 / 30000 =
        // 33,367 µs.
        frameDuration = ClipTime(av_rescale(1000000, rate.den, rate.num));
        // A rate whose frame rounds to 0 µs or lasts over kMaxFrameDuration, e.g. 0.05 fps (20 s),
        // leaves frameDuration unknown.
        if (frameDuration <= ClipTime{0} || frameDuration > kMaxFrameDuration) {
            frameDuration = ClipTime{0};
        }
    }
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0) {
        duration = ClipTime(format->duration);  // AV_TIME_BASE is microseconds
    }

    openSound();
    // Discarded streams let the demuxer drop their packets; decode() only sends packets of the two
    // kept indexes anyway.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (static_cast<int>(i) != videoIndex && static_cast<int>(i) != audioIndex) {
            format->streams[i]->discard = AVDISCARD_ALL;
        }
    }
    // Without sound the audio side starts finished, so End depends on the video alone.
    audioDone = audio == nullptr;
}

// Prefers a sound stream related to the video stream; every failure here leaves audio null and the
// clip silent instead of raising.
void ClipDecoder::Impl::openSound() {
    if (!sound.enabled()) {
        return;
    }
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
    if (index < 0) {
        return;
    }
    const AVCodecParameters* par = format->streams[index]->codecpar;
    if (par->sample_rate <= 0 || par->sample_rate > kMaxSampleRate || par->ch_layout.nb_channels <= 0 ||
        par->ch_layout.nb_channels > kMaxChannels) {
        return;  // a sound track we cannot make sense of: play the pictures silently
    }
    // audioIndex is set only when the decoder opened, so packets of an unusable track are never
    // sent.
    audio = openDecoder(format->streams[index], 0);
    if (audio != nullptr) {
        audioIndex = index;
    }
}

// Without a usable timestamp a picture gets the previous time plus frameDuration, or 0 if it is
// the first. E.g. time base 1/90000, start 900 and timestamp 3900 give 3000 ticks, which is 33,333
// µs.
ClipTime ClipDecoder::Impl::pictureTimeOf(const AVFrame* f) const {
    std::int64_t ts = f->best_effort_timestamp;
    ClipTime t = anyPicture ? lastPictureTime + frameDuration : ClipTime{0};
    if (ts != AV_NOPTS_VALUE) {
        std::int64_t rel = ts;
        if (startPts != AV_NOPTS_VALUE && __builtin_sub_overflow(ts, startPts, &rel)) {
            return t;
        }
        const std::int64_t us = av_rescale_q(rel, videoTimeBase, kMicroseconds);
        // INT64_MIN is treated as no timestamp, keeping the fallback time.
        if (us != INT64_MIN) {
            // Times before the stream start clamp to 0.
            t = ClipTime(std::max<std::int64_t>(us, 0));
        }
    }
    if (anyPicture && t < lastPictureTime) {
        t = lastPictureTime;  // never back in time
    }
    return t;
}

// Moves the decoded frame into a new AVFrame so `frame` is empty for the next receive, and keeps
// at most maxQueuedPictures (at least 1) by freeing the oldest; e.g. with a limit of 3, a fourth
// picture drops the first.
void ClipDecoder::Impl::queuePicture() {
    const ClipTime t = pictureTimeOf(frame);
    anyPicture = true;
    lastPictureTime = t;
    AVFrame* copy = av_frame_alloc();
    if (copy == nullptr) {
        raiseError(kErrOutOfMemory);
    }
    av_frame_move_ref(copy, frame);
    pictures.emplace_back(t, copy);
    while (pictures.size() > std::max<std::size_t>(limits.maxQueuedPictures, 1)) {
        av_frame_free(&pictures.front().second);
        pictures.pop_front();
    }
}

// True when one picture was queued; frames without a size are dropped without ending the video.
bool ClipDecoder::Impl::receivePicture() {
    if (videoDone) {
        return false;
    }
    const int ret = avcodec_receive_frame(video, frame);
    if (ret == 0) {
        if (frame->width <= 0 || frame->height <= 0) {
            av_frame_unref(frame);
            return false;
        }
        queuePicture();
        return true;
    }
    // After the flush nothing more can come; before it, a broken packet
    // only costs its own picture.
    if (ret == AVERROR_EOF || flushed) {
        videoDone = true;
    }
    return false;
}

// Keeps the current resampler while the frame's format, rate and layout match what it was built
// for, else builds one converting to S16 at the caller's rate and channel count. False for a frame
// outside the channel and rate limits or one libswresample refuses.
bool ClipDecoder::Impl::prepareResampler(const AVFrame* f) {
    if (f->ch_layout.nb_channels <= 0 || f->ch_layout.nb_channels > kMaxChannels || f->sample_rate <= 0 ||
        f->sample_rate > kMaxSampleRate) {
        return false;
    }
    if (resampler != nullptr && resamplerFormat == f->format && resamplerRate == f->sample_rate &&
        av_channel_layout_compare(&resamplerLayout, &f->ch_layout) == 0) {
        return true;
    }
    swr_free(&resampler);
    av_channel_layout_uninit(&resamplerLayout);
    // Cleared first so a failed rebuild never matches a later frame.
    resamplerFormat = -1;
    AVChannelLayout in{};
    // A layout that gives only a channel count gets the default layout for that count.
    if (f->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&in, f->ch_layout.nb_channels);
    } else if (av_channel_layout_copy(&in, &f->ch_layout) < 0) {
        return false;
    }
    AVChannelLayout out{};
    av_channel_layout_default(&out, sound.channels);
    int ret = swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_S16, sound.sampleRate, &in,
                                  static_cast<AVSampleFormat>(f->format), f->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (ret < 0 || swr_init(resampler) < 0) {
        swr_free(&resampler);
        return false;
    }
    resamplerFormat = f->format;
    resamplerRate = f->sample_rate;
    // The frame's own layout is stored, unspecified order included, so the next frame compares
    // against what it really carries.
    if (av_channel_layout_copy(&resamplerLayout, &f->ch_layout) < 0) {
        swr_free(&resampler);
        return false;
    }
    return true;
}

// Converts `samples` input frames (null data and 0 drain what the resampler buffers), growing
// soundBuffer by the most that could come out and shrinking it back to what swr_convert returned;
// true only when some sound was added.
bool ClipDecoder::Impl::appendSound(const std::uint8_t* const* data, int samples) {
    // An upper bound on output frames, including those the resampler still holds.
    const int room = swr_get_out_samples(resampler, samples);
    if (room <= 0) {
        return false;
    }
    const std::size_t old = soundBuffer.size();
    soundBuffer.resize(old + static_cast<std::size_t>(room) * sound.channels);
    auto* out = reinterpret_cast<std::uint8_t*>(soundBuffer.data() + old);
    const int got = swr_convert(resampler, &out, room, const_cast<const std::uint8_t**>(data), samples);
    soundBuffer.resize(old + static_cast<std::size_t>(std::max(got, 0)) * sound.channels);
    if (got <= 0) {
        return false;
    }
    soundFrames += got;
    return true;
}

bool ClipDecoder::Impl::receiveSound() {
    if (audioDone) {
        // The drain happens once, on the first call after the sound decoder is done.
        if (resampler != nullptr && !resamplerDrained) {
            resamplerDrained = true;  // what the resampler still holds
            return appendSound(nullptr, 0);
        }
        return false;
    }
    const int ret = avcodec_receive_frame(audio, frame);
    if (ret != 0) {
        if (ret == AVERROR_EOF || flushed) {
            audioDone = true;
        }
        return false;
    }
    // The frame is released whether or not the conversion worked, ready for the next receive.
    bool got = prepareResampler(frame) && appendSound(frame->extended_data, frame->nb_samples);
    av_frame_unref(frame);
    return got;
}

// Pictures are taken before sound, and a packet is read only when neither decoder has output
// ready. Once input ends both decoders get a null packet once; after that the loop only drains
// them until both are done.
ClipDecoder::Result ClipDecoder::Impl::decode() {
    for (;;) {
        if (receivePicture()) {
            return Result::Picture;
        }
        if (audio != nullptr && receiveSound()) {
            return Result::Sound;
        }
        if (flushed) {
            if (videoDone && audioDone) {
                return Result::End;
            }
            continue;
        }
        if (demuxEnded) {
            avcodec_send_packet(video, nullptr);
            if (audio != nullptr) {
                avcodec_send_packet(audio, nullptr);
            }
            flushed = true;
            continue;
        }
        // The budget is checked before each read; a read failure, including the input's end, ends
        // demuxing.
        if (packetsLeft-- <= 0 || av_read_frame(format, packet) < 0) {
            demuxEnded = true;
            continue;
        }
        if (packet->stream_index == videoIndex) {
            avcodec_send_packet(video, packet);
        } else if (packet->stream_index == audioIndex && !audioDone) {
            avcodec_send_packet(audio, packet);
        }
        // The decoder holds its own reference to what it was sent, so the packet can be reused.
        av_packet_unref(packet);
    }
}

// Scales a queued frame of any size and pixel format to the clip's width and height as 0RGB32,
// reusing the cached scaler and the `rgb` buffer while they fit.
void ClipDecoder::Impl::convert(const AVFrame* f, Surface& out) {
    out.resize(width, height);
    scaler = sws_getCachedContext(scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), width,
                                  height, AV_PIX_FMT_0RGB32, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr,
                                  nullptr);
    if (scaler == nullptr) {
        return;  // a pixel format we cannot convert: the picture stays black
    }
    // rgb is reallocated only when its size or format differ.
    if (rgb->width != width || rgb->height != height || rgb->format != AV_PIX_FMT_0RGB32) {
        av_frame_unref(rgb);
        rgb->width = width;
        rgb->height = height;
        rgb->format = AV_PIX_FMT_0RGB32;
        if (av_frame_get_buffer(rgb, 0) < 0) {
            raiseError(kErrOutOfMemory);
        }
    }
    if (sws_scale(scaler, f->data, f->linesize, 0, f->height, rgb->data, rgb->linesize) <= 0) {
        return;
    }
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const Pixel*>(rgb->data[0] + static_cast<std::ptrdiff_t>(y) * rgb->linesize[0]);
        Pixel* dst = out.row(y);
        for (int x = 0; x < width; ++x) {
            // The first byte of 0RGB32 is unused, so the mask clears it to give 0x00RRGGBB pixels.
            dst[x] = src[x] & 0x00FFFFFFu;
        }
    }
}

// Opens the clip from file.fd through the delegated constructor, then stores file.keeper in file_.
ClipDecoder::ClipDecoder(OpenedFile file, const std::string& path, SoundFormat sound, ClipLimits limits)
    : ClipDecoder(file.fd, file.size, path, sound, limits) {
    file_ = std::move(file.keeper);
}

ClipDecoder::ClipDecoder(int fd, std::int64_t size, const std::string& name, SoundFormat sound, ClipLimits limits)
    : impl_(std::make_unique<Impl>()) {
    impl_->limits = limits;
    impl_->sound = sound;
    impl_->open(AvInput::fromDescriptor(fd, size), name);
}

ClipDecoder::ClipDecoder(const std::uint8_t* data, std::size_t size, SoundFormat sound, ClipLimits limits)
    : impl_(std::make_unique<Impl>()) {
    impl_->limits = limits;
    impl_->sound = sound;
    impl_->open(AvInput::fromMemory(data, size), "");
}

ClipDecoder::~ClipDecoder() = default;

int ClipDecoder::width() const { return impl_->width; }
int ClipDecoder::height() const { return impl_->height; }
bool ClipDecoder::hasSound() const { return impl_->audio != nullptr; }
SoundFormat ClipDecoder::soundFormat() const { return hasSound() ? impl_->sound : SoundFormat{}; }
ClipTime ClipDecoder::frameDuration() const { return impl_->frameDuration; }
ClipTime ClipDecoder::duration() const { return impl_->duration; }
ClipDecoder::Result ClipDecoder::decode() { return impl_->decode(); }
std::size_t ClipDecoder::queuedPictures() const { return impl_->pictures.size(); }

// Index 0 is the oldest queued picture; an index past the end raises kErrSubscript.
ClipTime ClipDecoder::pictureTime(std::size_t index) const {
    if (index >= impl_->pictures.size()) {
        raiseError(kErrSubscript);
    }
    return impl_->pictures[index].first;
}

// Removes the oldest picture before converting, so the queue stays consistent if conversion
// raises, and frees the frame either way; a null `out` just discards the picture.
void ClipDecoder::popPicture(Surface* out) {
    if (impl_->pictures.empty()) {
        raiseError(kErrSubscript);
    }
    AVFrame* f = impl_->pictures.front().second;
    impl_->pictures.pop_front();
    if (out != nullptr) {
        try {
            impl_->convert(f, *out);
        } catch (...) {
            av_frame_free(&f);
            throw;
        }
    }
    av_frame_free(&f);
}

// Hands over all sound collected so far and leaves the buffer empty.
std::vector<std::int16_t> ClipDecoder::takeSound() { return std::exchange(impl_->soundBuffer, {}); }
std::int64_t ClipDecoder::decodedSoundFrames() const { return impl_->soundFrames; }

}  // namespace qf
