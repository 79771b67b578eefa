// The race's rule files ("Run_Reaction.json", "Run_Move.json", "Run_Attack.json") and the
// evaluation of their checks.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/AI/detail/AIJson.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Run.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

namespace {

// A name's position is its bit in a rule's checks and its value in RunAttackCheck, so both lists
// must keep the same order.
const char* const kAttackChecks[kRunAttackChecks] = {
    "None", "MyChara_Diffence_Not", "MyChara_Jump_Not", "MyChara_HasItem_Shot", "MyChara_HasItem_Put",
    "MyChara_HasItem_Use", "MyChara_CanSkill_Use", "MyChara_ArroundSkill", "MyChara_FrontSkill",
    "MyChara_BackSkill", "MyChara_Stamina_100", "MyChara_Stamina_80", "MyChara_Stamina_50", "MyChara_Stamina_20",
    "MyChara_No_Stamina", "Setting_TargetChara_Offence", "Setting_TargetChara_Not_Defence",
    "Setting_TargetChara_HaveItem_Shot", "CharaSearch",
};

// Position is the bit number here too, matching RunMoveCheck. EvaluateMove walks the bits upward,
// so the order also decides what is evaluated first.
const char* const kMoveChecks[kRunMoveChecks] = {
    "None", "MyChara_HP_Low", "MyChara_HasItem_Shot", "MyChara_HasItem_Put", "MyChara_HasItem_Use",
    "GimmickInLane", "WallInLane", "BadFloorInLane", "NowLane_AwayMine", "NowLane_InWall",
    "Setting_TargetChara_HaveItem_Shot", "CharaSearch", "CharaSearch_None", "Setting_TargetGimmick_Stamina_Heal",
    "Setting_TargetGimmick_ItemBox", "Setting_TargetGimmick_Coin_Common", "Setting_TargetGimmick_Coin_Rare",
    "GimmickSearch",
};

// The checks of an attack rule, by bit, as kAttackChecks names them.
enum RunAttackCheck : int32_t {
    kAttackNone = 0,            // always holds: the rule fires
    kAttackNotDefending = 1,    // the runner is not in its guard run
    kAttackNotJumping = 2,      // the runner is not jumping
    kAttackHasShotItem = 3,     // the runner holds an item to throw
    kAttackHasPutItem = 4,      // the runner holds an item to lay
    kAttackHasUseItem = 5,      // the runner holds an item to use
    kAttackCanUseSkill = 6,     // the runner's skill is ready
    kAttackAroundSkill = 7,     // the runner's skill works around it
    kAttackFrontSkill = 8,      // the runner's skill works ahead
    kAttackBackSkill = 9,       // the runner's skill works behind
    kAttackStamina100 = 10,     // stamina full
    kAttackStamina80 = 11,      // stamina at 80 percent or more
    kAttackStamina50 = 12,      // at 50 percent or more
    kAttackStamina20 = 13,      // at 20 percent or more
    kAttackNoStamina = 14,      // below 20 percent
    kAttackTargetOffence = 15,  // the targets: those attacking
    kAttackTargetNotDefence = 16, // the targets: those not guarding
    kAttackTargetHasShotItem = 17, // the targets: those holding an item to throw
    kAttackCharaSearch = 18,    // the nearest target in the rule's area
};

// The checks of a move rule, by bit, as kMoveChecks names them.
enum RunMoveCheck : int32_t {
    kMoveNone = 0,              // always holds: the rule fires
    kMoveStaminaLow = 1,        // stamina at 30 percent or less
    kMoveHasShotItem = 2,       // the runner holds an item to throw
    kMoveHasPutItem = 3,        // the runner holds an item to lay
    kMoveHasUseItem = 4,        // the runner holds an item to use
    kMoveGimmickInLane = 5,     // a gimmick in the lane ahead
    kMoveWallInLane = 6,        // a wall in the lane ahead
    kMoveBadFloorInLane = 7,    // a bad floor in the lane ahead
    kMoveLaneAway = 8,          // the lane is more than one from the runner's own
    kMoveLaneAtWall = 9,        // the lane is at the course's edge
    kMoveTargetHasShotItem = 10, // the targets: those holding an item to throw
    kMoveCharaSearch = 11,      // a target in the rule's area
    kMoveCharaSearchNone = 12,  // no target in the rule's area
    kMoveTargetStaminaHeal = 13, // the gimmick searched for: stamina heals
    kMoveTargetItemBox = 14,    // the gimmick searched for: item boxes
    kMoveTargetCoinCommon = 15, // the gimmick searched for: common coins
    kMoveTargetCoinRare = 16,   // the gimmick searched for: rare coins
    kMoveGimmickSearch = 17,    // the searched gimmick in the rule's area
};

// The index found here is stored as the reaction's situation, so reordering the names changes what
// loaded rules mean.
const char* const kSituations[9] = {"Block_Small", "Block_Big", "Block_Step", "Dirt", "Boost", "ItemBox",
                                    "ObstractItem", "StartDash_Success", "StartDash_Failure"};

// The match is exact, including case; an unknown name gives -1, which callers must test before
// shifting by it.
int32_t FindName(const char* const* names, int32_t count, const std::string& name)
{
    for (int32_t i = 0; i < count; ++i)
        if (name == names[i])
            return i;
    return -1;
}

// A command of the race's run (codes 0..12); -1 when the name is none of them.
int32_t FindRunCommand(const std::string& name)
{
    for (int32_t code = 0; code <= 12; ++code)
        if (name == AICommandName(code))
            return code;
    return -1;
}

// A missing key is reported as kAIIntNotGiven and replaced by the fallback, so a 0 written in the
// file stays distinct from an absent value.
int32_t IntOr(const nlohmann::json& element, const std::string& key, int32_t fallback)
{
    const int32_t v = ReadAIJsonInt(element, key);
    return v == kAIIntNotGiven ? fallback : v;
}

// Works for 0 to 9 only, as it adds n to the character '0'.
std::string Digit(int32_t n) { return std::string(1, static_cast<char>('0' + n)); }

// Checks n of one element: "Choice" + C names the check, "Setting" + m + C add further
// checks, "XMIN" + C .. "ZMAX" + C bound its area (C = "Check" + n).
template <typename Rule>
void ReadChecks(Rule& rule, const nlohmann::json& element, int32_t n, const char* const* names, int32_t count)
{
    // For n = 1 the keys are "ChoiceCheck1", "Setting0Check1" to "Setting2Check1", and
    // "XMINCheck1" and its companions.
    const std::string c = "Check" + Digit(n);
    const auto choice = element.find("Choice" + c);
    if (choice == element.end())
        return;
    // get_ref throws if the JSON value is not a string, so a choice has to be written as text.
    const int32_t chosen = FindName(names, count, choice->get_ref<const std::string&>());
    // An unknown choice drops the whole check, with its settings and its area.
    if (chosen < 0)
        return;
    for (int32_t m = 0; m < 3; ++m) {
        const auto setting = element.find("Setting" + Digit(m) + c);
        if (setting == element.end())
            continue;
        const int32_t named = FindName(names, count, setting->get_ref<const std::string&>());
        // A setting only adds its bit; it gets no area of its own.
        if (named >= 0)
            rule.checks |= uint64_t{1} << named;
    }
    rule.checks |= uint64_t{1} << chosen;
    RunCheckArea area;
    area.XMIN = IntOr(element, "XMIN" + c, kAIAreaOpen);
    area.XMAX = IntOr(element, "XMAX" + c, kAIAreaOpen);
    area.ZMIN = IntOr(element, "ZMIN" + c, kAIAreaOpen);
    area.ZMAX = IntOr(element, "ZMAX" + c, kAIAreaOpen);
    // The area is tied to the bit of the choice, which is how PassesArea finds it again.
    area.checkBit = 1 << chosen;
    // An area open on all four sides is not stored. A rule left with no area at all passes
    // everywhere.
    if (area.XMIN != kAIAreaOpen || area.XMAX != kAIAreaOpen || area.ZMIN != kAIAreaOpen || area.ZMAX != kAIAreaOpen)
        rule.areas.push_back(area);
}

void ReadRunReaction(RunAIParams& params, const nlohmann::json& element)
{
    const int32_t situation = FindName(kSituations, 9, RequiredAIString(element, "Situation"));
    const int32_t action = FindRunCommand(RequiredAIString(element, "Action"));
    // An unknown situation discards the rule, whereas an unknown action keeps it with command 0.
    if (situation < 0)
        return;
    RunReactionRule rule;
    rule.situation = static_cast<uint8_t>(situation);
    rule.action = static_cast<uint8_t>(action < 0 ? 0 : action);
    rule.continueFrame = IntOr(element, "ContinueFrame", 1);
    // Key "Level1" fills weights[0], "Level2" weights[1] and so on; a missing level counts as 0.
    for (int32_t k = 0; k < std::ssize(rule.weights); ++k)
        rule.weights[static_cast<size_t>(k)] = static_cast<uint8_t>(IntOr(element, "Level" + Digit(k + 1), 0));
    params.reactions.push_back(rule);
}

void ReadRunMove(RunAIParams& params, const nlohmann::json& element)
{
    // The rule is added before its checks are read, so it stays in the list even if none is
    // recognised. Its result then stays 0 and EvaluateMove answers -2. The reference holds only
    // until the next rule is added to the vector.
    RunMoveRule& rule = params.moves.emplace_back();
    // Move checks are numbered 0 to 2 in the file, those of an attack 1 to 3.
    for (int32_t n = 0; n < 3; ++n)
        ReadChecks(rule, element, n, kMoveChecks, kRunMoveChecks);
    // Points are signed 16-bit values, so a move rule can count against a lane; the weights of the
    // other rules are unsigned bytes.
    for (int32_t k = 0; k < std::ssize(rule.points); ++k)
        rule.points[static_cast<size_t>(k)] = static_cast<int16_t>(IntOr(element, "Level" + Digit(k + 1), 0));
}

void ReadRunAttack(RunAIParams& params, const nlohmann::json& element)
{
    RunAttackRule& rule = params.attacks.emplace_back();
    // Any text other than "OR" means AND, stored as 0.
    rule.combine = RequiredAIString(element, "Type") == "OR" ? 1 : 0;
    rule.interval = IntOr(element, "Interval", 100);
    const int32_t group = ReadAIJsonInt(element, "GroupID");
    // A rule without a group gets -1, which places it ahead of the numbered groups when
    // LoadRuleData sorts.
    rule.groupId = group == kAIIntNotGiven ? int8_t{-1} : static_cast<int8_t>(group);
    for (int32_t n = 1; n <= 3; ++n)
        ReadChecks(rule, element, n, kAttackChecks, kRunAttackChecks);
    const int32_t action = FindRunCommand(RequiredAIString(element, "Action"));
    if (action < 0)
        return;   // the defaults stay: weights 0, never chosen
    rule.action = static_cast<uint8_t>(action);
    rule.moveFrame = IntOr(element, "MoveFrame", 1);
    rule.interruptable = RequiredAIString(element, "Interruptable") == "True" ? 1 : 0;
    // "Continue" may be a number or text. The number 30 sets the flag and 30 frames. The text
    // "True" with a MoveFrame of 12 sets the flag and 12 frames, and other text leaves the flag at
    // 0.
    const int32_t frames = ReadAIJsonInt(element, "Continue");
    if (frames != kAIIntNotGiven) {
        rule.continueFlag = 1;
        rule.continueFrame = frames;
    } else {
        rule.continueFlag = RequiredAIString(element, "Continue") == "True" ? 1 : 0;
        rule.continueFrame = rule.moveFrame;
    }
    for (int32_t k = 0; k < std::ssize(rule.weights); ++k)
        rule.weights[static_cast<size_t>(k)] = static_cast<uint8_t>(IntOr(element, "Level" + Digit(k + 1), 0));
}

// Gives the offset from the runner to the point along the world axes, not turned to the runner's
// heading. The runner's position is read without a test, so it must exist.
void RelativeTo(const gameCharacter* runner, const float point[3], float rel[3])
{
    const CharacterVec3* p = runner->GetPosition();
    rel[0] = point[0] - p->x;
    rel[1] = point[1] - p->y;
    rel[2] = point[2] - p->z;
}

// The area of check `index` of a rule: the first whose bit is its own; none (null) when the
// rule has areas but none for it; `open` when the rule has no areas at all.
template <typename Rule> bool PassesArea(const Rule& rule, int32_t index, const float rel[3])
{
    // No areas means no restriction. Once a rule has an area, a check asking for a bit without one
    // fails: with an area for bit 18 only, index 5 gives false.
    if (rule.areas.empty())
        return true;
    for (const RunCheckArea& area : rule.areas)
        if (area.checkBit == (1 << index))
            return AreaContains(area, rel);
    return false;
}

// Before a rule's checks: no result yet, every player of the match a possible target.
RunCheckState& ResetCheckState(RunCheckState& state)
{
    // The state belongs to the player and is reused by CheckAttack and EvaluateMove, so each
    // clears it on entry. Evaluations for the same player must therefore follow one another and
    // not be nested.
    state.result = 0;
    state.first = 1;
    state.targetsFixed = 0;
    state.gimmickSearched = 0;
    GameState* game = GetGameState();
    // Players not taking part start at 0. Under AND the target checks can only clear a flag, and
    // under OR they can only set one.
    for (int32_t j = 0; j < GameState::kPlayerCount; ++j)
        state.targetFlags[static_cast<size_t>(j)] = game->matchPlayers[j].notTakingPart != 1 ? 1 : 0;
    return state;
}

}  // namespace

// These lookups answer an index out of range with an empty string, not null, so the result can be
// used as text directly.
const char* RunAttackCheckName(int32_t index) { return index >= 0 && index < kRunAttackChecks ? kAttackChecks[index] : ""; }
const char* RunMoveCheckName(int32_t index) { return index >= 0 && index < kRunMoveChecks ? kMoveChecks[index] : ""; }
const char* RunReactionSituationName(int32_t index) { return index >= 0 && index < 9 ? kSituations[index] : ""; }

// X counts in steps of 0.6 and Z in steps of 1.25, widened by half a step on both sides. XMIN 2
// and XMAX 10 accept 1.2 up to but not including 6.0; ZMIN -1 and ZMAX 1 accept -1.875 to 1.875,
// ends included. Height plays no part, and a side set to kAIAreaOpen is not tested.
bool AreaContains(const RunCheckArea& area, const float rel[3])
{
    return (area.XMIN == kAIAreaOpen || rel[0] >= 0.6f * static_cast<float>(area.XMIN)) &&
           (area.XMAX == kAIAreaOpen || rel[0] < 0.6f * static_cast<float>(area.XMAX)) &&
           (area.ZMIN == kAIAreaOpen || rel[2] >= 1.25f * static_cast<float>(area.ZMIN) - 0.625f) &&
           (area.ZMAX == kAIAreaOpen || rel[2] <= 1.25f * static_cast<float>(area.ZMAX) + 0.625f);
}

void game_AIRule_Run::LoadRuleData()
{
    // The lists are emptied first because the readers below only append; loading twice would
    // otherwise double the rules. If the package does not open, they stay empty.
    params.reactions.clear();
    params.moves.clear();
    params.attacks.clear();
    for (auto& cooldown : params.cooldowns)
        cooldown.clear();
    QX_CPackage package;
    if (!OpenAIPackage(&package))
        return;
    ForEachAIEntry(package, "Run_Reaction.json", [&](const nlohmann::json& e) { ReadRunReaction(params, e); });
    ForEachAIEntry(package, "Run_Move.json", [&](const nlohmann::json& e) { ReadRunMove(params, e); });
    ForEachAIEntry(package, "Run_Attack.json", [&](const nlohmann::json& e) { ReadRunAttack(params, e); });
    // Rules without a GroupID (-1) first; equal groups keep their file order, for any count.
    std::stable_sort(params.attacks.begin(), params.attacks.end(),
                     [](const RunAttackRule& a, const RunAttackRule& b) { return a.groupId < b.groupId; });
    // Has to come after the attack rules are read, because it takes its size from their number.
    ResizeCooldowns();
}

// Gives each cooldown list one slot per attack rule. assign also zeroes existing slots, so a call
// ends the cooldowns that are still running.
void game_AIRule_Run::ResizeCooldowns()
{
    for (auto& cooldown : params.cooldowns)
        cooldown.assign(params.attacks.size(), 0);
}

void game_AIRule_Run::Combine(RunCheckState& state, uint8_t combine, bool v) const
{
    // The first check sets the result directly. The result starts at 0, so under AND it could not
    // become true without this.
    if (state.first != 0) {
        state.result = v ? 1 : 0;
        state.first = 0;
    } else if (combine == 0) {
        // Checks join strictly in the order they are evaluated. Under AND, true, false, true gives
        // 1, 0, 0; under OR, false, true gives 0, 1.
        state.result = state.result != 0 && v ? 1 : 0;
    } else {
        state.result = state.result != 0 || v ? 1 : 0;
    }
}

// Answers -2 when the rule does not hold, a player number when the search found a target, and
// 0xFFFF when the rule holds without a particular target. Callers have to tell these three apart.
int32_t game_AIRule_Run::CheckAttack(const RunAttackRule& rule, const gameCharacter* runner)
{
    const int32_t self = static_cast<int32_t>(runner->GetPlayerIndex());
    RunCheckState& state = ResetCheckState(GetCheckState(self));
    int32_t target = 0xFFFF;
    const uint16_t action = static_cast<uint16_t>(runner->GetActionValue() & 0xFFFF);
    const float maxStamina = static_cast<float>(runner->GetMaxStamina());
    // A maximum of 0 counts as 0 percent, which avoids dividing by zero.
    const float percent =
        maxStamina > 0.0f ? static_cast<float>(runner->GetRunStamina()) * 100.0f / maxStamina : 0.0f;
    // Applies a test to the target flag of each other player, joined in the rule's own AND or OR
    // manner. It narrows or widens the candidates and leaves the rule's result alone.
    auto combineTargets = [&](auto test) {
        for (int32_t j = 0; j < GameState::kPlayerCount; ++j) {
            const gameCharacter* other = CharacterOf(j);
            if (other == nullptr || other == runner)
                continue;
            int32_t& flag = state.targetFlags[static_cast<size_t>(j)];
            const bool v = test(other);
            flag = rule.combine == 0 ? (flag != 0 && v) : (flag != 0 || v);
        }
    };
    // Bits are taken upward, so the target checks 15 to 17 have set the flags before the search at
    // 18 reads them.
    for (int32_t i = 0; i < kRunAttackChecks; ++i) {
        if ((rule.checks >> i & 1u) == 0)
            continue;
        bool v = false;
        switch (i) {
        // Sets the result without clearing `first`, so this alone makes the rule hold, but a
        // further check that is combined replaces the value.
        case kAttackNone: state.result = 1; continue;
        case kAttackNotDefending: v = action != kActionRun115; break;
        case kAttackNotJumping: v = action != kActionJump && action != kActionJumpRise; break;   // 18: the jump
        case kAttackHasShotItem:
        case kAttackHasPutItem: v = runner->IsStatus(kStatusInHand) && !runner->IsStatus(kStatusCarryUseBits); break;
        case kAttackHasUseItem: v = runner->IsStatus(kStatusCarryUseBits); break;
        case kAttackCanUseSkill: v = runner->IsStatus(kStatusGaugeAnnounced); break;
        case kAttackAroundSkill:
        case kAttackFrontSkill:
        case kAttackBackSkill: {
            const int32_t kind = runner->GetRunSkillNo();
            // The range test for the skills ahead relies on kRunSkillNebaneba to
            // kRunSkillLaserStaminaCut being consecutive numbers; a kind inserted between them
            // would count as working ahead.
            v = i == kAttackAroundSkill ? (kind == kRunSkillSpeedRob || kind == kRunSkillStaminaCut)
                : i == kAttackFrontSkill
                    ? (kind == kRunSkillPieShot || (kind >= kRunSkillNebaneba && kind <= kRunSkillLaserStaminaCut))
                    : (kind == kRunSkillSplash || kind == kRunSkillBackTornado);
            break;
        }
        // The thresholds overlap: at 85 percent the checks for 80, 50 and 20 hold, and those for
        // 100 and for no stamina fail.
        case kAttackStamina100: v = percent >= 100.0f; break;
        case kAttackStamina80: v = percent >= 80.0f; break;
        case kAttackStamina50: v = percent >= 50.0f; break;
        case kAttackStamina20: v = percent >= 20.0f; break;
        case kAttackNoStamina: v = percent < 20.0f; break;
        case kAttackTargetOffence:
        case kAttackTargetNotDefence:
        case kAttackTargetHasShotItem:
            if (state.targetsFixed == 0) {
                combineTargets([i](const gameCharacter* other) {
                    if (i == kAttackTargetOffence)
                        return gameCharacter::IsAttackAction(static_cast<uint16_t>(other->GetActionValue() & 0xFFFF), true, false);
                    if (i == kAttackTargetNotDefence)
                        return !other->IsStatus(kStatusGuardDash);
                    return other->IsStatus(kStatusInHand) && !other->IsStatus(kStatusCarryClassBits);
                });
            }
            // Nothing is combined here, so a rule made of target checks alone keeps result 0 and
            // gives -2.
            continue;
        case kAttackCharaSearch: {
            state.targetsFixed = 1;
            // This is a squared distance, so targets 100 units away or more are not taken.
            float nearest = 10000.0f;
            for (int32_t j = 0; j < GameState::kPlayerCount; ++j) {
                const gameCharacter* other = CharacterOf(j);
                if (other == nullptr || other == runner || state.targetFlags[static_cast<size_t>(j)] == 0 ||
                    other->GetPosition() == nullptr)
                    continue;
                const CharacterVec3* p = other->GetPosition();
                const float point[3] = {p->x, p->y, p->z};
                float rel[3];
                RelativeTo(runner, point, rel);
                // 18 is the bit of kAttackCharaSearch, so the area stored with that choice is the
                // one tested.
                if (!PassesArea(rule, 18, rel))
                    continue;
                // The distance includes height, although the area test before it does not. The
                // strict comparison keeps the lower player number on a tie.
                const float d2 = rel[0] * rel[0] + rel[1] * rel[1] + rel[2] * rel[2];
                if (d2 < nearest) {
                    nearest = d2;
                    target = j;
                    v = true;
                }
            }
            Combine(state, rule.combine, v);
            // The search is the highest bit, so the answer can be given at once. Under OR the rule
            // may hold through an earlier check with nobody found, and the target is then still
            // 0xFFFF.
            return state.result != 0 ? target : -2;
        }
        default: continue;
        }
        Combine(state, rule.combine, v);
    }
    return state.result != 0 ? target : -2;
}

// Looks through the stage objects first and then the items lying on the course; the first one that
// is both in the lane ahead and in the rule's area for `bit` ends the search.
bool game_AIRule_Run::GimmickInLane(const RunMoveRule& rule, const gameCharacter* runner, int32_t bit, float lateral,
                                    float reach)
{
    const RunLaneTracker& tracker = GetTracker(static_cast<int32_t>(runner->GetPlayerIndex()));
    gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    game_StageObjectManager* objects = background != nullptr ? background->GetStageObjectManager() : nullptr;
    float rel[3];
    // Without an object manager the items are still searched; without an item manager the answer
    // is false.
    if (objects != nullptr) {
        for (int32_t slot = 0; slot < objects->GetObjectCount(); ++slot) {
            game_StageObject* object = objects->GetObject(slot);
            if (object == nullptr || object->IsObjectDead() || object->GetSkipFlag() != 0)
                continue;
            const int32_t kind = object->GetKind();
            // Only object kinds 2 to 4 count as gimmicks for this check.
            if (kind < 2 || kind > 4)
                continue;
            const float* p = object->GetPosition();
            RelativeTo(runner, p, rel);
            if (tracker.InLaneAhead(p, lateral, reach) && PassesArea(rule, bit, rel))
                return true;
        }
    }
    game_ItemManager* items = game_MainGameCommon::GetInstance()->GetItemManager();
    if (items == nullptr)
        return false;
    for (int32_t n = 0; n < items->CountItems(); ++n) {
        gameItem* item = items->GetItemAt(n);
        float p[3];
        // GetPosition stands last because it fills p; past this test p is set. Only active items
        // of class 4 that are neither held nor thrown are considered.
        if (item == nullptr || !item->IsActive() || item->GetClass() != 4 || item->IsHeld() || item->IsThrown() ||
            !item->GetPosition(p))
            continue;
        RelativeTo(runner, p, rel);
        if (tracker.InLaneAhead(p, lateral, reach) && PassesArea(rule, bit, rel))
            return true;
    }
    return false;
}

// Judges one rule for one candidate lane. The result is the rule's points for the runner's level,
// or -2 when the checks do not hold. The lane checks use `lane`, while areas are measured from
// where the runner is now.
int32_t game_AIRule_Run::EvaluateMove(const RunMoveRule& rule, const gameCharacter* runner, int32_t lane)
{
    const int32_t self = static_cast<int32_t>(runner->GetPlayerIndex());
    // Byte 2 is used as the number of lanes, so valid lanes run from 0 to lanes - 1.
    const int32_t lanes = static_cast<int8_t>(runner->GetAiByte(2));
    const float lateral = RunLaneOffset(lane, lanes);
    float point[3];
    LanePoint(runner, lateral, point);
    // Lifts the point half a unit above the lane; the floor probes below start one unit lower and
    // so cross the lane's height.
    point[1] += 0.5f;
    const AILevelParam* level = GetLevelParam(runner->GetAILevel());
    // The level's move area sets how far ahead is looked, in the same 0.6 steps as the rule areas:
    // an XMAX of 20 gives 12.0.
    const float reach = static_cast<float>(level->areas[kAIAreaMove].XMAX) * 0.6f;
    const RunLaneTracker& tracker = GetTracker(self);
    RunCheckState& state = ResetCheckState(GetCheckState(self));
    // Item boxes are searched for unless one of the checks 13, 15 or 16 changes this.
    int32_t selector = 0;
    auto probeFlags = [&](int32_t mask) {
        // Takes five short upward segments at equal distances along the tracker's forward
        // direction. With a reach of 12 they stand at 2.4, 4.8, 7.2, 9.6 and 12; the lane point
        // itself is not probed. One segment whose result shares a bit with the mask is enough.
        for (int32_t i = 1; i <= 5; ++i) {
            const float s = static_cast<float>(i) * reach / 5.0f;
            const float q[3] = {point[0] + tracker.forward[0] * s, point[1] + tracker.forward[1] * s,
                                point[2] + tracker.forward[2] * s};
            const float from[3] = {q[0], q[1] - 1.0f, q[2]};
            if ((segmentCache.Test(from, q, nullptr) & mask) != 0)
                return true;
        }
        return false;
    };
    // `second` is true when the gimmick search runs the checks again. Results are 0 or 1 to
    // combine, or -1 for checks that only change the state or the selector.
    auto evaluate = [&](int32_t i, bool second) -> int32_t {   // -1: nothing to combine
        switch (i) {
        case kMoveNone: state.result = 1; return -1;
        case kMoveStaminaLow: return runner->GetStaminaRate() <= 0.3f;
        case kMoveHasShotItem:
        case kMoveHasPutItem: return runner->IsStatus(kStatusInHand) && !runner->IsStatus(kStatusCarryUseBits);
        case kMoveHasUseItem: return runner->IsStatus(kStatusCarryUseBits);
        case kMoveGimmickInLane: return GimmickInLane(rule, runner, kMoveGimmickInLane, lateral, reach);
        case kMoveWallInLane: {
            const float from[3] = {point[0] + tracker.forward[0] * reach, point[1] + tracker.forward[1] * reach,
                                   point[2] + tracker.forward[2] * reach};
            // Preset to the near end, then handed to the segment test to receive the hit. The area
            // is judged at this point, so a wall in reach but outside the rule's area does not
            // count.
            float hit[3] = {point[0], point[1], point[2]};
            if ((segmentCache.Test(from, point, hit) & 0x1e) == 0)
                return 0;
            float rel[3];
            RelativeTo(runner, hit, rel);
            return PassesArea(rule, kMoveWallInLane, rel);
        }
        case kMoveBadFloorInLane: return probeFlags(0x320);
        // Word 1 is compared as the runner's own lane. With own lane 1, lane 3 passes, while lanes
        // 0 to 2 do not.
        case kMoveLaneAway: return std::abs(lane - runner->GetAiWord(1)) > 1;
        // On a course with a single lane, lane 0 is both edges and passes.
        case kMoveLaneAtWall: return lane == 0 || lane >= lanes - 1;
        case kMoveTargetHasShotItem:
            // Once a search has used the flags they must not change, and the repeated pass must
            // not apply the check a second time.
            if (second || state.targetsFixed != 0)
                return -1;
            for (int32_t j = 0; j < GameState::kPlayerCount; ++j) {
                const gameCharacter* other = CharacterOf(j);
                if (other == nullptr || other == runner)
                    continue;
                const bool v = other->IsStatus(kStatusInHand) && !runner->IsStatus(kStatusCarryUseBits);
                int32_t& flag = state.targetFlags[static_cast<size_t>(j)];
                flag = rule.combine == 0 ? (flag != 0 && v) : (flag != 0 || v);
            }
            return -1;
        case kMoveCharaSearch:
        case kMoveCharaSearchNone: {
            // Only one player search runs per evaluation; a search check reached after it gives 0.
            if (state.targetsFixed != 0)
                return 0;
            state.targetsFixed = 1;
            bool any = false;
            bool anyFails = false;
            for (int32_t j = 0; j < GameState::kPlayerCount; ++j) {
                const gameCharacter* other = CharacterOf(j);
                if (other == nullptr || other == runner || other->GetPosition() == nullptr)
                    continue;
                const CharacterVec3* p = other->GetPosition();
                const float at[3] = {p->x, p->y, p->z};
                float rel[3];
                RelativeTo(runner, at, rel);
                const bool passes = PassesArea(rule, i, rel);
                // A player counts only if the earlier target check left its flag set and it stands
                // in the area kept for this bit.
                if (i == kMoveCharaSearch && state.targetFlags[static_cast<size_t>(j)] != 0 && passes)
                    any = true;
                if (i == kMoveCharaSearchNone && !passes)
                    anyFails = true;
            }
            return i == kMoveCharaSearch ? any : anyFails;
        }
        // These four only choose what the gimmick search looks for. Their bits lie below 17, so
        // the selector is ready by then; if several are set the highest bit wins, so 14 together
        // with 16 searches for rare coins.
        case kMoveTargetStaminaHeal: selector = 1; return -1;
        case kMoveTargetItemBox: selector = 0; return -1;
        case kMoveTargetCoinCommon: selector = 2; return -1;
        case kMoveTargetCoinRare: selector = 3; return -1;
        default: return -1;
        }
    };
    for (int32_t i = 0; i < kRunMoveChecks; ++i) {
        if ((rule.checks >> i & 1u) == 0)
            continue;
        if (i == kMoveGimmickSearch) {
            if (state.gimmickSearched != 0)
                continue;
            state.gimmickSearched = 1;
            bool v = false;
            if (selector == 1) {
                // Stamina heals are found through the flags of the segment test along the lane,
                // not in the object list, so the rule's area is not consulted for them.
                v = probeFlags(0x80);
            } else {
                gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
                game_StageObjectManager* objects = background != nullptr ? background->GetStageObjectManager() : nullptr;
                // The loop ends at the first object that matches. A missing background or object
                // manager simply means nothing is found.
                for (int32_t slot = 0; objects != nullptr && slot < objects->GetObjectCount() && !v; ++slot) {
                    game_StageObject* object = objects->GetObject(slot);
                    if (object == nullptr || object->IsObjectDead() || !object->IsNotBroken())
                        continue;
                    float rel[3];
                    RelativeTo(runner, object->GetPosition(), rel);
                    if (!PassesArea(rule, kMoveGimmickSearch, rel))
                        continue;
                    const int32_t kind = object->GetKind();
                    // Selector 0 accepts kind 5, selector 2 kind 9, and selector 3 kinds 10 and
                    // 11.
                    v = selector == 0 ? kind == 5 : selector == 2 ? kind == 9 : (kind == 10 || kind == 11);
                }
            }
            Combine(state, rule.combine, v);
            // After the search, checks 1 to 16 are evaluated once more and joined to the result.
            // The target check at bit 10 is left out so the flags are not altered twice, and
            // checks answering -1 again add nothing.
            for (int32_t k = 1; k <= 16; ++k) {
                if ((rule.checks >> k & 1u) == 0 || k == kMoveTargetHasShotItem)
                    continue;
                const int32_t again = evaluate(k, true);
                if (again >= 0)
                    Combine(state, rule.combine, again != 0);
            }
            continue;
        }
        const int32_t v = evaluate(i, false);
        // A negative answer is not a failed check; combining it as false would make AND rules fail
        // on their settings.
        if (v >= 0)
            Combine(state, rule.combine, v != 0);
    }
    // The mask keeps the level's index within 0 to 3, the slots filled from "Level1" to "Level4".
    return state.result != 0 ? rule.points[static_cast<size_t>(runner->GetAILevel() & 3)] : -2;
}
