// The hub's player queries on the made-up characters of the character rig (placed by the
// test), and its camera forwards against a logging main camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

// Starts each test on a fresh rig in Redorore; a test that needs other rules calls Make again. The
// characters stay where the rig put them until a test places them.
class HubPlayers : public ::testing::Test {
protected:
    void SetUp() override { Make(kGameTypeRedorore); }

    void Make(int32_t type)
    {
        // The old rig goes first, because both would work on the same hub and the old one's
        // teardown must not run after the new one's setup.
        rig.reset();
        RigSetup setup;
        setup.gameType = type;
        rig = std::make_unique<CharacterRig>(setup);
        ASSERT_TRUE(rig->Ok()) << rig->Error();
        rig->Step();
    }
    // Puts player p at (x, y, z).
    void Place(int32_t player, float x, float y, float z) { rig->Character(player)->SetPosition(CharacterVec3{x, y, z}); }
    // Puts the four players on the x axis, so that distance, order and side all follow from a
    // single number for each.
    void PlaceAll(float x0, float x1, float x2, float x3)
    {
        Place(0, x0, 0, 0), Place(1, x1, 0, 0), Place(2, x2, 0, 0), Place(3, x3, 0, 0);
    }
    CharacterWork* Work(int32_t player) { return rig->Character(player)->GetWork(); }

    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    std::unique_ptr<CharacterRig> rig;
};

// A player ahead beats a nearer one behind: at -1, 3, 6 and 9 facing +x, player 1 wins although
// player 0 is closer. Facing -x, player 0 is the one ahead. Players behind count only if nobody is
// ahead.
TEST_F(HubPlayers, TheNearestPlayerAheadIsPreferredAndTheDirectionPointsAtIt)
{
    const struct {
        float x[4];
        int32_t excluded;
        float direction;
        int32_t expected;
        const char* why;
    } cases[] = {
        {{-1, 3, 6, 9}, -1, 1.0f, 1, "the nearest ahead, though player 0 is nearer behind"},
        {{-1, -3, -6, -9}, -1, 1.0f, 0, "everyone behind: the nearest behind"},
        {{2, 2, 6, 9}, -1, 1.0f, 0, "a tie keeps the lower index"},
        {{2, 3, 6, 9}, 0, 1.0f, 1, "the excluded player is skipped"},
        {{400, 500, -600, 700}, -1, 1.0f, -1, "nobody within the start distance"},
        {{-1, 3, 6, 9}, -1, -1.0f, 0, "ahead is along the direction"},
    };
    for (const auto& c : cases) {
        PlaceAll(c.x[0], c.x[1], c.x[2], c.x[3]);
        const float point[3] = {0, 0, 0};
        // Both input and output: it says which way is ahead and is then overwritten with the unit
        // vector to the player found. It is therefore built anew for each row.
        float direction[3] = {c.direction, 0, 0};
        EXPECT_EQ(hub->FindNearestPlayer(c.excluded, point, direction), c.expected) << c.why;
        if (c.expected >= 0)
            EXPECT_FLOAT_EQ(direction[0], c.x[c.expected] > 0 ? 1.0f : -1.0f) << c.why;
        else
            EXPECT_EQ(direction[0], c.direction) << "untouched when nobody is found";
    }
}

// No guts and action 71 each rule a player out, so players 0 and 1 drop out although they stand
// nearest. Both the nearest search and the line must apply the same rule.
TEST_F(HubPlayers, PlayersWithoutStaminaOrKnockedDownAreNoTargets)
{
    PlaceAll(1, 2, 3, 4);
    Work(0)->guts = 0;
    Work(1)->action = 71;
    const float point[3] = {0, 0, 0};
    float direction[3] = {1, 0, 0};
    EXPECT_EQ(hub->FindNearestPlayer(-1, point, direction), 2);
    EXPECT_EQ(hub->NextPlayerInLine(-1, 3, 1), 2) << "the line is 2, 3 and wraps";
}

// The line is sorted by x, not by index: 1, 3, 0, 2. From 0, descending, the next is 3. Leaving
// out 3 makes it 1, 0, 2, so the one after 1 is 0.
TEST_F(HubPlayers, TheLineRunsByXAndWraps)
{
    PlaceAll(5, -2, 9, 0);  // ascending: 1 (-2), 3 (0), 0 (5), 2 (9)
    const struct {
        int32_t excluded, current, ascending, expected;
        const char* why;
    } cases[] = {
        {-1, 1, 1, 3, "ascending, the next x"},
        {-1, 2, 1, 1, "the last wraps to the first"},
        {-1, 0, 0, 3, "descending"},
        {-1, 7, 1, 1, "a current outside the line gives the first"},
        {3, 1, 1, 0, "the excluded player leaves the line"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hub->NextPlayerInLine(c.excluded, c.current, c.ascending), c.expected) << c.why;
    // Thins the line to player 3, who then follows himself, and finally to nobody, which gives -1.
    for (int32_t player : {0, 1, 2})
        Work(player)->guts = 0;
    EXPECT_EQ(hub->NextPlayerInLine(-1, 3, 1), 3) << "one candidate is its own next";
    Work(3)->guts = 0;
    EXPECT_EQ(hub->NextPlayerInLine(-1, 3, 1), -1);
}

TEST_F(HubPlayers, APointIsBehindWhenTheChestLiesAgainstTheDirection)
{
    Place(2, 4, 0, 0);
    // Two units long on purpose: the unknown player at the end must leave 1 in out, which shows
    // that the direction was normalised and not just copied.
    const float direction[3] = {2, 0, 0};
    float out[3];
    // The height 1.16 matches the chest of a player standing at y 0, so the vector to it runs
    // purely along x. From x 0 to the chest at 4 it is +1, from x 8 it is -1, against the
    // direction.
    const float before[3] = {0, 1.16f, 0};
    EXPECT_EQ(hub->IsBehindPlayer(0, before, direction, out, 2), 0) << "the chest lies ahead of the point";
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    const float past[3] = {8, 1.16f, 0};
    EXPECT_EQ(hub->IsBehindPlayer(0, past, direction, out, 2), 1);
    EXPECT_FLOAT_EQ(out[0], -1.0f) << "the unit vector from the point to the chest";
    EXPECT_EQ(hub->IsBehindPlayer(0, past, direction, out, 4), 0);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "an unknown player leaves the normalised direction";
}

// Outside Basket, action 18 is listed and 111 is not. In Basket the list is longer, and some
// further actions count only while the player is not falling: 140 fails at -0.5, while 173 passes
// at exactly 0.
TEST_F(HubPlayers, ListedActionsDependOnTheGameTypeAndBasketRising)
{
    EXPECT_TRUE(hub->IsListedAction(0, 18));
    EXPECT_FALSE(hub->IsListedAction(0, 111)) << "outside Basket only 18";
    Work(1)->action = 18;
    EXPECT_TRUE(hub->IsListedAction(1, -1)) << "-1 asks the current action";
    Make(kGameTypeBasket);
    for (int32_t action : {18, 111, 120, 127, 128, 129, 130, 152, 157, 166})
        EXPECT_TRUE(hub->IsListedAction(0, action)) << action;
    EXPECT_FALSE(hub->IsListedAction(0, 119));
    Work(0)->velocity.y = -0.5f;
    EXPECT_FALSE(hub->IsListedAction(0, 140)) << "falling";
    Work(0)->velocity.y = 0.0f;
    EXPECT_TRUE(hub->IsListedAction(0, 173)) << "level counts as rising";
}

// Marking sets one status bit on all four players, and unmarking clears it on everyone but player
// 2. The ranks are then 1, 2, 3 and 0, so the search for rank 0 must find player 3, and a buff on
// one player is enough.
TEST_F(HubPlayers, MarksRanksBuffsAndTheRunSpecialState)
{
    hub->MarkAllPlayers();
    hub->UnmarkOtherPlayers(2);
    for (int32_t player = 0; player < 4; ++player)
        EXPECT_EQ((Work(player)->status & 0x8000000u) != 0, player == 2) << player;
    for (int32_t player = 0; player < 4; ++player)
        rig->Character(player)->SetRank(player == 3 ? 0 : player + 1);
    EXPECT_EQ(hub->GetPlayerByRank(), rig->Character(3));
    EXPECT_FALSE(hub->AnyPlayerHasBuff(kBuffAfterimage));
    rig->Character(1)->AddBuff(kBuffAfterimage, 45, 0, 0, 0);
    EXPECT_TRUE(hub->AnyPlayerHasBuff(kBuffAfterimage));
    EXPECT_FALSE(hub->AnyPlayerInRunSpecial()) << "the special run state is Run's or Kivtan's only";
}

// A main camera that logs what the hub forwards.
class LoggingCamera : public game_MainCameraManager {
public:
    bool WorldToScreen(const float[3], float[3]) const override { return false; }
    void Shake(int32_t frames, float strength) override { Log("shake " + std::to_string(frames), strength); }
    void ShakeEx(int32_t frames, float strength, float speed) override
    {
        // Strength and speed are added into one number, so 0.5 and 2.0 read as 2.500000;
        // std::to_string writes six decimals. The target point is logged the same way, its x plus
        // the value.
        Log("shake-ex " + std::to_string(frames), strength + speed);
    }
    void SetCameraTargetPoint(const float point[3], float value) override { Log("point", point[0] + value); }
    void SetCameraTarget(const float* point, float value) override
    {
        Log(point == nullptr ? "target origin" : "target", value);
    }
    bool IsAvatarCameraFlag() const override { return active; }
    // Only z can be changed by a test, as that is the coordinate the centre check is tried with.
    bool GetAvatarCameraPosition(float out[3]) const override
    {
        out[0] = 0, out[1] = 2, out[2] = z;
        return true;
    }
    void Log(const std::string& what, float value) { lines.push_back(what + " " + std::to_string(value)); }

    std::vector<std::string> lines;
    bool active = false;
    float z = -12.0f;
};

// ShakeCamera has to arrive as ShakeEx with its speed, StartCameraEffect2 as the plain Shake. A
// null target must be passed on as null, which the camera logs as the origin.
TEST_F(HubPlayers, CameraServicesForwardToTheCurrentAvatarCamera)
{
    LoggingCamera camera;
    hub->SetMainCameraManager(&camera);
    hub->ShakeCamera(20, 0.5f, 2.0f);
    hub->StartCameraEffect2(8, 0.25f);
    const float point[3] = {3, 0, 0};
    hub->SetCameraTargetPoint(point, 1.0f);
    hub->SetCameraTarget(nullptr, 2.0f);
    EXPECT_EQ(camera.lines, (std::vector<std::string>{"shake-ex 20 2.500000", "shake 8 0.250000", "point 4.000000",
                                                      "target origin 2.000000"}));
    EXPECT_FALSE(hub->IsCameraTargetActive());
    camera.active = true;
    EXPECT_TRUE(hub->IsCameraTargetActive());

    // In the Run and Kivtan rows the distance decides: -9 is near, while -12 and exactly 10 are
    // not. In Redorore at -12 the flag decides, and Didaz says yes at -12 even with the flag set.
    const struct {
        int32_t type, flag;
        float z;
        bool expected;
    } cases[] = {
        {kGameTypeDidaz, 1, -12.0f, true},   {kGameTypeRedorore, 0, -12.0f, true}, {kGameTypeRedorore, 1, -12.0f, false},
        {kGameTypeBasket, 1, 9.5f, true},    {kGameTypeRun, 0, -12.0f, false},     {kGameTypeRun, 0, -9.0f, true},
        {kGameTypeKivtan, 0, 10.0f, false},
    };
    const int32_t type = hub->GetMatchGameType();
    for (const auto& c : cases) {
        hub->SetGameType(c.type);
        camera.z = c.z;
        EXPECT_EQ(hub->IsCameraNearCentre(c.flag), c.expected) << c.type << " flag " << c.flag << " z " << c.z;
    }
    // The camera is local to this test, so the hub gets the rig's camera and the match's game type
    // back before the rig is torn down.
    hub->SetGameType(type);
    hub->SetMainCameraManager(&rig->camera);
}

} // namespace
