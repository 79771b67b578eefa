#pragma once
// One slot of the item manager's pool: a ball or pickup of a match. Three layers: the
// handle (`gameItemSlot`, the `gameItem` the characters reach), its implementation
// (`gameItem::Impl`: the image switches, the active and motion-effect flags) and its
// record (`gameItem::Data`, all zero for a free slot). The manager allocates every
// implementation at construction and every record at Init; nothing is allocated while a
// match runs. docs/items.md has the kind table, the holder byte and the image rules.
#include <cstdint>

#include "TZSrc/Item/ItemServices.h"

class TextureHandleList;
class EffectObjectBase;

// Item kinds by their number (the name is also the stem of the kind's image files).
enum ItemKind : uint8_t {
    item_none = 0,
    item_ball = 1,
    item_freeze_ball = 2,
    item_mud_ball = 3,
    item_pie = 8,
    item_kaiju = 9,
    item_dodgeball = 11,
    item_basketball = 12,
    item_chanceball_basket = 13,
    item_slime_bullet = 14,
    item_magic_hand = 15,
    item_snow_man = 16,
    item_carrot = 18,
    item_autocatch_glove = 20,
    item_skill_a = 21,
    item_crashball = 23,
    item_skill_b = 24,
    item_skill_c = 25,
    item_skill_d = 26,
    item_omoball = 27,
    item_karuball = 28,
    item_superball = 29,
    item_dekaball = 30,
    item_chanceball = 31,
    item_didaz_trap_a = 32,
    item_didaz_trap_c = 34,
};
constexpr int32_t kItemKindCount = 35;

// The holder byte: 0..3 held by player n, 4..7 thrown by player n - 4, 8 free, 9 vanishing.
enum ItemHolder : uint8_t {
    kItemHolderThrownBase = 4,
    kItemHolderFree = 8,
    kItemHolderVanishing = 9,
};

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
    void ChangeToAirImage(int32_t) override { SwitchToAirImage(); }
    bool GetPosition(float out[3]) const override;
    // The player a thrown item aims at, -1 when it is not thrown or aims at nobody.
    int32_t GetThrowTarget() const override;

    // ---- The query and setter family ----
    bool IsInUse() const { return HasRecord() && impl_->data->kind != 0; }
    int32_t GetState() const { return HasRecord() ? impl_->data->state : 0; }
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
    bool IsThrown() const;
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
    bool IsStateNone() const { return GetState() == 0; }
    bool IsFlyingState() const { return GetState() >= 44 && GetState() <= 52; }
    bool IsGoalAnimation() const { return GetState() >= 35 && GetState() <= 42; }
    bool IsScriptedFlight() const;
    bool IsSpecialShotData() const;
    // The ball animation of the thrower's shot record (0 until the launches are built).
    int32_t GetBallAnim() const { return ballAnim_; }
    void SetBallAnim(int32_t anim) { ballAnim_ = anim; }
    // Which of the thrower's shot records the ball was thrown with (0 ground, 1 air); the
    // launches set it with the ball animation.
    int32_t GetShotRecordSlot() const { return shotRecordSlot_; }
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
    // Where the item is drawn: its position (the hand position comes with the item's
    // movement).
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

private:
    bool HasRecord() const { return impl_ != nullptr && impl_->data != nullptr; }
    Impl* impl_ = nullptr;
    int32_t ballAnim_ = 0;
    int32_t shotRecordSlot_ = 0;
};
