#pragma once
// The paging, list cursors, category slots and exchange-code connection state of the older
// lobby information windows (player lists, the data-code window), kept beside the popup
// windows. The windows that draw it belong to the legacy menus; the online parts it asks
// (the flow's active word, the session's peer connections and lobby members, message
// window 0) come through ILobbyWindowServices, which the online subsystem installs.
#include <cstdint>

#include "QXLib/Core/QX_UserID.h"

namespace Scene::Common::UI {

class ILobbyWindowServices {
public:
    enum PeerState : int32_t { kPeerNone = 0, kPeerConnected = 1, kPeerDropped = 2 };
    virtual ~ILobbyWindowServices() = default;
    // NetworkFlow::GetInstance's active word.
    virtual bool IsFlowActive() = 0;
    // The static-window block's in-lobby word and NetSession::PtrLobbyInfo's member count.
    virtual bool IsInLobby() = 0;
    virtual int32_t GetLobbyMemberCount() = 0;
    // NetSession::RequestPeerConnection (user, 0): looks the connection up (starting it when
    // idle); its state and, when it exists, its member count: the battle count of the peer's
    // profile block that the player card's battle history lists (0 while there is none).
    virtual PeerState RequestPeerConnection(QX_UserID user, int32_t* memberCount) = 0;
    // NetSession::IsFirstPeerConnected, and the reset of a peer-connection slot in use.
    virtual bool IsFirstPeerConnected() = 0;
    virtual void ResetPeerSlot() = 0;
    // The character table's selectable characters.
    virtual int32_t GetCharacterCount() = 0;
    // Message window 0: close; open with a text and buttons (0 none, 1 OK, 2 OK and NG);
    // its result (1 for OK).
    virtual void CloseMessage() = 0;
    virtual void OpenMessage(const char* textId, int32_t buttons) = 0;
    virtual int32_t GetMessageResult() = 0;
    virtual void PlayCancelSound() = 0;
};
// Null restores the default services: the online flow's and the controller's session
// record's answers, the legacy menus' parts inert.
void SetLobbyWindowServices(ILobbyWindowServices* services);

class LobbyWindowState {
public:
    enum Connection : int32_t { kIdle = 0, kTargetSet = 1, kPeerExists = 2, kFirstPeerConnected = 3 };
    static constexpr int32_t kKinds = 5;
    static constexpr int32_t kListA = 127;
    static constexpr int32_t kListB = 128;
    static constexpr int32_t kCategories = 9;

    struct Entry {
        int32_t valid = 0;
        int32_t value = 0;
    };
    struct CategorySlot {
        int32_t kind = 0;
        int32_t flag = 1;
        char names[4][32] = {};
        int32_t values[4] = {};
        int32_t words[2] = {0, 1};
    };

    LobbyWindowState() { Reset(); }

    void Init();
    void Reset();
    void SetTarget(QX_UserID user, int32_t extraLow, int32_t extraHigh);
    void NextKind() { pageKind = (pageKind + 1) % kKinds; }
    void PrevKind() { pageKind = pageKind <= 0 ? kKinds - 1 : pageKind - 1; }
    int32_t GetPage() const { return pages[pageKind]; }
    int32_t GetPageCount() const;
    void NextPage();
    void PrevPage();
    void NextEntryA() { Step(listA, kListA, cursorA, +1); }
    void PrevEntryA() { Step(listA, kListA, cursorA, -1); }
    void NextEntryB() { Step(listB, kListB, cursorB, +1); }
    void PrevEntryB() { Step(listB, kListB, cursorB, -1); }
    void AskQuestion(const char* textId);
    void CloseQuestion();
    // 1 connected, 0 still waiting, -1 the first peer is already connected.
    int32_t WaitForTarget();
    void ShowConnectError();
    bool IsConnectionActive() const { return connection != kIdle; }
    // A fault when a target is being reached and its peer connection is absent or dropped.
    bool HasConnectionFault() const;

    int32_t connection = kIdle;
    QX_UserID target;
    int32_t targetExtra[2] = {};
    int32_t pageKind = 0;
    int32_t pages[kKinds] = {};
    int32_t messageShown = 0;
    int32_t questionShown = 0;
    Entry listA[kListA];
    int32_t cursorA = 0;
    Entry listB[kListB];
    int32_t cursorB = kListB - 1;
    CategorySlot categories[kCategories];
    int32_t reservedWord = 0;
    QX_UserID ownUser;

private:
    static void Step(const Entry* list, int32_t count, int32_t& cursor, int32_t direction);
};

} // namespace Scene::Common::UI
