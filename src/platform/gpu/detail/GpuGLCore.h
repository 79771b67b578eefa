#pragma once
// Private to the OpenGL back end (GpuGL*.cpp): the state a device shares with its
// resources, and the resource classes the device, texture and effect files hand to each
// other. Nothing outside those files includes it: it pulls in SDL and the GL headers.
//
// Direct3D conventions are kept at this edge:
// - Every drawable image is stored top row first: all rendering goes into framebuffer
//   objects (the back buffer is one as well) whose row 0 is the top, and Present copies
//   the back buffer into the window upside down. Viewports and scissor rectangles keep
//   their top-left origin unchanged.
// - Clip depth 0 .. 1 and the upside-down storage come from glClipControl (upper-left
//   origin, zero-to-one depth) when the driver has it; otherwise plat_SetPosition in
//   the vertex programs negates y and maps depth to -1 .. 1.
// - No half-pixel offset: pixel centres are at .5 as in the GL rasterisation rules.
// - Formats keep their D3D memory layout; swizzles give A8, L8, A8L8 and the X formats
//   the colours D3D samples.
#include "platform/gpu/Gpu.h"
#include "platform/gpu/detail/GpuBackends.h"
#include "platform/gpu/detail/GpuEffectBase.h"
#include "platform/gpu/detail/GpuProgramCache.h"
#include "platform/gpu/detail/GpuTextureStore.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace plat::gpu::gl {

constexpr uint32_t kMaxTargets = 4;
constexpr int kMaxAttributes = 16;

// Mesa's llvmpipe keeps a few bytes of the draw variants it compiles past the end of the
// context (draws, and clears and copies it carries out by drawing). They are the
// driver's, so sanitizer builds leave allocations made inside those calls out of the leak
// check.
#if defined(__SANITIZE_ADDRESS__)
struct DriverAllocations {
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};
#else
struct DriverAllocations {
    DriverAllocations() {}
    ~DriverAllocations() {}
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};
#endif

struct GLFormat {
    GLenum internal = 0, format = 0, type = 0;
    GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    bool valid = false;
};

// The GL storage of a D3D format; with s3tc false, DXT formats are decoded into A8R8G8B8.
GLFormat MapFormat(Format f, bool s3tc);
bool IsColourTargetFormat(Format f);
void ArgbToFloats(uint32_t argb, float out[4]);

// Linked programs kept in the driver's binary form between runs (detail/GpuProgramCache.h).
// Off when the driver has no binary format or there is no cache folder.
// The driver key of the current context (vendor, renderer, version).
md5::Digest CurrentDriverDigest();

class ProgramStore {
public:
    // Called once the context is current.
    void Init(bool enabled);
    bool Enabled() const { return enabled_; }
    // Links `program` from the stored binary of these sources; false when there is none
    // or the driver refuses it (the caller then compiles).
    bool Load(const std::string& vsource, const std::string& fsource, GLuint program);
    // Stores the binary of a program linked from these sources.
    void Store(const std::string& vsource, const std::string& fsource, GLuint program);
    const detail::ProgramCacheStats& Stats() const { return stats_; }

private:
    bool enabled_ = false;
    md5::Digest driver_{};
    std::string folder_;
    detail::ProgramCacheStats stats_;
};

// Everything of a device that its resources need after creation.
struct Core {
    SDL_Window* window = nullptr;
    bool ownWindow = false;
    SDL_GLContext context = nullptr;
    bool alive = true;
    bool s3tc = false;
    bool clipControl = false;
    GLuint drawFbo = 0, readFbo = 0, blitFbo = 0, vao = 0;
    std::map<uint64_t, GLuint> samplers;   // by packed SamplerDesc
    GLuint currentProgram = 0;
    // What the effects last bound per texture unit (GLEffect::Prepare), and the active
    // unit. Texture code that binds on the active unit itself, or deletes a texture, sets
    // `unitsKnown` false and the next draw binds every texture again.
    static constexpr int kUnits = 32;
    GLuint unitTexture[kUnits] = {};
    GLenum unitTarget[kUnits] = {};
    GLuint unitSampler[kUnits] = {};
    GLint activeUnit = -1;
    bool unitsKnown = false;
    ProgramStore programs;
    // Textures alive, so that an effect never binds one that was destroyed while set on
    // a parameter; and the device's hook that drops its bindings of a dying resource.
    std::unordered_set<const BaseTexture*> liveTextures;
    std::function<void(const void*)> forget;
    // The device's hook run before texture memory is sent to the GPU (a copy waiting for
    // Present may read the texture).
    std::function<void()> beforeUpload;

    // Indexed draws the device holds back to send as one call while nothing between them
    // changes what GL holds (GLDevice::JoinDraw). Every other GL call of the device and its
    // resources goes through Use(), which sends them first, so GL sees the calls in order.
    bool drawsHeld = false;
    std::function<void()> sendHeldDraws;

    void Forget(const void* resource)
    {
        if (alive && forget)
            forget(resource);
    }

    bool Use() const
    {
        if (!MakeCurrent())
            return false;
        if (drawsHeld && sendHeldDraws)
            sendHeldDraws();
        return true;
    }

    // Current without sending the held draws: for the calls between two draws that issue
    // nothing to GL themselves (a pass beginning with its program built).
    bool MakeCurrent() const
    {
        // A device whose context was never made (its start failed) has nothing to call:
        // a GL call without a current context aborts the process.
        if (!alive || !context)
            return false;
        if (SDL_GL_GetCurrentContext() != context && SDL_GL_MakeCurrent(window, context) != 0)
            return false;
        return true;
    }

    // The sampler object of a sampler description when it is made already, else 0.
    GLuint FoundSampler(const SamplerDesc& s) const;

    // The sampler object of a sampler description, made on first use and kept.
    GLuint SamplerFor(const SamplerDesc& s);
    static uint64_t SamplerKey(const SamplerDesc& s);
};

// ---- surfaces (GpuGLTexture.cpp) ----------------------------------------------------------
class GLSurfaceBase : public Surface {
public:
    // Attaches this surface to the bound framebuffer at the attachment point.
    virtual void Attach(GLenum target, GLenum attachment) const = 0;
    // Something is drawn, cleared or copied into the surface: a texture level gives its
    // texture a new content version (BaseTexture::ContentVersion).
    virtual void MarkWritten() const {}
};

// A standalone render target or depth-stencil buffer (also the back buffer).
class GLRenderbuffer final : public GLSurfaceBase {
public:
    GLRenderbuffer(std::shared_ptr<Core> core, SurfaceKind kind, Format f, uint32_t ms);
    ~GLRenderbuffer() override;
    bool Allocate(uint32_t w, uint32_t h) { return Allocate(w, h, ms_); }
    // Takes a new size (and sample count); false when the driver cannot have it.
    bool Allocate(uint32_t w, uint32_t h, uint32_t ms);
    SurfaceKind Kind() const override { return kind_; }
    Format GetFormat() const override { return f_; }
    uint32_t Width() const override { return w_; }
    uint32_t Height() const override { return h_; }
    uint32_t Multisample() const override { return ms_ > 1 ? ms_ : 0; }
    void Attach(GLenum target, GLenum attachment) const override;

private:
    std::shared_ptr<Core> core_;
    SurfaceKind kind_;
    Format f_;
    uint32_t ms_;
    uint32_t w_ = 0, h_ = 0;
    GLuint rb_ = 0;
    mutable bool pending_ = false;   // storage of the current size not made yet
};

// ---- textures (GpuGLTexture.cpp) ----------------------------------------------------------
// The GL texture and the memory copy of its levels that locks read and write. A 2D texture
// of the default pool keeps no memory copy: the renderer fills those from staging textures
// (`UpdateTexture`, which sends the staging copy itself) and never locks them, and the
// driver already holds their pixels, so a copy would hold every loaded image twice. A lock
// of such a level makes its copy then, read back from the GPU, and keeps it.
class GLTextureCommon {
public:
    GLTextureCommon(std::shared_ptr<Core> core, GLenum target, Format f, uint32_t usage, Pool pool);
    virtual ~GLTextureCommon();

    // Lays out the levels and their memory copies; the GPU storage waits for first use.
    bool Init(uint32_t w, uint32_t h, uint32_t d, uint32_t levels);
    bool EnsureStorage();
    // Sends a rectangle (block-aligned for compressed formats) of slices [front, back) of
    // a level's memory copy to the GPU texture; of `from` instead when given (bytes laid out
    // as the level's copy).
    void Upload(uint32_t level, const Rect& r, uint32_t front, uint32_t back, const uint8_t* from = nullptr);
    void UploadAll();
    // Gives level `level` its memory copy if it has none: read back from the GPU texture
    // unless the lock that asks discards the whole level. False when it cannot be made.
    bool EnsureCopy(uint32_t level, bool wholeDiscarded);
    // The smallest alpha of what `UpdateTexture` sent to levels without a copy.
    void NoteSentAlpha(uint8_t alpha) { sentAlpha_ = alpha; }

    // The GL texture, its storage made on first use; 0 for system-memory textures or when
    // the driver refuses the storage.
    GLuint Storage() { return EnsureStorage() ? tex_ : 0; }
    // Whether the storage is made (making it binds on the active unit and leaves 0 there).
    bool HasStorage() const { return tex_ != 0; }
    GLuint Name() const { return tex_; }
    GLenum Target() const { return target_; }
    std::vector<detail::TextureLevel>& Store() { return levels_; }
    uint8_t StoredSmallestAlpha() const;

protected:
    std::shared_ptr<Core> core_;
    GLenum target_;
    Format f_;
    uint32_t usage_;
    Pool pool_;
    GLFormat gl_;
    GLuint tex_ = 0;
    std::vector<detail::TextureLevel> levels_;
    // Levels without a copy take their smallest alpha from what was sent (0: not known).
    uint8_t sentAlpha_ = 0;
};

class GLTexture2D;

class GLLevelSurface final : public GLSurfaceBase {
public:
    GLLevelSurface(GLTexture2D* owner, uint32_t level) : owner_(owner), level_(level) {}
    SurfaceKind Kind() const override { return SurfaceKind::TextureLevel; }
    Format GetFormat() const override;
    uint32_t Width() const override;
    uint32_t Height() const override;
    uint32_t Multisample() const override { return 0; }
    void Attach(GLenum target, GLenum attachment) const override;
    void MarkWritten() const override;
    bool IsTarget() const;

private:
    GLTexture2D* owner_;
    uint32_t level_;
};

class GLTexture2D final : public Texture, public GLTextureCommon {
public:
    GLTexture2D(std::shared_ptr<Core> core, Format f, uint32_t usage, Pool pool);
    ~GLTexture2D() override;
    bool Create(uint32_t w, uint32_t h, uint32_t levels);
    Format GetFormat() const override { return f_; }
    uint32_t Width() const override { return w_; }
    uint32_t Height() const override { return h_; }
    uint32_t Levels() const override { return uint32_t(levels_.size()); }
    Pool GetPool() const override { return pool_; }
    uint32_t GetUsage() const override { return usage_; }
    LevelDesc GetLevelDesc(uint32_t level) const override;
    bool LockRect(uint32_t level, LockedRect& out, const Rect* rect, uint32_t flags) override;
    bool UnlockRect(uint32_t level) override;
    Surface* GetSurfaceLevel(uint32_t level) override
    {
        return level < surfaces_.size() ? surfaces_[level].get() : nullptr;
    }
    uint32_t LevelW(uint32_t i) const { return levels_[i].w; }
    uint32_t LevelH(uint32_t i) const { return levels_[i].h; }

protected:
    uint8_t FindSmallestAlpha() const override { return StoredSmallestAlpha(); }

private:
    uint32_t w_ = 0, h_ = 0;
    std::vector<std::unique_ptr<GLLevelSurface>> surfaces_;
};

class GLVolume final : public VolumeTexture, public GLTextureCommon {
public:
    GLVolume(std::shared_ptr<Core> core, Format f, uint32_t usage, Pool pool);
    ~GLVolume() override;
    bool Create(uint32_t w, uint32_t h, uint32_t d, uint32_t levels);
    Format GetFormat() const override { return f_; }
    uint32_t Width() const override { return w_; }
    uint32_t Height() const override { return h_; }
    uint32_t Depth() const override { return d_; }
    uint32_t Levels() const override { return uint32_t(levels_.size()); }
    Pool GetPool() const override { return pool_; }
    uint32_t GetUsage() const override { return usage_; }
    LevelDesc GetLevelDesc(uint32_t level) const override;
    bool LockBox(uint32_t level, LockedBox& out, const Box* box, uint32_t flags) override;
    bool UnlockBox(uint32_t level) override;

protected:
    uint8_t FindSmallestAlpha() const override { return StoredSmallestAlpha(); }

private:
    uint32_t w_ = 0, h_ = 0, d_ = 0;
};

// The GL side of a texture of this back end; null for null or a foreign texture.
GLTextureCommon* CommonOf(BaseTexture* t);

// ---- effects (GpuGLEffect.cpp) ------------------------------------------------------------
class GLEffect;

// What an effect asks of its device while a pass runs.
class EffectHost {
public:
    virtual void EffectPass(GLEffect* effect, int32_t pass) = 0;
    virtual bool SetRenderState(RenderState state, uint32_t value) = 0;
    // The alpha function a draw would test with now, 0 when the test is off.
    virtual uint32_t AlphaTestFunction() const = 0;

protected:
    ~EffectHost() = default;
};

struct PassProgram {
    enum State : uint8_t { kNotBuilt, kReady, kFailed };
    State state = kNotBuilt;
    std::string failure;                  // the compiler's log once it failed
    GLuint program = 0;
    std::vector<GLint> locations;         // per effect parameter, -1 = unused
    std::vector<int32_t> units;           // texture unit per parameter, -1 = not a texture
    std::vector<uint64_t> uploaded;       // version last sent, per parameter
    GLint alphaFunc = -1, alphaRef = -1, fogEnable = -1, fogColor = -1;
    int32_t lastAlphaFunc = -1;
    float lastAlphaRef = -1.0f;
    int32_t lastFogEnable = -1;
    uint32_t lastFogColor = 0xFFFFFFFFu;
    bool fogColorSet = false;
};

class GLEffect final : public detail::EffectBase {
public:
    GLEffect(std::shared_ptr<Core> core, EffectHost* device, EffectDesc desc,
             std::shared_ptr<detail::SharedParams> sp);
    ~GLEffect() override;
    // Checks the description; programs are built by EnsureProgram when first used.
    bool Build(std::string& log);
    bool BuildPrograms(std::string* error) override;
    uint32_t Begin() override;
    bool BeginPass(uint32_t pass) override;
    void CommitChanges() override {}
    void EndPass() override;
    void End() override;
    // Uses the pass's program for the alpha function, sends changed parameters and the
    // fixed-function state uniforms, binds textures. False when no program of the pass builds.
    bool Prepare(uint32_t alphaFunc, float alphaRef, bool fogEnable, uint32_t fogColor);
    // Whether Prepare would send GL nothing: the same program current, no parameter changed
    // since it was sent, every texture and sampler bound as it is. A draw that follows
    // another then joins it (GLDevice::JoinDraw).
    bool PreparesNothing(uint32_t alphaFunc, float alphaRef, bool fogEnable, uint32_t fogColor) const;

private:
    // Each pass has two programs: one with the alpha test, and one built without it for
    // draws that test nothing (alpha test off or "always"). A program that may discard makes
    // a software rasteriser shade a fragment before its depth and stencil tests, and keep
    // the texture fetch of a draw that writes no colour; without the discard it tests first.
    enum Variant : uint8_t { kTested = 0, kUntested = 1 };
    static Variant VariantFor(uint32_t alphaFunc);
    // The program of technique t, pass p in the given variant: from the program cache, else
    // compiled and linked (and stored). False, with the reason, when it does not build.
    bool EnsureProgram(size_t t, size_t p, Variant v, std::string* error);
    // The program a draw of the current pass uses with this alpha function: the untested one
    // when the test is off, else (or when that one does not build) the tested one.
    PassProgram* ProgramFor(uint32_t alphaFunc);
    // The program ProgramFor would answer when it is built already, else null.
    const PassProgram* ReadyProgramFor(uint32_t alphaFunc) const;
    bool LinkProgram(const std::string& vsource, const std::string& fsource, GLuint program, std::string& log);

    std::shared_ptr<Core> core_;
    EffectHost* device_;
    std::vector<std::vector<PassProgram>> programs_[2];   // by variant, technique, pass
};

} // namespace plat::gpu::gl
