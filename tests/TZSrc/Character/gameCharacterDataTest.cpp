// The character's data block: the command step on the state record, the cell change with
// its small-image fallback, the gauges, the speed setters and the lists, with and without
// a state record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "CharacterTestSupport.h"
#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"

namespace {

using chara_test::Document;
using chara_test::Entry;
using chara_test::json;

class CharacterDataBlockTest : public chara_test::CharacterDataTest {
protected:
    // Loads `entries` as the character's own actions (no shared document).
    void LoadActions(const json& entries)
    {
        text_ = Document(entries);
        MatchCharacterDocuments documents;
        documents.character = text_.c_str();
        std::memset(&record_, 0, sizeof record_);
        std::strcpy(record_.code, "amber");
        data_.Load(&record_, documents, nullptr);
        ASSERT_NE(data_.GetWork(), nullptr);
        data_.GetParams()->speedRateMin = 0.5f;
        data_.GetParams()->speedRate = 0.01f;
    }
    CharacterWork& Work() { return *data_.GetWork(); }
    // Runs the main list from its first record until a waiting record.
    void RunTo(uint16_t action)
    {
        Work().action = action;
        Work().animFrame = 0;
    }

    gameCharacterData data_;
    CharaRecord record_{};
    std::string text_;
};

TEST_F(CharacterDataBlockTest, WithoutAStateRecordGettersAnswerDefaults)
{
    gameCharacterData data;
    EXPECT_EQ(data.GetWork(), nullptr);
    EXPECT_EQ(data.GetActionTimer(), gameCharacterData::kNoActionTimer);
    EXPECT_EQ(data.GetActionNumber(), 0);
    EXPECT_EQ(data.GetGuts(), 0);
    EXPECT_EQ(data.GetCurrentCommand(), nullptr);
    EXPECT_EQ(data.GetCurrentCommandKind(), 0u);
    EXPECT_EQ(data.ExecuteCurrentCommand(), 0u);
    EXPECT_EQ(data.AddSpecialGauge(5), 0);
    EXPECT_EQ(data.ResolveReturnAction(), 0);
    data.SetStatusBits(1);
    data.SetTopSpeed(1.0f);
    EXPECT_EQ(data.TestStatusBits(~0u), 0u);
    // The constructor's status values stand at 1.
    EXPECT_EQ(data.GetParams()->speed, 1u);
    EXPECT_EQ(data.GetParams()->staminaHeal1F, 10);
}

TEST_F(CharacterDataBlockTest, UnloadDropsTheBlockAndALaterLoadLoadsNothing)
{
    LoadActions(json::array({Entry("100", json::array({{{"Action", "Nop"}, {"Frame", 2}}}))}));
    data_.Unload();
    EXPECT_FALSE(data_.IsLoaded());
    EXPECT_EQ(data_.GetWork(), nullptr);
    MatchCharacterDocuments documents;
    documents.character = text_.c_str();
    data_.Load(&record_, documents, nullptr);
    EXPECT_TRUE(data_.IsLoaded());
    EXPECT_EQ(data_.GetWork(), nullptr);
    EXPECT_EQ(data_.GetActionTimer(), gameCharacterData::kNoActionTimer);
}

TEST_F(CharacterDataBlockTest, ReadingPastAListsEndIsTheEndNotAFault)
{
    LoadActions(json::array({Entry("100", json::array({{{"Action", "Nop"}, {"Frame", 2}}}))}));
    RunTo(0);
    EXPECT_EQ(data_.GetCurrentCommandKind(), static_cast<uint32_t>(kActionCmdNop));
    Work().animFrame = 1;
    EXPECT_EQ(data_.GetCurrentCommand(), nullptr);
    EXPECT_EQ(data_.ExecuteCurrentCommand(), 0u);
    Work().animFrame = 40;
    EXPECT_EQ(data_.GetCurrentCommandKind(), 0u);
    EXPECT_EQ(data_.IsMainListDone(), 1);
    EXPECT_EQ(data_.IsFrameWaitOver(), 0);
}

TEST_F(CharacterDataBlockTest, ActionChangeFollowsTheNameTable)
{
    LoadActions(json::array({Entry("101", json::array({{{"Action", "ActionChange"}, {"NextAction", "KeepAction"}}})),
                             Entry("102", json::array({{{"Action", "ActionChange"}, {"NextAction", "nothing"}}})),
                             Entry("103", json::array({{{"Action", "ActionChange"}, {"NextAction", "104"}}}))}));
    const struct {
        uint16_t from;
        uint16_t returnAction;
        uint32_t status;
        int32_t gameType;
        uint16_t expected;
    } cases[] = {
        {1, 116, 0, kGameTypeRun, 116},                    // a kept return action
        {1, 40, 0, kGameTypeRun, 2},                       // otherwise the stand of the race
        {1, 40, 0, kGameTypeRedorore, 0},
        {1, 40, kStatusAirborne, kGameTypeRun, 20},        // in the air: the fall
        {1, 40, kStatusAirborne | kStatusHolding, kGameTypeBasket, 113},
        {2, 0, 0, kGameTypeRun, 0},                        // an unlisted name: action 0
        {4, 0, 0, kGameTypeRun, 5},                        // "104" is number 5
    };
    for (const auto& c : cases) {
        gameType.Set(c.gameType);
        RunTo(c.from);
        Work().returnAction = c.returnAction;
        Work().status = c.status;
        Work().frameTimer = Work().actionTimer = 9;
        EXPECT_EQ(data_.ExecuteCurrentCommand(), static_cast<uint32_t>(kActionCmdActionChange));
        EXPECT_EQ(Work().action, c.expected) << "from " << c.from << " return " << c.returnAction;
        EXPECT_EQ(Work().previousAction, c.from);
        EXPECT_EQ(Work().frameTimer + Work().actionTimer + Work().animFrame, 0);
    }
}

TEST_F(CharacterDataBlockTest, SpeedCommandsApplyTheSpeedFactor)
{
    LoadActions(json::array({Entry("100", json::array({{{"Action", "SetSpeedMax"}, {"Speed", 20000}},
                                                       {{"Action", "AddSpeedMax"}, {"Speed", 10000}},
                                                       {{"Action", "MulSpeedMax"}, {"Speed", 20000}},
                                                       {{"Action", "SetSpeedY"}, {"Speed", 2500}}}))}));
    RunTo(0);
    const float factor = data_.GetSpeedFactor();
    ASSERT_GT(factor, 0.0f);
    data_.ExecuteCurrentCommand();
    EXPECT_FLOAT_EQ(Work().topSpeed, 2.0f * factor);
    data_.AdvanceFrame();
    data_.ExecuteCurrentCommand();
    EXPECT_FLOAT_EQ(Work().topSpeed, 2.0f * factor + factor);
    data_.AdvanceFrame();
    data_.ExecuteCurrentCommand();  // the factor applies again on top
    EXPECT_FLOAT_EQ(Work().topSpeed, (3.0f * factor) * 2.0f * factor);
    data_.AdvanceFrame();
    data_.ExecuteCurrentCommand();
    EXPECT_FLOAT_EQ(Work().velocity.y, 0.25f);
}

TEST_F(CharacterDataBlockTest, SetActionCommandsFillSixteenKeyEvents)
{
    json list = json::array();
    for (int i = 0; i < CharacterWork::kKeyEvents + 2; ++i)
        list.push_back({{"Action", "SetAction"}, {"Key", "KeyA"}, {"SetAction", "101"}});
    LoadActions(json::array({Entry("100", list)}));
    RunTo(0);
    for (int i = 0; i < CharacterWork::kKeyEvents + 2; ++i) {
        data_.ExecuteCurrentCommand();
        data_.AdvanceFrame();
    }
    EXPECT_EQ(Work().keyEventCount, CharacterWork::kKeyEvents);
    EXPECT_EQ(data_.GetKeyEvent(15).action, 1);
    EXPECT_EQ(data_.GetKeyEvent(16).action, 0);  // outside the list
    data_.ClearKeyEvents();
    EXPECT_EQ(Work().keyEventCount, 0);
    EXPECT_EQ(data_.GetKeyEvent(0).action, 0);
}

TEST_F(CharacterDataBlockTest, SpecialGaugeClampsAndReportsFull)
{
    LoadActions(json::array());
    data_.SetSpecialGauge(-5);
    EXPECT_EQ(Work().specialGauge, 0);
    data_.SetSpecialGauge(3000000);
    EXPECT_EQ(Work().specialGauge, gameCharacterData::kSpecialGaugeMax);

    gameType.Set(kGameTypeBasket);
    data_.SetSpecialGauge(0);
    Work().status = 0;
    EXPECT_EQ(data_.AddSpecialGauge(1999999), 0);
    EXPECT_EQ(data_.AddSpecialGauge(5), 1);
    EXPECT_EQ(data_.AddSpecialGauge(5), 1);  // keeps answering while full
    EXPECT_NE(Work().status & kStatusGaugeFull, 0u);

    gameType.Set(kGameTypeRedorore);
    data_.SetSpecialGauge(0);
    Work().status = 0;
    EXPECT_EQ(data_.AddSpecialGauge(2000000), 1);
    EXPECT_EQ(data_.AddSpecialGauge(1), 0);  // only the first reach counts
    EXPECT_EQ(data_.AddSpecialGauge(-3000000), 0);
    EXPECT_EQ(Work().specialGauge, 0);
}

TEST_F(CharacterDataBlockTest, SurvivalTopSpeedSurvivesAZeroSpeed)
{
    LoadActions(json::array());
    gameType.Set(kGameTypeKivtan);
    const struct {
        uint32_t speed;
        float expected;  // base 100 x (3 S / floor(sqrt S) + 50) / 100, whole numbers
    } cases[] = {
        {0, 100.0f * ((3 * 1 / 1 + 50) / 100)},   // 0 counts as 1
        {100, 100.0f * ((3 * 100 / 10 + 50) / 100)},
        {400, 100.0f * ((3 * 400 / 20 + 50) / 100)},
    };
    for (const auto& c : cases) {
        data_.GetParams()->speed = c.speed;
        data_.GetParams()->konjo = 200;  // no growth bonus
        data_.SetTopSpeed(100.0f);
        EXPECT_EQ(Work().topSpeed, c.expected) << "speed " << c.speed;
    }
}

TEST_F(CharacterDataBlockTest, EffectiveStatusBounds)
{
    LoadActions(json::array());
    CharacterParams& p = *data_.GetParams();
    p.konjo = 200;  // growth adds (200 - konjo) x ... = 0
    p.stamina = 10;
    gameType.Set(kGameTypeRedorore);
    EXPECT_EQ(data_.GetEffectiveStamina(0), 60);
    gameType.Set(kGameTypeRun);
    EXPECT_EQ(data_.GetEffectiveStamina(0), 10);

    p.speed = 70;
    data_.AddBuffEntry(24, 30, 0, 0, 0);
    EXPECT_EQ(data_.GetEffectiveSpeed(0), 60);
    p.speed = 10;
    data_.AddDebuffEntry(7, 30, 0, 0);
    // 10 - 20 is negative: compared without sign it counts as large, so buff 24 sets 60.
    EXPECT_EQ(data_.GetEffectiveSpeed(0), 60);
    data_.RemoveBuffKind(24);
    EXPECT_EQ(data_.GetEffectiveSpeed(0), 0);

    gameType.Set(kGameTypeKivtan);
    p.kashikosa = 1500;
    EXPECT_EQ(data_.GetEffectiveKashikosa(0), 1200);
}

TEST_F(CharacterDataBlockTest, ListsDropWhenFullAndSkipFreeSlots)
{
    LoadActions(json::array());
    for (int kind = 1; kind <= CharacterWork::kBuffs + 1; ++kind)
        data_.AddBuffEntry(kind, 10, 0, 0, kind == 1);
    EXPECT_EQ(data_.CountBuffs(), CharacterWork::kBuffs);
    EXPECT_FALSE(data_.HasBuff(CharacterWork::kBuffs + 1));
    EXPECT_EQ(data_.FindBuff(1)->remaining, 0x7fff);
    data_.RemoveBuffKind(2);
    EXPECT_EQ(data_.GetActiveBuff(1)->kind, 3);  // the free slot is skipped
    data_.ClearPausableBuffs();
    for (int kind : {4, 5, 6, 7})
        EXPECT_FALSE(data_.HasBuff(kind)) << kind;
    EXPECT_TRUE(data_.HasBuff(8));
    EXPECT_EQ(data_.GetActiveBuff(-1), nullptr);
    EXPECT_EQ(data_.FindBuff(0), nullptr);  // kind 0 marks a free entry, never a buff
}

TEST_F(CharacterDataBlockTest, CoinsAndCounterRefuseNegativeShorts)
{
    LoadActions(json::array());
    const struct {
        int32_t value;
        int32_t expected;
    } cases[] = {{5, 5}, {-1, 0}, {0x8000, 0}, {0x7fff, 0x7fff}, {0x10005, 5}};
    for (const auto& c : cases) {
        data_.SetCoins(c.value);
        data_.SetCounter(c.value);
        EXPECT_EQ(Work().coins, c.expected) << c.value;
        EXPECT_EQ(Work().counter, c.expected) << c.value;
    }
}

}  // namespace
