// The ffmpeg decoder of the movie layer: libavformat reads the source through the reader
// callback (an AVIOContext with read and seek callbacks), libavcodec decodes, libswscale
// turns pictures into 24-bit BGR rows and libswresample turns sound into 16-bit stereo.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/MovieBackend.h"

namespace plat::movie::detail {
namespace {

constexpr int kIoBufferSize = 32 * 1024;
// Larger pictures are refused: nothing the game plays comes near, and a damaged header
// must not make the decoder ask for gigabytes.
constexpr int kMaxSide = 8192;

class FfmpegDecoder final : public Decoder {
public:
    ~FfmpegDecoder() override
    {
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        sws_freeContext(sws_);
        swr_free(&swr_);
        avcodec_free_context(&video_);
        avcodec_free_context(&sound_);
        avformat_close_input(&format_);
        if (io_) {
            av_freep(&io_->buffer);
            avio_context_free(&io_);
        }
    }

    bool Open(Reader* reader, std::string* why) override
    {
        reader_ = reader;
        uint8_t* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
        io_ = avio_alloc_context(buffer, kIoBufferSize, 0, this, &FfmpegDecoder::ReadPacket, nullptr,
                                 &FfmpegDecoder::SeekTo);
        format_ = avformat_alloc_context();
        if (!io_ || !format_)
            return Fail(why, "out of memory");
        format_->pb = io_;
        if (avformat_open_input(&format_, nullptr, nullptr, nullptr) < 0) {
            format_ = nullptr;   // freed by the failed open
            return Fail(why, "not a movie container");
        }
        if (avformat_find_stream_info(format_, nullptr) < 0)
            return Fail(why, "no streams");
        const AVCodec* vcodec = nullptr;
        videoIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &vcodec, 0);
        if (videoIndex_ < 0 || !vcodec)
            return Fail(why, "no video stream this build decodes");
        AVStream* vs = format_->streams[videoIndex_];
        video_ = avcodec_alloc_context3(vcodec);
        if (!video_ || avcodec_parameters_to_context(video_, vs->codecpar) < 0 ||
            avcodec_open2(video_, vcodec, nullptr) < 0)
            return Fail(why, "the video decoder does not open");
        width_ = video_->width;
        height_ = video_->height;
        if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide)
            return Fail(why, "the picture size is unusable");
        pitch_ = (width_ * 3 + 3) & ~3;
        AVRational rate = vs->avg_frame_rate.num > 0 ? vs->avg_frame_rate : vs->r_frame_rate;
        avgTimePerFrame_ = rate.num > 0 && rate.den > 0 ? av_rescale(10000000, rate.den, rate.num) : 333333;
        videoBase_ = av_q2d(vs->time_base);
        // Time 0 is the first picture (sound encoders' delay can shift the pictures'
        // time stamps); the duration runs from there to the end of the file's streams.
        double fileStart = 0.0;
        if (format_->start_time != AV_NOPTS_VALUE)
            fileStart = double(format_->start_time) / AV_TIME_BASE;
        start_ = vs->start_time != AV_NOPTS_VALUE ? double(vs->start_time) * videoBase_ : fileStart;
        if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
            duration_ = double(format_->duration) / AV_TIME_BASE + fileStart - start_;
        else if (vs->duration != AV_NOPTS_VALUE && vs->duration > 0)
            duration_ = double(vs->duration) * videoBase_;

        const AVCodec* acodec = nullptr;
        soundIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoIndex_, &acodec, 0);
        if (soundIndex_ >= 0 && acodec)
            OpenSound(acodec);
        if (!sound_)
            soundIndex_ = -1;

        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (!frame_ || !packet_)
            return Fail(why, "out of memory");
        return true;
    }

    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    int64_t AvgTimePerFrame() const override { return avgTimePerFrame_; }
    double Duration() const override { return duration_; }
    bool HasSound() const override { return sound_ != nullptr; }
    uint32_t SoundChannels() const override { return 2; }
    uint32_t SoundRate() const override { return sound_ ? uint32_t(sound_->sample_rate) : 0; }

    Item Next(VideoFrame& video, SoundChunk& sound) override
    {
        for (;;) {
            if (avcodec_receive_frame(video_, frame_) == 0) {
                const bool ok = ConvertPicture(video);
                av_frame_unref(frame_);
                if (ok)
                    return Item::Video;
                continue;
            }
            if (sound_ && avcodec_receive_frame(sound_, frame_) == 0) {
                const bool ok = ConvertSound(sound);
                av_frame_unref(frame_);
                if (ok)
                    return Item::Sound;
                continue;
            }
            if (ended_)
                return Item::End;
            const int r = av_read_frame(format_, packet_);
            if (r < 0) {
                // The end, or a file cut short: what the decoders still hold comes out,
                // then the movie ends at its last good frame.
                ended_ = true;
                avcodec_send_packet(video_, nullptr);
                if (sound_)
                    avcodec_send_packet(sound_, nullptr);
                continue;
            }
            // A damaged packet is skipped; the decoder picks up at the next one it can use.
            if (packet_->stream_index == videoIndex_)
                avcodec_send_packet(video_, packet_);
            else if (packet_->stream_index == soundIndex_)
                avcodec_send_packet(sound_, packet_);
            av_packet_unref(packet_);
        }
    }

    bool Seek(double seconds) override
    {
        const int64_t target = int64_t((std::max(seconds, 0.0) + start_) * AV_TIME_BASE);
        const bool ok = av_seek_frame(format_, -1, target, AVSEEK_FLAG_BACKWARD) >= 0 ||
                        av_seek_frame(format_, -1, target, AVSEEK_FLAG_ANY) >= 0;
        avcodec_flush_buffers(video_);
        if (sound_)
            avcodec_flush_buffers(sound_);
        ended_ = false;
        return ok;
    }

private:
    static bool Fail(std::string* why, const char* text)
    {
        if (why)
            *why = text;
        return false;
    }

    void OpenSound(const AVCodec* acodec)
    {
        AVStream* as = format_->streams[soundIndex_];
        sound_ = avcodec_alloc_context3(acodec);
        if (!sound_ || avcodec_parameters_to_context(sound_, as->codecpar) < 0 ||
            avcodec_open2(sound_, acodec, nullptr) < 0 || sound_->sample_rate < 8000 || sound_->sample_rate > 192000 ||
            sound_->ch_layout.nb_channels < 1) {
            avcodec_free_context(&sound_);
            return;
        }
        soundBase_ = av_q2d(as->time_base);
        AVChannelLayout stereo;
        av_channel_layout_default(&stereo, 2);
        if (swr_alloc_set_opts2(&swr_, &stereo, AV_SAMPLE_FMT_S16, sound_->sample_rate, &sound_->ch_layout,
                                sound_->sample_fmt, sound_->sample_rate, 0, nullptr) < 0 ||
            swr_init(swr_) < 0) {
            swr_free(&swr_);
            avcodec_free_context(&sound_);
        }
        av_channel_layout_uninit(&stereo);
    }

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
        sws_ = sws_getCachedContext(sws_, width_, height_, AVPixelFormat(frame_->format), width_, height_,
                                    AV_PIX_FMT_BGR24, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
        if (!sws_)
            return false;
        out.pitch = pitch_;
        out.bgr.assign(size_t(pitch_) * height_, 0);
        uint8_t* dst[4] = {out.bgr.data(), nullptr, nullptr, nullptr};
        int dstStride[4] = {pitch_, 0, 0, 0};
        sws_scale(sws_, frame_->data, frame_->linesize, 0, height_, dst, dstStride);
        const double t = FrameTime(videoBase_);
        out.time = t >= 0.0 ? t : lastVideoTime_ + double(avgTimePerFrame_) / 1e7;
        lastVideoTime_ = out.time;
        return true;
    }

    bool ConvertSound(SoundChunk& out)
    {
        const int room = swr_get_out_samples(swr_, frame_->nb_samples);
        if (room <= 0)
            return false;
        out.samples.resize(size_t(room) * 2);
        uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(out.samples.data())};
        const int got =
            swr_convert(swr_, dst, room, const_cast<const uint8_t**>(frame_->extended_data), frame_->nb_samples);
        if (got <= 0)
            return false;
        out.frames = uint32_t(got);
        out.samples.resize(size_t(got) * 2);
        const double t = FrameTime(soundBase_);
        out.time = t >= 0.0 ? t : lastSoundTime_;
        lastSoundTime_ = out.time + double(got) / sound_->sample_rate;
        return true;
    }

    static int ReadPacket(void* opaque, uint8_t* buffer, int size)
    {
        auto* self = static_cast<FfmpegDecoder*>(opaque);
        const int64_t got = self->reader_->ReadAt(self->position_, buffer, size);
        if (got < 0)
            return AVERROR(EIO);
        if (got == 0)
            return AVERROR_EOF;
        self->position_ += got;
        return int(got);
    }

    static int64_t SeekTo(void* opaque, int64_t offset, int whence)
    {
        auto* self = static_cast<FfmpegDecoder*>(opaque);
        const int64_t size = self->reader_->Size();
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

    Reader* reader_ = nullptr;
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

std::unique_ptr<Decoder> MakeFfmpegDecoder()
{
    // Damaged or cut-short files are expected input with their own answer (the movie
    // fails to open, or ends early); the libraries' own reports about them stay quiet.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
    return std::make_unique<FfmpegDecoder>();
}

} // namespace plat::movie::detail
