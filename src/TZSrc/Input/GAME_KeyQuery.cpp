/*
 * Answers the screens' key queries and works out which button bits have an assignment. A key query
 * first passes the UI input gate for the caller's name, then replaces the menu pad constant by the
 * real pad, and only then asks that pad's controller. The assignment queries skip the gate:
 * GetAssignedBits resolves the pad, then reads the saved pad row or key set, with the built-in one
 * as fallback. The key controllers call it in turn to build their command input.
 */
#include "TZSrc/Input/GAME_KeyQuery.h"

#include "TZSrc/Input/GAME_InputServices.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "zel/configuration/GAME_KeyDefaults.h"
#include "TZSrc/Input/UIExclusiveName.h"

namespace {

GAME_KeyControler* ControlerOf(int32_t pad)
{
    GAME_InputServices& s = GAME_GetInputServices();
    return s.GetKeyControler(pad == GAME_MENU_PAD ? s.GetMenuPad() : pad);
}

// The controller a gated query may read, or null.
GAME_KeyControler* Gate(int32_t pad, const char* name)
{
    return IsUIInputOpenFor(name) ? ControlerOf(pad) : nullptr;
}

// Writes all n flags even when the controller is null, so a closed gate leaves zeros in the
// caller's array rather than old values.
void Flags(GAME_KeyControler* c, const uint32_t* masks, int32_t n, int32_t* out, bool repeat)
{
    for (int32_t i = 0; i < n; ++i)
        out[i] = c ? (repeat ? c->IsRepeatMask(masks[i], GAME_KeyControler::kRepeatDelay,
                                                GAME_KeyControler::kRepeatInterval)
                             : c->IsTriggerMask(masks[i]))
                   : 0;
}

} // namespace

bool IsKeyPress(int32_t pad, int32_t n, const char* name)
{
    GAME_KeyControler* c = Gate(pad, name);
    return c && c->IsPress(n);
}

bool IsKeyTrigger(int32_t pad, int32_t n, const char* name)
{
    GAME_KeyControler* c = Gate(pad, name);
    return c && c->IsTrigger(n);
}

bool IsKeyRepeat(int32_t pad, int32_t n, const char* name)
{
    GAME_KeyControler* c = Gate(pad, name);
    return c && c->IsRepeat(n);
}

bool IsKeyRelease(int32_t pad, int32_t n, const char* name)
{
    GAME_KeyControler* c = Gate(pad, name);
    return c && c->IsRelease(n);
}

void GetFaceButtonTriggers(int32_t out[4])
{
    static const uint32_t masks[4] = {GAME_GetButtonMask(GAME_BUTTON_A), GAME_GetButtonMask(GAME_BUTTON_B),
                                      GAME_GetButtonMask(GAME_BUTTON_Y), GAME_GetButtonMask(GAME_BUTTON_X)};
    Flags(Gate(GAME_MENU_PAD, ""), masks, 4, out, false);
}

void GetShoulderTriggers(const char* name, int32_t out[4])
{
    static const uint32_t masks[4] = {GAME_GetButtonMask(GAME_BUTTON_RT), GAME_GetButtonMask(GAME_BUTTON_RB),
                                      GAME_GetButtonMask(GAME_BUTTON_LT), GAME_GetButtonMask(GAME_BUTTON_LB)};
    Flags(Gate(GAME_MENU_PAD, name), masks, 4, out, false);
}

void GetDecideCancelTriggers(const char* name, int32_t out[2])
{
    static const uint32_t masks[2] = {1u << 13, 1u << 15};
    Flags(Gate(GAME_MENU_PAD, name), masks, 2, out, false);
}

void GetStartBackTriggers(const char* name, int32_t out[2])
{
    static const uint32_t masks[2] = {GAME_KEYBIT_START, GAME_KEYBIT_BACK};
    Flags(Gate(GAME_MENU_PAD, name), masks, 2, out, false);
}

void GetDirectionRepeats(const char* name, int32_t out[4])
{
    static const uint32_t masks[4] = {GAME_KEYBIT_RIGHT, GAME_KEYBIT_LEFT, GAME_KEYBIT_DOWN, GAME_KEYBIT_UP};
    Flags(Gate(GAME_MENU_PAD, name), masks, 4, out, true);
}

uint32_t GetPadAssignedBits(int32_t pad, std::span<const int32_t> positions)
{
    const uint8_t* row = GAME_DefaultPadKeyRow;
    if (pad >= 0 && pad <= 3)
        if (const uint8_t* saved = GAME_GetInputServices().GetPadKeyRow(pad))
            row = saved;
    uint32_t bits = 0;
    // Positions stop at 19 because 19 + 12 = 31 is the word's last bit. Listed positions out of
    // range are passed over.
    for (int32_t p : positions)
        if (p >= 0 && p < 20 && row[p] != 0)
            bits |= 1u << (p + 12);
    return bits;
}

uint32_t GetKeyAssignedBits(int32_t pad, std::span<const int32_t> positions)
{
    const uint8_t* set = GAME_DefaultActionKeySet;
    // The pad number matters only as -1 here: all other pads share the one saved key set.
    if (pad != -1)
        if (const uint8_t* saved = GAME_GetInputServices().GetActionKeySet())
            set = saved;
    uint32_t bits = 0;
    // The limit of 24 keeps the highest bit at 23 + 8 = 31.
    for (int32_t p : positions)
        if (p >= 0 && p < 24 && set[p] != GAME_KEY_UNASSIGNED)
            bits |= 1u << (p + 8);
    return bits;
}

int32_t ResolveQueryPad(int32_t pad)
{
    GAME_InputServices& s = GAME_GetInputServices();
    // Comes before the match mode test, so network game mode gives -1 even for an own pad.
    if ((s.IsOnlineBattle() && !s.IsOwnPad(pad)) || s.IsNetworkGameMode())
        return -1;
    if (s.IsMatchMode6()) {
        const int32_t current = s.GetCurrentPad();
        // A claimed pad is answered before mode 7 is looked at, so it maps to the current pad in
        // that mode too.
        if (s.ClaimsPad(pad))
            return current;
        if (s.GetMode() == 7)
            return pad == current ? pad : -1;
    }
    return pad;
}

uint32_t GetAssignedBits(int32_t pad, int32_t kind, int32_t group)
{
    if (group < 0 || group > 5)
        return 0;
    const int32_t resolved = ResolveQueryPad(pad);
    // Both positions meet on one bit: group 2 reads pad position 2 (2 + 12 = 14) and key position
    // 6 (6 + 8 = 14).
    const int32_t padPos[1] = {group};
    const int32_t keyPos[1] = {group + 4};
    uint32_t bits = 0;
    if (kind == 0 || kind == 1)
        bits |= GetPadAssignedBits(resolved, padPos);
    if (kind == 0 || kind == 2)
        bits |= GetKeyAssignedBits(resolved, keyPos);
    return bits;
}
