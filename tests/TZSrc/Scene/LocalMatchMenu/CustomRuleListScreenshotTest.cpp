// The custom rules' list of one game type on the OpenGL device with the test content's
// images (the local match menu's archive and the static one) and the made-up glyph set:
// five Basket rows, the second selected with its frame and arrows, every row's name and
// value text. Compared, cropped to the list, with a reviewed reference.
#include <gtest/gtest.h>

#include <filesystem>

#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/LocalMatchMenu/CustomRuleSet.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace gpu = plat::gpu;
using Scene::LocalMatchMenu::UI::CustomRuleSet;

const std::filesystem::path kReferences =
    std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Scene/LocalMatchMenu/reference";

class CustomRuleListScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        LoadTexts("LM_CustomRule_Time\nTime\nLM_CustomRule_Minute_plural\n^d; minutes\nLM_CustomRule_Score\nScore\n"
                  "LM_CustomRule_ScoreVal\n^d; points\nLM_CustomRule_ChanceBall\nChance\nLM_CustomRule_Enable\nOn\n"
                  "LM_CustomRule_SpecialBall\nSpecial\nLM_CustomRule_Gimmick\nTricks\nLM_CustomRule_Stage\nStage\n"
                  "LM_CustomRule_FesG\nFestival\n");
        RegisterStaticArchiveImages();
        RegisterArchiveImages("data/ETC/localmatchmenu_simg.pac");
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        m_language = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 1);
    }
    void TearDown() override
    {
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, m_language);
        ScreenshotSuite::TearDown();
    }
    int32_t m_language = 0;
};

TEST_F(CustomRuleListScreenshot, BasketsRowsWithTheSecondSelected)
{
    CustomRuleSet rules;
    rules.Create(nullptr);
    rules.Build();
    Scene::Common::UI::game_ElementList* list = rules.List(3);
    ASSERT_NE(list, nullptr);
    list->SetCursor(1, false);
    // The rows' clips settle on their frames' "in" and the arrows' loop.
    for (int32_t frame = 0; frame < 10; ++frame)
        list->UpdateElements();
    ClearScreen(0, 0, 0xFF203040u, 0);
    list->DrawOffset(100.0f, 100.0f, 0.5f, 10);
    const gpu::Image frame = DrawFrame();
    // The list's view: 717.333 x 293.333 units from (105.333, 110.667), 1.5 target pixels a unit.
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 150, 150, 1100, 460),
                                               kReferences / "custom-rule-list.png", 6));
}

} // namespace
