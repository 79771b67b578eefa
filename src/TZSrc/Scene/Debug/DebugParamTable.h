#pragma once
// The debug-parameter table: 1,025 integer records addressed by index (0 to 1024), read
// across the game with constant indices. Every run starts from the defaults; nothing saves
// them. The storage is zero-initialised, so a read made during static initialisation before
// the table is filled answers 0.
#include <cstdint>

struct DebugParamRecord {
    static constexpr int kTextCount = 10;

    const char* name;    // display name of the item or page; null for a blank record
    int32_t value;
    int32_t defaultValue;
    int32_t min;
    int32_t max;
    int32_t attribute;   // 8 on page titles
    const char* texts[kTextCount];

    void Init(const char* name, int32_t defaultValue, int32_t min, int32_t max, int32_t attribute,
              const char* const (&texts)[kTextCount]);
};

struct DebugParamTable {
    static constexpr int32_t kCount = 1025;
    DebugParamRecord records[kCount];
};

// Indices read or written by the game.
enum DebugParam : int32_t {
    kDbgMeter = 5,
    kDbgDoNotPause = 21,
    kDbgGameType = 24,
    kDbgSkillPoint = 50,
    kDbgHatyametyaGPRound = 74,
    kDbgLaneEffectShowFrame = 115,
    kDbgShowLaneEffectType = 116,
    kDbgBasketGoalTest = 117,
    kDbgForceSlipStream = 157,
    kDbgCutinDisp = 219,
    kDbgCostume1P = 258,
    kDbgCostume2P = 259,
    kDbgParticleLimit = 347,
    kDbgParticleLimitLow = 348,
    kDbgParticleLimitMdl = 349,
    kDbgPosTestX1 = 395,
    kDbgVSPlayerNum = 419,
    kDbgMurasakiTest = 443,
    kDbgResultUIDecoScale = 466,
    kDbgSetAVD = 502,
    kDbgChousei1 = 512,
    kDbgChousei16 = 527,
    kDbgChousei17 = 528,
    kDbgReplay = 559,
    kDbgNetworkLog = 574,
    kDbgMyRoomCharaWallOffsetY = 809,
    kDbgMyRoomBaseModelOffsetY = 810,
    kDbgMyRoomGridOffsetY = 811,
    kDbg3DLobbyType = 876,
    kDbgFontRsv3 = 926,
    kDbgFontFirstGlyph = 930,   // "DBM_Font_A"; 93 records to 1022
    kDbgFontLastGlyph = 1022,
    kDbgForceTZ15Menu = 1024,
};

// The record's value; 0 for an index outside 0..1024.
int32_t GetDebugParam(int32_t index);
// Stores the value unchanged (not clamped to the record's range) and returns it; an index
// outside 0..1024 stores nothing and answers 0.
int32_t SetDebugParam(int32_t index, int32_t value);
// Fills every record from the constant data (run once by static initialisation; tests run
// it again to restore the defaults).
void InitDebugParamTable();
const DebugParamTable& GetDebugParamTable();

// The club room's vertical floor-grid offset: record 811 plus 270, fixed at static
// initialisation (record 811 holds 0 then, whether or not the table was filled yet).
extern const int32_t MyRoomGridBaseY;
