/*
 * Turns list images into textures the device can draw from, and tells a frame digest what a draw
 * would sample. Pixels are decoded into a system-memory texture, then copied by UpdateTexture to
 * the default-pool texture that GetD3DTexture returns; volume images and render targets skip that
 * path. Static lists drop the staging texture afterwards, dynamic lists keep one along with
 * textures of earlier images, and joint lists own no texture but borrow entries from the shared
 * pool. The pool's Init has to run before a joint list's Create, which compares its arguments with
 * the pool's. Age then decides which entries later uploads may take over.
 */
#include "QXLib/Render/DX/QXDX_CTextureList.h"

#include "QXLib/Render/DX/QXDX_Device.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_FrameDigest.h"
#include "platform/gpu/Gpu.h"

#include <algorithm>
#include <cstring>

namespace gpu = plat::gpu;

// ---- common -----------------------------------------------------------------------------

QXDX_CTextureList::~QXDX_CTextureList() = default;

// Size, bits and type stay, so a static list can make its texture again with another Upload.
int QXDX_CTextureList::ReleaseDeviceObjects()
{
    m_texture.reset();
    return 1;
}

gpu::BaseTexture* QXDX_CTextureList::GetD3DTexture() { return m_texture.get(); }

// The argument is either a bit count or one of the image's DXT codes. Dynamic lists and the pool
// pass false for allowCompressed, so a DXT code gives them 32-bit texels.
gpu::Format QXDX_CTextureList::FormatFromBits(uint32_t bits, bool allowCompressed)
{
    switch (bits) {
    // DecodeFlags tests the same condition. The two must change together, or the decoder would
    // write texels of another size than the texture has.
    case 8: return QXDX_IsA8Supported() ? gpu::Format::A8 : gpu::Format::A8R8G8B8;
    case 16: return gpu::Format::A8L8;
    case QX_CTexture::kFormatDXT1: return allowCompressed ? gpu::Format::DXT1 : gpu::Format::A8R8G8B8;
    case QX_CTexture::kFormatDXT2: return allowCompressed ? gpu::Format::DXT2 : gpu::Format::A8R8G8B8;
    case QX_CTexture::kFormatDXT3: return allowCompressed ? gpu::Format::DXT3 : gpu::Format::A8R8G8B8;
    case QX_CTexture::kFormatDXT4: return allowCompressed ? gpu::Format::DXT4 : gpu::Format::A8R8G8B8;
    case QX_CTexture::kFormatDXT5: return allowCompressed ? gpu::Format::DXT5 : gpu::Format::A8R8G8B8;
    default: return gpu::Format::A8R8G8B8;
    }
}

uint32_t QXDX_CTextureList::DecodeFlags(uint32_t flags)
{
    return QXDX_IsA8Supported() ? flags : (flags | QX_CTexture::kDecodeA8AsARGB);
}

namespace {

// Locks level 0 of a texture, lets the image decode into it and unlocks.
bool DecodeInto(gpu::Texture& texture, QX_CTexture& image, int32_t width, int32_t height, uint32_t flags)
{
    gpu::LockedRect locked;
    if (!texture.LockRect(0, locked, nullptr, gpu::kLockDiscard) || !locked.bits)
        return false;
    // The pitch goes along because a locked row may be longer than width times texel size.
    image.Decode(locked.bits, width, height, locked.pitch, flags);
    return texture.UnlockRect(0);
}

// The digest of a texture as it stands (none yet: 0).
bool DigestTexture(const gpu::BaseTexture* texture, QX_FrameDigest& digest)
{
    digest.AddWord(texture != nullptr ? texture->ContentVersion() : 0);
    return true;
}

// The digest of an image a list decodes when it is drawn: which list and image; unknown
// while the image has changed since its upload (its next upload brings new pixels).
bool DigestDecodedImage(const QX_CTextureList& list, int32_t index, QX_FrameDigest& digest)
{
    const QX_CTexture* image = list.GetTexture(index);
    // This leaves before anything is added, so the digest is untouched when the answer is false.
    if (image != nullptr && image->m_changed)
        return false;
    digest.AddWord(list.GetSerial());
    digest.AddValue(index);
    // The last word keeps a missing image apart from a present one at the same index; a missing
    // image still counts as known.
    digest.AddWord(image != nullptr ? 1 : 0);
    return true;
}

} // namespace

// ---- static -----------------------------------------------------------------------------

int QXDX_CStaticTextureList::Create(int32_t width, int32_t height, uint32_t bits, int32_t levels)
{
    // No device is needed yet and no size is refused here; Upload turns down a flat image when
    // width or height is not positive.
    m_width = width;
    m_height = height;
    m_bits = bits;
    m_levels = levels;
    m_type = kTypeStatic;
    return 1;
}

// On each failure the list keeps the texture it had, since m_texture is replaced only as the last
// step of either path.
int QXDX_CStaticTextureList::Upload(int32_t index, uint32_t flags)
{
    QX_CTexture* image = GetTexture(index);
    gpu::Device* device = QXDX_GetDevice();
    if (!image || !device)
        return 0;

    // A volume image that is not allowed, or whose file data is absent, falls through to the flat
    // path below.
    if (image->IsVolume() && image->m_volumeAllowed && image->m_data && image->m_dataSize) {
        std::unique_ptr<gpu::VolumeTexture> volume = device->CreateVolumeTextureFromDds(image->m_data, image->m_dataSize);
        if (!volume)
            return 0;
        // The file's own values replace those given to Create. m_bits then holds the device
        // format's number instead of a bit count; the flat path is not affected by that, as it
        // takes its format from the image.
        const gpu::LevelDesc d = volume->GetLevelDesc(0);
        m_width = static_cast<int32_t>(d.width);
        m_height = static_cast<int32_t>(d.height);
        m_depth = static_cast<int32_t>(d.depth);
        m_bits = static_cast<uint32_t>(d.format);
        m_levels = static_cast<int32_t>(volume->Levels());
        m_type = kTypeStatic;
        m_texture = std::move(volume);
        return 1;
    }

    if (m_width <= 0 || m_height <= 0)
        return 0;
    const gpu::Format format = FormatFromBits(image->GetFormat(), true);
    const uint32_t w = static_cast<uint32_t>(m_width), h = static_cast<uint32_t>(m_height);
    // Both textures need the same size and format for the copy. One level is made whatever
    // m_levels says, and the staging texture is freed on return.
    std::unique_ptr<gpu::Texture> texture = device->CreateTexture(w, h, 1, gpu::kUsageNone, format, gpu::Pool::Default);
    std::unique_ptr<gpu::Texture> staging = device->CreateTexture(w, h, 1, gpu::kUsageNone, format, gpu::Pool::SystemMem);
    if (!texture || !staging)
        return 0;
    if (!DecodeInto(*staging, *image, m_width, m_height, DecodeFlags(flags)))
        return 0;
    if (!device->UpdateTexture(staging.get(), texture.get()))
        return 0;
    m_texture = std::move(texture);
    return 1;
}

bool QXDX_CStaticTextureList::DigestImage(int32_t, QX_FrameDigest& digest) const
{
    return DigestTexture(m_texture.get(), digest);
}

// ---- dynamic ----------------------------------------------------------------------------

QXDX_CDynamicTextureList::~QXDX_CDynamicTextureList() = default;

// The fields are stored and the kept textures dropped before the checks, so even a failed call
// changes the list.
int QXDX_CDynamicTextureList::Create(int32_t width, int32_t height, uint32_t bits, int32_t levels)
{
    gpu::Device* device = QXDX_GetDevice();
    m_width = width;
    m_height = height;
    m_bits = bits;
    m_levels = levels;
    m_type = kTypeDynamic;
    m_current = -1;
    m_kept.clear();
    if (!device || width <= 0 || height <= 0)
        return 0;
    const gpu::Format format = FormatFromBits(bits, false);
    const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    auto texture = device->CreateTexture(w, h, 1, gpu::kUsageDynamic, format, gpu::Pool::Default);
    auto staging = device->CreateTexture(w, h, 1, gpu::kUsageNone, format, gpu::Pool::SystemMem);
    if (!texture || !staging)
        return 0;
    m_texture = std::move(texture);
    m_staging = std::move(staging);
    // Four bytes a texel is the largest format a dynamic list makes.
    m_keptLimit = static_cast<size_t>(kKeptBytes / (uint64_t(w) * h * 4));
    // The limit just set is, for a 64x64 list, 1048576 / 16384 = 64 kept textures; for 512x512 it
    // is 1. At 1024x512 it is 0, and the list then overwrites its single texture at each change of
    // image.
    return 1;
}

int QXDX_CDynamicTextureList::Upload(int32_t index, uint32_t flags)
{
    QX_CTexture* image = GetTexture(index);
    if (!image)
        return 0;
    // The common case of a repeated draw ends here, without touching the device.
    if (index == m_current && !image->m_changed)
        return 1;
    gpu::Device* device = QXDX_GetDevice();
    if (!device || !m_texture || !m_staging)
        return 0;
    // When the current image itself has changed, this block is skipped and the new pixels go into
    // the same texture.
    if (index != m_current) {
        // The current image's texture is kept; the wanted one's comes back, or a new texture
        // (or the least recently current one's) takes the wanted image.
        std::unique_ptr<gpu::BaseTexture> next;
        // Set when the texture found already has the wanted image in it, as opposed to a new or
        // taken-over one that must be filled.
        bool holds = false;
        auto held = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return k.index == index; });
        if (held != m_kept.end()) {
            next = std::move(held->texture);
            m_kept.erase(held);
            // With no current image the contents of m_texture are worth nothing, so it is
            // overwritten in place and no further texture is made.
            holds = true;
        } else if (m_current >= 0 && m_keptLimit > 0) {
            // With a limit of 2 and images 0, 1, 2, 3 uploaded in turn, images 1 and 2 each get a
            // new texture while 0 and then 1 are kept. Image 3 finds the store full and takes the
            // texture of 0, leaving 1 and 2 kept.
            if (m_kept.size() < m_keptLimit)
                next = device->CreateTexture(static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height), 1,
                                             gpu::kUsageDynamic, FormatFromBits(m_bits, false), gpu::Pool::Default);
            // This also serves when the device could not make a new texture. If nothing is kept
            // either, next stays null and the current texture is overwritten.
            if (!next && !m_kept.empty()) {
                next = std::move(m_kept.front().texture);
                m_kept.erase(m_kept.begin());
            }
        }
        if (next) {
            // After a failed upload m_current is -1 and the old texture's contents are unknown, so
            // it is freed here instead of being kept under a wrong index.
            if (m_current >= 0)
                m_kept.push_back({m_current, std::move(m_texture)});
            m_texture = std::move(next);
            // A kept texture is good only while its image is unchanged; otherwise it is filled
            // again below.
            if (holds && !image->m_changed) {
                m_current = index;
                return 1;
            }
        }
        m_current = -1;   // what the texture holds is unknown until the upload succeeds
    }
    auto* texture = static_cast<gpu::Texture*>(m_texture.get());
    // One staging texture serves all textures of the list, as they share size and format.
    if (!DecodeInto(*m_staging, *image, m_width, m_height, DecodeFlags(flags)))
        return 0;
    if (!device->UpdateTexture(m_staging.get(), texture))
        return 0;
    // Both are set only after the copy succeeded, so a failed upload is tried again at the next
    // call.
    m_current = index;
    image->m_changed = 0;
    return 1;
}

// The digest goes by index and not by texture, because the texture may hold another image at the
// time of asking.
bool QXDX_CDynamicTextureList::DigestImage(int32_t index, QX_FrameDigest& digest) const
{
    return DigestDecodedImage(*this, index, digest);
}

// Upload needs both textures and does not make them, so Create has to run again after this.
// Without the reset of m_current, Upload's early exit would report an image whose texture is gone.
int QXDX_CDynamicTextureList::ReleaseDeviceObjects()
{
    m_texture.reset();
    m_staging.reset();
    m_kept.clear();
    m_current = -1;
    return 1;
}

// ---- joint dynamic ----------------------------------------------------------------------

QXDX_CJointDynamicTextureList::~QXDX_CJointDynamicTextureList()
{
    // The pool keeps plain pointers to its owners. Left in place, this one could match a later
    // list allocated at the same address and hand it the wrong image.
    JointTexturePool::GetInstance()->Forget(this);
    m_entry = nullptr;
}

// Makes no texture. A pool that was never set up has size 0x0, so a real size is refused until
// Init has run.
int QXDX_CJointDynamicTextureList::Create(int32_t width, int32_t height, uint32_t bits, int32_t levels)
{
    const JointTexturePool* pool = JointTexturePool::GetInstance();
    m_type = kTypeDynamic;
    if (width != pool->GetWidth() || height != pool->GetHeight() || bits != pool->GetBits() ||
        levels != pool->GetLevels())
        return 0;
    m_width = width;
    m_height = height;
    m_bits = bits;
    m_levels = levels;
    return 1;
}

// On failure m_entry still points to the entry borrowed before; GetD3DTexture checks whether it is
// still this list's.
int QXDX_CJointDynamicTextureList::Upload(int32_t index, uint32_t flags)
{
    JointTextureEntry* entry = JointTexturePool::GetInstance()->Acquire(this, index, flags);
    if (!entry)
        return 0;
    m_entry = entry;
    return 1;
}

// A list can hold several entries, one for each image, so the whole pool is searched and not just
// m_entry. An entry marked reusable counts as not current, since another Acquire may take it;
// uploading the image again claims it back without decoding.
int QXDX_CJointDynamicTextureList::IsCurrentImage(int32_t index) const
{
    const JointTexturePool* pool = JointTexturePool::GetInstance();
    for (int32_t i = 0; i < pool->GetEntryCount(); ++i) {
        const JointTextureEntry* e = pool->GetEntry(i);
        if (e->owner == this && e->index == index && !e->reusable)
            return 1;
    }
    return 0;
}

bool QXDX_CJointDynamicTextureList::DigestImage(int32_t index, QX_FrameDigest& digest) const
{
    return DigestDecodedImage(*this, index, digest);
}

gpu::BaseTexture* QXDX_CJointDynamicTextureList::GetD3DTexture()
{
    // Another list may have taken the entry over since the last Upload, and its texture would then
    // show a foreign image.
    if (!m_entry || m_entry->owner != this)
        return nullptr;
    return m_entry->texture.get();
}

// ---- post effect ------------------------------------------------------------------------

int QXDX_CPostEffectTextureList::Create(int32_t width, int32_t height, uint32_t bits, int32_t levels)
{
    gpu::Device* device = QXDX_GetDevice();
    m_width = width;
    m_height = height;
    m_bits = bits;
    m_levels = levels;
    m_type = kTypeStatic;
    if (!device || width <= 0 || height <= 0)
        return 0;
    const gpu::Format format = bits == 64 ? gpu::Format::A16B16G16R16F : gpu::Format::A8R8G8B8;
    m_texture = device->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1,
                                      gpu::kUsageRenderTarget, format, gpu::Pool::Default);
    return m_texture ? 1 : 0;
}

// Drawing into the target changes its contents with no upload, so the contents' version is what
// tells two frames apart.
bool QXDX_CPostEffectTextureList::DigestImage(int32_t, QX_FrameDigest& digest) const
{
    return DigestTexture(m_texture.get(), digest);
}

int QXDX_CPostEffectTextureList::ReadBack(int32_t index)
{
    QX_CTexture* image = GetTexture(index);
    gpu::Device* device = QXDX_GetDevice();
    auto* texture = static_cast<gpu::Texture*>(m_texture.get());
    if (!image || !device || !texture)
        return 0;
    gpu::Surface* surface = texture->GetSurfaceLevel(0);
    gpu::Image pixels;
    if (!surface || !device->ReadSurface(surface, pixels))
        return 0;
    // The rows are passed as tightly packed, four bytes a pixel: a target 640 wide has a pitch of
    // 2560.
    image->StorePixels(pixels.bgra.data(), static_cast<int32_t>(pixels.width), static_cast<int32_t>(pixels.height),
                       static_cast<int32_t>(pixels.width * 4), 0);
    return 1;
}

// ---- factories --------------------------------------------------------------------------

QX_CTextureList* QXDX_CStaticTextureListFactory::Create() { return new QXDX_CStaticTextureList; }
// Like the static factory's, the new list belongs to the caller and has no size or texture until
// its own Create is called.
QX_CTextureList* QXDX_CDynamicTextureListFactory::Create() { return new QXDX_CDynamicTextureList; }
QX_CTextureList* QXDX_CJointDynamicTextureListFactory::Create() { return new QXDX_CJointDynamicTextureList; }
QX_CTextureList* QXDX_CPostEffectTextureListFactory::Create() { return new QXDX_CPostEffectTextureList; }

// ---- joint pool -------------------------------------------------------------------------

JointTexturePool::JointTexturePool() = default;
JointTexturePool::~JointTexturePool() = default;

JointTexturePool* JointTexturePool::GetInstance()
{
    // Built at the first call, and by one thread only even if several arrive together.
    static JointTexturePool instance;
    return &instance;
}

// Both go together, because m_order holds indexes into m_entries.
void JointTexturePool::Release()
{
    m_entries.clear();
    m_order.clear();
}

int JointTexturePool::Init(int32_t width, int32_t height, uint32_t bits, int32_t levels, int32_t entries)
{
    Release();
    m_width = width;
    m_height = height;
    m_bits = bits;
    m_levels = levels;
    gpu::Device* device = QXDX_GetDevice();
    if (!device || width <= 0 || height <= 0 || entries < 0)
        return 0;
    const gpu::Format format = QXDX_CTextureList::FormatFromBits(bits, false);
    const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    // The vector gets its full size once, so the entry pointers that lists hold stay valid until
    // the next Release or Init.
    m_entries.resize(static_cast<size_t>(entries));
    for (int32_t i = 0; i < entries; ++i) {
        JointTextureEntry& e = m_entries[static_cast<size_t>(i)];
        e.texture = device->CreateTexture(w, h, static_cast<uint32_t>(levels), gpu::kUsageDynamic, format,
                                          gpu::Pool::Default);
        e.staging = device->CreateTexture(w, h, static_cast<uint32_t>(levels), gpu::kUsageNone, format,
                                          gpu::Pool::SystemMem);
        if (!e.texture || !e.staging) {
            Release();
            return 0;
        }
        // All ages are equal at first and new entries start out reusable, so the first uploads
        // take entries in index order.
        m_order.emplace_back(i, 0u);
    }
    return 1;
}

// Looks for the image first, then picks an entry to take over, and last fills it through its
// staging texture. A hit sets the age back to 0 and withdraws the entry from reuse, but decodes
// nothing.
JointTextureEntry* JointTexturePool::Acquire(const QX_CTextureList* list, int32_t index, uint32_t flags)
{
    for (JointTextureEntry& e : m_entries) {
        // Free entries have a null owner and index -1; without the test of list, a null list with
        // index -1 would match one.
        if (e.owner == list && e.index == index && list) {
            e.age = 0;
            e.reusable = 0;
            return &e;
        }
    }
    if (m_entries.empty() || !list)
        return nullptr;
    QX_CTexture* image = list->GetTexture(index);
    gpu::Device* device = QXDX_GetDevice();
    if (!image || !device)
        return nullptr;

    JointTextureEntry* victim = nullptr;
    // m_order has the oldest entries first after Age, so only that many of the oldest are looked
    // at. A negative setting counts as 0.
    const size_t walk = std::min(m_order.size(), static_cast<size_t>(std::max(m_reusablePerFrame, 0)));
    for (size_t i = 0; i < walk && !victim; ++i) {
        JointTextureEntry& e = m_entries[static_cast<size_t>(m_order[i].first)];
        // An entry taken over earlier in the frame has lost its mark, so the next miss moves on to
        // the following one.
        if (e.reusable)
            victim = &e;
    }
    // With none left, a fixed entry is taken: number 4 for a setting of 4 and 16 entries, or
    // number 2, the last, when there are only 3. Further misses share it until Age or Forget marks
    // entries again.
    if (!victim) {
        const size_t fallback = static_cast<size_t>(std::max(m_reusablePerFrame, 0));
        victim = &m_entries[std::min(fallback, m_entries.size() - 1)];
    }

    gpu::LockedRect locked;
    if (!victim->staging->LockRect(0, locked, nullptr, gpu::kLockDiscard) || !locked.bits)
        return nullptr;
    const gpu::LevelDesc desc = victim->staging->GetLevelDesc(0);
    const uint32_t bpp = std::max(1u, gpu::BytesPerPixel(desc.format));
    // The staging texture may still hold a larger image of the previous owner, so the image's area
    // and a margin of 5 texels are zeroed first. A 100x60 image in a 256x256 pool clears 105x65
    // texels.
    const uint32_t clearW = static_cast<uint32_t>(std::min(image->GetWidth() + 5, m_width));
    const uint32_t clearH = static_cast<uint32_t>(std::min(image->GetHeight() + 5, m_height));
    for (uint32_t y = 0; y < clearH; ++y)
        std::memset(static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(y) * static_cast<size_t>(locked.pitch), 0,
                    static_cast<size_t>(clearW) * bpp);
    image->Decode(locked.bits, m_width, m_height, locked.pitch, QXDX_CTextureList::DecodeFlags(flags));
    if (!victim->staging->UnlockRect(0) || !device->UpdateTexture(victim->staging.get(), victim->texture.get()))
        return nullptr;
    // The entry changes hands only after the copy succeeded; until then it stays recorded under
    // its former image.
    victim->owner = list;
    victim->index = index;
    victim->age = 0;
    victim->reusable = 0;
    return victim;
}

// With ages 3, 0 and 7 and one reusable entry a frame, the ages become 4, 1 and 8, the order 2, 0,
// 1, and only entry 2 is marked. Entries of equal age come in no fixed order.
void JointTexturePool::Age()
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        ++m_entries[i].age;
        // The order is rebuilt from the entries, as Acquire sets ages back to 0 without updating
        // m_order.
        m_order[i] = {static_cast<int32_t>(i), m_entries[i].age};
    }
    std::sort(m_order.begin(), m_order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (size_t i = 0; i < m_order.size(); ++i)
        m_entries[static_cast<size_t>(m_order[i].first)].reusable =
            i < static_cast<size_t>(std::max(m_reusablePerFrame, 0)) ? 1 : 0;
}

// No image is found in the pool afterwards, so each is decoded again at its next upload. Textures,
// ages and reusable marks stay.
void JointTexturePool::ForgetOwners()
{
    for (JointTextureEntry& e : m_entries) {
        e.owner = nullptr;
        e.index = -1;
    }
}

void JointTexturePool::Forget(const QX_CTextureList* list)
{
    for (JointTextureEntry& e : m_entries) {
        if (e.owner == list) {
            e.owner = nullptr;
            e.index = -1;
            // The mark lets another list take the entry without waiting for the next Age, provided
            // it lies in the part of m_order that Acquire walks.
            e.reusable = 1;
        }
    }
}
