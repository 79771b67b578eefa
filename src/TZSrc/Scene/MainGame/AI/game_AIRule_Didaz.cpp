// The eating race's computer players: planning by mode points, the executors of the modes,
// the guard and jump reactions, and the three rule files.
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Didaz.h"

#include <cmath>
#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/AI/detail/AIJson.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDish.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// The character's memory (its AI area).
enum : int32_t {
    // The word, byte, flag and value numbers index different accessors, so equal numbers such as
    // kByteMode and kFlagDish do not clash. kWordStep is shared by every mode, with its own
    // meaning in each, and Plan does not reset it.
    kWordState = 0,       // 0 plan on the next Think, 1 executing
    kWordStateFrames = 1,
    kWordStep = 2,        // button pacing, serving time
    kWordHold = 3,        // guard or jump hold
    kWordWander = 4,      // wandering direction of Wait
    kWordPress = 5,       // countdown of the skill presses
    kWordTarget = 6,      // target player of Player and Disturb
    kByteHoldFrom = 0,    // player that started the guard or jump
    kByteBias = 1,        // +(m+1) favours mode m, -(m+1) disfavours it
    kByteMode = 2,
    kFlagDish = 2,
    kFlagPlayer = 3,
    kFlagGuard = 4,       // 1 guard, 0 jump
    kValueDish = 0,
};

// Button pacing: a held button is pressed once the step counter reaches kPressEvery (then it
// starts again); the counter wraps at kStepWrap. A skill is pressed in the last kSkillPressWindow
// frames of its countdown.
constexpr int32_t kPressEvery = 5, kStepWrap = 30;
// The window is counted from the end: the press goes out while the countdown reads 4, 3, 2, 1 or
// 0.
constexpr int32_t kSkillPressWindow = 5;
// The dishes a combo check looks at: the one carried, the one aimed at and the stack's top.
constexpr int32_t kComboDishes = 5;

constexpr uint8_t kNoDish = 54;     // '6'
constexpr uint8_t kEmptyPlate = 48; // '0'

// The position of a name in these tables is the number stored in an entry, so the order must stay
// that of the matching enum. Moving "Wait" from place 6, for example, would also break the fixed
// bias values -3, -6 and -7 used below.
constexpr const char* kModes[kDidazModeCount] = {"Dish", "Drop", "Player", "Disturb", "Serve", "ServeTotal", "Wait"};
constexpr const char* kSituations[12] = {"FieldDishCount", "MyLaneDishColor", "PlayerHaveDishColor", "ComboCount",
                                         "Distance", "IsHamburg", "IsComboColor", "IsNotComboColor",
                                         "IHaveOne", "IHaveTwo", "BookFullMyHand", "FreeMyHand"};
constexpr const char* kPointTypes[4] = {"Equal", "Linear", "xDish", "xCombo"};
// The position is compared with GetAILevel, so "G1" is level 3, the level for which ChooseMode and
// ChooseDish use a margin of 0.
constexpr const char* kLevels[4] = {"OP", "G3", "G2", "G1"};
constexpr const char* kGuardNames[11] = {"Reaction", "GuardSelectorNot", "GuardStart", "GuardContinue",
                                         "GuardFailure", "JumpStart", "JumpFailure", "OffDishStaminaPer",
                                         "OffDishRecoveryPer", "OffServeStaminaPer", "OffServeRecoveryPer"};

// The casts in Word and Bias bring the sign back. ExecWait counts its step down past -60 and a
// disfavoured mode is a negative byte, so reading either as unsigned would turn it into a large
// positive number.
int32_t Word(const gameCharacter* c, int32_t i) { return static_cast<int16_t>(c->GetAiWord(i)); }
int32_t Bias(const gameCharacter* c) { return static_cast<int8_t>(c->GetAiByte(kByteBias)); }
int32_t Random(int32_t min, int32_t max) { return GetRandRange(min, max, 1); }
// The mask keeps the number within 0 to 3, the range of the per-player boards, stacks and serving
// points it is used to index.
int32_t PlayerOf(const gameCharacter* c) { return static_cast<int32_t>(c->GetPlayerIndex() & 3u); }

game_DidazInherentManager* Dishes() { return game_MainGameCommon::GetInstance()->GetDidazManager(); }
MainGameSequenceManager* Sequence() { return game_MainGameCommon::GetInstance()->GetSequenceManager(); }
DidazDish* AsDish(game_DidazFoodObject* food) { return dynamic_cast<DidazDish*>(food); }
DidazDish* LiveDish(int32_t n)
{
    game_DidazInherentManager* m = Dishes();
    return m != nullptr ? AsDish(m->GetLiveFood(n)) : nullptr;
}
int32_t LiveCount()
{
    game_DidazInherentManager* m = Dishes();
    return m != nullptr ? m->GetLiveFoodCount() : 0;
}
DidazDish* StackDish(int32_t player, int32_t n)
{
    game_DidazInherentManager* m = Dishes();
    return m != nullptr ? AsDish(m->GetStackFood(player, n)) : nullptr;
}
// Id 0 means no dish: Reset stores it and ChooseDish returns it when nothing qualifies, so it
// gives null without asking the manager.
DidazDish* DishById(int32_t id)
{
    game_DidazInherentManager* m = Dishes();
    return m != nullptr && id != 0 ? AsDish(m->FindFoodObject(id)) : nullptr;
}
bool Live(const DidazDish* d) { return d != nullptr && d->GetKind() != kNoDish && d->GetKind() != kEmptyPlate; }
// Planning asks this when scoring and choosing, and GetTargetDish asks it again whenever the
// target is needed, so a dish that stops being free in between is dropped as a target.
bool OnField(const DidazDish* d) { return Live(d) && d->IsFree(); }

// The colour class of a dish kind.
int32_t ColourOf(uint8_t kind)
{
    // Kinds below 40 form four groups of ten: kind 27 gives ';' + 2, which is '='. Kinds 40 to 42
    // share '?', the class IsHamburg tests for, and everything above, kNoDish and kEmptyPlate
    // included, becomes 64, which matches none of the four groups.
    if (kind < 40)
        return ';' + kind / 10;
    return kind <= 42 ? '?' : 64;
}

void PositionOf(const gameCharacter* c, float out[3])
{
    const CharacterVec3* p = c->GetPosition();
    out[0] = p != nullptr ? p->x : 0.0f;
    out[1] = p != nullptr ? p->y : 0.0f;
    out[2] = p != nullptr ? p->z : 0.0f;
}
float Length(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
float Distance(const gameCharacter* a, const gameCharacter* b)
{
    float p[3], q[3];
    PositionOf(a, p);
    PositionOf(b, q);
    const float v[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    return Length(v);
}
// Only the low 16 bits of the action value are the action. For another player this is what sets
// off a guard or a jump; for the character itself it makes ExecDish and ExecChase send a plain 5
// and bars the dash in all three moving modes.
bool InGroupG(const gameCharacter* c)
{
    return gameCharacter::IsAttackAction(static_cast<uint16_t>(c->GetActionValue() & 0xFFFF), true, false);
}
bool HoldsAny(const gameCharacter* c) { return c->IsStatus(kStatusDishHand1) || c->IsStatus(kStatusDishHand2); }
DidazDish* HeldDish(const gameCharacter* c, int32_t hand) { return DishById(c->GetCarryObjectID(hand)); }

}  // namespace

game_AIRule_Didaz::game_AIRule_Didaz() = default;
game_AIRule_Didaz::~game_AIRule_Didaz() = default;

// The target player outlives the wipe because ChooseMode sets it only when a Player score is above
// zero. A bias of +1000 can make Player win without such a score, and Plan then still copies this
// earlier target.
void game_AIRule_Didaz::ClearScores(int32_t player)
{
    DidazScoreBoard& b = GetBoard(player);
    const int32_t target = b.targetPlayer;
    b = DidazScoreBoard{};
    for (int32_t& m : b.modeOrder)
        m = kDidazModeNone;
    b.targetPlayer = target;
}

int game_AIRule_Didaz::Reset()
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = CharacterOf(i);
        if (c == nullptr)
            continue;
        ClearScores(i);
        c->SetAiFlag(kFlagPlayer, false);
        c->SetAiFlag(kFlagGuard, true);
        // State 0 makes the next Think plan afresh. The hold has to go back to 0 with it, or the
        // first Execute would carry on a guard or jump against a player remembered from before the
        // reset.
        c->SetAiWord(kWordState, 0);
        c->SetAiByte(kByteMode, kDidazModeNone);
        c->SetAiByte(kByteBias, 0);
        c->SetAiWord(kWordStateFrames, 0);
        c->SetAiWord(kWordStep, 0);
        c->SetAiWord(kWordHold, 0);
        c->SetAiByte(kByteHoldFrom, 0);
        c->SetAiWord(kWordPress, 0);
        c->SetAiInt(kValueDish, 0);
        c->SetAiWord(kWordWander, 0);
    }
    // With 0 as the last count, the first CheckReplan after a reset cannot take the number of
    // dishes for a drop.
    lastDishCount = 0;
    return 1;
}

// The first entry with the name wins, so the order in the file matters when a name occurs twice. A
// missing parameter reads as 0, which for the percentages and distances below is a valid value and
// not an error.
float game_AIRule_Didaz::GetGuardParam(int32_t name) const
{
    for (const DidazGuardParam& p : params.guardParams)
        if (p.name == name)
            return p.value;
    return 0.0f;
}

// A call either plans or executes, never both, so a planning frame only repeats the last
// direction. CheckReplan comes after Execute so that it can overrule a mode that wants to go on,
// and HoldDirection gets the finished word last.
uint16_t game_AIRule_Didaz::Think(gameCharacter* c)
{
    uint16_t word = static_cast<uint16_t>(static_cast<int8_t>(c->GetAiByte(kAIByteLastDirection)));
    const int32_t before = Word(c, kWordState);
    if (before == 0)
        Plan(c);
    else if (before == 1)
        Execute(c, &word);
    CheckReplan(c);
    MainGameSequenceManager* sequence = Sequence();
    // The count restarts when the state differs from the one at the start of the call. Going from
    // planning to executing therefore leaves 0, and ExecWait relies on seeing that 0 in its first
    // frame to set its home point.
    if (sequence != nullptr && sequence->CheckPhase(kSubPlay, -1))
        c->SetAiWord(kWordStateFrames, Word(c, kWordState) == before ? Word(c, kWordStateFrames) + 1 : 0);
    HoldDirection(c, &word);
    return word;
}

// Each entry adds points to one row of the board, its mode, and one or more columns. A column is a
// live dish number for Dish, a player number for Player and just 0 for the other modes. The points
// of several entries for the same cell add up, and ChooseMode then works on the sums.
void game_AIRule_Didaz::Plan(gameCharacter* c)
{
    const int32_t self = PlayerOf(c);
    c->SetAiFlag(kFlagPlayer, false);
    c->SetAiFlag(kFlagDish, false);
    ClearScores(self);
    DidazScoreBoard& b = GetBoard(self);
    const int32_t level = c->GetAILevel();
    for (const DidazModePoint& e : params.modePoints) {
        // An entry with level -1 applies to every CPU level.
        if (e.aiLevel != -1 && e.aiLevel != level)
            continue;
        switch (e.listType) {
        case kDidazModeDish:
            // The second bound is the width of the board; dishes beyond it are not scored and so
            // cannot be chosen.
            for (int32_t n = 0; n < LiveCount() && n < DidazScoreBoard::kTargets; ++n) {
                const DidazDish* dish = LiveDish(n);
                if (OnField(dish))
                    b.points[kDidazModeDish][n] += ScoreEntry(e, EvaluateSituations(e, c, nullptr, dish));
            }
            break;
        case kDidazModeDrop:
        case kDidazModeServeTotal:
            b.points[e.listType][0] += ScoreEntry(e, EvaluateSituations(e, c, nullptr, nullptr));
            break;
        case kDidazModePlayer:
            for (int32_t j = 0; j < GameState::kPlayerCount; ++j) {
                // Only another player with a dish in a hand is worth points, which fits ExecChase:
                // it ends as soon as the target's hands are empty.
                const gameCharacter* other = CharacterOf(j);
                if (other != nullptr && other != c && HoldsAny(other))
                    b.points[kDidazModePlayer][j] += ScoreEntry(e, EvaluateSituations(e, c, other, nullptr));
            }
            break;
        case kDidazModeWait:
            // The character is passed as the player too, so combo situations of a Wait entry look
            // at its own combo count and its own hands.
            b.points[kDidazModeWait][0] += ScoreEntry(e, EvaluateSituations(e, c, c, nullptr));
            break;
        default: break;
        }
    }
    const int32_t m = ChooseMode(c);
    // Execute has a case for ServeTotal but none for Serve, so both are stored as ServeTotal.
    c->SetAiByte(kByteMode, m == kDidazModeServe ? kDidazModeServeTotal : m);
    if (m == kDidazModeDish) {
        c->SetAiFlag(kFlagDish, true);
        c->SetAiInt(kValueDish, ChooseDish(c));
    } else if (m == kDidazModePlayer) {
        c->SetAiFlag(kFlagPlayer, true);
        c->SetAiWord(kWordTarget, b.targetPlayer);
    }
    // The bias may be cleared only here, after ChooseMode has read it: it is meant for a single
    // planning. CheckReplan may write a new one for the chosen mode later in the same Think.
    c->SetAiByte(kByteBias, 0);
    c->SetAiWord(kWordState, 1);
    c->SetAiFlag(kFlagGuard, true);
    c->SetAiWord(kWordHold, 0);
}

// Only the first situation decides whether the point type fits; a pair that does not fit scores 0.
// The other three have already had their effect on v in EvaluateSituations.
int32_t game_AIRule_Didaz::ScoreEntry(const DidazModePoint& e, int32_t v)
{
    const int32_t s = e.situation[0];
    int32_t result = 0;
    switch (e.pointType) {
    case kDidazEqual:
        // The numbers are places in kSituations: IsHamburg, IsComboColor, IsNotComboColor,
        // BookFullMyHand and FreeMyHand, the situations answered by 0 or 1. PointMax plays no part
        // for this type.
        if ((s == 5 || s == 6 || s == 7 || s == 10 || s == 11) && v == 1)
            result = e.pointMin;
        break;
    case kDidazLinear:
        if (s == kDidazDistance) {
            // Nearer dishes score closer to pointMax. With pointMin 10, pointMax 50 and v = 25, x
            // is 0.75 and the result 10 * 0.25 + 50 * 0.75 = 40; v = 0 gives 50 and v = 100 gives
            // 10.
            const float x = static_cast<float>(100 - v) / 100.0f;
            result = static_cast<int32_t>(static_cast<float>(e.pointMin) * (1.0f - x) + static_cast<float>(e.pointMax) * x);
        }
        break;
    case kDidazXDish: result = s == kDidazFieldDishCount ? e.pointMin * v : 0; break;
    case kDidazXCombo: result = s == kDidazComboCount ? e.pointMin * v : 0; break;
    default: break;
    }
    // The limit caps one entry, not the sum of a cell, and -1 stands for no limit.
    if (e.pointLimit != -1 && result > e.pointLimit)
        result = e.pointLimit;
    return result;
}

int32_t game_AIRule_Didaz::EvaluateSituations(const DidazModePoint& e, const gameCharacter* self,
                                              const gameCharacter* player, const DidazDish* dish)
{
    int32_t v = 0;
    const gameCharacter* reference = nullptr;
    // The walk goes backwards so that situation 0, the one ScoreEntry looks at, has the last word
    // on v, while the later ones prepare it. With FieldDishCount first and MyLaneDishColor second,
    // the second sets the reference and the first then counts only dishes of that reference's
    // colour.
    for (int32_t k = 3; k >= 0; --k) {
        const int32_t s = e.situation[static_cast<size_t>(k)];
        switch (s) {
        case kDidazFieldDishCount: v = CountFieldDishes(reference); break;
        case kDidazMyLaneDishColor:
            // This yields no value of its own. With an empty stack the reference stays as it was,
            // and if that is null, FieldDishCount counts dishes of every colour.
            if (self != nullptr && StackDish(PlayerOf(self), 0) != nullptr)
                reference = self;
            break;
        case kDidazPlayerHaveDishColor: reference = player; break;
        case kDidazComboCount: {
            game_DidazInherentManager* m = Dishes();
            v = player == nullptr || m == nullptr ? 0 : m->GetComboCount(PlayerOf(player));
            break;
        }
        case kDidazDistance:
            // A situation without a dish is not given: the value stays.
            if (dish != nullptr && self != nullptr) {
                float p[3];
                PositionOf(self, p);
                const float* q = dish->GetFoodObjectPos();
                const float d[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
                // The distance is given in percent of 14 units, cut to 0 to 100: 3.5 units give
                // 25, and everything from 14 units up gives 100.
                const int32_t t = static_cast<int32_t>(Length(d) / 14.0f * 100.0f);
                v = t < 0 ? 0 : (t > 100 ? 100 : t);
            }
            break;
        case kDidazIsHamburg:
            if (dish != nullptr)
                v = ColourOf(dish->GetKind()) == '?' ? 1 : 0;
            break;
        case kDidazIsComboColor: v = ContinuesCombo(e, player != nullptr ? player : self, dish); break;
        case kDidazIsNotComboColor: {
            const gameCharacter* w = player != nullptr ? player : self;
            // This is not the plain opposite of IsComboColor: with empty hands both can be 0.
            v = w == nullptr || !HoldsAny(w) ? 0 : (ContinuesCombo(e, w, dish) == 0 ? 1 : 0);
            break;
        }
        case kDidazIHaveOne:
            // Equal states mean no dish or two dishes. In either case the walk stops with 0 and
            // the situations before this one are not looked at.
            if (self == nullptr || self->IsStatus(kStatusDishHand1) == self->IsStatus(kStatusDishHand2))
                return 0;
            break;
        case kDidazIHaveTwo:
            if (self == nullptr || !self->IsStatus(kStatusDishHand1) || !self->IsStatus(kStatusDishHand2))
                return 0;
            break;
        case kDidazBookFullMyHand: v = self != nullptr && self->IsStatus(kStatusDishHand1) && self->IsStatus(kStatusDishHand2); break;
        case kDidazFreeMyHand: v = self != nullptr && !(self->IsStatus(kStatusDishHand1) && self->IsStatus(kStatusDishHand2)); break;
        default: break;
        }
    }
    return v;
}

// Without a reference every dish on the field counts. With one, the colour is that of the dish in
// its active hand: kind 12 gives '<', so kinds 10 to 19 are counted. An empty active hand, or a
// kind of 40 and above, gives 0.
int32_t game_AIRule_Didaz::CountFieldDishes(const gameCharacter* reference)
{
    int32_t colour = -1;
    if (reference != nullptr) {
        const DidazDish* held = HeldDish(reference, reference->GetActiveHand());
        if (held == nullptr)
            return 0;
        colour = ColourOf(held->GetKind());
        if (colour < ';' || colour > '>')
            return 0;
    }
    int32_t count = 0;
    for (int32_t n = 0; n < LiveCount(); ++n) {
        const DidazDish* dish = LiveDish(n);
        if (OnField(dish) && (colour < 0 || ColourOf(dish->GetKind()) == colour))
            ++count;
    }
    return count;
}

// Asks the manager whether the row of dishes would match a combo if `dish`, and after it `extra`,
// were laid on the player's stack. A null dish gives 0 even for a combo-free player, which lets
// ContinuesCombo pass in an empty hand.
int32_t game_AIRule_Didaz::MakesCombo(const gameCharacter* w, const DidazDish* dish, const DidazDish* extra)
{
    game_DidazInherentManager* m = Dishes();
    if (w == nullptr || dish == nullptr || m == nullptr)
        return 0;
    const int32_t player = PlayerOf(w);
    if (m->IsComboFree(player))
        return 1;
    int32_t filled = 0;
    while (filled < kComboDishes && StackDish(player, filled) != nullptr)
        ++filled;
    // The row runs from the newest dish to the oldest and is padded with kNoDish. For a stack of
    // kinds 12 and 14 and a new dish 17 it is 17, 14, 12, 54, 54. The bound on `at` matters
    // because a full stack plus the two new dishes would be seven.
    uint8_t kinds[kComboDishes] = {kNoDish, kNoDish, kNoDish, kNoDish, kNoDish};
    int32_t at = 0;
    if (extra != nullptr)
        kinds[at++] = extra->GetKind();
    kinds[at++] = dish->GetKind();
    for (int32_t k = filled - 1; k >= 0 && at < kComboDishes; --k)
        if (const DidazDish* s = StackDish(player, k))
            kinds[at++] = s->GetKind();
    return m->MatchesCombo(kinds) ? 1 : 0;
}

// With a dish the question is whether taking that one fits the combo; without one it is whether a
// dish already in hand does. An empty stack accepts any dish, since there is nothing to continue.
int32_t game_AIRule_Didaz::ContinuesCombo(const DidazModePoint& e, const gameCharacter* w, const DidazDish* dish)
{
    if (w == nullptr)
        return 0;
    const int32_t player = PlayerOf(w);
    const DidazDish* first = StackDish(player, 0);
    const bool h1 = w->IsStatus(kStatusDishHand1), h2 = w->IsStatus(kStatusDishHand2);
    if (dish != nullptr) {
        if (first == nullptr)
            return 1;
        const DidazDish* top = StackDish(player, 5);
        if (e.listType == kDidazModeDish && h1 != h2 && top != nullptr && ColourOf(top->GetKind()) == '?')
            return MakesCombo(w, dish, HeldDish(w, h1 ? 0 : 1));
        return MakesCombo(w, dish, nullptr) == 1 ? 1 : 0;
    }
    if (!h1 && !h2)
        return 0;
    if (first == nullptr)
        return 1;
    const int32_t active = w->GetActiveHand();
    // The other hand is asked first. If it is empty, its null dish gives 0 and the active hand
    // decides below; if both hands are full, only this hand counts.
    if (MakesCombo(w, HeldDish(w, 1 - active), nullptr))
        return 1;
    if (h1 && h2)
        return 0;
    return MakesCombo(w, HeldDish(w, active), nullptr);
}

// Reduces each row of the board to its best cell, adds the bias, sorts the modes with points from
// high to low and picks at random among those within the level's margin of the best.
int32_t game_AIRule_Didaz::ChooseMode(gameCharacter* c)
{
    const int32_t self = PlayerOf(c);
    DidazScoreBoard& b = GetBoard(self);
    const int32_t bias = Bias(c);
    for (int32_t m = 0; m < kDidazModeCount; ++m) {
        int32_t best = 0;
        for (int32_t t = 0; t < DidazScoreBoard::kTargets; ++t) {
            // The strict comparison keeps the lowest player number when two targets have the same
            // points.
            if (b.points[m][t] > best) {
                best = b.points[m][t];
                if (m == kDidazModePlayer && t < GameState::kPlayerCount && CharacterOf(t) != nullptr && CharacterOf(t) != c)
                    b.targetPlayer = t;
            }
        }
        // The bias is stored as mode + 1 so that 0 can mean none: -3 takes 1000 points from mode
        // 2, Player. As modes at 0 or below are not listed, this normally rules the mode out for
        // this planning.
        if (bias != 0 && std::abs(bias) == m + 1)
            best += bias > 0 ? 1000 : -1000;
        b.best[m] = best;
    }
    const int32_t level = c->GetAILevel();
    const int32_t margin = level == 3 ? 0 : GetLevelParam(level)->ChoiceThreshold;
    int32_t count = 0;
    for (int32_t m = 0; m < kDidazModeCount; ++m) {
        if (b.best[m] <= 0)
            continue;
        int32_t at = count++;
        // Insertion sort by falling score; equal scores keep the lower mode number in front.
        while (at > 0 && b.best[b.modeOrder[at - 1]] < b.best[m]) {
            b.modeOrder[at] = b.modeOrder[at - 1];
            --at;
        }
        b.modeOrder[at] = m;
    }
    // With scores 80, 70 and 40 and a margin of 15, everything below 65 goes and two modes remain
    // to draw from. With a margin of 0 only modes level with the best remain.
    int32_t k = count;
    while (k > 0 && b.best[b.modeOrder[k - 1]] < b.best[b.modeOrder[0]] - margin)
        --k;
    // No mode has points left, so Wait is the fallback, even if the bias speaks against it.
    if (k == 0)
        return kDidazModeWait;
    return k == 1 ? b.modeOrder[0] : b.modeOrder[Random(0, k - 1)];
}

// Picks the dish the way ChooseMode picks the mode, from the same frame's points, so column n
// still names the dish that was scored. The result is the dish's id, because the target has to be
// found again in later frames.
int32_t game_AIRule_Didaz::ChooseDish(gameCharacter* c)
{
    DidazScoreBoard& b = GetBoard(PlayerOf(c));
    int32_t count = 0;
    for (int32_t n = 0; n < DidazScoreBoard::kTargets; ++n) {
        if (b.points[kDidazModeDish][n] <= 0 || !OnField(LiveDish(n)))
            continue;
        int32_t at = count++;
        while (at > 0 && b.points[kDidazModeDish][b.dishOrder[at - 1]] < b.points[kDidazModeDish][n]) {
            b.dishOrder[at] = b.dishOrder[at - 1];
            --at;
        }
        b.dishOrder[at] = n;
    }
    const int32_t level = c->GetAILevel();
    const int32_t margin = level == 3 ? 0 : GetLevelParam(level)->ChoiceThreshold;
    int32_t k = count;
    while (k > 0 && b.points[kDidazModeDish][b.dishOrder[k - 1]] < b.points[kDidazModeDish][b.dishOrder[0]] - margin)
        --k;
    if (k == 0)
        return 0;
    const DidazDish* dish = LiveDish(b.dishOrder[k == 1 ? 0 : Random(0, k - 1)]);
    return dish != nullptr ? dish->GetId() : 0;
}

// Asking has a side effect: a target that is no longer on the field clears the flag, and from then
// on the answer is null until Plan chooses again. CheckReplan uses that null to end the Dish mode.
DidazDish* game_AIRule_Didaz::GetTargetDish(gameCharacter* c)
{
    if (!c->GetAiFlag(kFlagDish))
        return nullptr;
    DidazDish* dish = DishById(c->GetAiInt(kValueDish));
    if (OnField(dish))
        return dish;
    c->SetAiFlag(kFlagDish, false);
    return nullptr;
}

void game_AIRule_Didaz::CheckReplan(gameCharacter* c)
{
    MainGameSequenceManager* sequence = Sequence();
    bool replan = false;
    if (sequence != nullptr && (sequence->CheckPhase(kSubPlay, 0) || sequence->IsDidazFinished()))
        replan = true;
    const int32_t live = LiveCount();
    // The count is stored right after the comparison, so one drop triggers one replan and not one
    // in each following frame.
    if (live < lastDishCount)
        replan = true;
    lastDishCount = live;
    for (int32_t j = 0; j < GameState::kPlayerCount; ++j) {
        const gameCharacter* other = CharacterOf(j);
        const int32_t action = other != nullptr ? static_cast<int32_t>(other->GetActionValue() & 0xFFFF) : 0;
        // The loop does not leave out the character itself, so its own hit causes a new plan as
        // well as another player's.
        if (other != nullptr && action >= kActionHit && action <= kActionHitRecover)
            replan = true;
    }
    // This must not run once Execute has ended the mode: the state is then 0, and the bias set by
    // ExecChase or ExecServe has to last until the next Plan. While a mode runs, the first
    // interrupt entry for it writes the bias again each frame.
    if (Word(c, kWordState) == 1) {
        const int32_t mode = c->GetAiByte(kByteMode);
        if (mode == kDidazModeDish && GetTargetDish(c) == nullptr)
            replan = true;
        for (const DidazInterrupt& i : params.interrupts) {
            if (i.listType == mode) {
                c->SetAiByte(kByteBias, i.plus == 1 ? mode + 1 : -(mode + 1));
                break;
            }
        }
    }
    if (replan) {
        // Replaces whatever bias was set before: -7 speaks against mode 6, Wait, so that the
        // character does something after the situation has changed.
        c->SetAiByte(kByteBias, -7);
        c->SetAiWord(kWordState, 0);
    }
}

// The steps are ordered by rank: the mode writes the word, a skill press replaces it, and a guard
// or jump replaces that again. The end of the mode is only noted in `done` and takes effect at the
// bottom.
void game_AIRule_Didaz::Execute(gameCharacter* c, uint16_t* word)
{
    MainGameSequenceManager* sequence = Sequence();
    bool done = false;
    switch (c->GetAiByte(kByteMode)) {
    case kDidazModeDish: done = ExecDish(c, word); break;
    case kDidazModeDrop:
        if (HoldsAny(c)) {
            // The counter takes five frames to go from 0 to kPressEvery, so the button goes out on
            // every sixth frame and is released in between.
            if (Word(c, kWordStep) >= kPressEvery) {
                *word = static_cast<uint16_t>(*word | AICommandToButtons(37));
                c->SetAiWord(kWordStep, 0);
            } else {
                c->SetAiWord(kWordStep, (Word(c, kWordStep) + 1) % kStepWrap);
            }
        } else {
            done = true;
        }
        break;
    case kDidazModePlayer:
    case kDidazModeDisturb: done = ExecChase(c, word); break;
    case kDidazModeServeTotal: done = ExecServe(c, word); break;
    case kDidazModeWait: done = ExecWait(c, word); break;
    default: done = sequence != nullptr && sequence->CheckPhase(kSubPlay, -1); break;
    }
    // The skill presses.
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    const gameCharacter* second = characters != nullptr ? characters->GetPartnerCharacter(PlayerOf(c)) : nullptr;
    if (second != nullptr && second->IsStatus(kStatusPartnerSkill)) {
        // A countdown at 0 is loaded with 240 first, so the first press comes only after the wait.
        // The press also needs a second dish on the stack, and it drops the direction of the mode.
        c->SetAiWord(kWordPress, Word(c, kWordPress) > 0 ? Word(c, kWordPress) - 1 : 240);
        if (Word(c, kWordPress) < kSkillPressWindow && StackDish(PlayerOf(c), 1) != nullptr)
            *word = AICommandToButtons(36);
    } else if (c->IsStatus(kStatusGaugeAnnounced)) {
        c->SetAiWord(kWordPress, Word(c, kWordPress) > 0 ? Word(c, kWordPress) - 1 : 120);
        bool close = false;
        for (int32_t j = 0; j < GameState::kPlayerCount; ++j) {
            const gameCharacter* other = CharacterOf(j);
            // Both sides are squared: 1.44 is a distance of 1.2.
            if (other != nullptr && other != c && Distance(c, other) * Distance(c, other) < 1.44f)
                close = true;
        }
        if (Word(c, kWordPress) < kSkillPressWindow && close)
            *word = AICommandToButtons(35);
    } else {
        // Dropping the countdown here makes the next skill start with a full wait.
        c->SetAiWord(kWordPress, 0);
    }
    // Guarding or jumping at an attacker.
    if (Word(c, kWordHold) <= 0) {
        for (int32_t j = 0; j < GameState::kPlayerCount; ++j) {
            const gameCharacter* other = CharacterOf(j);
            if (other == nullptr || other == c)
                continue;
            if (!(Distance(c, other) > GetGuardParam(kDidazReaction) * 3.6f) || !InGroupG(other))
                continue;
            // The roll runs from 0 to 99 and the limit is included: a value of 40 chooses the
            // guard on rolls 0 to 40 and the jump on 41 to 99. A failed roll leads on to the next
            // player, and the next frame rolls again.
            const bool guard = Random(0, 99) <= static_cast<int32_t>(GetGuardParam(kDidazGuardSelectorNot));
            c->SetAiFlag(kFlagGuard, guard);
            bool started = false;
            if (guard) {
                if (Random(0, 99) <= static_cast<int32_t>(GetGuardParam(kDidazGuardFailure)))
                    continue;
                c->SetAiWord(kWordHold, static_cast<int32_t>(GetGuardParam(kDidazGuardContinue)));
                started = true;
            } else if (Random(0, 99) > static_cast<int32_t>(GetGuardParam(kDidazJumpFailure))) {
                c->SetAiWord(kWordHold, 30);
                started = true;
            }
            if (started) {
                // The attacker is remembered so that the following frames can judge its distance
                // and action. The return skips the `done` check, so the mode stays in force for
                // this frame even if it was about to end.
                c->SetAiByte(kByteHoldFrom, j);
                *word = 5;
                return;
            }
        }
    } else {
        const gameCharacter* t = CharacterOf(c->GetAiByte(kByteHoldFrom) & 3);
        // A player who is gone counts as very far away, which leads a jump into the branch that
        // clears the hold.
        const float d = t != nullptr ? Distance(c, t) : 1e9f;
        if (!c->GetAiFlag(kFlagGuard)) {
            *word = 5;
            if (d <= GetGuardParam(kDidazJumpStart) * 3.6f) {
                // The frame that starts the jump leaves the hold at 30, so the first frame in
                // range sends 5 alone; the button is added from 29 down to 1. The hold runs down
                // only while the attacker is in range.
                if (Word(c, kWordHold) <= 29)
                    *word = static_cast<uint16_t>(AICommandToButtons(29) | 5);
                c->SetAiWord(kWordHold, Word(c, kWordHold) - 1);
            } else if (t == nullptr || !InGroupG(t)) {
                c->SetAiWord(kWordHold, 0);
            }
        } else if (t == nullptr || !InGroupG(t)) {
            // A guard's hold is not counted down. It ends when the player who caused it is gone or
            // has left the action, or when Plan clears it.
            c->SetAiWord(kWordHold, 0);
        }
    }
    if (done)
        c->SetAiWord(kWordState, 0);
}

bool game_AIRule_Didaz::ExecDish(gameCharacter* c, uint16_t* word)
{
    const DidazDish* dish = GetTargetDish(c);
    // Returning false leaves the ending to CheckReplan, which sees the missing target in the same
    // Think.
    if (dish == nullptr)
        return false;
    float p[3];
    PositionOf(c, p);
    const float* q = dish->GetFoodObjectPos();
    const float v[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    *word = static_cast<uint16_t>(DirectionAvoidingPlayers(v[0], v[1], v[2], c));
    bool done = false;
    // The distance decides what is sent: below 0.5 the paced pick-up press, which also ends the
    // mode; far off, with enough stamina, a straight run with a paced dash press; in between, a
    // walk that avoids other players. A recovery value of 10 moves the dash limit from 4.6 to
    // 5.06.
    const float length = Length(v);
    if (length < 0.5f) {
        if (Word(c, kWordStep) >= kPressEvery) {
            *word = static_cast<uint16_t>(*word | AICommandToButtons(30));
            c->SetAiWord(kWordStep, 0);
            done = true;
        } else {
            c->SetAiWord(kWordStep, (Word(c, kWordStep) + 1) % kStepWrap);
        }
    } else if (length > 4.6f * (100.0f + GetGuardParam(kDidazOffDishRecoveryPer)) / 100.0f && !InGroupG(c) &&
               static_cast<float>(c->GetRunStamina()) >
                   static_cast<float>(c->GetMaxStamina()) * GetGuardParam(kDidazOffDishStaminaPer) / 100.0f) {
        *word = static_cast<uint16_t>(DirectionFromVector(v[0], v[1], v[2], 0.2f));
        if (Word(c, kWordStep) >= kPressEvery) {
            *word = static_cast<uint16_t>(*word | AICommandToButtons(33));
            c->SetAiWord(kWordStep, 0);
        } else {
            c->SetAiWord(kWordStep, (Word(c, kWordStep) + 1) % kStepWrap);
        }
    }
    if (InGroupG(c))
        *word = 5;
    return done;
}

// Runs at the target and dashes while it is more than 2.5 away. The chase ends when the stamina no
// longer covers a dash or the target has nothing in its hands; both leave a bias of -3, so that
// the next plan turns away from Player.
bool game_AIRule_Didaz::ExecChase(gameCharacter* c, uint16_t* word)
{
    if (!c->GetAiFlag(kFlagPlayer))
        return false;
    const gameCharacter* t = CharacterOf(Word(c, kWordTarget) & 3);
    if (t == nullptr)
        return false;
    float p[3], q[3];
    PositionOf(c, p);
    PositionOf(t, q);
    const float v[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    *word = static_cast<uint16_t>(DirectionFromVector(v[0], v[1], v[2], 0.2f));
    bool done = false;
    if (Length(v) > 2.5f && !InGroupG(c)) {
        if (c->GetRunStamina() > c->GetDashCost()) {
            if (Word(c, kWordStep) >= kPressEvery) {
                *word = static_cast<uint16_t>(*word | AICommandToButtons(33));
                c->SetAiWord(kWordStep, 0);
            } else {
                c->SetAiWord(kWordStep, (Word(c, kWordStep) + 1) % kStepWrap);
            }
        } else {
            c->SetAiByte(kByteBias, -3);
            done = true;
        }
    }
    if (!HoldsAny(t)) {
        c->SetAiByte(kByteBias, -3);
        done = true;
    }
    if (InGroupG(c))
        *word = 5;
    return done;
}

bool game_AIRule_Didaz::ExecServe(gameCharacter* c, uint16_t* word)
{
    const int32_t self = PlayerOf(c);
    // A dish at place 4 means five are stacked. The bias of -6 speaks against ServeTotal, so the
    // next plan does not come straight back here.
    if (StackDish(self, 4) != nullptr) {
        c->SetAiByte(kByteBias, -6);
        return true;
    }
    if (!HoldsAny(c))
        return true;
    if (c->IsStatus(kStatusAtTable)) {
        // The step also counts the frames of the walk, so a character that walked for two or more
        // frames serves at once. Otherwise it sends 8 until the count is there.
        if (Word(c, kWordStep) >= 2) {
            *word = static_cast<uint16_t>(AICommandToButtons(31) | 5);
            c->SetAiWord(kWordStep, 0);
            return true;
        }
        *word = 8;
        c->SetAiWord(kWordStep, (Word(c, kWordStep) + 1) % 15);
        return false;
    }
    // The serving point of the player's seat: with one person at the table the computers
    // serve at seat 1; with two, player 0 at seat 1 and the others at seat 2.
    int32_t people = 0;
    const GameState* state = GetGameState();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        if (state->matchPlayers[i].notTakingPart == 0 && state->matchPlayers[i].computerGrade < 0)
            ++people;
    // For any other number of people each player uses the point of its own number. With two
    // people, player 3 gets slot 2, that is x = 1.5625.
    const int32_t slot = people == 1 ? 1 : (people == 2 ? (self == 0 ? 1 : 2) : self);
    static constexpr float kServingX[4] = {-4.6875f, -1.5625f, 1.5625f, 4.6875f};
    float p[3];
    PositionOf(c, p);
    const float v[3] = {kServingX[slot] - p[0], -p[1], -p[2]};
    *word = static_cast<uint16_t>(DirectionAvoidingPlayers(v[0], v[1], v[2], c));
    const float reach = 5.2f * (100.0f + GetGuardParam(kDidazOffServeRecoveryPer)) / 100.0f;
    if (v[0] * v[0] + v[1] * v[1] + v[2] * v[2] > reach * reach && !InGroupG(c) &&
        static_cast<float>(c->GetRunStamina()) >
            static_cast<float>(c->GetMaxStamina()) * GetGuardParam(kDidazOffServeStaminaPer) / 100.0f) {
        *word = static_cast<uint16_t>(DirectionFromVector(v[0], v[1], v[2], 0.2f));
        // Unlike in ExecDish, the press does not reset the step, because here the step also
        // measures the time of the walk.
        if (Word(c, kWordStep) >= kPressEvery)
            *word = static_cast<uint16_t>(*word | AICommandToButtons(33));
    }
    if (InGroupG(c))
        *word = static_cast<uint16_t>(DirectionFromVector(v[0], v[1], v[2], 0.2f));
    c->SetAiWord(kWordStep, Word(c, kWordStep) + 1);
    // After ReturnSelectFrame frames the walk is given up for a new plan, so that a character that
    // cannot get to its point is not stuck in this mode.
    if (Word(c, kWordStep) >= GetLevelParam(c->GetAILevel())->ReturnSelectFrame) {
        c->SetAiWord(kWordStep, 0);
        return true;
    }
    return false;
}

// Wanders around a home point, and the sign of the step tells the phase: above 1 it stands and
// counts down, at 1 it picks a new direction, and at 0 or below it walks. The step falls only
// while the character is 1 or more away from home.
bool game_AIRule_Didaz::ExecWait(gameCharacter* c, uint16_t* word)
{
    // The directions are listed in the order of a turn, so neighbours in the list are neighbouring
    // directions and adding to an index with % 8 turns step by step.
    static constexpr int32_t kRing[8] = {1, 2, 3, 6, 9, 8, 7, 4};
    int32_t pick = -1;
    float p[3];
    PositionOf(c, p);
    if (Word(c, kWordStateFrames) == 0) {
        // The home point is pulled into the allowed area: a start at x = 6, z = 0 gives x = 5, z =
        // -1.4.
        const float home[3] = {ClampFloat(p[0], -5.0f, 5.0f), 0.0f, ClampFloat(p[2], -2.4f, -1.4f)};
        c->SetAiPoint(CharacterVec3{home[0], home[1], home[2]});
        pick = Random(0, 7);
        c->SetAiWord(kWordStep, -1);
    } else {
        const CharacterVec3 home = c->GetAiPoint();
        const float v[3] = {p[0] - home.x, p[1] - home.y, p[2] - home.z};
        const int32_t step = Word(c, kWordStep);
        if (step > 1) {
            pick = 8;
            c->SetAiWord(kWordStep, step - 1);
        } else if (step == 1) {
            c->SetAiWord(kWordStep, -1);
            // The side of home the character stands on selects three neighbouring entries. For
            // v[0] < 0 and v[2] > 0 the base is 1, so entries 1 to 3 are drawn from: directions 2,
            // 3 or 6.
            const int32_t base = v[0] < 0.0f ? (v[2] > 0.0f ? 1 : 3) : (v[2] < 0.0f ? 5 : 7);
            pick = (Random(0, 2) + base) % 8;
        } else if (Length(v) >= 1.0f) {
            if (step == 0)
                c->SetAiWord(kWordStep, 120);
            // After this long outside the circle the random direction is given up for the one
            // straight to home, worked out anew each frame. Holding the step at -60 stops it from
            // falling further.
            if (Word(c, kWordStep) <= -60) {
                c->SetAiWord(kWordStep, -60);
                float back[3] = {-v[0], 0.0f, -v[2]};
                const float length = Length(back);
                // Standing exactly on home in x and z gives length 0, and dividing by it has to be
                // avoided.
                if (length > 0.0f)
                    for (float& x : back)
                        x /= length;
                c->SetAiWord(kWordWander, DirectionFromVector(back[0], 0.0f, back[2], 0.2f));
            }
            c->SetAiWord(kWordStep, Word(c, kWordStep) - 1);
        } else {
            c->SetAiWord(kWordStep, step <= -30 ? 120 : 0);
        }
    }
    bool done = false;
    // The time limit outranks any pick. The direction is set to 5 so that the character does not
    // leave the mode still walking.
    if (Word(c, kWordStateFrames) > 60) {
        c->SetAiWord(kWordWander, 5);
        done = true;
    } else if (pick >= 0 && pick <= 7) {
        c->SetAiWord(kWordWander, kRing[pick]);
    } else if (pick == 8) {
        c->SetAiWord(kWordWander, 5);
    }
    *word = static_cast<uint16_t>(Word(c, kWordWander));
    return done;
}

// ---- The rule files -------------------------------------------------------------------------

namespace {

void ReadDidazModePoint(DidazAIParams& params, const nlohmann::json& e)
{
    if (!e.is_object() || !e.contains("ListType"))
        return;
    const int32_t mode = FindAIName(kModes, kDidazModeCount, RequiredAIString(e, "ListType"));
    if (mode < 0)
        return;
    DidazModePoint p;
    p.listType = static_cast<uint8_t>(mode);
    for (int32_t k = 0; k < 4; ++k) {
        // The keys run from "Situation1" to "Situation4", and "Situation1" lands in place 0, the
        // one that ScoreEntry reads. An unknown name becomes kDidazNoSituation.
        const int32_t s = FindAIName(kSituations, 12, RequiredAIString(e, "Situation" + std::string(1, char('1' + k))));
        p.situation[static_cast<size_t>(k)] = s < 0 ? kDidazNoSituation : s;
    }
    auto integer = [&](const char* key, int32_t fallback) {
        // A number that is not given is told apart from a real 0, so a missing PointLimit means no
        // cap and not a cap of 0.
        const int32_t v = ReadAIJsonInt(e, key);
        return v == kAIIntNotGiven ? fallback : v;
    };
    p.pointMin = integer("PointMin", 0);
    p.pointMax = integer("PointMax", 0);
    p.pointLimit = integer("PointLimit", -1);
    const int32_t type = FindAIName(kPointTypes, 4, RequiredAIString(e, "PointType"));
    p.pointType = type < 0 ? kDidazEqual : type;
    p.aiLevel = FindAIName(kLevels, 4, RequiredAIString(e, "AILevel"));
    params.modePoints.push_back(p);
}

void ReadDidazInterrupt(DidazAIParams& params, const nlohmann::json& e)
{
    if (!e.is_object() || !e.contains("ListType"))
        return;
    const int32_t mode = FindAIName(kModes, kDidazModeCount, RequiredAIString(e, "ListType"));
    if (mode < 0)
        return;
    DidazInterrupt i;
    i.listType = static_cast<uint8_t>(mode);
    // Every text other than "Plus" counts as a bias against the mode.
    i.plus = RequiredAIString(e, "BiasType") == "Plus" ? 1 : 0;
    params.interrupts.push_back(i);
}

void ReadDidazGuardParam(DidazAIParams& params, const nlohmann::json& e)
{
    DidazGuardParam g;
    const int32_t name = FindAIName(kGuardNames, 11, RequiredAIString(e, "ParamName"));
    // An unknown name does not drop the entry; it is filed as kDidazReaction, where the first
    // match in GetGuardParam counts.
    g.name = name < 0 ? kDidazReaction : name;
    g.value = AIStringToFloat(RequiredAIString(e, "Value"));
    params.guardParams.push_back(g);
}

}  // namespace

void game_AIRule_Didaz::LoadRuleData()
{
    // The lists are emptied first so that loading again replaces the entries and does not add to
    // them. If the package does not open they stay empty: no mode then scores, and ChooseMode
    // falls back to Wait.
    params.modePoints.clear();
    params.guardParams.clear();
    params.interrupts.clear();
    QX_CPackage package;
    if (!OpenAIPackage(&package))
        return;
    ForEachAIEntry(package, "Ogui_ModePoint.json", [&](const nlohmann::json& e) { ReadDidazModePoint(params, e); });
    ForEachAIEntry(package, "Ogui_Interrupt.json", [&](const nlohmann::json& e) { ReadDidazInterrupt(params, e); });
    ForEachAIEntry(package, "Ogui_GuardParam.json", [&](const nlohmann::json& e) { ReadDidazGuardParam(params, e); });
}
