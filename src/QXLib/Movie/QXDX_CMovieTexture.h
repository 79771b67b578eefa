#pragma once
// The movie texture: a texture list (movie flag 1, list type 1) whose texture shows the
// current frame of one of up to eight loaded movies. A shader that binds it calls Upload,
// which brings in the newest decoded frame.
#include "QXLib/Movie/QXDX_CMovieRenderer.h"
#include "QXLib/Movie/QXDX_CMovieResource.h"
#include "QXLib/Movie/QX_CMovieTexture.h"
#include "QXLib/Render/QX_CTextureList.h"

class QXDX_CMovieTexture : public QX_CTextureList, public QX_CMovieTexture {
public:
    static constexpr int kMaxMovies = 8;

    QXDX_CMovieTexture();
    // Closes every movie (joining their decode threads).
    ~QXDX_CMovieTexture() override;

    // Texture-list operations.
    int Create(int32_t width, int32_t height, uint32_t bits, int32_t levels) override;
    int Upload(int32_t index, uint32_t flags) override;
    int32_t GetWidth() const override { return m_resource.GetWidth(); }
    int32_t GetHeight() const override { return m_resource.GetHeight(); }
    uint32_t GetBitDepth() const override { return m_resource.GetBitDepth(); }
    int32_t GetLevels() const override { return m_resource.GetLevels(); }
    int32_t GetListType() const override { return kTypeDynamic; }
    int ReleaseDeviceObjects() override { return m_resource.ReleaseDeviceObjects(); }
    plat::gpu::BaseTexture* GetD3DTexture() override;
    // The frame shown now; a decoded frame waiting is brought in first.
    bool DigestImage(int32_t index, QX_FrameDigest& digest) const override;

    // Movie operations.
    int Open(const char* file, float volume, float balance, char* error) override;
    int Play(int loop) override;
    int Stop() override;
    int Pause() override;
    int Seek(double seconds) override;
    int CheckEnd() override;
    int Release() override;
    int IsReady() override;
    int IsStopped() override;
    int HasNewFrame() override;

    QXDX_CMovieResource& GetResource() { return m_resource; }
    QXDX_CMovieRenderer* GetRenderer(int slot) { return slot >= 0 && slot < kMaxMovies ? &m_renderers[slot] : nullptr; }
    QXDX_CMovieRenderer* GetCurrent() const { return m_current; }
    int GetLoadedCount() const { return m_loaded; }
    int GetLoadCounter() const { return m_counter; }

private:
    QXDX_CMovieResource m_resource;
    QXDX_CMovieRenderer m_renderers[kMaxMovies];
    int m_loaded = 0;
    int m_counter = 0;
    QXDX_CMovieRenderer* m_current = nullptr;
};

// Texture-list kind 4 of the platform class generator.
class QXDX_CMovieTextureFactory : public QX_CTextureListFactory {
public:
    QX_CTextureList* Create() override;
};
