// Items over whole flights on a flat floor: every ball kind thrown, bounced, settled and
// caught again; every special-shot state flown to its end; a basket shot through each goal
// animation; and two runs of a scenario giving the same trace, float for float.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>

#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterFakes.h"
#include "support/CharacterRig.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"

namespace {

uint32_t g_next = 0;
// A fixed walk through the draws: the same in every run.
int32_t StepDraw()
{
    g_next = (g_next * 1103515245u + 12345u) & 0x7fffffffu;
    return static_cast<int32_t>(g_next >> 8);
}

bool WeaveRecord(int32_t, int32_t, ItemShotRecord* out)
{
    *out = ItemShotRecord{};
    out->stepCount = 2;
    out->steps[0] = {0, 20, 1, 40, 2, ItemShotRecord::kNoAim};
    out->steps[1] = {0, 30, 1, 40, 0, ItemShotRecord::kNoAim};
    out->changeType = ItemShotRecord::kChangeAttackSize;
    out->changeParam = 150;
    out->exParams[0] = 50;
    out->exParams[1] = 100;
    out->exParams[2] = 20;
    out->buyoBuyoMin = 100;
    out->buyoBuyoRate = 50;
    return true;
}

class ItemScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hub_ = game_MainGameCommon::GetInstance();
        savedType_ = hub_->GetMatchGameType();
        scope_ = std::make_unique<chara_test::HubScope>();
        items_ = std::make_unique<game_ItemManager>();
        ASSERT_EQ(items_->Init(), 1);
        hub_->SetItemManager(items_.get());
        g_next = 1;
        SetItemRandomSource(StepDraw);
        SetItemShotRecordSource(WeaveRecord);
    }
    void TearDown() override
    {
        SetItemRandomSource(nullptr);
        SetItemShotRecordSource(nullptr);
        hub_->SetItemManager(nullptr);
        items_.reset();
        scope_.reset();
        hub_->SetGameType(savedType_);
    }

    gameItemSlot* Make(int32_t kind, float x, float y, float z)
    {
        const float at[3] = {x, y, z};
        return static_cast<gameItemSlot*>(items_->FindItemById(items_->CreateItem(kind, at)));
    }
    // One frame on the flat floor at y 0: the update, then the floor's contact and the side
    // check, as the collision manager reports them.
    void Frame()
    {
        items_->Update();
        for (int32_t n = 0; n < items_->CountItems(); ++n) {
            auto* item = static_cast<gameItemSlot*>(items_->GetItemAt(n));
            if (item->IsHeld())
                continue;
            const float* p = item->GetPositionPtr();
            if (p[1] < 0.0f) {
                const float floor[3] = {p[0], 0.0f, p[2]};
                item->OnLand(floor);
            }
            item->CheckCourtSides();
        }
    }
    // The trace line of every item in use (positions exact).
    std::string TraceLine()
    {
        std::string line;
        for (int32_t n = 0; n < items_->CountItems(); ++n) {
            auto* item = static_cast<gameItemSlot*>(items_->GetItemAt(n));
            const gameItem::Data& d = *item->GetImpl()->data;
            char text[200];
            std::snprintf(text, sizeof text, "|%u %d %d %d %a %a %a", d.id, d.state, d.holder, d.stateTimer,
                          static_cast<double>(d.position[0]), static_cast<double>(d.position[1]),
                          static_cast<double>(d.position[2]));
            line += text;
        }
        return line + "\n";
    }
    bool Finite(gameItemSlot* item)
    {
        for (int32_t i = 0; i < 3; ++i) {
            if (!std::isfinite(item->GetPositionPtr()[i]) || !std::isfinite(item->GetVelocity()[i]))
                return false;
        }
        return true;
    }

    game_MainGameCommon* hub_ = nullptr;
    int32_t savedType_ = 1;
    std::unique_ptr<chara_test::HubScope> scope_;
    std::unique_ptr<game_ItemManager> items_;
};

TEST_F(ItemScenarioTest, EveryDodgeballKindIsThrownBouncesSettlesAndIsCaughtAgain)
{
    hub_->SetGameType(kGameTypeRedorore);
    for (int32_t kind : {item_dodgeball, item_omoball, item_karuball, item_superball, item_dekaball, item_chanceball}) {
        SCOPED_TRACE(kind);
        gameItemSlot* ball = Make(kind, -4.0f, 1.0f, 0.0f);
        ASSERT_NE(ball, nullptr);
        const int32_t id = ball->GetId();
        ball->SetHolder(0);
        const float v[3] = {0.15f, 0.05f, 0.02f};
        ball->Launch(0, ball->GetPositionPtr(), v, 20, 1, 0, 0);
        ball->SetTarget(-1);
        EXPECT_TRUE(ball->IsThrown());
        int32_t frames = 0;
        while (frames < 400 && !(ball->GetHolderByte() == kItemHolderFree && ball->GetVelocity()[1] == 0.0f &&
                                 ball->GetPositionPtr()[1] == 0.0f)) {
            Frame();
            ++frames;
            ASSERT_TRUE(Finite(ball));
        }
        ASSERT_NE(items_->FindItemById(id), nullptr) << "lies on the court";
        EXPECT_LT(frames, 400) << "came to rest";
        EXPECT_EQ(ball->GetState(), 0);
        EXPECT_LE(std::fabs(ball->GetPositionPtr()[0]), 9.0f);
        EXPECT_EQ(ball->SetHolder(1), 1) << "caught by another player";
        EXPECT_EQ(ball->GetLastHolder(), 1);
        ball->Wipe();
    }
}

TEST_F(ItemScenarioTest, EveryBasketballKindIsShotBouncesAndSettles)
{
    hub_->SetGameType(kGameTypeBasket);
    for (int32_t kind : {item_basketball, item_chanceball_basket, item_crashball}) {
        SCOPED_TRACE(kind);
        gameItemSlot* ball = Make(kind, 2.0f, 1.0f, 1.0f);
        ASSERT_NE(ball, nullptr);
        ball->SetHolder(0);
        const float start[3] = {2.0f, 1.0f, 1.0f}, control[3] = {5.0f, 4.0f, 1.0f}, target[3] = {8.0f, 2.0f, 1.0f};
        ball->PlanPath(start, control, target, 40, 60.0f, 0.1f, 0, 0, 26);
        int32_t frames = 0;
        while (frames < 600 && !(ball->GetHolderByte() == kItemHolderFree && ball->GetState() == 0 &&
                                 ball->GetPositionPtr()[1] <= 0.0f)) {
            Frame();
            ++frames;
            ASSERT_TRUE(Finite(ball));
        }
        EXPECT_LT(frames, 600) << "came down and settled";
        EXPECT_GT(ball->GetPositionPtr()[0], 8.0f) << "past its target";
        EXPECT_EQ(ball->SetHolder(2), 1);
        ball->Wipe();
    }
}

TEST_F(ItemScenarioTest, EverySpecialShotFliesToItsEnd)
{
    hub_->SetGameType(kGameTypeRedorore);
    for (int32_t state = 4; state <= 18; ++state) {
        SCOPED_TRACE(state);
        gameItemSlot* ball = Make(item_dodgeball, -5.0f, 1.2f, 0.0f);
        ASSERT_NE(ball, nullptr);
        const int32_t id = ball->GetId();
        ball->SetHolder(0);
        const float v[3] = {0.2f, 0.0f, 0.0f};
        ball->Launch(state, ball->GetPositionPtr(), v, 40, 2, 0, 0);
        ball->SetTarget(-1);
        int32_t frames = 0;
        while (frames < 300 && items_->FindItemById(id) != nullptr && ball->IsThrown()) {
            Frame();
            ++frames;
            ASSERT_TRUE(Finite(ball));
        }
        EXPECT_LT(frames, 300) << "the shot ended";
        if (items_->FindItemById(id) != nullptr)
            ball->Wipe();
    }
}

TEST_F(ItemScenarioTest, ABasketShotPlaysEachGoalAnimationToItsEnd)
{
    hub_->SetGameType(kGameTypeBasket);
    const float goal[3] = {10.0f, 3.0f, 1.0f};
    for (int32_t saved = 35; saved <= 42; ++saved) {
        for (bool entering : {true, false}) {
            SCOPED_TRACE(std::to_string(saved) + (entering ? " entering" : " out"));
            gameItemSlot* ball = Make(item_basketball, 6.0f, 2.0f, 1.0f);
            ASSERT_NE(ball, nullptr);
            ball->SetHolder(0);
            const float start[3] = {6.0f, 2.0f, 1.0f}, control[3] = {8.0f, 5.0f, 1.0f};
            const float target[3] = {10.26f, 3.15f, 1.0f};
            ball->PlanPath(start, control, target, 30, 60.0f, 0.08f, 0, 0, 26);
            ball->SetSavedState(saved);
            Frame();
            bool in = false;
            int32_t frames = 0;
            while (frames < 1500 && !in) {
                in = ball->StepGoalSequence(entering, goal);
                if (!in)
                    Frame();
                ++frames;
                ASSERT_TRUE(Finite(ball));
            }
            EXPECT_TRUE(in) << "the sequence lets the ball go";
            ball->Wipe();
        }
    }
}

TEST_F(ItemScenarioTest, TwoRunsGiveTheSameTrace)
{
    // Each run on a fresh pool, as each match has its own.
    auto run = [&] {
        g_next = 1;
        hub_->SetItemManager(nullptr);
        items_ = std::make_unique<game_ItemManager>();
        items_->Init();
        hub_->SetItemManager(items_.get());
        hub_->SetGameType(kGameTypeRedorore);
        std::string trace;
        for (int32_t n = 0; n < 6; ++n) {
            gameItemSlot* ball = Make(item_dodgeball, -6.0f + 2.0f * float(n), 1.0f, -1.0f + 0.4f * float(n));
            ball->SetHolder(n & 3);
            const float v[3] = {0.1f + 0.02f * float(n), 0.03f, 0.05f - 0.02f * float(n)};
            ball->Launch(n % 2 == 0 ? 0 : 9, ball->GetPositionPtr(), v, 30, 1, 0, 0);
            ball->SetTarget(-1);
        }
        for (int32_t frame = 0; frame < 240; ++frame) {
            Frame();
            if (frame % 20 == 10)
                static_cast<gameItemSlot*>(items_->GetItemAt(0))->Bounce(180, nullptr);
            trace += TraceLine();
        }
        for (int32_t n = items_->CountItems() - 1; n >= 0; --n)
            static_cast<gameItemSlot*>(items_->GetItemAt(n))->Wipe();
        return trace;
    };
    const std::string first = run();
    const std::string second = run();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "the traces differ";
}

} // namespace

namespace {

std::deque<int32_t> g_lotteryDraws;
int32_t LotteryDraw()
{
    if (g_lotteryDraws.empty())
        return 0;
    const int32_t v = g_lotteryDraws.front();
    g_lotteryDraws.pop_front();
    return v;
}

// The Basket catch-up: a player trailing the leader by two fifths of the target score (400
// of 1000) or more takes the kaiju roll by its place; one point less and it does not.
TEST(ItemLotteryRig, TheBasketKaijuRollStartsExactlyAtTwoFifthsOfTheTarget)
{
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeBasket;
    chara_rig::CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.sequence.targetScore = 1000;
    game_ItemManager items;
    items.Init();
    SetItemRandomSource(LotteryDraw);
    struct SourceBack {
        ~SourceBack()
        {
            SetItemRandomSource(nullptr);
            g_lotteryDraws.clear();
        }
    } back;
    rig.Character(0)->GetWork()->coins = 500;
    rig.Character(1)->GetWork()->coins = 100;
    ASSERT_EQ(rig.Character(0)->GetScore(), 500);
    ASSERT_EQ(GetGameType(), kGameTypeBasket);
    ASSERT_FALSE(game_MainGameCommon::GetInstance()->AnyPlayerHoldsItemKind(9));
    ASSERT_FALSE(game_MainGameCommon::GetInstance()->AnyPlayerHasBuff(11));
    ASSERT_EQ(rig.sequence.GetBasketTargetScore(), 1000);
    // Second place at the threshold: 19 wins, 20 does not (then the plain draw).
    g_lotteryDraws = {19};
    EXPECT_EQ(items.DrawItemKind(0, 1), 9);
    g_lotteryDraws = {20, 0};
    EXPECT_EQ(items.DrawItemKind(0, 1), 6);
    // The leader never wins; the last places win in their own windows.
    g_lotteryDraws = {1};
    EXPECT_EQ(items.DrawItemKind(0, 0), 17) << "the leader trails nobody: no roll, the plain draw";
    g_lotteryDraws = {44};
    EXPECT_EQ(items.DrawItemKind(0, 2), 9) << "third place: 25..44";
    g_lotteryDraws = {50};
    EXPECT_EQ(items.DrawItemKind(0, 3), 9) << "fourth place: 50..69";
    // One point more for the trailing player: out of the roll, the first draw picks the item.
    rig.Character(1)->GetWork()->coins = 101;
    g_lotteryDraws = {5};
    EXPECT_EQ(items.DrawItemKind(0, 1), 17);
    EXPECT_TRUE(g_lotteryDraws.empty());
}

} // namespace

namespace {

ItemShotRecord g_rigRecord;
bool RigRecord(int32_t, int32_t, ItemShotRecord* out)
{
    *out = g_rigRecord;
    return true;
}

// Special shots at a real character: homing speeds up in its last 60 frames up to the
// weight's cap, homing and warping exactly onto the target stay finite.
class ItemShotRig : public ::testing::Test {
protected:
    void SetUp() override
    {
        chara_rig::RigSetup setup;
        setup.gameType = kGameTypeRedorore;
        rig_ = std::make_unique<chara_rig::CharacterRig>(setup);
        ASSERT_TRUE(rig_->Ok()) << rig_->Error();
        items_ = std::make_unique<game_ItemManager>();
        items_->Init();
        SetItemShotRecordSource(RigRecord);
        for (int32_t p = 0; p < 4; ++p)
            rig_->Character(p)->GetWork()->stamina = 1000;
    }
    void TearDown() override
    {
        SetItemShotRecordSource(nullptr);
        items_.reset();
        rig_.reset();
    }
    void Place(int32_t player, float x, float z)
    {
        rig_->Character(player)->SetPosition(CharacterVec3{x, 0.0f, z});
    }
    gameItemSlot* Shoot(int32_t kind, int32_t state, float x, float z, float speed, int32_t frames)
    {
        const float at[3] = {x, 1.0f, z};
        auto* ball = static_cast<gameItemSlot*>(items_->FindItemById(items_->CreateItem(kind, at)));
        ball->SetHolder(0);
        const float v[3] = {speed, 0.0f, 0.0f};
        ball->Launch(state, at, v, frames, 2, 0, 0);
        ball->SetTarget(1);
        return ball;
    }

    std::unique_ptr<chara_rig::CharacterRig> rig_;
    std::unique_ptr<game_ItemManager> items_;
};

TEST_F(ItemShotRig, HomingSpeedsUpInItsLastSixtyFramesToTheWeightsCap)
{
    g_rigRecord = ItemShotRecord{};
    g_rigRecord.stepCount = 1;
    g_rigRecord.steps[0] = {0, 10, 1, 200, 0, ItemShotRecord::kHoming};
    Place(1, 8.0f, 0.0f);
    const std::pair<int32_t, float> caps[] = {{item_dodgeball, 0.15f}, {item_omoball, 0.075f}, {item_karuball, 0.225f}};
    for (const auto& [kind, cap] : caps) {
        SCOPED_TRACE(kind);
        gameItemSlot* ball = Shoot(kind, 12, -8.0f, 0.0f, 0.1f, 200);
        const float launched = ball->GetImpl()->data->launchSpeed;
        // The timer runs from 200: the 141st frame is the first with 60 or less left.
        for (int32_t f = 0; f < 140; ++f)
            items_->Update();
        EXPECT_FLOAT_EQ(ball->GetImpl()->data->launchSpeed, launched) << "kept before the last 60 frames";
        items_->Update();
        EXPECT_NEAR(ball->GetImpl()->data->launchSpeed, std::min(launched * 1.01f, cap), 1e-6f);
        for (int32_t f = 0; f < 59; ++f)
            items_->Update();
        EXPECT_NEAR(ball->GetImpl()->data->launchSpeed, cap, 1e-6f) << "grown to the cap and held there";
        ball->Wipe();
    }
}

TEST_F(ItemShotRig, HomingRightOnItsTargetKeepsItsHeading)
{
    g_rigRecord = ItemShotRecord{};
    g_rigRecord.stepCount = 1;
    g_rigRecord.steps[0] = {0, 10, 1, 100, 0, ItemShotRecord::kHoming};
    Place(1, 2.0f, 0.5f);
    gameItemSlot* ball = Shoot(item_dodgeball, 12, 2.0f, 0.5f, 0.1f, 100);
    items_->Update();
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(std::isfinite(ball->GetVelocity()[i]));
    EXPECT_GT(ball->GetVelocity()[0], 0.0f) << "still along +x";
}

TEST_F(ItemShotRig, AWarpRightOverItsTargetComesOutOnThePlusXSide)
{
    g_rigRecord = ItemShotRecord{};
    g_rigRecord.stepCount = 1;
    g_rigRecord.steps[0] = {0, 10, 1, 100, 0, ItemShotRecord::kNoAim};
    Place(1, 3.0f, 1.0f);
    gameItemSlot* ball = Shoot(item_dodgeball, 5, 3.0f, 1.0f, 0.0f, 100);
    for (int32_t f = 0; f < 29; ++f)
        items_->Update();
    EXPECT_FLOAT_EQ(ball->GetPositionPtr()[0], 5.5f);
    EXPECT_FLOAT_EQ(ball->GetPositionPtr()[2], 1.0f);
    for (int32_t f = 0; f < 6; ++f)
        items_->Update();
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(std::isfinite(ball->GetVelocity()[i]));
}

} // namespace
