// The chapter title plate on OpenGL (llvmpipe) with the test content's plates registered in
// the story engine's image index as the story scenes' image loader registers them, and the
// test content's texts: the five variants as the story UI manager lays them out, stacked,
// four frames into the slide-in and at rest, against reviewed references
// (tests/TZSrc/Adv/UI/reference).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "TZSrc/Adv/AdvUIManager.h"
#include "TZSrc/Adv/UI/AdvChapterTitle.h"
#include "TZSrc/Scene/Consumer/ConsumerTextScreenSuite.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "platform/Math.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

using Scene::Adv::UI::AdvChapterTitle;

const std::filesystem::path kReferences =
    std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Adv/UI/reference";

class AdvChapterTitleScreenshot : public consdraw::ConsumerTextScreenSuite {
protected:
    void SetUp() override
    {
        ConsumerTextScreenSuite::SetUp();
        if (HasFatalFailure())
            return;
        advlib::CreateAdvEngine();
        RegisterPlates();
    }
    void TearDown() override
    {
        advlib::DestroyAdvEngine();
        ConsumerTextScreenSuite::TearDown();
    }

    // The five plates, each of a story UI manager of its own, `frames` frames into
    // ShowFor(300), drawn one under the other at the manager's x.
    plat::gpu::Image DrawPlates(int32_t frames)
    {
        ClearScreen(0, 0, consdraw::kScreenBackground, 0x1000000);
        std::array<std::unique_ptr<Scene::Adv::AdvUIManager>, AdvChapterTitle::kVariantCount> managers;
        for (int32_t variant = 0; variant < AdvChapterTitle::kVariantCount; ++variant) {
            auto& manager = managers[size_t(variant)];
            manager = std::make_unique<Scene::Adv::AdvUIManager>();
            manager->Init();
            AdvChapterTitle& title = manager->GetChapterTitle();
            title.Setup("Story_1LineChapter_COS_7", variant);
            title.ShowFor(300);
            for (int32_t n = 0; n < frames; ++n)
                manager->Update();
            const plat::math::Vec2 at{0.0f, Scene::Adv::AdvUIManager::kTitleY + 130.0f * float(variant)};
            const plat::math::Vec2 scale{1.0f, 1.0f};
            title.DrawAt(at, scale);
        }
        return test_support::CropImage(DrawFrame(), 0, 0, 840, kHeight);
    }

private:
    // The images of "adv/image/common/common_ui.pac" ("fhd_ads.pac" within), the plates among
    // them, each under its name without the extension.
    void RegisterPlates()
    {
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        const std::vector<uint8_t> outer = menutest::Content().Read("data/adv/image/common/common_ui.pac");
        QX_CPackage package, inner;
        std::string error;
        ASSERT_TRUE(package.Open(outer.data(), outer.size(), "common_ui.pac", &error)) << error;
        const QX_CPackage::SearchResult found = package.SearchFile("fhd_ads.pac");
        ASSERT_TRUE(found.found);
        ASSERT_TRUE(inner.Open(package.GetFileData(found.index), package.GetFileSize(found.index), "fhd_ads.pac",
                               &error))
            << error;
        ASSERT_GE(inner.GetFileNum(), uint32_t(AdvChapterTitle::kVariantCount));
        for (uint32_t i = 0; i < inner.GetFileNum(); ++i) {
            QX_CTexture_HIP image;
            image.m_dataSize = inner.GetFileSize(i);
            ASSERT_EQ(image.Bind(inner.GetFileData(i)), 1) << inner.GetFileName(i);
            const int32_t w = image.GetWidth(), h = image.GetHeight();
            std::vector<uint32_t> argb(size_t(w) * size_t(h));
            ASSERT_EQ(image.Decode(argb.data(), w, h, w * 4, 0), 1) << inner.GetFileName(i);
            const int32_t handle = AddImage(w, h, [&](int32_t x, int32_t y) { return argb[size_t(y * w + x)]; });
            const std::string name = inner.GetFileName(i);
            advlib::GetAdvEngine()->RegisterImage(handle, -1, name.substr(0, name.rfind('.')).c_str());
        }
    }
};

TEST_F(AdvChapterTitleScreenshot, TheFiveVariantsSlidingInAndAtRest)
{
    const plat::gpu::Image sliding = DrawPlates(4);
    EXPECT_TRUE(test_support::MatchesReference(sliding, kReferences / "chapter-title-sliding.png"));
    const plat::gpu::Image rest = DrawPlates(15);
    EXPECT_TRUE(test_support::MatchesReference(rest, kReferences / "chapter-title-rest.png"));
}

} // namespace
