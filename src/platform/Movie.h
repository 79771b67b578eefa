#pragma once
// Movie playback in the shape of a media filter graph: a source read through a reader
// callback, decoders, and the program's own video renderer at the end. `Graph` is the
// graph with its control (run, pause, stop), position (duration, current position, seek)
// and sound (volume and balance in hundredths of a decibel).
//
// A decode thread reads the source, decodes, and hands each frame to the renderer's
// DoRenderSample when its time has come: frames are paced by the sound's clock (how much
// of the movie's sound the output mix has played) when the movie has sound and an audio
// engine was given, else by a time source (the monotonic clock, or one a test moves).
// The sound goes into the engine's output mix as PCM (platform/AudioPcm.h).
//
// Back ends:
//   ffmpeg    libavformat/libavcodec decode the file; frames become 24-bit BGR rows
//             (top row first, rows padded to 4 bytes), sound 16-bit stereo PCM;
//   headless  reads nothing of the file: a movie of N black frames (no sound).
//
// Graph calls are main-thread calls; only DoRenderSample runs on the decode thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace plat::audio {
class Engine;
}

namespace plat::movie {

// Result codes in the shape of the media framework's.
using Result = int32_t;
constexpr Result kOk = 0;
constexpr Result kFalse = 1;
constexpr Result kErrFail = int32_t(0x80004005u);
constexpr Result kErrPointer = int32_t(0x80004003u);
constexpr Result kErrInvalidArg = int32_t(0x80070057u);
constexpr Result kErrNotFound = int32_t(0x80040216u);        // the source cannot be found
constexpr Result kErrTypeNotAccepted = int32_t(0x8004022Au); // the renderer refused the media type
constexpr Result kErrCannotRender = int32_t(0x80040218u);    // no way to decode the source
constexpr Result kErrWrongState = int32_t(0x80040227u);      // no source / not rendered yet

inline bool Succeeded(Result r) { return r >= 0; }

// How a movie's bytes are read. Called from the decode thread (and from Render on the
// main thread), never from two threads at once.
class Reader {
public:
    virtual ~Reader() = default;
    // The size in bytes, -1 when unknown.
    virtual int64_t Size() = 0;
    // Reads up to `length` bytes at `offset`: the count read, 0 at the end, -1 on error.
    virtual int64_t ReadAt(int64_t offset, void* buffer, int64_t length) = 0;
};
// A reader of a plain file; null when it cannot be opened.
std::unique_ptr<Reader> OpenFileReader(const std::string& path);

enum class MajorType { Video, Audio };
enum class SubType { RGB24, Other };
enum class FormatType { VideoInfo, Other };

// The media type offered to the renderer.
struct MediaType {
    MajorType major = MajorType::Video;
    SubType subtype = SubType::RGB24;
    FormatType format = FormatType::VideoInfo;
    int32_t width = 0;
    int32_t height = 0;             // negative would mean bottom row first; frames here are top row first
    int64_t avgTimePerFrame = 0;    // 100-nanosecond units
};

// A decoded frame: 24-bit pixels, bytes B, G, R, top row first.
struct Sample {
    const uint8_t* data = nullptr;
    int32_t pitch = 0;              // (width x 3 + 3) with the low two bits clear
    int32_t width = 0;
    int32_t height = 0;
    int64_t startTime = 0;          // 100-nanosecond units from the start of the movie
};

// The renderer at the end of a graph (the program's own).
class VideoRenderer {
public:
    virtual ~VideoRenderer() = default;
    // kOk to accept the type; any failure refuses it (Render then fails).
    virtual Result CheckMediaType(const MediaType* type) = 0;
    virtual Result SetMediaType(const MediaType& type) = 0;
    // On the decode thread.
    virtual Result DoRenderSample(const Sample& sample) = 0;
};

// Where a movie without sound (or without an engine) takes its time from.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Monotonic microseconds; read from the decode thread.
    virtual int64_t Microseconds() = 0;
};
// The monotonic clock.
TimeSource* SystemTime();
// A time source that moves only when told (tests). Safe across threads.
class ManualTime final : public TimeSource {
public:
    int64_t Microseconds() override;
    void Advance(int64_t microseconds);
    void Set(int64_t microseconds);

private:
    std::atomic<int64_t> now_{0};
};

enum class Backend {
    Default,   // the one SetDefaultBackend chose; else headless while the platform runs headless, else ffmpeg
    Ffmpeg,
    Headless,
};
void SetDefaultBackend(Backend backend);
// The time source graphs made from now on pace by when they have no sound clock (null:
// the monotonic clock).
void SetDefaultTimeSource(TimeSource* time);
// The frame clock (test runs that picture movies, FERROLUNE_MOVIE_CLOCK): graphs made while
// it is on take their time from it rather than from the sound or the default time source,
// and AdvanceFrameClock moves it and waits (10 s at most) until each playing graph has
// handed the renderer every frame whose time has come, so that a movie shows the same frame
// after the same count of advances however busy the machine is.
void SetFrameClock(bool on);
void AdvanceFrameClock(int64_t microseconds);
// The headless back end's movie: `frames` black frames of width x height at `framesPerSecond`.
void SetHeadlessMovie(int32_t frames, int32_t width, int32_t height, int32_t framesPerSecond);

struct GraphOptions {
    Backend backend = Backend::Default;
    // The sound goes into this engine's mix (null: the movie plays without sound).
    audio::Engine* audio = nullptr;
    // Null: the default time source.
    TimeSource* time = nullptr;
};

class Graph {
public:
    // Stops (joining the decode thread) and frees everything.
    virtual ~Graph() = default;

    // Adds the source. kErrNotFound for a null reader.
    virtual Result AddSourceFilter(std::unique_ptr<Reader> reader) = 0;
    // Builds the graph from the source to the renderer: reads the source's header, finds a
    // video stream and its decoder, offers the renderer the type (CheckMediaType, then
    // SetMediaType) and prepares the sound. kErrCannotRender when the source is not a
    // movie this build can decode, the renderer's answer when it refuses the type.
    virtual Result RenderFile(VideoRenderer* renderer) = 0;
    // Whether the rendered graph plays sound (the movie has a sound track and the engine
    // took a PCM stream).
    virtual bool HasAudio() = 0;
    // Volume: 0 full, -10000 silent (hundredths of a decibel); balance -10000 (left only)
    // to 10000 (right only).
    virtual Result PutVolume(int32_t hundredthsDb) = 0;
    virtual Result PutBalance(int32_t hundredthsDb) = 0;
    virtual int32_t GetVolume() = 0;
    virtual int32_t GetBalance() = 0;

    // Starts or resumes playback (starting the decode thread when needed).
    virtual Result Run() = 0;
    // Holds the clock; the decode thread keeps its place.
    virtual Result Pause() = 0;
    // Stops playback and joins the decode thread; Run starts again from the position.
    virtual Result Stop() = 0;

    // Seconds.
    virtual double GetDuration() = 0;
    // The playback clock within [0, duration]; the duration once the last frame has had
    // its time (also for a file cut short, whose header may promise more).
    virtual double GetCurrentPosition() = 0;
    // Moves playback to a time; frames before it are skipped.
    virtual Result PutCurrentPosition(double seconds) = 0;

    // For tests: frames handed to the renderer since the graph was made, and whether the
    // decode thread is running.
    virtual int64_t GetDeliveredFrames() = 0;
    virtual bool IsDecodeThreadRunning() = 0;
};

std::unique_ptr<Graph> CreateGraph(const GraphOptions& options = {});

} // namespace plat::movie
