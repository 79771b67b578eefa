// The match sequence's small operations: each reads or writes a field or two of the state
// record, or forwards to the rule of the right game type with a fixed answer for the
// others. The names other callers use for the same services are mapped in docs/match.md.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/MainGameStaging.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/RuleTutorialPanel.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBase.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBasket.h"
#include "TZSrc/Scene/MainGame/game_GameRuleKivtan.h"
#include "TZSrc/Scene/MainGame/game_GameRuleRedorore.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/game_BackObject.h"

namespace {

// The draw mode the goal camera sets (SetGoalCameraState, SetDrawModeDim): the match trails
// its picture while the finish is shown.
constexpr uint8_t kDrawModeGoal = 2;
// Bits 12 to 25 are set. IsAdvancePressed passes the whole mask to one IsHold call per player, and
// a nonzero reply is enough to count as an advance.
constexpr int32_t kOnlineAdvanceMask = 0x3fff000;
// The skip buttons: 11..14.
constexpr int32_t kSkipButtons[4] = {11, 12, 13, 14};

// This is the bounds check for the per-player arrays in the state record. kPlayerCount itself is
// already out of range, and negative indices are refused too.
bool ValidPlayer(int32_t player) { return player >= 0 && player < GameState::kPlayerCount; }

// Only line-up events 2 and 8 carry object events. TakeObjectEvent and GetObjectEvent both depend
// on this answer, and through the latter so does GetMirrorObject.
bool IsEventStage()
{
    const int32_t w = GetGameState()->match.lineUpEvent;
    return w == 2 || w == 8;
}

}  // namespace

// ---- Operations called by other parts ------------------------------------------------------------

void MainGameSequenceManager::RequestFadeOutBlack()
{
    // Nothing is drawn here: the call records which fade is wanted and moves the main phase. The
    // phase is written without looking at the current one, so a request replaces whatever main
    // phase was running.
    state->fadeKind = kFadeOwnBlack;
    state->mainPhase = kMainFadeOutStart;
}

// Differs from the black request only in the kind it stores. Both write the same two fields, so
// when both are called before the phase is handled, the later one wins.
void MainGameSequenceManager::RequestFadeOutWhite()
{
    state->fadeKind = kFadeOwnWhite;
    state->mainPhase = kMainFadeOutStart;
}

// The field is 16 bits wide, so the frame count must fit in a signed 16-bit value to survive the
// cast.
void MainGameSequenceManager::SetFadeDuration(int32_t frames) { state->fadeDuration = static_cast<int16_t>(frames); }

void MainGameSequenceManager::StartCountdown(int32_t value, int32_t force)
{
    // An unforced request is ignored while a countdown is still above zero, so repeated calls do
    // not restart it. With 120 left, StartCountdown(200, 0) leaves 120, while StartCountdown(200,
    // 1) replaces it with 200. At zero or below, either call starts it.
    if (force == 0 && state->countdown > 0)
        return;
    MainGameHud::GetInstance().ShowCountdown(force != 0);
    state->countdown = static_cast<int16_t>(value);
}

// There is one event slot, not a queue: a second post before TakeObjectEvent runs replaces the
// argument and the object of the first. The object is kept as a bare pointer, so it has to outlive
// its use through GetObjectEvent.
void MainGameSequenceManager::PostObjectEvent(int32_t argument, game_BackObject* object)
{
    // The serial cycles 0, 1, 2, 0, so two posts in a row carry different serials even when the
    // argument and object are the same.
    state->eventSerial = static_cast<uint8_t>((state->eventSerial + 1) % 3);
    state->eventArgument = argument;
    state->eventObject = object;
    state->objectEventPending = 1;
}

void MainGameSequenceManager::CountVisibleMarker() { ++state->visibleMarkerCount; }

// Reads and resets in one step. However many markers were counted since the last call, the caller
// gets a single true, and the next call gives false until CountVisibleMarker runs again.
bool MainGameSequenceManager::TakeVisibleMarkers()
{
    if (state == nullptr || state->visibleMarkerCount == 0)
        return false;
    state->visibleMarkerCount = 0;
    return true;
}

bool MainGameSequenceManager::TakeObjectEvent()
{
    if (state == nullptr)
        return false;
    const bool pending = state->objectEventPending != 0;
    // The flag is cleared before the phase and stage are tested. An event posted at a time when it
    // may not be delivered is therefore dropped by this call, not held back for later. The object
    // pointer stays in the record, where GetObjectEvent can still find it.
    state->objectEventPending = 0;
    return pending && (state->subPhase == kSubPlay || state->subPhase == kSubQuit) && IsEventStage() &&
           state->eventObject != nullptr;
}

// Applies one enable value to every character present, with an optional exception for the player
// who paused. Without a character manager it does nothing.
void MainGameSequenceManager::SetPlayersControllable(int32_t enable, int32_t exceptPauser)
{
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    if (characters == nullptr)
        return;
    // Partner characters are switched only in this game type. The answer is taken once because it
    // holds for the whole loop.
    const bool didaz = GetGameType() == kGameTypeDidaz;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr)
            continue;
        // The conditional covers the whole && chain, so the exception matters only when enabling.
        // With enable 1, exceptPauser 1 and pause pad 2, player 2 gets 0 and the others get 1.
        // With enable 0, everyone gets 0.
        const int32_t on = enable != 0 && exceptPauser != 0 && i == GetPausePad() ? 0 : enable;
        c->SetEnabled(on);
        if (didaz) {
            if (gameCharacter* partner = characters->GetPartnerCharacter(i))
                partner->SetEnabled(on);
        }
    }
}

// Asks whether somebody wants to move on, by two different routes. An offline match polls the skip
// buttons on the pad of each player who has a character; an online battle reads the key manager's
// per-player input instead. The announce argument matters only online, since the offline route
// plays the confirm sound on each hit.
bool MainGameSequenceManager::IsAdvancePressed(int32_t announce) const
{
    GameState* game = GetGameState();
    if (!BattleInputRecord::IsOnlineBattle()) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            // An empty slot is passed over, so a pad assigned to a player without a character
            // cannot advance the sequence.
            if (CharacterOf(i) == nullptr)
                continue;
            const int32_t pad = game->GetPlayerPad(i);
            // One new press of one of the four buttons is enough, and the first hit ends the
            // search, so the sound plays once even if several players press together.
            for (const int32_t button : kSkipButtons) {
                if (IsKeyTrigger(pad, button, "")) {
                    staging::PlayConfirm();
                    return true;
                }
            }
        }
        return false;
    }
    const MainGameKeyManager* keys = game_MainGameCommon::GetInstance()->GetKeyManager();
    if (keys == nullptr)
        return false;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (keys->IsHold(i, kOnlineAdvanceMask) != 0) {
            // Any player's input advances the online match, but the sound is kept for the local
            // main player unless the caller asks for it to be announced. The result is true in
            // both cases.
            if (announce != 0 || i == game->GetMainPlayer())
                staging::PlayConfirm();
            return true;
        }
    }
    return false;
}

// Unlike IsAdvancePressed, this reads only the main player's pad, uses IsKeyPress instead of
// IsKeyTrigger, and plays no sound. An online battle gets false, so holding a button there skips
// nothing through this query.
bool MainGameSequenceManager::IsSkipHeld() const
{
    if (BattleInputRecord::IsOnlineBattle())
        return false;
    const int32_t pad = GetGameState()->GetMainPlayerPad();
    for (const int32_t button : kSkipButtons) {
        if (IsKeyPress(pad, button, ""))
            return true;
    }
    return false;
}

// ---- Phase and state -----------------------------------------------------------------------------

bool MainGameSequenceManager::CheckPhase(SequenceSubPhase subPhase, int32_t frame) const
{
    // A negative frame means any frame of the sub-phase. CheckPhase(kSubPlay, 0) is true only
    // while the sub-phase counter is 0, whereas CheckPhase(kSubPlay, -1) is true throughout play.
    return state != nullptr && state->subPhase == subPhase && (frame < 0 || state->subPhaseFrames == frame);
}
// Without a state record the answer is -1. The getters below that do not test the pointer need the
// record to exist, so callers that may run outside a match should use the ones that do.
int32_t MainGameSequenceManager::GetSubPhase() const { return state != nullptr ? state->subPhase : -1; }
int32_t MainGameSequenceManager::GetMainPhase() const { return state != nullptr ? state->mainPhase : -1; }
int64_t MainGameSequenceManager::GetSubPhaseFrames() const { return state->subPhaseFrames; }
bool MainGameSequenceManager::IsMainPhase(SequenceMainPhase phase) const { return state->mainPhase == phase; }
bool MainGameSequenceManager::IsPendingSubPhase(SequenceSubPhase sub) const { return state->pendingSubPhase == sub; }
// Counts the countdown as play even before it has started, and does not look at the main phase.
// IsMatchRunning and IsInPlay are the stricter tests.
bool MainGameSequenceManager::IsPlayPhase() const { return state->subPhase == kSubCountdown || state->subPhase == kSubPlay; }
bool MainGameSequenceManager::IsInPlay() const
{
    return state != nullptr && state->mainPhase == kMainRunning && state->subPhase == kSubPlay;
}
// Two marker values in the countdown field mean that no count is running. Anything else is treated
// as a real count.
bool MainGameSequenceManager::IsCountdownStarted() const
{
    return state->countdown != MainGameSequenceState::kCountdownSkipped &&
           state->countdown != MainGameSequenceState::kCountdownIntro;
}
// The match counts as running from the moment the countdown has a real value, not only from the
// start of play. The main phase must be kMainRunning as well, so a requested fade-out ends it at
// once.
bool MainGameSequenceManager::IsMatchRunning() const
{
    return state->mainPhase == kMainRunning &&
           (state->subPhase == kSubPlay || (state->subPhase == kSubCountdown && IsCountdownStarted()));
}
bool MainGameSequenceManager::IsCountdownGo() const { return state->subPhase == kSubCountdown && state->countdown <= 8; }
// Together with IsCountdownGoWindow this splits the tail of the countdown without a gap or
// overlap: 38 down to 19 belongs here, 18 and below to the other.
bool MainGameSequenceManager::IsCountdownSetWindow() const
{
    return state->subPhase == kSubCountdown && state->countdown > 18 && state->countdown <= 38;
}
bool MainGameSequenceManager::IsCountdownGoWindow() const
{
    return state->subPhase == kSubCountdown && state->countdown <= 18;
}
int64_t MainGameSequenceManager::GetPhaseFrameCounter() const { return state->subPhaseFrames; }
// The field holds whole numbers, so below 19 is the same range as IsCountdownGoWindow. Change the
// limit in both places, or callers of the two names will disagree.
bool MainGameSequenceManager::IsCountdownBelow19() const
{
    return state->subPhase == kSubCountdown && state->countdown < 19;
}
// The same range as IsCountdownSetWindow, written with inclusive bounds.
bool MainGameSequenceManager::IsCountdown19To38() const
{
    return state->subPhase == kSubCountdown && state->countdown >= 19 && state->countdown <= 38;
}
// Turns the remaining count into the number to show, one step per 60 counts with an offset of 8.
// Counts 187 to 128 give 3, 127 to 68 give 2, and 67 to 8 give 1. Below 8 the integer division
// rounds towards zero, so a count of 0 still gives 1.
int32_t MainGameSequenceManager::GetCountdownNumber() const { return (state->countdown - 8) / 60 + 1; }
// The same steps as GetCountdownNumber, applied to the separate count for the end of the match.
int32_t MainGameSequenceManager::GetEndCountdownNumber() const { return (state->endCountdown - 8) / 60 + 1; }
int64_t MainGameSequenceManager::GetPlayFrames() const { return state->playFrames; }
bool MainGameSequenceManager::IsPlayClockStopped() const { return state->playClockStopped != 0; }
void MainGameSequenceManager::StopPlayClock() { state->playClockStopped = 1; }
void MainGameSequenceManager::StartPlayClock() { state->playClockStopped = 0; }
int64_t MainGameSequenceManager::GetLimitFrames() const { return state->limitFrames; }
void MainGameSequenceManager::SetLimitFrames(int32_t low, int32_t high)
{
    // The two halves are joined as unsigned values. Without the uint32_t cast, a low half with its
    // top bit set would be sign-extended and overwrite the high half: low -1 with high 0 must give
    // 4294967295, not -1.
    state->limitFrames = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) |
                                              static_cast<uint32_t>(low));
}
void MainGameSequenceManager::SetBannerFrames(int32_t frames)
{
    // The value is clamped before it is narrowed to 16 bits, so it cannot wrap to a negative
    // number: 40000 is stored as 32767 and -5 as 0.
    if (state != nullptr)
        state->bannerFrames = static_cast<int16_t>(std::clamp(frames, 0, 0x7FFF));
}
int32_t MainGameSequenceManager::GetBannerFrames() const { return state != nullptr ? state->bannerFrames : 0; }
bool MainGameSequenceManager::HasLimitFrames() const { return state->limitFrames != 0; }
// Needs a limit to be set, so an unlimited match never reaches extra time. The comparison is
// strict: with a time limit of 3600, frame 3600 is still normal time and 3601 is extra time.
bool MainGameSequenceManager::IsInExtraTime() const
{
    return state->limitFrames > 0 && state->playFrames > GetTimeLimit();
}
// Only three game types take their limit from the rule. The others, and a match with no rule yet,
// get 1, which IsInExtraTime then compares with the play frames.
int32_t MainGameSequenceManager::GetTimeLimit() const
{
    const int32_t type = GetGameType();
    if (state->rule != nullptr && (type == kGameTypeRedorore || type == kGameTypeBasket || type == kGameTypeDidaz))
        return state->rule->GetTimeLimit();
    return 1;
}
int32_t MainGameSequenceManager::GetTableState() const
{
    // The eaters serve at the table from the countdown's start of the race to its end: the
    // rule switches the eating race's manager on and off.
    const game_DidazInherentManager* eating = game_MainGameCommon::GetInstance()->GetDidazManager();
    // The type is checked as well as the manager's flag, so the manager's state has no effect in
    // the other game types. The answer is either 2 or 0.
    return GetGameType() == kGameTypeDidaz && eating != nullptr && eating->active != 0 ? 2 : 0;
}

bool MainGameSequenceManager::IsFocusActive() const { return state != nullptr && state->focusFrames > 0; }
// A new focus replaces the running one instead of adding to it: with 50 frames left, a request for
// 20 leaves 20 and changes the player. The elapsed count restarts so that it belongs to the new
// focus.
void MainGameSequenceManager::StartFocus(int32_t frames, int32_t player)
{
    state->focusFrames = frames;
    state->focusPlayer = player;
    state->framesSinceFocus = 0;
}
bool MainGameSequenceManager::IsFrozen() const { return state != nullptr && state->frozen != 0; }
void MainGameSequenceManager::Freeze() { state->frozen = 1; }
void MainGameSequenceManager::Unfreeze() { state->frozen = 0; }
bool MainGameSequenceManager::IsHoldSet() const { return state != nullptr && state->held != 0; }
void MainGameSequenceManager::SetHold(bool on) { state->held = on ? 1 : 0; }
int32_t MainGameSequenceManager::GetDrawMode() const { return state != nullptr ? state->drawMode : 0; }
void MainGameSequenceManager::SetDrawMode(int32_t mode) { state->drawMode = static_cast<uint8_t>(mode); }
// Only exactly 1 switches the mode on; any other value, including 2, switches it off. Off means
// mode 0 whatever was set before, so it also ends a mode set by SetDrawModeFollow.
void MainGameSequenceManager::SetDrawModeDim(int32_t on) { state->drawMode = on == 1 ? 2 : 0; }
void MainGameSequenceManager::SetDrawModeFollow(int32_t on) { state->drawMode = on == 1 ? 3 : 0; }
int32_t MainGameSequenceManager::GetPresentedPlayer() const { return state->presentedPlayer; }
void MainGameSequenceManager::SetPresentedPlayer(int32_t value) { state->presentedPlayer = static_cast<uint8_t>(value); }
// The index is checked because it goes straight into the array; a bad one gives -1.
int32_t MainGameSequenceManager::GetPlayerOrder(int32_t i) const { return ValidPlayer(i) ? state->playerOrder[i] : -1; }
float MainGameSequenceManager::GetTimeScale() const { return state->timeScale; }
void MainGameSequenceManager::SetTimeScale(float value) { state->timeScale = value; }
int32_t MainGameSequenceManager::GetMenuPlayer() const { return GetPausePad(); }
int32_t MainGameSequenceManager::GetMenuState() const { return GetRetireRequest(); }
bool MainGameSequenceManager::IsPaused() const { return IsGamePaused() != 0; }
// A wider test than IsPaused: the survival run can also stop the world through its rule's halt
// word while nobody has paused.
bool MainGameSequenceManager::IsHalted() const
{
    if (IsPaused())
        return true;
    return GetGameType() == kGameTypeKivtan && state != nullptr && state->rule != nullptr &&
           state->rule->GetHaltWord() != 0;
}
// Looks without taking: the pending flag is neither read nor cleared, so the same object is
// returned on every call while play or quitting lasts on an event stage. In other sub-phases the
// stored pointer is hidden, not erased.
game_BackObject* MainGameSequenceManager::GetObjectEvent() const
{
    if ((state->subPhase == kSubPlay || state->subPhase == kSubQuit) && IsEventStage())
        return state->eventObject;
    return nullptr;
}
namespace {

// The mirror the sprite draws ask: the back object's own hit test and mirror position.
class BackObjectMirror final : public StageMirror {
public:
    // Both overrides use this pointer without testing it. GetMirrorObject keeps that valid by
    // handing out the view only when the pointer is set.
    const game_BackObject* object = nullptr;
    bool Contacts(const float point[3], const float box[3]) const override { return object->HitTest(point, box); }
    void GetMirroredPosition(const float point[3], float out[3]) const override
    {
        object->GetMirrorPosition(point, out);
    }
};

}  // namespace

const StageMirror* MainGameSequenceManager::GetMirrorObject() const
{
    // One match runs at a time on the main thread: one view onto its mirror suffices.
    static BackObjectMirror mirror;
    // The shared view is pointed at the current event object on each call, and may be set to null
    // by a later one. Callers should ask again whenever they need the mirror instead of keeping
    // the returned pointer.
    mirror.object = GetObjectEvent();
    return mirror.object != nullptr ? &mirror : nullptr;
}

// Outside the story the answer is -1. In the story it is the lowest slot that holds a character,
// or 0 when no character exists yet, so a story caller always gets a valid index.
int32_t MainGameSequenceManager::GetStoryLeadPlayer() const
{
    if (GetGameState()->match.storyFlag == 0)
        return -1;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (CharacterOf(i) != nullptr)
            return i;
    }
    return 0;
}
bool MainGameSequenceManager::IsAfterPlayInLaterSection() const
{
    const int32_t type = GetGameType();
    // The first test relies on the order of the sub-phase enumeration: a phase that follows play
    // must be declared after kSubPlay. The section index must be at least 5.
    return state->subPhase > kSubPlay && (type == kGameTypeRun || type == kGameTypeBasket || type == kGameTypeKivtan) &&
           GetSectionIndex() >= 5;
}
void MainGameSequenceManager::AddExtraBallEvent()
{
    // A request outside play or during a focus is dropped, not delayed. Accepted requests add up
    // in the queue count.
    if (state->subPhase == kSubPlay && state->focusFrames <= 0)
        ++state->extraBallQueue;
}
// Players are always enabled here, and the paused value becomes the exception for the pauser. With
// pause pad 0, a call with 1 disables player 0 alone, and a call with 0 enables everyone again.
void MainGameSequenceManager::OnPauseChanged(int32_t paused) { SetPlayersControllable(1, paused); }
int32_t MainGameSequenceManager::GetMatchFinished() const { return state != nullptr ? state->finished : 0; }
// Returns the remaining focus frames, the same field as GetRunningCounter. GetRequestWord gives
// the frames since that focus began and GetRequestValue its player, so the three describe one
// focus.
int32_t MainGameSequenceManager::GetRequestCount() const { return state != nullptr ? state->focusFrames : 0; }
int32_t MainGameSequenceManager::GetRequestWord() const { return state != nullptr ? state->framesSinceFocus : 0; }
int32_t MainGameSequenceManager::GetRequestValue() const { return state != nullptr ? state->focusPlayer : -1; }
int32_t MainGameSequenceManager::GetRunningCounter() const { return state != nullptr ? state->focusFrames : 0; }
int32_t MainGameSequenceManager::GetSequenceCounter() const
{
    // The 64-bit counter is cut to 32 bits for callers that expect an int.
    return state != nullptr ? static_cast<int32_t>(state->subPhaseFrames) : 0;
}
void MainGameSequenceManager::SetGoalCameraState(int32_t flag) { SetDrawModeDim(flag); }
void MainGameSequenceManager::SetGoalFactor(float factor) { SetTimeScale(factor); }
int32_t MainGameSequenceManager::GetDesignatedPlayer() const
{
    return state != nullptr ? static_cast<int32_t>(state->introducedPlayer) : 0;
}
// Tests the draw mode itself, so it is also true after SetDrawModeDim(1) or SetDrawMode(2), not
// only after SetGoalCameraState.
bool MainGameSequenceManager::IsShowingGoal() const { return state != nullptr && state->drawMode == kDrawModeGoal; }
// The pointer is tested here because GetResultStage reads the state record directly.
int32_t MainGameSequenceManager::GetResultState() const { return state != nullptr ? GetResultStage() : -1; }

// ---- The rule's how-to-play panel ----------------------------------------------------------------

void MainGameSequenceManager::ShowRuleTutorial(int32_t pad)
{
    // Rules without a panel, and a match without a rule, make this call do nothing.
    RuleTutorialPanel* panel = state->rule != nullptr ? state->rule->GetTutorialPanel() : nullptr;
    if (panel == nullptr)
        return;
    // The panel is opened first, so the active flag and the pad written afterwards stand whatever
    // Open does to those fields.
    panel->Open();
    panel->active = 1;
    panel->pad = pad;
}

int32_t MainGameSequenceManager::IsRuleTutorialActive() const
{
    const int32_t type = GetGameType();
    // The survival run reports no active panel even if its rule has one.
    if (state == nullptr || state->rule == nullptr || type == kGameTypeKivtan)
        return 0;
    const RuleTutorialPanel* panel = state->rule->GetTutorialPanel();
    return panel != nullptr ? panel->active : 0;
}

// The panel is updated whenever it exists, without looking at its active flag.
void MainGameSequenceManager::UpdateRuleTutorial()
{
    if (RuleTutorialPanel* panel = state->rule != nullptr ? state->rule->GetTutorialPanel() : nullptr)
        panel->Update();
}

// ---- Per-player requests -------------------------------------------------------------------------

void MainGameSequenceManager::RequestPlayerAction(int32_t player, int32_t action)
{
    if (!ValidPlayer(player))
        return;
    // Each player has one slot for an action. The value and its flag are separate, so action 0 is
    // still a real request, and a second request before the first is taken replaces it.
    state->requestedAction[player] = static_cast<int16_t>(action);
    state->actionRequested[player] = 1;
}
void MainGameSequenceManager::RequestPartnerAction(int32_t player, int32_t action)
{
    if (!ValidPlayer(player))
        return;
    state->partnerRequestedAction[player] = static_cast<int16_t>(action);
    state->partnerActionRequested[player] = 1;
}
void MainGameSequenceManager::SetPlayerPose(int32_t player, const float pose[3])
{
    if (!ValidPlayer(player))
        return;
    // The pose comes as three floats, read back by TakePlayerPose as x, z and heading. It has its
    // own flag, so a pose and an action can be pending for one player at the same time.
    state->targetPose[player] = SequencePose{pose[0], pose[1], pose[2]};
    state->targetValid[player] = 1;
}
void MainGameSequenceManager::SetPartnerPose(int32_t player, const float pose[3])
{
    if (!ValidPlayer(player))
        return;
    state->partnerTargetPose[player] = SequencePose{pose[0], pose[1], pose[2]};
    state->partnerTargetValid[player] = 1;
}
// Looks at the flag without clearing it, so it can be asked repeatedly; only the matching Take
// call ends the request.
bool MainGameSequenceManager::IsPlayerActionPending(int32_t player) const
{
    return ValidPlayer(player) && state->actionRequested[player] != 0;
}
bool MainGameSequenceManager::IsPartnerActionPending(int32_t player) const
{
    return ValidPlayer(player) && state->partnerActionRequested[player] != 0;
}
bool MainGameSequenceManager::IsPlayerPosePending(int32_t player) const
{
    return ValidPlayer(player) && state->targetValid[player] != 0;
}
bool MainGameSequenceManager::IsPartnerPosePending(int32_t player) const
{
    return ValidPlayer(player) && state->partnerTargetValid[player] != 0;
}
int32_t MainGameSequenceManager::TakePlayerAction(int32_t player)
{
    if (!ValidPlayer(player))
        return 0;
    // Only the flag is cleared; the value stays in the record. Ask IsPlayerActionPending first,
    // because this method returns the stored value whether or not a request was waiting, and 0 for
    // a bad index.
    state->actionRequested[player] = 0;
    return state->requestedAction[player];
}
int32_t MainGameSequenceManager::TakePartnerAction(int32_t player)
{
    if (!ValidPlayer(player))
        return 0;
    state->partnerActionRequested[player] = 0;
    return state->partnerRequestedAction[player];
}
void MainGameSequenceManager::TakePlayerPose(float out[3], int32_t player)
{
    // For a bad index the output array is left untouched, so the caller must not read it without
    // having checked the player.
    if (!ValidPlayer(player))
        return;
    state->targetValid[player] = 0;
    out[0] = state->targetPose[player].x;
    out[1] = state->targetPose[player].z;
    out[2] = state->targetPose[player].heading;
}
void MainGameSequenceManager::TakePartnerPose(float out[3], int32_t player)
{
    if (!ValidPlayer(player))
        return;
    state->partnerTargetValid[player] = 0;
    out[0] = state->partnerTargetPose[player].x;
    out[1] = state->partnerTargetPose[player].z;
    out[2] = state->partnerTargetPose[player].heading;
}

// The characters' names for the same requests: the place comes as (x, 0, z) and a heading.
bool MainGameSequenceManager::TakeActionRequest(int32_t player, int32_t* action)
{
    // The state pointer is tested before the pending query, which reads it directly. On false the
    // caller's action is left unchanged.
    if (state == nullptr || !IsPlayerActionPending(player))
        return false;
    *action = TakePlayerAction(player);
    return true;
}
bool MainGameSequenceManager::TakePlaceRequest(int32_t player, float position[3], float* heading)
{
    if (state == nullptr || !IsPlayerPosePending(player))
        return false;
    float pose[3];
    TakePlayerPose(pose, player);
    // The flat pose is spread into a 3D position with height zero. A stored pose of x 3, z 7 and
    // heading 1.5 becomes position (3, 0, 7) and heading 1.5.
    position[0] = pose[0];
    position[1] = 0.0f;
    position[2] = pose[1];
    *heading = pose[2];
    return true;
}
bool MainGameSequenceManager::TakePartnerActionRequest(int32_t player, int32_t* action)
{
    if (state == nullptr || !IsPartnerActionPending(player))
        return false;
    *action = TakePartnerAction(player);
    return true;
}
bool MainGameSequenceManager::TakePartnerPlaceRequest(int32_t player, float position[3], float* heading)
{
    // The partner's place has its own slot and flag, so taking it leaves the player's own request
    // pending.
    if (state == nullptr || !IsPartnerPosePending(player))
        return false;
    float pose[3];
    TakePartnerPose(pose, player);
    position[0] = pose[0];
    position[1] = 0.0f;
    position[2] = pose[1];
    *heading = pose[2];
    return true;
}

// ---- Rule forwards -------------------------------------------------------------------------------

game_GameRuleBase* MainGameSequenceManager::GetRuleOf(int32_t type) const
{
    // The gate for most of the forwards below: the rule is returned only when the state record and
    // rule exist and the game type matches. Each caller turns null into its own fixed answer, so
    // it can be called in any game type.
    return state != nullptr && state->rule != nullptr && GetGameType() == type ? state->rule : nullptr;
}

// ---- The ball games' forwards ----

namespace {

// A dynamic_cast of null gives null, so a missing rule, another game type and a rule of another
// class all end in the same null check at the caller.
game_GameRuleBasket* BasketRuleOf(game_GameRuleBase* rule) { return dynamic_cast<game_GameRuleBasket*>(rule); }

}  // namespace

void MainGameSequenceManager::ApplyDebugParam(const char* text, size_t size)
{
    // No game type is checked, so whichever rule is current receives the parameters.
    if (state == nullptr || state->rule == nullptr || text == nullptr)
        return;
    // The stage loader hands a JSON object it has read itself; a wrongly typed value is the
    // JSON library's type error, which reaches the loaders' boundary.
    const nlohmann::json object = nlohmann::json::parse(text, text + size);
    // The parsed object lives only until this method returns, so the rule must copy what it wants
    // to keep.
    state->rule->ApplyDebugParam(&object);
}
int32_t MainGameSequenceManager::GetBasketTargetScore() const
{
    const game_GameRuleBasket* rule = BasketRuleOf(GetRuleOf(kGameTypeBasket));
    return rule != nullptr ? rule->targetScore : 0;
}
gameItem* MainGameSequenceManager::GetBasketBall()
{
    game_GameRuleBase* rule = GetRuleOf(kGameTypeBasket);
    return rule != nullptr ? rule->GetBall() : nullptr;
}
game_StageObject* MainGameSequenceManager::GetTopBasketGoal()
{
    game_GameRuleBase* rule = GetRuleOf(kGameTypeBasket);
    return rule != nullptr ? rule->GetTopGoal() : nullptr;
}
bool MainGameSequenceManager::GetBasketFlag() const
{
    const game_GameRuleBasket* rule = BasketRuleOf(GetRuleOf(kGameTypeBasket));
    return rule != nullptr && rule->side != 0;
}
void MainGameSequenceManager::OnBasketGoal()
{
    if (game_GameRuleBase* rule = GetRuleOf(kGameTypeBasket)) {
        // A goal in the extra time came after the buzzer.
        state->buzzerBeater = IsInExtraTime() ? 1 : 0;
        // The buzzer flag is written before the rule handles the goal, so the rule can already
        // read the value for this goal. It is rewritten on each goal, so an earlier late goal does
        // not carry over.
        rule->OnGoal();
    }
}
void MainGameSequenceManager::AddBasketCounter()
{
    // The counter is 8 bits wide and goes from 255 back to 0.
    if (game_GameRuleBasket* rule = BasketRuleOf(GetRuleOf(kGameTypeBasket)))
        rule->counter = static_cast<uint8_t>(rule->counter + 1);
}
int32_t MainGameSequenceManager::GetBasketCounter() const
{
    const game_GameRuleBasket* rule = BasketRuleOf(GetRuleOf(kGameTypeBasket));
    return rule != nullptr ? rule->counter : 0;
}
void MainGameSequenceManager::ClearBasketCounter()
{
    if (game_GameRuleBasket* rule = BasketRuleOf(GetRuleOf(kGameTypeBasket)))
        rule->counter = 0;
}
void MainGameSequenceManager::StopBasketGoals()
{
    if (game_GameRuleBasket* rule = BasketRuleOf(GetRuleOf(kGameTypeBasket)))
        rule->StopGoals();
}
void MainGameSequenceManager::StartBasketGoals()
{
    if (game_GameRuleBasket* rule = BasketRuleOf(GetRuleOf(kGameTypeBasket)))
        rule->StartGoals();
}
void MainGameSequenceManager::SetBasketGoalEntry(int32_t value)
{
    if (game_GameRuleBase* rule = GetRuleOf(kGameTypeBasket))
        rule->SetGoalEntry(value);
}
int32_t MainGameSequenceManager::GetBasketGoalEntry(int32_t index) const
{
    const game_GameRuleBase* rule = GetRuleOf(kGameTypeBasket);
    // The answer without a basket rule is -1, not 0.
    return rule != nullptr ? rule->GetGoalEntry(index) : -1;
}
// Unlike its neighbours, this does not go through GetRuleOf: it marks the current rule of any game
// type.
void MainGameSequenceManager::MarkBasketRule()
{
    if (state != nullptr && state->rule != nullptr)
        state->rule->MarkStateWord();
}
gameItem* MainGameSequenceManager::GetRedororeBall(int32_t index) const
{
    game_GameRuleBase* rule = GetRuleOf(kGameTypeRedorore);
    return rule != nullptr ? rule->GetBallAt(index) : nullptr;
}
int32_t MainGameSequenceManager::GetRedororeBallCount() const
{
    const game_GameRuleBase* rule = GetRuleOf(kGameTypeRedorore);
    return rule != nullptr ? rule->CountBalls() : 0;
}
gameItem* MainGameSequenceManager::FindRedororeBall(int32_t id) const
{
    game_GameRuleBase* rule = GetRuleOf(kGameTypeRedorore);
    return rule != nullptr ? rule->FindBall(id) : nullptr;
}
void MainGameSequenceManager::ForgetRedororeBall(int32_t id)
{
    if (game_GameRuleBase* rule = GetRuleOf(kGameTypeRedorore))
        rule->ForgetBall(id);
}
gameItem* MainGameSequenceManager::GetDodgeBall(int32_t index) const
{
    // GetBallEntry is called on the derived class, so the cast is needed here, whereas
    // GetRedororeBall works through the base class.
    auto* rule = dynamic_cast<game_GameRuleRedorore*>(GetRuleOf(kGameTypeRedorore));
    return rule != nullptr ? rule->GetBallEntry(index) : nullptr;
}
int32_t MainGameSequenceManager::GetDodgeBallCount() const { return GetRedororeBallCount(); }
bool MainGameSequenceManager::IsDodgeRoundIdle() const
{
    const game_GameRuleBase* rule = GetRuleOf(kGameTypeRedorore);
    // Idle means that this game type's rule exists and is not playing. Without one the answer is
    // false, so it is not simply the opposite of GetRuleFlag.
    return rule != nullptr && !rule->IsPlaying();
}

// Until a rule exists, the four bounds describe a field from -99 to 99 on both axes, so callers
// that clamp to it still get a usable range.
float MainGameSequenceManager::GetFieldMinX() const { return state && state->rule ? state->rule->GetFieldMinX() : -99.0f; }
float MainGameSequenceManager::GetFieldMaxX() const { return state && state->rule ? state->rule->GetFieldMaxX() : 99.0f; }
float MainGameSequenceManager::GetFieldMinZ() const { return state && state->rule ? state->rule->GetFieldMinZ() : -99.0f; }
float MainGameSequenceManager::GetFieldMaxZ() const { return state && state->rule ? state->rule->GetFieldMaxZ() : 99.0f; }
void MainGameSequenceManager::SetRunRecapPoint(int32_t player, const float point[3])
{
    if (GetGameType() == kGameTypeRun && state != nullptr && state->rule != nullptr)
        state->rule->SetRunRecapPoint(player, point);
}
bool MainGameSequenceManager::GetRuleFlag() const { return state != nullptr && state->rule != nullptr && state->rule->IsPlaying(); }
int32_t MainGameSequenceManager::GetRuleStateWord() const
{
    return state != nullptr && state->rule != nullptr ? state->rule->GetRuleStateWord() : 0;
}
int32_t MainGameSequenceManager::GetResultStage() const
{
    // The survival run does not ask its rule: the stage follows from the time spent in the current
    // sub-phase. Frame 30 still gives -1, and frame 31 gives 2.
    if (GetGameType() == kGameTypeKivtan)
        return state->subPhaseFrames > 30 ? 2 : -1;
    return state->rule != nullptr ? state->rule->GetResultStage() : -1;
}
int32_t MainGameSequenceManager::GetWinnerCount() const
{
    // A count of -1 means that there is no winner list, as opposed to a list with no entries.
    if (GetGameType() == kGameTypeKivtan || state->rule == nullptr)
        return -1;
    return state->rule->GetWinnerCount();
}
int32_t* MainGameSequenceManager::GetWinners(int32_t out[4]) const
{
    if (GetGameType() == kGameTypeKivtan || state->rule == nullptr) {
        // The caller's four entries are filled even without a winner list, so they are never left
        // uninitialised. Since 0 is also a valid player index, GetWinnerCount has to be asked to
        // tell the two cases apart.
        out[0] = out[1] = out[2] = out[3] = 0;
        return out;
    }
    return state->rule->GetWinners(out);
}
int32_t MainGameSequenceManager::GetRoundNo() const
{
    const int32_t type = GetGameType();
    // The eating race has no round number here and gets 0, the same as a match without a rule.
    if (state == nullptr || state->rule == nullptr || type == kGameTypeDidaz)
        return 0;
    return state->rule->GetRoundIndex();
}
int32_t MainGameSequenceManager::GetSectionIndex() const
{
    const int32_t type = GetGameType();
    // Only these three game types have sections. The others get 0, which also keeps them below the
    // limit in IsAfterPlayInLaterSection.
    if (state == nullptr || state->rule == nullptr ||
        !(type == kGameTypeRun || type == kGameTypeBasket || type == kGameTypeKivtan))
        return 0;
    return state->rule->GetSectionIndex();
}
int32_t MainGameSequenceManager::GetRunPlayFrames() const
{
    const game_GameRuleBase* rule = GetRuleOf(kGameTypeRun);
    return rule != nullptr ? rule->GetReleaseFrames() : 0;
}
bool MainGameSequenceManager::IsDidazFinished() const
{
    const game_GameRuleBase* rule = GetRuleOf(kGameTypeDidaz);
    return rule != nullptr && rule->IsTimeUp();
}
int32_t MainGameSequenceManager::GetLapCount() const
{
    const game_GameRuleBase* rule = GetRuleOf(kGameTypeRun);
    return rule != nullptr ? rule->GetLapCount() : 1;
}
bool MainGameSequenceManager::IsLastLap() const
{
    const game_GameRuleBase* rule = GetRuleOf(kGameTypeRun);
    // The lap index counts from zero: with 3 laps, index 2 is the last. A race of one lap is on
    // its last lap from the start.
    return rule != nullptr && rule->GetRoundIndex() >= rule->GetLapCount() - 1;
}
bool MainGameSequenceManager::IsFinalLap() const
{
    if (!IsLastLap())
        return false;
    // In a race of several laps, the last lap is also the final one. A race of one lap counts only
    // for line-up events 5 and 11, so other single-lap races get false although IsLastLap is true.
    if (GetLapCount() != 1)
        return true;
    const int32_t w = GetGameState()->match.lineUpEvent;
    return w == 5 || w == 11;
}
bool MainGameSequenceManager::IsRunLastLapDone() const
{
    const game_GameRuleBase* rule = GetRuleOf(kGameTypeRun);
    return rule != nullptr && rule->IsLastLapDone();
}
int32_t MainGameSequenceManager::GetRedororeRoundCount() const
{
    const game_GameRuleBase* rule = GetRuleOf(kGameTypeRedorore);
    return rule != nullptr ? rule->GetRoundCount() : 1;
}
int32_t MainGameSequenceManager::GetRedororeRoundIndex() const
{
    const game_GameRuleBase* rule = GetRuleOf(kGameTypeRedorore);
    if (rule == nullptr)
        return 0;
    // The last round is reported as 255 instead of its index. With 3 rounds the answers are 0, 1
    // and 255; with a single round it is 255 from the start.
    return rule->GetRoundIndex() < rule->GetRoundCount() - 1 ? rule->GetRoundIndex() : 255;
}
int32_t MainGameSequenceManager::GetRedororePlacedPlayer(int32_t round, int32_t place) const
{
    const game_GameRuleBase* rule = GetRuleOf(kGameTypeRedorore);
    return rule != nullptr ? rule->GetPlacedPlayer(round, place) : 0;
}

// ---- The characters' other requests --------------------------------------------------------------

void MainGameSequenceManager::SetResult(int32_t player, int32_t code)
{
    if (state == nullptr || !ValidPlayer(player))
        return;
    // The code is stored next to a flag, so a result code of 0 can be told from no result. A
    // second call for the same player replaces the first code.
    state->resultCodes[player] = code;
    state->resultSet[player] = 1;
}
// The number of result places: the rule's winner count (-1 in the survival run).
int32_t MainGameSequenceManager::GetResultValue() const { return state != nullptr ? GetWinnerCount() : -1; }
// A sequence event (the basket dunk's 50) and a skill's cut-in both hold the match world as
// a player focus of that many frames.
void MainGameSequenceManager::RequestSequenceEvent(int32_t event, int32_t player)
{
    // StartFocus writes to the state record without testing it, so the check belongs here. An
    // event of 50 becomes 50 focus frames.
    if (state != nullptr)
        StartFocus(event, player);
}
void MainGameSequenceManager::RequestSkillPause(int32_t frames, int32_t player)
{
    if (state != nullptr)
        StartFocus(frames, player);
}
// The ball's place comes with the ball games' rules.
bool MainGameSequenceManager::GetBallPosition(float out[3]) const
{
    const game_GameRuleBasket* rule = BasketRuleOf(GetRuleOf(kGameTypeBasket));
    // The output pointer is tested before the rule is asked. A false result means that the
    // position should not be used.
    return rule != nullptr && out != nullptr && rule->GetBallPosition(out);
}

namespace {
game_GameRuleKivtan* KivtanRuleOf(game_GameRuleBase* rule) { return dynamic_cast<game_GameRuleKivtan*>(rule); }
}  // namespace

int32_t MainGameSequenceManager::GetKivtanTime() const
{
    const game_GameRuleKivtan* rule = KivtanRuleOf(GetRuleOf(kGameTypeKivtan));
    return rule != nullptr ? rule->timeLeft : 0;
}
int32_t MainGameSequenceManager::GetKivtanElapsed() const
{
    const game_GameRuleKivtan* rule = KivtanRuleOf(GetRuleOf(kGameTypeKivtan));
    // This is the survival rule's own frame count, separate from the sequence's count returned by
    // GetPlayFrames.
    return rule != nullptr ? rule->playFrames : 0;
}
float MainGameSequenceManager::GetKivtanDistance() const
{
    const game_GameRuleKivtan* rule = KivtanRuleOf(GetRuleOf(kGameTypeKivtan));
    return rule != nullptr ? rule->distance : 0.0f;
}
int32_t MainGameSequenceManager::GetKivtanScore() const
{
    const game_GameRuleKivtan* rule = KivtanRuleOf(GetRuleOf(kGameTypeKivtan));
    // Reads the rule's whole-number record, not the float distance returned by GetKivtanDistance.
    return rule != nullptr ? rule->distanceRecord : 0;
}
int32_t MainGameSequenceManager::GetKivtanMoney() const
{
    const game_GameRuleKivtan* rule = KivtanRuleOf(GetRuleOf(kGameTypeKivtan));
    return rule != nullptr ? rule->coinsCollected : 0;
}
int32_t MainGameSequenceManager::GetKivtanRankExp() const
{
    const game_GameRuleKivtan* rule = KivtanRuleOf(GetRuleOf(kGameTypeKivtan));
    return rule != nullptr ? rule->rankExp : 0;
}
bool MainGameSequenceManager::IsKivtanCleared() const
{
    const game_GameRuleKivtan* rule = KivtanRuleOf(GetRuleOf(kGameTypeKivtan));
    return rule != nullptr && rule->IsGoalReached();
}
bool MainGameSequenceManager::IsKivtanRunOver() const
{
    const game_GameRuleKivtan* rule = KivtanRuleOf(GetRuleOf(kGameTypeKivtan));
    return rule != nullptr && rule->runOver != 0;
}
bool MainGameSequenceManager::IsRewardFlagSet() const
{
    const game_GameRuleKivtan* rule = KivtanRuleOf(GetRuleOf(kGameTypeKivtan));
    return rule != nullptr && rule->rewardFlag != 0;
}
void MainGameSequenceManager::SetRewardFlag(int32_t value)
{
    // The value is stored as given, and IsRewardFlagSet treats anything but zero as set. In other
    // game types the write is dropped.
    if (game_GameRuleKivtan* rule = KivtanRuleOf(GetRuleOf(kGameTypeKivtan)))
        rule->rewardFlag = value;
}
void MainGameSequenceManager::AddKivtanTime(int32_t frames)
{
    // The change goes through the rule's AddTime instead of writing timeLeft, so the rule stays in
    // charge of how its clock changes. Outside the survival run the call has no effect.
    if (game_GameRuleKivtan* rule = KivtanRuleOf(GetRuleOf(kGameTypeKivtan)))
        rule->AddTime(frames);
}
void MainGameSequenceManager::AddKivtanMoney(int32_t amount)
{
    if (game_GameRuleKivtan* rule = KivtanRuleOf(GetRuleOf(kGameTypeKivtan)))
        rule->AddCoins(amount);
}
void MainGameSequenceManager::AddObtainedEquipment(int32_t id)
{
    if (game_GameRuleKivtan* rule = KivtanRuleOf(GetRuleOf(kGameTypeKivtan)))
        rule->PushHistory(id);
}
