#pragma once
// One loaded movie of a movie texture: its graph, its video renderer (CTextureRenderer)
// and the hand-over of frames from the decode thread to the main thread through the
// resource's three frame buffers, each free (0) or full (1).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Lock.h"

class QXDX_CMovieResource;
class CTextureRenderer;
namespace plat {
class Event;
}
namespace plat::gpu {
class BaseTexture;
}
namespace plat::movie {
class Graph;
}

// The sound level a movie plays at, in hundredths of a decibel (-10000 silent .. 0), from
// a volume 0 .. 1: below 0.01 silent; else 42.5 dB per decade of (volume x 0.99 + 0.01).
int32_t QXDX_MovieAudioVolume(float volume);
// The balance in hundredths of a decibel from -1 (left) .. 1 (right).
int32_t QXDX_MovieAudioBalance(float balance);

// Stands in for a device that can only make power-of-two textures: movie textures are then
// sized up to the next powers of two. The devices of this platform need none (default off).
void QXDX_SetMovieTexturesPowerOfTwo(bool required);
bool QXDX_AreMovieTexturesPowerOfTwo();

class QXDX_CMovieRenderer {
public:
    static constexpr int kStateStopped = 0;
    static constexpr int kStatePlaying = 1;
    static constexpr int kStateEnded = 2;

    QXDX_CMovieRenderer();
    // Closes the movie and releases everything.
    virtual ~QXDX_CMovieRenderer();
    // The resource's GPU texture.
    virtual plat::gpu::BaseTexture* GetTexture();
    // Stops the movie when it plays or is ready, empties the buffers and releases the graph.
    virtual void Close();
    // All fields back to their first values; the graph goes without being stopped first.
    virtual void Reset();
    // Loads a movie (see QX_CMovieTexture::Open for `file`). 1 on success, else 0 with the
    // reason written into `error` (256 bytes, may be null).
    virtual int Load(const char* file, float volume, float balance, char* error);

    void SetResource(QXDX_CMovieResource* resource) { m_resource = resource; }
    QXDX_CMovieResource* GetResource() const { return m_resource; }

    int Play(int loop);
    int Stop();
    int Pause();
    int Seek(double seconds);
    int CheckEnd();
    // Main thread: the oldest full frame buffer into the texture. 1 also when there is
    // nothing new; 0 when the texture cannot be updated.
    int Upload();

    int IsReady();
    int HasNewFrame();
    // Whether a decoded frame waits for the next Upload.
    bool HasFrameWaiting();
    int GetState() const { return m_state.load(); }
    int IsLoaded() const { return m_graph != nullptr; }
    const std::u16string& GetPath() const { return m_path; }
    int HasAudio() const { return m_hasAudio; }
    int32_t GetAudioVolume() const { return m_audioVolume; }
    int32_t GetAudioBalance() const { return m_audioBalance; }
    double GetDuration() const { return m_duration; }
    int32_t GetVideoWidth() const { return m_videoWidth; }
    int32_t GetVideoHeight() const { return m_videoHeight; }
    float GetScaleU() const { return m_scaleU; }
    float GetScaleV() const { return m_scaleV; }
    int64_t GetAvgTimePerFrame() const { return m_avgTimePerFrame; }
    int GetBufferState(int i);
    plat::movie::Graph* GetGraph() const { return m_graph.get(); }

private:
    friend class CTextureRenderer;

    void ClearBuffers();

    QXDX_CMovieResource* m_resource = nullptr;
    plat::Lock m_lock;                  // guards the buffer states, both indices and both flags
    int m_bufferState[3] = {};
    int m_writeIndex = 0;
    int m_readIndex = 0;
    int m_ready = 0;
    int m_newFrame = 0;
    int m_loop = 0;
    int32_t m_videoWidth = 0;
    int32_t m_videoHeight = 0;
    std::atomic<int> m_state{kStateStopped};
    float m_volume = 0.0f;
    float m_balance = 0.0f;
    double m_duration = 0.0;
    float m_scaleU = 0.0f;
    float m_scaleV = 0.0f;
    int64_t m_avgTimePerFrame = 0;
    std::u16string m_path;
    std::unique_ptr<plat::movie::Graph> m_graph;
    std::unique_ptr<CTextureRenderer> m_renderer;
    std::unique_ptr<plat::Event> m_event;
    int m_hasAudio = 0;
    int32_t m_audioVolume = 0;
    int32_t m_audioBalance = 0;
};
