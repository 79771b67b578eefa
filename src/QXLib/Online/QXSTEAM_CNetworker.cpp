/*
 * Moves messages between the game's message queue and the peer-to-peer service, and tracks lobby
 * joins and the overlay once per frame. Outgoing messages leave through SendQueued, which loops
 * those addressed to this machine straight back into the receive side; incoming ones arrive during
 * Update through a receiver that stamps the sender into the header. The queue is a shared raw
 * pointer that its installer owns, and message traffic stops while it is null. A join request
 * found in Update is held as pending until AcceptJoinRequest copies it.
 */
#include "QXLib/Online/QXSTEAM_CNetworker.h"

#include "QXLib/Online/QXSTEAM_CRankingWriter.h"
#include "QXLib/Online/QX_SmartPointer.h"
#include "QXLib/System/QX_Entry.h"
#include "zel/ServiceRegistry.h"
#include "zel/application/Online.h"
#include "zel/application/Overlay.h"
#include "zel/domain/service/DCode.h"
#include "zel/domain/service/P2P.h"

namespace {

QXSTEAM_INetMessageQueue* g_queue = nullptr;

// Only the first 8 bytes count, lowest first: 01 00 00 7F followed by zeros gives 0x7F000001, the
// loop-back id.
uint64_t HeaderId(const uint8_t header[16])
{
    uint64_t id = 0;
    for (int i = 0; i < 8; ++i)
        id |= uint64_t(header[i]) << (8 * i);
    return id;
}

// Received peer messages go to the message buffer with their sender in the header.
class ToQueue final : public zel::domain::service::MessageReceiver {
public:
    void OnMessage(uint64_t sender, const uint8_t* data, uint32_t size) override
    {
        // The zero, loop-back and own addresses mean "this machine itself" to the game: a
        // message that came over the network never carries them.
        if (sender == 0 || sender == QXSTEAM_CNetworker::kLoopback || zel::application::Online::GetInstance().IsOwnId(sender))
            return;
        uint8_t header[16] = {};
        // Same byte order as HeaderId reads; the upper 8 bytes of the header stay zero.
        for (int i = 0; i < 8; ++i)
            header[i] = static_cast<uint8_t>(sender >> (8 * i));
        if (g_queue)
            g_queue->PushReceive(data, size, header);
    }
};

} // namespace

QXSTEAM_CNetworker* QXSTEAM_CNetworker::GetInstance()
{
    static QX_SmartPointer<QXSTEAM_CNetworker> pointer(new QXSTEAM_CNetworker);
    return pointer.Get();
}

void QXSTEAM_CNetworker::SetMessageQueue(QXSTEAM_INetMessageQueue* queue) { g_queue = queue; }

int32_t QXSTEAM_CNetworker::CheckSignIn(int32_t)
{
    return zel::application::Online::GetInstance().GetSignInError() == 0 ? 0 : 100;
}

int32_t QXSTEAM_CNetworker::SendQueued()
{
    if (g_queue == nullptr)
        return 0;
    zel::domain::service::P2P* p2p = zel::GetServices().P2P();
    std::vector<uint8_t> data;
    uint8_t header[16];
    // Drains the queue in one call. A peer message popped while there is no P2P service is
    // dropped, not kept for later.
    while (g_queue->PopSend(data, header)) {
        const uint64_t to = HeaderId(header);
        const bool toSelf = to == 0 || to == kLoopback || zel::application::Online::GetInstance().IsOwnId(to);
        // The header goes back unchanged, so a looped message shows the address it was sent to as
        // its sender.
        if (toSelf)
            g_queue->PushReceive(data.data(), static_cast<uint32_t>(data.size()), header);
        else if (p2p)
            p2p->SendMessage(to, data.data(), static_cast<uint32_t>(data.size()));
    }
    return 0;
}

int32_t QXSTEAM_CNetworker::Update()
{
    zel::ServiceRegistry& services = zel::GetServices();
    QXSTEAM_CRankingWriter::GetInstance()->Step();

    if (g_queue != nullptr) {
        if (zel::domain::service::P2P* p2p = services.P2P()) {
            ToQueue receiver;
            p2p->ReceiveMessages(receiver);
        }
    }

    if (zel::domain::service::DCode* blob = services.DCode()) {
        blob->UpdateFirst();
        blob->UpdateSecond();
    }

    if (zel::domain::service::Matchmaking* matchmaking = services.Matchmaking()) {
        // A lobby named on the command line: once the client no longer holds it as its
        // current lobby, its join request (if any) is taken and the command line is done.
        if (g_QX_JoinLobbyAtStart != 0 && !matchmaking->IsCurrentLobby(uint64_t(g_QX_ConnectLobbyId))) {
            const zel::domain::service::LobbyJoinState* state = matchmaking->GetState();
            if (state != nullptr && state->lobbyId != 0) {
                m_matchingState = kMatchingCommandLineLobby;
                m_pending = *state;
            }
            // Cleared even when no request was found, so this branch runs once per command-line
            // lobby.
            g_QX_ConnectLobbyId = 0;
            g_QX_JoinLobbyAtStart = 0;
        }
        // Only an idle networker takes a new request, so a pending one is not overwritten before
        // the state returns to idle.
        if (m_matchingState == kMatchingIdle) {
            const zel::domain::service::LobbyJoinState* state = matchmaking->GetState();
            if (state != nullptr && state->lobbyId != 0) {
                m_matchingState = kMatchingJoinRequest;
                m_pending = *state;
            }
        }
    }

    // With a hold of 3, the first two updates after the overlay closes count down to 2 and 1 and
    // still report it active; the third reaches 0.
    if (zel::application::IsOverlayActive())
        m_overlayHold = kOverlayHoldFrames;
    else if (m_overlayHold > 0)
        --m_overlayHold;
    return 0;
}

// Resets the service along with the state, because a request it still reported would be picked up
// again by the next Update. The pending and accepted copies are kept.
void QXSTEAM_CNetworker::ResetMatching(int32_t)
{
    m_matchingState = kMatchingIdle;
    if (zel::domain::service::Matchmaking* matchmaking = zel::GetServices().Matchmaking())
        matchmaking->ResetState();
}
