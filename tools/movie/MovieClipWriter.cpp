/*
 * Generates a test clip and encodes it through the FFmpeg libraries. WriteClip sets up an ASF
 * muxer, opens a video and an optional sound encoder, then produces pictures from PatternPixel and
 * sine samples in time order. Encode passes them to the encoder and its packets on to the muxer.
 * The order matters: encoders are opened before their parameters are copied to the streams, the
 * header comes before the packets, and both encoders are drained before the trailer. MakeClipBytes
 * runs WriteClip on a scratch file and reads it back.
 */
#include "movie/MovieClipWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

namespace movie_tools {
namespace {

// One encoder with its stream.
struct Track {
    // Owned by the track and freed in the destructor, which also copes with a track whose codec
    // was not yet allocated.
    AVCodecContext* codec = nullptr;
    // Belongs to the format context and is freed with it, not here.
    AVStream* stream = nullptr;
    int64_t next = 0;   // pts of the next frame in the codec's time base
    // Set once the encoder has been drained, or from the start when the clip has no sound.
    bool done = false;
    ~Track() { avcodec_free_context(&codec); }
};

std::string AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Returns false in each case, so callers can report and leave in one statement. A null error just
// drops the text.
bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

// Sends a frame (null: the end) and writes every packet the encoder gives back.
int Encode(AVFormatContext* out, Track& track, AVFrame* frame)
{
    // Each successful call drains the encoder until it asks for input, so the next frame is not
    // refused for want of room.
    int r = avcodec_send_frame(track.codec, frame);
    if (r < 0)
        return r;
    AVPacket* packet = av_packet_alloc();
    while ((r = avcodec_receive_packet(track.codec, packet)) >= 0) {
        // The encoder counts in its own time base, the muxer in the stream's, which
        // avformat_write_header may have changed. At 10 frames a second, pts 3 becomes 300 in a
        // stream that counts milliseconds.
        av_packet_rescale_ts(packet, track.codec->time_base, track.stream->time_base);
        packet->stream_index = track.stream->index;
        // The muxer takes over the packet's data and leaves the packet blank, so the loop can use
        // it again.
        r = av_interleaved_write_frame(out, packet);
        if (r < 0)
            break;
    }
    av_packet_free(&packet);
    // Wanting more input and having reached the end are the two normal ways out of the loop and
    // count as success; encoder or write errors are passed on.
    return r == AVERROR(EAGAIN) || r == AVERROR_EOF ? 0 : r;
}

} // namespace

uint32_t PatternColor(int frame, int quadrant)
{
    switch (quadrant) {
    case 0: {
        // Red rises by 19 a frame from 20 to 229 and then starts over, so the colour gives the
        // frame number modulo 12: frames 3 and 15 are both 0x4D0040.
        const uint32_t level = uint32_t(20 + (frame % 12) * 19) & 0xFF;
        return (level << 16) | 0x000040;
    }
    case 1:
        return 0x10C820;
    case 2:
        return 0x2020C8;
    default:
        return 0xE0E0E0;
    }
}

uint32_t PatternPixel(const ClipShape& shape, int frame, int x, int y)
{
    // The lower half adds 2 and the right half adds 1. In a 64 x 48 clip, pixel (40, 30) lies in
    // quadrant 3.
    const int quadrant = (y >= shape.height / 2 ? 2 : 0) + (x >= shape.width / 2 ? 1 : 0);
    return PatternColor(frame, quadrant);
}

// Bit 0 of the quadrant picks the right half and bit 1 the lower, the same numbering as
// PatternPixel. For 64 x 48, quadrant 3 gives (48, 36). Both pointers must be valid.
void QuadrantCentre(const ClipShape& shape, int quadrant, int* x, int* y)
{
    *x = (quadrant & 1) ? shape.width * 3 / 4 : shape.width / 4;
    *y = (quadrant & 2) ? shape.height * 3 / 4 : shape.height / 4;
}

bool WriteClip(const std::string& path, const ClipShape& shape, std::string* error)
{
    if (shape.width <= 0 || shape.height <= 0 || shape.width % 16 || shape.height % 16 || shape.frames <= 0 ||
        shape.framesPerSecond <= 0)
        return Fail(error, "the clip needs a size in multiples of 16, frames and a frame rate");
    AVFormatContext* out = nullptr;
    // The container is named outright, so the extension of the path does not choose it.
    int r = avformat_alloc_output_context2(&out, nullptr, "asf", path.c_str());
    if (r < 0 || !out)
        return Fail(error, "no ASF writer: " + AvError(r));
    // Declared before the tracks, so it is destroyed after them: the codecs go first, then the
    // file is closed and the context freed with its streams. This covers the early returns too.
    struct Closer {
        AVFormatContext* out;
        ~Closer()
        {
            if (out->pb)
                avio_closep(&out->pb);
            avformat_free_context(out);
        }
    } closer{out};

    Track video;
    const AVCodec* vcodec = avcodec_find_encoder(AV_CODEC_ID_WMV2);
    if (!vcodec)
        return Fail(error, "no WMV2 encoder");
    video.stream = avformat_new_stream(out, nullptr);
    video.codec = avcodec_alloc_context3(vcodec);
    video.codec->width = shape.width;
    video.codec->height = shape.height;
    video.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick per picture, so a pts is simply the frame number.
    video.codec->time_base = AVRational{1, shape.framesPerSecond};
    video.codec->framerate = AVRational{shape.framesPerSecond, 1};
    video.codec->gop_size = shape.framesPerSecond;
    video.codec->bit_rate = 4000000;
    // A fine fixed quantiser keeps the flat quadrants close to their colours.
    video.codec->flags |= AV_CODEC_FLAG_QSCALE;
    // Quantiser 2 in FFmpeg's lambda units. The same value is set on each picture below.
    video.codec->global_quality = FF_QP2LAMBDA * 2;
    if (out->oformat->flags & AVFMT_GLOBALHEADER)
        video.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((r = avcodec_open2(video.codec, vcodec, nullptr)) < 0)
        return Fail(error, "the WMV2 encoder refused the settings: " + AvError(r));
    // Has to follow the open, which is where the encoder fills in header data that the container
    // needs.
    avcodec_parameters_from_context(video.stream->codecpar, video.codec);
    // Only a request: the muxer may choose another time base when the header is written, hence the
    // rescaling in Encode.
    video.stream->time_base = video.codec->time_base;

    Track sound;
    if (shape.sound) {
        const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
        if (!acodec)
            return Fail(error, "no WMA2 encoder");
        sound.stream = avformat_new_stream(out, nullptr);
        sound.codec = avcodec_alloc_context3(acodec);
        sound.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        sound.codec->sample_rate = shape.sampleRate;
        av_channel_layout_default(&sound.codec->ch_layout, 2);
        sound.codec->bit_rate = 128000;
        sound.codec->time_base = AVRational{1, shape.sampleRate};
        if (out->oformat->flags & AVFMT_GLOBALHEADER)
            sound.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((r = avcodec_open2(sound.codec, acodec, nullptr)) < 0)
            return Fail(error, "the WMA2 encoder refused the settings: " + AvError(r));
        avcodec_parameters_from_context(sound.stream->codecpar, sound.codec);
        sound.stream->time_base = sound.codec->time_base;
    } else {
        // Lets the main loop finish on the video alone and keeps it from touching the sound codec,
        // which stays null.
        sound.done = true;
    }

    // Opened after both encoders have accepted their settings, so a refusal there leaves no new
    // file behind.
    if ((r = avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return Fail(error, "cannot write " + path + ": " + AvError(r));
    if ((r = avformat_write_header(out, nullptr)) < 0)
        return Fail(error, "the ASF header could not be written: " + AvError(r));

    // Frames in RGB, turned into the encoder's YUV by swscale.
    SwsContext* sws = sws_getContext(shape.width, shape.height, AV_PIX_FMT_RGB24, shape.width, shape.height,
                                     AV_PIX_FMT_YUV420P, SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    AVFrame* picture = av_frame_alloc();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = shape.width;
    picture->height = shape.height;
    av_frame_get_buffer(picture, 0);
    std::vector<uint8_t> rgb(size_t(shape.width) * shape.height * 3);

    AVFrame* samples = av_frame_alloc();
    // Sound length matching the pictures: 10 frames at 10 a second and 44100 Hz give 44100
    // samples. Multiplying first, in 64 bits, keeps the precision and avoids overflow.
    const int64_t totalSamples = int64_t(shape.frames) * shape.sampleRate / shape.framesPerSecond;
    if (shape.sound) {
        samples->format = AV_SAMPLE_FMT_FLTP;
        samples->sample_rate = shape.sampleRate;
        av_channel_layout_copy(&samples->ch_layout, &sound.codec->ch_layout);
        // The encoder sets its block size when it is opened; 1024 is used if it reports none.
        samples->nb_samples = sound.codec->frame_size > 0 ? sound.codec->frame_size : 1024;
        av_frame_get_buffer(samples, 0);
    }

    bool ok = true;
    while (ok && (!video.done || !sound.done)) {
        // Whichever track is behind in time goes next, so the file interleaves.
        const bool videoNext =
            !video.done && (sound.done || av_compare_ts(video.next, video.codec->time_base, sound.next,
                                                        sound.codec->time_base) <= 0);
        // A tie goes to the video. At 10 frames a second, picture 1 is due at 0.1 s, so sound at
        // sample 4096 (0.093 s) goes first, and at sample 6144 (0.139 s) the picture does.
        if (videoNext) {
            if (video.next >= shape.frames) {
                // A null frame makes the encoder hand over what it still holds. done is set even
                // on failure, where ok ends the loop.
                ok = Encode(out, video, nullptr) >= 0;
                video.done = true;
                continue;
            }
            const int frame = int(video.next);
            for (int y = 0; y < shape.height; ++y)
                for (int x = 0; x < shape.width; ++x) {
                    const uint32_t c = PatternPixel(shape, frame, x, y);
                    uint8_t* p = &rgb[(size_t(y) * shape.width + x) * 3];
                    p[0] = uint8_t(c >> 16);
                    p[1] = uint8_t(c >> 8);
                    p[2] = uint8_t(c);
                }
            // The encoder may still hold a reference to the last picture, so the buffer is copied
            // if shared before it is overwritten.
            av_frame_make_writable(picture);
            const uint8_t* src[1] = {rgb.data()};
            const int srcStride[1] = {shape.width * 3};
            sws_scale(sws, src, srcStride, 0, shape.height, picture->data, picture->linesize);
            picture->pts = video.next++;
            picture->quality = video.codec->global_quality;
            ok = Encode(out, video, picture) >= 0;
        } else {
            if (sound.next >= totalSamples) {
                ok = Encode(out, sound, nullptr) >= 0;
                sound.done = true;
                continue;
            }
            av_frame_make_writable(samples);
            for (int i = 0; i < samples->nb_samples; ++i) {
                // The phase comes from the absolute sample number, so the tone runs on smoothly
                // across blocks. The last block is filled up with silence: with blocks of 2048,
                // 44100 samples take 22 blocks and the final 956 values are zero.
                const int64_t n = sound.next + i;
                const float v = n < totalSamples
                                    ? float(0.5 * std::sin(2.0 * std::numbers::pi * shape.toneHz * double(n) /
                                                           shape.sampleRate))
                                    : 0.0f;
                // The format is planar, with one array per channel; both carry the same tone.
                reinterpret_cast<float*>(samples->data[0])[i] = v;
                reinterpret_cast<float*>(samples->data[1])[i] = v;
            }
            samples->pts = sound.next;
            sound.next += samples->nb_samples;
            ok = Encode(out, sound, samples) >= 0;
        }
    }
    // Freed before ok is tested, so a failed encode releases them as well.
    av_frame_free(&picture);
    av_frame_free(&samples);
    sws_freeContext(sws);
    if (!ok)
        return Fail(error, "encoding the clip failed");
    if ((r = av_write_trailer(out)) < 0)
        return Fail(error, "the ASF index could not be written: " + AvError(r));
    return true;
}

bool MakeClipBytes(const std::string& scratchFolder, const ClipShape& shape, std::vector<uint8_t>& bytes,
                   std::string* error)
{
    // The name is fixed and the file lies inside the folder, so calls that run at the same time
    // need different folders.
    const std::filesystem::path path = std::filesystem::path(scratchFolder) / "clip-scratch.wmv";
    // The file is already closed when WriteClip returns, so the read below sees all of it.
    if (!WriteClip(path.string(), shape, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::error_code ec;
    // The error code overload does not throw; a scratch file that cannot be removed does not fail
    // the call.
    std::filesystem::remove(path, ec);
    // Also catches a file that could not be opened, since the stream then yields no bytes.
    if (bytes.empty())
        return Fail(error, "the clip could not be read back");
    return true;
}

} // namespace movie_tools
