#pragma once
// The room lobby's controller, as far as the lobby's widgets and popups read it: the joined
// room's settings and members as the session holds them (no second record: docs/online.md
// maps each field), the transfer of the room's rules into the match settings, and the close
// of the member card windows. Every accessor has a fixed answer while no session exists.
//
// The room's words come from its host through the lobby, so any value may arrive: a game
// type code outside 0x10-0x50 is no game type, and a rule value outside its rule's list is
// taken as that rule's default.
#include <cstdint>

#include "QXLib/Core/QX_UserID.h"

struct NetSession;
class ILobbyWindows;

// A member's record as the lobby shows it (the member's name block and its profile block
// received over the member's peer connection): the name ends within 32 units, a character
// of none is 127 and a title of none -1.
struct RoomPeerRecord {
    char16_t name[32] = {};
    uint16_t character = 127;
    int16_t titleId = -1;
    int64_t fans = 0;
};

class RoomLobbyController {
public:
    // Room game types (the rule word's game type code) and what each plays.
    static constexpr int32_t kRoomAllEvents = 0;
    static constexpr int32_t kNoGameType = -1;
    // The room game type of rule word 1 (-1 for a code outside 0x10-0x50), and the match's
    // game type it plays (0 for none or for the series of all four).
    static int32_t RoomGameTypeOfWord(uint32_t ruleWord1);
    static int32_t PlayedGameType(int32_t roomGameType);

    // ---- The room's settings (no session: the value in the comment) ----------------------
    static int32_t GetRoomGameType();      // -1
    static int32_t GetCustomSearch();      // 1
    static int32_t GetWorldSearch();       // 0
    static uint32_t GetOwnerFanCount();    // 0
    static int32_t GetOwnerCharacter();    // 0
    // The room's own text; the lobby publishes none, so it is always null (the room info
    // then shows the owner's name).
    static const char16_t* GetRoomText();
    static int32_t GetMemberCount();       // 1
    static int32_t GetFriendSlots();       // 1
    static int32_t GetFriendMembers();     // 1
    static uint16_t GetRoomPurpose();      // 1 (else rule word 1 & 0xF000)
    static int32_t GetRuleValue0();        // 0 (bits 0-3 of rule word 2)
    static int32_t GetRuleValue1();
    static int32_t GetRuleValue2();
    static int32_t GetRuleValue3();
    static int32_t GetRuleValue4();
    static int32_t GetRuleValue5();
    // Rule value 0-5; 0 outside or without a session.
    static int32_t GetRuleValue(int32_t index);
    static int32_t GetCustomRules();       // 0 (bits 24-27 of rule word 2)
    // The myself slot leaves (status 25 or 26) / is ready (its ready bit).
    static bool IsLeaving();
    static bool IsReady();
    // The owner's platform display name; null without a session or an owner slot. The
    // controller keeps the owner's id it asks with.
    const char16_t* GetOwnerName();
    // The rule words differ from those remembered (bits 8-11 of rule word 1, the room's
    // mode, are no rule); false without a session.
    bool IsRuleChanged() const;
    void RememberRules();

    // The room's game type and rules into the match settings of the game state (events,
    // rule mode, the event rules): all four with their defaults (rule mode 2), one game type
    // with the room's custom values (rule mode 3) or with its defaults (rule mode 1). No game
    // type applies nothing.
    static void ApplyRoomRules();
    // Every member card window that is open is closed.
    static void CloseCardWindows(ILobbyWindows& windows);

    // A member slot's record: the name block of slot `slot` and, when given, the profile
    // block of its peer connection (else no character, title or fans). Empty outside 0-3.
    static RoomPeerRecord ReadPeerRecord(const NetSession& session, int32_t slot, const uint8_t* profile);

private:
    uint32_t m_RememberedRules[2] = {};
    QX_UserID m_OwnerId;
};
