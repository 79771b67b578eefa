// The survival run's displays stepped by the event-item table: the overhead texts' ring and
// keep limit, the HP gauge's trail, the enemy cluster's flight, the bonus light's fade with
// the camera and the floor's quad.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TZSrc/Scene/MainGame/Event/EventItemSurvival.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// Each test makes an item by its type number in a fresh event table, drives it through its own
// methods and `events.Update()`, then reads the item's public fields. One Update counts as one
// frame, so the expected values depend on exactly how many have run. Items can end during an
// Update, so the loops that wait for an end look the item up in the table before they touch its
// pointer again. The camera is a stub whose x position a test sets directly.
class CameraAt : public game_MainCameraManager {
public:
    float GetCameraPosX() const override { return x; }
    float x = 0.0f;
};

class EventSurvivalTest : public ::testing::Test {
protected:
    void SetUp() override { events.SetManagers(nullptr, &camera); }
    void TearDown() override { events.Release(); }
    // Gives null both when the table creates nothing and when the created item is not a T, so the
    // callers' null checks also catch a wrong type number.
    template <typename T> T* Make(int32_t type, int32_t owner = 0)
    {
        const float at[3] = {};
        return dynamic_cast<T*>(events.CreateEventItem(type, owner, at, 0, 0));
    }
    // Searches the table's slots by type and owner instead of using an item pointer, so it can
    // still be asked after the item has ended.
    bool Exists(int32_t type, int32_t owner = 0) const
    {
        for (int32_t i = 0; i < game_EventManager::kSlots; ++i)
            if (const game_EventItemBase* item = events.GetSlot(i))
                if (item->GetTypeId() == type && item->GetOwner() == owner)
                    return true;
        return false;
    }

    // Declared before the table, which holds its address, so the camera is destroyed after it.
    CameraAt camera;
    game_EventManager events;
};

TEST_F(EventSurvivalTest, OverheadTextsKeepAtMostTheirLimit)
{
    auto* texts = Make<game_EventItemKivtanOverheadText>(16);
    ASSERT_NE(texts, nullptr);
    for (int32_t v = 1; v <= 6; ++v)
        texts->PushText(0, v);
    ASSERT_EQ(texts->Count(), 5) << "a sixth drops the oldest";
    EXPECT_EQ(texts->entries[texts->head].value, 2);
    // Lowering the limit below the number held does not trim the ring to 3: the next push drops
    // one and adds one, so five remain.
    texts->SetKeepLimit(3);
    texts->PushText(1, 7);
    EXPECT_EQ(texts->Count(), 5) << "one dropped for the new one";
    events.Release();
    texts = Make<game_EventItemKivtanOverheadText>(16);
    texts->SetKeepLimit(3);
    for (int32_t v = 1; v <= 4; ++v)
        texts->PushText(6, v);
    EXPECT_EQ(texts->Count(), 3) << "with limit 3 a fourth push drops the oldest";
    EXPECT_EQ(texts->entries[texts->head].value, 2);
    // The limit is clamped to 0..5, the upper end being the ring's capacity.
    texts->SetKeepLimit(-4);
    EXPECT_EQ(texts->keepLimit, 0);
    texts->SetKeepLimit(9);
    EXPECT_EQ(texts->keepLimit, 5);
}

TEST_F(EventSurvivalTest, OverheadTextsRiseFadeAndEndWithTheirRing)
{
    auto* texts = Make<game_EventItemKivtanOverheadText>(16);
    ASSERT_NE(texts, nullptr);
    texts->PushText(0, 10);   // rise, 60 frames
    texts->PushText(4, 5);    // bounce mirrored, 50 frames
    events.Update();
    // The ring starts at slot 0, so the two pushes sit in slots 0 and 1, and these references
    // follow them frame by frame.
    const auto& rise = texts->entries[0];
    const auto& bounce = texts->entries[1];
    EXPECT_FLOAT_EQ(rise.y, 1.0f + 0.1f + 0.5f) << "the older text stands half a unit higher";
    // The fade-in takes ten frames: 255 * 1 / 10 = 25.5, cut to 25.
    EXPECT_EQ(rise.alpha, 25);
    EXPECT_NEAR(bounce.x, -(0.4f + 0.05f / 5.0f), 1e-5f) << "mirrored";
    for (int32_t f = 2; f <= 30; ++f)
        events.Update();
    // By frame 30 the capped climb would allow 4.5, so the smaller target, 2.0 + 0.15 + 0.5 =
    // 2.65, is the one that counts.
    EXPECT_NEAR(rise.y, std::min(1.6f + 0.1f * 29.0f, 2.0f + 0.3f * 20.0f / 40.0f + 0.5f), 1e-4f)
        << "it rises by at most 0.1 a frame";
    EXPECT_NEAR(bounce.y, 0.2f, 1e-5f);
    for (int32_t f = 31; f <= 51; ++f)
        events.Update();
    ASSERT_EQ(texts->Count(), 1) << "the shorter bounce has gone on its own";
    EXPECT_EQ(texts->entries[texts->head].kind, 0) << "the rise goes on";
    // Carries on from the 51 updates already run; the bound of 200 stops the loop if the item
    // never ends.
    int32_t frames = 51;
    while (Exists(16) && frames < 200) {
        events.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 62) << "the ring empties after the rise's 60 frames and the item ends";
}

TEST_F(EventSurvivalTest, AnHpGaugeHitToNothingShrinksItsTrailThenEnds)
{
    auto* gauge = Make<game_EventItemKivtanHPGauge>(17);
    ASSERT_NE(gauge, nullptr);
    gauge->SetHP(800, 800);
    EXPECT_EQ(gauge->trail, 800.0f);
    // Health below zero is stored as 0, while the trail starts down from 800.
    gauge->SetHP(-50, 800);
    EXPECT_EQ(gauge->hp, 0.0f);
    std::vector<float> trail;
    while (trail.size() < 100) {
        events.Update();
        if (!Exists(17))
            break;
        trail.push_back(gauge->trail);
    }
    ASSERT_GE(trail.size(), 15u);
    EXPECT_EQ(trail[4], 800.0f) << "held for five frames";
    // A step is a tenth of the health lost: 800 / 10 = 80, so 800 becomes 720.
    EXPECT_FLOAT_EQ(trail[5], 720.0f);
    EXPECT_FLOAT_EQ(trail[14], 0.0f) << "ten steps to nothing";
    EXPECT_EQ(trail.size(), 15u) << "then it ends";
}

TEST_F(EventSurvivalTest, TheClusterSendsItsLastMembersFlyingUntilAllAreGone)
{
    auto* cluster = Make<game_EventItemKivtanEnemyCluster>(19);
    ASSERT_NE(cluster, nullptr);
    EXPECT_EQ(cluster->memberCount, 12);
    cluster->RemoveMembers(3);
    // Members leave from the end of the array: removing 3 of 12 sets 9, 10 and 11 flying and
    // leaves 0 to 8 in place.
    for (int32_t i = 0; i < 12; ++i)
        EXPECT_EQ(cluster->members[i].flying, i >= 9 ? 1 : 0) << i;
    EXPECT_GE(cluster->members[11].velocity[0], 0.15f);
    EXPECT_LE(cluster->members[11].velocity[0], 0.195f);
    // Asking for more than the nine left takes them all and stops the count at 0.
    cluster->RemoveMembers(20);
    EXPECT_EQ(cluster->memberCount, 0);
    for (const auto& m : cluster->members)
        EXPECT_EQ(m.flying, 1);
    int32_t frames = 0;
    while (Exists(19) && frames < 500) {
        events.Update();
        ++frames;
        // The pointer is read only while the item is still in the table.
        if (frames == 22 && Exists(19)) {
            EXPECT_EQ(cluster->members[0].alpha, 255);
        }
        if (frames == 23 && Exists(19)) {
            EXPECT_EQ(cluster->members[0].alpha, 0) << "blinking from its 20th flight frame";
        }
    }
    EXPECT_LT(frames, 500) << "the last member gone, the swarm ends";
}

TEST_F(EventSurvivalTest, TheLightFadesInAsTheCameraPassesTheBonusArea)
{
    auto* light = Make<game_EventItemKivtanLight>(18);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetLayer(), 15);
    struct Case {
        float cameraX;
        uint32_t alpha;
    };
    // Alpha climbs from 0 to 255 between x 260 and 265 and is held at either end; halfway, 127.5
    // is cut to 127.
    for (const Case& c : {Case{250.0f, 0u}, Case{260.0f, 0u}, Case{262.5f, 127u}, Case{265.0f, 255u}, Case{300.0f, 255u}}) {
        camera.x = c.cameraX;
        events.Update();
        EXPECT_EQ(light->GetColor() >> 24, c.alpha) << c.cameraX;
    }
    EXPECT_EQ(light->scroll, -640.0f) << "every 15 frames";
    // The five camera cases were five updates, so eleven more make sixteen.
    for (int32_t i = 0; i < 11; ++i)
        events.Update();
    EXPECT_EQ(light->scroll, -1280.0f) << "the 16th frame";
}

TEST_F(EventSurvivalTest, TheFloorQuadLeansBackAndRepeatsAlongItsLongerSide)
{
    auto* floor = Make<game_EventItemKivtanFloor>(15);
    ASSERT_NE(floor, nullptr);
    floor->SetDrawScale(2.0f, 1.0f);
    floor->BuildQuad();
    EXPECT_FLOAT_EQ(floor->uvs[3][0], 2.0f);
    EXPECT_FLOAT_EQ(floor->uvs[3][1], -1.0f);
    const float c = std::cos(-2.0420353f), s = std::sin(-2.0420353f);
    // This corner is (-2, -1, 0) turned about the x axis; the cosine and sine are both negative
    // here, so its y and z come out positive, about 0.454 and 0.891.
    EXPECT_FLOAT_EQ(floor->corners[0][0], -2.0f);
    EXPECT_FLOAT_EQ(floor->corners[0][1], -c);
    EXPECT_FLOAT_EQ(floor->corners[0][2], -s);
    floor->SetDrawScale(1.0f, 4.0f);
    floor->BuildQuad();
    EXPECT_FLOAT_EQ(floor->uvs[3][0], 1.0f);
    EXPECT_FLOAT_EQ(floor->uvs[3][1], -4.0f);
    for (int32_t i = 0; i < 5; ++i)
        events.Update();
    EXPECT_TRUE(Exists(15)) << "the floor stays until its owner deletes it";
}

} // namespace
