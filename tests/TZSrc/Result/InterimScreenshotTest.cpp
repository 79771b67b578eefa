// The interim result and the final report on the OpenGL device with the test content (the
// report images, the English titles, the static set's frame and the made-up glyph set; the
// interim's scene script and layouts): after the interim's last reveal of standings that all
// differ, four panels with their medals, names and points, the commentator's face, a line
// half typed and the skip guide; the final report's title with its sparkles, then its
// panels and guide. Compared at a quarter of their size with reviewed references.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Result/FinalReportView.h"
#include "TZSrc/Result/ResultAwards.h"
#include "TZSrc/Result/InterimResultWork.h"
#include "TZSrc/Result/ReportPanel.h"
#include "TZSrc/Result/ResultLiveDisplay.h"
#include "TZSrc/Result/SCENE_CInterimResult.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/TestSceneScript.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/ResultStateGuard.h"
#include "support/SourcePaths.h"

namespace {

namespace gpu = plat::gpu;

const std::filesystem::path kReferences =
    std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Result/reference";

// The inner entry of a test content package.
std::vector<uint8_t> EntryOf(const std::vector<uint8_t>& package, const char* name)
{
    QX_CPackage p;
    if (!p.Open(package.data(), package.size(), name, nullptr))
        return {};
    const QX_CPackage::SearchResult found = p.SearchFile(name);
    if (!found.found)
        return {};
    const uint8_t* data = p.GetFileData(found.index);
    return std::vector<uint8_t>(data, data + p.GetFileSize(found.index));
}

// The result screens' pictures: their texts and images, the English language and the
// consumer layer (the names' immediate texts reach the glyph sets through it), the game
// state put back afterwards.
class ReportScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        LoadTexts("GB_Skip\nSkip\nGB_Advance\nNext\nLIVE_208\nA clear lead at the halfway mark!\n");
        RegisterStaticArchiveImages();
        RegisterArchiveImages("data/ETC/report_simg.pac");
        RegisterArchiveImages("data/ETC/result_simg_lang/result_simg_eng.pac");
        // The final report's black background, until the final result's archives hold it.
        RegisterArchiveImages("data/ETC/tutorial_simg.pac");
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        InstallConsumerLayer();
        language_ = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 1);
        guard_ = std::make_unique<ResultStateGuard>();
    }
    void TearDown() override
    {
        guard_.reset();
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, language_);
        UninstallConsumerLayer();
        ScreenshotSuite::TearDown();
    }
    // Four sides with names, series points and side `person` a person.
    static void FillSides(const int32_t (&scores)[4], int32_t person)
    {
        GameState& g = *GetGameState();
        const char16_t* names[4] = {u"ALDER", u"BRAMBLE", u"CEDAR", u"DUNE"};
        for (int32_t side = 0; side < 4; ++side) {
            std::memset(g.ownNames[side], 0, sizeof g.ownNames[side]);
            std::memcpy(g.ownNames[side], names[side], std::char_traits<char16_t>::length(names[side]) * 2);
            g.resultTotals[0][side][0] = scores[side];
            g.GetTeamMember(side, 0)->settings[GameCharaEntry::kPersonWord] = side == person ? 1 : 0;
        }
    }
    int32_t language_ = 0;
    std::unique_ptr<ResultStateGuard> guard_;
};

class InterimScreenshot : public ReportScreenshot {
protected:
    void SetUp() override
    {
        ReportScreenshot::SetUp();
        InstallInterimResultScene(true);
        GetGameState()->sceneId = kSceneInterimResult;
    }
    void TearDown() override
    {
        GetInterimResultWork().Release();
        InterimSceneReference::GetInstance().live = nullptr;
        InstallInterimResultScene(false);
        // The scene's objects and the layouts this test registered go with it.
        GAME_CETCManager::GetInstance().Clear();
        ReportScreenshot::TearDown();
    }
};

TEST_F(InterimScreenshot, FourPanelsTheCommentatorAndTheSkipGuide)
{
    FillSides({300, 1205, 90, 480}, 1);
    // The scene's objects, layouts and lines as its load builds them from the test content.
    std::vector<uint8_t> script;
    scene_test::LoadSceneScript(script, "report.fls");
    const std::vector<uint8_t> objects = menutest::Content().Read("data/ETC/report_obj.pac");
    const std::vector<uint8_t> coldata = EntryOf(objects, "coldata.pac");
    QX_CPackage layouts;
    ASSERT_TRUE(layouts.Open(coldata.data(), coldata.size(), "coldata.pac", nullptr));
    for (uint32_t i = 0; i < layouts.GetFileNum(); ++i)
        GAME_CETCManager::GetInstance().RegistCollision(layouts.GetFileData(i), layouts.GetFileSize(i), 0);
    const std::vector<uint8_t> lines = EntryOf(menutest::Content().Read("data/Live_Remake/Live_Remake.pac"), "Live.json");
    ASSERT_FALSE(lines.empty());
    InterimResultWork& work = GetInterimResultWork();
    work.SetUp(reinterpret_cast<const char*>(lines.data()), lines.size());
    // To the closing line that follows the last reveal, 20 frames into its typing.
    GAME_CETCManager& manager = GAME_CETCManager::GetInstance();
    int32_t typed = -1;
    for (int32_t frame = 0; frame < 4000 && typed < 20; ++frame) {
        ASSERT_EQ(work.Update(), 0);
        manager.UpdateObjects(0);
        const game_LiveManagerRemake* live = work.GetLive();
        if (typed >= 0 || (live->IsBusy() && live->GetCurrent().line.ID == 8008))
            ++typed;
    }
    ASSERT_EQ(typed, 20) << "the closing line never came";
    for (int32_t i = 0; i < 4; ++i)
        ASSERT_EQ(work.GetPanel(i)->GetRecord().counter, ReportPanel::kPopFrames) << i;
    ClearScreen(0, 0, 0xFF000000u, 0);
    manager.DrawObjects(0);
    const gpu::Image frame = DrawFrame();
    if (const char* dump = std::getenv("RESULTS_DUMP"))
        gpu::WritePng(dump, frame);
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), kReferences / "interim.png", 8));
}

// The final report view: at frame 50 the black background with the title and two
// sparkles, no panels yet; at its end (125) the four panels in ranking order (a tie for
// second) and the advance guide.
class FinalReportScreenshot : public ReportScreenshot {
protected:
    void TearDown() override
    {
        view_.Release();
        ReportScreenshot::TearDown();
    }
    void Check(const char* reference)
    {
        ClearScreen(0, 0, 0xFF203040u, 0);
        view_.Draw();
        const gpu::Image frame = DrawFrame();
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), kReferences / reference, 8))
            << reference;
    }
    FinalReportView view_;
};

TEST_F(FinalReportScreenshot, TheTitleWithItsSparklesThenThePanelsAndTheGuide)
{
    FillSides({900, 1500, 900, 300}, 0);
    ResultRanking ranking;
    ranking.Compute();
    view_.Build(ranking);
    while (view_.GetCount() < 50)
        view_.Update();
    Check("report-title.png");
    while (view_.IsRunning())
        view_.Update();
    ASSERT_TRUE(view_.IsFooterShown());
    Check("report.png");
}

} // namespace
