#include "QXLib/Movie/QXDX_CMovieTexture.h"

#include "QXLib/Render/QX_FrameDigest.h"

#include "platform/gpu/Gpu.h"
#include "platform/Utf.h"

QXDX_CMovieTexture::QXDX_CMovieTexture()
{
    m_movie = 1;
    for (QXDX_CMovieRenderer& r : m_renderers)
        r.SetResource(&m_resource);
}

QXDX_CMovieTexture::~QXDX_CMovieTexture() { Release(); }

int QXDX_CMovieTexture::Create(int32_t width, int32_t height, uint32_t bits, int32_t levels)
{
    return m_resource.CreateTextures(width, height, bits, levels);
}

int QXDX_CMovieTexture::Upload(int32_t, uint32_t)
{
    return m_current ? m_current->Upload() : 1;
}

plat::gpu::BaseTexture* QXDX_CMovieTexture::GetD3DTexture() { return m_resource.GetTexture(); }

bool QXDX_CMovieTexture::DigestImage(int32_t, QX_FrameDigest& digest) const
{
    // A decoded frame waiting is brought in now, as the frame's first binding of the list
    // would: the digest then names the picture drawn, and the next frame showing it counts
    // as the second alike (an undigested frame would start no count, and a movie of 10
    // pictures a second would leave a menu never at rest on a slow machine).
    if (m_current != nullptr && m_current->HasFrameWaiting() && !m_current->Upload())
        return false;
    const plat::gpu::BaseTexture* texture = m_resource.GetTexture();
    digest.AddWord(texture != nullptr ? texture->ContentVersion() : 0);
    return true;
}

int QXDX_CMovieTexture::Open(const char* file, float volume, float balance, char* error)
{
    if (m_current && (m_current->IsReady() || m_current->GetState() == QXDX_CMovieRenderer::kStatePlaying))
        m_current->Stop();
    if (file) {
        const std::u16string path = plat::utf::ToUtf16(file);
        for (QXDX_CMovieRenderer& r : m_renderers)
            if (r.IsLoaded() && r.GetPath() == path) {
                m_current = &r;
                return 1;
            }
    }
    QXDX_CMovieRenderer* slot = &m_renderers[m_counter % kMaxMovies];
    slot->SetResource(&m_resource);
    const int result = slot->Load(file, volume, balance, error);
    m_current = slot;
    ++m_counter;
    if (m_loaded < kMaxMovies)
        ++m_loaded;
    return result;
}

int QXDX_CMovieTexture::Play(int loop) { return m_current ? m_current->Play(loop) : 0; }
int QXDX_CMovieTexture::Stop() { return m_current ? m_current->Stop() : 0; }
int QXDX_CMovieTexture::Pause() { return m_current ? m_current->Pause() : 0; }
int QXDX_CMovieTexture::Seek(double seconds) { return m_current ? m_current->Seek(seconds) : 0; }
int QXDX_CMovieTexture::CheckEnd() { return m_current ? m_current->CheckEnd() : 0; }

int QXDX_CMovieTexture::Release()
{
    for (QXDX_CMovieRenderer& r : m_renderers)
        r.Close();
    m_resource.Release();
    m_loaded = 0;
    m_counter = 0;
    m_current = nullptr;
    return 1;
}

int QXDX_CMovieTexture::IsReady() { return m_current ? m_current->IsReady() : 0; }

int QXDX_CMovieTexture::IsStopped()
{
    if (!m_current)
        return 1;
    const int state = m_current->GetState();
    return state == QXDX_CMovieRenderer::kStateStopped || state == QXDX_CMovieRenderer::kStateEnded ? 1 : 0;
}

int QXDX_CMovieTexture::HasNewFrame() { return m_current ? m_current->HasNewFrame() : 0; }

QX_CTextureList* QXDX_CMovieTextureFactory::Create() { return new QXDX_CMovieTexture(); }
