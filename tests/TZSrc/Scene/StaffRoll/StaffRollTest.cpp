// The staff roll: its record stepped against fake pads and objects (speed, latch, the
// script's switch-off, the gallery's cancel, a roll without its main object), its body's
// older numbering of the common commands, and what follows a roll in each mode.
#include <gtest/gtest.h>

#include <set>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/StaffRoll/SCENE_CStaffRoll.h"
#include "TZSrc/Scene/StaffRoll/StaffRollWork.h"
#include "TZSrc/Scene/StaffRoll/StaffRoll_CBase.h"

namespace {

// Keeps pads and objects in plain sets that a test fills and empties. An input stays on until the
// test takes it out, so a single press means setting it for one Update and then clearing it.
class FakeRollServices : public IStaffRollServices {
public:
    std::set<int32_t> skip, holding;
    bool cancel = false;
    bool hasMain = true;
    std::set<int32_t> alive;
    int32_t deletes = 0;
    bool IsSkipPressed(int32_t player) override { return skip.count(player) != 0; }
    bool IsPlayerHolding(int32_t player) override { return holding.count(player) != 0; }
    bool IsCancelPressed() override { return cancel; }
    int32_t CreateObject(const char*) override
    {
        // -1 stands for an object that could not be made; otherwise the id is 7 each time, so one
        // roll has at most one live object here.
        if (!hasMain)
            return -1;
        alive.insert(7);
        return 7;
    }
    bool IsObjectAlive(int32_t id) override { return alive.count(id) != 0; }
    void DeleteObject(int32_t id) override
    {
        ++deletes;
        alive.erase(id);
    }
};

class StaffRollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The roll's services are a global pointer, so TearDown must take it back before the fake
        // is destroyed. The record under test is the fixture's own, not the shared one from
        // GetStaffRollWork.
        SetStaffRollServices(&fake);
        work = StaffRollWork{};
    }
    void TearDown() override { SetStaffRollServices(nullptr); }

    FakeRollServices fake;
    StaffRollWork work;
};

TEST_F(StaffRollTest, AHeldButtonSpeedsTheRollOnlyWhileHeldAndTheStartKeyLatchesIt)
{
    work.Start();
    // Update takes the game mode and answers 1 in the frame the roll ends, 0 while it goes on.
    EXPECT_EQ(work.Update(0), 0);
    EXPECT_EQ(work.speed, 1);
    // Holding and skipping are asked per player; players 2 and 3 are used so that a check of the
    // first pad alone would fail.
    fake.holding = {2};
    work.Update(0);
    EXPECT_EQ(work.speed, StaffRollWork::kFastSpeed);
    fake.holding.clear();
    work.Update(0);
    EXPECT_EQ(work.speed, 1) << "released";
    fake.skip = {3};
    work.Update(0);
    fake.skip.clear();
    // The key is already up in this update, so the fast speed can only come from the latch set in
    // the one before.
    work.Update(0);
    EXPECT_EQ(work.speed, StaffRollWork::kFastSpeed) << "one press of the start key holds for the rest of the roll";
    // A new roll starts slow again.
    work.Start();
    work.Update(0);
    EXPECT_EQ(work.speed, 1);
}

TEST_F(StaffRollTest, TheScriptsSwitchOffKeepsTheSpeedAtOneWhateverIsHeld)
{
    work.Start();
    // The switch-off has to win over both sources of speed, so a held button and the start key are
    // on in the same update.
    work.speedUpDisabled = 1;   // command 10269
    fake.holding = {0, 1};
    fake.skip = {0};
    work.Update(0);
    EXPECT_EQ(work.speed, 1);
}

TEST_F(StaffRollTest, TheRollEndsWithTheEndRequestTheMainObjectsEndOrTheGallerysCancel)
{
    struct Case {
        const char* what;
        int32_t mode;
        bool request, mainEnds, cancel;
        int32_t ended;
    } cases[] = {
        {"nothing", 9, false, false, false, 0},
        {"command 10268", 0, true, false, false, 1},
        {"the script deleted its main object", 4, false, true, false, 1},
        {"cancel from the gallery", 9, false, false, true, 1},
        {"cancel outside the gallery is no input of the roll", 4, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigning a fresh fake clears the inputs and objects left by the previous case. The
        // object keeps its address, so the installed services pointer stays good.
        fake = FakeRollServices{};
        work.Start();
        work.endRequested = c.request ? 1 : 0;
        // Start has just created the object, so emptying the set plays the part of a script that
        // deleted it.
        if (c.mainEnds)
            fake.alive.clear();
        fake.cancel = c.cancel;
        EXPECT_EQ(work.Update(c.mode), c.ended);
        EXPECT_EQ(fake.IsObjectAlive(work.mainObject), c.ended == 0) << "an ended roll deletes its main object";
    }
}

TEST_F(StaffRollTest, WithoutItsMainObjectTheRollEndsOnItsFirstFrame)
{
    fake.hasMain = false;
    // The failed creation leaves -1 as the main object. The fake does not count that id as alive,
    // so the first Update ends the roll the same way as a deleted object does.
    work.Start();
    EXPECT_EQ(work.mainObject, -1);
    EXPECT_EQ(work.Update(0), 1);
}

// Mode 4 has the same music and effects for both variants, while mode 9 switches on the variant.
// The next scene depends on the mode alone, and -1 means that the roll names none.
TEST(StaffRollScene, MusicEffectsAndTheNextSceneFollowTheModeAndTheVariant)
{
    struct Case {
        int32_t mode, variant;
        const char* music;
        const char* effects;
        int32_t next;
    } cases[] = {
        {4, 0, "9001_staffroll.pac", "eff3d_e3", -1},
        {4, 1, "9001_staffroll.pac", "eff3d_e3", -1},
        {9, 1, "9001_staffroll.pac", "eff3d_e3", kSceneGallery},
        {9, 0, "ABCD.pac", "eff3d_e2", kSceneGallery},
        {0, 0, "ABCD.pac", "eff3d_e2", kSceneTitleLoop5},
        {1, 0, "ABCD.pac", "eff3d_e2", kSceneTitleLoop5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " variant " << c.variant);
        EXPECT_STREQ(SCENE_CStaffRoll::MusicOf(c.mode, c.variant), c.music);
        EXPECT_STREQ(SCENE_CStaffRoll::EffectsOf(c.mode, c.variant), c.effects);
        EXPECT_EQ(SCENE_CStaffRoll::NextSceneOf(c.mode), c.next);
    }
    // Only language 0 has the Japanese folder; 1 and 5 both get the English one.
    EXPECT_STREQ(SCENE_CStaffRoll::TextFolderOf(0), "jpn");
    EXPECT_STREQ(SCENE_CStaffRoll::TextFolderOf(1), "eng");
    EXPECT_STREQ(SCENE_CStaffRoll::TextFolderOf(5), "eng");
}

TEST(StaffRollBody, TheOlderNumberingReachesTheCommonCommandsAndTheClassCommandsByOpcode)
{
    StaffRoll_CBase& body = GetStaffRollBody();
    const int32_t none[7] = {};
    StaffRollWork& work = GetStaffRollWork();
    // The class commands write to the shared record, so it is copied here and put back at the end.
    // The checks in between are EXPECT, which do not leave the test early, so the restore is
    // reached even when one fails.
    const StaffRollWork saved = work;
    body.current = nullptr;
    // The class commands answer 1 (with no current object they change nothing); the
    // opcodes just past them and the gaps of the older list answer 0.
    for (int32_t opcode = 10263; opcode <= 10275; ++opcode)
        EXPECT_EQ(body.ExecCommand(opcode, none), 1) << opcode;
    for (int32_t opcode : {10262, 10276, 263, 292})
        EXPECT_EQ(body.ExecCommand(opcode, none), 0) << opcode;
    // Opcode 64 of the older list is common command 67 (the velocity), 200 is 206.
    EXPECT_EQ(GAME_CETCObjectBase::CommonCommandOf(GAME_CETCObjectBase::kFirstOlder, 64), 67);
    EXPECT_EQ(GAME_CETCObjectBase::CommonCommandOf(GAME_CETCObjectBase::kFirstOlder, 200), 206);
    work = saved;
}

// Choices 10 and 20 pick their own tables and the others tested share the second one. Choices 0
// and 7 have no colour of their own and come out white.
TEST(StaffRollBody, ColoursAndTablesOfTheTableChoices)
{
    struct Case {
        int32_t choice, table;
        uint32_t colour;
    } cases[] = {
        {10, StaffRollWork::kStaffRoll1, 0xFFFFFFFFu}, {20, StaffRollWork::kStaffRoll3, 0xFFFF7F00u},
        {1, StaffRollWork::kStaffRoll2, 0xFFC0C0C0u},  {2, StaffRollWork::kStaffRoll2, 0xFFA6CAF0u},
        {3, StaffRollWork::kStaffRoll2, 0xFFFFFF00u},  {4, StaffRollWork::kStaffRoll2, 0xFFAF60FFu},
        {5, StaffRollWork::kStaffRoll2, 0xFFFF0000u},  {0, StaffRollWork::kStaffRoll2, 0xFFFFFFFFu},
        {7, StaffRollWork::kStaffRoll2, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StaffRoll_CBase::TableOfChoice(c.choice), c.table) << c.choice;
        EXPECT_EQ(StaffRoll_CBase::ColourOfChoice(c.choice), c.colour) << c.choice;
    }
}

// Kind-2 lines drop their second text unless the roll is in Japanese; each line is built
// once. No table is loaded here, so no text entry is made either way.
TEST(StaffRollBody, InEnglishTheLinesDropTheirSecondTexts)
{
    SystemData& data = *CSaveDataManager::GetInstance()->GetSystemData();
    // The language lives in the shared system data, so the old value is kept and written back
    // after the loop.
    const int32_t language = GetRecordWord(data, SaveOption::kLanguage);
    StaffRoll_CBase& body = GetStaffRollBody();
    struct Case {
        int32_t language, second;
    } cases[] = {{0, 5}, {1, -1}, {5, -1}};
    for (const Case& c : cases) {
        SetRecordWord(data, SaveOption::kLanguage, c.language);
        GAME_CETCObjParam line;
        line.Reset();
        line.stateWord = StaffRoll_CBase::kKindLine;
        line.paramWords[0] = -1;
        // The first text is absent (-1) and the second is 5, so a change of this word shows
        // whether the line dropped it.
        line.paramWords[1] = 5;
        body.current = &line;
        body.UpdateState();
        EXPECT_EQ(line.paramWords[1], c.second) << "language " << c.language;
        EXPECT_EQ(line.textCount, 0);
        // Built once: a second pass leaves the words alone.
        line.paramWords[1] = 5;
        // The word was set back to 5, so in languages 1 and 5 a second build would turn it into -1
        // again. It stays 5 because the line is built already.
        body.UpdateState();
        EXPECT_EQ(line.paramWords[1], 5);
        // The body points at a local object, so the pointer is cleared before the line goes out of
        // scope.
        body.current = nullptr;
    }
    SetRecordWord(data, SaveOption::kLanguage, language);
}

} // namespace

// A roll the story started hands control back to the story engine: it reloads and
// resumes. Without a story engine there is nothing to hand back to.
class ExitingStaffRoll : public SCENE_CStaffRoll {
public:
    using SCENE_CStaffRoll::Exit;
};

TEST(StaffRollScene, AStoryRollAsksTheStoryEngineToReload)
{
    GameState* game = GetGameState();
    const int32_t mode = game->matchMode;
    const int32_t next = game->nextScene;
    game->matchMode = StaffRollWork::kModeStory;
    {
        // No story engine exists yet, so this Exit only has to return. The test needs earlier
        // tests to have destroyed any engine they made.
        ExitingStaffRoll scene;
        scene.Exit();
    }
    advlib::CreateAdvEngine();
    advlib::CAdvEngine* engine = advlib::GetAdvEngine();
    // Starts from a state other than the expected one, so the load request and the pending state
    // of -1 must both come from Exit.
    engine->SetState(advlib::CAdvEngine::kStateEnded, 3);
    {
        ExitingStaffRoll scene;
        scene.Exit();
    }
    EXPECT_EQ(engine->GetState(), advlib::CAdvEngine::kStateLoadRequested);
    EXPECT_EQ(engine->GetPendingState(), -1);
    // Removed again so that later tests start without a story engine.
    advlib::DestroyAdvEngine();
    game->matchMode = mode;
    game->nextScene = next;
}
