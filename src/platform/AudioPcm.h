#pragma once
// Sound that does not come from the banks (a movie's sound track) fed into an engine's
// output mix as 16-bit PCM. The FAudio back end plays it through a voice on the same
// output as the cues; the headless back end consumes it on its simulated time (each
// DoWork or Advance plays that much of what is queued), so a test can drive a clock
// that follows the sound.
//
// The stream's own calls are safe from any thread (a decode thread feeds it while the
// main thread pauses or frees it). When the engine shuts down or goes away first, the
// stream turns dead: it takes no more data and its played count stops.
#include <cstdint>
#include <memory>

namespace plat::audio {

class Engine;

class PcmStream {
public:
    virtual ~PcmStream() = default;

    // Queues `frames` frames of interleaved signed 16-bit samples (as many channels as the
    // stream was made with). False when the stream is dead or the arguments are unusable.
    virtual bool Submit(const int16_t* samples, uint32_t frames) = 0;
    // Starts (or resumes) playing what is queued; a new stream is paused.
    virtual void Start() = 0;
    virtual void Pause() = 0;
    // Drops everything queued that has not been played yet.
    virtual void Flush() = 0;
    // Linear gains of the left and right output (0 silent, 1 as recorded).
    virtual void SetVolume(float left, float right) = 0;
    // Frames that reached the output mix since the stream was made.
    virtual uint64_t PlayedFrames() = 0;
    // Frames queued and not yet played (about, for the FAudio back end: whole buffers).
    virtual uint64_t QueuedFrames() = 0;
    virtual bool IsDead() = 0;
};

// A stream of 1 or 2 channels at 8,000 to 192,000 frames a second into the engine's mix;
// null when the engine is null, not initialized, or its output cannot take PCM.
std::unique_ptr<PcmStream> CreatePcmStream(Engine* engine, uint32_t channels, uint32_t sampleRate);

} // namespace plat::audio
