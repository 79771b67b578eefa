#pragma once
// The device kinds of texture lists: static (uploaded once), dynamic (private textures,
// re-uploaded when the wanted image changes), joint dynamic (textures borrowed from one
// shared pool with least-recently-used reuse) and post effect (a render target).
#include "QXLib/Render/QX_CTextureList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat::gpu {
class BaseTexture;
class Texture;
enum class Format : uint32_t;
} // namespace plat::gpu

class QXDX_CTextureList : public QX_CTextureList {
public:
    ~QXDX_CTextureList() override;

    int32_t GetWidth() const override { return m_width; }
    int32_t GetHeight() const override { return m_height; }
    uint32_t GetBitDepth() const override { return m_bits; }
    int32_t GetLevels() const override { return m_levels; }
    int32_t GetListType() const override { return m_type; }
    int ReleaseDeviceObjects() override;
    // The GPU texture images are drawn from (null when there is none yet).
    plat::gpu::BaseTexture* GetD3DTexture() override;

    int32_t GetDepth() const { return m_depth; }

    // The device format for an image bit depth (8: A8, 16: A8L8, DXT codes when allowed,
    // anything else A8R8G8B8). Without 8-bit alpha support 8 bits become A8R8G8B8.
    static plat::gpu::Format FormatFromBits(uint32_t bits, bool allowCompressed);
    // The decode flags an upload passes: the caller's, plus 0x1000 when the adapter
    // cannot make 8-bit alpha textures.
    static uint32_t DecodeFlags(uint32_t flags);

protected:
    std::unique_ptr<plat::gpu::BaseTexture> m_texture;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_depth = 0;
    uint32_t m_bits = 0;
    int32_t m_levels = 0;
    int32_t m_type = kTypeNone;
};

class QXDX_CStaticTextureList : public QXDX_CTextureList {
public:
    // Stores the size; the GPU texture is made by Upload. Type 2.
    int Create(int32_t width, int32_t height, uint32_t bits, int32_t levels) override;
    // Makes the GPU texture from image `index` (a DDS volume image becomes a volume texture
    // of the file's own size and format).
    int Upload(int32_t index, uint32_t flags) override;
    // A draw samples the texture as it stands, whatever the index: its contents' version.
    bool DigestImage(int32_t index, QX_FrameDigest& digest) const override;
};

class QXDX_CDynamicTextureList : public QXDX_CTextureList {
public:
    ~QXDX_CDynamicTextureList() override;
    // Makes the GPU texture and its staging copy. Type 1.
    int Create(int32_t width, int32_t height, uint32_t bits, int32_t levels) override;
    // Makes image `index` current, uploading it unless a texture of the list still holds it
    // unchanged. Small images keep a texture each (up to kKeptBytes of them), so that draws
    // of a frame taking turns between images send nothing again: an upload into a texture
    // the frame has drawn from makes a deferred driver finish those draws first.
    int Upload(int32_t index, uint32_t flags) override;
    int ReleaseDeviceObjects() override;
    int IsCurrentImage(int32_t index) const override { return index == m_current; }
    int32_t GetCurrentImage() const { return m_current; }
    // A draw samples image `index` as decoded from its pixels: the list and the index, while
    // the image is unchanged since its upload.
    bool DigestImage(int32_t index, QX_FrameDigest& digest) const override;

    // The bytes of earlier images' textures a list keeps besides the current one.
    static constexpr uint64_t kKeptBytes = 1u << 20;

private:
    // A texture holding image `index` as last uploaded, kept while another is current.
    struct Kept {
        int32_t index;
        std::unique_ptr<plat::gpu::BaseTexture> texture;
    };
    std::unique_ptr<plat::gpu::Texture> m_staging;
    std::vector<Kept> m_kept;   // least recently current first
    size_t m_keptLimit = 0;
    int32_t m_current = -1;
};

struct JointTextureEntry;

class QXDX_CJointDynamicTextureList : public QXDX_CTextureList {
public:
    // Forgets its pool entry (the entry becomes free).
    ~QXDX_CJointDynamicTextureList() override;
    // Succeeds only for the pool's size, bit depth and level count. Type 1.
    int Create(int32_t width, int32_t height, uint32_t bits, int32_t levels) override;
    // Borrows a pool entry holding image `index`.
    int Upload(int32_t index, uint32_t flags) override;
    int ReleaseDeviceObjects() override { return 1; }
    int IsCurrentImage(int32_t index) const override;
    // As the dynamic list: the list and the index while the image is unchanged.
    bool DigestImage(int32_t index, QX_FrameDigest& digest) const override;
    // The pool entry's texture while this list holds it; null before the first upload.
    plat::gpu::BaseTexture* GetD3DTexture() override;

private:
    JointTextureEntry* m_entry = nullptr;
};

class QXDX_CPostEffectTextureList : public QXDX_CTextureList {
public:
    // Makes the render-target texture (64 bits: half-float ARGB, else A8R8G8B8). Type 2.
    int Create(int32_t width, int32_t height, uint32_t bits, int32_t levels) override;
    int Upload(int32_t, uint32_t) override { return 1; }
    // Copies the render target into image `index` (its pixel-store operation).
    int ReadBack(int32_t index) override;
    // What was last drawn into the target: its contents' version.
    bool DigestImage(int32_t index, QX_FrameDigest& digest) const override;
};

class QXDX_CStaticTextureListFactory : public QX_CTextureListFactory {
public:
    QX_CTextureList* Create() override;
};
class QXDX_CDynamicTextureListFactory : public QX_CTextureListFactory {
public:
    QX_CTextureList* Create() override;
};
class QXDX_CJointDynamicTextureListFactory : public QX_CTextureListFactory {
public:
    QX_CTextureList* Create() override;
};
class QXDX_CPostEffectTextureListFactory : public QX_CTextureListFactory {
public:
    QX_CTextureList* Create() override;
};

struct JointTextureEntry {
    std::unique_ptr<plat::gpu::Texture> texture;   // default pool, dynamic usage
    std::unique_ptr<plat::gpu::Texture> staging;   // system memory
    const QX_CTextureList* owner = nullptr;        // null = free
    int32_t index = -1;
    uint32_t age = 0;
    int32_t reusable = 1;
};

// The shared pool of textures the joint dynamic lists borrow. Set up once at start-up.
class JointTexturePool {
public:
    JointTexturePool();
    ~JointTexturePool();
    static JointTexturePool* GetInstance();

    // Makes `entries` texture pairs of the common size and format; 0 at the first texture
    // that cannot be made (the pool is then empty).
    int Init(int32_t width, int32_t height, uint32_t bits, int32_t levels, int32_t entries);
    // How many least-recently-used entries may be taken over in one frame.
    void SetReusablePerFrame(int32_t n) { m_reusablePerFrame = n; }
    // The entry holding (list, index), decoding the image into a taken-over entry when
    // none does; null when the image cannot be decoded into the pool.
    JointTextureEntry* Acquire(const QX_CTextureList* list, int32_t index, uint32_t flags);
    // Once a frame: every entry ages by one; the oldest entries become reusable.
    void Age();
    // Every entry becomes free.
    void ForgetOwners();
    // Frees the entries a list holds (the list is going away).
    void Forget(const QX_CTextureList* list);
    // Drops every texture.
    void Release();

    int32_t GetEntryCount() const { return static_cast<int32_t>(m_entries.size()); }
    const JointTextureEntry* GetEntry(int32_t i) const
    {
        return i >= 0 && i < GetEntryCount() ? &m_entries[static_cast<size_t>(i)] : nullptr;
    }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    uint32_t GetBits() const { return m_bits; }
    int32_t GetLevels() const { return m_levels; }
    int32_t GetReusablePerFrame() const { return m_reusablePerFrame; }

private:
    std::vector<JointTextureEntry> m_entries;
    std::vector<std::pair<int32_t, uint32_t>> m_order;   // {entry index, age}
    int32_t m_reusablePerFrame = 4;
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_bits = 0;
    int32_t m_levels = 0;
};
