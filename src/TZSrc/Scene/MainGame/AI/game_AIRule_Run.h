#pragma once
// The race's computer runners. The race runs toward +x on lanes 1.25 wide laid along the
// stage's chain of lane guides; each runner keeps a target lane chosen from the points of
// "Run_Move.json", reacts to obstacles, items and floors ahead with the actions of
// "Run_Reaction.json", fires the attacks of "Run_Attack.json" and times the start dash.
//
// Lane geometry: for n lanes, lane k (0 .. n - 1) lies (k - n/2 + h) x 1.25 from the guide
// line along its side axis (integer n/2; h 0 for odd n, 0.5 for even n). Without a guide the
// course is the line (0, 0, 0) -> (290, 0, 0) with four lanes. Areas of the rule files are
// in cells of 0.6 along x and one lane along z.
#include <array>
#include <cstdint>
#include <vector>

#include "TZSrc/Scene/MainGame/AI/game_AIRule_Base.h"

class game_StageObjectLaneGuide;

// ---- The lane model ------------------------------------------------------------------------

constexpr float kRunLaneWidth = 1.25f;
constexpr int32_t kRunDefaultLanes = 4;
constexpr int32_t kRunNoCommand = 38;
constexpr int32_t kRunNoSituation = 9;

// The lateral offset of lane k among n lanes.
float RunLaneOffset(int32_t lane, int32_t lanes);
// The handle of the successor named by link min (index, count - 1) (the first for a
// negative index); 0 without a guide or without links.
int32_t RunGuideLinkHandle(const game_StageObjectLaneGuide* guide, int32_t link);
// The guide of that handle in the stage's lane-guide list; null when none.
game_StageObjectLaneGuide* FindRunGuideByHandle(int32_t handle);
// The first live guide (in list order) whose segment to its first successor holds the
// point within the guide's lanes; a guide without links ends its chain and holds nothing.
game_StageObjectLaneGuide* FindLaneGuide(const float position[3]);

struct RunLaneTracker {
    float origin[3] = {};
    float forward[3] = {};
    float side[3] = {};

    // Lays the frame on the guide's segment toward link `link` (the default line without a
    // guide, or for a guide without links); true when the runner has passed the segment's
    // end (only with a guide).
    bool Update(const game_StageObjectLaneGuide* guide, int32_t link, const float position[3]);
    // Whether P lies in the lane cell around offset L, 0..R ahead of the origin and within
    // -1 < dx < 10 in world x.
    bool InLaneAhead(const float point[3], float lateral, float reach) const;
};

struct RunSegmentCache {
    static constexpr int32_t kEntries = 128;
    static constexpr int32_t kUsed = 64;
    struct Entry {
        int32_t valid = 0;
        float to[3] = {};
        float from[3] = {};
        int32_t result = 0;
    };
    std::array<Entry, kEntries> entries{};
    int32_t writeIndex = 0;

    // The hit flags of the stage-collision segment test from -> to; a test whose two points
    // lie within 0.5 of a cached test's is answered from the cache (hit then untouched).
    int32_t Test(const float from[3], const float to[3], float hit[3]);
    void Clear();
    // Only the valid words (the match's ready positions).
    void Invalidate();
};

// The stage-collision segment test the cache runs; tests may replace it (null: the match's
// collision manager). Returns the hit flags, with the hit point when there was a hit.
using RunSegmentTest = int32_t (*)(const float from[3], const float to[3], float hit[3]);
void SetRunSegmentTest(RunSegmentTest test);

// ---- The rule files ------------------------------------------------------------------------

enum RunReactionSituation : int32_t {
    kRunBlockSmall = 0,
    kRunBlockBig = 1,
    kRunBlockStep = 2,
    kRunDirt = 3,
    kRunBoost = 4,
    kRunItemBox = 5,
    kRunObstractItem = 6,
    kRunStartDashSuccess = 7,
    kRunStartDashFailure = 8,
};

struct RunReactionRule {
    uint8_t situation = 0;
    uint8_t action = 0;
    std::array<uint8_t, 4> weights{};
    int32_t continueFrame = 1;
};

struct RunCheckArea {
    int32_t XMIN = kAIAreaOpen;
    int32_t XMAX = kAIAreaOpen;
    int32_t ZMIN = kAIAreaOpen;
    int32_t ZMAX = kAIAreaOpen;
    int32_t checkBit = 0;
};

struct RunMoveRule {
    std::vector<RunCheckArea> areas;
    uint64_t checks = 0;
    uint8_t combine = 0;
    std::array<int16_t, 4> points{};
};

struct RunAttackRule {
    std::vector<RunCheckArea> areas;
    int8_t groupId = -1;
    int32_t interval = 1;
    uint64_t checks = 0;
    uint8_t combine = 0;
    uint8_t action = 0;
    int32_t moveFrame = 1;
    int32_t continueFlag = 1;
    int32_t continueFrame = 1;
    int32_t interruptable = 0;
    std::array<uint8_t, 4> weights{};
};

struct RunAIParams {
    std::vector<RunReactionRule> reactions;
    std::vector<RunMoveRule> moves;
    std::vector<RunAttackRule> attacks;
    std::array<std::vector<int16_t>, 4> cooldowns;
};

struct RunCheckState {
    int32_t result = 0;
    int32_t first = 1;
    std::array<int32_t, 4> targetFlags{};
    int32_t targetsFixed = 0;
    int32_t gimmickSearched = 0;
};

// The check names of the two files, index = check bit.
constexpr int32_t kRunAttackChecks = 19;
constexpr int32_t kRunMoveChecks = 18;
const char* RunAttackCheckName(int32_t index);
const char* RunMoveCheckName(int32_t index);
const char* RunReactionSituationName(int32_t index);

// Whether rel (relative to the runner) lies in the area (cells of 0.6 along x, lanes along z).
bool AreaContains(const RunCheckArea& area, const float rel[3]);

struct RunReaction {
    int32_t situation = kRunNoSituation;
    int32_t command = kRunNoCommand;
    int32_t continueFrame = 0;
};

// The lane choice over the points of `counted` lanes (lanes past `counted` count 0): the
// target lane changes when the choice's points differ from those of the last choice by at
// least `threshold`; the last choice's points follow the choice in any case.
void RunChooseLane(const int32_t points[4], int32_t counted, int32_t threshold, int32_t* lane, int32_t* lanePoints);

// ---- The rule ----------------------------------------------------------------------------

class game_AIRule_Run : public game_AIRule_Base {
public:
    game_AIRule_Run();
    ~game_AIRule_Run() override;

    int Reset() override;
    // The three rule files of the AI package; throws AIDataError on a malformed one.
    void LoadRuleData() override;
    uint16_t Think(gameCharacter* character) override;
    char* GetDebugName(char buffer[32]) override { return AIRuleEmptyDebugName(buffer); }

    void ClearRunTable() { segmentCache.Invalidate(); }
    void ResizeCooldowns();

    // The rule's steps, public for tests.
    uint16_t Plan(gameCharacter* character);
    uint16_t StartDash(gameCharacter* character);
    RunReaction CheckReactions(gameCharacter* character);
    RunReaction ChooseReaction(int32_t situation, const gameCharacter* character);
    void SelectAttack(gameCharacter* character);
    uint16_t Steer(gameCharacter* character);
    // The x of the nearest shown "perfect_line001" back object at most 0.625 across from the
    // runner and ahead of it (by less than 99); false when there is none.
    static bool FindPerfectLine(const gameCharacter* character, float* x);
    // The chosen target's player, 0xFFFF when the rule holds without one, -2 when not.
    int32_t CheckAttack(const RunAttackRule& rule, const gameCharacter* runner);
    // The rule's points for the runner's level when it holds for lane k, else -2.
    int32_t EvaluateMove(const RunMoveRule& rule, const gameCharacter* runner, int32_t lane);
    // The lane across the course from `lane` among `lanes` lanes.
    static int32_t LaneAcross(int32_t lane, int32_t lanes);

    RunAIParams& GetParams() { return params; }
    RunSegmentCache& GetSegmentCache() { return segmentCache; }
    RunLaneTracker& GetTracker(int32_t player) { return trackers[static_cast<size_t>(player & 3)]; }
    RunCheckState& GetCheckState(int32_t player) { return checkStates[static_cast<size_t>(player & 3)]; }

private:
    bool ReactToStageObjects(gameCharacter* character, float lateral, float reach, RunReaction* out);
    bool ReactToItems(gameCharacter* character, RunReaction* out);
    void ReactToTerrain(gameCharacter* character, const float lanePoint[3], float reach, RunReaction* out);
    bool GimmickInLane(const RunMoveRule& rule, const gameCharacter* runner, int32_t bit, float lateral, float reach);
    void LanePoint(const gameCharacter* runner, float lateral, float out[3]) const;
    void Combine(RunCheckState& state, uint8_t combine, bool v) const;

    RunSegmentCache segmentCache;
    RunAIParams params;
    std::array<RunCheckState, 4> checkStates{};
    std::array<RunLaneTracker, 4> trackers{};
};
