// The characters on the battle key record: a match played at the pads, the same keys
// arriving from the peers of an online battle through the record, and the play-back of the
// recorded battle all trace the same bytes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlowStatus.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

constexpr int32_t kFrames = 90;
using KeyFrames = std::vector<std::array<uint16_t, GameState::kPlayerCount>>;

// Three players press, hold and let go: runs, a dash, a jump and a guard.
constexpr const char* kScript =
    "1 0 right\n"
    "6 0 right a\n"
    "10 0 right\n"
    "4 1 right\n"
    "15 1 right b\n"
    "18 1 right\n"
    "8 3 x\n"
    "30 3 right\n"
    "50 0\n"
    "60 3\n";

class OnlineFlow : public INetworkFlowStatus {
public:
    bool IsInProgress() override { return true; }
};

// The peers' controller: hands out the keys of the played frames, one frame per step.
class PeerControl : public GAME_CNetworkCtrl {
public:
    explicit PeerControl(const KeyFrames& keys) : keys_(keys) {}
    uint16_t GetKey(int32_t slot) const override
    {
        return frame_ < keys_.size() ? keys_[frame_][static_cast<size_t>(slot)] : BattleInputRecord::kNoInput;
    }
    void FrameStep() override { ++frame_; }

private:
    const KeyFrames& keys_;
    size_t frame_ = 0;
};

class CharacterReplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        replay_ = GetDebugParam(kDbgReplay);
        BattleInputRecord::GetInstance().ResetFrameCounters();
    }
    void TearDown() override
    {
        SetNetworkFlowStatus(nullptr);
        SetNetworkCtrl(nullptr);
        SetDebugParam(kDbgReplay, replay_);
        BattleInputRecord::GetInstance().ResetFrameCounters();
    }

    static RigSetup Setup(bool remote)
    {
        RigSetup setup;
        setup.gameType = kGameTypeRun;
        for (bool& r : setup.remote)
            r = remote;
        return setup;
    }

    int32_t replay_ = 0;
};

TEST_F(CharacterReplayTest, PadsPeersAndThePlayBackOfTheRecordTraceTheSameBytes)
{
    // At the pads: every player is played here; the raw words each frame read are kept.
    KeyFrames keys;
    std::string live;
    {
        CharacterRig rig(Setup(false));
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        ASSERT_TRUE(rig.SetInputScript(kScript)) << rig.Error();
        for (int32_t f = 0; f < kFrames; ++f) {
            rig.Step();
            std::array<uint16_t, GameState::kPlayerCount> words{};
            for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
                words[static_cast<size_t>(p)] = rig.keys.GetRecord(p)->rawKey;
            keys.push_back(words);
        }
        live = rig.Trace();
        ASSERT_NE(rig.Character(0)->GetWork()->action, kActionStand) << "the pads moved player 0";
    }

    // Online: nobody is played here; the peers' keys come in through the record, which the
    // match records at the start of each frame and the characters' manager moves on.
    OnlineFlow flow;
    PeerControl control(keys);
    SetNetworkFlowStatus(&flow);
    SetNetworkCtrl(&control);
    std::string online;
    {
        CharacterRig rig(Setup(true));
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        rig.AddFrameHook([](CharacterRig&, int32_t) { BattleInputRecord::GetInstance().RecordFrame(); });
        rig.Run(kFrames);
        online = rig.Trace();
    }
    SetNetworkFlowStatus(nullptr);
    SetNetworkCtrl(nullptr);
    BattleInputRecord& record = BattleInputRecord::GetInstance();
    ASSERT_EQ(record.GetBankFrameCount(0), kFrames);
    EXPECT_TRUE(online == live) << "the peers' keys played differently";

    // The play-back of the recorded battle, offline.
    SetDebugParam(kDbgReplay, 2);
    record.StartRecording(0);
    ASSERT_EQ(record.GetFrame(), 0);
    std::string playBack;
    {
        CharacterRig rig(Setup(true));
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        rig.Run(kFrames);
        playBack = rig.Trace();
    }
    EXPECT_EQ(record.GetFrame(), kFrames);
    EXPECT_EQ(record.GetBankFrameCount(0), kFrames) << "a play-back keeps the recorded count";
    EXPECT_TRUE(playBack == live) << "the play-back differs";
}

TEST_F(CharacterReplayTest, OutsideAReplayKeysFromElsewhereAreLeftToTheirWriter)
{
    // Without a replay a remote player's keys are written by whoever plays it (the
    // computer players); the character neither reads a pad nor the record for it.
    SetDebugParam(kDbgReplay, 0);
    CharacterRig rig(Setup(true));
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    ASSERT_TRUE(rig.SetInputScript("1 0 right a\n")) << rig.Error();
    rig.keys.SetRawKey(1, 6);  // right, as a computer player would write it
    rig.Run(6);
    EXPECT_EQ(rig.keys.Word(0), 0u) << "a remote player's pad is not read";
    EXPECT_EQ(rig.keys.Word(1), 0x2u) << "the written word stays";
    EXPECT_EQ(BattleInputRecord::GetInstance().GetFrame(), 0) << "offline without a play-back the record stays";
}

}  // namespace
