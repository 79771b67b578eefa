// The player rings under the real match characters of the character rig: the ring layer by
// how many runners stand nearer the camera, the frozen ring of a dodgeball player without
// the ball and the animated ball-keep ring of the one who holds it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/Event/EventItemShadows.h"
#include "TZSrc/Scene/MainGame/Event/game_EventItemBase.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

constexpr uint32_t kHoldsTheBall = 0x800000u;
constexpr int32_t kOwnerCharacter = 1;

// A character rig of a game type whose hub answers that type, with its own event table (the
// rig's fake one stays the hub's) and the ring pictures of the type registered as scene
// textures, each under its own handle.
class PlayerRingRig : public ::testing::Test {
protected:
    void Start(int32_t type)
    {
        savedType_ = hub_->GetMatchGameType();
        RigSetup setup;
        setup.gameType = type;
        rig_ = std::make_unique<CharacterRig>(setup);
        ASSERT_TRUE(rig_->Ok()) << rig_->Error();
        hub_->SetGameType(type);
        GAME_CETCManager::GetInstance().Clear();
        int32_t handle = 100;
        for (const char* prefix : {"PlayerRing", "BallKeepRing"}) {
            for (const char* name : {"Run", "Dodge", "Basket"}) {
                for (int32_t frame = 1; frame <= 8; ++frame) {
                    for (const char* pattern : {"%s%s_0%d.hip", "%s%s_S0%d.hip", "%s%s_Base0%d.hip"}) {
                        char text[64];
                        std::snprintf(text, sizeof text, pattern, prefix, name, frame);
                        Register(text, handle++);
                    }
                }
                Register(std::string(prefix) + name + "_Base.hip", handle++);
            }
        }
    }
    void TearDown() override
    {
        events_.Release();
        GAME_CETCManager::GetInstance().Clear();
        if (rig_)
            hub_->SetGameType(savedType_);
        rig_.reset();
    }
    void Register(const std::string& name, int32_t handle)
    {
        GAME_CETCManager::GetInstance().RegistTexture(name.c_str(), handle, 0, -1, 0);
        handles_[name] = handle;
    }
    int32_t HandleOf(const std::string& name) { return handles_.count(name) != 0 ? handles_[name] : -1; }
    game_EventItemCharacterShadow* RingOf(int32_t player)
    {
        gameCharacter* c = rig_->Character(player);
        const CharacterVec3* at = c != nullptr ? c->GetPosition() : nullptr;
        return static_cast<game_EventItemCharacterShadow*>(events_.CreateEventItemFor(
            kEventItemCharacterShadow, player, at != nullptr ? &at->x : nullptr, 1, kOwnerCharacter));
    }
    void PlaceAtDepth(int32_t player, float z)
    {
        gameCharacter* c = rig_->Character(player);
        ASSERT_NE(c, nullptr);
        CharacterVec3 p = *c->GetPosition();
        p.z = z;
        c->SetPosition(p);
    }

    game_MainGameCommon* hub_ = game_MainGameCommon::GetInstance();
    std::unique_ptr<CharacterRig> rig_;
    game_EventManager events_;
    std::map<std::string, int32_t> handles_;
    int32_t savedType_ = 1;
};

// Four runners: the one with the smallest z draws its ring on layer 20, the one with the
// greatest on 17; two at the same depth do not count each other.
TEST_F(PlayerRingRig, RingLayersFollowHowManyRunnersStandInFront)
{
    Start(kGameTypeRun);
    const float depth[4] = {1.5f, -2.0f, 3.0f, 0.0f};
    game_EventItemCharacterShadow* rings[4];
    for (int32_t p = 0; p < 4; ++p) {
        PlaceAtDepth(p, depth[p]);
        rings[p] = RingOf(p);
        ASSERT_NE(rings[p], nullptr);
    }
    events_.Update();
    for (game_EventItemCharacterShadow* ring : rings)
        ring->Draw();
    EXPECT_EQ(rings[1]->GetRingLayer(), 20) << "nearest the camera";
    EXPECT_EQ(rings[3]->GetRingLayer(), 19);
    EXPECT_EQ(rings[0]->GetRingLayer(), 18);
    EXPECT_EQ(rings[2]->GetRingLayer(), 17) << "farthest";

    PlaceAtDepth(3, -2.0f);
    for (game_EventItemCharacterShadow* ring : rings)
        ring->Draw();
    EXPECT_EQ(rings[1]->GetRingLayer(), 20) << "a tie does not count";
    EXPECT_EQ(rings[3]->GetRingLayer(), 20);
    EXPECT_EQ(rings[0]->GetRingLayer(), 18) << "both in front count";

    // A runner who is not shown does not count.
    rig_->Character(1)->SetEnabled(0);
    rings[0]->Draw();
    EXPECT_EQ(rings[0]->GetRingLayer(), 19);
    rig_->Character(1)->SetEnabled(1);
}

// In the race the ring runs through its eight pictures, eight steps each.
TEST_F(PlayerRingRig, ARunnerRingAnimates)
{
    Start(kGameTypeRun);
    game_EventItemCharacterShadow* ring = RingOf(0);
    ASSERT_NE(ring, nullptr);
    for (int32_t step = 0; step < 9; ++step)
        events_.Update();
    EXPECT_EQ(ring->GetTextureSlot(0).handle, HandleOf("PlayerRingRun_02.hip"));
    EXPECT_EQ(ring->GetTextureSlot(1).handle, HandleOf("PlayerRingRun_Base.hip"));
}

// A dodgeball player without the ball shows the plain ring frozen at its picture; taking
// the ball shows the ball-keep ring and base, animated, on layer 22; giving it up freezes the
// plain ring again from its first picture.
TEST_F(PlayerRingRig, ADodgeballRingFreezesWithoutTheBallAndAnimatesWithIt)
{
    Start(kGameTypeRedorore);
    gameCharacter* c = rig_->Character(2);
    ASSERT_NE(c, nullptr);
    game_EventItemCharacterShadow* ring = RingOf(2);
    ASSERT_NE(ring, nullptr);
    for (int32_t step = 0; step < 20; ++step)
        events_.Update();
    EXPECT_FALSE(ring->IsBallKeep());
    EXPECT_EQ(ring->GetFrameCount(), 0) << "frozen: the count does not run";
    EXPECT_EQ(ring->GetTextureSlot(0).handle, HandleOf("PlayerRingDodge_01.hip"));
    EXPECT_EQ(ring->GetTextureSlot(1).handle, HandleOf("PlayerRingDodge_Base.hip"));

    c->SetStatus(kHoldsTheBall);
    events_.Update();
    EXPECT_TRUE(ring->IsBallKeep());
    EXPECT_EQ(ring->GetRingLayer(), 22);
    EXPECT_EQ(ring->GetTextureSlot(0).handle, HandleOf("BallKeepRingDodge_S01.hip"));
    EXPECT_EQ(ring->GetTextureSlot(1).handle, HandleOf("BallKeepRingDodge_Base01.hip"));
    for (int32_t step = 0; step < 16; ++step)
        events_.Update();
    EXPECT_EQ(ring->GetTextureSlot(0).handle, HandleOf("BallKeepRingDodge_S03.hip")) << "animated";
    EXPECT_EQ(ring->GetTextureSlot(1).handle, HandleOf("BallKeepRingDodge_Base03.hip"));
    ring->Draw();
    EXPECT_EQ(ring->GetRingLayer(), 22) << "the ball-keep ring keeps its layer when drawn";

    c->ClearStatus(kHoldsTheBall);
    events_.Update();
    EXPECT_FALSE(ring->IsBallKeep());
    EXPECT_EQ(ring->GetFrameCount(), 0);
    EXPECT_EQ(ring->GetTextureSlot(0).handle, HandleOf("PlayerRingDodge_01.hip"));
}

// In the race, holding something changes nothing: no ball-keep ring outside the ball games.
TEST_F(PlayerRingRig, ARunnerHoldingSomethingKeepsThePlainRing)
{
    Start(kGameTypeRun);
    gameCharacter* c = rig_->Character(0);
    ASSERT_NE(c, nullptr);
    game_EventItemCharacterShadow* ring = RingOf(0);
    ASSERT_NE(ring, nullptr);
    c->SetStatus(kHoldsTheBall);
    events_.Update();
    EXPECT_FALSE(ring->IsBallKeep());
    EXPECT_EQ(ring->GetTextureSlot(0).handle, HandleOf("PlayerRingRun_01.hip"));
    c->ClearStatus(kHoldsTheBall);
}

} // namespace
