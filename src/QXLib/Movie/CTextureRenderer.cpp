/*
 * Feeds decoded video frames into the three frame buffers of a movie. SetMediaType fixes the video
 * size, sees that the shared textures are large enough and marks the movie ready. DoRenderSample
 * then widens each 24-bit frame to 32 bits in the buffer at the write index and marks it full;
 * Upload in QXDX_CMovieRenderer empties it later. Buffer states, indices and flags change hands
 * under the movie's lock, while pixels are copied outside it.
 */
#include "QXLib/Movie/CTextureRenderer.h"

#include "QXLib/Movie/QXDX_CMovieRenderer.h"
#include "QXLib/Movie/QXDX_CMovieResource.h"
#include "platform/gpu/Gpu.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace movie = plat::movie;

namespace {

// Starts at 2, so 0 and 1 also give 2; 480 gives 512 and 512 stays 512. The bound at 2^30 keeps
// the shift from overflowing, so a larger n gets 2^30.
int32_t PowerOfTwoAtLeast(int32_t n)
{
    int32_t p = 2;
    while (p < n && p < (1 << 30))
        p <<= 1;
    return p;
}

// Four pixels at a time, then the rest singly: B, G, R becomes B, G, R, 255.
void ConvertRow(const uint8_t* src, uint8_t* dst, int32_t pixels)
{
    int32_t x = 0;
    for (; x + 4 <= pixels; x += 4, src += 12, dst += 16)
        for (int i = 0; i < 4; ++i) {
            dst[i * 4 + 0] = src[i * 3 + 0];
            dst[i * 4 + 1] = src[i * 3 + 1];
            dst[i * 4 + 2] = src[i * 3 + 2];
            dst[i * 4 + 3] = 255;
        }
    // Takes the 0 to 3 pixels left over: a row of 10 pixels runs two groups of four and then two
    // single steps.
    for (; x < pixels; ++x, src += 3, dst += 4) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        dst[3] = 255;
    }
}

} // namespace

movie::Result CTextureRenderer::CheckMediaType(const movie::MediaType* type)
{
    if (!type)
        return movie::kErrPointer;
    if (type->format != movie::FormatType::VideoInfo)
        return movie::kErrInvalidArg;
    if (type->major != movie::MajorType::Video || type->subtype != movie::SubType::RGB24)
        return movie::kErrFail;
    return movie::kOk;
}

movie::Result CTextureRenderer::SetMediaType(const movie::MediaType& type)
{
    m_width = type.width;
    // The height may come with a minus sign, which is dropped; DoRenderSample copies rows in the
    // order the sample holds them.
    m_height = std::abs(type.height);
    // Row length rounded up to a multiple of 4 bytes: 5 pixels are 15 bytes and give 16.
    m_pitch = (m_width * 3 + 3) & ~3;
    if (m_width <= 0 || m_height <= 0)
        return movie::kErrTypeNotAccepted;
    int32_t texWidth = m_width, texHeight = m_height;
    // With the switch on, a 640 x 480 video asks for a 1024 x 512 texture.
    if (QXDX_AreMovieTexturesPowerOfTwo()) {
        texWidth = PowerOfTwoAtLeast(m_width);
        texHeight = PowerOfTwoAtLeast(m_height);
    }
    QXDX_CMovieResource* resource = m_movie->m_resource;
    if (!resource)
        return movie::kErrTypeNotAccepted;
    // The frame buffers are shared by the texture's movies: a video larger than the first
    // one gets them made anew at its size, so that no frame is written past their end.
    if (!resource->IsCreated() || resource->GetWidth() < texWidth || resource->GetHeight() < texHeight)
        resource->CreateTextures(std::max(texWidth, resource->GetWidth()), std::max(texHeight, resource->GetHeight()),
                                 32, 1);
    m_movie->m_videoWidth = m_width;
    m_movie->m_videoHeight = m_height;
    m_movie->m_avgTimePerFrame = type.avgTimePerFrame;
    // The part of the texture the picture covers: 640 x 480 in 1024 x 512 gives 0.625 and 0.9375.
    // The test avoids a division by zero.
    if (resource->GetWidth() > 0 && resource->GetHeight() > 0) {
        m_movie->m_scaleU = float(m_width) / float(resource->GetWidth());
        m_movie->m_scaleV = float(m_height) / float(resource->GetHeight());
    }
    // ConvertRow writes four bytes a pixel in the order B, G, R, 255, which fits this format
    // alone, so another one is refused.
    plat::gpu::Texture* texture = resource->GetTexture();
    if (!texture || !resource->IsCreated() || texture->GetLevelDesc(0).format != plat::gpu::Format::X8R8G8B8)
        return movie::kErrTypeNotAccepted;
    plat::ScopedLock hold(m_movie->m_lock);
    m_movie->m_ready = 1;
    return movie::kOk;
}

movie::Result CTextureRenderer::DoRenderSample(const movie::Sample& sample)
{
    QXDX_CMovieRenderer* m = m_movie;
    {
        plat::ScopedLock hold(m->m_lock);
        // Stop clears the ready flag, so the first sample after it finds the flag at 0 and drops
        // frames left from before. Both indices return to 0 together, which keeps reader and
        // writer in step.
        if (!m->m_ready) {
            for (int& s : m->m_bufferState)
                s = 0;
            m->m_writeIndex = 0;
            m->m_readIndex = 0;
        }
    }
    m_samplePitch = sample.pitch;
    m_sampleWidth = sample.width;
    m_sampleHeight = sample.height;

    // A sample that arrives while the movie is not playing is dropped, yet still answered with
    // success.
    if (m->m_state.load() == QXDX_CMovieRenderer::kStatePlaying && sample.data && m->m_resource) {
        int index = 0;
        bool full = false;
        {
            // State 0 means the buffer belongs to this thread until it is marked full, so the
            // conversion below can run without the lock. If three frames come without an Upload,
            // the write index is back at a full buffer and the fourth frame is dropped.
            plat::ScopedLock hold(m->m_lock);
            index = m->m_writeIndex;
            full = m->m_bufferState[index] != 0;
        }
        uint8_t* buffer = m->m_resource->GetBuffer(index);
        if (!full && buffer) {
            // Rows are video-width pixels apart; never more than the buffer or the sample holds.
            const int32_t width = std::min(m->m_videoWidth, sample.width);
            const size_t rowBytes = size_t(m->m_videoWidth) * 4;
            // For a 640 x 480 video in 1024 x 512 buffers a row takes 2560 bytes, 819 rows would
            // fit, and 480 are copied.
            const int32_t rows = std::min<int32_t>(
                std::min(m->m_videoHeight, sample.height),
                rowBytes ? int32_t(m->m_resource->GetBufferSize() / rowBytes) : 0);
            if (width > 0 && sample.pitch >= width * 3)
                for (int32_t y = 0; y < rows; ++y)
                    ConvertRow(sample.data + size_t(y) * sample.pitch, buffer + size_t(y) * rowBytes, width);
            // Marked full only after the pixels are written, since Upload may read the buffer from
            // this moment on.
            plat::ScopedLock hold(m->m_lock);
            m->m_bufferState[index] = 1;
            m->m_writeIndex = (index + 1) % 3;
            m->m_newFrame = 1;
        }
    }
    plat::ScopedLock hold(m->m_lock);
    m->m_ready = 1;
    return movie::kOk;
}
