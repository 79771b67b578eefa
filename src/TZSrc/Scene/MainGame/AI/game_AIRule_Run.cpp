// The race's computer runner: the decision cycle, steering, reactions, attacks and the
// start dash.
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Run.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectLane.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

namespace {

// The runner's memory (the character's AI area).
enum : int32_t {
    // Index of a rule in params.attacks. Zero is a valid index, so "none" has to be -1, and the
    // word must be read through Word(), which keeps the sign.
    kWordAttack = 0,      // running attack rule, -1 none
    kWordLane = 1,        // target lane
    kWordLanePoints = 2,  // points of the target lane at the last choice
    kWordLink = 3,        // link used at the current guide
    kWordAttackFrames = 4,
    kWordReactionFrames = 6,
    // The input word of the last plan. Think returns it on the frames between two plans, after
    // taking out the buttons of a reaction that has ended.
    kWordInput = 7,
    kByteStill = 0,       // frames without forward progress
    kByteReaction = 1,    // command of the current reaction
    kByteLanes = 2,       // lane count of the current guide
    kFlagStuck = 1,
    kFlagGuide = 2,
    // Set once the perfect dash button has gone down, so that it stays down even if the runner's
    // speed changes. A new reaction with command 4 clears it.
    kFlagPerfectLatch = 4,
    kValueGuide = 0,
    // 0 for no press, 1 for a press in the last part of the countdown, 2 for a press in the part
    // before it. StartDash rolls it and reads it back.
    kValueStartPlan = 1,
    kValueSituation = 2,
};

constexpr uint16_t kPerfectDashButton = 0x40;
constexpr char kPerfectLineName[] = "perfect_line001";
constexpr uint16_t kStackButton = 0x40;
constexpr uint16_t kStartDashButton = 0x40;
// Compared with the race rule's play frames: counts 0 to 139 keep the runner idle, and 140 is the
// first that lets it plan.
constexpr int32_t kSectionOpeningFrames = 140;

// The cast restores the sign of a stored 16-bit value, so that -1 reads back as -1 and the tests
// for below zero work.
int32_t Word(const gameCharacter* c, int32_t i) { return static_cast<int16_t>(c->GetAiWord(i)); }
int32_t Byte(const gameCharacter* c, int32_t i) { return static_cast<int8_t>(c->GetAiByte(i)); }
int32_t Random(int32_t min, int32_t max) { return GetRandRange(min, max, 1); }
// The mask keeps the result within 0..3, since it indexes the trackers and the cooldown lists.
int32_t PlayerOf(const gameCharacter* c) { return static_cast<int32_t>(c->GetPlayerIndex() & 3u); }

MainGameSequenceManager* Sequence() { return game_MainGameCommon::GetInstance()->GetSequenceManager(); }

void Merge(uint16_t* word, uint16_t w) { MergeInputWord(word, w, true); }

// A character without a position is treated as standing at the origin, so callers need no null
// test.
void Position(const gameCharacter* c, float out[3])
{
    const CharacterVec3* p = c->GetPosition();
    out[0] = p != nullptr ? p->x : 0.0f;
    out[1] = p != nullptr ? p->y : 0.0f;
    out[2] = p != nullptr ? p->z : 0.0f;
}

void SetPoint(gameCharacter* c, float x, float y, float z) { c->SetAiPoint(CharacterVec3{x, y, z}); }

}  // namespace

game_AIRule_Run::game_AIRule_Run()
{
    for (RunCheckState& state : checkStates)
        state.first = 1;
}

game_AIRule_Run::~game_AIRule_Run() = default;

int32_t game_AIRule_Run::LaneAcross(int32_t lane, int32_t lanes)
{
    // Mirrored across the course: with four lanes 0 <-> 3 and 1 <-> 2.
    const int32_t n = lanes < 1 ? kRunDefaultLanes : lanes;
    // A lane outside the course is held to its edge: with four lanes, 5 gives -2 and so lane 0,
    // while -1 gives 4 and so lane 3.
    const int32_t across = n - 1 - lane;
    return across < 0 ? 0 : (across > n - 1 ? n - 1 : across);
}

// Clears each present runner's memory along with the shared segment cache. The guide handle needs
// no clearing here, because Plan searches again and stores a new one while the guide flag is down.
int game_AIRule_Run::Reset()
{
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    for (int32_t i = 0; i < GameState::kPlayerCount && characters != nullptr; ++i) {
        gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr)
            continue;
        c->SetAiFlag(kFlagStuck, false);
        c->SetAiByte(kByteStill, 0);
        // The furthest x reached so far. Starting this low makes the first plan on the course
        // count as progress.
        c->SetAiFloat(-100.0f);
        c->SetAiFlag(kFlagGuide, false);
        c->SetAiWord(kWordLink, 0);
        // Ranks 0 to 3 start with target lanes 3 to 0. Plan later holds the lane to the number the
        // guide really has.
        c->SetAiWord(kWordLane, 3 - c->GetRank());
        c->SetAiWord(kWordLanePoints, 0);
        c->SetAiWord(kWordAttack, -1);
        c->SetAiWord(kWordAttackFrames, 0);
        c->SetAiInt(kValueSituation, kRunNoSituation);
        c->SetAiByte(kByteReaction, kRunNoCommand);
        c->SetAiWord(kWordReactionFrames, 0);
        c->SetAiWord(kWordInput, 0);
    }
    segmentCache.Clear();
    ResizeCooldowns();
    return 1;
}

// Planning is costly, so each runner plans on one frame in four and the other frames repeat the
// stored word. The timers below still tick on every frame that gets past the two early returns,
// and the perfect dash is timed on each of them as well.
uint16_t game_AIRule_Run::Think(gameCharacter* c)
{
    MainGameSequenceManager* sequence = Sequence();
    // In every section after the first the runners stand still for the first frames the
    // race rule counts in play.
    const bool sectionOpening =
        sequence != nullptr && sequence->GetSectionIndex() != 0 && sequence->GetRunPlayFrames() < kSectionOpeningFrames;
    // While the runner may not act, its guide, progress mark and stored input are dropped, so it
    // starts with a fresh guide search afterwards. The attack and reaction words are kept, and
    // their timers stand still meanwhile.
    if (c->IsRunSpecialState() || !c->IsStatus(kStatusRunning) || c->HasDebuff(kDebuffOutOfPlay) || sectionOpening) {
        c->SetAiFlag(kFlagStuck, false);
        c->SetAiByte(kByteStill, 0);
        c->SetAiFloat(-100.0f);
        c->SetAiFlag(kFlagGuide, false);
        c->SetAiInt(kValueGuide, 0);
        c->SetAiByte(kByteLanes, kRunDefaultLanes);
        c->SetAiWord(kWordInput, 0);
        return 0;
    }
    // While the sequence is held, the last input is repeated and no timer moves, so reactions,
    // attacks and cooldowns continue where they stopped.
    if (game_MainGameCommon::GetInstance()->IsSequenceHeld() != 0)
        return static_cast<uint16_t>(c->GetAiWord(kWordInput));
    // The phase frame counter modulo four picks the planner: on frame 8 it is player 0, on frame
    // 11 player 3.
    const int32_t player = PlayerOf(c);
    // Each runner plans on its own frame of four.
    if (sequence != nullptr && sequence->GetPhaseFrameCounter() % 4 == player)
        c->SetAiWord(kWordInput, Plan(c));
    // Command 4 is timed frame by frame, since a plan every fourth frame would be too coarse. The
    // button is first taken out of the planned word and goes back in only once the runner is close
    // enough to the stored point.
    if (c->GetAiByte(kByteReaction) == 4) {
        uint16_t w = static_cast<uint16_t>(c->GetAiWord(kWordInput) & ~kPerfectDashButton);
        uint16_t e = 0;
        if (c->GetAiFlag(kFlagPerfectLatch)) {
            e = kPerfectDashButton;
        } else {
            float p[3];
            Position(c, p);
            const CharacterVec3* velocity = c->GetVelocity();
            const float vx = velocity != nullptr ? velocity->x : 0.0f;
            // The press comes when the remaining x distance is at most twice the x velocity. At a
            // velocity of 0.2 that is from 0.4 before the point.
            if (c->GetAiPoint().x - p[0] <= 2.0f * vx) {
                c->SetAiFlag(kFlagPerfectLatch, true);
                e = kPerfectDashButton;
            }
        }
        Merge(&w, e);
        c->SetAiWord(kWordInput, w);
    }
    // A reaction lets its buttons go on its last frame: the characters act on a new press,
    // so a reaction that follows at the next plan must not find them still held.
    auto release = [c] {
        const int32_t ended = c->GetAiByte(kByteReaction);
        if (ended == kRunNoCommand)
            return;
        // Command 4 gets its button from the latch above, not from the command table, so it is
        // released by that same bit. The mask leaves the low four bits of the word alone, so the
        // runner goes on steering.
        const uint16_t held = ended == 4 ? kPerfectDashButton : AICommandToButtons(ended);
        c->SetAiWord(kWordInput, c->GetAiWord(kWordInput) & ~(held & 0xFFF0));
    };
    // The count already drops on the frame of the plan that set it, so a continue frame of 3 holds
    // the buttons for two frames and releases them on the third. The frame after that takes the
    // other branch, which forgets the command.
    if (Word(c, kWordReactionFrames) > 0) {
        c->SetAiWord(kWordReactionFrames, Word(c, kWordReactionFrames) - 1);
        if (Word(c, kWordReactionFrames) == 0)
            release();
    } else {
        release();
        c->SetAiInt(kValueSituation, kRunNoSituation);
        c->SetAiByte(kByteReaction, kRunNoCommand);
        c->SetAiWord(kWordReactionFrames, 0);
    }
    // Attack cooldowns count frames, not plans. SelectAttack passes over a rule until its counter
    // is back at zero.
    for (int16_t& counter : params.cooldowns[static_cast<size_t>(player)])
        if (counter > 0)
            --counter;
    if (Word(c, kWordAttackFrames) > 0)
        c->SetAiWord(kWordAttackFrames, Word(c, kWordAttackFrames) - 1);
    if (sequence != nullptr && sequence->CheckPhase(kSubPlay, -1)) {
        // Plan sets this back to zero whenever the runner gets further along x. Without progress
        // the eleventh frame raises the stuck flag, which the next plan answers with a button
        // press and a change of lane.
        c->SetAiByte(kByteStill, c->GetAiByte(kByteStill) + 1);
        if (Byte(c, kByteStill) > 10) {
            c->SetAiByte(kByteStill, 0);
            c->SetAiFlag(kFlagStuck, true);
        }
    }
    return static_cast<uint16_t>(c->GetAiWord(kWordInput));
}

// Builds the input word in a fixed order: guide and lane count first, then stuck handling,
// reaction, attack and finally steering. The later steps depend on the tracker and the lane count
// set by the earlier ones, so the order must stay.
uint16_t game_AIRule_Run::Plan(gameCharacter* c)
{
    uint16_t word = 0;
    MainGameSequenceManager* sequence = Sequence();
    if (sequence != nullptr && sequence->CheckPhase(kSubCountdown, -1)) {
        Merge(&word, StartDash(c));
        return word;
    }
    // In play: sub-phase 5. The race's section changes run under other main phases while the
    // runners already race (an idle runner never gets here), so the main phase is not asked.
    if (sequence == nullptr || sequence->GetSubPhase() != kSubPlay)
        return 0;
    float position[3];
    Position(c, position);
    game_StageObjectLaneGuide* guide = nullptr;
    // Between plans only the guide's handle is remembered, and the pointer is looked up again each
    // time. A search by position runs only when no guide is held.
    if (!c->GetAiFlag(kFlagGuide)) {
        guide = FindLaneGuide(position);
        c->SetAiFlag(kFlagGuide, guide != nullptr);
        c->SetAiInt(kValueGuide, guide != nullptr ? guide->GetHandle() : 0);
    }
    if (c->GetAiFlag(kFlagGuide)) {
        guide = FindRunGuideByHandle(c->GetAiInt(kValueGuide));
        if (guide != nullptr) {
            const int32_t last = guide->GetSuccessorCount() - 1;
            // Lanes 0 and 1 take link 0, lanes 2 and 3 take link 1. The result is limited to the
            // last successor, so a guide with a single successor always uses link 0.
            const int32_t link = Word(c, kWordLane) / 2;
            c->SetAiWord(kWordLink, link < last ? link : (last < 0 ? 0 : last));
        }
    }
    RunLaneTracker& tracker = GetTracker(PlayerOf(c));
    if (tracker.Update(guide, Word(c, kWordLink), position) && c->GetAiFlag(kFlagGuide)) {
        // On to the successor; the end of a chain (no successor) searches again next time.
        const int32_t next = RunGuideLinkHandle(guide, Word(c, kWordLink));
        c->SetAiFlag(kFlagGuide, guide != nullptr && next != 0);
        c->SetAiInt(kValueGuide, next);
    }
    // This is still the guide tracked in this plan, even if its successor was stored just above.
    // The successor's lane count applies from the next plan.
    const int32_t lanes = guide != nullptr && guide->GetLane() > 0 ? guide->GetLane() : kRunDefaultLanes;
    c->SetAiByte(kByteLanes, lanes);
    // A target lane left from a wider guide (or the start's) is held to this guide's lanes.
    if (Word(c, kWordLane) > lanes - 1 || Word(c, kWordLane) < 0)
        c->SetAiWord(kWordLane, Word(c, kWordLane) < 0 ? 0 : lanes - 1);
    // Only a new furthest x counts as progress. Moving sideways, or regaining ground after being
    // pushed back, does not reset the counter.
    if (position[0] > c->GetAiFloat()) {
        c->SetAiFloat(position[0]);
        c->SetAiByte(kByteStill, 0);
    }
    // The flag is used up by one plan. If the runner still makes no progress, the counter has to
    // run out again before the next attempt.
    if (c->GetAiFlag(kFlagStuck)) {
        c->SetAiFlag(kFlagStuck, false);
        Merge(&word, kStackButton);
        c->SetAiWord(kWordLane, LaneAcross(Word(c, kWordLane), lanes));
    }
    // A new reaction is looked for only once the last one has run out, so a running reaction is
    // never replaced.
    if (Word(c, kWordReactionFrames) == 0) {
        const RunReaction r = CheckReactions(c);
        if (r.command != kRunNoCommand) {
            int32_t command = r.command;
            // The level's percentage decides whether the runner minds its stamina at all. When it
            // does, command 2 falls back to 1, and commands 3 and 4 fall back to 5, if the cost
            // cannot be paid. Otherwise the rolled command stays.
            if (Random(0, 99) < GetLevelParam(c->GetAILevel())->StaminaActionCheckPer) {
                const int32_t stamina = c->GetRunStamina();
                if (command == 2 && stamina < c->GetDashCost())
                    command = 1;
                else if ((command == 3 || command == 4) && stamina < c->GetGuardDashCost())
                    command = 5;
            }
            c->SetAiInt(kValueSituation, r.situation);
            c->SetAiByte(kByteReaction, command);
            c->SetAiWord(kWordReactionFrames, r.continueFrame);
            if (command == 4)
                c->SetAiFlag(kFlagPerfectLatch, false);
        }
    }
    // The reaction's buttons are merged again at each plan while it lasts, because the word is
    // built from zero every time.
    const int32_t reaction = c->GetAiByte(kByteReaction);
    Merge(&word, reaction == kActionPickUp ? 0 : AICommandToButtons(reaction));
    // This must come before the attack word is read, so that a rule chosen now already acts in
    // this plan with d equal to 0.
    SelectAttack(c);
    uint16_t e = 0;
    const int32_t running = Word(c, kWordAttack);
    if (running >= 0 && running < static_cast<int32_t>(params.attacks.size())) {
        const RunAttackRule& a = params.attacks[static_cast<size_t>(running)];
        // Frames since the rule was chosen. With a move frame of 20, d is 0 in the choosing plan
        // and 4 in the next one. A rule without the continue flag acts at 0 only; with it, the
        // rule acts as long as d is within the continue frame. The unsigned comparison turns a
        // negative d into a huge number.
        const int32_t d = a.moveFrame - Word(c, kWordAttackFrames);
        if (d == 0 || (a.continueFlag != 0 && static_cast<uint32_t>(d) <= static_cast<uint32_t>(a.continueFrame))) {
            switch (a.action) {
            case kActionDash:
                // This action presses nothing. It moves the target lane across the course, and
                // Steer, which runs afterwards, keeps that lane unless the lane points call for
                // another.
                c->SetAiWord(kWordLane, LaneAcross(Word(c, kWordLane), lanes));
                break;
            case kActionRun105: e = d <= 1 ? 6 : AICommandToButtons(6); break;
            case kActionGuardDash: e = d <= 1 ? 4 : AICommandToButtons(7); break;
            default: e = AICommandToButtons(a.action); break;
            }
        }
    }
    // Tested after the action, so a rule whose frames have run out is still evaluated once in this
    // plan before it is dropped.
    if (Word(c, kWordAttackFrames) <= 0) {
        c->SetAiWord(kWordAttackFrames, 0);
        c->SetAiWord(kWordAttack, -1);
    }
    Merge(&word, e);
    Merge(&word, Steer(c));
    return word;
}

// Rolls a plan for the start and carries it out later in the countdown. The outcome is kept in the
// runner's memory, as the calls are several frames apart.
uint16_t game_AIRule_Run::StartDash(gameCharacter* c)
{
    MainGameSequenceManager* sequence = Sequence();
    if (sequence == nullptr)
        return 0;
    if (sequence->CheckPhase(kSubCountdown, PlayerOf(c))) {
        const int32_t a = Random(0, 99);
        const size_t level = static_cast<size_t>(c->GetAILevel() & 3);
        int32_t b = 0;
        int32_t f = 0;
        // The search ends when both weights are found and not zero. Until then a later rule for
        // the same situation replaces the earlier value.
        for (const RunReactionRule& rule : params.reactions) {
            if (b != 0 && f != 0)
                break;
            if (rule.situation == kRunStartDashSuccess)
                b = rule.weights[level];
            else if (rule.situation == kRunStartDashFailure)
                f = rule.weights[level];
        }
        // With a success weight of 30 and a failure weight of 20, rolls 0 to 29 give plan 1, 30 to
        // 49 give plan 2, and the rest give 0.
        c->SetAiInt(kValueStartPlan, a < b ? 1 : (a < b + f ? 2 : 0));
        return 0;
    }
    if (sequence->IsCountdownBelow19() && c->GetAiInt(kValueStartPlan) == 1)
        return kStartDashButton;
    // Plan 2 is cleared as it is used, so only one plan carries the button. Plan 1 above is kept
    // and returns it at each plan until the countdown ends.
    if (sequence->IsCountdown19To38() && c->GetAiInt(kValueStartPlan) == 2) {
        c->SetAiInt(kValueStartPlan, 0);
        return kStartDashButton;
    }
    return 0;
}

void game_AIRule_Run::LanePoint(const gameCharacter* runner, float lateral, float out[3]) const
{
    const RunLaneTracker& t = trackers[static_cast<size_t>(PlayerOf(runner))];
    for (int k = 0; k < std::ssize(t.origin); ++k)
        out[k] = t.origin[k] + t.side[k] * lateral;
}

// Stage objects come first, then items, then terrain. A later source is asked only if the earlier
// ones found nothing or their rolls gave no command.
RunReaction game_AIRule_Run::CheckReactions(gameCharacter* c)
{
    const AILevelParam* level = GetLevelParam(c->GetAILevel());
    const float reach = static_cast<float>(level->areas[kAIAreaReaction].XMAX) * 0.6f;
    const float lateral = RunLaneOffset(static_cast<int8_t>(c->GetAiWord(kWordLane)), Byte(c, kByteLanes));
    const RunLaneTracker& t = GetTracker(PlayerOf(c));
    float position[3];
    Position(c, position);
    // Takes x from the runner but y and z from the target lane, so the tests look along the lane
    // the runner is heading for and not the one it is in.
    const float lanePoint[3] = {position[0], t.origin[1] + t.side[1] * lateral, t.origin[2] + t.side[2] * lateral};
    // A point far ahead for the case that nothing is found. Otherwise the point of an earlier
    // reaction would remain.
    SetPoint(c, 999.0f, 0.0f, 0.0f);
    RunReaction r;
    if (!ReactToStageObjects(c, lateral, reach, &r) && !ReactToItems(c, &r))
        ReactToTerrain(c, lanePoint, reach, &r);
    return r;
}

// One roll is shared by all rules of the situation. With weights 40 and 30, a roll of 55 fails the
// first, becomes 15 and picks the second; rolls from 70 up pick none, and an empty reaction is
// returned.
RunReaction game_AIRule_Run::ChooseReaction(int32_t situation, const gameCharacter* c)
{
    int32_t a = Random(0, 99);
    const size_t level = static_cast<size_t>(c->GetAILevel() & 3);
    for (const RunReactionRule& rule : params.reactions) {
        if (rule.situation != situation)
            continue;
        const int32_t w = rule.weights[level];
        if (a < w)
            return RunReaction{situation, rule.action, rule.continueFrame};
        a -= w;
    }
    return RunReaction{};
}

bool game_AIRule_Run::ReactToStageObjects(gameCharacter* c, float lateral, float reach, RunReaction* out)
{
    gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    game_StageObjectManager* objects = background != nullptr ? background->GetStageObjectManager() : nullptr;
    if (objects == nullptr)
        return false;
    const RunLaneTracker& t = GetTracker(PlayerOf(c));
    // The first object in slot order whose roll gives a command wins, which need not be the
    // nearest. An object whose roll gives nothing is passed over, and the next one gets a roll of
    // its own.
    for (int32_t slot = 0; slot < objects->GetObjectCount(); ++slot) {
        game_StageObject* object = objects->GetObject(slot);
        if (object == nullptr || object->IsObjectDead())
            continue;
        const int32_t kind = object->GetKind();
        int32_t situation = -1;
        if (kind >= 2 && kind <= 4)
            situation = kRunBlockSmall;
        else if (kind == 5 && object->IsNotBroken())
            situation = kRunItemBox;
        else if (kind == 21)
            situation = kRunBoost;
        if (situation < 0)
            continue;
        const float* p = object->GetPosition();
        if (!t.InLaneAhead(p, lateral, reach))
            continue;
        const RunReaction r = ChooseReaction(situation, c);
        if (r.command == kRunNoCommand)
            continue;
        *out = r;
        // The point is where the runner's body would touch the near side. For an object at x 10
        // with a scale of 2, that is 9 less the body radius.
        SetPoint(c, p[0] - object->GetScale()[0] * 0.5f - gameCharacter::GetBodyRadius(), p[1], p[2]);
        return true;
    }
    return false;
}

bool game_AIRule_Run::ReactToItems(gameCharacter* c, RunReaction* out)
{
    game_ItemManager* items = game_MainGameCommon::GetInstance()->GetItemManager();
    if (items == nullptr)
        return false;
    float position[3];
    Position(c, position);
    const int32_t self = PlayerOf(c);
    for (int32_t n = 0; n < items->CountItems(); ++n) {
        gameItem* item = items->GetItemAt(n);
        float p[3];
        if (item == nullptr || !item->IsActive() || item->IsHeld() || !item->GetPosition(p))
            continue;
        const int32_t itemClass = item->GetClass();
        const bool thrown = item->IsThrown();
        // Leaves class 3 items, thrown or not, and class 4 items that are not thrown. Items owned
        // by the runner itself are ignored.
        if ((itemClass != 4 && itemClass != 3) || (itemClass == 4 && thrown) || item->GetOwnerPlayer() == self)
            continue;
        if (itemClass == 4 && p[0] < position[0])
            continue;
        const float* velocity = item->GetMoveVector();
        const float vx = velocity != nullptr ? velocity[0] : 0.0f;
        // A thrown item matters only if it moves toward the runner's side: from ahead with
        // negative x velocity, or from behind with zero or positive velocity. The runner's own
        // speed is not considered.
        if (thrown && !((p[0] >= position[0] && vx < 0.0f) || (p[0] < position[0] && vx >= 0.0f)))
            continue;
        // An item coming from behind touches with its front, so the offsets are added instead of
        // subtracted: at x 4 with a size of 1, the point is 4.5 plus the body radius.
        const float sign = thrown && vx >= 0.0f ? -1.0f : 1.0f;
        const RunReaction r = ChooseReaction(kRunObstractItem, c);
        if (r.command == kRunNoCommand)
            continue;
        *out = r;
        float size[3];
        item->GetSize(size);
        SetPoint(c, p[0] - sign * size[0] * 0.5f - sign * gameCharacter::GetBodyRadius(), p[1], p[2]);
        return true;
    }
    return false;
}

// Two stages: a test along the lane for something in the way, then, if that gives no command, five
// probes of the floor ahead.
void game_AIRule_Run::ReactToTerrain(gameCharacter* c, const float lanePoint[3], float reach, RunReaction* out)
{
    const RunLaneTracker& t = GetTracker(PlayerOf(c));
    const float far[3] = {lanePoint[0] + t.forward[0] * reach, lanePoint[1] + t.forward[1] * reach,
                          lanePoint[2] + t.forward[2] * reach};
    float hit[3] = {lanePoint[0], lanePoint[1], lanePoint[2]};
    const int32_t flags = segmentCache.Test(far, lanePoint, hit);
    RunReaction r;
    if (flags & 0x8)
        r = ChooseReaction(kRunBlockBig, c);
    // When both bits are set, this choice replaces the one above, even if its own roll gives no
    // command.
    if (flags & 0x10)
        r = ChooseReaction(kRunBlockStep, c);
    if (r.command != kRunNoCommand) {
        *out = r;
        SetPoint(c, hit[0] - gameCharacter::GetBodyRadius(), hit[1], hit[2]);
        return;
    }
    for (int32_t i = 1; i <= 5; ++i) {
        // The probes stand at fifths of the reach: for a reach of 6 at 1.2, 2.4, 3.6, 4.8 and 6.
        // Each covers the height from 0.5 below the lane line to 0.5 above it.
        const float s = static_cast<float>(i) * reach / 5.0f;
        const float q[3] = {lanePoint[0] + t.forward[0] * s, lanePoint[1] + t.forward[1] * s + 0.5f,
                            lanePoint[2] + t.forward[2] * s};
        const float from[3] = {q[0], q[1] - 1.0f, q[2]};
        // A cached answer leaves the hit point alone: the probe's own end stands for it.
        float probe[3] = {q[0], q[1], q[2]};
        const int32_t f = segmentCache.Test(from, q, probe);
        if (f & 0x220) {
            r = ChooseReaction(kRunDirt, c);
        } else if (f & 0x100) {
            r = ChooseReaction(kRunDirt, c);
            // A perfect dash is timed against the line drawn on the floor, when the stage
            // has one ahead in the runner's lane.
            float lineX = 0.0f;
            if (r.command == 4 && FindPerfectLine(c, &lineX))
                probe[0] = lineX;
        } else if (f & 0x40)
            r = ChooseReaction(kRunBoost, c);
        else
            continue;
        if (r.command != kRunNoCommand) {
            *out = r;
            SetPoint(c, probe[0], probe[1], probe[2]);
        }
        // The first probe that finds a known surface ends the search, whether or not its roll gave
        // a command, so there is at most one floor roll per call.
        return;
    }
}

// Finds the nearest matching object ahead, less than 99 away in x and within 0.625 of the runner
// in z. The output is written only when one is found, so the caller's value survives a failure.
bool game_AIRule_Run::FindPerfectLine(const gameCharacter* c, float* x)
{
    gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    game_BackObjectManager* objects = background != nullptr ? background->GetBackObjectManager() : nullptr;
    if (objects == nullptr)
        return false;
    float position[3];
    Position(c, position);
    float nearest = 99.0f;
    bool found = false;
    for (int32_t n = 0; n < objects->GetObjectCount(); ++n) {
        game_BackObject* object = objects->GetObject(n);
        const BackObjectDefinition* definition = object != nullptr ? object->GetDefinition() : nullptr;
        if (definition == nullptr || std::strcmp(definition->objectName, kPerfectLineName) != 0)
            continue;
        // Shown and not on its way out.
        const ObjectCommonControl* control = object->GetControl();
        if (control == nullptr || !control->Has(ObjectCommonControl::kDrawable) ||
            control->Has(ObjectCommonControl::kDeleteRequested))
            continue;
        const float* p = object->GetPosition();
        const float ahead = p[0] - position[0];
        if (std::fabs(p[2] - position[2]) > 0.625f || ahead < 0.0f || ahead >= nearest)
            continue;
        nearest = ahead;
        *x = p[0];
        found = true;
    }
    return found;
}

// Goes through the rules in order and starts the first one that is ready, passes its check and
// wins its roll. A running rule that may not be interrupted blocks the whole search; any other is
// replaced by the new rule.
void game_AIRule_Run::SelectAttack(gameCharacter* c)
{
    const int32_t current = Word(c, kWordAttack);
    const bool runs = current >= 0 && current < static_cast<int32_t>(params.attacks.size()) &&
                      Word(c, kWordAttackFrames) > 0;
    if (runs && params.attacks[static_cast<size_t>(current)].interruptable == 0)
        return;
    const size_t level = static_cast<size_t>(c->GetAILevel() & 3);
    std::vector<int16_t>& cooldowns = params.cooldowns[static_cast<size_t>(PlayerOf(c))];
    int32_t remainder = 0;
    for (size_t i = 0; i < params.attacks.size() && i < cooldowns.size(); ++i) {
        if (runs && static_cast<int32_t>(i) == current)
            continue;
        if (cooldowns[i] > 0)
            continue;
        const RunAttackRule& rule = params.attacks[i];
        // The cooldown restarts before the check and the roll, so the interval spaces out attempts
        // and not just successes. A rule that fails now waits its full interval too.
        cooldowns[i] = static_cast<int16_t>(rule.interval);
        if (CheckAttack(rule, c) == -2)
            continue;
        // A rule with group -1 makes no roll and uses what the earlier ones left. If a grouped
        // rule of weight 30 rolls 60, 30 remains, and a following -1 rule of weight 50 is chosen.
        if (rule.groupId != -1)
            remainder = Random(0, 99);
        const int32_t w = rule.weights[level];
        if (remainder < w) {
            c->SetAiWord(kWordAttackFrames, rule.moveFrame & 0xFF);
            c->SetAiWord(kWordAttack, static_cast<int32_t>(i));
            return;
        }
        remainder -= w;
    }
}

// Both outputs are also inputs: the current lane and the points stored at the last call. Points of
// 5, 5, 3, 3 give no choice, 5, 4, 3, 3 give lane 0, and 3, 5, 5, 2 give lane 1, as ties go to the
// lower lane.
void RunChooseLane(const int32_t points[4], int32_t counted, int32_t threshold, int32_t* lane, int32_t* lanePoints)
{
    // The lowest lane of the most points, when it beats lane 0; lane 0 when nothing beats it
    // but lanes 0 and 1 differ; otherwise no choice.
    int32_t best = -1;
    int32_t most = points[0];
    for (int32_t k = 1; k < counted; ++k) {
        if (points[k] > most) {
            most = points[k];
            best = k;
        }
    }
    if (best < 0 && points[0] != points[1])
        best = 0;
    if (best < 0 || points[best] == *lanePoints)
        return;
    // The points are stored even when the lane is kept, so slow drift never adds up to a change.
    // With a threshold of 10, going from 20 to 25 and then to 32 changes nothing, while a jump
    // from 20 to 32 does.
    if (std::abs(*lanePoints - points[best]) >= threshold)
        *lane = best;
    *lanePoints = points[best];
}

uint16_t game_AIRule_Run::Steer(gameCharacter* c)
{
    // Points are kept for four lanes: a wider guide is steered over its first four.
    const int32_t lanes = Byte(c, kByteLanes) < 1 ? kRunDefaultLanes : Byte(c, kByteLanes);
    const int32_t counted = lanes < 4 ? lanes : 4;
    int32_t points[4] = {0, 0, 0, 0};
    for (int32_t k = 0; k < counted; ++k) {
        for (const RunMoveRule& rule : params.moves) {
            const int32_t v = EvaluateMove(rule, c, k);
            // The value -2 means the rule has no say for this lane, so it must not be added as a
            // penalty.
            if (v != -2)
                points[k] += v;
        }
    }
    int32_t lane = Word(c, kWordLane);
    int32_t lanePoints = Word(c, kWordLanePoints);
    RunChooseLane(points, counted, GetLevelParam(c->GetAILevel())->ChoiceThreshold, &lane, &lanePoints);
    c->SetAiWord(kWordLane, lane);
    c->SetAiWord(kWordLanePoints, lanePoints);
    const RunLaneTracker& t = GetTracker(PlayerOf(c));
    // Uses the guide's full lane count, not the four that are scored, so the offset fits the real
    // width of the course.
    const float lateral = RunLaneOffset(Word(c, kWordLane), lanes);
    float position[3];
    Position(c, position);
    float v[3];
    for (int k = 0; k < std::ssize(v); ++k)
        v[k] = t.origin[k] + t.side[k] * lateral + t.forward[k] - position[k];
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A runner exactly on the aim point gives a zero vector, which must not be divided by.
    if (length > 0.0f)
        for (float& x : v)
            x /= length;
    // Keeps a forward share even when the aim point lies beside or behind the runner: a direction
    // of -0.2 in x becomes 0.45, so it moves toward the lane while still running on.
    v[0] = MaxFloat(v[0], 0.45f);
    return static_cast<uint16_t>(DirectionFromVector(v[0], 0.0f, v[2], 0.2f));
}
