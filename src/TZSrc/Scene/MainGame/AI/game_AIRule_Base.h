#pragma once
// The base of the computer players' rules (one per game type), the per-level parameters of
// "Param.json" every rule shares, and the decisions the rules share: directions from
// vectors, merging input words, the command-to-button table.
//
// The input word of one player for one frame: bits 0-3 the direction in numpad notation
// (1 down-left .. 9 up-right, 5 neutral, 0 none; up is +z, right is +x of the field), bits
// 4-9 the buttons 0x10..0x200 of the battle key controller. The key manager takes it where
// a pad's word goes.
//
// AI data files are JSON whose numbers are strings of decimal digits; a file may carry
// notes after the marker "ZZZ" or after the first blank line (CR LF CR LF), which are cut
// before parsing (TrimAIJsonText).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class gameCharacter;
class MainGameKeyManager;
class QX_CPackage;

// An area in cells; 127 stands for a bound the entry does not give.
struct AIAreaParam {
    int32_t XMIN = 0;
    int32_t XMAX = 0;
    int32_t ZMIN = 0;
    int32_t ZMAX = 0;
    int32_t reserved = 0;
};

enum AIAreaIndex : int32_t { kAIAreaReaction = 0, kAIAreaAttack = 1, kAIAreaMove = 2, kAIAreaCount = 3 };

struct AILevelParam {
    uint8_t StaminaActionCheckPer = 0;
    uint8_t ChoiceThreshold = 0;
    uint16_t ReturnSelectFrame = 0;
    uint8_t ReactionFrame = 0;
    uint8_t ReactionPer = 100;
    std::array<AIAreaParam, kAIAreaCount> areas{};
};

struct AIParamTable {
    static constexpr int32_t kLevels = 4;
    int32_t firstUpdate = 1;
    uint8_t cpuCount = 0;
    std::array<AILevelParam, kLevels> levels{};
};

// "Not given" of the integer readers.
constexpr int32_t kAIIntNotGiven = 0x7FFFFFFF;
// A bound an area entry does not give.
constexpr int32_t kAIAreaOpen = 127;

class game_AIRule_Base {
public:
    game_AIRule_Base();
    virtual ~game_AIRule_Base();
    game_AIRule_Base(const game_AIRule_Base&) = delete;
    game_AIRule_Base& operator=(const game_AIRule_Base&) = delete;

    // firstUpdate := 1; returns 1.
    virtual int Reset();
    // Each rule reads its own files here (from the AI package slot).
    virtual void LoadRuleData() {}
    // The input word for a computer-controlled character.
    virtual uint16_t Think(gameCharacter* character);
    // Told of each human-controlled character (only when computer players were counted).
    virtual void Observe(gameCharacter* character);
    // At most 31 characters into buffer, the rest of its 32 bytes zero.
    virtual char* GetDebugName(char buffer[32]);

    // The per-frame pass over players 0..3: a computer player's word goes into the key
    // manager (and its direction hold counter is kept), a human is observed.
    void UpdatePlayers();
    // The record of CPU level `level`, clamped to 0..3.
    AILevelParam* GetLevelParam(int32_t level);
    // "Param.json" of the AI package slot into the level table (the manager's LoadData
    // without the rule's own files). Throws on a malformed file (AIDataError).
    void LoadParam();
    AIParamTable& GetParamTable() { return *table; }

protected:
    std::unique_ptr<AIParamTable> table;
};

// The rules' shared debug name: empty.
char* AIRuleEmptyDebugName(char buffer[32]);

// A malformed AI file: what the JSON library or the integer conversion said, with the file.
struct AIDataError {
    std::string file;
    std::string what;
};

// ---- Shared decisions --------------------------------------------------------------------

// Cuts the text before "ZZZ" (searched from the second character), then, when more than
// four characters are left, before the first CR LF CR LF (searched from the second).
void TrimAIJsonText(std::string& text);
// kAIIntNotGiven for an empty text or one holding anything but digits and '-'; otherwise
// the decimal value. Throws std::invalid_argument ("invalid stoi argument") when no digit
// converts, std::out_of_range ("stoi argument out of range") outside 32 bits.
int32_t StringToIntChecked(const std::string& text);
// The buttons of AI command `code`; 0 outside 2..37.
uint16_t AICommandToButtons(int32_t code);
// The AI command names in code order (38 of them); the race's run is 0..12.
const char* AICommandName(int32_t code);
constexpr int32_t kAICommandCount = 38;

// The numpad direction of (x, z) (y ignored): 5 inside the dead zone `threshold`, a
// diagonal when both normalised components pass it, else the larger axis.
int32_t DirectionFromVector(float x, float y, float z, float threshold);
// DirectionFromVector (x, 0, z, 0.2), turned one step along the ring 1 2 3 6 9 8 7 4 when the
// first other character within 2.0 of `self` lies in that direction's sector.
int32_t DirectionAvoidingPlayers(float x, float y, float z, const gameCharacter* self);
// 0, 4 or 6 from the vector's x: |x| < 0.01 gives 0; left only with leftOnly, right only
// without.
int32_t AxisToDirection(const float vector[3], bool leftOnly);
// While the hold counter (AI byte 4) runs, the word's direction becomes the last one (AI
// byte 3).
void HoldDirection(const gameCharacter* character, uint16_t* word);
// Combines `newWord` into `word`: the buttons of both, the directions merged (strict: only
// into a straight direction, one column or row at a time).
void MergeInputWord(uint16_t* word, uint16_t newWord, bool strict);
inline bool IsDownDirection(int32_t d) { return d >= 1 && d <= 3; }
inline bool IsRightDirection(int32_t d) { return d != 0 && d % 3 == 0; }
inline float ClampFloat(float v, float lo, float hi) { return lo > v ? lo : (v > hi ? hi : v); }
inline float MaxFloat(float a, float b) { return a > b ? a : b; }
inline float MinFloat(float a, float b) { return b > a ? a : b; }

// AI bytes the manager keeps for every rule.
constexpr int32_t kAIByteLastDirection = 3;
constexpr int32_t kAIByteHoldCounter = 4;
constexpr int32_t kAIHoldFrames = 8;
