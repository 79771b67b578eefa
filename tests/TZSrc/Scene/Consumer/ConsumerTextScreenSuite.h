#pragma once
// The screenshot fixture of the legacy layer's drawing from the test content set: the
// resident images and the Japanese glyph sets and id list (which hold ASCII too), built on
// the OpenGL device, and the comparison of a part of the frame with a reviewed reference
// image kept in tests/TZSrc/Scene/Consumer/reference (written there instead with
// FERROLUNE_WRITE_REFERENCES=1, to be looked at before it is committed).
#include <filesystem>
#include <string>
#include <vector>

#include "ConsumerContentFiles.h"
#include "QXLib/Online/ClassGeneratorHolder.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Shader/GameScreenshotSuite.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "support/SourcePaths.h"

namespace consdraw {

// A part of the frame, in target pixels.
struct Area {
    uint32_t x, y, w, h;
};

inline plat::gpu::Image Crop(const plat::gpu::Image& frame, Area a)
{
    return test_support::CropImage(frame, a.x, a.y, a.w, a.h);
}

// The drawn part against reference/<name>.png (or written there, see above).
inline ::testing::AssertionResult MatchesReference(const plat::gpu::Image& frame, Area area, const char* name)
{
    return test_support::MatchesReference(Crop(frame, area), std::filesystem::path(test_support::SourceDir()) /
                                                                 "tests/TZSrc/Scene/Consumer/reference" /
                                                                 (std::string(name) + ".png"));
}

// The colour the frame is cleared to.
constexpr uint32_t kScreenBackground = 0xFF182030u;

class ConsumerTextScreenSuite : public test_support::GameScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        if (!Started())
            return;
        savedLine_ = GetMainFontDrawParameter().LineHeight();
        savedGap_ = GetMainFontDrawParameter().LineGap();
        texture_test::GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        ASSERT_TRUE(InstallTextLayer(common_, language_));
        ClearScreen(0, 0, kScreenBackground, 0x1000000);
    }
    void TearDown() override
    {
        cons_LocalizeText::GetInstance().ResetForTests();
        GetMainFontDrawParameter().SetLineMetrics(savedLine_, savedGap_);
        GetResidentImageSet().ResetLoadState();
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        ScreenshotSuite::TearDown();
    }

    texture_test::ImageGenerator<QXDX_CStaticTextureListFactory> generator_;
    std::vector<uint8_t> common_, language_;
    float savedLine_ = 0, savedGap_ = 0;
};

} // namespace consdraw
