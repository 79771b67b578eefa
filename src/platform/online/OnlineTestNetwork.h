#pragma once
// Controls of the "test" back end's lobbies and messages (see OnlineTest.h for the users).
//
// Each simulated user has its own client: its broadcast events (lobby data and member
// changes, invitations, session requests) wait until the process acts as that user and
// pumps. Messages travel through a simulated network: a message sent before a pump is
// receivable after that pump plus the configured delay; unreliable messages can be lost.
// Lobby operations are answered at the next pump.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/online/OnlineLobby.h"

namespace plat::online::test {

// Extra pumps every message waits before it can be received (0 by default).
void SetMessageDelay(uint32_t pumps);
// Loses this percentage (0 to 100) of unreliable messages, drawn from a generator started
// with the seed (the same seed loses the same messages). Reliable messages are never lost.
void SetMessageLoss(uint32_t percent, uint32_t seed);
// Loses the next `count` unreliable messages, whoever sends them.
void DropNextMessages(uint32_t count);
// Makes two users friends (both ways) or not.
void SetFriends(size_t a, size_t b, bool friends);

// Hands a message straight to a user's mailbox, as if it had arrived from `sender` (an
// identity that is not a user when senderIsUser is false). No size limit applies, so tests
// can deliver what no sender could send.
void InjectMessage(size_t toUser, UserId sender, bool senderIsUser, int32_t channel, std::vector<uint8_t> data);

// Every send of any user since the start (or the last ClearSentMessages), in order.
struct SentMessage {
    UserId from = 0;
    UserId to = 0;
    int32_t channel = 0;
    int32_t flags = 0;
    uint32_t size = 0;
    bool lost = false;
};
std::vector<SentMessage> SentMessages();
void ClearSentMessages();

// The invite dialog of the active user: the lobby it was opened for (0 when not open).
LobbyId InviteDialogLobby();
// The active user picks a user in the open invite dialog: an invitation as by
// InviteUserToLobby, and the dialog closes. False when no dialog is open.
bool ChooseInvitee(size_t userIndex);
// Overlay pages the active user opened with ActivateGameOverlayToUser, in order.
struct OverlayRequest {
    std::string dialog;
    UserId user = 0;
};
std::vector<OverlayRequest> OverlayRequests();

// Lobbies that exist now.
size_t LobbyCount();

} // namespace plat::online::test
