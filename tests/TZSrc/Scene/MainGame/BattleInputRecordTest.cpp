// The battle key record, the pause words and the frame-hold test, offline and against a
// fake online controller.
#include <gtest/gtest.h>

#include "TZSrc/Debug/DebugInputBlock.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlowStatus.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"

namespace {

class FakeFlow : public INetworkFlowStatus {
public:
    bool IsInProgress() override { return online; }
    bool online = false;
};

class FakeControl : public GAME_CNetworkCtrl {
public:
    int32_t GetOwnSlot() const override { return ownSlot; }
    void SendKey(int32_t slot, uint16_t key) override { sent.push_back(slot * 0x10000 + key); }
    uint16_t GetKey(int32_t slot) const override { return static_cast<uint16_t>(0x100 + slot + 0x10 * frame); }
    void FrameStep() override { ++frame; }
    int32_t Exchange(int32_t) override { return ++exchanges; }
    int32_t GetStateWord() const override { return state; }
    int32_t GetSessionWord() const override { return session; }
    int32_t ownSlot = 5;
    int32_t frame = 0;
    int32_t exchanges = 0;
    int32_t state = 0;
    int32_t session = 0;
    std::vector<int32_t> sent;
};

// Installs the fakes and puts every word the record and the hold test read back.
class BattleRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetNetworkFlowStatus(&flow);
        SetNetworkCtrl(&control);
        mode_ = GetGameState()->matchMode;
        replay_ = GetDebugParam(kDbgReplay);
        SetDebugParam(kDbgReplay, 0);
        SetGamePaused(0);
        RestartRecord();
    }
    void TearDown() override
    {
        RestartRecord();
        SetNetworkFlowStatus(nullptr);
        SetNetworkCtrl(nullptr);
        GetGameState()->matchMode = mode_;
        SetDebugParam(kDbgReplay, replay_);
        SetGamePaused(0);
        BattleInputRecord::GetInstance().ClearControlWords();
    }

    // Frame 0 again with nothing recorded (keys from another battle stay, as they do).
    static void RestartRecord() { BattleInputRecord::GetInstance().ResetFrameCounters(); }

    FakeFlow flow;
    FakeControl control;
    int32_t mode_ = 0;
    int32_t replay_ = 0;
};

TEST_F(BattleRecordTest, OfflineWithoutReplayRecordingNothingRunsAndEveryKeyIsNoInput)
{
    BattleInputRecord& record = BattleInputRecord::GetInstance();
    record.RecordFrame();
    record.AdvanceFrame();
    EXPECT_EQ(record.GetFrame(), 0);
    EXPECT_EQ(record.StepNetwork(1), 0);
    for (int32_t slot = -1; slot <= 4; ++slot)
        EXPECT_EQ(record.GetKey(slot), BattleInputRecord::kNoInput) << slot;
}

TEST_F(BattleRecordTest, OnlineTheFrameJustRecordedIsReadBeforeItIsCounted)
{
    flow.online = true;
    control.ownSlot = 2;   // this machine plays slot 1
    BattleInputRecord& record = BattleInputRecord::GetInstance();
    record.StartRecording(0);
    const int32_t counted = record.GetBankFrameCount(0);
    EXPECT_EQ(record.StepNetwork(1), 1);
    record.RecordFrame();
    EXPECT_EQ(record.GetKey(3), 0x103) << "frame 0 read before AdvanceFrame";
    ASSERT_EQ(control.sent.size(), 1u);
    EXPECT_EQ(control.sent[0] >> 16, 1) << "only the own slot sends";
    record.AdvanceFrame();
    EXPECT_EQ(record.GetFrame(), 1);
    EXPECT_EQ(record.GetBankFrameCount(0), counted + 1);

    SetGamePaused(1);
    record.RecordFrame();
    EXPECT_EQ(control.sent.back() & 0xffff, BattleInputRecord::kNoInput) << "a paused machine sends no input";
    EXPECT_EQ(record.GetKey(0), 0x110);
}

TEST(PauseWords, AreKeptAndReadBack)
{
    SetGamePaused(1);
    SetPausePad(3);
    SetRetireRequest(1);
    SetStoryBranchFlag(1);
    EXPECT_EQ(IsGamePaused(), 1);
    EXPECT_EQ(GetPausePad(), 3);
    EXPECT_EQ(GetRetireRequest(), 1);
    EXPECT_EQ(GetStoryBranchFlag(), 1);
    SetGamePaused(0);
    SetPausePad(0);
    SetRetireRequest(0);
    SetStoryBranchFlag(0);
}

TEST_F(BattleRecordTest, TheMatchFrameIsHeldWhilePausedOfflineOrWhileTheOnlineBattleIsNotRunning)
{
    const struct {
        bool online;
        int32_t paused;
        int32_t mode;
        int32_t session;
        int32_t state;
        bool held;
        const char* what;
    } cases[] = {
        {false, 0, 1, 0, 0, false, "offline, running"},
        {false, 1, 1, 0, 0, true, "offline, paused"},
        {true, 1, 1, 0, 0, false, "online play never stands still for the pause"},
        {true, 0, 1, 0, 3, true, "online, the controller not in its running state"},
        {true, 0, 11, 1, 0, true, "network game mode with session word 1"},
        {true, 0, 11, 2, 0, false, "network game mode with another session word"},
        {false, 0, 1, 0, 3, false, "offline, the controller's state is not asked"},
    };
    for (const auto& c : cases) {
        flow.online = c.online;
        SetGamePaused(c.paused);
        GetGameState()->matchMode = c.mode;
        control.session = c.session;
        control.state = c.state;
        EXPECT_EQ(IsMatchFrameHeld(), c.held) << c.what;
        EXPECT_EQ(IsDebugInputBlocked(), c.held ? 1 : 0) << c.what;
    }
}

} // namespace
