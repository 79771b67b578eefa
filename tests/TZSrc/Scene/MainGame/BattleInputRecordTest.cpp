// The battle key record, the pause words and the frame-hold test, offline and against a
// fake online controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Debug/DebugInputBlock.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlowStatus.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "support/FakeOnlineSession.h"

namespace {

// A switch for the online question: setting online changes the answer at once, so a test can go
// online or offline in mid-run without installing another object.
class FakeFlow : public INetworkFlowStatus {
public:
    bool IsInProgress() override { return online; }
    bool online = false;
};

// Plays the online controller with plain fields: a test sets the answers it wants (slot, state,
// session, set-up result) and reads the counters and the log of sent keys afterwards.
class FakeControl : public GAME_CNetworkCtrl {
public:
    int32_t GetOwnSlot() const override { return ownSlot; }
    // Packs slot and key into one number, slot in the upper half: key 5 from slot 1 is kept as
    // 0x10005. The tests split it again with >> 16 and & 0xffff.
    void SendKey(int32_t slot, uint16_t key) override { sent.push_back(slot * 0x10000 + key); }
    // The answer names its own origin: 0x100 plus the slot in the lowest hex digit plus the step
    // count in the next one. Slot 3 before any step gives 0x103, slot 0 after one step gives
    // 0x110, so a recorded key shows when and for whom it was read.
    uint16_t GetKey(int32_t slot) const override { return static_cast<uint16_t>(0x100 + slot + 0x10 * frame); }
    void FrameStep() override { ++frame; }
    // Answers the number of calls so far, so the first exchange gives 1 whatever the argument is.
    int32_t Exchange(int32_t) override { return ++exchanges; }
    int32_t GetStateWord() const override { return state; }
    int32_t GetSessionWord() const override { return session; }
    int32_t SetupStep() override
    {
        ++setupSteps;
        // Handed back as the test set it. The tests choose 4 and 0, which differ from the default
        // 1, so that the value can be recognised when ApplySetup answers it.
        return setupResult;
    }
    int32_t setupSteps = 0;
    int32_t setupResult = 1;
    // Counted from 1: a value of 2 means this machine plays slot 1. The default 5 therefore lies
    // beyond the four player slots, and a test that needs a local player sets its own value.
    int32_t ownSlot = 5;
    int32_t frame = 0;
    int32_t exchanges = 0;
    int32_t state = 0;
    int32_t session = 0;
    std::vector<int32_t> sent;
};

// The online control as far as the record reads it: the session record, or none.
using test_support::FakeSessionControl;

// Random stream 1's generator kept as it was (the set-up capture reseeds it).
class StreamOneKeeper {
public:
    // Takes the copy before the test body runs. count_ also decides how the destructor puts things
    // back, so both must branch on the same limit of two streams.
    StreamOneKeeper()
    {
        QX_CRandom* random = QX_CRandom::GetInstance();
        count_ = random->GetStreamCount();
        // With fewer than two streams there is no generator 1 to copy, so one is created. The
        // saved words then stay zero and unused, because the destructor goes back to the old
        // stream count instead.
        if (count_ < 2) {
            random->Init(2);
            return;
        }
        const QX_CMersenneTwister* g = random->GetGenerator(1);
        std::copy(std::begin(g->state), std::end(g->state), std::begin(state_));
        remaining_ = g->remaining;
        seeded_ = g->seeded;
        // next points into the generator's own state array, so it is kept as a distance from the
        // array's start rather than as an address.
        next_ = g->next - g->state;
    }
    ~StreamOneKeeper()
    {
        QX_CRandom* random = QX_CRandom::GetInstance();
        if (count_ < 2) {
            random->Init(count_);
            return;
        }
        QX_CMersenneTwister* g = random->GetGenerator(1);
        std::copy(std::begin(state_), std::end(state_), std::begin(g->state));
        g->remaining = remaining_;
        g->seeded = seeded_;
        // Rebuilt against the live array. Pointing it into state_ would leave the generator
        // reading from this object after its destruction.
        g->next = g->state + next_;
    }

private:
    int32_t count_ = 0;
    uint32_t state_[QX_CMersenneTwister::kStateWords] = {};
    int32_t remaining_ = 0;
    int32_t seeded_ = 0;
    std::ptrdiff_t next_ = 0;
};

// Installs the fakes and puts every word the record and the hold test read back.
class BattleRecordTest : public ::testing::Test {
protected:
    // The fakes go in before the record is restarted. The match mode and the replay parameter are
    // saved before anything changes them, and replay is set to 0 so that a test which stays
    // offline has no reason left to record.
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
    // The fakes are members of the fixture while the flow, the control and the record are reached
    // through globals, so the pointers must be withdrawn here, before the fixture is destroyed.
    void TearDown() override
    {
        RestartRecord();
        SetNetworkFlowStatus(nullptr);
        SetNetworkCtrl(nullptr);
        GetGameState()->matchMode = mode_;
        SetDebugParam(kDbgReplay, replay_);
        SetGamePaused(0);
        // The record is a singleton and outlives the fixture. Without this, words taken by one
        // test's capture would still be there for the next test.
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
    // Runs one step past both ends of the slots 0 to 3, so -1 and 4 must also give no input
    // instead of reading outside the record.
    for (int32_t slot = -1; slot <= 4; ++slot)
        EXPECT_EQ(record.GetKey(slot), BattleInputRecord::kNoInput) << slot;
}

TEST_F(BattleRecordTest, OnlineTheFrameJustRecordedIsReadBeforeItIsCounted)
{
    flow.online = true;
    control.ownSlot = 2;   // this machine plays slot 1
    BattleInputRecord& record = BattleInputRecord::GetInstance();
    record.StartRecording(0);
    // Kept as a starting point: the test below asks only for an increase of one and so does not
    // depend on what the bank counted before.
    const int32_t counted = record.GetBankFrameCount(0);
    EXPECT_EQ(record.StepNetwork(1), 1);
    record.RecordFrame();
    // 0x100 + slot 3 + 0x10 * step 0. The key can be read as soon as RecordFrame has run;
    // AdvanceFrame only moves the counters on.
    EXPECT_EQ(record.GetKey(3), 0x103) << "frame 0 read before AdvanceFrame";
    // RecordFrame makes a key available for other slots too, yet a single send may result: slot 1,
    // which is own slot 2 counted from 1.
    ASSERT_EQ(control.sent.size(), 1u);
    EXPECT_EQ(control.sent[0] >> 16, 1) << "only the own slot sends";
    record.AdvanceFrame();
    EXPECT_EQ(record.GetFrame(), 1);
    EXPECT_EQ(record.GetBankFrameCount(0), counted + 1);

    SetGamePaused(1);
    record.RecordFrame();
    EXPECT_EQ(control.sent.back() & 0xffff, BattleInputRecord::kNoInput) << "a paused machine sends no input";
    // 0x100 + slot 0 + 0x10 * one step. The pause replaces just the key this machine sends;
    // another player's key still comes from the controller and is recorded.
    EXPECT_EQ(record.GetKey(0), 0x110);
}

// The set-up capture and its application against a fake session; the game state's player
// entries and match players are put back afterwards.
class BattleSetupTest : public BattleRecordTest {
protected:
    // Fills the session and the match players with values that differ by slot and by field, so
    // that a swapped slot or a mixed-up field shows in the expectations. Slot 1 is the computer
    // player, slot 2 has no member and slot 3 is out of the match.
    void SetUp() override
    {
        BattleRecordTest::SetUp();
        SetNetworkControl(&sessionControl);
        GameState* state = GetGameState();
        // Both copies must be made before the loop below, which already overwrites matchPlayers.
        std::copy(std::begin(state->charaEntries), std::end(state->charaEntries), std::begin(entries_));
        std::copy(std::begin(state->matchPlayers), std::end(state->matchPlayers), std::begin(players_));
        NetSession& session = sessionControl.session;
        for (int32_t s = 0; s < NetSession::kSlots; ++s) {
            session.memberBlock.slots[s].inUse = s == 2 ? 0 : 1;  // member slot 2 is empty
            session.memberBlock.slots[s].param.userId = 0x1000000000ull + static_cast<uint64_t>(s);
            // The side's choices as the battle host fixed them.
            NetBattleSide& side = session.battleRecord.sides[s];
            // The first character starts at 10, the second at 20 and the first team member at 30,
            // each plus the slot, while the colour is the slot itself. Slot 1 thus reads 11, 21,
            // 31 and colour 1 in the line Players() builds.
            side.choiceA = static_cast<uint8_t>(10 + s);
            side.choiceD = static_cast<uint8_t>(s);
            side.choiceB = static_cast<uint8_t>(20 + s);
            side.firstTeamMember = static_cast<uint8_t>(30 + s);
            side.choiceC = static_cast<uint8_t>(s == 1 ? 0 : 1);
            state->matchPlayers[s].notTakingPart = s == 3 ? 1 : 0;
            state->matchPlayers[s].computerGrade = s == 1 ? 2 : -1;
        }
        // The capture test seeds a second generator with this same number to predict the draws of
        // stream 1.
        session.battleRecord.head.seeds[0] = 20261218u;
        session.memberBlock.words[0] = 7;
        // A negative number stored in an unsigned word: the captured header has to give it back as
        // -3, not as a large positive value.
        session.memberBlock.words[1] = static_cast<uint32_t>(-3);
    }
    // Undoes the derived set-up first and the base set-up last, the reverse of SetUp.
    // sessionControl is a member, so its pointer is withdrawn before the fixture goes.
    void TearDown() override
    {
        GameState* state = GetGameState();
        std::copy(std::begin(entries_), std::end(entries_), std::begin(state->charaEntries));
        std::copy(std::begin(players_), std::end(players_), std::begin(state->matchPlayers));
        SetNetworkControl(nullptr);
        BattleRecordTest::TearDown();
    }

    // The game state's players as one line: per slot character/colour/flag, second
    // character, first team member, out of the match, computer grade.
    static std::string Players()
    {
        GameState* state = GetGameState();
        std::string text;
        for (int32_t s = 0; s < 4; ++s) {
            const GameCharaEntry* entry = state->GetPlayerChara(s);
            // Slot 1 of the prepared session reads "11/1/0 21 31 0 2": character 11, colour 1,
            // flag 0, second character 21, first team member 31, taking part, computer grade 2.
            text += (s ? " | " : "") + std::to_string(entry->chara) + "/" + std::to_string(entry->settings[2]) + "/" +
                    std::to_string(entry->flag) + " " + std::to_string(state->GetPlayerSecondChara(s)->chara) + " " +
                    std::to_string(state->GetTeamMember(s, 0)->chara) + " " +
                    std::to_string(state->matchPlayers[s].notTakingPart) + " " +
                    std::to_string(state->matchPlayers[s].computerGrade);
        }
        return text;
    }
    // Every game-state word ApplySetup writes set to a value no set-up gives.
    static void Scribble()
    {
        GameState* state = GetGameState();
        for (int32_t s = 0; s < 4; ++s) {
            state->GetPlayerChara(s)->chara = 99;
            state->GetPlayerChara(s)->settings[2] = 99;
            state->GetPlayerChara(s)->flag = 99;
            state->GetPlayerSecondChara(s)->chara = 99;
            state->GetTeamMember(s, 0)->chara = 99;
            state->matchPlayers[s].notTakingPart = 99;
            state->matchPlayers[s].computerGrade = 99;
        }
    }

    FakeSessionControl sessionControl;
    // As a member it is built before SetUp and destroyed after TearDown, so stream 1 gets its old
    // state back even when an ASSERT ends the test early.
    StreamOneKeeper stream_;
    // The length is derived from the game state's own array, so the copy in SetUp still fits if
    // that array changes size.
    GameCharaEntry entries_[sizeof(GameState::charaEntries) / sizeof(GameCharaEntry)] = {};
    GameMatchPlayer players_[GameState::kPlayerCount] = {};
};

TEST_F(BattleSetupTest, CaptureTakesTheSessionAndTheSidesAndSeedsStreamOne)
{
    BattleInputRecord& record = BattleInputRecord::GetInstance();
    flow.online = true;
    control.ownSlot = 1;
    // One frame is recorded and counted first. Only with a count of 1 beforehand does the 0 after
    // the capture show that the capture restarted the bank.
    record.StartRecording(0);
    record.RecordFrame();
    record.AdvanceFrame();
    ASSERT_EQ(record.GetBankFrameCount(0), 1);

    record.CaptureSetup();
    const BattleInputRecord::SetupHeader& h = record.GetSetupHeader();
    EXPECT_EQ(record.GetBankFrameCount(0), 0) << "bank 0 starts counting again";
    EXPECT_EQ(h.playerIds[0], 0x1000000000ull);
    EXPECT_EQ(h.playerIds[1], 0x1000000001ull);
    // SetUp gave slot 2 a user id as well, so the 0 comes from its inUse flag and not from a
    // missing id.
    EXPECT_EQ(h.playerIds[2], 0u) << "an empty member slot has no id";
    EXPECT_EQ(h.playerIds[3], 0x1000000003ull);
    for (int32_t s = 0; s < 4; ++s) {
        for (int32_t b = 0; b < NetSession::kSetupBytes; ++b)
            EXPECT_EQ(h.playerSetup[s][b], sessionControl.session.GetPlayerSetup(s, b)) << s << "," << b;
        EXPECT_EQ(h.playerFlags[s], s == 1 ? 0 : 1) << s;
        // Word 0 of a side is notTakingPart and word 1 the computer grade, both taken from the
        // match players of the game state.
        EXPECT_EQ(h.sideWords[s][0], s == 3 ? 1 : 0) << s;
        EXPECT_EQ(h.sideWords[s][1], s == 1 ? 2 : -1) << s;
    }
    EXPECT_EQ(h.randomSeed, 20261218u);
    EXPECT_EQ(h.controlWords[0], 7);
    EXPECT_EQ(h.controlWords[1], -3);

    // A separate generator with the session's seed must give the same first three numbers as
    // stream 1. The draws advance the live stream, which the fixture's keeper puts back.
    QX_CMersenneTwister expected;
    SeedRandom(&expected, 20261218u);
    QX_CMersenneTwister* stream = QX_CRandom::GetInstance()->GetGenerator(1);
    ASSERT_NE(stream, nullptr);
    for (int32_t n = 0; n < 3; ++n)
        EXPECT_EQ(QX_CRandom::DrawRaw(*stream), QX_CRandom::DrawRaw(expected)) << "draw " << n;
}

// The side words come from the game state and survive without a session. What the session would
// supply has to read 0, even if an earlier capture left other values in the singleton's header.
TEST_F(BattleSetupTest, WithoutASessionOnlyTheSidesAreTaken)
{
    sessionControl.present = false;
    BattleInputRecord& record = BattleInputRecord::GetInstance();
    record.CaptureSetup();
    const BattleInputRecord::SetupHeader& h = record.GetSetupHeader();
    EXPECT_EQ(h.playerIds[0], 0u);
    EXPECT_EQ(h.playerSetup[1][NetSession::kSetupChara], 0);
    EXPECT_EQ(h.randomSeed, 0u);
    EXPECT_EQ(h.controlWords[0], 0);
    EXPECT_EQ(h.sideWords[1][1], 2);
    EXPECT_EQ(h.sideWords[3][0], 1);
}

TEST_F(BattleSetupTest, ApplyingOnlineWritesThePlayersBackAndAnswersTheSetupStep)
{
    BattleInputRecord& record = BattleInputRecord::GetInstance();
    record.CaptureSetup();
    // Overwriting after the capture means the expected line can appear only if ApplySetup writes
    // each word that Players() lists.
    Scribble();
    flow.online = true;
    control.setupResult = 4;
    // The set-up step's own answer is passed through: 4 was placed in setupResult and 4 comes out.
    EXPECT_EQ(record.ApplySetup(), 4);
    EXPECT_EQ(control.setupSteps, 1);
    // Slot 2 is written in full (12, 22, 32) although it has no member: the choices come from the
    // battle record's sides, not from the member slots.
    EXPECT_EQ(Players(), "10/0/1 20 30 0 -1 | 11/1/0 21 31 0 2 | 12/2/1 22 32 0 -1 | 13/3/1 23 33 1 -1");
}

TEST_F(BattleSetupTest, NetworkGameModeAppliesTooAndOfflineOnlyTheStepRuns)
{
    BattleInputRecord& record = BattleInputRecord::GetInstance();
    record.CaptureSetup();
    Scribble();
    const std::string scribbled = Players();
    // The flow stays offline through both halves of this test; the match mode alone decides
    // whether the players are written. Mode 1 leaves the scribbled values, mode 11 replaces them.
    GetGameState()->matchMode = 1;
    control.setupResult = 0;
    EXPECT_EQ(record.ApplySetup(), 0);
    EXPECT_EQ(control.setupSteps, 1) << "the step runs offline too";
    EXPECT_EQ(Players(), scribbled) << "offline nothing is written";

    GetGameState()->matchMode = 11;
    EXPECT_EQ(record.ApplySetup(), 0);
    EXPECT_EQ(control.setupSteps, 2);
    EXPECT_EQ(Players(), "10/0/1 20 30 0 -1 | 11/1/0 21 31 0 2 | 12/2/1 22 32 0 -1 | 13/3/1 23 33 1 -1");
}

TEST_F(BattleSetupTest, TheLocalKeyCarriesTheSendFlagBitWhileTheSessionAsks)
{
    flow.online = true;
    control.ownSlot = 1;
    BattleInputRecord& record = BattleInputRecord::GetInstance();
    record.StartRecording(0);
    // Three frames are then sent: without the flag, with it, and with no session. A fixed key of 5
    // makes any added bit visible.
    SetGamePaused(1);  // the local key is then 5 whatever the pad holds
    record.RecordFrame();
    sessionControl.session.sendFlag = 1;
    record.RecordFrame();
    // sendFlag is still 1 here, so the bit must vanish because no session is found, not because
    // the flag was cleared.
    sessionControl.present = false;
    record.RecordFrame();
    ASSERT_EQ(control.sent.size(), 3u);
    EXPECT_EQ(control.sent[0] & 0xffff, BattleInputRecord::kNoInput);
    EXPECT_EQ(control.sent[1] & 0xffff, BattleInputRecord::kNoInput | BattleInputRecord::kSendFlagBit);
    EXPECT_EQ(control.sent[2] & 0xffff, BattleInputRecord::kNoInput) << "no session, no flag";
}

// These words are globals and this test has no fixture, so it sets them back itself. EXPECT rather
// than ASSERT lets those last lines run even after a mismatch.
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
    // Each row sets all five inputs, so the rows do not depend on their order. The pause counts
    // offline only, and state 3 counts online only: the same state in the last row holds nothing.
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
        // The debug input block is expected to follow the hold exactly, as 1 or 0, so each row
        // checks both functions.
        EXPECT_EQ(IsDebugInputBlocked(), c.held ? 1 : 0) << c.what;
    }
}

} // namespace
