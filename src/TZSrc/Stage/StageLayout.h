#pragma once
// The stage layout file ("bg/stage/<stage name>.json") as the stage builder reads it: the
// placements of back objects (singly or by group) and of stage objects, lane guides and
// lane-effect strips, filtered by the lap or round, the game type, the players' characters
// and the match options. The readers take the parsed document (detail/StageJson.h); this
// header holds what they produce and the rules that filter.
//
// The JSON library's errors (a missing required key, a type mismatch) and a "CheckLap" text
// that is no number ("invalid stoi argument", "stoi argument out of range") are thrown and
// end the stage load at the background manager's one boundary.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct BackObjectDefinition;

// A layout value the JSON library accepts but the stage cannot use (a "CheckLap" text that
// is no decimal number).
class StageDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the placement filters read of the match, taken once per build.
struct StageBuildContext {
    int32_t gameType = 1;       // GameType (1 Run .. 5 Kivtan)
    int32_t laps = 1;           // Run's lap count, 1 elsewhere
    int32_t lap = 0;            // the rule's lap or round counter
    int32_t menuState = 0;      // 1: the match is being left from the pause menu
    bool resultPending = false; // the sequence's pending sub-phase is the result hand-over
    bool laneEffectsOn = true;  // Run: the saved lane-effect setting is not 0
    bool itemsOn = true;        // Run: rule value 6
    bool coinsOn = true;        // Run: rule value 7
    // Per player slot: the character id, and in Didaz the team member's; -1 for a slot that
    // does not take part.
    int32_t characters[4] = {-1, -1, -1, -1};
    int32_t teamMembers[4] = {-1, -1, -1, -1};

    // From the game state, the save record and the hub's sequence.
    static StageBuildContext FromMatch();
    // Run only: the lap index has reached the last lap.
    bool IsLastLap() const;
    // Whether a "CheckLap" value names the current lap (-1: the last lap; with one lap 0
    // names it too).
    bool MatchesLap(int32_t value) const;
    bool MatchesAnyLap(const std::vector<int32_t>& values) const;
};

// One back object of a group or of "BackObject".
struct BackObjectEntry {
    std::string objectName;
    float position[3] = {};
    float rotation[3] = {};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    uint32_t flags = 0;   // "SetFlag": only "OnFloat" (bit 13) has a name
};

struct BackObjectGroup {
    std::string name;   // the whole key, "BackObjectGroup01"
    std::vector<BackObjectEntry> entries;
};

// A back object to create.
struct BackObjectPlacement {
    int32_t is3D = 0;
    const BackObjectDefinition* definition = nullptr;
    float position[3] = {};
    float rotation[3] = {};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    uint32_t flags = 0;
};

// A stage object to create.
struct StagePlacement {
    uint8_t kind = 0;
    float position[3] = {};
    float rotation[3] = {};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float boxSize[3] = {-1.0f, -1.0f, -1.0f};
    float radius = -1.0f;
    float goalVector[3] = {0.0f, 0.0f, 1.0f};
    std::string meshName;
    int32_t lane = 4;
    std::vector<int32_t> nextLanes;
    // Basket, entries with "Dynamics" (read only there): the object-group row (-1: none),
    // the second position and box, and the goal, dunk-area and texture-animation keys.
    bool dynamics = false;
    int32_t dynamicsRow = -1;
    float subPosition[3] = {};
    bool hasSubBox = false;
    float subBox[3] = {};
    int32_t goalType = -1;
    int32_t dunkAreaType = -1;
    std::string animName;
};

// Everything one build places, in the order it is created.
struct StageLayoutPlacements {
    std::vector<BackObjectPlacement> backObjects;
    std::vector<StagePlacement> stageObjects;
};

// "CheckLap" values in order: "HALF" appends laps / 2, "LAST" -1, "NOTFIRST" replaces the
// list by 1 .. laps - 1 and "NOTLAST" by 0 .. laps - 2 (with one lap either gives 1),
// "ALL" empties the list and ends the reading, any other text is a decimal number (as
// std::stoi reads it). The definitions' form (`definitionForm`) also ends the reading after
// "NOTFIRST" and "NOTLAST".
std::vector<int32_t> ParseCheckLap(const std::vector<std::string>& values, int32_t laps, bool definitionForm);
// std::stoi's reading of a decimal number, with the messages the data errors carry.
int32_t ParseLapNumber(const std::string& text);

// The placement rule of a back-object definition: laps, game types, characters (excluded,
// required), "EraseOnRetire" while the pause menu leaves the match, "EraseOnResult" in the
// reload that prepares the result.
bool IsBackObjectDefinitionActive(const BackObjectDefinition& definition, const StageBuildContext& context);

// The first definition of that objectName, 2D list first; is3D says which list.
const BackObjectDefinition* FindBackObjectDefinition(const std::vector<BackObjectDefinition>& definitions2D,
                                                     const std::vector<BackObjectDefinition>& definitions3D,
                                                     const std::string& name, int32_t* is3D);

// Reads a whole layout document of `size` bytes (never as a C string) and gives what the
// build places. Throws the JSON library's errors and StageDataError.
StageLayoutPlacements ReadStageLayout(const char* text, size_t size, const StageBuildContext& context,
                                      const std::vector<BackObjectDefinition>& definitions2D,
                                      const std::vector<BackObjectDefinition>& definitions3D);
