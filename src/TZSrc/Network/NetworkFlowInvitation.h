#pragma once
// Invitations: a player brought into somebody's room from outside the menus, by a platform
// join request or by the "+connect_lobby" option. The platform layer leaves the lobby's join
// record in the networker; the invitation step of the online flow (run every frame, whatever
// the flow) waits until the game can leave what it does, asks the player (a platform
// invitation only), lets the answering pad play, connects when needed, joins the lobby and
// hands over to the room flow or to the quick match's matching.
//
// The states (State::invitationState): 0 idle, 2 an error shown, 3 asking, 5 and 6 accepted
// (a platform invitation, the command line) and waiting for the screens to restart
// (request 3), 7 choosing the pad, 8 connecting, 9 waiting to join (request 19 or 35 when
// the lobby has session flags), 10 joining, 11 the join failed, and the ends 13 (dropped),
// 14 (back to the online menu) and 15 (joined).
#include <cstdint>

namespace zel::domain::service {
struct LobbyJoinState;
}

namespace NetworkFlow {

enum InviteState : int32_t {
    kInviteIdle = 0,
    kInviteError = 2,
    kInviteAsking = 3,
    kInviteAccepted = 5,
    kInviteAcceptedCommandLine = 6,
    kInviteChoosePad = 7,
    kInviteConnect = 8,
    kInviteWaitJoin = 9,
    kInviteJoining = 10,
    kInviteJoinFailed = 11,
    kInviteDropped = 13,
    kInviteBackToMenu = 14,
    kInviteJoined = 15,
};
// The request a screen posts once it restarted for an accepted invitation, and those that
// let the join of a lobby with session flags go on.
constexpr int32_t kRequestInviteScreensReady = 3;
constexpr int32_t kRequestInviteJoin = 19;
constexpr int32_t kRequestInviteJoinOther = 35;
// The UI name the invitation's popups and its pad choice take input under.
inline constexpr const char* kInviteOwnerName = "MsgWindowForInvite";

// What the invitation asks of the rest of the game; the game's own answers unless a test
// installs its own (null restores them).
class IInvitationServices {
public:
    virtual ~IInvitationServices() = default;
    // The save holds a player name and an accepted user agreement.
    virtual bool IsProfileReady() = 0;
    // A save is being written.
    virtual bool IsSaving() = 0;
    // A save sequence runs or a save is pending.
    virtual bool IsSaveSequenceBusy() = 0;
    // The save's language is the one the shared texts were loaded in.
    virtual bool IsTextLanguageCurrent() = 0;
    // A scene is being changed.
    virtual bool IsSceneChanging() = 0;
    virtual bool IsPadConnected(int32_t pad) = 0;
    // The start key newly pressed on the pad, under the invitation's UI name.
    virtual bool IsStartTriggered(int32_t pad) = 0;
};
void SetInvitationServices(IInvitationServices* services);

// The per-frame step (the flow update's second).
void UpdateInvitation();
// The invitation's words back to none, and message window 1 closed.
void ClearInvitation();
// The invitation is at one of its ends (13, 14 or 15).
bool IsInvitationEnding();
// A join record that cannot be accepted: a lobby's data that was missing or malformed, no
// lobby or no owner, or nothing of the lobby at all.
bool IsUnusableJoinRecord(const zel::domain::service::LobbyJoinState& record);

} // namespace NetworkFlow
