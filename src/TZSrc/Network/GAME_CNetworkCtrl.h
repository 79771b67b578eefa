#pragma once
// The online battle controller. Its session part keeps the members of an online room in
// step: the member slots of the session record (NetMemberBlock), the game messages
// (GameMessages.h) through the network message buffer, the liveness of the peers and the
// received-message log; Update runs it once a frame. The screens' part (the virtual
// operations below) is how the character select, the battle key record and the result
// screens reach it; until the online match control installs a controller with
// SetNetworkCtrl a decision goes nowhere and the controller holds no slot.
//
// Roles: the session host created the room and alone writes the member list
// (Msg_SessionInfo); the battle host carries the battle-host mark and alone writes the
// match record (Msg_BattleInfo); guests report their own peer record (Msg_PearInfo).
// Whatever a peer sends is checked before it is read (CheckGameMessage) and taken only from
// the member whose role may send it.
#include <cstdint>

#include "QXLib/Core/QX_UserID.h"
#include "QXLib/Online/NetMemberBlock.h"

struct NetSession;
class NetMessageBuffer;
class GAME_CNetworkServer;
struct NetMessageHeader;
struct SessionInfo;
struct GameMessage;

class GAME_CNetworkCtrl {
public:
    // NetEventFlags: what happened in the frame, rebuilt by every Update. Bits 32-63 are
    // the "high" bits.
    enum Event : uint64_t {
        kEvSignInDone = 0x100,
        kEvSignInFailed = 0x200,
        kEvCreated = 0x400,
        kEvCreateFailed = 0x800,
        kEvClosed = 0x1000,
        kEvSearchDone = 0x4000,
        kEvSearchFailed = 0x8000,
        kEvJoined = 0x10000,
        kEvJoinFailed = 0x20000,
        kEvLobbyJoined = 0x40000,
        kEvLobbyJoinFailed = 0x80000,
        kEvLeft = 0x100000,
        kEvIndexQueryDone = 0x1000000,
        kEvIndexQueryFailed = 0x2000000,
        kEvSecondIndexQueryDone = 0x4000000,
        kEvSecondIndexQueryFailed = 0x8000000,
        kEvMemberDropped = 0x10000000,
        kEvHeartbeatLeave = 0x20000000,
        kEvStateChanged = 0x40000000,
        kEvRecordChanged = 0x80000000,
        kEvRoomUpdateDone = 0x1ull << 32,
        kEvRoomUpdateFailed = 0x2ull << 32,
        kEvSecondRoomUpdateDone = 0x4ull << 32,
        kEvSecondRoomUpdateFailed = 0x8ull << 32,
        kEvThirdQueryDone = 0x10ull << 32,
        kEvThirdQueryFailed = 0x20ull << 32,
        kEvTextAccepted = 0x100ull << 32,
        kEvTextRejected = 0x200ull << 32,
        kEvFourthQueryDone = 0x1000ull << 32,
        kEvFourthQueryFailed = 0x2000ull << 32,
        kEvServerFailed = 0x08000000ull << 32,
        kEvKicked = 0x10000000ull << 32,
        kEvKeyStreamLost = 0x20000000ull << 32,
        kEvRoomChanged = 0x40000000ull << 32,
    };
    // The events that end the session (0x2000 is set by no poll of this platform).
    static constexpr uint64_t kEvSessionLost =
        kEvCreateFailed | kEvClosed | 0x2000 | kEvJoinFailed | kEvLobbyJoinFailed | kEvLeft;
    // Frames of silence after which a peer is gone, and the interval of the snapshots.
    static constexpr uint32_t kSilenceFrames = 600;
    static constexpr uint32_t kSignalFrames = 60;
    static constexpr uint32_t kKeyLossRequests = 540;
    // The address that stands for this machine itself (127.0.0.1, high half 0).
    static constexpr uint64_t kLoopbackUser = 0x7F000001;
    static constexpr int32_t kDecisionSlot = 9;
    static constexpr int32_t kJoinSlot = 8;
    enum BattleStep : int32_t {
        kStepNone = 0,
        kStepEntry = 2,
        kStepEyecatch = 3,
        kStepReadyToLoad = 9,
        kStepLoading = 10,
        kStepPlaying = 11,
        NETBATTLESTEP_BATTLE_RESULT = 12,
        kStepInterimDone = 18,
        kStepNextRound = 19,
        kStepResult = 21,
        NETBATTLESTEP_BATTLE_RETURN = 22,
        NETBATTLESTEP_BATTLE_ERROR = 23,
        NETBATTLESTEP_EYECATCH_RTT_ERROR = 24,
        kStepLeftAfterResult = 25,
        kStepLeftAfterError = 26,
    };

    GAME_CNetworkCtrl() = default;
    GAME_CNetworkCtrl(const GAME_CNetworkCtrl&) = delete;
    GAME_CNetworkCtrl& operator=(const GAME_CNetworkCtrl&) = delete;
    virtual ~GAME_CNetworkCtrl() = default;
    // The installed controller, or the inert one.
    static GAME_CNetworkCtrl& GetInstance();

    // ---- The session ------------------------------------------------------------------
    // Gives the controller its session record, message buffer and network server (one of
    // each per simulated user when a test runs several in one process). Unbound, it uses
    // GetNetSession, NetMessageBuffer::GetInstance and the class generator's server.
    void Bind(NetSession* session, NetMessageBuffer* buffer, GAME_CNetworkServer* server);
    NetSession* Session() const;
    NetMemberBlock* Members() const;
    NetMessageBuffer& Buffer() const;
    GAME_CNetworkServer* Server() const;

    // One frame: receive and dispatch, liveness, the server's polls, the frame's events,
    // the sends they ask for. Answers 1.
    int32_t Update();
    uint64_t GetEventFlags() const { return NetEventFlags; }
    uint32_t GetFrameCounter() const { return m_FrameCounter; }
    int32_t GetKicked() const { return int32_t(m_Kicked); }
    // Received messages dropped as malformed or from a member whose role may not send them.
    uint32_t GetDroppedMessageCount() const { return m_DroppedMessages; }

    // Queries (neutral answers without a session or a myself slot).
    bool IsBattleStep(int32_t step) const;
    uint32_t GetBattleSerial() const;
    // 1-4; 5 without a side; -1 without a myself slot.
    int32_t GetMyPlayerNumber() const;
    bool IsPlayerOne() const { return GetMyPlayerNumber() == 1; }
    bool IsMatchKindZero() const;
    bool IsRoomIdle() const;
    bool IsLeaderReturned() const;
    // A room match's member with a side sees a side peer at step 22 (it went back to the room).
    bool IsSidePeerReturned() const;
    // The one-frame return mark of a broken battle given up (cleared by the next frame).
    void RaiseReturnMark() { m_ReturnMark = 1; }
    uint32_t GetReturnMark() const { return m_ReturnMark; }
    void GetMyUserId(QX_UserID& out) const;
    static uint32_t GetTopByte(uint32_t v) { return v >> 24; }

    // Battle steps: each writes the myself slot's step and has the state sent this frame.
    void SetBattleStep(int32_t step);
    void SetBattleStep12(bool flag);
    void SetBattleStep13();
    void SetBattleStep14();
    void SetBattleStep15() { SetBattleStep(15); }
    void SetBattleStep16() { SetBattleStep(16); }
    void SetBattleStep17(bool flag);
    void SetBattleStep21() { SetBattleStep(kStepResult); }
    int32_t EnterLoadStep();
    void EnterPlayStep();
    void EnterNextRoundStep();
    int32_t EndBattle();

    // Member slots (session host): a joining member's slot (-1 when all four are taken,
    // nothing changed), and a leaving member's.
    int32_t SetData_JoinSlot(uint64_t user, bool privateMember, const uint8_t address[16]);
    int32_t SetData_LeaveSlot(int32_t slot);
    // The session's end: DropExistingSession and DropSession reset the member block and
    // empty every resend slot; LeaveSession asks the network server to leave (0 when
    // there was nothing to leave).
    void DropExistingSession();
    void DropSession();
    int32_t LeaveSession();
    // The match start's wait for the network server's first room update: 1 once this
    // frame's events hold its end (done or failed); otherwise 0, after starting it (and
    // setting the online storage transfer's states back to not started) when it is not
    // running.
    int32_t WaitRoomUpdate();

    // Profile cards: the own card's download (own id), its state after one more step
    // (0 done, 100 failed, -100 busy or idle); the member cards reset when not busy (first:
    // slot 0; member of side 1-3: slot side + 1, any other side slot 1; all: slots 1-4);
    // the member cards' transfers stepped.
    void RequestMyCard();
    int32_t GetMyCardState();
    void ResetFirstCard();
    void ResetMemberCard(int32_t side);
    void ResetMemberCards();
    void UpdateMemberCards();

    // The three snapshots.
    void Send_PearInfo();
    void ApplyPearInfo(const uint8_t* message, const NetMessageHeader& sender);
    // A session snapshot from the session host (a Msg_SessionInfo, or the join answer
    // without the peer records).
    void ApplySessionInfo(const SessionInfo& info, const NetMessageHeader& sender, bool withPears);
    // Slot -1: every slot; the own slot is never overwritten.
    void MergeMemberParamPear(const MemberParamPear pears[4], int32_t slot);
    void ApplyBattleInfo(const uint8_t* message, const NetMessageHeader& sender);

    // Battles. The session host forms one (sides, a fresh battle serial, itself the battle
    // host) once every member is ready; every member enters and leaves it with its steps.
    void FormBattle();
    void UpdateBattleEntry();
    // The battle host's gates: every other battle member loaded (a guest: it plays), and
    // (below) every one done with the interim.
    bool IsAllBattlersLoaded() const;

    // The session host's commands (1 when done, 0 when refused): a member is told five
    // times to leave and removed; and the battle host's go (three times to a member with a
    // side, once to the others), after which it plays itself.
    int32_t Kick(int32_t slot);
    int32_t SendBattleStart();

    // A member's requests to the session host (1 when sent): a side asked for or given up
    // (side request 1, on 1 or 0) or the ready mark set or cleared (side request 0), with
    // the extra byte, the entry mark and the drop of a side request; a room request's two
    // values; the member value.
    int32_t SendEntryRequest(int32_t on, int32_t sideRequest, int32_t extra, int32_t mark, int32_t drop);
    int32_t SendRoomRequest(int32_t a, int32_t b);
    int32_t SendMemberValue(int32_t value);

    // Liveness (run by Update).
    void UpdateHostSignals();
    void UpdatePeerHeartbeat();

    // The own side's decision (`slot` is the side, 1-4): its character and team member, four
    // spare words and the per-pad flag byte. It is SendFixedPlayer with the record's side
    // (slot - 1), choices A and B, D = a, the two bytes flag and b, E = c and the word d.
    virtual void SendDecision(int32_t slot, int32_t character, int32_t teamMember, int32_t a, int32_t b, int32_t c,
                              int32_t d, uint8_t flag);

    // The member selection's sends: the host's decision for a computer's player (its first
    // and second character ids and nine flag words), and the own player's chosen character
    // with its team member.
    // They are the decision senders below: SendFixedPlayer with the decision record (side,
    // first, second, then the nine words as its words 3-11) and SendSelectPlayer.
    virtual void SendDecisionChara(int32_t player, int32_t first, int32_t second, const int32_t words[9]);
    virtual void SendPlayerChara(int32_t player, int32_t character, int32_t teamMember, int32_t word)
    {
        SendSelectPlayer(player, character, teamMember, word);
    }

    // A battle member's decisions, each stored in resend slot 9 for the battle host (every
    // 10 frames until its ack; nothing without a battle-host slot): the player fixed (a
    // record of twelve words: 0 the side, 1 choice A, 2 choice B, 3 choice D, 5 and 6 two
    // bytes, 7 the computer flag, 8 choice E, 9 a word, 11 a 16-bit value), the eyecatch
    // movie, the team (1 when stored), the all-result skip and the interim skip; and the
    // player selected, pushed once.
    void SendFixedPlayer(const int32_t decision[12]);
    void SendFixEyeCatchMovie(int32_t side, int32_t movie);
    int32_t Send_SelectedTeam(int32_t side, const uint8_t members[5], int32_t option, const uint8_t teamData[64]);
    void SendFixedAllResultSkip(int32_t side);
    void SendSelectPlayer(int32_t side, int32_t a, int32_t b, int32_t c);
    // The session host's team members of the computer sides (each side's five first bytes
    // and its team data), with every side's first member's byte 44; a decision like the
    // others.
    void Send_CPUTeamMember();

    // Battle preparation. The sides' player numbers: the own side plays as the main player,
    // the others as 1, 2, 3 in side order (0, 1, 2, 3 without a side). PrepareBattle enters
    // players 0 and 1, numbers the sides, marks the own slot ready with the battle's ready
    // mask complete (when the session host plays the same battle with a side) and, on the
    // battle host, draws the battle's two seeds.
    void AssignPlayerNumbers();
    void PrepareBattle();

    // The key exchange of an online battle, as the battle key record calls it: the own slot
    // is the own player number (1-4; 5 without a side or without a myself slot); a key
    // sent is the own side's key of the next frame (AddLocalKey); a key read is a side's
    // key of the play frame (GetKey); a recording's start is the key exchange's start with
    // its key set and delay (InitKeyBuffers); the frame step is StepKeyFrame; the per-frame
    // exchange is CheckKeyFrame (1 when the frame may be played).
    virtual int32_t GetOwnSlot() const
    {
        const int32_t n = GetMyPlayerNumber();
        return n >= 1 && n <= 4 ? n : 5;
    }
    virtual void SendKey(int32_t slot, uint16_t key) { AddLocalKey(slot, key); }
    virtual uint16_t GetKey(int32_t slot) const;
    virtual void StartRecording(int32_t bank, int32_t value) { InitKeyBuffers(bank, value); }
    virtual void FrameStep() { StepKeyFrame(); }
    virtual int32_t Exchange(int32_t value);

    // The key exchange itself. InitKeyBuffers starts a battle's: key set `set`, input
    // delay `delay` (negative: half the previous one plus one) for a player, 0 for a
    // watcher. AddLocalKey takes the own side's key for its next frame and sends it with
    // the 19 before it (1 when taken). CheckKeyFrame holds the frame while a side's key is
    // missing (asking for it) and runs the input delay's growth. StepKeyFrame moves to the
    // next play frame and hands the sides due to the computer over.
    void InitKeyBuffers(int32_t set, int32_t delay);
    int32_t AddLocalKey(int32_t side, uint16_t key);
    void CheckKeyFrame(int32_t allowRequest);
    void StepKeyFrame();
    // The frame may not be played (this frame's CheckKeyFrame).
    int32_t GetFrameStalled() const { return int32_t(m_FrameStalled); }
    // The leave flows let go of a frame held for a missing key.
    void ClearFrameStalled() { m_FrameStalled = 0; }
    // The battle host schedules the computer takeover of a side whose peer went, 180 play
    // frames ahead, once per side. False without a myself slot, true otherwise (a battle
    // host without a side: whether side peers 1 and 2 are both there).
    bool CheckLostMembers();
    // Msg_KeyBuffer of `side` with frame count `count`: its newest keys, up to 20; the
    // battle host's also carry the takeover frames not sent yet.
    GameMessage BuildKeyBufferMessage(int32_t side, uint16_t count, bool withTakeovers) const;
    // Applies a received set-up; its result goes back to the set-up's caller.
    virtual int32_t SetupStep();
    // The word the battle key record reports as its session word, and the controller's
    // state word (non-zero while the battle is not yet, or no longer, running).
    virtual int32_t GetSessionWord() const;
    virtual int32_t GetStateWord() const { return GetFrameStalled(); }

    // The match scene's side of an online battle: the flow's disconnection code (0 while
    // connected), the session's state byte (kind in the high nibble), whether every member
    // is synchronised (the battle host's load gate, IsAllBattlersLoaded), and the battle's
    // start (SendBattleStart) and finish (EndBattle).
    virtual int32_t GetDisconnectCode() const;
    virtual int32_t GetSessionStateByte() const;
    virtual bool IsEveryMemberSynchronised() const { return IsAllBattlersLoaded(); }
    virtual void StartBattle() { SendBattleStart(); }
    virtual void FinishBattle() { EndBattle(); }
    // The own member's side in the session (its flag bits 0..2), 0 when there is none.
    virtual int32_t GetOwnMemberSlot() const;
    // The match's result hand-over: the online flow still has a step to take before the
    // result may be decided, and the result message (code, flag) to the peers.
    virtual bool IsResultStepPending() const;
    virtual void ReportResult(int32_t code, int32_t flag);

    // ---- The result screens' side of an online series ------------------------------------
    // The own member record holds the host bit (0x10000 of its flags); a session exists.
    virtual bool IsHost() const;
    virtual bool IsExistSession() const;
    // A member slot's connection word (1 = connected).
    virtual int32_t GetMemberConnection(int32_t member) const;
    // Host only, for a slot neither in use nor the session host's: the computer plays the
    // slot from now on and every peer is told five times. 1 when done, 0 when refused.
    virtual int32_t Send_SetCPU(int32_t member);
    // Host only: member slot `member`'s join-slot data (its session slot) to every peer.
    virtual void SendJoinSlot(int32_t member);
    // The host's skip of the interim commentary, sent with its side; the receivers set the
    // sender's skip byte of the session.
    virtual void SendFixedInterimSkip(int32_t side);
    // The interim's end: the member's battle step 15 -> 18 (1 when it moved), whether every
    // battle member is done with it, and the host's go-ahead to the next event.
    virtual int32_t EnterInterimStep();
    // The battle host's: a member who went is turned into a computer player, one per
    // call, which answers false.
    virtual bool IsAllBattlersInterimDone();
    virtual void SendInterimNext();
    // The final result's side: the host tells the peers it left the live show (with its own
    // side), and the own member's return from the result (its status 21 and the return bit).
    // (SendFixedAllResultSkip and SetBattleStep21.)
    virtual void SignalLeave(int32_t side) { SendFixedAllResultSkip(side); }
    virtual void SignalReturn() { SetBattleStep21(); }
    // The eyecatch's side: a member's signal to the host peer (member number, value), which
    // the host records as the member's movie-done mark; the local member's leave code and
    // the controller's request word; a member's round-trip time in milliseconds (-1
    // unknown: no such side in use, no server), which the online flow's tier rule turns
    // into a level: the network server's ping towards the member whose side is `member` + 1.
    // (SendFixEyeCatchMovie.)
    virtual void SendMemberSignal(int32_t member, int32_t value) { SendFixEyeCatchMovie(member, value); }
    virtual void SetLeaveCode(int32_t code);
    // The request word the online flow writes and reads.
    virtual void SetRequestWord(int32_t value) { m_RequestWord = value; }
    int32_t GetRequestWord() const { return m_RequestWord; }
    virtual int32_t GetMemberPing(int32_t member) const;

private:
    MemberSlot* Myself() const;
    bool IsBattleHost() const;
    bool IsJoinedGuest() const;
    // An event raised between two frames (a scene setting its battle step) is kept for the
    // next Update, which would otherwise clear it before acting on it.
    void Raise(uint64_t bits)
    {
        NetEventFlags |= bits;
        if (!m_InUpdate)
            m_PendingEvents |= bits;
    }
    void SetStepAndSignal(int32_t step);
    void ResetCard(int32_t slot);
    void SetAutoDisconnect(bool on);
    bool IsAutoDisconnect() const;
    void Push(const uint8_t* message, const uint8_t address[16]);
    void PushToUser(const uint8_t* message, uint64_t user);
    // The peers' public profile blocks: the missing parts asked for over every connection
    // that is up, the own block sent to a peer that asked, a received part taken into the
    // connection to its sender.
    void AskPeerProfiles();
    void SendOwnProfile(uint64_t user);
    void TakeProfilePart(const uint8_t* message, uint64_t user);
    void CancelAllResends();
    void Drop(const char* why, uint16_t kind);
    void Receive();
    void Dispatch(const uint8_t* message, const NetMessageHeader& sender);
    void PollServer();
    void OnSessionCreated();
    void OnSessionJoined();
    void UpdateSessionState();
    // Writes the local member's room fields (its avatar's looks and its room record's word)
    // into the myself slot's peer record.
    void SetRoomFields();
    void BroadcastSessionInfo();
    void BroadcastBattleInfo();
    void OnKick(const NetMessageHeader& sender);
    void OnSetCPU(const uint8_t* message, const NetMessageHeader& sender);
    void OnHostRequest(const uint8_t* message, const NetMessageHeader& sender);
    void OnEntryRequest(const uint8_t* message, const NetMessageHeader& sender);
    void OnMemberValue(const uint8_t* message, const NetMessageHeader& sender);
    void OnAck(const uint8_t* message);
    void OnRoundTrip(const uint8_t* message, const NetMessageHeader& sender);
    void OnSelectPlayer(const uint8_t* message, const NetMessageHeader& sender);
    // The decisions the battle host records into the match record (kinds 21-41 and 56),
    // each acknowledged to its sender.
    int32_t StoreDecision(const GameMessage& message);
    static bool IsDecisionKind(uint16_t kind);
    void OnDecision(const uint8_t* message, const NetMessageHeader& sender);
    // The key exchange's parts: the session's key block, the own side (-1 without one),
    // whether the own slot plays a side, a side's peer slot, a key request, the battle's
    // end steps, the input delay's growth and the key messages (kinds 48-51).
    NetKeyBuffer* Keys() const;
    int32_t MySide() const;
    bool IsPlayer() const;
    MemberSlot* SidePeer(int32_t side) const;
    void RequestKeys(MemberSlot& target, int32_t side);
    bool IsBattleEnding() const;
    void UpdateInputDelay();
    void OnKeyMessage(const uint8_t* message, const NetMessageHeader& sender);
    // Pushes a message to every other in-use member of the local battle: three times to a
    // member with a side, once to the others.
    int32_t PushToBattleMembers(const uint8_t* message);
    // The slot a message came from: the myself slot for a message this machine delivered to
    // itself, else the in-use slot at the sender's address; null for neither.
    MemberSlot* SenderSlot(const NetMessageHeader& sender);
    bool FromLeader(const NetMessageHeader& sender);

    NetSession* m_Session = nullptr;
    NetMessageBuffer* m_Buffer = nullptr;
    GAME_CNetworkServer* m_Server = nullptr;

    uint64_t NetEventFlags = 0;
    uint64_t m_PendingEvents = 0;
    bool m_InUpdate = false;
    uint32_t m_Kicked = 0;
    uint32_t m_FrameCounter = 0;
    uint32_t m_KeyExchange = 0;
    uint32_t m_KeyHalt = 0;
    uint32_t m_FrameStalled = 0;
    uint32_t m_ReturnMark = 0;
    uint64_t m_MemberIds[4] = {};
    uint32_t m_CatchUp = 0;
    uint32_t m_BattleWord = 0;
    int32_t m_RequestWord = 0;
    uint32_t m_BattleQueryMark = 0;
    uint32_t m_KeyRequests = 0;
    uint32_t m_DroppedMessages = 0;
    bool m_DropSaid = false;
    // The players the own profile block went to last and the frame it did: a player who asks
    // again sooner than kProfileAnswerFrames is not answered, so that asking cannot keep this
    // machine sending the whole block every frame.
    static constexpr uint32_t kProfileAnswerFrames = 30;
    struct ProfileAnswer {
        uint64_t user = 0;
        uint32_t frame = 0;
    };
    ProfileAnswer m_ProfileAnswers[8] = {};
};

// The host's record of a member signal that came over the connection of member slot
// `fromSlot`: the movie-done mark of that slot only, whatever member number the message
// names (a peer cannot mark another member done). Nothing for a slot outside 0..3 or
// without a session.
void RecordMemberSignal(NetSession* session, int32_t fromSlot, int32_t member, int32_t value);

// nullptr restores the inert controller. The caller keeps ownership.
void SetNetworkCtrl(GAME_CNetworkCtrl* control);
