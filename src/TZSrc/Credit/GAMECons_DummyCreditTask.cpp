/*
 * Steps each player through two request-and-accept pairs that both end in 2: 0, 1, 2 for an entry
 * and 0, 3, 2 for a continue. A new request replaces a pending one of the other kind, and from 2
 * just ClearPlayer leads back to 0.
 */
#include "TZSrc/Credit/GAMECons_DummyCreditTask.h"

#include "TZSrc/GameState/GameState.h"

namespace {
bool Valid(int32_t player) { return player >= 0 && player < GameState::kPlayerCount; }
}

int32_t GAMECons_DummyCreditTask::GetEntryState(int32_t player) const { return Valid(player) ? m_states[player] : 0; }

int32_t GAMECons_DummyCreditTask::RequestEntry(int32_t player)
{
    if (!Valid(player) || m_states[player] == 2)
        return 0;
    m_states[player] = 1;
    return 1;
}

int32_t GAMECons_DummyCreditTask::AcceptEntry(int32_t player)
{
    if (!Valid(player) || m_states[player] != 1)
        return 0;
    m_states[player] = 2;
    return 2;
}

int32_t GAMECons_DummyCreditTask::RequestContinue(int32_t player)
{
    if (!Valid(player) || m_states[player] == 2)
        return 0;
    m_states[player] = 3;
    return 1;
}

int32_t GAMECons_DummyCreditTask::AcceptContinue(int32_t player)
{
    if (!Valid(player) || m_states[player] != 3)
        return 0;
    m_states[player] = 2;
    return 2;
}

// An invalid player changes nothing but still gets 1.
int32_t GAMECons_DummyCreditTask::ClearPlayer(int32_t player)
{
    if (Valid(player))
        m_states[player] = 0;
    return 1;
}
