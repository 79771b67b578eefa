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

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/CharacterWork.h"

class gameCharacter;
class gameCharacterData;
class MainGameKeyManager;
class TextureHandleList;
struct DodgeNormalShotParams;
struct DodgeSpecialShotParams;
struct CharacterServerSkillRecord;
struct CharaRecord;
struct MatchCharacterDocuments;
class game_EventBase;
class EffectObjectBase;
class game_StageObject;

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
    // Server skill 4's timed records: sparks at each record's effect every 10th frame.
    void ShowServerSkillSparks();
    // The eating race's "dara" field (server skill 4): a new field in a free record, the
    // oldest running one handed to the main record to fade out; and one record's fade at
    // its t-th frame (t from 1).
    void ShowServerSkillField();
    void FadeServerSkillRecord(CharacterServerSkillRecord& record, int32_t t);
    void UpdateBasketCharge();
    void UpdateIconQueue();
    // Whether the input condition with these flags holds (installed by the input piece).
    bool TestInput(uint32_t flags);
    // Stamina through the installed setter, else clamped to 0..the maximum.
    void SetStamina(int32_t value);

    // ---- Input conditions and the guard stance -------------------------------------------
    // Condition n (1..42) of the player's keys, held now, released or pressed this frame.
    // Condition 1 answers the held (pressed, released) direction value itself, the others
    // 1 or 0. Every condition is 0 without a state record, while `inputEnabled` is 0 and
    // without a key manager.
    uint32_t IsInputHeld(uint32_t n) const;
    uint32_t IsInputReleased(uint32_t n) const;
    uint32_t IsInputPressed(uint32_t n) const;
    // The key-code form: n = flags & 0x1fff; 0x4000 pressed, 0x8000 released (condition 1
    // released is false while a direction is still held), 0x2000 not held, else held.
    bool TestInputFlags(uint32_t flags) const;
    // The heading (degrees) of the held direction; none held: -360 with mode 1, else 0.
    float GetInputHeading(int32_t mode) const;
    // Turns the facing flag to the held side; see gameCharacterInput.cpp.
    float FaceHeldSide(float value, int32_t* pressedOut);
    // The guard stance of one frame; in the dodgeball game the catch condition's answer.
    bool UpdateGuardStance();
    void EnterGuardStance();
    void ShowGuardDashEffects(bool restart);
    void TryBasketSkillTrigger(int32_t argument);

    // ---- Buffs and debuffs -----------------------------------------------------------------
    // Kinds outside 1..30 (buffs) and 1..26 (debuffs) are refused; a present kind is
    // refreshed (never shortened); a full list ignores the new kind.
    void AddBuff(int32_t kind, int32_t duration, int32_t value, int32_t extra, int32_t endless);
    void AddDebuff(int32_t kind, int32_t duration, int32_t value, int32_t extra);
    // Remove a present kind with its feedback; nothing when absent.
    void RemoveBuff(int32_t kind);
    void RemoveDebuff(int32_t kind);
    // Stamina plus the steal amount, the invincibility buff (21) and no spotlight. The
    // throw's clean-up and the ball take call it with (1, 0); the two call words choose
    // nothing else, so every caller gets the same recovery.
    void RecoverWithInvincibility(int32_t callWord = 1, int32_t callFlag = 0);
    // Lowers guts by the amount (0 while the match has damage off); true when this knocked
    // the character out (guts 1 or more before, below 1 now).
    bool ApplyDamage(int32_t amount);
    void SetGuts(int32_t value);
    void LeaveAfterimage();
    void AnnounceDefeatMark();
    // Pushes a condition word (buff kind, or debuff kind + 31) into the recent-condition
    // history, newest first.
    void PushConditionHistory(int32_t word);

    // ---- Movement, jumps and landings ------------------------------------------------------
    // The speed model of one update (after the action's behaviour).
    void UpdateSpeed();
    void AirControl();
    void SlideDecay(int32_t keep);
    // The race lanes: a change up (towards lane 0) or down, and the per-frame blend.
    void LaneChange(bool up, bool down, bool force);
    void LaneStep();
    void FaceByInput();
    // Whether the stage has ground carrying a bit of the mask within half a height of the
    // position, above or below.
    bool ProbeGround(uint32_t mask, float halfHeight) const;
    float GetGravityStep() const;
    void UpdateMonsterJump();
    void UpdateJump();
    void BeginLanding();
    void UpdateAirDash();
    void ChangeActionOnLanding(uint16_t action);
    // The stage contact's landings: onto the ground, and the race's landing from a fall.
    void Land();
    void LandInBasket();
    void LandFromFall();

    // ---- The survival run (gameCharacterSurvival.cpp) -------------------------------------
    // The survival run's behaviour of the current action, in place of the other game types'.
    void UpdateSurvivalAction();
    void UpdateSurvivalRun();
    void UpdateSurvivalJump();
    void UpdateSurvivalJumpLanding();
    void UpdateSurvivalStomp();
    void UpdateDreamTechnique();
    // The speed under the course's scroll: slowed towards it while holding back, caught up
    // over the course's acceleration frames otherwise.
    void ApplyScrollSpeed(bool holdingBack);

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

    // ---- Reactions (gameCharacterReaction.cpp, gameCharacterContact.cpp) ------------------
    void ShowGuardEffect();
    void PlayGuardCutIn();
    // The speed and top speed raised to a guard's push (x 0.25 under the speed option).
    void RaiseSpeedByPush(float push);
    // Just-timing feedback; `forced` shows the success whatever the press count.
    void ShowJustTiming(int32_t first, int32_t forced);
    void ShowRecoveryEffect();
    // The stamina pool with its bookkeeping: never falls under buff 1 or 28; a fall counts
    // in result counter 5, running out records event 1 and live cue 5000.
    void SetStaminaTracked(int32_t value);
    void MoveTo(const float point[3]);
    // The held dodgeball leaves the hand as a free item of `kind` (the hit drop).
    void LaunchHeldBall(int32_t kind, const float velocity[3], int32_t frames, float height);

    // ---- Held items, balls and dishes (gameCharacterHeld.cpp) -----------------------------
    // An id that names no item any more does nothing, and the slot that held it is cleared.
    void TakeItem(uint32_t player, int32_t id, int32_t quiet);
    void ReleaseHold();
    void DiscardHeldItem();
    void OnItemTouch(int32_t id, int32_t quiet);
    void TakeDish(int32_t food, int32_t dish, int32_t hand, int32_t* out);
    void ReleaseDish(int32_t hand, const float* position, const float* direction, float speed, int32_t record);
    void TakeBasketBall(int32_t id);
    void TakeSequenceBall();
    void ClearBasketHold();
    void DropBasketBallOnHit();
    void ThrowBomb();
    void ThrowEaterSkillItem();
    void ThrowSlime();

    // ---- Set-up, reset and result ----------------------------------------------------------
    void PlayResultVoice();
    void PlayFootstepSound(int32_t groundKind);
    // The basketball jump towards a target point (the goal).
    void PlanBasketJump(const float target[3]);
    // Faces the point and rises at the top speed along the direction to it, lowered by the
    // height offset.
    void JumpToward(const float point[3], float heightOffset);
    // Basketball: the aim heading becomes the bearing to the point (no turn); the aim's
    // target point becomes the goal point (the second goal's with `second`).
    void AimAt(const float point[3]);
    void AimAtGoal(int32_t second);
    // The bearing to a point in degrees (0..360); with `turn` the facing flag follows it
    // (a point with dx >= 0 is in front).
    float FacePoint(const float point[3], bool turn);

    // ---- Basketball shots, passes and steals (gameCharacterBasketShot.cpp) -----------------
    // The jump shot's charge for this frame; with `query` only whether the shot may be
    // released now (the answer).
    bool UpdateShotCharge(int32_t query);
    // The scoring chance (percent) of a shot now: the charge, the range and buff 12.
    float ComputeShotChance(int32_t oneButton) const;
    // The horizontal range to the attacked goal plus the side term, held to 12.3..17.
    float ShotRange() const;
    void Shoot(float heightOffset, int32_t oneButton);
    void LaunchBall(const float start[3], float chance, int32_t dunk);
    // The ball in play at the goal with a forced outcome: the shot table's result for
    // (chance, outcome), lift 0.8, the horizontal speed `flightSpeed` (0: the character's),
    // the ball in flight state `state` (0: the plain shot's).
    void LaunchBallToPoint(const float start[3], float chance, int32_t scored, int32_t state, float flightSpeed);
    // The flight from start to target: the apex into `apex`, the horizontal speed into
    // `speed`; returns the frames (at least 12).
    int32_t ComputeBallFlight(const float start[3], const float target[3], int32_t dunk, float lift, float givenSpeed,
                              float apex[3], float* speed) const;
    // Moves the rim point for a result kind; the scatter slot chosen.
    int32_t PickShotScatter(const float from[3], float to[3], int32_t kind, int32_t noRandom);
    float GetInputAngle(int32_t keepSide, int32_t writeBack, int32_t* up, int32_t* down);
    void FaceDeltaX(float dx);
    void FaceAttackedGoal();
    void QueueBasketInput();
    void HandleBasketButton();
    void ChoosePassAction(int32_t pass);
    bool StartBasketDash(int32_t flag);
    void ChooseShotAction(int32_t j);
    void HandleBasketShootInput(int32_t aim);
    void TryBasketDash(int32_t argument);
    void UpdateGoalRange(float goalX);
    void LoseBall(int32_t thrown);
    void ReleaseBallBookkeeping();
    void UpdateDribble(int32_t argument);

    // ---- Dodgeball throws (gameCharacterDodgeAction.cpp) ----------------------------------
    // The aim record reset (release flag, counter, target -1) with a first target chosen.
    void ResetAim();
    // Keeps the aim target, or asks the hub's chooser for a new one when it is gone.
    void UpdateAimTarget();
    // Faces the aimed player's side (heading 0 or 180) when the hub gives a direction.
    void FaceAimTarget();
    // The frames a held throw charges before it leaves on its own (jump: the jump throw's).
    int32_t GetChargeTime(int32_t jump) const;
    // The aimed throw of 184 (0) and 185 (1): plain, charged or the normal special shot.
    void ThrowAimed(int32_t jump);

    // ---- Dodgeball special shots (gameCharacterSpShot.cpp, gameCharacterSpShotMarker.cpp)
    void CancelSpecialShot();
    // The kind's launch effects with their armed hits; the held ball sent off.
    void StartShot(int32_t kind);
    void ReleaseShot(int32_t kind);
    // Gives an effect its hit volume and damage (size and rotation null: the record's).
    void ArmShotHit(int32_t kind, EffectObjectBase* effect, const float* size, const float* rotation, int32_t flag);
    // Court markers: set-up, placement, read-back and hiding (a missing item is skipped).
    void SetUpMarkerItem(game_EventBase* item, const float area[3], const float scale[3], int32_t follow);
    void PlaceShotGuide(int32_t g, const float point[3], float angle, float length);
    void PlaceTargetMarker(int32_t player, int32_t m, const float size[3]);
    void GetTargetMarkerCentre(float out[3], int32_t player, int32_t m);
    void PlaceLineMarker(int32_t k, const float size[3]);
    void PlaceScrollArrow(int32_t k, const float scale[3]);
    void PlacePocketCourt(const float size[3]);
    void GetPocketLaunchPoint(float out[3]);
    bool GetLineMarkerAnchor(int32_t k, float out[3]);
    void HideTargetMarkerCircle(int32_t player, int32_t m);
    void HideTargetMarker(int32_t player, int32_t m);
    void HideLineMarker(int32_t k);
    void HideScrollArrow(int32_t k);
    void HidePocketCourt();
    // Marker motion with a phase 0..1 of the pulse cycle.
    void UpdateShotGuide(int32_t g, const float point[3], float angle, float length, float phase);
    void UpdateTargetMarker(int32_t player, int32_t m, const float point[3], const float size[3], float phase);
    void UpdatePocketCourt(const float centre[3], const float size[3], float phase);
    void MoveLineMarker(int32_t k, const float point[3]);
    void RotateLineMarker(int32_t k, const float size[3], float angle);
    // The character's own steering, the crane cursor, the rotation shot's spin step and
    // the reflection shot's aim and path.
    void SteerSpecialShotMove(int32_t xAllowed, int32_t zAllowed);
    void MoveCraneCursor();
    void StepSpin(int32_t speedPerSecond);
    void AimReflection();
    // The reflected ball taken off the court and its sound stopped.
    void RemoveReleasedBall();
    // Places a shot's effect on the point, which is copied (never followed).
    EffectObjectBase* PlayShotEffect(const char* name, const float point[3], int32_t mirror, int32_t layer);
    // The character code with a suffix, cut to 63 characters.
    void CodeName(char out[64], const char* suffix) const;
    // The character id of the player's entry (0 without one).
    int32_t CharacterId() const;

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
    // The sprite draw's off-screen bubble, eased between frames: current horizontal offset,
    // bubble centre y in virtual pixels (-100: no bubble), target offset, and the frames the
    // target has differed from the current offset.
    float indicatorState[4] = {0.0f, -100.0f, 0.0f, 0.0f};
    // Counts down while the character's bubble blinks red (0: no blink).
    uint16_t blinkCounter = 0;
    int32_t reservedWord = 0;
    float launchMarker = -100.0f;
    int32_t reservedWords[2] = {};
    int32_t resultVoicePlayed = 0;
    int32_t surfaceSoundKind = 0;
    int32_t iconQueue[3] = {-1, -1, -1};
    int32_t flashState = 0;
    int32_t dodgeFrames = 0;
    // The kind of the last stage object touched; kind 11 makes a dodgeball holder throw
    // its second item instead of the next action (gameCharacter::SetAction).
    // The dodgeball throw: 184's throw flag, the last aimed player; the special shot's
    // camera offset.
    int32_t dodgeThrown = 0;
    int32_t lastThrowTarget = -1;
    float cameraOffset = 0.0f;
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
    static constexpr int32_t kSecondItemThrowKind = 11;

    gameCharacter();
    virtual ~gameCharacter();
    gameCharacter(const gameCharacter&) = delete;
    gameCharacter& operator=(const gameCharacter&) = delete;

    // First set-up; nothing when already set up. False when the action data failed to load
    // (a fatal report naming the document: the run ends); the character is then not set up
    // and has no data.
    bool Initialise(const CharaRecord* record, uint32_t player, const MatchCharacterDocuments& documents,
                    TextureHandleList* textures, int32_t keysFromElsewhere, int32_t partner);
    // Stops the player's sounds, unloads and frees the data; the object stays.
    void Release();
    // The round-start reset: back to the start position, lane, motion, buffs and status.
    void ResetToStart();
    void RefreshGaugeCapacity();
    void SetShadowHeight(float ground);
    void AimAt(const float point[3]);
    void AimAtGoal(int32_t second);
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
    void SetOutOfRange() { SetStatus(kStatusZoneMark); }
    void ClearOutOfRange() { ClearStatus(kStatusZoneMark); }
    void ClearSkillPause();
    void AddEaterGauge(int32_t n);
    void AddBasketScore(int32_t points);
    // The basketball points AddBasketScore collected (pending) join the shown score (the
    // point word GetScore reads) and are cleared: the HUD commits them when its flying
    // plus-points arrive. With nothing pending nothing changes.
    void CommitPendingPoints();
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
    // The dodgeball round's special-shot markers, all hidden until a special shot places
    // them: the character's three target markers and its four floor pieces; with `shared`
    // also the court's four aim arrows and four gauge blocks (the first character's).
    void CreateSpecialShotMarkers(bool shared);
    void ClearBuffs();
    void ClearDebuffs();

    // ---- Buffs, debuffs and items (forwarders of the logic's operations) ---------------------
    void AddBuff(int32_t kind, int32_t duration, int32_t value, int32_t extra, int32_t endless);
    void AddDebuff(int32_t kind, int32_t duration, int32_t value, int32_t extra);
    void RemoveBuff(int32_t kind);
    void RemoveDebuff(int32_t kind);
    bool ApplyDamage(int32_t amount);
    void ApplyItemEffect(int32_t effect);

    // ---- Hit and guard reactions (the collision manager calls them) -------------------------
    // 1 = guarded or deflected, 0 = taken or ignored. `attacker` 4 or more is no player.
    int32_t TakeHit(uint32_t damage, uint16_t level, bool fromRight, float push, uint32_t attacker,
                    bool fromCharacter, bool guardable, bool piercesGuard, bool showEffect);
    // -1 no effect, 0 caught or stopped, 1 hit taken. `side`: 2 the ball moves toward +x, 0
    // toward -x, 1 neither; `direction` may be null.
    int32_t TakeBallHit(uint32_t damage, uint16_t level, uint8_t side, uint8_t kind, uint32_t attacker,
                        bool uncatchable, const float* direction);
    void DropBallOnHit();
    void InflictDebuff(uint16_t frames, uint16_t value, uint8_t kind);
    void TakeSkillHit(uint32_t damage, uint16_t level, uint8_t kind);
    void TakeEaterSkillHit(uint32_t damage, uint16_t level, uint8_t kind);
    void TakeRunSkillHit(uint32_t damage, uint32_t unused, uint8_t skill);
    void TakeBump();
    void RecoilFromGuard();
    void Recoil(bool withHitStop);
    void OnTackled(uint32_t attacker);
    void OnTackleLanded(uint32_t damage, uint32_t target);
    bool IsInvincible() const;
    bool WasHitBy(uint32_t attacker) const;
    uint32_t GetTackleDamage() const;
    uint32_t GetShotDamage(uint8_t kind) const;
    uint32_t GetBasketSkillDamage(uint8_t skill) const;
    uint32_t GetRunSkillDamage(uint8_t skill) const;
    static int32_t ScaleKivtanDamage(int32_t damage, int32_t attack, int32_t defence);
    // Hit volumes (static storage; the first component is a sphere radius).
    const float* GetAttackBox() const;
    static const float* GetHurtBox();
    static const float* GetBodySize();
    static const float* GetGoalContactBox();
    const float* GetBlockBox(bool flag, bool flag2) const;
    CharacterVec3 GetBlockPoint(bool flag, bool flag2) const;
    static float GetContactRadius() { return 0.5f; }
    static float GetBodyRadius() { return 0.3f; }
    static float GetGoalContactRadius() { return 2.25f; }

    // ---- Held items, balls and dishes ---------------------------------------------------------
    void PickUpItem(int32_t id);
    void DiscardHeldItem();
    void SetFoodTouch(int32_t food);
    void ClearFoodTouch();
    void ClearItemTouch();
    void ReleaseDish(int32_t hand, const float* position, const float* direction, float speed, int32_t record);
    void TakeSequenceBall();
    void ResetRuleCounter();
    void StealBasketBall(int32_t id);
    void BumpHit();
    void RetakeBasketBall(bool flag);
    void BlockStun();
    void FeintStepSuccess(uint32_t attacker, bool flag);
    void RetakeAfterTouch();
    // Basketball: the shot of the held ball launched from a stage object's place (the dunk
    // areas) with this chance (percent), the ball worth the point value of shot index 0..2
    // (other indices are held to that range). No object, no launch.
    void LaunchBallAt(const game_StageObject* object, float chance, int32_t shotIndex);
    // The follow-up of the basketball special (the ball's drive along the floor ends): the
    // ball in play shot from `start` at the goal in flight state `state`, with the given
    // chance (percent) and outcome and the horizontal speed `speed` (items call it).
    void ThrowFollowUp(const float start[3], float chance, int32_t scored, int32_t state, float speed);
    // A skill object of this character landed at `point`: the skill's effect plays there and
    // its hit follows the skill's timing (effect slot 12, as a fired shock wave).
    void PlaySkillImpact(const float point[3]);
    // Where a held item sits: the offset from the position to the hand, before it is
    // mirrored by the facing and turned by the view (the same for every character: the
    // character data have no hand point).
    CharacterVec3 GetHandOffset() const;
    // The throw a stage object asks of the ball's owner (the shoot tank): the ball in play
    // shot from `start` with this chance (percent). The flight is worked out from the
    // chance as for the player's own shot; the item handle, kind and speed are not read.
    void LaunchItem(const float start[3], float chance, int32_t item, int32_t kind, float speed);
    // Basketball: the ball goes to the thief; the shot was blocked.
    void OnBallStolen(gameCharacter& thief);
    void OnShotBlocked();

    // ---- Ground and stage-object contacts (p: the contact point) ---------------------------
    void OnLedgeSlip(const float p[3], const float* normal);
    void OnWallContact(const float p[3], float height);
    void SnapTo(const float p[3]);
    void OnSideContact(const float p[3], const float* normal);
    void OnLand(const float p[3]);
    void OnLandSoft(const float p[3]);
    void OnSpeedFloor(const float p[3]);
    void OnSlowFloor(const float p[3]);
    void OnLandSurface3(const float p[3]);
    void OnLandSurface4(const float p[3]);
    void SetBasketZoneOuter();
    void SetBasketZoneInner();
    void ClearBasketZoneOuter();
    void ClearBasketZones();
    void AddContactFlags(uint32_t flags);
    void StopVerticalMotion();
    void SetStamina(int32_t value);
    // True when the touch is consumed (the object's own reaction is skipped).
    bool OnStageObjectTouch(uint32_t kind);
    int32_t OnKivtanPickup(uint32_t kind, uint8_t grade);
    int32_t OnKivtanHazard(uint32_t kind, int32_t attack, int32_t damage);
    void Trip(uint32_t severity);
    void KnockFlat();

    // ---- The public interface ----------------------------------------------------------------
    // Thin accessors for rules, computer players, the HUD, items and stage objects. Without
    // a state record getters answer 0 (0xffff for the action timer, -1 for item handles,
    // null for pointers) and setters do nothing. Indices outside their tables are refused.
    CharacterVec3* GetPosition() const;
    CharacterVec3* GetPrevPosition() const;
    CharacterVec3* GetVelocity() const;
    CharacterVec3* GetRotation() const;
    CharacterVec3* GetPushVector() const;
    CharacterVec3* GetTargetPosition() const;
    float GetSpeed() const;
    void SetPosition(const CharacterVec3& position);
    void SetContactPoint(const CharacterVec3& point);
    CharacterVec3 GetContactPoint() const;
    void Stop();
    void FaceRight(float angle);
    void FaceLeft(float angle);
    void FlipFacing();
    void TurnToward(const float point[3], int32_t mode);
    // The 2D screen point (1920 x 1080) of position + push vector + (dx, dy, 0); false
    // without a camera or work.
    bool GetScreenPosition(float out[3], float dx, float dy) const;
    int32_t GetCourtEdgeSide() const;

    uint16_t GetActionNo() const;
    uint32_t GetActionValue() const;
    uint16_t GetPreviousAction() const;
    uint16_t GetActionTimer() const;
    int32_t IsEnabled() const;
    void SetEnabled(int32_t on);
    int32_t IsVisible() const;
    void SetVisible(int32_t on);
    int32_t IsBlinkShown() const;
    int32_t GetPendingWord() const;
    void SetPendingWord(int32_t value);
    void SetRuleWord(int32_t value);
    bool IsLaunchMarkerSet() const;
    const MainGameKeyManager* GetKeyView() const;
    bool IsAirHop() const;
    bool IsFlipped() const;
    bool IsRunSpecialState() const;
    bool IsDodgeSpecialState() const;
    bool IsHoldingInBasket() const;
    bool IsHoldingInDodge() const;
    bool IsHoldingInRun() const;
    bool IsGaugeFullInRun() const;
    bool IsEaterSpecial() const;
    bool IsBasketFlag8000000() const;
    bool IsBasketZoneOuter() const;
    bool IsBasketZoneInner() const;
    int32_t GetBasketZone() const;
    bool IsRunOutOfPlay() const;
    bool IsDodgeHoldingFullGauge() const;
    bool IsRun() const;
    static bool IsAttackAction(uint16_t action, bool flag, bool flag2);
    bool IsBasketShotAction(uint16_t action) const;
    bool IsBasketBlockAction() const;
    static bool IsDodgeAimAction(uint16_t action);
    // 276 asks about the current action.
    bool IsThrowAction(uint16_t action) const;
    bool IsFreeAction(uint16_t action) const;
    bool IsBasketHoldMove() const;
    bool IsBasketAerial() const;
    bool IsStunAction() const;
    bool IsDodgeCatchStun() const;
    // The special shot's timing marks (first: the first shot's action, else a follow-up):
    // the end E is "FirstShotStartDelayFrame" + "FirstShotAimFrame" (first) or
    // "SecoundShotAimFrame". IsAtFrame: the action timer is E - n; IsAtFrameOffset: it is n
    // past the start mark (the start delay for the first shot, 0 otherwise);
    // IsInFrameWindow: it lies from a past the start mark up to E - n.
    bool IsAtFrame(bool first, int32_t n) const;
    bool IsAtFrameOffset(bool first, int32_t n) const;
    bool IsInFrameWindow(bool first, int32_t a, int32_t n) const;
    // The dodgeball throw's aim counter (0) and aimed player (-1) in the throw actions.
    int32_t GetAimCounter() const;
    int32_t GetAimTarget() const;
    bool IsCharged500() const;
    bool IsCharged1000() const;
    float GetBasketCharge() const;
    // Basket: a shot's charge under way (a shot action with a charge), and the shot actions
    // that keep the charge display up.
    bool IsShootCharging() const;
    bool IsShootChargeHeld() const;
    // Basket: the points of the player's goal display: the goal points collected and not yet
    // committed by the HUD's flying plus-points (0: no display).
    int32_t GetGoalPoints() const;
    bool IsAlive() const;
    void SetModeMark(bool on);
    bool IsDefeated() const;
    void ResetActionForType();
    void StartVictoryAction();

    int32_t GetStamina() const;
    int32_t GetMaxGuts() const;
    float GetStaminaRate() const;
    int32_t GetGutsPerMille() const;
    int32_t GetRunStamina() const;
    int32_t GetMaxStamina() const;
    // A survival run level gained: the five values join the run-level stat bonuses, and the
    // hit points move by the change of their maximum (a fuller maximum heals that much).
    void AddLevelStats(int32_t speed, int32_t stamina, int32_t power, int32_t guts, int32_t intel);
    float GetStaminaRateOfPool() const;
    int32_t GetStaminaRegen() const;
    float GetGaugeRate() const;
    float GetGaugeFill() const;
    float GetSpecialGaugeRate() const;

    bool HasBuff(int32_t kind) const;
    bool HasDebuff(int32_t kind) const;
    CharacterBuffEntry* FindBuff(int32_t kind) const;
    CharacterDebuffEntry* FindDebuff(int32_t kind) const;
    int32_t GetBuffRefreshCount(int32_t kind) const;
    int32_t GetBuffFramesLeft(int32_t kind) const;
    int32_t GetDebuffRefreshCount(int32_t kind) const;
    int32_t GetDebuffFramesLeft(int32_t kind) const;
    bool IsBuffTagged(int32_t kind) const;
    bool IsDebuffTagged(int32_t kind) const;

    int32_t GetCharaIndex() const;
    int32_t GetRunSkillNo() const;
    int32_t GetServerSkill() const;
    int32_t GetEaterSkill() const;
    int32_t GetRole() const;
    int32_t GetCharacterType() const;
    int32_t GetTeamColour() const;
    int32_t GetDashCost() const;
    int32_t GetGuardDashCost() const;
    int32_t GetGuardDashDrain() const;
    int32_t GetBasketDashCost() const;
    float GetChanceBallMag() const;
    int32_t GetBlockRiseFrames() const;
    int32_t GetShootGoalScore(int32_t i) const;
    int32_t GetTimingShootFrames() const;
    float GetBaseShotSpeed() const;
    float GetShotSpeedLevelMul() const;
    int32_t GetShotPowerRating() const;
    int32_t GetPowerRating() const;
    int32_t GetKonjoRating() const;
    int32_t GetKashikosaRating() const;
    int32_t GetPower() const;
    // The frames between two volleys of a survival weapon of that freq: freq over the cube
    // root of (the character's intelligence / 470), truncated; an intelligence of 0 or less
    // counts 1.
    int32_t GetFireInterval(int32_t freq) const;
    // A survival bullet's damage to an enemy: int((power / 400) x attack / (defence / 600) +
    // 0.0001), a defence of 0 counting 1; 0 outside the survival run.
    static int32_t CalcSurvivalDamage(int32_t attack, int32_t power, int32_t defence);
    void GetStatuses(int32_t* speed, int32_t* stamina, int32_t* power, int32_t* konjo, int32_t* kashikosa) const;
    int32_t ScaleByKashikosa(int32_t a) const;
    const DodgeNormalShotParams* GetShotRecord(int32_t i) const;
    const DodgeSpecialShotParams* GetSpecialShotRecord() const;
    // The normal special shot's pattern (0 ground, 1 air) within the record's patterns.
    int32_t GetShotPattern(int32_t i) const;
    // The special shot's aim (cursor) speed while a direction (conditions 2..9) is held.
    float GetAimMagnitude() const;
    uint16_t GetSkillAction() const;
    // "BskSkl_" + the character's code into out (32 bytes, at most 31 characters).
    void MakeBasketSkillName(char out[32]) const;
    bool GetTechnique(int32_t technique, int32_t* level, int32_t* value) const;

    int32_t GetHoldItemID() const;
    int32_t GetSecondItemID() const;
    int32_t GetCarryObjectID(int32_t second) const;
    // The eating race: the hand (0 first, 1 second) whose carried dish is the current one,
    // the hand that took the last dish.
    int32_t GetActiveHand() const;
    int32_t GetScore() const;
    // The factor a chance ball's points take for this character: 1.0 (the character data
    // gives no other yet).
    float GetScoreBonus() const;
    // The basketball shot counter (above 0 while a shot is under way), and its reset.
    uint16_t GetShotCounter() const;
    void ClearShotCounter();
    // Coins with those banked in basketball (action scratch), and the bank paid in.
    int32_t GetCoinsWithBanked() const;
    void BankCoins();
    // The rank by score; in the survival run the lane 0..3 (what its bullets and drones read).
    int32_t GetRank() const;
    // The lane (the entry ordinal: 0..3 across the track in the race), apart from the rank.
    int32_t GetLane() const;
    int32_t GetResultFlag() const;
    int32_t GetResultKind() const;
    void SetResultFlag(int32_t value);
    void SetResultKind(int32_t value);
    void SetRank(int32_t value);
    // ---- The race's bytes (the Run rule and the check point) ----
    // The rank byte by score (the byte SetRank writes).
    int32_t GetScoreRank() const;
    int32_t GetStartGate() const;
    void SetStartGate(int32_t gate);
    int32_t IsRaceActive() const;
    void SetRaceActive(int32_t flag);
    int32_t IsHudVisible() const;
    void SetHudVisible(int32_t value);
    // In Run or Kivtan only: sets or clears the running status bit (0x2000000).
    void SetRunStatus(int32_t flag);
    // Velocity and speed to zero.
    void StopMovement();
    // Clears the facing flag and sets the heading (degrees); TurnBack: heading 0, flag set.
    void TurnTo(float degrees);
    void TurnBack();
    // The fall state after a rule moved the runner (the vertical motion stops, as after a
    // stage contact).
    void RefreshFall();
    // The running style 0..3 of the character's parameters. Kept neutral (0): the parameter
    // documents carry no running style, so every runner runs the plain style.
    int32_t GetRunStyle() const;
    // Run on every existing player when play starts (the hub's OnPlayStartAll). No game type
    // reacts yet; the game types' play-start reactions join here.
    void OnPlayStart() {}
    int32_t GetTeamNo() const;
    int32_t GetBallClock() const;
    void ResetBuffMarks();

    int32_t GetAiWord(int32_t i) const;
    void SetAiWord(int32_t i, int32_t value);
    int32_t GetAiByte(int32_t i) const;
    void SetAiByte(int32_t i, int32_t value);
    int32_t GetAiInt(int32_t i) const;
    void SetAiInt(int32_t i, int32_t value);
    int32_t GetAiIntEx(int32_t i) const;
    void SetAiIntEx(int32_t i, int32_t value);
    bool GetAiFlag(int32_t i) const;
    void SetAiFlag(int32_t i, bool on);
    float GetAiFloat() const;
    void SetAiFloat(float value);
    CharacterVec3 GetAiPoint() const;
    void SetAiPoint(const CharacterVec3& point);
    // A computer plays this character: its keys come from elsewhere (flag bit 0) and the
    // match gives its player a computer grade. Never the eating race's second character.
    bool IsComputerPlayer() const;
    // The computer grade 0..3 of the character's player ("OP", "G3", "G2", "G1"); 0 for a
    // person.
    int32_t GetAILevel() const;

    void SetOutOfPlay();
    float GetGlowAngle() const;
    float GetGlowAlpha() const;
    void SetLaunchRecord(const float values[4]);
    void GetLaunchRecord(float out[4]) const;
    int32_t GetStageContactMode() const;
    bool IsSkillMarkSet() const;
    // Sets event bit n on the player's record of the hit history; false when refused.
    bool SetEventBit(int32_t n);

    // ---- What the race's stage objects use (gameCharacterStageObjects.cpp) ------------------
    // Adds to the 16-bit point word, which never goes below 0.
    void AddScoreDirect(int32_t amount);
    // Status 4, buff 28 or buff 22: coins and skill hits of others pass it by.
    bool IsInvulnerable() const;
    int32_t GetSectionOrder() const;
    void SetSectionOrder(int32_t order);
    int32_t GetStartOrder() const;
    void SetStartOrder(int32_t order);
    // Status bit 0x20000000: the player has crossed the section's check point.
    void SetCheckPointStatus();
    // The speed floor's and the stamina-heal pad's reactions at the pad's point.
    void OnBoostFloor(const float p[3]) { OnSpeedFloor(p); }
    void OnFloorKind7(const float p[3]) { OnSlowFloor(p); }
    // Action 151 when boosted (buff 4), else 156, and 1; 0 and nothing while the character
    // is already in a trampoline jump (151..154, 156..159).
    int32_t TrampolineJump();
    // Status bit 0x800: stuck in a slime floor's piece.
    void SetStickyStatus();

    CharacterLogic* GetLogic() const { return logic; }
    gameCharacterData* GetData() const { return logic ? logic->data : nullptr; }
    CharacterWork* GetWork() const;
    // The magic hand took something: its third effect (slot 26) shows the grab.
    void ShowMagicHandEnd();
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
    uint16_t ThrowOfSecondItem(uint16_t action) const;
    // Where a walk passed the list's end: loop, or back to action 0.
    void EndOfList();
    void BeginWalk();
    void EndWalk();

    CharacterLogic* logic;
    uint8_t initialised = 0;
};

// The movement behaviours (the run's shared steps in action 2; the jump, air-dash and
// landing actions 79, 82, 84, 86, 93, 132, 134, 142), put into the behaviour table when it
// is built.
void InstallMovementBehaviours(gameCharacter::ActionBehaviour* table);
// The shared and race actions (standing, running, the water run, the guard dash, attack
// dashes, jumps, springs and the cannon, climbing, the catch-up flight); installed after the
// movement behaviours, whose run it takes over.
void InstallRaceActionBehaviours(gameCharacter::ActionBehaviour* table);
// The skill actions (56, 57, 218) and the splash attack (61).
void InstallSkillBehaviours(gameCharacter::ActionBehaviour* table);
// The eating race's actions: dishes taken, put down and handed over, laughs, the eating
// manager's dish steps, the eating skill and its pose.
void InstallDidazBehaviours(gameCharacter::ActionBehaviour* table);
// The hit and knock-down reactions, the scripted walks and start poses, the goal run and the
// result poses, the stand-still and the stun; installed last (action 184 keeps the
// dodgeball's throw, installed before it, for the dodgeball game).
void InstallPoseBehaviours(gameCharacter::ActionBehaviour* table);
// The ball games' actions (basketball 115..181 and its run; dodgeball throws and special
// shots); installed before the poses, keeping the behaviours they stand in for in the other
// game types.
void InstallBallGameBehaviours(gameCharacter::ActionBehaviour* table);
void InstallBasketActionBehaviours(gameCharacter::ActionBehaviour* table);
void InstallDodgeActionBehaviours(gameCharacter::ActionBehaviour* table);
// The lob of the item the action throws (the item actions' lob): the dodgeball's lobbed
// throws use it.
void LobActionItem(gameCharacter& character);
void InstallSpecialShotBehaviours(gameCharacter::ActionBehaviour* table);
