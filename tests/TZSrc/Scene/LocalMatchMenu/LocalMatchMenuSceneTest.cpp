// The local match menu's scene task: it waits in PrepareLoad while another scene's reads are
// still queued in the file request ring, and its Exit chooses the next scene by the page the
// menu left on (3 the main menu, 4 team select, anything else the main menu).
#include "TZSrc/Scene/SceneTestSupport.h"

#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"
#include "TZSrc/Scene/LocalMatchMenu/SCENE_CLocalMatchMenu.h"

namespace {

using namespace scene_test;

class LocalMatchMenuSceneTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        InstallLocalMatchMenuScene();
        m_slots = QX_CFileRequestManager::GetInstance().GetSlotCount();
    }
    void TearDown() override
    {
        QX_CFileRequestManager::GetInstance().ClearAll();
        QX_CFileRequestManager::GetInstance().Init(m_slots);
        GetLocalMatchMenuWork().page = LocalMatchMenuWork::kPageEvent;
        SceneFixture::TearDown();
    }
    SCENE_CBase* Add()
    {
        struct Factory : QX_TaskNodeFactory {
            QX_TaskNode* Create() override { return SCENE_CLocalMatchMenuFactory::Create(); }
        } factory;
        return static_cast<SCENE_CBase*>(tasks.AddTask(&factory, QX_TASKPRI_SCENE));
    }
    int32_t m_slots = 0;
};

TEST_F(LocalMatchMenuSceneTest, PrepareLoadWaitsUntilTheFileRingIsIdle)
{
    // The ring of the process, with a read of another scene's still queued (no reader serves it).
    QX_CFileRequestManager::GetInstance().Init(8);
    static uint8_t buffer[16];
    int32_t request = -1;
    ASSERT_EQ(RequestFileRead(buffer, "data/ETC/someone_else.pac", 0, 0, 0, &request), 1);
    ASSERT_GT(QX_CFileRequestManager::GetInstance().GetQueuedCount(), 0);
    SCENE_CBase* scene = Add();
    ASSERT_NE(scene, nullptr);
    for (int32_t frame = 0; frame < 6; ++frame)
        tasks.Run();
    EXPECT_EQ(scene->GetPhase(), SCENE_CBase::kPhasePrepareLoad);
    QX_CFileRequestManager::GetInstance().ClearAll();
    tasks.Run();
    EXPECT_EQ(scene->GetPhase(), SCENE_CBase::kPhaseLoad);
    EXPECT_EQ(GetGameState()->sceneId, 0) << "the scene id is written by Load";
    tasks.Run();
    EXPECT_EQ(GetGameState()->sceneId, kSceneLocalMatchMenu);
}

TEST_F(LocalMatchMenuSceneTest, ExitLeadsByTheMenusPage)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {LocalMatchMenuWork::kPageMainMenu, kSceneVantoMainMenu},
        {LocalMatchMenuWork::kPageTeamSelect, kSceneTeamSelect},
        {LocalMatchMenuWork::kPageCustom, kSceneVantoMainMenu},
    };
    for (const auto& [page, next] : cases) {
        GetGameState()->nextScene = GameState::kNoScene;
        GetLocalMatchMenuWork().page = page;
        SCENE_CBase* scene = Add();
        scene->SetPhase(SCENE_CBase::kPhaseExit);
        tasks.Run();
        EXPECT_EQ(GetGameState()->nextScene, next) << page;
        EXPECT_EQ(tasks.list.GetCount(), 0) << "removed at the end of the frame";
    }
}

} // namespace
