// What a character holds: the item in its hand (and the dodgeball reserve ball), the items
// and food it touches, the eating race's dishes, the basketball's takes, steals and bumps,
// and the skill throws. The items themselves are the item manager's; an id that names no
// item any more is only forgotten, never read through.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/PlayerColours.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"

using namespace chara_kit;

namespace {

// The basketball feint bytes: one per attacker player, after the hit-by flags.
constexpr int32_t kFeintBytes = 16;
// Index into actionScratch. The feint bytes start at 16 and are indexed by attacker, so this one
// lies clear of them for attackers 0 to 5.
constexpr int32_t kBumpByte = 22;

int32_t Player(const CharacterLogic& logic) { return static_cast<int32_t>(logic.playerIndex); }

// Null when there is no sequence manager or it has no ball; the callers test for it.
gameItem* SequenceBall()
{
    MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    return sequence != nullptr ? sequence->GetBasketBall() : nullptr;
}

// The stop is stored in 16 bits, and the stagger debuff gets the same length so that both run out
// together.
void SetHitStop(CharacterLogic& logic, CharacterWork& work, int32_t frames)
{
    work.hitStopFrames = static_cast<uint16_t>(frames);
    logic.AddDebuff(kDebuffStagger, frames, frames, 0);
}

void InstalledReleaseHold(gameCharacter& c) { c.GetLogic()->ReleaseHold(); }
void InstalledTakeItem(gameCharacter& c, int32_t item, int32_t quiet)
{
    c.GetLogic()->TakeItem(c.GetPlayerIndex(), item, quiet);
}

}  // namespace

// Sets only these two steps and leaves the other entries of the table as they are.
void InstallHeldSteps(CharacterSteps& steps)
{
    steps.releaseHold = InstalledReleaseHold;
    steps.takeItem = InstalledTakeItem;
}

// ---- The hand --------------------------------------------------------------------------------

void CharacterLogic::ReleaseHold()
{
    // Only the character's side of the hold is forgotten: the item is neither moved nor told, and
    // the reserve handle stays. Use DiscardHeldItem when the item itself has to go.
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    work->status &= ~kStatusCarryBits;
    // The holding bit is cleared in these two game types only. In the eating race the food and
    // dish code below uses the same bit for its own state.
    const int32_t type = GetGameType();
    if (type == kGameTypeRedorore || type == kGameTypeBasket)
        work->status &= ~kStatusHolding;
    work->status |= kStatusHandsEmpty;
    work->heldItemHandle = -1;
}

void CharacterLogic::DiscardHeldItem()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    // The item must be told first, because ReleaseHold wipes the handle it is found by. A handle
    // that names no item is still cleared.
    if (gameItem* held = FindItem(work->heldItemHandle))
        held->SetState(kItemStateSshotDivision);
    ReleaseHold();
}

void gameCharacter::DiscardHeldItem() { logic->DiscardHeldItem(); }
// The collision manager's pick-up of an item lying within reach. In dodgeball a ball is
// picked up by the pick-up action (4), which also starts the ball clock; taken straight into
// the hand, its clock stood at 0 and the ball fell out of the hand on the next frame.
void gameCharacter::PickUpItem(int32_t id)
{
    const gameItem* item = FindItem(id);
    if (GetGameType() == kGameTypeRedorore && item != nullptr && IsSpecialBallKind(item->GetKind())) {
        logic->OnItemTouch(id, 0);
        return;
    }
    logic->TakeItem(logic->playerIndex, id, 0);
}

void CharacterLogic::TakeItem(uint32_t player, int32_t id, int32_t quiet)
{
    // The order matters: refusals first, then the status bits and the basketball's catch pose, and
    // last the handles, where dodgeball fills a hand and a reserve.
    CharacterWork* work = Work();
    gameItem* item = FindItem(id);
    if (work == nullptr || item == nullptr)
        return;
    const int32_t type = GetGameType();
    const bool dodge = type == kGameTypeRedorore;
    const int32_t kind = item->GetKind();
    // In dodgeball an item that is already held is not taken; if another player owns it, this
    // character also loses what it holds. The reserve ball is exempt, since it has to be able to
    // move up into the hand.
    if (dodge && id != work->secondItemHandle && item->IsHeld()) {
        if (item->GetOwnerPlayer() != static_cast<int32_t>(player))
            DiscardHeldItem();
        return;
    }
    if (type == kGameTypeBasket && item->IsHeld())
        return;
    game_ItemManager* items = Hub()->GetItemManager();
    // Outside dodgeball a refused take also empties the hand. In dodgeball the manager's refusal
    // does not stop the take.
    if (items != nullptr && !items->CanTakeItem(static_cast<int32_t>(player), id) && !dodge) {
        DiscardHeldItem();
        return;
    }
    const bool special = IsSpecialBallKind(kind);
    const bool handFull = work->heldItemHandle >= 0;
    // Left out for an ordinary item that meets a full hand in dodgeball with no reserve, so that
    // the bits go on describing what is already held.
    if (!(dodge && handFull && !special && work->secondItemHandle < 0)) {
        switch (item->GetClass()) {
        case 4: work->status |= kStatusCarryClass4; break;
        case 1: work->status |= kStatusCarryClass1; break;
        case 2: case 5: work->status |= kStatusCarryClass25; break;
        default: break;
        }
        if (IsBallKind(kind) || special)
            work->status |= kStatusHolding;
        if (!special) {
            if (IsBallKind(kind)) {
                const uint16_t a = work->action;
                // The magic hand and the basketball skill actions run on through the catch; any
                // other action is replaced by a catching one.
                if (a != kActionMagicHand && a != kActionMagicHandAir && !InRange(a, kActionBasketSkillPose, kActionBasketSkillRunEnd)) {
                    // 120 is the catch in the air without the catch flag, 119 the one on the
                    // ground or with the flag. Out of an attack it is 118 in the air and 117 on
                    // the ground.
                    uint16_t next = 120;
                    if (gameCharacter::IsAttackAction(a, false, true))
                        next = (work->status & kStatusAirborne) ? 118 : 117;
                    else if (!(work->status & kStatusAirborne) || item->GetCatchFlag() != 0)
                        next = 119;
                    owner->SetAction(next);
                    item->ResetMotion();
                }
                if (MainGameSequenceManager* sequence = Hub()->GetSequenceManager())
                    sequence->ResetBasketGoals();
            } else if (quiet == 0) {
                Live(*this, 5020);
            }
        }
    }
    // A basketball never enters heldItemHandle here. Its hold is the holding bit alone, and the
    // ball is found again through the sequence manager.
    if (IsBallKind(kind))
        return;
    // Dodgeball with a full hand: a special ball in the hand stays there and the new item becomes
    // the reserve. With ball 12 in the hand, taking 15 gives hand 12 and reserve 15.
    if (dodge && handFull) {
        if (quiet != 0)
            return;
        if (gameItem* old = FindItem(work->heldItemHandle)) {
            if (IsSpecialBallKind(old->GetKind())) {
                work->status |= kStatusInHand;
                work->status &= ~kStatusHandsEmpty;
                work->secondItemHandle = id;
                return;
            }
            // Two ordinary items do not pair up, so the new one is left where it is.
            if (!special)
                return;
            work->status |= kStatusInHand;
            work->status &= ~kStatusHandsEmpty;
            // A special ball goes before an ordinary item: the old item moves to the reserve and
            // the ball gets the hand at the end of the method.
            work->secondItemHandle = work->heldItemHandle;
        } else {
            // The held handle names no item any more, so both handles are dropped and the new item
            // is taken as if the hand had been empty.
            work->status &= ~kStatusCarryBits;
            work->status |= kStatusHandsEmpty;
            work->heldItemHandle = work->secondItemHandle = -1;
            work->status |= kStatusInHand;
            work->status &= ~kStatusHandsEmpty;
        }
        work->status &= ~kStatusCarryClassBits;
    } else {
        work->status |= kStatusInHand;
        work->status &= ~kStatusHandsEmpty;
    }
    work->heldItemHandle = id;
}

// ---- Touches -----------------------------------------------------------------------------------

void CharacterLogic::OnItemTouch(int32_t id, int32_t quiet)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const int32_t type = GetGameType();
    // In basketball a touch counts only during the play phase; at other times not even the touched
    // id is kept.
    if (type == kGameTypeBasket) {
        const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        if (sequence != nullptr && !sequence->CheckPhase(kSubPlay, -1))
            return;
    }
    gameItem* item = FindItem(id);
    if (item == nullptr) {
        // Touched and gone in the same frame: nothing to remember.
        owner->ClearItemTouch();
        return;
    }
    const bool special = IsSpecialBallKind(item->GetKind());
    if (type == kGameTypeRedorore && special && ((work->status & kStatusHolding) || (work->status & kStatusDishHand2)))
        return;
    // Remembered before the checks below, so a touch during a hit or a dash is still known to
    // RetakeAfterTouch although no pick-up starts.
    work->status |= kStatusItemTouched;
    work->touchedItemId = id;
    if (type == kGameTypeRedorore && special) {
        const uint16_t a = work->action;
        // A dash, a hit, one of the eating actions or empty guts is not interrupted by a pick-up.
        const bool busy = (a >= kActionDash && a <= kActionDash112) || InRange(a, kActionHit, kActionHitRecover) || InRange(a, kActionEatStop, kActionEat952) || work->guts <= 0;
        if (!busy && !item->HasPickUpDelay())
            owner->SetAction(kActionPickUp);
        return;
    }
    // With quiet set, a touch is only recorded and the ball is not taken.
    if (type == kGameTypeBasket && IsBallKind(item->GetKind()) && quiet == 0)
        TakeSequenceBall();
}

void gameCharacter::ClearItemTouch()
{
    if (CharacterWork* work = GetWork()) {
        work->status &= ~kStatusItemTouched;
        // No item is -1, whereas no food is 0 in ClearFoodTouch; the two must not be mixed up.
        work->touchedItemId = -1;
    }
}

void gameCharacter::SetFoodTouch(int32_t food)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    // In this code the bit marks a touched food: it is set here and cleared by ClearFoodTouch.
    work->status |= kStatusGaugeFull;
    work->touchedFoodId = food;
    // During a hit the food is remembered, but the holding bit stays as it was.
    if (InRange(work->action, kActionHit, kActionHitRecover))
        return;
    // In the eating race the bit stands for a hand that can still take a dish, so it is off with
    // both hands full. TakeDish and ReleaseDish keep to the same rule.
    if (GetGameType() == kGameTypeDidaz && (work->status & kStatusDishHand1) && (work->status & kStatusDishHand2))
        work->status &= ~kStatusHolding;
    else
        work->status |= kStatusHolding;
}

void gameCharacter::ClearFoodTouch()
{
    if (CharacterWork* work = GetWork()) {
        work->status &= ~kStatusGaugeFull;
        work->touchedFoodId = 0;
    }
}

// ---- Dishes ----------------------------------------------------------------------------------------

void CharacterLogic::TakeDish(int32_t food, int32_t dish, int32_t hand, int32_t* out)
{
    // hand is 0 or 1 and picks the status bit and the carriedDishIds entry; any other value is
    // turned away before it can index the array.
    CharacterWork* work = Work();
    game_DidazInherentManager* eating = Hub()->GetDidazManager();
    if (work == nullptr || eating == nullptr || !eating->HasFoodObjects() || hand < 0 || hand > 1)
        return;
    const uint32_t bit = hand == 0 ? kStatusDishHand1 : kStatusDishHand2;
    if (work->status & bit)
        return;
    // On a refusal ReleaseDish tidies the hand: it zeroes the dish id and sets the holding bit.
    // Nothing is placed on the table, since the hand's dish bit is not set at this point.
    if (!eating->HandOverDish(food, dish, hand)) {
        ReleaseDish(hand, nullptr, nullptr, 0.0f, 0);
        return;
    }
    work->status |= bit;
    work->carriedDishIds[hand] = dish;
    // Stored the other way round from the hand number: 1 for hand 0 and 0 for hand 1. Whoever
    // reads it has to turn it back.
    work->lastDishHand = hand == 0 ? 1 : 0;
    if ((work->status & kStatusDishHand1) && (work->status & kStatusDishHand2))
        work->status &= ~kStatusHolding;
    // Written only when the dish was taken, so a caller can tell a failed take by its own starting
    // value still being there.
    if (out != nullptr)
        *out = 1;
    Se(63);
}

void CharacterLogic::ReleaseDish(int32_t hand, const float* position, const float* direction, float speed,
                                 int32_t record)
{
    CharacterWork* work = Work();
    if (work == nullptr || hand < 0 || hand > 1)
        return;
    game_DidazInherentManager* eating = Hub()->GetDidazManager();
    const uint32_t bit = hand == 0 ? kStatusDishHand1 : kStatusDishHand2;
    const int32_t dish = work->carriedDishIds[hand];
    // The dish is placed only if the hand really has one and the manager knows it. The hand is
    // cleared below in either case, so an outdated id cannot stay behind.
    if (eating != nullptr && eating->HasFoodObjects() && (work->status & bit) && eating->KnowsDish(dish)) {
        eating->PlaceDish(dish, position, direction, speed);
        if (record != 0)
            eating->NoteDrop(Player(*this), dish);
    }
    work->status &= ~bit;
    work->carriedDishIds[hand] = 0;
    work->status |= kStatusHolding;
}

void gameCharacter::ReleaseDish(int32_t hand, const float* position, const float* direction, float speed,
                                int32_t record)
{
    logic->ReleaseDish(hand, position, direction, speed, record);
}

// ---- The basketball ----------------------------------------------------------------------------------

void CharacterLogic::TakeBasketBall(int32_t id)
{
    CharacterWork* work = Work();
    gameItem* ball = FindItem(id);
    // A ball still in someone's hands is not taken, so for a steal or a retake the holder must
    // have let go first.
    if (work == nullptr || ball == nullptr || ball->IsHeld())
        return;
    if (game_EventManager* events = Hub()->GetEventManager())
        events->DeleteEventItem(Player(*this), kEventItemBallMarker);
    ball->ClearRecords();
    TakeItem(playerIndex, id, 0);
    // TakeItem gives no result, so the holding bit is what tells whether to go on with the
    // invincibility, the goals and the effect.
    if (GetGameType() != kGameTypeBasket || !(work->status & kStatusHolding))
        return;
    RecoverWithInvincibility(1, 0);
    if (MainGameSequenceManager* sequence = Hub()->GetSequenceManager())
        sequence->UpdateGoalGroup(Player(*this), (work->status & kStatusBasketZone) != 0);
    Se(58);
    // Slot 30 keeps the catch effect while the ball is held; the test avoids starting a second one
    // over it. ClearBasketHold ends it together with slots 31 and 32.
    if (work->effectHandles[30] == nullptr) {
        EffectAt e;
        e.name = "ballcatch_3d";
        const float origin[3] = {0.0f, 0.0f, 0.0f};
        e.at = origin;
        e.mirror = FacesRight(*work) ? 1 : 0;
        e.layer = 5;
        e.player = Player(*this);
        // The mask keeps the colour index within 0 to 3.
        e.colour = kPlayerThirdColours[playerIndex & 3u];
        work->effectHandles[30] = Play(*work, e);
    }
}

void CharacterLogic::TakeSequenceBall()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    // A player who already has the ball does not take it again, which would restart the catch
    // action.
    if (GetGameType() == kGameTypeBasket && (work->status & kStatusHolding))
        return;
    gameItem* ball = SequenceBall();
    if (ball == nullptr || ball->IsHeld())
        return;
    TakeBasketBall(ball->GetId());
    Live(*this, 5270);
    Voice(*this, "028");
}

void gameCharacter::TakeSequenceBall() { logic->TakeSequenceBall(); }

void CharacterLogic::ClearBasketHold()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    // Covers the bit and the effects only. The ball itself is neither launched nor released here.
    work->status &= ~kStatusHolding;
    for (int32_t slot = 30; slot <= 32; ++slot)
        EndEffectSlot(slot, nullptr);
}

void gameCharacter::ResetRuleCounter()
{
    if (CharacterWork* work = GetWork())
        work->counter = 0;
}

void gameCharacter::StealBasketBall(int32_t id)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    if (PlayerHitHistory* history = GetPlayerHitHistory()) {
        history->Clear(8, static_cast<int32_t>(logic->playerIndex));
        history->Register(8, static_cast<int32_t>(logic->playerIndex));
    }
    Live(*logic, 5260);
    EffectAt e;
    e.name = "coinget_big";
    e.dx = FacesRight(*work) ? 0.15f : -0.15f;
    e.dy = 1.05f;
    e.scale = 0.5f;
    Play(*work, e);
    Voice(*logic, "213");
    // Comes last and does nothing while the ball is still marked as held, though the effect and
    // voice above have been played by then.
    logic->TakeBasketBall(id);
}

void gameCharacter::BumpHit()
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    EffectAt e;
    e.name = "hit";
    e.dy = 1.0f;
    e.scale = 0.5f;
    Play(*work, e);
    Se(58);
    SetHitStop(*logic, *work, 8);
    // Marks the bump in the scratch data of the current action.
    work->actionScratch[kBumpByte] = 1;
}

void gameCharacter::RetakeBasketBall(bool flag)
{
    CharacterWork* work = GetWork();
    if (work == nullptr || GetGameType() != kGameTypeBasket)
        return;
    // With the flag the character must have the ball and loses it first, because TakeBasketBall
    // turns away a ball that is still held. Without it the ball is simply taken if it is free.
    if (flag) {
        if (!(work->status & kStatusHolding))
            return;
        logic->LoseBall(1);
        Se(58);
    }
    if (const gameItem* ball = SequenceBall())
        logic->TakeBasketBall(ball->GetId());
}

void gameCharacter::BlockStun()
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    SetHitStop(*logic, *work, 26);
    Se(59);
    Live(*logic, 5460);
}

void gameCharacter::FeintStepSuccess(uint32_t attacker, bool flag)
{
    CharacterWork* work = GetWork();
    if (work == nullptr || GetGameType() != kGameTypeBasket)
        return;
    // Each attacker counts once: its scratch byte is set the first time, and a repeat returns
    // before the stamina is given. An attacker who is not in the match has no byte and skips this
    // check.
    if (attacker < kNoPlayer && GetGameState()->IsMatchPlayerPresent(static_cast<int32_t>(attacker))) {
        uint8_t& feint = work->actionScratch[kFeintBytes + attacker];
        if (feint != 0)
            return;
        feint = 1;
    }
    if (flag) {
        SetHitStop(*logic, *work, 8);
        Se(33);
        EffectAt e;
        e.name = "hit";
        e.scale = 0.5f;
        Play(*work, e);
        Live(*logic, 5300);
    }
    // The stamina is given with or without the flag, which only decides on the hit stop, the sound
    // and the effect.
    logic->SetStamina(work->stamina + static_cast<int32_t>(logic->data->GetParams()->feintStepSuccessHealStamina));
}

void gameCharacter::RetakeAfterTouch()
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    const int32_t type = GetGameType();
    if (type == kGameTypeBasket) {
        logic->TakeSequenceBall();
        return;
    }
    // Quiet, so that the touch only updates the touched id. TakeItem below reads that id, which
    // makes the order matter.
    if (const gameItem* ball = SequenceBall())
        logic->OnItemTouch(ball->GetId(), 1);
    const bool dodgeHolding = type == kGameTypeRedorore && (work->status & kStatusHolding);
    if (!dodgeHolding)
        logic->TakeItem(logic->playerIndex, work->touchedItemId, 0);
    else
        work->ballClock = static_cast<uint16_t>(std::max(0, logic->data->GetParams()->dodgeBallClockViolation));
}

void CharacterLogic::DropBasketBallOnHit()
{
    CharacterWork* work = Work();
    if (work == nullptr || GetGameType() != kGameTypeBasket || !(work->status & kStatusHolding))
        return;
    gameItem* ball = SequenceBall();
    if (ball == nullptr)
        return;
    const float h = std::clamp(work->position.y, 0.0f, 2.5f);
    // Needs no null test: SequenceBall found the ball through this same manager.
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    const float x = 0.2f * (sequence->GetBasketFlag() ? -1.0f : 1.0f);
    // The lower the character, the higher the ball pops up: 0.2 at height 0, 0.125 at 1.25 and
    // 0.05 from 2.5 upwards. Sideways it goes at 0.2, towards -x when the basket flag is set.
    const float velocity[3] = {x, 0.05f + 0.15f * (2.5f - h) / 2.5f, 0.0f};
    const float from[3] = {work->position.x, work->position.y, work->position.z};
    ball->Launch(kItemStateDrop, from, velocity, 30, 0);
    // The character's side of the hold is cleared after the ball has been launched from its
    // position.
    ReleaseBallBookkeeping();
}

// ---- Skill throws ----------------------------------------------------------------------------------

void CharacterLogic::ThrowBomb()
{
    // The bomb is made and launched directly and never passes through the hand, so a held item is
    // left alone.
    CharacterWork* work = Work();
    game_ItemManager* items = Hub()->GetItemManager();
    if (work == nullptr || items == nullptr)
        return;
    FaceHeldSide(0.0f, nullptr);
    const int32_t chara = GetGameState()->GetPlayerChara(Player(*this)) != nullptr
                              ? GetGameState()->GetPlayerChara(Player(*this))->chara
                              : 0;
    // Characters 43, 55 and 67 have an item kind of their own; the others, and a player without an
    // entry, get 21.
    const int32_t kind = chara == 43 ? 25 : (chara == 55 ? 24 : (chara == 67 ? 26 : 21));
    const float at[3] = {work->position.x, work->position.y, work->position.z};
    gameItem* bomb = FindItem(items->CreateItem(kind, at));
    if (bomb == nullptr)
        return;
    const bool right = FacesRight(*work);
    bomb->ChangeToAirImage(Player(*this));
    // Starts a little behind the character, on the side away from the throw, and 0.8 up.
    const float from[3] = {at[0] + (right ? -0.1f : 0.1f), at[1] + 0.8f, at[2]};
    const float velocity[3] = {right ? 0.15f : -0.15f, 0.12f, 0.0f};
    bomb->Launch(kItemStateSkillThrow, from, velocity, 1200, 0);
    Se(27);
    char name[40];
    owner->MakeBasketSkillName(name);
    // The bound leaves room for the terminator: after a name of 36 characters, 40 - 36 - 1 = 3
    // still fit, exactly the suffix.
    std::strncat(name, "_p2", sizeof name - std::strlen(name) - 1);
    const float offset[3] = {right ? 0.15f : -0.15f, 0.1f, 0.1f};
    bomb->AttachEffect(name, offset, right ? 0 : 1);
}

namespace {

// The skill item thrown from the hand: the held item is put aside, the new one is made,
// taken and launched, and the old one is taken back.
void ThrowMadeItem(CharacterLogic& logic, CharacterWork& work, int32_t kind, const float start[3],
                   const float velocity[3], bool quietTake, float scale)
{
    game_ItemManager* items = Hub()->GetItemManager();
    if (items == nullptr)
        return;
    // Kept before the discard, which resets the handle to -1. The emptied hand also makes TakeItem
    // put the new item straight into it in dodgeball, not into the reserve.
    const int32_t kept = work.heldItemHandle;
    logic.DiscardHeldItem();
    const int32_t id = items->CreateItem(kind, start);
    gameItem* item = FindItem(id);
    if (item == nullptr)
        return;
    // A scale of 0 means that the item keeps the size it was made with.
    if (scale > 0.0f)
        item->SetScale(scale);
    logic.TakeItem(logic.playerIndex, id, quietTake ? 1 : 0);
    item->Launch(kItemStateNormalShot, start, velocity, 1200, 0);
    work.heldItemHandle = -1;
    // ReleaseHold and not DiscardHeldItem, which would change the state of the item just launched.
    // The hand has to be empty before the old item is taken back.
    logic.ReleaseHold();
    if (kept >= 0)
        logic.TakeItem(logic.playerIndex, kept, 0);
}

}  // namespace

void CharacterLogic::ThrowEaterSkillItem()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const GameCharaEntry* entry = GetGameState()->GetPlayerChara(Player(*this));
    const int32_t chara = entry != nullptr ? entry->chara : 0;
    // Characters 55 and 82 throw kinds 33 and 34; the others, and a player without an entry, throw
    // kind 4.
    const int32_t kind = chara == 55 ? 33 : (chara == 82 ? 34 : 4);
    const float start[3] = {work->position.x, work->position.y + 0.5f, work->position.z};
    const float velocity[3] = {FacesRight(*work) ? 0.15f : -0.15f, 0.1f, 0.0f};
    // Taken quietly and shrunk to an eighth.
    ThrowMadeItem(*this, *work, kind, start, velocity, true, 0.125f);
    Se(28);
}

void CharacterLogic::ThrowSlime()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const bool right = FacesRight(*work);
    const float start[3] = {work->position.x + (right ? 0.5f : -0.5f), work->position.y + 0.5f, work->position.z};
    const float velocity[3] = {0.63f, 0.2f, 0.0f};
    // Unlike the eater skill's item, this one is taken without the quiet flag and keeps its own
    // size.
    ThrowMadeItem(*this, *work, item_slime_bullet, start, velocity, false, 0.0f);
}
