// The ffmpeg decoder of the movie layer: libavformat reads the source through the reader
// callback (an AVIOContext with read and seek callbacks), libavcodec decodes, libswscale
// turns pictures into 24-bit BGR rows and libswresample turns sound into 16-bit stereo.
//
// The libraries are opened when the first movie is, not at start: together with what they
// pull in they are about 150 shared libraries, which would cost the dynamic loader half a
// second of every start for a feature the first minutes of play do not use. The sonames
// follow the headers this is built against, so the layouts read here match the code
// loaded. A missing library turns movies off with one message that names it; the game
// runs on without them.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/macros.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/MovieBackend.h"

namespace plat::movie::detail {
namespace {

// Every entry point the decoder calls, with the library that holds it.
#define FL_FFMPEG_ENTRY_POINTS(X)                                                                                      \
    X(kAvutil, av_malloc)                                                                                              \
    X(kAvutil, av_freep)                                                                                               \
    X(kAvutil, av_frame_alloc)                                                                                         \
    X(kAvutil, av_frame_free)                                                                                          \
    X(kAvutil, av_frame_unref)                                                                                         \
    X(kAvutil, av_rescale)                                                                                             \
    X(kAvutil, av_channel_layout_default)                                                                              \
    X(kAvutil, av_channel_layout_uninit)                                                                               \
    X(kAvutil, av_log_set_level)                                                                                       \
    X(kAvcodec, avcodec_alloc_context3)                                                                                \
    X(kAvcodec, avcodec_parameters_to_context)                                                                         \
    X(kAvcodec, avcodec_open2)                                                                                         \
    X(kAvcodec, avcodec_free_context)                                                                                  \
    X(kAvcodec, avcodec_send_packet)                                                                                   \
    X(kAvcodec, avcodec_receive_frame)                                                                                 \
    X(kAvcodec, avcodec_flush_buffers)                                                                                 \
    X(kAvcodec, av_packet_alloc)                                                                                       \
    X(kAvcodec, av_packet_free)                                                                                        \
    X(kAvcodec, av_packet_unref)                                                                                       \
    X(kAvformat, avformat_alloc_context)                                                                               \
    X(kAvformat, avformat_open_input)                                                                                  \
    X(kAvformat, avformat_find_stream_info)                                                                            \
    X(kAvformat, avformat_close_input)                                                                                 \
    X(kAvformat, av_find_best_stream)                                                                                  \
    X(kAvformat, av_read_frame)                                                                                        \
    X(kAvformat, av_seek_frame)                                                                                        \
    X(kAvformat, avio_alloc_context)                                                                                   \
    X(kAvformat, avio_context_free)                                                                                    \
    X(kSwscale, sws_getCachedContext)                                                                                  \
    X(kSwscale, sws_freeContext)                                                                                       \
    X(kSwscale, sws_scale)                                                                                             \
    X(kSwresample, swr_alloc_set_opts2)                                                                                \
    X(kSwresample, swr_init)                                                                                           \
    X(kSwresample, swr_get_out_samples)                                                                                \
    X(kSwresample, swr_convert)                                                                                        \
    X(kSwresample, swr_free)

// The order is a contract: the values index both the soname list and the handle array in Load, so
// DefaultSonames and any list given to the tests' setter must follow it. kLibraryCount stays last
// because it gives the array size.
enum Library : size_t { kAvutil, kAvcodec, kAvformat, kSwscale, kSwresample, kLibraryCount };

std::vector<std::string> DefaultSonames()
{
    // Dependencies first, so that a missing one is named rather than the library needing it.
    return {"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
            "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
            "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
            "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
            "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR)};
}

// A table with one pointer per entry point, each named after its function. decltype takes the
// signature from the headers without calling the function, so the program needs no link to the
// libraries. A new ffmpeg call has to be added to the macro list first, or there is no member to
// call it through.
struct FfmpegApi {
#define FL_FFMPEG_POINTER(lib, name) decltype(&::name) name = nullptr;
    FL_FFMPEG_ENTRY_POINTS(FL_FFMPEG_POINTER)
#undef FL_FFMPEG_POINTER
};

// Opens the libraries by `sonames` (in Library order) and finds every entry point. The
// handles stay open for the rest of the process: decoders may run on other threads until
// the end. Null with `why` naming the library or the entry point that is missing.
std::unique_ptr<FfmpegApi> Load(const std::vector<std::string>& sonames, std::string& why)
{
    // The loops below index by Library, so a list of any other length, three names for example,
    // ends here and not in a read past its end.
    if (sonames.size() != kLibraryCount) {
        why = "the movie libraries are not configured";
        return nullptr;
    }
    void* handles[kLibraryCount] = {};
    for (size_t i = 0; i < kLibraryCount; ++i) {
        // RTLD_NOW resolves what the library itself needs during this call, so an unusable one
        // fails here and not in the middle of a movie. RTLD_LOCAL keeps its names out of the
        // global scope, which is why each entry point is looked up through its own handle.
        handles[i] = dlopen(sonames[i].c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            // dlerror clears its message once read and may return null, so it is called a single
            // time and its result kept.
            const char* detail = dlerror();
            why = "the movie library " + sonames[i] + " cannot be loaded (" + (detail ? detail : "not found") + ")";
            return nullptr;
        }
    }
    auto api = std::make_unique<FfmpegApi>();
    bool ok = true;
#define FL_FFMPEG_RESOLVE(lib, name)                                                                                  \
    if (ok) {                                                                                                          \
        api->name = reinterpret_cast<decltype(&::name)>(dlsym(handles[lib], #name));                                  \
        if (!api->name) {                                                                                              \
            why = "the movie library " + sonames[lib] + " has no " #name;                                              \
            ok = false;                                                                                                \
        }                                                                                                              \
    }
    // Expands to one guarded lookup per entry point. The first miss clears ok, which skips the
    // remaining lookups, so `why` names the first missing one.
    FL_FFMPEG_ENTRY_POINTS(FL_FFMPEG_RESOLVE)
#undef FL_FFMPEG_RESOLVE
    if (!ok)
        return nullptr;
    // Damaged or cut-short files are expected input with their own answer (the movie
    // fails to open, or ends early); the libraries' own reports about them stay quiet.
    api->av_log_set_level(AV_LOG_FATAL);
    return api;
}

// The one shared loading state, guarded by `lock`. `tried` tells "not loaded yet" from "loaded and
// failed", both of which have a null api, so a failed load is not repeated for every movie.
struct Loader {
    std::mutex lock;
    std::vector<std::string> sonames = DefaultSonames();
    bool tried = false;
    bool reported = false;
    std::unique_ptr<FfmpegApi> api;
    std::string why;
};

// A local static is built on first use and its construction is thread-safe, so nothing here runs
// at program start.
Loader& GetLoader()
{
    static Loader loader;
    return loader;
}

// The entry points, loaded on the first call; null when a library is missing, after one
// message on stderr that names it.
const FfmpegApi* Api()
{
    Loader& l = GetLoader();
    std::lock_guard<std::mutex> guard(l.lock);
    if (!l.tried) {
        l.tried = true;
        l.api = Load(l.sonames, l.why);
    }
    // Reached on every call after a failed load, so `reported` is what keeps the message to one
    // per load attempt.
    if (!l.api && !l.reported) {
        l.reported = true;
        std::fprintf(stderr, "ferrolune: movies are off: %s\n", l.why.c_str());
    }
    // The raw pointer is used after the lock is released. That holds because a loaded table is
    // never freed while the program runs, only set aside by SetMovieLibrariesForTests.
    return l.api.get();
}

constexpr int kIoBufferSize = 32 * 1024;
// Larger pictures are refused: nothing the game plays comes near, and a damaged header
// must not make the decoder ask for gigabytes.
constexpr int kMaxSide = 8192;

// Turns one source into pictures and sound. Open builds the chain, then Next pulls items and Seek
// repositions it. There is no lock inside, so these calls must not overlap. Both streams decode
// into the same frame_, so each frame is converted and released before the next is received.
class FfmpegDecoder final : public Decoder {
public:
    explicit FfmpegDecoder(const FfmpegApi* ff) : ff_(ff) {}

    // Also runs after an Open that stopped halfway, so any of these members may still be null,
    // which the free functions accept. The container is closed before the I/O context it reads
    // through, and since that context was supplied by Open, closing the container does not free
    // it.
    ~FfmpegDecoder() override
    {
        ff_->av_frame_free(&frame_);
        ff_->av_packet_free(&packet_);
        ff_->sws_freeContext(sws_);
        ff_->swr_free(&swr_);
        ff_->avcodec_free_context(&video_);
        ff_->avcodec_free_context(&sound_);
        ff_->avformat_close_input(&format_);
        if (io_) {
            // The buffer is taken from the context, not remembered from Open, because libavformat
            // may have replaced it with one of another size.
            ff_->av_freep(&io_->buffer);
            ff_->avio_context_free(&io_);
        }
    }

    // Keeps a bare pointer to the reader, which must outlive this object because the callbacks
    // read through it. On failure nothing is undone here: the members built so far are left to the
    // destructor.
    bool Open(Reader* reader, std::string* why) override
    {
        reader_ = reader;
        uint8_t* buffer = static_cast<uint8_t*>(ff_->av_malloc(kIoBufferSize));
        // The 0 makes the context read-only, hence the null write callback. `this` is handed to
        // the callbacks, so the object must stay at its address while io_ lives.
        io_ = ff_->avio_alloc_context(buffer, kIoBufferSize, 0, this, &FfmpegDecoder::ReadPacket, nullptr,
                                 &FfmpegDecoder::SeekTo);
        format_ = ff_->avformat_alloc_context();
        if (!io_ || !format_)
            return Fail(why, "out of memory");
        // Must be set before the open call, which gets no file name and probes the format through
        // this context.
        format_->pb = io_;
        if (ff_->avformat_open_input(&format_, nullptr, nullptr, nullptr) < 0) {
            format_ = nullptr;   // freed by the failed open
            return Fail(why, "not a movie container");
        }
        if (ff_->avformat_find_stream_info(format_, nullptr) < 0)
            return Fail(why, "no streams");
        const AVCodec* vcodec = nullptr;
        videoIndex_ = ff_->av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &vcodec, 0);
        if (videoIndex_ < 0 || !vcodec)
            return Fail(why, "no video stream this build decodes");
        AVStream* vs = format_->streams[videoIndex_];
        video_ = ff_->avcodec_alloc_context3(vcodec);
        if (!video_ || ff_->avcodec_parameters_to_context(video_, vs->codecpar) < 0 ||
            ff_->avcodec_open2(video_, vcodec, nullptr) < 0)
            return Fail(why, "the video decoder does not open");
        width_ = video_->width;
        height_ = video_->height;
        // Checked before any size is computed from them. At the limit a row is 8192 * 3 = 24576
        // bytes and a picture 201326592 bytes, which still fits an int.
        if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide)
            return Fail(why, "the picture size is unusable");
        // Rounds the row length up to a multiple of 4: a width of 33 gives 99 bytes, stored as
        // 100, while a width of 32 gives 96 and stays 96.
        pitch_ = (width_ * 3 + 3) & ~3;
        AVRational rate = vs->avg_frame_rate.num > 0 ? vs->avg_frame_rate : vs->r_frame_rate;
        // One frame in 100 ns units: 25 frames a second gives 400000, and 30000/1001 gives 333667
        // after rounding. Without a usable rate, 333333 stands for about 30 a second.
        avgTimePerFrame_ = rate.num > 0 && rate.den > 0 ? ff_->av_rescale(10000000, rate.den, rate.num) : 333333;
        videoBase_ = av_q2d(vs->time_base);
        // Time 0 is the first picture (sound encoders' delay can shift the pictures'
        // time stamps); the duration runs from there to the end of the file's streams.
        double fileStart = 0.0;
        if (format_->start_time != AV_NOPTS_VALUE)
            fileStart = double(format_->start_time) / AV_TIME_BASE;
        // This offset links file time and movie time: FrameTime subtracts it and Seek adds it
        // back, so both must use the same value.
        start_ = vs->start_time != AV_NOPTS_VALUE ? double(vs->start_time) * videoBase_ : fileStart;
        // The container's length counts from fileStart, so it is shifted to count from the first
        // picture: 10 s from 0.0 with pictures starting at 0.08 leaves 9.92 s. If neither length
        // is known, duration_ stays 0, which the graph takes as unknown.
        if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
            duration_ = double(format_->duration) / AV_TIME_BASE + fileStart - start_;
        else if (vs->duration != AV_NOPTS_VALUE && vs->duration > 0)
            duration_ = double(vs->duration) * videoBase_;

        const AVCodec* acodec = nullptr;
        // Passing videoIndex_ prefers sound that belongs with the chosen picture stream when the
        // file holds several programs.
        soundIndex_ = ff_->av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoIndex_, &acodec, 0);
        if (soundIndex_ >= 0 && acodec)
            OpenSound(acodec);
        // Sound that is absent or does not open is no failure, and the movie plays silent.
        // Resetting the index keeps Next from sending sound packets to a null decoder.
        if (!sound_)
            soundIndex_ = -1;

        frame_ = ff_->av_frame_alloc();
        packet_ = ff_->av_packet_alloc();
        if (!frame_ || !packet_)
            return Fail(why, "out of memory");
        return true;
    }

    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    int64_t AvgTimePerFrame() const override { return avgTimePerFrame_; }
    double Duration() const override { return duration_; }
    bool HasSound() const override { return sound_ != nullptr; }
    // Fixed at two because OpenSound sets the converter to stereo whatever the source has.
    uint32_t SoundChannels() const override { return 2; }
    // The converter changes layout and sample format but not the rate, so the source's own rate is
    // reported.
    uint32_t SoundRate() const override { return sound_ ? uint32_t(sound_->sample_rate) : 0; }

    // Hands out whatever the decoders already hold before reading more, and loops until something
    // converts or the movie ends. A packet is therefore read only when neither decoder has a frame
    // ready, so both have room for it and the send calls need no retry.
    Item Next(VideoFrame& video, SoundChunk& sound) override
    {
        for (;;) {
            if (ff_->avcodec_receive_frame(video_, frame_) == 0) {
                const bool ok = ConvertPicture(video);
                ff_->av_frame_unref(frame_);
                if (ok)
                    return Item::Video;
                continue;
            }
            if (sound_ && ff_->avcodec_receive_frame(sound_, frame_) == 0) {
                const bool ok = ConvertSound(sound);
                ff_->av_frame_unref(frame_);
                if (ok)
                    return Item::Sound;
                continue;
            }
            // Tested only after both decoders came up empty, so the frames they held back go out
            // first. Later calls keep returning End until Seek clears the flag.
            if (ended_)
                return Item::End;
            const int r = ff_->av_read_frame(format_, packet_);
            if (r < 0) {
                // The end, or a file cut short: what the decoders still hold comes out,
                // then the movie ends at its last good frame.
                ended_ = true;
                // A null packet tells a decoder that no more input follows, which makes it release
                // the frames it kept for reordering. It then takes no further packets until Seek
                // flushes it.
                ff_->avcodec_send_packet(video_, nullptr);
                if (sound_)
                    ff_->avcodec_send_packet(sound_, nullptr);
                continue;
            }
            // A damaged packet is skipped; the decoder picks up at the next one it can use.
            if (packet_->stream_index == videoIndex_)
                ff_->avcodec_send_packet(video_, packet_);
            else if (packet_->stream_index == soundIndex_)
                ff_->avcodec_send_packet(sound_, packet_);
            // Runs for packets of other streams too, since each successful read leaves a reference
            // that must be dropped before packet_ is reused.
            ff_->av_packet_unref(packet_);
        }
    }

    // Goes from movie time back to file time in microseconds: 2.0 s with start_ at 0.5 gives
    // 2500000. Negative requests count as 0.
    bool Seek(double seconds) override
    {
        const int64_t target = int64_t((std::max(seconds, 0.0) + start_) * AV_TIME_BASE);
        // Stream -1 means the target is in AV_TIME_BASE units. A key frame at or before it is
        // tried first, since decoding can start cleanly there; any frame will do only if that
        // fails.
        const bool ok = ff_->av_seek_frame(format_, -1, target, AVSEEK_FLAG_BACKWARD) >= 0 ||
                        ff_->av_seek_frame(format_, -1, target, AVSEEK_FLAG_ANY) >= 0;
        // Drops frames from the old position and ends the draining state left by a null packet.
        // Without it, a movie that had reached its end could not be decoded again.
        ff_->avcodec_flush_buffers(video_);
        if (sound_)
            ff_->avcodec_flush_buffers(sound_);
        ended_ = false;
        return ok;
    }

private:
    // Returns false so that a failing step in Open can report and leave in one statement. `why`
    // may be null.
    static bool Fail(std::string* why, const char* text)
    {
        if (why)
            *why = text;
        return false;
    }

    // Either leaves sound_ and swr_ both ready or both null. HasSound, SoundRate and Next rely on
    // this and test sound_ alone.
    void OpenSound(const AVCodec* acodec)
    {
        AVStream* as = format_->streams[soundIndex_];
        sound_ = ff_->avcodec_alloc_context3(acodec);
        // The order matters: the rate and channel count are read only once the decoder has opened.
        // Rates outside 8000 to 192000 count as no sound.
        if (!sound_ || ff_->avcodec_parameters_to_context(sound_, as->codecpar) < 0 ||
            ff_->avcodec_open2(sound_, acodec, nullptr) < 0 || sound_->sample_rate < 8000 || sound_->sample_rate > 192000 ||
            sound_->ch_layout.nb_channels < 1) {
            ff_->avcodec_free_context(&sound_);
            return;
        }
        soundBase_ = av_q2d(as->time_base);
        AVChannelLayout stereo;
        ff_->av_channel_layout_default(&stereo, 2);
        if (ff_->swr_alloc_set_opts2(&swr_, &stereo, AV_SAMPLE_FMT_S16, sound_->sample_rate, &sound_->ch_layout,
                                sound_->sample_fmt, sound_->sample_rate, 0, nullptr) < 0 ||
            ff_->swr_init(swr_) < 0) {
            ff_->swr_free(&swr_);
            ff_->avcodec_free_context(&sound_);
        }
        ff_->av_channel_layout_uninit(&stereo);
    }

    // Gives seconds from the first picture, or -1 without a time stamp. Frames stamped before
    // start_ also come out negative, and both callers replace any negative value with their own
    // estimate.
    double FrameTime(double base)
    {
        const int64_t pts = frame_->best_effort_timestamp;
        return pts == AV_NOPTS_VALUE ? -1.0 : double(pts) * base - start_;
    }

    bool ConvertPicture(VideoFrame& out)
    {
        // A stream that changes its picture size mid-way is not followed: such frames are dropped.
        if (frame_->width != width_ || frame_->height != height_)
            return false;
        // Reuses the context while size and pixel format stay the same and replaces it otherwise,
        // so the result must be stored back. The format comes from the frame, so a change midway
        // is followed.
        sws_ = ff_->sws_getCachedContext(sws_, width_, height_, AVPixelFormat(frame_->format), width_, height_,
                                    AV_PIX_FMT_BGR24, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
        if (!sws_)
            return false;
        out.pitch = pitch_;
        // Zero-filling gives the padding bytes at the end of each row a defined value, as the
        // scaler writes only the pixels.
        out.bgr.assign(size_t(pitch_) * height_, 0);
        uint8_t* dst[4] = {out.bgr.data(), nullptr, nullptr, nullptr};
        int dstStride[4] = {pitch_, 0, 0, 0};
        ff_->sws_scale(sws_, frame_->data, frame_->linesize, 0, height_, dst, dstStride);
        const double t = FrameTime(videoBase_);
        // A picture without a usable time is placed one frame after the previous one: after 0.40 s
        // at 25 frames a second it gets 0.44 s.
        out.time = t >= 0.0 ? t : lastVideoTime_ + double(avgTimePerFrame_) / 1e7;
        lastVideoTime_ = out.time;
        return true;
    }

    bool ConvertSound(SoundChunk& out)
    {
        // An upper bound on the output, counting samples the converter may still hold. The buffer
        // is sized for it and cut to the real count afterwards.
        const int room = ff_->swr_get_out_samples(swr_, frame_->nb_samples);
        if (room <= 0)
            return false;
        out.samples.resize(size_t(room) * 2);
        uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(out.samples.data())};
        const int got =
            ff_->swr_convert(swr_, dst, room, const_cast<const uint8_t**>(frame_->extended_data), frame_->nb_samples);
        if (got <= 0)
            return false;
        out.frames = uint32_t(got);
        // `got` counts frames, not values, so 1024 frames keep 2048 interleaved samples.
        out.samples.resize(size_t(got) * 2);
        const double t = FrameTime(soundBase_);
        // lastSoundTime_ already holds the end of the previous chunk, so nothing is added here:
        // 1024 frames at 48000 that start at 1.0 s put the next untimed chunk at about 1.0213 s.
        out.time = t >= 0.0 ? t : lastSoundTime_;
        lastSoundTime_ = out.time + double(got) / sound_->sample_rate;
        return true;
    }

    // Reads at position_ and advances it by what arrived, so a short read is fine and the next
    // call goes on from there.
    static int ReadPacket(void* opaque, uint8_t* buffer, int size)
    {
        auto* self = static_cast<FfmpegDecoder*>(opaque);
        const int64_t got = self->reader_->ReadAt(self->position_, buffer, size);
        if (got < 0)
            return AVERROR(EIO);
        // libavformat expects the end as its own code and not as a count of 0.
        if (got == 0)
            return AVERROR_EOF;
        self->position_ += got;
        return int(got);
    }

    // Only moves position_; the reader is not touched until the next ReadPacket. Returns the new
    // absolute position, or a negative error that leaves the old one in place.
    static int64_t SeekTo(void* opaque, int64_t offset, int whence)
    {
        auto* self = static_cast<FfmpegDecoder*>(opaque);
        const int64_t size = self->reader_->Size();
        // AVSEEK_FORCE is a flag that may be combined with the mode, so it is masked off before
        // comparing. AVSEEK_SIZE asks for the length and moves nothing.
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return size >= 0 ? size : AVERROR(ENOSYS);
        case SEEK_SET:
            break;
        case SEEK_CUR:
            offset += self->position_;
            break;
        case SEEK_END:
            if (size < 0)
                return AVERROR(ENOSYS);
            // Offsets from the end are usually negative: -100 in a source of 1000 bytes gives 900.
            offset += size;
            break;
        default:
            return AVERROR(EINVAL);
        }
        if (offset < 0)
            return AVERROR(EINVAL);
        self->position_ = offset;
        return offset;
    }

    const FfmpegApi* ff_;
    Reader* reader_ = nullptr;
    // The byte offset of the next read, shared by the two I/O callbacks.
    int64_t position_ = 0;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* sound_ = nullptr;
    SwsContext* sws_ = nullptr;
    SwrContext* swr_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    int videoIndex_ = -1;
    int soundIndex_ = -1;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t pitch_ = 0;
    int64_t avgTimePerFrame_ = 0;
    double videoBase_ = 0.0;
    double soundBase_ = 0.0;
    double start_ = 0.0;
    double duration_ = 0.0;
    double lastVideoTime_ = 0.0;
    double lastSoundTime_ = 0.0;
    bool ended_ = false;
};

} // namespace

// Null means the libraries did not load, which Api has already reported; RenderFile then answers
// kErrCannotRender.
std::unique_ptr<Decoder> MakeFfmpegDecoder()
{
    const FfmpegApi* api = Api();
    if (!api)
        return nullptr;
    return std::make_unique<FfmpegDecoder>(api);
}

// Gives the built-in names even while a test has set others.
std::vector<std::string> MovieLibrarySonames() { return DefaultSonames(); }

void SetMovieLibrariesForTests(std::vector<std::string> sonames)
{
    Loader& l = GetLoader();
    std::lock_guard<std::mutex> guard(l.lock);
    l.sonames = sonames.empty() ? DefaultSonames() : std::move(sonames);
    // Decoders still open keep the entry points they were made with.
    static std::vector<std::unique_ptr<FfmpegApi>> retired;
    // The table is moved aside, not destroyed, because open decoders point into it. The move also
    // leaves l.api null, and clearing `tried` makes the next Api call load again.
    if (l.api)
        retired.push_back(std::move(l.api));
    l.tried = false;
    l.reported = false;
    l.why.clear();
}

} // namespace plat::movie::detail
