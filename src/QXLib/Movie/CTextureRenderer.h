#pragma once
// The program's own video renderer at the end of each movie graph: it accepts 24-bit
// frames and converts each into a free frame buffer of its movie (with alpha 255).
#include <cstdint>

#include "platform/Movie.h"

class QXDX_CMovieRenderer;

class CTextureRenderer : public plat::movie::VideoRenderer {
public:
    explicit CTextureRenderer(QXDX_CMovieRenderer* movie) : m_movie(movie) {}

    // Null type: pointer error; a format other than video info: invalid argument; anything
    // but 24-bit video: failure.
    plat::movie::Result CheckMediaType(const plat::movie::MediaType* type) override;
    // Sizes the movie's texture (when it has none yet, or one too small for this video)
    // and makes the movie ready.
    plat::movie::Result SetMediaType(const plat::movie::MediaType& type) override;
    // On the decode thread.
    plat::movie::Result DoRenderSample(const plat::movie::Sample& sample) override;

    int32_t GetVideoWidth() const { return m_width; }
    int32_t GetVideoHeight() const { return m_height; }
    int32_t GetPitch() const { return m_pitch; }

private:
    QXDX_CMovieRenderer* m_movie;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_pitch = 0;
    // The last sample's.
    int32_t m_samplePitch = 0;
    int32_t m_sampleWidth = 0;
    int32_t m_sampleHeight = 0;
};
