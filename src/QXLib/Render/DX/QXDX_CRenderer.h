#pragma once
// The renderer of the program, on plat::gpu. It owns the device, chooses display modes for
// every display, switches the one application window between three window modes, and
// brackets every frame: it opens the scene, turns the frame's render commands into
// render-stream nodes, draws them into a fixed-size off-screen target and at the end
// stretches that target onto the back buffer and presents it. All game drawing happens at
// the internal resolution (1920 x 1080); only the final stretch knows the output size.
#include "QXLib/Render/QX_CRenderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::gpu {
class Device;
class Surface;
class OcclusionQuery;
class IndexBuffer;
enum class Backend : uint8_t;
} // namespace plat::gpu

class QX_CShader;
class QX_CShaderFactory;
class QX_CTextureList;
class QX_FrameDigest;
class QXDX_CRenderer;

// What ApplyDisplaySettings is given.
struct DisplaySettings {
    uint32_t windowedAntiAlias = 0;     // 0 none, 1 and above 4 samples
    uint32_t fullScreenAntiAlias = 0;
    uint32_t windowMode = 1;            // 1 windowed, 2 borderless, 3 full screen
    uint32_t sizeIndex = 3;             // size index for that mode
    uint32_t adapter = 0;
    uint32_t vsync = 1;
    float customWidth = 0.0f;           // free window size
    float customHeight = 0.0f;
    uint32_t refresh = 60;              // full screen
};

// Services of later parts of the renderer, installed by them. Until they are, the steps
// they serve do nothing (and the commands they execute fail).
class QXDX_TextService {
public:
    virtual ~QXDX_TextService() = default;
    // Lays the queued text out into stream nodes (the first step of EndFrame); 0 when an
    // allocation failed.
    virtual int LayOutQueuedText(QXDX_CRenderer& renderer) = 0;
    // Clears the once-a-frame flag of the inline-icon step.
    virtual void ClearInlineIconFlag() = 0;
    // The inline-icon step the sprite commands run before inserting their node.
    virtual int DrawInlineIcons() = 0;
    // Draws a system-font text node (node kind 7).
    virtual int DrawSystemText(QXDX_CRenderer& renderer, const QX_CRenderStreamNode& node) = 0;
    // Adds what DrawSystemText would draw for the node to a frame's digest (the renderer's
    // idle frames); false when the service cannot tell, and the frame is then drawn.
    virtual bool DigestSystemText(QXDX_CRenderer&, const QX_CRenderStreamNode&, QX_FrameDigest&) { return false; }
    // Registers the font file privately and makes a system font of the face and height;
    // 0 when it cannot.
    virtual int CreateFont(const char* face, const char* file, int32_t height) = 0;
    // The text-queue settings (the first two words: request and font capacity).
    virtual void SetTextSettings(const uint32_t* record) = 0;
    // The render controller's per-frame steps on the text queue: the read cursor back to
    // the start before the commands run, the queue emptied after the frame.
    virtual void RewindText() = 0;
    virtual void ClearText() = 0;
};

class QXDX_ModelService {
public:
    virtual ~QXDX_ModelService() = default;
    // Executes a model command (4099): one node per visible mesh.
    virtual int ExecuteModel(QXDX_CRenderer& renderer, const uint8_t* params, uint32_t size) = 0;
    // Writes a model's vertices and indices into the static buffers.
    virtual int BuildModelBuffers(QXDX_CRenderer& renderer, int32_t model) = 0;
    // Sets the bone palette of a skinned node on its shader.
    virtual void SetSkinning(QXDX_CRenderer& renderer, const QX_CRenderStreamNode& node, QX_CShader& shader) = 0;
    // Adds the palette SetSkinning would set to a frame's digest; false when the service
    // cannot tell (the frame is then drawn).
    virtual bool DigestSkinning(const QX_CRenderStreamNode&, QX_FrameDigest&) { return false; }
    // The palette SetSkinning would set for the node (16 floats per bone, at most 60 bones)
    // and its bone count, when the node itself gives every entry; 0 otherwise (no bones, or
    // entries the palette keeps from the node before).
    virtual int32_t GetOwnPalette(const QX_CRenderStreamNode&, float*) { return 0; }
    // The render controller rewinds the per-frame bone-matrix pool after every frame.
    virtual void RewindBoneMatrices() = 0;
};

// One corner of a particle quad as the particle vertex carries it.
struct QXDX_ParticleCorner {
    float position[3];   // the particle's position (w = 1)
    uint32_t colour;
    float offset[2];     // the corner's offset pair (world units: already divided by 30)
    float uv[2];         // the corner's texture coordinates (0 to 1)
    float extra[2];      // two further particle values
};

class QXDX_ParticleService {
public:
    virtual ~QXDX_ParticleService() = default;
    // The twelve draw-state words and the particle count of a draw scene; false when the
    // scene does not exist.
    virtual bool GetScene(uint32_t scene, uint32_t state[12], uint32_t* count) = 0;
    // The four corners of the i-th particle of the scene in sorted order.
    virtual bool GetParticle(uint32_t scene, uint32_t i, QXDX_ParticleCorner corners[4]) = 0;
    // The texture-list handle of the texture the scene's texture-name word names (-1 none).
    virtual int32_t FindTexture(uint32_t nameWord) = 0;
};

class QXDX_CRenderer : public QX_CRenderer {
public:
    // Vertex-buffer slots.
    enum : int32_t {
        kVBStrip = 0,
        kVBStripDynamic = 1,   // every command's per-frame indices
        kVBSimple = 2,
        kVBBasic3D = 3,
        kVBBasic3DDynamic = 4,
        kVBSprite = 5,
        kVBPostEffect = 6,
        kVBParticle = 7,
        kVBSprite2 = 8,
        kVBSlotCount = 9,
    };
    static constexpr int kFontSlots = 8;
    static constexpr int kMaxAdapters = 16;
    // Window-size presets 1-12 (index 0 is the adapter's native 16:9 size).
    static constexpr int kPresetCount = 12;
    static const uint32_t kPresets[kPresetCount + 1][2];

    QXDX_CRenderer();
    ~QXDX_CRenderer() override;

    // The process-wide renderer, created on first use.
    static QXDX_CRenderer* GetInstance();
    // The late-frame flag: set at each frame end when the frame took longer than its 1/60 s
    // (the frame limiter's late-frame bit). The online key exchange reads it.
    static bool IsLateFrame() { return s_lateFrame; }
    static void SetLateFrame(bool late) { s_lateFrame = late; }
    // The device back end the next InitRenderer uses (tests choose OpenGL for screenshots;
    // the default follows plat::IsHeadless).
    static void SetDeviceBackend(plat::gpu::Backend backend);

    int32_t* GetPostEffectSlot(int32_t index) override;
    int InitRenderer(const RendererSettings& settings) override;
    int BeginFrame() override;
    int EndFrame() override;
    int ExecuteCommand(uint32_t position) override;
    int BuildModelBuffers(int32_t model) override;
    int IsDeviceLost() override { return m_lost; }

    // 1 when the window or device was changed, 0 when nothing needed doing.
    int ApplyDisplaySettings(const DisplaySettings& settings, int force);
    int ApplyStartupDisplaySettings(const DisplaySettings& settings) { return ApplyDisplaySettings(settings, 1); }
    // The current output size (see the window modes).
    void GetOutputSize(float* width, float* height);
    int CreateFontResource(const char* face, const char* file, int32_t height);
    // Creates the shader through the shader table and keeps its handle at that number; 0
    // when the number is not below the slot table's capacity.
    int RegisterShader(int32_t index, QX_CShaderFactory* factory);
    // A table of `count` shader slots with the engine shaders in slots 0-14.
    int RegisterEngineShaders(int32_t count);
    // sizes[0]: allocation records; sizes[1..9]: element counts of the nine buffers.
    int CreateVertexBuffers(const int32_t* sizes);
    int CreateCameras();
    int CreatePostEffectSlots(int32_t n);
    int CreatePostEffectTexture(int32_t index, int32_t width, int32_t height, uint32_t bits, int32_t levels);
    int SetTextSettings(const uint32_t* record);
    int SetViewport(uint32_t x, uint32_t y, uint32_t width, uint32_t height, float minZ, float maxZ);

    // Frame drawing.
    int DrawAllLayers();
    int DrawLayer(int32_t layer);
    int DrawNode(QX_CRenderStreamNode* node);

    // Releases the device and everything made on it, and returns to the state after
    // construction (process exit and tests).
    void Terminate();

    // Services of later parts (null removes).
    static void SetTextService(QXDX_TextService* service);
    static void SetModelService(QXDX_ModelService* service);
    static void SetParticleService(QXDX_ParticleService* service);

    // Renderer switches the debug camera menu toggles.
    int32_t GetFogSwitch() const { return m_fogSwitch; }
    void SetFogSwitch(int32_t on) { m_fogSwitch = on ? 1 : 0; }
    int32_t GetLineAntialiasSwitch() const { return m_lineAntialias; }
    void SetLineAntialiasSwitch(int32_t on) { m_lineAntialias = on ? 1 : 0; }

    // State.
    plat::gpu::Device* GetDevice() const { return m_device.get(); }
    plat::gpu::Surface* GetOffscreenTarget() const { return m_offscreen.get(); }
    int32_t GetWindowMode() const { return m_windowMode; }
    int32_t GetWindowedSizeIndex() const { return m_windowedSizeIndex; }
    int32_t IsInFrame() const { return m_inFrame; }
    int32_t GetVertexBufferSlot(int32_t slot) const;
    int32_t GetShaderSlot(int32_t number) const;
    int32_t GetCamera(int32_t index) const { return index >= 0 && index < 2 ? m_cameras[index] : -1; }
    uint32_t GetClearColour() const { return m_settings.clearColour; }
    int32_t IsA8Supported() const;
    // The 2D screen space: two thirds of the target, truncated (1280 x 720 for 1920 x 1080).
    uint32_t GetScreenWidth() const { return m_settings.targetWidth * 2 / 3; }
    uint32_t GetScreenHeight() const { return m_settings.targetHeight * 2 / 3; }
    uint32_t GetTargetWidth() const { return m_settings.targetWidth; }
    uint32_t GetTargetHeight() const { return m_settings.targetHeight; }
    int32_t GetRenderToTexture() const { return m_renderToTexture; }
    const uint32_t* GetTextSettings() const { return m_textSettings; }
    int32_t GetFontCount() const { return m_fontCount; }
    // Commands dropped for bad records (unknown id, size not matching the id, layer out of
    // range).
    uint32_t GetDroppedCommandCount() const { return m_droppedCommands; }
    uint32_t GetPacerStatus() const { return m_pacerStatus; }
    // The letterbox rectangle (left, top, right, bottom) and its two uses.
    const int32_t* GetLetterbox() const { return m_letterbox; }
    int32_t PresentsThroughLetterbox() const { return m_presentLetterbox; }
    int32_t StretchesIntoLetterbox() const { return m_stretchLetterbox; }
    const int32_t* GetWindowRect() const { return m_windowRect; }
    uint32_t GetCurrentAdapter() const { return m_currentAdapter; }
    int32_t GetVsync() const { return m_vsync; }
    // The current presentation parameters' interval: 1 vsync, 0 immediate.
    int32_t GetPresentInterval() const;
    // The stretch filter EndFrame chose last (1 point, 2 linear).
    uint32_t GetLastStretchFilter() const { return m_lastStretchFilter; }
    // Where the last frame's drawing time went, for frame benchmarks: wall and this
    // thread's CPU time from BeginFrame to the end of EndFrame, the part of both spent in
    // the frame limiter (its sleep and closing spin), and the wall time inside the device's
    // Present. Wall time beyond CPU time outside the limiter is time spent blocked, which
    // on this path is waiting on the driver.
    struct FrameCost {
        uint64_t renderWallUs = 0;
        uint64_t renderCpuUs = 0;
        uint64_t limiterWallUs = 0;
        uint64_t limiterCpuUs = 0;
        uint64_t presentUs = 0;
    };
    const FrameCost& GetLastFrameCost() const { return m_frameCost; }
    // Writes the off-screen target as the last frame left it (the whole picture at the
    // internal resolution, before the stretch to the window) as an opaque PNG. False with
    // the reason when the device draws nothing (the recording device of headless runs) or
    // the target cannot be read or written. For the screenshot switch of test runs.
    bool SaveTargetPng(const std::string& path, std::string* why) const;
    // Test runs that only want a few pictures skip the GPU's work on the frames in between:
    // an undrawn frame builds and uploads its vertices as any other, then drops its layers'
    // nodes unexecuted and presents nothing. Drawn by default.
    void SetFrameDrawn(bool drawn) { m_frameDrawn = drawn; }
    bool IsFrameDrawn() const { return m_frameDrawn; }
    // Whether the finished frame's target is read with its alpha (a test reading the target
    // back). When it is not, a draw that changes nothing but the target's alpha (a rectangle
    // drawn with QX_RECT_ALPHA_ONLY) is left out of a frame where nothing after it reads that
    // alpha: no draw blending with the destination's alpha, no copy of the screen, no text
    // the text service draws (its blend is its own), and it counts in no occlusion query.
    // The game's own reads of the finished target do not need it: the next frame clears it
    // first, its screenshots are written opaque and its window asks for no alpha. Read by
    // default.
    void SetFinishedAlphaRead(bool read);
    bool IsFinishedAlphaRead() const { return m_finishedAlphaRead; }

    // Idle frames. A frame whose digest (DigestFrame: every node the layer walk would draw,
    // the bytes of their vertices and indices, their cameras, shaders' slots and textures'
    // contents, the settings the walk reads) equals that of the last two frames drawn is
    // not drawn: the target already holds its picture, so the frame presents nothing and
    // leaves the window's picture as it is (presenting it again only when the window says
    // it lost it). The frame's steps and its pacing go on as usual. Two frames and not one,
    // because a draw may read state an earlier draw left behind (a shader parameter a node
    // does not set, the bone palette's untouched entries): after two equal frames it is
    // the same at every frame's start. Anything the digest cannot follow (an image changed
    // since its upload, a movie frame waiting, a service that cannot digest its node)
    // draws the frame. On by default.
    void SetIdleFramesRest(bool on);
    bool IsIdleFramesRest() const { return m_restOn; }
    // Frames that rested since the renderer started.
    uint64_t GetRestedFrameCount() const { return m_restedFrames; }
    // Forgets the last frame drawn: the next frames are drawn until two agree again (the
    // device reset, the targets or settings changed outside the frame's commands).
    void ForgetDrawnFrame();
    // Adds to the digest what the frame about to be drawn would draw. False when part of it
    // is not known before the draw.
    bool DigestFrame(QX_FrameDigest& digest);
    // One draw node as DrawNode would draw it (the text service's system-font nodes).
    bool DigestDrawNode(const QX_CRenderStreamNode& node, QX_FrameDigest& digest);

    // Per adapter.
    struct PresentParameters {
        uint32_t backBufferWidth = 0;
        uint32_t backBufferHeight = 0;
        uint32_t backBufferFormat = 0;
        uint32_t multisample = 0;     // 0 none, 4 samples
        uint32_t quality = 0;
        uint32_t interval = 1;        // 1 vsync, 0 immediate
        uint32_t windowed = 1;
        uint32_t refresh = 0;
        uint32_t autoDepth = 1;
    };
    struct Adapter {
        PresentParameters fullScreen;
        PresentParameters windowed;
        std::vector<uint32_t> modes;   // packed as width, height, refresh triples
        uint32_t largestWidth = 0;
        uint32_t largestHeight = 0;
        int32_t presetCount = 0;
        float nativeWidth = 0.0f;
        float nativeHeight = 0.0f;
        int32_t a8 = 0;
        int32_t borderlessIndex = 0;
        int32_t fullScreenMode = 0;
        int32_t windowedAntiAlias = 0;
        int32_t fullScreenAntiAlias = 0;
        int32_t fullScreenQuality = 0;
        uint32_t ModeCount() const { return static_cast<uint32_t>(modes.size() / 3); }
    };
    const Adapter* GetAdapter(uint32_t i) const { return i < m_adapters.size() ? &m_adapters[i] : nullptr; }
    uint32_t GetAdapterCount() const { return static_cast<uint32_t>(m_adapters.size()); }

    // Remote sessions cannot enter exclusive full screen (tests simulate one).
    static void SetRemoteSessionForTests(bool remote);
    // Displays tests describe instead of the platform's (null: the platform's).
    struct TestDisplay {
        const char* name = "display";
        int32_t left = 0, top = 0, width = 1920, height = 1080;
        uint32_t desktopWidth = 1920, desktopHeight = 1080, desktopRefresh = 60;
        std::vector<uint32_t> modes;   // width, height, refresh triples
    };
    static void SetDisplaysForTests(const std::vector<TestDisplay>* displays);

    // Allocation helpers of the command handlers: `count` elements in a buffer slot; null
    // when the allocation or its pointer fails.
    void* AllocateVertices(int32_t slot, int32_t count, int32_t* outAllocation);

private:
    static inline bool s_lateFrame = false;
    // Commands.
    bool CheckCommand(uint32_t id, uint32_t paramSize, const uint8_t* params);
    int ExecuteLayerCommand(uint32_t id, const uint8_t* params);
    int ExecuteLine3D(const uint8_t* params);
    int ExecuteLine2D(const uint8_t* params);
    int ExecuteRect(const uint8_t* params);
    int ExecuteImageRectSprite(const uint8_t* params);
    int ExecuteGlyphCells(const uint8_t* params, uint32_t size);
    int ExecuteSpriteList(const uint8_t* params, uint32_t size);
    int ExecuteScreenSprite(const uint8_t* params);
    int ExecuteSprite3D(const uint8_t* params);
    int ExecuteParticles(const uint8_t* params);
    int ExecuteSpriteBatch(const uint8_t* params, uint32_t size);
    int ExecuteNodeModel(const uint8_t* params, uint32_t size);
    int ExecuteRibbon(uint32_t id, const uint8_t* params, uint32_t size);
    uint16_t* AllocateIndices(int32_t count, int32_t* outAllocation);
    int WriteQuadIndices(QX_CRenderStreamNode* node, int32_t quads, bool particle = false);
    float ProjectDepth(float depth) const;
    int32_t TextureWidth(int32_t list) const;
    int32_t TextureHeight(int32_t list) const;

    // Idle frames.
    bool DigestNode(const QX_CRenderStreamNode& node, const QX_CRenderStreamNode* next, QX_FrameDigest& digest);
    bool DigestImage(QX_CTextureList& list, int32_t handle, int32_t index, QX_FrameDigest& digest) const;
    // The frame's last steps after its drawing (or in its place): the stretch onto the back
    // buffer when `present`, the scene's end, the pacing and the present.
    int FinishFrame(bool present);

    // Stencil-only passes (shadow and marker volumes) drawn only where a later draw of the
    // frame reads the stencil (QXDX_CRendererStencil.cpp).
    struct StencilArea {
        const QX_CRenderStreamNode* node;
        int32_t left, top, right, bottom;   // target pixels; right and bottom exclusive
    };
    struct StencilStep {
        const QX_CRenderStreamNode* node;
        int32_t what;                       // 0 a stencil-only pass, 1 a read
        int32_t left, top, right, bottom;   // a read's bound
    };
    void PlanStencilAreas();
    bool BoundStencilRead(const QX_CRenderStreamNode& node, StencilStep* step) const;
    const StencilArea* FindStencilArea(const QX_CRenderStreamNode* node) const;
    // Alpha-only draws with no read of the target's alpha after them in the frame's walk
    // (QXDX_CRendererAlpha.cpp): left out.
    void PlanAlphaOnlyDraws();
    // Whether a blend mode's factors read the target's alpha.
    static bool BlendReadsTargetAlpha(uint32_t mode);
    bool AlphaOnlyLeftOut(const QX_CRenderStreamNode* node) const;

    // Drawing.
    void ApplyBlend(uint32_t mode);
    void SetState(uint32_t state, uint32_t value);
    void ApplyRenderStates(const QX_CRenderStreamNode& node);
    void InitStateCache();

    // Device and window modes.
    bool CheckAdapter(uint32_t adapter, bool windowed);
    void EnumerateModes(uint32_t adapter);
    void EnumerateMonitors();
    bool ChooseFullScreenMode(uint32_t adapter, uint32_t width, uint32_t height, int32_t* outIndex);
    int FindFullScreenMode(uint32_t adapter, int32_t sizeIndex, uint32_t refresh, int32_t* outIndex);
    void ComputeWindowRect(uint32_t width, uint32_t height);
    void SetSizesForMode(const DisplaySettings& settings);
    int SetWindowMode(int32_t mode, int force);
    int EnterBorderless();
    int EnterFullScreen();
    int RestoreLargestMode();
    int ResetDevice(bool fullScreen, bool restoreLargest = false);
    void OutputSize(uint32_t* width, uint32_t* height);
    void ResetFields();

    // Device.
    std::unique_ptr<plat::gpu::Device> m_device;
    RendererSettings m_settings;
    uint32_t m_focusWindow = 0;
    PresentParameters* m_present = nullptr;
    std::vector<Adapter> m_adapters;
    uint32_t m_requestedAdapter = 0;
    uint32_t m_currentAdapter = 0;

    // Display choices.
    int32_t m_windowMode = 1;
    int32_t m_windowedSizeIndex = 3;
    int32_t m_vsync = 1;
    int32_t m_windowedAntiAlias = 0;
    int32_t m_fullScreenAntiAlias = 0;
    int32_t m_modeChanging = 0;

    // Output geometry.
    int32_t m_windowRect[4] = {0, 0, 0, 0};   // left, top, width, height
    int32_t m_letterbox[4] = {0, 0, 0, 0};    // left, top, right, bottom
    int32_t m_presentLetterbox = 0;
    int32_t m_stretchLetterbox = 0;

    // Surfaces.
    plat::gpu::Surface* m_backBuffer = nullptr;
    plat::gpu::Surface* m_backDepth = nullptr;
    std::unique_ptr<plat::gpu::Surface> m_offscreen;
    std::unique_ptr<plat::gpu::Surface> m_offscreenDepth;
    // The occlusion queries of the frame's query nodes, by slot (made on first use).
    std::unique_ptr<plat::gpu::OcclusionQuery> m_queries[QX_QUERY_SLOTS];

    // Flags.
    int32_t m_lost = 0;
    int32_t m_inFrame = 0;
    bool m_frameDrawn = true;
    uint32_t m_pacerStatus = 0;
    uint32_t m_droppedCommands = 0;
    uint32_t m_lastStretchFilter = 0;
    FrameCost m_frameCost;
    uint64_t m_frameStartWallUs = 0;
    uint64_t m_frameStartCpuUs = 0;

    // Idle frames.
    bool m_restOn = true;
    bool m_drawnDigestKnown = false;
    uint64_t m_drawnDigest = 0;
    int32_t m_sameDrawnFrames = 0;    // drawn frames in a row with that digest
    uint64_t m_restedFrames = 0;
    std::vector<int32_t> m_restWritten;   // texture lists drawn into so far in the walk
    std::vector<uint8_t> m_restCameras;   // cameras already added to the digest

    // The frame's stencil-only passes and their areas, by node address.
    std::vector<StencilArea> m_stencilAreas;
    std::vector<StencilStep> m_stencilSteps;

    // The frame's alpha-only draws: how many its commands made, and those the walk leaves out.
    bool m_finishedAlphaRead = true;
    int32_t m_alphaOnlyDraws = 0;
    std::vector<const QX_CRenderStreamNode*> m_alphaLeftOut;

    // Slot tables.
    int32_t m_vbSlots[kVBSlotCount] = {};
    std::vector<int32_t> m_shaderSlots;
    int32_t m_cameras[2] = {-1, -1};
    std::vector<int32_t> m_postEffectSlots;
    int32_t m_fontCount = 0;
    uint32_t m_textSettings[19] = {};

    // Render-state cache.
    uint32_t m_blendMode = 0;
    uint32_t m_blendOp = 0;
    uint32_t m_blendFactor = 0;
    uint32_t m_srcBlend = 0;
    uint32_t m_destBlend = 0;
    int32_t m_fogOn = 0;
    int32_t m_fogSwitch = 0;
    uint32_t m_fogColour = 0xFFFFFF;
    float m_fogStart = 100.0f;
    float m_fogEnd = 15000.0f;
    uint32_t m_cache[256];
    bool m_cacheValid[256];
    plat::gpu::IndexBuffer* m_indexBuffer = nullptr;
    int32_t m_lineAntialias = 1;
    int32_t m_renderToTexture = 0;
};

// The installed services (null when none).
QXDX_TextService* QXDX_GetTextService();
QXDX_ModelService* QXDX_GetModelService();
