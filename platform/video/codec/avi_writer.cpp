/*
 * Encodes Surfaces and interleaved 16-bit samples into an AVI clip held in memory, then writes it
 * to disk in one step. The constructor checks the options, sets up the video encoder, the optional
 * PCM encoder and the AVI muxer, and writes the header through a write-only AVIOContext whose
 * callbacks grow and overwrite the `bytes` string. addFrame and addSound feed the encoders, and
 * drain passes each finished packet to the interleaving muxer. finish flushes both encoders,
 * writes the trailer and only then hands `bytes` to writeFileAtomic; once `encoded` is set, no
 * more pictures or sound are accepted.
 */
#include "platform/video/codec/avi_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/video/codec/av_error.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace qf {
namespace {

// Size of the buffer libav fills before calling writePacket; the AVIOContext takes it over once
// created.
constexpr int kIoBufferSize = 64 * 1024;
constexpr int kMaxDimension = 4096;
constexpr int kMaxChannels = 8;

// Every encoder and muxer failure is reported as kErrInvalidCall with this message.
[[noreturn]] void raiseWriteError(int avError) { raiseAvError(avError, kErrInvalidCall, "Cannot encode the clip"); }

// Raises for any negative libav result; zero and positive results pass.
void check(int avError) {
    if (avError < 0) {
        raiseWriteError(avError);
    }
}

// RawBgr24 uses the generic raw video encoder; pixelFormatFor gives it BGR24 pixels.
AVCodecID codecId(AviVideoCodec codec) {
    switch (codec) {
        case AviVideoCodec::MsVideo1: return AV_CODEC_ID_MSVIDEO1;
        case AviVideoCodec::Cinepak: return AV_CODEC_ID_CINEPAK;
        case AviVideoCodec::RawBgr24: return AV_CODEC_ID_RAWVIDEO;
    }
    // Reached only for a value outside the enum's three members.
    return AV_CODEC_ID_NONE;
}

// The pixel format an encoder gets: the codec's natural one when the
// encoder offers it, else the encoder's first.
AVPixelFormat pixelFormatFor(AviVideoCodec codec, const AVCodec* encoder) {
    // RawBgr24 keeps this default, while MsVideo1 asks for RGB555 and Cinepak for RGB24.
    AVPixelFormat wanted = AV_PIX_FMT_BGR24;
    if (codec == AviVideoCodec::MsVideo1) {
        wanted = AV_PIX_FMT_RGB555;
    } else if (codec == AviVideoCodec::Cinepak) {
        wanted = AV_PIX_FMT_RGB24;
    }
    // An encoder that lists no formats gets the wanted one and accepts or refuses it in
    // avcodec_open2.
    if (encoder->pix_fmts == nullptr) {
        return wanted;
    }
    // The encoder's list ends with AV_PIX_FMT_NONE.
    for (const AVPixelFormat* p = encoder->pix_fmts; *p != AV_PIX_FMT_NONE; ++p) {
        if (*p == wanted) {
            return wanted;
        }
    }
    return encoder->pix_fmts[0];
}

}  // namespace

// Owns every libav object of one clip; its destructor frees them whether or not the clip was
// finished.
struct AviWriter::Impl {
    AviWriterOptions options;
    std::string path;
    std::string bytes;  // the clip, written to the file by finish()
    // Where the next write lands in `bytes`; seekPacket moves it, so the muxer can go back and
    // rewrite earlier bytes.
    std::size_t position = 0;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* source = nullptr;  // the Surface's pixels, 0x00RRGGBB
    AVFrame* picture = nullptr;  // in the encoder's pixel format
    AVFrame* soundFrame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Interleaved samples waiting to fill a chunk of soundChunk frames; after each addSound it
    // holds less than one chunk.
    std::vector<std::int16_t> pendingSound;
    // Pictures sent so far, which is also the next picture's pts in the 1/framesPerSecond time
    // base.
    std::int64_t frames = 0;
    // Sample frames encoded so far, which is also the next sound frame's pts in the 1/sampleRate
    // time base.
    std::int64_t soundFramesWritten = 0;
    // Sample frames per encoded sound frame, set by openAudio; stays 0 without sound.
    int soundChunk = 0;
    bool encoded = false;  // the trailer is written; the clip is complete in `bytes`

    ~Impl();
    void open();
    void openVideo();
    void openAudio();
    void openOutput();
    void finishEncoding();
    void drain(AVCodecContext* ctx, AVStream* stream);
    void encodeSound(std::size_t frameCount);

    // The data pointer is a template parameter so one definition fits the write callback type
    // avio_alloc_context expects.
    template <class Buffer>
    static int writePacket(void* opaque, Buffer* data, int size);
    static std::int64_t seekPacket(void* opaque, std::int64_t offset, int whence);
};

// Copies the block at `position`, growing `bytes` when it runs past the end and overwriting after
// a seek back; e.g. with 100 bytes, position 8 and size 4 overwrite bytes 8 to 11 without growing.
// Always reports the full size as written.
template <class Buffer>
int AviWriter::Impl::writePacket(void* opaque, Buffer* data, int size) {
    auto* self = static_cast<Impl*>(opaque);
    // A negative size copies nothing.
    const auto n = static_cast<std::size_t>(std::max(size, 0));
    if (self->position + n > self->bytes.size()) {
        self->bytes.resize(self->position + n);
    }
    std::memcpy(self->bytes.data() + self->position, data, n);
    self->position += n;
    return size;
}

// Handles absolute, relative and end-based seeks plus AVSEEK_SIZE, which reports the current
// length of `bytes`; the AVSEEK_FORCE bit is ignored.
std::int64_t AviWriter::Impl::seekPacket(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<Impl*>(opaque);
    const auto size = static_cast<std::int64_t>(self->bytes.size());
    std::int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE: return size;
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = static_cast<std::int64_t>(self->position); break;
        case SEEK_END: base = size; break;
        default: return AVERROR(EINVAL);
    }
    std::int64_t target = 0;
    // Rejects targets before the start or beyond int64; a target past the end is allowed, and the
    // next write's resize fills the gap with zero bytes.
    if (__builtin_add_overflow(base, offset, &target) || target < 0) {
        return AVERROR(EINVAL);
    }
    self->position = static_cast<std::size_t>(target);
    return target;
}

// Frees in reverse order of dependence; each call accepts a null pointer, so a writer whose open()
// failed part way is released too.
AviWriter::Impl::~Impl() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&soundFrame);
    av_frame_free(&picture);
    av_frame_free(&source);
    avcodec_free_context(&audio);
    avcodec_free_context(&video);
    avformat_free_context(format);
    if (io != nullptr) {
        // libav may have replaced the buffer given in openOutput, so the context's current buffer
        // is freed.
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
}

void AviWriter::Impl::openOutput() {
    // The opaque pointer is this Impl, so the callbacks reach `bytes` and `position`; write flag 1
    // and no read callback make the context write-only.
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
    if (buffer == nullptr) {
        raiseError(kErrOutOfMemory);
    }
    io = avio_alloc_context(buffer, kIoBufferSize, 1, this, nullptr, &Impl::writePacket, &Impl::seekPacket);
    if (io == nullptr) {
        // The context was not created, so the buffer still belongs here.
        av_free(buffer);
        raiseError(kErrOutOfMemory);
    }
}

// Opens the encoder, adds the video stream, allocates the two pictures and the converter between
// them; it runs before openAudio, so video gets stream index 0.
void AviWriter::Impl::openVideo() {
    const AVCodec* encoder = avcodec_find_encoder(codecId(options.codec));
    if (encoder == nullptr) {
        raiseAvError(AVERROR_ENCODER_NOT_FOUND, kErrInvalidCall, "No encoder for the video codec");
    }
    video = avcodec_alloc_context3(encoder);
    if (video == nullptr) {
        raiseError(kErrOutOfMemory);
    }
    video->width = options.width;
    video->height = options.height;
    // One time-base tick per picture, so a picture's pts is its number.
    video->time_base = AVRational{1, options.framesPerSecond};
    video->framerate = AVRational{options.framesPerSecond, 1};
    video->pix_fmt = pixelFormatFor(options.codec, encoder);
    // Key frames default to one second's worth of pictures, e.g. every 15 at 15 fps, and
    // keyint_min takes the same value.
    video->gop_size = options.keyFrameInterval > 0 ? options.keyFrameInterval : options.framesPerSecond;
    video->keyint_min = video->gop_size;
    video->flags |= AV_CODEC_FLAG_BITEXACT;
    video->thread_count = 1;
    const int ret = avcodec_open2(video, encoder, nullptr);
    if (ret < 0) {
        raiseAvError(ret, kErrInvalidCall, "The video codec refuses these options");
    }
    videoStream = avformat_new_stream(format, nullptr);
    if (videoStream == nullptr) {
        raiseError(kErrOutOfMemory);
    }
    // The muxer may change the stream's time base when it writes the header, which is why drain
    // rescales every packet.
    videoStream->time_base = video->time_base;
    check(avcodec_parameters_from_context(videoStream->codecpar, video));

    source = av_frame_alloc();
    picture = av_frame_alloc();
    if (source == nullptr || picture == nullptr) {
        raiseError(kErrOutOfMemory);
    }
    // The source frame has the Surface's layout so rows copy verbatim; `picture` receives the
    // converted pixels the encoder takes.
    source->format = AV_PIX_FMT_0RGB32;
    picture->format = video->pix_fmt;
    for (AVFrame* f : {source, picture}) {
        f->width = options.width;
        f->height = options.height;
        check(av_frame_get_buffer(f, 0));
    }
    // Both sides have the same size, so point sampling only changes the pixel format.
    scaler = sws_getContext(options.width, options.height, AV_PIX_FMT_0RGB32, options.width, options.height,
                            video->pix_fmt, SWS_POINT | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr,
                            nullptr);
    if (scaler == nullptr) {
        raiseError(kErrInvalidCall, "No conversion to the codec's pixel format");
    }
}

// Opens a signed 16-bit little-endian PCM encoder with the options' rate and the default layout
// for the channel count.
void AviWriter::Impl::openAudio() {
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    if (encoder == nullptr) {
        raiseAvError(AVERROR_ENCODER_NOT_FOUND, kErrInvalidCall, "No encoder for 16-bit sound");
    }
    audio = avcodec_alloc_context3(encoder);
    if (audio == nullptr) {
        raiseError(kErrOutOfMemory);
    }
    audio->sample_fmt = AV_SAMPLE_FMT_S16;
    audio->sample_rate = options.sound.sampleRate;
    av_channel_layout_default(&audio->ch_layout, options.sound.channels);
    audio->time_base = AVRational{1, options.sound.sampleRate};
    audio->flags |= AV_CODEC_FLAG_BITEXACT;
    audio->thread_count = 1;
    const int ret = avcodec_open2(audio, encoder, nullptr);
    if (ret < 0) {
        raiseAvError(ret, kErrInvalidCall, "The sound codec refuses these options");
    }
    audioStream = avformat_new_stream(format, nullptr);
    if (audioStream == nullptr) {
        raiseError(kErrOutOfMemory);
    }
    audioStream->time_base = audio->time_base;
    check(avcodec_parameters_from_context(audioStream->codecpar, audio));
    // One chunk of sound per picture interleaves the two tracks evenly.
    soundChunk = std::max(1, options.sound.sampleRate / options.framesPerSecond);
    // With soundChunk as computed above, 22050 Hz at 15 fps gives chunks of 1470 sample frames,
    // and a rate below the frame rate still gives chunks of 1.
    soundFrame = av_frame_alloc();
    if (soundFrame == nullptr) {
        raiseError(kErrOutOfMemory);
    }
}

// Rejects bad options before any libav allocation, then builds the muxer, streams and output; the
// header comes last because it needs every stream and `pb`.
void AviWriter::Impl::open() {
    const auto& o = options;
    // Sound must be enabled or have a zero sample rate; frame rates are capped at 1000, sample
    // rates at 192000 Hz, channels at kMaxChannels.
    if (o.width <= 0 || o.height <= 0 || o.width > kMaxDimension || o.height > kMaxDimension ||
        o.framesPerSecond <= 0 || o.framesPerSecond > 1000 || o.keyFrameInterval < 0 ||
        (o.sound.sampleRate != 0 && !o.sound.enabled()) || o.sound.channels < 0 ||
        o.sound.channels > kMaxChannels || o.sound.sampleRate < 0 || o.sound.sampleRate > 192000) {
        raiseError(kErrInvalidCall);
    }
    if (o.codec == AviVideoCodec::MsVideo1 && (o.width % 4 != 0 || o.height % 4 != 0)) {
        raiseError(kErrInvalidCall, "Width and height must be multiples of 4 for this codec");
    }
    quietAvLog();
    packet = av_packet_alloc();
    if (packet == nullptr || avformat_alloc_output_context2(&format, nullptr, "avi", nullptr) < 0) {
        raiseError(kErrOutOfMemory);
    }
    format->flags |= AVFMT_FLAG_BITEXACT;
    openVideo();
    if (o.sound.enabled()) {
        openAudio();
    }
    openOutput();
    format->pb = io;
    // The header goes into `bytes` through writePacket.
    check(avformat_write_header(format, nullptr));
}

// Pulls every packet the encoder has ready; EAGAIN (needs more input) and EOF (a flushed encoder
// is empty) both end the loop without error.
void AviWriter::Impl::drain(AVCodecContext* ctx, AVStream* stream) {
    for (;;) {
        const int ret = avcodec_receive_packet(ctx, packet);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) {
            return;
        }
        check(ret);
        // Packet times come in the codec's time base and must be in the stream's before muxing.
        av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
        packet->stream_index = stream->index;
        check(av_interleaved_write_frame(format, packet));  // takes the packet's data
    }
}

// Encodes the first frameCount sample frames of pendingSound as one frame, removes them and
// advances the sound pts by frameCount; callers only pass a count that is pending.
void AviWriter::Impl::encodeSound(std::size_t frameCount) {
    const int channels = options.sound.channels;
    // soundFrame is reused: unref drops the previous buffer and layout so a buffer of this call's
    // size can be allocated.
    av_frame_unref(soundFrame);
    soundFrame->format = AV_SAMPLE_FMT_S16;
    soundFrame->sample_rate = options.sound.sampleRate;
    soundFrame->nb_samples = static_cast<int>(frameCount);
    check(av_channel_layout_copy(&soundFrame->ch_layout, &audio->ch_layout));
    check(av_frame_get_buffer(soundFrame, 0));
    std::memcpy(soundFrame->data[0], pendingSound.data(), frameCount * channels * sizeof(std::int16_t));
    pendingSound.erase(pendingSound.begin(), pendingSound.begin() + static_cast<std::ptrdiff_t>(frameCount * channels));
    soundFrame->pts = soundFramesWritten;
    soundFramesWritten += static_cast<std::int64_t>(frameCount);
    check(avcodec_send_frame(audio, soundFrame));
    drain(audio, audioStream);
}

// If open() raises, impl_ is destroyed with the half-built constructor and frees whatever open()
// allocated.
AviWriter::AviWriter(const std::string& path, const AviWriterOptions& options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    impl_->path = path;
    impl_->open();
}

AviWriter::~AviWriter() = default;

void AviWriter::addFrame(const Surface& frame) {
    Impl& d = *impl_;
    if (d.encoded) {
        raiseError(kErrInvalidCall);
    }
    if (frame.width() != d.options.width || frame.height() != d.options.height) {
        raiseError(kErrInvalidCall, "The picture does not have the clip's size");
    }
    // The encoder may still hold references to these buffers from the previous picture, so each is
    // made writable before it is overwritten.
    check(av_frame_make_writable(d.source));
    check(av_frame_make_writable(d.picture));
    // Copied row by row because the frame's linesize can exceed width * sizeof(Pixel).
    for (int y = 0; y < frame.height(); ++y) {
        std::memcpy(d.source->data[0] + static_cast<std::ptrdiff_t>(y) * d.source->linesize[0], frame.row(y),
                    static_cast<std::size_t>(frame.width()) * sizeof(Pixel));
    }
    sws_scale(d.scaler, d.source->data, d.source->linesize, 0, frame.height(), d.picture->data, d.picture->linesize);
    d.picture->pts = d.frames++;
    check(avcodec_send_frame(d.video, d.picture));
    d.drain(d.video, d.videoStream);
}

// Appends to pendingSound and encodes every whole chunk it holds; e.g. with chunks of 1470 frames,
// adding 3000 stereo frames encodes two chunks and leaves 60 frames (120 samples) pending.
void AviWriter::addSound(const std::int16_t* samples, std::size_t frames) {
    Impl& d = *impl_;
    // audio is null when the options enabled no sound.
    if (d.encoded || d.audio == nullptr) {
        raiseError(kErrInvalidCall);
    }
    const auto channels = static_cast<std::size_t>(d.options.sound.channels);
    d.pendingSound.insert(d.pendingSound.end(), samples, samples + frames * channels);
    const auto chunk = static_cast<std::size_t>(d.soundChunk);
    while (d.pendingSound.size() >= chunk * channels) {
        d.encodeSound(chunk);
    }
}

// encoded is set before the file is written, so calling finish again after a failed write only
// retries writeFileAtomic with the same bytes.
void AviWriter::finish() {
    Impl& d = *impl_;
    if (!d.encoded) {
        d.finishEncoding();
    }
    writeFileAtomic(d.path, d.bytes);
}

// Encodes the leftover sound, flushes the sound then the video encoder and writes the trailer; a
// raise on the way leaves encoded false.
void AviWriter::Impl::finishEncoding() {
    Impl& d = *this;
    if (d.audio != nullptr) {
        if (!d.pendingSound.empty()) {
            // The remainder is shorter than a chunk and becomes one last, shorter frame; e.g. 120
            // stereo samples make 60 frames.
            d.encodeSound(d.pendingSound.size() / static_cast<std::size_t>(d.options.sound.channels));
        }
        // A null frame starts the flush; drain then collects packets until EOF.
        check(avcodec_send_frame(d.audio, nullptr));
        d.drain(d.audio, d.audioStream);
    }
    check(avcodec_send_frame(d.video, nullptr));
    d.drain(d.video, d.videoStream);
    check(av_write_trailer(d.format));
    // Pushes the bytes still in the AVIOContext buffer into `bytes`; a failure there shows only in
    // io->error, checked next.
    avio_flush(d.io);
    if (d.io->error < 0) {
        raiseWriteError(d.io->error);
    }
    d.encoded = true;
}

// Counts pictures passed to addFrame, not packets produced.
std::int64_t AviWriter::frameCount() const { return impl_->frames; }

}  // namespace qf
