#pragma once
// The battle key record: the key word of each of the four player slots at every frame of
// one battle, in the order the frames were played. It records while an online battle runs
// (or offline when the debug parameter "DBM_Replay" is 1) and the match reads each slot's
// input back from it. Key words are the engine's 16-bit words; 5 stands for no input, and
// is what a read past the recorded frames answers.
//
// The keys are kept for one bank (bank 0, the only one a battle selects); a frame at or
// beyond kMaxFrames is neither stored nor read. Nothing clears the keys between battles:
// only the frame and the counters start again.
#include <array>
#include <cstdint>

#include "QXLib/Online/OnlineNeighbours.h"

class BattleInputRecord {
public:
    static constexpr int32_t kSlots = 4;
    static constexpr int32_t kMaxFrames = 72000;
    static constexpr int32_t kBanks = 2;
    static constexpr int32_t kDataBlockSize = 65536;
    static constexpr uint16_t kNoInput = 5;
    // Bit added to the local key sent to the peers while the session's send flag is set.
    static constexpr uint16_t kSendFlagBit = 0x2000;

    // The match set-up a battle starts from: what CaptureSetup takes from the session and
    // the game state, and what ApplySetup writes back into the game state.
    struct SetupHeader {
        static constexpr int32_t kSideWords = 2;
        // Per member slot: its user id (0 for an empty slot), its set-up bytes
        // (NetSession::kSetup...) and flag bits.
        uint64_t playerIds[kSlots] = {};
        uint8_t playerSetup[kSlots][NetSession::kSetupBytes] = {};
        uint8_t playerFlags[kSlots] = {};
        // Per side, from the game state's match players: whether the slot is out of the
        // match, and its computer grade (-1: not a computer).
        int32_t sideWords[kSlots][kSideWords] = {};
        uint32_t randomSeed = 0;
        int32_t controlWords[2] = {};
    };

    static BattleInputRecord& GetInstance();

    // Takes the match set-up into the header: the session's set-up bytes, flag bits,
    // member ids, random seed (which also seeds random stream 1) and control words, and
    // the game state's side words; bank 0 then counts no frame. Without a session the
    // session's part is all zero.
    void CaptureSetup();
    // In network game mode or an online battle, writes the header back into the game
    // state's player and team-member entries (character ids, colour, flag byte) and its
    // side words; then, in every case, runs the controller's set-up step and answers its
    // result.
    int32_t ApplySetup();
    const SetupHeader& GetSetupHeader() const { return header; }

    // Frame 0 of `bank` when "DBM_Replay" is 1 or 2, the mode word is 11 or an online
    // battle runs (online, the network controller is told first); then, unless the mode
    // word is 8, the random streams' call counters start again. A play-back ("DBM_Replay"
    // 2) keeps the recorded frame counts.
    void StartRecording(int32_t bank);
    // Stores this frame's key of every slot (online or "DBM_Replay" 1 only): the local
    // slot sends the local pad's word (5 while the game is paused) to the peers; the
    // stored key is the controller's key for the slot online, else 5.
    void RecordFrame();
    // Frame 0 and no recorded frame in any bank (a battle's set-up before its first frame).
    void ResetFrameCounters();
    // Online: the controller's frame step, then the next frame. Offline during a play-back
    // ("DBM_Replay" 2) the next frame alone (the recorded count stays). The character
    // manager calls it once per update, after every character.
    void AdvanceFrame();
    // The slot's key at the current frame; 5 past the recorded frames (online, the frame
    // just recorded counts) and for a slot outside 0..3.
    uint16_t GetKey(int32_t slot) const;
    // Online: hands `value` to the controller's per-frame exchange and answers 1; else 0.
    int32_t StepNetwork(int32_t value);

    static bool IsOnlineBattle();
    // Whether the characters take their keys from the record: an online battle, or the
    // play-back of a recorded battle ("DBM_Replay" 2, "Play").
    static bool IsReplayRunning();
    static bool IsNetworkGameMode();
    int32_t GetSessionWord() const;
    // True when the controller holds a slot and `player` is the game state's local player.
    bool IsLocalPlayer(int32_t player) const;

    uint8_t* GetDataBlock() { return dataBlock.data(); }
    int32_t GetControlWord0() const { return controlWords[0]; }
    // Non-zero during an online match: the objects marked to hide in special modes are not
    // drawn.
    int32_t GetControlWord2() const { return controlWords[2]; }
    void SetControlWord(int32_t index, int32_t value);
    void ClearControlWords() { controlWords = {}; }

    int32_t GetFrame() const { return frame; }
    int32_t GetBank() const { return bank; }
    int32_t GetBankFrameCount(int32_t index) const;

private:
    BattleInputRecord() = default;
    static bool IsRecordingEnabled();

    SetupHeader header;
    std::array<std::array<uint16_t, kMaxFrames>, kSlots> keys{};
    std::array<uint8_t, kDataBlockSize> dataBlock{};
    std::array<int32_t, kBanks> bankFrames{};
    int32_t frame = 0;
    int32_t bank = 0;
    std::array<int32_t, 5> controlWords{};
};
