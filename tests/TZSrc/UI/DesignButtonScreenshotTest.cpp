// Design buttons on the OpenGL device, drawn from the test content set's own plate, frame
// and grey-out images: the expected frame is painted here from the decoded images by the
// nine-slice rule (fixed corners and edges, stretched middle), so a wrong stretch region,
// a flipped image or a missing part shows. The labels are empty: their glyphs need the
// glyph sets, which the text screenshots cover.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "QXLib/Online/ClassGeneratorHolder.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/ResidentSheetsSupport.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_Name32.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_TabSwitchUI.h"
#include "UIContentImages.h"
#include "content/UIContent.h"
#include "platform/Math.h"
#include "support/MemoryImage.h"
#include "support/ExpectedFrame.h"
#include "support/ScreenshotSuite.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace {

using namespace Scene::Common::UI;
namespace gpu = plat::gpu;
namespace m = plat::math;

constexpr uint32_t kBackground = 0xFF182030u;
constexpr int32_t kLayer = 140;
constexpr float kPixels = 1.5f;   // UI units to target pixels

struct Slice {
    const char* name;
    uitest::DecodedImage image;
    float stretch[4];
};

// The slice's image stretched over the rectangle (layout units, top-left and size) by the
// nine-slice rule: a full-HD texel is a target pixel (2/3 of a unit) at the fixed ends.
void PaintSlice(test_support::ExpectedFrame& e, const Slice& s, float x, float y, float w, float h)
{
    const float iw = float(s.image.width), ih = float(s.image.height);
    const float* r = s.stretch;
    const float xs[4] = {x, x + r[0] / kPixels, x + w - (iw - r[0] - r[2]) / kPixels, x + w};
    const float ys[4] = {y, y + r[1] / kPixels, y + h - (ih - r[1] - r[3]) / kPixels, y + h};
    const float us[4] = {0, r[0], r[0] + r[2], iw};
    const float vs[4] = {0, r[1], r[1] + r[3], ih};
    const uitest::DecodedImage& image = s.image;
    e.Grid(xs, ys, us, vs, [&image](int32_t tx, int32_t ty) { return image.At(tx, ty); }, image.width, image.height);
}

class DesignButtonScreenshot : public test_support::ScreenshotSuite {
protected:
    static void SetUpTestSuite()
    {
        ScreenshotSuite::SetUpTestSuite();
        if (Started()) {
            EXPECT_EQ(RegisterGameShaders(1280.0f, 720.0f), 1) << "the game shaders did not register";
        }
    }
    void SetUp() override
    {
        test_support::ScreenshotSuite::SetUp();
        GAME_CETCManager::GetInstance().Clear();
        if (Started())
            ClearScreen(0, 0, kBackground, 0x1000000);
        std::string error;
        ASSERT_TRUE(content_tools::WriteUITestSources(
            m_folder.Str(), test_support::SourceDir() + "/content/test/src", &error))
            << error;
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        test_support::ScreenshotSuite::TearDown();
    }

    // The content set's full-HD image, uploaded and registered under its name.
    Slice Load(const char* name, float sx, float sy, float sw, float sh)
    {
        Slice s{name, uitest::DecodePackageImage(m_folder.Str() + "/gen/ui/fhd_ads.pac", name), {sx, sy, sw, sh}};
        if (s.image.width == 0)
            return s;
        auto* texture = new test_support::MemoryImage(s.image.width, s.image.height, 32);
        for (int32_t y = 0; y < s.image.height; ++y)
            for (int32_t x = 0; x < s.image.width; ++x)
                texture->SetArgb(x, y, s.image.At(x, y));
        const int32_t handle = AddImage(texture);
        TextureListManager::GetInstance()->GetTextureList(handle)->SetHighResolution(1);
        GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
        return s;
    }

private:
    test_support::TempDir m_folder;
};

TEST_F(DesignButtonScreenshot, EveryTypeWithItsPlateFrameAndGreyout)
{
    const Slice off = Load("Common_PopButton_00.hip", 72, 0, 16, 128);
    const Slice on = Load("Common_PopButton_01.hip", 72, 0, 16, 128);
    const Slice white = Load("Common_PopButton_02.hip", 72, 0, 16, 128);
    const Slice frame = Load("Common_SelectFrame.hip", 42, 46, 44, 36);
    const Slice grey = Load("Common_SubWindowMask.hip", 22, 22, 20, 20);
    ASSERT_FALSE(HasFailure());

    struct Button {
        int32_t type;
        int32_t state;   // 0 idle, 1 shown on (with its frame), 2 invalid (greyed out)
        float x, y;
    };
    const Button buttons[] = {
        {game_DesignButton::kTypeNormal, 0, 240, 140},   {game_DesignButton::kTypeWhiteLabel, 0, 640, 140},
        {game_DesignButton::kTypeNormalAlt, 0, 1040, 140}, {game_DesignButton::kTypeNormal, 1, 240, 400},
        {game_DesignButton::kTypeWhiteLabel, 1, 640, 400}, {game_DesignButton::kTypeNormal, 2, 1040, 400},
        {game_DesignButton::kTypeWhiteLabel, 2, 640, 600},
    };
    test_support::ExpectedFrame e(kWidth, kHeight, kBackground);
    std::vector<game_DesignButton> made(std::size(buttons));
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const Button& b = buttons[i];
        game_DesignButton& button = made[i];
        button.Setup("", b.type, game_CommonIcon::kNoIcon, 0);
        button.SetFixedWidth(300);
        button.UpdateLayout();
        if (b.state == 1)
            button.ShowOn(true);
        if (b.state == 2)
            button.PlayCommonAnimation(game_DesignButton::kClipInvalid, true);
        button.DrawWithDepth(m::Translation(b.x, b.y, 0.0f), 0.5f, kLayer, 1.0f);

        const float w = button.GetWidth(), h = button.GetHeight();
        ASSERT_FLOAT_EQ(h, 128 * kUIScale);
        const float left = b.x - w / 2, top = b.y - h / 2;
        if (b.state == 1) {
            PaintSlice(e, on, left, top, w, h);
            const float fw = button.Frame().GetWidth(), fh = button.Frame().GetHeight();
            EXPECT_FLOAT_EQ(fw, 248.0f);
            PaintSlice(e, frame, b.x - fw / 2, b.y - fh / 2, fw, fh);
        } else {
            PaintSlice(e, b.type == game_DesignButton::kTypeWhiteLabel ? white : off, left, top, w, h);
        }
        if (b.state == 2) {
            const float gw = button.Grayout().GetWidth(), gh = button.Grayout().GetHeight();
            PaintSlice(e, grey, b.x - gw / 2, b.y - gh / 2, gw, gh);
        }
    }
    const gpu::Image actual = DrawFrame();
    EXPECT_TRUE(test_support::ImagesMatch(actual, e.Against(actual), 3));
}

// The glyph before the label (layout 0) or left of a centred one (layout 1), drawn from a
// resident icon sheet of the test's own: each glyph a 42-unit quad of its 63-texel cell,
// 3 units left of and 5 above its 36-unit node.
TEST_F(DesignButtonScreenshot, TheIconSitsWhereTheLayoutPutsIt)
{
    const Slice off = Load("Common_PopButton_00.hip", 72, 0, 16, 128);
    ASSERT_FALSE(HasFailure());
    texture_test::ImageGenerator<QXDX_CStaticTextureListFactory> generator;
    texture_test::GeneratorFactory install(&generator);
    ClassGeneratorHolder::GetInstance().SetGenerator(install);
    struct Restore {
        int32_t guide = GetSystemData()->options211804[0];
        ~Restore()
        {
            GetSystemData()->options211804[0] = guide;
            GetResidentImageSet().ResetLoadState();
            texture_test::GeneratorFactory none(nullptr);
            ClassGeneratorHolder::GetInstance().SetGenerator(none);
        }
    } restore;
    GetSystemData()->options211804[0] = 1;   // pad glyphs only
    const test_support::Texel texel = test_support::BlockTexels(9);
    std::vector<uint8_t> common;
    std::string error;
    ASSERT_TRUE(consdraw::BuildResidentSheets(texel, 1024, 2048, 768, common, &error)) << error;

    struct Case {
        int32_t layout;
        float x, y, iconX;   // the button's centre; the icon's x from it
    };
    // No label: the content is the glyph and the gap (36 + 5), the glyph at 18 - 20.5; in
    // layout 1 at -(0 + 18 + 5).
    const Case cases[] = {{game_DesignButton::kIconBeforeLabel, 320, 200, -2.5f},
                          {game_DesignButton::kIconLeftOfCentredLabel, 820, 200, -23.0f}};
    test_support::ExpectedFrame e(kWidth, kHeight, kBackground);
    std::vector<game_DesignButton> made(std::size(cases));
    const int32_t icon = game_TabSwitchUI::kIconLeft;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        game_DesignButton& button = made[i];
        button.Setup("", game_DesignButton::kTypeNormal, icon, 0);
        button.SetIconLayout(c.layout);
        button.SetFixedWidth(300);
        button.UpdateLayout();
        ASSERT_FLOAT_EQ(button.Icon().GetPropertyValue(kPropPositionX), c.iconX);
        button.DrawWithDepth(m::Translation(c.x, c.y, 0.0f), 0.5f, kLayer, 1.0f);

        const float w = button.GetWidth(), h = button.GetHeight();
        PaintSlice(e, off, c.x - w / 2, c.y - h / 2, w, h);
        const float left = c.x + c.iconX - 18 - 3, top = c.y + game_DesignButton::kIconY - 18 - 5;
        const int32_t glyph = GetIconIndexByName(MakeName32(GetIconName(icon)));
        const float s = float(glyph % kIconsPerRow * kIconCell), t = float(glyph / kIconsPerRow * kIconCell);
        e.Texture(left, top, left + 42, top + 42, texel, 1024, 2048, s, t, s + kIconCell, t + kIconCell);
    }
    const gpu::Image actual = DrawFrame();
    EXPECT_TRUE(test_support::ImagesMatch(actual, e.Against(actual), 3));
}

} // namespace
