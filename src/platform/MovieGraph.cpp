// The movie graph: source, decoder, sound into the mix, and the decode thread that paces
// frames to the renderer.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/AudioPcm.h"
#include "platform/MovieBackend.h"
#include "platform/Runtime.h"

namespace plat::movie {
namespace {

// Decoded pictures held ahead of their time.
constexpr size_t kMaxQueuedFrames = 8;
// Sound queued ahead of the mix before reading waits for the pictures to catch up.
constexpr double kMaxSoundAheadSeconds = 1.0;
// What an unknown duration reads as until the movie has ended.
constexpr double kUnknownDuration = 1.0e9;

class SteadyTime final : public TimeSource {
public:
    int64_t Microseconds() override
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

std::mutex g_settingsLock;
Backend g_backend = Backend::Default;
TimeSource* g_time = nullptr;
int32_t g_headlessFrames = 60;
int32_t g_headlessWidth = 32;
int32_t g_headlessHeight = 32;
int32_t g_headlessFps = 30;

class GraphImpl;

// The frame clock and the graphs that follow it (main-thread calls, like the graphs').
struct FrameClock {
    std::mutex lock;
    bool on = false;
    ManualTime time;
    std::vector<GraphImpl*> graphs;
};
FrameClock& Frames()
{
    static FrameClock clock;
    return clock;
}

float GainOf(int32_t hundredthsDb)
{
    return hundredthsDb <= -10000 ? 0.0f : float(std::pow(10.0, double(hundredthsDb) / 2000.0));
}

class GraphImpl final : public Graph {
public:
    explicit GraphImpl(const GraphOptions& options) : options_(options)
    {
        std::lock_guard<std::mutex> hold(g_settingsLock);
        if (options_.backend == Backend::Default)
            options_.backend = g_backend;
        if (options_.backend == Backend::Default)
            options_.backend = IsHeadless() ? Backend::Headless : Backend::Ffmpeg;
        headless_ = {g_headlessFrames, g_headlessWidth, g_headlessHeight, g_headlessFps};
        FrameClock& frames = Frames();
        std::lock_guard<std::mutex> clock(frames.lock);
        if (frames.on && !options_.time) {
            options_.time = &frames.time;
            frameLocked_ = true;
            frames.graphs.push_back(this);
        }
        if (!options_.time)
            options_.time = g_time ? g_time : SystemTime();
    }
    ~GraphImpl() override
    {
        if (frameLocked_) {
            FrameClock& frames = Frames();
            std::lock_guard<std::mutex> clock(frames.lock);
            frames.graphs.erase(std::remove(frames.graphs.begin(), frames.graphs.end(), this), frames.graphs.end());
        }
        Stop();
        pcm_.reset();
        decoder_.reset();
    }

    Result AddSourceFilter(std::unique_ptr<Reader> reader) override
    {
        if (!reader)
            return kErrNotFound;
        if (decoder_)
            return kErrWrongState;
        reader_ = std::move(reader);
        return kOk;
    }

    Result RenderFile(VideoRenderer* renderer) override
    {
        if (!reader_ || !renderer)
            return kErrWrongState;
        if (decoder_)
            return kErrWrongState;
        std::unique_ptr<detail::Decoder> decoder =
            options_.backend == Backend::Headless
                ? detail::MakeHeadlessDecoder(headless_[0], headless_[1], headless_[2], headless_[3])
                : detail::MakeFfmpegDecoder();
        std::string why;
        if (!decoder || !decoder->Open(reader_.get(), &why))
            return kErrCannotRender;
        MediaType type;
        type.width = decoder->Width();
        type.height = decoder->Height();
        type.avgTimePerFrame = decoder->AvgTimePerFrame();
        Result r = renderer->CheckMediaType(&type);
        if (!Succeeded(r))
            return r;
        r = renderer->SetMediaType(type);
        if (!Succeeded(r))
            return r;
        renderer_ = renderer;
        frameSeconds_ = type.avgTimePerFrame > 0 ? double(type.avgTimePerFrame) / 1e7 : 1.0 / 30.0;
        duration_ = decoder->Duration() > 0.0 ? decoder->Duration() : kUnknownDuration;
        if (decoder->HasSound() && options_.audio) {
            pcm_ = audio::CreatePcmStream(options_.audio, decoder->SoundChannels(), decoder->SoundRate());
            if (pcm_) {
                soundRate_ = decoder->SoundRate();
                soundChannels_ = decoder->SoundChannels();
                ApplyVolume();
            }
        }
        decoder_ = std::move(decoder);
        return kOk;
    }

    bool HasAudio() override { return pcm_ != nullptr; }

    Result PutVolume(int32_t hundredthsDb) override
    {
        if (!pcm_)
            return kErrWrongState;
        volume_ = std::clamp(hundredthsDb, -10000, 0);
        ApplyVolume();
        return kOk;
    }
    Result PutBalance(int32_t hundredthsDb) override
    {
        if (!pcm_)
            return kErrWrongState;
        balance_ = std::clamp(hundredthsDb, -10000, 10000);
        ApplyVolume();
        return kOk;
    }
    int32_t GetVolume() override { return volume_; }
    int32_t GetBalance() override { return balance_; }

    Result Run() override
    {
        if (!decoder_)
            return kErrWrongState;
        std::unique_lock<std::mutex> lock(m_);
        if (running_)
            return kOk;
        Anchor(pausedAt_);
        running_ = true;
        if (pcm_)
            pcm_->Start();
        if (!thread_.joinable()) {
            quit_ = false;
            seekPending_ = true;
            seekTo_ = pausedAt_;
            threadAlive_ = true;
            thread_ = std::thread([this] { DecodeThread(); });
            // A headless run is not paced: its frames follow each other faster than a busy
            // machine schedules the decode thread, so a scripted run could leave a movie
            // before it ever showed. The headless movie decodes nothing, so its first
            // frame is handed over before Run returns, as a player would see it at once.
            if (options_.backend == Backend::Headless) {
                const int64_t before = delivered_.load();
                shownCv_.wait_for(lock, std::chrono::seconds(2),
                                  [&] { return delivered_.load() != before || ended_ || !threadAlive_; });
            }
        }
        // On the frame clock the frame the movie starts on shows in the frame that started it,
        // whenever the decode thread gets to it.
        if (frameLocked_)
            WaitForDueFramesLocked(lock, std::chrono::steady_clock::now() + std::chrono::seconds(10));
        return kOk;
    }

    Result Pause() override
    {
        if (!decoder_)
            return kErrWrongState;
        std::lock_guard<std::mutex> hold(m_);
        if (running_) {
            pausedAt_ = NowLocked();
            running_ = false;
            if (pcm_)
                pcm_->Pause();
        }
        return kOk;
    }

    Result Stop() override
    {
        {
            std::lock_guard<std::mutex> hold(m_);
            if (running_)
                pausedAt_ = NowLocked();
            running_ = false;
            quit_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable())
            thread_.join();
        std::lock_guard<std::mutex> hold(m_);
        threadAlive_ = false;
        if (pcm_) {
            pcm_->Pause();
            pcm_->Flush();
        }
        return decoder_ ? kOk : kErrWrongState;
    }

    double GetDuration() override
    {
        std::lock_guard<std::mutex> hold(m_);
        return duration_;
    }

    double GetCurrentPosition() override
    {
        std::lock_guard<std::mutex> hold(m_);
        if (ended_)
            return duration_;
        return std::clamp(NowLocked(), 0.0, duration_);
    }

    Result PutCurrentPosition(double seconds) override
    {
        if (!decoder_)
            return kErrWrongState;
        if (!std::isfinite(seconds))
            return kErrInvalidArg;
        std::unique_lock<std::mutex> lock(m_);
        seconds = std::clamp(seconds, 0.0, duration_);
        pausedAt_ = seconds;
        ended_ = false;
        Anchor(seconds);
        if (threadAlive_) {
            seekPending_ = true;
            seekTo_ = seconds;
        }
        cv_.notify_all();
        // As at Run: the frame sought shows in the frame that asked for it.
        if (frameLocked_)
            WaitForDueFramesLocked(lock, std::chrono::steady_clock::now() + std::chrono::seconds(10));
        return kOk;
    }

    int64_t GetDeliveredFrames() override { return delivered_.load(); }
    bool IsDecodeThreadRunning() override
    {
        std::lock_guard<std::mutex> hold(m_);
        return threadAlive_;
    }

    // Waits until every frame whose time has come on the frame clock was handed to the
    // renderer (or the movie is not playing), at most until `deadline`.
    void WaitForDueFrames(std::chrono::steady_clock::time_point deadline)
    {
        std::unique_lock<std::mutex> lock(m_);
        WaitForDueFramesLocked(lock, deadline);
    }

private:
    // The playback clock (m_ held): the sound the mix has played, or the time source.
    double NowLocked()
    {
        if (!running_)
            return pausedAt_;
        if (useSound_) {
            const uint64_t played = pcm_->PlayedFrames();
            return clockBase_ + double(played - std::min(played, anchorPlayed_)) / soundRate_;
        }
        return clockBase_ + double(options_.time->Microseconds() - anchorUs_) / 1e6;
    }
    void WaitForDueFramesLocked(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline)
    {
        cv_.notify_all();
        shownCv_.wait_until(lock, deadline, [this] {
            return !running_ || !threadAlive_ || quit_ || ended_ ||
                   (!seekPending_ && nextKnown_ && nextTime_ > NowLocked() + 1e-6);
        });
    }
    // Restarts the clock at `seconds` (m_ held); it follows the sound when there is any.
    void Anchor(double seconds, bool sound = true)
    {
        clockBase_ = seconds;
        anchorUs_ = options_.time->Microseconds();
        useSound_ = sound && !frameLocked_ && pcm_ != nullptr && !pcm_->IsDead();
        anchorPlayed_ = useSound_ ? pcm_->PlayedFrames() : 0;
    }

    void ApplyVolume()
    {
        const float gain = GainOf(volume_);
        const float left = gain * (balance_ > 0 ? GainOf(-balance_) : 1.0f);
        const float right = gain * (balance_ < 0 ? GainOf(balance_) : 1.0f);
        pcm_->SetVolume(left, right);
    }

    void DecodeThread()
    {
        std::deque<detail::VideoFrame> queue;
        detail::VideoFrame video;
        detail::SoundChunk sound;
        bool decoderEnded = false;
        double skipBefore = 0.0;
        double lastFrameEnd = 0.0;
        std::unique_lock<std::mutex> lock(m_);
        // What the frame clock's waits read (m_ held): the time of the next frame to hand
        // over, known once it is decoded, or once none is left the time the movie ends at
        // (its end is seen on the same frame in every run, and a looping movie starts
        // again on it).
        const auto publish = [&] {
            nextKnown_ = !queue.empty() || decoderEnded;
            nextTime_ = !queue.empty() ? queue.front().time
                        : decoderEnded ? lastFrameEnd
                                       : std::numeric_limits<double>::infinity();
            shownCv_.notify_all();
        };
        while (!quit_) {
            if (seekPending_) {
                const double target = seekTo_;
                seekPending_ = false;
                lock.unlock();
                if (pcm_)
                    pcm_->Flush();
                decoder_->Seek(target);
                queue.clear();
                lock.lock();
                decoderEnded = false;
                skipBefore = target;
                lastFrameEnd = target;
                ended_ = false;
                publish();
                // The clock was set where the seek was asked for (Run, PutCurrentPosition).
                continue;
            }
            const bool running = running_;
            const double now = NowLocked();
            // Sound that has run dry (the movie's sound ended, or pictures hold up the
            // reading) would stop the clock: the time source carries it on from here.
            if (useSound_ && running && pcm_->QueuedFrames() == 0 &&
                (decoderEnded || queue.size() >= kMaxQueuedFrames))
                Anchor(now, false);

            if (running && !queue.empty() && queue.front().time <= now + 1e-6) {
                detail::VideoFrame frame = std::move(queue.front());
                queue.pop_front();
                lastFrameEnd = frame.time + frameSeconds_;
                lock.unlock();
                Sample sample;
                sample.data = frame.bgr.data();
                sample.pitch = frame.pitch;
                sample.width = decoder_->Width();
                sample.height = decoder_->Height();
                sample.startTime = int64_t(std::llround(frame.time * 1e7));
                renderer_->DoRenderSample(sample);
                lock.lock();
                ++delivered_;
                publish();
                continue;
            }

            const bool soundFull = pcm_ && double(pcm_->QueuedFrames()) > kMaxSoundAheadSeconds * soundRate_;
            if (!decoderEnded && queue.size() < kMaxQueuedFrames && (queue.empty() || !soundFull)) {
                lock.unlock();
                const detail::Item item = decoder_->Next(video, sound);
                if (item == detail::Item::Video) {
                    if (video.time >= skipBefore - frameSeconds_ * 0.5)
                        queue.push_back(std::move(video));
                } else if (item == detail::Item::Sound) {
                    const double end = sound.time + double(sound.frames) / std::max<uint32_t>(soundRate_, 1);
                    if (pcm_ && end > skipBefore) {
                        // Only the part from the target on is played after a seek.
                        uint32_t skip = 0;
                        if (sound.time < skipBefore)
                            skip = std::min(sound.frames, uint32_t((skipBefore - sound.time) * soundRate_));
                        pcm_->Submit(sound.samples.data() + size_t(skip) * soundChannels_, sound.frames - skip);
                    }
                }
                lock.lock();
                if (item == detail::Item::End)
                    decoderEnded = true;
                publish();
                continue;
            }

            if (decoderEnded && queue.empty() && running && !ended_ && now >= lastFrameEnd - 1e-6) {
                ended_ = true;
                shownCv_.notify_all();
                if (duration_ >= kUnknownDuration)
                    duration_ = lastFrameEnd;
            }
            cv_.wait_for(lock, std::chrono::milliseconds(2));
        }
    }

    GraphOptions options_;
    std::array<int32_t, 4> headless_{};
    std::unique_ptr<Reader> reader_;
    std::unique_ptr<detail::Decoder> decoder_;
    VideoRenderer* renderer_ = nullptr;
    std::unique_ptr<audio::PcmStream> pcm_;
    uint32_t soundRate_ = 0;
    uint32_t soundChannels_ = 2;
    int32_t volume_ = 0;
    int32_t balance_ = 0;
    double frameSeconds_ = 1.0 / 30.0;

    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    std::condition_variable shownCv_;  // a frame was handed to the renderer
    // Guarded by m_:
    bool threadAlive_ = false;
    bool quit_ = false;
    bool running_ = false;
    bool seekPending_ = false;
    double seekTo_ = 0.0;
    bool ended_ = false;
    double duration_ = 0.0;
    double pausedAt_ = 0.0;
    double clockBase_ = 0.0;
    int64_t anchorUs_ = 0;
    uint64_t anchorPlayed_ = 0;
    bool useSound_ = false;
    bool nextKnown_ = false;
    double nextTime_ = 0.0;
    // Made while the frame clock was on: paced by it alone, never by the sound.
    bool frameLocked_ = false;

    std::atomic<int64_t> delivered_{0};
};

class FileReader final : public Reader {
public:
    explicit FileReader(std::FILE* file) : file_(file)
    {
        if (std::fseek(file_, 0, SEEK_END) == 0)
            size_ = std::ftell(file_);
    }
    ~FileReader() override { std::fclose(file_); }
    int64_t Size() override { return size_; }
    int64_t ReadAt(int64_t offset, void* buffer, int64_t length) override
    {
        if (offset < 0 || length < 0)
            return -1;
        if (std::fseek(file_, long(offset), SEEK_SET) != 0)
            return -1;
        const size_t got = std::fread(buffer, 1, size_t(length), file_);
        return std::ferror(file_) ? -1 : int64_t(got);
    }

private:
    std::FILE* file_;
    int64_t size_ = -1;
};

} // namespace

int64_t ManualTime::Microseconds() { return now_.load(); }
void ManualTime::Advance(int64_t microseconds) { now_ += microseconds; }
void ManualTime::Set(int64_t microseconds) { now_ = microseconds; }

TimeSource* SystemTime()
{
    static SteadyTime time;
    return &time;
}

void SetDefaultBackend(Backend backend)
{
    std::lock_guard<std::mutex> hold(g_settingsLock);
    g_backend = backend;
}

void SetDefaultTimeSource(TimeSource* time)
{
    std::lock_guard<std::mutex> hold(g_settingsLock);
    g_time = time;
}

void SetFrameClock(bool on)
{
    FrameClock& frames = Frames();
    std::lock_guard<std::mutex> hold(frames.lock);
    frames.on = on;
}

void AdvanceFrameClock(int64_t microseconds)
{
    FrameClock& frames = Frames();
    std::lock_guard<std::mutex> hold(frames.lock);
    frames.time.Advance(microseconds);
    // A decode stuck on a broken file must not hold the game for good.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (GraphImpl* graph : frames.graphs)
        graph->WaitForDueFrames(deadline);
}

void SetHeadlessMovie(int32_t frames, int32_t width, int32_t height, int32_t framesPerSecond)
{
    std::lock_guard<std::mutex> hold(g_settingsLock);
    g_headlessFrames = std::max(frames, 1);
    g_headlessWidth = std::clamp(width, 1, 4096);
    g_headlessHeight = std::clamp(height, 1, 4096);
    g_headlessFps = std::clamp(framesPerSecond, 1, 240);
}

std::unique_ptr<Reader> OpenFileReader(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    return std::make_unique<FileReader>(file);
}

std::unique_ptr<Graph> CreateGraph(const GraphOptions& options) { return std::make_unique<GraphImpl>(options); }

} // namespace plat::movie
