#pragma once
// A match character: the object the manager owns (gameCharacter), its private record
// (CharacterLogic) and, through it, its data block. Other subsystems reach a character
// through the manager's GetCharacter and the public operations here.
//
// The action walk is bounded: one top-level SetAction or step runs at most
// kMaxWalkCommands commands and kMaxWalkChanges action changes. A walk that would go on
// (an ActionChange cycle, a looping action without a waiting frame, a frameless action 0)
// stops where it stands, keeps the action it reached and logs the action once.
#include <cstdint>

#include "TZSrc/Character/CharacterWork.h"

class gameCharacter;
class gameCharacterData;
class TextureHandleList;
struct CharaRecord;
struct MatchCharacterDocuments;

// The character's private record and the operations of its logic that work on it and on
// the state record. Every operation does nothing (or answers 0) without a state record.
struct CharacterLogic {
    // ---- The per-frame update's steps ---------------------------------------------------
    // The sequence's requests: an action, the play phase's first frame, a placement.
    void SyncWithSequence();
    // The hit flags the collision reactions left during the previous frame.
    void ApplyHitFlags();
    // Counts the freeze down; true when the character is frozen this frame.
    bool IsFrozen();
    void TickBuffs();
    void TickDebuff(CharacterDebuffEntry& entry);
    void Regenerate();
    void UpdateGaugeGlow();
    void CatchUpCheck();
    // The input-driven action changes; `partner` runs the partner's shorter form.
    void ProcessKeyEvents(bool partner = false);
    void IntegrateMotion();
    void UpdateFades();
    void UpdateShadowScale();
    // The skill effect's life in slot 12 (step of the full update).
    void UpdateSkillEffect();
    // The eating race's per-frame step, the basketball charge effect.
    void UpdateDidazStep();
    void UpdateBasketCharge();
    void UpdateIconQueue();
    // Whether the input condition with these flags holds (installed by the input piece).
    bool TestInput(uint32_t flags);
    // Stamina through the installed setter, else clamped to 0..the maximum.
    void SetStamina(int32_t value);

    // ---- Commands, counters and effect slots ---------------------------------------------
    int32_t GetContactKind() const;
    void AddCoins(int32_t n);
    void FinishSlotEffect(int32_t i, const char* animation);
    void StopSlotEffect(int32_t i);
    void MirrorGuardEffects();
    void EndGuardDashEffects();
    void EndGuardDash();
    void ReleaseAndTakeReserve();
    // The idle actions 1 and 183.
    void UpdateDodgeIdle();
    // Stops and forgets an effect slot; ends it with an animation first when one is given.
    void EndEffectSlot(int32_t slot, const char* animation);

    // ---- Set-up, reset and result ----------------------------------------------------------
    void PlayResultVoice();
    void PlayFootstepSound(int32_t groundKind);
    // The basketball jump towards a target point (the goal).
    void PlanBasketJump(const float target[3]);
    // The bearing to a point in degrees (0..360); with `turn` the facing flag follows it
    // (a point with dx >= 0 is in front).
    float FacePoint(const float point[3], bool turn);

    CharacterWork* Work() const;
    gameCharacterData* Data() const { return data; }

    gameCharacter* owner = nullptr;
    gameCharacterData* data = nullptr;
    TextureHandleList* textureList = nullptr;
    const CharaRecord* charaEntry = nullptr;
    uint32_t playerIndex = 0;
    int32_t frameCount = 0;
    int32_t isPartner = 0;
    const void* keys = nullptr;
    CharacterVec3 lastPrevPosition{};
    int32_t enabled = 1;
    int32_t blinkShown = 1;
    int32_t visible = 1;
    float glowAngle = 0.0f;
    int32_t altDraw = 0;
    int32_t reservedWord = 0;
    float launchMarker = -100.0f;
    int32_t reservedWords[2] = {};
    int32_t resultVoicePlayed = 0;
    int32_t surfaceSoundKind = 0;
    int32_t iconQueue[3] = {-1, -1, -1};
    int32_t flashState = 0;
    int32_t dodgeFrames = 0;
    int32_t lastTrackedValue = 0;
    uint32_t contactFlags = 0;
    int32_t currentKeyEvent[3] = {};
    int32_t walkPhase = 0;
    uint32_t statusAtStart = 0;
    // The level of the eating race's buff 29 effects now shown, to restart them on a change.
    int32_t hslLevel = 0;
    // The bounded walk: what the current top-level walk has spent, and whether the
    // overrun has been logged.
    int32_t walkDepth = 0;
    int32_t walkCommands = 0;
    int32_t walkChanges = 0;
    uint8_t walkOverrunLogged = 0;
};

class gameCharacter {
public:
    static constexpr int32_t kMaxWalkCommands = 512;
    static constexpr int32_t kMaxWalkChanges = 64;
    static constexpr uint16_t kActionStand = 0;
    static constexpr uint16_t kActionKeep = 275;
    static constexpr uint32_t kStatusLoop = 1u << 5;

    gameCharacter();
    virtual ~gameCharacter();
    gameCharacter(const gameCharacter&) = delete;
    gameCharacter& operator=(const gameCharacter&) = delete;

    // First set-up; nothing when already set up. False when the action data failed to load
    // (reported to "assert.txt"); the character then has no data and stays inert.
    bool Initialise(const CharaRecord* record, uint32_t player, const MatchCharacterDocuments& documents,
                    TextureHandleList* textures, int32_t keysFromElsewhere, int32_t partner);
    // Stops the player's sounds, unloads and frees the data; the object stays.
    void Release();
    // The round-start reset: back to the start position, lane, motion, buffs and status.
    void ResetToStart();
    void RefreshGaugeCapacity();
    void SetShadowHeight(float ground);
    bool IsInitialised() const { return initialised != 0; }

    // The motion reset shared by set-up and every restart.
    void ResetMotionState();

    // ---- The action state machine ----------------------------------------------------
    void SetAction(uint16_t action);
    void StepAction();
    void RunActionFrames();
    // Runs the current action's behaviour; the behaviours are installed per action.
    void DispatchAction();

    // ---- The per-frame update --------------------------------------------------------
    void Update();

    // ---- Commands, counters and effect slots -------------------------------------------
    bool IsStatus(uint32_t mask) const;
    void SetStatus(uint32_t mask);
    void ClearStatus(uint32_t mask);
    void SetOutOfRange() { SetStatus(kStatusZone27); }
    void ClearOutOfRange() { ClearStatus(kStatusZone27); }
    void ClearSkillPause();
    void AddEaterGauge(int32_t n);
    void AddBasketScore(int32_t points);
    void AddCoins(int32_t n);
    void AddStatusBonus(const int32_t values[5]);
    void SetThrowRequest(int32_t code);
    void UpdateStartHold();
    void UpdateStartRelease();
    void UpdateTableZone(const float corner[3], const float size[3]);
    void PlaySkillEffect(const char* name, const float point[3], int32_t layer);
    void CreateShotGuide(int32_t i);
    void CreateTargetMarker(int32_t m);
    void CreateLineMarker(int32_t k);
    void ClearBuffs();
    void ClearDebuffs();

    CharacterLogic* GetLogic() const { return logic; }
    gameCharacterData* GetData() const { return logic ? logic->data : nullptr; }
    CharacterWork* GetWork() const;
    uint32_t GetPlayerIndex() const { return logic ? logic->playerIndex : 0; }
    bool IsPartner() const { return logic && logic->isPartner != 0; }

    // A behaviour for one action number, run by DispatchAction; null runs nothing. Later
    // pieces of the character logic install theirs.
    using ActionBehaviour = void (*)(gameCharacter& character);
    static void SetActionBehaviour(uint16_t action, ActionBehaviour behaviour);

private:
    void UpdateFull();
    void UpdateSurvival();
    void UpdatePartner();
    bool WalkBudgetLeft(bool change);
    void RunInitFrames();
    void RunFinalizeFrames();
    void OnActionExit(uint16_t oldAction);
    void OnActionEnter();
    void ClearActionEffects(uint16_t oldAction);
    uint16_t Substitute(uint16_t action) const;
    // Where a walk passed the list's end: loop, or back to action 0.
    void EndOfList();
    void BeginWalk();
    void EndWalk();

    CharacterLogic* logic;
    uint8_t initialised = 0;
};
