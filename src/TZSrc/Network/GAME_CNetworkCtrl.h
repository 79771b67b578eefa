#pragma once
// The online battle controller as the character select and the battle key record reach
// it: the sender of a local player's decision to the peers, and the per-frame key
// exchange of an online match. The online match control installs its controller with
// SetNetworkCtrl; until then a decision goes nowhere and the controller holds no slot.
#include <cstdint>

struct NetSession;

class GAME_CNetworkCtrl {
public:
    virtual ~GAME_CNetworkCtrl() = default;
    // The installed controller, or the inert one.
    static GAME_CNetworkCtrl& GetInstance();

    // Sends member slot `slot`'s decision (1-4): its character and team member, four
    // spare words and the per-pad flag byte.
    virtual void SendDecision(int32_t slot, int32_t character, int32_t teamMember, int32_t a, int32_t b, int32_t c,
                              int32_t d, uint8_t flag)
    {
        (void)slot, (void)character, (void)teamMember, (void)a, (void)b, (void)c, (void)d, (void)flag;
    }

    // The member selection's sends: the host's decision for a computer's player (its first
    // and second character ids and nine flag words), and the own player's chosen character
    // with its team member.
    virtual void SendDecisionChara(int32_t player, int32_t first, int32_t second, const int32_t words[9])
    {
        (void)player, (void)first, (void)second, (void)words;
    }
    virtual void SendPlayerChara(int32_t player, int32_t character, int32_t teamMember, int32_t word)
    {
        (void)player, (void)character, (void)teamMember, (void)word;
    }

    // The key exchange of an online battle. The own slot is 1-4, 5 when this machine holds
    // none; keys are the engine's 16-bit key words, 5 standing for no input.
    virtual int32_t GetOwnSlot() const { return 5; }
    virtual void SendKey(int32_t slot, uint16_t key) { (void)slot, (void)key; }
    virtual uint16_t GetKey(int32_t slot) const { (void)slot; return 5; }
    // Told the bank a recording starts in (and -1).
    virtual void StartRecording(int32_t bank, int32_t value) { (void)bank, (void)value; }
    // One frame of the battle: the frame step, and the per-frame exchange (1 = done).
    virtual void FrameStep() {}
    virtual int32_t Exchange(int32_t value) { (void)value; return 1; }
    // Applies a received set-up; its result goes back to the set-up's caller.
    virtual int32_t SetupStep() { return 1; }
    // The word the battle key record reports as its session word, and the controller's
    // state word (non-zero while the battle is not yet, or no longer, running).
    virtual int32_t GetSessionWord() const { return 0; }
    virtual int32_t GetStateWord() const { return 0; }

    // The match scene's side of an online battle: the flow's disconnection code (0 while
    // connected), the session's state byte (kind in the high nibble), whether every member
    // is synchronised, and the battle's start and finish.
    virtual int32_t GetDisconnectCode() const { return 0; }
    virtual int32_t GetSessionStateByte() const { return 0; }
    virtual bool IsEveryMemberSynchronised() const { return true; }
    virtual void StartBattle() {}
    virtual void FinishBattle() {}
    // The own member's slot in the session (its flag bits 0..2), 0 when there is none.
    virtual int32_t GetOwnMemberSlot() const { return 0; }
    // The match's result hand-over: the online flow still has a step to take before the
    // result may be decided, and the result message (code, flag) to the peers.
    virtual bool IsResultStepPending() const { return false; }
    virtual void ReportResult(int32_t code, int32_t flag) { (void)code, (void)flag; }

    // ---- The result screens' side of an online series ------------------------------------
    // The own member record holds the host bit (0x10000 of its flags); a session exists.
    virtual bool IsHost() const;
    virtual bool IsExistSession() const;
    // A member slot's connection word (1 = connected).
    virtual int32_t GetMemberConnection(int32_t member) const { (void)member; return 1; }
    // Host only, not for its own slot: the member's side is played by the computer from now
    // on, the member is marked as gone and every peer is told.
    virtual void Send_SetCPU(int32_t member) { (void)member; }
    // Host only: member slot `member`'s join-slot data (its session slot) to every peer.
    virtual void SendJoinSlot(int32_t member) { (void)member; }
    // The host's skip of the interim commentary, sent with its side; the receivers set the
    // sender's skip byte of the session.
    virtual void SendFixedInterimSkip(int32_t side) { (void)side; }
    // The interim's end: the member's battle step 15 -> 18 (1 when it moved), whether every
    // battle member is done with it, and the host's go-ahead to the next event.
    virtual int32_t EnterInterimStep() { return 0; }
    virtual bool IsAllBattlersInterimDone() { return true; }
    virtual void SendInterimNext() {}
    // The final result's side: the host tells the peers it left the live show (with its own
    // side), and the own member's return from the result (its status 21 and the return bit).
    virtual void SignalLeave(int32_t side) { (void)side; }
    virtual void SignalReturn() {}
    // The eyecatch's side: a member's signal to the host peer (member number, value), which
    // the host records as the member's movie-done mark; the local member's leave code and
    // the controller's request word; a member's round-trip time in milliseconds (-1
    // unknown), which the online flow's tier rule turns into a level.
    virtual void SendMemberSignal(int32_t member, int32_t value) { (void)member, (void)value; }
    virtual void SetLeaveCode(int32_t code) { (void)code; }
    virtual void SetRequestWord(int32_t value) { (void)value; }
    virtual int32_t GetMemberPing(int32_t member) const { (void)member; return -1; }
};

// The host's record of a member signal that came over the connection of member slot
// `fromSlot`: the movie-done mark of that slot only, whatever member number the message
// names (a peer cannot mark another member done). Nothing for a slot outside 0..3 or
// without a session.
void RecordMemberSignal(NetSession* session, int32_t fromSlot, int32_t member, int32_t value);

// nullptr restores the inert controller. The caller keeps ownership.
void SetNetworkCtrl(GAME_CNetworkCtrl* control);
