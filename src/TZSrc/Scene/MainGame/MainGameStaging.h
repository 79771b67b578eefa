#pragma once
// The match's staging: what the sequence does differently per game type inside its
// sub-phases (the players' places in the entry and the introduction, the set-ups before the
// countdown, play and result, the first frame of play, the play monitor, the quit path and
// the result's commentary and records). docs/match.md, "Staging".
#include <cstdint>

class MainGameSequenceManager;
struct MainGameSequenceState;

namespace staging {

// The sound slot of the match's main music (the loader's four music packages).
constexpr int32_t kMainMusicSlot = 5;

// A live cue for a player (-1: none): 30 linger frames, random stream 1.
void Cue(int32_t cue, int32_t player);
// The intro cue of a game type outside a series (-1: none).
int32_t IntroCue(int32_t gameType);
void PlayConfirm();
// Button `button` newly pressed on the main player's pad.
bool MainPadTrigger(int32_t button);
// The main camera's mode, and the avatar camera manager's mode alone.
void SetCameraMode(int32_t mode);
void SetAvatarMode(int32_t mode);
// Status bits on (off) for every character and partner.
void SetCharacterStatus(uint32_t mask, bool on);
// Every partner character's action.
void SetPartnerActions(uint16_t action);
// Each character's pending pose from its move target (x, z, heading 0).
void PosesFromMoveTargets(MainGameSequenceManager& sequence);
// Run: the runners' places before the countdown (x -2.1, -3.1, -2.1, -3.1, flag 1, action 90).
void PlaceRunnersForCountdown(MainGameSequenceState& s);
// The countdown's start per game type (the intro skipped or over).
void StartCountdownByType(MainGameSequenceManager& sequence, MainGameSequenceState& s, bool skipped);
// The draw of the sequence's own black or white fade; installed by the screen side.
void DrawOwnFade(float alpha, bool white);
using OwnFadeDrawer = void (*)(float alpha, bool white);
void SetOwnFadeDrawer(OwnFadeDrawer drawer);

void SetupFirstStage(MainGameSequenceManager& sequence, MainGameSequenceState& s);
void StageEntry(MainGameSequenceManager& sequence, MainGameSequenceState& s);
void StageIntroduction(MainGameSequenceManager& sequence, MainGameSequenceState& s);
void SetupCountdown(MainGameSequenceManager& sequence, MainGameSequenceState& s);
void SetupPlay(MainGameSequenceManager& sequence, MainGameSequenceState& s);
void StartPlay(MainGameSequenceManager& sequence, MainGameSequenceState& s);
void UpdateBanner(MainGameSequenceManager& sequence, MainGameSequenceState& s);
void MonitorPlay(MainGameSequenceManager& sequence, MainGameSequenceState& s);
void UpdateQuit(MainGameSequenceManager& sequence, MainGameSequenceState& s);
void SetupResult(MainGameSequenceManager& sequence, MainGameSequenceState& s);
void UpdateExtraBalls(MainGameSequenceManager& sequence, MainGameSequenceState& s);

// The Run entry's four start offsets drawn on random stream 1 (docs/match.md).
void DrawRunStartOffsets(float out[4]);
// Redorore: four random places 0..3 of stream 1, the fourth differing from the first.
void DrawRedororePositions(int32_t out[4]);

}  // namespace staging
