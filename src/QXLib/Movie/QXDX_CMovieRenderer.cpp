/*
 * Runs one movie from loading to its end and brings its frames to the GPU texture. Load builds a
 * graph that ends in a CTextureRenderer, Play lets it run, and the decode thread then fills frame
 * buffers that Upload empties one per call in the same circular order. CheckEnd has to be called
 * regularly, since it is what rewinds a looping movie or ends another. The lock covers only the
 * hand-over state; the play state is atomic because the decode thread reads it without the lock.
 */
#include "QXLib/Movie/QXDX_CMovieRenderer.h"

#include "QXLib/Movie/CTextureRenderer.h"
#include "QXLib/Movie/MovieFileReader.h"
#include "QXLib/Movie/QXDX_CMovieResource.h"
#include "QXLib/Render/DX/QXDX_Device.h"
#include "QXLib/Sound/QX_CSoundEngine_XACT.h"
#include "platform/Event.h"
#include "platform/gpu/Gpu.h"
#include "platform/Movie.h"
#include "platform/Utf.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace movie = plat::movie;

namespace {

std::atomic<bool> g_powerOfTwo{false};

// The caller's 256-byte error buffer: the text, zero-filled, the last byte always 0.
int Fail(char* error, const char* text)
{
    if (error) {
        std::memset(error, 0, 256);
        std::strncpy(error, text, 255);
    }
    return 0;
}

} // namespace

int32_t QXDX_MovieAudioVolume(float volume)
{
    // Written as a negated comparison so that NaN also counts as silent.
    if (!(volume >= 0.01f))
        return -10000;
    // Volume 1 gives 1.0 and so level 0. Volume 0.5 gives 0.505, whose logarithm is about -0.2967;
    // times 42.5 that is -12.61 dB, returned as -1261.
    const double v = double(volume) * 0.99 + 0.01;
    const double level = std::log10(v) * 42.5;
    if (level >= 0.0)
        return 0;
    if (level <= -85.0)
        return -10000;
    return std::clamp(int32_t(level * 100.0), -10000, 0);
}

int32_t QXDX_MovieAudioBalance(float balance)
{
    // NaN and infinities play centred; finite values outside -1 .. 1 are clamped. A balance of 0.5
    // gives 5000.
    if (!std::isfinite(balance))
        return 0;
    const double b = std::clamp(double(balance), -1.0, 1.0);
    return int32_t((b + 1.0) * 10000.0 - 10000.0);
}

void QXDX_SetMovieTexturesPowerOfTwo(bool required) { g_powerOfTwo = required; }
bool QXDX_AreMovieTexturesPowerOfTwo() { return g_powerOfTwo; }

QXDX_CMovieRenderer::QXDX_CMovieRenderer() = default;

// Defined here, where CTextureRenderer and the graph are complete types, as their unique_ptr
// members need for deletion. The virtual call runs this class's own Close, even for a derived
// object.
QXDX_CMovieRenderer::~QXDX_CMovieRenderer() { Close(); }

plat::gpu::BaseTexture* QXDX_CMovieRenderer::GetTexture()
{
    return m_resource ? m_resource->GetTexture() : nullptr;
}

void QXDX_CMovieRenderer::ClearBuffers()
{
    plat::ScopedLock hold(m_lock);
    for (int& s : m_bufferState)
        s = 0;
    m_writeIndex = 0;
    m_readIndex = 0;
}

void QXDX_CMovieRenderer::Close()
{
    // A movie can be ready without playing, since SetMediaType already sets the flag, so both are
    // tested.
    if (m_state.load() == kStatePlaying || IsReady())
        Stop();
    ClearBuffers();
    // The graph goes first: its decode thread is joined before the renderer it feeds goes.
    m_graph.reset();
    m_renderer.reset();
    m_event.reset();
}

// The resource pointer is kept, so the object can load again without another SetResource.
void QXDX_CMovieRenderer::Reset()
{
    // The graph is destroyed before the fields are cleared, and ahead of the renderer it holds a
    // plain pointer to.
    m_graph.reset();
    m_renderer.reset();
    m_event.reset();
    {
        plat::ScopedLock hold(m_lock);
        for (int& s : m_bufferState)
            s = 0;
        m_writeIndex = 0;
        m_readIndex = 0;
        m_ready = 0;
        m_newFrame = 0;
    }
    m_loop = 0;
    m_videoWidth = 0;
    m_videoHeight = 0;
    m_state = kStateStopped;
    m_volume = 0.0f;
    m_balance = 0.0f;
    m_duration = 0.0;
    m_scaleU = 0.0f;
    m_scaleV = 0.0f;
    m_avgTimePerFrame = 0;
    m_path.clear();
    m_hasAudio = 0;
    m_audioVolume = 0;
    m_audioBalance = 0;
}

// The old movie is closed first, so a failed load leaves nothing loaded. Each failure after the
// graph exists calls Close, which makes IsLoaded answer 0 again.
int QXDX_CMovieRenderer::Load(const char* file, float volume, float balance, char* error)
{
    Close();
    m_path.clear();
    m_hasAudio = 0;
    movie::GraphOptions options;
    options.audio = QX_CSoundEngine_XACT::GetInstance().GetEngine();
    m_graph = movie::CreateGraph(options);
    if (!m_graph)
        return Fail(error, "Error! Create the Filter Graph!");
    m_volume = volume;
    m_balance = balance;
    m_renderer = std::make_unique<CTextureRenderer>(this);
    // Tested before the path is used, because a std::string must not be built from a null pointer.
    if (!file) {
        Close();
        return Fail(error, "Error! Could not add source filter to graph!");
    }
    const std::u16string path = plat::utf::ToUtf16(file);
    const movie::Result added = m_graph->AddSourceFilter(QX_OpenMovieReader(file));
    if (!movie::Succeeded(added)) {
        Close();
        return Fail(error, added == movie::kErrNotFound ? "Error! Could not add source filter to graph!"
                                                        : "Error! Souce Fileter Create Error!");
    }
    // The source offers no "Output" pin of its own: the whole file is rendered.
    if (!movie::Succeeded(m_graph->RenderFile(m_renderer.get()))) {
        Close();
        return Fail(error, "Error! FileFormat!");
    }
    if (m_graph->HasAudio()) {
        m_audioVolume = QXDX_MovieAudioVolume(volume);
        m_audioBalance = QXDX_MovieAudioBalance(balance);
        m_graph->PutVolume(m_audioVolume);
        m_graph->PutBalance(m_audioBalance);
    }
    m_hasAudio = 1;
    m_duration = m_graph->GetDuration();
    m_event = std::make_unique<plat::Event>(false, false);
    // Only a movie that loaded keeps its path, so that opening a file that failed tries
    // it again instead of answering success for it.
    m_path = path;
    return 1;
}

int QXDX_CMovieRenderer::Play(int loop)
{
    if (!m_graph)
        return 0;
    // Blanks the picture of whatever played before, until the first Upload. A failure here does
    // not keep the movie from playing.
    if (m_resource)
        m_resource->ClearTexture();
    // Playing before the graph runs, so that its first frame is taken.
    m_state = kStatePlaying;
    if (!movie::Succeeded(m_graph->Run())) {
        m_state = kStateStopped;
        return 0;
    }
    m_loop = loop;
    return 1;
}

// Rewinds to the start, unlike Pause, and returns 0 when there is nothing to stop.
int QXDX_CMovieRenderer::Stop()
{
    if (!m_graph || (m_state.load() != kStatePlaying && !IsReady()))
        return 0;
    if (m_event)
        m_event->Set();
    m_state = kStateStopped;
    // The decode thread is joined before the position and the flags change, so no frame
    // arrives in between.
    m_graph->Stop();
    m_graph->PutCurrentPosition(0.0);
    // Taken only after the graph has stopped: DoRenderSample needs the same lock, so holding it
    // while the decode thread is joined could block both for good.
    plat::ScopedLock hold(m_lock);
    m_ready = 0;
    m_newFrame = 0;
    return 1;
}

// Keeps the position, the ready flag and the full buffers, so a later Play goes on from here.
int QXDX_CMovieRenderer::Pause()
{
    if (!m_graph)
        return 0;
    if (m_event)
        m_event->Set();
    if (m_state.load() == kStatePlaying)
        m_graph->Pause();
    // Pausing shares the stopped state: DoRenderSample drops samples and CheckEnd reports nothing
    // until Play is called.
    m_state = kStateStopped;
    return 1;
}

// Frames already waiting in the buffers are not discarded and still go out through Upload.
int QXDX_CMovieRenderer::Seek(double seconds)
{
    if (!m_graph)
        return 0;
    return movie::Succeeded(m_graph->PutCurrentPosition(seconds)) ? 1 : 0;
}

// Returns 1 once, on the call that finds a movie without loop at its end; the ended state makes
// later calls return 0. A looping movie is rewound and returns 0.
int QXDX_CMovieRenderer::CheckEnd()
{
    if (!m_graph || m_state.load() != kStatePlaying)
        return 0;
    if (m_graph->GetCurrentPosition() < m_graph->GetDuration())
        return 0;
    if (!m_loop) {
        Stop();
        // Must follow Stop, which sets the stopped state itself.
        m_state = kStateEnded;
        return 1;
    }
    m_graph->PutCurrentPosition(0.0);
    return 0;
}

int QXDX_CMovieRenderer::Upload()
{
    int index = 0;
    {
        // The lock is held only to look at the state. A full buffer is left alone by the decode
        // thread, so it can be copied below without blocking the decoder.
        plat::ScopedLock hold(m_lock);
        index = m_readIndex;
        if (m_bufferState[index] != 1)
            return 1;
    }
    plat::gpu::Device* device = QXDX_GetDevice();
    if (!m_resource || !device || !m_resource->GetStaging() || !m_resource->GetTexture())
        return 0;
    const uint8_t* buffer = m_resource->GetBuffer(index);
    plat::gpu::Texture* staging = m_resource->GetStaging();
    plat::gpu::LockedRect rect;
    if (!buffer || !staging->LockRect(0, rect, nullptr, 0))
        return 0;
    const int32_t texWidth = m_resource->GetWidth(), texHeight = m_resource->GetHeight();
    // The resource is shared and may be larger than this video, so the copy covers only the size
    // both have.
    const int32_t width = std::min(m_videoWidth, texWidth), height = std::min(m_videoHeight, texHeight);
    uint8_t* dst = static_cast<uint8_t*>(rect.bits);
    for (int32_t y = 0; y < texHeight; ++y) {
        uint8_t* row = dst + size_t(y) * rect.pitch;
        if (y < height) {
            // Source rows lie m_videoWidth x 4 bytes apart, as DoRenderSample packs them, while
            // target rows follow the pitch of the lock.
            std::memcpy(row, buffer + size_t(y) * m_videoWidth * 4, size_t(width) * 4);
            // The whole texture is sent, so the area right of and below the picture is zeroed;
            // otherwise it could show remains of a larger movie.
            std::memset(row + size_t(width) * 4, 0, size_t(texWidth - width) * 4);
        } else {
            std::memset(row, 0, size_t(texWidth) * 4);
        }
    }
    staging->UnlockRect(0);
    if (!device->UpdateTexture(staging, m_resource->GetTexture()))
        return 0;
    // The buffer is freed only once the texture has taken it. The early returns above leave it
    // full, so the next Upload tries the same frame again.
    plat::ScopedLock hold(m_lock);
    m_bufferState[index] = 0;
    m_readIndex = (index + 1) % 3;
    return 1;
}

int QXDX_CMovieRenderer::IsReady()
{
    plat::ScopedLock hold(m_lock);
    return m_ready;
}

int QXDX_CMovieRenderer::HasNewFrame()
{
    plat::ScopedLock hold(m_lock);
    return m_newFrame;
}

bool QXDX_CMovieRenderer::HasFrameWaiting()
{
    plat::ScopedLock hold(m_lock);
    return m_bufferState[m_readIndex] == 1;
}

// Returns -1 for an index outside 0 .. 2.
int QXDX_CMovieRenderer::GetBufferState(int i)
{
    plat::ScopedLock hold(m_lock);
    return i >= 0 && i < 3 ? m_bufferState[i] : -1;
}
