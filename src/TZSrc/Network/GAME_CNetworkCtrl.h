#pragma once
// The online battle controller as the character select reaches it: the sender of a local
// player's decision to the peers. The online match control installs its controller with
// SetNetworkCtrl; until then a decision goes nowhere.
#include <cstdint>

class GAME_CNetworkCtrl {
public:
    virtual ~GAME_CNetworkCtrl() = default;
    // The installed controller, or the inert one.
    static GAME_CNetworkCtrl& GetInstance();

    // Sends member slot `slot`'s decision (1-4): its character and team member, four
    // spare words and the per-pad flag byte.
    virtual void SendDecision(int32_t slot, int32_t character, int32_t teamMember, int32_t a, int32_t b, int32_t c,
                              int32_t d, uint8_t flag)
    {
        (void)slot, (void)character, (void)teamMember, (void)a, (void)b, (void)c, (void)d, (void)flag;
    }
};

// nullptr restores the inert controller. The caller keeps ownership.
void SetNetworkCtrl(GAME_CNetworkCtrl* control);
