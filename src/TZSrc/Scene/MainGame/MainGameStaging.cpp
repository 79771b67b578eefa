/*
 * These steps place the characters, cue commentary, music and cameras, and watch the clock for
 * each phase of a match, branching on the game type. They keep almost nothing of their own: state
 * lives in the MainGameSequenceState passed in, and the work goes to the rule object, the hub's
 * managers and the sequence. A step usually ends its phase by recording a pending sub-phase, often
 * with a fade, instead of calling the next step. Some steps pair up through shared fields: the
 * redorore countdown sets held and StartPlay clears it, and StartPlay zeroes the playFrames that
 * MonitorPlay measures against. Several marks are tested for equality with a frame count, so the
 * steps that test them must see every frame.
 */
#include "TZSrc/Scene/MainGame/MainGameStaging.h"

#include <cmath>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/AI/game_AIManager.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBase.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Stage/gameBGManager.h"

namespace staging {

namespace {

// The same number serves as the random stream for the position draws and as the last argument of
// each live comment request.
constexpr int32_t kStream = 1;
constexpr int32_t kLinger = 30;
constexpr int32_t kSoundBanner = 5;
constexpr int32_t kSoundFirstStage = 41;
constexpr int32_t kSoundResultJingle = 42;
constexpr int32_t kJingleSlot = 6;
// The play clock's marks: the last five seconds are counted down on screen; a banner sounds
// each minute, and the last minute has its own music.
constexpr int32_t kCountdownFrames = 300;
// One minute at 60 frames a second: 60 * 60 = 3600.
constexpr int32_t kMinuteFrames = 3600;
// The dodgeball round takes its end countdown's display down at half a minute left, and every
// match clock takes down, one second into play, a display left over from the last round.
constexpr int32_t kHalfMinuteFrames = 1800;
constexpr int64_t kLeftoverClearFrame = 60;
// The eating race's one-minute cue plays through the first second of the last minute.
constexpr int32_t kLastMinuteCueFrames = 60;
// The dodgeball's extra balls: each waits until the special period has run three seconds,
// then the next ball comes, is thrown in, and the step ends.
constexpr int32_t kExtraBallsFrom = 180;
constexpr int32_t kExtraBallNext = 10, kExtraBallThrow = 45, kExtraBallEnd = 180;

// Null until SetOwnFadeDrawer installs a function; DrawOwnFade draws nothing until then.
OwnFadeDrawer g_fadeDrawer = nullptr;

// The users of this call go through the result without a null test, so the hub must exist before
// any step that reaches a manager runs.
game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

gameCharacterManager* Characters() { return Hub()->GetCharacterManager(); }

// Null both when there is no character manager and when the manager has no partner to give, so
// callers test one result for both cases.
gameCharacter* PartnerOf(int32_t player)
{
    gameCharacterManager* characters = Characters();
    return characters != nullptr ? characters->GetPartnerCharacter(player) : nullptr;
}

// Gives the lowest occupied player slot, or -1 when all are empty. With slot 0 empty and slots 1
// and 3 filled the answer is 1.
int32_t FirstParticipant()
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (CharacterOf(i) != nullptr)
            return i;
    }
    return -1;
}

void FadeMusic(int32_t slot, int32_t frames)
{
    if (game_SoundManager* sound = Hub()->GetSoundManager())
        sound->FadeSoundSlot(slot, 0, frames);
}

// Variant 1 is the music for the closing stretch, variant 0 the music for ordinary play; the
// current game type picks the set.
void RequestMusic(int32_t variant)
{
    if (game_SoundManager* sound = Hub()->GetSoundManager())
        sound->RequestMusic(GetGameType(), variant, 0);
}

// A type without a countdown comment gives -1, which SetupCountdown tests before it cues anything.
int32_t CountdownCue(int32_t type)
{
    switch (type) {
    case kGameTypeRun:
        return 1001;
    case kGameTypeRedorore:
        return 3001;
    case kGameTypeBasket:
        return 2001;
    case kGameTypeDidaz:
        return 4001;
    default:
        return -1;
    }
}

// The run has no entry, so it gets -1 and SetupCountdown leaves its camera mode as it was.
int32_t CountdownCamera(int32_t type)
{
    switch (type) {
    case kGameTypeRedorore:
        return 9;
    case kGameTypeBasket:
        return 12;
    case kGameTypeDidaz:
        return 14;
    case kGameTypeKivtan:
        return 15;
    default:
        return -1;
    }
}

// The play's end: a HUD transition out to the result hand-over, the music faded.
void EndPlay(MainGameSequenceState& s)
{
    // Nothing switches to the result here: the next sub-phase is stored as pending while the main
    // phase starts the fade out.
    s.fadeKind = kFadeHudTransition;
    s.mainPhase = kMainFadeOutStart;
    s.pendingValid = 1;
    s.pendingSubPhase = kSubResultHandOver;
    FadeMusic(kMainMusicSlot, 6);
}

// Requests go out for all player slots without looking whether a character sits there, unlike the
// helpers that walk the characters themselves.
void RequestAll(MainGameSequenceManager& sequence, int32_t action, bool partners)
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        sequence.RequestPlayerAction(i, action);
        if (partners)
            sequence.RequestPartnerAction(i, action);
    }
}

// The basketball result: the court's gimmick pattern goes back to none (the last one's
// objects blink out).
void ClearCourtGimmicks()
{
    if (gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager())
        background->ApplyGimmickPattern(0);
}

}  // namespace

// ---- Small services ------------------------------------------------------------------------

void Cue(int32_t cue, int32_t player) { RequestLiveComment(cue, player, kLinger, kStream); }

// A type without an introduction comment answers -1, so callers must test for a negative value
// before cueing.
int32_t IntroCue(int32_t gameType)
{
    switch (gameType) {
    case kGameTypeRun:
        return 1000;
    case kGameTypeRedorore:
        return 3000;
    case kGameTypeBasket:
        return 2000;
    case kGameTypeDidaz:
        return 4000;
    default:
        return -1;
    }
}

void PlayConfirm() { PlaySeConfirm(); }

bool MainPadTrigger(int32_t button) { return IsKeyTrigger(GetGameState()->GetMainPlayerPad(), button, ""); }

void SetCameraMode(int32_t mode)
{
    if (game_MainCameraManager* camera = Hub()->GetMainCameraManager())
        camera->SetCameraMode(mode);
}

void SetAvatarMode(int32_t mode)
{
    if (game_MainCameraManager* camera = Hub()->GetMainCameraManager())
        camera->SetAvatarMode(mode);
}

// The mask is set or cleared on players and partners alike, and empty slots are skipped. The
// countdown set-up relies on this to bring everyone to the same walking state.
void SetCharacterStatus(uint32_t mask, bool on)
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        for (gameCharacter* c : {CharacterOf(i), PartnerOf(i)}) {
            if (c == nullptr)
                continue;
            if (on)
                c->SetStatus(mask);
            else
                c->ClearStatus(mask);
        }
    }
}

// Sets the action straight on the partner characters, without going through the sequence's action
// requests.
void SetPartnerActions(uint16_t action)
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (gameCharacter* partner = PartnerOf(i))
            partner->SetAction(action);
    }
}

// Turns the ground position of each move target into a pose the sequence holds. The height is
// dropped, and characters without a target keep the pose they had.
void PosesFromMoveTargets(MainGameSequenceManager& sequence)
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (gameCharacter* c = CharacterOf(i)) {
            const CharacterVec3* target = c->GetTargetPosition();
            if (target != nullptr) {
                // The array order is x, z, heading, as in SequencePose; the heading is always 0
                // here.
                const float pose[3] = {target->x, target->z, 0.0f};
                sequence.SetPlayerPose(i, pose);
            }
        }
        if (gameCharacter* partner = PartnerOf(i)) {
            const CharacterVec3* target = partner->GetTargetPosition();
            if (target != nullptr) {
                const float pose[3] = {target->x, target->z, 0.0f};
                sequence.SetPartnerPose(i, pose);
            }
        }
    }
}

void PlaceRunnersForCountdown(MainGameSequenceState& s)
{
    // Indexed by player slot: 0 and 2 share the front x, 1 and 3 stand one unit further back.
    static constexpr float kX[4] = {-2.1f, -3.1f, -2.1f, -3.1f};
    if (s.rule != nullptr)
        s.rule->PlaceRunners(kX, 1, 90);
}

void SetOwnFadeDrawer(OwnFadeDrawer drawer) { g_fadeDrawer = drawer; }

void DrawOwnFade(float alpha, bool white)
{
    if (g_fadeDrawer != nullptr)
        g_fadeDrawer(alpha, white);
}

// Each draw is a step of 0.025 down from 0, then moved by -5. A draw of 40 gives raw -1.0 and
// offset -6.0. If player 1 then draws 60, raw is -1.5, only 0.5 away, so it draws again; 90 gives
// -2.25, which is 1.25 away and passes, for an offset of -7.25.
void DrawRunStartOffsets(float out[4])
{
    // The spacing each player keeps from the previous player's raw draw.
    static constexpr float kSpacing[4] = {0.0f, 1.0f, 1.5f, 2.0f};
    float previous = 0.0f;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        float raw = static_cast<float>(GetRandRange(0, 99, kStream)) * -2.5f / 100.0f;
        if (i > 0) {
            // The spacing is sought, not guaranteed. After a previous raw of -1.0, no draw lies
            // more than 2.0 away, so player 3 would use up its 100 tries and keep the last one.
            // The limit is what ends the loop in that case. Only the player just before is
            // compared, not the earlier ones.
            for (int32_t tries = 0; tries < 100 && !(std::fabs(raw - previous) > kSpacing[i]); ++tries)
                raw = static_cast<float>(GetRandRange(0, 99, kStream)) * -2.5f / 100.0f;
        }
        previous = raw;
        out[i] = raw - 5.0f;
    }
}

// Only the first and last places are kept apart; the middle two may repeat either of them. From
// {2, 1, 2, 2} the last place is drawn again, and if it stays 2 it becomes (2 + 1) % 4 = 3. A
// first place of 3 wraps round to 0.
void DrawRedororePositions(int32_t out[4])
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        out[i] = GetRandRange(0, 3, kStream);
    // Drawn again until it differs; a stream that keeps answering the same value (none
    // seeded) must not hold the match: after 100 draws the next place is taken.
    for (int32_t tries = 0; tries < 100 && out[3] == out[0]; ++tries)
        out[3] = GetRandRange(0, 3, kStream);
    if (out[3] == out[0])
        out[3] = (out[0] + 1) % 4;
}

// ---- Set-ups and steps ----------------------------------------------------------------------

void SetupFirstStage(MainGameSequenceManager& sequence, MainGameSequenceState& s)
{
    (void)sequence;
    const int32_t type = GetGameType();
    static constexpr int32_t kOrder[4] = {0, 1, 2, 3};
    if (s.rule != nullptr)
        s.rule->SetStartPosition();
    // The start position has been set by now, and the drawn places and walking status are laid
    // over it. The walking status set here is taken off again by SetupCountdown.
    if (type == kGameTypeRedorore) {
        SetAvatarMode(kCameraDodgeEntry);
        int32_t positions[4];
        DrawRedororePositions(positions);
        if (s.rule != nullptr)
            s.rule->SetupPositions(positions);
        SetCharacterStatus(kStatusWalking, true);
        if (s.rule != nullptr)
            s.rule->SetTeamOrder(kOrder);
    } else if (type == kGameTypeBasket) {
        SetAvatarMode(kCameraBasketEntry);
        if (s.rule != nullptr)
            s.rule->SetTeamOrder(kOrder);
    }
    if (type != kGameTypeKivtan)
        PlaySe(kSoundFirstStage, 0);
}

// Puts the characters where their entry begins. The run and redorore draw fresh random places each
// time this is called, so a second call does not repeat the first.
void StageEntry(MainGameSequenceManager& sequence, MainGameSequenceState& s)
{
    (void)sequence;
    game_GameRuleBase* rule = s.rule;
    switch (GetGameType()) {
    case kGameTypeRun: {
        float offsets[4];
        DrawRunStartOffsets(offsets);
        // Empty slots stay at 0, so the array handed to the rule has a defined value for each
        // player.
        float placed[4] = {};
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            gameCharacter* c = CharacterOf(i);
            if (c == nullptr)
                continue;
            placed[i] = offsets[i];
            // The move target lies 2.94 further along x than the starting place: a runner placed
            // at -6.0 heads for -3.06.
            if (CharacterVec3* target = c->GetTargetPosition())
                *target = CharacterVec3{offsets[i] + 2.94f, 0.0f, 0.0f};
        }
        if (rule != nullptr)
            rule->PlaceRunners(placed, 0, 88);
        break;
    }
    case kGameTypeRedorore: {
        // This is a new draw, separate from the one in SetupFirstStage, so the places may differ
        // from those shown there.
        int32_t positions[4];
        DrawRedororePositions(positions);
        if (rule != nullptr) {
            // Places come first, then teams, then each player's presentation.
            rule->SetupPositions(positions);
            rule->SetupTeams();
            for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
                rule->PresentPlayer(i);
        }
        break;
    }
    case kGameTypeBasket:
        if (rule != nullptr) {
            rule->SetupTeams();
            for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
                rule->PresentPlayer(i);
        }
        break;
    case kGameTypeDidaz: {
        // The eaters are placed from the number of occupied slots, not from a list of which ones
        // they are.
        int32_t count = 0;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            count += CharacterOf(i) != nullptr ? 1 : 0;
        if (rule != nullptr) {
            rule->PlaceEaters(count, 0, 88);
            rule->SetupSeats();
        }
        break;
    }
    default:
        break;
    }
}

// Frame 0 of the sub-phase does the one-time placing; the later part runs on each call and follows
// the move targets until the first participant's entry walk is over. It therefore has to be called
// throughout the sub-phase, starting at frame 0.
void StageIntroduction(MainGameSequenceManager& sequence, MainGameSequenceState& s)
{
    const int32_t type = GetGameType();
    const int32_t first = FirstParticipant();
    if (s.subPhaseFrames == 0) {
        if (type == kGameTypeRun) {
            static constexpr float kX[4] = {-4.1f, -2.6f, -5.3f, -1.75f};
            const gameCharacterManager* characters = Characters();
            // Three characters start from a base further up in z than any other number. In lane 2
            // a runner stands at 4.0 - 2.5 = 1.5 with three characters, and at 2.3 - 2.5 = -0.2
            // otherwise.
            const float baseZ = characters != nullptr && characters->GetCharacterCount() == 3 ? 4.0f : 2.3f;
            float xs[4] = {};
            int32_t n = 0;
            for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
                gameCharacter* c = CharacterOf(i);
                if (c == nullptr)
                    continue;
                // The table is used up in order of participants, while the result is stored by
                // slot. With only slots 0 and 2 filled, slot 2 gets the second entry, -2.6, and no
                // place is wasted on the empty slot.
                xs[i] = kX[n++];
                // Spread across the track by lane: no runner has a rank by score yet.
                if (CharacterVec3* target = c->GetTargetPosition())
                    *target = CharacterVec3{xs[i], 0.0f, baseZ - static_cast<float>(c->GetLane()) * 1.25f};
            }
            if (s.rule != nullptr)
                s.rule->PlaceRunners(xs, 0, 0);
            if (first >= 0)
                sequence.RequestPlayerAction(first, 89);
        } else if (type == kGameTypeDidaz) {
            if (first >= 0)
                sequence.RequestPlayerAction(first, 89);
            if (s.rule != nullptr)
                s.rule->DidazStartStep();
        }
    }
    // Basketball poses follow the move targets only once the introduction has been skipped; the
    // other types follow them on each call.
    if (type != kGameTypeBasket || s.introSkipped != 0)
        PosesFromMoveTargets(sequence);
    // Below this point the first participant has a character, which is why the entry test can use
    // it without a null check.
    if (first < 0)
        return;
    // Requires action value 0 with the walk to the start just before it, so the presentation
    // action is held back until that walk has ended.
    auto leftEntry = [](const gameCharacter* c) { return c->GetActionValue() == 0 && c->GetPreviousAction() == kActionWalkToStart; };
    if (type == kGameTypeRedorore || type == kGameTypeBasket) {
        if (leftEntry(CharacterOf(first)))
            sequence.RequestPlayerAction(first, 89);
    } else if (type == kGameTypeDidaz) {
        // Here the end of the walk is not enough: the character must also have turned to face
        // right.
        gameCharacter* c = CharacterOf(first);
        if (c->IsStatus(kStatusFacesRight) && leftEntry(c))
            sequence.RequestPlayerAction(first, 89);
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            gameCharacter* partner = PartnerOf(i);
            if (partner == nullptr)
                continue;
            if (partner->IsStatus(kStatusFacesRight) && leftEntry(partner))
                sequence.RequestPartnerAction(i, 89);
            // Leaves the loop at the first partner found, whether or not it was ready, so partners
            // in later slots get no request from here.
            break;
        }
    }
}

// Gets the rule ready and opens control for the count. The skipped flag matters only to the run,
// whose runners must then be put at the start line because their walk there was cut short.
void StartCountdownByType(MainGameSequenceManager& sequence, MainGameSequenceState& s, bool skipped)
{
    game_GameRuleBase* rule = s.rule;
    switch (GetGameType()) {
    case kGameTypeRun:
        if (skipped && rule != nullptr)
            rule->PlaceRunnersAt(0.0f, 1, 91);
        sequence.SetPlayersControllable(1, 0);
        break;
    case kGameTypeRedorore:
        if (rule != nullptr) {
            rule->SetStartPosition();
            rule->FirstBall();
        }
        // Stays set through the count; StartPlay clears it once the round has started.
        s.held = 1;
        sequence.SetPlayersControllable(1, 0);
        break;
    case kGameTypeBasket: {
        if (rule != nullptr) {
            rule->SetStartPosition();
            const gameItem* ball = sequence.GetBasketBall();
            // A missing ball and a ball of another kind both pass 0.
            rule->PlaceBall(ball != nullptr && ball->GetKind() == item_basketball ? 1 : 0);
        }
        sequence.SetPlayersControllable(1, 0);
        break;
    }
    // Control is not opened here, so the players' control comes with StartPlay instead.
    case kGameTypeDidaz:
        if (rule != nullptr)
            rule->DidazStartStep();
        break;
    case kGameTypeKivtan:
        if (rule != nullptr)
            rule->SetStartPosition();
        sequence.SetPlayersControllable(1, 0);
        break;
    default:
        break;
    }
}

void SetupCountdown(MainGameSequenceManager& sequence, MainGameSequenceState& s)
{
    const int32_t type = GetGameType();
    sequence.SetPlayersControllable(0, 0);
    // Characters are placed only when the count starts from its full introduction value of 240.
    // With the shorter 210 the placing is passed over, but the status, comment and camera below
    // are still set.
    if (s.countdown == MainGameSequenceState::kCountdownIntro) {
        switch (type) {
        case kGameTypeRun:
            PlaceRunnersForCountdown(s);
            break;
        case kGameTypeRedorore:
            if (s.rule != nullptr)
                s.rule->PlaceForCountdown();
            RequestAll(sequence, 90, false);
            break;
        case kGameTypeBasket:
            if (s.rule != nullptr)
                s.rule->PlaceForCountdown();
            RequestAll(sequence, 90, false);
            if (s.rule != nullptr)
                s.rule->PlaceBall(1);
            break;
        case kGameTypeDidaz:
            if (s.rule != nullptr)
                s.rule->PlaceForCountdown();
            RequestAll(sequence, 90, true);
            break;
        default:
            RequestAll(sequence, 91, false);
            break;
        }
    }
    // Both directions matter: basketball puts the walking status on, and the other types take it
    // off, including the one redorore got in its first stage.
    SetCharacterStatus(kStatusWalking, type == kGameTypeBasket);
    s.drawMode = 0;
    const int32_t cue = CountdownCue(type);
    if (cue >= 0)
        Cue(cue, -1);
    const int32_t camera = CountdownCamera(type);
    if (camera >= 0)
        SetCameraMode(camera);
}

void SetupPlay(MainGameSequenceManager& sequence, MainGameSequenceState& s)
{
    const int32_t type = GetGameType();
    if (s.rule != nullptr)
        s.rule->SetReadyPosition();
    // The computer runners' cached stage tests belong to the old positions.
    if (game_AIManager* ai = Hub()->GetAIManager())
        ai->ClearRunTable();
    s.resultShown = 1;
    Hub()->SetLiveMode(1);
    if (type == kGameTypeRun) {
        // The lowest slot ranked first is the subject of the comment. If nobody has rank 0, the
        // value stays 4, one past the last slot.
        int32_t p = 4;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            const gameCharacter* c = CharacterOf(i);
            if (c != nullptr && c->GetRank() == 0) {
                p = i;
                break;
            }
        }
        const int32_t w = GetGameState()->match.lineUpEvent;
        const int32_t lap = sequence.GetRoundNo();
        const bool last = sequence.IsLastLap();
        int32_t cue = -1;
        // Event values go in pairs six apart, and other values give no comment. On a single-lap
        // race the first lap is also the last: the first three groups then use their first-lap
        // comment (1200 for event 2), but the fourth tests the last lap first and gives 1502.
        if (w == 2 || w == 8)
            cue = lap == 0 ? 1200 : (last ? 1202 : 1201);
        else if (w == 3 || w == 9)
            cue = lap == 0 ? 1300 : (last ? 1302 : 1301);
        else if (w == 4 || w == 10)
            cue = lap == 0 ? 1400 : (last ? 1402 : 1401);
        else if (w == 5 || w == 11)
            cue = last ? 1502 : (lap == 0 ? 1500 : 1501);
        if (cue >= 0)
            Cue(cue, p);
        const int32_t laps = sequence.GetLapCount();
        const int32_t section = sequence.GetSectionIndex();
        // The closing music starts in section 1 of the last lap when there are several laps, but
        // waits for section 4 when the race is one lap long.
        if (last && ((laps > 1 && section == 1) || (laps == 1 && section == 4)))
            RequestMusic(1);
    } else if (type == kGameTypeRedorore) {
        // The step counter needs no reset, because UpdateExtraBalls zeroes it when it takes a ball
        // from the queue.
        s.extraBallQueue = 0;
        s.extraBallActive = 0;
    }
}

// Acts on frame 0 of the sub-phase and does nothing on later frames, so it can be called
// throughout without repeating the start.
void StartPlay(MainGameSequenceManager& sequence, MainGameSequenceState& s)
{
    if (s.subPhaseFrames != 0)
        return;
    const int32_t type = GetGameType();
    game_GameRuleBase* rule = s.rule;
    sequence.SetPlayersControllable(1, 0);
    // A one-shot mark: it is cleared at once, so entering the sub-phase again without setting it
    // gives control and the comment below but keeps the clock, the music and the round as they
    // are.
    if (s.playStarted != 0) {
        s.playStarted = 0;
        bool final = false;
        // A limit of one minute or less starts directly on the closing music. MonitorPlay changes
        // the music only for longer limits, so the two tests together cover both cases without
        // asking twice.
        if ((type == kGameTypeBasket || type == kGameTypeDidaz) && sequence.GetTimeLimit() <= kMinuteFrames)
            final = true;
        if (type == kGameTypeRedorore && rule != nullptr && rule->IsFinalRound())
            final = true;
        if (type == kGameTypeKivtan && rule != nullptr && rule->IsFinalPhase())
            final = true;
        RequestMusic(final ? 1 : 0);
        s.playFrames = 0;
        if (type == kGameTypeBasket && rule != nullptr)
            rule->PlayStep(0);
        if (type == kGameTypeRedorore) {
            if (rule != nullptr)
                rule->StartRound(0);
            s.held = 0;
        }
    }
    switch (type) {
    case kGameTypeRun: {
        // Counts the runners who hold something, remembering the first who does and the first who
        // does not. With four runners and only slot 2 empty-handed, the count is 3 and comment
        // 1103 names player 2.
        int32_t n = 0, k = 0, with = -1, without = -1;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            const gameCharacter* c = CharacterOf(i);
            if (c == nullptr)
                continue;
            ++n;
            if (c->IsStatus(kStatusHolding)) {
                ++k;
                if (with < 0)
                    with = i;
            } else if (without < 0) {
                without = i;
            }
        }
        if (k == 0)
            Cue(1102, -1);
        else if (k == n)
            Cue(1100, -1);
        else if (k == 1)
            Cue(1101, with);
        else if (k == 2)
            Cue(1104, -1);
        else if (k == 3)
            Cue(1103, without);
        break;
    }
    case kGameTypeRedorore:
        Cue(3100, -1);
        break;
    case kGameTypeBasket:
        Cue(2100, -1);
        break;
    case kGameTypeDidaz:
        Cue(4200, -1);
        break;
    default:
        break;
    }
}

void UpdateBanner(MainGameSequenceManager& sequence, MainGameSequenceState& s)
{
    const int32_t type = GetGameType();
    if (type == kGameTypeBasket || type == kGameTypeKivtan)
        return;
    // The trigger is not cleared here. While it stays set, each call reloads the count and,
    // outside the last lap, sounds again. On such a call the count leaves at 209, since the
    // decrement below follows at once.
    if (s.bannerTrigger != 0) {
        s.bannerFrames = 210;
        if (!sequence.IsLastLap())
            PlaySe(kSoundBanner, 0);
    }
    if (s.bannerFrames > 0)
        --s.bannerFrames;
}

// Compares the play clock with the marks of the current game type and decides when play ends. Most
// marks fire on one exact value, so a play frame that is never looked at loses its warning,
// countdown or music change. Without a rule nothing is watched and play does not end from here.
void MonitorPlay(MainGameSequenceManager& sequence, MainGameSequenceState& s)
{
    game_GameRuleBase* rule = s.rule;
    if (rule == nullptr)
        return;
    MainGameHud& hud = MainGameHud::GetInstance();
    const int64_t e = s.playFrames;
    const int32_t v = s.endCountdown;
    // Integer division drops the fraction, so this turns true at -112: (-112 - 8) / 60 is -2,
    // while -111 still gives -1. That is 52 frames after the count jumps to -60, which leaves the
    // end text on screen before play is closed.
    const bool endShown = (v - 8) / 60 < -1;
    // The last five seconds counted down on screen.
    const auto startEndCountdown = [&] {
        // 300 is below the held value, so writing it sets the count running. The first number
        // shown is (300 - 8) / 60 + 1 = 5.
        hud.SetEndCountdownShown(true);
        s.endCountdown = kCountdownFrames;
    };
    const auto warnMinute = [&] {
        hud.StartTimeWarning();
        PlaySe(kSoundBanner, 0);
    };
    switch (GetGameType()) {
    case kGameTypeRun:
        // The run goes to its result without starting a fade out: only the pending sub-phase is
        // set, and the main phase is left alone.
        if (rule->IsLastLapDone()) {
            s.pendingValid = 1;
            s.pendingSubPhase = kSubResultShow;
            FadeMusic(kMainMusicSlot, 6);
            FadeMusic(kJingleSlot, 0);
        }
        break;
    case kGameTypeRedorore: {
        if (rule->IsMatchDecided())
            EndPlay(s);
        const int32_t t = rule->GetRuleStateWord();
        if (t == kCountdownFrames)
            startEndCountdown();
        else if (t == kMinuteFrames)
            warnMinute();
        else if (t == kHalfMinuteFrames)
            hud.SetEndCountdownShown(false);
        if (e == kLeftoverClearFrame)
            hud.SetEndCountdownShown(false);
        break;
    }
    case kGameTypeBasket: {
        const int64_t l = sequence.GetTimeLimit();
        const int64_t x = s.limitFrames;
        // Time is up only when the limit plus its added frames has passed and the end text has
        // been shown. With a limit of 7200 and nothing added, the count starts at frame 6900 and
        // the text test passes near frame 7244, so the text decides the moment.
        if (endShown && e >= l + x) {
            rule->SetTimeUp();
        } else if (e == l && !rule->IsBallInPlay()) {
            hud.ShowTimeUp();
            if (rule->IsTieBreak())
                hud.SoundBuzzer();
        } else if (l - e + x == kCountdownFrames && !hud.IsEndDisplayShown()) {
            // A match its target already ended shows its end display, not a countdown.
            startEndCountdown();
        }
        if (l > kMinuteFrames && l - e == kMinuteFrames)
            RequestMusic(1);
        if (e == kLeftoverClearFrame)
            hud.SetEndCountdownShown(false);
        // Sounds at full minutes of play, except at the limit, in extra time and where the music
        // changes. With a limit of 10800, frame 3600 sounds, frame 7200 changes the music and
        // frame 10800 does neither.
        if (e > 0 && e % kMinuteFrames == 0 && e != l && !sequence.IsInExtraTime() &&
            !(l > kMinuteFrames && l - e == kMinuteFrames))
            warnMinute();
        if (endShown && rule->IsMatchDecided())
            EndPlay(s);
        break;
    }
    case kGameTypeDidaz: {
        const int64_t l = sequence.GetTimeLimit();
        if (e >= l) {
            rule->SetTimeUp();
        } else if (rule->IsTargetReached() && !rule->IsTimeUp()) {
            rule->SetTimeUp();
            s.endCountdown = MainGameSequenceState::kCountdownGo;
            hud.StartEndDisplay();
        } else {
            if (l - e == kCountdownFrames)
                startEndCountdown();
            if (e == kLeftoverClearFrame)
                hud.SetEndCountdownShown(false);
            if (l > kMinuteFrames && l - e == kMinuteFrames)
                RequestMusic(1);
        }
        if (e > 0 && e % kMinuteFrames == 0 && e != l && l - e != kMinuteFrames)
            warnMinute();
        if (endShown && rule->IsTimeUp())
            EndPlay(s);
        // The comment is requested on each frame in this range, ends included. With a limit of
        // 7200 that is frames 3600 to 3660. With a limit under 3540 the range lies before frame 0
        // and no request is made.
        if (e >= l - kMinuteFrames && e <= l - (kMinuteFrames - kLastMinuteCueFrames))
            Cue(4300, -1);
        break;
    }
    case kGameTypeKivtan:
        // The sub-phase changes at once here, with no pending value and no fade; UpdateQuit then
        // handles the ending.
        if (rule->GetQuitWord() != 0)
            s.subPhase = kSubQuit;
        break;
    default:
        break;
    }
}

// Kivtan plays out its ending with a jingle before the result; the other types stop the live
// broadcast and fade to black as soon as frame 5 has passed. The one-time work is tied to frame 5
// exactly, so that frame must not be skipped.
void UpdateQuit(MainGameSequenceManager& sequence, MainGameSequenceState& s)
{
    const int64_t f = s.subPhaseFrames;
    const bool kivtan = GetGameType() == kGameTypeKivtan;
    const int32_t pauser = GetPausePad();
    if (f == 5) {
        sequence.SetPlayersControllable(0, 0);
        if (kivtan) {
            FadeMusic(kMainMusicSlot, 120);
            if (game_SoundManager* sound = Hub()->GetSoundManager())
                sound->FadeSubBgm(0, 120);
            // The pausing pad may lie outside the player slots, in which case no character is
            // asked to act.
            if (pauser >= 0 && pauser < GameState::kPlayerCount)
                sequence.RequestPlayerAction(pauser, 15);
        } else {
            FadeMusic(kMainMusicSlot, 180);
        }
    }
    if (!kivtan) {
        if (f > 5) {
            sequence.StopLive();
            s.fadeKind = kFadeEngineBlack;
            s.mainPhase = kMainFadeOutStart;
            s.pendingValid = 1;
            s.pendingSubPhase = kSubResultHandOver;
        }
        return;
    }
    // Checked on each call, even before frame 5, so a character that falls into one of these two
    // actions later is still moved out of it.
    if (const gameCharacter* c = CharacterOf(0)) {
        const uint32_t value = c->GetActionValue();
        if (value == 2 || value == 252)
            sequence.RequestPlayerAction(0, 15);
    }
    if (f <= 5)
        return;
    game_GameRuleBase* rule = s.rule;
    const int32_t r = rule != nullptr ? rule->GetRemainingTime() : 0;
    const gameCharacter* player0 = CharacterOf(0);
    const int32_t stamina = player0 != nullptr ? player0->GetStamina() : 0;
    const bool goal = rule != nullptr && rule->IsGoalReached();
    // With time left, lost stamina is tested before the goal and so wins when both hold: the
    // jingle comes at frame 6 and the wait ends after 130. A goal with stamina left uses the other
    // jingle and waits until 360. Anything else, including no time left or no rule, keeps the
    // jingle at frame 60.
    int32_t a = 60, end = 130;
    const char* jingle = "bgm040";
    if (r > 0 && stamina <= 0) {
        a = 6;
    } else if (r > 0 && goal) {
        a = 6;
        end = 360;
        jingle = "bgm051";
    }
    if (f == a)
        Hub()->PlaySeByName(jingle, 0);
    if (f > end) {
        // No fade is drawn on this route, so the fade out is ended by hand before the result is
        // made pending.
        s.fadeKind = kFadeNone;
        sequence.EndFadeOut();
        s.pendingValid = 1;
        s.pendingSubPhase = kSubResultHandOver;
    }
}

// Closes play and opens the result by one of two routes. A retired match names the pausing player
// and stops there; a finished one gathers the winners, cues their comment, reports an online
// result and plays the jingle.
void SetupResult(MainGameSequenceManager& sequence, MainGameSequenceState& s)
{
    const int32_t type = GetGameType();
    // Returns before touching any state, so the run's set-up is left undone while this fade is the
    // current one.
    if (type == kGameTypeRun && s.fadeKind == kFadeOwnBlack)
        return;
    game_GameRuleBase* rule = s.rule;
    s.focusFrames = 0;
    s.focusPlayer = -1;
    sequence.SetPlayersControllable(0, 0);
    if (s.drawMode == 2)
        s.drawMode = 0;
    if (GetRetireRequest() != 0) {
        if (rule != nullptr && type != kGameTypeKivtan)
            rule->SetResultActive(1);
        if (type == kGameTypeBasket && rule != nullptr) {
            rule->ResultStep();
            ClearCourtGimmicks();
        }
        const int32_t pauser = GetPausePad();
        Cue(301, pauser);
        // The range test protects the narrowing to an unsigned byte: a pad of -1 would otherwise
        // be stored as 255.
        if (pauser >= 0 && pauser < GameState::kPlayerCount)
            s.playerOrder[0] = static_cast<uint8_t>(pauser);
        return;
    }
    if (rule != nullptr && type != kGameTypeKivtan)
        rule->SetResultActive(1);
    if (rule != nullptr) {
        if (type == kGameTypeRun)
            rule->SetRecapActive(0);
        else if (type == kGameTypeBasket || type == kGameTypeKivtan)
            rule->ResultStep();
        if (type == kGameTypeBasket)
            ClearCourtGimmicks();
    }
    // All players ranked first are packed at the front of the order, ties included; entries after
    // them keep their old values. If slots 1 and 3 tie, the order begins 1, 3 and the winner
    // variable holds 1.
    int32_t winners = 0, winner = -1;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = CharacterOf(i);
        if (c == nullptr || c->GetRank() != 0)
            continue;
        s.playerOrder[winners++] = static_cast<uint8_t>(i);
        if (winner < 0)
            winner = i;
    }
    int32_t base = -1;
    switch (type) {
    case kGameTypeRun:
        base = 1900;
        break;
    case kGameTypeRedorore:
        base = 3900;
        break;
    case kGameTypeBasket:
        base = 2900;
        break;
    case kGameTypeDidaz:
        base = 4900;
        break;
    default:
        break;
    }
    if (base >= 0) {
        // One winner is named; a tie is not. In basketball two winners give 2910 and three give
        // 2920. The last case, 2930, covers all four and also nobody ranked first.
        if (winners == 1)
            Cue(base, winner);
        else if (winners == 2 || winners == 3)
            Cue(base + 10 * (winners - 1), -1);
        else
            Cue(base + 30, -1);
    }
    if (BattleInputRecord::IsOnlineBattle()) {
        const int32_t status = GetGameState()->match.onlineResult;
        // The low four bits choose the report, 0 sending 1 and 1 sending 0; other values send
        // nothing. When the next four bits are 1, the report goes out only in event 3: 0x11 sends
        // 0 there and nothing in other events.
        const int32_t low = status & 0xf, high = (status >> 4) & 0xf;
        if (!(high == 1 && GetGameState()->currentEvent != 3)) {
            if (low == 0)
                GAME_CNetworkCtrl::GetInstance().ReportResult(12, 1);
            else if (low == 1)
                GAME_CNetworkCtrl::GetInstance().ReportResult(12, 0);
        }
    }
    if (type != kGameTypeKivtan)
        PlaySe(kSoundResultJingle, 1);
}

// Queues an extra ball as the special period reaches its mark and plays the queue one ball at a
// time. It counts its own steps by calls, so it has to be called on each frame for the timing to
// hold.
void UpdateExtraBalls(MainGameSequenceManager& sequence, MainGameSequenceState& s)
{
    game_GameRuleBase* rule = s.rule;
    if (GetGameType() != kGameTypeRedorore || rule == nullptr)
        return;
    const int32_t t = rule->GetSpecialPeriodFrames();
    // The mark is taken only while the play clock runs, during play and without a camera focus.
    // Otherwise a counter standing still at 180 would add a ball on each call.
    if (rule->IsSpecialPeriod() && t == kExtraBallsFrom && s.playClockStopped == 0 && s.subPhase == kSubPlay &&
        !sequence.IsFocusActive())
        ++s.extraBallQueue;
    // Drops the balls still waiting, but one already under way is not cancelled by this.
    if (!rule->IsPlaying())
        s.extraBallQueue = 0;
    // Below the mark the ball under way also pauses, since its step counter is not advanced.
    if (t < kExtraBallsFrom)
        return;
    if (s.extraBallActive != 0) {
        if (s.extraBallStep == kExtraBallNext)
            rule->NextBall();
        else if (s.extraBallStep == kExtraBallThrow)
            rule->ThrowExtraBall();
        else if (s.extraBallStep == kExtraBallEnd)
            s.extraBallActive = 0;
        // Counted up after the tests, so the step is 0 on the call after the start and the next
        // ball comes ten calls later. A waiting ball starts no sooner than the call after step
        // 180.
        ++s.extraBallStep;
    } else if (s.extraBallQueue > 0) {
        --s.extraBallQueue;
        s.extraBallActive = 1;
        s.extraBallStep = 0;
    }
}

}  // namespace staging
