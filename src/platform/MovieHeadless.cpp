// The headless movie: reads nothing of the source and decodes N black frames, no sound.
#include <cmath>

#include "platform/MovieBackend.h"

namespace plat::movie::detail {
namespace {

// Keeps next_ as its one piece of changing state: Next turns it into a black picture with a
// timestamp and Seek moves it.
class HeadlessDecoder final : public Decoder {
public:
    HeadlessDecoder(int32_t frames, int32_t width, int32_t height, int32_t fps)
        : frames_(frames), width_(width), height_(height), fps_(fps)
    {
    }

    bool Open(Reader*, std::string*) override { return true; }
    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    // The unit is 100 ns, so 25 fps gives 400000; the division drops any fraction.
    int64_t AvgTimePerFrame() const override { return 10000000 / fps_; }
    double Duration() const override { return double(frames_) / fps_; }
    bool HasSound() const override { return false; }
    uint32_t SoundChannels() const override { return 0; }
    uint32_t SoundRate() const override { return 0; }

    Item Next(VideoFrame& video, SoundChunk&) override
    {
        if (next_ >= frames_)
            return Item::End;
        // Rows take 3 bytes a pixel, rounded up to a multiple of 4: width 5 gives 15, stored as
        // 16.
        video.pitch = (width_ * 3 + 3) & ~3;
        video.bgr.assign(size_t(video.pitch) * height_, 0);
        video.time = double(next_) / fps_;
        ++next_;
        return Item::Video;
    }

    bool Seek(double seconds) override
    {
        // The small addition keeps a time that lands just under a whole frame through rounding
        // from flooring to the frame before.
        const double frame = std::floor(std::max(seconds, 0.0) * fps_ + 1e-9);
        // Compared as a double before the cast, so a huge time becomes frames_ and Next then
        // returns End.
        next_ = frame >= frames_ ? frames_ : int32_t(frame);
        return true;
    }

private:
    int32_t frames_, width_, height_, fps_;
    int32_t next_ = 0;
};

} // namespace

std::unique_ptr<Decoder> MakeHeadlessDecoder(int32_t frames, int32_t width, int32_t height, int32_t fps)
{
    return std::make_unique<HeadlessDecoder>(frames, width, height, fps);
}

} // namespace plat::movie::detail
