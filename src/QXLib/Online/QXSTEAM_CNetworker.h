#pragma once
// The networker on the online client. Every frame (Update) it steps the ranking writer,
// hands received peer messages to the network message buffer, runs the profile blob
// service's frame hooks, notices a lobby to join (from "+connect_lobby" or a join request
// of the client) and keeps the overlay answer steady for a few frames after the overlay
// closes. SendQueued sends what the message buffer holds.
#include <cstdint>
#include <vector>

#include "QXLib/Online/QX_CNetworker.h"
#include "zel/domain/service/Matchmaking.h"

// The network message buffer as the networker sees it (the online match control's
// message buffer installs itself). A message's data starts with its own length as a
// 16-bit word; its 16-byte header starts with the destination (outgoing) or the sender
// (incoming) user id, 8 bytes little-endian.
class QXSTEAM_INetMessageQueue {
public:
    virtual ~QXSTEAM_INetMessageQueue() = default;
    // The next message waiting to be sent; false when none waits.
    virtual bool PopSend(std::vector<uint8_t>& data, uint8_t header[16]) = 0;
    // A received (or looped-back) message of `size` bytes as it arrived; false when it is
    // dropped (its length word is not `size`, or it is shorter than its kind's record) or
    // does not fit.
    virtual bool PushReceive(const uint8_t* data, uint32_t size, const uint8_t header[16]) = 0;
};

class QXSTEAM_CNetworker final : public QX_CNetworker {
public:
    enum MatchingState : int32_t {
        kMatchingIdle = 0,
        kMatchingCommandLineLobby = 1,
        kMatchingJoinRequest = 2,
        kMatchingServer = 3, // written by the network server
    };
    static constexpr int32_t kOverlayHoldFrames = 3;
    // The header id that sends a message to the own receive buffer.
    static constexpr uint64_t kLoopback = 0x7F000001;

    static QXSTEAM_CNetworker* GetInstance();
    // nullptr: messages are neither sent nor received.
    static void SetMessageQueue(QXSTEAM_INetMessageQueue* queue);

    int32_t Initialize(const void* settings) override { return settings == nullptr ? 100 : 0; }
    int32_t Finalize() override { return 0; }
    int32_t SendQueued() override;
    int32_t Update() override;
    int32_t ReservedA() override { return 0; }
    int32_t ReservedB() override { return 0; }
    int32_t ReservedC() override { return 0; }
    int32_t ReservedD() override { return 0; }
    int32_t CheckUserProfile(int32_t) override { return 0; }
    int32_t CheckSignIn(int32_t userIndex) override;
    int32_t IsPermitted(int32_t) override { return 1; }
    const char16_t* GetNameText(const QX_UserID&) override { return u""; }
    int32_t ReservedG(int32_t) override { return 0; }
    bool IsOverlayActive() override { return m_overlayHold > 0; }
    int32_t GetMatchingState(int32_t) override { return m_matchingState; }
    void SetMatchingState(int32_t, int32_t value) override { m_matchingState = value; }
    void ResetMatching(int32_t index) override;

    // Copies the pending join request over the accepted one.
    void AcceptJoinRequest() { m_accepted = m_pending; }
    const zel::domain::service::LobbyJoinState& GetPendingJoinRequest() const { return m_pending; }
    const zel::domain::service::LobbyJoinState& GetAcceptedJoinRequest() const { return m_accepted; }

    // The platform operations under way (lobby queries, joins); the set-up screens hold
    // their input while any runs.
    bool IsOperationPending() const { return m_runningOperations > 0; }
    void SetRunningOperations(int32_t count) { m_runningOperations = count; }

    // The connection word: 1 while the networker holds an accepted lobby join it is still
    // connecting to (the online flow's status then says so), else 0.
    int32_t GetConnectionWord() const { return m_matchingState == kMatchingServer ? 1 : 0; }
    // The notice word: the message number the online environment settings name for the
    // players who connect (0 none); set when the online flow has read the settings.
    int32_t GetNoticeWord() const { return m_noticeWord; }
    void SetNoticeWord(int32_t word) { m_noticeWord = word; }

private:
    int32_t m_matchingState = kMatchingIdle;
    int32_t m_overlayHold = 0;
    int32_t m_runningOperations = 0;
    int32_t m_noticeWord = 0;
    zel::domain::service::LobbyJoinState m_pending;
    zel::domain::service::LobbyJoinState m_accepted;
};
