/*
 * Builds, opens and runs the window over the room's four member slots, polling the network session
 * for changes. Build lays the tree out once and Open resets the cursor and the shown flags; from
 * then on each active Update compares m_shown with the session's slots, then advances a running
 * close or reads the keys. m_isHost and m_hasFriendSlots decide which guide nodes exist, so
 * Initialize reads them before it calls Link. Kicks and invitations are only queued on
 * NetworkFlow, and a panel empties once the session's slot does. Draw paints the tree first and
 * the title plates after it.
 */
#include "TZSrc/Scene/Roommatch/game_RoomMatchPlayerList.h"

#include <algorithm>

#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Roommatch/RoomLobbyClips.h"
#include "TZSrc/Scene/Roommatch/RoomLobbyController.h"
#include "TZSrc/Scene/Roommatch/RoomLobbyParts.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::RoomMatch::UI {

using namespace Common::UI;

namespace {

enum Key : int32_t { kKeyCancel = 2, kKeyDecide = 3, kKeyUp = 7, kKeyDown = 8, kKeyLeft = 9, kKeyRight = 10 };
constexpr int32_t kFaceKick = 2;       // the third extra button
constexpr int32_t kFaceInvitation = 3; // the fourth
constexpr int32_t kCommonFocusIn = 1, kCommonFocusOut = 2, kCommonPressed = 4;
constexpr int32_t kKickRequest = 46, kInvitationRequest = 43;
// Values of m_closeCounter, which is 1 on the update of the closing key. The "close" clip starts
// seven updates later, which leaves the button's pressed animation time to run, and the window
// hides nineteen updates after the key.
constexpr int32_t kPlayCloseAt = 8, kHideAt = 20;
// The cut leaves room for the three dots: 28 + 3 = 31 units, and the terminator fills the last of
// the 32.
constexpr int32_t kPlatformNameUnits = 31, kPlatformNameCut = 28;

// Null when no session exists, so callers test the result. They fetch it anew for each use and
// keep no pointer past the end of a session.
NetSession* RoomSession()
{
    GAME_CNetworkCtrl& ctrl = GAME_CNetworkCtrl::GetInstance();
    return ctrl.IsExistSession() ? ctrl.Session() : nullptr;
}

bool Trigger(int32_t key) { return IsKeyTrigger(GAME_MENU_PAD, key, ""); }

// Points straight at the player's own counts. Null, without a game or a player, is a valid value
// for PlayerInfoRecord::places.
const int32_t* PlacesOf(int32_t slot)
{
    GameState* game = GetGameState();
    GamePlayer* player = game != nullptr ? game->GetPlayer(slot) : nullptr;
    return player != nullptr ? player->placingCounts : nullptr;
}

int32_t FirstMemberCharacter()
{
    GameState* game = GetGameState();
    const GameCharaEntry* member = game != nullptr ? game->GetTeamMember(0, 0) : nullptr;
    return member != nullptr ? member->chara : 0;
}

// The member's name as the list shows it: its own name when the display-name option is 0,
// else its platform name, cut to 28 units and "..." past 31.
void MemberName(char16_t (&out)[32], const RoomPeerRecord& record, uint64_t user)
{
    // The platform-name copies below write no terminator; this fill supplies it.
    std::fill(std::begin(out), std::end(out), u'\0');
    if (IsSaveOption22Off()) {
        std::copy(std::begin(record.name), std::end(record.name) - 1, out);
        return;
    }
    const char16_t* platform = QX_UserID::FromU64(user).GetName();
    int32_t n = 0;
    // Counting stops at 32, which is enough to know that a name is too long. A name of 31 units is
    // copied whole; one of 40 gives n = 32 and becomes its first 28 units and "...".
    while (platform != nullptr && n < 32 && platform[n] != 0)
        ++n;
    if (n > kPlatformNameUnits) {
        std::copy(platform, platform + kPlatformNameCut, out);
        std::copy(u"...", u"..." + 3, out + kPlatformNameCut);
    } else if (n > 0) {
        std::copy(platform, platform + n, out);
    }
}

} // namespace

// Attaches the nodes but places none of them; that is left to Build. The window stays inactive,
// and so neither updates nor draws, until Open.
game_RoomMatchPlayerList::game_RoomMatchPlayerList(RoomLobbyController* controller) : m_controller(controller)
{
    game_RoomMatchPlayerList::Initialize(true);
    SetActive(false);
    m_state = kClosed;
    m_cursor = kCloseButton;
}

game_RoomMatchPlayerList::~game_RoomMatchPlayerList() = default;

void game_RoomMatchPlayerList::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    // Host status and friend slots are sampled here and kept. A later change of either does not
    // reach the list until Initialize runs again.
    m_isHost = GAME_CNetworkCtrl::GetInstance().IsHost() ? 1 : 0;
    m_hasFriendSlots = HasFriendSlots();
    Link();
    SetAnimationList(PlayerListClips());
}

void game_RoomMatchPlayerList::Link()
{
    AttachNamed(*this, m_mask, "Mask");
    AttachNamed(*this, m_bg, "Bg");
    AttachNamed(m_bg, m_contentsText, "ContentsText");
    AttachNamed(m_contentsText, m_upText, "UpText");
    AttachNamed(m_contentsText, m_underText, "UnderText");
    AttachNamed(m_bg, m_contentsBg, "ContentsBg");
    // Guests get no guide nodes at all. Build and Draw guard the same nodes with m_isHost, so
    // these conditions have to change together.
    if (m_isHost != 0) {
        AttachNamed(m_bg, m_guideKick, "GuideKick");
        AttachNamed(m_guideKick, m_guideKickButton, "GuideKickButton");
        AttachNamed(m_bg, m_guideInvitation, "GuideInvitation");
        if (m_hasFriendSlots)
            AttachNamed(m_guideInvitation, m_guideInvitationButton, "GuideInvitationButton");
    }
    AttachNamed(m_bg, m_buttonOff, "ButtonOff");
    AttachNamed(m_bg, m_buttonOn, "ButtonOn");
    AttachNamed(m_bg, m_contents, "Contents");
    for (int32_t i = 0; i < 4; ++i) {
        char name[16] = "PlayerInfo0";
        // Index 10 is the final digit of "PlayerInfo0", so i = 2 gives "PlayerInfo2".
        name[10] = char('0' + i);
        AttachNamed(m_contents, m_panels[i], name);
    }
}

bool game_RoomMatchPlayerList::HasFriendSlots() const { return RoomLobbyController::GetFriendSlots() != 0; }

int32_t game_RoomMatchPlayerList::FreeFriendSlots() const
{
    return RoomLobbyController::GetFriendSlots() - RoomLobbyController::GetFriendMembers();
}

void game_RoomMatchPlayerList::Build()
{
    PlaceSlice(m_mask, "Common_BlackBg.hip", 0, 0, 2000, 1100, 4, 4, 24, 24);
    m_mask.SetColour(kLobbyWhite);
    PlaceSlice(m_bg, "Common_PopBg_01.hip", 0, 0, 1632, 1024, 400, 100, 52, 56);
    PlaceNode(m_contentsText, 0, -2, 1920, 1080);
    PlaceText(m_upText, "Online_Room_List_Header", 0, float(PickIntByLanguage(0, -1, 0, -1, 1) - 468), 1496, 56,
              kLobbyWhite, kLobbyTextSize, 1, 1);
    PlaceText(m_underText, "Online_Room_List_GuideText", 0, 462, 1496, 56, kLobbyBrown, kLobbyTextSize, 1, 1);
    PlaceSlice(m_contentsBg, "Common_PopBg_05.hip", 0, -89, 1650, 734, 60, 60, 8, 8);
    if (m_isHost != 0) {
        PlaceNode(m_guideKick, 640, 274, 300, 56);
        m_guideKickButton.SetGuide("Online_Room_Guidebutton_kick", 13, 0, 0.0f);
        m_guideKickButton.SetPosition(Design(270), Design(28));
        m_guideKickButton.SetPivot(1.0f, 0.5f);
        PlaceNode(m_guideInvitation, 640, 274, 300, 56);
        m_guideInvitation.SetActive(m_hasFriendSlots);
        if (m_hasFriendSlots) {
            m_guideInvitationButton.SetGuide("Online_Room_Guidebutton_invitation", 19, 0, 0.0f);
            // Both guide groups sit at the same spot, so the invitation is shifted left inside its
            // own: its right edge is the kick guide's right edge at 270, less that button's width
            // and a gap of 16.5. The kick guide has to be set up first because its width is read
            // here.
            m_guideInvitationButton.SetPosition(Design(270) - m_guideKickButton.GetWidth() - Design(16.5f), Design(28));
            m_guideInvitationButton.SetPivot(1.0f, 0.5f);
        }
    }
    // The two close buttons share one position and differ in their on and off look; Open and
    // MoveCursor switch between them through SetActive.
    for (game_DesignButton* button : {&m_buttonOff, &m_buttonOn}) {
        button->Setup("GB_Close", game_DesignButton::kTypeNormal, game_CommonIcon::kNoIcon, 0);
        button->UpdateLayout();
        button->SetPosition(0.0f, Design(340));
    }
    m_buttonOff.ShowOn(false);
    m_buttonOn.ShowOn(true);
    m_contents.SetImageHandle(-1);

    GameState* game = GetGameState();
    NetSession* session = RoomSession();
    // First content for the panels, still without names. Open clears m_shown, so RefreshSlots sets
    // up each occupied slot again, this time with its name.
    for (int32_t i = 0; i < 4; ++i) {
        PlayerInfoRecord r;
        r.slot = i;
        r.name = u"";
        r.teamName = game != nullptr ? game->teamNames[0] : nullptr;
        r.teamCharacter = false; // the lobby information carries no team-character flag
        r.teamCharacterIndex = FirstMemberCharacter();
        r.nameBand = 1;
        r.places = PlacesOf(i);
        if (session != nullptr) {
            // Peer connections are numbered one above the member slots: slot 0 uses connection 1,
            // slot 3 connection 4. RefreshSlots requests them with the same offset.
            const NetSession::PeerConnection& peer = session->peerConnections[i + 1];
            const RoomPeerRecord record =
                RoomLobbyController::ReadPeerRecord(*session, i, peer.HasProfile() ? peer.profile : nullptr);
            r.character = record.character;
            r.fans = record.fans;
            r.titleId = uint16_t(record.titleId);
            r.reserved = (session->GetMemberFlags(i) & kMemberPrivate) != 0;
        }
        m_panels[i].Setup(r);
        m_panels[i].ApplyListLayout();
        m_shown[i] = session != nullptr ? 1 : 0;
    }
    m_bg.SaveState(true);
    m_mask.SaveState(false);
}

void game_RoomMatchPlayerList::Open()
{
    SetActive(true);
    m_state = kOpening;
    m_openCounter = 0;
    m_closeCounter = 0;
    PlayAnimation("open");
    m_cursor = kCloseButton;
    m_buttonOff.SetActive(false);
    m_buttonOn.SetActive(true);
    m_buttonOn.PlayCommonAnimation(kCommonFocusIn, false);
    // Clearing m_shown makes the next RefreshSlots read the record of each occupied slot afresh.
    // Panel 0 is not blanked here, so it keeps its earlier face until that refresh.
    for (int32_t i = 0; i < 4; ++i) {
        m_panels[i].Deselect();
        if (i != 0)
            m_panels[i].ShowEmpty();
        m_shown[i] = 0;
    }
}

// m_shown marks the record as taken: RefreshSlots then leaves the card as it is until the slot's
// user id reads 0 or the window is opened again.
void game_RoomMatchPlayerList::SetupPanel(int32_t slot, const PlayerInfoRecord& record)
{
    m_panels[slot].Setup(record);
    m_panels[slot].ApplyListLayout();
    m_panels[slot].ShowCard();
    m_shown[slot] = 1;
}

// Acts only on differences: a slot with a user but no card is filled, and one with a card but no
// user is emptied. Without a session each user id reads as 0, so the cards all go. Reserve faces
// are handed out only to slots already without a card, so a slot emptied in this pass gets one on
// the next update at the earliest.
void game_RoomMatchPlayerList::RefreshSlots()
{
    NetSession* session = RoomSession();
    const int32_t freeFriendSlots = FreeFriendSlots();
    int32_t reserveFaces = 0;
    for (int32_t i = 0; i < 4; ++i) {
        m_panels[i].ShowReserve(false);
        const MemberSlot* member = session != nullptr ? session->PtrMemberSlot(i) : nullptr;
        const uint64_t user = member != nullptr ? member->param.userId : 0;
        if (m_shown[i] == 0) {
            if (user == 0) {
                // The faces are taken off and counted anew on each pass. With two free friend
                // slots and slots 1, 2 and 3 empty, slots 1 and 2 get the face and slot 3 keeps
                // the empty one.
                if (m_hasFriendSlots && freeFriendSlots > 0 && reserveFaces < freeFriendSlots) {
                    m_panels[i].ShowReserve(true);
                    ++reserveFaces;
                }
                continue;
            }
            // The player's own slot needs no connection (one to itself is never made): its
            // record is the lobby information's own block.
            const uint8_t* profile = session->lobbyInfo.ownProfile;
            // The session cannot be null here, since a nonzero user id can only have come from one
            // of its slots.
            if (member != session->PtrMyselfSlot()) {
                NetSession::PeerConnection* peer =
                    session->RequestPeerConnection(QX_UserID::FromU64(user), i + 1);
                // Without a connection m_shown stays 0, so the slot is tried again on the next
                // update.
                if (peer == nullptr)
                    continue;
                profile = peer->profile;
            }
            const RoomPeerRecord record = RoomLobbyController::ReadPeerRecord(*session, i, profile);
            MemberName(m_names[i], record, user);
            PlayerInfoRecord r;
            r.slot = i;
            r.name = m_names[i];
            r.character = record.character;
            r.fans = record.fans;
            r.teamCharacter = false;
            r.teamCharacterIndex = FirstMemberCharacter();
            r.titleId = uint16_t(record.titleId);
            r.places = PlacesOf(i);
            r.reserved = (member->host.flags & kMemberPrivate) != 0;
            r.nameBand = 0;
            SetupPanel(i, r);
        } else if (user == 0) {
            m_panels[i].ShowEmpty();
            m_shown[i] = 0;
            std::fill(std::begin(m_names[i]), std::end(m_names[i]), u'\0');
        }
    }
}

// A move to the same place returns before the sound, so left and right on the close button, which
// lead back to it, are silent.
void game_RoomMatchPlayerList::MoveCursor(int32_t to)
{
    if (to == m_cursor)
        return;
    PlaySeCursor();
    const int32_t from = m_cursor;
    m_cursor = to;
    if (from == kCloseButton)
        m_buttonOn.PlayCommonAnimation(kCommonFocusOut, false);
    else
        m_panels[from].Deselect();
    if (to == kCloseButton) {
        m_buttonOff.SetActive(false);
        m_buttonOn.SetActive(true);
        m_buttonOn.PlayCommonAnimation(kCommonFocusIn, false);
    } else {
        m_panels[to].Select();
    }
}

void game_RoomMatchPlayerList::HandleKeys()
{
    // Indexed by the cursor: panels 0 and 1 are the first column, 2 and 3 the second, and 4 is the
    // close button. Down from 2 goes to 3, then to the button, then round to 0. With two columns,
    // left and right lead to the same panel and share a table.
    static constexpr int32_t kUpFrom[5] = {4, 0, 4, 2, 1};
    static constexpr int32_t kDownFrom[5] = {1, 4, 3, 4, 0};
    static constexpr int32_t kAcross[5] = {2, 3, 0, 1, 4};
    if (Trigger(kKeyUp))
        MoveCursor(kUpFrom[m_cursor]);
    else if (Trigger(kKeyDown))
        MoveCursor(kDownFrom[m_cursor]);
    else if (Trigger(kKeyLeft) || Trigger(kKeyRight))
        MoveCursor(kAcross[m_cursor]);
    if (m_state != kOpen)
        return;
    const bool decide = Trigger(kKeyDecide) && m_cursor == kCloseButton;
    const bool cancel = Trigger(kKeyCancel);
    // Cancel closes from any cursor position, decide only on the close button. The return keeps a
    // kick or an invitation from going out in the same update.
    if (decide || cancel) {
        m_buttonOn.PlayCommonAnimation(kCommonPressed, false);
        m_buttonOff.SetActive(false);
        m_state = kClosed;
        m_closeCounter = 1;
        if (decide)
            PlaySeConfirm();
        else
            PlaySeDecide();
        return;
    }
    int32_t face[4] = {};
    GetFaceButtonTriggers(face);
    NetSession* session = RoomSession();
    // The cursor range rules out kicking slot 0. InUse is asked at the key press because the
    // member may have left since the cursor got there. PushRequest takes only the request number,
    // so the user id is stored first.
    if (face[kFaceKick] != 0 && m_isHost != 0 && m_cursor >= 1 && m_cursor <= 3 && session != nullptr) {
        const MemberSlot* member = session->PtrMemberSlot(m_cursor);
        if (member != nullptr && member->InUse()) {
            NetworkFlow::GetInstance().m_TargetUserId = member->param.userId;
            NetworkFlow::PushRequest(kKickRequest);
            NetworkFlow::GetInstance().leaveFlag = 0;
        }
    }
    if (face[kFaceInvitation] != 0 && m_isHost != 0 && m_hasFriendSlots && FreeFriendSlots() > 0) {
        NetworkFlow::PushRequest(kInvitationRequest);
        NetworkFlow::GetInstance().leaveFlag = 0;
    }
}

void game_RoomMatchPlayerList::Update()
{
    if (!IsActive())
        return;
    // Runs before the keys and also during the closing delay, so the cards follow the session
    // until the window hides.
    RefreshSlots();
    if (m_state == kClosed && m_closeCounter > 0) {
        ++m_closeCounter;
        if (m_closeCounter == kPlayCloseAt)
            PlayAnimation("close");
        if (m_closeCounter >= kHideAt) {
            SetActive(false);
            m_closeCounter = 0;
        }
    }
    if (m_state == kOpening || m_state == kOpen) {
        HandleKeys();
        // HandleKeys may just have closed the window, and without the state test the counter would
        // set it back to kOpen. The tenth update reaches kOpen only after its keys were read, so
        // the closing keys first count in the eleventh.
        if (m_state != kClosed && ++m_openCounter > kOpeningUpdates - 1)
            m_state = kOpen;
    }
}

void game_RoomMatchPlayerList::Draw(float depth, int32_t layer)
{
    if (!IsActive())
        return;
    if (m_isHost != 0) {
        NetSession* session = RoomSession();
        const MemberSlot* member = session != nullptr && m_cursor >= 1 && m_cursor <= 3 ? session->PtrMemberSlot(m_cursor)
                                                                                          : nullptr;
        // These are the tests HandleKeys applies to the two keys; a change to one belongs in the
        // other too.
        m_guideKick.SetActive(member != nullptr && member->InUse());
        m_guideInvitation.SetActive(m_hasFriendSlots && FreeFriendSlots() > 0);
    }
    SetDepth(depth, layer, true);
    DrawAtScreenCentre(*this);
    // The plates are drawn apart from the tree and do not inherit its animation, so the
    // background's current scale, alpha and height are handed to each panel before it draws.
    for (game_RoomMatchPlayerInfo& panel : m_panels) {
        panel.SetTitleScale(m_bg.GetPropertyValue(kPropScaleX), m_bg.GetPropertyValue(kPropScaleY));
        panel.SetTitleAlpha(m_bg.GetPropertyValue(kPropColorA));
        panel.SetTitleOffsetY(m_bg.GetPropertyValue(kPropPositionY));
        panel.Draw(depth, layer, true);
    }
}

} // namespace Scene::RoomMatch::UI
