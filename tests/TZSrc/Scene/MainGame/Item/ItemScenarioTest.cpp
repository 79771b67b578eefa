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

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Collision/CollisionBodies.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/BallGameServices.h"
#include "TZSrc/Scene/MainGame/Item/ItemBallServices.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Stage/game_StageObjectBasketGoal.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterFakes.h"
#include "support/CharacterRig.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"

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
// The rig's four characters of a game type, an item pool and the scripted draws, put back
// when the scope ends.
struct LotteryScope {
    explicit LotteryScope(int32_t gameType) : rig(Setup(gameType))
    {
        items.Init();
        SetItemRandomSource(LotteryDraw);
    }
    ~LotteryScope()
    {
        SetItemRandomSource(nullptr);
        g_lotteryDraws.clear();
    }
    static chara_rig::RigSetup Setup(int32_t gameType)
    {
        chara_rig::RigSetup setup;
        setup.gameType = gameType;
        return setup;
    }
    chara_rig::CharacterRig rig;
    game_ItemManager items;
};

TEST(ItemLotteryRig, TheBasketKaijuRollStartsExactlyAtTwoFifthsOfTheTarget)
{
    LotteryScope scope(kGameTypeBasket);
    chara_rig::CharacterRig& rig = scope.rig;
    game_ItemManager& items = scope.items;
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.sequence.targetScore = 1000;
    rig.Character(0)->GetWork()->coins = 500;
    rig.Character(1)->GetWork()->coins = 100;
    ASSERT_EQ(rig.Character(0)->GetScore(), 500);
    ASSERT_EQ(GetGameType(), kGameTypeBasket);
    ASSERT_FALSE(game_MainGameCommon::GetInstance()->AnyPlayerHoldsItemKind(9));
    ASSERT_FALSE(game_MainGameCommon::GetInstance()->AnyPlayerHasBuff(kBuffMonsterBasket));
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

// The race's catch-up on the final lap: a runner trailing the leader by more than 50 points
// takes the point-up roll, its window chosen by how far behind it is (bands up to 100, 150,
// 200 and beyond) and by its place; a lost roll goes on to the kaiju roll and the placing's
// draw.
TEST(ItemLotteryRig, TheFinalLapPointUpWindowsFollowTheGapAndThePlace)
{
    LotteryScope scope(kGameTypeRun);
    chara_rig::CharacterRig& rig = scope.rig;
    game_ItemManager& items = scope.items;
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.sequence.lapCount = 2;
    rig.sequence.round = 1;
    ASSERT_TRUE(game_MainGameCommon::GetInstance()->IsFinalLap());
    auto scores = [&](int32_t a, int32_t b, int32_t c, int32_t d) {
        const int32_t values[4] = {a, b, c, d};
        for (int32_t p = 0; p < 4; ++p)
            rig.Character(p)->GetWork()->coins = values[p];
    };
    struct Case {
        int32_t player, draw;
        bool pointUp;
    };
    // Gap 60 (the first band): second place 39..41, third 44..49, fourth 2..10.
    scores(300, 240, 240, 240);
    for (const Case& c : {Case{1, 38, false}, Case{1, 39, true}, Case{1, 41, true}, Case{1, 42, false},
                          Case{2, 43, false}, Case{2, 44, true}, Case{2, 49, true}, Case{3, 2, true},
                          Case{3, 10, true}, Case{3, 11, false}}) {
        g_lotteryDraws = {c.draw, 0, 0};
        const int32_t kind = items.DrawItemKind(1, c.player);
        EXPECT_EQ(kind == 10, c.pointUp) << "player " << c.player << " draw " << c.draw;
    }
    // Gap 120: second place 50..55. Gap 170: third place 70..87. Gap 250: fourth 70..99.
    scores(300, 180, 0, 0);
    g_lotteryDraws = {50, 0, 0};
    EXPECT_EQ(items.DrawItemKind(1, 1), 10);
    g_lotteryDraws = {56, 0, 0};
    EXPECT_NE(items.DrawItemKind(1, 1), 10);
    scores(300, 280, 130, 0);
    g_lotteryDraws = {70, 0, 0};
    EXPECT_EQ(items.DrawItemKind(2, 2), 10);
    g_lotteryDraws = {88, 0, 0};
    EXPECT_NE(items.DrawItemKind(2, 2), 10);
    scores(300, 280, 260, 50);
    g_lotteryDraws = {99, 0, 0};
    EXPECT_EQ(items.DrawItemKind(3, 3), 10);
    g_lotteryDraws = {69, 0, 0};
    EXPECT_NE(items.DrawItemKind(3, 3), 10);
    // A gap of exactly 50 takes no roll: the first draw is the kaiju roll (placing 1: 31..35).
    scores(300, 250, 0, 0);
    g_lotteryDraws = {31, 0};
    EXPECT_EQ(items.DrawItemKind(1, 1), 9);
    // The leader never rolls; neither does anyone while the point-up is under way (buff 12).
    scores(300, 100, 0, 0);
    g_lotteryDraws = {0, 50, 2};
    EXPECT_NE(items.DrawItemKind(0, 0), 10);
    rig.Character(3)->AddBuff(kBuffAudience, 600, 0, 0, 0);
    g_lotteryDraws = {50, 0};
    EXPECT_NE(items.DrawItemKind(1, 1), 10) << "a point-up buff on the field stops the roll";
    rig.Character(3)->RemoveBuff(kBuffAudience);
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

namespace {

// The rig's real characters of a game type with the item pool as the match's item manager and
// the match's ball services installed; the services and the manager are taken back at the end.
class ItemServicesRig : public ::testing::Test {
protected:
    void Start(int32_t gameType)
    {
        chara_rig::RigSetup setup;
        setup.gameType = gameType;
        rig_ = std::make_unique<chara_rig::CharacterRig>(setup);
        ASSERT_TRUE(rig_->Ok()) << rig_->Error();
        items_ = std::make_unique<game_ItemManager>();
        items_->Init();
        game_MainGameCommon::GetInstance()->SetItemManager(items_.get());
        InstallItemBallServices();
    }
    void TearDown() override
    {
        RemoveItemBallServices();
        game_MainGameCommon::GetInstance()->SetItemManager(nullptr);
        items_.reset();
        rig_.reset();
    }

    std::unique_ptr<chara_rig::CharacterRig> rig_;
    std::unique_ptr<game_ItemManager> items_;
};

// The items and the real characters of a basketball court: the charge boost, the skill
// bomb's impact, the special's follow-up shot and the shot table's goal animations.
class ItemBasketRig : public ItemServicesRig {
protected:
    void SetUp() override
    {
        Start(kGameTypeBasket);
        ASSERT_FALSE(HasFatalFailure());
        goal_.GetPosition()[0] = 10.0f;
        goal_.GetPosition()[1] = 3.0f;
        goal_.GetPosition()[2] = 1.0f;
        rig_->sequence.topGoal = &goal_;
    }
    void TearDown() override
    {
        if (rig_) {
            rig_->sequence.topGoal = nullptr;
            rig_->sequence.ball = nullptr;
        }
        ItemServicesRig::TearDown();
    }
    gameItemSlot* Make(int32_t kind, float x, float y, float z)
    {
        const float at[3] = {x, y, z};
        return static_cast<gameItemSlot*>(items_->FindItemById(items_->CreateItem(kind, at)));
    }
    uint32_t Charge(gameItemSlot* item) { return item->GetImpl()->data->specialCharge; }

    game_StageObjectBasketGoal goal_;
};

TEST_F(ItemBasketRig, TheCrashBallChargesAtTheBoostedRateInAPowerGlovesHand)
{
    gameItemSlot* ball = Make(item_crashball, 0.0f, 1.0f, 0.0f);
    ASSERT_NE(ball, nullptr);
    ASSERT_EQ(ball->SetHolder(0), 1);
    items_->Update();
    const uint32_t plain = Charge(ball);
    EXPECT_EQ(plain, 1000u) << "one frame at the plain rate";
    rig_->Character(0)->AddBuff(kBuffPowerGlove, 600, 0, 0, 0);
    ASSERT_TRUE(game_MainGameCommon::GetInstance()->GetCharacterManager()->HasChargeBoost(0));
    EXPECT_FALSE(game_MainGameCommon::GetInstance()->GetCharacterManager()->HasChargeBoost(1));
    EXPECT_FALSE(game_MainGameCommon::GetInstance()->GetCharacterManager()->HasChargeBoost(7));
    items_->Update();
    const float rate = rig_->sequence.GetChargeRate();
    EXPECT_EQ(Charge(ball) - plain, static_cast<uint32_t>(rate * 1000.0f));
    EXPECT_GT(Charge(ball) - plain, 1000u) << "faster with the glove";
}

TEST_F(ItemBasketRig, AHeldItemSitsAtItsHoldersHand)
{
    gameItemSlot* item = Make(item_carrot, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->SetHolder(2), 1);
    rig_->Character(2)->SetPosition(CharacterVec3{3.0f, 0.0f, 1.0f});
    const CharacterVec3 hand = rig_->Character(2)->GetHandOffset();
    float at[3];
    item->GetHoldPosition(at);
    const float side = rig_->Character(2)->IsStatus(0x40u) ? 1.0f : -1.0f;
    EXPECT_NEAR(at[0], 3.0f + side * hand.x, 1e-4f);
    EXPECT_NEAR(at[1], hand.y, 1e-4f);
}

TEST_F(ItemBasketRig, ALandingSkillBombPlaysItsThrowersSkillThere)
{
    gameItemSlot* bomb = Make(item_skill_a, 4.0f, 0.5f, 0.0f);
    ASSERT_NE(bomb, nullptr);
    ASSERT_EQ(bomb->SetHolder(1), 1);
    const float v[3] = {0.15f, 0.12f, 0.0f};
    bomb->Launch(43, bomb->GetPositionPtr(), v, 1200, 0, 0, 0);
    ASSERT_EQ(bomb->GetState(), 43);
    const int32_t id = bomb->GetId();
    rig_->effects.lines.clear();
    const float contact[3] = {6.0f, 0.0f, 0.5f};
    bomb->OnLand(contact);
    EXPECT_EQ(items_->FindItemById(id), nullptr) << "the bomb is spent";
    char name[32];
    rig_->Character(1)->MakeBasketSkillName(name);
    const auto& lines = rig_->effects.lines;
    const std::string played = std::string("play ") + name;
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(played, 0) == 0; }),
              lines.end())
        << name;
    EXPECT_NE(rig_->Character(1)->GetWork()->effectHandles[12], nullptr) << "the skill's hit follows its timing";
}

TEST_F(ItemBasketRig, TheDrivesEndMakesItsThrowerShootTheFollowUpAtTheGoal)
{
    gameItemSlot* ball = Make(item_basketball, 6.0f, 0.0f, 1.0f);
    ASSERT_NE(ball, nullptr);
    rig_->sequence.ball = ball;
    ASSERT_EQ(ball->SetHolder(0), 1);
    const float v[3] = {0.2f, 0.0f, 0.0f};
    ball->Launch(45, ball->GetPositionPtr(), v, 40, 2, 0, 0);
    ASSERT_EQ(ball->GetOwnerPlayer(), 0) << "thrown by player 0";
    ASSERT_EQ(ball->GetState(), 45);
    int32_t frames = 0;
    while (ball->GetState() == 45 && frames < 200) {
        items_->Update();
        ++frames;
    }
    ASSERT_EQ(ball->GetState(), 46) << "the follow-up flies in its own state";
    EXPECT_EQ(goal_.GetHoopState(), game_StageObjectBasketGoal::kHoopRingTest) << "a sure goal";
    EXPECT_EQ(ball->GetResultKind(), 53) << "straight in";
    const float* target = ball->GetImpl()->data->pathTarget;
    EXPECT_EQ(target[0], 10.0f) << "at the ring's centre";
    EXPECT_EQ(target[1], 3.0f);
    EXPECT_EQ(target[2], 1.0f);
}

TEST_F(ItemBasketRig, TheShotTableGivesEachOutcomeItsGoalAnimation)
{
    EXPECT_EQ(BasketShotResultKind(90, true, false), 53);
    EXPECT_EQ(BasketShotResultKind(70, true, false), 53);
    EXPECT_EQ(BasketShotResultKind(69, true, false), 36);
    EXPECT_EQ(BasketShotResultKind(50, true, false), 36);
    EXPECT_EQ(BasketShotResultKind(49, true, false), 35);
    EXPECT_EQ(BasketShotResultKind(30, true, false), 35);
    EXPECT_EQ(BasketShotResultKind(29, true, false), 37);
    EXPECT_EQ(BasketShotResultKind(50, false, false), 39);
    EXPECT_EQ(BasketShotResultKind(49, false, false), 38);
    EXPECT_EQ(BasketShotResultKind(25, false, false), 38);
    EXPECT_EQ(BasketShotResultKind(24, false, false), 36);
    EXPECT_EQ(BasketShotResultKind(10, true, true), 53);
    EXPECT_EQ(BasketShotResultKind(90, false, true), 38);
    // The launch keeps the animation for the goal; a straight-in shot keeps none.
    gameItemSlot* ball = Make(item_basketball, 6.0f, 2.0f, 1.0f);
    ASSERT_NE(ball, nullptr);
    rig_->sequence.ball = ball;
    BasketBallLaunch launch;
    const float start[3] = {6.0f, 2.0f, 1.0f}, apex[3] = {8.0f, 5.0f, 1.0f}, target[3] = {10.26f, 3.15f, 1.0f};
    std::copy(start, start + 3, launch.start);
    std::copy(apex, apex + 3, launch.apex);
    std::copy(target, target + 3, launch.target);
    launch.frames = 30;
    launch.resultKind = 37;
    GetBallGameServices().LaunchBasketBall(launch);
    EXPECT_EQ(ball->GetSavedState(), 37);
    EXPECT_EQ(ball->GetResultKind(), 37);
    launch.resultKind = 53;
    GetBallGameServices().LaunchBasketBall(launch);
    EXPECT_EQ(ball->GetSavedState(), 53);
    // The outcome reaches the attacked goal; a state it does not know leaves it.
    GetBallGameServices().SetGoalState(0, 1);
    EXPECT_EQ(goal_.GetHoopState(), game_StageObjectBasketGoal::kHoopRimOut);
    GetBallGameServices().SetGoalState(0, 3);
    EXPECT_EQ(goal_.GetHoopState(), game_StageObjectBasketGoal::kHoopRimOut);
    EXPECT_EQ(GetBallGameServices().GetAttackedGoal(2), &goal_);
    float rim[3];
    GetBallGameServices().GetRimPoint(0, rim);
    EXPECT_EQ(rim[0], 10.0f);
    EXPECT_EQ(rim[2], 1.0f);
}

// A backboard bounce (state 36) climbs without gravity until it meets the board; one that
// meets none is out of the court once it is 50 above it, and comes back at the camera.
// A dunk's or just-shot's look: the match camera's current avatar camera looks at the point.
TEST_F(ItemBasketRig, TheShotsLookReachesTheMatchCamera)
{
    game_MainCameraManager camera;
    ASSERT_EQ(camera.Init(), 1);
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    game_MainCameraManager* saved = hub->GetMainCameraManager();
    hub->SetMainCameraManager(&camera);
    EXPECT_FALSE(camera.IsAvatarCameraFlag());
    const float look[3] = {4.0f, 0.5f, 1.0f};
    GetBallGameServices().LookAtPoint(look, 50);
    EXPECT_TRUE(camera.IsAvatarCameraFlag()) << "the look-at runs";
    hub->SetMainCameraManager(saved);
    camera.Release();
}

TEST_F(ItemBasketRig, ABallClimbingFarAboveTheCourtComesBackAtTheCamera)
{
    gameItemSlot* ball = Make(item_basketball, 6.0f, 49.9f, 1.0f);
    ASSERT_NE(ball, nullptr);
    rig_->camera.cameraX = 12.5f;
    gameItem::Data& d = *ball->GetImpl()->data;
    d.state = 36;
    d.stateFrames = 10;
    d.gravityScale = 0.0f;
    d.velocity[0] = 0.03f, d.velocity[1] = 0.06f, d.velocity[2] = 0.0f;
    items_->Update();
    EXPECT_EQ(ball->GetState(), 36) << "still over the court";
    EXPECT_GT(ball->GetPositionPtr()[1], 49.9f);
    items_->Update();
    items_->Update();
    EXPECT_EQ(ball->GetState(), 0);
    EXPECT_LT(ball->GetPositionPtr()[1], 1.0f);
    EXPECT_FLOAT_EQ(ball->GetPositionPtr()[0], 12.5f);
    EXPECT_FLOAT_EQ(ball->GetPositionPtr()[2], 1.0f);
}

// A backboard bounce meets the board once: it turns back, slows and takes gravity, and falls
// back. The next sweep starts on the board's face and meets it again while the ball leaves
// it; that touch changes nothing (turned back into the board every frame, each touch lifting
// it again, the ball climbed the board for good).
TEST_F(ItemBasketRig, ABackboardBounceMeetsTheBoardOnceAndFallsBack)
{
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0.0f ? "board towards +x" : "board towards -x");
        gameItemSlot* ball = Make(item_basketball, 20.0f + 13.0f * side, 4.0f, 1.0f);
        ASSERT_NE(ball, nullptr);
        gameItem::Data& d = *ball->GetImpl()->data;
        d.state = 36;
        d.stateFrames = 10;
        d.gravityScale = 0.0f;
        d.velocity[0] = 0.06f * side, d.velocity[1] = 0.06f, d.velocity[2] = 0.0f;
        const float board[3] = {d.position[0], 4.0f, 1.0f}, normal[3] = {-side, 0.0f, 0.0f};
        ball->OnHitWall(board, normal);
        EXPECT_LT(d.velocity[0] * side, 0.0f) << "turned back from the board";
        EXPECT_LE(std::fabs(d.velocity[0]), 0.005f + 1e-6f);
        EXPECT_FLOAT_EQ(d.velocity[1], 0.045f);
        EXPECT_FLOAT_EQ(d.gravityScale, 0.04f);
        const float after[3] = {d.velocity[0], d.velocity[1], d.velocity[2]};
        ball->OnHitWall(board, normal);
        EXPECT_FLOAT_EQ(d.velocity[0], after[0]) << "a ball leaving the board keeps its way";
        EXPECT_FLOAT_EQ(d.velocity[1], after[1]);
        // Gravity wins: the ball comes down again.
        float highest = d.position[1];
        bool falling = false;
        for (int32_t frame = 0; frame < 600 && !falling; ++frame) {
            items_->Update();
            highest = std::max(highest, ball->GetPositionPtr()[1]);
            falling = ball->GetPositionPtr()[1] < highest - 0.5f;
        }
        EXPECT_TRUE(falling) << "the ball still climbs at " << ball->GetPositionPtr()[1];
        ball->Wipe();
    }
}

// A shot on its planned path that passes the floor without meeting it went on down the
// parabola for good (the match waited for the ball): below the court it comes back at the
// camera as a loose ball.
TEST_F(ItemBasketRig, AShotPathFallingBelowTheCourtComesBackAtTheCamera)
{
    gameItemSlot* ball = Make(item_basketball, 6.0f, 2.0f, 1.0f);
    ASSERT_NE(ball, nullptr);
    rig_->sequence.ball = ball;
    rig_->camera.cameraX = 12.5f;
    ASSERT_EQ(ball->SetHolder(0), 1);
    BasketBallLaunch launch;
    const float start[3] = {6.0f, 2.0f, 1.0f}, apex[3] = {7.0f, 3.0f, 1.0f}, target[3] = {8.0f, 2.0f, 1.0f};
    std::copy(start, start + 3, launch.start);
    std::copy(apex, apex + 3, launch.apex);
    std::copy(target, target + 3, launch.target);
    launch.frames = 20;
    launch.resultKind = 38;
    GetBallGameServices().LaunchBasketBall(launch);
    ASSERT_EQ(ball->GetState(), 26);
    // No floor meets it: past its target the parabola goes on down.
    float lowest = 2.0f;
    int32_t frames = 0;
    while (ball->GetState() == 26 && frames < 400) {
        items_->Update();
        lowest = std::min(lowest, ball->GetPositionPtr()[1]);
        ++frames;
    }
    ASSERT_EQ(ball->GetState(), 0) << "the path ends below the court";
    EXPECT_GT(lowest, -4.0f) << "it was put back as soon as it fell below the court";
    EXPECT_LT(ball->GetPositionPtr()[1], 1.0f);
    EXPECT_FLOAT_EQ(ball->GetPositionPtr()[0], 12.5f);
    EXPECT_FLOAT_EQ(ball->GetPositionPtr()[2], 1.0f);
}

// A zigzag into the net beside a goal the ball never meets is put back at the rim's height
// whenever it leaves the rim: it hung there for good and the time-up waited for it. A
// scripted flight that outlasts the longest one is out of the court.
TEST_F(ItemBasketRig, AZigzagThatNeverMeetsTheGoalEndsAtTheCamera)
{
    gameItemSlot* ball = Make(item_basketball, 20.0f, 3.0f, 1.0f);
    ASSERT_NE(ball, nullptr);
    rig_->camera.cameraX = 12.5f;
    ASSERT_EQ(ball->SetHolder(0), 1);
    const float v[3] = {0.1f, -0.05f, 0.0f};
    ball->Launch(35, ball->GetPositionPtr(), v, 120, 0, 0, 0);
    gameItem::Data& d = *ball->GetImpl()->data;
    const float start[3] = {16.0f, 3.0f, 1.0f}, target[3] = {20.0f, 3.0f, 1.0f};
    std::copy(start, start + 3, d.pathStart);
    std::copy(target, target + 3, d.pathTarget);
    ASSERT_EQ(ball->GetState(), 35);
    int32_t frames = 0;
    float lowest = 3.0f;
    while (ball->GetState() == 35 && frames < 2000) {
        items_->Update();
        if (ball->GetState() == 35)
            lowest = std::min(lowest, ball->GetPositionPtr()[1]);
        ++frames;
    }
    EXPECT_GT(lowest, 0.5f) << "held up by the rim all the while";
    EXPECT_GE(frames, 1200) << "longer than the longest goal animation";
    ASSERT_EQ(ball->GetState(), 0) << "out of the court";
    EXPECT_FLOAT_EQ(ball->GetPositionPtr()[0], 12.5f);
    EXPECT_LT(ball->GetPositionPtr()[1], 1.0f);
}

TEST_F(ItemBasketRig, TheBallGamesMarkTheirBallsOnTheFloor)
{
    gameItemSlot* ball = Make(item_basketball, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(ball, nullptr);
    ball->GetImpl()->AttachShadow();
    auto* marker = static_cast<chara_test::FakeEventItem*>(rig_->events.FindEventItem(1, ball->GetId()));
    ASSERT_NE(marker, nullptr) << "the ground marker";
    EXPECT_EQ(marker->drawX, 1.5f);
    EXPECT_EQ(marker->drawY, 1.0f);
    auto* shadow = static_cast<chara_test::FakeEventItem*>(rig_->events.FindEventItem(0, ball->GetId()));
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->drawY, 0.01f);
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    gameItemSlot* carrot = Make(item_carrot, 0.0f, 0.0f, 0.0f);
    carrot->GetImpl()->AttachShadow();
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeBasket);
    EXPECT_NE(rig_->events.FindEventItem(0, carrot->GetId()), nullptr);
    EXPECT_EQ(rig_->events.FindEventItem(1, carrot->GetId()), nullptr) << "the race marks no item";
}

} // namespace

namespace {

// The match's dodgeball lock-on and aim on the rig's real characters, and a plain throw that
// can hit while it flies.
class ItemDodgeRig : public ItemServicesRig {
protected:
    void SetUp() override
    {
        Start(kGameTypeRedorore);
        ASSERT_FALSE(HasFatalFailure());
        for (int32_t p = 0; p < 4; ++p)
            rig_->Character(p)->GetWork()->guts = 100;
        // From left to right along x: 2, 0 (the thrower), 3, 1; 3 is the nearest.
        Place(0, 0.0f, 0.0f);
        Place(1, 6.0f, 2.0f);
        Place(2, -4.0f, 0.0f);
        Place(3, 2.0f, -1.0f);
    }
    void Place(int32_t player, float x, float z) { rig_->Character(player)->SetPosition(CharacterVec3{x, 0.0f, z}); }
    static int32_t Choose(int32_t current, int32_t side) { return GetBallGameServices().ChooseAimTarget(0, current, side); }
};

TEST_F(ItemDodgeRig, TheLockOnTakesTheNearestAndMovesOnOncePerPressAcrossTheCourt)
{
    EXPECT_EQ(Choose(-1, 0), 3) << "a new throw locks on to the nearest";
    EXPECT_EQ(Choose(1, 0), 1) << "kept while nothing is pressed";
    // Right: from 3 on to 1; held, it stays; pressed again, round to the far left end.
    EXPECT_EQ(Choose(3, 1), 1);
    EXPECT_EQ(Choose(1, 1), 1) << "a held side moves it once";
    EXPECT_EQ(Choose(1, 0), 1);
    EXPECT_EQ(Choose(1, 1), 2) << "past the right end, the left end";
    EXPECT_EQ(Choose(2, 0), 2);
    EXPECT_EQ(Choose(2, 1), 3) << "the thrower is passed by";
    EXPECT_EQ(Choose(3, -1), 2) << "left from 3";
    // A target down or out of guts is left for the nearest one that is not.
    rig_->Character(3)->GetWork()->guts = 0;
    EXPECT_EQ(Choose(3, 0), 2);
    rig_->Character(2)->SetStatus(kStatusModeMark);
    EXPECT_EQ(Choose(2, 0), 1);
    rig_->Character(1)->GetWork()->guts = 0;
    EXPECT_EQ(Choose(1, 0), -1) << "nobody left to aim at";
    EXPECT_EQ(GetBallGameServices().ChooseAimTarget(4, -1, 0), -1);
}

TEST_F(ItemDodgeRig, TheAimPointsAtTheTargetsBodyFromThePoint)
{
    const float from[3] = {0.0f, 1.16f, 0.0f};
    float out[3] = {};
    ASSERT_TRUE(GetBallGameServices().GetAimDirection(0, 1, from, out));
    const float length = std::sqrt(40.0f);
    EXPECT_NEAR(out[0], 6.0f / length, 1e-5f);
    EXPECT_NEAR(out[1], 0.0f, 1e-5f) << "level, body height to body height";
    EXPECT_NEAR(out[2], 2.0f / length, 1e-5f);
    EXPECT_FALSE(GetBallGameServices().GetAimDirection(0, -1, from, out)) << "no target, the facing stays";
    EXPECT_FALSE(GetBallGameServices().GetAimDirection(0, 7, from, out));
    const float onTarget[3] = {6.0f, 1.16f, 2.0f};
    EXPECT_FALSE(GetBallGameServices().GetAimDirection(0, 1, onTarget, out)) << "no direction from the target itself";
}

// Whether a special shot's cut-in holds the match is the player's saved option.
TEST_F(ItemDodgeRig, TheSkillPauseIsThePlayersOption)
{
    SystemData& saved = *GetSystemData();
    const int32_t before = GetRecordWord(saved, SaveOption::kSkillPause);
    for (int32_t word : {0, 1}) {
        SetRecordWord(saved, SaveOption::kSkillPause, word);
        EXPECT_EQ(GetBallGameServices().IsSkillPauseOn(), word != 0) << word;
    }
    SetRecordWord(saved, SaveOption::kSkillPause, before);
}

TEST_F(ItemDodgeRig, APlainThrowCanHitUntilItLands)
{
    const float at[3] = {0.0f, 1.0f, 0.0f};
    auto* ball = static_cast<gameItemSlot*>(items_->FindItemById(items_->CreateItem(item_dodgeball, at)));
    ASSERT_NE(ball, nullptr);
    ASSERT_EQ(ball->SetHolder(0), 1);
    int32_t index = -1;
    for (int32_t i = 0; i < MatchCollisionBodies().CountItems(); ++i)
        index = MatchCollisionBodies().GetItemId(i) == ball->GetId() ? i : index;
    ASSERT_GE(index, 0);
    const float v[3] = {0.3f, 0.0f, 0.1f};
    GetBallGameServices().LaunchDodgeBall(ball->GetId(), 0, at, v, 0, 1);
    ASSERT_TRUE(ball->IsThrown());
    EXPECT_TRUE(MatchCollisionBodies().CanStillHit(index)) << "a plain throw has no timer and hits as it flies";
    ball->SetFree();
    EXPECT_FALSE(MatchCollisionBodies().CanStillHit(index)) << "landed, it is a free ball";
}

} // namespace

namespace {

// A runner's item thrown from the hand, on the rig's real characters with the real item pool
// and the match's collision manager after each frame: the thrower tosses a freeze ball (the
// items key's throw) at a runner ahead of it, in its lane.
class ItemThrowRig : public ItemServicesRig {
protected:
    struct Flight {
        // The ball's height above the target's feet on its way.
        float height = -1.0f;
        // The target's action after the flight: still its run or stand unless the ball met it.
        uint16_t targetAction = 0;
    };

    Flight ThrowAtTheRunnerAhead(int32_t gameType)
    {
        Flight flight;
        Start(gameType);
        if (HasFatalFailure())
            return flight;
        gameCollisionManager collision;
        collision.SetManagers(&rig_->Manager(), nullptr, items_.get(), nullptr);
        const float z = rig_->Character(0)->GetWork()->position.z;
        rig_->Character(0)->SetPosition(CharacterVec3{0.0f, 0.0f, z});
        rig_->Character(1)->SetPosition(CharacterVec3{4.0f, 0.0f, z});
        // The race keeps every runner in its lane: the target shares the thrower's.
        rig_->Character(1)->GetWork()->entryOrdinal = rig_->Character(0)->GetWork()->entryOrdinal;
        rig_->Character(2)->SetPosition(CharacterVec3{0.0f, 0.0f, z + 8.0f});
        rig_->Character(3)->SetPosition(CharacterVec3{4.0f, 0.0f, z + 8.0f});
        const float at[3] = {0.0f, 0.0f, z};
        const int32_t id = items_->CreateItem(item_freeze_ball, at);
        auto* ball = static_cast<gameItemSlot*>(items_->FindItemById(id));
        EXPECT_NE(ball, nullptr);
        if (ball == nullptr)
            return flight;
        // As the item box gives it.
        rig_->Character(0)->PickUpItem(id);
        ball->ChangeToAirImage(0);
        rig_->AddFloorContact();
        rig_->AddFrameHook([](chara_rig::CharacterRig& r, int32_t frame) {
            if (frame == 2)
                r.Character(0)->SetAction(46);
        });
        rig_->AddContactHook([&](chara_rig::CharacterRig& r, int32_t) {
            items_->Update();
            if (ball->IsThrown())
                flight.height = ball->GetPositionPtr()[1] - r.Character(1)->GetWork()->position.y;
            collision.CollideItemsCharacters();
        });
        rig_->Run(60);
        flight.targetAction = rig_->Character(1)->GetWork()->action;
        return flight;
    }
};

// An item the character uses (its use action, frame 12) reaches the character's own item
// effect through the item and the hub: each kind's buff, gauge or counter on the rig's real
// characters, with the real item pool.
class ItemUseRig : public ItemServicesRig {
protected:
    struct Use {
        bool stayed = false;          // the item is still in use after the action
        bool buff = false;            // the character has the expected buff
        uint16_t action = 0;          // the character's action after the use
    };
    Use UseItem(int32_t gameType, int32_t kind, int32_t buff, uint16_t useAction)
    {
        Use use;
        Start(gameType);
        if (HasFatalFailure())
            return use;
        gameCharacter* c = rig_->Character(0);
        const float at[3] = {0.0f, 0.0f, 0.0f};
        const int32_t id = items_->CreateItem(kind, at);
        c->PickUpItem(id);
        static_cast<gameItemSlot*>(items_->FindItemById(id))->ChangeToAirImage(0);
        rig_->AddFloorContact();
        rig_->AddFrameHook([useAction](chara_rig::CharacterRig& r, int32_t frame) {
            if (frame == 2)
                r.Character(0)->SetAction(useAction);
        });
        rig_->Run(16);
        use.stayed = items_->FindItemById(id) != nullptr && c->GetHoldItemID() == id;
        use.buff = buff == 0 || c->HasBuff(buff);
        use.action = c->GetWork()->action;
        return use;
    }
};

TEST_F(ItemUseRig, AUsedItemGivesItsEffectToTheCharacterThatUsedIt)
{
    struct Case {
        int32_t kind, buff;
        uint16_t action;
        const char* name;
    };
    // The race's items; 48 is the late use (frame 12), 49 the early one (frame 10).
    for (const Case c : {Case{item_speed_shoes, 2, 48, "speed shoes: buff 2"},
                         Case{item_stamina_drink, 1, 49, "stamina drink: buff 1"},
                         Case{item_point_up, 12, 48, "point-up: buff 12"},
                         Case{item_pup_glove, 17, 48, "power glove: buff 17"},
                         Case{item_carrot, 9, 49, "carrot: buff 9"},
                         Case{item_autocatch_glove, 18, 48, "auto-catch glove: buff 18"}}) {
        SCOPED_TRACE(c.name);
        const Use use = UseItem(kGameTypeRun, c.kind, c.buff, c.action);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(use.buff);
        EXPECT_FALSE(use.stayed) << "the item is used up";
        ItemServicesRig::TearDown();
    }
}

TEST_F(ItemUseRig, TheKaijuTransformsAndTheCoinCounterCounts)
{
    const Use kaiju = UseItem(kGameTypeRun, item_kaiju, 10, 48);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(kaiju.buff) << "the monster form's buff 10";
    EXPECT_TRUE(kaiju.action == 82 || kaiju.action == 84) << "it turns into the monster (84 in the air): " << kaiju.action;
    ItemServicesRig::TearDown();

    const Use coins = UseItem(kGameTypeRun, item_coin_get, 0, 48);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(coins.stayed);
    EXPECT_EQ(rig_->Character(0)->GetWork()->itemCounter, 1);
}

TEST_F(ItemUseRig, TheGaugeDrinkFillsTheBallGamesGauge)
{
    Start(kGameTypeBasket);
    ASSERT_FALSE(HasFatalFailure());
    gameCharacter* c = rig_->Character(0);
    c->GetWork()->gauge = 0;
    const float at[3] = {0.0f, 0.0f, 0.0f};
    const int32_t id = items_->CreateItem(item_spgauge_drink, at);
    c->PickUpItem(id);
    ASSERT_TRUE(items_->FindItemById(id)->Use(0) == false) << "used up";
    EXPECT_EQ(c->GetWork()->gauge, c->GetData()->GetGaugeCapacity());
}

TEST_F(ItemUseRig, TheMagicHandStaysInUseForItsReach)
{
    Start(kGameTypeBasket);
    ASSERT_FALSE(HasFatalFailure());
    gameCharacter* c = rig_->Character(0);
    const float at[3] = {0.0f, 0.0f, 0.0f};
    const int32_t id = items_->CreateItem(item_magic_hand, at);
    c->PickUpItem(id);
    static_cast<gameItemSlot*>(items_->FindItemById(id))->SetHolder(0);
    EXPECT_TRUE(items_->FindItemById(id)->Use(0)) << "the hand stays in use";
    EXPECT_TRUE(c->GetWork()->action == 54 || c->GetWork()->action == 55) << "the reach starts";
}

TEST_F(ItemThrowRig, AThrownItemMeetsTheRunnerItFliesAt)
{
    for (const int32_t type : {kGameTypeRun, kGameTypeDidaz}) {
        SCOPED_TRACE(type == kGameTypeRun ? "the race" : "the eating race");
        const Flight flight = ThrowAtTheRunnerAhead(type);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NEAR(flight.height, 1.0f, 0.05f) << "thrown from the hand, it flies level a unit up";
        EXPECT_NE(flight.targetAction, 0) << "the runner ahead was met";
        EXPECT_NE(flight.targetAction, 2) << "the runner ahead was met";
        ItemServicesRig::TearDown();
    }
}

} // namespace
