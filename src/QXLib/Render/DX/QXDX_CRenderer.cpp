// The renderer: device creation, display modes, window modes and the frame bracket.
#include "QXLib/Render/DX/QXDX_CRenderer.h"

#include "QXLib/Render/DX/QXDX_CCamera.h"
#include "QXLib/Render/DX/QXDX_CShader.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/DX/QXDX_CVertexBuffer.h"
#include "QXLib/Render/DX/QXDX_Device.h"
#include "QXLib/Render/DX/QXDX_EngineShaders.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/QX_FrameDigest.h"
#include "QXLib/System/QX_CFrameLimiter.h"
#include "QXLib/System/QX_CProcessTimeMeter.h"
#include "QXLib/System/QX_Report.h"
#include "QXLib/System/Win/QXWin_CApplication.h"
#include "platform/Clock.h"
#include "platform/gpu/Gpu.h"
#include "platform/Messages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace gpu = plat::gpu;

// Width and height pairs, all 16:9. Row 0 is a placeholder, so real presets count from 1. Both
// columns must keep rising: InitRenderer counts the presets that fit a display by stopping at the
// first one that does not.
const uint32_t QXDX_CRenderer::kPresets[kPresetCount + 1][2] = {
    {0, 0},       {1280, 720},  {1600, 900},  {1920, 1080}, {2560, 1440}, {2880, 1620}, {3008, 1692},
    {3200, 1800}, {3840, 2160}, {4096, 2304}, {5120, 2880}, {6016, 3384}, {15360, 8640},
};

namespace {

// Read when InitRenderer creates the device; changing it later leaves the existing device as it
// is.
gpu::Backend g_backend = gpu::Backend::Auto;
// While true, ApplyDisplaySettings turns a request for full screen (mode 3) into borderless (mode
// 2).
bool g_remoteSession = false;
QXDX_TextService* g_textService = nullptr;
QXDX_ModelService* g_modelService = nullptr;

// Monitor tables, shared by every renderer: the display names, each display's area as found
// at start-up and as found by the latest enumeration.
struct MonitorTables {
    uint32_t count = 0;
    std::vector<std::string> names;
    std::vector<gpu::Rect> startRects;
    std::vector<gpu::Rect> currentRects;
};
MonitorTables g_monitors;

// In order of preference: CheckAdapter takes the first format the device supports as a render
// target.
const gpu::Format kCandidates[] = {gpu::Format::A8R8G8B8, gpu::Format::X8R8G8B8, gpu::Format::A1R5G5B5,
                                   gpu::Format::X1R5G5B5, gpu::Format::R5G6B5,   gpu::Format::A2R10G10B10};
gpu::Format g_renderTargetTextureFormat = gpu::Format::A8R8G8B8;

// std::lround rounds halves away from zero and ignores the rounding mode. For a width of 1366,
// 1366 * 0.5625 = 768.375 becomes 768.
int32_t RoundToInt(float f) { return static_cast<int32_t>(std::lround(f)); }

// A plain function, so that InitRenderer can hand it to QXWin_CApplication as a pointer.
int QueryDisplayMode() { return QXDX_CRenderer::GetInstance()->GetWindowMode(); }

// The displays: the platform's, or those a test describes.
const std::vector<QXDX_CRenderer::TestDisplay>* g_testDisplays = nullptr;

uint32_t DisplayCount() { return g_testDisplays ? static_cast<uint32_t>(g_testDisplays->size()) : gpu::GetAdapterCount(); }

std::string DisplayName(uint32_t i)
{
    return g_testDisplays ? std::string((*g_testDisplays)[i].name) : gpu::GetAdapterName(i);
}

// A test display gives its position and size, while the rectangle wants edges: left 1920 and width
// 1280 give a right edge of 3200.
gpu::Rect DisplayRect(uint32_t i)
{
    if (!g_testDisplays)
        return gpu::GetMonitorRect(i);
    const QXDX_CRenderer::TestDisplay& d = (*g_testDisplays)[i];
    return {d.left, d.top, d.left + d.width, d.top + d.height};
}

gpu::DisplayMode DesktopMode(uint32_t i)
{
    if (!g_testDisplays)
        return gpu::GetDesktopMode(i);
    const QXDX_CRenderer::TestDisplay& d = (*g_testDisplays)[i];
    return {d.desktopWidth, d.desktopHeight, d.desktopRefresh};
}

std::vector<gpu::DisplayMode> DisplayModes(uint32_t i)
{
    if (!g_testDisplays)
        return gpu::EnumDisplayModes(i);
    std::vector<gpu::DisplayMode> out;
    const std::vector<uint32_t>& m = (*g_testDisplays)[i].modes;
    // The test modes are a flat list of width, height and refresh. The k + 2 bound drops an
    // incomplete tail, so seven numbers yield two modes.
    for (size_t k = 0; k + 2 < m.size(); k += 3)
        out.push_back({m[k], m[k + 1], m[k + 2]});
    return out;
}

} // namespace

plat::gpu::Device* QXDX_GetDevice() { return QXDX_CRenderer::GetInstance()->GetDevice(); }
bool QXDX_IsA8Supported() { return QXDX_CRenderer::GetInstance()->IsA8Supported() != 0; }
QXDX_TextService* QXDX_GetTextService() { return g_textService; }
QXDX_ModelService* QXDX_GetModelService() { return g_modelService; }

void QXDX_CRenderer::SetTextService(QXDX_TextService* service) { g_textService = service; }
void QXDX_CRenderer::SetModelService(QXDX_ModelService* service) { g_modelService = service; }
void QXDX_CRenderer::SetDeviceBackend(gpu::Backend backend) { g_backend = backend; }
void QXDX_CRenderer::SetRemoteSessionForTests(bool remote) { g_remoteSession = remote; }
// Keeps the pointer and copies nothing, so the vector must outlive its use here. Null goes back to
// the platform's displays.
void QXDX_CRenderer::SetDisplaysForTests(const std::vector<TestDisplay>* displays) { g_testDisplays = displays; }

QXDX_CRenderer::QXDX_CRenderer()
{
    // One default adapter makes index 0 valid before InitRenderer has counted the displays.
    m_adapters.resize(1);
    InitStateCache();
}

// The instance is a function-local static, so this runs at program exit. If Terminate has already
// run, m_device is null and the managers are not touched again.
QXDX_CRenderer::~QXDX_CRenderer() { Terminate(); }

QXDX_CRenderer* QXDX_CRenderer::GetInstance()
{
    static QXDX_CRenderer instance;
    return &instance;
}

void QXDX_CRenderer::ResetFields()
{
    m_settings = RendererSettings{};
    m_focusWindow = 0;
    // Points into an element of m_adapters, which the next line rebuilds, so it must not outlive
    // the old contents.
    m_present = nullptr;
    m_adapters.assign(1, Adapter{});
    m_requestedAdapter = m_currentAdapter = 0;
    m_windowMode = 1;
    // Preset 3 is 1920 x 1080.
    m_windowedSizeIndex = 3;
    m_vsync = 1;
    m_windowedAntiAlias = m_fullScreenAntiAlias = 0;
    m_modeChanging = 0;
    std::memset(m_windowRect, 0, sizeof m_windowRect);
    std::memset(m_letterbox, 0, sizeof m_letterbox);
    m_presentLetterbox = m_stretchLetterbox = 0;
    m_lost = m_inFrame = 0;
    m_pacerStatus = 0;
    m_droppedCommands = 0;
    m_lastStretchFilter = 0;
    std::memset(m_vbSlots, 0, sizeof m_vbSlots);
    m_shaderSlots.clear();
    // -1 marks a camera that has not been made; CreateCameras fills in the handles.
    m_cameras[0] = m_cameras[1] = -1;
    m_postEffectSlots.clear();
    m_fontCount = 0;
    std::memset(m_textSettings, 0, sizeof m_textSettings);
    m_fogSwitch = 0;
    m_lineAntialias = 1;
    InitStateCache();
}

void QXDX_CRenderer::Terminate()
{
    ForgetDrawnFrame();
    // Everything made on the device goes before the device itself.
    if (m_device) {
        // The managers are cleared only while there is a device, which makes a second Terminate,
        // or one before InitRenderer, skip them.
        ShaderManager::GetInstance()->Clear();
        TextureListManager::GetInstance()->Clear();
        VertexBufferManager::GetInstance()->Clear();
        CameraManager::GetInstance()->Clear();
        JointTexturePool::GetInstance()->Release();
    }
    m_offscreenDepth.reset();
    m_offscreen.reset();
    for (auto& q : m_queries)
        q.reset();
    // Plain pointers obtained from the device, not owned here; they are dropped before the device
    // goes so that nothing is left pointing into it.
    m_backBuffer = nullptr;
    m_backDepth = nullptr;
    m_device.reset();
    FreeStreams();
    ResetFields();
}

// Returns a pointer into the slot vector, or null for an index outside it. CreatePostEffectSlots
// refills that vector, so do not keep the pointer across such a call.
int32_t* QXDX_CRenderer::GetPostEffectSlot(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_postEffectSlots.size())
        return nullptr;
    return &m_postEffectSlots[static_cast<size_t>(index)];
}

int32_t QXDX_CRenderer::GetVertexBufferSlot(int32_t slot) const
{
    return slot >= 0 && slot < kVBSlotCount ? m_vbSlots[slot] : -1;
}

// -1 covers both an index outside the table and a slot whose shader has not been registered.
int32_t QXDX_CRenderer::GetShaderSlot(int32_t number) const
{
    if (number < 0 || static_cast<size_t>(number) >= m_shaderSlots.size())
        return -1;
    return m_shaderSlots[static_cast<size_t>(number)];
}

int32_t QXDX_CRenderer::IsA8Supported() const
{
    const Adapter* a = GetAdapter(m_currentAdapter);
    return a ? a->a8 : 0;
}

// Before InitRenderer has chosen presentation parameters the answer is 1, the same interval
// CheckAdapter starts with.
int32_t QXDX_CRenderer::GetPresentInterval() const { return m_present ? static_cast<int32_t>(m_present->interval) : 1; }

// ---- start-up ------------------------------------------------------------------------------

bool QXDX_CRenderer::CheckAdapter(uint32_t adapter, bool windowed)
{
    // Fills one adapter's windowed or full-screen parameters. The format questions go to the one
    // m_device, which must already exist; the adapter number selects the record to fill, the mode
    // list and the text of the messages.
    Adapter& a = m_adapters[adapter];
    const char* kind = windowed ? "Window" : "FullScreen";
    PresentParameters& p = windowed ? a.windowed : a.fullScreen;
    p = PresentParameters{};
    p.windowed = windowed ? 1 : 0;
    p.interval = 1;
    // InitRenderer later uses this value as the initial ZEnable state.
    p.autoDepth = 1;

    const gpu::Format* found = nullptr;
    for (const gpu::Format& f : kCandidates)
        if (m_device->SupportsFormat(f, gpu::kUsageRenderTarget)) {
            found = &f;
            break;
        }
    if (!found) {
        ReportFatalError("InitRenderer : CheckDeviceType(%u : %s)", adapter, kind);
        return false;
    }
    p.backBufferFormat = static_cast<uint32_t>(*found);
    // D24S8 is required because InitRenderer makes the off-screen depth surface in that format.
    if (!m_device->SupportsFormat(gpu::Format::D24S8, gpu::kUsageDepthStencil)) {
        ReportFatalError("InitRenderer : CheckDeviceFormat(%u : %s)", adapter, kind);
        return false;
    }
    const gpu::Format* target = nullptr;
    for (const gpu::Format& f : kCandidates)
        if (m_device->SupportsFormat(f, gpu::kUsageRenderTarget)) {
            target = &f;
            break;
        }
    if (!target) {
        ReportFatalError("InitRenderer : CheckDeviceFormat+CheckDepthStencilMatch(%u : %s)", adapter, kind);
        return false;
    }
    g_renderTargetTextureFormat = *target;
    a.a8 = m_device->SupportsFormat(gpu::Format::A8, gpu::kUsageNone) ? 1 : 0;

    // Multisampling: "none" is always available and is tried first.
    p.multisample = 0;
    p.quality = 0;
    // The windowed case ends here: its back-buffer size is not known yet and is filled in by
    // ResetDevice.
    if (windowed) {
        a.windowedAntiAlias = 0;
        return true;
    }
    a.fullScreenAntiAlias = 0;
    a.fullScreenQuality = 0;

    // The mode list must be filled before a mode can be chosen from it. An empty list makes the
    // choice fail, and with it the whole check.
    EnumerateModes(adapter);
    int32_t mode = -1;
    if (!ChooseFullScreenMode(adapter, m_settings.fullScreenWidth, m_settings.fullScreenHeight, &mode)) {
        ReportFatalError("InitRenderer : D3DDISPLAYMODEEX.Format = D3DFMT_UNKNOWN (%u : %s)", adapter, kind);
        return false;
    }
    // Modes are stored flat, three numbers each: mode 2 has its width at index 6, height at 7 and
    // refresh at 8.
    p.backBufferWidth = a.modes[3 * static_cast<size_t>(mode)];
    p.backBufferHeight = a.modes[3 * static_cast<size_t>(mode) + 1];
    p.refresh = a.modes[3 * static_cast<size_t>(mode) + 2];
    return true;
}

void QXDX_CRenderer::EnumerateModes(uint32_t adapter)
{
    // Rebuilds the adapter's mode list without duplicates and in ascending order. Other methods
    // count on that order: InitRenderer, RestoreLargestMode and ResetDevice all treat the last
    // entry as the largest mode.
    Adapter& a = m_adapters[adapter];
    a.modes.clear();
    std::vector<gpu::DisplayMode> modes = DisplayModes(adapter);
    std::vector<gpu::DisplayMode> kept;
    for (const gpu::DisplayMode& m : modes) {
        // The same 640 x 360 floor that SetSizesForMode applies to a custom window size.
        if (m.width < 640 || m.height < 360)
            continue;
        if (std::find(kept.begin(), kept.end(), m) != kept.end())
            continue;
        kept.push_back(m);
    }
    // A display that lists no full-screen mode (a virtual or off-screen display) still has
    // its desktop mode.
    if (kept.empty()) {
        // The desktop mode is taken even below the 640 x 360 floor. If it has a zero side the list
        // stays empty and CheckAdapter reports failure.
        const gpu::DisplayMode desktop = DesktopMode(adapter);
        if (desktop.width && desktop.height)
            kept.push_back(desktop);
    }
    // Width decides first, then height, then refresh: 1920 x 1080 at 60 comes before 1920 x 1080
    // at 144, and both come before 2560 x 1440. FindFullScreenMode relies on this when it walks
    // the list backwards.
    std::sort(kept.begin(), kept.end(), [](const gpu::DisplayMode& x, const gpu::DisplayMode& y) {
        if (x.width != y.width)
            return x.width < y.width;
        if (x.height != y.height)
            return x.height < y.height;
        return x.refresh < y.refresh;
    });
    for (const gpu::DisplayMode& m : kept) {
        a.modes.push_back(m.width);
        a.modes.push_back(m.height);
        a.modes.push_back(m.refresh);
    }
}

bool QXDX_CRenderer::ChooseFullScreenMode(uint32_t adapter, uint32_t w, uint32_t h, int32_t* outIndex)
{
    // Tries four passes, each looser than the last in some respect: 60 Hz and at least the wanted
    // size, 60 Hz at any size, any refresh at least the wanted size, then any mode. The first pass
    // that finds something ends the search; false means no mode qualified, as with an empty list.
    const Adapter& a = m_adapters[adapter];
    const uint32_t n = a.ModeCount();
    for (int pass = 0; pass < 4; ++pass) {
        int32_t best = -1;
        // Also a ceiling: a mode whose width and height differ from the wanted ones by more than
        // this in total is never taken.
        int64_t bestDistance = 1000000;
        uint32_t bestRefresh = 0;
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t mw = a.modes[3 * i], mh = a.modes[3 * i + 1], mr = a.modes[3 * i + 2];
            const bool bigEnough = mw >= w && mh >= h;
            if ((pass == 0 || pass == 2) && !bigEnough)
                continue;
            if (pass < 2 && mr != 60)
                continue;
            // Sum of the differences in width and height. Wanting 1920 x 1080, a 2560 x 1440 mode
            // is 640 + 360 = 1000 away. The casts to signed 64 bits keep the subtraction from
            // wrapping when the mode is the larger one.
            const int64_t d = std::llabs(int64_t(h) - int64_t(mh)) + std::llabs(int64_t(w) - int64_t(mw));
            bool take;
            // With <=, the later of two equally distant modes wins, which in the sorted list is
            // the wider or taller one.
            if (pass < 2)
                take = d <= bestDistance;
            else
                take = d < bestDistance || (d == bestDistance && (best < 0 || mr >= bestRefresh));
            // In the last two passes a tie goes to the higher refresh: of 1920 x 1080 at 75 and at
            // 144, the one at 144 stays.
            if (take) {
                best = static_cast<int32_t>(i);
                bestDistance = d;
                bestRefresh = mr;
            }
        }
        if (best >= 0) {
            *outIndex = best;
            return true;
        }
    }
    return false;
}

void QXDX_CRenderer::EnumerateMonitors()
{
    // Refreshes names and current rectangles. It runs at start-up and again after each successful
    // ResetDevice, so currentRects follows mode changes while startRects keeps what InitRenderer
    // recorded.
    const uint32_t count = DisplayCount();
    g_monitors.count = count;
    g_monitors.names.resize(count);
    g_monitors.currentRects.resize(count);
    // This table grows but never shrinks, so an index valid for currentRects is valid here too,
    // even after a display has gone.
    if (g_monitors.startRects.size() < count)
        g_monitors.startRects.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        g_monitors.names[i] = DisplayName(i);
        g_monitors.currentRects[i] = DisplayRect(i);
    }
}

// Brings the renderer up on adapter 0 in a window and returns 1 only when every step succeeded. A
// step that fails after the device was created leaves the device in place until Terminate or
// another InitRenderer. Moving to the wanted window mode is left to ApplyDisplaySettings.
int QXDX_CRenderer::InitRenderer(const RendererSettings& settings)
{
    ForgetDrawnFrame();
    // 1. Settings.
    m_settings = settings;
    // If either side is zero, both are replaced, so a half-filled size never mixes with the
    // default. The target size below follows the same rule.
    if (m_settings.screenWidth == 0 || m_settings.screenHeight == 0) {
        m_settings.screenWidth = settings.fullScreenWidth;
        m_settings.screenHeight = settings.fullScreenHeight;
    }
    if (m_settings.targetWidth == 0 || m_settings.targetHeight == 0) {
        m_settings.targetWidth = settings.fullScreenWidth;
        m_settings.targetHeight = settings.fullScreenHeight;
    }
    m_windowMode = static_cast<int32_t>(settings.windowMode);
    m_windowedSizeIndex = static_cast<int32_t>(settings.windowedSizeIndex);
    m_focusWindow = settings.focusWindow ? settings.focusWindow : g_QXWin_hWnd;

    // 2. Displays.
    const uint32_t count = std::min<uint32_t>(DisplayCount(), kMaxAdapters);
    if (count == 0) {
        ReportFatalError("InitRenderer : Direct3DCreate9Ex()");
        return 0;
    }
    // The adapter count is settled here. m_present will point into this vector, so it must not be
    // resized while the renderer is running.
    m_adapters.assign(count, Adapter{});

    // The device exists before the adapters are checked: its capabilities and formats are
    // what the checks ask about.
    gpu::DeviceDesc desc;
    desc.backend = g_backend;
    desc.window = m_focusWindow;
    // The device starts in a window whatever settings.windowMode says; ResetDevice makes the later
    // switches.
    desc.present.mode = gpu::WindowMode::Windowed;
    desc.present.vsync = true;
    std::string error;
    m_device = gpu::CreateDevice(desc, &error);
    if (!m_device) {
        ReportFatalError("InitRenderer : CreateDeviceEx (SOFTWARE MODE)");
        return 0;
    }

    // 3. Every adapter.
    const gpu::DeviceCaps& caps = m_device->Caps();
    for (uint32_t i = 0; i < count; ++i) {
        Adapter& a = m_adapters[i];
        a.windowedAntiAlias = a.fullScreenAntiAlias = a.fullScreenQuality = 0;
        // The renderer draws from one vertex stream only; the device layer offers as many
        // streams as it can feed (one on OpenGL), so one is enough here.
        if (caps.maxStreams < 1) {
            ReportFatalError("InitRenderer : DeviceCaps.MaxStreams < 3");
            return 0;
        }
        if (caps.maxPrimitiveCount < 0xFFFF) {
            ReportFatalError("InitRenderer : DeviceCaps.MaxPrimitiveCount < 0xFFFF");
            return 0;
        }
        if (caps.maxVertexIndex < 0xFFF0) {
            ReportFatalError("InitRenderer : DeviceCaps.MaxVertexIndex < 0xFFF0");
            return 0;
        }
        const gpu::DisplayMode desktop = DesktopMode(i);
        if (desktop.width == 0 || desktop.height == 0) {
            ReportFatalError("InitRenderer : GetAdapterDisplayModeEx(%d)", static_cast<int>(i));
            return 0;
        }
        // The full-screen check fills a.modes, which the lines below read.
        if (!CheckAdapter(i, true) || !CheckAdapter(i, false))
            return 0;
        // The subtraction cannot wrap: the full-screen check has just failed for an adapter
        // without modes, so there is at least one.
        const uint32_t last = a.ModeCount() - 1;
        a.largestWidth = a.modes[3 * last];
        a.largestHeight = a.modes[3 * last + 1];
        a.presetCount = 0;
        // Counts the presets that fit in both directions. A largest mode of 2560 x 1440 gives 4,
        // since row 5 is 2880 wide; 1920 x 1200 gives 3.
        while (a.presetCount < kPresetCount && kPresets[a.presetCount + 1][0] <= a.largestWidth &&
               kPresets[a.presetCount + 1][1] <= a.largestHeight)
            ++a.presetCount;
        // Too small even for 1280 x 720: keep the largest 16:9 area that fits. For 1024 x 768,
        // 1024 * 0.5625 = 576 fits in the height, giving 1024 x 576. For 1152 x 600, 648 would not
        // fit, so the height stays 600 and the width becomes about 1066.7.
        if (a.presetCount == 0) {
            const float w = static_cast<float>(a.largestWidth), h = static_cast<float>(a.largestHeight);
            if (w * 0.5625f <= h) {
                a.nativeWidth = w;
                a.nativeHeight = w * 0.5625f;
            } else {
                a.nativeWidth = h * 1.7777778f;
                a.nativeHeight = h;
            }
        }
    }

    // 4. Monitors.
    EnumerateMonitors();
    for (uint32_t i = 0; i < count; ++i) {
        // The reference RestoreLargestMode later compares with to see whether the monitor's
        // rectangle has changed.
        g_monitors.startRects[i] = g_monitors.currentRects[i];
        Adapter& a = m_adapters[i];
        // At most preset 3, 1920 x 1080. An adapter that fits no preset gets 0, which OutputSize
        // reads as the native size worked out above.
        a.borderlessIndex = std::min(a.presetCount, 3);
        a.fullScreenMode = static_cast<int32_t>(a.ModeCount()) - 1;
    }

    // 5. Adapter 0, windowed.
    m_requestedAdapter = m_currentAdapter = 0;
    m_windowedAntiAlias = m_adapters[0].windowedAntiAlias;
    m_fullScreenAntiAlias = m_adapters[0].fullScreenAntiAlias;
    // From here on m_present names the parameters in use; ResetDevice moves it between the
    // windowed and full-screen sets.
    m_present = &m_adapters[0].windowed;
    plat::ShowCursor(true);

    // 7. Viewport.
    if (!SetViewport(0, 0, m_settings.targetWidth, m_settings.targetHeight, 0.0f, 1.0f))
        return 0;

    // 8. Initial render states, and the cache to match.
    InitStateCache();
    SetState(static_cast<uint32_t>(gpu::RenderState::ZEnable), m_present->autoDepth);
    SetState(static_cast<uint32_t>(gpu::RenderState::ZWriteEnable), 1);
    SetState(static_cast<uint32_t>(gpu::RenderState::Lighting), 0);
    SetState(static_cast<uint32_t>(gpu::RenderState::CullMode), static_cast<uint32_t>(gpu::Cull::None));
    SetState(static_cast<uint32_t>(gpu::RenderState::FillMode), static_cast<uint32_t>(gpu::Fill::Solid));
    // All four channel bits: 1 + 2 + 4 + 8.
    SetState(static_cast<uint32_t>(gpu::RenderState::ColorWriteEnable), 15);
    SetState(static_cast<uint32_t>(gpu::RenderState::AlphaBlendEnable), 1);
    // One and Zero make the blend source * 1 + destination * 0, so blending is switched on yet
    // draws replace the picture until another mode is set.
    SetState(static_cast<uint32_t>(gpu::RenderState::SrcBlend), static_cast<uint32_t>(gpu::Blend::One));
    SetState(static_cast<uint32_t>(gpu::RenderState::DestBlend), static_cast<uint32_t>(gpu::Blend::Zero));
    SetState(static_cast<uint32_t>(gpu::RenderState::BlendOp), static_cast<uint32_t>(gpu::BlendOp::Add));
    SetState(static_cast<uint32_t>(gpu::RenderState::BlendFactor), 0xFFFFFFFFu);
    SetState(static_cast<uint32_t>(gpu::RenderState::AlphaTestEnable), 1);
    // With the Greater test below, a reference of 0 drops pixels whose alpha is exactly 0 and lets
    // the others through.
    SetState(static_cast<uint32_t>(gpu::RenderState::AlphaRef), 0);
    SetState(static_cast<uint32_t>(gpu::RenderState::AlphaFunc), static_cast<uint32_t>(gpu::Cmp::Greater));
    SetState(static_cast<uint32_t>(gpu::RenderState::FogEnable), 0);
    SetState(static_cast<uint32_t>(gpu::RenderState::FogColor), m_fogColour);
    // SetState takes 32-bit integers, so the fog distances travel as the bit pattern of the float;
    // 1.0f is 0x3F800000.
    SetState(static_cast<uint32_t>(gpu::RenderState::FogStart), gpu::FloatBits(0.0f));
    SetState(static_cast<uint32_t>(gpu::RenderState::FogEnd), gpu::FloatBits(1.0f));
    SetState(static_cast<uint32_t>(gpu::RenderState::ZFunc), static_cast<uint32_t>(gpu::Cmp::LessEqual));
    SetState(static_cast<uint32_t>(gpu::RenderState::StencilEnable), 0);
    // These members repeat the blend and fog states just set. Change the two together, or the
    // members will describe a state the device is not in.
    m_blendMode = 0;
    m_blendOp = static_cast<uint32_t>(gpu::BlendOp::Add);
    m_blendFactor = 0xFFFFFFFFu;
    m_srcBlend = static_cast<uint32_t>(gpu::Blend::One);
    m_destBlend = static_cast<uint32_t>(gpu::Blend::Zero);
    m_fogOn = 0;
    m_indexBuffer = nullptr;
    m_renderToTexture = 0;

    // 9. Surfaces.
    m_backBuffer = m_device->GetBackBuffer();
    m_backDepth = m_device->GetBackBufferDepthStencil();
    const gpu::Format format = static_cast<gpu::Format>(m_present->backBufferFormat);
    // Frames are drawn into this target at the target size; FinishFrame then stretches it onto the
    // back buffer. It uses the back buffer's format and sample count.
    m_offscreen = m_device->CreateRenderTarget(m_settings.targetWidth, m_settings.targetHeight, format,
                                               m_present->multisample);
    if (!m_offscreen)
        return 0;
    m_offscreenDepth = m_device->CreateDepthStencilSurface(m_settings.targetWidth, m_settings.targetHeight,
                                                           gpu::Format::D24S8, m_present->multisample);
    if (!m_offscreenDepth)
        return 0;
    m_lost = 0;
    m_inFrame = 0;
    // Installed last, so that the application can ask for the window mode only after start-up has
    // succeeded.
    QXWin_CApplication::SetDisplayModeQuery(&QueryDisplayMode);
    return 1;
}

int QXDX_CRenderer::SetViewport(uint32_t x, uint32_t y, uint32_t width, uint32_t height, float minZ, float maxZ)
{
    if (!m_device)
        return 0;
    gpu::Viewport vp;
    vp.x = x;
    vp.y = y;
    vp.width = width;
    vp.height = height;
    vp.minZ = minZ;
    vp.maxZ = maxZ;
    return m_device->SetViewport(vp) ? 1 : 0;
}

// ---- slot tables ---------------------------------------------------------------------------

int QXDX_CRenderer::CreateVertexBuffers(const int32_t* sizes)
{
    // The array holds kVBSlotCount + 1 numbers: the first goes to the manager's Init and number i
    // + 1 to slot i. Null is refused, but a shorter array would be read past its end.
    if (!sizes)
        return 0;
    VertexBufferManager* vbm = VertexBufferManager::GetInstance();
    if (!vbm->Init(kVBSlotCount, sizes[0]))
        return 0;
    QXDX_CStripBufferFactory strip;
    QXDX_CStripBufferFactory_Dynamic stripDynamic;
    QXDX_CVertexBufferFactory_Simple simple;
    QXDX_CVertexBufferFactory_BASIC3D basic3d;
    QXDX_CVertexBufferFactory_BASIC3D_Dynamic basic3dDynamic;
    QXDX_CVertexBufferFactory_Sprite sprite;
    QXDX_CVertexBufferFactory_PostEffect postEffect;
    QXDX_CVertexBufferFactory_Particle particle;
    // The position in this table is the slot number GetVertexBufferSlot takes, so the order must
    // not change. The sprite factory serves two slots, 5 and 8.
    QX_CVertexBufferFactory* factories[kVBSlotCount] = {&strip,  &stripDynamic, &simple,   &basic3d, &basic3dDynamic,
                                                        &sprite, &postEffect,   &particle, &sprite};
    // One failure does not stop the loop: the remaining buffers are still attempted, and 0 reports
    // that at least one could not be added.
    int ok = 1;
    for (int i = 0; i < kVBSlotCount; ++i) {
        m_vbSlots[i] = -1;
        if (!vbm->AddBuffer(factories[i], sizes[i + 1], &m_vbSlots[i]))
            ok = 0;
    }
    return ok;
}

// Needs the slot table that RegisterEngineShaders sizes; before that every index is refused. The
// handle goes through a local, so a failed AddItem leaves the slot as it was.
int QXDX_CRenderer::RegisterShader(int32_t index, QX_CShaderFactory* factory)
{
    if (index < 0 || static_cast<size_t>(index) >= m_shaderSlots.size() || !factory)
        return 0;
    int32_t handle = -1;
    if (!ShaderManager::GetInstance()->AddItem(factory, &handle))
        return 0;
    m_shaderSlots[static_cast<size_t>(index)] = handle;
    return 1;
}

int QXDX_CRenderer::RegisterEngineShaders(int32_t count)
{
    // The engine's own shaders take slots 0 to 14, so a smaller table cannot hold them. Slots from
    // 15 up stay at -1 until RegisterShader fills them.
    if (count < 15)
        return 0;
    m_shaderSlots.assign(static_cast<size_t>(count), -1);
    ShaderManager* shaders = ShaderManager::GetInstance();
    // The manager is initialised only when it has too little room; one that is already large
    // enough is left alone.
    if (shaders->GetCapacity() < count)
        shaders->Init(count);
    // The screen-space shaders map the 2D screen space (two thirds of the target: 1280 x 720
    // for the 1920 x 1080 frame), the space every 2D draw, fade and UI position is given in,
    // onto the whole target, as the game's own screen shaders do.
    const float w = static_cast<float>(GetScreenWidth()), h = static_cast<float>(GetScreenHeight());
    QXDX_CShaderFactory_WorldNoTex f0;
    QXDX_CShaderFactory_WorldTexBorad f1;
    QXDX_CShaderFactory_WorldTexBasicModel f2;
    QXDX_CShaderFactory_WorldTexBasicModel_ShadowMap f3;
    QXDX_CShaderFactory_ScreenNoTex f4(w, h);
    QXDX_CShaderFactory_ScreenTex f5(w, h);
    QXDX_CShaderFactory_Screen3DTex f6(w, h);
    QXDX_CShaderFactory_ScreenTexPalBiLinear f7(w, h);
    QXDX_CShaderFactory_PostEffectBlur f8(w, h);
    QXDX_CShaderFactory_Particle f9;
    QXDX_CShaderFactory_ParticlePal f10;
    QXDX_CShaderFactory_WorldPolyLine f11;
    QXDX_CShaderFactory_ScreenTexVolumUp f12(w, h);
    QXDX_CShaderFactory_WorldModelPlaneUV f13;
    QXDX_CShaderFactory_ShiningModel f14;
    // Array position is the slot number other code asks GetShaderSlot for: the world shader
    // without texture is 0 and the particle shader is 9. A new engine shader belongs at the end,
    // with the three uses of 15 raised to match.
    QX_CShaderFactory* factories[15] = {&f0, &f1, &f2, &f3, &f4, &f5, &f6, &f7, &f8, &f9, &f10, &f11, &f12, &f13, &f14};
    int ok = 1;
    for (int i = 0; i < 15; ++i)
        if (!RegisterShader(i, factories[i]))
            ok = 0;
    return ok;
}

int QXDX_CRenderer::CreateCameras()
{
    CameraManager* cameras = CameraManager::GetInstance();
    // Room for both cameras is checked first, so a full manager is refused before either one is
    // added.
    if (cameras->GetCapacity() - cameras->GetCount() < 2)
        return 0;
    QXDX_CCameraFactory factory;
    for (int i = 0; i < 2; ++i)
        if (!cameras->AddItem(&factory, &m_cameras[i]))
            return 0;
    return 1;
}

int QXDX_CRenderer::CreatePostEffectSlots(int32_t n)
{
    if (n < 0)
        return 0;
    // Replaces the whole table: earlier handles are forgotten here, and every slot starts at 0.
    m_postEffectSlots.assign(static_cast<size_t>(n), 0);
    return 1;
}

int QXDX_CRenderer::CreatePostEffectTexture(int32_t index, int32_t width, int32_t height, uint32_t bits,
                                            int32_t levels)
{
    // Makes EndFrame draw the next frames in full instead of resting on a picture made before this
    // texture existed.
    ForgetDrawnFrame();
    int32_t* slot = GetPostEffectSlot(index);
    if (!slot)
        return 0;
    QXDX_CPostEffectTextureListFactory factory;
    int32_t handle = -1;
    if (!TextureListManager::GetInstance()->AddItem(&factory, &handle))
        return 0;
    // The list just added holds a single texture: Alloc(1) makes the place, then Create fills it
    // with the given size and depth.
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    list->Alloc(1);
    const int ok = list->Create(width, height, bits, levels);
    *slot = handle;
    // The slot was written before this return, so after a result of 0 it still holds the new
    // list's handle.
    return ok;
}

int QXDX_CRenderer::SetTextSettings(const uint32_t* record)
{
    if (!record)
        return 0;
    // Copies as many bytes as m_textSettings has, so the record must be at least that long. The
    // text service is then given the stored copy, not the caller's record.
    std::memcpy(m_textSettings, record, sizeof m_textSettings);
    if (g_textService)
        g_textService->SetTextSettings(m_textSettings);
    return 1;
}

int QXDX_CRenderer::CreateFontResource(const char* face, const char* file, int32_t height)
{
    // Fails once kFontSlots fonts exist or while no text service is installed. A font counts only
    // after the service has made it, so a failed attempt uses up no slot.
    if (m_fontCount >= kFontSlots || !g_textService)
        return 0;
    if (!g_textService->CreateFont(face, file, height))
        return 0;
    ++m_fontCount;
    return 1;
}

int QXDX_CRenderer::BuildModelBuffers(int32_t model)
{
    return g_modelService ? g_modelService->BuildModelBuffers(*this, model) : 0;
}

// ---- output geometry -------------------------------------------------------------------------

void QXDX_CRenderer::OutputSize(uint32_t* width, uint32_t* height)
{
    *width = *height = 0;
    // Both results were zeroed above, so an unknown adapter, an empty mode list or a size index
    // that matches no branch gives 0 x 0.
    const Adapter* a = GetAdapter(m_currentAdapter);
    if (!a)
        return;
    if (m_windowMode == 2) {
        // Limited by presetCount, so that an index beyond what this adapter fits falls back to its
        // largest fitting preset.
        const int32_t index = std::min(a->borderlessIndex, a->presetCount);
        // No preset fits, so the native size is used with its fraction cut off: 1066.7 becomes
        // 1066.
        if (index <= 0) {
            *width = static_cast<uint32_t>(a->nativeWidth);
            *height = static_cast<uint32_t>(a->nativeHeight);
        } else {
            *width = kPresets[index][0];
            *height = kPresets[index][1];
        }
    } else if (m_windowMode == 3) {
        if (a->ModeCount() == 0)
            return;
        // A negative index becomes 0 and one past the end becomes the last mode; the ModeCount
        // test above keeps the subtraction from wrapping.
        const uint32_t index = std::min<uint32_t>(static_cast<uint32_t>(std::max(a->fullScreenMode, 0)),
                                                  a->ModeCount() - 1);
        *width = a->modes[3 * index];
        *height = a->modes[3 * index + 1];
    } else if (m_windowedSizeIndex == 4) {
        // Size 4 is the custom size, which is whatever the window's client area measures now.
        if (m_device)
            m_device->GetWindowClientSize(*width, *height);
    } else if (m_windowedSizeIndex >= 1 && m_windowedSizeIndex <= 3) {
        *width = kPresets[m_windowedSizeIndex][0];
        *height = kPresets[m_windowedSizeIndex][1];
    }
}

void QXDX_CRenderer::GetOutputSize(float* width, float* height)
{
    uint32_t w = 0, h = 0;
    // Works in whole pixels first, then converts; either pointer may be null when the caller wants
    // just one side.
    OutputSize(&w, &h);
    if (width)
        *width = static_cast<float>(w);
    if (height)
        *height = static_cast<float>(h);
}

void QXDX_CRenderer::ComputeWindowRect(uint32_t width, uint32_t height)
{
    // The platform window's frame adds nothing to its client area: the window is the
    // client size, placed at the left edge and the top.
    m_windowRect[0] = 0;
    m_windowRect[1] = 0;
    // With left and top at 0, the right and bottom edges equal the width and height. ResetDevice
    // relies on this and reads elements 2 and 3 as the windowed back-buffer size.
    m_windowRect[2] = static_cast<int32_t>(width);
    m_windowRect[3] = static_cast<int32_t>(height);
}

int QXDX_CRenderer::FindFullScreenMode(uint32_t adapter, int32_t sizeIndex, uint32_t refresh, int32_t* outIndex)
{
    // Walks the modes from largest to smallest looking for the preset's size. A match in refresh
    // returns 1. Otherwise the result is 0 and the index is a fallback: the same size at another
    // refresh, or else the last mode. An empty mode list yields index -1.
    const Adapter& a = m_adapters[adapter];
    const int32_t preset = sizeIndex > 3 ? 3 : (sizeIndex < 0 ? 0 : sizeIndex);
    const uint32_t tw = kPresets[preset][0], th = kPresets[preset][1];
    int32_t remembered = -1;
    for (int32_t i = static_cast<int32_t>(a.ModeCount()) - 1; i >= 0; --i) {
        const uint32_t mw = a.modes[3 * static_cast<size_t>(i)], mh = a.modes[3 * static_cast<size_t>(i) + 1];
        const uint32_t mr = a.modes[3 * static_cast<size_t>(i) + 2];
        if (mw != tw || mh != th) {
            // The list is sorted by width, so once a mode is narrower than the preset nothing
            // further down can match.
            if (tw > mw || th > mh)
                break;
            continue;
        }
        if (mr == refresh) {
            *outIndex = i;
            return 1;
        }
        // Overwritten at each match, so the lowest refresh remains. With 1920 x 1080 at 59, 60 and
        // 144 and a wanted 75, the mode at 59 is returned.
        remembered = i;
    }
    *outIndex = remembered >= 0 ? remembered : static_cast<int32_t>(a.ModeCount()) - 1;
    return 0;
}

void QXDX_CRenderer::SetSizesForMode(const DisplaySettings& s)
{
    // Records the sizes the settings ask for without touching the device; SetWindowMode applies
    // them afterwards. It works on m_currentAdapter, which ApplyDisplaySettings has pointed at the
    // requested adapter for the time of the call.
    Adapter& a = m_adapters[m_currentAdapter];
    const int32_t index = static_cast<int32_t>(s.sizeIndex);
    m_windowedSizeIndex = index;
    const int32_t mode = static_cast<int32_t>(s.windowMode);
    if (mode == 2) {
        uint32_t w = static_cast<uint32_t>(s.customWidth), h = static_cast<uint32_t>(s.customHeight);
        // Without a custom size, the preset named by the size index is used.
        if (w == 0 || h == 0) {
            const int32_t p = std::clamp(index, 0, kPresetCount);
            w = kPresets[p][0];
            h = kPresets[p][1];
        }
        // Only a size that is exactly one of this adapter's fitting presets is accepted; any other
        // leaves borderlessIndex as it was.
        for (int32_t p = 1; p <= a.presetCount; ++p)
            if (kPresets[p][0] == w && kPresets[p][1] == h)
                a.borderlessIndex = p;
    } else if (mode == 3) {
        FindFullScreenMode(m_currentAdapter, index, s.refresh, &a.fullScreenMode);
    } else {
        if (index == 4) {
            // Negative sizes are raised to 0 first, because converting a negative float to an
            // unsigned integer is undefined.
            uint32_t w = static_cast<uint32_t>(std::max(s.customWidth, 0.0f));
            uint32_t h = static_cast<uint32_t>(std::max(s.customHeight, 0.0f));
            // Both sides are replaced together, so 1000 x 300 becomes 640 x 360 and not 1000 x
            // 360.
            if (w < 640 || h < 360) {
                w = 640;
                h = 360;
            }
            // Again both sides change together. A largest size of 0 means it is not known, and
            // that side is then not limited.
            if ((a.largestWidth && w > a.largestWidth) || (a.largestHeight && h > a.largestHeight)) {
                w = a.largestWidth;
                h = a.largestHeight;
            }
            // A custom size equal to one of the first three presets is stored as that preset: 1600
            // x 900 turns index 4 into 2.
            for (int32_t p = 1; p <= 3; ++p)
                if (kPresets[p][0] == w && kPresets[p][1] == h)
                    m_windowedSizeIndex = p;
            ComputeWindowRect(w, h);
        } else {
            // Index 0 gives an empty rectangle, which SetWindowMode notices and replaces with
            // preset 1.
            const int32_t p = std::clamp(index, 0, 3);
            m_windowedSizeIndex = p;
            ComputeWindowRect(kPresets[p][0], kPresets[p][1]);
        }
        return;
    }
    // Reached for borderless and full screen only. The windowed size is prepared here for a later
    // return to a window, so custom or out-of-range indices become preset 3, 1920 x 1080.
    if (m_windowedSizeIndex == 4 || m_windowedSizeIndex < 0 || m_windowedSizeIndex > 4)
        m_windowedSizeIndex = 3;
    ComputeWindowRect(kPresets[std::clamp(m_windowedSizeIndex, 0, 3)][0],
                      kPresets[std::clamp(m_windowedSizeIndex, 0, 3)][1]);
}

// ---- display settings ------------------------------------------------------------------------

int QXDX_CRenderer::ApplyDisplaySettings(const DisplaySettings& s, int force)
{
    if (!m_device)
        return 0;
    // m_currentAdapter is switched to the requested adapter so that the size lookups below use its
    // tables. Each later path puts the old value back before SetWindowMode or ResetDevice runs,
    // because those start from the adapter that is really in use.
    const uint32_t remembered = m_currentAdapter;
    m_currentAdapter = m_requestedAdapter;
    int32_t mode = static_cast<int32_t>(s.windowMode);
    if (mode == 3 && g_remoteSession)
        mode = 2;

    bool adapterChanged = false, paramsChanged = false;
    // An adapter number beyond the table falls back to adapter 0.
    const uint32_t adapter = s.adapter < m_adapters.size() ? s.adapter : 0;
    if (adapter != m_requestedAdapter) {
        m_requestedAdapter = adapter;
        m_currentAdapter = adapter;
        adapterChanged = true;
    }
    // The new value goes to every adapter, so a later change of adapter finds it already in place.
    // On means 4 samples, off means 0. Full-screen multisampling and vsync below are spread in the
    // same way.
    if (static_cast<int32_t>(s.windowedAntiAlias) != m_windowedAntiAlias) {
        m_windowedAntiAlias = static_cast<int32_t>(s.windowedAntiAlias);
        for (Adapter& a : m_adapters) {
            a.windowed.multisample = m_windowedAntiAlias ? 4 : 0;
            a.windowed.quality = 0;
        }
        paramsChanged = true;
    }
    if (static_cast<int32_t>(s.fullScreenAntiAlias) != m_fullScreenAntiAlias) {
        m_fullScreenAntiAlias = static_cast<int32_t>(s.fullScreenAntiAlias);
        for (Adapter& a : m_adapters) {
            a.fullScreen.multisample = m_fullScreenAntiAlias ? 4 : 0;
            a.fullScreen.quality = m_fullScreenAntiAlias ? static_cast<uint32_t>(a.fullScreenQuality) : 0;
        }
        paramsChanged = true;
    }
    if (static_cast<int32_t>(s.vsync ? 1 : 0) != m_vsync) {
        m_vsync = s.vsync ? 1 : 0;
        for (Adapter& a : m_adapters)
            a.windowed.interval = a.fullScreen.interval = static_cast<uint32_t>(m_vsync);
        paramsChanged = true;
    }

    // The copy carries the mode after the remote-session rule, which may differ from the one in s.
    DisplaySettings applied = s;
    applied.windowMode = static_cast<uint32_t>(mode);
    // With force, the sizes are recorded and the mode is entered again even when nothing differs
    // from the current state.
    if (force) {
        SetSizesForMode(applied);
        m_currentAdapter = remembered;
        SetWindowMode(mode, 1);
        return 1;
    }

    Adapter& a = m_adapters[m_currentAdapter];
    // The two numbers must be of the same kind to be compared: a preset index for borderless and
    // windowed, but for full screen a position in the mode list, which FindFullScreenMode looks up
    // from the size index.
    int32_t current = 0, requested = static_cast<int32_t>(s.sizeIndex);
    if (mode == 2) {
        current = a.borderlessIndex;
    } else if (mode == 3) {
        current = a.fullScreenMode;
        FindFullScreenMode(m_currentAdapter, static_cast<int32_t>(s.sizeIndex), 60, &requested);
    } else {
        current = m_windowedSizeIndex;
    }

    int result = 0;
    // A new size is handled before the other changes. SetWindowMode ends in a device reset that
    // also picks up new multisampling and vsync values, so the tests below are not needed on this
    // path.
    if (requested != current) {
        if (mode == 2) {
            a.borderlessIndex = requested;
        } else if (mode == 3) {
            a.fullScreenMode = requested;
        } else {
            m_windowedSizeIndex = requested;
            // Size 4 has no preset behind it, so the window rectangle stays as it is.
            if (requested != 4)
                ComputeWindowRect(kPresets[std::clamp(requested, 0, 3)][0], kPresets[std::clamp(requested, 0, 3)][1]);
        }
        m_currentAdapter = remembered;
        result = SetWindowMode(mode, 0);
        return result;
    }
    // Modes above 3 count as windowed, since SetWindowMode sends them to its windowed branch too.
    const bool currentWindowed = m_windowMode == 1 || m_windowMode > 3;
    const bool requestedWindowed = mode == 1 || mode > 3;
    if (adapterChanged) {
        // Windowed mode uses adapter 0's parameters whichever adapter is requested, so moving from
        // window to window needs no reset. The request stays in m_requestedAdapter and takes
        // effect when borderless mode is entered.
        if (!paramsChanged && currentWindowed && requestedWindowed) {
            m_currentAdapter = remembered;
            return 0;
        }
        m_currentAdapter = remembered;
        return SetWindowMode(mode, 0);
    }
    if (mode != m_windowMode) {
        m_currentAdapter = remembered;
        return SetWindowMode(mode, 0);
    }
    if (paramsChanged) {
        m_currentAdapter = remembered;
        // Only multisampling or vsync changed, so the device is reset in the mode it already has.
        ResetDevice(m_windowMode == 3);
        return 1;
    }
    m_currentAdapter = remembered;
    // Nothing differed. The same value also reports failure, so callers cannot tell the two apart
    // from the result alone.
    return 0;
}

int QXDX_CRenderer::ResetDevice(bool fullScreen, bool restoreLargest)
{
    // The target's picture may not survive a reset.
    ForgetDrawnFrame();
    if (!m_device)
        return 0;
    // Reads m_currentAdapter, m_windowMode, m_vsync and the recorded sizes, so callers must set
    // those first. It fills both the adapter's own parameter record and the p that is passed to
    // the device.
    Adapter& a = m_adapters[m_currentAdapter];
    gpu::PresentParams p;
    p.adapter = m_currentAdapter;
    if (fullScreen) {
        m_present = &a.fullScreen;
        const uint32_t n = a.ModeCount();
        if (n == 0)
            return 0;
        // restoreLargest picks the last mode of the sorted list without changing a.fullScreenMode,
        // so the chosen mode is remembered.
        const uint32_t index =
            restoreLargest ? n - 1 : std::min<uint32_t>(static_cast<uint32_t>(std::max(a.fullScreenMode, 0)), n - 1);
        a.fullScreen.backBufferWidth = a.modes[3 * index];
        a.fullScreen.backBufferHeight = a.modes[3 * index + 1];
        a.fullScreen.refresh = a.modes[3 * index + 2];
        a.fullScreen.interval = static_cast<uint32_t>(m_vsync);
        p.mode = gpu::WindowMode::FullScreen;
        p.backBufferWidth = a.fullScreen.backBufferWidth;
        p.backBufferHeight = a.fullScreen.backBufferHeight;
        p.refresh = a.fullScreen.refresh;
        p.multisample = a.fullScreen.multisample;
    } else {
        m_present = &a.windowed;
        a.windowed.interval = static_cast<uint32_t>(m_vsync);
        if (m_windowMode == 2) {
            uint32_t w = 0, h = 0;
            // OutputSize takes its borderless branch here because m_windowMode is already 2.
            OutputSize(&w, &h);
            a.windowed.backBufferWidth = w;
            a.windowed.backBufferHeight = h;
            p.mode = gpu::WindowMode::Borderless;
        } else {
            // The back buffer follows the client size, which is the window rectangle's size.
            a.windowed.backBufferWidth = 0;
            a.windowed.backBufferHeight = 0;
            p.mode = gpu::WindowMode::Windowed;
        }
        // A borderless back buffer takes the output size. A windowed one takes elements 2 and 3 of
        // m_windowRect, even though the adapter's record says 0 x 0.
        p.backBufferWidth = m_windowMode == 2 ? a.windowed.backBufferWidth : static_cast<uint32_t>(m_windowRect[2]);
        p.backBufferHeight = m_windowMode == 2 ? a.windowed.backBufferHeight : static_cast<uint32_t>(m_windowRect[3]);
        p.multisample = a.windowed.multisample;
    }
    p.vsync = m_vsync != 0;
    if (!m_device->Reset(p)) {
        // BeginFrame sees this flag, and tries the reset again at the start of later frames until
        // it succeeds.
        m_lost = 1;
        return 0;
    }
    // Fetched again after the reset, since the surfaces known before it may have been replaced.
    m_backBuffer = m_device->GetBackBuffer();
    m_backDepth = m_device->GetBackBufferDepthStencil();
    // A mode change can move or resize the displays; EnterBorderless and RestoreLargestMode read
    // the refreshed rectangles.
    EnumerateMonitors();
    return 1;
}

int QXDX_CRenderer::RestoreLargestMode()
{
    // Called on the way out of full screen. The reset is skipped when the last mode is already in
    // use and the monitor's rectangle equals the one recorded at start-up; otherwise the device
    // first goes to its largest mode while still full screen.
    const Adapter& a = m_adapters[m_currentAdapter];
    const bool monitorUnchanged = m_currentAdapter < g_monitors.currentRects.size() &&
                                  g_monitors.currentRects[m_currentAdapter] == g_monitors.startRects[m_currentAdapter];
    if (a.fullScreenMode == static_cast<int32_t>(a.ModeCount()) - 1 && monitorUnchanged)
        return 1;
    return ResetDevice(true, true);
}

int QXDX_CRenderer::SetWindowMode(int32_t mode, int)
{
    // Stays 1 for the whole switch and is cleared on each way out, the early failures included.
    // Any new return must clear it as well.
    m_modeChanging = 1;
    int ok = 0;
    if (mode == 2) {
        if (m_windowMode == 3 && !RestoreLargestMode()) {
            m_modeChanging = 0;
            return 0;
        }
        // Must come before EnterBorderless, which looks up the output size and the monitor
        // rectangle by m_currentAdapter.
        m_currentAdapter = m_requestedAdapter;
        ok = EnterBorderless();
    } else if (mode == 3) {
        ok = EnterFullScreen();
    } else {
        if (m_windowMode == 3 && !RestoreLargestMode()) {
            m_modeChanging = 0;
            return 0;
        }
        // A window uses adapter 0's parameters, whichever adapter was requested.
        m_currentAdapter = 0;
        m_windowMode = 1;
        m_presentLetterbox = m_stretchLetterbox = 0;
        if (m_focusWindow && plat::IsIconic(m_focusWindow))
            plat::RestoreWindow(m_focusWindow);
        // An empty rectangle, as preset 0 produces, would give a back buffer without size. The
        // clamp starts at 1 here so that the replacement is a real preset.
        if (m_windowRect[2] <= 0 || m_windowRect[3] <= 0)
            ComputeWindowRect(kPresets[std::clamp(m_windowedSizeIndex, 1, 3)][0],
                              kPresets[std::clamp(m_windowedSizeIndex, 1, 3)][1]);
        ok = ResetDevice(false);
        if (ok)
            plat::ShowCursor(true);
    }
    m_modeChanging = 0;
    return ok;
}

int QXDX_CRenderer::EnterBorderless()
{
    // Set before OutputSize is called, which chooses its branch by this field.
    m_windowMode = 2;
    m_presentLetterbox = m_stretchLetterbox = 0;
    if (m_focusWindow && plat::IsIconic(m_focusWindow))
        plat::RestoreWindow(m_focusWindow);
    uint32_t ow = 0, oh = 0;
    OutputSize(&ow, &oh);
    gpu::Rect monitor = m_currentAdapter < g_monitors.currentRects.size() ? g_monitors.currentRects[m_currentAdapter]
                                                                          : gpu::Rect{0, 0, 0, 0};
    const int32_t W = monitor.Width(), H = monitor.Height();
    if (static_cast<int32_t>(ow) != W || static_cast<int32_t>(oh) != H) {
        // Height the picture would have at the available width. A 1280 x 1024 monitor is narrower
        // than a 1920 x 1080 output, so the target is 1280 * 0.5625 = 720; on a monitor that is
        // wide enough it is the output height itself.
        const int32_t target = W < static_cast<int32_t>(ow) ? RoundToInt(static_cast<float>(W) * 0.5625f)
                                                            : static_cast<int32_t>(oh);
        int32_t width, height;
        // Too tall for the monitor, so the height rules. With a 2560 x 1440 output on a 2560 x
        // 1080 monitor, the height is 1080 and the width 1080 / 0.5625 = 1920.
        if (H < target) {
            height = H;
            width = RoundToInt(static_cast<float>(H) / 0.5625f);
        } else {
            width = W < static_cast<int32_t>(ow) ? W : static_cast<int32_t>(ow);
            height = target;
        }
        // Centres the picture; elements 2 and 3 are edges, not sizes. A 1920 x 1080 picture on a
        // 1920 x 1200 monitor gives 0, 60, 1920, 1140.
        m_letterbox[0] = (W - width) / 2;
        m_letterbox[1] = (H - height) / 2;
        m_letterbox[2] = m_letterbox[0] + width;
        m_letterbox[3] = m_letterbox[1] + height;
        // Borderless bars are made at Present, which receives this rectangle; the stretch to the
        // back buffer still fills all of it.
        m_presentLetterbox = 1;
    }
    return ResetDevice(false);
}

int QXDX_CRenderer::EnterFullScreen()
{
    m_windowMode = 3;
    m_presentLetterbox = m_stretchLetterbox = 0;
    plat::ShowCursor(false);
    if (m_focusWindow && plat::IsIconic(m_focusWindow))
        plat::RestoreWindow(m_focusWindow);
    const Adapter& a = m_adapters[m_currentAdapter];
    if (a.ModeCount() == 0)
        return 0;
    const uint32_t index = std::min<uint32_t>(static_cast<uint32_t>(std::max(a.fullScreenMode, 0)), a.ModeCount() - 1);
    const int32_t w = static_cast<int32_t>(a.modes[3 * index]), h = static_cast<int32_t>(a.modes[3 * index + 1]);
    // The 16:9 height for this mode's width. 1366 x 768 rounds to 768 and gets no bars, while 1920
    // x 1200 gives 1080 and needs them.
    const int32_t r = RoundToInt(static_cast<float>(w) * 0.5625f);
    if (r != h) {
        int32_t width, height;
        // Mode wider than 16:9: 2560 x 1080 would need a height of 1440, so the picture becomes
        // 1920 x 1080 with 320 pixels free on each side.
        if (r >= h) {
            height = h;
            width = RoundToInt(static_cast<float>(h) / 0.5625f);
        } else {
            width = w;
            height = r;
        }
        m_letterbox[0] = (w - width) / 2;
        m_letterbox[1] = (h - height) / 2;
        m_letterbox[2] = m_letterbox[0] + width;
        m_letterbox[3] = m_letterbox[1] + height;
        // Unlike borderless, full screen draws its bars into the back buffer: FinishFrame clears
        // it and stretches the picture into the rectangle.
        m_stretchLetterbox = 1;
    }
    return ResetDevice(true);
}

// ---- frame ---------------------------------------------------------------------------------

int QXDX_CRenderer::BeginFrame()
{
    // Taken before the early returns and the wait for a lost device; FinishFrame subtracts both
    // start values to get the cost of the frame.
    m_frameStartWallUs = plat::GetClock().Microseconds();
    m_frameStartCpuUs = plat::ThreadCpuMicroseconds();
    // Stays 0 until BeginScene has succeeded, so that EndFrame returns at once after a failed
    // start.
    m_inFrame = 0;
    if (!m_device)
        return 0;
    if (m_lost) {
        // The pause keeps repeated failed resets from spinning at full speed.
        plat::GetClock().SleepMilliseconds(100);
        // The device keeps its contents; a lost state only follows a failed mode change,
        // which is tried again here.
        if (!ResetDevice(m_windowMode == 3))
            return 0;
        m_lost = 0;
    }
    if (!m_device->BeginScene())
        return 0;
    m_inFrame = 1;
    // Opens the render time slot, which EndFrame or FinishFrame closes again.
    QX_CProcessTimeMeter::GetInstance()->Begin(QX_CProcessTimeMeter::kSlotRender);
    ResetStreams();
    m_alphaOnlyDraws = 0;
    return 1;
}

bool QXDX_CRenderer::SaveTargetPng(const std::string& path, std::string* why) const
{
    // Stores the reason when the caller asked for one and returns false, so that each check can
    // fail in a single statement.
    const auto fail = [why](const char* reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!m_device || !m_offscreen)
        return fail("the renderer has no target yet");
    if (gpu::GetRecorder(m_device.get()))
        return fail("this device only records its calls (a headless run): screenshots need an OpenGL device");
    gpu::Image image;
    if (!m_device->ReadSurface(m_offscreen.get(), image))
        return fail("the target could not be read");
    // Pixels are four bytes in the order blue, green, red, alpha, so bytes 3, 7, 11 and so on are
    // alpha. Setting them to 255 makes the picture opaque whatever alpha the draws left in the
    // target.
    for (size_t i = 3; i < image.bgra.size(); i += 4)
        image.bgra[i] = 255;
    if (!gpu::WritePng(path, image))
        return fail("the file could not be written");
    return true;
}

int QXDX_CRenderer::EndFrame()
{
    // Without an open frame there is nothing to close, and that counts as success.
    if (!m_inFrame || !m_device)
        return 1;
    if (g_textService) {
        // Laid out before the upload and the digest, so that whatever the text adds to the frame
        // is included in both.
        g_textService->LayOutQueuedText(*this);
        g_textService->ClearInlineIconFlag();
    }
    VertexBufferManager::GetInstance()->UploadFrame();
    JointTexturePool::GetInstance()->Age();
    // A frame marked as not drawn skips drawing and Present, but the scene is still closed and the
    // limiter still waits, so the pace of the loop stays the same.
    if (!m_frameDrawn) {
        // The next frame's start empties the streams; only the layer order is dropped here.
        ResetLayerOrder();
        m_device->EndScene();
        QX_CProcessTimeMeter::GetInstance()->End(QX_CProcessTimeMeter::kSlotRender);
        QX_CFrameLimiter::GetInstance()->Wait();
        SetLateFrame(QX_CFrameLimiter::GetInstance()->IsLateFrame());
        m_inFrame = 0;
        m_frameCost = {};
        return 1;
    }
    if (m_restOn) {
        QX_FrameDigest digest;
        // A frame that cannot be digested is drawn, and the remembered one is dropped, so the next
        // frame has nothing to match.
        if (!DigestFrame(digest)) {
            ForgetDrawnFrame();
        } else if (const uint64_t value = digest.Value(); m_drawnDigestKnown && value == m_drawnDigest) {
            // Identical frames are drawn twice before resting: the first sets the count to 1, the
            // second raises it to 2, and from the third on the drawing is skipped.
            if (m_sameDrawnFrames >= 2) {
                // The target holds this frame's picture and the window shows it.
                ResetLayerOrder();
                ++m_restedFrames;
                // A resting frame is presented only if the window asked for a repaint; the target
                // still holds the picture, so stretching it again is enough.
                return FinishFrame(m_focusWindow != 0 && plat::TakeWindowRepaint(m_focusWindow));
            }
            ++m_sameDrawnFrames;
        } else {
            m_drawnDigest = value;
            m_drawnDigestKnown = true;
            m_sameDrawnFrames = 1;
        }
    }
    DrawAllLayers();
    return FinishFrame(true);
}

void QXDX_CRenderer::SetIdleFramesRest(bool on)
{
    m_restOn = on;
    ForgetDrawnFrame();
}

void QXDX_CRenderer::SetFinishedAlphaRead(bool read)
{
    m_finishedAlphaRead = read;
    ForgetDrawnFrame();
}

void QXDX_CRenderer::ForgetDrawnFrame()
{
    // Without a known digest, the next frame that can be digested is drawn and starts the count
    // again at 1. Call this whenever the target's picture may no longer match the remembered
    // digest.
    m_drawnDigestKnown = false;
    m_sameDrawnFrames = 0;
}

int QXDX_CRenderer::FinishFrame(bool present)
{
    // With present false, the picture is neither stretched nor shown, but the scene, the limiter
    // and the timings are handled as usual.
    if (present) {
        float ow = 0.0f, oh = 0.0f;
        GetOutputSize(&ow, &oh);
        const float tw = static_cast<float>(m_settings.targetWidth), th = static_cast<float>(m_settings.targetHeight);
        // Shrinking in either direction uses linear filtering, otherwise point. A 1920 x 1080
        // target goes linear to a 1280 x 720 output and point to 3840 x 2160.
        bool linear = ow < tw || oh < th;
        // In a window, the back buffer can differ in size from the chosen output, so the picture
        // is scaled by an uneven factor; that also asks for linear filtering.
        if (m_windowMode == 1 && m_backBuffer &&
            (static_cast<uint32_t>(ow) != m_backBuffer->Width() || static_cast<uint32_t>(oh) != m_backBuffer->Height()))
            linear = true;
        const gpu::TextureFilter filter = linear ? gpu::TextureFilter::Linear : gpu::TextureFilter::Point;
        m_lastStretchFilter = static_cast<uint32_t>(filter);

        const gpu::Rect source{0, 0, static_cast<int32_t>(m_settings.targetWidth),
                               static_cast<int32_t>(m_settings.targetHeight)};
        if (m_backBuffer && m_offscreen) {
            if (m_stretchLetterbox) {
                // The clear acts on the bound render target, so the back buffer is bound first.
                // Clearing it to 0 blackens the bars that the stretch leaves uncovered.
                m_device->SetRenderTarget(0, m_backBuffer);
                m_device->Clear(gpu::kClearTarget, 0, 1.0f, 0);
                const gpu::Rect dest{m_letterbox[0], m_letterbox[1], m_letterbox[2], m_letterbox[3]};
                m_device->StretchRect(m_offscreen.get(), &source, m_backBuffer, &dest, filter);
            } else {
                m_device->StretchRect(m_offscreen.get(), &source, m_backBuffer, nullptr, filter);
            }
        }
    }
    m_device->EndScene();
    QX_CProcessTimeMeter::GetInstance()->End(QX_CProcessTimeMeter::kSlotRender);
    QX_CFrameLimiter* limiter = QX_CFrameLimiter::GetInstance();
    const uint64_t cpuBeforeWait = plat::ThreadCpuMicroseconds();
    const uint64_t wallBeforeWait = plat::GetClock().Microseconds();
    // The wait falls between EndScene and Present, so the finished picture is shown when its time
    // has come. Its own time is measured apart, since renderWallUs below includes it.
    limiter->Wait();
    SetLateFrame(limiter->IsLateFrame());
    m_frameCost.limiterCpuUs = plat::ThreadCpuMicroseconds() - cpuBeforeWait;
    m_frameCost.limiterWallUs = plat::GetClock().Microseconds() - wallBeforeWait;
    m_pacerStatus = limiter->GetStatus() & 1u;
    m_inFrame = 0;

    // Starts as true so that a resting frame, which presents nothing, still returns 1.
    bool presented = true;
    const uint64_t beforePresent = plat::GetClock().Microseconds();
    if (present) {
        if (m_presentLetterbox) {
            const gpu::Rect dest{m_letterbox[0], m_letterbox[1], m_letterbox[2], m_letterbox[3]};
            presented = m_device->Present(&dest);
        } else {
            presented = m_device->Present(nullptr);
        }
    }
    const uint64_t endWall = plat::GetClock().Microseconds();
    m_frameCost.presentUs = endWall - beforePresent;
    // Counted from BeginFrame, so it covers everything done between BeginFrame and EndFrame as
    // well as the limiter's wait and Present.
    m_frameCost.renderWallUs = endWall - m_frameStartWallUs;
    m_frameCost.renderCpuUs = plat::ThreadCpuMicroseconds() - m_frameStartCpuUs;
    return presented ? 1 : 0;
}
