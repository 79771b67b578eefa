// The OpenGL back end's surfaces and textures: renderbuffers, 2D and volume textures
// with the memory copy of their levels that locks read and write.
#include "platform/gpu/detail/GpuGLCore.h"

#include <algorithm>

namespace plat::gpu::gl {

// Maps each pixel format to the GL enums for its storage and transfer, and builds renderbuffers,
// 2D textures and volumes on that mapping. A texture level may hold a memory copy, which a lock
// hands out; the matching unlock passes the locked region to Upload, which has EnsureStorage
// create the GPU texture on first need. A 2D level without a copy gets one in EnsureCopy, read
// back from the GPU unless the lock discards it. All objects share one Core, which tracks live
// textures and whose unitsKnown flag is cleared before texture bindings are disturbed.
GLFormat MapFormat(Format f, bool s3tc)
{
    GLFormat g;
    g.valid = true;
    switch (f) {
    case Format::A8R8G8B8: g.internal = GL_RGBA8; g.format = GL_BGRA; g.type = GL_UNSIGNED_BYTE; break;
    case Format::X8R8G8B8:
        // The unused X byte is uploaded as it is, so the swizzle makes the alpha channel sample as
        // one whatever the byte holds.
        g.internal = GL_RGBA8; g.format = GL_BGRA; g.type = GL_UNSIGNED_BYTE; g.swizzle[3] = GL_ONE;
        break;
    case Format::R5G6B5: g.internal = GL_RGB565; g.format = GL_RGB; g.type = GL_UNSIGNED_SHORT_5_6_5; break;
    case Format::A1R5G5B5:
        // The REV type puts the first component in the lowest bits: with BGRA that is blue in bits
        // 0 to 4 and alpha in bit 15.
        g.internal = GL_RGB5_A1; g.format = GL_BGRA; g.type = GL_UNSIGNED_SHORT_1_5_5_5_REV;
        break;
    case Format::X1R5G5B5:
        g.internal = GL_RGB5_A1; g.format = GL_BGRA; g.type = GL_UNSIGNED_SHORT_1_5_5_5_REV; g.swizzle[3] = GL_ONE;
        break;
    case Format::A2R10G10B10:
        g.internal = GL_RGB10_A2; g.format = GL_BGRA; g.type = GL_UNSIGNED_INT_2_10_10_10_REV;
        break;
    case Format::A8:
        g.internal = GL_R8; g.format = GL_RED; g.type = GL_UNSIGNED_BYTE;
        // The single channel is stored as red; the swizzle moves it to alpha and makes the colour
        // channels read zero.
        g.swizzle[0] = g.swizzle[1] = g.swizzle[2] = GL_ZERO; g.swizzle[3] = GL_RED;
        break;
    case Format::L8:
        g.internal = GL_R8; g.format = GL_RED; g.type = GL_UNSIGNED_BYTE;
        g.swizzle[0] = g.swizzle[1] = g.swizzle[2] = GL_RED; g.swizzle[3] = GL_ONE;
        break;
    case Format::A8L8:
        g.internal = GL_RG8; g.format = GL_RG; g.type = GL_UNSIGNED_BYTE;
        // Luminance is the first byte and lands in red, alpha is the second and lands in green;
        // the swizzle spreads them back out.
        g.swizzle[0] = g.swizzle[1] = g.swizzle[2] = GL_RED; g.swizzle[3] = GL_GREEN;
        break;
    case Format::A16B16G16R16F: g.internal = GL_RGBA16F; g.format = GL_RGBA; g.type = GL_HALF_FLOAT; break;
    case Format::DXT1:
    case Format::DXT2:
    case Format::DXT3:
    case Format::DXT4:
    case Format::DXT5:
        if (s3tc) {
            // DXT2 and DXT3 share one block layout, as do DXT4 and DXT5, so each pair maps to one
            // GL format.
            g.internal = f == Format::DXT1   ? GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
                         : (f == Format::DXT2 || f == Format::DXT3) ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
                                                                    : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        } else {
            // Decoded on the CPU into the A8R8G8B8 layout.
            g.internal = GL_RGBA8; g.format = GL_BGRA; g.type = GL_UNSIGNED_BYTE;
        }
        break;
    case Format::D24S8: g.internal = GL_DEPTH24_STENCIL8; g.format = GL_DEPTH_STENCIL; g.type = GL_UNSIGNED_INT_24_8; break;
    case Format::D16: g.internal = GL_DEPTH_COMPONENT16; g.format = GL_DEPTH_COMPONENT; g.type = GL_UNSIGNED_SHORT; break;
    // Init and Allocate both refuse a format that ends up here.
    default: g.valid = false; break;
    }
    return g;
}

// False for the depth, luminance, alpha-only and DXT formats.
bool IsColourTargetFormat(Format f)
{
    return f == Format::A8R8G8B8 || f == Format::X8R8G8B8 || f == Format::A16B16G16R16F || f == Format::R5G6B5 ||
           f == Format::A1R5G5B5 || f == Format::X1R5G5B5 || f == Format::A2R10G10B10;
}

// The output order is red, green, blue, alpha, although alpha is the top byte of the input:
// 0x80FF0000 gives 1, 0, 0 and about 0.502.
void ArgbToFloats(uint32_t argb, float out[4])
{
    out[0] = float((argb >> 16) & 0xFF) / 255.0f;
    out[1] = float((argb >> 8) & 0xFF) / 255.0f;
    out[2] = float(argb & 0xFF) / 255.0f;
    out[3] = float(argb >> 24) / 255.0f;
}

// ---- surfaces ----------------------------------------------------------------------------
GLRenderbuffer::GLRenderbuffer(std::shared_ptr<Core> core, SurfaceKind kind, Format f, uint32_t ms)
    : core_(std::move(core)), kind_(kind), f_(f), ms_(ms)
{
    glGenRenderbuffers(1, &rb_);
}

GLRenderbuffer::~GLRenderbuffer()
{
    core_->Forget(static_cast<const Surface*>(this));
    // The GL name is deleted only if the core can be used; the Forget above happens either way.
    if (core_->Use())
        glDeleteRenderbuffers(1, &rb_);
}

bool GLRenderbuffer::Allocate(uint32_t w, uint32_t h, uint32_t ms)
{
    const GLFormat g = MapFormat(f_, false);
    GLint largest = 0, samples = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    // A sample count of 0 or 1 means no multisampling and skips the sample limit. A refused
    // request returns before any field changes, so the earlier size stays in force.
    if (!g.valid || w == 0 || h == 0 || w > uint32_t(largest) || h > uint32_t(largest) ||
        (ms > 1 && ms > uint32_t(samples)))
        return false;
    // The storage is made when the buffer is first attached: a device starts at one size
    // and is reset to the window's before it draws, and the driver clears every byte.
    ms_ = ms;
    w_ = w;
    h_ = h;
    // A second Allocate sets this again, and the next Attach then gives the same GL name storage
    // of the new size.
    pending_ = true;
    return true;
}

void GLRenderbuffer::Attach(GLenum target, GLenum attachment) const
{
    // Attach is const but creates the storage late, once for each successful Allocate. Later
    // attaches go straight to the last call.
    if (pending_) {
        pending_ = false;
        const GLFormat g = MapFormat(f_, false);
        glBindRenderbuffer(GL_RENDERBUFFER, rb_);
        if (ms_ > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, GLsizei(ms_), g.internal, GLsizei(w_), GLsizei(h_));
        else
            glRenderbufferStorage(GL_RENDERBUFFER, g.internal, GLsizei(w_), GLsizei(h_));
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    // This acts on the framebuffer currently bound to target, so the caller has to bind it first.
    glFramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, rb_);
}

// ---- textures ----------------------------------------------------------------------------
GLTextureCommon::GLTextureCommon(std::shared_ptr<Core> core, GLenum target, Format f, uint32_t usage, Pool pool)
    : core_(std::move(core)), target_(target), f_(f), usage_(usage), pool_(pool), gl_(MapFormat(f, core_->s3tc))
{
    // The initializer list chose the mapping from the driver's S3TC support; replacing it with the
    // RGBA8 mapping is what sends compressed volumes down the decoding branch of Upload.
    if (target_ == GL_TEXTURE_3D && IsCompressed(f))
        gl_ = MapFormat(f, false);   // compressed volumes are always decoded
}

GLTextureCommon::~GLTextureCommon()
{
    // tex_ is still zero if the texture was never written, drawn into or sampled.
    if (tex_ && core_->Use()) {
        // Deleting a bound texture resets its binding to zero, so what the core remembers about
        // the units may no longer hold.
        core_->unitsKnown = false;
        glDeleteTextures(1, &tex_);
    }
}

bool GLTextureCommon::Init(uint32_t w, uint32_t h, uint32_t d, uint32_t levels)
{
    if (!gl_.valid)
        return false;
    // Render targets live on the GPU alone: nothing locks them. Nor do the default pool's 2D
    // textures until a lock asks (the class comment); a compressed texture the driver gets
    // decoded keeps its blocks, which could not be read back.
    const bool renderTarget = (usage_ & kUsageRenderTarget) != 0;
    // A DXT format with RGBA8 storage is how the code recognises a texture decoded on the CPU;
    // EnsureStorage and Upload make the same test.
    const bool decoded = IsCompressed(f_) && gl_.internal == GL_RGBA8;
    // A default pool A8R8G8B8 2D texture therefore starts without bytes, while a DXT1 one without
    // S3TC keeps its blocks. Volumes keep their copy because LockBox never calls EnsureCopy.
    const bool gpuOnly = pool_ == Pool::Default && target_ == GL_TEXTURE_2D && !decoded;
    levels_ = detail::MakeLevels(f_, w, h, d, levels, !renderTarget && !gpuOnly);
    return true;
}

uint8_t GLTextureCommon::StoredSmallestAlpha() const
{
    // The GPU can write any alpha into a target without the memory copy knowing, so the lowest
    // value is the answer that holds.
    if (usage_ & (kUsageRenderTarget | kUsageDepthStencil))
        return 0;
    // A single level without a copy rules out scanning the texels, so the remembered sentAlpha_
    // answers for the whole texture. UnlockRect sets it to 0 once a level has been changed.
    for (const detail::TextureLevel& l : levels_)
        if (l.bytes.empty())
            return sentAlpha_;
    return detail::SmallestAlphaOf(f_, usage_, levels_);
}

// Makes sure a level has bytes to lock. Returns false for a level out of range and for targets,
// and true at once if the copy exists, because that copy is kept current by the locks and must not
// be overwritten from the GPU.
bool GLTextureCommon::EnsureCopy(uint32_t level, bool wholeDiscarded)
{
    if (level >= levels_.size() || (usage_ & (kUsageRenderTarget | kUsageDepthStencil)))
        return false;
    detail::TextureLevel& l = levels_[level];
    if (!l.bytes.empty())
        return true;
    // Sized in rows of the format, which are block rows for DXT: a 64x32 DXT1 level has 8 rows of
    // 128 bytes, 1024 in all.
    l.bytes.Reset(size_t(RowPitch(f_, l.w)) * RowCount(f_, l.h) * l.d);
    // A lock may change part of the level and the copy then stands for all of it, so the
    // copy starts as the GPU's pixels unless the lock discards the whole level.
    if (wholeDiscarded || !tex_ || !core_->Use())
        return true;
    core_->unitsKnown = false;
    glBindTexture(target_, tex_);
    // Rows must be packed tightly to match the copy. With GL's default alignment of 4, a 3 pixel
    // wide R5G6B5 row would take 8 bytes instead of 6 and the read would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // Textures decoded on the CPU do not get this far, since Init gave them their blocks; the
    // storage read here is really compressed.
    if (IsCompressed(f_))
        glGetCompressedTexImage(target_, GLint(level), l.bytes.data());
    else
        glGetTexImage(target_, GLint(level), gl_.format, gl_.type, l.bytes.data());
    glBindTexture(target_, 0);
    return true;
}

bool GLTextureCommon::EnsureStorage()
{
    if (tex_)
        return true;
    // System memory textures never get GPU storage, so Upload does nothing for them.
    if (pool_ == Pool::SystemMem || !core_->Use())
        return false;
    // The GPU storage is made when the texture is first written, drawn into or sampled:
    // the renderer sets up pools and targets at start that a run may never use, and the
    // driver clears every byte it hands out.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &tex_);
    core_->unitsKnown = false;
    glBindTexture(target_, tex_);
    glTexParameteri(target_, GL_TEXTURE_BASE_LEVEL, 0);
    // Limits sampling to the levels that exist. A 256x256 texture with 3 of its 9 possible levels
    // gets a maximum of 2; with GL's default it would be incomplete under a mipmapped filter.
    glTexParameteri(target_, GL_TEXTURE_MAX_LEVEL, GLint(levels_.size() - 1));
    glTexParameteriv(target_, GL_TEXTURE_SWIZZLE_RGBA, gl_.swizzle);
    for (uint32_t i = 0; i < levels_.size(); ++i) {
        const detail::TextureLevel& l = levels_[i];
        const bool compressed = IsCompressed(f_) && gl_.internal != GL_RGBA8;
        if (target_ == GL_TEXTURE_3D) {
            glTexImage3D(target_, GLint(i), GLint(gl_.internal), GLsizei(l.w), GLsizei(l.h), GLsizei(l.d), 0,
                         gl_.format, gl_.type, nullptr);
        } else if (compressed) {
            // GL rejects any size but the exact one, and partly filled blocks count in full: 10x10
            // in DXT1 is 3 by 3 blocks of 8 bytes, 72.
            const size_t size = size_t(RowPitch(f_, l.w)) * RowCount(f_, l.h);
            glCompressedTexImage2D(target_, GLint(i), gl_.internal, GLsizei(l.w), GLsizei(l.h), 0, GLsizei(size),
                                   l.bytes.empty() ? nullptr : l.bytes.data());
        } else {
            glTexImage2D(target_, GLint(i), GLint(gl_.internal), GLsizei(l.w), GLsizei(l.h), 0, gl_.format, gl_.type,
                         nullptr);
        }
    }
    glBindTexture(target_, 0);
    // The loop above emptied the error flags, so an error found here belongs to this storage, for
    // example a lack of memory. Zeroing tex_ lets a later call try again.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &tex_);
        tex_ = 0;
        return false;
    }
    return true;
}

// Sends rectangle r of slices front up to but not including back. The source is from if given,
// otherwise the level's own copy; from must be laid out like the whole level, because the offsets
// of the rectangle are added to it.
void GLTextureCommon::Upload(uint32_t level, const Rect& r, uint32_t front, uint32_t back, const uint8_t* from)
{
    if (!EnsureStorage())
        return;
    if (core_->alive && core_->beforeUpload)
        core_->beforeUpload();
    const detail::TextureLevel& l = levels_[level];
    const uint8_t* bytes = from != nullptr ? from : l.bytes.data();
    // A level without a copy and without a given source has nothing to send; its storage has been
    // made all the same.
    if (bytes == nullptr)
        return;
    const uint32_t pitch = RowPitch(f_, l.w);
    core_->unitsKnown = false;
    glBindTexture(target_, tex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (IsCompressed(f_) && gl_.internal != GL_RGBA8) {
        // Whole block rows: the compressed data of a band of the level is contiguous.
        const uint32_t y0 = uint32_t(r.top) / 4 * 4;
        // Rounds outward to whole blocks: rows 5 to 10 of a 16 high level become 4 to 12. The
        // clamp matters for small levels, where GL accepts a height that is no multiple of 4 only
        // if it reaches the level's edge.
        const uint32_t y1 = std::min(l.h, (uint32_t(r.bottom) + 3) / 4 * 4);
        // One pitch covers a row of blocks, four pixel rows. The full width is sent, whatever the
        // left and right of the rectangle are.
        const size_t off = size_t(y0 / 4) * pitch;
        const size_t size = size_t(RowCount(f_, y1 - y0)) * pitch;
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glCompressedTexSubImage2D(target_, GLint(level), 0, GLint(y0), GLsizei(l.w), GLsizei(y1 - y0),
                                  gl_.internal, GLsizei(size), bytes + off);
    } else if (IsCompressed(f_)) {
        // Decode the block rows the rectangle touches.
        const uint32_t y0 = uint32_t(r.top) / 4 * 4;
        const uint32_t y1 = std::min(l.h, (uint32_t(r.bottom) + 3) / 4 * 4);
        const size_t slice = size_t(pitch) * RowCount(f_, l.h);
        // Holds the band for one slice and is reused for the next.
        std::vector<uint8_t> rgba(size_t(l.w) * (y1 - y0) * 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        for (uint32_t z = front; z < back; ++z) {
            const uint8_t* src = bytes + z * slice + size_t(y0 / 4) * pitch;
            DecodeDxt(f_, src, size_t(RowCount(f_, y1 - y0)) * pitch, l.w, y1 - y0, rgba.data(), size_t(l.w) * 4);
            // The decoder writes blue, green, red, alpha bytes, which is why the transfer format
            // is GL_BGRA.
            if (target_ == GL_TEXTURE_3D)
                glTexSubImage3D(target_, GLint(level), 0, GLint(y0), GLint(z), GLsizei(l.w), GLsizei(y1 - y0), 1,
                                GL_BGRA, GL_UNSIGNED_BYTE, rgba.data());
            else
                glTexSubImage2D(target_, GLint(level), 0, GLint(y0), GLsizei(l.w), GLsizei(y1 - y0), GL_BGRA,
                                GL_UNSIGNED_BYTE, rgba.data());
        }
    } else {
        const uint32_t bpp = BytesPerPixel(f_);
        // The source rows are as long as the level, not the rectangle; the row length tells GL how
        // far to step between them.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(l.w));
        const size_t slice = size_t(pitch) * l.h;
        for (uint32_t z = front; z < back; ++z) {
            // In a 64 wide A8R8G8B8 level, a rectangle at left 8 and top 2 starts at 2 * 256 + 8 *
            // 4 = 544 bytes into its slice.
            const uint8_t* src = bytes + z * slice + size_t(r.top) * pitch + size_t(r.left) * bpp;
            if (target_ == GL_TEXTURE_3D)
                glTexSubImage3D(target_, GLint(level), r.left, r.top, GLint(z), r.Width(), r.Height(), 1,
                                gl_.format, gl_.type, src);
            else
                glTexSubImage2D(target_, GLint(level), r.left, r.top, r.Width(), r.Height(), gl_.format, gl_.type,
                                src);
        }
        // Row length is context state and would skew later uploads that expect tight rows.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    glBindTexture(target_, 0);
}

void GLTextureCommon::UploadAll()
{
    // Levels without a memory copy are passed over inside Upload.
    for (uint32_t i = 0; i < levels_.size(); ++i)
        Upload(i, Rect{0, 0, int32_t(levels_[i].w), int32_t(levels_[i].h)}, 0, levels_[i].d);
}

GLTexture2D::GLTexture2D(std::shared_ptr<Core> core, Format f, uint32_t usage, Pool pool)
    : GLTextureCommon(std::move(core), GL_TEXTURE_2D, f, usage, pool)
{
    // The core holds a plain pointer, so the destructor has to take it out again.
    core_->liveTextures.insert(static_cast<const BaseTexture*>(this));
}

GLTexture2D::~GLTexture2D()
{
    core_->liveTextures.erase(static_cast<const BaseTexture*>(this));
    // The level surfaces are destroyed after this body, so the core drops its pointers to them
    // while they still exist.
    for (const auto& s : surfaces_)
        core_->Forget(static_cast<const Surface*>(s.get()));
}

bool GLTexture2D::Create(uint32_t w, uint32_t h, uint32_t levels)
{
    w_ = w;
    h_ = h;
    if (!Init(w, h, 1, levels))
        return false;
    // Each surface points back to this texture and is owned by it, so it must not be used after
    // the texture is gone.
    for (uint32_t i = 0; i < levels_.size(); ++i)
        surfaces_.push_back(std::make_unique<GLLevelSurface>(this, i));
    return true;
}

LevelDesc GLTexture2D::GetLevelDesc(uint32_t level) const
{
    if (level >= levels_.size())
        return {};
    return {f_, levels_[level].w, levels_[level].h, 1};
}

bool GLTexture2D::LockRect(uint32_t level, LockedRect& out, const Rect* rect, uint32_t flags)
{
    if (usage_ & (kUsageRenderTarget | kUsageDepthStencil))
        return false;
    // A level out of range or already locked skips this block and is left to LockLevel to judge.
    if (level < levels_.size() && levels_[level].bytes.empty() && !levels_[level].locked) {
        const Rect whole{0, 0, int32_t(levels_[level].w), int32_t(levels_[level].h)};
        // Only a lock of the entire level may skip the read back: on a 64x64 level, discarding 0,0
        // to 64,32 still needs the GPU's pixels for the lower half.
        const bool all = rect == nullptr || (rect->left == 0 && rect->top == 0 && rect->right == whole.right &&
                                             rect->bottom == whole.bottom);
        // The rectangle is checked first, so a bad one costs neither the allocation nor the read
        // back.
        if (!detail::RectFits(f_, rect ? *rect : whole, levels_[level].w, levels_[level].h) ||
            !EnsureCopy(level, all && (flags & kLockDiscard) != 0))
            return false;
    }
    return detail::LockLevel(levels_, level, f_, rect, out);
}

bool GLTexture2D::UnlockRect(uint32_t level)
{
    if (!detail::UnlockLevel(levels_, level))
        return false;
    // What was sent no longer tells the levels still without a copy apart from the locked one.
    sentAlpha_ = 0;
    MarkContentChanged();
    // The level still remembers its locked rectangle after the unlock, and just that part is sent.
    Upload(level, detail::LockRectOf(levels_[level]), 0, 1);
    return true;
}

Format GLLevelSurface::GetFormat() const { return owner_->GetFormat(); }
uint32_t GLLevelSurface::Width() const { return owner_->LevelW(level_); }
uint32_t GLLevelSurface::Height() const { return owner_->LevelH(level_); }
void GLLevelSurface::Attach(GLenum target, GLenum attachment) const
{
    // Attaches the texture's own level, so drawing lands in the texture with no copy step
    // afterwards.
    glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D, owner_->Storage(), GLint(level_));
}
// Drawing changes the pixels without passing through UnlockRect, so the owner is told here.
void GLLevelSurface::MarkWritten() const { owner_->MarkContentChanged(); }
bool GLLevelSurface::IsTarget() const
{
    // The usage flag is not enough, because EnsureStorage refuses system memory textures and there
    // would be nothing to attach.
    return (owner_->GetUsage() & kUsageRenderTarget) != 0 && owner_->GetPool() != Pool::SystemMem;
}

GLVolume::GLVolume(std::shared_ptr<Core> core, Format f, uint32_t usage, Pool pool)
    : GLTextureCommon(std::move(core), GL_TEXTURE_3D, f, usage, pool)
{
    core_->liveTextures.insert(static_cast<const BaseTexture*>(this));
}

GLVolume::~GLVolume() { core_->liveTextures.erase(static_cast<const BaseTexture*>(this)); }

bool GLVolume::Create(uint32_t w, uint32_t h, uint32_t d, uint32_t levels)
{
    w_ = w;
    h_ = h;
    d_ = d;
    return Init(w, h, d, levels);
}

LevelDesc GLVolume::GetLevelDesc(uint32_t level) const
{
    if (level >= levels_.size())
        return {};
    return {f_, levels_[level].w, levels_[level].h, levels_[level].d};
}

bool GLVolume::LockBox(uint32_t level, LockedBox& out, const Box* box, uint32_t)
{
    // The lock flags are ignored, and there is no read back: volumes that are not render targets
    // have had their copy since Init.
    return detail::LockLevel(levels_, level, f_, box, out);
}

bool GLVolume::UnlockBox(uint32_t level)
{
    if (!detail::UnlockLevel(levels_, level))
        return false;
    MarkContentChanged();
    const detail::TextureLevel& l = levels_[level];
    // A box with front 2 and back 5 sends slices 2, 3 and 4.
    Upload(level, detail::LockRectOf(l), l.lock.front, l.lock.back);
    return true;
}

// Gives the shared base of either texture kind, or null for a null pointer or an object of neither
// kind.
GLTextureCommon* CommonOf(BaseTexture* t)
{
    if (!t)
        return nullptr;
    if (auto* a = dynamic_cast<GLTexture2D*>(t))
        return a;
    return dynamic_cast<GLVolume*>(t);
}

} // namespace plat::gpu::gl
