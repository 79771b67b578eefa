// The OpenGL GPU back end: OpenGL 3.3 core or later through libepoxy, on the SDL window.
// The device, its buffers and declarations, and the display queries; surfaces and
// textures are in GpuGLTexture.cpp, effects in GpuGLEffect.cpp, and the conventions they
// keep are described in detail/GpuGLCore.h.
#include "platform/Runtime.h"
#include "platform/gpu/detail/GpuBackends.h"
#include "platform/gpu/detail/GpuDriverPreload.h"
#include "platform/gpu/detail/GpuGLCore.h"
#include "platform/detail/Pump.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>

#include <dlfcn.h>
#include <link.h>

namespace plat::gpu {

namespace gl {
namespace {


// The GL driver library is loaded when the first context is made and unloaded when the
// last one goes. Keeping it loaded for the rest of the process spares reloading it for
// every device, and keeps what it still holds reachable for the leak checker at exit.
void PinDriverLibraries()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            const char* name = info->dlpi_name;
            if (name && *name &&
                (std::strstr(name, "/dri/") || std::strstr(name, "libgallium") || std::strstr(name, "swrast"))) {
                if (void* handle = dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
                    dlclose(handle);   // NODELETE stays in force after the close
            }
            return 0;
        },
        nullptr);
}
GLenum CmpToGL(uint32_t c)
{
    switch (Cmp(c)) {
    case Cmp::Never: return GL_NEVER;
    case Cmp::Less: return GL_LESS;
    case Cmp::Equal: return GL_EQUAL;
    case Cmp::LessEqual: return GL_LEQUAL;
    case Cmp::Greater: return GL_GREATER;
    case Cmp::NotEqual: return GL_NOTEQUAL;
    case Cmp::GreaterEqual: return GL_GEQUAL;
    case Cmp::Always: return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

GLenum BlendToGL(uint32_t b)
{
    switch (Blend(b)) {
    case Blend::Zero: return GL_ZERO;
    case Blend::One: return GL_ONE;
    case Blend::SrcColor: return GL_SRC_COLOR;
    case Blend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case Blend::SrcAlpha: return GL_SRC_ALPHA;
    case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case Blend::DestAlpha: return GL_DST_ALPHA;
    case Blend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case Blend::DestColor: return GL_DST_COLOR;
    case Blend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case Blend::SrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    case Blend::BlendFactor: return GL_CONSTANT_COLOR;
    case Blend::InvBlendFactor: return GL_ONE_MINUS_CONSTANT_COLOR;
    }
    return GL_ONE;
}

GLenum BlendOpToGL(uint32_t o)
{
    switch (BlendOp(o)) {
    case BlendOp::Add: return GL_FUNC_ADD;
    case BlendOp::Subtract: return GL_FUNC_SUBTRACT;
    case BlendOp::RevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case BlendOp::Min: return GL_MIN;
    case BlendOp::Max: return GL_MAX;
    }
    return GL_FUNC_ADD;
}

GLenum StencilOpToGL(uint32_t o)
{
    switch (StencilOp(o)) {
    case StencilOp::Keep: return GL_KEEP;
    case StencilOp::Zero: return GL_ZERO;
    case StencilOp::Replace: return GL_REPLACE;
    case StencilOp::IncrSat: return GL_INCR;
    case StencilOp::DecrSat: return GL_DECR;
    case StencilOp::Invert: return GL_INVERT;
    case StencilOp::Incr: return GL_INCR_WRAP;
    case StencilOp::Decr: return GL_DECR_WRAP;
    }
    return GL_KEEP;
}

GLenum PrimToGL(PrimitiveType t)
{
    switch (t) {
    case PrimitiveType::PointList: return GL_POINTS;
    case PrimitiveType::LineList: return GL_LINES;
    case PrimitiveType::LineStrip: return GL_LINE_STRIP;
    case PrimitiveType::TriangleList: return GL_TRIANGLES;
    case PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}
// ---- buffers -------------------------------------------------------------------------
template <class Base>
class GLBuffer : public Base {
public:
    GLBuffer(std::shared_ptr<Core> core, GLenum target, uint32_t bytes, uint32_t usage)
        : core_(std::move(core)), target_(target), data_(bytes), usage_(usage)
    {
        glGenBuffers(1, &buf_);
    }
    ~GLBuffer() override
    {
        core_->Forget(static_cast<const Base*>(this));
        if (core_->Use())
            glDeleteBuffers(1, &buf_);
    }
    uint32_t Size() const override { return uint32_t(data_.size()); }
    uint32_t GetUsage() const override { return usage_; }
    bool Lock(uint32_t offset, uint32_t size, void** out, uint32_t flags) override
    {
        // Held draws whose indices are sent as one list read this memory copy (GLDevice::
        // SendAsOneList): they go before the caller writes it.
        if (core_->drawsHeld)
            core_->Use();
        return lock_.Open(data_, offset, size, out, flags);
    }
    bool Unlock() override
    {
        if (!lock_.Close())
            return false;
        if (!core_->Use() || lock_.size == 0)
            return true;
        // Storage made or grown now carries the memory copy, this lock's bytes included.
        if (Cover(uint64_t(lock_.offset) + lock_.size))
            return true;
        glBindBuffer(GL_COPY_WRITE_BUFFER, buf_);
        if (lock_.flags & kLockDiscard)   // orphan: draws already issued keep the old storage
            glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(glSize_), nullptr, Hint());
        glBufferSubData(GL_COPY_WRITE_BUFFER, GLintptr(lock_.offset), GLsizeiptr(lock_.size), data_.data() + lock_.offset);
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
        return true;
    }
    const uint8_t* Contents() const override { return data_.data(); }
    GLuint Name() const { return buf_; }

    // Whether the GL storage reaches `end` bytes already (Cover would do nothing).
    bool Covers(uint64_t end) const { return std::min<uint64_t>(end, data_.size()) <= glSize_; }

    // Makes the GL storage reach at least `end` bytes. The renderer sizes its buffers for
    // the worst frame and the driver clears all it is given, so the storage starts at what
    // is written or drawn from and doubles as that grows, up to the buffer's size. True
    // when it grew (the storage then holds the whole memory copy).
    bool Cover(uint64_t end)
    {
        end = std::min<uint64_t>(end, data_.size());
        if (end <= glSize_)
            return false;
        uint64_t size = std::max<uint64_t>(glSize_ * 2, kFirstStorage);
        while (size < end)
            size *= 2;
        size = std::min<uint64_t>(size, data_.size());
        glBindBuffer(GL_COPY_WRITE_BUFFER, buf_);
        glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(size), data_.data(), Hint());
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
        glSize_ = uint32_t(size);
        return true;
    }

protected:
    std::shared_ptr<Core> core_;
    GLenum target_;
    detail::ZeroedBytes data_;   // pages are only made resident where locks write
    uint32_t usage_;
    GLuint buf_ = 0;
    detail::BufferLock lock_;
    uint32_t glSize_ = 0;   // bytes of GL storage, a prefix of the buffer

private:
    static constexpr uint64_t kFirstStorage = 64 * 1024;
    GLenum Hint() const { return (usage_ & kUsageDynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW; }
};

using GLVertexBuffer = GLBuffer<VertexBuffer>;

class GLIndexBuffer final : public GLBuffer<IndexBuffer> {
public:
    GLIndexBuffer(std::shared_ptr<Core> core, uint32_t bytes, uint32_t usage, Format f)
        : GLBuffer(std::move(core), GL_ELEMENT_ARRAY_BUFFER, bytes, usage), f_(f)
    {
    }
    Format GetFormat() const override { return f_; }

private:
    Format f_;
};

class GLDecl final : public VertexDeclaration {
public:
    GLDecl(std::shared_ptr<Core> core, std::vector<VertexElement> e) : core_(std::move(core)), e_(std::move(e)) {}
    ~GLDecl() override { core_->Forget(static_cast<const VertexDeclaration*>(this)); }
    const std::vector<VertexElement>& Elements() const override { return e_; }

private:
    std::shared_ptr<Core> core_;
    std::vector<VertexElement> e_;
};

class GLQuery final : public OcclusionQuery {
public:
    explicit GLQuery(std::shared_ptr<Core> core) : core_(std::move(core)) { glGenQueries(1, &name_); }
    ~GLQuery() override
    {
        // The device ends the count or the conditional block this query is in first.
        core_->Forget(static_cast<const OcclusionQuery*>(this));
        if (core_->Use())
            glDeleteQueries(1, &name_);
    }
    GLuint Name() const { return name_; }
    const Core* Owner() const { return core_.get(); }

    bool ended = false;   // a count was ended since the last Begin

private:
    std::shared_ptr<Core> core_;
    GLuint name_ = 0;
};

// ---- device --------------------------------------------------------------------------
class GLDevice final : public Device, public EffectHost {
public:
    GLDevice() : core_(std::make_shared<Core>()), shared_(std::make_shared<detail::SharedParams>()) {}
    ~GLDevice() override
    {
        core_->forget = nullptr;
        core_->beforeUpload = nullptr;
        if (core_->Use()) {
            backBuffer_.reset();
            backDepth_.reset();
            for (auto& [k, s] : core_->samplers)
                glDeleteSamplers(1, &s);
            glDeleteFramebuffers(1, &core_->drawFbo);
            glDeleteFramebuffers(1, &core_->readFbo);
            glDeleteFramebuffers(1, &core_->blitFbo);
            glDeleteVertexArrays(1, &core_->vao);
            for (auto& [key, array] : arrays_)
                glDeleteVertexArrays(1, &array.name);
            if (listBuffer_)
                glDeleteBuffers(1, &listBuffer_);
        }
        core_->sendHeldDraws = nullptr;
        core_->drawsHeld = false;
        core_->alive = false;
        if (core_->context)
            SDL_GL_DeleteContext(core_->context);
        if (core_->ownWindow && core_->window)
            SDL_DestroyWindow(core_->window);
        if (videoInit_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Init(const DeviceDesc& desc, std::string& error)
    {
        if (desc.window) {
            core_->window = plat::detail::SdlWindowOf(desc.window);
            if (!core_->window) {
                error = "the window has no display surface (headless window?)";
                return false;
            }
        } else {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                error = std::string("cannot start SDL video: ") + SDL_GetError();
                return false;
            }
            videoInit_ = true;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        if (!core_->window) {
            core_->window = SDL_CreateWindow("gpu", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (!core_->window) {
                error = std::string("cannot open an off-screen window: ") + SDL_GetError();
                return false;
            }
            core_->ownWindow = true;
        }
        core_->context = SDL_GL_CreateContext(core_->window);
        if (!core_->context) {
            error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
            return false;
        }
        if (SDL_GL_MakeCurrent(core_->window, core_->context) != 0) {
            error = std::string("cannot make the OpenGL context current: ") + SDL_GetError();
            return false;
        }
        PinDriverLibraries();
        detail::NoteDriverLoaded(CurrentDriverDigest());
        if (epoxy_gl_version() < 33) {
            error = "OpenGL 3.3 is not available";
            return false;
        }
        core_->programs.Init(true);
        core_->s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc") && !desc.forceDxtDecode;
        core_->clipControl =
            (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control")) && !desc.forceNoClipControl;
        GLint maxTex = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTex);
        caps_.maxStreams = 1;
        caps_.maxPrimitiveCount = 0xFFFFFF;
        caps_.maxVertexIndex = 0xFFFFFF;
        caps_.maxTextureSize = uint32_t(maxTex);
        caps_.maxSimultaneousTargets = kMaxTargets;
        caps_.a8Textures = true;
        caps_.s3tc = core_->s3tc;
        caps_.clipControl = core_->clipControl;
        caps_.volumeTextures = true;
        invertedConditions_ =
            (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_conditional_render_inverted")) &&
            !desc.forceNoInvertedConditions;
        if (const auto* r = glGetString(GL_RENDERER))
            caps_.renderer = reinterpret_cast<const char*>(r);
        if (const auto* v = glGetString(GL_VERSION))
            caps_.renderer += std::string(" / ") + reinterpret_cast<const char*>(v);

        if (core_->clipControl)
            glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
        glGenFramebuffers(1, &core_->drawFbo);
        glGenFramebuffers(1, &core_->readFbo);
        glGenFramebuffers(1, &core_->blitFbo);
        glGenVertexArrays(1, &core_->vao);
        glBindVertexArray(core_->vao);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // D3D's front faces are clockwise on its y-down screen. Negating y in the
        // programs mirrors the winding GL sees, so they arrive counter-clockwise; the
        // upper-left clip origin makes GL judge the winding on the y-down image itself.
        glFrontFace(core_->clipControl ? GL_CW : GL_CCW);

        for (uint32_t i = 0; i < kRenderStateCount; ++i)
            states_[i] = DefaultRenderState(RenderState(i));
        statesDirty_ = statesClobbered_ = true;
        core_->forget = [this](const void* r) { Unbind(r); };
        core_->beforeUpload = [this] {
            core_->Use();   // sends the held draws, which may sample the texture
            MakePendingCopy();
        };
        core_->sendHeldDraws = [this] { SendHeldDraws(); };

        backBuffer_ = std::make_unique<GLRenderbuffer>(core_, SurfaceKind::BackBuffer, Format::A8R8G8B8,
                                                       desc.present.multisample);
        backDepth_ = std::make_unique<GLRenderbuffer>(core_, SurfaceKind::DepthStencil, Format::D24S8,
                                                      desc.present.multisample);
        if (!ApplyPresent(desc.present, true)) {
            error = "cannot create the back buffer";
            return false;
        }
        targets_[0] = backBuffer_.get();
        depth_ = backDepth_.get();
        targetsDirty_ = true;
        viewport_ = {0, 0, backBuffer_->Width(), backBuffer_->Height(), 0.0f, 1.0f};
        scissor_ = {0, 0, int32_t(backBuffer_->Width()), int32_t(backBuffer_->Height())};
        return true;
    }

    Backend GetBackend() const override { return Backend::OpenGL; }
    const detail::ProgramCacheStats& ProgramStats() const { return core_->programs.Stats(); }
    const detail::DrawCallStats& DrawStats() const { return drawStats_; }
    const DeviceCaps& Caps() const override { return caps_; }
    bool SupportsFormat(Format f, uint32_t usage) const override
    {
        if (usage & kUsageDepthStencil)
            return IsDepthFormat(f);
        if (usage & kUsageRenderTarget)
            return IsColourTargetFormat(f);
        return MapFormat(f, false).valid && !IsDepthFormat(f);
    }

    // -- presentation --
    bool ApplyPresent(const PresentParams& p, bool initial)
    {
        core_->Use();
        MakePendingCopy();
        if (!core_->ownWindow && !initial) {
            SDL_Window* w = core_->window;
            const uint32_t displays = uint32_t(std::max(1, SDL_GetNumVideoDisplays()));
            const int display = int(p.adapter < displays ? p.adapter : 0);
            SDL_Rect bounds{0, 0, 0, 0};
            SDL_GetDisplayBounds(display, &bounds);
            switch (p.mode) {
            case WindowMode::FullScreen: {
                SDL_DisplayMode want{0, int(p.backBufferWidth), int(p.backBufferHeight), int(p.refresh), nullptr};
                SDL_DisplayMode got;
                if (!SDL_GetClosestDisplayMode(display, &want, &got) || SDL_SetWindowDisplayMode(w, &got) != 0)
                    return false;
                SDL_SetWindowPosition(w, bounds.x, bounds.y);
                if (SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN) != 0)
                    return false;
                break;
            }
            case WindowMode::Borderless:
                SDL_SetWindowFullscreen(w, 0);
                SDL_SetWindowBordered(w, SDL_FALSE);
                SDL_SetWindowPosition(w, bounds.x, bounds.y);
                SDL_SetWindowSize(w, bounds.w, bounds.h);
                break;
            case WindowMode::Windowed:
            default:
                SDL_SetWindowFullscreen(w, 0);
                SDL_SetWindowBordered(w, SDL_TRUE);
                if (p.backBufferWidth && p.backBufferHeight) {
                    SDL_SetWindowSize(w, int(p.backBufferWidth), int(p.backBufferHeight));
                    SDL_SetWindowPosition(w, int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
                                          int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)));
                }
                break;
            }
        }
        if (!core_->ownWindow)
            SDL_GL_SetSwapInterval(p.vsync ? 1 : 0);
        uint32_t bw = p.backBufferWidth, bh = p.backBufferHeight;
        if (bw == 0 || bh == 0) {
            uint32_t cw, ch;
            GetWindowClientSize(cw, ch);
            if (core_->ownWindow || cw == 0 || ch == 0) {
                cw = 1920;
                ch = 1080;
            }
            bw = bw ? bw : cw;
            bh = bh ? bh : ch;
        }
        if (!backBuffer_->Allocate(bw, bh, p.multisample) || !backDepth_->Allocate(bw, bh, p.multisample))
            return false;
        present_ = p;
        targetsDirty_ = true;
        return true;
    }

    bool Reset(const PresentParams& p) override
    {
        const PresentParams old = present_;
        if (!ApplyPresent(p, false)) {
            ApplyPresent(old, false);
            return false;
        }
        if (targets_[0] == backBuffer_.get())
            viewport_ = {0, 0, backBuffer_->Width(), backBuffer_->Height(), 0.0f, 1.0f};
        return true;
    }
    const PresentParams& GetPresentParams() const override { return present_; }
    Surface* GetBackBuffer() override { return backBuffer_.get(); }
    Surface* GetBackBufferDepthStencil() override { return backDepth_.get(); }

    bool Present(const Rect* dest) override
    {
        if (!core_->Use())
            return false;
        if (core_->ownWindow) {
            glFlush();
            return true;
        }
        int ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(core_->window, &ww, &wh);
        const Rect d = dest ? *dest : Rect{0, 0, ww, wh};
        // The frame's image itself when its copy onto the back buffer was waiting for this.
        GLSurfaceBase* image = pendingSource_ ? pendingSource_ : backBuffer_.get();
        pendingSource_ = nullptr;
        GLuint src = ResolvedFboFor(image);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        DriverAllocations driver;
        if (dest) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        const bool same = d.Width() == int32_t(backBuffer_->Width()) && d.Height() == int32_t(backBuffer_->Height());
        // Back-buffer row 0 is the top; the window's row 0 is the bottom.
        glBlitFramebuffer(0, 0, GLint(backBuffer_->Width()), GLint(backBuffer_->Height()), d.left, wh - d.top,
                          d.right, wh - d.bottom, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
        statesDirty_ = statesClobbered_ = true;
        targetsDirty_ = true;
        SDL_GL_SwapWindow(core_->window);
        return true;
    }

    void GetWindowClientSize(uint32_t& w, uint32_t& h) const override
    {
        int ww = 0, wh = 0;
        if (core_->window && !core_->ownWindow)
            SDL_GL_GetDrawableSize(core_->window, &ww, &wh);
        w = uint32_t(std::max(ww, 0));
        h = uint32_t(std::max(wh, 0));
    }

    bool BeginScene() override { return core_->alive; }
    bool EndScene() override { return core_->alive; }

    // -- resources --
    std::unique_ptr<Texture> CreateTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, Format f,
                                           Pool pool) override
    {
        if (!core_->Use() || w == 0 || h == 0 || w > caps_.maxTextureSize || h > caps_.maxTextureSize ||
            !SupportsFormat(f, usage))
            return nullptr;
        if ((usage & (kUsageRenderTarget | kUsageDepthStencil)) && pool != Pool::Default)
            return nullptr;
        auto t = std::make_unique<GLTexture2D>(core_, f, usage, pool);
        if (!t->Create(w, h, levels))
            return nullptr;
        return t;
    }
    std::unique_ptr<VolumeTexture> CreateVolumeTexture(uint32_t w, uint32_t h, uint32_t d, uint32_t levels,
                                                       uint32_t usage, Format f, Pool pool) override
    {
        if (!core_->Use() || w == 0 || h == 0 || d == 0 || w > 2048 || h > 2048 || d > 2048 ||
            !SupportsFormat(f, kUsageNone) || (usage & (kUsageRenderTarget | kUsageDepthStencil)))
            return nullptr;
        auto t = std::make_unique<GLVolume>(core_, f, usage, pool);
        if (!t->Create(w, h, d, levels))
            return nullptr;
        return t;
    }
    std::unique_ptr<VertexBuffer> CreateVertexBuffer(uint32_t bytes, uint32_t usage, Pool) override
    {
        if (!core_->Use() || bytes == 0)
            return nullptr;
        return std::make_unique<GLVertexBuffer>(core_, GL_ARRAY_BUFFER, bytes, usage);
    }
    std::unique_ptr<IndexBuffer> CreateIndexBuffer(uint32_t bytes, uint32_t usage, Format f, Pool) override
    {
        if (!core_->Use() || bytes == 0 || (f != Format::Index16 && f != Format::Index32))
            return nullptr;
        return std::make_unique<GLIndexBuffer>(core_, bytes, usage, f);
    }
    std::unique_ptr<Surface> CreateRenderTarget(uint32_t w, uint32_t h, Format f, uint32_t ms) override
    {
        if (!core_->Use() || w == 0 || h == 0 || !IsColourTargetFormat(f))
            return nullptr;
        auto s = std::make_unique<GLRenderbuffer>(core_, SurfaceKind::RenderTarget, f, ms);
        if (!s->Allocate(w, h))
            return nullptr;
        return s;
    }
    std::unique_ptr<Surface> CreateDepthStencilSurface(uint32_t w, uint32_t h, Format f, uint32_t ms) override
    {
        if (!core_->Use() || w == 0 || h == 0 || !IsDepthFormat(f))
            return nullptr;
        auto s = std::make_unique<GLRenderbuffer>(core_, SurfaceKind::DepthStencil, f, ms);
        if (!s->Allocate(w, h))
            return nullptr;
        return s;
    }
    std::unique_ptr<VertexDeclaration> CreateVertexDeclaration(const std::vector<VertexElement>& e) override
    {
        if (e.empty())
            return nullptr;
        for (const auto& el : e)
            if (el.stream != 0 || DeclTypeSize(el.type) == 0)
                return nullptr;
        return std::make_unique<GLDecl>(core_, e);
    }
    std::unique_ptr<Effect> CreateEffect(const EffectDesc& desc, std::string* error) override
    {
        if (!core_->Use())
            return nullptr;
        auto e = std::make_unique<GLEffect>(core_, this, desc, shared_);
        std::string log;
        if (!e->Build(log)) {
            if (error)
                *error = desc.name + ": " + log;
            return nullptr;
        }
        return e;
    }

    bool UpdateTexture(Texture* src, Texture* dst) override
    {
        auto* s = dynamic_cast<GLTexture2D*>(src);
        auto* d = dynamic_cast<GLTexture2D*>(dst);
        if (core_->Use())
            MakePendingCopy();
        if (!core_->Use() || !s || !d || s->GetFormat() != d->GetFormat() || s->Width() != d->Width() ||
            s->Height() != d->Height() || s->GetPool() != Pool::SystemMem || d->GetPool() == Pool::SystemMem ||
            (d->GetUsage() & kUsageRenderTarget))
            return false;
        const uint32_t n = std::min(s->Levels(), d->Levels());
        // Levels without a memory copy get the staging bytes sent as they are.
        bool sent = false;
        for (uint32_t i = 0; i < n; ++i) {
            const auto& from = s->Store()[i].bytes;
            auto& to = d->Store()[i].bytes;
            if (to.size() == from.size())
                std::memcpy(to.data(), from.data(), from.size());
            sent = sent || to.empty();
        }
        d->MarkContentChanged();
        if (sent) {
            // The smallest alpha of every level sent; levels the staging texture lacks are
            // not known.
            d->NoteSentAlpha(n == d->Levels() ? detail::SmallestAlphaOf(d->GetFormat(), d->GetUsage(), s->Store(), n)
                                              : 0);
        }
        for (uint32_t i = 0; i < n; ++i) {
            const auto& to = d->Store()[i].bytes;
            d->Upload(i, Rect{0, 0, int32_t(d->LevelW(i)), int32_t(d->LevelH(i))}, 0, 1,
                      to.empty() ? s->Store()[i].bytes.data() : nullptr);
        }
        return true;
    }

    bool StretchRect(Surface* src, const Rect* sr, Surface* dst, const Rect* dr, TextureFilter filter) override
    {
        auto* s = dynamic_cast<GLSurfaceBase*>(src);
        auto* d = dynamic_cast<GLSurfaceBase*>(dst);
        if (!core_->Use() || !s || !d || IsDepthFormat(s->GetFormat()) || IsDepthFormat(d->GetFormat()))
            return false;
        if (d->Kind() == SurfaceKind::TextureLevel && !static_cast<GLLevelSurface*>(d)->IsTarget())
            return false;
        if (s->Kind() == SurfaceKind::TextureLevel && !static_cast<GLLevelSurface*>(s)->IsTarget())
            return false;
        const Rect a = sr ? *sr : Rect{0, 0, int32_t(s->Width()), int32_t(s->Height())};
        const Rect b = dr ? *dr : Rect{0, 0, int32_t(d->Width()), int32_t(d->Height())};
        if (!detail::RectFits(Format::A8R8G8B8, a, s->Width(), s->Height()) ||
            !detail::RectFits(Format::A8R8G8B8, b, d->Width(), d->Height()))
            return false;
        if (skipping_)
            return true;
        MakePendingCopy();
        // The frame's last step, its whole image copied unscaled onto the whole back
        // buffer, waits for Present, which copies the image to the window itself: one
        // full-screen pass less per frame. Anything that uses the back buffer or the image
        // before then makes the copy first.
        // (Not inside a conditional block: the copy must stay under its condition.)
        if (d == backBuffer_.get() && s != d && !core_->ownWindow && !conditionOn_ && a.left == 0 && a.top == 0 && b == a &&
            a.right == int32_t(s->Width()) && a.bottom == int32_t(s->Height()) && s->Width() == d->Width() &&
            s->Height() == d->Height()) {
            pendingSource_ = s;
            return true;
        }
        return Blit(s, a, d, b, filter);
    }

    bool ReadSurface(Surface* surface, Image& out) override
    {
        auto* s = dynamic_cast<GLSurfaceBase*>(surface);
        if (!core_->Use() || !s || IsDepthFormat(s->GetFormat()))
            return false;
        MakePendingCopy();
        if (s->Kind() == SurfaceKind::TextureLevel && !static_cast<GLLevelSurface*>(s)->IsTarget())
            return false;
        const GLuint fbo = ResolvedFboFor(s);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        out.width = s->Width();
        out.height = s->Height();
        out.bgra.assign(size_t(out.width) * out.height * 4, 0);
        DriverAllocations driver;
        glReadPixels(0, 0, GLsizei(out.width), GLsizei(out.height), GL_BGRA, GL_UNSIGNED_BYTE, out.bgra.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        targetsDirty_ = true;
        const Format f = s->GetFormat();
        if (f == Format::X8R8G8B8 || f == Format::X1R5G5B5 || f == Format::R5G6B5)
            for (size_t i = 3; i < out.bgra.size(); i += 4)
                out.bgra[i] = 255;
        return glGetError() == GL_NO_ERROR;
    }

    // -- targets and view --
    bool SetRenderTarget(uint32_t index, Surface* surface) override
    {
        if (index >= kMaxTargets || (index == 0 && !surface))
            return false;
        if (surface) {
            auto* g = dynamic_cast<GLSurfaceBase*>(surface);
            if (!g || surface->Kind() == SurfaceKind::DepthStencil)
                return false;
            if (surface->Kind() == SurfaceKind::TextureLevel && !static_cast<GLLevelSurface*>(g)->IsTarget())
                return false;
        }
        targets_[index] = surface;
        targetsDirty_ = true;
        if (index == 0)
            viewport_ = {0, 0, surface->Width(), surface->Height(), 0.0f, 1.0f};
        return true;
    }
    Surface* GetRenderTarget(uint32_t index) const override { return index < kMaxTargets ? targets_[index] : nullptr; }
    bool SetDepthStencilSurface(Surface* surface) override
    {
        if (surface && (surface->Kind() != SurfaceKind::DepthStencil || !dynamic_cast<GLSurfaceBase*>(surface)))
            return false;
        depth_ = surface;
        targetsDirty_ = true;
        return true;
    }
    Surface* GetDepthStencilSurface() const override { return depth_; }
    bool SetViewport(const Viewport& vp) override
    {
        viewport_ = vp;
        return true;
    }
    Viewport GetViewport() const override { return viewport_; }
    bool SetScissorRect(const Rect& r) override
    {
        scissor_ = r;
        statesDirty_ = true;
        return true;
    }
    Rect GetScissorRect() const override { return scissor_; }

    bool SetRenderState(RenderState state, uint32_t value) override
    {
        const uint32_t i = uint32_t(state);
        if (i >= kRenderStateCount)
            return false;
        if (states_[i] != value) {
            states_[i] = value;
            statesDirty_ = true;
        }
        return true;
    }
    uint32_t GetRenderState(RenderState state) const override
    {
        const uint32_t i = uint32_t(state);
        return i < kRenderStateCount ? states_[i] : 0;
    }

    bool Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil, const Rect* rects, uint32_t count) override
    {
        if (skipping_)
            return core_->alive;
        if (!core_->Use() || !BindTargets())
            return false;
        ApplyViewport();
        Rect view{int32_t(viewport_.x), int32_t(viewport_.y), int32_t(viewport_.x + viewport_.width),
                  int32_t(viewport_.y + viewport_.height)};
        if (states_[uint32_t(RenderState::ScissorTestEnable)])
            view = Intersect(view, scissor_);
        std::vector<Rect> areas;
        if (rects && count)
            for (uint32_t i = 0; i < count; ++i)
                areas.push_back(Intersect(rects[i], view));
        else
            areas.push_back(view);
        GLbitfield bits = 0;
        if (flags & kClearTarget) {
            float c[4];
            ArgbToFloats(color, c);
            glClearColor(c[0], c[1], c[2], c[3]);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if ((flags & kClearZBuffer) && depth_) {
            glClearDepth(std::clamp(z, 0.0f, 1.0f));
            glDepthMask(GL_TRUE);
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        if ((flags & kClearStencil) && depth_ && depth_->GetFormat() == Format::D24S8) {
            glClearStencil(GLint(stencil & 0xFF));
            glStencilMask(0xFF);
            bits |= GL_STENCIL_BUFFER_BIT;
        }
        glEnable(GL_SCISSOR_TEST);
        if (flags & kClearTarget)
            MarkTargetsWritten();
        DriverAllocations driver;
        for (const Rect& r : areas) {
            if (r.Width() <= 0 || r.Height() <= 0)
                continue;
            glScissor(r.left, r.top, r.Width(), r.Height());
            if (bits)
                glClear(bits);
        }
        statesDirty_ = statesClobbered_ = true;
        return true;
    }

    bool SetVertexDeclaration(VertexDeclaration* decl) override
    {
        if (decl != decl_) {
            decl_ = decl;
            attribsDirty_ = true;
        }
        return true;
    }
    VertexDeclaration* GetVertexDeclaration() const override { return decl_; }
    bool SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) override
    {
        if (stream != 0 || (buffer && !dynamic_cast<GLVertexBuffer*>(buffer)))
            return false;
        if (buffer != stream0_ || offset != streamOffset_ || stride != streamStride_) {
            stream0_ = buffer;
            streamOffset_ = offset;
            streamStride_ = stride;
            attribsDirty_ = true;
        }
        return true;
    }
    bool SetIndices(IndexBuffer* buffer) override
    {
        if (buffer && !dynamic_cast<GLIndexBuffer*>(buffer))
            return false;
        indices_ = buffer;
        return true;
    }
    IndexBuffer* GetIndices() const override { return indices_; }

    bool DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t count) override
    {
        if (skipping_)
            return core_->alive;
        if (count == 0 || !PrepareDraw({false, 0, startVertex, VertexCountOf(type, count)}))
            return false;
        const uint64_t n = VertexCountOf(type, count);
        const uint64_t end = uint64_t(streamOffset_) + (uint64_t(startVertex) + n) * streamStride_;
        if (end > stream0_->Size())
            return false;
        static_cast<GLVertexBuffer*>(stream0_)->Cover(end);
        DriverAllocations driver;
        glDrawArrays(PrimToGL(type), GLint(startVertex + streamShift_), GLsizei(n));
        return true;
    }

    bool DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t minIndex, uint32_t numVertices,
                              uint32_t startIndex, uint32_t count) override
    {
        if (skipping_)
            return core_->alive;
        if (count == 0 || !indices_)
            return false;
        if (JoinDraw(type, baseVertex, minIndex, numVertices, startIndex, count))
            return true;
        if (!PrepareDraw({true, baseVertex, startIndex, VertexCountOf(type, count)}))
            return false;
        auto* ib = static_cast<GLIndexBuffer*>(indices_);
        const uint32_t isz = ib->GetFormat() == Format::Index32 ? 4 : 2;
        const uint64_t n = VertexCountOf(type, count);
        if ((uint64_t(startIndex) + n) * isz > ib->Size())
            return false;
        ib->Cover((uint64_t(startIndex) + n) * isz);
        // The vertices the indices may name: [minIndex, minIndex + numVertices) from the
        // base, as the call promises; all of the buffer when it names none.
        const int64_t last = int64_t(baseVertex) + int64_t(minIndex) + int64_t(numVertices);
        static_cast<GLVertexBuffer*>(stream0_)->Cover(
            numVertices && last > 0 ? uint64_t(streamOffset_) + uint64_t(last) * streamStride_ : stream0_->Size());
        // The element buffer belongs to the bound vertex array.
        if (!boundArray_->elementsKnown || boundArray_->elements != ib->Name()) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->Name());
            boundArray_->elements = ib->Name();
            boundArray_->elementsKnown = true;
        }
        // Held back: the next draws may join it (JoinDraw).
        held_.mode = PrimToGL(type);
        held_.indexType = isz == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
        held_.indices = indices_;
        held_.effect = effect_;
        Hold(n, startIndex * isz, baseVertex);
        return true;
    }

    std::unique_ptr<OcclusionQuery> CreateOcclusionQuery() override
    {
        if (!core_->Use())
            return nullptr;
        return std::make_unique<GLQuery>(core_);
    }
    bool BeginOcclusionQuery(OcclusionQuery* query) override
    {
        auto* q = Own(query);
        if (!q || counting_ || query == conditionOn_ || !core_->Use())
            return false;
        glBeginQuery(GL_SAMPLES_PASSED, q->Name());
        q->ended = false;
        counting_ = q;
        return true;
    }
    bool EndOcclusionQuery() override
    {
        if (!counting_ || !core_->Use())
            return false;
        glEndQuery(GL_SAMPLES_PASSED);
        counting_->ended = true;
        counting_ = nullptr;
        return true;
    }
    bool GetOcclusionSamples(OcclusionQuery* query, uint64_t& samples) override
    {
        auto* q = Own(query);
        if (!q || !q->ended || q == counting_ || !core_->Use())
            return false;
        GLuint64 n = 0;
        glGetQueryObjectui64v(q->Name(), GL_QUERY_RESULT, &n);
        samples = n;
        return true;
    }
    bool BeginConditionalDraws(OcclusionQuery* query, DrawCondition condition) override
    {
        auto* q = Own(query);
        if (!q || conditionOn_ || q == counting_ || !core_->Use())
            return false;
        // A copy waiting for Present is not part of the block.
        MakePendingCopy();
        conditionOn_ = q;
        if (!q->ended)
            return true;   // nothing counted yet: everything takes effect
        if (condition == DrawCondition::AnySamples || invertedConditions_) {
            glBeginConditionalRender(q->Name(),
                                     condition == DrawCondition::AnySamples ? GL_QUERY_WAIT : GL_QUERY_WAIT_INVERTED);
            gpuCondition_ = true;
            return true;
        }
        // Without inverted conditions the count is waited for here.
        GLuint64 n = 0;
        glGetQueryObjectui64v(q->Name(), GL_QUERY_RESULT, &n);
        skipping_ = n > 0;
        return true;
    }
    bool EndConditionalDraws() override
    {
        if (!conditionOn_)
            return false;
        EndCondition();
        return true;
    }

    // Drops every binding of a resource being destroyed: a destroyed target 0 falls back
    // to the back buffer, everything else to none.
    void Unbind(const void* r)
    {
        if (core_->drawsHeld)
            core_->Use();   // the held draws may use the resource
        if (pendingSource_ && static_cast<const void*>(static_cast<const Surface*>(pendingSource_)) == r)
            MakePendingCopy();
        for (uint32_t i = 0; i < kMaxTargets; ++i)
            if (static_cast<const void*>(targets_[i]) == r) {
                targets_[i] = i == 0 ? backBuffer_.get() : nullptr;
                targetsDirty_ = true;
            }
        if (static_cast<const void*>(depth_) == r) {
            depth_ = nullptr;
            targetsDirty_ = true;
        }
        if (static_cast<const void*>(decl_) == r) {
            decl_ = nullptr;
            attribsDirty_ = true;
        }
        if (static_cast<const void*>(stream0_) == r) {
            stream0_ = nullptr;
            attribsDirty_ = true;
        }
        if (static_cast<const void*>(indices_) == r)
            indices_ = nullptr;
        DropVertexArraysOf(r);
        if (static_cast<const void*>(effect_) == r)
            effect_ = nullptr;
        if (static_cast<const void*>(static_cast<OcclusionQuery*>(counting_)) == r) {
            if (core_->Use())
                glEndQuery(GL_SAMPLES_PASSED);
            counting_ = nullptr;
        }
        if (static_cast<const void*>(static_cast<OcclusionQuery*>(conditionOn_)) == r)
            EndCondition();
    }

    // Effect hooks.
    void EffectPass(GLEffect* effect, int32_t pass) override
    {
        effect_ = pass >= 0 ? effect : nullptr;
    }

    uint32_t AlphaTestFunction() const override
    {
        return states_[uint32_t(RenderState::AlphaTestEnable)] ? states_[uint32_t(RenderState::AlphaFunc)] : 0;
    }

private:
    // A query of this device, or null.
    GLQuery* Own(OcclusionQuery* query) const
    {
        auto* q = dynamic_cast<GLQuery*>(query);
        return q && q->Owner() == core_.get() ? q : nullptr;
    }
    void EndCondition()
    {
        if (gpuCondition_ && core_->Use())
            glEndConditionalRender();
        conditionOn_ = nullptr;
        gpuCondition_ = skipping_ = false;
    }

    static Rect Intersect(const Rect& a, const Rect& b)
    {
        Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
        if (r.right < r.left)
            r.right = r.left;
        if (r.bottom < r.top)
            r.bottom = r.top;
        return r;
    }

    bool Blit(GLSurfaceBase* s, const Rect& a, GLSurfaceBase* d, const Rect& b, TextureFilter filter)
    {
        const GLuint readFbo = ResolvedFboFor(s);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, core_->blitFbo);
        d->Attach(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        const bool ok = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (ok) {
            d->MarkWritten();
            DriverAllocations driver;
            glDisable(GL_SCISSOR_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glBlitFramebuffer(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom, GL_COLOR_BUFFER_BIT,
                              filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        statesDirty_ = statesClobbered_ = true;
        targetsDirty_ = true;
        return ok;
    }

    // Carries out a copy onto the back buffer that was waiting for Present.
    void MakePendingCopy()
    {
        if (!pendingSource_)
            return;
        GLSurfaceBase* s = pendingSource_;
        pendingSource_ = nullptr;
        const Rect all{0, 0, int32_t(s->Width()), int32_t(s->Height())};
        Blit(s, all, backBuffer_.get(), all, TextureFilter::Point);
    }

    // A framebuffer reading the surface: the read framebuffer, or for a multisampled
    // surface a resolved copy of it in the blit framebuffer's place.
    GLuint ResolvedFboFor(GLSurfaceBase* s)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, core_->readFbo);
        s->Attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        if (s->Multisample() == 0)
            return core_->readFbo;
        if (!resolve_ || resolve_->Width() != s->Width() || resolve_->Height() != s->Height() ||
            resolve_->GetFormat() != s->GetFormat()) {
            resolve_ = std::make_unique<GLRenderbuffer>(core_, SurfaceKind::RenderTarget, s->GetFormat(), 0);
            resolve_->Allocate(s->Width(), s->Height());
            if (!resolveFbo_)
                glGenFramebuffers(1, &resolveFbo_);
        }
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        resolve_->Attach(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
        glDisable(GL_SCISSOR_TEST);
        DriverAllocations driver;
        glBlitFramebuffer(0, 0, GLint(s->Width()), GLint(s->Height()), 0, 0, GLint(s->Width()), GLint(s->Height()),
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        statesDirty_ = statesClobbered_ = true;
        return resolveFbo_;
    }

    bool BindTargets()
    {
        MakePendingCopy();
        // Everything that binds another framebuffer marks the targets dirty, so clean targets
        // are still bound.
        if (!targetsDirty_)
            return fboComplete_;
        glBindFramebuffer(GL_FRAMEBUFFER, core_->drawFbo);
        GLenum buffers[kMaxTargets];
        GLsizei n = 0;
        for (uint32_t i = 0; i < kMaxTargets; ++i) {
            if (targets_[i]) {
                dynamic_cast<GLSurfaceBase*>(targets_[i])->Attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i);
                buffers[i] = GL_COLOR_ATTACHMENT0 + i;
                n = GLsizei(i + 1);
            } else {
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_RENDERBUFFER, 0);
                buffers[i] = GL_NONE;
            }
        }
        glDrawBuffers(n, buffers);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        if (depth_) {
            auto* d = dynamic_cast<GLSurfaceBase*>(depth_);
            d->Attach(GL_FRAMEBUFFER, depth_->GetFormat() == Format::D24S8 ? GL_DEPTH_STENCIL_ATTACHMENT
                                                                           : GL_DEPTH_ATTACHMENT);
        }
        fboComplete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        targetsDirty_ = false;
        return fboComplete_;
    }

    void ApplyViewport()
    {
        const Viewport& a = appliedViewport_;
        if (viewportApplied_ && a.x == viewport_.x && a.y == viewport_.y && a.width == viewport_.width &&
            a.height == viewport_.height && a.minZ == viewport_.minZ && a.maxZ == viewport_.maxZ)
            return;
        glViewport(GLint(viewport_.x), GLint(viewport_.y), GLsizei(viewport_.width), GLsizei(viewport_.height));
        glDepthRange(viewport_.minZ, viewport_.maxZ);
        appliedViewport_ = viewport_;
        viewportApplied_ = true;
    }

    static void Switch(GLenum capability, bool on)
    {
        if (on)
            glEnable(capability);
        else
            glDisable(capability);
    }

    // Sends the render states that differ from what GL was last given; all of them after a
    // call of this device that set GL state itself (clears, copies, the present).
    void ApplyStates()
    {
        if (!statesDirty_)
            return;
        const bool all = statesClobbered_;
        auto st = [this](RenderState s) { return states_[uint32_t(s)]; };
        auto changed = [&](std::initializer_list<RenderState> list) {
            if (all)
                return true;
            for (RenderState r : list)
                if (states_[uint32_t(r)] != applied_[uint32_t(r)])
                    return true;
            return false;
        };
        if (changed({RenderState::ZEnable}))
            Switch(GL_DEPTH_TEST, st(RenderState::ZEnable) != 0);
        if (changed({RenderState::ZWriteEnable}))
            glDepthMask(st(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
        if (changed({RenderState::ZFunc}))
            glDepthFunc(CmpToGL(st(RenderState::ZFunc)));
        if (changed({RenderState::FillMode})) {
            const uint32_t fill = st(RenderState::FillMode);
            glPolygonMode(GL_FRONT_AND_BACK, fill == uint32_t(Fill::Wireframe) ? GL_LINE
                                             : fill == uint32_t(Fill::Point)   ? GL_POINT
                                                                               : GL_FILL);
        }
        if (changed({RenderState::CullMode})) {
            const uint32_t cull = st(RenderState::CullMode);
            if (cull == uint32_t(Cull::CW)) {
                glEnable(GL_CULL_FACE);
                glCullFace(GL_FRONT);
            } else if (cull == uint32_t(Cull::CCW)) {
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
            } else {
                glDisable(GL_CULL_FACE);
            }
        }
        if (changed({RenderState::AlphaBlendEnable}))
            Switch(GL_BLEND, st(RenderState::AlphaBlendEnable) != 0);
        if (changed({RenderState::SeparateAlphaBlendEnable, RenderState::SrcBlend, RenderState::DestBlend,
                     RenderState::SrcBlendAlpha, RenderState::DestBlendAlpha, RenderState::BlendOp,
                     RenderState::BlendOpAlpha})) {
            if (st(RenderState::SeparateAlphaBlendEnable)) {
                glBlendFuncSeparate(BlendToGL(st(RenderState::SrcBlend)), BlendToGL(st(RenderState::DestBlend)),
                                    BlendToGL(st(RenderState::SrcBlendAlpha)), BlendToGL(st(RenderState::DestBlendAlpha)));
                glBlendEquationSeparate(BlendOpToGL(st(RenderState::BlendOp)), BlendOpToGL(st(RenderState::BlendOpAlpha)));
            } else {
                glBlendFunc(BlendToGL(st(RenderState::SrcBlend)), BlendToGL(st(RenderState::DestBlend)));
                glBlendEquation(BlendOpToGL(st(RenderState::BlendOp)));
            }
        }
        if (changed({RenderState::BlendFactor})) {
            float bf[4];
            ArgbToFloats(st(RenderState::BlendFactor), bf);
            glBlendColor(bf[0], bf[1], bf[2], bf[3]);
        }
        if (changed({RenderState::StencilEnable}))
            Switch(GL_STENCIL_TEST, st(RenderState::StencilEnable) != 0);
        if (changed({RenderState::StencilFunc, RenderState::StencilRef, RenderState::StencilMask}))
            glStencilFunc(CmpToGL(st(RenderState::StencilFunc)), GLint(st(RenderState::StencilRef) & 0xFF),
                          st(RenderState::StencilMask));
        if (changed({RenderState::StencilWriteMask}))
            glStencilMask(st(RenderState::StencilWriteMask));
        if (changed({RenderState::StencilFail, RenderState::StencilZFail, RenderState::StencilPass}))
            glStencilOp(StencilOpToGL(st(RenderState::StencilFail)), StencilOpToGL(st(RenderState::StencilZFail)),
                        StencilOpToGL(st(RenderState::StencilPass)));
        if (changed({RenderState::ColorWriteEnable})) {
            const uint32_t cw = st(RenderState::ColorWriteEnable);
            glColorMask((cw & 1) ? GL_TRUE : GL_FALSE, (cw & 2) ? GL_TRUE : GL_FALSE, (cw & 4) ? GL_TRUE : GL_FALSE,
                        (cw & 8) ? GL_TRUE : GL_FALSE);
        }
        const bool scissorMoved = scissor_.left != appliedScissor_.left || scissor_.top != appliedScissor_.top ||
                                  scissor_.right != appliedScissor_.right || scissor_.bottom != appliedScissor_.bottom;
        if (changed({RenderState::ScissorTestEnable}) || (st(RenderState::ScissorTestEnable) && scissorMoved)) {
            if (st(RenderState::ScissorTestEnable)) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(scissor_.left, scissor_.top, std::max(0, scissor_.Width()), std::max(0, scissor_.Height()));
                appliedScissor_ = scissor_;
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        if (changed({RenderState::MultisampleAntialias}))
            Switch(GL_MULTISAMPLE, st(RenderState::MultisampleAntialias) != 0);
        applied_ = states_;
        statesDirty_ = statesClobbered_ = false;
    }

    // The vertex array of the current declaration, vertex buffer and stride, made on first
    // use and bound. Its attributes point at the stream offset's remainder within the
    // stride; the whole elements of the offset become the draws' base vertex
    // (streamShift_). The frame's sprites share a handful of arrays instead of pointing up to
    // 16 attributes again for every quad.
    void ApplyAttributes()
    {
        if (!attribsDirty_)
            return;
        auto* buffer = static_cast<GLVertexBuffer*>(stream0_);
        const VertexArrayKey key{decl_, buffer, streamStride_, streamOffset_ % streamStride_};
        streamShift_ = streamOffset_ / streamStride_;
        auto found = arrays_.find(key);
        if (found == arrays_.end()) {
            VertexArray made;
            glGenVertexArrays(1, &made.name);
            glBindVertexArray(made.name);
            glBindBuffer(GL_ARRAY_BUFFER, buffer->Name());
            for (const VertexElement& e : decl_->Elements()) {
                const int loc = AttributeLocation(e.usage, e.usageIndex);
                if (loc < 0 || loc >= kMaxAttributes)
                    continue;
                const auto* ptr = reinterpret_cast<const void*>(uintptr_t(key.phase) + e.offset);
                const GLsizei stride = GLsizei(streamStride_);
                switch (e.type) {
                case DeclType::Float1: glVertexAttribPointer(GLuint(loc), 1, GL_FLOAT, GL_FALSE, stride, ptr); break;
                case DeclType::Float2: glVertexAttribPointer(GLuint(loc), 2, GL_FLOAT, GL_FALSE, stride, ptr); break;
                case DeclType::Float3: glVertexAttribPointer(GLuint(loc), 3, GL_FLOAT, GL_FALSE, stride, ptr); break;
                case DeclType::Float4: glVertexAttribPointer(GLuint(loc), 4, GL_FLOAT, GL_FALSE, stride, ptr); break;
                case DeclType::Color: glVertexAttribPointer(GLuint(loc), GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, ptr); break;
                case DeclType::UByte4: glVertexAttribPointer(GLuint(loc), 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, ptr); break;
                case DeclType::UByte4N: glVertexAttribPointer(GLuint(loc), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, ptr); break;
                case DeclType::Short2: glVertexAttribPointer(GLuint(loc), 2, GL_SHORT, GL_FALSE, stride, ptr); break;
                case DeclType::Short4: glVertexAttribPointer(GLuint(loc), 4, GL_SHORT, GL_FALSE, stride, ptr); break;
                }
                glEnableVertexAttribArray(GLuint(loc));
            }
            found = arrays_.emplace(key, made).first;
            boundArray_ = &found->second;
        } else if (boundArray_ != &found->second) {
            glBindVertexArray(found->second.name);
            boundArray_ = &found->second;
        }
        boundKey_ = key;
        attribsDirty_ = false;
    }

    // Drops the vertex arrays made on a declaration or vertex buffer being destroyed; every
    // other array binds its element buffer again before its next draw, since the resource
    // may be an index buffer (GL detaches it from the bound array only, and its name may
    // come back for another buffer).
    void DropVertexArraysOf(const void* r)
    {
        for (auto it = arrays_.begin(); it != arrays_.end();) {
            if (static_cast<const void*>(it->first.decl) == r ||
                static_cast<const void*>(static_cast<const VertexBuffer*>(it->first.buffer)) == r) {
                if (boundArray_ == &it->second) {
                    boundArray_ = nullptr;
                    glBindVertexArray(core_->vao);
                }
                glDeleteVertexArrays(1, &it->second.name);
                it = arrays_.erase(it);
                attribsDirty_ = true;
            } else {
                it->second.elementsKnown = false;   // cheap to bind again; resources rarely go
                ++it;
            }
        }
    }

    // The vertices a draw reads: `count` of them from `first` (indexed: `count` indices from
    // index `first`, each naming a vertex from `base`).
    struct DrawRange {
        bool indexed;
        int32_t base;
        uint32_t first, count;
    };

    // The smallest COLOR0 alpha of the vertices a draw reads (1 when the declaration has no
    // colour: the attribute then reads its default); false when they cannot be read.
    bool LeastVertexAlpha(const DrawRange& r, float& least) const
    {
        const VertexElement* colour = nullptr;
        for (const VertexElement& e : decl_->Elements())
            if (e.stream == 0 && e.usage == DeclUsage::Color && e.usageIndex == 0)
                colour = &e;
        least = 1.0f;
        if (!colour)
            return true;
        if (colour->type != DeclType::Color && colour->type != DeclType::UByte4N)
            return false;
        const uint8_t* vertices = stream0_->Contents();
        const uint8_t* indices = r.indexed && indices_ ? indices_->Contents() : nullptr;
        if (!vertices || (r.indexed && !indices))
            return false;
        const bool wide = r.indexed && indices_->GetFormat() == Format::Index32;
        const uint64_t isz = wide ? 4 : 2;
        if (r.indexed && (uint64_t(r.first) + r.count) * isz > indices_->Size())
            return false;
        uint32_t a = 255;
        for (uint32_t i = 0; i < r.count && a > 0; ++i) {
            int64_t v = int64_t(r.first) + i;
            if (r.indexed) {
                const uint8_t* at = indices + (uint64_t(r.first) + i) * isz;
                v = int64_t(r.base) + int64_t(wide ? uint32_t(at[0] | at[1] << 8 | at[2] << 16 | uint32_t(at[3]) << 24)
                                                   : uint32_t(at[0] | at[1] << 8));
            }
            // Both colour types keep the alpha in their fourth byte.
            const int64_t byte = int64_t(streamOffset_) + v * int64_t(streamStride_) + colour->offset + 3;
            if (v < 0 || byte >= int64_t(stream0_->Size()))
                return false;
            a = std::min<uint32_t>(a, vertices[byte]);
        }
        least = float(a) / 255.0f;
        return true;
    }

    // The alpha function a draw tests with: none when the test cannot drop a fragment of it
    // (an opaque draw, DrawIsOpaque, or any draw whose effect's alpha cannot round to the
    // reference or below: its texture's smallest alpha times its vertices' and colour's).
    // A program that may discard is shaded before its depth and stencil tests, and a software
    // rasteriser then neither tests depth early nor takes its faster paths (the stage's
    // backdrop, an opaque model writing depth over the whole screen, cost a third more so).
    uint32_t DrawAlphaFunction(const DrawRange& r, bool opaque) const
    {
        const uint32_t func = AlphaTestFunction();
        const uint32_t ref = states_[uint32_t(RenderState::AlphaRef)] & 0xFF;
        const bool lowerBounded = func == uint32_t(Cmp::Greater) || func == uint32_t(Cmp::GreaterEqual) ||
                                  (func == uint32_t(Cmp::NotEqual) && ref == 0);
        if (!lowerBounded)
            return func;
        if (opaque)
            return ref < 255 ? 0 : func;
        // The test rounds the alpha to 8 bits; a whole step above the reference leaves room
        // for the rounding of the product.
        const float needed = float(ref) + 1.0f;
        float least = 0.0f, vertex = 1.0f;
        bool vertexColour = false;
        // The vertices are read only when the texture and the colour leave the test to them.
        if (!effect_->LeastAlpha(least, vertexColour) || least * 255.0f < needed ||
            (vertexColour && !LeastVertexAlpha(r, vertex)))
            return func;
        return least * vertex * 255.0f >= needed ? 0 : func;
    }

    // Whether a draw blended by its own alpha over what is there (source alpha, inverse
    // source alpha, added) gives only opaque fragments: then it writes its colour as it is,
    // and drawing it unblended gives the same bytes (the destination is weighed by zero).
    bool DrawIsOpaque(const DrawRange& r) const
    {
        auto st = [this](RenderState s) { return states_[uint32_t(s)]; };
        const bool overBlend = st(RenderState::AlphaBlendEnable) != 0 &&
                               st(RenderState::SrcBlend) == uint32_t(Blend::SrcAlpha) &&
                               st(RenderState::DestBlend) == uint32_t(Blend::InvSrcAlpha) &&
                               st(RenderState::BlendOp) == uint32_t(BlendOp::Add);
        const bool alphaKept = st(RenderState::SeparateAlphaBlendEnable) == 0 ||
                               ((st(RenderState::SrcBlendAlpha) == uint32_t(Blend::SrcAlpha) ||
                                 st(RenderState::SrcBlendAlpha) == uint32_t(Blend::One)) &&
                                st(RenderState::DestBlendAlpha) == uint32_t(Blend::InvSrcAlpha) &&
                                st(RenderState::BlendOpAlpha) == uint32_t(BlendOp::Add));
        if (!overBlend || !alphaKept)
            return false;
        float least = 0.0f, vertex = 1.0f;
        bool vertexColour = false;
        return effect_->LeastAlpha(least, vertexColour) && least >= 1.0f &&
               (!vertexColour || (LeastVertexAlpha(r, vertex) && vertex >= 1.0f));
    }

    // Draws held back to go to GL as one call (SendHeldDraws): an indexed draw that finds
    // GL holding all it needs joins the ones before it. Llvmpipe's cost per draw call (its
    // state checks, the vertex stage's set-up) is then paid once for a run of sprites of one
    // texture and state; the triangles, their order and their pixels are the same.
    struct HeldDraws {
        GLenum mode = 0, indexType = 0;
        IndexBuffer* indices = nullptr;
        GLEffect* effect = nullptr;
        std::vector<GLsizei> counts;
        std::vector<const void*> starts;
        std::vector<GLint> bases;
    };

    void Hold(uint64_t indexCount, uint64_t startByte, int32_t baseVertex)
    {
        held_.counts.push_back(GLsizei(indexCount));
        held_.starts.push_back(reinterpret_cast<const void*>(uintptr_t(startByte)));
        held_.bases.push_back(GLint(int64_t(baseVertex) + streamShift_));
        core_->drawsHeld = true;
        ++drawStats_.draws;
    }

    void SendHeldDraws()
    {
        if (!core_->drawsHeld)
            return;
        core_->drawsHeld = false;
        ++drawStats_.calls;
        DriverAllocations driver;
        if (held_.counts.size() == 1)
            glDrawElementsBaseVertex(held_.mode, held_.counts[0], held_.indexType, held_.starts[0], held_.bases[0]);
        else if (!SendAsOneList())
            glMultiDrawElementsBaseVertex(held_.mode, held_.counts.data(), held_.indexType, held_.starts.data(),
                                          GLsizei(held_.counts.size()), held_.bases.data());
        held_.counts.clear();
        held_.starts.clear();
        held_.bases.clear();
    }

    // A held run of lists (triangles, lines, points) goes as one draw of their indices one
    // after the other, each moved by its draw's base vertex past the smallest, through a
    // buffer of the device's own: llvmpipe's vertex stage then runs once over the run instead
    // of once per quad (a multi-draw still costs it a pass per draw). The triangles and their
    // order are the same. Strips and fans would need restarts between the draws, and go as a
    // multi-draw.
    bool SendAsOneList()
    {
        if (held_.mode != GL_TRIANGLES && held_.mode != GL_LINES && held_.mode != GL_POINTS)
            return false;
        const uint8_t* indices = held_.indices->Contents();
        const GLint low = *std::min_element(held_.bases.begin(), held_.bases.end());
        const GLint high = *std::max_element(held_.bases.begin(), held_.bases.end());
        uint64_t total = 0;
        for (GLsizei c : held_.counts)
            total += uint64_t(c);
        if (!indices || int64_t(high) - low > 0x7FFFFFFF || total * 4 > kListBytes)
            return false;
        if (listBuffer_ == 0)
            glGenBuffers(1, &listBuffer_);
        glBindBuffer(GL_COPY_WRITE_BUFFER, listBuffer_);
        if (listUsed_ == kNoList || listUsed_ + total * 4 > kListBytes) {
            // New storage: draws already sent keep the old one.
            glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(kListBytes), nullptr, GL_STREAM_DRAW);
            listUsed_ = 0;
        }
        // A part no draw sent so far reads: written without waiting for the rasteriser.
        auto* out = static_cast<uint32_t*>(glMapBufferRange(
            GL_COPY_WRITE_BUFFER, GLintptr(listUsed_), GLsizeiptr(total * 4),
            GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT));
        if (!out) {
            glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
            listUsed_ = kNoList;
            return false;
        }
        const bool wide = held_.indexType == GL_UNSIGNED_INT;
        uint32_t least = 0xFFFFFFFFu, most = 0;
        for (size_t i = 0; i < held_.counts.size(); ++i) {
            const uint8_t* at = indices + uintptr_t(held_.starts[i]);
            const uint32_t shift = uint32_t(int64_t(held_.bases[i]) - low);
            for (GLsizei k = 0; k < held_.counts[i]; ++k, at += wide ? 4 : 2) {
                const uint32_t v = (wide ? uint32_t(at[0] | at[1] << 8 | at[2] << 16 | uint32_t(at[3]) << 24)
                                         : uint32_t(at[0] | at[1] << 8)) +
                                   shift;
                least = std::min(least, v);
                most = std::max(most, v);
                *out++ = v;
            }
        }
        const bool mapped = glUnmapBuffer(GL_COPY_WRITE_BUFFER) == GL_TRUE;
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
        if (!mapped) {   // the storage was lost: sent as a multi-draw instead
            listUsed_ = kNoList;
            return false;
        }
        // Into the bound vertex array; the next draw binds its own index buffer again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, listBuffer_);
        boundArray_->elements = listBuffer_;
        glDrawRangeElementsBaseVertex(held_.mode, least, most, GLsizei(total), GL_UNSIGNED_INT,
                                      reinterpret_cast<const void*>(uintptr_t(listUsed_)), low);
        listUsed_ += total * 4;
        return true;
    }

    // Joins an indexed draw to the held ones when drawing it would send GL nothing but the
    // draw: the same primitive, index buffer, pass and vertex array, and no target,
    // viewport, state, program, parameter, texture or sampler different from what GL holds.
    // Whatever else happens in between sends the held draws first (Core::Use).
    bool JoinDraw(PrimitiveType type, int32_t baseVertex, uint32_t minIndex, uint32_t numVertices, uint32_t startIndex,
                  uint32_t count)
    {
        if (!core_->drawsHeld || held_.mode != PrimToGL(type) || held_.indices != indices_ ||
            held_.effect != effect_ || !effect_ || !decl_ || !stream0_ || streamStride_ == 0 || !boundArray_)
            return false;
        if (targetsDirty_ || pendingSource_ || statesClobbered_ || !viewportApplied_)
            return false;
        const Viewport& a = appliedViewport_;
        if (a.x != viewport_.x || a.y != viewport_.y || a.width != viewport_.width || a.height != viewport_.height ||
            a.minZ != viewport_.minZ || a.maxZ != viewport_.maxZ)
            return false;
        auto* buffer = static_cast<GLVertexBuffer*>(stream0_);
        if (attribsDirty_ && !(boundKey_.decl == decl_ && boundKey_.buffer == buffer &&
                               boundKey_.stride == streamStride_ && boundKey_.phase == streamOffset_ % streamStride_))
            return false;
        const uint32_t shift = attribsDirty_ ? streamOffset_ / streamStride_ : streamShift_;
        auto* ib = static_cast<GLIndexBuffer*>(indices_);
        const uint32_t isz = ib->GetFormat() == Format::Index32 ? 4 : 2;
        if (held_.indexType != (isz == 4 ? GLenum(GL_UNSIGNED_INT) : GLenum(GL_UNSIGNED_SHORT)))
            return false;
        const uint64_t n = VertexCountOf(type, count);
        const uint64_t indexEnd = (uint64_t(startIndex) + n) * isz;
        const int64_t last = int64_t(baseVertex) + int64_t(minIndex) + int64_t(numVertices);
        const uint64_t vertexEnd =
            numVertices && last > 0 ? uint64_t(streamOffset_) + uint64_t(last) * streamStride_ : stream0_->Size();
        if (indexEnd > ib->Size() || !ib->Covers(indexEnd) || !buffer->Covers(vertexEnd))
            return false;
        if (!boundArray_->elementsKnown || boundArray_->elements != ib->Name())
            return false;
        // The states as PrepareDraw would send them: an opaque draw goes unblended.
        const DrawRange range{true, baseVertex, startIndex, uint32_t(n)};
        const uint32_t blendAt = uint32_t(RenderState::AlphaBlendEnable);
        const bool opaque = states_[blendAt] != 0 && DrawIsOpaque(range);
        const uint32_t blend = opaque ? 0 : states_[blendAt];
        if (applied_[blendAt] != blend ||
            !std::equal(states_.begin(), states_.begin() + blendAt, applied_.begin()) ||
            !std::equal(states_.begin() + blendAt + 1, states_.end(), applied_.begin() + blendAt + 1))
            return false;
        const Rect& sc = scissor_;
        const Rect& as = appliedScissor_;
        if (states_[uint32_t(RenderState::ScissorTestEnable)] &&
            (sc.left != as.left || sc.top != as.top || sc.right != as.right || sc.bottom != as.bottom))
            return false;
        if (!effect_->PreparesNothing(DrawAlphaFunction(range, opaque),
                                      float(states_[uint32_t(RenderState::AlphaRef)] & 0xFF),
                                      states_[uint32_t(RenderState::FogEnable)] != 0,
                                      states_[uint32_t(RenderState::FogColor)]))
            return false;
        streamShift_ = shift;
        attribsDirty_ = false;
        MarkTargetsWritten();
        Hold(n, uint64_t(startIndex) * isz, baseVertex);
        return true;
    }

    bool PrepareDraw(const DrawRange& range)
    {
        if (!core_->Use() || !effect_ || !decl_ || !stream0_ || streamStride_ == 0)
            return false;
        if (!BindTargets())
            return false;
        ApplyViewport();
        // An opaque draw goes unblended (a software rasteriser then neither reads nor weighs
        // the target); the state the caller set comes back for the next draw.
        uint32_t& blend = states_[uint32_t(RenderState::AlphaBlendEnable)];
        const uint32_t blendSet = blend;
        const bool opaque = blend != 0 && DrawIsOpaque(range);
        if (opaque) {
            blend = 0;
            statesDirty_ = true;
        }
        ApplyStates();
        if (blend != blendSet) {
            blend = blendSet;
            statesDirty_ = true;
        }
        ApplyAttributes();
        if (!effect_->Prepare(DrawAlphaFunction(range, opaque), float(states_[uint32_t(RenderState::AlphaRef)] & 0xFF),
                              states_[uint32_t(RenderState::FogEnable)] != 0, states_[uint32_t(RenderState::FogColor)]))
            return false;
        MarkTargetsWritten();
        return true;
    }

    void MarkTargetsWritten()
    {
        for (Surface* t : targets_)
            if (t != nullptr && t->Kind() == SurfaceKind::TextureLevel)
                static_cast<GLSurfaceBase*>(t)->MarkWritten();
    }

    std::shared_ptr<Core> core_;
    std::shared_ptr<detail::SharedParams> shared_;
    DeviceCaps caps_;
    PresentParams present_;
    bool videoInit_ = false;
    std::unique_ptr<GLRenderbuffer> backBuffer_, backDepth_, resolve_;
    GLuint resolveFbo_ = 0;
    GLSurfaceBase* pendingSource_ = nullptr;   // see StretchRect
    std::array<Surface*, kMaxTargets> targets_{};
    Surface* depth_ = nullptr;
    bool targetsDirty_ = true, fboComplete_ = false;
    Viewport viewport_;
    Rect scissor_;
    std::array<uint32_t, kRenderStateCount> states_{};
    std::array<uint32_t, kRenderStateCount> applied_{};   // what GL was last given (ApplyStates)
    Rect appliedScissor_{};
    bool statesDirty_ = true;
    // Occlusion queries: the one counting, the one a conditional block waits on, whether
    // the GPU applies the block's condition or the device skips its calls itself.
    GLQuery* counting_ = nullptr;
    GLQuery* conditionOn_ = nullptr;
    bool gpuCondition_ = false;
    bool skipping_ = false;
    bool invertedConditions_ = false;
    bool statesClobbered_ = true;   // GL's state set by the device's own calls: send all
    Viewport appliedViewport_;
    bool viewportApplied_ = false;
    VertexDeclaration* decl_ = nullptr;
    VertexBuffer* stream0_ = nullptr;
    uint32_t streamOffset_ = 0, streamStride_ = 0;
    uint32_t streamShift_ = 0;   // whole elements of the stream offset (ApplyAttributes)
    bool attribsDirty_ = true;
    struct VertexArrayKey {
        const VertexDeclaration* decl;
        const GLVertexBuffer* buffer;
        uint32_t stride, phase;
        bool operator<(const VertexArrayKey& o) const
        {
            return std::tie(decl, buffer, stride, phase) < std::tie(o.decl, o.buffer, o.stride, o.phase);
        }
    };
    struct VertexArray {
        GLuint name = 0;
        GLuint elements = 0;          // the element buffer bound in it
        bool elementsKnown = false;
    };
    std::map<VertexArrayKey, VertexArray> arrays_;
    VertexArray* boundArray_ = nullptr;
    VertexArrayKey boundKey_{};   // the key of boundArray_
    HeldDraws held_;
    // The device's index buffer of runs sent as one list (SendAsOneList) and how much of its
    // current storage is written.
    static constexpr uint64_t kListBytes = 1 << 20, kNoList = ~0ull;
    GLuint listBuffer_ = 0;
    uint64_t listUsed_ = kNoList;
    detail::DrawCallStats drawStats_;
    IndexBuffer* indices_ = nullptr;
    GLEffect* effect_ = nullptr;
};

} // namespace
} // namespace gl

// ---- displays --------------------------------------------------------------------------
namespace {
// Display queries need SDL's video subsystem; headless runs answer with one display.
bool VideoUp() { return !IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO) != 0; }
} // namespace

uint32_t GetAdapterCount()
{
    if (!VideoUp())
        return 1;
    return uint32_t(std::max(1, SDL_GetNumVideoDisplays()));
}

std::string GetAdapterName(uint32_t adapter)
{
    if (VideoUp())
        if (const char* n = SDL_GetDisplayName(int(adapter)))
            return n;
    return "display " + std::to_string(adapter);
}

Rect GetMonitorRect(uint32_t adapter)
{
    SDL_Rect r;
    if (VideoUp() && SDL_GetDisplayBounds(int(adapter), &r) == 0)
        return {r.x, r.y, r.x + r.w, r.y + r.h};
    return {0, 0, 1920, 1080};
}

DisplayMode GetDesktopMode(uint32_t adapter)
{
    SDL_DisplayMode m;
    if (VideoUp() && SDL_GetDesktopDisplayMode(int(adapter), &m) == 0)
        return {uint32_t(m.w), uint32_t(m.h), uint32_t(std::max(0, m.refresh_rate))};
    return {1920, 1080, 60};
}

std::vector<DisplayMode> EnumDisplayModes(uint32_t adapter)
{
    std::vector<DisplayMode> out;
    if (VideoUp()) {
        const int n = SDL_GetNumDisplayModes(int(adapter));
        for (int i = 0; i < n; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(int(adapter), i, &m) != 0 || m.w < 640 || m.h < 360)
                continue;
            DisplayMode d{uint32_t(m.w), uint32_t(m.h), uint32_t(std::max(0, m.refresh_rate))};
            if (std::find(out.begin(), out.end(), d) == out.end())
                out.push_back(d);
        }
        // Some video drivers (the off-screen one) list no usable mode: the desktop mode
        // is always one.
        const DisplayMode desk = GetDesktopMode(adapter);
        if (out.empty() && desk.width >= 640 && desk.height >= 360)
            out.push_back(desk);
    } else {
        out.push_back({1920, 1080, 60});
    }
    std::sort(out.begin(), out.end(), [](const DisplayMode& a, const DisplayMode& b) {
        if (a.width != b.width)
            return a.width < b.width;
        if (a.height != b.height)
            return a.height < b.height;
        return a.refresh < b.refresh;
    });
    return out;
}

namespace detail {
ProgramCacheStats GetProgramCacheStats(Device* device)
{
    auto* gl = dynamic_cast<gl::GLDevice*>(device);
    return gl ? gl->ProgramStats() : ProgramCacheStats{};
}

DrawCallStats GetDrawCallStats(Device* device)
{
    auto* gl = dynamic_cast<gl::GLDevice*>(device);
    return gl ? gl->DrawStats() : DrawCallStats{};
}

std::unique_ptr<Device> CreateGLDevice(const DeviceDesc& desc, std::string* error)
{
    auto dev = std::make_unique<gl::GLDevice>();
    std::string why;
    if (!dev->Init(desc, why)) {
        if (error)
            *error = why;
        return nullptr;
    }
    return dev;
}
} // namespace detail

} // namespace plat::gpu