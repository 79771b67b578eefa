// The match sequence's machine: the main phase handles the screen fades, the sub-phase is
// the match's story (docs/match.md, "The match sequence"). The per-game-type steps it calls
// are MainGameStaging.cpp; its small queries MainGameSequenceQueries.cpp.
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Survival/SurvivalHudServices.h"

#include <cstdio>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/MainGameStaging.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/MatchResultRecord.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"

namespace {

// GetOwnFadeAlpha relies on this length too: its factor 0.0625 is 1/16, used when no duration is
// set, so the two must change together.
constexpr int16_t kDefaultFade = 16;
constexpr int16_t kHudTransitionFrames = 24;
// The key bits of the online advance test (buttons 1..14 of the key history).
constexpr int32_t kOnlineAdvanceMask = 0x3fff000;
// The result hand-over's timeout, and the music fade of the leaving steps.
constexpr int32_t kMusicFadeFrames = 120;
constexpr int32_t kSoundResultJingle = 42;

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

bool IsOnline() { return BattleInputRecord::IsOnlineBattle(); }

}  // namespace

// ---- Life ------------------------------------------------------------------------------------

MainGameSequenceManager::MainGameSequenceManager() : state(new MainGameSequenceState) {}

// The state holds the only owning pointer to the rule, so the rule goes first. After Release the
// state is null and nothing is deleted twice.
MainGameSequenceManager::~MainGameSequenceManager()
{
    if (state != nullptr) {
        delete state->rule;
        delete state;
    }
}

// Clearing the pointer is what lets Update, Draw and the destructor run harmlessly afterwards; a
// later Init makes a new state.
int MainGameSequenceManager::Release()
{
    if (state != nullptr) {
        delete state->rule;
        delete state;
        state = nullptr;
    }
    return 1;
}

game_GameRuleBase* MainGameSequenceManager::GetRule() const { return state != nullptr ? state->rule : nullptr; }

// Puts the state back to the start of a match. An existing state is reused and CreateRule keeps a
// rule that is already there, so a second Init without Release does not make another rule.
int MainGameSequenceManager::Init()
{
    if (state == nullptr)
        state = new MainGameSequenceState;
    MainGameSequenceState& s = *state;
    s.subPhaseFrames = 0;
    s.playStarted = s.finished = s.resultShown = 0;
    s.playFrames = 0;
    s.playClockStopped = s.frozen = s.held = s.pendingValid = 0;
    s.drawMode = 0;
    s.presentedPlayer = 1;
    s.timeScale = 1.0f;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        s.playerOrder[i] = static_cast<uint8_t>(i);
        s.targetValid[i] = s.actionRequested[i] = s.partnerTargetValid[i] = s.partnerActionRequested[i] = 0;
    }
    s.introducedPlayer = 0;
    s.countdown = MainGameSequenceState::kCountdownIntro;
    s.endCountdown = MainGameSequenceState::kEndCountdownStart;
    s.fadeFrames = 0;
    s.bannerTrigger = 0;
    s.bannerFrames = 0;
    s.matchIndex = static_cast<uint8_t>(GetGameState()->currentEvent);
    // The two serials start unequal because an equal pair tells Update that the event slot is due
    // to be emptied.
    s.eventSeenSerial = 1;
    s.eventSerial = 0;
    s.eventArgument = 0;
    s.eventObject = nullptr;
    s.objectEventPending = 0;
    s.visibleMarkerCount = 0;
    s.mainPhase = kMainStageSetup;
    s.fadeKind = kFadeEngineBlack;
    // The survival type skips the wait, entry and introductions and has its countdown set up
    // first.
    s.subPhase = GetGameType() == kGameTypeKivtan ? kSubCountdown : kSubWaitRule;
    if (MainGameKeyManager* keys = Hub()->GetKeyManager()) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            MainGameKeyRecord* record = keys->GetRecord(i);
            if (record != nullptr && CharacterOf(i) != nullptr)
                record->enabled = 1;
        }
    }
    s.extraBallActive = s.extraBallStep = s.extraBallQueue = 0;
    s.resultStateReset = 1;
    // Not a starting state: the reset flag above makes the first step of the result hand-over
    // replace it with 0.
    s.resultState = 8;
    s.resultTimeout = static_cast<int16_t>(s.resultTimeoutStart);
    // Has to follow the clearing of `finished` above, because CreateRule sets that flag again when
    // no rule can be made for the type.
    CreateRule();
    return 1;
}

void MainGameSequenceManager::CreateRule()
{
    if (state == nullptr || state->rule != nullptr)
        return;
    const int32_t type = Hub()->GetMatchGameType();
    state->rule = CreateGameRule(type);
    if (state->rule != nullptr) {
        state->rule->Initialize();
        return;
    }
    // No rule of this type yet: the match ends at once, and the scene leaves through Exit.
    if (!ruleMissingReported)
        std::fprintf(stderr, "match: %s of game type %d is not built yet; the match ends\n", DescribeMissingRule(type),
                     type);
    // Keeps the message to one per manager, while `finished` is still set on each failed attempt.
    ruleMissingReported = true;
    state->finished = 1;
}

// ---- The frame -------------------------------------------------------------------------------

int MainGameSequenceManager::Update()
{
    if (state == nullptr)
        return 1;
    MainGameSequenceState& s = *state;
    // 1. The one-frame event slot: visible for the rest of the posting frame and the next.
    if (s.eventSeenSerial == s.eventSerial) {
        s.eventArgument = 0;
        s.eventObject = nullptr;
    }
    // A serial that moved since the last update leaves the slot filled for this frame and is noted
    // here. The next update then finds the two equal and empties the slot.
    s.eventSeenSerial = s.eventSerial;
    // 2. The player focus.
    if (s.focusFrames > 0) {
        // With one frame left the focus drops to 0 and the player is released in this same update;
        // framesSinceFocus starts counting up from the next one.
        if (--s.focusFrames <= 0)
            s.focusPlayer = -1;
        s.framesSinceFocus = 0;
    } else {
        ++s.framesSinceFocus;
    }
    // 3. The rule's frame and the pre-steps.
    if (s.rule != nullptr) {
        // The rule runs before the sub-phase, so StepPlay and the result steps below see this
        // frame's finish flag, recap counter and banner trigger.
        s.rule->Update();
        s.bannerTrigger = s.rule->GetBannerTrigger();
        if (GetGameType() == kGameTypeRun && (s.subPhase == kSubPlay || s.subPhase == kSubQuit))
            s.rule->UpdateAfterGoal();
    }
    staging::UpdateExtraBalls(*this, s);
    // 4. The main phase.
    switch (s.mainPhase) {
    case kMainFadeInStart:
        StartFadeIn();
        break;
    case kMainFadingIn:
        // The story already runs under the fade-in but stands still during a fade-out and the
        // stage set-up, so a sub-phase's frame count starts with the first frame of its fade-in.
        StepSubPhase();
        if (IsFadeInOver()) {
            s.mainPhase = kMainRunning;
            s.fadeKind = kFadeIdle;
        }
        break;
    case kMainRunning:
        StepSubPhase();
        break;
    case kMainFadeOutStart:
        StartFadeOut();
        break;
    case kMainFadingOut:
        if (IsFadeOutOver())
            EndFadeOut();
        break;
    case kMainStageSetup:
        PrepareStage();
        break;
    default:
        break;
    }
    // 5. The extra commentary's wait.
    if (s.commentWait >= 0)
        --s.commentWait;
    return 1;
}

// Takes the requested duration and sets it to -1, so a request serves one engine fade and the next
// falls back to 16 frames.
int16_t MainGameSequenceManager::FadeLength()
{
    MainGameSequenceState& s = *state;
    if (s.fadeDuration > 0) {
        const int16_t n = s.fadeDuration;
        s.fadeDuration = -1;
        return n;
    }
    return kDefaultFade;
}

void MainGameSequenceManager::StartFadeIn()
{
    MainGameSequenceState& s = *state;
    switch (s.fadeKind) {
    case kFadeEngineBlack:
    case kFadeEngineWhite:
        // Black and white share one fade-in call; they differ in how StartFadeOut starts them and
        // in which end flag IsFadeInOver asks for.
        FadeInAll(FadeLength());
        break;
    case kFadeOwnBlack:
    case kFadeOwnWhite:
        // The duration is read without being used up, unlike in FadeLength, because
        // GetOwnFadeAlpha still divides by it while the fade runs.
        s.fadeFrames = s.fadeDuration > 0 ? s.fadeDuration : kDefaultFade;
        break;
    case kFadeHudTransition:
        s.fadeFrames = kHudTransitionFrames;
        break;
    default:
        return;  // no fade: the phase stays
    }
    s.mainPhase = kMainFadingIn;
}

void MainGameSequenceManager::StartFadeOut()
{
    MainGameSequenceState& s = *state;
    switch (s.fadeKind) {
    case kFadeEngineBlack:
        FadeOut(FadeLength());
        break;
    case kFadeEngineWhite:
        FadeOutSub(FadeLength());
        break;
    case kFadeOwnBlack:
    case kFadeOwnWhite:
        s.fadeFrames = s.fadeDuration > 0 ? s.fadeDuration : kDefaultFade;
        break;
    case kFadeHudTransition:
        s.fadeFrames = kHudTransitionFrames;
        break;
    default:
        return;
    }
    s.mainPhase = kMainFadingOut;
}

// For the kinds timed here this is also the step that counts the frames down, so it must be called
// once per frame: a second call would shorten the fade. A count of 16 is over on the sixteenth
// call.
bool MainGameSequenceManager::IsFadeInOver()
{
    MainGameSequenceState& s = *state;
    switch (s.fadeKind) {
    case kFadeEngineBlack:
        return IsFadeEnd(0) != 0;
    case kFadeEngineWhite:
        return IsFadeEnd(1) != 0;
    case kFadeOwnBlack:
    case kFadeOwnWhite:
    case kFadeHudTransition:
        if (s.fadeFrames > 0)
            --s.fadeFrames;
        return s.fadeFrames <= 0;
    default:
        return true;
    }
}

// One test serves both directions because fadeFrames counts down either way; GetOwnFadeAlpha is
// what reads it in reverse for a fade-out.
bool MainGameSequenceManager::IsFadeOutOver() { return IsFadeInOver(); }

// Passes control to PrepareStage, which takes up a pending sub-phase on the next update. The match
// counts as finished only when the fade that ended belonged to kSubEnd.
void MainGameSequenceManager::EndFadeOut()
{
    state->mainPhase = kMainStageSetup;
    if (state->subPhase == kSubEnd)
        state->finished = 1;
}

// Runs for one update between a fade-out and the next fade-in: it clears what the last stage left,
// switches to the pending sub-phase, sets that up and then picks the main phase to go on with.
void MainGameSequenceManager::PrepareStage()
{
    MainGameSequenceState& s = *state;
    const int32_t type = GetGameType();
    // Leftovers are cleared when a screen fade separates the stages. Without a fade the scene goes
    // on in view and keeps them, and so does a race at its first set-up.
    if (s.fadeKind != kFadeNone && !(type == kGameTypeRun && s.subPhase == kSubWaitRule)) {
        if (s.rule != nullptr)
            s.rule->CloseFinished();
        s.eventArgument = 0;
        s.eventObject = nullptr;
        s.objectEventPending = 0;
        s.visibleMarkerCount = 0;
    }
    // Must come before the switch below, which would otherwise set up the sub-phase being left.
    // The frame count is cleared here because StepSubPhase does not see this change.
    if (s.pendingValid != 0) {
        s.pendingValid = 0;
        s.subPhase = s.pendingSubPhase;
        s.subPhaseFrames = 0;
    }
    switch (s.subPhase) {
    case kSubWaitRule:
        staging::SetupFirstStage(*this, s);
        break;
    case kSubCountdown:
        staging::SetupCountdown(*this, s);
        break;
    case kSubPlay:
        staging::SetupPlay(*this, s);
        break;
    case kSubResultShow:
        SetupResultShow();
        break;
    case kSubResultPose:
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            RequestPlayerAction(i, 96);
        staging::SetCameraMode(kCameraRaceFinishPose);
        break;
    case kSubResultHandOver:
        staging::SetupResult(*this, s);
        break;
    default:
        break;
    }
    // With no fade the match goes straight on running and the characters are not reset, so they
    // keep the state the last sub-phase left them in.
    if (s.fadeKind == kFadeNone) {
        s.fadeKind = kFadeIdle;
        s.mainPhase = kMainRunning;
    } else {
        // The characters' stage step: each starts the new stage from its round-start state
        // (a race's runners lose the section's end mark and take the poses just placed).
        if (gameCharacterManager* characters = Hub()->GetCharacterManager())
            characters->ResetCharacters();
        if (game_MainCameraManager* camera = Hub()->GetMainCameraManager())
            camera->Update();
        s.mainPhase = kMainFadeInStart;
    }
    // The characters' post-set-up step: their shadows are made again for the sub-phase
    // just set up, so the players' rings show from the countdown through play and go at
    // the result show (the survival run keeps its shadows through its result hand-over).
    if (!(type == kGameTypeKivtan && s.subPhase == kSubResultHandOver)) {
        if (gameCharacterManager* characters = Hub()->GetCharacterManager())
            characters->RefreshShadows();
    }
}

void MainGameSequenceManager::SetupResultShow()
{
    MainGameSequenceState& s = *state;
    // A give-up during the race replaces the result show: the sub-phase becomes kSubQuit with
    // play's set-up, and PrepareStage still goes on to its fade-in.
    if (GetRetireRequest() != 0) {
        s.subPhase = kSubQuit;
        staging::SetupPlay(*this, s);
        return;
    }
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        RequestPlayerAction(i, 95);
    if (s.rule != nullptr && GetGameType() == kGameTypeRun)
        s.rule->SetRecapActive(1);
    staging::SetCameraMode(kCameraRaceFinish);
    // Holds through the fade-in's start until the first StepResultShow sets it back to 0.
    s.resultShown = 1;
    if (game_SoundManager* sound = Hub()->GetSoundManager())
        sound->RequestMusic(GetGameType(), 2, 0);
    // Update counts this down to -1, so the sub-phase sees the value 0 in one frame, and
    // StepExtraComment ends its wait on it.
    s.commentWait = 1320;
    Hub()->SetLiveMode(1);
    staging::Cue(1600, -1);
}

void MainGameSequenceManager::Advance()
{
    MainGameSequenceState& s = *state;
    // Sub-phases follow each other by number: 4 becomes 5, while 12 or more goes to kSubEnd. Steps
    // that leave this order write subPhase or the pending sub-phase themselves.
    s.subPhase = s.subPhase < 12 ? static_cast<uint8_t>(s.subPhase + 1) : static_cast<uint8_t>(kSubEnd);
    // Otherwise the frames a button was held in one sub-phase would count towards skipping the
    // next.
    s.skipHoldCount = 0;
}

// Runs the current sub-phase's step and then keeps its frame count. Steps do their one-time work
// at frame 0 and rely on the count being cleared whenever the sub-phase changes.
void MainGameSequenceManager::StepSubPhase()
{
    MainGameSequenceState& s = *state;
    const uint8_t before = s.subPhase;
    switch (s.subPhase) {
    case kSubWaitRule:
        StepWaitRule();
        break;
    case kSubIntroCue:
        StepIntroCue();
        break;
    case kSubEntry:
        StepEntry();
        break;
    case kSubIntroduction:
        StepIntroduction();
        break;
    case kSubCountdown:
        StepCountdown();
        break;
    case kSubPlay:
        StepPlay();
        break;
    case kSubResultShow:
        StepResultShow();
        break;
    case kSubResultPose:
        StepResultPose();
        break;
    case kSubQuit:
        staging::UpdateQuit(*this, s);
        break;
    case kSubExtraComment:
        StepExtraComment();
        break;
    case kSubResultHandOver:
        StepResultHandOver();
        break;
    case kSubEnd:
        if (s.subPhaseFrames == 0)
            SetPlayersControllable(0, 0);
        // The last fade is to black; when it is over EndFadeOut finds kSubEnd and sets `finished`.
        s.fadeKind = kFadeEngineBlack;
        s.mainPhase = kMainFadeOutStart;
        break;
    default:
        break;
    }
    if (s.subPhase > kSubEnd) {
        s.subPhase = kSubEnd;
        s.skipHoldCount = 0;
    }
    // Compared with the value from before the step, so a step may change the sub-phase by Advance
    // or by writing it directly and the new one still begins at frame 0.
    if (s.subPhase == before)
        ++s.subPhaseFrames;
    else
        s.subPhaseFrames = 0;
}

bool MainGameSequenceManager::LiveExists() const { return Hub()->GetLiveManager() != nullptr; }

// False both when the commentary has ended and when there is no live manager, so callers test
// LiveExists as well before taking it as the end of a cue.
bool MainGameSequenceManager::LiveBusy() const
{
    const game_LiveManagerRemake* live = Hub()->GetLiveManager();
    return live != nullptr && live->IsBusy();
}

void MainGameSequenceManager::StopLive()
{
    if (game_LiveManagerRemake* live = Hub()->GetLiveManager())
        live->Stop();
}

// Keeps the hold length that IsSkipTestMet judges. The steps call it after that test, so the test
// sees the frames held up to the previous step.
void MainGameSequenceManager::SkipHoldBookkeeping()
{
    MainGameSequenceState& s = *state;
    if (IsSkipHeld()) {
        ++s.skipHoldCount;
    } else {
        s.skipReleased = 1;
        s.skipHoldCount = 0;
    }
}

// Tells whether the skip button has been held long enough; online it does not count. This has side
// effects, the confirm sound and the cleared release flag, so callers place it last in their
// conditions.
bool MainGameSequenceManager::IsSkipTestMet()
{
    MainGameSequenceState& s = *state;
    if (IsOnline())
        return false;
    bool met;
    // A fresh press has to reach skipHoldLong. Once that has been met the flag is cleared, and a
    // button that stays down is measured against skipHoldShort until it is let go.
    if (s.skipReleased != 0) {
        met = s.skipHoldCount >= s.skipHoldLong;
        if (met)
            s.skipReleased = 0;
    } else {
        met = s.skipHoldCount >= s.skipHoldShort;
    }
    if (met)
        staging::PlayConfirm();
    return met;
}

void MainGameSequenceManager::StepWaitRule()
{
    MainGameSequenceState& s = *state;
    const int32_t type = GetGameType();
    if (type == kGameTypeKivtan || s.rule == nullptr) {
        Advance();
        return;
    }
    // Frames 0 to 5 are waited out in any case, so the seventh step is the earliest to advance; a
    // running tutorial holds the match here for longer.
    if (s.subPhaseFrames >= 6 && IsRuleTutorialActive() == 0)
        Advance();
}

void MainGameSequenceManager::StepIntroCue()
{
    const GameMatchWords& match = GetGameState()->match;
    const int32_t index = state->matchIndex;
    int32_t cue = -1;
    // A series of kind 2 has cues of its own for its first event, index 0, and its fourth, index
    // 3. Its other events use the game type's cue like everyone else.
    if (match.seriesKind == 2 && index == 0)
        cue = 100;
    else if (match.seriesKind == 2 && index == 3)
        cue = 101;
    else
        cue = staging::IntroCue(GetGameType());
    if (cue >= 0)
        staging::Cue(cue, -1);
    Advance();
}

int32_t MainGameSequenceManager::IntroductionCue() const { return GetGameType() == kGameTypeDidaz ? 4100 : 110; }

void MainGameSequenceManager::StepEntry()
{
    MainGameSequenceState& s = *state;
    const int32_t type = GetGameType();
    bool advanced = false;
    if (s.subPhaseFrames == 0) {
        SetPlayersControllable(0, 0);
        staging::StageEntry(*this, s);
    } else if (LiveExists()) {
        if (!LiveBusy()) {
            // Player 0 is introduced here as the entry ends, which is why IntroduceNextPlayer
            // starts its search at player 1. The cue is left out if that player has no character.
            s.introSkipped = 0;
            if (CharacterOf(0) != nullptr)
                staging::Cue(IntroductionCue(), 0);
            s.introducedPlayer = 0;
            advanced = true;
        } else if (IsAdvancePressed(1) || IsSkipTestMet()) {
            // The same hand-over as above, but the cue still running has to be stopped before the
            // introduction is asked for.
            s.introSkipped = 1;
            StopLive();
            if (CharacterOf(0) != nullptr)
                staging::Cue(IntroductionCue(), 0);
            s.introducedPlayer = 0;
            advanced = true;
            staging::PosesFromMoveTargets(*this);
        }
    }
    if (type == kGameTypeRedorore || type == kGameTypeBasket) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            // Staggers the players by ten frames: player 0 at frame 30, player 1 at 40 and so on.
            // An entry that ends earlier leaves the later ones out.
            if (s.subPhaseFrames == 30 + 10 * i && s.rule != nullptr)
                s.rule->PresentPlayer(i);
        }
    }
    staging::SetCharacterStatus(0x10u, true);
    SkipHoldBookkeeping();
    // Advancing is put off to the end because the bookkeeping above would count a held button
    // again right after Advance had cleared it.
    if (advanced)
        Advance();
}

// Introduces the players one after another. The commentary sets the pace: the next player comes
// when it falls silent or is skipped, and IntroduceNextPlayer moves on to the countdown when
// nobody is left.
void MainGameSequenceManager::StepIntroduction()
{
    MainGameSequenceState& s = *state;
    const int32_t type = GetGameType();
    if (s.subPhaseFrames == 0) {
        SetPlayersControllable(0, 0);
        if (type == kGameTypeRedorore)
            staging::SetCameraMode(kCameraDodgeIntro);
        else if (type == kGameTypeBasket)
            staging::SetCameraMode(kCameraBasketIntro);
        else if (type == kGameTypeDidaz)
            staging::SetCameraMode(kCameraDidazIntro);
        s.drawMode = 1;
    }
    staging::StageIntroduction(*this, s);
    // Counted from 1, so introducedPlayer 0 is presented as 1.
    if (LiveExists())
        s.presentedPlayer = static_cast<uint8_t>(s.introducedPlayer + 1);
    else
        s.presentedPlayer = type == kGameTypeDidaz ? 2 : 1;
    // Packs the players present to the front: with characters for 0, 2 and 3 the order begins 0,
    // 2, 3. Entries after the last one found keep their old values.
    int32_t order = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (CharacterOf(i) != nullptr)
            s.playerOrder[order++] = static_cast<uint8_t>(i);
    }
    if (LiveExists()) {
        if (!LiveBusy()) {
            IntroduceNextPlayer();
        } else if (IsAdvancePressed(1) || IsSkipTestMet()) {
            StopLive();
            IntroduceNextPlayer();
            // Each introduction is skipped by its own hold, so the frames already counted do not
            // run through all the players at once.
            s.skipHoldCount = 0;
        }
    } else {
        // Without commentary nobody speaks: the introductions run one a frame.
        IntroduceNextPlayer();
    }
    SkipHoldBookkeeping();
}

// Looks for the next player who has a character: after player 0, with no character for 1, it takes
// 2. When the search runs out it arranges the countdown instead.
void MainGameSequenceManager::IntroduceNextPlayer()
{
    MainGameSequenceState& s = *state;
    for (int32_t i = static_cast<int32_t>(s.introducedPlayer) + 1; i < GameState::kPlayerCount; ++i) {
        if (CharacterOf(i) == nullptr)
            continue;
        staging::Cue(IntroductionCue(), i);
        s.introducedPlayer = static_cast<uint32_t>(i);
        if (gameCharacter* c = CharacterOf(i))
            c->SetAction(kActionChosenWait);
        if (GetGameType() == kGameTypeDidaz) {
            if (gameCharacterManager* characters = Hub()->GetCharacterManager()) {
                if (gameCharacter* partner = characters->GetPartnerCharacter(i))
                    partner->SetAction(kActionChosenWait);
            }
        }
        return;
    }
    // Uses the fade-out's end without a fade: EndFadeOut sends the main phase to the set-up, and
    // kFadeNone makes PrepareStage go on running at once. The sub-phase is still the introduction
    // here, so the match is not marked finished.
    s.fadeKind = kFadeNone;
    EndFadeOut();
    s.pendingValid = 1;
    s.pendingSubPhase = kSubCountdown;
    s.countdown = MainGameSequenceState::kCountdownIntro;
    if (GetGameType() == kGameTypeRun) {
        staging::PlaceRunnersForCountdown(s);
        staging::SetCameraMode(kCameraRace);
    }
}

// One counter carries the whole step. It holds a marker value while the commentary speaks or has
// been skipped, is set to kCountdownStart when the count begins, and then falls by one per frame
// until play starts.
void MainGameSequenceManager::StepCountdown()
{
    MainGameSequenceState& s = *state;
    const int32_t type = GetGameType();
    staging::SetCharacterStatus(0x10u, false);
    if (s.countdown == MainGameSequenceState::kCountdownIntro || s.countdown == MainGameSequenceState::kCountdownSkipped) {
        if (s.countdown == MainGameSequenceState::kCountdownSkipped)
            StopLive();
        const bool pressed = IsAdvancePressed(1);
        // The survival run is treated as skipped from its first step, so it does not wait for
        // commentary.
        const bool skip = pressed || (!IsOnline() && IsSkipTestMet()) || type == kGameTypeKivtan;
        if (skip) {
            StopLive();
            s.countdown = MainGameSequenceState::kCountdownSkipped;
            staging::SetPartnerActions(0);
        }
        // Commentary that is still reported busy after being stopped does not hold up a skipped
        // countdown.
        const bool start = LiveExists() ? (!LiveBusy() || s.countdown == MainGameSequenceState::kCountdownSkipped)
                                        : s.countdown == MainGameSequenceState::kCountdownSkipped;
        if (start) {
            // The HUD comes on with the countdown, whose banner it shows until play.
            MainGameHud::GetInstance().StartHud(0);
            MainGameHud::GetInstance().ShowCountdown(true);
            // Needs the skipped marker, so it has to come before the next line overwrites the
            // counter.
            staging::StartCountdownByType(*this, s, s.countdown == MainGameSequenceState::kCountdownSkipped);
            s.countdown = MainGameSequenceState::kCountdownStart;
        }
    }
    // Also reached in the step that has just set kCountdownStart, so the first frame is counted at
    // once.
    if (s.countdown <= MainGameSequenceState::kCountdownStart) {
        --s.countdown;
        // The counter does not stay on kCountdownZero; it goes on from kCountdownGo in the same
        // frame. StepPlay treats both of its counters the same way.
        if (s.countdown == MainGameSequenceState::kCountdownZero)
            s.countdown = MainGameSequenceState::kCountdownGo;
        // The rule begins play on the last countdown step, so StepPlay first runs with play
        // already begun.
        if (s.countdown < MainGameSequenceState::kCountdownPlay) {
            s.playStarted = 1;
            MainGameHud::GetInstance().HideCountdown();
            if (s.rule != nullptr)
                s.rule->BeginPlay();
            Advance();
        }
    }
    SkipHoldBookkeeping();
}

void MainGameSequenceManager::StepPlay()
{
    MainGameSequenceState& s = *state;
    s.resultShown = 0;
    staging::StartPlay(*this, s);
    // The countdown is not over when play starts: it goes on falling here until it is below
    // kCountdownOver.
    if (s.countdown >= MainGameSequenceState::kCountdownOver) {
        --s.countdown;
        if (s.countdown == MainGameSequenceState::kCountdownZero)
            s.countdown = MainGameSequenceState::kCountdownGo;
    }
    // The end countdown moves only after something has brought it down to its running range, and
    // it halts while the play clock is stopped.
    if (s.endCountdown <= MainGameSequenceState::kEndCountdownRunning && s.playClockStopped == 0) {
        --s.endCountdown;
        if (s.endCountdown == MainGameSequenceState::kCountdownZero)
            s.endCountdown = MainGameSequenceState::kCountdownGo;
    }
    // Between dodgeball rounds (the round ended, the next one not begun) a round-end
    // countdown waits instead of running on through the break.
    if (GetGameType() == kGameTypeRedorore && s.rule != nullptr && !s.rule->IsPlaying() &&
        s.endCountdown > MainGameSequenceState::kCountdownZero)
        s.endCountdown = MainGameSequenceState::kEndCountdownHeld;
    staging::UpdateBanner(*this, s);
    // Counts running time only, so a stopped clock does not use up the match.
    if (s.playClockStopped == 0)
        ++s.playFrames;
    // A give-up is looked at before the story branch, and both before the rule's own finish. The
    // pending sub-phase is dropped, as the next set-up would otherwise switch to it.
    if (GetRetireRequest() != 0) {
        s.subPhase = kSubQuit;
        s.pendingValid = 0;
        s.subPhaseFrames = 0;
        return;
    }
    if (GetStoryBranchFlag() != 0) {
        s.subPhase = kSubEnd;
        s.pendingValid = 0;
        s.subPhaseFrames = 0;
        return;
    }
    if (s.rule != nullptr && s.rule->IsFinished()) {
        s.fadeKind = kFadeHudTransition;
        s.mainPhase = kMainFadeOutStart;
    }
    staging::MonitorPlay(*this, s);
}

// The common way out of the result displays. The sub-phase itself changes in PrepareStage once the
// fade-out is over, and a music fade of 0 frames leaves the music playing.
void MainGameSequenceManager::LeaveForResult(uint8_t fade, int32_t musicFadeFrames)
{
    MainGameSequenceState& s = *state;
    StopLive();
    s.fadeKind = fade;
    s.mainPhase = kMainFadeOutStart;
    s.pendingValid = 1;
    s.pendingSubPhase = kSubResultHandOver;
    if (musicFadeFrames > 0) {
        if (game_SoundManager* sound = Hub()->GetSoundManager())
            sound->FadeSoundSlot(staging::kMainMusicSlot, 0, musicFadeFrames);
    }
}

void MainGameSequenceManager::StepResultShow()
{
    MainGameSequenceState& s = *state;
    s.resultShown = 0;
    if (s.subPhaseFrames == 0) {
        SetPlayersControllable(0, 0);
        MainGameHud::GetInstance().SetResultDisplay(1);
    }
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = CharacterOf(i);
        // Runners still in their goal run are left to finish it; the others are asked for the
        // result action again on each step.
        if (c != nullptr && c->GetActionNo() != kActionGoalRun)
            RequestPlayerAction(i, 95);
    }
    // Nothing can end the display in its first 21 frames, so a button still down from the finish
    // does not skip it.
    if (s.subPhaseFrames < 21)
        return;
    // In a race the recap moves on to the pose by itself once its counter passes the corner
    // frames. Until then a press goes directly to the result, leaving out the pose and the extra
    // comment.
    if (GetGameType() == kGameTypeRun && s.rule != nullptr && s.rule->GetRecapCounter() > s.rule->GetRecapCornerFrames()) {
        s.fadeKind = kFadeHudTransition;
        s.mainPhase = kMainFadeOutStart;
        s.pendingValid = 1;
        s.pendingSubPhase = kSubResultPose;
    } else if (IsAdvancePressed(1)) {
        LeaveForResult(kFadeEngineWhite, kMusicFadeFrames);
    }
}

void MainGameSequenceManager::StepResultPose()
{
    MainGameSequenceState& s = *state;
    // The recap running past its straight part leads to the extra comment without a fade or a
    // stage set-up, so the picture continues. A press goes to the result behind a white fade
    // instead.
    if (s.rule != nullptr && s.rule->GetRecapCounter() > s.rule->GetRecapStraightFrames()) {
        s.subPhase = kSubExtraComment;
        return;
    }
    if (s.subPhaseFrames >= 21 && IsAdvancePressed(1))
        LeaveForResult(kFadeEngineWhite, kMusicFadeFrames);
}

void MainGameSequenceManager::StepExtraComment()
{
    MainGameSequenceState& s = *state;
    if (s.subPhaseFrames == 0) {
        SetPlayersControllable(0, 0);
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            gameCharacter* c = CharacterOf(i);
            // Rank 0 is the leading place. The first player found with it is named in the cue and
            // the search stops, so one cue is asked for even if several share the rank.
            if (c != nullptr && c->GetRank() == 0) {
                staging::Cue(1700, i);
                break;
            }
        }
        return;
    }
    // Ends when the commentary has finished, when the wait set by SetupResultShow reaches 0, or on
    // a press. Without a live manager the last two are what ends it.
    if ((LiveExists() && !LiveBusy()) || s.commentWait == 0 || IsAdvancePressed(1))
        LeaveForResult(kFadeHudTransition, 0);
}

// Steps the result by one state per frame: 0 waits for the presentation, 1 picks the way on, 2 to
// 4 take a decision and show the reward, 5 and 6 wait without a reward, and 7 finishes.
void MainGameSequenceManager::StepResultHandOver()
{
    MainGameSequenceState& s = *state;
    const int32_t type = GetGameType();
    const bool kivtan = type == kGameTypeKivtan;
    // Init leaves resultState at 8, which would fall into the default branch and finish at once;
    // the first step starts it at 0 instead.
    if (s.resultStateReset != 0) {
        s.resultStateReset = 0;
        s.resultState = 0;
    }
    // Runs in all states, so time spent on the presentation in state 0 shortens the waits of
    // states 2 and 5.
    if (s.resultTimeout > 0)
        --s.resultTimeout;
    switch (s.resultState) {
    case 0: {
        if (kivtan && s.subPhaseFrames == 30)
            MainGameHud::GetInstance().ShowSurvivalResultStep();
        const int32_t stage = GetResultStage();
        if (stage > 1) {
            s.resultState = 1;
        } else if (!kivtan && IsAdvancePressed(0)) {
            StopLive();
            if (s.rule != nullptr)
                s.rule->SkipResult();
        }
        break;
    }
    case 1: {
        // Online the way on is chosen only after the network's result step is no longer pending.
        if (IsOnline() && GAME_CNetworkCtrl::GetInstance().IsResultStepPending())
            break;
        const GameMatchWords& match = GetGameState()->match;
        // Series kinds 1 and 3 get the decision and reward, unless the player gave up or the story
        // flag is set. The rest wait in state 5, or in 6 for the survival run.
        if (GetRetireRequest() == 0 && match.storyFlag == 0 && (match.seriesKind == 1 || match.seriesKind == 3))
            s.resultState = 2;
        else
            s.resultState = kivtan ? 6 : 5;
        break;
    }
    case 2: {
        bool decided = false;
        const int32_t status = GetGameState()->match.onlineResult;
        // The status holds two four-bit values: 0x12 gives low 2 and high 1.
        const int32_t low = status & 0xf, high = (status >> 4) & 0xf;
        // True when low is neither 0 nor 1, or when high is 1 before event 3. A status of 0x11
        // therefore counts at event 2 but not at event 3.
        const bool onlineDecision =
            IsOnline() && ((low != 0 && low != 1) || (high == 1 && GetGameState()->currentEvent != 3));
        if (onlineDecision) {
            if (const MainGameKeyManager* keys = Hub()->GetKeyManager()) {
                // Any player holding one of the buttons decides for everyone, but the confirm
                // sound is kept for the main player.
                for (int32_t i = 0; i < GameState::kPlayerCount && !decided; ++i) {
                    if (keys->IsHold(i, kOnlineAdvanceMask) != 0) {
                        decided = true;
                        if (i == GetGameState()->GetMainPlayer())
                            staging::PlayConfirm();
                    }
                }
            }
        } else if (staging::MainPadTrigger(3)) {
            decided = true;
            staging::PlayConfirm();
        }
        // Running out of time counts as a decision too, without the confirm sound.
        if (decided || s.resultTimeout < 1)
            s.resultState = 3;
        break;
    }
    case 3:
        if (s.rule != nullptr)
            s.rule->StartReward();
        // Leaves this state at once, so the reward is started a single time and state 4 only waits
        // for it.
        s.resultState = 4;
        break;
    case 4:
        if (s.rule == nullptr || s.rule->IsResultFinished() != 0)
            s.resultState = 7;
        break;
    case 5:
        if (IsAdvancePressed(1) || s.resultTimeout <= 0)
            s.resultState = 7;
        break;
    case 6: {
        // The survival result popup (the HUD's kind 4) holds the result until it is finished.
        game_KivtanETCController* ui = GetKivtanUi();
        const game_KivtanIngamePopupContent* content = ui != nullptr ? ui->GetPopupContent() : nullptr;
        // A missing popup or one of another kind ends the wait as well, so the result cannot hang
        // on a popup that is not there.
        if (content == nullptr || content->GetKind() != 4 || content->IsFinished())
            s.resultState = 7;
        break;
    }
    default:
        // Reached from state 7. FinishResult advances the sub-phase, so this step is not run again
        // for the same result.
        FinishResult();
        s.resultState = 8;
        break;
    }
}

// Closes the result once: commentary, HUD requests and the rule's result display end first, then
// the placings are recorded, the sub-phase advances and, online, the outcome is reported.
void MainGameSequenceManager::FinishResult()
{
    MainGameSequenceState& s = *state;
    StopLive();
    MainGameHud::GetInstance().ClearRequests();
    if (s.rule != nullptr && GetGameType() != kGameTypeKivtan)
        s.rule->SetResultActive(0);
    // The series' result screens read the placings and points from here on.
    MatchResultRecord::RecordEventResult();
    Advance();
    if (IsOnline()) {
        const int32_t status = GetGameState()->match.onlineResult;
        const int32_t low = status & 0xf, high = (status >> 4) & 0xf;
        const int32_t k = GetGameState()->currentEvent;
        GAME_CNetworkCtrl& control = GAME_CNetworkCtrl::GetInstance();
        // With high 1, event 3 reports 17 and passes 1 for low 0, so 0x10 gives 17 with 1 and 0x11
        // gives 17 with 0. Earlier, event 1 reports 15 and the others 16. Without high 1, low 0
        // reports 13 and low 1 reports 14; any other low value reports nothing.
        if ((low == 0 || low == 1) && high == 1) {
            if (k == 3)
                control.ReportResult(17, low == 0 ? 1 : 0);
            else
                control.ReportResult(k == 1 ? 15 : 16, 0);
        } else if (high != 1 && low == 0) {
            control.ReportResult(13, 0);
        } else if (high != 1 && low == 1) {
            control.ReportResult(14, 0);
        }
    }
    StopSeGroup(kSoundResultJingle);
}

// ---- Draw --------------------------------------------------------------------------------------

float MainGameSequenceManager::GetOwnFadeAlpha() const
{
    if (state == nullptr || (state->fadeKind != kFadeOwnBlack && state->fadeKind != kFadeOwnWhite))
        return 0.0f;
    const MainGameSequenceState& s = *state;
    // The share of the fade still to run: with 4 of 16 frames left it is 0.25, which covers a
    // quarter of the screen's brightness when fading in and three quarters when fading out.
    const float ratio = s.fadeDuration > 0 ? static_cast<float>(s.fadeFrames) / static_cast<float>(s.fadeDuration)
                                           : static_cast<float>(s.fadeFrames) * 0.0625f;
    float alpha;
    switch (s.mainPhase) {
    case kMainFadingIn:
        alpha = ratio;
        break;
    case kMainFadingOut:
        alpha = 1.0f - ratio;
        break;
    case kMainFadeOutStart:
        // The fade-out has been asked for but its frame count is not set yet, so the picture stays
        // clear for this frame.
        alpha = 0.0f;
        break;
    default:
        // Covers the stage set-up and the start of the fade-in, so the new stage stays hidden
        // between the two fades.
        alpha = 1.0f;
        break;
    }
    return alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
}

void MainGameSequenceManager::Draw()
{
    if (state == nullptr)
        return;
    if (state->rule != nullptr && GetGameType() != kGameTypeKivtan)
        state->rule->Draw();
    // Drawn last so that it lies over what the rule has drawn. The engine's fades and the HUD
    // transition are not drawn here.
    if (state->fadeKind == kFadeOwnBlack || state->fadeKind == kFadeOwnWhite)
        staging::DrawOwnFade(GetOwnFadeAlpha(), state->fadeKind == kFadeOwnWhite);
}
