// The title list's tab popup open over the list on the OpenGL device: the popup drawn by the
// window host's painters (the extra UI and the text items, as the static body draws them for
// the window's objects) with the UI test sources' popup images and the suite's Japanese
// texts, the list by the title canvas with the test content set's plate and row images.
// Compared with a reviewed reference.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../UI/BuiltTestContent.h"
#include "../../UI/Popup/PopupScreenshotSuite.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/Title/TitleListWindow.h"
#include "TZSrc/Profile/Title/game_TitleElement.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowDraw.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/CmnTogglePopups.h"
#include "platform/Math.h"
#include "support/ImageCheck.h"
#include "support/MemoryImage.h"
#include "support/SourcePaths.h"

namespace {

using namespace Scene::Profile;

constexpr uint32_t kTabBackground = 0xFF182030u;
constexpr int32_t kTabListLayer = 130;
constexpr int32_t kTabPopupLayer = 140;

class TitleTabPopupScreenshot : public uitest::PopupScreenshotSuite {
protected:
    bool Draws(const std::string& n) const override { return n.rfind("Common_", 0) == 0; }

    void SetUp() override
    {
        PopupScreenshotSuite::SetUp();
        if (!Started())
            return;
        m_saved = std::make_unique<SystemData>(*Record());
        std::memset(Record()->playCounters, 0, sizeof Record()->playCounters);
        SetPlayCounterWord(*Record(), 1, 10);
        SetRecordWord(*Record(), SaveOption::kLanguage, 0);   // the suite's texts are Japanese
        RegisterContentImages("data/ETC/shogo_simg.pac", false);
        RegisterContentImages("data/ETC/profile_simg.pac", true);
    }
    void TearDown() override
    {
        if (m_saved)
            *Record() = *m_saved;
        PopupScreenshotSuite::TearDown();
    }
    static SystemData* Record() { return CSaveDataManager::GetInstance()->GetSystemData(); }

    // The full-HD images of a built content archive under their names; the shared "Common_"
    // names stay the popup's (registered by the suite).
    void RegisterContentImages(const char* path, bool skipShared)
    {
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        m_archives.push_back(menutest::Content().Read(path));
        const std::vector<uint8_t>& bytes = m_archives.back();
        QX_CPackage archive;
        ASSERT_TRUE(archive.Open(bytes.data(), bytes.size(), path, nullptr));
        QX_CPackage images;
        ASSERT_EQ(Scene::Common::ResourceManagement::OpenPackageEntry(archive, "fhd_ads.pac", &images, nullptr),
                  Scene::Common::ResourceManagement::EntryOpen::kOpened);
        for (uint32_t i = 0; i < images.GetFileNum(); ++i) {
            const char* name = images.GetFileName(i);
            if (skipShared && std::string(name).rfind("Common_", 0) == 0)
                continue;
            QX_CTexture_HIP hip;
            hip.m_dataSize = images.GetFileSize(i);
            ASSERT_EQ(hip.Bind(images.GetFileData(i)), 1) << name;
            const int32_t w = hip.GetWidth(), h = hip.GetHeight();
            std::vector<uint32_t> argb(size_t(w) * size_t(h));
            ASSERT_EQ(hip.Decode(argb.data(), w, h, w * 4, 0), 1) << name;
            auto* texture = new test_support::MemoryImage(w, h, 32);
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x)
                    texture->SetArgb(x, y, argb[size_t(y) * size_t(w) + size_t(x)]);
            const int32_t handle = AddImage(texture);
            TextureListManager::GetInstance()->GetTextureList(handle)->SetHighResolution(1);
            GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
        }
    }

private:
    std::unique_ptr<SystemData> m_saved;
    std::vector<std::vector<uint8_t>> m_archives;
};

TEST_F(TitleTabPopupScreenshot, TheTabPopupOverTheList)
{
    TitleListWindow window;
    window.Build();
    window.SelectTab(-1, 33, TitleListWindow::kTabAll, false);
    window.OpenTabPopup();
    ASSERT_TRUE(window.IsPopupOpen());
    Scene::Common::UI::ToggleButtonPopupController& popup = *window.TabPopup();
    ASSERT_NE(popup.GetWindow(), nullptr);
    popup.GetWindow()->SetState(Scene::Common::UI::CmnPopupWindow::kStateOpen);   // the host made its objects
    for (int32_t i = 0; i < 3; ++i)   // the current row's fade runs its three frames
        window.Draw(960.0f, 560.0f, 0.3f, 1.0f, kTabListLayer);

    auto painter = std::make_unique<GAME_CETCObjParam>();
    const plat::math::Matrix world = plat::math::Translation(640, 20, 0);
    std::memcpy(painter->world, world.data(), sizeof painter->world);
    painter->priority1 = painter->priority2 = 0.0f;
    painter->renderLayer = kTabPopupLayer;
    painter->alpha = 1.0f;
    painter->paramWords[1] = popup.GetWindowIndex();
    DrawFrame();   // the fade frames above are done with
    ClearScreen(0, 0, kTabBackground, 0x1000000);
    window.Draw(960.0f, 560.0f, 0.3f, 1.0f, kTabListLayer);
    DrawWindowExtraUI(painter.get());
    const float textY[2] = {6, 620};
    for (int32_t item = 0; item < 2; ++item) {
        const plat::math::Matrix at = plat::math::Translation(640, textY[item], 0);
        std::memcpy(painter->world, at.data(), sizeof painter->world);
        painter->paramWords[2] = item;
        DrawWindowTextItem(painter.get());
    }
    const plat::gpu::Image frame = DrawFrame();
    plat::gpu::WritePng((test_support::ArtifactFolder() / "title-tab-popup.png").string(), frame);
    const std::filesystem::path reference =
        std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Profile/Title/reference/title-tab-popup.png";
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), reference, 6));
}

} // namespace
