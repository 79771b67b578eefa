// The hub's services over the running match's managers: thin forwards and a few rule
// queries that combine managers. Services documented as checking for a missing manager
// do; the others are only called while the match runs, but a missing manager still makes
// them answer "nothing" rather than crash.
#include <cmath>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"

namespace {

// The rules and the reactions draw from stream 1.
constexpr int32_t kRandomStream = 1;

// Characters with a jingle of their own, in the order of their sounds from 84 on.
constexpr int32_t kJingleCharacters[] = {0,  1,  2,  5,  6,  7,  8,  12, 10, 13, 16, 17, 20,
                                         43, 55, 56, 58, 60, 66, 67, 72, 73, 82, 89, 125};
constexpr int32_t kFirstJingleSound = 84;

// Draws one suffix from stream 1, where n is the highest case that can come up: with first and
// second given n is 1, so third stays out of reach, and with first alone the draw gives first. The
// cases go by position, so second has to be filled before third.
const char* PickSuffix(const char* first, const char* second, const char* third)
{
    const int32_t n = (third != nullptr ? 1 : 0) + (second != nullptr ? 1 : 0);
    switch (GetRandRange(0, n, kRandomStream)) {
    case 0: return first;
    case 1: return second;
    default: return third;
    }
}

} // namespace

// The speed option shifts the value by a tenth: 100 becomes 90 on slow and 110 on fast, and any
// other setting returns it unchanged.
float game_MainGameCommon::ScaleByMatchOption(float value)
{
    switch (GetGameState()->speedOption) {
    case GameState::kSpeedSlow: return value * 0.9f;
    case GameState::kSpeedFast: return value * 1.1f;
    default: return value;
    }
}

// Unlike the other sequence queries here, a missing manager answers true. With a manager, the main
// phase and the sub phase must both match.
bool game_MainGameCommon::IsFastForwardPhase() const
{
    return sequenceManager == nullptr || (sequenceManager->GetMainPhase() == kMainRunning && sequenceManager->GetSubPhase() == kSubPlay);
}

void game_MainGameCommon::FreezeSequence()
{
    if (sequenceManager != nullptr)
        sequenceManager->Freeze();
}

void game_MainGameCommon::UnfreezeSequence()
{
    if (sequenceManager != nullptr)
        sequenceManager->Unfreeze();
}

int32_t game_MainGameCommon::IsSequenceFrozen() const
{
    return sequenceManager != nullptr && sequenceManager->IsFrozen() ? 1 : 0;
}

void game_MainGameCommon::HoldSequence()
{
    if (sequenceManager != nullptr)
        sequenceManager->SetHold(true);
}

void game_MainGameCommon::ReleaseSequence()
{
    if (sequenceManager != nullptr)
        sequenceManager->SetHold(false);
}

int32_t game_MainGameCommon::IsSequenceHeld() const
{
    return sequenceManager != nullptr && sequenceManager->IsHoldSet() ? 1 : 0;
}

bool game_MainGameCommon::IsFocusActive() const
{
    return sequenceManager != nullptr && sequenceManager->IsFocusActive();
}

void game_MainGameCommon::StartFocus(int32_t frames, int32_t player)
{
    if (sequenceManager != nullptr)
        sequenceManager->StartFocus(frames, player);
}

// A result of 0 means either that nothing is requested or that there is no sequence manager;
// callers cannot tell the two apart.
int32_t game_MainGameCommon::GetSequenceRequestCount() const
{
    return sequenceManager != nullptr ? sequenceManager->GetRequestCount() : 0;
}

int32_t game_MainGameCommon::GetSequenceRequestWord() const
{
    return sequenceManager != nullptr ? sequenceManager->GetRequestWord() : 0;
}

int32_t game_MainGameCommon::GetSequenceRequestValue() const
{
    return sequenceManager != nullptr ? sequenceManager->GetRequestValue() : 0;
}

void game_MainGameCommon::SetLiveMode(int32_t value)
{
    if (liveManager != nullptr)
        liveManager->SetMode(value);
}

// Looks for one present player with stamina above 0 and stops at the first. With no character
// manager, or with no player present at all, nobody is found standing and the answer is true.
bool game_MainGameCommon::AreAllPlayersDown() const
{
    if (characterManager == nullptr)
        return true;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        const gameCharacter* character = characterManager->GetCharacter(player);
        // Empty places in the match must not count as standing, so they are passed over before
        // their stamina is looked at.
        if (character == nullptr || !GetGameState()->IsMatchPlayerPresent(player))
            continue;
        const CharacterWork* work = character->GetWork();
        if (work != nullptr && work->stamina > 0)
            return false;
    }
    return true;
}

// Turns a percentage into a reaction number by a weighted draw: the percentage picks a band of 20
// points, and the draw picks the band's main number or a neighbour of it.
int32_t game_MainGameCommon::PickReaction(int32_t percentage, int32_t, int32_t allowFull)
{
    // Leaves before the draw, so these cases do not use up a number of stream 1. A full 100 goes
    // on into the top band only when allowFull is set.
    if ((percentage >= 100 && allowFull == 0) || percentage <= 0)
        return 53;
    const int32_t r = GetRandRange(0, 99, kRandomStream);
    struct Band {
        // Draws below threshold give main, the next gap draws give low, and what is left gives
        // main + 1.
        int32_t main, low, threshold, gap;
    };
    Band band;
    if (percentage >= 80)
        band = {35, 34, 70, 15};
    else if (percentage >= 60)
        band = {37, 36, 70, 15};
    else if (percentage >= 40)
        band = {36, 35, 70, 15};
    else if (percentage >= 20)
        band = {38, 37, 70, 25};
    else
        band = {39, 38, 40, 15};
    if (r < band.threshold)
        return band.main;
    // The top band never uses low: at 85 percent, draws 0 to 69 give 35 and the rest give 36.
    if (percentage >= 80)
        return band.main + 1;
    // The bottom band has no upper neighbour: at 10 percent, draws 0 to 39 give 39 and the rest
    // give 38.
    if (percentage < 20)
        return band.low;
    // At 65 percent, draws 70 to 84 give 36 and 85 to 99 give 38; at 25 percent the wider gap
    // gives 37 for 70 to 94 and 39 for 95 to 99.
    return r - band.threshold >= band.gap ? band.main + 1 : band.low;
}

// Finds a and b so that height above p0 is a * d * d + b * d, with d the horizontal distance from
// p0. On false, a and b are left unwritten.
bool game_MainGameCommon::ParabolaThrough(const float p0[3], const float p1[3], const float p2[3], float* a, float* b)
{
    // Distance uses x and z only and is never negative, so the direction in which a point lies
    // from p0 is lost.
    const float d1 = std::sqrt((p1[0] - p0[0]) * (p1[0] - p0[0]) + (p1[2] - p0[2]) * (p1[2] - p0[2]));
    const float d2 = std::sqrt((p2[0] - p0[0]) * (p2[0] - p0[0]) + (p2[2] - p0[2]) * (p2[2] - p0[2]));
    // The three divisors: a zero among them gives no parabola (and no division by zero).
    if (d1 == 0.0f || d2 == 0.0f || d1 - d2 == 0.0f)
        return false;
    const float h1 = p1[1] - p0[1];
    const float h2 = p2[1] - p0[1];
    // Comes from removing b from the two height equations. With d1 = 1, h1 = 1, d2 = 2, h2 = 0 it
    // gives 2 / -2 = -1, and b becomes 1 + 1 = 2, which passes through both points.
    const float curve = (d2 * h1 - d1 * h2) / (d1 * d2 * (d1 - d2));
    *a = curve;
    *b = h1 / d1 - curve * d1;
    return true;
}

int32_t game_MainGameCommon::PlaySeByName(const char* cue, int32_t priorityFlag)
{
    return soundManager != nullptr ? soundManager->PlaySeByName(cue, priorityFlag) : 0;
}

int32_t game_MainGameCommon::PlaySeTimed(int32_t number, int32_t frameLimit, int32_t repeats, int32_t priorityFlag)
{
    return soundManager != nullptr ? soundManager->PlaySeTimed(number, frameLimit, repeats, priorityFlag) : 0;
}

void game_MainGameCommon::FadeOutSe(int32_t number, int32_t frames)
{
    if (soundManager != nullptr)
        soundManager->FadeOutSe(number, frames);
}

int32_t game_MainGameCommon::StopPlayerVoices(int32_t player, int32_t channel)
{
    return soundManager != nullptr ? soundManager->StopPlayerVoices(player, channel) : 0;
}

// The suffix is drawn before the manager is checked, so stream 1 advances the same way whether or
// not there is sound.
int32_t game_MainGameCommon::PlayVoiceRandom(int32_t player, const char* first, const char* second, const char* third,
                                             int32_t volume)
{
    const char* suffix = PickSuffix(first, second, third);
    return soundManager != nullptr ? soundManager->PlayVoice(player, suffix, volume) : 0;
}

int32_t game_MainGameCommon::PlaySecondVoice(int32_t player, const char* suffix, int32_t volume)
{
    return soundManager != nullptr ? soundManager->PlayVoiceSecond(player, suffix, volume) : 0;
}

int32_t game_MainGameCommon::PlaySecondVoiceRandom(int32_t player, const char* first, const char* second,
                                                   const char* third, int32_t volume)
{
    const char* suffix = PickSuffix(first, second, third);
    return soundManager != nullptr ? soundManager->PlayVoiceSecond(player, suffix, volume) : 0;
}

// The position in the jingle list, not the character id, gives the sound: character 12 is at
// position 7 and plays 84 + 7 = 91. Characters not listed stay silent.
void game_MainGameCommon::PlayCharacterSe(int32_t characterId)
{
    const int32_t listed = static_cast<int32_t>(sizeof kJingleCharacters / sizeof kJingleCharacters[0]);
    const int32_t count = GetCharaDataTable()->selectableCount;
    // The smaller count bounds the search, so a table with fewer selectable characters cuts off
    // the tail of the list and the loop never reads past its end.
    const int32_t n = count < listed ? count : listed;
    for (int32_t i = 0; i < n; ++i) {
        if (kJingleCharacters[i] == characterId) {
            if (soundManager != nullptr)
                soundManager->PlaySe(kFirstJingleSound + i, 0);
            return;
        }
    }
}

int32_t PlayVoice(int32_t player, const char* suffix, int32_t volume)
{
    game_SoundManager* sound = game_MainGameCommon::GetInstance()->GetSoundManager();
    return sound != nullptr ? sound->PlayVoice(player, suffix, volume) : 0;
}

void PlaySe(int32_t number, int32_t priorityFlag)
{
    if (game_SoundManager* sound = game_MainGameCommon::GetInstance()->GetSoundManager())
        sound->PlaySe(number, priorityFlag);
}

// Reserves by way of a loop request, which lasts for one sound update; the caller repeats it every
// frame to keep the sound going.
void ReserveSoundChannel(int32_t number)
{
    if (game_SoundManager* sound = game_MainGameCommon::GetInstance()->GetSoundManager())
        sound->RequestLoop(number);
}

// Stops every playing slot started with this number, not just the latest one.
void StopSeGroup(int32_t number)
{
    if (game_SoundManager* sound = game_MainGameCommon::GetInstance()->GetSoundManager())
        sound->StopSe(number);
}

void RequestLiveComment(int32_t cue, int32_t player, int32_t lingerFrames, int32_t stream)
{
    if (game_LiveManagerRemake* live = game_MainGameCommon::GetInstance()->GetLiveManager())
        live->RequestCue(cue, player, lingerFrames, stream);
}
