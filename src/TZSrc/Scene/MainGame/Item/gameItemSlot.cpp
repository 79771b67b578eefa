/*
 * Keeps the record of one ball or pickup through its life in a pool slot and answers questions
 * about its holder, flight, size and looks. A slot needs CreateImpl, then AllocateRecord, then
 * Init; Wipe empties the record for reuse and Destroy frees both layers. The holder byte and the
 * state byte are shared by nearly all of it: the holder byte tells held, thrown, free and
 * vanishing apart, and the state byte selects the flight rules. Some methods answer for a slot
 * without a record, while others read the record directly and need it allocated first.
 */
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Item/ItemNameTable.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// Class of each kind 0..34 (1 consumable, 2 instant effect, 3 throwable, 4 trap, 5 magic
// hand).
constexpr uint8_t kKindClass[kItemKindCount] = {
    3, 3, 3, 3, 4, 1, 2, 4, 3, 2, 2, 3, 3, 3, 3, 5, 3, 1,   // 0..17
    1, 1, 2, 3, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4,      // 18..34
};

constexpr float kDrawScale = 0.7f;
constexpr float kDekaballGrowth = 1.05f;
constexpr float kEnlargedDrawScale = 3.0f;
constexpr int16_t kLooseFrames = 600;
constexpr int16_t kOutOfCourtFrames = 30;
constexpr int32_t kMaxHitStop = 60;

// The event items an item owns go with it: those it owns by its handle and the shadow and
// marker that follow it by its id. Nothing without an event manager.
void DeleteOwnedEventItems(const gameItem* owner, int32_t id)
{
    game_EventManager* events = game_MainGameCommon::GetInstance()->GetEventManager();
    if (events == nullptr)
        return;
    events->DeleteEventItemsOf(owner);
    // DeleteOwnedItems passes id 0 for a slot without a record, and then only the deletion by
    // handle runs.
    if (id > 0) {
        events->DeleteEventItem(id, kEventItemShadow);
        events->DeleteEventItem(id, kEventItemCharacterShadow);
    }
}

} // namespace

// The range test runs before the table read, so a stray kind never indexes outside the 35 entries.
int32_t GetItemKindClass(int32_t kind) { return kind >= item_none && kind < kItemKindCount ? kKindClass[kind] : 0; }

bool IsDodgeBallKind(int32_t kind) { return IsSpecialBallKind(kind); }

// ---- The implementation -------------------------------------------------------------------------

void gameItem::Impl::SetScale(const float s[3])
{
    // The state is read at the moment of the call, so a later state change does not rescale the
    // item by itself. At the usual 0.7 a grown item_dekaball gets 0.7 * 1.05 = 0.735.
    const bool grows = data->kind == item_dekaball && !(data->state >= kItemStateFirstSpecial && data->state <= kItemStateRapidBall);
    for (int32_t i = 0; i < std::ssize(data->drawScale); ++i)
        data->drawScale[i] = grows ? s[i] * kDekaballGrowth : s[i];
}

float gameItem::Impl::GetWeightSpeedScale() const
{
    if (data->kind == item_omoball)
        return 0.5f;
    if (data->kind == item_karuball)
        return 1.5f;
    return 1.0f;
}

bool gameItem::Impl::IsShotState() const { return data->state >= kItemStateFirstSpecial && data->state <= kItemStateLastSpecial; }

int32_t gameItem::Impl::FindImage(const char* suffix, int32_t* index) const
{
    *index = 0;
    // The stem is tested before it is formatted, since a null string must not reach snprintf.
    const char* stem = GetItemImageName(data->kind);
    if (textures == nullptr || stem == nullptr)
        return 0;
    char name[64];
    std::snprintf(name, sizeof name, "%s%s.hip", stem, suffix);
    const int32_t handle = textures->GetTextureHandle(name, index);
    // The list's -1 becomes 0 here, so callers have a single "not found" value to test.
    return handle == -1 ? 0 : handle;
}

// The record is written only after the lookup succeeds, so a failed call leaves the current image,
// palette and variant as they were. Init relies on this when it tries several suffixes in turn.
bool gameItem::Impl::TakeImage(const char* suffix, Variant which)
{
    int32_t index = 0;
    const int32_t handle = FindImage(suffix, &index);
    if (handle == 0)
        return false;
    data->image[0] = handle;
    data->image[1] = index;
    // The lookup works with up to 63 characters, but the record keeps 31 at most; a longer name is
    // cut here without affecting the handle already found.
    std::snprintf(data->imageName, sizeof data->imageName, "%s%s.hip", GetItemImageName(data->kind), suffix);
    variant = which;
    int32_t paletteIndex = 0;
    data->palette[0] = static_cast<uint32_t>(textures->GetHandleByIndex(data->kind - 1, &paletteIndex));
    data->palette[1] = static_cast<uint32_t>(paletteIndex);
    return true;
}

// ---- The handle ---------------------------------------------------------------------------------

gameItemSlot::gameItemSlot() = default;

gameItemSlot::~gameItemSlot()
{
    // The manager's Release removed the event items while the event manager still stood;
    // here only the memory goes.
    if (impl_ != nullptr)
        delete impl_->data;
    delete impl_;
}

void gameItemSlot::CreateImpl()
{
    if (impl_ == nullptr)
        impl_ = new Impl(this);
}

void gameItemSlot::AllocateRecord()
{
    // Without an implementation this does nothing, so CreateImpl has to come first. An existing
    // record is kept, not zeroed.
    if (impl_ != nullptr && impl_->data == nullptr)
        impl_->data = new Data{};
}

void gameItemSlot::Destroy()
{
    if (impl_ == nullptr)
        return;
    // The event items go before the record is freed, because their deletion reads the id from it.
    if (impl_->data != nullptr && impl_->data->kind != item_none)
        DeleteOwnedItems();
    delete impl_->data;
    delete impl_;
    // With the pointer cleared, a second Destroy or the destructor finds nothing left to free.
    impl_ = nullptr;
}

// Both layers must exist, as neither pointer is tested. The texture list is borrowed, not owned:
// the slot keeps the pointer for later lookups such as SwitchToAirImage, so the list has to
// outlive them.
void gameItemSlot::Init(int32_t kind, const float* position, TextureHandleList* textures, uint32_t id)
{
    Impl& m = *impl_;
    Data& d = *m.data;
    d = Data{};
    m.textures = textures;
    d.id = id;
    // The kind has to be stored before the lookups and SetScale below, which take it from the
    // record and not from the parameter.
    d.kind = static_cast<uint8_t>(kind);
    // These switches start on for the images worth trying and drop to 0 when a lookup fails.
    m.baseImage = 1;
    m.groundImage = 0;
    m.airImage = 1;
    m.slimeFrames = kind == item_slime_bullet ? 1 : 0;
    m.dodgeFrames = IsDodgeBallKind(kind) ? 1 : 0;
    m.variant = Impl::kNone;
    m.dodgeFrameRequest = 0;
    m.motionEffect = 0;
    m.motionEffectHandle = nullptr;
    d.image[0] = -1;
    d.image[1] = 0;
    d.iconImage[0] = -1;
    d.iconImage[1] = 0;
    ballAnim_ = -1;
    shotRecordSlot_ = -1;
    m.landed = 0;
    m.motionMirror = 0;
    m.pointValue = 0;
    m.resultKind = 0;
    m.scoreFactor = 1.0f;
    m.resetCount = 0;
    for (int32_t i = 0; i < std::ssize(m.rimPoint); ++i)
        m.rimPoint[i] = m.goalCentre[i] = 0.0f;

    // The icon keeps the last of the plain and the air image found.
    int32_t index = 0;
    for (const char* suffix : {"", "_Air"}) {
        if (const int32_t handle = m.FindImage(suffix, &index)) {
            d.iconImage[0] = handle;
            d.iconImage[1] = index;
        }
    }
    // The plain image is taken first and a numbered frame may replace it, so a kind whose frame
    // image is missing still shows the plain one.
    if (!m.TakeImage("", Impl::kBase))
        m.baseImage = 0;
    char suffix[8];
    if (m.slimeFrames != 0) {
        // Slime frames are numbered from one: the zeroed frame number 0 gives the suffix "01",
        // while the dodgeball branch below uses the number as it is and gives "00".
        std::snprintf(suffix, sizeof suffix, "0%d", d.frameNumber + 1);
        if (!m.TakeImage(suffix, Impl::kSlimeFrames))
            m.slimeFrames = 0;
    }
    if (m.dodgeFrames != 0) {
        const bool ellipse = IsThrown() && GetBallAnim() == 1;
        std::snprintf(suffix, sizeof suffix, ellipse ? "_s0%d" : "0%d", d.frameNumber);
        if (!m.TakeImage(suffix, Impl::kDodgeFrames))
            m.dodgeFrames = 0;
    }

    const float scale[3] = {kDrawScale, kDrawScale, kDrawScale};
    m.SetScale(scale);
    // With a null position the item stays at the origin left by the zeroing above.
    if (position != nullptr)
        std::memcpy(d.position, position, sizeof d.position);
    d.gravityScale = 1.0f;
    // A zeroed holder byte would mean "held by player 0", so a new item has to be marked free
    // explicitly.
    d.holder = kItemHolderFree;
    // 255 is no player index: NotifyLastHolder and GetThrowTarget both take it as nobody.
    d.lastHolder = 255;
    d.targetPlayer = 255;
    d.grounded = 1;
    d.tintColour = 0xFFFFFFFFu;
    d.sizeFactor = 1.0f;
    d.looseTimer = kLooseFrames;
    d.outOfCourtTimer = kOutOfCourtFrames;
    m.shotStep = 0;
    m.active = 1;
    if (IsDodgeBallKind(kind))
        m.AttachShadow();
}

void gameItemSlot::Wipe()
{
    if (!HasRecord())
        return;
    // This must precede the zeroing, which would lose the id that the shadow and marker are found
    // by.
    DeleteOwnedItems();
    *impl_->data = Data{};
}

void gameItemSlot::SwitchToAirImage()
{
    if (!HasRecord() || impl_->airImage == 0 || impl_->variant == Impl::kAir)
        return;
    // A kind without an air image is looked up once only.
    if (!impl_->TakeImage("_Air", Impl::kAir))
        impl_->airImage = 0;
}

bool gameItemSlot::Use(int32_t)
{
    if (!IsInUse())
        return false;
    // The kind is read before the item is applied, so the answer does not depend on what that call
    // does to the record.
    const int32_t kind = GetKind();
    game_MainGameCommon::GetInstance()->ApplyItemToOwner(GetId(), 0);
    return kind == item_magic_hand;
}

void gameItemSlot::RemoveFromCourt()
{
    if (!IsInUse())
        return;
    SetState(kItemStateSshotDivision);
    Wipe();
}

void gameItemSlot::SetActive(int32_t on)
{
    // The flag lives in the implementation, so Wipe leaves it alone; the next Init sets it back to
    // 1.
    if (impl_ != nullptr)
        impl_->active = on;
}

int32_t gameItemSlot::GetOwnerPlayer() const
{
    if (!HasRecord() || impl_->data->holder >= kItemHolderFree)
        return -1;
    // A held byte is the player itself, so 2 gives 2. For a thrown item the same low two bits name
    // the thrower, so the thrown range must keep the player there.
    return impl_->data->holder & 3;
}

bool gameItemSlot::GetPosition(float out[3]) const
{
    // On false the output is left untouched, unlike GetPreviousPosition, which zeroes it.
    if (!HasRecord())
        return false;
    std::memcpy(out, impl_->data->position, sizeof impl_->data->position);
    return true;
}

int32_t gameItemSlot::GetThrowTarget() const
{
    return IsThrown() && impl_->data->targetPlayer < 4 ? impl_->data->targetPlayer : -1;
}

float* gameItemSlot::GetCurrentDrawScale()
{
    Data& d = *impl_->data;
    if (IsThrown() && IsFlyingState()) {
        // The enlarged scale has its own array, so the normal draw scale is still intact when the
        // flight ends. The returned pointer leads into the record and is good only while that
        // exists.
        d.enlargedDrawScale[0] = d.enlargedDrawScale[1] = d.enlargedDrawScale[2] = kEnlargedDrawScale;
        return d.enlargedDrawScale;
    }
    return d.drawScale;
}

float gameItemSlot::GetSizeMultiplier() const
{
    // The multiplier can enlarge but not shrink: 1.5 stays 1.5, while 0.5 or the 0 of a fresh
    // record counts as 1.
    const float m = impl_->data->sizeMultiplier;
    return m < 1.0f ? 1.0f : m;
}

ItemAfterimage* gameItemSlot::GetAfterimage(int32_t n)
{
    return n >= 0 && n < Data::kAfterimages ? &impl_->data->afterimages[n] : nullptr;
}

EffectObjectBase* gameItemSlot::GetEffectHandle(int32_t n) const
{
    return n >= 0 && n < Data::kEffectHandles ? impl_->data->effects[n] : nullptr;
}

bool gameItemSlot::IsThrown() const
{
    return HasRecord() && impl_->data->holder >= kItemHolderThrownBase && impl_->data->holder < kItemHolderFree;
}

bool gameItemSlot::IsThrownDodgeBall() const
{
    return GetGameType() == kGameTypeRedorore && IsDodgeBall() && IsThrown();
}

bool gameItemSlot::HasHit(int32_t player) const
{
    // A number outside the player range answers false before the record is read. Hits and touches
    // are separate lists, and SetHolder empties both.
    return player >= 0 && player < GameState::kPlayerCount && impl_->data->hitFlags[player] != 0;
}

void gameItemSlot::SetHitBy(int32_t player)
{
    if (player >= 0 && player < GameState::kPlayerCount)
        impl_->data->hitFlags[player] = 1;
}

bool gameItemSlot::WasTouchedBy(int32_t player) const
{
    return player >= 0 && player < GameState::kPlayerCount && impl_->data->touchFlags[player] != 0;
}

void gameItemSlot::SetTouchedBy(int32_t player)
{
    if (player >= 0 && player < GameState::kPlayerCount)
        impl_->data->touchFlags[player] = 1;
}

void gameItemSlot::ClearHitFlags() { std::memset(impl_->data->hitFlags, 0, sizeof impl_->data->hitFlags); }

void gameItemSlot::ClearTouchFlags() { std::memset(impl_->data->touchFlags, 0, sizeof impl_->data->touchFlags); }

float gameItemSlot::GetPowerScale() const
{
    // Level 1 gives 1.0 under both formulas. Level 3 gives 2.0 in kGameTypeRedorore and 1.4 in
    // other game types.
    const float level = static_cast<float>(GetPowerLevel());
    return GetGameType() == kGameTypeRedorore ? 0.5f * level + 0.5f : 0.2f * level + 0.8f;
}

int32_t gameItemSlot::GetStateDuration(int32_t state)
{
    switch (state) {
    case kItemStateGoalRotateSpin: case kItemStateGoalRotateMoveGoalIn: case kItemStateFrontShockWave: return 24;
    case kItemStateGoalRotateMove: return 1200;
    case kItemStateGoalRotateSpinGoalIn: return 8;
    default: return 120;
    }
}

bool gameItemSlot::IsScriptedFlight() const
{
    const int32_t s = GetState();
    return s == kItemStateParablolic || (s >= kItemStateFirstGoalAnimation && s <= kItemStateLastGoalAnimation) || (s >= kItemStateFirstBasketSpecial && s <= kItemStateLastBasketSpecial);
}

bool gameItemSlot::IsSpecialShotData() const
{
    const int32_t s = GetState();
    return s == kItemStateChargeShotAir || (s >= kItemStateSshotNuts && s <= kItemStateLastSpecial);
}

bool gameItemSlot::IsTimerRunning() const
{
    // A vanishing item uses the same timer for its blinking, so it is excluded here.
    return impl_->data->holder != kItemHolderVanishing && impl_->data->stateTimer > 0;
}

bool gameItemSlot::IsVisibleThisFrame() const
{
    // Timer values 7 and 6 show the item, 5 and 4 hide it, 3 and 2 show it, 1 hides it. At 0 it is
    // shown, which is also the value StartVanishing leaves.
    if (!HasRecord() || impl_->data->holder != kItemHolderVanishing)
        return true;
    // A vanishing item blinks every two frames while its timer runs.
    return impl_->data->stateTimer == 0 || (impl_->data->stateTimer & 2) != 0;
}

void gameItemSlot::SetHitStop(int32_t frames)
{
    // The cap is applied before narrowing to 16 bits, so a large request such as 70000 becomes 60
    // and does not wrap.
    impl_->data->hitStop = static_cast<int16_t>(frames < kMaxHitStop ? frames : kMaxHitStop);
}

void gameItemSlot::SetTarget(int32_t player)
{
    Data& d = *impl_->data;
    // An invalid player keeps the old target, but the launch velocity and speed are still captured
    // below. The velocity therefore has to be final before this call; (3, 4, 0) is stored with
    // speed 5.
    if (player >= 0 && player < GameState::kPlayerCount)
        d.targetPlayer = static_cast<uint8_t>(player);
    std::memcpy(d.launchVelocity, d.velocity, sizeof d.velocity);
    d.launchSpeed = std::sqrt(d.velocity[0] * d.velocity[0] + d.velocity[1] * d.velocity[1] +
                              d.velocity[2] * d.velocity[2]);
}

void gameItemSlot::StartVanishing()
{
    impl_->data->holder = kItemHolderVanishing;
    impl_->data->stateTimer = 0;
}

bool gameItemSlot::IsMovingRight() const
{
    // A running motion effect decides by its mirroring, whatever the velocity. Otherwise the didaz
    // traps count as not moving right, and so does an item with no sideways speed.
    if (impl_->motionEffect != 0)
        return impl_->motionMirror == 0;
    const int32_t kind = GetKind();
    if (kind >= item_didaz_trap_a && kind <= item_didaz_trap_c)
        return false;
    return impl_->data->velocity[0] > 0.0f;
}


void gameItemSlot::MoveBy(const float d[3])
{
    Data& r = *impl_->data;
    // Held and thrown items ignore the push; only free and vanishing ones are shifted. The
    // previous position is not changed.
    if (r.holder != kItemHolderFree && r.holder != kItemHolderVanishing)
        return;
    for (int32_t i = 0; i < std::ssize(r.position); ++i)
        r.position[i] += d[i];
}

int32_t gameItemSlot::SetHolder(int32_t player)
{
    // Only players 0..3 can hold an item: any other value would make a holder byte that
    // means something else (thrown, free, vanishing).
    if (!HasRecord() || player < 0 || player >= GameState::kPlayerCount)
        return 0;
    Data& d = *impl_->data;
    // A held item is refused even for the player who already holds it. A thrown, free or vanishing
    // one can be taken.
    if (d.holder < kItemHolderThrownBase)
        return 0;
    SwitchToAirImage();
    if (IsBall())
        DeleteOwnedItems();
    // The last holder outlives SetFree, which is how NotifyLastHolder can still find the character
    // afterwards.
    d.holder = d.lastHolder = static_cast<uint8_t>(player);
    d.inFlight = 0;
    // Both lists are emptied on a take, so the next throw does not inherit players marked during
    // the previous one.
    ClearHitFlags();
    ClearTouchFlags();
    d.velocity[0] = d.velocity[1] = d.velocity[2] = 0.0f;
    d.gravityScale = 1.0f;
    // A caught dodgeball loses what its last flight did to spin, tint, charge and size, and its
    // out-of-court timer returns to the starting value.
    if (IsDodgeBall()) {
        d.spinAngle = 0;
        d.tintColour = 0xFFFFFFFFu;
        d.specialCharge = 0;
        ResetSpecialCharge();
        SetUniformScale(kDrawScale);
        d.outOfCourtTimer = kOutOfCourtFrames;
        d.sizeFactor = 1.0f;
    }
    return 1;
}

void gameItemSlot::SetUniformScale(float f)
{
    const float s[3] = {f, f, f};
    impl_->SetScale(s);
}

void gameItemSlot::StartAfterimages()
{
    Data& d = *impl_->data;
    // The shot power must be set beforehand. A power of 29 gives no trail life, 50 gives 8 and 70
    // gives 16. Entries already laid are not cleared here.
    if (d.shotPower >= 30.0f) {
        d.afterimageLife = d.shotPower >= 70.0f ? 16 : 8;
        d.afterimageTimer = 1200;
    } else {
        d.afterimageLife = 0;
        d.afterimageTimer = 1;
    }
}

void gameItemSlot::ClearAfterimages()
{
    Data& d = *impl_->data;
    for (ItemAfterimage& a : d.afterimages)
        a = ItemAfterimage{};
    d.afterimageTimer = 0;
}

void gameItemSlot::SetState(int32_t state)
{
    if (!HasRecord())
        return;
    impl_->data->state = static_cast<uint8_t>(state);
    // The frame count restarts even when the state is unchanged, which also restarts the ten-frame
    // throw-in window in IsUncatchable. The state timer is separate and is not touched.
    impl_->data->stateFrames = 0;
}

// ---- Further queries and the declared names ---------------------------------------------------

void gameItemSlot::DeleteOwnedItems()
{
    DeleteOwnedEventItems(this, HasRecord() ? static_cast<int32_t>(impl_->data->id) : 0);
}

void gameItemSlot::Remove()
{
    if (IsInUse())
        impl_->Remove();
}

bool gameItemSlot::IsUncatchable() const
{
    if (!HasRecord())
        return false;
    const Data& d = *impl_->data;
    const bool settling = d.settleCountdown > 0;
    // The goal states count only while the item is thrown, and in every game type.
    if (IsThrown() && (d.state == kItemStateGoal || d.state == kItemStateBoundAfterGoal))
        return true;
    // In basket a throw-in is barred through frame count 9 and open from 10. A normal shot is
    // barred only while its settle countdown runs, the same countdown that bars a dropped item in
    // any game type below.
    if (GetGameType() == kGameTypeBasket) {
        if (d.holder == kItemHolderVanishing || (d.state == kItemStatePrevThrowIn && d.stateTimer > 0) ||
            (d.state == kItemStateThowIn && d.stateFrames < 10) || (d.state == kItemStateNormalShot && settling))
            return true;
    }
    return d.state == kItemStateDrop && settling;
}

bool gameItemSlot::IsThrowInProtected()
{
    if (!HasRecord())
        return false;
    Data& d = *impl_->data;
    if (d.state == kItemStateBound) {
        // Asking has a side effect: once velocity[1] of a bounding item is below zero, the call
        // empties the hit and touch lists, so those players can be hit again.
        if (d.velocity[1] >= 0.0f)
            return true;
        ClearHitFlags();
        ClearTouchFlags();
        return false;
    }
    if (d.state == kItemStatePrevThrowIn || d.state == kItemStateThowIn)
        return IsDodgeBall() && d.stateTimer > 0;
    return false;
}

bool gameItemSlot::IsWallGuard() const
{
    return HasRecord() && GetGameType() == kGameTypeRedorore && impl_->data->wallGuard > 0;
}

bool gameItemSlot::IsParabolicState(int32_t state) const
{
    // kItemStateNone stands for "the current state" here, so it cannot be asked about as a state
    // of its own.
    const int32_t s = state == kItemStateNone ? GetState() : state;
    return s == kItemStateParablolic || s == kItemStateBasketSpAccelParabolic;
}

float gameItemSlot::GetHitPowerScaleOfKind(int32_t kind, int32_t alt) { return GetShotDamageScale(kind, alt); }

void gameItemSlot::NotifyLastHolder()
{
    // The last holder's character drops its hold on an item that is gone.
    const gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    // This has to run before the record is wiped, since both the last holder and the id come from
    // it.
    if (!HasRecord() || characters == nullptr || impl_->data->lastHolder > 3)
        return;
    if (gameCharacter* c = characters->GetCharacter(impl_->data->lastHolder)) {
        // The id comparison protects a character who has since picked up something else.
        if (c->GetHoldItemID() == GetId())
            c->DiscardHeldItem();
    }
}

float gameItemSlot::GetRadius() const
{
    // The item's reach: half of its box.
    float size[3];
    GetSize(size);
    // The box has equal edges, so one is enough: a normal item of 0.6 reaches 0.3, and a slot
    // without a record 0.
    return size[0] * 0.5f;
}

void gameItemSlot::GetSize(float out[3]) const
{
    // A ball or pickup is a box of 0.6 at its normal size, grown with the size factor and
    // the size multiplier.
    out[0] = out[1] = out[2] = 0.0f;
    if (!HasRecord())
        return;
    // A factor of zero or less counts as 1, but a small positive one does shrink the box: 0.5
    // gives an edge of 0.3. With factor 1 and multiplier 2 the edge is 1.2.
    const float factor = impl_->data->sizeFactor > 0.0f ? impl_->data->sizeFactor : 1.0f;
    const float edge = 0.6f * factor * GetSizeMultiplier();
    out[0] = out[1] = out[2] = edge;
}

void gameItemSlot::SetPosition(const float point[3])
{
    // Only the current position changes; the previous one keeps its value.
    if (HasRecord() && point != nullptr)
        std::memcpy(impl_->data->position, point, sizeof impl_->data->position);
}

void gameItemSlot::GetPreviousPosition(float out[3]) const
{
    if (HasRecord())
        std::memcpy(out, impl_->data->previousPosition, sizeof impl_->data->previousPosition);
    else
        out[0] = out[1] = out[2] = 0.0f;
}

void gameItemSlot::Expire()
{
    // The item is only marked as vanishing: its kind stays, so the slot still counts as in use.
    if (HasRecord())
        StartVanishing();
}

void gameItemSlot::Stop()
{
    if (!IsInUse())
        return;
    Data& d = *impl_->data;
    // The holder byte and the state are not written here, so a stopped item keeps its place in the
    // rules.
    d.velocity[0] = d.velocity[1] = d.velocity[2] = 0.0f;
    d.verticalAcceleration = 0.0f;
    impl_->SetMotion(0, 0);
}

void gameItemSlot::SetRimPoint(const float point[3])
{
    // The rim point is kept in the implementation, not the record, so it survives Wipe until Init
    // or ClearDrawParams resets it.
    if (HasRecord() && point != nullptr)
        std::memcpy(impl_->rimPoint, point, sizeof impl_->rimPoint);
}

float gameItemSlot::GetSpeed() const
{
    if (!HasRecord())
        return 0.0f;
    const float* v = impl_->data->velocity;
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

void gameItemSlot::ClearDrawParams()
{
    if (!HasRecord())
        return;
    // The reset count is left out on purpose of scope: only Init sets it back to 0.
    impl_->pointValue = 0;
    impl_->resultKind = 0;
    impl_->scoreFactor = 1.0f;
    impl_->rimPoint[0] = impl_->rimPoint[1] = impl_->rimPoint[2] = 0.0f;
}
