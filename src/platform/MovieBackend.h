#pragma once
// Inside the movie layer: the decoders the graph's decode thread pulls from.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Movie.h"

namespace plat::movie::detail {

struct VideoFrame {
    std::vector<uint8_t> bgr;   // pitch x height bytes
    int32_t pitch = 0;
    double time = 0.0;          // seconds from the start of the movie
};

struct SoundChunk {
    std::vector<int16_t> samples;   // interleaved, `channels` per frame
    uint32_t frames = 0;
    double time = 0.0;
};

enum class Item { Video, Sound, End };

class Decoder {
public:
    virtual ~Decoder() = default;
    // Reads the header and prepares the decoders (main thread). False with a reason.
    virtual bool Open(Reader* reader, std::string* why) = 0;
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    virtual int64_t AvgTimePerFrame() const = 0;   // 100 ns
    virtual double Duration() const = 0;           // seconds
    virtual bool HasSound() const = 0;
    virtual uint32_t SoundChannels() const = 0;
    virtual uint32_t SoundRate() const = 0;
    // The next decoded item in file order (decode thread). A read or decode failure ends
    // the movie there (End), after what decoded well.
    virtual Item Next(VideoFrame& video, SoundChunk& sound) = 0;
    // Moves the reading to a key point at or before `seconds`.
    virtual bool Seek(double seconds) = 0;
};

// Null when the movie libraries cannot be loaded (they are opened on the first call; a
// missing one is named once on stderr and movies stay off).
std::unique_ptr<Decoder> MakeFfmpegDecoder();
// The sonames the movie libraries are opened by, in the order below.
std::vector<std::string> MovieLibrarySonames();
// Tests: the sonames to open in place of the libraries' own (libavutil, libavcodec,
// libavformat, libswscale, libswresample, in that order), as if those were the installed
// ones; empty restores the real ones. The next movie loads and reports afresh.
void SetMovieLibrariesForTests(std::vector<std::string> sonames);
std::unique_ptr<Decoder> MakeHeadlessDecoder(int32_t frames, int32_t width, int32_t height, int32_t fps);

} // namespace plat::movie::detail
