// The title list on the OpenGL device, drawn by the engine's title canvas with the test
// content set's plate and row images, its English texts and the made-up glyph set (a glyph
// is a block of its text's colour): the all tab around a complete grade-2 row whose plate
// shines (with unearned, dimmed rows below it), the same tab around a hidden per-character
// row, and one plate at three scales. Compared with reviewed references.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/Title/TitleListWindow.h"
#include "TZSrc/Profile/Title/TitlePlate.h"
#include "TZSrc/Profile/Title/TitleTable.h"
#include "TZSrc/Profile/Title/game_TitleElement.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/game_ElementList.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using namespace Scene::Profile;

const fs::path kTitleReferences = fs::path(test_support::SourceDir()) / "tests/TZSrc/Profile/Title/reference";
constexpr int32_t kTitleLayer = 142;
constexpr float kTitleDepth = 0.3f;

class TitleListScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        std::ifstream in(fs::path(test_support::SourceDir()) / "content/test/src/localize/eng.txt", std::ios::binary);
        const std::string texts((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The file's comment lines go; the rest is its id and text pairs.
        std::string pairs;
        for (size_t at = 0; at < texts.size();) {
            size_t end = texts.find('\n', at);
            if (end == std::string::npos)
                end = texts.size();
            const std::string line = texts.substr(at, end - at);
            if (!line.empty() && line[0] != '#')
                pairs += line + "\n";
            at = end + 1;
        }
        LoadTexts(pairs.c_str());
        RegisterStaticArchiveImages();
        RegisterArchiveImages("data/ETC/shogo_simg.pac");
        RegisterArchiveImages("data/ETC/profile_simg.pac");
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        m_saved = std::make_unique<SystemData>(*Record());
        SystemData& r = *Record();
        std::memset(r.playCounters, 0, sizeof r.playCounters);
        r.menuFlag = 0;
        r.onlineFlag = 0;
        std::memset(r.stageMarks, 0, sizeof r.stageMarks);
        std::memset(r.userTeams.ones, 1, sizeof r.userTeams.ones);
        r.pointRecord.secondAmount = 0;
        r.lifetimePoints = 0;
        SetRecordWord(r, SaveOption::kLanguage, 1);
    }
    void TearDown() override
    {
        *Record() = *m_saved;
        ScreenshotSuite::TearDown();
    }
    static SystemData* Record() { return CSaveDataManager::GetInstance()->GetSystemData(); }

    // The current row's plate runs `frames` frames of its shine before the list is drawn.
    static plat::gpu::Image DrawList(TitleListWindow& window, int32_t frames)
    {
        if (game_TitleElement* row = window.CurrentRow())
            if (TitlePlate* plate = row->Entry().plate)
                for (int32_t i = 0; i < frames; ++i)
                    plate->Update();
        // The profile's page draws the window at the screen point (960, 560), which the
        // window's own shift brings back to the list's layout.
        window.Draw(960.0f, 560.0f, kTitleDepth, 1.0f, kTitleLayer);
        return DrawFrame();
    }

private:
    std::unique_ptr<SystemData> m_saved;
};

TEST_F(TitleListScreenshot, ACompleteRowWithAShiningPlateAboveUnearnedRows)
{
    SetPlayCounterWord(*Record(), 1, 10);   // the three Run titles, 31-33
    TitleListWindow window;
    window.Build();
    window.SelectTab(-1, 33, TitleListWindow::kTabAll, false);
    ASSERT_EQ(window.CurrentRow()->IsLocked(), 0);
    ASSERT_EQ(window.CurrentRow()->Entry().plate->Grade(), 2);
    const plat::gpu::Image frame = DrawList(window, 40);
    plat::gpu::WritePng((test_support::ArtifactFolder() / "title-list-complete.png").string(), frame);
    EXPECT_TRUE(
        test_support::MatchesReference(test_support::QuarterImage(frame), kTitleReferences / "title-list-complete.png", 6));
}

TEST_F(TitleListScreenshot, AHiddenCharacterRowBetweenAnUnearnedAndAnEarnedRow)
{
    SetPlayCounterWord(*Record(), 1, 1);   // title 31 earned, 32 and 33 not
    TitleListWindow window;
    window.Build();
    window.SelectTab(-1, 30, TitleListWindow::kTabAll, false);
    ASSERT_EQ(window.CurrentRow()->Entry().hidden, 1);
    const plat::gpu::Image frame = DrawList(window, 0);
    plat::gpu::WritePng((test_support::ArtifactFolder() / "title-list-hidden.png").string(), frame);
    EXPECT_TRUE(
        test_support::MatchesReference(test_support::QuarterImage(frame), kTitleReferences / "title-list-hidden.png", 6));
}

TEST_F(TitleListScreenshot, OnePlateAtThreeScales)
{
    std::unique_ptr<TitlePlate> plate(CreateTitlePlate(64));   // a grade-2 bonus title
    ASSERT_NE(plate, nullptr);
    for (int32_t i = 0; i < 60; ++i)
        plate->Update();
    const float scales[3] = {0.5f, 1.0f, 1.5f};
    const float ys[3] = {120.0f, 300.0f, 540.0f};
    for (int32_t i = 0; i < 3; ++i)
        plate->DrawScaled(640.0f, ys[i], kTitleDepth, scales[i], scales[i], 1.0f, kTitleLayer, false);
    const plat::gpu::Image frame = DrawFrame();
    plat::gpu::WritePng((test_support::ArtifactFolder() / "title-plate-scales.png").string(), frame);
    EXPECT_TRUE(
        test_support::MatchesReference(test_support::QuarterImage(frame), kTitleReferences / "title-plate-scales.png", 6));
    plate->Release();
}

} // namespace
