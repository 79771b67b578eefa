// The recording GPU back end: no GPU at all. It logs every state change and draw,
// keeps the contents of textures, buffers and surfaces in memory, carries out clears
// and copies on 32-bit colour and depth-stencil surfaces, and checks draws against the
// buffers they read, so unit tests can follow what a renderer asked for.
#include "platform/gpu/detail/GpuBackends.h"
#include "platform/gpu/detail/GpuEffectBase.h"
#include "platform/gpu/detail/GpuTextureStore.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unordered_set>

namespace plat::gpu {

namespace {

using detail::TextureLevel;
using detail::ZeroedBytes;

// Implements a device that keeps its bindings, render states and log in one Core, held by
// shared_ptr by the device and the resources it creates. Setters store a value in Core and append
// a RecordedCall; draws also store a snapshot of the current bindings, then test index and vertex
// ranges without rasterising anything. Effects report their technique and pass to the device, and
// a draw succeeds only inside an open pass. An occlusion query counts the primitives of accepted
// draws, and a conditional block based on it can turn later draws, clears and stretches into log
// entries without effect. Destroyed resources remove themselves from the bindings through
// Core::Forget.
constexpr uint32_t kMaxTargets = 4;

// Device state and log; shared with the resources so that a resource outliving its
// device stays harmless.
struct Core {
    // The log keeps the addresses passed as object and extra as they came, and Forget does not
    // touch it. An entry can therefore name a resource that no longer exists, so such an address
    // is good for comparing, not for dereferencing.
    std::vector<RecordedCall> calls;
    std::vector<RecordedDraw> draws;
    // Indexed by the numeric value of RenderState. The device constructor fills it with the
    // defaults, so a state can be read back before it was ever set.
    std::array<uint32_t, kRenderStateCount> states{};
    PresentParams present;
    Viewport viewport;
    Rect scissor;
    // Bindings are plain pointers that own nothing. They stay valid because a bound resource calls
    // Forget from its destructor, or, for a texture level, from the destructor of its texture.
    std::array<Surface*, kMaxTargets> targets{};
    Surface* depth = nullptr;
    VertexDeclaration* decl = nullptr;
    VertexBuffer* stream0 = nullptr;
    uint32_t stream0Offset = 0, stream0Stride = 0;
    IndexBuffer* indices = nullptr;
    const Effect* effect = nullptr;
    // Technique and pass are -1 while no effect, or no pass, is open. Ready and Snapshot depend on
    // that sign, so 0 must keep meaning the first pass.
    int32_t technique = -1;
    int32_t pass = -1;
    // Cleared by the device destructor. From then on Forget and Log do nothing, and effects refuse
    // to begin, which matters because they hold a raw pointer to the device.
    bool alive = true;
    bool logging = true;
    // When false, clears and stretches are still logged and still mark textures as changed, but
    // their pixel work is left out.
    bool pixels = true;
    // The replacement for a destroyed target 0. The device constructor sets it to the surface it
    // owns, and Reset resizes that surface in place, so the pointer holds for the device's whole
    // life.
    Surface* backBuffer = nullptr;
    // Textures and volumes enter in their constructor and leave in their destructor. The erase
    // works even after the device is gone, because each texture holds its own share of Core.
    std::unordered_set<const BaseTexture*> liveTextures;
    // The query counting, and the query a conditional block waits on (null: no block);
    // skipping while the block's condition is not met.
    OcclusionQuery* counting = nullptr;
    // Set and cleared together with the skipping flag: a query destroyed inside its own
    // conditional block ends the block, so later draws are carried out again.
    OcclusionQuery* conditionOn = nullptr;
    bool skipping = false;

    // Drops every binding of a resource being destroyed: a destroyed target 0 falls back
    // to the back buffer, everything else to none.
    void Forget(const void* r)
    {
        // While the device is being destroyed its own back buffer and depth surface also arrive
        // here, after alive was cleared, and must not touch bindings that may already point at
        // destroyed objects.
        if (!alive)
            return;
        // Addresses are compared as void pointers, so the caller has to pass the same base class
        // pointer that was bound. That is why the destructors cast to Surface, VertexDeclaration,
        // Effect and so on before calling. One surface may sit in several slots, so the loop does
        // not stop at the first match.
        for (uint32_t i = 0; i < kMaxTargets; ++i)
            if (static_cast<const void*>(targets[i]) == r)
                targets[i] = i == 0 ? backBuffer : nullptr;
        if (static_cast<const void*>(depth) == r)
            depth = nullptr;
        if (static_cast<const void*>(decl) == r)
            decl = nullptr;
        if (static_cast<const void*>(stream0) == r)
            stream0 = nullptr;
        if (static_cast<const void*>(indices) == r)
            indices = nullptr;
        // The pass goes back to -1 along with the effect, otherwise a draw after the effect's
        // destruction would still look as if it were inside a pass.
        if (static_cast<const void*>(effect) == r) {
            effect = nullptr;
            technique = pass = -1;
        }
        if (static_cast<const void*>(counting) == r)
            counting = nullptr;
        if (static_cast<const void*>(conditionOn) == r) {
            conditionOn = nullptr;
            skipping = false;
        }
    }

    // Arguments arrive as a list so that nothing is allocated while logging is off; the
    // check is inlined into every call site, so with the log off a call costs no more.
    void Log(CallKind kind, std::initializer_list<uint32_t> args, const void* object = nullptr,
             const void* extra = nullptr, const char* text = nullptr)
    {
        if (alive && logging)
            Append(kind, args, object, extra, text);
    }
    // Kept out of line so that the inlined Log leaves just the test of the two flags at its call
    // sites. A null text becomes an empty string, since a std::string must not be built from a
    // null pointer.
    [[gnu::noinline]] void Append(CallKind kind, std::initializer_list<uint32_t> args, const void* object,
                                  const void* extra, const char* text)
    {
        calls.push_back({kind, std::vector<uint32_t>(args), object, extra, text ? std::string(text) : std::string()});
    }
    // Overload for argument lists whose length is known only at run time, as with effect
    // parameters. The caller has already built the vector by then, so it should ask Logging first
    // to avoid that work while the log is off.
    void Log(CallKind kind, std::vector<uint32_t> args, const void* object, const void* extra, const std::string& text)
    {
        if (alive && logging)
            calls.push_back({kind, std::move(args), object, extra, text});
    }
    bool Logging() const { return alive && logging; }
};

// Pixel storage of a surface: the bytes of a texture level or of a standalone surface.
class RecSurfaceBase : public Surface {
public:
    virtual uint8_t* Bytes() = 0;
    virtual uint32_t Pitch() const = 0;
    // Something is drawn, cleared or copied into the surface (a texture level gives its
    // texture a new content version).
    virtual void MarkWritten() {}
};

// A surface with its own memory, used for the back buffer, its depth surface, and separately
// created targets and depth surfaces. The multisample count is only reported back; storage is
// sized for one sample per pixel.
class RecSurface final : public RecSurfaceBase {
public:
    RecSurface(std::shared_ptr<Core> core, SurfaceKind kind, uint32_t w, uint32_t h, Format f, uint32_t ms)
        : core_(std::move(core)), kind_(kind), w_(w), h_(h), f_(f), ms_(ms),
          data_(size_t(RowPitch(f, w)) * RowCount(f, h))
    {
    }
    ~RecSurface() override { core_->Forget(static_cast<const Surface*>(this)); }
    SurfaceKind Kind() const override { return kind_; }
    Format GetFormat() const override { return f_; }
    uint32_t Width() const override { return w_; }
    uint32_t Height() const override { return h_; }
    uint32_t Multisample() const override { return ms_; }
    uint8_t* Bytes() override { return data_.data(); }
    uint32_t Pitch() const override { return RowPitch(f_, w_); }
    // Changes the size inside the same object, so bindings and pointers handed out by
    // GetBackBuffer survive a device Reset. Pointers obtained earlier from Bytes must not be kept
    // across this call.
    void Resize(uint32_t w, uint32_t h)
    {
        w_ = w;
        h_ = h;
        data_.Reset(size_t(RowPitch(f_, w)) * RowCount(f_, h));
    }

private:
    std::shared_ptr<Core> core_;
    SurfaceKind kind_;
    uint32_t w_, h_;
    Format f_;
    uint32_t ms_;
    ZeroedBytes data_;
};

class RecTexture;

// A view of one mip level that owns no pixels: size, format and bytes are asked from the texture
// each time. It is owned by that texture and must not be used after it. It has no Forget call of
// its own, because the texture's destructor makes that call for its levels.
class RecLevelSurface final : public RecSurfaceBase {
public:
    RecLevelSurface(RecTexture* owner, uint32_t level) : owner_(owner), level_(level) {}
    SurfaceKind Kind() const override { return SurfaceKind::TextureLevel; }
    Format GetFormat() const override;
    uint32_t Width() const override;
    uint32_t Height() const override;
    uint32_t Multisample() const override { return 0; }
    uint8_t* Bytes() override;
    uint32_t Pitch() const override;
    void MarkWritten() override;
    bool IsTarget() const;

private:
    RecTexture* owner_;
    uint32_t level_;
};

// A 2D texture with its mip chain in memory and one surface object per level. The surfaces are
// made up front, so GetSurfaceLevel returns the same pointer on each call and a bound level can be
// recognised by address. They point back to this object, which therefore must stay at one address.
class RecTexture final : public Texture {
public:
    RecTexture(std::shared_ptr<Core> core, uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, Format f, Pool pool)
        : core_(std::move(core)), w_(w), h_(h), usage_(usage), f_(f), pool_(pool)
    {
        levels_ = detail::MakeLevels(f, w, h, 1, levels, true);
        for (uint32_t i = 0; i < levels_.size(); ++i)
            surfaces_.push_back(std::make_unique<RecLevelSurface>(this, i));
        core_->liveTextures.insert(this);
    }
    ~RecTexture() override
    {
        // The level surfaces are destroyed after this body has run, so their addresses are still
        // valid for the comparison in Forget. A level bound as target 0 is replaced by the back
        // buffer here.
        core_->liveTextures.erase(this);
        for (const auto& s : surfaces_)
            core_->Forget(static_cast<const Surface*>(s.get()));
    }
    Format GetFormat() const override { return f_; }
    uint32_t Width() const override { return w_; }
    uint32_t Height() const override { return h_; }
    uint32_t Levels() const override { return uint32_t(levels_.size()); }
    Pool GetPool() const override { return pool_; }
    uint32_t GetUsage() const override { return usage_; }
    LevelDesc GetLevelDesc(uint32_t level) const override
    {
        // A level past the end yields a default-constructed description instead of an error.
        if (level >= levels_.size())
            return {};
        return {f_, levels_[level].w, levels_[level].h, 1};
    }
    bool LockRect(uint32_t level, LockedRect& out, const Rect* rect, uint32_t) override
    {
        // Targets and depth textures cannot be locked. Their contents change through clears and
        // stretches, and 32-bit colour levels can be read with ReadSurface.
        if (usage_ & (kUsageRenderTarget | kUsageDepthStencil))
            return false;
        return detail::LockLevel(levels_, level, f_, rect, out);
    }
    bool UnlockRect(uint32_t level) override
    {
        // An unlock that UnlockLevel refuses leaves neither a log entry nor a new content version.
        // The content is marked changed after a successful unlock, when the caller has finished
        // writing through the locked pointer, and without regard to whether anything was written.
        if (!detail::UnlockLevel(levels_, level))
            return false;
        MarkContentChanged();
        core_->Log(CallKind::UnlockTexture, {level}, this);
        return true;
    }
    Surface* GetSurfaceLevel(uint32_t level) override
    {
        // The caller gets a borrowed pointer, or null for a level that does not exist. The surface
        // lives as long as the texture.
        return level < surfaces_.size() ? surfaces_[level].get() : nullptr;
    }
    // Does no range check. Callers pass an index below Levels(), or the fixed level of a
    // RecLevelSurface.
    TextureLevel& LevelAt(uint32_t i) { return levels_[i]; }

protected:
    uint8_t FindSmallestAlpha() const override
    {
        return detail::SmallestAlphaOf(f_, usage_, levels_);
    }

private:
    std::shared_ptr<Core> core_;
    uint32_t w_, h_, usage_;
    Format f_;
    Pool pool_;
    std::vector<TextureLevel> levels_;
    std::vector<std::unique_ptr<RecLevelSurface>> surfaces_;
};

Format RecLevelSurface::GetFormat() const { return owner_->GetFormat(); }
uint32_t RecLevelSurface::Width() const { return owner_->LevelAt(level_).w; }
uint32_t RecLevelSurface::Height() const { return owner_->LevelAt(level_).h; }
uint8_t* RecLevelSurface::Bytes() { return owner_->LevelAt(level_).bytes.data(); }
void RecLevelSurface::MarkWritten() { owner_->MarkContentChanged(); }
bool RecLevelSurface::IsTarget() const { return (owner_->GetUsage() & kUsageRenderTarget) != 0; }
uint32_t RecLevelSurface::Pitch() const { return RowPitch(owner_->GetFormat(), owner_->LevelAt(level_).w); }

// The volume counterpart of RecTexture. It has no level surfaces, so it can never be bound as a
// target and its destructor has no binding to drop.
class RecVolume final : public VolumeTexture {
public:
    RecVolume(std::shared_ptr<Core> core, uint32_t w, uint32_t h, uint32_t d, uint32_t levels, uint32_t usage, Format f,
              Pool pool)
        : core_(std::move(core)), w_(w), h_(h), d_(d), usage_(usage), f_(f), pool_(pool)
    {
        levels_ = detail::MakeLevels(f, w, h, d, levels, true);
        core_->liveTextures.insert(this);
    }
    ~RecVolume() override { core_->liveTextures.erase(this); }
    Format GetFormat() const override { return f_; }
    uint32_t Width() const override { return w_; }
    uint32_t Height() const override { return h_; }
    uint32_t Depth() const override { return d_; }
    uint32_t Levels() const override { return uint32_t(levels_.size()); }
    Pool GetPool() const override { return pool_; }
    uint32_t GetUsage() const override { return usage_; }
    LevelDesc GetLevelDesc(uint32_t level) const override
    {
        if (level >= levels_.size())
            return {};
        return {f_, levels_[level].w, levels_[level].h, levels_[level].d};
    }
    bool LockBox(uint32_t level, LockedBox& out, const Box* box, uint32_t) override
    {
        // No usage test is needed as in RecTexture::LockRect, because CreateVolumeTexture refuses
        // target and depth usage.
        return detail::LockLevel(levels_, level, f_, box, out);
    }
    bool UnlockBox(uint32_t level) override
    {
        if (!detail::UnlockLevel(levels_, level))
            return false;
        MarkContentChanged();
        core_->Log(CallKind::UnlockTexture, {level}, this);
        return true;
    }

protected:
    uint8_t FindSmallestAlpha() const override
    {
        return detail::SmallestAlphaOf(f_, usage_, levels_);
    }

private:
    std::shared_ptr<Core> core_;
    uint32_t w_, h_, d_, usage_;
    Format f_;
    Pool pool_;
    std::vector<TextureLevel> levels_;
};

// Shared body of vertex and index buffers; Base is the public interface. The destructor casts to
// that same Base, so the address matches the one stored by SetStreamSource or SetIndices.
template <class Base>
class RecBuffer : public Base {
public:
    RecBuffer(std::shared_ptr<Core> core, uint32_t bytes, uint32_t usage)
        : core_(std::move(core)), data_(bytes), usage_(usage)
    {
    }
    ~RecBuffer() override { core_->Forget(static_cast<const Base*>(this)); }
    uint32_t Size() const override { return uint32_t(data_.size()); }
    uint32_t GetUsage() const override { return usage_; }
    bool Lock(uint32_t offset, uint32_t size, void** out, uint32_t flags) override
    {
        // The range and the flags of the lock are kept in lock_ until Unlock, which needs them for
        // its log entry.
        return lock_.Open(data_, offset, size, out, flags);
    }
    bool Unlock() override
    {
        if (!lock_.Close())
            return false;
        // Logs the range and flags of the lock just closed, so a test can see which part of the
        // buffer was opened and how. A failed Close logs nothing.
        core_->Log(CallKind::UnlockBuffer, {lock_.offset, lock_.size, lock_.flags}, this);
        return true;
    }
    const uint8_t* Contents() const override { return data_.data(); }

protected:
    std::shared_ptr<Core> core_;
    ZeroedBytes data_;
    uint32_t usage_;
    detail::BufferLock lock_;
};

// Adds the index format, from which DrawIndexedPrimitive decides whether to read two or four bytes
// per index.
class RecIndexBuffer final : public RecBuffer<IndexBuffer> {
public:
    RecIndexBuffer(std::shared_ptr<Core> core, uint32_t bytes, uint32_t usage, Format f)
        : RecBuffer(std::move(core), bytes, usage), f_(f)
    {
    }
    Format GetFormat() const override { return f_; }

private:
    Format f_;
};

class RecDecl final : public VertexDeclaration {
public:
    RecDecl(std::shared_ptr<Core> core, std::vector<VertexElement> e) : core_(std::move(core)), e_(std::move(e)) {}
    ~RecDecl() override { core_->Forget(static_cast<const VertexDeclaration*>(this)); }
    const std::vector<VertexElement>& Elements() const override { return e_; }

private:
    std::shared_ptr<Core> core_;
    std::vector<VertexElement> e_;
};

// Holds the result of a count. The device updates it directly: samples grows in Counted, and ended
// separates a finished count from one that is running or never ran. Owner lets the device turn
// away queries made by another device.
class RecQuery final : public OcclusionQuery {
public:
    explicit RecQuery(std::shared_ptr<Core> core) : core_(std::move(core)) {}
    ~RecQuery() override { core_->Forget(static_cast<const OcclusionQuery*>(this)); }
    const Core* Owner() const { return core_.get(); }

    uint64_t samples = 0;   // the count so far (while counting) or of the last count
    bool ended = false;     // a count was ended since the last Begin

private:
    std::shared_ptr<Core> core_;
};

class RecDevice;

// An effect that runs no programs; it keeps the begin and pass protocol and tells the device which
// technique and pass are current. The device pointer does not own anything, so each method that
// uses it first checks that Core is still alive.
class RecEffect final : public detail::EffectBase {
public:
    RecEffect(std::shared_ptr<Core> core, RecDevice* device, EffectDesc desc, std::shared_ptr<detail::SharedParams> sp)
        : EffectBase(std::move(desc), std::move(sp)), core_(std::move(core)), device_(device)
    {
    }
    ~RecEffect() override { core_->Forget(static_cast<const Effect*>(this)); }
    uint32_t Begin() override;
    bool BeginPass(uint32_t pass) override;
    void CommitChanges() override {}
    void EndPass() override;
    void End() override;

protected:
    void OnParamSet(ParamHandle p, const detail::ParamValue& v) override
    {
        // Tested here as well as in Log, because building the vector below would allocate even
        // when the log is off.
        if (!core_->Logging())
            return;
        // The handle comes first, followed by the bits of each float, so a parameter of three
        // floats logs four arguments. Bits instead of rounded numbers let a test compare values
        // exactly. A texture value travels as the extra pointer.
        std::vector<uint32_t> args{uint32_t(p)};
        for (float f : v.floats)
            args.push_back(FloatBits(f));
        core_->Log(CallKind::EffectSetParam, std::move(args), this, v.texture, desc_.parameters[size_t(p)].name);
    }

private:
    std::shared_ptr<Core> core_;
    RecDevice* device_;
};

// Colour conversions for the formats clears and copies handle in memory.
bool Is32BitColour(Format f) { return f == Format::A8R8G8B8 || f == Format::X8R8G8B8; }

// Both the device and its log reader in one object. GetRecorder finds the Recorder side with a
// dynamic_cast, so callers need to hold only the Device pointer.
class RecDevice final : public Device, public Recorder {
public:
    explicit RecDevice(const DeviceDesc& desc) : core_(std::make_shared<Core>()), shared_(std::make_shared<detail::SharedParams>())
    {
        // Defaults are written straight into the array rather than through SetRenderState, so a
        // new device starts with an empty log.
        for (uint32_t i = 0; i < kRenderStateCount; ++i)
            core_->states[i] = DefaultRenderState(RenderState(i));
        caps_.maxStreams = 16;
        caps_.maxPrimitiveCount = 0xFFFFFF;
        caps_.maxVertexIndex = 0xFFFFFF;
        caps_.maxTextureSize = 16384;
        caps_.maxSimultaneousTargets = kMaxTargets;
        caps_.a8Textures = true;
        caps_.s3tc = true;
        caps_.clipControl = true;
        caps_.volumeTextures = true;
        caps_.renderer = "recording device";
        core_->present = desc.present;
        uint32_t w, h;
        BackBufferSize(desc.present, w, h);
        // These formats are the ones the in-memory paths understand: Clear fills A8R8G8B8 colour
        // and D24S8 depth, and ReadSurface accepts the back buffer.
        backBuffer_ = std::make_unique<RecSurface>(core_, SurfaceKind::BackBuffer, w, h, Format::A8R8G8B8, 0);
        backDepth_ = std::make_unique<RecSurface>(core_, SurfaceKind::DepthStencil, w, h, Format::D24S8, 0);
        core_->targets[0] = backBuffer_.get();
        core_->backBuffer = backBuffer_.get();
        core_->depth = backDepth_.get();
        core_->viewport = {0, 0, w, h, 0.0f, 1.0f};
        core_->scissor = {0, 0, int32_t(w), int32_t(h)};
    }
    // Runs before the members are destroyed, so the destructors of the two owned surfaces find
    // alive already false. Resources that still hold Core keep its memory valid afterwards.
    ~RecDevice() override { core_->alive = false; }

    // A back buffer of 0 x 0 takes the window's size; the recording device has no
    // window, so it takes the engine's internal size.
    static void BackBufferSize(const PresentParams& p, uint32_t& w, uint32_t& h)
    {
        w = p.backBufferWidth ? p.backBufferWidth : 1920;
        h = p.backBufferHeight ? p.backBufferHeight : 1080;
    }

    // Recorder
    const std::vector<RecordedCall>& Calls() const override { return core_->calls; }
    const std::vector<RecordedDraw>& Draws() const override { return core_->draws; }
    // Switching the log off also stops draw snapshots, while state changes, range checks and query
    // counts go on as before.
    void SetLogging(bool enabled) override { core_->logging = enabled; }
    void SetPixelContents(bool enabled) override { core_->pixels = enabled; }
    // Empties both lists but leaves bindings and render states alone, so a test can set up a
    // scene, clear the log and look only at what follows.
    void ClearLog() override
    {
        core_->calls.clear();
        core_->draws.clear();
    }

    Backend GetBackend() const override { return Backend::Recording; }
    const DeviceCaps& Caps() const override { return caps_; }
    bool SupportsFormat(Format f, uint32_t usage) const override
    {
        // The order of the tests matters: depth usage is decided first, then target usage, and
        // what remains is plain sampling, where depth and index formats are refused.
        if (usage & kUsageDepthStencil)
            return IsDepthFormat(f);
        if (usage & kUsageRenderTarget)
            return f == Format::A8R8G8B8 || f == Format::X8R8G8B8 || f == Format::A16B16G16R16F ||
                   f == Format::R5G6B5 || f == Format::A1R5G5B5 || f == Format::X1R5G5B5 ||
                   f == Format::A2R10G10B10;
        return f != Format::Unknown && !IsDepthFormat(f) && f != Format::Index16 && f != Format::Index32;
    }

    bool Reset(const PresentParams& p) override
    {
        core_->present = p;
        uint32_t w, h;
        BackBufferSize(p, w, h);
        // Resized in place, so bindings to these surfaces remain. The log entry below records the
        // size as requested, where 0 x 0 stays 0 x 0 although the surfaces became 1920 x 1080.
        backBuffer_->Resize(w, h);
        backDepth_->Resize(w, h);
        core_->Log(CallKind::Reset, {uint32_t(p.mode), p.adapter, p.backBufferWidth, p.backBufferHeight, p.refresh,
                                     p.vsync ? 1u : 0u, p.multisample});
        // The viewport follows the new size only if the back buffer is target 0; with another
        // target bound, its viewport is kept.
        if (core_->targets[0] == backBuffer_.get())
            core_->viewport = {0, 0, w, h, 0.0f, 1.0f};
        return true;
    }
    const PresentParams& GetPresentParams() const override { return core_->present; }
    Surface* GetBackBuffer() override { return backBuffer_.get(); }
    Surface* GetBackBufferDepthStencil() override { return backDepth_.get(); }
    bool Present(const Rect* dest) override
    {
        // The first argument tells whether a rectangle follows: 1 with four edges, or 0 alone for
        // the whole window. Negative edges are stored as their unsigned bit pattern.
        if (dest)
            core_->Log(CallKind::Present, {1, uint32_t(dest->left), uint32_t(dest->top), uint32_t(dest->right),
                                           uint32_t(dest->bottom)});
        else
            core_->Log(CallKind::Present, {0});
        return true;
    }
    void GetWindowClientSize(uint32_t& w, uint32_t& h) const override
    {
        // With no window to ask, the current back buffer size stands in, and so it changes with
        // Reset.
        w = backBuffer_->Width();
        h = backBuffer_->Height();
    }
    bool BeginScene() override
    {
        core_->Log(CallKind::BeginScene, {});
        return true;
    }
    bool EndScene() override
    {
        core_->Log(CallKind::EndScene, {});
        return true;
    }

    std::unique_ptr<Texture> CreateTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, Format f,
                                           Pool pool) override
    {
        if (w == 0 || h == 0 || w > caps_.maxTextureSize || h > caps_.maxTextureSize || !SupportsFormat(f, usage))
            return nullptr;
        // Target and depth textures must be in the default pool. Together with the pool rule in
        // UpdateTexture this keeps them from being an upload source.
        if ((usage & (kUsageRenderTarget | kUsageDepthStencil)) && pool != Pool::Default)
            return nullptr;
        return std::make_unique<RecTexture>(core_, w, h, levels, usage, f, pool);
    }
    std::unique_ptr<VolumeTexture> CreateVolumeTexture(uint32_t w, uint32_t h, uint32_t d, uint32_t levels,
                                                       uint32_t usage, Format f, Pool pool) override
    {
        if (w == 0 || h == 0 || d == 0 || w > 2048 || h > 2048 || d > 2048 || !SupportsFormat(f, kUsageNone) ||
            (usage & (kUsageRenderTarget | kUsageDepthStencil)))
            return nullptr;
        return std::make_unique<RecVolume>(core_, w, h, d, levels, usage, f, pool);
    }
    std::unique_ptr<VertexBuffer> CreateVertexBuffer(uint32_t bytes, uint32_t usage, Pool) override
    {
        if (bytes == 0)
            return nullptr;
        return std::make_unique<RecBuffer<VertexBuffer>>(core_, bytes, usage);
    }
    std::unique_ptr<IndexBuffer> CreateIndexBuffer(uint32_t bytes, uint32_t usage, Format f, Pool) override
    {
        if (bytes == 0 || (f != Format::Index16 && f != Format::Index32))
            return nullptr;
        return std::make_unique<RecIndexBuffer>(core_, bytes, usage, f);
    }
    std::unique_ptr<Surface> CreateRenderTarget(uint32_t w, uint32_t h, Format f, uint32_t ms) override
    {
        if (w == 0 || h == 0 || !SupportsFormat(f, kUsageRenderTarget))
            return nullptr;
        return std::make_unique<RecSurface>(core_, SurfaceKind::RenderTarget, w, h, f, ms);
    }
    std::unique_ptr<Surface> CreateDepthStencilSurface(uint32_t w, uint32_t h, Format f, uint32_t ms) override
    {
        if (w == 0 || h == 0 || !IsDepthFormat(f))
            return nullptr;
        return std::make_unique<RecSurface>(core_, SurfaceKind::DepthStencil, w, h, f, ms);
    }
    std::unique_ptr<VertexDeclaration> CreateVertexDeclaration(const std::vector<VertexElement>& e) override
    {
        if (e.empty())
            return nullptr;
        return std::make_unique<RecDecl>(core_, e);
    }
    std::unique_ptr<Effect> CreateEffect(const EffectDesc& desc, std::string* error) override
    {
        // Each pass needs both program sources, though they are never compiled here. One
        // incomplete pass rejects the whole effect, with a message naming effect and technique if
        // the caller passed a string for it.
        for (const auto& t : desc.techniques)
            for (const auto& p : t.passes)
                if (p.vertexSource.empty() || p.fragmentSource.empty()) {
                    if (error)
                        *error = desc.name + ": technique " + t.name + " has a pass without program source";
                    return nullptr;
                }
        // Effects of one device share the same SharedParams object, and each gets its own copy of
        // the description.
        return std::make_unique<RecEffect>(core_, this, desc, shared_);
    }

    bool UpdateTexture(Texture* src, Texture* dst) override
    {
        // Upload from a system memory texture to one outside system memory, with equal format and
        // top level size. The dynamic_cast yields null both for a null pointer and for a texture
        // of another back end, so one test covers both.
        auto* s = dynamic_cast<RecTexture*>(src);
        auto* d = dynamic_cast<RecTexture*>(dst);
        if (!s || !d || s->GetFormat() != d->GetFormat() || s->Width() != d->Width() || s->Height() != d->Height() ||
            s->GetPool() != Pool::SystemMem || d->GetPool() == Pool::SystemMem)
            return false;
        // The level counts may differ: with 5 source levels and 3 destination levels, levels 0 to
        // 2 are copied. The size comparison in the loop protects the memcpy from running past a
        // level.
        const uint32_t n = std::min(s->Levels(), d->Levels());
        for (uint32_t i = 0; i < n; ++i)
            if (d->LevelAt(i).bytes.size() == s->LevelAt(i).bytes.size())
                std::memcpy(d->LevelAt(i).bytes.data(), s->LevelAt(i).bytes.data(), s->LevelAt(i).bytes.size());
        d->MarkContentChanged();
        core_->Log(CallKind::UpdateTexture, {n}, dst, src);
        return true;
    }

    bool StretchRect(Surface* src, const Rect* sr, Surface* dst, const Rect* dr, TextureFilter filter) override
    {
        auto* s = dynamic_cast<RecSurfaceBase*>(src);
        auto* d = dynamic_cast<RecSurfaceBase*>(dst);
        if (!s || !d || IsDepthFormat(s->GetFormat()) || IsDepthFormat(d->GetFormat()))
            return false;
        // A null rectangle means the whole surface. Both rectangles must lie within their
        // surfaces, since the copy paths below index memory from them.
        const Rect a = sr ? *sr : Rect{0, 0, int32_t(s->Width()), int32_t(s->Height())};
        const Rect b = dr ? *dr : Rect{0, 0, int32_t(d->Width()), int32_t(d->Height())};
        if (!detail::RectFits(Format::A8R8G8B8, a, s->Width(), s->Height()) ||
            !detail::RectFits(Format::A8R8G8B8, b, d->Width(), d->Height()))
            return false;
        core_->Log(CallKind::StretchRect,
                   {uint32_t(filter), uint32_t(a.left), uint32_t(a.top), uint32_t(a.right), uint32_t(a.bottom),
                    uint32_t(b.left), uint32_t(b.top), uint32_t(b.right), uint32_t(b.bottom)},
                   dst, src);
        // Logged before this test, so a test still sees the request inside a skipped block. The
        // call reports success, but the destination and its content version stay as they were.
        if (core_->skipping)
            return true;
        // Marked before the format test, so a destination texture counts as changed even where its
        // pixels are not followed.
        d->MarkWritten();
        if (!core_->pixels || !Is32BitColour(s->GetFormat()) || !Is32BitColour(d->GetFormat()))
            return true;   // contents of other formats are not followed
        if (a.Width() == b.Width() && a.Height() == b.Height()) {
            // Same size: every destination pixel centre falls on a source pixel centre, so
            // both filters copy the pixels unchanged (the frame's stretch to the back buffer).
            CopyRows(s, a, d, b);
            return true;
        }
        for (int32_t y = b.top; y < b.bottom; ++y)
            for (int32_t x = b.left; x < b.right; ++x) {
                // Maps the centre of a destination pixel into the source. Stretching 2 pixels to 4
                // gives 0.25, 0.75, 1.25 and 1.75 relative to the source's left edge, so point
                // filtering truncates to pixels 0, 0, 1, 1. Without the half pixel, shrinking and
                // linear filtering would be shifted.
                const float fx = (float(x - b.left) + 0.5f) * float(a.Width()) / float(b.Width()) + float(a.left);
                const float fy = (float(y - b.top) + 0.5f) * float(a.Height()) / float(b.Height()) + float(a.top);
                uint32_t argb = filter == TextureFilter::Linear ? SampleLinear(s, a, fx, fy)
                                                                 : Read32(s, uint32_t(fx), uint32_t(fy));
                Write32(d, uint32_t(x), uint32_t(y), argb);
            }
        return true;
    }

    bool ReadSurface(Surface* surface, Image& out) override
    {
        auto* s = dynamic_cast<RecSurfaceBase*>(surface);
        if (!s || !Is32BitColour(s->GetFormat()))
            return false;
        out.width = s->Width();
        out.height = s->Height();
        // The image is tightly packed, four bytes per pixel, whatever the pitch of the surface;
        // hence the copy by rows. For an image 3 wide, the alpha of pixel (1, 1) is at (1 * 3 + 1)
        // * 4 + 3 = 19. X8 surfaces have no alpha of their own and report 255.
        out.bgra.resize(size_t(out.width) * out.height * 4);
        for (uint32_t y = 0; y < out.height; ++y) {
            std::memcpy(&out.bgra[size_t(y) * out.width * 4], s->Bytes() + size_t(y) * s->Pitch(), size_t(out.width) * 4);
            if (s->GetFormat() == Format::X8R8G8B8)
                for (uint32_t x = 0; x < out.width; ++x)
                    out.bgra[(size_t(y) * out.width + x) * 4 + 3] = 255;
        }
        return true;
    }

    bool SetRenderTarget(uint32_t index, Surface* surface) override
    {
        // Target 0 can never be unbound, which lets the viewport code below use the surface
        // without a null test. The other slots accept null. Depth surfaces and levels of textures
        // without target usage are refused before any state changes.
        if (index >= kMaxTargets || (index == 0 && !surface))
            return false;
        if (surface && surface->Kind() == SurfaceKind::DepthStencil)
            return false;
        if (surface && surface->Kind() == SurfaceKind::TextureLevel && !IsRenderTargetLevel(surface))
            return false;
        core_->targets[index] = surface;
        // Binding target 0 resets the viewport to the whole surface and its depth range to 0..1,
        // so a caller that wants another viewport must set it afterwards. The reset is not logged
        // as a SetViewport, and the scissor rectangle is left alone.
        if (index == 0)
            core_->viewport = {0, 0, surface->Width(), surface->Height(), 0.0f, 1.0f};
        core_->Log(CallKind::SetRenderTarget, {index}, surface);
        return true;
    }
    Surface* GetRenderTarget(uint32_t index) const override
    {
        return index < kMaxTargets ? core_->targets[index] : nullptr;
    }
    bool SetDepthStencilSurface(Surface* surface) override
    {
        // Null is allowed and means drawing without depth; clears then skip their depth part.
        if (surface && surface->Kind() != SurfaceKind::DepthStencil)
            return false;
        core_->depth = surface;
        core_->Log(CallKind::SetDepthStencil, {}, surface);
        return true;
    }
    Surface* GetDepthStencilSurface() const override { return core_->depth; }
    bool SetViewport(const Viewport& vp) override
    {
        core_->viewport = vp;
        // The depth range is logged as float bits, so equal values compare equal as integers.
        core_->Log(CallKind::SetViewport, {vp.x, vp.y, vp.width, vp.height, FloatBits(vp.minZ), FloatBits(vp.maxZ)});
        return true;
    }
    Viewport GetViewport() const override { return core_->viewport; }
    bool SetScissorRect(const Rect& r) override
    {
        core_->scissor = r;
        core_->Log(CallKind::SetScissor, {uint32_t(r.left), uint32_t(r.top), uint32_t(r.right), uint32_t(r.bottom)});
        return true;
    }
    Rect GetScissorRect() const override { return core_->scissor; }

    bool SetRenderState(RenderState state, uint32_t value) override
    {
        const uint32_t i = uint32_t(state);
        // Rejected before logging, as the value is used directly as an index into the state array.
        // GetRenderState answers 0 for the same case.
        if (i >= kRenderStateCount)
            return false;
        core_->states[i] = value;
        core_->Log(CallKind::SetRenderState, {i, value});
        return true;
    }
    uint32_t GetRenderState(RenderState state) const override
    {
        const uint32_t i = uint32_t(state);
        return i < kRenderStateCount ? core_->states[i] : 0;
    }

    bool Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil, const Rect* rects, uint32_t count) override
    {
        core_->Log(CallKind::Clear, {flags, color, FloatBits(z), stencil, rects ? count : 0});
        if (core_->skipping)
            return true;
        // Every bound texture level gets a new content version here, while the fill below writes
        // pixels of target 0 only.
        if (flags & kClearTarget)
            MarkTargetsWritten();
        if (!core_->pixels)
            return true;
        // A clear is limited to the viewport, and to the scissor when that test is on, so a caller
        // must set both before clearing a full target. For a viewport of 100 x 100 at the origin
        // and a scissor from 50 to 200, pixels 50 to 99 are cleared on each axis.
        const Viewport& vp = core_->viewport;
        Rect view{int32_t(vp.x), int32_t(vp.y), int32_t(vp.x + vp.width), int32_t(vp.y + vp.height)};
        if (core_->states[uint32_t(RenderState::ScissorTestEnable)])
            view = Intersect(view, core_->scissor);
        std::vector<Rect> areas;
        // Given rectangles are cut to the visible area one by one. One that lies outside becomes
        // empty and is dropped later by Fill or FillDepth. A null list or a count of 0 clears the
        // whole visible area.
        if (rects && count)
            for (uint32_t i = 0; i < count; ++i)
                areas.push_back(Intersect(rects[i], view));
        else
            areas.push_back(view);
        for (const Rect& r : areas) {
            if (flags & kClearTarget)
                if (auto* t = dynamic_cast<RecSurfaceBase*>(core_->targets[0]); t && Is32BitColour(t->GetFormat()))
                    Fill(t, r, color);
            if ((flags & (kClearZBuffer | kClearStencil)) && core_->depth)
                if (auto* d = dynamic_cast<RecSurfaceBase*>(core_->depth); d && d->GetFormat() == Format::D24S8)
                    FillDepth(d, r, flags, z, stencil);
        }
        return true;
    }

    bool SetVertexDeclaration(VertexDeclaration* decl) override
    {
        core_->decl = decl;
        core_->Log(CallKind::SetVertexDeclaration, {}, decl);
        return true;
    }
    VertexDeclaration* GetVertexDeclaration() const override { return core_->decl; }
    bool SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) override
    {
        // Only stream 0 is kept, which is what Ready and VerticesFit look at; other streams are
        // refused without a log entry.
        if (stream != 0)
            return false;
        core_->stream0 = buffer;
        core_->stream0Offset = offset;
        core_->stream0Stride = stride;
        core_->Log(CallKind::SetStreamSource, {stream, offset, stride}, buffer);
        return true;
    }
    bool SetIndices(IndexBuffer* buffer) override
    {
        core_->indices = buffer;
        core_->Log(CallKind::SetIndices, {}, buffer);
        return true;
    }
    IndexBuffer* GetIndices() const override { return core_->indices; }

    bool DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t count) override
    {
        core_->Log(CallKind::DrawPrimitive, {uint32_t(type), startVertex, count});
        if (core_->skipping)
            return true;
        // Runs ahead of the checks, as does the snapshot, so a draw that returns false is still
        // recorded and still gives bound texture levels a new content version. A skipped draw gets
        // neither.
        MarkTargetsWritten();
        if (core_->logging) {
            RecordedDraw d = Snapshot(CallKind::DrawPrimitive, type, count);
            d.startVertex = startVertex;
            core_->draws.push_back(std::move(d));
        }
        if (!Ready() || count == 0)
            return false;
        // The draw reads vertices from startVertex on, so the buffer must hold startVertex plus
        // the draw's own vertices. The sum is made in 64 bits so that a large start cannot wrap
        // round to a small number.
        return Counted(VerticesFit(uint64_t(startVertex) + VertexCountOf(type, count)), count);
    }

    bool DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t minIndex, uint32_t numVertices,
                              uint32_t startIndex, uint32_t count) override
    {
        core_->Log(CallKind::DrawIndexedPrimitive,
                   {uint32_t(type), uint32_t(baseVertex), minIndex, numVertices, startIndex, count});
        if (core_->skipping)
            return true;
        MarkTargetsWritten();
        if (core_->logging) {
            RecordedDraw d = Snapshot(CallKind::DrawIndexedPrimitive, type, count);
            d.baseVertex = baseVertex;
            d.minIndex = minIndex;
            d.numVertices = numVertices;
            d.startIndex = startIndex;
            core_->draws.push_back(std::move(d));
        }
        IndexBuffer* ib = core_->indices;
        if (!Ready() || !ib || count == 0)
            return false;
        const uint32_t isz = ib->GetFormat() == Format::Index32 ? 4 : 2;
        const uint64_t n = VertexCountOf(type, count);
        // The index range is checked before any index is read. Six 16-bit indices from startIndex
        // 3 need (3 + 6) * 2 = 18 bytes in the buffer.
        if ((uint64_t(startIndex) + n) * isz > ib->Size())
            return false;
        uint64_t maxIndex = 0;
        const uint8_t* contents = ib->Contents() + uint64_t(startIndex) * isz;
        for (uint64_t i = 0; i < n; ++i) {
            const uint8_t* p = contents + i * isz;
            // Indices are put together byte by byte, low byte first, which does not depend on the
            // alignment of the data.
            uint32_t v = isz == 4 ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24
                                  : uint32_t(p[0]) | uint32_t(p[1]) << 8;
            // Each index must lie in the range the caller declared: minIndex 4 with numVertices 8
            // admits 4 to 11. The declared range is applied to the raw index, before baseVertex is
            // added.
            if (v < minIndex || v >= uint64_t(minIndex) + numVertices)
                return false;
            maxIndex = std::max<uint64_t>(maxIndex, v);
        }
        // baseVertex may be negative. With -4 and indices 4 to 11 the vertices used are 0 to 7, so
        // 8 must fit. The test below rejects a range starting before vertex 0; as maxIndex is at
        // least minIndex, it also keeps the conversion of last to unsigned from wrapping.
        const int64_t last = int64_t(baseVertex) + int64_t(maxIndex);
        if (int64_t(baseVertex) + int64_t(minIndex) < 0)
            return false;
        return Counted(VerticesFit(uint64_t(last) + 1), count);
    }

    std::unique_ptr<OcclusionQuery> CreateOcclusionQuery() override { return std::make_unique<RecQuery>(core_); }
    bool BeginOcclusionQuery(OcclusionQuery* query) override
    {
        auto* q = Own(query);
        // One count runs at a time, and a query that a conditional block is waiting on cannot be
        // restarted inside that block.
        if (!q || core_->counting || query == core_->conditionOn)
            return false;
        core_->Log(CallKind::BeginOcclusionQuery, {}, query);
        core_->counting = query;
        q->samples = 0;
        q->ended = false;
        return true;
    }
    bool EndOcclusionQuery() override
    {
        // The static_cast holds because BeginOcclusionQuery stores only queries that passed Own.
        auto* q = static_cast<RecQuery*>(core_->counting);
        if (!q)
            return false;
        core_->Log(CallKind::EndOcclusionQuery, {}, q);
        q->ended = true;
        core_->counting = nullptr;
        return true;
    }
    bool GetOcclusionSamples(OcclusionQuery* query, uint64_t& samples) override
    {
        auto* q = Own(query);
        // No result until the count has been ended. The samples argument is left untouched on
        // failure, so the caller must look at the return value.
        if (!q || !q->ended || query == core_->counting)
            return false;
        samples = q->samples;
        return true;
    }
    bool BeginConditionalDraws(OcclusionQuery* query, DrawCondition condition) override
    {
        auto* q = Own(query);
        // Conditional blocks do not nest, and the query still counting cannot serve as a
        // condition.
        if (!q || core_->conditionOn || query == core_->counting)
            return false;
        core_->Log(CallKind::BeginConditionalDraws, {uint32_t(condition)}, query);
        core_->conditionOn = query;
        // Skips when the result contradicts the condition: with AnySamples a count of 0 skips, and
        // with the opposite condition a count above 0 does. A query that was never ended skips
        // nothing. The decision is made once here and holds until the block ends.
        core_->skipping = q->ended && (condition == DrawCondition::AnySamples) != (q->samples > 0);
        return true;
    }
    bool EndConditionalDraws() override
    {
        if (!core_->conditionOn)
            return false;
        core_->Log(CallKind::EndConditionalDraws, {}, core_->conditionOn);
        core_->conditionOn = nullptr;
        core_->skipping = false;
        return true;
    }

    // Effect hooks.
    void EffectBegan(const Effect* e, int32_t technique)
    {
        core_->effect = e;
        core_->technique = technique;
        core_->pass = -1;
    }
    void EffectPass(int32_t pass) { core_->pass = pass; }
    void EffectEnded()
    {
        core_->effect = nullptr;
        core_->technique = -1;
        core_->pass = -1;
    }

private:
    static Rect Intersect(const Rect& a, const Rect& b)
    {
        // Rectangles that do not meet would give a right edge left of the left one. Pulling it
        // back makes the result empty instead of inverted: 0..10 against 20..30 becomes 20..20.
        Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
        if (r.right < r.left)
            r.right = r.left;
        if (r.bottom < r.top)
            r.bottom = r.top;
        return r;
    }

    static bool IsRenderTargetLevel(Surface* s)
    {
        auto* l = dynamic_cast<RecLevelSurface*>(s);
        return l && l->IsTarget();
    }

    static uint32_t Read32(RecSurfaceBase* s, uint32_t x, uint32_t y)
    {
        // Coordinates are held to the last row and column, so a sample position that rounding
        // pushed onto the far edge still reads a real pixel.
        x = std::min(x, s->Width() - 1);
        y = std::min(y, s->Height() - 1);
        const uint8_t* p = s->Bytes() + size_t(y) * s->Pitch() + size_t(x) * 4;
        uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        if (s->GetFormat() == Format::X8R8G8B8)
            v |= 0xFF000000u;
        return v;
    }
    static void Write32(RecSurfaceBase* s, uint32_t x, uint32_t y, uint32_t argb)
    {
        // Does no clamping, unlike Read32. StretchRect calls it only with positions inside the
        // destination rectangle it has already checked.
        uint8_t* p = s->Bytes() + size_t(y) * s->Pitch() + size_t(x) * 4;
        p[0] = uint8_t(argb);
        p[1] = uint8_t(argb >> 8);
        p[2] = uint8_t(argb >> 16);
        p[3] = uint8_t(argb >> 24);
    }
    static uint32_t SampleLinear(RecSurfaceBase* s, const Rect& a, float fx, float fy)
    {
        // Subtracting half a pixel turns a position into a distance between pixel centres.
        // Clamping to the source rectangle, not the surface, keeps neighbours outside it from
        // bleeding in. Position 0.75 becomes 0.25, which mixes pixel 0 at three quarters with
        // pixel 1 at one quarter.
        const float x = std::clamp(fx - 0.5f, float(a.left), float(a.right - 1));
        const float y = std::clamp(fy - 0.5f, float(a.top), float(a.bottom - 1));
        const uint32_t x0 = uint32_t(x), y0 = uint32_t(y);
        const uint32_t x1 = std::min(x0 + 1, uint32_t(a.right - 1)), y1 = std::min(y0 + 1, uint32_t(a.bottom - 1));
        const float tx = x - float(x0), ty = y - float(y0);
        const uint32_t c00 = Read32(s, x0, y0), c10 = Read32(s, x1, y0), c01 = Read32(s, x0, y1), c11 = Read32(s, x1, y1);
        uint32_t out = 0;
        // Blends the four channels separately, first along x, then along y, and rounds to the
        // nearest integer. With tx 0.25 and a channel going from 0 to 200 the row value is 50.
        for (int sh = 0; sh < 32; sh += 8) {
            auto ch = [sh](uint32_t c) { return float((c >> sh) & 0xFF); };
            const float top = ch(c00) + (ch(c10) - ch(c00)) * tx;
            const float bottom = ch(c01) + (ch(c11) - ch(c01)) * tx;
            const float v = top + (bottom - top) * ty;
            out |= uint32_t(std::lround(std::clamp(v, 0.0f, 255.0f))) << sh;
        }
        return out;
    }
    static void Fill(RecSurfaceBase* s, const Rect& r, uint32_t argb)
    {
        // Clips to the surface again, because a viewport can be larger than it: the viewport is
        // stored unchecked, and the depth surface may be smaller than target 0.
        const int32_t left = std::max(0, r.left), top = std::max(0, r.top);
        const int32_t right = std::min<int32_t>(r.right, int32_t(s->Width()));
        const int32_t bottom = std::min<int32_t>(r.bottom, int32_t(s->Height()));
        if (left >= right || top >= bottom)
            return;
        // One row of the colour in B, G, R, A byte order, copied into every row.
        std::vector<uint8_t> row(size_t(right - left) * 4);
        for (size_t i = 0; i < row.size(); i += 4) {
            row[i] = uint8_t(argb);
            row[i + 1] = uint8_t(argb >> 8);
            row[i + 2] = uint8_t(argb >> 16);
            row[i + 3] = uint8_t(argb >> 24);
        }
        uint8_t* bytes = s->Bytes();
        const size_t pitch = s->Pitch();
        for (int32_t y = top; y < bottom; ++y)
            std::memcpy(bytes + size_t(y) * pitch + size_t(left) * 4, row.data(), row.size());
    }
    // Copies equal-sized rectangles of two 32-bit surfaces (both already checked to fit);
    // pixels read from an X8R8G8B8 surface get an opaque alpha, as Read32 gives them.
    static void CopyRows(RecSurfaceBase* s, const Rect& a, RecSurfaceBase* d, const Rect& b)
    {
        const uint8_t* from = s->Bytes();
        uint8_t* to = d->Bytes();
        const size_t fromPitch = s->Pitch(), toPitch = d->Pitch();
        const size_t bytes = size_t(a.Width()) * 4;
        const bool opaque = s->GetFormat() == Format::X8R8G8B8;
        for (int32_t y = 0; y < a.Height(); ++y) {
            uint8_t* row = to + size_t(b.top + y) * toPitch + size_t(b.left) * 4;
            // memmove, because source and destination may be the same surface and the two spans of
            // a row may overlap.
            std::memmove(row, from + size_t(a.top + y) * fromPitch + size_t(a.left) * 4, bytes);
            if (opaque)
                for (size_t i = 3; i < bytes; i += 4)
                    row[i] = 0xFF;
        }
    }
    static void FillDepth(RecSurfaceBase* s, const Rect& r, uint32_t flags, float z, uint32_t stencil)
    {
        // Depth takes the upper 24 bits of the word and stencil the lower 8. A z of 1 gives
        // 16777215, or 0xFFFFFF, and 0.5 gives 8388607.5, rounded to 0x800000. The clamp keeps the
        // value within 24 bits, so the later shift loses nothing.
        const uint32_t depth = uint32_t(std::lround(std::clamp(z, 0.0f, 1.0f) * 16777215.0f));
        const int32_t left = std::max(0, r.left), top = std::max(0, r.top);
        const int32_t right = std::min<int32_t>(r.right, int32_t(s->Width()));
        const int32_t bottom = std::min<int32_t>(r.bottom, int32_t(s->Height()));
        if (left >= right || top >= bottom)
            return;
        uint8_t* bytes = s->Bytes();
        const size_t pitch = s->Pitch();
        const size_t rowBytes = size_t(right - left) * 4;
        // Fill writes any 32-bit word low byte first, the same order as the loop below, so it
        // serves depth as well. A z of 1 with stencil 0 stores 0xFFFFFF00.
        if ((flags & kClearZBuffer) && (flags & kClearStencil)) {
            // Both parts replaced: one constant word per pixel, copied row by row.
            Fill(s, Rect{left, top, right, bottom}, depth << 8 | (stencil & 0xFFu));
            return;
        }
        for (int32_t y = top; y < bottom; ++y) {
            uint8_t* p = bytes + size_t(y) * pitch + size_t(left) * 4;
            for (size_t i = 0; i < rowBytes; i += 4, p += 4) {
                // With just one of the two flags set, the other part of each pixel must survive,
                // so the word is read, changed under a mask and written back.
                uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
                if (flags & kClearZBuffer)
                    v = (v & 0xFFu) | depth << 8;
                if (flags & kClearStencil)
                    v = (v & ~0xFFu) | (stencil & 0xFFu);
                p[0] = uint8_t(v);
                p[1] = uint8_t(v >> 8);
                p[2] = uint8_t(v >> 16);
                p[3] = uint8_t(v >> 24);
            }
        }
    }

    // Copies the state as it is at the time of the draw, including the whole render state array,
    // so later changes do not alter the record. Resources are noted by pointer, not by content. A
    // draw outside a pass is recorded with pass 0, and one outside an effect with a null effect.
    RecordedDraw Snapshot(CallKind kind, PrimitiveType type, uint32_t count) const
    {
        RecordedDraw d;
        d.kind = kind;
        d.type = type;
        d.primitiveCount = count;
        d.effect = core_->effect;
        d.technique = core_->technique;
        d.pass = core_->pass < 0 ? 0 : uint32_t(core_->pass);
        d.declaration = core_->decl;
        d.stream0 = core_->stream0;
        d.stream0Offset = core_->stream0Offset;
        d.stream0Stride = core_->stream0Stride;
        d.indices = core_->indices;
        d.target = core_->targets[0];
        d.depthStencil = core_->depth;
        d.viewport = core_->viewport;
        d.scissor = core_->scissor;
        d.renderStates.assign(core_->states.begin(), core_->states.end());
        return d;
    }

    // A query of this device, or null.
    RecQuery* Own(OcclusionQuery* query) const
    {
        // A null query, or one of another class, gives null from the cast. Comparing Core
        // addresses then rejects a query that belongs to a different recording device.
        auto* q = dynamic_cast<RecQuery*>(query);
        return q && q->Owner() == core_.get() ? q : nullptr;
    }
    // A draw that took effect adds its primitives to the query counting.
    bool Counted(bool drawn, uint32_t primitives)
    {
        // Without rasterising there are no pixels to count, so primitives stand in for samples: an
        // accepted draw of 12 triangles adds 12. Tests can rely on zero or non-zero, not on a
        // pixel count.
        if (drawn && core_->counting)
            static_cast<RecQuery*>(core_->counting)->samples += primitives;
        return drawn;
    }

    // What both kinds of draw need: an effect inside an open pass, a declaration, and a vertex
    // buffer with a stride other than 0. It must be tested before VerticesFit, which uses stream0
    // without a null check.
    bool Ready() const { return core_->effect && core_->pass >= 0 && core_->decl && core_->stream0 && core_->stream0Stride; }

    void MarkTargetsWritten()
    {
        // Only texture levels have a content version to raise. The static_cast relies on such
        // surfaces coming from this back end.
        for (Surface* t : core_->targets)
            if (t != nullptr && t->Kind() == SurfaceKind::TextureLevel)
                static_cast<RecSurfaceBase*>(t)->MarkWritten();
    }

    bool VerticesFit(uint64_t vertexCount) const
    {
        // The last vertex has to fit with its full stride. From offset 16, 8 vertices of 20 bytes
        // need 16 + 160 = 176 bytes.
        return uint64_t(core_->stream0Offset) + vertexCount * core_->stream0Stride <= core_->stream0->Size();
    }

    std::shared_ptr<Core> core_;
    std::shared_ptr<detail::SharedParams> shared_;
    DeviceCaps caps_;
    std::unique_ptr<RecSurface> backBuffer_;
    std::unique_ptr<RecSurface> backDepth_;
};

uint32_t RecEffect::Begin()
{
    // Returns the number of passes to run, or 0 when the effect is already begun, has no technique
    // or has lost its device, so a caller looping over the passes simply does nothing.
    if (begun_ || desc_.techniques.empty() || !core_->alive)
        return 0;
    const TechniqueDesc& t = desc_.techniques[size_t(technique_)];
    begun_ = true;
    pass_ = -1;
    device_->EffectBegan(this, technique_);
    core_->Log(CallKind::EffectBegin, {uint32_t(technique_)}, this, nullptr, t.name.c_str());
    return uint32_t(t.passes.size());
}

bool RecEffect::BeginPass(uint32_t pass)
{
    // Passes cannot nest: the previous one must be closed by EndPass, which sets pass_ back to -1.
    // An effect that was not begun is refused as well.
    if (!begun_ || pass >= desc_.techniques[size_t(technique_)].passes.size() || pass_ >= 0 || !core_->alive)
        return false;
    pass_ = int32_t(pass);
    device_->EffectPass(pass_);
    core_->Log(CallKind::EffectBeginPass, {pass}, this);
    // The pass's states go through the device, so they appear in the log after EffectBeginPass and
    // overwrite what the caller had set. Neither EndPass nor End restores the earlier values.
    for (const auto& [state, value] : desc_.techniques[size_t(technique_)].passes[pass].states)
        device_->SetRenderState(state, value);
    return true;
}

void RecEffect::EndPass()
{
    if (pass_ < 0 || !core_->alive)
        return;
    // Logged before pass_ is reset, since the entry carries the number of the pass being closed.
    core_->Log(CallKind::EffectEndPass, {uint32_t(pass_)}, this);
    pass_ = -1;
    device_->EffectPass(-1);
}

void RecEffect::End()
{
    if (!begun_ || !core_->alive)
        return;
    begun_ = false;
    // Ending with a pass still open closes it too, without an EffectEndPass entry in the log.
    // After this the effect can be begun again.
    pass_ = -1;
    device_->EffectEnded();
    core_->Log(CallKind::EffectEnd, {}, this);
}

} // namespace

// Gives null for a null device and for a device that does not implement Recorder, so callers can
// use it to ask whether a log exists. The pointer belongs to the device.
Recorder* GetRecorder(Device* device) { return dynamic_cast<Recorder*>(device); }

namespace detail {
// Does not use the error string, as construction has no failure to report through it. Width and
// height of 0 in the description are replaced by the built-in size.
std::unique_ptr<Device> CreateRecordingDevice(const DeviceDesc& desc, std::string*)
{
    return std::make_unique<RecDevice>(desc);
}
} // namespace detail

} // namespace plat::gpu
