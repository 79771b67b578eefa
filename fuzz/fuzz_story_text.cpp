// libFuzzer target: a story text package ("adv/text/<language>/text_<package>.pac": the font
// image "font.hip", its glyph table "font.abc" and the text table "string.atf") as the scene
// player hands it to the message window, in a block of exactly its size. The window reads
// the glyph table and the texts, then shows the table's messages one after another, typed,
// advanced and fast-forwarded, the backlog opened over them, scrolled and closed, and draws
// every frame into a canvas that only counts. The first byte sets the language (its low
// four bits, modulo the nine), the message speed (bits 4 and 5) and the skip mode (bit 6).
#include "FuzzHarness.h"

#include <algorithm>
#include <string>

#include "AdvSrc/AdvLib/AdvGameServices.h"
#include "AdvSrc/AdvLib/AdvWindowDraw.h"
#include "AdvSrc/AdvLib/CAdvText.h"
#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/Render/RenderDraw.h"

namespace {

constexpr int32_t kMessages = 12;
constexpr int32_t kFramesPerMessage = 40;
constexpr int32_t kBacklogFrames = 24;

// The window's pad buttons: advance (in the backlog: the voice again), fast-forward held (in
// the backlog: close), the backlog opened, its cursor down and up, a page up and down.
constexpr int32_t kAdvance = 1;
constexpr int32_t kFastForward = 2;
constexpr int32_t kBacklogOpen = 18;
constexpr int32_t kCursorDown = 8;
constexpr int32_t kCursorUp = 7;
constexpr int32_t kPageUp = 21;
constexpr int32_t kPageDown = 22;

// What the window asks of the game: the first byte's settings and the buttons of the frame.
class HarnessServices final : public advlib::AdvGameServices {
public:
    explicit HarnessServices(uint8_t settings)
        : language_(int32_t(settings & 0x0F) % 9), speed_(int32_t(settings >> 4) & 3), skip_((settings & 0x40) != 0)
    {
        advlib::SetAdvGameServices(this);
    }
    ~HarnessServices() override { advlib::SetAdvGameServices(nullptr); }
    HarnessServices(const HarnessServices&) = delete;
    HarnessServices& operator=(const HarnessServices&) = delete;

    bool IsKeyTrigger(int32_t, int32_t button, const char*) override { return button == trigger; }
    bool IsKeyRepeat(int32_t, int32_t button, const char*) override { return button == trigger; }
    bool IsKeyPress(int32_t, int32_t button, const char*) override { return button == held || button == trigger; }
    int32_t GetStorySkipMode() override { return skip_ ? 1 : 0; }
    int32_t GetMessageSpeed() override { return speed_; }
    int32_t GetNameDisplay() override { return 1; }
    int32_t GetLanguage() override { return language_; }

    int32_t trigger = -1;
    int32_t held = -1;

private:
    int32_t language_;
    int32_t speed_;
    bool skip_;
};

// Counts what the window draws.
class CountingCanvas final : public advlib::AdvWindowCanvas {
public:
    CountingCanvas() { advlib::SetAdvWindowCanvas(this); }
    ~CountingCanvas() override { advlib::SetAdvWindowCanvas(nullptr); }
    CountingCanvas(const CountingCanvas&) = delete;
    CountingCanvas& operator=(const CountingCanvas&) = delete;

    bool Image(const advlib::StoryImageDraw& draw) override
    {
        sum += uint8_t(draw.name[0]) + uint32_t(draw.w);
        return true;
    }
    void Rect(float, float, float w, float, uint32_t colour, int32_t) override { sum += colour + uint32_t(w); }
    void PadGlyph(const char* name, float, float, float, int32_t) override { sum += uint8_t(name[0]); }
    float Line(const advlib::StoryLineDraw& draw) override
    {
        for (const char16_t* c = draw.text; c != nullptr && *c != 0; ++c)
            sum += *c;
        return 10.0f;
    }
    void Glyphs(const SpriteListRequest& request) override { sum += request.vertexCount; }

    uint64_t sum = 0;
};

// The ids of the table's messages: every label but the plates' and the speakers' codes.
std::vector<std::string> MessageIds(const QX_CPackage& package)
{
    std::vector<std::string> ids;
    const auto found = package.SearchFile("string.atf");
    if (found.found == 0)
        return ids;
    QX_CText_ATF table;
    table.Bind(package.GetFileData(found.index), uint32_t(package.GetFileSize(found.index)));
    if (!table.IsBound())
        return ids;
    for (int32_t row = 0; row < table.GetRowCount() && int32_t(ids.size()) < kMessages; ++row) {
        const char* label = table.GetLabel(row);
        const std::string id = label != nullptr ? label : "";
        if (id.rfind("NAME_", 0) != 0 && id.rfind("CHID_", 0) != 0)
            ids.push_back(id);
    }
    return ids;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto bytes = fuzz_harness::Copy(data + 1, size - 1);
    QX_CPackage package;
    std::string why;
    if (!package.Open(bytes.get(), size - 1, "fuzz", &why)) {
        fuzz_harness::EndInput();
        return 0;
    }
    HarnessServices services(data[0]);
    CountingCanvas canvas;
    CPlaySceneQueue::GetInstance().Reset();
    advlib::CreateAdvEngine();
    advlib::CAdvEngine* engine = advlib::GetAdvEngine();
    uint64_t sum = 0;
    if (engine->Start(advlib::AdvStartRecord{})) {
        engine->Reset(nullptr);
        advlib::CAdvText& window = *engine->GetText();
        window.LoadStoryFont(0, package, "fuzz");
        const std::vector<std::string> ids = MessageIds(package);
        sum += window.GetFont().GetGlyphCount() + uint32_t(window.GetFont().GetFontSize());
        int32_t frame = 0;
        for (size_t m = 0; m <= ids.size(); ++m) {
            // The ids of the table, then one it does not hold.
            window.AddMessage(m < ids.size() ? ids[m].c_str() : "fuzz_missing", 0);
            for (int32_t f = 0; f < kFramesPerMessage && !window.IsPageComplete(); ++f, ++frame) {
                services.trigger = frame % 9 == 8 ? kAdvance : -1;
                services.held = m % 3 == 2 ? kFastForward : -1;
                window.Update();
                window.Draw();
                sum += uint32_t(window.GetTypedCount()) + uint32_t(window.GetEventCount());
            }
        }
        // The backlog over the messages: opened, scrolled both ways, closed.
        services.held = -1;
        const int32_t backlogButtons[] = {kBacklogOpen, kCursorDown, kCursorDown, kCursorUp, kPageUp, kPageDown, kAdvance, kFastForward};
        for (int32_t f = 0; f < kBacklogFrames; ++f) {
            services.trigger = f % 3 == 0 ? backlogButtons[(f / 3) % 8] : -1;
            window.Update();
            window.Draw();
            sum += uint32_t(window.GetBacklog().GetCursor()) + uint32_t(window.backlogOpen);
        }
        std::vector<uint8_t> saved(advlib::CAdvText::kSavedStateSize);
        window.SaveState(saved.data());
        sum += saved[0];
        engine->Release();
    }
    advlib::DestroyAdvEngine();
    CPlaySceneQueue::GetInstance().Reset();
    fuzz_harness::Sink(sum + canvas.sum);
    fuzz_harness::EndInput();
    return 0;
}
