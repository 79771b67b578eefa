// The story message window: one frame of a 1,024-glyph message typed half-way (measured and
// drawn) and of the open backlog with three five-line entries, laid out and turned into
// glyph quads on the recording device, set against the renderer's 10,000-sprite frame in the
// same run. The targets: the window costs at most a tenth of the sprite frame ("ratio" <=
// 0.1) and allocates nothing in a frame ("allocs" 0).
#include "CountedSpriteFrame.h"

#include "AdvSrc/AdvLib/AdvGameServices.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "AdvSrc/AdvLib/text/StoryTextFixture.h"
#include "story/StoryScriptCompiler.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// English at the fastest typing step, names shown.
class WindowServices final : public advlib::AdvGameServices {
public:
    WindowServices() { advlib::SetAdvGameServices(this); }
    ~WindowServices() override { advlib::SetAdvGameServices(nullptr); }
    WindowServices(const WindowServices&) = delete;
    WindowServices& operator=(const WindowServices&) = delete;
    int32_t GetMessageSpeed() override { return 2; }
    int32_t GetNameDisplay() override { return 1; }
    int32_t GetLanguage() override { return advlib::kLangEnglish; }
};

struct Window {
    WindowServices services;
    advtest::StoryTextFiles files;
    std::vector<uint8_t> script;
    advlib::CAdvText* text = nullptr;

    bool Start(int32_t texture)
    {
        std::vector<std::vector<story_tool::ScriptCommand>> parsed;
        std::string error;
        if (!story_tool::ParseStorySources({{"bench.fss", "scene EntryMain\nwait_key\nend\n"}}, parsed, error))
            return false;
        script = story_tool::WriteStoryScript(parsed[0]);
        advlib::CreateAdvEngine();
        advlib::CAdvEngine* engine = advlib::GetAdvEngine();
        advlib::AdvStartRecord record;
        record.files.push_back({script.data(), script.size(), "bench"});
        record.entryLabel = "EntryMain";
        if (!engine->Start(record))
            return false;
        engine->Reset(nullptr);
        text = engine->GetText();
        // The message: 1,024 glyphs in words of seven letters; the entries: five lines.
        std::u16string message;
        while (message.size() < 1024)
            message += u"abcdefg ";
        message.resize(1024);
        const std::u16string five = u"One line\nTwo line\nThree\nFour line\nFive line";
        std::vector<std::pair<std::string, std::u16string>> rows = {{"long", message}, {"NAME_long", u"Teller"},
                                                                    {"CHID_long", u"AMBER"}};
        for (const char* id : {"e0", "e1", "e2"}) {
            rows.push_back({id, five});
            rows.push_back({std::string("NAME_") + id, u"Teller"});
            rows.push_back({std::string("CHID_") + id, u"AMBER"});
        }
        files.Bind(*text, rows);
        for (const char* id : {"e0", "e1", "e2", "long"})
            text->AddMessage(id, 0);
        // Typed half-way: a glyph a frame.
        while (text->GetTypedCount() < text->GetMessage().glyphCount / 2)
            text->Update();
        advlib::CAdvBacklog& log = text->GetBacklog();
        if (!log.Open())
            return false;
        log.PageUp();
        (void)texture;
        return log.GetViewTop() == 0 && text->GetMessage().glyphCount >= 1000;
    }

    void Frame()
    {
        text->backlogOpen = false;
        text->Draw();
        text->backlogOpen = true;
        text->GetBacklog().Draw(*text);
    }

    ~Window() { advlib::DestroyAdvEngine(); }
};

void BM_StoryWindowAgainstTheSpriteFrame(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state))
        return;
    Window window;
    if (!window.Start(sprites.texture)) {
        state.SkipWithError("the story message window could not be set up");
        return;
    }
    QX_CRenderController controller(sprites.renderer);
    for (int i = 0; i < 3; ++i) {
        window.Frame();
        controller.Update();
    }
    sprite_frame::MeasureWithoutAllocations(
        state, sprites, controller, [&] { window.Frame(); }, "window_us", "the window's frame");
}
BENCHMARK(BM_StoryWindowAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
