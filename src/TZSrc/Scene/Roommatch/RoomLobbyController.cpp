/*
 * Turns the session's two packed rule words, its member slots and the owner's record into plain
 * values for the lobby, decoding them afresh on each call. The accessors reach the session through
 * RoomSession and fall back to a fixed value when that gives null. The controller itself keeps
 * only the owner's id and the rule words that RememberRules stores and IsRuleChanged compares
 * against. ApplyRoomRules is the step that writes outside the controller: it decodes the same
 * words into the first event rules and the match settings of the game state.
 */
#include "TZSrc/Scene/Roommatch/RoomLobbyController.h"

#include <cstring>

#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/MatchRuleTable.h"
#include "TZSrc/Legacy/LobbyWindows.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/UI/Online/OnlineDataBlocks.h"

namespace {

// The session while one exists.
const NetSession* RoomSession()
{
    GAME_CNetworkCtrl& ctrl = GAME_CNetworkCtrl::GetInstance();
    return ctrl.IsExistSession() ? ctrl.Session() : nullptr;
}

uint32_t RuleWord1(const NetSession& s) { return s.memberBlock.header.ModeWord(); }
uint32_t RuleWord2(const NetSession& s) { return s.memberBlock.header.RoomWord(); }

// What the lobby tells of its owner: the hosting player's own creation record, or for a
// guest the found room it joined, when that room still names the session host as owner.
struct OwnerData {
    uint32_t fans = 0;
    int32_t character = 0;
};
// Every early return hands back the zeros of OwnerData, so 0 can mean a true zero as well as no
// server or no matching search result.
OwnerData ReadOwnerData(const NetSession& session)
{
    OwnerData d;
    GAME_CNetworkCtrl& ctrl = GAME_CNetworkCtrl::GetInstance();
    GAME_CNetworkServer* server = ctrl.Server();
    if (server == nullptr)
        return d;
    if (ctrl.IsHost()) {
        d.fans = server->HostInfo().room.fanCount;
        // Only the low byte is the character: a stored 0x0105 gives 5.
        d.character = int32_t(server->HostInfo().room.favouriteChara & 0xFF);
        return d;
    }
    const MemberSlot* owner = session.PtrLeaderSlot();
    const GAME_SearchResultNode* node = server->GetSearchResult(server->JoinInfo().resultIndex);
    // The null tests must come before the owner comparison, which reads through both pointers.
    // When the search result names another player than the session's leader, its numbers belong to
    // someone else and are not shown.
    if (owner == nullptr || node == nullptr || node->IsValid() == 0 || node->GetOwnerId() != owner->param.userId)
        return d;
    d.fans = node->GetOwnerFanCount();
    d.character = node->GetOwnerFavouriteChara();
    return d;
}

int32_t RuleNibble(int32_t shift)
{
    const NetSession* s = RoomSession();
    // The shift is in bits, so callers pass multiples of 4: with rule word 2 at 0x320, shift 4
    // gives 2 and shift 8 gives 3.
    return s != nullptr ? int32_t((RuleWord2(*s) >> shift) & 0xF) : 0;
}

// A rule value of the room for the match: the value when it is one of the rule's keys,
// else the rule's default.
int32_t CheckedRule(int32_t type, int32_t rule, int32_t value)
{
    return FindMatchRuleKey(type, rule, value) >= 0 ? value : GameState::GetDefaultMatchRule(type, rule);
}

// These are the match's game types, not the room's: Basket, Redorore, Didaz, then Run, one for
// each event of the series.
constexpr int32_t kAllEvents[GameState::kEventCount] = {3, 2, 4, 1};
constexpr int32_t kRuleModeOne = 1;
constexpr int32_t kRuleModeAll = 2;
constexpr int32_t kRuleModeCustom = 3;

} // namespace

int32_t RoomLobbyController::RoomGameTypeOfWord(uint32_t ruleWord1)
{
    // Bits 4-7 alone decide, so 0x1234 is read as 0x30. The codes do not map in rising order: 0x30
    // gives 3 and 0x40 gives 2.
    switch (ruleWord1 & 0xF0) {
    case 0x10:
        return kRoomAllEvents;
    case 0x20:
        return 1;
    case 0x30:
        return 3;
    case 0x40:
        return 2;
    case 0x50:
        return 4;
    default:
        return kNoGameType;
    }
}

int32_t RoomLobbyController::PlayedGameType(int32_t roomGameType)
{
    // Room types 2 and 3 swap on the way to the match, so code 0x30 becomes room type 3 and then
    // match type 2. Both kRoomAllEvents and kNoGameType end as 0, so a caller that must tell them
    // apart has to test the room type first.
    switch (roomGameType) {
    case 1:
        return 1; // Run
    case 2:
        return 3; // Basket
    case 3:
        return 2; // Redorore
    case 4:
        return 4; // Didaz
    default:
        return 0;
    }
}

int32_t RoomLobbyController::GetRoomGameType()
{
    const NetSession* s = RoomSession();
    return s != nullptr ? RoomGameTypeOfWord(RuleWord1(*s)) : kNoGameType;
}

int32_t RoomLobbyController::GetCustomSearch()
{
    const NetSession* s = RoomSession();
    return s != nullptr ? int32_t((RuleWord1(*s) >> 25) & 1) : 1;
}

int32_t RoomLobbyController::GetWorldSearch()
{
    const NetSession* s = RoomSession();
    return s != nullptr ? int32_t((RuleWord1(*s) >> 27) & 1) : 0;
}

uint32_t RoomLobbyController::GetOwnerFanCount()
{
    const NetSession* s = RoomSession();
    return s != nullptr ? ReadOwnerData(*s).fans : 0;
}

int32_t RoomLobbyController::GetOwnerCharacter()
{
    const NetSession* s = RoomSession();
    return s != nullptr ? ReadOwnerData(*s).character : 0;
}

const char16_t* RoomLobbyController::GetRoomText() { return nullptr; }

int32_t RoomLobbyController::GetMemberCount()
{
    const NetSession* s = RoomSession();
    return s != nullptr ? s->memberBlock.TotalMember : 1;
}

int32_t RoomLobbyController::GetFriendSlots()
{
    const NetSession* s = RoomSession();
    return s != nullptr ? s->memberBlock.header.PrivateLimit() : 1;
}

int32_t RoomLobbyController::GetFriendMembers()
{
    const NetSession* s = RoomSession();
    return s != nullptr ? s->memberBlock.privateCount : 1;
}

uint16_t RoomLobbyController::GetRoomPurpose()
{
    const NetSession* s = RoomSession();
    // The bits stay in their place and are not shifted down: 0x1234 gives 0x1000. A result of 1
    // can therefore only mean that there is no session.
    return s != nullptr ? uint16_t(RuleWord1(*s) & 0xF000) : 1;
}

// The range check keeps a negative shift out and stops index 6 from reading bits 24-27, which
// GetCustomRules owns. Index 5 reads bits 20-23.
int32_t RoomLobbyController::GetRuleValue(int32_t index) { return index >= 0 && index < 6 ? RuleNibble(4 * index) : 0; }
int32_t RoomLobbyController::GetRuleValue0() { return GetRuleValue(0); }
int32_t RoomLobbyController::GetRuleValue1() { return GetRuleValue(1); }
int32_t RoomLobbyController::GetRuleValue2() { return GetRuleValue(2); }
int32_t RoomLobbyController::GetRuleValue3() { return GetRuleValue(3); }
int32_t RoomLobbyController::GetRuleValue4() { return GetRuleValue(4); }
int32_t RoomLobbyController::GetRuleValue5() { return GetRuleValue(5); }
int32_t RoomLobbyController::GetCustomRules() { return RuleNibble(24); }

bool RoomLobbyController::IsLeaving()
{
    const NetSession* s = RoomSession();
    const MemberSlot* me = s != nullptr ? s->PtrMyselfSlot() : nullptr;
    return me != nullptr && (me->pear.m_BattleStep == GAME_CNetworkCtrl::kStepLeftAfterResult ||
                             me->pear.m_BattleStep == GAME_CNetworkCtrl::kStepLeftAfterError);
}

bool RoomLobbyController::IsReady()
{
    const NetSession* s = RoomSession();
    const MemberSlot* me = s != nullptr ? s->PtrMyselfSlot() : nullptr;
    return me != nullptr && (me->host.flags & kMemberReady) != 0;
}

const char16_t* RoomLobbyController::GetOwnerName()
{
    const NetSession* s = RoomSession();
    const MemberSlot* owner = s != nullptr ? s->PtrLeaderSlot() : nullptr;
    if (owner == nullptr)
        return nullptr;
    // The id is stored in a member so that GetName is asked on an object that outlives this call.
    // The next call overwrites it, which is also why this accessor is not static.
    m_OwnerId = QX_UserID::FromU64(owner->param.userId);
    return m_OwnerId.GetName();
}

bool RoomLobbyController::IsRuleChanged() const
{
    const NetSession* s = RoomSession();
    if (s == nullptr)
        return false;
    constexpr uint32_t kModeBits = 0xF00;
    // Bits 8-11 are masked on both sides: going from 0x1210 to 0x1310 is no change, going to
    // 0x1220 is one. Before the first RememberRules the stored words are zero, so any rule bit set
    // in the room counts as a change.
    return RuleWord2(*s) != m_RememberedRules[1] || (RuleWord1(*s) & ~kModeBits) != (m_RememberedRules[0] & ~kModeBits);
}

void RoomLobbyController::RememberRules()
{
    // Without a session the earlier words stay as they are.
    if (const NetSession* s = RoomSession()) {
        m_RememberedRules[0] = RuleWord1(*s);
        m_RememberedRules[1] = RuleWord2(*s);
    }
}

void RoomLobbyController::ApplyRoomRules()
{
    const int32_t roomType = GetRoomGameType();
    GameState* game = GetGameState();
    // Both tests come before the memset, so a room without a game type leaves the previous match
    // settings untouched.
    if (roomType == kNoGameType || game == nullptr)
        return;
    GameEventRules& events = game->eventRules[0];
    // Clearing first leaves game type 0 in the events a single game type does not use, and 0 in
    // the rule slots past that type's rule count.
    std::memset(&events, 0, sizeof events);
    game->match.playStyle = 0;
    if (roomType == kRoomAllEvents) {
        for (int32_t event = 0; event < GameState::kEventCount; ++event) {
            events.gameTypes[event] = kAllEvents[event];
            game->SetDefaultMatchRules(event, kAllEvents[event]);
        }
        game->match.seriesKind = kRuleModeAll;
        return;
    }
    const int32_t type = PlayedGameType(roomType);
    events.gameTypes[0] = type;
    // Any nonzero nibble means custom values. For Run with rule word 2 at 0x01000012 the nibble is
    // 1, so rule 0 is offered 2, rule 1 is offered 1 and the rest 0; CheckedRule replaces each one
    // that is not a key of its rule.
    if (GetCustomRules() == 0) {
        game->SetDefaultMatchRules(0, type);
        game->match.seriesKind = kRuleModeOne;
        return;
    }
    // Run and Didaz have five rules, Redorore and Basket a sixth.
    for (int32_t rule = 0; rule < GameState::GetRuleCount(type) && rule < 6; ++rule)
        events.rules[0][rule] = CheckedRule(type, rule, GetRuleValue(rule));
    game->match.seriesKind = kRuleModeCustom;
}

void RoomLobbyController::CloseCardWindows(ILobbyWindows& windows)
{
    if (windows.IsPlayerCardShown())
        windows.HidePlayerCard();
}

RoomPeerRecord RoomLobbyController::ReadPeerRecord(const NetSession& session, int32_t slot, const uint8_t* profile)
{
    RoomPeerRecord r;
    const MemberSlot* member = session.PtrMemberSlot(slot);
    if (member == nullptr)
        return r;
    Scene::Common::Online::CopyCheckedName(r.name, member->param.name);
    // The name is filled in even without a profile; character, title and fans then keep the
    // record's defaults. No length is passed, so the pointer must lead to a complete profile
    // block.
    if (profile != nullptr) {
        const Scene::Common::Online::ProfileFields f = Scene::Common::Online::ReadProfileBlock(profile);
        r.character = f.favourite;
        r.titleId = f.titleId;
        r.fans = f.amount;
    }
    return r;
}
