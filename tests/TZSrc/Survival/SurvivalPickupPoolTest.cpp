// The survival run's pick-up pool on a world of its own: the launch, the fall, the landing on
// a lane, the magnet, the end of the section, and what each code gives when collected.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalIngameMaster.h"
#include "TZSrc/Survival/SurvivalPickupPool.h"

namespace {

// The match as the pick-ups see it, with a log of what a collection gave.
class FakeWorld final : public SurvivalPickupWorld {
public:
    bool IsPlayHeld() const override { return held; }
    bool IsPlayPhase() const override { return play; }
    // Reports success in every test, so a case moves the player by writing `player` and can't play
    // out a missing one.
    bool GetPlayerPosition(float out[3]) const override
    {
        for (int32_t i = 0; i < 3; ++i)
            out[i] = player[i];
        return true;
    }
    // Searches the list from the front, so the first entry with this number wins. On a miss it
    // returns false and leaves `value` as it was.
    bool GetTechnique(int32_t k, int32_t* value) const override
    {
        for (const auto& [technique, v] : techniques)
            if (technique == k) {
                *value = v;
                return true;
            }
        return false;
    }
    float GetCameraX() const override { return cameraX; }
    float GetSectionLength() const override { return length; }
    // A different value for each index, so the amount in the log also tells which word was read.
    int32_t GetWord(int32_t n) const override { return 100 + n; }
    void AddExperience(int32_t amount) override { Log("exp " + std::to_string(amount)); }
    void PushOverheadText(int32_t kind, int32_t value) override
    {
        Log("text " + std::to_string(kind) + " " + std::to_string(value));
    }
    void FlashExpGauge() override { Log("flash"); }
    void PushTimeBonus(int32_t frames) override { Log("bonus " + std::to_string(frames)); }
    void PlaySound(int32_t number) override { Log("sound " + std::to_string(number)); }
    void ObtainEquipment(int32_t id) override { Log("equipment " + std::to_string(id)); }
    void AddTime(int32_t frames) override { Log("time " + std::to_string(frames)); }

    // Each entry ends in "; ", the last one too, so an expected text needs that ending. Comparing
    // the whole string checks the order of the calls as well as their values.
    void Log(const std::string& line) { log += line + "; "; }

    bool held = false;
    bool play = true;
    float player[3] = {0.0f, 0.0f, 0.0f};
    std::vector<std::pair<int32_t, int32_t>> techniques;
    float cameraX = 0.0f;
    float length = 250.0f;
    std::string log;
};

// A pool on the fake world, streams 0 and 1 seeded; the previous generators come back
// afterwards.
class PickupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The count has to be read before Init changes it, because TearDown passes it back to
        // Init.
        streams_ = QX_CRandom::GetInstance()->GetStreamCount();
        QX_CRandom::GetInstance()->Init(2);
        // Fixed seeds make the random launches the same on each run, so the range checks can't
        // fail now and then.
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 5);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 6);
        pool_.SetWorld(&world_);
    }
    void TearDown() override
    {
        QX_CRandom::GetInstance()->Init(streams_);
        QX_CRandom::GetInstance()->ResetCounters();
    }

    // A landed item of the code at x on lane 1.
    SurvivalPickupItem* Landed(int32_t code, float x)
    {
        // OnGround is called directly, which skips the fall. The returned item isn't checked for
        // null, so a test must leave a free slot in the pool.
        const float at[3] = {x, 0.5f, 0.63f};
        SurvivalPickupItem* item = pool_.SpawnItem(code, at, 0.0f);
        item->OnGround();
        return item;
    }

    int32_t streams_ = 0;
    FakeWorld world_;
    SurvivalPickupPool pool_;
};

TEST_F(PickupTest, TheOuterLanesOnlyDriftInwardsAndTheForwardSpeedAddsTheSpawners)
{
    struct Case {
        float z;
        float lowest, highest;
    };
    const float side = 0.048076924f;
    // An item on an outer lane may drift towards the middle or not at all: from z 1.88 the drift
    // is -side or 0, from -1.88 it is 0 or side. An inner lane allows all three values.
    for (const Case c : {Case{1.88f, -side, 0.0f}, Case{-1.88f, 0.0f, side}, Case{0.63f, -side, side}}) {
        bool low = false, high = false;
        for (int32_t i = 0; i < 200; ++i) {
            // Without the reset, the 200 spawns of one case would fill the pool, and SpawnItem
            // would return null partway through.
            pool_.ResetAll();
            const float at[3] = {10.0f, 1.0f, c.z};
            const SurvivalPickupItem* item = pool_.SpawnItem(kDropExpS, at, 0.25f);
            ASSERT_NE(item, nullptr);
            const float vz = item->GetVelocity()[2];
            EXPECT_TRUE(vz == -side || vz == 0.0f || vz == side) << vz;
            EXPECT_GE(vz, c.lowest) << "z " << c.z;
            EXPECT_LE(vz, c.highest) << "z " << c.z;
            low = low || vz == c.lowest;
            high = high || vz == c.highest;
            // The launch adds between -0.05 and 0.1 to the spawner's speed, so 0.25 gives 0.20 to
            // 0.35. The 1e-6 leaves room for float rounding.
            EXPECT_GE(item->GetVelocity()[0], 0.25f - 0.05f - 1e-6f);
            EXPECT_LE(item->GetVelocity()[0], 0.25f + 0.1f + 1e-6f);
            EXPECT_FLOAT_EQ(item->GetVelocity()[1], 0.1f);
        }
        EXPECT_TRUE(low && high) << "both ends are drawn, z " << c.z;
    }
}

TEST_F(PickupTest, AFallingItemsVerticalSpeedFollowsItsGrowingPull)
{
    // Height 50 leaves room for the fall: 40 steps rise 4 in total and drop about 9.4, ending near
    // 44.6.
    const float at[3] = {10.0f, 50.0f, 0.63f};
    const SurvivalPickupItem* item = pool_.SpawnItem(kDropExpM, at, 0.0f);
    for (int32_t k = 1; k <= 40; ++k) {
        pool_.Update();
        // The pull grows by the same amount each frame, so after k steps it has been taken off
        // k(k+1)/2 times. Step 15 takes 120 of them, 0.098, and the speed is still about 0.002
        // upwards. Step 16 takes 136, 0.111, and the speed turns negative, which is when the
        // ground test starts to be asked for.
        EXPECT_NEAR(item->GetVelocity()[1], 0.1f - 0.0008166667f * static_cast<float>(k * (k + 1) / 2), 1e-5f) << k;
        EXPECT_EQ(item->NeedsGroundTest(), item->GetVelocity()[1] < 0.0f) << k;
    }
    EXPECT_EQ(item->GetFrame(), 40);
    // The position moves by the speed already updated in the same step, not by the one from the
    // step before.
    EXPECT_FLOAT_EQ(item->GetPrevPosition()[1] + item->GetVelocity()[1], item->GetPosition()[1]);
}

TEST_F(PickupTest, ALandingSnapsToTheNearestLaneTheFirstOnATie)
{
    // Z 0 lies equally far from 0.63 and -0.63 and takes 0.63. The middle between 0.63 and 1.88 is
    // 1.255, so 1.2 goes down to 0.63 and 1.5 up to 1.88, while on the other side -1.3 has passed
    // it and goes to -1.88. A z beyond the outer lanes, such as -3, takes the outer one.
    const std::pair<float, float> cases[] = {{0.0f, 0.63f},   {1.5f, 1.88f}, {1.2f, 0.63f}, {-1.0f, -0.63f},
                                             {-3.0f, -1.88f}, {2.5f, 1.88f}, {-1.3f, -1.88f}};
    for (const auto& [z, lane] : cases) {
        const float at[3] = {5.0f, 2.0f, z};
        SurvivalPickupItem* item = pool_.SpawnItem(kDropClockS, at, 0.0f);
        // Written again after the spawn, so the landing starts from exactly this z whatever the
        // launch did with it.
        item->GetPosition()[2] = z;
        item->OnGround();
        EXPECT_EQ(item->GetPosition()[2], lane) << "z " << z;
        EXPECT_EQ(item->GetPosition()[1], 0.0f);
        EXPECT_TRUE(item->IsLanded());
        EXPECT_FALSE(item->NeedsGroundTest());
    }
    // A wall stops the sideways and forward speed, not the fall.
    const float at[3] = {5.0f, 2.0f, 0.0f};
    SurvivalPickupItem* item = pool_.SpawnItem(kDropExpS, at, 0.3f);
    const float point[3] = {6.0f, 1.5f, 0.2f};
    // The item also takes over the x of the contact point, 6 in place of 5.
    item->OnWall(point);
    EXPECT_EQ(item->GetVelocity()[0], 0.0f);
    EXPECT_EQ(item->GetVelocity()[2], 0.0f);
    EXPECT_FLOAT_EQ(item->GetVelocity()[1], 0.1f);
    EXPECT_EQ(item->GetPosition()[0], 6.0f);
}

TEST_F(PickupTest, TheMagnetAttractsWithinItsReachThenPullsFasterEachFrame)
{
    // The magnet depends on technique 20; with the value 2000 an item 2.9 away is caught and one
    // 3.01 away is not.
    world_.techniques = {{20, 2000}};
    world_.player[0] = 12.9f;
    SurvivalPickupItem* near = Landed(kDropExpS, 10.0f);
    // With the player on the items' lane the distance is along x alone: 12.9 - 10 = 2.9 for the
    // first and 12.9 - 9.89 = 3.01 for the second.
    world_.player[2] = 0.63f;
    SurvivalPickupItem* far = Landed(kDropExpS, 9.9f - 0.01f);
    pool_.Update();
    EXPECT_TRUE(near->IsAttracted()) << "2.9 is within 3";
    EXPECT_FLOAT_EQ(near->GetPosition()[0], 10.0f) << "no move in the step that attracts";
    EXPECT_FALSE(far->IsAttracted());
    // The pull moves an item by 0.01 times its step count and then raises the count. The first
    // pulling frame therefore moves nothing, and after four frames the count is 4.
    const float moves[] = {0.0f, 0.01f, 0.02f, 0.03f};
    for (float m : moves) {
        const float before = near->GetPosition()[0];
        pool_.Update();
        EXPECT_NEAR(near->GetPosition()[0] - before, m, 1e-5f);
    }
    EXPECT_EQ(near->GetPullStep(), 4);
    // Without the technique nothing is attracted; outside play a landed item stays.
    world_.techniques.clear();
    // At x 12 it is 0.9 from the player, well within the earlier reach, so distance can't be the
    // reason it stays.
    SurvivalPickupItem* plain = Landed(kDropExpS, 12.0f);
    pool_.Update();
    EXPECT_FALSE(plain->IsAttracted());
    world_.play = false;
    const float stopped = near->GetPosition()[0];
    pool_.Update();
    EXPECT_EQ(near->GetPosition()[0], stopped) << "the pull ends with play";
}

TEST_F(PickupTest, NothingStepsWhilePlayIsHeld)
{
    const float at[3] = {10.0f, 3.0f, 0.63f};
    // The slowest launch from 0.2 still has a forward speed of 0.15, so x is sure to grow once
    // play goes on.
    SurvivalPickupItem* item = pool_.SpawnItem(kDropEquipment, at, 0.2f);
    world_.held = true;
    for (int32_t i = 0; i < 5; ++i)
        pool_.Update();
    EXPECT_EQ(item->GetFrame(), 0);
    EXPECT_EQ(item->GetPosition()[0], 10.0f);
    world_.held = false;
    pool_.Update();
    EXPECT_EQ(item->GetFrame(), 1);
    EXPECT_GT(item->GetPosition()[0], 10.0f);
}

TEST_F(PickupTest, AnItemStopsPastTheSectionsEndAndLeavesBehindTheCamera)
{
    struct Case {
        float length;
        float x;
    };
    // Items stop at the section length plus 9.4. From 258 the slowest launch, 0.95 a frame, would
    // be at 267.5 after ten steps, yet the item is held at 259.4. The second length shows that the
    // line moves with the section.
    for (const Case c : {Case{250.0f, 258.0f}, Case{500.0f, 508.5f}}) {
        world_.length = c.length;
        const float at[3] = {c.x, 30.0f, 0.63f};
        SurvivalPickupItem* item = pool_.SpawnItem(kDropExpS, at, 1.0f);
        for (int32_t i = 0; i < 10; ++i)
            pool_.Update();
        EXPECT_TRUE(item->IsActive());
        EXPECT_FLOAT_EQ(item->GetPosition()[0], c.length + 9.4f);
        pool_.ResetAll();
    }
    world_.length = 250.0f;
    world_.cameraX = 100.0f;
    const float behind[3] = {84.9f, 30.0f, 0.63f};
    // A speed of -0.1 becomes -0.15 to 0 after the launch, so the item can't move forward and
    // stays at least 15.1 behind the camera.
    SurvivalPickupItem* item = pool_.SpawnItem(kDropExpS, behind, -0.1f);
    pool_.Update();
    EXPECT_FALSE(item->IsActive());
    // An item already beyond the line is not put back on it: it leaves.
    const float beyond[3] = {300.0f, 1.0f, 0.63f};
    item = pool_.SpawnItem(kDropExpS, beyond, 0.0f);
    pool_.Update();
    EXPECT_FALSE(item->IsActive());
}

TEST_F(PickupTest, EachCodeGivesItsOwnWhenCollected)
{
    struct Case {
        int32_t code;
        std::vector<std::pair<int32_t, int32_t>> techniques;
        const char* log;
    };
    // The fake's word n is 100 + n: "exp_s" (20) is 120, "clock_s" (24) 124.
    static_assert(kMasterExpS == 20 && kMasterClockS == 24);
    // The log fixes the order of the calls too: experience is added before its text, gauge flash
    // and sound, and a clock's time before its sound and bonus. Code 11 lies past the last clock
    // and gives nothing, but its item is still freed.
    const Case cases[] = {
        {kDropExpS, {}, "exp 120; text 0 120; flash; sound 161; "},
        {kDropExpXl, {}, "exp 123; text 0 123; flash; sound 161; "},
        {kDropEquipment, {}, "equipment 77; text 3 77; sound 160; "},
        {kDropEquipment + 3, {}, "equipment 77; text 3 77; sound 160; "},
        {kDropClockS, {}, "time 124; sound 161; bonus 124; "},
        {kDropClockL, {{23, 50}}, "time 189; sound 161; bonus 189; "},  // 126 + 63
        {kDropClockM, {{23, 1}}, "time 126; sound 161; bonus 126; "},    // 125 + 1.25 truncated
        {11, {}, ""},
    };
    for (const Case& c : cases) {
        world_.log.clear();
        world_.techniques = c.techniques;
        SurvivalPickupItem* item = Landed(c.code, 5.0f);
        // Set for each code, though just the equipment cases are expected to log 77.
        item->SetEquipmentId(77);
        item->Collect(pool_);
        EXPECT_FALSE(item->IsActive());
        EXPECT_EQ(world_.log, c.log) << "code " << c.code;
        // Without this step the second experience item would count as collected in the same frame
        // as the first, and its "sound 161" would be absent from the log.
        pool_.Update();  // the frame's sound mark is cleared
    }
}

TEST_F(PickupTest, TenExperiencePickUpsInOneFramePlayOneSound)
{
    std::vector<SurvivalPickupItem*> items;
    for (int32_t i = 0; i < 10; ++i)
        items.push_back(Landed(kDropExpM, 5.0f + static_cast<float>(i)));
    for (SurvivalPickupItem* item : items)
        item->Collect(pool_);
    size_t sounds = 0;
    // Counts the matches by searching again from one character past the last hit.
    for (size_t at = world_.log.find("sound 161"); at != std::string::npos; at = world_.log.find("sound 161", at + 1))
        ++sounds;
    EXPECT_EQ(sounds, 1u);
    EXPECT_TRUE(pool_.IsExpSoundMarked());
    pool_.Update();
    EXPECT_FALSE(pool_.IsExpSoundMarked());
    Landed(kDropExpM, 5.0f)->Collect(pool_);
    // The last and the first match differ only if the log holds two sounds.
    EXPECT_NE(world_.log.rfind("sound 161"), world_.log.find("sound 161")) << "the next frame sounds again";
}

TEST_F(PickupTest, TheHundredTwentyNinthDropIsLostAndAResetFreesEveryItem)
{
    const float at[3] = {5.0f, 1.0f, 0.63f};
    // Comparing pointers shows that a spawn takes the lowest free index, and the loop leaves no
    // slot free for the two spawns after it.
    for (int32_t i = 0; i < SurvivalPickupPool::kCount; ++i)
        ASSERT_EQ(pool_.SpawnItem(kDropExpS, at, 0.0f), pool_.GetItem(i)) << "the first free in index order";
    EXPECT_EQ(pool_.SpawnItem(kDropExpS, at, 0.0f), nullptr);
    EXPECT_EQ(pool_.Spawn(kDropExpS, at, nullptr), nullptr);
    EXPECT_EQ(pool_.CountActive(), SurvivalPickupPool::kCount);
    EXPECT_EQ(pool_.GetItem(-1), nullptr);
    EXPECT_EQ(pool_.GetItem(SurvivalPickupPool::kCount), nullptr);
    pool_.ResetAll();
    EXPECT_EQ(pool_.CountActive(), 0);
    const SurvivalPickupItem* item = pool_.GetItem(0);
    EXPECT_EQ(item->GetTexture()[0], -1);
    EXPECT_EQ(item->GetSecondHandle()[0], -1);
    EXPECT_FLOAT_EQ(item->GetSize()[0], 1.0f);
    EXPECT_FLOAT_EQ(item->GetSize()[1], 0.5f);
    EXPECT_FLOAT_EQ(item->GetSize()[2], 0.75f);
    float draw[3];
    item->GetDrawPosition(draw);
    EXPECT_FLOAT_EQ(draw[2], -0.315f);
    // The enemies' throw vector: its x is the spawner's speed.
    const float vector[3] = {0.5f, 9.0f, 9.0f};
    const SurvivalDrop* thrown = pool_.Spawn(kDropExpS, at, vector);
    ASSERT_NE(thrown, nullptr);
    // The reset freed all slots, so the thrown item is in slot 0 again. With the launch's -0.05 to
    // 0.1 its speed lies between 0.45 and 0.6.
    EXPECT_GE(pool_.GetItem(0)->GetVelocity()[0], 0.45f - 1e-6f);
    EXPECT_LE(pool_.GetItem(0)->GetVelocity()[0], 0.6f + 1e-6f);
}

}  // namespace
