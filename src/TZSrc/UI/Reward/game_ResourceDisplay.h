#pragma once
// The resource panel under a reward list: each of the player's four resources as its
// amount before, an arrow and its amount after (the arrow and the after amount only when
// something was gained). Numbers are sized for the resource's largest amount, so the panel
// keeps its width whatever it shows; amounts outside 0..maximum show clamped.
//
//   game_RewardUserResource   the panel: "money_bg" (coins), "fan_bg" (fans) and
//                             "ticket_bg" (scout and club-room tickets with a separator)
//   game_ResourceDisplay      one resource: "icon", "before", "arrow", "after"
#include <cstdint>

#include "TZSrc/UI/game_GraphicFont.h"
#include "TZSrc/UI/game_Sprite.h"

namespace Scene::Common::UI {

class game_ResourceDisplay : public game_UIObject {
public:
    static constexpr uint32_t kBeforeColour = 0xFF794016u;
    static constexpr uint32_t kAfterColour = 0xFFFF6D26u;
    static constexpr float kGlyphSpacing = 0.8f;

    game_ResourceDisplay();
    void Initialize(bool clearName) override;
    // Kind 0 fans, 1 coins, 2 scout tickets, 3 club-room tickets; another kind lays the
    // row out without icon and keeps the maximum.
    void SetupKind(int32_t kind);
    // Shows before (clamped) and before + gained (clamped, 0 when negative); the arrow and
    // the after amount only when gained is not 0, which it answers.
    bool SetAmounts(int64_t before, int64_t gained);

    int64_t GetMaximum() const { return m_maximum; }
    game_Sprite& Icon() { return m_icon; }
    game_UserResourceNumber& Before() { return m_before; }
    game_Sprite& Arrow() { return m_arrow; }
    game_UserResourceNumber& After() { return m_after; }

private:
    game_Sprite m_icon;
    game_UserResourceNumber m_before;
    game_Sprite m_arrow;
    game_UserResourceNumber m_after;
    int64_t m_maximum = 99;
};

class game_RewardUserResource : public game_UIObject {
public:
    static constexpr float kWidth = 789.33f;
    static constexpr float kHeight = 97.33f;

    game_RewardUserResource();
    void Initialize(bool clearName) override;
    void Setup();
    void SetMoney(int64_t before, int64_t gained) { m_money.SetAmounts(before, gained); }
    void SetFans(int64_t before, int64_t gained) { m_fan.SetAmounts(before, gained); }
    void SetScoutTickets(int64_t before, int64_t gained) { m_scoutTicket.SetAmounts(before, gained); }
    void SetRoomTickets(int64_t before, int64_t gained) { m_roomTicket.SetAmounts(before, gained); }

    game_ResourceDisplay& Money() { return m_money; }
    game_ResourceDisplay& Fans() { return m_fan; }
    game_ResourceDisplay& ScoutTickets() { return m_scoutTicket; }
    game_ResourceDisplay& RoomTickets() { return m_roomTicket; }

private:
    game_SliceSprite m_moneyBg;
    game_ResourceDisplay m_money;
    game_SliceSprite m_fanBg;
    game_ResourceDisplay m_fan;
    game_SliceSprite m_ticketBg;
    game_ResourceDisplay m_scoutTicket;
    game_SliceSprite m_separator;
    game_ResourceDisplay m_roomTicket;
};

} // namespace Scene::Common::UI
