// Display modes, window modes and the output stretch, on the recording device with
// displays the tests describe.
#include "RenderTestSupport.h"

namespace {

using namespace rendertest;

class DisplayTest : public RendererFixture {
protected:
    bool StartWith(std::vector<uint32_t> modes, int32_t width, int32_t height)
    {
        QXDX_CRenderer::TestDisplay d;
        d.width = width;
        d.height = height;
        d.desktopWidth = static_cast<uint32_t>(width);
        d.desktopHeight = static_cast<uint32_t>(height);
        d.modes = std::move(modes);
        displays = {d};
        QXDX_CRenderer::SetDisplaysForTests(&displays);
        return Start(gpu::Backend::Recording);
    }
    DisplaySettings Settings(uint32_t mode, uint32_t size)
    {
        DisplaySettings s;
        s.windowMode = mode;
        s.sizeIndex = size;
        return s;
    }
    std::vector<gpu::RecordedCall> Resets() { return Recorder()->CallsOf(gpu::CallKind::Reset); }
    float OutputWidth()
    {
        float w = 0, h = 0;
        renderer->GetOutputSize(&w, &h);
        return w;
    }
    std::vector<QXDX_CRenderer::TestDisplay> displays;
};

TEST_F(DisplayTest, ASmallDisplayHasNoPresetAndANative16By9Size)
{
    ASSERT_TRUE(StartWith({640, 480, 60, 800, 600, 60, 1024, 768, 60, 1024, 768, 60, 320, 200, 60}, 1024, 768));
    const QXDX_CRenderer::Adapter* a = renderer->GetAdapter(0);
    EXPECT_EQ(a->ModeCount(), 3u) << "small and repeated modes are left out";
    EXPECT_EQ(a->presetCount, 0);
    EXPECT_EQ(a->nativeWidth, 1024.0f);
    EXPECT_EQ(a->nativeHeight, 576.0f);
    EXPECT_EQ(a->borderlessIndex, 0);
    EXPECT_EQ(a->largestWidth, 1024u);
    renderer->ApplyStartupDisplaySettings(Settings(2, 0));
    EXPECT_EQ(OutputWidth(), 1024.0f);
}

TEST_F(DisplayTest, PresetsThatFitAreCounted)
{
    ASSERT_TRUE(StartWith({1920, 1080, 60, 2560, 1440, 60, 2560, 1440, 144}, 2560, 1440));
    const QXDX_CRenderer::Adapter* a = renderer->GetAdapter(0);
    EXPECT_EQ(a->presetCount, 4);
    EXPECT_EQ(a->borderlessIndex, 3);
    EXPECT_EQ(a->fullScreenMode, 2) << "the last mode";
    // The initial full-screen choice for 1920 x 1080: the 60 Hz mode of that size.
    EXPECT_EQ(a->fullScreen.backBufferWidth, 1920u);
    EXPECT_EQ(a->fullScreen.refresh, 60u);
}

TEST_F(DisplayTest, ChoosingTheSameSettingsAgainChangesNothing)
{
    ASSERT_TRUE(StartWith({1920, 1080, 60}, 1920, 1080));
    EXPECT_EQ(renderer->ApplyStartupDisplaySettings(Settings(1, 2)), 1);
    const size_t resets = Resets().size();
    EXPECT_EQ(renderer->ApplyDisplaySettings(Settings(1, 2), 0), 0);
    EXPECT_EQ(Resets().size(), resets);
    EXPECT_EQ(renderer->ApplyDisplaySettings(Settings(1, 1), 0), 1);
    EXPECT_EQ(Resets().size(), resets + 1);
    EXPECT_EQ(Resets().back().args[2], 1280u) << "windowed at the first preset";
}

TEST_F(DisplayTest, VsyncOffMakesEveryIntervalImmediate)
{
    ASSERT_TRUE(StartWith({1920, 1080, 60}, 1920, 1080));
    DisplaySettings s = Settings(1, 3);
    renderer->ApplyStartupDisplaySettings(s);
    s.vsync = 0;
    EXPECT_EQ(renderer->ApplyDisplaySettings(s, 0), 1) << "only the parameters changed: a reset";
    EXPECT_EQ(renderer->GetPresentInterval(), 0);
    EXPECT_EQ(Resets().back().args[5], 0u);
    const QXDX_CRenderer::Adapter* a = renderer->GetAdapter(0);
    EXPECT_EQ(a->fullScreen.interval, 0u);
    EXPECT_EQ(a->windowed.interval, 0u);
}

TEST_F(DisplayTest, ARemoteSessionGetsBorderlessInsteadOfFullScreen)
{
    ASSERT_TRUE(StartWith({1920, 1080, 60}, 1920, 1080));
    QXDX_CRenderer::SetRemoteSessionForTests(true);
    renderer->ApplyStartupDisplaySettings(Settings(3, 3));
    EXPECT_EQ(renderer->GetWindowMode(), 2);
    EXPECT_EQ(Resets().back().args[0], uint32_t(gpu::WindowMode::Borderless));
}

TEST_F(DisplayTest, SmallOutputsStretchLinearlyLargeFullScreenOnesByPoint)
{
    ASSERT_TRUE(StartWith({2560, 1440, 60}, 2560, 1440));
    renderer->ApplyStartupDisplaySettings(Settings(1, 1));
    EXPECT_EQ(OutputWidth(), 1280.0f);
    RunFrame();
    EXPECT_EQ(renderer->GetLastStretchFilter(), uint32_t(gpu::TextureFilter::Linear));
    renderer->ApplyStartupDisplaySettings(Settings(3, 3));
    EXPECT_EQ(renderer->GetWindowMode(), 3);
    EXPECT_EQ(OutputWidth(), 2560.0f);
    RunFrame();
    EXPECT_EQ(renderer->GetLastStretchFilter(), uint32_t(gpu::TextureFilter::Point));
    EXPECT_EQ(renderer->StretchesIntoLetterbox(), 0);
}

TEST_F(DisplayTest, A16By10FullScreenModeIsLetterboxedWithClearedBars)
{
    ASSERT_TRUE(StartWith({1920, 1200, 60}, 1920, 1200));
    renderer->ApplyStartupDisplaySettings(Settings(3, 3));
    ASSERT_EQ(renderer->StretchesIntoLetterbox(), 1);
    const int32_t* box = renderer->GetLetterbox();
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], 60);
    EXPECT_EQ(box[2], 1920);
    EXPECT_EQ(box[3], 1140);
    Recorder()->ClearLog();
    RunFrame();
    std::vector<gpu::RecordedCall> clears = Recorder()->CallsOf(gpu::CallKind::Clear);
    ASSERT_FALSE(clears.empty());
    EXPECT_EQ(clears.back().args[0], uint32_t(gpu::kClearTarget)) << "the back buffer's bars";
    std::vector<gpu::RecordedCall> stretch = Recorder()->CallsOf(gpu::CallKind::StretchRect);
    ASSERT_EQ(stretch.size(), 1u);
}

TEST_F(DisplayTest, BorderlessBelowTheMonitorSizePresentsThroughACentredLetterbox)
{
    ASSERT_TRUE(StartWith({1920, 1080, 60, 2560, 1440, 60}, 2560, 1440));
    DisplaySettings s = Settings(2, 3);
    s.customWidth = 1920;
    s.customHeight = 1080;
    renderer->ApplyStartupDisplaySettings(s);
    EXPECT_EQ(renderer->GetWindowMode(), 2);
    ASSERT_EQ(renderer->PresentsThroughLetterbox(), 1);
    const int32_t* box = renderer->GetLetterbox();
    EXPECT_EQ(box[0], 320);
    EXPECT_EQ(box[1], 180);
    EXPECT_EQ(box[2], 2240);
    EXPECT_EQ(box[3], 1260);
    Recorder()->ClearLog();
    RunFrame();
    std::vector<gpu::RecordedCall> present = Recorder()->CallsOf(gpu::CallKind::Present);
    ASSERT_EQ(present.size(), 1u);
    EXPECT_EQ(present[0].args, (std::vector<uint32_t>{1, 320, 180, 2240, 1260}));
}

TEST_F(DisplayTest, FreeWindowSizesAreClampedAndPresetsRecognised)
{
    ASSERT_TRUE(StartWith({1920, 1080, 60}, 1920, 1080));
    DisplaySettings s = Settings(1, 4);
    s.customWidth = 300;
    s.customHeight = 900;
    renderer->ApplyStartupDisplaySettings(s);
    EXPECT_EQ(renderer->GetWindowRect()[2], 640);
    EXPECT_EQ(renderer->GetWindowRect()[3], 360);
    s.customWidth = 1600;
    s.customHeight = 900;
    renderer->ApplyStartupDisplaySettings(s);
    EXPECT_EQ(renderer->GetWindowedSizeIndex(), 2);
    s.customWidth = 5000;
    s.customHeight = 500;
    renderer->ApplyStartupDisplaySettings(s);
    EXPECT_EQ(renderer->GetWindowRect()[2], 1920);
    EXPECT_EQ(renderer->GetWindowRect()[3], 1080);
}

TEST_F(DisplayTest, AnAdapterOutOfRangeMeansAdapterZero)
{
    ASSERT_TRUE(StartWith({1920, 1080, 60}, 1920, 1080));
    renderer->ApplyStartupDisplaySettings(Settings(1, 3));
    DisplaySettings s = Settings(1, 3);
    s.adapter = 7;
    EXPECT_EQ(renderer->ApplyDisplaySettings(s, 0), 0);
    EXPECT_EQ(renderer->GetCurrentAdapter(), 0u);
}

} // namespace
