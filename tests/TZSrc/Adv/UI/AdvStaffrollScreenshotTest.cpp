// The story staff roll on OpenGL (llvmpipe) from the test content set: its images registered
// in the story engine's image index by the story scenes' image package reader, its file
// handed to the story UI manager as the loader hands it, and the test content's texts. The
// test block mid-scroll (every kind of line, the bottom mask and the skip guide) and the last
// line at rest, against reviewed references (tests/TZSrc/Adv/UI/reference).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Adv/AdvResourceLoaders.h"
#include "TZSrc/Adv/AdvUIManager.h"
#include "TZSrc/Adv/UI/AdvStaffrollNodeManager.h"
#include "TZSrc/Adv/UI/AdvStaffrollUI.h"
#include "TZSrc/Scene/Consumer/ConsumerTextScreenSuite.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

using Scene::Adv::UI::AdvStaffrollUI;
namespace rm = Scene::Common::ResourceManagement;

const std::filesystem::path kStaffrollReferences =
    std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Adv/UI/reference";

class AdvStaffrollScreenshot : public consdraw::ConsumerTextScreenSuite {
protected:
    void SetUp() override
    {
        ConsumerTextScreenSuite::SetUp();
        if (HasFatalFailure())
            return;
        // The package reader makes its lists with the device's kinds, as after the start-up.
        UseDeviceTextureLists();
        advlib::CreateAdvEngine();
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        // Handle 0 counts as no image to the drawing calls, as the start-up's lists take it.
        AddImage(1, 1, [](int32_t, int32_t) { return 0u; });
        images_ = menutest::Content().Read("data/adv/image/common/staffroll_ui.pac");
        ASSERT_GT(Scene::Adv::RegisterScriptImagePackage(images_.data(), images_.size(), "staffroll_ui.pac"), 0);
        RegisterSkipFrame();
        const std::vector<uint8_t> file = menutest::Content().Read("data/adv/ui/staffroll/staffroll.json");
        ASSERT_FALSE(file.empty());
        manager_.Init();
        manager_.StartStaffroll(reinterpret_cast<const char*>(file.data()), file.size());
        screen_ = manager_.GetStaffroll();
        ASSERT_NE(screen_, nullptr);
        screen_->SetActive(true);
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        advlib::DestroyAdvEngine();
        ConsumerTextScreenSuite::TearDown();
    }

    // The skip guide's frame, a full-HD image of the resident archive, under its name as the
    // start-up registers it.
    void RegisterSkipFrame()
    {
        const char* const frame = "Common_TextBgWhite_00.hip";
        const std::vector<uint8_t> bytes = menutest::Content().Read("data/ETC/static_simg.pac");
        QX_CPackage archive, images;
        ASSERT_TRUE(archive.Open(bytes.data(), bytes.size(), "static_simg.pac", nullptr));
        ASSERT_EQ(rm::OpenPackageEntry(archive, "fhd_ads.pac", &images, nullptr), rm::EntryOpen::kOpened);
        const QX_CPackage::SearchResult found = images.SearchFile(frame);
        ASSERT_TRUE(found.found);
        const int32_t handle = rm::CreateStaticImageList(frame, images.GetFileData(found.index),
                                                         images.GetFileSize(found.index), false, 1);
        ASSERT_GE(handle, 0);
        GAME_CETCManager::GetInstance().RegistStaticTexture(frame, handle, 0, -1, 0);
    }

    plat::gpu::Image Frame(int32_t updates)
    {
        for (int32_t n = 0; n < updates; ++n)
            manager_.Update();
        ClearScreen(0, 0, 0xFF000000u, 0x1000000);
        manager_.Draw();
        return DrawFrame();
    }

    std::vector<uint8_t> images_;
    Scene::Adv::AdvUIManager manager_;
    AdvStaffrollUI* screen_ = nullptr;
};

TEST_F(AdvStaffrollScreenshot, TheTestBlockMidScrollAndTheLastLineAtRest)
{
    ASSERT_TRUE(screen_->PlayBlock("Staffroll_Test", 360));
    const plat::gpu::Image mid = Frame(200);
    EXPECT_EQ(screen_->GetNodes().GetActiveNodes().size(), 10u) << "every line of the block on screen";
    EXPECT_TRUE(test_support::MatchesReference(mid, kStaffrollReferences / "staffroll-mid.png"));

    screen_->ShowLastNode(120);
    const plat::gpu::Image rest = Frame(130);
    EXPECT_EQ(screen_->GetNodes().GetFrame(), 120);
    EXPECT_TRUE(test_support::MatchesReference(rest, kStaffrollReferences / "staffroll-last.png"));
}

} // namespace
