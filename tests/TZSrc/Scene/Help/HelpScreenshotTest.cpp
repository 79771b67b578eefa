// The help screen on the OpenGL device with the test content set's images (the static
// archive's and the help archives', registered by name) and its help file: a page of the
// three-page button with its arrows and dots, and the list with its focused button. The
// parts are compared with reviewed references kept beside this file (reference/*.png);
// colours the content's images fix are also checked where the layout puts them.
#include <filesystem>
#include <string>

#include "TZSrc/UI/BuiltTestContent.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/Help/HelpPagePainter.h"
#include "TZSrc/Scene/Help/HelpScreen.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"
#include "HelpTestSupport.h"

namespace {

namespace fs = std::filesystem;
namespace gpu = plat::gpu;
using Scene::Help::HelpScreen;

constexpr int32_t kKeyDown = 8, kKeyNext = 10;

class HelpScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        LoadTexts(("HELP_TabTitle_Basics\nBasics\nHELP_Title_Controls\nControls\nHELP_Title_Menus\nMenus\n"
                  "HELP_Detail_Controls_1\nHold the dash button to run faster; your stamina refills while you "
                  "walk.\nGB_SwitchPage\nSwitch page\nGB_ReturnMainMenu\nMain menu\nTEST_LongDetail\n" +
                  LongText() + "\n")
                      .c_str());
        RegisterStaticArchiveImages();
        RegisterArchiveImages("data/ETC/help_simg.pac");
        RegisterArchiveImages("data/ETC/help_simg_lang/help_simg_eng.pac");
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    static std::string LongText()
    {
        std::string text;
        for (int i = 0; i < 40; ++i)
            text += "Many words run on and on. ";
        return text;
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        m_language = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 1);
        const std::vector<uint8_t> file = menutest::Content().Read("data/help/help_itemdata.json");
        help_test::PutHelpFile(std::string(file.begin(), file.end()));
    }
    void TearDown() override
    {
        screen.Release();
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, m_language);
        ScreenshotSuite::TearDown();
    }
    static fs::path Reference(const char* name)
    {
        return fs::path(test_support::SourceDir()) / "tests/TZSrc/Scene/Help/reference" / name;
    }
    // The target's pixel at a screen point (1280 x 720 units).
    static uint32_t At(const gpu::Image& frame, float x, float y)
    {
        return frame.Pixel(uint32_t(x * 1.5f), uint32_t(y * 1.5f));
    }
    static bool Near(uint32_t a, uint32_t b, uint32_t tolerance = 3)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            const int32_t d = int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF);
            if (d > int32_t(tolerance) || d < -int32_t(tolerance))
                return false;
        }
        return true;
    }

    // The frame as the scene draws it: cleared to black, then the screen.
    gpu::Image Shot()
    {
        ClearScreen(0, 0.0f, 0xFF000000u, 0x1000000);
        screen.Draw();
        return DrawFrame();
    }

    help_test::ScopedHelpSeams seams{false};
    HelpScreen screen;
    int32_t m_language = 0;
};

// The Controls button of the first tab, turned to its second page of three: the picture of
// page 2, both arrows (the right one pointing right), three dots with the middle one lit.
TEST_F(HelpScreenshot, APageOfTheThreePageButtonWithArrowsAndDots)
{
    screen.Initialize();
    help_test::Frame(screen, {kKeyNext});
    for (int i = 0; i < 12; ++i)
        help_test::Frame(screen);   // the right arrow's push has run out: idle, frame 0
    ASSERT_EQ(screen.GetShownPage(), 1);
    const gpu::Image frame = Shot();
    gpu::WritePng((test_support::ArtifactFolder() / "help-screen.png").string(), frame);
    // The picture's plate (Help_Picture_Controls_1) inside its rim, the dots, the arrows.
    EXPECT_TRUE(Near(At(frame, 520.0f, 150.0f), 0xFF5CB85Cu)) << std::hex << At(frame, 520.0f, 150.0f);
    EXPECT_TRUE(Near(At(frame, 842.67f, 628.67f), 0xFFE8C050u)) << std::hex << At(frame, 842.67f, 628.67f);
    EXPECT_TRUE(Near(At(frame, 820.0f, 628.67f), 0xFF8C8C8Cu)) << std::hex << At(frame, 820.0f, 628.67f);
    EXPECT_TRUE(Near(At(frame, 865.33f, 628.67f), 0xFF8C8C8Cu)) << std::hex << At(frame, 865.33f, 628.67f);
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 612, 111, 1302, 892),
                                               Reference("help-page.png"), 4));
}

// The list of the first tab with its second button focused (the frame has shrunk onto it)
// and the tab header above it.
TEST_F(HelpScreenshot, TheListWithAFocusedButton)
{
    screen.Initialize();
    help_test::Frame(screen, {kKeyDown});
    for (int i = 0; i < 10; ++i)
        help_test::Frame(screen);
    ASSERT_EQ(screen.GetSelectedButton(), 1);
    const gpu::Image frame = Shot();
    // The focused plate and the other one (Help_ListButton_01, _00) left of their labels.
    const float row0 = 216.67f, row1 = 216.67f + 85.33f - 6.0f;
    EXPECT_TRUE(Near(At(frame, 50.0f, row1 + 42.0f), 0xFFF8C890u)) << std::hex << At(frame, 50.0f, row1 + 42.0f);
    EXPECT_TRUE(Near(At(frame, 50.0f, row0 + 42.0f), 0xFFF6EEDDu)) << std::hex << At(frame, 50.0f, row0 + 42.0f);
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 0, 120, 630, 480),
                                               Reference("help-list.png"), 4));
}

// A detail text of many lines shows its first four: the rows of the text's colour on the
// detail plate span four line steps (three steps and a line's glyphs), not three or five.
TEST_F(HelpScreenshot, ALongDetailTextShowsFourLines)
{
    help_test::PutHelpFile(R"({"HelpDataList": [{"DataKey": "k", "HelpTitleTextID": "HELP_TabTitle_Basics",
        "DataListName": "L"}], "L": [{"DataKey": "a", "DataTag": "t", "TitleTextID": "HELP_Title_Menus",
        "ImageName": "Help_Picture_Menus", "DetailTextID": "TEST_LongDetail"}], "HelpKeyGuideList": [],
        "HelpPS4KeyGuideDataList": [], "HelpSwitchKeyGuideDataList": []})");
    screen.Initialize();
    TextDrawParam probe;
    probe.textId = "TEST_LongDetail";
    probe.styleFlags = kTextStyleWrap;
    probe.wrapWidth = 773;
    cons_LocalizeText::MeasureText(&probe);
    ASSERT_GT(probe.lineCount, 6) << "the text is long enough to be cut";
    const gpu::Image frame = Shot();
    int32_t first = -1, last = -1;
    for (uint32_t y = uint32_t(388.67f * 1.5f); y < uint32_t((388.67f + 229.33f) * 1.5f); ++y)
        for (uint32_t x = uint32_t(460 * 1.5f); x < uint32_t(1233 * 1.5f); ++x)
            if (Near(frame.Pixel(x, y), Scene::Help::kHelpTextColour, 8)) {
                if (first < 0)
                    first = int32_t(y);
                last = int32_t(y);
                break;
            }
    ASSERT_GE(first, 0) << "no text drawn";
    // One line step on the target: the font's line and gap at 2/3, times 1.5.
    const float step = GetMainFontDrawParameter().LineHeight() + GetMainFontDrawParameter().LineGap();
    const float span = float(last - first + 1);
    EXPECT_GT(span, 3.5f * step) << "step " << step;
    EXPECT_LT(span, 4.5f * step) << "step " << step;
}

} // namespace
