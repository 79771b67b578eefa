// Ball motions shown by effects, the attack effects attached to items and the crash ball's
// special charge. docs/items.md, "In play".
#include <cmath>
#include <cstdio>
#include <numbers>

#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/Item/detail/ItemPlay.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using namespace itemplay;

namespace {

// Index into the texture list that ChangeKindToChanceBall uses for the palette. ResetSpecialCharge
// takes the kind minus one instead.
constexpr int32_t kChanceBallPalette = 12;
// Used when there is no sequence manager or when it reports zero or less, so GetChargeColor never
// divides by zero.
constexpr int32_t kDefaultChargeFrames = 60;

// The motion effects by type 1..9 (rows) and ball kind (basketball, chance ball, crash
// ball); null: the type is recorded but shows nothing.
const char* const kMotionNames[9][3] = {
    {"basketball_stop", "chanceball_stop", "crashball_stop"},
    {"basketball", "chanceball", "crashball"},
    {"basketball_low", "chanceball_low", "crashball_low"},
    {"basketball_spin", "chanceball_spin", "crashball_spin"},
    {"basketball_db_n", "chanceball_db_n", "crashball_db_n"},
    {"basketball_db_r", "chanceball_db_r", "crashball_db_r"},
    {nullptr, nullptr, "crashball_nuts"},
    {nullptr, nullptr, "crashball_nuts2"},
    {nullptr, nullptr, "crashball_accel"},
};

int32_t BallColumn(int32_t kind)
{
    // Kinds other than the first two share the crash ball column, so callers must rule out items
    // that are not balls first, as SetMotion does.
    return kind == item_basketball ? 0 : (kind == item_chanceball_basket ? 1 : 2);
}

int32_t ChargeFrames()
{
    const MainGameSequenceManager* sequence = Sequence();
    const int32_t frames = sequence != nullptr ? sequence->GetChargeTime() : kDefaultChargeFrames;
    return frames > 0 ? frames : kDefaultChargeFrames;
}

uint32_t Argb(float r, float g, float b)
{
    // Values are cut to whole numbers and limited to 255, but not limited below, so callers must
    // not pass negative ones. The alpha is fully opaque.
    auto channel = [](float v) { return static_cast<uint32_t>(v > 255.0f ? 255.0f : v); };
    return 0xFF000000u | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

void OwnerName(char out[64], int32_t player, const char* suffix)
{
    // A result longer than 63 characters is cut, and the buffer still ends with a null.
    std::snprintf(out, 64, "%s%s", CharaCode(player), suffix);
}

} // namespace

// ---- Motions ------------------------------------------------------------------------------------

void gameItem::Impl::SetMotion(int32_t type, int32_t mirrored)
{
    Data& d = *data;
    if (!IsBallKind(d.kind))
        return;
    // Type 0 is the one that clears the motionEffect flag. A type without a name for this ball,
    // such as 7 for a basketball, leaves the running effect alone and just changes the recorded
    // type.
    if (type == 0) {
        StopHandle(motionEffectHandle);
        motionEffect = 0;
    } else if (type >= 1 && type <= 9) {
        if (const char* name = kMotionNames[type - 1][BallColumn(d.kind)])
            PlayMotionEffect(name, mirrored);
    }
    // The type is recorded even when nothing was played, and ChangeKindToChanceBall later replays
    // it for the new kind.
    d.motionType = static_cast<uint8_t>(type);
}

void gameItem::Impl::PlayMotionEffect(const char* name, int32_t mirrored)
{
    // The running effect is stopped before its handle is overwritten, because afterwards nothing
    // here could reach it.
    StopHandle(motionEffectHandle);
    // The position is brought up to date first, since the effect is placed by it.
    owner->GetHoldPosition(data->position);
    EffectCall call;
    call.name = name;
    call.position = data->position;
    call.mirror = mirrored;
    call.layer = kLayerMotion;
    call.attach = true;
    call.layerFlag = true;
    motionEffectHandle = Play(call);
    motionEffect = 1;
    motionMirror = mirrored;
}

void gameItemSlot::SetMotion(int32_t type, int32_t mirrored)
{
    if (IsInUse())
        impl_->SetMotion(type, mirrored);
}

// ---- Attached effects ---------------------------------------------------------------------------

void gameItem::Impl::StartAttackEffect()
{
    Data& d = *data;
    gameItemSlot& h = *owner;
    const int32_t player = h.GetOwnerPlayer();
    // An attack effect needs an owner, whose character code begins the effect name, and one of
    // these three states. Otherwise effects[0] stays as it is.
    if (player < 0 || !(d.state == kItemStateRef || d.state == kItemStateRotate || d.state == kItemStateRapidBall))
        return;
    char name[64];
    EffectCall call;
    call.position = d.position;
    call.attach = true;
    call.layer = kLayerAttack;
    call.name = name;
    if (d.state == kItemStateRef) {
        OwnerName(name, player, "_refAtk2");
        call.offset[1] = -0.6f;
        call.player = player;
        // The size factor stays at zero until EndAttackEffect sets it back to 1 in this same
        // state.
        d.sizeFactor = 0.0f;
    } else if (d.state == kItemStateRotate) {
        OwnerName(name, player, "_rotatk2");
        call.offset[1] = -0.3f;
    } else {
        OwnerName(name, player, "_rapidBall");
        call.offset[1] = -0.3f;
        call.player = player;
    }
    d.effects[0] = Play(call);
}

void gameItem::Impl::EndAttackEffect()
{
    Data& d = *data;
    // The ball may have no owner by the time the attack ends, so the last holder supplies the
    // character code.
    const int32_t player = owner->GetOwnerPlayer() >= 0 ? owner->GetOwnerPlayer() : d.lastHolder;
    char name[64];
    switch (d.state) {
    case kItemStateRef:
        OwnerName(name, player, "_refAtk3");
        ChangeAnim(d.effects[0], name);
        d.sizeFactor = 1.0f;
        break;
    case kItemStateRotate:
        // Without a character there is no code to put in front, so the plain name is used.
        if (Character(player) != nullptr)
            OwnerName(name, player, "_rotatk3");
        else
            std::snprintf(name, sizeof name, "rotatk3");
        ChangeAnim(d.effects[0], name);
        // The handle is dropped once the closing animation has been set, so a later
        // StopAttackEffects leaves that animation to play out. The case above keeps its handle.
        d.effects[0] = nullptr;
        break;
    case kItemStateRapidBall:
        StopHandle(d.effects[0]);
        break;
    default:
        // The handles are forgotten without stopping the effects, so they are out of reach for
        // StopAttackEffects afterwards.
        for (EffectObjectBase*& e : d.effects)
            e = nullptr;
        d.glowColour = 0;
        break;
    }
}

void gameItem::Impl::StopAttackEffects()
{
    // Slot 4 belongs to AttachOwnerEffect and is not stopped here.
    for (int32_t i = 0; i < 3; ++i)
        StopHandle(data->effects[i]);
}

void gameItemSlot::StopAttackEffects()
{
    if (IsInUse())
        impl_->StopAttackEffects();
}

void gameItemSlot::AttachOwnerEffect(const char* name, const float offset[3], int32_t mirrored)
{
    if (!IsInUse())
        return;
    Data& d = *impl_->data;
    EffectCall call;
    call.name = name;
    call.position = d.position;
    call.attach = true;
    call.mirror = mirrored;
    call.layer = kLayerMotion;
    // Holder numbers 0 to 3 are passed on as a player, and higher ones become -1.
    call.player = d.lastHolder < 4 ? d.lastHolder : -1;
    if (offset != nullptr)
        Copy(call.offset, offset);
    d.effects[4] = Play(call);
}

bool gameItemSlot::ResetSpecialCharge()
{
    if (!IsInUse() || !IsRedorore())
        return false;
    Impl& m = *impl_;
    Data& d = *m.data;
    // This must come before the holder is set free below, because it looks up the owner to build
    // the effect name.
    m.EndAttackEffect();
    bool freed = false;
    // Only a thrown ball is set free, and the return value tells the caller whether that happened.
    // A held ball keeps its holder and gives false.
    if (IsThrown()) {
        d.holder = kItemHolderFree;
        freed = true;
    }
    d.frameNumber = 0;
    d.frameClock = 0.0f;
    // The frame number was just set to zero, so the image is loaded again to match it.
    if (m.dodgeFrames != 0)
        m.LoadFrameImage();
    if (m.textures != nullptr) {
        int32_t index = 0;
        d.palette[0] = static_cast<uint32_t>(m.textures->GetHandleByIndex(d.kind - 1, &index));
        d.palette[1] = static_cast<uint32_t>(index);
    }
    return freed;
}

void gameItemSlot::ChangeKindToChanceBall()
{
    if (!IsInUse() || !IsBasket())
        return;
    Impl& m = *impl_;
    Data& d = *m.data;
    if (d.kind != item_basketball && d.kind != item_crashball)
        return;
    // The kind has to change before the image and the motion effect are renewed, because SetMotion
    // picks the effect name by kind.
    d.kind = item_chanceball_basket;
    if (!m.TakeImage("", Impl::kBase))
        d.image[0] = -1;
    if (m.textures != nullptr) {
        int32_t index = 0;
        d.palette[0] = static_cast<uint32_t>(m.textures->GetHandleByIndex(kChanceBallPalette, &index));
        d.palette[1] = static_cast<uint32_t>(index);
    }
    if (m.motionEffect != 0) {
        // A ball in a hand is mirrored when its holder does not face right. A free ball goes by
        // the basket flag, and a holder without a character gives 0.
        int32_t mirrored = BasketFlag() ? 0 : 1;
        if (IsHeld()) {
            const gameCharacter* holder = Character(d.holder);
            mirrored = holder != nullptr && !holder->IsStatus(kStatusFacesRight) ? 1 : 0;
        }
        m.SetMotion(d.motionType, mirrored);
    }
}

// ---- The special charge -------------------------------------------------------------------------

uint32_t gameItem::Impl::GetChargeColor() const
{
    // Charge counts 1000 for each plain frame, so with 60 charge frames it is full at 60000.
    const float full = static_cast<float>(ChargeFrames()) * 1000.0f;
    const uint32_t charge = data->specialCharge;
    if (static_cast<float>(charge) < full) {
        // The factor runs from 0.66 when empty to 1 when full, so the colour never starts from
        // black: an empty ball shows red 207, green 179, blue 172, and all three climb towards
        // 255.
        float r = static_cast<float>(charge) / full * 0.34f + 0.66f;
        r = r > 1.0f ? 1.0f : r;
        return Argb(139.0f * r + 116.0f, 222.0f * r + 33.0f, 242.0f * r + 13.0f);
    }
    // A full ball takes its colour from a sine over the last part of the charge value. At exactly
    // 60000 the angle is 0 and s is 0.5, which gives red 251, green 255, blue 218.
    const float degrees = static_cast<float>(charge % 1000 % 60) * 6.0f;
    float s = (std::sin(degrees * std::numbers::pi_v<float> / 180.0f) + 1.0f) * 0.5f;
    s = s > 1.0f ? 1.0f : s;
    return Argb(8.0f * s + 247.0f, 255.0f, 73.0f * s + 182.0f);
}

bool gameItemSlot::IsChargeFull() const
{
    return HasRecord() && impl_->data->specialCharge >= static_cast<uint32_t>(ChargeFrames()) * 1000u;
}

void gameItem::Impl::UpdateSpecialCharge()
{
    Data& d = *data;
    gameItemSlot& h = *owner;
    if (!IsBasket())
        return;
    // From here on a full ball gains nothing, so the charge stays where it passed the limit.
    if (h.IsChargeFull()) {
        if (motionEffect == 0)
            h.GetHoldPosition(d.position);
        return;
    }
    if (!h.IsHeld()) {
        // The colour is set just when it differs, which spares an effect call on frames where
        // nothing changed.
        if (motionEffect != 0 && GetColour(motionEffectHandle) != d.tintColour)
            SetColour(motionEffectHandle, d.tintColour);
        return;
    }
    const gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    const bool boosted = characters != nullptr && characters->HasChargeBoost(d.holder);
    const MainGameSequenceManager* sequence = Sequence();
    const float rate = sequence != nullptr ? sequence->GetChargeRate() : 1.0f;
    // A boosted holder with a rate of 1.5 adds 1500 a call and fills 60000 in 40 calls instead of
    // 60.
    d.specialCharge += boosted ? static_cast<uint32_t>(rate * 1000.0f) : 1000u;
    d.tintColour = GetChargeColor();
    SetColour(motionEffectHandle, d.tintColour);
    if (motionEffect == 0)
        h.GetHoldPosition(d.position);
    EffectCall call;
    call.position = d.position;
    call.attach = true;
    call.layer = kLayerMotion;
    call.layerFlag = true;
    // The charge was raised since the check at the top, so this is the one call in which the limit
    // can be crossed. The next call returns early, and the full effect and sound therefore start
    // once.
    if (!h.IsChargeFull()) {
        call.offset[1] = 0.15f;
        call.offset[2] = 0.2f;
        if (d.effects[0] == nullptr) {
            call.name = "spball_charge1";
            d.effects[0] = Play(call);
            // The boost is looked at only when the charge effect starts, so a boost that begins
            // later adds no second effect to one already running.
            if (boosted) {
                call.name = "spball_charge3";
                d.effects[2] = Play(call);
            }
        }
        return;
    }
    StopAttackEffects();
    call.name = "spball_cmax_b";
    call.offset[1] = 0.3f;
    d.effects[0] = Play(call);
    Se(kSeChargeFull);
}

void gameItemSlot::ScaleCharge()
{
    if (!IsInUse())
        return;
    const MainGameSequenceManager* sequence = Sequence();
    const float cut = sequence != nullptr ? sequence->GetChargeCut() : 0.0f;
    const uint32_t kept = static_cast<uint32_t>(cut * static_cast<float>(ChargeFrames()) * 1000.0f);
    Data& d = *impl_->data;
    // The charge is capped and never raised. With a cut of 0.5 and 60 frames the cap is 30000:
    // 45000 drops to it and 20000 stays. Without a sequence manager the cut is 0 and the charge is
    // emptied.
    d.specialCharge = kept < d.specialCharge ? kept : d.specialCharge;
    impl_->StopAttackEffects();
}

void gameItemSlot::RefreshChargeColor()
{
    if (!IsInUse())
        return;
    impl_->data->tintColour = impl_->GetChargeColor();
    SetColour(impl_->motionEffectHandle, impl_->data->tintColour);
}

void gameItemSlot::FollowHand()
{
    // A crash ball follows the hand at all times while held, other kinds only while a motion
    // effect is shown.
    if (IsInUse() && IsHeld() && (GetKind() == item_crashball || impl_->motionEffect != 0))
        GetHoldPosition(impl_->data->position);
}

void gameItemSlot::ArmCrashBall()
{
    // A crash ball starts empty, showing the colour of no charge.
    if (!IsInUse() || GetKind() != item_crashball)
        return;
    // The charge must be zero before the refresh, because the colour is computed from it.
    impl_->data->specialCharge = 0;
    RefreshChargeColor();
}
