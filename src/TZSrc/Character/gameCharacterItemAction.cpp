// The item actions every game type shares: the pick-up (4), throws and lobs (46, 47), uses
// (48, 49, 52, 53), drops and throws (50, 51) and the magic hand (54, 55). The
// item is the held one, or the reserve when the hand holds a special ball; giving it up
// clears the carry bits and the held handle, or only the reserve.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"

using namespace chara_kit;

namespace {


// Runs the shared item actions as per-frame behaviours, looked up by action number in the table
// that InstallItemActionBehaviours fills. Each behaviour reads the action timer: the first frame
// plays sounds and prepares motion, and one exact later frame does the real work, so it happens
// once per action. ActionItem resolves the item afresh on each call and records whether it came
// from the hand or the reserve. That record must reach GiveUp unchanged after a launch or a use,
// so that the right handle is cleared.
struct ItemRef {
    gameItem* item = nullptr;
    // True whenever the hand holds a special ball, even if the reserve turned out to be empty and
    // item is null.
    bool reserve = false;
};

// The item the action works on; an id that names nothing any more is forgotten.
ItemRef ActionItem(CharacterWork& w)
{
    ItemRef ref;
    gameItem* held = FindItem(w.heldItemHandle);
    // A handle of zero or more that finds no item is stale. The carry bits go with it, or the
    // character would still count as carrying something.
    if (held == nullptr && w.heldItemHandle >= 0) {
        w.status &= ~kStatusCarryBits;
        w.status |= kStatusHandsEmpty;
        w.heldItemHandle = -1;
    }
    // A special ball is never the item these actions work on; they go to the reserve and leave the
    // ball in the hand.
    if (held != nullptr && IsSpecialBallKind(held->GetKind())) {
        ref.item = FindItem(w.secondItemHandle);
        if (ref.item == nullptr)
            w.secondItemHandle = -1;
        ref.reserve = true;
        return ref;
    }
    ref.item = held;
    return ref;
}

void GiveUp(CharacterWork& w, const ItemRef& ref)
{
    // Only the reserve is emptied, because the hand still holds the special ball and its status
    // bits must stay.
    if (ref.reserve) {
        w.secondItemHandle = -1;
        return;
    }
    w.status &= ~kStatusCarryBits;
    w.status |= kStatusHandsEmpty;
    w.heldItemHandle = -1;
}

float Facing(const CharacterWork& w) { return FacesRight(w) ? 1.0f : -1.0f; }

// Starts the item at the character's position raised by height, and assigns the owner before the
// launch. The character's handles are untouched, so the caller must follow with GiveUp.
void Launch(CharacterLogic& lg, CharacterWork& w, gameItem& item, float height, const float velocity[3], int32_t frames)
{
    const float from[3] = {w.position.x, w.position.y + height, w.position.z};
    item.SetOwnerPlayer(static_cast<int32_t>(lg.playerIndex));
    item.Launch(item.GetKind(), from, velocity, frames, 0);
}

void Drop(CharacterLogic& lg, CharacterWork& w, const ItemRef& ref)
{
    // In the race the item starts moving downwards; in the other game types it gets a small upward
    // push.
    const float down = GetGameType() == kGameTypeRun ? -0.03f : 0.05f;
    const float velocity[3] = {0.01f * Facing(w), down, 0.0f};
    Launch(lg, w, *ref.item, 0.6f, velocity, 1200);
    Voice(lg, "035");
    GiveUp(w, ref);
    AddResult(3, lg.playerIndex, 1);
}

void Toss(CharacterLogic& lg, CharacterWork& w, const ItemRef& ref)
{
    const float h = w.rotation.y * std::numbers::pi_v<float> / 180.0f;
    const bool paper = ref.item->GetKind() == item_snow_man;
    // The thrower's speed adds to the throw: at speed 0.1 the factor is 0.33, so at heading 90 it
    // all goes along z. The vertical part is the character's own vertical velocity times that
    // factor, so a level mover throws flat. item_snow_man ignores both and uses fixed values.
    const float m = paper ? 0.22f : w.speed * 1.1f + 0.22f;
    const float velocity[3] = {std::cos(h) * m, paper ? 0.132f : w.velocity.y * m, std::sin(h) * m};
    Launch(lg, w, *ref.item, 1.0f, velocity, 90);
    Voice(lg, "038");
    Live(lg, 7010);
    GiveUp(w, ref);
}

void Lob(CharacterLogic& lg, CharacterWork& w, const ItemRef& ref)
{
    const float h = w.rotation.y * std::numbers::pi_v<float> / 180.0f;
    // Speed carries over here too: at 0.1 the item leaves with 0.25 along the heading, while the
    // lift stays 0.1.
    const float m = w.speed + 0.15f;
    const float velocity[3] = {std::cos(h) * m, 0.1f, std::sin(h) * m};
    Launch(lg, w, *ref.item, 0.6f, velocity, 1200);
    Voice(lg, "035");
    Live(lg, 7000);
    GiveUp(w, ref);
}

void PickUp(gameCharacter& c)
{
    CharacterWork* w = c.GetWork();
    // The pick-up is decided at the start of the action; later frames do nothing.
    if (w == nullptr || w->actionTimer > 1)
        return;
    CharacterLogic& lg = *c.GetLogic();
    const int32_t type = GetGameType();
    const int32_t id = w->touchedItemId;
    const gameItem* item = FindItem(id);
    // The touched item may have disappeared since the touch, so the touch is cleared rather than
    // left pointing at nothing.
    if (item == nullptr) {
        c.ClearItemTouch();
        return;
    }
    // A full hand blocks the pick-up, except for a special ball in the dodgeball game.
    if ((w->status & kStatusInHand) && !(type == kGameTypeRedorore && IsSpecialBallKind(item->GetKind())))
        return;
    lg.TakeItem(lg.playerIndex, id, 0);
    // TakeItem's success is judged by its effect: unless this very item is now held, the voice,
    // ball clock and player mark are all skipped.
    if (w->heldItemHandle != id || !(w->status & kStatusHolding))
        return;
    if (type == kGameTypeRedorore) {
        // The ball is the taker's from now on (as a caught one is): it follows the hand and
        // its throw is the taker's.
        if (gameItem* ball = FindItem(id); ball != nullptr && !ball->IsHeld())
            ball->ChangeToAirImage(static_cast<int32_t>(lg.playerIndex));
        // A negative limit becomes 0 first, since the cast to 16 bits would turn -1 into 65535.
        const int32_t limit = lg.data->GetParams()->dodgeBallClockViolation;
        w->ballClock = static_cast<uint16_t>(limit > 0 ? limit : 0);
        Voice(lg, "028");
    } else if (type == kGameTypeBasket) {
        Voice(lg, "028");
    }
    if (InGameHudServices* hud = GetInGameHudServices())
        hud->SetPlayerMark(static_cast<int32_t>(lg.playerIndex), true);
}

// Actions 46 and 47: a lob for usable items, a toss for the others, on frame 15.
void Throw(gameCharacter& c)
{
    CharacterWork* w = c.GetWork();
    if (w == nullptr || GetGameType() == kGameTypeRedorore)
        return;
    CharacterLogic& lg = *c.GetLogic();
    const ItemRef ref = ActionItem(*w);
    if (w->actionTimer <= 1) {
        // With no item, the sound is the same as for an unusable one.
        Se(ref.item != nullptr && ref.item->IsUsable() ? 28 : 27);
        if (GetGameType() == kGameTypeBasket) {
            SetScratchInt(*w, 3, 0);
            w->status &= ~kStatusShotPending;
        }
    }
    // In the air the character is held almost still for the first five frames, then falls under a
    // tenth of the gravity scale.
    if (w->action == kActionItemChargeAir) {
        if (w->actionTimer > 5) {
            w->gravityScale = 0.1f;
        } else {
            w->velocity.y = 0.01f;
            w->verticalSpeed = 0.0f;
        }
    }
    // The item is resolved again on this frame, so one lost since the action began is simply not
    // thrown.
    if (w->actionTimer == 15 && ref.item != nullptr) {
        if (ref.item->IsUsable())
            Lob(lg, *w, ref);
        else
            Toss(lg, *w, ref);
    }
}

// Actions 48, 49, 52, 53: the item is used on frame 12 (48, 52) or 10 (49, 53).
void Use(gameCharacter& c)
{
    CharacterWork* w = c.GetWork();
    if (w == nullptr)
        return;
    CharacterLogic& lg = *c.GetLogic();
    const uint16_t a = w->action;
    // Selects both the use frame, 12 or 10, and which set of voices and live calls applies below.
    const bool late = a == kActionItemUse || a == kActionItemUseAir;
    if (w->actionTimer <= 1) {
        if (a == kActionItemUseAir || a == kActionItemUseAirEnd)
            w->velocity.y = 0.01f;
        w->verticalSpeed = 0.0f;
    }
    const uint16_t guard = a == kActionItemUseEnd ? 10 : 12;
    // This comes before the use-frame test, so a racer who is out of play leaves the action
    // without using up the item.
    if (GetGameType() == kGameTypeRun && (w->status & kStatusOutOfPlay) && w->actionTimer <= guard) {
        c.SetAction((w->status & kStatusGrounded) ? kActionRun : kActionJumpFall);
        return;
    }
    if (w->actionTimer != (late ? 12 : 10))
        return;
    const ItemRef ref = ActionItem(*w);
    if (ref.item == nullptr)
        return;
    // The kind is read before Use, so the reactions below do not depend on the item's state
    // afterwards.
    const int32_t kind = ref.item->GetKind();
    // True means the item stays with the character; only a false result gives it up at the end.
    // The result is added in both cases.
    const bool staying = ref.item->Use(static_cast<int32_t>(lg.playerIndex));
    if (late) {
        if (kind == item_speed_shoes) Voice(lg, "051");
        if (kind == item_point_up) Voice(lg, "047");
        if (kind == item_kaiju) Voice(lg, "048");
        if (kind == item_speed_shoes || kind == item_pup_glove || kind == item_autocatch_glove) Live(lg, 7040);
        if (kind == item_point_up) Live(lg, 7020);
        if (kind == item_kaiju) Live(lg, 7030);
    } else {
        if (kind == item_stamina_drink) Voice(lg, "049");
        // Only one of the two early actions speaks for the carrot, but both make its live call.
        if (kind == item_carrot && a == kActionItemUseEnd) Voice(lg, "053");
        if (kind == item_stamina_drink || kind == item_spgauge_drink) Live(lg, 7040);
        if (kind == item_carrot) Live(lg, 7050);
    }
    AddResult(3, lg.playerIndex, 1);
    if (!staying)
        GiveUp(*w, ref);
}

// Actions 50 and 51: the drop and the throw.
void DropOrThrow(gameCharacter& c)
{
    CharacterWork* w = c.GetWork();
    if (w == nullptr)
        return;
    CharacterLogic& lg = *c.GetLogic();
    const ItemRef ref = ActionItem(*w);
    const bool usable = ref.item != nullptr && ref.item->IsUsable();
    // The dodgeball ground throw merely lets the item go with a slight push, whether it is usable
    // or not, and adds no result. The air version continues on the common path below.
    if (GetGameType() == kGameTypeRedorore && w->action == kActionItemThrow) {
        if (w->actionTimer <= 1)
            Se(28);
        if (w->actionTimer == 10 && ref.item != nullptr) {
            const float velocity[3] = {0.01f * Facing(*w), 0.05f, 0.0f};
            Launch(lg, *w, *ref.item, 0.6f, velocity, 1200);
            Voice(lg, "035");
            GiveUp(*w, ref);
        }
        return;
    }
    if (w->actionTimer <= 1) {
        Se(usable ? 28 : 27);
        if (w->action == kActionItemThrowAir) {
            w->velocity.y = 0.01f;
            w->verticalSpeed = 0.0f;
        }
    }
    if (ref.item == nullptr)
        return;
    // The race drops usable items four frames sooner. The handle is cleared at once, so frame 10
    // finds no item and cannot drop it again.
    if (GetGameType() == kGameTypeRun && w->actionTimer == 6 && usable) {
        Drop(lg, *w, ref);
        return;
    }
    if (w->actionTimer != 10)
        return;
    if (usable) {
        Drop(lg, *w, ref);
        return;
    }
    const bool paper = ref.item->GetKind() == item_snow_man;
    // Unlike Toss, this throw follows the facing side along x only and ignores the running speed.
    const float velocity[3] = {0.22f * Facing(*w), paper ? 0.132f : 0.22f * w->velocity.y, 0.0f};
    Launch(lg, *w, *ref.item, 1.0f, velocity, 90);
    Voice(lg, "038");
    GiveUp(*w, ref);
}

// The magic hand's three effects (slots 24..26) stand this far in front of the character,
// this high, and reach out by kMagicHandReach x the reach factor at the action's frame 20.
constexpr int32_t kMagicHandSlot = 24;
constexpr float kMagicHandFront = 0.5f;
constexpr float kMagicHandHeight = 0.18f;
constexpr float kMagicHandReach = 10.0f;

// How far the hand has reached on this action frame: 0 at the start, 1 at frame 20, back to
// 0 at frame 40.
float MagicHandReach(int32_t timer)
{
    // Frame 10 gives 1 - 10/20 = 0.5, as does frame 30. Past frame 40 the value would turn
    // negative, for example -0.25 at frame 45, and is clamped to 0.
    const float e = 1.0f - std::fabs(static_cast<float>(timer) - 20.0f) / 20.0f;
    return e < 0.0f ? 0.0f : (e > 1.0f ? 1.0f : e);
}

// Actions 54 and 55: the magic hand reaches out in front and comes back.
void MagicHand(gameCharacter& c)
{
    CharacterWork* w = c.GetWork();
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (w == nullptr || effects == nullptr)
        return;
    CharacterLogic& lg = *c.GetLogic();
    const float facing = Facing(*w);
    EffectObjectBase** slots = &w->effectHandles[kMagicHandSlot];
    // The slot test keeps the effects from being created twice if the behaviour runs more than
    // once while the timer is at most 1.
    if (w->actionTimer <= 1 && slots[0] == nullptr) {
        static const char* const kNames[3] = {"magic_hand_1", "magic_hand_2", "magic_hand_3"};
        for (int32_t i = 0; i < std::ssize(kNames); ++i) {
            EffectAt e;
            e.name = kNames[i];
            e.dx = kMagicHandFront * facing;
            e.dy = kMagicHandHeight;
            // The arm's second piece is drawn the other way round.
            e.mirror = (FacesRight(*w) ? 0 : 1) ^ (i == 1 ? 1 : 0);
            e.player = static_cast<int32_t>(lg.playerIndex);
            slots[i] = Play(*w, e);
        }
        // Linking needs both handles, so it follows the loop that fills the slots.
        effects->LinkEffect(slots[1], slots[0]);
        const float size[3] = {1.2f, 2.0f, 4.0f};
        effects->ResizeEffect(slots[2], size, 20);
    }
    // The distance in front runs from 0.5 at frame 0 through 5.5 at frame 10 to 10.5 at frame 20,
    // then back. It is recomputed from the character's current position, so the hand follows
    // movement and facing.
    const float front = kMagicHandFront + kMagicHandReach * MagicHandReach(w->actionTimer);
    const float at[3] = {w->position.x + front * facing, w->position.y + kMagicHandHeight, w->position.z};
    for (int32_t i = 0; i < 3; ++i) {
        // A slot can be empty when its effect was not created or has ended, so each is tested on
        // its own.
        if (slots[i] != nullptr)
            effects->SetEffectPosition(slots[i], at);
    }
}

}  // namespace

// Swaps the animation of the third piece, slot 26, and does nothing when that effect is not
// present.
void gameCharacter::ShowMagicHandEnd()
{
    CharacterWork* w = GetWork();
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (w != nullptr && effects != nullptr && w->effectHandles[kMagicHandSlot + 2] != nullptr)
        effects->ChangeEffectAnim(w->effectHandles[kMagicHandSlot + 2], "magic_hand_4", 0);
}

// Lobs at once, with no check of the timer, the game type or whether the item is usable; the
// caller chooses the moment.
void LobActionItem(gameCharacter& c)
{
    CharacterWork* w = c.GetWork();
    if (w == nullptr)
        return;
    const ItemRef ref = ActionItem(*w);
    if (ref.item != nullptr)
        Lob(*c.GetLogic(), *w, ref);
}

// The table must have at least 56 entries, as index 55 is written. Actions that share a behaviour
// are told apart inside it by the character's current action.
void InstallItemActionBehaviours(gameCharacter::ActionBehaviour* table)
{
    table[4] = PickUp;
    table[46] = Throw;
    table[47] = Throw;
    table[54] = MagicHand;
    table[55] = MagicHand;
    for (uint16_t a : {48, 49, 52, 53})
        table[a] = Use;
    table[50] = DropOrThrow;
    table[51] = DropOrThrow;
}
