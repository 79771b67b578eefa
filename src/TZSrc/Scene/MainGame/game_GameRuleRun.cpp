/*
 * Drives a race made of sections: it places and releases the runners, orders them while they run,
 * counts sections and laps, and moves arrived runners along a run-out path. Update does the
 * per-frame work from the sequence's sub phase and, once every present runner has arrived,
 * advances the section, shown-section and lap counters. Start and End copy those counters into the
 * shared game state, where stage loading, cameras and characters read them. UpdateAfterGoal is a
 * separate per-frame step working on one afterGoal record per slot: the record tracks the runner
 * until the goal, then takes over and dictates its position.
 */
#include "TZSrc/Scene/MainGame/game_GameRuleRun.h"

#include <cmath>
#include <numbers>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/RuleTutorialPanel.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"

namespace {

constexpr int32_t kStream = 1;
constexpr int32_t kLinger = 30;
// Lies outside start orders 0 to 3, which is how UpdateRunningOrder tells a released runner from
// one still waiting at the start.
constexpr uint8_t kReleased = 255;
// Rule value 4 picks the second course variant (stages 7..12).
constexpr int32_t kRuleVariant = 4;
constexpr int32_t kVariantOffset = 6;
constexpr uint32_t kActionValueDown = 29;
// Live cues of a runner taking the lead: with a speed buff, and by hitting the leader.
constexpr int32_t kCueLeadBuffed = 5200;
constexpr int32_t kCueLeadByHit = 5210;
// The after-goal path of the last section's run-out (x, z).
constexpr float kWaypoints[5][2] = {{276.17f, 3.12f}, {275.06f, 8.48f}, {274.75f, 13.87f}, {272.57f, 18.65f}, {268.04f, 23.0f}};
constexpr int32_t kWaypointCount = 5;

MainGameSequenceManager* SequenceOf() { return game_MainGameCommon::GetInstance()->GetSequenceManager(); }

// Gives -1 when there is no sequence, so callers can compare the result without a null check of
// their own.
int32_t SubPhase()
{
    const MainGameSequenceManager* s = SequenceOf();
    return s != nullptr ? s->GetSubPhase() : -1;
}

// Each runner stands behind its own start gate: the taking-part runners in slot order take
// gates 0..3, or 1..3 when fewer than four run (the gate models leave gate 0 empty then).
void AssignStartGates(gameCharacterManager& characters)
{
    // The runners are counted before any gate is handed out, because the first gate depends on the
    // total: three runners get gates 1, 2 and 3, four get 0 to 3.
    int32_t present = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        present += characters.GetCharacter(i) != nullptr ? 1 : 0;
    int32_t gate = present < GameState::kPlayerCount ? 1 : 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        if (gameCharacter* c = characters.GetCharacter(i))
            c->SetStartGate(gate++);
}

}  // namespace

game_GameRuleRun::game_GameRuleRun()
    : tutorial(std::make_unique<RuleTutorialPanel>(std::make_unique<Scene::Common::UI::game_TutorialRun>()))
{
    // A lap count below 1 (an unset rule value) would end the race before it starts: one lap.
    const int32_t laps = GetGameState()->GetMatchRule(0) + 1;
    // The rule value is one less than the lap count, so 0 means one lap and 2 means three. The
    // upper clamp keeps the count within the uint8_t; 256 would otherwise wrap to 0.
    lapCount = static_cast<uint8_t>(laps < 1 ? 1 : (laps > 255 ? 255 : laps));
}

game_GameRuleRun::~game_GameRuleRun() = default;

// Publishes the current section to the shared state. GetStageNo works from sectionIndex, so that
// must be up to date before the call; the argument goes only into the second carry-over word,
// where Start passes the section index and End the shown section.
void game_GameRuleRun::WriteStageWords(int32_t second)
{
    stageWord = GetStageNo();
    GameState* state = GetGameState();
    // The background loads the model, layout and camera settings of this stage id, and the
    // stage's back objects and camera settings go by its record: both are the section's stage.
    state->match.stageId = stageWord;
    state->match.stageRecord = stageWord;
    // The section's stage number, as the cameras (which start their follow over at a new
    // stage) and the characters (the park's ground sounds) read it: left at 0, the race
    // camera crept back from the end of one section to the start of the next.
    state->stageNo = stageWord;
    // The loaded stage list holds the six sections of the chosen variant.
    const int32_t index = (stageWord - 1) % kVariantOffset;
    // Zero-based place within a variant's six stages: stage 4 and stage 10 both give 3.
    state->match.stageIndex = index;
    // Past the last section the next index wraps to 1, not 0, in step with Update, which restarts
    // a further lap at section 1.
    state->match.nextStageIndex = index + 1 <= kSections ? index + 1 : 1;
    state->match.carryOver[0] = sectionIndex;
    state->match.carryOver[1] = second;
}

int32_t game_GameRuleRun::Start()
{
    WriteStageWords(sectionIndex);
    if (tutorial)
        tutorial->Open();
    recap.Reset();
    result.ResetResult();
    result.finalPosesShown = 0;
    // A unit velocity along x is the run-out default until SetRunRecapPoint supplies a runner's
    // own; the positions are refilled by StepAfterGoal while the runner is still racing.
    for (RunAfterGoalRecord& r : afterGoal) {
        r.x = r.y = r.z = 0.0f;
        r.vx = 1.0f;
        r.vy = r.vz = 0.0f;
    }
    return 1;
}

// Swaps the finished section's stage for the next one. What belongs to the old stage is released
// first, then the stage words are written, and only then is the background loaded.
void game_GameRuleRun::End()
{
    if (background != nullptr)
        background->ReleaseStage();
    if (items != nullptr)
        items->Release();
    if (effects != nullptr)
        effects->ClearAll();
    // Has to come before Load, which picks its stage from these words; written afterwards, the
    // section just finished would be loaded again.
    WriteStageWords(shownSection);
    if (background != nullptr)
        background->Load(0);
    if (camera != nullptr)
        camera->StopEffects();
    if (characters != nullptr)
        characters->RefreshShadows();
    // Restarts the staggered release in Update, which measures each runner's wait with this
    // counter.
    releaseFrames = 0;
}

// Maps the zero-based section to a stage number: section 3 is stage 4, or stage 10 when the
// variant rule value is 1. An index of 6 or more gives stage 1 in either variant.
int32_t game_GameRuleRun::GetStageNo()
{
    if (sectionIndex >= 6)
        return 1;
    return sectionIndex + (GetGameState()->GetMatchRule(kRuleVariant) == 1 ? 7 : 1);
}

// Puts each present runner at its own x and in the lane of its start gate. The gates are
// reassigned on every call, so lanes stay right when the set of runners changes. A nonzero flag
// also stops movement, and kActionNone leaves the current action alone.
void game_GameRuleRun::PlaceRunners(const float x[4], int32_t flag, int32_t action)
{
    MainGameSequenceManager* sequence = SequenceOf();
    if (characters == nullptr || sequence == nullptr)
        return;
    AssignStartGates(*characters);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr)
            continue;
        // Gates 0 to 3 give lanes 1.6, 0.35, -0.9 and -2.15.
        const float pose[3] = {x[i], 1.6f - 1.25f * static_cast<float>(c->GetStartGate()), 0.0f};
        sequence->SetPlayerPose(i, pose);
        if (action != kActionNone)
            sequence->RequestPlayerAction(i, action);
        if (flag != 0)
            c->StopMovement();
    }
}

void game_GameRuleRun::PlaceRunnersAt(float x, int32_t flag, int32_t action)
{
    const float all[4] = {x, x, x, x};
    PlaceRunners(all, flag, action);
}

void game_GameRuleRun::SetStartPosition() { PlaceRunnersAt(-7.5f, 0, 0); }

// Staggers the runners along x by start order. The orders must be 0 to 3 again by now: a runner
// still marked as released (255) would be put at -132.5.
void game_GameRuleRun::SetReadyPosition()
{
    float x[4] = {-5.0f, -5.5f, -6.0f, -6.5f};
    // On stage 2 or 8, in a one-lap race or after the first lap, orders 0 to 3 stand at 5, 3.5, 2
    // and 0.5; otherwise they stand at -5, -5.5, -6 and -6.5.
    const bool nearStart = (lapIndex != 0 || lapCount == 1) && (stageWord == 2 || stageWord == 8);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = characters != nullptr ? characters->GetCharacter(i) : nullptr;
        if (c == nullptr)
            continue;
        const float order = static_cast<float>(c->GetStartOrder());
        x[i] = nearStart ? 5.0f - 1.5f * order : -5.0f - 0.5f * order;
    }
    PlaceRunners(x, 0, 2);
}

void game_GameRuleRun::Draw() {}

// The order inside matters: runners are released and ranked first, then arrival is tested and the
// counters move, and the tutorial, recap and result parts update last, so they follow this frame's
// state.
void game_GameRuleRun::Update()
{
    const int32_t sub = SubPhase();
    MainGameSequenceManager* sequence = SequenceOf();
    if (sub == kSubPlay && characters != nullptr) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            gameCharacter* c = characters->GetCharacter(i);
            if (c == nullptr)
                continue;
            // A runner in this state counts as arrived, so it is taken out of the race and not
            // released again.
            if (c->IsRunSpecialState()) {
                c->SetRunStatus(0);
                c->SetRaceActive(0);
            } else if (!c->IsStatus(kStatusRunning)) {
                c->SetEnabled(1);
                c->SetHudVisible(1);
                // Start order k waits until the counter exceeds k gaps. The comparison is strict
                // and the counter rises at the end of the frame, so even order 0 is not released
                // while the counter is 0.
                if (releaseFrames > kReleaseGap * c->GetStartOrder()) {
                    c->SetRunStatus(1);
                    c->SetRaceActive(1);
                    c->SetStartOrder(kReleased);
                } else {
                    c->SetRaceActive(0);
                    // Reopens the record while the runner waits, so that SetRunRecapPoint accepts
                    // one new run-out vector for this section.
                    afterGoal[i].runOutTaken = 0;
                }
            }
        }
        if (sequence != nullptr && sequence->GetMainPhase() == kMainRunning) {
            UpdateRunningOrder();
            UpdateRanks();
        }
        ++releaseFrames;
    }
    if (sub == kSubQuit && characters != nullptr) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            if (gameCharacter* c = characters->GetCharacter(i)) {
                c->SetEnabled(c->GetActionValue() != kActionValueDown ? 1 : 0);
                c->SetHudVisible(1);
            }
        }
    }
    if (sequence != nullptr && sequence->CheckPhase(kSubResultShow, 0) && characters != nullptr) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            if (gameCharacter* c = characters->GetCharacter(i))
                c->SetEnabled(1);
        UpdateRanks();
    }
    // Cleared on each update, so a new lap is signalled only until the next one.
    restart = 0;
    bool allArrived = true;
    for (int32_t i = 0; i < GameState::kPlayerCount && characters != nullptr; ++i) {
        const gameCharacter* c = characters->GetCharacter(i);
        // An empty slot counts as arrived; otherwise a race with fewer than four runners could not
        // finish a section.
        allArrived = allArrived && (c == nullptr || c->IsRunSpecialState());
    }
    const bool giveUp = sequence != nullptr && sequence->GetMenuState() == 1;
    // The finished flag latches here. Without it the counters would advance again on every frame
    // the runners stand arrived.
    if (characters != nullptr && allArrived && !giveUp && finished == 0) {
        ++sectionIndex;
        finished = 1;
        ++shownSection;
        if (lapCount > lapIndex && shownSection >= 5)
            shownSection = 1;
        recap.AddSnapshot(characters);
        if (sectionIndex >= kSections) {
            ++lapIndex;
            // With two laps, the first pass through the sections raises lapIndex to 1 and restarts
            // at section 1, with 2 shown next. The second raises it to 2, and both counters are
            // then pinned to kSections.
            if (lapCount > lapIndex) {
                restart = 1;
                sectionIndex = 1;
                shownSection = 2;
            } else {
                sectionIndex = kSections;
                shownSection = kSections;
            }
        }
    }
    if (tutorial)
        tutorial->Update();
    recap.Update(characters, lapCount);
    result.Update();
    UpdateHeldItems();
}

// Gives each runner its place in the section, 0 being the lead. Waiting runners hold the place of
// their start order, released ones fill the remaining places by distance along x, and a change of
// leader may raise a live comment.
void game_GameRuleRun::UpdateRunningOrder()
{
    int32_t order[GameState::kPlayerCount] = {-1, -1, -1, -1};
    bool placed[GameState::kPlayerCount] = {};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr)
            continue;
        // Start orders among waiting runners should be distinct: on a duplicate the lower slot
        // takes the place, and the other gets none this frame and keeps its earlier section order.
        const int32_t start = c->GetStartOrder();
        if (start >= 0 && start <= 3 && order[start] < 0) {
            order[start] = i;
            placed[i] = true;
        }
    }
    for (int32_t k = 0; k < GameState::kPlayerCount; ++k) {
        if (order[k] >= 0)
            continue;
        int32_t best = -1;
        int32_t bestKey = 0;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            const gameCharacter* c = characters->GetCharacter(i);
            if (c == nullptr || placed[i] || c->GetStartOrder() <= 3 || c->GetPosition() == nullptr)
                continue;
            // Compared in hundredths of a unit, so 12.5 gives 1250 and beats 12.25 with 1225,
            // while runners within the same hundredth tie.
            const int32_t key = static_cast<int32_t>(c->GetPosition()->x * 100.0f);
            // The first runner in slot order wins a tie.
            if (best < 0 || key > bestKey) {
                best = i;
                bestKey = key;
            }
        }
        if (best >= 0) {
            order[k] = best;
            placed[best] = true;
        }
    }
    // The old orders are saved before SetSectionOrder overwrites them; without them a runner who
    // has just taken the lead could not be told from one who already had it.
    int32_t previous[GameState::kPlayerCount] = {};
    int32_t leader = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = characters->GetCharacter(i);
        previous[i] = c != nullptr ? c->GetSectionOrder() : -1;
        if (previous[i] == 0)
            leader = i;
    }
    for (int32_t k = 0; k < GameState::kPlayerCount; ++k)
        if (order[k] >= 0)
            characters->GetCharacter(order[k])->SetSectionOrder(k);
    // If nobody held place 0 before, this is slot 0, which may be empty or be the new leader
    // itself; the hit test below checks for both.
    const gameCharacter* formerLeader = characters->GetCharacter(leader);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr || previous[i] == 0 || c->GetSectionOrder() != 0)
            continue;
        if (c->HasBuff(kBuffSpeedFloor) || c->HasBuff(kBuffMonster))
            RequestLiveComment(kCueLeadBuffed, i, kLinger, kStream);
        // The overtaking blow: the former leader was hit by this runner's attack.
        if (c->GetActionNo() == kActionAttackDash && formerLeader != nullptr && formerLeader != c &&
            formerLeader->WasHitBy(static_cast<uint32_t>(i)))
            RequestLiveComment(kCueLeadByHit, i, kLinger, kStream);
    }
}

// Ranks the present runners by score, highest first, with equal scores sharing the better rank.
void game_GameRuleRun::UpdateRanks()
{
    if (characters == nullptr)
        return;
    int32_t slots[GameState::kPlayerCount];
    int32_t scores[GameState::kPlayerCount];
    int32_t n = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (const gameCharacter* c = characters->GetCharacter(i)) {
            // Insertion after every equal score keeps slot order among equals.
            const int32_t score = c->GetScore();
            int32_t at = n;
            while (at > 0 && scores[at - 1] < score) {
                slots[at] = slots[at - 1];
                scores[at] = scores[at - 1];
                --at;
            }
            slots[at] = i;
            scores[at] = score;
            ++n;
        }
    }
    // The rank jumps to the list position when the score drops, so scores 100, 80, 80, 40 get
    // ranks 0, 1, 1, 3.
    int32_t rank = 0;
    for (int32_t k = 0; k < n; ++k) {
        if (k > 0 && scores[k] < scores[k - 1])
            rank = k;
        characters->GetCharacter(slots[k])->SetRank(rank);
    }
}

// Takes a runner's run-out velocity once per section. Later calls are ignored until Update reopens
// the record, so a run-out under way keeps its direction.
void game_GameRuleRun::SetRunRecapPoint(int32_t player, const float vector[3])
{
    if (player < 0 || player >= GameState::kPlayerCount || vector == nullptr || afterGoal[player].runOutTaken != 0)
        return;
    RunAfterGoalRecord& r = afterGoal[player];
    r.vx = vector[0];
    r.vy = vector[1];
    r.vz = vector[2];
    r.runOutTaken = 1;
}

// Works in two passes: the first adjusts velocities and advances the records, the second writes
// them to the arrived runners. During a focus the first pass is skipped but the second still runs,
// which holds those runners in place.
void game_GameRuleRun::UpdateAfterGoal()
{
    if (characters == nullptr)
        return;
    MainGameSequenceManager* sequence = SequenceOf();
    const bool focus = game_MainGameCommon::GetInstance()->IsFocusActive();
    const bool finalLap = sequence != nullptr && sequence->IsFinalLap();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = characters->GetCharacter(i);
        if (focus || c == nullptr)
            continue;
        // A bouncing runner is neither steered nor positioned from its record, though
        // StepAfterGoal still advances that record.
        if (c->IsRunSpecialState() && c->GetActionNo() != kActionBounce) {
            RunAfterGoalRecord& r = afterGoal[i];
            if (stageWord == 4 || stageWord == 10) {
                // Lane keeping: the run-out stays on the track's width, then drifts to its middle.
                if (r.x <= 197.0f) {
                    // At either edge only the sideways speed is dropped; the runner carries on
                    // along x.
                    if (r.z >= 2.5f || r.z <= -3.725f)
                        r.vz = 0.0f;
                } else {
                    // Past x 197 the sideways speed changes a little each frame towards z 0, until
                    // the band of 0.625 either side of the middle stops it.
                    r.vz += r.z > 0.0f ? -0.0016666667f : 0.0016666667f;
                }
                if (r.z >= -0.625f && r.z <= 0.625f)
                    r.vz = 0.0f;
            } else if ((stageWord == 5 || stageWord == 11) && !finalLap) {
                SteerAfterGoal(i);
            }
        }
        StepAfterGoal(i);
    }
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr || !c->IsRunSpecialState() || c->GetActionNo() == kActionBounce)
            continue;
        if (!c->IsStatus(kStatusAirborne))
            c->RefreshFall();
        const RunAfterGoalRecord& r = afterGoal[i];
        c->SetPosition(CharacterVec3{r.x, r.y, r.z});
    }
}

// Advances one record by one frame. It runs after steering, so the velocity chosen this frame is
// the one applied.
void game_GameRuleRun::StepAfterGoal(int32_t slot)
{
    gameCharacter* c = characters != nullptr ? characters->GetCharacter(slot) : nullptr;
    if (c == nullptr || c->GetPosition() == nullptr)
        return;
    RunAfterGoalRecord& r = afterGoal[slot];
    const CharacterVec3& at = *c->GetPosition();
    // Until arrival the record mirrors the character, so the run-out starts exactly where the
    // runner crossed over, without a jump. The heading is reset to 35 degrees, ready for
    // SteerAfterGoal.
    if (!c->IsRunSpecialState()) {
        r.waypoint = 0;
        r.heading = 0.6108653f;
        r.x = at.x;
        r.y = at.y;
        r.z = at.z;
        r.vy = 0.0f;
        return;
    }
    // While quitting, a stopping dash halves the speed each frame, for example 0.8, 0.4, 0.2, and
    // standing ends it.
    if (SubPhase() == kSubQuit) {
        const uint16_t action = c->GetActionNo();
        if (action == kActionDashStop || action == kActionDashStopEnd) {
            r.vx *= 0.5f;
            r.vz *= 0.5f;
        } else if (action == kActionStand) {
            r.vx = r.vz = 0.0f;
        }
    }
    // In the air the height comes from the character's own fall, held at -0.05 or above; on the
    // ground the record keeps its own height.
    if (c->IsStatus(kStatusAirborne))
        r.y = at.y > -0.05f ? at.y : -0.05f;
    r.x += r.vx;
    r.y += r.vy;
    r.z += r.vz;
}

// Guides a runner through kWaypoints by turning a heading a little each frame and rebuilding the
// velocity from it. Only the velocity, heading and waypoint change here; StepAfterGoal does the
// moving.
void game_GameRuleRun::SteerAfterGoal(int32_t slot)
{
    gameCharacter* c = characters != nullptr ? characters->GetCharacter(slot) : nullptr;
    if (c == nullptr)
        return;
    RunAfterGoalRecord& r = afterGoal[slot];
    bool turned = false;
    if (c->IsFlipped() && r.vx < 0.02f) {
        c->TurnTo(180.0f);
        turned = true;
    } else if (!c->IsFlipped() && r.vx > 0.02f) {
        c->TurnBack();
    }
    float speed = 0.08f;
    if (r.waypoint < kWaypointCount) {
        float dx = kWaypoints[r.waypoint][0] - r.x;
        float dz = kWaypoints[r.waypoint][1] - r.z;
        float d = std::sqrt(dx * dx + dz * dz);
        // The waypoint counts as reached within 3 units for the first three and 6 for the last
        // two. The turn below still aims at the old one this frame, since dx and dz are already
        // taken.
        if (d < (r.waypoint <= 2 ? 3.0f : 6.0f))
            ++r.waypoint;
        float vx = r.vx, vz = r.vz;
        const float v = std::sqrt(vx * vx + vz * vz);
        // A runner standing still has no direction to turn from: it keeps its heading.
        if (v > 0.0f && d > 0.0f) {
            vx /= v;
            vz /= v;
            dx /= d;
            dz /= d;
            // The sign of the cross product tells the side the target lies on: moving along +x
            // with the target along +z gives -1, so the heading grows and the path bends towards
            // +z.
            const float cross = dx * vz - dz * vx;
            const float s = cross > 0.0f ? 1.0f : -1.0f;
            const float m = std::fabs(cross) > 0.01f ? std::fabs(cross) : 0.01f;
            // The turn is at most 1.5 degrees a frame and shrinks as the runner lines up: a cross
            // product of 0.5 turns it 0.75 degrees. A target behind the runner gets the full turn,
            // always in the same direction.
            const float factor = dx * vx + dz * vz < 0.0f ? 1.0f : s * m;
            r.heading -= factor * 1.5f * 2.0f * std::numbers::pi_v<float> / 360.0f;
        }
        // The frame in which the character is turned round adds an extra 25 degrees to the
        // heading.
        if (turned)
            r.heading += 0.43633232f;
        speed = r.waypoint >= 2 ? 0.11f : 0.08f;
    }
    // Beyond the last waypoint the run-out is over, so the runner is disabled and its HUD hidden.
    if (r.waypoint >= kWaypointCount) {
        r.vx = r.vy = r.vz = 0.0f;
        c->SetEnabled(0);
        c->SetHudVisible(0);
        speed = 0.08f;
    }
    const float oldVx = r.vx;
    r.vx = std::cos(r.heading) * speed;
    r.vz = std::sin(r.heading) * speed;
    // Once a runner is heading back along -x, a heading that swings below 90 degrees must not send
    // it forward again: at speed 0.11 and 85 degrees, about 0.0096 becomes -0.0096.
    if (r.vx > 0.0f && oldVx < 0.0f)
        r.vx = -r.vx;
}
