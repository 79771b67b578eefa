/*
 * Keeps the paging, cursors and connection progress of the lobby windows, and asks everything
 * outside itself through Services(). SetTarget starts an exchange, and WaitForTarget is then
 * polled until it moves the connection to kPeerExists or kFirstPeerConnected. From there
 * HasConnectionFault tells whether the link was lost, and ShowConnectError, also polled, returns
 * the state to kIdle once its message is confirmed. Both polled methods share messageShown, which
 * makes each message open once instead of on every call.
 */
#include "TZSrc/UI/Popup/LobbyWindowState.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "QXLib/Online/ProfileBlock.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"

namespace Scene::Common::UI {

namespace {

// The online parts come from the online flow and the controller's session record; the
// legacy menus' parts (the in-lobby word, message window 0, the sounds, the character
// table) stay inert until those windows install their services.
class DefaultServices final : public ILobbyWindowServices {
public:
    bool IsFlowActive() override { return NetworkFlow::IsOnline(); }
    bool IsInLobby() override { return false; }
    int32_t GetLobbyMemberCount() override { return 0; }
    PeerState RequestPeerConnection(QX_UserID user, int32_t* memberCount) override
    {
        // Cleared up front, so every path that finds no connected peer reports 0.
        if (memberCount)
            *memberCount = 0;
        NetSession* session = GetSessionRecord();
        if (session == nullptr)
            return kPeerNone;
        if (const NetSession::PeerConnection* peer = session->RequestPeerConnection(user, 0)) {
            // The count the card's battle history lists from the peer's block.
            if (memberCount)
                *memberCount = int32_t(ProfileBlock{peer->profile, sizeof peer->profile}.ListedBattleCount());
            return kPeerConnected;
        }
        // A failure in slot 0 counts as a drop only if it belongs to the requested user; one left
        // by another user reads as kPeerNone.
        const NetSession::PeerConnection& first = session->peerConnections[0];
        return first.status == NetSession::kPeerFailed && first.target.ToU64() == user.ToU64() ? kPeerDropped
                                                                                                : kPeerNone;
    }
    bool IsFirstPeerConnected() override
    {
        const NetSession* session = GetSessionRecord();
        return session != nullptr && session->IsFirstPeerConnected();
    }
    void ResetPeerSlot() override
    {
        if (NetSession* session = GetSessionRecord())
            session->ResetPeerConnection(0);
    }
    int32_t GetCharacterCount() override { return 0; }
    void CloseMessage() override {}
    void OpenMessage(const char*, int32_t) override {}
    int32_t GetMessageResult() override { return 0; }
    void PlayCancelSound() override {}
};

// Not owned: the installed object must outlive its use here, or be replaced by null first.
ILobbyWindowServices* g_services = nullptr;

ILobbyWindowServices& Services()
{
    static DefaultServices defaults;
    return g_services ? *g_services : defaults;
}

// Init copies entry i into slot i. If kCategories grows without a new value here, the added slots
// silently get kind 0.
constexpr int32_t kCategoryKinds[LobbyWindowState::kCategories] = {1, 2, 1, 1, 3, 6, 5, 0, 0};

// Rounds up and keeps at least one page, even for an empty list: 9 items at 4 per page give 3, 0
// items give 1, and 101 items at 4 with a limit of 25 give 25 instead of 26.
int32_t PagesFor(int32_t items, int32_t perPage, int32_t most)
{
    return std::clamp((items + perPage - 1) / perPage, 1, most);
}

} // namespace

void SetLobbyWindowServices(ILobbyWindowServices* services) { g_services = services; }

// Returns the window to its starting state but leaves target, targetExtra and ownUser alone.
void LobbyWindowState::Init()
{
    connection = kIdle;
    pageKind = 0;
    std::fill(std::begin(pages), std::end(pages), 0);
    messageShown = questionShown = 0;
    std::fill(std::begin(listA), std::end(listA), Entry{});
    std::fill(std::begin(listB), std::end(listB), Entry{});
    // The last entry of list B is the one valid entry after a reset, and cursorB starts on it, so
    // stepping through B has a place to stop before other entries are filled in.
    listB[kListB - 1] = Entry{1, -1};
    cursorA = 0;
    cursorB = kListB - 1;
    for (int32_t i = 0; i < kCategories; ++i) {
        CategorySlot& slot = categories[i];
        slot.kind = kCategoryKinds[i];
        slot.flag = 1;
        std::memset(slot.names, 0, sizeof slot.names);
        std::fill(std::begin(slot.values), std::end(slot.values), 0);
        slot.words[0] = 0;
        slot.words[1] = 1;
    }
    reservedWord = 0;
}

void LobbyWindowState::Reset()
{
    for (CategorySlot& slot : categories)
        std::memset(slot.names, 0, sizeof slot.names);
    ownUser = QX_UserID{};
    Init();
}

// Only records the target; the connection is requested later by WaitForTarget. Page kind 1 goes
// back to its first page because its count depends on the target, and clearing messageShown makes
// the next WaitForTarget begin afresh.
void LobbyWindowState::SetTarget(QX_UserID user, int32_t extraLow, int32_t extraHigh)
{
    connection = kTargetSet;
    target = user;
    targetExtra[0] = extraLow;
    targetExtra[1] = extraHigh;
    pages[1] = 0;
    messageShown = 0;
}

int32_t LobbyWindowState::GetPageCount() const
{
    switch (pageKind) {
    case 1: {
        // In a lobby the member count decides; otherwise the target's peer connection is asked,
        // and that request may start a connection, so this getter is not free of side effects.
        // Kinds 0 and 4 fall to the default of one page.
        int32_t members = 0;
        if (Services().IsInLobby())
            members = Services().GetLobbyMemberCount();
        else if (Services().RequestPeerConnection(target, &members) == ILobbyWindowServices::kPeerNone)
            members = 0;
        return PagesFor(members, 4, 25);
    }
    case 2:
        return PagesFor(Services().GetCharacterCount(), 5, 8);
    case 3:
        return 7;
    default:
        return 1;
    }
}

// Stops at the last page without wrapping. If the count has shrunk, the page is pulled back: page
// 5 with 3 pages left becomes min(6, 2) = 2.
void LobbyWindowState::NextPage()
{
    pages[pageKind] = std::min(pages[pageKind] + 1, GetPageCount() - 1);
}

void LobbyWindowState::PrevPage() { pages[pageKind] = std::max(pages[pageKind] - 1, 0); }

// Moves at least once, wraps at both ends and skips invalid entries. With no other valid entry it
// comes round to the starting index and stops, which requires the cursor to be within 0 to count -
// 1 on entry.
void LobbyWindowState::Step(const Entry* list, int32_t count, int32_t& cursor, int32_t direction)
{
    const int32_t start = cursor;
    do {
        cursor += direction;
        if (cursor >= count)
            cursor = 0;
        else if (cursor < 0)
            cursor = count - 1;
    } while (list[cursor].valid == 0 && cursor != start);
}

// Uses the same message window as the connection messages, so whatever is open there is closed
// first.
void LobbyWindowState::AskQuestion(const char* textId)
{
    Services().CloseMessage();
    Services().OpenMessage(textId, 2);
    questionShown = 1;
}

void LobbyWindowState::CloseQuestion()
{
    Services().CloseMessage();
    questionShown = 0;
}

int32_t LobbyWindowState::WaitForTarget()
{
    ILobbyWindowServices& s = Services();
    if (!s.IsFlowActive())
        return 0;
    if (messageShown == 0) {
        // The first call clears the peer slot and opens the loading message, then returns, so the
        // request is made from the second call on.
        s.ResetPeerSlot();
        s.CloseMessage();
        s.OpenMessage("NM_LoadingDCode", 0);
        messageShown = 1;
        return 0;
    }
    const ILobbyWindowServices::PeerState peer = s.RequestPeerConnection(target, nullptr);
    // Tested before the target's own state, so an already connected first peer gives -1 whatever
    // the request returned.
    if (s.IsFirstPeerConnected()) {
        connection = kFirstPeerConnected;
        messageShown = 0;
        return -1;
    }
    // Only kPeerNone keeps waiting. A dropped connection also passes as kPeerExists, and
    // HasConnectionFault then reports it, since it accepts kPeerConnected alone.
    if (peer == ILobbyWindowServices::kPeerNone)
        return 0;
    connection = kPeerExists;
    s.CloseMessage();
    messageShown = 0;
    return 1;
}

// Needs repeated calls: the first opens the message, and a later one sees result 1 and goes idle.
// messageShown stays 1 after that until SetTarget or Init clears it.
void LobbyWindowState::ShowConnectError()
{
    ILobbyWindowServices& s = Services();
    if (!s.IsFlowActive())
        return;
    if (messageShown == 0) {
        s.CloseMessage();
        s.OpenMessage("NM_ErrorDCode", 1);
        messageShown = 1;
    }
    if (s.GetMessageResult() == 1) {
        connection = kIdle;
        s.PlayCancelSound();
        s.CloseMessage();
    }
}

bool LobbyWindowState::HasConnectionFault() const
{
    // Only a connection that should exist can fail: once the target's peer connection was
    // made, its absence or a drop is a fault the online flow must hear before an exchange.
    if (connection == kFirstPeerConnected)
        return !Services().IsFirstPeerConnected();
    if (connection != kPeerExists)
        return false;
    return Services().RequestPeerConnection(target, nullptr) != ILobbyWindowServices::kPeerConnected;
}

} // namespace Scene::Common::UI
