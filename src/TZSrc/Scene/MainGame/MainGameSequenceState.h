#pragma once
// The match sequence's state record. Other match code reads and writes it only through the
// sequence's operations (MainGameSequenceManager.h); the sequence, its staging steps and the
// tests see it whole. docs/match.md ("The match sequence") lists the phases and sub-phases.
#include <cstdint>

#include "TZSrc/Scene/MainGame/SequencePhases.h"

class game_GameRuleBase;
class game_BackObject;

// Screen fades of the outer machine.
enum SequenceFadeKind : uint8_t {
    kFadeEngineBlack = 0,
    kFadeEngineWhite = 1,
    kFadeOwnBlack = 2,
    kFadeOwnWhite = 3,
    kFadeHudTransition = 4,
    kFadeNone = 5,
    kFadeIdle = 6,
};

struct SequencePose {
    float x = 0.0f;
    float z = 0.0f;
    float heading = 0.0f;  // degrees
};

struct MainGameSequenceState {
    static constexpr int16_t kCountdownIntro = 240;
    static constexpr int16_t kCountdownSkipped = 210;
    static constexpr int16_t kCountdownStart = 188;
    static constexpr int16_t kEndCountdownStart = 360;
    // The countdowns run down a frame at a time and show (value - kCountdownZero) / 60 + 1.
    // At kCountdownZero a count jumps to kCountdownGo (the "go" or the end text), and runs on
    // to kCountdownOver; play starts once the start count is below kCountdownPlay. The end
    // countdown runs while it is at most kEndCountdownRunning; kEndCountdownHeld holds it.
    static constexpr int16_t kCountdownZero = 8, kCountdownGo = -60, kCountdownPlay = -68, kCountdownOver = -128;
    static constexpr int16_t kEndCountdownRunning = 308, kEndCountdownHeld = 309;

    game_GameRuleBase* rule = nullptr;
    uint8_t mainPhase = 0;
    uint8_t subPhase = 0;
    uint8_t fadeKind = 0;
    int32_t focusFrames = 0;
    int32_t framesSinceFocus = 0;
    int32_t focusPlayer = -1;
    int64_t subPhaseFrames = 0;
    int32_t frozen = 0;
    int32_t held = 0;
    int32_t finished = 0;
    int32_t pendingValid = 0;
    uint8_t pendingSubPhase = 0;
    int16_t fadeFrames = 0;
    uint8_t matchIndex = 0;
    int32_t targetValid[4] = {};
    SequencePose targetPose[4] = {};
    int32_t actionRequested[4] = {};
    int16_t requestedAction[4] = {};
    int32_t partnerTargetValid[4] = {};
    SequencePose partnerTargetPose[4] = {};
    int32_t partnerActionRequested[4] = {};
    int16_t partnerRequestedAction[4] = {};
    int64_t limitFrames = 0;
    int32_t introSkipped = 0;
    uint32_t introducedPlayer = 0;
    int16_t countdown = kCountdownIntro;
    int16_t endCountdown = kEndCountdownStart;
    int32_t playStarted = 0;
    int32_t resultShown = 0;
    int64_t playFrames = 0;
    int32_t playClockStopped = 0;
    int32_t bannerTrigger = 0;
    int16_t bannerFrames = 0;
    int16_t fadeDuration = -1;
    int16_t resultTimeout = 0;
    int32_t resultTimeoutStart = 900;
    uint16_t skipHoldShort = 10;
    uint16_t skipHoldLong = 30;
    int16_t skipHoldCount = 0;
    int32_t skipReleased = 0;
    int32_t resultStateReset = 0;
    int32_t resultState = 8;
    uint8_t drawMode = 0;
    uint8_t presentedPlayer = 1;
    uint8_t playerOrder[4] = {0, 0, 0, 0};
    int32_t visibleMarkerCount = 0;
    int32_t objectEventPending = 0;
    uint8_t eventSeenSerial = 1;
    uint8_t eventSerial = 0;
    int32_t eventArgument = 0;
    game_BackObject* eventObject = nullptr;
    float timeScale = 1.0f;
    int32_t commentWait = -1;
    int32_t extraBallActive = 0;
    int32_t extraBallStep = 0;
    int32_t extraBallQueue = 0;
    // The characters' result hand-over: each player's result code and whether it is set.
    int32_t resultCodes[4] = {};
    int32_t resultSet[4] = {};
    // Basketball: the last goal went in in the extra time.
    int32_t buzzerBeater = 0;
};
