#pragma once
// The engine's networker interface: per-frame update, sign-in, permissions, the overlay,
// the matching state, and the history of received text messages.
#include <cstdint>

#include "QXLib/Core/QX_UserID.h"

// One received text message of the history.
struct MessageEntry {
    uint32_t serial = 0;
    uint32_t value = 0;
    QX_UserID sender;
    char16_t senderName[32] = {};
    char16_t text[32] = {};
    uint32_t localized = 0;
    uint32_t stamp = 0;
    uint16_t stampNumber = 0;
    uint32_t isNew = 0;

    void Clear() { *this = MessageEntry(); }
};

class QX_CNetworker {
public:
    static constexpr int kHistorySize = 30;

    QX_CNetworker();
    virtual ~QX_CNetworker() = default;
    QX_CNetworker(const QX_CNetworker&) = delete;
    QX_CNetworker& operator=(const QX_CNetworker&) = delete;

    virtual int32_t Initialize(const void* settings) = 0;
    virtual int32_t Finalize() = 0;
    // Sends the queued outgoing network messages.
    virtual int32_t SendQueued() = 0;
    // Once per frame.
    virtual int32_t Update() = 0;
    // Called every frame by the network task; nothing by default.
    virtual void UpdateTask() {}
    virtual int32_t ReservedA() = 0;
    virtual int32_t ReservedB() = 0;
    virtual int32_t ReservedC() = 0;
    virtual int32_t ReservedD() = 0;
    // 0 = usable.
    virtual int32_t CheckUserProfile(int32_t userIndex) = 0;
    // 0 = signed in, 100 = not.
    virtual int32_t CheckSignIn(int32_t userIndex) = 0;
    // Non-zero = the local user may use the facility kind (kinds 1 and 8 are asked before a
    // received message is stored).
    virtual int32_t IsPermitted(int32_t kind) = 0;
    virtual void ReservedE(int32_t) {}
    virtual int32_t ReservedF() { return 0; }
    virtual const char16_t* GetNameText(const QX_UserID& user) = 0;
    virtual int32_t ReservedG(int32_t value) = 0;
    // True while the platform overlay covers the game (keyboard and pad input is ignored).
    virtual bool IsOverlayActive() = 0;
    virtual int32_t ReservedH(int32_t) { return 0; }
    virtual int32_t ReservedI() { return -1; }
    virtual int32_t GetMatchingState(int32_t) { return 0; }
    virtual void SetMatchingState(int32_t, int32_t) {}
    virtual void ResetMatching(int32_t) {}
    virtual int32_t ReservedJ() { return 0; }
    virtual void ReservedK(int32_t) {}
    virtual int32_t ReservedL() { return 1; }
    virtual int32_t ReservedM() { return 0; }
    virtual int32_t ReservedN() { return 0; }
    virtual int32_t ReservedO() { return 0; }
    virtual int32_t ReservedP() { return 0; }
    virtual int32_t ReservedQ(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }

    // Stores a received text message at the head of the history (the oldest of 30 drops
    // out) and answers the count held before it. A message from a blocked user is dropped
    // with answer 1; without the permissions 8 and 1, or while the localized texts are
    // missing or loading, it is dropped with answer 0. "^t:" and three digits of 0 to 101
    // become the text id "Online_Msg_%02d"; "^s:" and three digits of 0 to 101 become that
    // stamp's localized text "STMP_%04d".
    int32_t AddMessage(const QX_UserID& sender, const char16_t* text, uint32_t value);

    uint32_t GetHistoryCount() const { return m_historyCount; }
    uint32_t GetHistorySerial() const { return m_historySerial; }
    const MessageEntry& GetHistoryEntry(int index) const { return m_history[index]; }

protected:
    uint32_t m_words[3];
    // The received-message history, newest first.
    uint32_t m_historyCount;
    uint32_t m_historySerial;
    MessageEntry m_history[kHistorySize];
    uint32_t m_historyTail;
};
