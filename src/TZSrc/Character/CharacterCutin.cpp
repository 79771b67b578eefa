/*
 * Holds one flag per role and player in a file-local table, which every function but
 * ClearAllCutinRequests reaches through RequestOf.
 */
#include "TZSrc/Character/CharacterCutin.h"

#include <cstdint>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"

namespace {

// By role (0 the player's character, 1 the eating race's second one) and player.
uint8_t g_requests[2][4] = {};

// Null for a player index outside the player count, so tests answer false and raising or clearing
// does nothing.
uint8_t* RequestOf(const gameCharacter& c)
{
    const uint32_t player = c.GetPlayerIndex();
    return player < GameState::kPlayerCount ? &g_requests[c.IsPartner() ? 1 : 0][player] : nullptr;
}

} // namespace

bool IsCutinRequested(const gameCharacter& c)
{
    const uint8_t* r = RequestOf(c);
    return r != nullptr && *r != 0;
}

void ClearCutinRequest(const gameCharacter& c)
{
    if (uint8_t* r = RequestOf(c))
        *r = 0;
}

void RaiseCutinRequest(const gameCharacter& c)
{
    // A debug value other than 0 blocks new requests but leaves one already raised.
    if (uint8_t* r = RequestOf(c); r != nullptr && GetDebugParam(kDbgCutinDisp) == 0)
        *r = 1;
}

void ClearAllCutinRequests()
{
    for (auto& role : g_requests)
        for (uint8_t& r : role)
            r = 0;
}
