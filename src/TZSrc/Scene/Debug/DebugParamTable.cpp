/*
 * Holds the table of debug parameters and fills it during static initialisation. The constructor
 * of g_filler runs InitDebugParamTable, which blanks the records and then writes page titles,
 * items and glyph records over them from constant data. After that, values are read and changed
 * through GetDebugParam and SetDebugParam, which check the index, while GetDebugParamTable gives a
 * read-only view of the whole table. MyRoomGridBaseY is computed from the table once, after the
 * fill.
 */
#include "TZSrc/Scene/Debug/DebugParamTable.h"

#include <cstdio>

namespace {

// Constant-initialised, so zero before any initialiser of this program runs.
DebugParamTable g_table;

using Texts = const char* const[DebugParamRecord::kTextCount];

struct PageTitle {
    int32_t index;
    const char* name;
};

// These indices go into the table without a Valid check, so each must stay within 0 to 1024. None
// may be shared with kItems or the glyph range, whose later passes would overwrite the title.
constexpr PageTitle kPages[] = {
    {0, "Page0"},
    {29, "Page1"},
    {75, "Page1_1"},
    {86, "Page2"},
    {113, "Page3"},
    {158, "Page4"},
    {171, "Page5(Kivtan)"},
    {211, "Page6(PromotionUI)"},
    {236, "Page7"},
    {269, "Page8"},
    {301, "Page9"},
    {335, "Page10"},
    {363, "Page11"},
    {390, "Page12"},
    {421, "Page13"},
    {445, "Page14"},
    {475, "Page15"},
    {510, "Page16"},
    {541, "Page17"},
    {558, "Page18"},
    {564, "Page19"},
    {595, "Page20"},
    {611, "Page21"},
    {619, "Page22"},
    {632, "Page23"},
    {660, "Page24"},
    {679, "Page25  - Save Data Controll"},
    {726, "Page31  - GameInfo"},
    {734, "Page32"},
    {751, "Page33"},
    {754, "Page34"},
    {786, "Page35 - MyRoom (ClubRoom)"},
    {816, "Page36"},
    {825, "Page37 [TAG BattleMenu]"},
    {856, "Page38 [TAG_CharSele]"},
    {875, "Page39 [3DLobby]"},
    {878, "Page40 [TAG_VSInfo]"},
    {896, "Page41 [VANTO_LIVE]"},
    {904, "Page42"},
    {911, "Page43"},
    {918, "Page44"},
    {929, "Page46"},
    {1023, "Page47"},
};

constexpr int32_t kPageAttribute = 8;

// `texts` has ten entries whatever a row lists, and the rest are null: {"OFF", "ON"} leaves
// texts[2] to texts[9] null.
struct Item {
    int32_t index;
    const char* name;
    int32_t defaultValue, min, max, attribute;
    Texts texts;
};

// The records the game reads or writes, and the four whose attribute is not 0. The other
// item records hold no data of their own (name null, everything 0): no code reads them.
const Item kItems[] = {
    {kDbgMeter, "Meter", 0, 0, 2, 0, {"OFF", "ON", "Ex"}},
    {kDbgDoNotPause, "Do Not Pause", 0, 0, 1, 0, {"OFF", "ON"}},
    {kDbgGameType, "GameType", 1, 0, 7, 0,
     {"Default", "Run", "Kivtan", "CourseCheck", "RunCheck", "Basket", "RedOrore", "Didaz"}},
    {kDbgSkillPoint, "SkillPoint", 0, 0, 2, 0, {"default", "50", "100"}},
    {kDbgHatyametyaGPRound, "HatyametyaGPRound", 0, 0, 4, 0, {}},
    {kDbgLaneEffectShowFrame, "LaneEffectShowFrame", 30, 5, 120, 0, {"Auto"}},
    {kDbgShowLaneEffectType, "ShowLaneEffectType", 3, 0, 3, 0,
     {"ALL_OFF", "TRANSPARENT_ON", "ONLY_ACTIVE_ON", "ALL_ON"}},
    {kDbgBasketGoalTest, "BasketGoalTest", 0, 0, 5, 0,
     {"Auto", "OneGoal_Stop", "TwoGoal_Stop", "TwoGoal_Move", "ThreeGoal_Stop", "ThreeGoal_Move"}},
    {kDbgForceSlipStream, "ForceSlipStream", 0, 0, 1, 0, {"OFF", "ON"}},
    {kDbgCutinDisp, "CutinDisp", 0, 0, 1, 0, {"ON", "OFF"}},
    {kDbgCostume1P, "Costume1P", 0, 0, 4, 0, {"Auto"}},
    {kDbgCostume2P, "Costume2P", 0, 0, 4, 0, {"Auto"}},
    {kDbgParticleLimit, "ParticleLimit", 0, 0, 2, 0, {"Default", "Custom", "OFF"}},
    {kDbgParticleLimitLow, "ParticleLimitLow", 30, 0, 256, 0, {}},
    {kDbgParticleLimitMdl, "ParticleLimitMdl", 30, 0, 256, 0, {}},
    {395, "PosTestX1", 0, -2000, 2000, 0, {}},
    {396, "PosTestY1", 0, -2000, 2000, 0, {}},
    {397, "PosTestX2", 0, -2000, 2000, 0, {}},
    {398, "PosTestY2", 0, -2000, 2000, 0, {}},
    {399, "PosTestX3", 0, -2000, 2000, 0, {}},
    {400, "PosTestY3", 0, -2000, 2000, 0, {}},
    {401, "PosTestX4", 0, -2000, 2000, 0, {}},
    {402, "PosTestY4", 0, -2000, 2000, 0, {}},
    {403, "PosTestX5", 0, -2000, 2000, 0, {}},
    {404, "PosTestY5", 0, -2000, 2000, 0, {}},
    {405, "PosTestX6", 0, -2000, 2000, 0, {}},
    {406, "PosTestY6", 0, -2000, 2000, 0, {}},
    {kDbgVSPlayerNum, "VSPlayerNum", 0, 0, 2, 0, {"Def", "1PLAYER", "2PLAYER"}},
    {kDbgMurasakiTest, "MurasakiTest", 0, 0, 1, 0, {"OFF", "ON"}},
    {kDbgResultUIDecoScale, "DebugResultUIDeco_Scale", 0, -300, 300, 0, {}},
    {kDbgSetAVD, "DebugSetAVD", 0, 0, 1, 0, {"OFF", "ON"}},
    {kDbgChousei1, "Chousei1", 0, -4000, 4000, 0, {}},
    {kDbgChousei16, "Chousei16", 0, -2000, 2000, 0, {}},
    {kDbgChousei17, "Chousei17", 0, -2000, 2000, 0, {}},
    {kDbgReplay, "DBM_Replay", 0, 0, 3, 0, {"OFF", "Record", "Play", "Network"}},
    {kDbgNetworkLog, "DBM_NetworkLog", 0, 0, 1, 0, {"OFF", "ON"}},
    {790, "DBM_ClubRoomZoomScale", 0, 0, 0, 1, {}},
    {791, "DBM_ClubRoomItemInitialNum", 0, 0, 0, 1, {}},
    {792, "DBM_ClubRoomGirlJumpGridX", 0, 0, 0, 16, {}},
    {793, "DBM_ClubRoomGirlJumpGridY", 0, 0, 0, 16, {}},
    {kDbgMyRoomCharaWallOffsetY, "DBM_MyRoomCharaWallOffsetY", 0, -1000, 1000, 0, {}},
    {kDbgMyRoomBaseModelOffsetY, "DBM_MyRoomBaseModelOffsetY", 0, -1000, 1000, 0, {}},
    {kDbgMyRoomGridOffsetY, "DBM_MyRoomGridOffsetY", 0, -1000, 1000, 0, {}},
    {kDbg3DLobbyType, "3DLobbyType", 0, 0, 2, 0, {"Auto", "ENTRANCE", "LOBBY"}},
    {kDbgFontRsv3, "DBM_Font_rsv3", 0, -2000, 2000, 0, {}},
    {kDbgForceTZ15Menu, "DBM_ForceTZ15Menu", 0, 0, 1, 0, {"OFF", "ON"}},
};

// "DBM_Font_A" ... "DBM_Font_Z", "a" ... "z", "0" ... "9", "kigo0" ... "kigo30".
char g_fontNames[kDbgFontLastGlyph - kDbgFontFirstGlyph + 1][24];

// `n` counts from record 930: 0 is 'A', 26 is 'a' (record 956), 52 is '0' (record 982), 62 is
// kigo0 (record 992) and 92 is kigo30 (record 1022).
const char* FontGlyphName(int32_t n)
{
    // Each glyph needs its own row because the record keeps only the pointer; with one shared
    // buffer all 93 records would show the last name. The longest name, "DBM_Font_kigo30", takes
    // 16 of the 24 bytes with its terminator.
    char* name = g_fontNames[n];
    if (n < 26)
        std::snprintf(name, sizeof g_fontNames[0], "DBM_Font_%c", 'A' + n);
    else if (n < 52)
        std::snprintf(name, sizeof g_fontNames[0], "DBM_Font_%c", 'a' + (n - 26));
    else if (n < 62)
        std::snprintf(name, sizeof g_fontNames[0], "DBM_Font_%c", '0' + (n - 52));
    else
        std::snprintf(name, sizeof g_fontNames[0], "DBM_Font_kigo%d", n - 62);
    return name;
}

bool Valid(int32_t index) { return index >= 0 && index < DebugParamTable::kCount; }

struct Filler {
    Filler() { InitDebugParamTable(); }
};
// The tables this reads are constant data, so the fill works whenever static initialisation
// reaches this object. A value that another source file's initialiser stored earlier is
// overwritten by it.
Filler g_filler;

} // namespace

// The name and texts are kept as pointers, not copied, so they must outlive the table; the callers
// here pass string literals and rows of g_fontNames. Because `value` is set along with the
// default, a second fill drops whatever SetDebugParam stored.
void DebugParamRecord::Init(const char* n, int32_t d, int32_t lo, int32_t hi, int32_t attr,
                            const char* const (&t)[kTextCount])
{
    name = n;
    value = d;
    defaultValue = d;
    min = lo;
    max = hi;
    attribute = attr;
    for (int i = 0; i < kTextCount; ++i)
        texts[i] = t[i];
}

void InitDebugParamTable()
{
    static const Texts kNone = {};
    // This pass has to come first, since it wipes names and ranges. The three after it write
    // separate records, so their order among themselves does not matter.
    for (DebugParamRecord& r : g_table.records)
        r.Init(nullptr, 0, 0, 0, 0, kNone);
    for (const PageTitle& page : kPages)
        g_table.records[page.index].Init(page.name, 0, 0, 0, kPageAttribute, kNone);
    for (const Item& item : kItems)
        g_table.records[item.index].Init(item.name, item.defaultValue, item.min, item.max, item.attribute,
                                         item.texts);
    // Records 930 to 1022 lie between the page titles at 929 and 1023.
    for (int32_t i = kDbgFontFirstGlyph; i <= kDbgFontLastGlyph; ++i)
        g_table.records[i].Init(FontGlyphName(i - kDbgFontFirstGlyph), 0, -2000, 2000, 0, kNone);
}

const DebugParamTable& GetDebugParamTable() { return g_table; }

// An answer of 0 can be a stored value, a blank record or an index out of range; the caller cannot
// tell which.
int32_t GetDebugParam(int32_t index) { return Valid(index) ? g_table.records[index].value : 0; }

int32_t SetDebugParam(int32_t index, int32_t value)
{
    if (!Valid(index))
        return 0;
    // Only `value` changes: storing 5 in record 811 leaves its defaultValue at 0.
    g_table.records[index].value = value;
    return value;
}

// Defined below g_filler, so it gives 0 + 270 = 270 from the filled table. A later SetDebugParam
// on record 811 does not move it. The extern declaration in the header gives this const external
// linkage, which it would otherwise lack.
const int32_t MyRoomGridBaseY = GetDebugParam(kDbgMyRoomGridOffsetY) + 270;
