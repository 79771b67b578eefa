/*
 * Carries dishes of the eating race from a cart to a player's hands, onto a stack and out again as
 * eaten plates, and keeps the combo gauge that the stacks feed. SpawnDish fills a field slot and
 * loads the current cart, PutOnStack copies a field dish onto a stack and runs the combo check,
 * and BiteTop eats the dish in slot 0. Update then notices finished dishes, credits the plates,
 * shifts the stacks and lets idle gauges drop. Spawned dishes and pile pictures take ids from one
 * running serial, and gauge changes reach the screen through the queues of the displays object.
 */
#include "TZSrc/Scene/MainGame/Didaz/DidazDishTable.h"

#include <algorithm>
#include <cmath>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDisplays.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazEaterStats.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazEventData.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/Sprite/FoodSprite.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

constexpr int32_t kStream = 1;
constexpr int32_t kLinger = 30;
// Recovery for a finished kKindNinjinHamburg; it replaces the usual bonus sum instead of being
// added to it.
constexpr int32_t kFullEnergy = 10000;
// Rise of a pile column for one eaten plate. A new picture comes only with each third plate, so
// neighbouring pictures end up 0.3375 apart.
constexpr float kPileStep = 0.1125f;
constexpr float kSpawnPoint[3] = {-16.0f, 0.0f, 0.0f};
constexpr int32_t kCueCombo = 5450;
constexpr int32_t kCuePlatesFew = 4500;
constexpr int32_t kCuePlatesMany = 4501;
constexpr int32_t kSeShiftA = 35;
constexpr int32_t kResultHighGauge = 9;
constexpr int32_t kGaugeCountFrom = 30;
constexpr int32_t kSeShiftB = 63;
// The fever's pseudo-combo, offered first while the player's fever runs.
constexpr const char* kFeverCombo = "ComboFever";
// The pseudo-combo is worth 3 gauge points and covers the two newest dishes, which exist only from
// slot 1 upward.
constexpr int32_t kFeverPoints = 3;
constexpr int32_t kFeverLength = 2;

// Indexed by seat, then slot. Seats 2 and 3 mirror seats 1 and 0 in x, and the slots zigzag
// between two x values while z falls from 2.5 to 0.7.
constexpr float kStackPositions[4][5][3] = {
    {{-4.95f, 0.48f, 2.5f}, {-4.15f, 0.48f, 1.85f}, {-4.95f, 0.48f, 1.6f}, {-4.15f, 0.48f, 0.95f}, {-4.95f, 0.48f, 0.7f}},
    {{-1.9f, 0.48f, 2.5f}, {-1.1f, 0.48f, 1.9f}, {-1.9f, 0.48f, 1.6f}, {-1.1f, 0.48f, 1.0f}, {-1.9f, 0.48f, 0.7f}},
    {{1.9f, 0.48f, 2.5f}, {1.1f, 0.48f, 1.9f}, {1.9f, 0.48f, 1.6f}, {1.1f, 0.48f, 1.0f}, {1.9f, 0.48f, 0.7f}},
    {{4.95f, 0.48f, 2.5f}, {4.15f, 0.48f, 1.85f}, {4.95f, 0.48f, 1.6f}, {4.15f, 0.48f, 0.95f}, {4.95f, 0.48f, 0.7f}}};

// Indexed by seat, then column, with the same mirroring in x. These are the points where a new
// pile picture enters; older ones are lifted above them.
constexpr float kPileBases[4][3][3] = {
    {{-4.08f, -0.3125f, 4.35f}, {-3.48f, -0.3125f, 4.15f}, {-3.78f, -0.3125f, 3.95f}},
    {{-1.06f, -0.3125f, 4.35f}, {-0.46f, -0.3125f, 4.15f}, {-0.76f, -0.3125f, 3.95f}},
    {{1.06f, -0.3125f, 4.35f}, {0.46f, -0.3125f, 4.15f}, {0.76f, -0.3125f, 3.95f}},
    {{4.08f, -0.3125f, 4.35f}, {3.48f, -0.3125f, 4.15f}, {3.78f, -0.3125f, 3.95f}}};

gameCharacterManager* Characters() { return game_MainGameCommon::GetInstance()->GetCharacterManager(); }

// The one who eats is the partner character of the player, not the character that carries the
// dishes. Null when there is no manager, so callers have to check.
gameCharacter* EaterOf(int32_t player)
{
    gameCharacterManager* m = Characters();
    return m != nullptr ? m->GetPartnerCharacter(player) : nullptr;
}

// The kind of the eaten-set picture a finished dish leaves on the pile.
uint8_t EmptySetKind(uint8_t kind)
{
    // Kinds 0 to 39 fall into four groups of ten with a picture each, for example 27 gives 49 + 2
    // = 51. Higher kinds share 53.
    if (kind <= 39)
        return static_cast<uint8_t>(49 + kind / 10);
    return 53;
}

bool RuleFinished()
{
    // A missing sequence manager or rule counts as not finished, so eating goes on in that case.
    const MainGameSequenceManager* s = game_MainGameCommon::GetInstance()->GetSequenceManager();
    const game_GameRuleBase* rule = s != nullptr ? s->GetRule() : nullptr;
    return rule != nullptr && rule->IsFinished();
}

} // namespace

DidazDishTable::DidazDishTable(game_DidazInherentManager* owner, const DidazEventData* eventData, DidazDisplays* shown)
    : manager(owner), data(eventData), displays(shown)
{
}

int32_t DidazDishTable::SeatOf(int32_t player)
{
    // The participants are counted anew on each call, so a player's seat would change if a
    // character appeared or vanished during the match.
    gameCharacterManager* m = Characters();
    int32_t count = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        count += m != nullptr && m->GetCharacter(i) != nullptr ? 1 : 0;
    if (count == 1)
        return 1;
    if (count == 2)
        return player == 0 ? 1 : 2;
    // The mask keeps the result within the four rows of the position tables.
    return player & 3;
}

// The seat is masked but the slot is not, so the caller must pass 0 to 4.
const float* DidazDishTable::StackPosition(int32_t seat, int32_t slot) { return kStackPositions[seat & 3][slot]; }

// The column must be 0 to 2; only the seat is masked.
const float* DidazDishTable::PileBase(int32_t seat, int32_t column) { return kPileBases[seat & 3][column]; }

void DidazDishTable::SetCart(int32_t index, DidazCart* cart)
{
    // Other indices are ignored. The table just keeps the pointer and does not delete the cart.
    if (index == 0 || index == 1)
        carts[index] = cart;
}

// The single walk over the stacks, field, markers and piles. Creating, resetting and destroying
// all go through it, so a new array of dishes has to be added here to get the same lifetime.
template <typename F>
static void ForEachDish(DidazDishTable& t, F f)
{
    for (auto& row : t.stacks)
        for (DidazDish& d : row)
            f(d);
    for (DidazDish& d : t.field)
        f(d);
    for (DidazDish& d : t.markers)
        f(d);
    for (auto& row : t.piles)
        for (DidazDish& d : row)
            f(d);
}

void DidazDishTable::CreateAll()
{
    ForEachDish(*this, [](DidazDish& d) { d.Create(); });
}

void DidazDishTable::ResetAll()
{
    // Only the dish objects are reset. The gauges, plate counts, current cart and serial keep
    // their values.
    ForEachDish(*this, [](DidazDish& d) { d.Reset(); });
}

void DidazDishTable::DestroyAll()
{
    ForEachDish(*this, [](DidazDish& d) { d.Destroy(); });
}

void DidazDishTable::MakeEmptyPlate(int32_t player, int32_t slot)
{
    DidazDish& d = stacks[player][slot];
    // The plate gets id 0, the value FindFoodObject treats as no dish, so it uses up no serial.
    d.Init(didaz::kKindEmptyPlate, 0, StackPosition(SeatOf(player), slot), source, 0);
    d.SetState(DidazDish::kStateStack);
}

void DidazDishTable::PlaceEmptyPlates()
{
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        // Seats without a character get no plates on the table.
        if (CharacterOf(p) == nullptr)
            continue;
        for (int32_t s = 0; s < kStackSlots; ++s)
            MakeEmptyPlate(p, s);
    }
}

void DidazDishTable::PlaceMarkers()
{
    // Markers stand by player index, not by seat.
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        markers[p].Init(didaz::kKindNone, 0, PileBase(p, 0), source, 0);
        // The marker states are consecutive, one per player, starting at kStateMarker.
        markers[p].SetState(static_cast<uint8_t>(DidazDish::kStateMarker + p));
    }
}

int32_t DidazDishTable::SpawnDish(int32_t code)
{
    // The new dish goes to the cart that StartCart will send off next. Returns the new dish's id,
    // or -1 when there is no cart, no free field slot or no room on the cart.
    DidazCart* cart = carts[currentCart];
    if (cart == nullptr)
        return -1;
    int32_t kind = code;
    // The code may name a kind directly or ask for a random one. In the attribute range the
    // distance from kKindAnyHot picks the attribute bit, so the code two above it asks for bit 1
    // << 2 = 4.
    if (code >= didaz::kKindAnyHot && code <= didaz::kKindAnySweet)
        kind = data->PickFoodWithAttribute(1 << (code - didaz::kKindAnyHot));
    else if (code >= 59 && code <= 62)
        kind = GetRandRange((code - 59) * 10, (code - 59) * 10 + 9, kStream);
    else if (code == 63)
        kind = GetRandRange(40, 42, kStream);
    else if (code == 64)
        kind = GetRandRange(0, 42, kStream);
    DidazDish* slot = nullptr;
    for (DidazDish& d : field)
        if (!d.IsValid()) {
            slot = &d;
            break;
        }
    if (slot == nullptr)
        return -1;
    // The serial is raised before use, so ids start at 1 and never collide with the 0 that means
    // no dish. If the cart then refuses the dish the number is simply skipped.
    ++serial;
    const uint8_t k = static_cast<uint8_t>(kind);
    slot->Init(k, static_cast<uint8_t>(data->GetAttributeBits(k)), kSpawnPoint, source, serial);
    if (!cart->AddDish(slot)) {
        // The slot was already filled for the cart to take, so a refusal has to empty it again or
        // it would stay occupied with no cart holding it.
        slot->Reset();
        return -1;
    }
    return serial;
}

void DidazDishTable::SetCartSpeed(int32_t percent)
{
    if (carts[currentCart] != nullptr)
        carts[currentCart]->SetSpeed(percent);
}

void DidazDishTable::SetCartDeliver(int32_t kind)
{
    if (carts[currentCart] != nullptr)
        carts[currentCart]->SetDeliver(kind);
}

void DidazDishTable::StartCart(uint8_t target, int32_t nearStart)
{
    // Dishes, speed and delivery kind must be set before this call, because afterwards those
    // setters address the other cart.
    if (carts[currentCart] != nullptr)
        carts[currentCart]->StartRun(target, nearStart);
    // Switches between 0 and 1 even when the current cart is null, so the two take turns
    // regardless.
    currentCart ^= 1;
}

int32_t DidazDishTable::PickUpDish(int32_t player, int32_t id, bool firstMode, uint8_t* kind)
{
    DidazDish* d = FindFoodObject(id);
    // The dish itself decides whether it can be taken. On refusal or an unknown id the caller gets
    // 0 and, if it passed a pointer, kKindNone.
    const bool taken = d != nullptr && d->PickUp(player, firstMode);
    if (taken) {
        d->SetVisible(1);
        d->KeepAlive();
    }
    if (kind != nullptr)
        *kind = taken ? d->GetKind() : didaz::kKindNone;
    return taken ? 1 : 0;
}

int32_t DidazDishTable::PutOnStack(int32_t player, int32_t id)
{
    DidazDish* d = Valid(player) ? FindFoodObject(id) : nullptr;
    if (d == nullptr)
        return 0;
    int32_t slot = 0;
    // Slots fill from 0 upward, so the first one that is not valid lies just above the newest
    // dish. With all five taken the dish is refused.
    while (slot < kStackSlots && stacks[player][slot].IsValid())
        ++slot;
    if (slot == kStackSlots)
        return 0;
    DidazDish& s = stacks[player][slot];
    // The dish is copied and the field slot is not released here. Position and state are set after
    // the copy so that the stack's own values win.
    s.CopyFrom(*d);
    s.SetPosition(StackPosition(SeatOf(player), slot));
    s.SetState(DidazDish::kStateStack);
    // Has to come last, since the check reads the kinds and ids from the stack including the new
    // slot.
    CheckCombos(player, slot);
    return 1;
}

int32_t DidazDishTable::BiteTop(int32_t player)
{
    if (!Valid(player) || !stacks[player][0].IsValid())
        return 0;
    // Once the rule is finished the bite is reported as done, but the dish is left as it is.
    if (RuleFinished())
        return 1;
    const gameCharacter* eater = EaterOf(player);
    if (eater == nullptr)
        return 0;
    // The sums are made in 64 bits because gauge and powers are multiplied before the percentages
    // apply, and the result is cut to the 32-bit maximum. With both powers 0 and a gauge of 10 the
    // base is 100 * 10 + 2000 = 3000, and a speed of 150 percent at a rate of 100 makes it 4500.
    const int64_t e = didaz::GetEatingPower(*eater);
    const int64_t c = didaz::GetComboPower(*eater);
    int64_t bite = std::max<int64_t>(0, c + 100) * gauge[player] + std::max<int64_t>(0, e + 2000);
    bite = bite * manager->GetEatingSpeedPercent() / 100 * manager->GetEatingRatePercent() / 100;
    // One flag for all players, cleared at the end of Update, so it tells whether anyone has
    // bitten since the last one.
    bitten = 1;
    return stacks[player][0].Bite(static_cast<int32_t>(std::min<int64_t>(bite, 0x7fffffff)));
}

void DidazDishTable::TurnCarriedDishesSweet(int32_t player)
{
    // Works on field dishes by carrier, so a player holding two dishes has both changed.
    // Attributes are replaced together with the kind to keep them in step.
    for (DidazDish& d : field)
        if (d.IsValid() && d.GetCarrier() == player)
            d.SetKind(didaz::kKindYarukiUpSweets,
                      static_cast<uint8_t>(data->GetAttributeBits(didaz::kKindYarukiUpSweets)));
}

DidazDish* DidazDishTable::FindFoodObject(int32_t id)
{
    if (id == 0)
        return nullptr;
    for (DidazDish& d : field)
        if (d.IsValid() && d.GetId() == id)
            return &d;
    return nullptr;
}

const DidazDish* DidazDishTable::FindStackDish(int32_t id) const
{
    for (const auto& row : stacks)
        for (const DidazDish& d : row)
            if (d.IsValid() && d.GetId() == id)
                return &d;
    return nullptr;
}

DidazDish* DidazDishTable::GetStackDish(int32_t player, int32_t index)
{
    // An index of 0 to 4 asks for that slot. Anything larger asks for the newest dish, found by
    // walking up from slot 0 to the first gap, and a negative index gives null.
    if (!Valid(player) || index < 0)
        return nullptr;
    if (index < kStackSlots)
        return stacks[player][index].IsValid() ? &stacks[player][index] : nullptr;
    DidazDish* top = nullptr;
    for (DidazDish& d : stacks[player]) {
        if (!d.IsValid())
            break;
        top = &d;
    }
    return top;
}

DidazDish* DidazDishTable::GetFieldDish(int32_t n)
{
    // Counts valid dishes only, so n runs from 0 to CountFieldDishes() - 1 however the used slots
    // are scattered. Which dish a number means can change when one is added or removed.
    for (DidazDish& d : field)
        if (d.IsValid() && n-- == 0)
            return &d;
    return nullptr;
}

int32_t DidazDishTable::CountFieldDishes() const
{
    return static_cast<int32_t>(std::count_if(std::begin(field), std::end(field), [](const DidazDish& d) { return d.IsValid(); }));
}

bool DidazDishTable::HasDishToEat(int32_t player) const { return Valid(player) && stacks[player][0].IsValid(); }

bool DidazDishTable::IsStackNotFull(int32_t player) const
{
    // Testing the last slot is enough because stacks are filled from slot 0 without gaps.
    return Valid(player) && !stacks[player][kStackSlots - 1].IsValid();
}

float DidazDishTable::GetEatingFraction(int32_t player) const
{
    return Valid(player) ? stacks[player][0].GetRemainingFraction() : 0.0f;
}

void DidazDishTable::CountPlate(int32_t player, uint8_t kind)
{
    // Plates 0 to 89 build the pile: thirty plates to a column, one picture for every three. From
    // the ninetieth on only the number grows.
    const int32_t b = platesEaten[player];
    if (b < 90) {
        const int32_t column = b / 30;
        for (int32_t i = column * 10; i < column * 10 + 10; ++i) {
            DidazDish& d = piles[player][i];
            if (!d.IsValid())
                continue;
            float p[3];
            std::copy(d.GetFoodObjectPos(), d.GetFoodObjectPos() + 3, p);
            // The column is lifted on each plate, before a new picture goes in at the base. After
            // the plates counted at b = 1, 2 and 3 the first picture stands 0.3375 above the base
            // and the second one takes its place there.
            p[1] += kPileStep;
            d.SetPosition(p);
        }
        if (b % 3 == 0) {
            // The first free slot lies in the current column, because each column takes ten
            // pictures and the earlier ones are already full: b = 30 uses slot 10.
            for (DidazDish& d : piles[player]) {
                if (d.IsValid())
                    continue;
                ++serial;
                d.Init(EmptySetKind(kind), 0, PileBase(SeatOf(player), column), source, serial);
                d.SetState(DidazDish::kStatePile);
                d.SetPileFlag(1);
                break;
            }
        }
    }
    platesEaten[player] = std::min(b + 1, kMaxPlates);
    const int32_t n = platesEaten[player];
    // A comment is requested on each fifth plate, with the first cue up to 50 plates and the
    // second from 55 on.
    if (n < kMaxPlates && n % 5 == 0)
        RequestLiveComment(n <= 50 ? kCuePlatesFew : kCuePlatesMany, player, kLinger, kStream);
}

void DidazDishTable::ShiftStack(int32_t player)
{
    const int32_t seat = SeatOf(player);
    for (int32_t s = 0; s + 1 < kStackSlots; ++s) {
        // Each dish moves one slot down, going upward from slot 0 so that a source is read before
        // it is overwritten. Position and state are set again since the copy came from another
        // slot.
        stacks[player][s].CopyFrom(stacks[player][s + 1]);
        stacks[player][s].SetPosition(StackPosition(seat, s));
        stacks[player][s].SetState(DidazDish::kStateStack);
    }
    stacks[player][kStackSlots - 1].Reset();
    // Slot 4 has nothing above it to copy, so it goes back to an empty plate.
    MakeEmptyPlate(player, kStackSlots - 1);
    PlaySe(kSeShiftA, 0);
    PlaySe(kSeShiftB, 0);
}

void DidazDishTable::Update()
{
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        for (DidazDish& d : stacks[p])
            if (d.IsValid())
                d.Update(nullptr);
    }
    for (DidazDish& d : field) {
        if (!d.IsValid())
            continue;
        // Carried dishes are given their carrier's position. Null is passed when there is no
        // carrier or it has no position.
        const gameCharacter* carrier = d.IsCarried() ? CharacterOf(d.GetCarrier()) : nullptr;
        const CharacterVec3* at = carrier != nullptr ? carrier->GetPosition() : nullptr;
        const float position[3] = {at != nullptr ? at->x : 0.0f, at != nullptr ? at->y : 0.0f, at != nullptr ? at->z : 0.0f};
        d.Update(at != nullptr ? position : nullptr);
    }
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        const gameCharacter* c = CharacterOf(p);
        if (c == nullptr || !c->IsStatus(kStatusHolding))
            continue;
        // The first carry slot wins over the second. When neither holds a field dish the marker
        // keeps its last kind, and Draw hides it once the holding status ends.
        const DidazDish* carried = FindFoodObject(c->GetCarryObjectID(0));
        if (carried == nullptr)
            carried = FindFoodObject(c->GetCarryObjectID(1));
        if (carried != nullptr && carried->GetKind() != markers[p].GetKind())
            markers[p].SetKind(carried->GetKind(), carried->GetAttributes());
    }
    for (auto& row : piles)
        for (DidazDish& d : row)
            if (d.IsValid())
                d.Update(nullptr);
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        DidazDish& top = stacks[p][0];
        if (!top.IsValid() || !top.IsEatenUp())
            continue;
        // The kind is saved first, because ShiftStack overwrites slot 0 and the recovery and plate
        // count both depend on it.
        const uint8_t kind = top.GetKind();
        if (gameCharacter* eater = EaterOf(p)) {
            const int32_t recovery = kind == didaz::kKindNinjinHamburg
                                         ? kFullEnergy
                                         : didaz::GetRecoveryBonus(*eater) + (kind == didaz::kKindNinjinYamamori ? 2500 : 500);
            eater->AddEaterGauge(recovery);
        }
        // A kKindNinjinYamamori counts as five plates, one call at a time so that pile growth and
        // the comment on each fifth plate are not skipped.
        const int32_t plates = kind == didaz::kKindNinjinYamamori ? 5 : 1;
        for (int32_t i = 0; i < plates; ++i)
            CountPlate(p, kind);
        ShiftStack(p);
    }
    // Runs after the shift, so finishing the last dish starts the loss of the gauge in the same
    // update.
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        DecayGauge(p);
    // Frames spent with a gauge of 30 or more count for the player's team member.
    GameState* state = GetGameState();
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        if (gauge[p] >= kGaugeCountFrom)
            state->AddResultCount(kResultHighGauge, p, state->GetTeamMemberId(p), 1);
    bitten = 0;
}

FoodDrawInput FoodDrawInputOf(const DidazDish& d)
{
    FoodDrawInput in;
    in.active = true;
    in.image = d.GetTextureByName();
    // A texture index of 0 is passed on as -1.
    in.palette = d.GetTextureByIndex() != 0 ? d.GetTextureByIndex() : -1;
    in.paletteIndex = d.GetTextureSubIndex();
    std::copy(d.GetFoodObjectPos(), d.GetFoodObjectPos() + 3, in.position);
    in.kind = d.GetKind();
    in.holderState = d.GetState();
    return in;
}

void DidazDishTable::Draw()
{
    auto draw = [this](const DidazDish& d) {
        if (!d.IsVisible() || !d.HasRecord())
            return;
        DrawFoodSprite(FoodDrawInputOf(d), camera);
    };
    for (const auto& row : stacks)
        for (const DidazDish& d : row)
            if (d.IsValid() || d.GetKind() == didaz::kKindEmptyPlate)
                draw(d);
    for (const DidazDish& d : field)
        if (d.IsValid())
            draw(d);
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        const gameCharacter* c = CharacterOf(p);
        if (c != nullptr && c->IsStatus(kStatusHolding) && markers[p].GetKind() != didaz::kKindNone)
            draw(markers[p]);
    }
    for (const auto& row : piles)
        for (const DidazDish& d : row)
            if (d.IsValid())
                draw(d);
}

// ---- Combos ----------------------------------------------------------------------------

bool DidazDishTable::ElementMatches(uint8_t kind, uint8_t food, uint8_t attribute) const
{
    // A lane food is met by the wildcard, by the exact kind or by the kind's category. For the
    // attribute one shared bit is enough.
    const bool foodOk = food == didaz::kKindAny || food == kind || food == didaz::GetFoodCategory(kind);
    const bool attributeOk = attribute == didaz::kAttrAny || (data->GetAttributeBits(kind) & attribute) != 0;
    return foodOk && attributeOk;
}

namespace {

// Gives each lane element a different dish that passes it, lane elements in order, dish
// indices tried in increasing order.
bool Assign(const bool passes[5][5], int32_t length, int32_t j, int32_t chosen[5])
{
    if (j == length)
        return true;
    // Backtracking is needed because an early element may take the only dish a later one accepts.
    // If element 0 passes dishes 0 and 1 but element 1 only dish 0, the first try fails and
    // element 0 moves on to dish 1. Each choice is undone on return, so just the yes or no comes
    // back.
    for (int32_t i = 0; i < length; ++i) {
        if (!passes[j][i] || std::find(chosen, chosen + length, i) != chosen + length)
            continue;
        chosen[j] = i;
        const bool done = Assign(passes, length, j + 1, chosen);
        chosen[j] = -1;
        if (done)
            return true;
    }
    return false;
}

} // namespace

bool DidazDishTable::MatchCombo(const uint8_t d[5], const DidazCombo& combo) const
{
    const int32_t length = static_cast<int32_t>(combo.lane.size());
    // Longer lanes could not fit on a stack and would overrun the five-element arrays used below.
    if (length > kStackSlots)
        return false;
    if (!combo.randomOrder) {
        // In fixed order lane[0] is held against the newest dish, lane[1] against the one before
        // it, and so on. kKindNone marks places below the bottom, so a lane longer than the stack
        // fails.
        for (int32_t i = 0; i < length; ++i)
            if (d[i] == didaz::kKindNone || !ElementMatches(d[i], combo.lane[i].food, combo.lane[i].attribute))
                return false;
    } else {
        bool passes[5][5] = {};
        for (int32_t j = 0; j < length; ++j) {
            if (d[j] == didaz::kKindNone)
                return false;
            // An element that no dish passes rules the combo out before any search.
            bool any = false;
            for (int32_t i = 0; i < length; ++i) {
                passes[j][i] = ElementMatches(d[i], combo.lane[j].food, combo.lane[j].attribute);
                any = any || passes[j][i];
            }
            if (!any)
                return false;
        }
        int32_t chosen[5] = {-1, -1, -1, -1, -1};
        if (!Assign(passes, length, 0, chosen))
            return false;
    }
    if (!combo.permitSameAny) {
        // Under one "any" lane food (59..62, 64) the same kind may not be met twice; the
        // specials (63) and exact foods are exempt.
        std::vector<uint8_t> seen[6];
        for (int32_t i = 0; i < length; ++i) {
            const uint8_t food = combo.lane[i].food;
            if (!((food >= 59 && food <= 62) || food == 64))
                continue;
            // Foods 59 to 62 use sets 0 to 3 and 64 uses set 5, so a kind met once under 60 and
            // once under 64 is not a repeat.
            std::vector<uint8_t>& set = seen[food == 64 ? 5 : food - 59];
            if (std::find(set.begin(), set.end(), d[i]) != set.end())
                return false;
            set.push_back(d[i]);
        }
    }
    return true;
}

std::vector<DidazFoundCombo> DidazDishTable::FindCombos(const uint8_t d[5]) const
{
    std::vector<DidazFoundCombo> found;
    // Results keep the order of the event data, which becomes the order in which CheckCombos adds
    // points and queues the names.
    for (const DidazCombo& combo : data->combos)
        if (MatchCombo(d, combo))
            found.push_back({combo.name, combo.points, static_cast<int32_t>(combo.lane.size())});
    return found;
}

bool DidazDishTable::AnyComboMatches(const uint8_t d[5]) const
{
    // The same test as FindCombos, but it stops at the first match and builds no list.
    for (const DidazCombo& combo : data->combos)
        if (MatchCombo(d, combo))
            return true;
    return false;
}

void DidazDishTable::CheckCombos(int32_t p, int32_t s)
{
    if (!Valid(p) || s < 0 || s >= kStackSlots)
        return;
    uint8_t d[5];
    int32_t ids[5];
    for (int32_t i = 0; i < 5; ++i) {
        // Reads downward from the new dish: for s = 2 the array holds slots 2, 1 and 0, then
        // kKindNone twice with id 0.
        const int32_t slot = s - i;
        d[i] = slot >= 0 ? stacks[p][slot].GetKind() : didaz::kKindNone;
        ids[i] = slot >= 0 ? stacks[p][slot].GetId() : 0;
    }
    std::vector<DidazFoundCombo> found;
    if (manager->IsFever(p) && s > 0)
        found.push_back({kFeverCombo, kFeverPoints, kFeverLength});
    for (DidazFoundCombo& f : FindCombos(d))
        found.push_back(std::move(f));
    if (!found.empty()) {
        bool first = true;
        for (const DidazFoundCombo& f : found) {
            const int32_t g = gauge[p];
            const int32_t sum = g + f.points;
            // Set when this combo lifts the gauge over 1, 30 or 50. A gauge of 28 with 3 points
            // reaches 31 and crosses 30. The gauge is updated inside the loop, so a second combo
            // starts from the new value.
            const bool crossed = (g < 1 && sum >= 1) || (g >= 1 && g < 30 && sum >= 30) || (g >= 30 && g < 50 && sum >= 50);
            gauge[p] = std::min(sum, kGaugeMax);
            displays->QueueComboName(p, f.name, f.points, gauge[p], crossed ? 1 : 0);
            // One name and one dish list are queued per combo, since the displays take them off as
            // a pair.
            displays->QueueComboDishes(p, ids, std::min(f.length, 5));
            if (first)
                displays->MarkCombo(p);
            first = false;
        }
        // Tells DecayGauge to end a running loss.
        comboChain[p] = 1;
        RequestLiveComment(kCueCombo, p, kLinger, kStream);
        return;
    }
    // The first dish on an empty stack has nothing to combine with, so missing a combo costs
    // nothing and leaves the chain as it was.
    if (s == 0)
        return;
    if (gauge[p] != 0) {
        // Half is lost, rounded up, so 7 drops by 4 to 3 and 1 drops to 0. The break is queued
        // with the gauge as it was before the loss.
        const int32_t lost = (gauge[p] + 1) / 2;
        displays->QueueComboBreak(p, lost, gauge[p], ids[0]);
        displays->MarkBreak(p);
        gauge[p] -= lost;
    }
    comboChain[p] = 0;
}

void DidazDishTable::DecayGauge(int32_t p)
{
    if (decaying[p] != 0) {
        // A running loss ends only with a found combo or an empty gauge; a new dish without a
        // combo does not stop it.
        if (comboChain[p] != 0 || gauge[p] == 0) {
            decaying[p] = 0;
            decayCountdown[p] = 0;
        } else {
            decayCountdown[p] = decayCountdown[p] == 0 ? kDecayFrames : decayCountdown[p] - 1;
        }
    } else if (stacks[p][0].IsValid() || gauge[p] == 0) {
        decayCountdown[p] = 0;
    } else {
        // The countdown is 0 here, so it jumps to kDecayFrames and the first loss happens at once,
        // in the call that finds slot 0 empty.
        decayCountdown[p] = decayCountdown[p] == 0 ? kDecayFrames : decayCountdown[p] - 1;
        decaying[p] = 1;
        comboChain[p] = 0;
        displays->MarkBreak(p);
    }
    // True only in the call that reloads the countdown, so one loss falls in each cycle of 61
    // calls. A gauge of 10 goes to 5, 2, 1 and 0.
    if (decayCountdown[p] == kDecayFrames) {
        const int32_t lost = (gauge[p] + 1) / 2;
        // The -1 says that no dish caused this break, so no dish effect is played for it.
        displays->QueueComboBreak(p, lost, gauge[p], -1);
        gauge[p] -= lost;
    }
}
