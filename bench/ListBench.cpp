// An element list of 1,000 items driven by the cursor: each frame the down key repeats (a
// fresh press every frame, so the cursor runs through the list and wraps), the list reads
// its input, updates its items and draws the visible ones (each a nine-slice plate), its
// mask, its bar and the right-stick hint into the render command buffer of the recording
// path, which is emptied each frame. Target: under 0.2 ms a frame on one core.
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/game_ElementList.h"
#include "support/MemoryImage.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Scene::Common::UI;

constexpr int32_t kItems = 1000;
constexpr int32_t kDown = kKeyDown + kStickKeyOffset;

bool DownOnly(int32_t, int32_t key, const char*) { return key == kDown; }
bool Never(int32_t, int32_t, const char*) { return false; }
void Silent() {}
const ElementListInput kHeldDown = {DownOnly, DownOnly, Never, Silent};

int32_t g_plate = -1;

class Plate final : public game_ElementBase {
public:
    explicit Plate(int32_t n) : m_n(n)
    {
        height = 48.0f;
        selectable = n % 7 != 3;   // a few headings the cursor passes over
    }
    void Initialize() override {}
    void Update() override { m_pulse = m_selected ? (m_pulse + 1) % 60 : 0; }
    void Draw(float x, float y, float depth, int32_t layer) override
    {
        const float rect[4] = {x, y, 600.0f * scale, height * scale};
        const float stretch[4] = {8.0f, 8.0f, 16.0f, 16.0f};
        const uint32_t colour = (uint32_t(alpha) << 24) | (m_selected ? 0xFFE080u : 0xFFFFFFu);
        DrawSprite2D(g_plate, rect, stretch, depth, layer, colour, 1, 0, nullptr, 0, 0x10200 | maskValue, 0, 1.0f,
                     1.0f);
    }
    void Release() override {}
    void SetSelect(bool selected) override { m_selected = selected; }

private:
    int32_t m_n;
    int32_t m_pulse = 0;
    bool m_selected = false;
};

void BM_CursorListFrame1000Items(benchmark::State& state)
{
    RenderCommandBuffer::GetInstance()->Init(0x400000);
    TextureListManager::GetInstance()->Init(16);
    GAME_CETCManager::GetInstance().Clear();
    g_plate = test_support::AddMemoryImageList(32, 32, false);
    for (const char* name : {"Common_Scroll.hip", "Commonm_ScrollBar.hip"})
        GAME_CETCManager::GetInstance().RegistTexture(name, test_support::AddMemoryImageList(32, 64, true), 0, -1, 0);
    SetElementListInput(&kHeldDown);

    ScrollViewParam p;
    p.originX = 200.0f;
    p.originY = 100.0f;
    p.viewWidth = 640.0f;
    p.viewHeight = 480.0f;
    p.mode = kModeCursor;
    p.barAllowed = 1;
    p.rightStick = 1;
    p.cursorSound = 1;
    p.maskValue = 5;
    p.wrap = 1;
    p.spacing = 4.0f;
    p.clamp = 1;
    game_ElementList list;
    list.Create();
    list.Setup(p);
    for (int32_t i = 0; i < kItems; ++i)
        list.AddElement(new Plate(i));

    uint32_t bytes = 0;
    for (auto _ : state) {
        list.Update(0);
        list.DrawAt(0.5f, 2);
        bytes = RenderCommandBuffer::GetInstance()->GetWriteOffset();
        RenderCommandBuffer::GetInstance()->Reset();
    }
    state.counters["items"] = double(kItems);
    state.counters["command_bytes"] = double(bytes);

    list.Clear();
    list.Destroy();
    SetElementListInput(nullptr);
    GAME_CETCManager::GetInstance().Clear();
    TextureListManager::GetInstance()->Clear();
    RenderCommandBuffer::GetInstance()->Init(0);
}
BENCHMARK(BM_CursorListFrame1000Items)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
