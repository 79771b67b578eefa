// The character's data block: the command step on the state record, the cell change with
// its small-image fallback, the gauges, the speed setters and the lists, with and without
// a state record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "RecordedTextures.h"
#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"
#include "content/CharacterContent.h"
#include "support/CharacterFakes.h"
#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"

namespace {

using chara_test::Document;
using chara_test::Entry;
using chara_test::json;

// The tests drive the data block directly, with no character around it. LoadActions installs a
// document, RunTo picks an action's first record, and the test then alternates
// ExecuteCurrentCommand and AdvanceFrame and reads the result from the state record.
class CharacterDataBlockTest : public chara_test::CharacterDataTest {
protected:
    // Loads `entries` as the character's own actions (no shared document).
    void LoadActions(const json& entries)
    {
        // The text is kept in a member because the documents struct holds only a pointer into it,
        // and tests may pass the same text to a second load.
        text_ = Document(entries);
        MatchCharacterDocuments documents;
        documents.character = text_.c_str();
        // The whole record is zeroed before the code is written, so a load depends on nothing but
        // the code and the document.
        std::memset(&record_, 0, sizeof record_);
        std::strcpy(record_.code, "amber");
        data_.Load(&record_, documents, nullptr);
        ASSERT_NE(data_.GetWork(), nullptr);
        // The speed settings are written after Load so that they replace whatever it put there and
        // give the speed tests a factor above zero.
        data_.GetParams()->speedRateMin = 0.5f;
        data_.GetParams()->speedRate = 0.01f;
    }
    // Valid only while a state record exists: after LoadActions and before Unload. Tests without a
    // record go through GetWork and compare with null instead.
    CharacterWork& Work() { return *data_.GetWork(); }
    // Runs the main list from its first record until a waiting record.
    void RunTo(uint16_t action)
    {
        // This only points at the first record, since animFrame is the index into the action's
        // list. Nothing is executed until the test calls ExecuteCurrentCommand.
        Work().action = action;
        Work().animFrame = 0;
    }

    gameCharacterData data_;
    CharaRecord record_{};
    std::string text_;
};

TEST_F(CharacterDataBlockTest, WithoutAStateRecordGettersAnswerDefaults)
{
    // This block is never loaded, so it has parameters but no state record. Getters must answer a
    // neutral value, and the timer its own constant, so callers can ask without testing for the
    // record first.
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
    // The setters have nowhere to write and must return quietly. The mask of all ones afterwards
    // asks for any bit at all, so a 0 shows that nothing was stored.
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
    // The second load marks the block as loaded but brings no state record back. Code that needs
    // the record must therefore test GetWork and not rely on IsLoaded.
    data_.Load(&record_, documents, nullptr);
    EXPECT_TRUE(data_.IsLoaded());
    EXPECT_EQ(data_.GetWork(), nullptr);
    EXPECT_EQ(data_.GetActionTimer(), gameCharacterData::kNoActionTimer);
}

TEST_F(CharacterDataBlockTest, ReadingPastAListsEndIsTheEndNotAFault)
{
    LoadActions(json::array({Entry("100", json::array({{{"Action", "Nop"}, {"Frame", 2}}}))}));
    // Action 0 is the entry named "100", whose list holds one record. Index 0 is thus the last
    // valid position, 1 is just past the end and 40 far past it; both must read as the end of the
    // list.
    RunTo(0);
    EXPECT_EQ(data_.GetCurrentCommandKind(), static_cast<uint32_t>(kActionCmdNop));
    Work().animFrame = 1;
    EXPECT_EQ(data_.GetCurrentCommand(), nullptr);
    EXPECT_EQ(data_.ExecuteCurrentCommand(), 0u);
    Work().animFrame = 40;
    EXPECT_EQ(data_.GetCurrentCommandKind(), 0u);
    // Past the end the two questions differ: the list is done, but no frame wait is over, because
    // there is no record whose wait could have run out.
    EXPECT_EQ(data_.IsMainListDone(), 1);
    EXPECT_EQ(data_.IsFrameWaitOver(), 0);
}

TEST_F(CharacterDataBlockTest, ActionChangeFollowsTheNameTable)
{
    // Names and numbers do not run in step: "101" is 1 and "102" is 2, but "103" is 4 and "104" is
    // 5, which is why the rows below start from 1, 2 and 4.
    LoadActions(json::array({Entry("101", json::array({{{"Action", "ActionChange"}, {"NextAction", "KeepAction"}}})),
                             Entry("102", json::array({{{"Action", "ActionChange"}, {"NextAction", "nothing"}}})),
                             Entry("103", json::array({{{"Action", "ActionChange"}, {"NextAction", "104"}}}))}));
    // For KeepAction, a return action such as 116 is used as it is, while 40 is not kept and a
    // default is chosen from the game type and status. On the ground that is 2 in the race and 0
    // in dodgeball; in the air it is 20, or 113 when holding in basketball.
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
        // The timers start at 9 so that the zero sum below shows a real reset. A change of action
        // has to restart them, or the new list would begin with the old action's waiting time.
        Work().frameTimer = Work().actionTimer = 9;
        EXPECT_EQ(data_.ExecuteCurrentCommand(), static_cast<uint32_t>(kActionCmdActionChange));
        EXPECT_EQ(Work().action, c.expected) << "from " << c.from << " return " << c.returnAction;
        EXPECT_EQ(Work().previousAction, c.from);
        EXPECT_EQ(Work().frameTimer + Work().actionTimer + Work().animFrame, 0);
    }
}

TEST_F(CharacterDataBlockTest, SpeedCommandsApplyTheSpeedFactor)
{
    // Speeds in the document are ten-thousandths: 20000 is 2.0 and 2500 is 0.25. The three
    // SpeedMax commands also apply the speed factor, while SetSpeedY stores its value unscaled.
    LoadActions(json::array({Entry("100", json::array({{{"Action", "SetSpeedMax"}, {"Speed", 20000}},
                                                       {{"Action", "AddSpeedMax"}, {"Speed", 10000}},
                                                       {{"Action", "MulSpeedMax"}, {"Speed", 20000}},
                                                       {{"Action", "SetSpeedY"}, {"Speed", 2500}}}))}));
    RunTo(0);
    const float factor = data_.GetSpeedFactor();
    // A factor of 0 would make the top-speed comparisons 0 against 0 and let them pass without
    // testing anything, so the test stops here in that case.
    ASSERT_GT(factor, 0.0f);
    data_.ExecuteCurrentCommand();
    EXPECT_FLOAT_EQ(Work().topSpeed, 2.0f * factor);
    data_.AdvanceFrame();
    data_.ExecuteCurrentCommand();
    EXPECT_FLOAT_EQ(Work().topSpeed, 2.0f * factor + factor);
    data_.AdvanceFrame();
    data_.ExecuteCurrentCommand();  // the factor applies again on top
    // The value before this command is 2 x factor + factor = 3 x factor. Multiplying by 2.0 brings
    // in the factor a second time, so the result grows with its square.
    EXPECT_FLOAT_EQ(Work().topSpeed, (3.0f * factor) * 2.0f * factor);
    data_.AdvanceFrame();
    data_.ExecuteCurrentCommand();
    EXPECT_FLOAT_EQ(Work().velocity.y, 0.25f);
}

TEST_F(CharacterDataBlockTest, SetActionCommandsFillSixteenKeyEvents)
{
    json list = json::array();
    // Two records more than the list can hold, so the last two executions meet a full list. They
    // must be dropped without writing past the array, and the count must stay at the capacity.
    for (int i = 0; i < CharacterWork::kKeyEvents + 2; ++i)
        list.push_back({{"Action", "SetAction"}, {"Key", "KeyA"}, {"SetAction", "101"}});
    LoadActions(json::array({Entry("100", list)}));
    RunTo(0);
    for (int i = 0; i < CharacterWork::kKeyEvents + 2; ++i) {
        data_.ExecuteCurrentCommand();
        data_.AdvanceFrame();
    }
    EXPECT_EQ(Work().keyEventCount, CharacterWork::kKeyEvents);
    // Index 15 is the last entry that exists, and its action is 1 because "101" is number 1. The
    // next index answers an empty event and does not read beyond the array.
    EXPECT_EQ(data_.GetKeyEvent(15).action, 1);
    EXPECT_EQ(data_.GetKeyEvent(16).action, 0);  // outside the list
    data_.ClearKeyEvents();
    EXPECT_EQ(Work().keyEventCount, 0);
    // Before the clear, index 0 held action 1, so the 0 here shows that an old event can no longer
    // be read.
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
    // In basketball the report lasts: 1999999 is one short and answers 0, adding 5 passes the
    // limit and answers 1, and another 5 on the full gauge answers 1 again. Filling it also sets
    // the gauge bit.
    data_.SetSpecialGauge(0);
    Work().status = 0;
    EXPECT_EQ(data_.AddSpecialGauge(1999999), 0);
    EXPECT_EQ(data_.AddSpecialGauge(5), 1);
    EXPECT_EQ(data_.AddSpecialGauge(5), 1);  // keeps answering while full
    EXPECT_NE(Work().status & kStatusGaugeFull, 0u);

    gameType.Set(kGameTypeRedorore);
    data_.SetSpecialGauge(0);
    // The basketball part left the gauge bit set, so the status is cleared again before dodgeball
    // starts. There, only the call that first reaches 2000000 answers 1.
    Work().status = 0;
    EXPECT_EQ(data_.AddSpecialGauge(2000000), 1);
    EXPECT_EQ(data_.AddSpecialGauge(1), 0);  // only the first reach counts
    // 2000000 - 3000000 would be -1000000; the gauge stops at 0 and the drop reports nothing.
    EXPECT_EQ(data_.AddSpecialGauge(-3000000), 0);
    EXPECT_EQ(Work().specialGauge, 0);
}

TEST_F(CharacterDataBlockTest, SurvivalTopSpeedScalesByTheWholeNumberSpeedTerm)
{
    LoadActions(json::array());
    gameType.Set(kGameTypeKivtan);
    // base x (3 S / floor(sqrt S) + 50) / 100: only 3 S / floor(sqrt S) is whole-number
    // division, so a speed below 289 still gives a moving runner.
    const struct {
        uint32_t speed;
        float factor;
    } cases[] = {
        {0, 0.53f},    // 0 counts as 1: 3 / 1 + 50
        {1, 0.53f},
        {2, 0.56f},    // 6 / 1
        {99, 0.83f},   // 297 / 9 = 33
        {100, 0.80f},  // 300 / 10 = 30
        {288, 1.04f},  // 864 / 16 = 54: the whole root steps at each square
        {289, 1.01f},  // 867 / 17 = 51
        {400, 1.10f},  // 1200 / 20 = 60
    };
    for (const auto& c : cases) {
        data_.GetParams()->speed = c.speed;
        data_.GetParams()->konjo = 200;  // no growth bonus
        // Makes sure that no bonus or buff has changed the speed, so each row tests the formula
        // alone and not the status calculation before it.
        ASSERT_EQ(data_.GetEffectiveSpeed(0), static_cast<int32_t>(c.speed));
        data_.SetTopSpeed(0.132f);
        EXPECT_NEAR(Work().topSpeed, 0.132f * c.factor, 1e-6f) << "speed " << c.speed;
    }
    // Another game keeps its own factor.
    gameType.Set(kGameTypeRun);
    // At speed 100 the survival formula would give 0.80. Here the expected value is taken from
    // GetSpeedFactor, so the special formula must not leak into the race.
    data_.GetParams()->speed = 100;
    data_.SetTopSpeed(0.132f);
    EXPECT_NEAR(Work().topSpeed, 0.132f * data_.GetSpeedFactor(), 1e-6f);
}

TEST_F(CharacterDataBlockTest, EffectiveStatusBounds)
{
    LoadActions(json::array());
    CharacterParams& p = *data_.GetParams();
    p.konjo = 200;  // growth adds (200 - konjo) x ... = 0
    // The same stamina of 10 is read under two game types: dodgeball raises it to 60, while the
    // race leaves it at 10.
    p.stamina = 10;
    gameType.Set(kGameTypeRedorore);
    EXPECT_EQ(data_.GetEffectiveStamina(0), 60);
    gameType.Set(kGameTypeRun);
    EXPECT_EQ(data_.GetEffectiveStamina(0), 10);

    // The dash-start buff does not simply add speed: 70 lies above 60 and is brought down to it.
    p.speed = 70;
    data_.AddBuffEntry(kBuffDashStart, 30, 0, 0, 0);
    EXPECT_EQ(data_.GetEffectiveSpeed(0), 60);
    p.speed = 10;
    data_.AddDebuffEntry(7, 30, 0, 0);
    // 10 - 20 is negative: compared without sign it counts as large, so buff 24 sets 60.
    EXPECT_EQ(data_.GetEffectiveSpeed(0), 60);
    // With the buff gone, the same 10 - 20 = -10 ends at 0, so a runner's effective speed does not
    // turn negative.
    data_.RemoveBuffKind(kBuffDashStart);
    EXPECT_EQ(data_.GetEffectiveSpeed(0), 0);

    gameType.Set(kGameTypeKivtan);
    // In survival this status has a ceiling: 1500 is cut to 1200.
    p.kashikosa = 1500;
    EXPECT_EQ(data_.GetEffectiveKashikosa(0), 1200);
}

TEST_F(CharacterDataBlockTest, ListsDropWhenFullAndSkipFreeSlots)
{
    LoadActions(json::array());
    // One buff more than the list can hold is added. The last one must be dropped, not replace an
    // older one. Only kind 1 passes a true last argument, and its remaining time then reads 0x7fff
    // instead of the 10 that was asked for.
    for (int kind = 1; kind <= CharacterWork::kBuffs + 1; ++kind)
        data_.AddBuffEntry(kind, 10, 0, 0, kind == 1);
    EXPECT_EQ(data_.CountBuffs(), CharacterWork::kBuffs);
    EXPECT_FALSE(data_.HasBuff(CharacterWork::kBuffs + 1));
    EXPECT_EQ(data_.FindBuff(kBuffStaminaDrink)->remaining, 0x7fff);
    // Removing kind 2 leaves a hole between 1 and 3. GetActiveBuff counts occupied entries and not
    // positions, so index 0 is still kind 1 and index 1 is now kind 3.
    data_.RemoveBuffKind(kBuffSpeedShoes);
    EXPECT_EQ(data_.GetActiveBuff(1)->kind, 3);  // the free slot is skipped
    // Only some kinds are pausable: 4 to 7 go, while the stamina pickup survives. Code that calls
    // this cannot take the list to be empty afterwards.
    data_.ClearPausableBuffs();
    for (int kind : {4, 5, 6, 7})
        EXPECT_FALSE(data_.HasBuff(kind)) << kind;
    EXPECT_TRUE(data_.HasBuff(kBuffStaminaPickup));
    EXPECT_EQ(data_.GetActiveBuff(-1), nullptr);
    EXPECT_EQ(data_.FindBuff(0), nullptr);  // kind 0 marks a free entry, never a buff
}

TEST_F(CharacterDataBlockTest, CoinsAndCounterRefuseNegativeShorts)
{
    LoadActions(json::array());
    // Values are cut to 16 bits and a negative result is stored as 0. 0x8000 reads as -32768 and
    // gives 0, 0x7fff is the largest value kept, and 0x10005 loses its upper part and gives 5.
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

namespace {

// Each command kind's effect on the state record, run one record at a time.
TEST_F(CharacterDataBlockTest, EveryCommandKindChangesItsOwnFields)
{
    // The hub has to exist before the commands run, because the voice and sound commands leave
    // their trace only in its recorded lines.
    chara_test::HubScope hub;
    // The records stand in the same order as the rows further down, and each pass of the loop runs
    // one record against one row. A new command must be added at the same place in both.
    LoadActions(json::array({Entry(
        "100", json::array({{{"Action", "Nop"}, {"Frame", 3}},
                            {{"Action", "CellBegin"}, {"Image", "100_00"}, {"Frame", 5}, {"ItemPos", {0.5, 0.25, 0}}},
                            {{"Action", "PlayVoice"}, {"Voice", "013"}},
                            {{"Action", "PlaySE"}, {"SE", "se001"}, {"Volume", 100}},
                            {{"Action", "PaletteChange"}, {"Palette", 1}},
                            {{"Action", "EnableAttribute"}, {"Attribute", json::array({"Ground", "AnimLoop"})}},
                            {{"Action", "DisableAttribute"}, {"Attribute", "Ground"}},
                            {{"Action", "SetAction"}, {"Key", "KeyA"}, {"KeyEvent", "Trigger"}, {"SetAction", "201"}},
                            {{"Action", "PushAction"}},
                            {{"Action", "PushPrevAction"}},
                            {{"Action", "SetInitialSpeed"}, {"Speed", 12345}},
                            {{"Action", "SetSpeedRate"}, {"Speed", 5000}},
                            {{"Action", "SetGravity"}, {"Gravity", 90}},
                            {{"Action", "SetGravityMult"}, {"GravityMult", 20000}},
                            {{"Action", "SetShadowPosition"}, {"Position", {2}}}}))}));
    RunTo(0);
    // The starting values differ from what the commands should write. Previous action 7 tells
    // PushPrevAction from PushAction, which stores the current action 0; cell 99 and timer 4 make
    // the changes to -1 and 0 visible.
    Work().previousAction = 7;
    Work().cellIndex = 99;
    Work().frameTimer = 4;
    const CharacterWork before = Work();
    // A check receives the state before and after its command, so it can test a change, such as
    // one more status bit, without knowing the absolute value.
    struct Row {
        uint32_t kind;
        const char* what;
        bool (*check)(const CharacterWork& before, const CharacterWork& after);
    };
    // Numbers in the document are ten-thousandths here too: 12345 becomes 1.2345, 90 becomes 0.009
    // and 20000 becomes 2. Rows whose check just returns true still verify the kind that
    // ExecuteCurrentCommand answers.
    const Row rows[] = {
        {kActionCmdNop, "no cell, the wait starts",
         [](const CharacterWork&, const CharacterWork& w) { return w.cellIndex == -1 && w.frameTimer == 0; }},
        {kActionCmdCellBegin, "the cell's name (no list: no image)",
         [](const CharacterWork&, const CharacterWork& w) { return std::string(w.text) == "amber100_00" && w.cellIndex == 0; }},
        {kActionCmdPlayVoice, "a voice (below)", [](const CharacterWork&, const CharacterWork&) { return true; }},
        {kActionCmdPlaySE, "a sound (below)", [](const CharacterWork&, const CharacterWork&) { return true; }},
        {kActionCmdPaletteChange, "no list: the palette stays",
         [](const CharacterWork& b, const CharacterWork& w) { return w.paletteHandle == b.paletteHandle; }},
        {kActionCmdEnableAttribute, "bits 0 and 5 set",
         [](const CharacterWork& b, const CharacterWork& w) { return w.status == (b.status | 0x21u); }},
        {kActionCmdDisableAttribute, "bit 0 cleared",
         [](const CharacterWork& b, const CharacterWork& w) { return w.status == (b.status & ~1u); }},
        {kActionCmdSetAction, "a key event: A pressed sets 201 (47)",
         [](const CharacterWork&, const CharacterWork& w) {
             return w.keyEventCount == 1 && w.keyEvents[0].action == 47 && w.keyEvents[0].key == 0x4000u + 10u;
         }},
        {kActionCmdPushAction, "the return action is the current one",
         [](const CharacterWork&, const CharacterWork& w) { return w.returnAction == 0; }},
        {kActionCmdPushPrevAction, "the return action is the previous one",
         [](const CharacterWork&, const CharacterWork& w) { return w.returnAction == 7; }},
        {kActionCmdSetInitialSpeed, "speed 1.2345",
         [](const CharacterWork&, const CharacterWork& w) { return w.speed == 1.2345f; }},
        {kActionCmdSetSpeedRate, "acceleration 0.5",
         [](const CharacterWork&, const CharacterWork& w) { return w.acceleration == 0.5f; }},
        {kActionCmdSetGravity, "vertical speed 0.009",
         [](const CharacterWork&, const CharacterWork& w) { return w.verticalSpeed == 0.009f; }},
        {kActionCmdSetGravityMult, "gravity scale 2",
         [](const CharacterWork&, const CharacterWork& w) { return w.gravityScale == 2.0f; }},
        {kActionCmdSetShadowPosition, "nothing on the state record",
         [](const CharacterWork&, const CharacterWork&) { return true; }},
    };
    CharacterWork last = before;
    for (const Row& row : rows) {
        EXPECT_EQ(data_.ExecuteCurrentCommand(), row.kind) << row.what;
        EXPECT_TRUE(row.check(last, Work())) << row.what;
        // The snapshot is taken before AdvanceFrame, so whatever that step changes belongs to the
        // next row's difference. Checks that compare with the earlier state should look only at
        // fields that AdvanceFrame leaves alone.
        last = Work();
        data_.AdvanceFrame();
    }
    // The voice and sound rows are verified here, by the exact lines in order. The full comparison
    // also shows that none of the other commands made a sound.
    const std::vector<std::string> sounds = {"voice 0 013", "se se001"};
    EXPECT_EQ(hub.sound.lines, sounds);
    EXPECT_EQ(std::memcmp(&last.position, &before.position, sizeof before.position), 0) << "no command moves it";
}

}  // namespace

namespace {

// Small cells: a cell whose small variant the list holds shows it; one without shows its
// normal cell, and the small images stay asked for.
TEST_F(CharacterDataBlockTest, ASmallCellFallsBackToItsNormalCell)
{
    // Declared before the texture list, so it is destroyed after it and is still there when the
    // list goes away.
    chara_test::RecordedTextures textures;
    std::vector<content_tools::CellSource> cells(3);
    // The trailing s marks the small variant. "100_01" has one and "100_00" has none, so the two
    // cells of the action cover both outcomes.
    const char* const names[] = {"100_00", "100_01", "100_01s"};
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i].name = names[i];
        cells[i].width = 8;
        cells[i].height = 8;
    }
    std::vector<uint8_t> archive;
    std::string error;
    ASSERT_TRUE(content_tools::BuildCellArchive("amber", cells, ".hip", archive, &error)) << error;
    TextureHandleList list;
    ASSERT_TRUE(Scene::Common::ResourceManagement::CreateTextureListFromPac(&list, archive.data(),
                                                                             static_cast<uint32_t>(archive.size())));
    text_ = Document(json::array({Entry("100", json::array({{{"Action", "CellBegin"}, {"Image", "100_00"}, {"Frame", 2}},
                                                            {{"Action", "CellBegin"}, {"Image", "100_01"}, {"Frame", 2}}}))}));
    MatchCharacterDocuments documents;
    documents.character = text_.c_str();
    std::strcpy(record_.code, "amber");
    // Load is called directly because LoadActions passes no texture list, and without a list there
    // would be no images to choose between.
    data_.Load(&record_, documents, &list);
    ASSERT_NE(data_.GetWork(), nullptr);
    data_.GetParams()->smallImage = 1;
    int32_t index = 0;
    const int32_t normal = list.GetTextureHandle("amber100_00.hip", &index);
    const int32_t small = list.GetTextureHandle("amber100_01s.hip", &index);
    // Both handles must be found first; otherwise the comparisons below could pass on the value
    // for a missing image.
    ASSERT_NE(normal, 0);
    ASSERT_NE(small, 0);
    RunTo(0);
    data_.ExecuteCurrentCommand();
    EXPECT_EQ(Work().cellIndex, normal) << "no small variant: the normal cell";
    // The fallback applies to one cell only. If it switched the setting off, the next cell would
    // show its normal image although the list holds a small one.
    EXPECT_EQ(data_.GetParams()->smallImage, 1);
    data_.AdvanceFrame();
    data_.ExecuteCurrentCommand();
    EXPECT_EQ(Work().cellIndex, small) << "the small variant when the list holds it";
    // The list is local to this test while data_ belongs to the fixture and lives longer, so the
    // block is unloaded before the list it was given is destroyed.
    data_.Unload();
}

}  // namespace
