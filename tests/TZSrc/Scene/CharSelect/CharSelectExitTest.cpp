// Where the member selection leads when it ends: the match once every panel decided, else
// back to where the players came from; a story match left unplayed is cleared for the
// story; a scene that is not built yet gives way to the main menu.
#include <gtest/gtest.h>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectWork.h"
#include "TZSrc/Scene/CharSelect/SCENE_CVantoCharSelect.h"
#include "TZSrc/Scene/SceneIds.h"

namespace {

using Scene = SCENE_CVantoCharSelect;

// The tests change process-wide state: a scene registration, the story record, the branch flag and
// the GameState singleton. The first three are saved before each test and put back after it, while
// GameState is simply initialized again on both sides, so no test depends on the order they run
// in.
class CharSelectExit : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetGameState()->Init();
        m_room = GetSceneRegistration(kSceneTestMyRoom);
        m_record = CPlaySceneQueue::GetInstance().GetStoryRecord();
        m_branch = GetStoryBranchFlag();
    }
    void TearDown() override
    {
        // Both halves of the registration go back, since the last test registers this scene with
        // other creators.
        RegisterScene(kSceneTestMyRoom, m_room.create, m_room.body);
        CPlaySceneQueue::GetInstance().SetStoryRecord(m_record);
        SetStoryBranchFlag(m_branch);
        GetGameState()->Init();
    }

private:
    SceneRegistration m_room;
    StoryResultRecord m_record;
    int32_t m_branch = 0;
};

TEST_F(CharSelectExit, TheNextSceneByHowTheFlowEndedAndHowThePlayersCame)
{
    struct Case {
        bool allDecided;
        int32_t matchKind;
        bool story;
        bool skipped;
        int32_t scene;
    };
    // The rows pin the precedence. Everyone decided wins over all else: row two also sets room,
    // story and skipped, yet expects the match. Next a room match returns to the room even in a
    // story (row six). The skipped flag only separates the last two rows, both story with kind 0.
    const Case cases[] = {
        {true, 0, false, false, kSceneMainGame},
        {true, TeamSelectWork::kSelectRoom, true, true, kSceneMainGame},
        {false, 0, false, false, kSceneVantoMainMenu},
        {false, TeamSelectWork::kSelectQuick, false, false, kSceneVantoMainMenu},
        {false, TeamSelectWork::kSelectRoom, false, false, kSceneTestMyRoom},
        {false, TeamSelectWork::kSelectRoom, true, false, kSceneTestMyRoom},
        {false, 0, true, false, kSceneAdvMenu},
        {false, 0, true, true, kSceneAdvBifurcate},
    };
    for (const Case& c : cases) {
        Scene::ExitInput input;
        input.allDecided = c.allDecided;
        input.matchKind = c.matchKind;
        input.story = c.story;
        input.storySkipped = c.skipped;
        EXPECT_EQ(Scene::ChooseNextScene(input), c.scene)
            << c.allDecided << " kind " << c.matchKind << " story " << c.story << c.skipped;
    }
}

TEST_F(CharSelectExit, AStoryMatchLeftUnplayedIsClearedForTheStory)
{
    GameState* game = GetGameState();
    // Members get ids from 1 up in team 0 and from 11 up in team 1, all with a third argument of
    // 3, the value optionByte() is checked against below. Only team 1's first member has the sixth
    // argument set.
    for (int32_t p = 0; p < 2; ++p)
        for (int32_t j = 0; j < GameState::kMemberSlots; ++j)
            game->GetTeamMember(p, j)->SetTeamRecord(10 * p + j + 1, j == 0, 3, p == 0, false, p == 1 && j == 0, 0);
    game->currentEvent = 2;
    // Both rows of storyWork get a nonzero value, so a clear that reached just one of them would
    // fail.
    game->storyWork[0][5] = 9;
    game->storyWork[1][799] = 9;
    game->resultTotals[0][1][4] = 9;
    CPlaySceneQueue::GetInstance().SetStoryRecord(StoryResultRecord{});
    SetStoryBranchFlag(0);

    // The unskipped call comes first, because the later call with true leaves the flag at 1.
    Scene::LeaveStoryMatch(false);
    EXPECT_EQ(game->currentEvent, 0);
    EXPECT_EQ(game->storyWork[0][5], 0);
    EXPECT_EQ(game->storyWork[1][799], 0);
    EXPECT_EQ(game->resultTotals[0][1][4], 0) << "the result counter tables too";
    EXPECT_EQ(CPlaySceneQueue::GetInstance().GetStoryRecord().returned, 1);
    EXPECT_EQ(GetStoryBranchFlag(), 0) << "not skipped";
    for (int32_t j = 0; j < GameState::kMemberSlots; ++j) {
        EXPECT_EQ(game->GetTeamMember(0, j)->optionByte(), 0) << "a chooser's member " << j;
        EXPECT_EQ(game->GetTeamMember(1, j)->optionByte(), 3) << "a team without a part keeps member " << j;
    }
    Scene::LeaveStoryMatch(true);
    EXPECT_EQ(GetStoryBranchFlag(), 1);
}

TEST_F(CharSelectExit, ASceneNotBuiltYetGivesWayToTheMainMenu)
{
    RegisterScene(kSceneTestMyRoom, nullptr);
    // Capturing must start before the call, whose message goes to stderr.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Scene::BuiltOrMainMenu(kSceneTestMyRoom), kSceneVantoMainMenu);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("scene 27 is not built yet"), std::string::npos);
    // This creator would return null, yet the scene counts as built: having a creator registered
    // is enough. The cast gives the lambda a QX_TaskNode pointer as its return type instead of
    // nullptr_t.
    RegisterScene(kSceneTestMyRoom, [] { return static_cast<QX_TaskNode*>(nullptr); });
    EXPECT_EQ(Scene::BuiltOrMainMenu(kSceneTestMyRoom), kSceneTestMyRoom);
}

} // namespace
