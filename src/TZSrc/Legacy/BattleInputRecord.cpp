/*
 * Carries a battle's set-up and its key words through one shared object. CaptureSetup fills the
 * header, and ApplySetup writes it into the game state for network play. During the battle
 * RecordFrame stores the keys at the current frame, GetKey reads that same frame, and AdvanceFrame
 * moves on, so they have to run in that order within an update. Online, the keys come from the
 * network controller; in an offline play-back the frame count left by the recording limits what
 * can be read.
 */
#include "TZSrc/Legacy/BattleInputRecord.h"

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"

namespace {
constexpr int32_t kModeOnlineMatch = 11;
constexpr int32_t kModeNoRandomReset = 8;
constexpr int32_t kReplayRecord = 1;
constexpr int32_t kReplayPlay = 2;
constexpr int32_t kNoSlot = 5;
// The player entry's settings word the characters take their team colour from.
constexpr int32_t kTeamColourWord = 2;
} // namespace

BattleInputRecord& BattleInputRecord::GetInstance()
{
    // Static storage matters here: the key table alone is 4 x 72000 two-byte words, 576000 bytes,
    // too much for many stacks.
    static BattleInputRecord record;
    return record;
}

void BattleInputRecord::CaptureSetup()
{
    // Cleared first, so without a session no id, set-up byte or seed of an earlier battle is left;
    // the random stream is then seeded with 0.
    header = SetupHeader{};
    if (const NetSession* session = GetNetSession()) {
        for (int32_t s = 0; s < kSlots; ++s) {
            const MemberSlot& member = session->memberBlock.slots[s];
            header.playerIds[s] = member.InUse() ? member.param.userId : 0;
            for (int32_t b = 0; b < NetSession::kSetupBytes; ++b)
                header.playerSetup[s][b] = session->GetPlayerSetup(s, b);
            header.playerFlags[s] = session->GetPlayerFlags(s);
        }
        header.randomSeed = session->GetRandomSeed();
        header.controlWords[0] = session->GetControlWord(0);
        header.controlWords[1] = session->GetControlWord(1);
    }
    const GameState* state = GetGameState();
    for (int32_t s = 0; s < kSlots; ++s) {
        header.sideWords[s][0] = state->matchPlayers[s].notTakingPart;
        header.sideWords[s][1] = state->matchPlayers[s].computerGrade;
    }
    // Every peer draws the battle's shared numbers from the same seed.
    if (QX_CMersenneTwister* stream = QX_CRandom::GetInstance()->GetGenerator(1))
        SeedRandom(stream, header.randomSeed);
    // This count is GetKey's limit, so the keys still in the table from an earlier battle stop
    // counting as recorded.
    bankFrames[0] = 0;
}

int32_t BattleInputRecord::ApplySetup()
{
    // In other modes the game state keeps its own entries and only the controller's set-up step
    // below runs.
    if (IsNetworkGameMode() || IsOnlineBattle()) {
        GameState* state = GetGameState();
        for (int32_t s = 0; s < kSlots; ++s) {
            const uint8_t* setup = header.playerSetup[s];
            // Each of the three entries may be null and is skipped on its own; the side words are
            // written regardless.
            if (GameCharaEntry* entry = state->GetPlayerChara(s)) {
                entry->chara = setup[NetSession::kSetupChara];
                entry->settings[kTeamColourWord] = setup[NetSession::kSetupColour];
                entry->flag = header.playerFlags[s];
            }
            if (GameCharaEntry* second = state->GetPlayerSecondChara(s))
                second->chara = setup[NetSession::kSetupSecondChara];
            if (GameCharaEntry* member = state->GetTeamMember(s, 0))
                member->chara = setup[NetSession::kSetupTeamMember];
            state->matchPlayers[s].notTakingPart = header.sideWords[s][0];
            state->matchPlayers[s].computerGrade = header.sideWords[s][1];
        }
    }
    return GAME_CNetworkCtrl::GetInstance().SetupStep();
}

bool BattleInputRecord::IsOnlineBattle() { return GetGameState()->IsOnlineBattle(); }

bool BattleInputRecord::IsNetworkGameMode() { return GetGameState()->matchMode == kModeOnlineMatch; }

bool BattleInputRecord::IsReplayRunning()
{
    // An online battle answers true both here and in IsRecordingEnabled, because the characters
    // read back keys recorded in the same frame.
    return IsOnlineBattle() || GetDebugParam(kDbgReplay) == kReplayPlay;
}

bool BattleInputRecord::IsRecordingEnabled()
{
    return IsOnlineBattle() || GetDebugParam(kDbgReplay) == kReplayRecord;
}

void BattleInputRecord::StartRecording(int32_t newBank)
{
    const bool online = IsOnlineBattle();
    if (online)
        GAME_CNetworkCtrl::GetInstance().StartRecording(newBank, -1);
    const int32_t replay = GetDebugParam(kDbgReplay);
    if (replay == kReplayRecord || replay == kReplayPlay || IsNetworkGameMode() || online) {
        frame = 0;
        // Only bank 0 holds keys; another bank records nothing rather than writing past them.
        bank = newBank;
    }
    // This stands outside the test above, so the counters start again even for a battle that is
    // not recorded.
    if (GetGameState()->matchMode != kModeNoRandomReset)
        ResetRandomCounters();
}

void BattleInputRecord::RecordFrame()
{
    if (!IsRecordingEnabled())
        return;
    const bool online = IsOnlineBattle();
    GAME_CNetworkCtrl& control = GAME_CNetworkCtrl::GetInstance();
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        // The controller counts its own slot from 1: own slot 3 matches index 2. The value for no
        // slot, 5, matches none, since the indexes end at 3.
        if (slot + 1 == control.GetOwnSlot()) {
            uint16_t local = kNoInput;
            if (IsGamePaused() == 0)
                local = GetBattleKeyWord(GetGameState()->GetMainPlayer());
            if (online) {
                const NetSession* session = GetNetSession();
                // The flag travels inside the key word: 0x0010 is sent as 0x2010 while the
                // session's send flag is set.
                control.SendKey(slot, session != nullptr && session->sendFlag != 0
                                          ? static_cast<uint16_t>(local | kSendFlagBit)
                                          : local);
            }
        }
        const uint16_t stored = online ? control.GetKey(slot) : kNoInput;
        // The bank and frame tests keep the write inside the table; a battle that runs past the
        // last frame goes on without storing.
        if (bank == 0 && frame >= 0 && frame < kMaxFrames)
            keys[slot][frame] = stored;
    }
}

void BattleInputRecord::ResetFrameCounters()
{
    frame = 0;
    bankFrames = {};
}

void BattleInputRecord::AdvanceFrame()
{
    if (!IsOnlineBattle()) {
        // A play-back walks the recorded frames; their count is the recording's.
        if (GetDebugParam(kDbgReplay) == kReplayPlay)
            ++frame;
        return;
    }
    GAME_CNetworkCtrl::GetInstance().FrameStep();
    ++frame;
    // The count is kept per bank while the frame is shared, so the bank is checked before it is
    // used as an index.
    if (bank >= 0 && bank < kBanks)
        ++bankFrames[bank];
}

uint16_t BattleInputRecord::GetKey(int32_t slot) const
{
    if (slot < 0 || slot >= kSlots || bank != 0 || frame < 0 || frame >= kMaxFrames)
        return kNoInput;
    // Online, the frame being played is stored but not yet counted: at frame 10 the count is 10,
    // so the limit must be 11 for frame 10 to be read. A play-back of 10 frames reads 0 to 9 and
    // then answers no input.
    const int32_t recorded = bankFrames[0] + (IsOnlineBattle() ? 1 : 0);
    return frame < recorded ? keys[slot][frame] : kNoInput;
}

int32_t BattleInputRecord::StepNetwork(int32_t value)
{
    if (!IsOnlineBattle())
        return 0;
    GAME_CNetworkCtrl::GetInstance().Exchange(value);
    return 1;
}

int32_t BattleInputRecord::GetSessionWord() const
{
    return IsOnlineBattle() ? GAME_CNetworkCtrl::GetInstance().GetSessionWord() : 0;
}

bool BattleInputRecord::IsLocalPlayer(int32_t player) const
{
    // The controller's slot only tells whether one is held; the player number itself is compared
    // with the game state's.
    return GAME_CNetworkCtrl::GetInstance().GetOwnSlot() != kNoSlot && player == GetGameState()->GetMainPlayer();
}

void BattleInputRecord::SetControlWord(int32_t index, int32_t value)
{
    // An index outside the five words is ignored.
    if (index >= 0 && index < static_cast<int32_t>(controlWords.size()))
        controlWords[static_cast<size_t>(index)] = value;
}

int32_t BattleInputRecord::GetBankFrameCount(int32_t index) const
{
    return index >= 0 && index < kBanks ? bankFrames[static_cast<size_t>(index)] : 0;
}
