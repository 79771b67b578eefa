// The caution screen: its timing in Japanese (two notices, 600 frames) and the other
// languages (one notice, 300 frames), the dissolve's alpha and layers, the fade-out, the
// hand-over to the title at the maker's logo, and the file names of the language archives.
#include <gtest/gtest.h>

#include <vector>

#include "../Scene/Draw/DrawTestSupport.h"
#include "../Scene/Fade/FadeTestSupport.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Title/SCENE_CWarning.h"
#include "TZSrc/Title/TitleFiles.h"
#include "TZSrc/Title/TitleSequenceController.h"

namespace {

// The scene's steps, reached from the test.
class CautionUnderTest : public SCENE_CWarning {
public:
    using SCENE_CWarning::Exit;
    using SCENE_CWarning::Initialize;
    using SCENE_CWarning::Main;
};

// One sprite as a test sees it; the alpha is the top byte of the sprite's first colour.
struct Drawn {
    uint32_t layer;
    uint32_t alpha;
};

// The language, the next scene, the fades and the registered images are global, so SetUp saves or
// rebuilds them and TearDown puts them back.
class CautionScreenTest : public drawtest::DrawTest {
protected:
    void SetUp() override
    {
        drawtest::DrawTest::SetUp();
        FadeTaskTable::GetInstance()->Clear();
        fadetest::MakeFades();
        savedLanguage = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
        GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
        // The scene draws only images registered under these ids. The tests tell the two notices
        // apart by layer, so equal sizes do no harm.
        objects.RegistTexture(SCENE_CWarning::kFirstImage, drawtest::AddList(64, 32, {{64, 32}}), 0, -1, 0);
        objects.RegistTexture(SCENE_CWarning::kSecondImage, drawtest::AddList(64, 32, {{64, 32}}), 0, -1, 0);
        nextScene = GetGameState()->nextScene;
    }
    void TearDown() override
    {
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, savedLanguage);
        GAME_CETCManager::GetInstance().Clear();
        FadeTaskTable::GetInstance()->Clear();
        GetGameState()->nextScene = nextScene;
        GetTitleSequenceController().ResetState();
        drawtest::DrawTest::TearDown();
    }
    void SetLanguage(int32_t language) { SetRecordWord(*GetSystemData(), SaveOption::kLanguage, language); }
    // Runs frames of Main until the scene leaves Main (at most `limit`); each frame's draws.
    std::vector<std::vector<Drawn>> RunMain(CautionUnderTest& scene, int32_t limit)
    {
        std::vector<std::vector<Drawn>> frames;
        // Only the phase is set here. The scene keeps its own frame count, so a second call on the
        // same scene goes on where the first stopped.
        scene.SetPhase(SCENE_CBase::kPhaseMain);
        for (int32_t i = 0; i < limit && scene.GetPhase() == SCENE_CBase::kPhaseMain; ++i) {
            scene.Main();
            // The fades step after Main, so a fade started in this frame also takes its first step
            // in it.
            StepFades();
            std::vector<Drawn> drawn;
            for (const drawtest::RecordedCommand& c : drawtest::TakeCommands())
                if (c.id == QX_RC_SCREEN_SPRITE) {
                    const RC_ScreenSprite s = c.As<RC_ScreenSprite>();
                    drawn.push_back({s.head.layer, s.head.colour0 >> 24});
                }
            // Frames without a sprite are stored as empty lists, so the index is always the frame
            // number of this run.
            frames.push_back(drawn);
        }
        return frames;
    }
    static void StepFades()
    {
        // A fade that does not exist is skipped.
        for (int32_t k : {0, 1})
            if (GAME_CFadeTask* t = FadeTaskTable::GetInstance()->GetFadeTask(k))
                t->Step();
    }

    int32_t savedLanguage = 0;
    int32_t nextScene = 0;
};

TEST_F(CautionScreenTest, JapaneseDissolvesIntoTheSecondNoticeAndFadesOutAtSixHundred)
{
    SetLanguage(0);
    CautionUnderTest scene;
    // The limit of 700 lies above the expected length, so a scene that never leaves Main fails the
    // size check instead of looping forever.
    const auto frames = RunMain(scene, 700);
    // Frame 0: the first notice, opaque, in its layer.
    ASSERT_EQ(frames[0].size(), 1u);
    EXPECT_EQ(frames[0][0].layer, uint32_t(SCENE_CWarning::kLayerFirst));
    EXPECT_EQ(frames[0][0].alpha, 255u);
    EXPECT_EQ(frames[300].size(), 1u);  // the second notice comes after frame 300
    // Frame 301: both, the second opaque in its layer, the first about 0.94 in its own.
    ASSERT_EQ(frames[301].size(), 2u);
    EXPECT_EQ(frames[301][0].layer, uint32_t(SCENE_CWarning::kLayerFirst));
    // 1 - 2/31 is about 0.935, which gives an alpha of about 238.5, so 238 and 239 both pass. One
    // more 31st each frame reaches 31/31 at frame 330, where the first notice is gone.
    EXPECT_NEAR(frames[301][0].alpha, 255.0 * (1.0 - 2.0 / 31.0), 1.0);
    EXPECT_EQ(frames[301][1].layer, uint32_t(SCENE_CWarning::kLayerSecond));
    EXPECT_EQ(frames[301][1].alpha, 255u);
    // From frame 330 only the second notice is visible.
    ASSERT_EQ(frames[330].size(), 1u);
    EXPECT_EQ(frames[330][0].layer, uint32_t(SCENE_CWarning::kLayerSecond));
    // The fade-out starts at frame 600 and the scene leaves Main once it has finished.
    EXPECT_EQ(frames.size(), size_t(SCENE_CWarning::kLimitJapanese + SCENE_CWarning::kFadeFrames + 1));
    // Frames 0 to 599 only show the notices, and frame 600 starts the fade. The scene leaves one
    // frame after the last fade step, which accounts for the extra 1 in the count above.
    EXPECT_EQ(scene.GetPhase(), SCENE_CBase::kPhaseExit);
}

TEST_F(CautionScreenTest, OtherLanguagesFadeOutAtThreeHundredAndNeverShowTheSecondNotice)
{
    SetLanguage(1);
    CautionUnderTest scene;
    const auto frames = RunMain(scene, 700);
    // Each sprite of each frame is checked, the fade-out included, so a single frame of the second
    // notice would fail.
    for (size_t f = 0; f < frames.size(); ++f)
        for (const Drawn& d : frames[f])
            EXPECT_EQ(d.layer, uint32_t(SCENE_CWarning::kLayerFirst)) << "frame " << f;
    EXPECT_EQ(frames.size(), size_t(SCENE_CWarning::kLimitOther + SCENE_CWarning::kFadeFrames + 1));
    EXPECT_EQ(scene.GetPhase(), SCENE_CBase::kPhaseExit);
}

TEST_F(CautionScreenTest, FadeOutStartsAtTheLimitFrame)
{
    SetLanguage(1);
    CautionUnderTest scene;
    // This runs frames 0 to 299, and the fade must still be idle. The call below adds just frame
    // 300 on the same scene, which starts it.
    RunMain(scene, SCENE_CWarning::kLimitOther);
    EXPECT_FALSE(FadeTaskTable::GetInstance()->GetFadeTask(0)->active);
    RunMain(scene, 1);
    EXPECT_TRUE(FadeTaskTable::GetInstance()->GetFadeTask(0)->active);
}

TEST_F(CautionScreenTest, MissingImagesChangeNothingButTheDrawing)
{
    SetLanguage(1);
    // Takes away the images SetUp registered, so the scene finds nothing to draw.
    GAME_CETCManager::GetInstance().Clear();
    CautionUnderTest scene;
    const auto frames = RunMain(scene, 700);
    for (const auto& drawn : frames)
        EXPECT_TRUE(drawn.empty());
    // The length is the same as with images, so the timing hangs on the frame count and not on the
    // drawing.
    EXPECT_EQ(frames.size(), size_t(SCENE_CWarning::kLimitOther + SCENE_CWarning::kFadeFrames + 1));
}

TEST_F(CautionScreenTest, ExitRequestsTheTitleAtTheMakersLogo)
{
    // Starts with no scene requested, so the id checked below can only come from Exit.
    GetGameState()->nextScene = GameState::kNoScene;
    GetTitleSequenceController().PresetTitleScreen();
    CautionUnderTest scene;
    scene.Exit();
    EXPECT_EQ(GetGameState()->nextScene, kSceneTitleLoop4);
    EXPECT_EQ(GetTitleSequenceController().GetState(), TitleSequenceController::kStateLogo);
    EXPECT_EQ(GetTitleSequenceController().GetFrame(), 0);
    // Exit also marks the task itself for removal, besides asking for the next scene.
    EXPECT_EQ(scene.state, QX_TaskNode::STATE_KILL);
}

TEST_F(CautionScreenTest, LanguageArchivesByLanguage)
{
    // The position in the list is the language number, so the order matters.
    const char* expected[] = {"jpn.pac", "eng.pac", "chi.pac", "kor.pac", "sim.pac",
                              "fre.pac", "ita.pac", "ger.pac", "spa.pac"};
    for (int32_t language = 0; language < 9; ++language)
        EXPECT_STREQ(Scene::Title::TitleLanguageSuffix(language), expected[language]) << language;
    // 9 is just past the last language and -1 just below the first; both fall back to English
    // instead of reading outside the table.
    EXPECT_STREQ(Scene::Title::TitleLanguageSuffix(9), "eng.pac");
    EXPECT_STREQ(Scene::Title::TitleLanguageSuffix(-1), "eng.pac");
    // Language 7 gives "ger.pac", which is added to the common path and name prefix.
    EXPECT_EQ(Scene::Title::TitleLanguageArchive(7), "ETC/title_simg_lang/title_simg_ger.pac");
}

TEST_F(CautionScreenTest, ArchiveWithoutImagesRegistersNothingQuietly)
{
    // An archive that yields no images gives 0, not an error the caller would have to handle.
    EXPECT_EQ(Scene::Title::RegisterTitleImages(SCENE_CWarning::kImageSlot, "none"), 0);
}

} // namespace
