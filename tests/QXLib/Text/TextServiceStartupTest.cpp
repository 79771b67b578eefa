// The renderer's start-up step installs the text steps before it hands over the text
// settings, so the started renderer lays out queued text and makes system fonts.
#include "../Render/RenderTestSupport.h"

#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/Render/DX/QXDX_RendererStartup.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_TextRenderService.h"

namespace {

using namespace rendertest;

class TextStartupTest : public RendererFixture {
protected:
    void SetUp() override
    {
        EnterPrivateFolder();
        plat::SetClock(&clock);
        QXDX_CRenderer::SetDeviceBackend(gpu::Backend::Recording);
        renderer = QXDX_CRenderer::GetInstance();
        QX_TextRenderService::Install(false);
    }
    void TearDown() override
    {
        FontManager::GetInstance()->ClearText();
        QXDX_ReleaseRenderer();
        QX_TextRenderService::Install(false);
        RendererFixture::TearDown();
    }
};

TEST_F(TextStartupTest, TheStartedRendererHasTheTextService)
{
    ASSERT_EQ(QXDX_GetTextService(), nullptr);
    QX_TaskList tasks;
    ASSERT_EQ(QXDX_InitRendererStep(tasks, 0, 1), 1);
    EXPECT_EQ(QXDX_GetTextService(), QX_TextRenderService::GetInstance());
    // The text settings reached the queue through the service.
    EXPECT_EQ(FontManager::GetInstance()->GetCapacity(), 1024);
    EXPECT_EQ(FontManager::GetInstance()->GetFontTable().GetCapacity(), 20);
    // System fonts can be made and drawn.
    ASSERT_EQ(renderer->CreateFontResource("face", "font.ttc", 36), 1);
    FontDrawRequest p;
    p.Init();
    p.fontHandle = FontManager::kNoFont;
    p.textFlags = QX_QTEXT_UTF16 | QX_QTEXT_SYSTEM_FONT;
    p.layer = 30;
    FontManager::GetInstance()->AddText2D(10, 10, u"Ferrolune", p);
    Recorder()->ClearLog();
    tasks.Run();
    EXPECT_EQ(Recorder()->Draws().size(), 1u);
    EXPECT_EQ(FontManager::GetInstance()->GetQueuedCount(), 0) << "the queue is cleared after the frame";
}

} // namespace
