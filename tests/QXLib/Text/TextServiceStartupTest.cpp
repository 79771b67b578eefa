// The renderer's start-up step installs the text steps before it hands over the text
// settings, so the started renderer lays out queued text and makes system fonts.
#include "../Render/RenderTestSupport.h"

#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/Render/DX/QXDX_RendererStartup.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_TextRenderService.h"
#include "QXLib/Text/QX_SystemFont.h"
#include "QXLib/TextEntry/TextEntryFont.h"
#include "platform/Font.h"

#include <cmath>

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
    // The four system fonts are made, and text entry measures with them: widths and line
    // heights in the 2D screen space, two thirds of the fonts' target pixels.
    const auto& fonts = QX_TextRenderService::GetInstance()->GetSystemFonts();
    ASSERT_EQ(fonts.size(), 4u);
    EXPECT_EQ(fonts[3].height, 72);
    ITextEntryFont* entry = GetTextEntryFont();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetLineHeight(3), 48);
    EXPECT_EQ(entry->GetLineHeight(4), 0) << "no fifth font";
    plat::font::Face& face = QX_TextRenderService::GetInstance()->GetGlyphCache().GetFace();
    const std::u16string word = u"Ferrolune \u5F97\u70B9";
    const int32_t pixels = plat::font::TextAdvance(face, word.data(), word.size(), fonts[0].pixelSize);
    ASSERT_GT(pixels, 0);
    EXPECT_EQ(entry->GetAdvanceWidth(0, word), int32_t(std::lround(pixels / 1.5f)));
    EXPECT_LT(entry->GetAdvanceWidth(0, u"Ferro"), entry->GetAdvanceWidth(0, word));
    entry->DrawText(2, 10, 40, 0xFFFFFFFFu, 30, u"typed");
    EXPECT_EQ(FontManager::GetInstance()->GetQueuedCount(), 1) << "edit-box text is queued as system-font text";
    FontManager::GetInstance()->ClearText();

    // System fonts can be made and drawn.
    ASSERT_EQ(renderer->CreateFontResource("face", "font.ttc", 36), 1);
    FontDrawRequest p;
    p.Init();
    p.fontHandle = FontManager::kNoFont + 4;
    p.textFlags = QX_QTEXT_UTF16 | QX_QTEXT_SYSTEM_FONT;
    p.layer = 30;
    FontManager::GetInstance()->AddText2D(10, 10, u"Ferrolune", p);
    Recorder()->ClearLog();
    tasks.Run();
    EXPECT_EQ(Recorder()->Draws().size(), 1u);
    EXPECT_EQ(FontManager::GetInstance()->GetQueuedCount(), 0) << "the queue is cleared after the frame";
}

} // namespace
