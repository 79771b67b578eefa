#pragma once
// One slot of the item manager's pool: a ball or pickup of a match. Three layers: the
// handle (`gameItemSlot`, the `gameItem` the characters reach), its implementation
// (`gameItem::Impl`: the image switches, the active and motion-effect flags) and its
// record (`gameItem::Data`, all zero for a free slot). The manager allocates every
// implementation at construction and every record at Init; nothing is allocated while a
// match runs. docs/items.md has the kind table, the holder byte and the image rules.
#include <cstdint>

#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"

class TextureHandleList;
class EffectObjectBase;

// The class of a kind: 1 consumable, 2 instant effect, 3 throwable, 4 trap, 5 magic hand.
// A kind outside 0..34 has class 0.
int32_t GetItemKindClass(int32_t kind);
bool IsDodgeBallKind(int32_t kind);

// One laid afterimage of the item's trail.
struct ItemAfterimage {
    uint32_t image = 0;
    float position[3] = {};
    uint8_t age = 0;   // 1 when laid, 0 = empty entry
    uint8_t life = 0;
    uint8_t alpha = 0;
    uint8_t startAlpha = 0;
    uint8_t flip = 0;
};

struct gameItem::Data {
    static constexpr int32_t kAfterimages = 12;
    static constexpr int32_t kEffectHandles = 5;

    uint32_t id;
    float position[3];
    float previousPosition[3];
    float velocity[3];
    float verticalAcceleration;
    float gravityScale;
    float drawScale[3];
    float enlargedDrawScale[3];
    int32_t image[2];           // texture handle (-1 none) and sub-index
    char imageName[32];
    uint32_t palette[2];        // handle and sub-index of the list's palette kind - 1
    int16_t stateTimer;
    uint8_t kind;
    uint8_t state;
    uint8_t holder;
    int8_t powerLevel;
    int16_t hitStop;
    uint8_t lastHolder;
    uint8_t hitFlags[4];
    uint8_t touchFlags[4];
    uint32_t settleCountdown;
    int16_t stateFrames;
    uint8_t attackFlag;
    uint8_t targetPlayer;
    uint32_t wallPass;
    float launchSpeed;
    float launchVelocity[3];
    float pathStart[3];
    float pathControl[3];
    float pathTarget[3];
    float shotPower;
    float savedSpeed;
    float pathCoefficients[2];
    float predictedLanding[3];
    uint8_t ownerTag;
    uint8_t passCount;
    uint8_t savedState;
    uint8_t side;
    uint8_t motionType;
    uint8_t inFlight;
    uint8_t grounded;
    uint8_t carry;
    uint8_t ruleCounter;
    float sizeMultiplier;
    uint32_t specialCharge;
    uint8_t markFlag;
    uint8_t frameNumber;
    float frameClock;
    int16_t spinAngle;
    uint32_t tintColour;
    uint32_t glowColour;
    ItemAfterimage afterimages[kAfterimages];
    int16_t afterimageTimer;
    uint8_t afterimageLife;
    EffectObjectBase* effects[kEffectHandles];
    float goalPathPoint[3];
    float sizeFactor;
    int32_t iconImage[2];       // texture handle (-1 none) and sub-index
    int16_t looseTimer;
    int16_t outOfCourtTimer;
    int16_t wallGuard;
};

class gameItemSlot;

// What a thrown dodgeball reads of its thrower's shot record: the Data steps, the change
// rule with the value at the thrower's shot level, the extra parameters and the thrower's
// shot-speed factor. Built fresh from the record each time it is read, so a record with no
// step, no change values or a zero life is never read past its end.
struct ItemShotRecord {
    static constexpr int32_t kMaxSteps = 4;
    // LifeType flags.
    static constexpr uint16_t kWallXY = 1, kWallX = 2, kAxelFrontWallHit = 4, kPenetrate = 8;
    enum Action : int32_t { kNoAim = 0, kAimTarget = 1, kHoming = 2, kElse = 3 };
    enum Change : int32_t {
        kChangeNone = 0, kChangeBallSpeed = 1, kChangeBallSpeed2 = 2, kChangeDivide = 3, kChangeAttackSize = 4,
        kChangeAccelTame = 5, kChangeStartPoint = 6,
    };
    struct Step {
        uint16_t lifeFlags = 0;
        int32_t ballSpeed = 100;     // percent
        int32_t attackLevel = 0;
        int32_t lifeTime = 0;        // frames
        int32_t ballAnim = 0;        // 0 Normal, 1 Ellipse, 2 Buyobuyo, 3 Divide, 4 Double
        int32_t ballAction = 0;
    };
    int32_t stepCount = 0;
    Step steps[kMaxSteps] = {};
    int32_t changeType = kChangeNone;   // None whenever the record has no change values
    int32_t changeParam = 0;            // the value at the shot level
    int32_t changeParam2 = 0;           // the second value of the level's pair (BallSpeed2)
    int32_t exParams[3] = {};
    int32_t buyoBuyoMin = 0;
    int32_t buyoBuyoRate = 0;
    float speedFactor = 1.0f;           // the thrower's shot-speed factor
};
// Fills the shot record of a player (slot 0 the ground record, 1 the second); false when the
// player has none. The default reads the match characters; tests install their own (null
// puts the default back).
using ItemShotRecordSource = bool (*)(int32_t player, int32_t slot, ItemShotRecord* out);
void SetItemShotRecordSource(ItemShotRecordSource source);
bool GetItemShotRecord(int32_t player, int32_t slot, ItemShotRecord* out);

// Where the items' draws from random stream 1 come from; tests script them (null: the
// stream itself).
using ItemRandomSource = int32_t (*)();
void SetItemRandomSource(ItemRandomSource source);

class gameItem::Impl {
public:
    enum Variant : int32_t { kNone = -1, kBase = 0, kGround = 1, kAir = 2, kSlimeFrames = 3, kDodgeFrames = 4 };

    explicit Impl(gameItemSlot* handle) : owner(handle) {}
    // Stores the draw scale; item_dekaball outside states 4..25 grows by 1.05.
    void SetScale(const float s[3]);
    // The weight's speed factor: 0.5 heavy ball, 1.5 light ball, else 1.
    float GetWeightSpeedScale() const;
    bool IsShotState() const;
    // Looks up the image "<kind name><suffix>.hip" in the texture list: the handle and
    // sub-index, 0 when not found.
    int32_t FindImage(const char* suffix, int32_t* index) const;
    // Takes the image of that suffix as the current one (variant); false when not found.
    bool TakeImage(const char* suffix, Variant variant);

    // ---- One frame (gameItemUpdate.cpp) ----
    void Update();
    void UpdateFrameAnimation();
    void Move();
    void KeepInCourt();
    void ClampToCourt(float mx, float mz);
    void UpdateDodgeBallTimers();
    void UpdateAfterimages();
    // Ends the item at once (its slot is free afterwards).
    void Remove();
    // A dodgeball's timed exit: smoke, removal, sound 23, the sequence told.
    void Vanish();
    void AttachShadow();
    // Loads the dodgeball (slime) frame image of the current frame number.
    void LoadFrameImage();

    // ---- Launches and flight states (gameItemFlight.cpp) ----
    void SetLaunchVelocity(const float v[3], int32_t timer, int32_t power);
    void UpdateState();
    void ApplyGravity();
    void OnStateTimerExpired();
    // The planned height curve of states 26 and 46.
    void FollowPath();

    // ---- Motions, attached effects and the charge (gameItemMotion.cpp) ----
    void SetMotion(int32_t type, int32_t mirrored);
    void PlayMotionEffect(const char* name, int32_t mirrored);
    void StartAttackEffect();
    void EndAttackEffect();
    void StopAttackEffects();
    void UpdateSpecialCharge();
    uint32_t GetChargeColor() const;

    // ---- Special shots (gameItemShot.cpp) ----
    void UpdateShot();
    void WarpStep();
    void SnakeStep();
    void FallStep();
    void CompressionStep();
    void AccelerationStep();
    void ExpansionStep();
    // The owner's shot record for the item's state; false when there is none.
    bool ReadShotRecord(ItemShotRecord* out) const;
    // The current Data step, or null (no record, or a shot step past its end).
    const ItemShotRecord::Step* CurrentShotStep(ItemShotRecord* record) const;

    // ---- The goal sequence (gameItemGoal.cpp) ----
    void ThunderStep();
    void GoalBoundStep();
    void OrbitGoal();
    void OrbitGoalIn();

    gameItemSlot* owner;
    gameItem::Data* data = nullptr;
    TextureHandleList* textures = nullptr;
    int32_t active = 1;
    int32_t motionEffect = 0;
    EffectObjectBase* motionEffectHandle = nullptr;
    int32_t baseImage = 0, groundImage = 0, airImage = 0, slimeFrames = 0, dodgeFrames = 0;
    int32_t variant = kNone;
    int32_t dodgeFrameRequest = 0;
    uint8_t shotStep = 0;
    // The collision manager's on-floor flag.
    uint8_t landed = 0;
    // The mirroring the motion effect was started with.
    int32_t motionMirror = 0;
    // The centre of the goal the ball's goal sequence plays around.
    float goalCentre[3] = {};
    // The Basket rule's words kept on the ball: point value, result kind, score factor, rim
    // point, reset count.
    int32_t pointValue = 0;
    int32_t resultKind = 0;
    float scoreFactor = 1.0f;
    float rimPoint[3] = {};
    int32_t resetCount = 0;
};

// The handle of one pool slot. Every operation forwards to the implementation and its
// record; a handle without either answers as a free slot.
class gameItemSlot final : public gameItem {
public:
    gameItemSlot();
    ~gameItemSlot() override;
    gameItemSlot(const gameItemSlot&) = delete;
    gameItemSlot& operator=(const gameItemSlot&) = delete;

    // The manager's hooks: a fresh implementation (construction), a zeroed record (Init),
    // both freed (Destroy).
    void CreateImpl();
    void AllocateRecord();
    void Destroy();
    Impl* GetImpl() const { return impl_; }

    // Initialises the slot's item: kind, position (the origin for null), texture list, id.
    void Init(int32_t kind, const float* position, TextureHandleList* textures, uint32_t id);
    // Removes the event items the item owns and zeroes the record: the slot is free again.
    void Wipe();
    // The air image (suffix "_Air") when the kind has one and the switch is on.
    void SwitchToAirImage();

    // ---- The declared interface ----
    void SetActive(int32_t on) override;
    bool IsActive() const override { return impl_ != nullptr && impl_->active != 0; }
    int32_t GetId() const override { return HasRecord() ? static_cast<int32_t>(impl_->data->id) : -1; }
    int32_t GetKind() const override { return HasRecord() ? impl_->data->kind : 0; }
    int32_t GetClass() const override { return GetItemKindClass(GetKind()); }
    bool IsThrowable() const override { return GetClass() == 3; }
    bool IsUsable() const override { return GetClass() == 1 || GetClass() == 2; }
    bool IsDroppable() const override { return GetClass() == 4; }
    bool IsHeld() const override { return HasRecord() && impl_->data->holder < kItemHolderThrownBase; }
    int32_t GetOwnerPlayer() const override;
    void SetOwnerPlayer(int32_t player) override { SetHolder(player); }
    void SetScale(float scale) override { SetUniformScale(scale); }
    bool GetPosition(float out[3]) const override;
    // The player a thrown item aims at, -1 when it is not thrown or aims at nobody.
    int32_t GetThrowTarget() const override;
    // A ball's shot state: the player holding or shooting it (0..3), -1 when it is free or
    // no ball.
    int32_t GetShotState() const override { return IsBall() ? GetOwnerPlayer() : -1; }
    // The item's effect goes to its holder (the hub's take hook, ApplyItemToOwner); the
    // magic hand stays in use (its holder's reach takes it), every other item is used up.
    bool Use(int32_t player) override;
    // Its first motion again.
    void ResetMotion() override { SetMotion(0, 0); }
    // A take empties the afterimage list (its twelve entries and their count).
    void ClearRecords() override
    {
        if (HasRecord())
            ClearAfterimages();
    }
    // The thrown skill object's owner effect (effect handle 4) at an offset.
    void AttachEffect(const char* name, const float offset[3], int32_t mirror) override
    {
        AttachOwnerEffect(name, offset, mirror);
    }
    // The player joins the item's first hit list (a shooter's own shot passes it by).
    void MarkPlayer(int32_t player) override { SetHitBy(player); }
    // Dropped (state 8) and gone from the court: the slot is free.
    void RemoveFromCourt() override;

    // ---- The query and setter family ----
    bool IsInUse() const { return HasRecord() && impl_->data->kind != item_none; }
    float* GetPositionPtr() { return impl_->data->position; }
    float* GetPrevPosition() { return impl_->data->previousPosition; }
    float* GetVelocity() { return impl_->data->velocity; }
    float* GetDrawScale() { return impl_->data->drawScale; }
    float* GetCurrentDrawScale();
    float GetScaleX() const { return impl_->data->drawScale[0]; }
    float GetSizeFactor() const { return impl_->data->sizeFactor; }
    float GetSizeMultiplier() const;
    void SetSizeMultiplier(float value) { impl_->data->sizeMultiplier = value; }
    int32_t* GetImage() { return impl_->data->image; }
    uint32_t* GetPaletteHandle() { return &impl_->data->palette[0]; }
    uint32_t* GetPaletteIndex() { return &impl_->data->palette[1]; }
    int32_t* GetIconImage() { return &impl_->data->iconImage[0]; }
    int32_t GetIconSubIndex() const { return impl_->data->iconImage[1]; }
    uint32_t GetTintColor() const { return impl_->data->tintColour; }
    uint32_t GetGlowColor() const { return impl_->data->glowColour; }
    void SetTintColor(uint32_t colour) { impl_->data->tintColour = colour; }
    void SetGlowColor(uint32_t colour) { impl_->data->glowColour = colour; }
    float GetSpinAngle() const { return static_cast<float>(impl_->data->spinAngle); }
    ItemAfterimage* GetAfterimage(int32_t n);
    EffectObjectBase* GetEffectHandle(int32_t n) const;
    bool IsOwnedBy(int32_t player) const { return GetOwnerPlayer() == player; }
    int32_t GetLastHolder() const { return impl_->data->lastHolder; }
    bool IsInFlight() const { return impl_->data->inFlight != 0; }
    bool IsBall() const { return IsBallKind(GetKind()); }
    bool IsDodgeBall() const { return IsDodgeBallKind(GetKind()); }
    bool IsThrownDodgeBall() const;
    bool IsPie() const { return GetKind() == item_pie; }
    bool IsKindClass1() const { return GetClass() == 1; }
    bool IsKindClass3() const { return GetClass() == 3; }
    bool IsKindClass4() const { return GetClass() == 4; }
    bool IsKindClass2Or5() const { return GetClass() == 2 || GetClass() == 5; }
    bool HasHit(int32_t player) const;
    void SetHitBy(int32_t player);
    bool WasTouchedBy(int32_t player) const;
    void SetTouchedBy(int32_t player);
    void ClearHitFlags();
    void ClearTouchFlags();
    int32_t GetPowerLevel() const { return impl_->data->powerLevel; }
    float GetPowerScale() const;
    int32_t GetStateTimer() const { return impl_->data->stateTimer; }
    int32_t GetStateFrames() const { return impl_->data->stateFrames; }
    static int32_t GetStateDuration(int32_t state);
    bool IsStateNone() const { return GetState() == kItemStateNormalShot; }
    bool IsFlyingState() const { return GetState() >= kItemStateFirstBasketSpecial && GetState() <= kItemStateLastBasketSpecial; }
    bool IsGoalAnimation() const { return GetState() >= kItemStateFirstGoalAnimation && GetState() <= kItemStateLastGoalAnimation; }
    bool IsScriptedFlight() const;
    bool IsSpecialShotData() const;
    // The current Data step's ball animation while thrown or held in a shot state 4..18,
    // else 0. SetBallAnim fixes the answer (drawing tests); -1 returns to the record.
    int32_t GetBallAnim() const;
    void SetBallAnim(int32_t anim) { ballAnim_ = anim; }
    // Which of the thrower's shot records the ball reads (0 ground, 1 the second: states 3
    // and 10..18). SetShotRecordSlot fixes the answer; -1 returns to the state's.
    int32_t GetShotRecordSlot() const { return shotRecordSlot_ >= 0 ? shotRecordSlot_ : (IsSpecialShotData() ? 1 : 0); }
    void SetShotRecordSlot(int32_t slot) { shotRecordSlot_ = slot; }
    int32_t GetRuleCounter() const { return impl_->data->ruleCounter; }
    void IncrementRuleCounter() { ++impl_->data->ruleCounter; }
    bool IsTimerRunning() const;
    bool IsVisibleThisFrame() const;
    bool IsInHitStop() const { return impl_->data->hitStop > 0; }
    void SetHitStop(int32_t frames);
    bool IsGrounded() const { return impl_->data->grounded != 0; }
    void SetGrounded(int32_t value) { impl_->data->grounded = static_cast<uint8_t>(value); }
    bool IsMarked() const { return impl_->data->markFlag != 0; }
    void SetMarked(int32_t value) { impl_->data->markFlag = static_cast<uint8_t>(value); }
    int32_t GetOwnerTag() const { return impl_->data->ownerTag; }
    void SetOwnerTag(int32_t value) { impl_->data->ownerTag = static_cast<uint8_t>(value); }
    int32_t GetPassCount() const { return impl_->data->passCount; }
    int32_t GetSavedState() const { return impl_->data->savedState; }
    void SetSavedState(int32_t value) { impl_->data->savedState = static_cast<uint8_t>(value); }
    void SetSide(int32_t value) { impl_->data->side = static_cast<uint8_t>(value); }
    int32_t GetTargetPlayer() const { return impl_->data->targetPlayer; }
    void SetTarget(int32_t player);
    float GetShotPower() const { return impl_->data->shotPower; }
    void SetShotPower(float value) { impl_->data->shotPower = value; }
    float GetSavedSpeed() const { return impl_->data->savedSpeed; }
    float* GetPathStart() { return impl_->data->pathStart; }
    float* GetPathControl() { return impl_->data->pathControl; }
    float* GetPathTarget() { return impl_->data->pathTarget; }
    float* GetGoalPathPoint() { return impl_->data->goalPathPoint; }
    int32_t GetLooseTimer() const { return impl_->data->looseTimer; }
    void SetLooseTimer(int32_t frames) { impl_->data->looseTimer = static_cast<int16_t>(frames); }
    bool IsAttackShot() const { return impl_->data->attackFlag != 0; }
    void StartVanishing();
    bool IsMovingRight() const;
    // Where a held item is drawn and kept: the holder's hand (or the carry point); a free
    // item's position, lifted by the ground on the stages that ask for it.
    void GetHoldPosition(float out[3]) const;
    void MoveBy(const float d[3]);
    bool IsMotionEffectOn() const { return impl_ != nullptr && impl_->motionEffect != 0; }
    void SetMotionEffect(int32_t on) { impl_->motionEffect = on; }
    // 1 when the holder changed, 0 when the item is already held.
    int32_t SetHolder(int32_t player);
    void SetFree() { impl_->data->holder = kItemHolderFree; }
    void SetUniformScale(float f);
    void StartAfterimages();
    void ClearAfterimages();
    // The flight state and its frame counters (the launches set them; tests too).
    void SetState(int32_t state) override;
    void SetHolderByte(int32_t holder) { impl_->data->holder = static_cast<uint8_t>(holder); }
    int32_t GetHolderByte() const { return impl_->data->holder; }

    // ---- Behaviour over time (docs/items.md, "In play") ----
    // Launches: the characters' five-word form passes its last word as the power level.
    void Launch(int32_t state, const float position[3], const float velocity[3], int32_t timer,
                int32_t power) override;
    void Launch(int32_t state, const float position[3], const float velocity[3], int32_t timer, int32_t power,
                int32_t inFlight, int32_t keepHolder) override;
    // A pass or shot along the parabola through the three points in `frames` frames (fewer
    // than 1 count as 1); the predicted landing point.
    const float* PlanPath(const float start[3], const float control[3], const float target[3], int32_t frames,
                          float shotPower, float savedSpeed, int32_t replan, int32_t keepPath, int32_t state);
    void LaunchGoal(const float position[3]);
    void DropFromHand(const float position[3], int32_t free, int32_t timer, const float direction[3], float angle);
    void OnHitCharacter(int32_t player);
    void OnLand(const float contact[3]);
    void OnHitWall(const float point[3], const float normal[3]);
    // spread 0: along the normal; -1: reflected about it; n > 0: back with a random turn.
    void Bounce(int32_t spread, const float* normal);
    void Deflect() { Bounce(0, nullptr); }
    void CheckCourtSides();
    void BounceOffObject(int32_t side);
    // The goal sequence's answer for this frame: true lets the ball in.
    bool StepGoalSequence(bool entering, const float goal[3]);
    void SetMotion(int32_t type, int32_t mirrored) override;
    void AttachOwnerEffect(const char* name, const float offset[3], int32_t mirrored);
    void ChangeKindToChanceBall();
    bool ResetSpecialCharge();
    void ScaleCharge();
    void RefreshChargeColor();
    bool IsChargeFull() const;
    void FollowHand();
    void StopAttackEffects();
    void Remove();
    void Discard() { Remove(); }
    bool IsPenetrating() const;
    bool IsUncatchable() const;
    bool IsThrowInProtected();
    bool IsWallGuard() const;
    bool IsParabolicState(int32_t state) const;
    float GetHitPowerScale(int32_t alt) const { return GetHitPowerScaleOfKind(GetKind(), alt); }
    static float GetHitPowerScaleOfKind(int32_t kind, int32_t alt);
    void SetShadowFloor(float h);
    void NotifyLastHolder();
    // The collision manager's per-frame words: the landed flag (the grounded flag, set by a
    // landing, cleared by the side check after the collisions) and its own on-floor flag.
    bool HasLanded() const override { return HasRecord() && impl_->data->grounded != 0; }
    void SetOnFloor(int32_t on) { impl_->landed = static_cast<uint8_t>(on); }
    bool IsOnFloor() const { return impl_->landed != 0; }
    // Removes the event items the item owns (by its handle and by its id).
    void DeleteOwnedItems();
    float GetRadius() const;
    void GetSize(float out[3]) const override;

    // ---- The declared names the characters, rules and stage objects call ----
    void ChangeToAirImage(int32_t player) override { SetHolder(player); }
    bool IsThrown() const override;
    int32_t GetState() const override { return HasRecord() ? impl_->data->state : 0; }
    float* GetMoveVector() override { return HasRecord() ? impl_->data->velocity : nullptr; }
    void SetPosition(const float point[3]) override;
    void GetPreviousPosition(float out[3]) const override;
    void OnFloor(const float point[3]) override { OnLand(point); }
    void ChangeToChanceBall() override { ChangeKindToChanceBall(); }
    bool IsLaunchFlagSet() const override { return HasRecord() && impl_->data->inFlight != 0; }
    bool IsOutOfPlay() const override { return IsUncatchable(); }
    void ArmCrashBall() override;
    void AddResetCount() override { ++impl_->resetCount; }
    int32_t GetResetCount() const override { return impl_->resetCount; }
    void Expire() override;
    void ReleaseItem() override { Remove(); }
    void Stop() override;
    int32_t GetPointValue() const override { return impl_->pointValue; }
    void SetPointValue(int32_t points) override { impl_->pointValue = points; }
    void SetResultKind(int32_t kind) override { impl_->resultKind = kind; }
    int32_t GetResultKind() const { return impl_->resultKind; }
    void SetRimPoint(const float point[3]) override;
    void SetScoreFactor(float value) override { impl_->scoreFactor = value; }
    float GetScoreFactor() const override { return impl_->scoreFactor < 1.0f ? 1.0f : impl_->scoreFactor; }
    void DropThroughGoal(const float point[3]) override { LaunchGoal(point); }
    void BounceOffRim(const float goal[3], int32_t side) override;
    float GetSpeed() const override;
    void ClearDrawParams() override;
    EffectObjectBase* GetEffect() override { return impl_ != nullptr ? impl_->motionEffectHandle : nullptr; }

private:
    bool HasRecord() const { return impl_ != nullptr && impl_->data != nullptr; }
    Impl* impl_ = nullptr;
    int32_t ballAnim_ = -1;
    int32_t shotRecordSlot_ = -1;
};
