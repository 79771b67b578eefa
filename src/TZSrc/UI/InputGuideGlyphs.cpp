/*
 * Finds the keyboard glyph to blend over a pad glyph, and how strongly to blend it this frame. An
 * icon number goes through GetPadGlyphSlot to a button slot, through BoundKey to a key code from
 * the save record, and through GetKeyboardKeyIcon to the icon of that key. The lookup tables are
 * built once from icon names, GlyphKeyContext chooses between menu and action keys, and the alpha
 * is kept per frame. InstallInputGuideGlyphs hands these functions to the older icon drawing as
 * hooks.
 */
#include "TZSrc/UI/InputGuideGlyphs.h"

#include <cstring>
#include <map>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/UI/GlyphCrossfade.h"

namespace Scene::Common::UI {

int32_t& GlyphKeyContext = ::GlyphInputStyle;

namespace {

// GetIconName returns the entry at its index, so an insertion in the middle renumbers what
// follows.
const char* const kIconNames[kIconNameCount] = {
    "OK", "OK_S", "NG", "NG_S", "Start", "Start_S", "Select", "Select_S", "Up", "Down", "Left", "Right", "North",
    "North_S", "South", "South_S", "East", "East_S", "West", "West_S", "L1", "L1_S", "R1", "R1_S", "L2", "L2_S", "R2",
    "R2_S", "L3", "R3", "LStick", "LStick_S", "RStick", "RStick_S", "RSDown", "RSLeft", "RSUp", "RSRight", "Home",
    "LeftRight", "LeftRight_S", "UpDown", "UpDown_S", "Cross", "Cross_S", "QOS0", "QOS1", "QOS2", "QOS3", "QOS4",
    "QOS0Up", "QOS1Up", "QOS2Up", "QOS3Up", "QOS4Up", "FN1", "FN2", "NetworkOn", "NetworkOff", "ChatOK", "ChatNG",
    "Camera", "UploadNG", "Speak", "Silent", "ChallengeKeySE", "ChallengeKeyDisplay", "Beginner", "Expert",
    "PlayerMatch", "RankedMatch", "Ranking", "Clock", "Text", "AutoPass", "Lock", "Fav", "Star", "StarFrame",
    "Japanese", "English", "Korean", "Chinese", "French", "Italian", "German", "Spanish", "Player1", "Player2",
    "Spectator", "Mike", "Ready", "DownLoad", "UPLOAD", "RP_SeekTop", "RP_Komaokuri", "RP_Play", "RP_FastPlay",
    "RP_SeekEnd", "RP_TempStop", "RP_Stop", "COMMU_MOTION", "COMMU_TEXT", "COMMU_STAMP", "TM", "C", "R", "PS4",
    "Random",
};

struct SlotName {
    const char* name;
    int32_t slot;
};

// In this order: a later name that shares an icon with an earlier one replaces it.
const SlotName kSlotNames[] = {
    {"Up", 0},      {"Down", 1},    {"Left", 2},    {"Right", 3},   {"West", 4},    {"West_S", 4},  {"North", 5},
    {"North_S", 5}, {"East", 6},    {"East_S", 6},  {"NG", 6},      {"NG_S", 6},    {"South", 7},   {"South_S", 7},
    {"OK", 7},      {"OK_S", 7},    {"R1", 8},      {"R1_S", 8},    {"L1", 9},      {"L1_S", 9},    {"R2", 10},
    {"R2_S", 10},   {"L2", 11},     {"L2_S", 11},   {"R3", 12},     {"R3_S", 12},   {"Start", 21},  {"Start_S", 21},
    {"RSUp", 22},   {"RSDown", 23},
};

const char* const kSmallNames[] = {"OK_S",    "NG_S",     "Start_S",     "Select_S", "North_S", "South_S", "East_S",
                                   "West_S",  "L1_S",     "R1_S",        "L2_S",     "R2_S",    "L3_S",    "R3_S",
                                   "LStick_S", "RStick_S", "LeftRight_S", "UpDown_S", "Cross_S"};

// The key codes of the glyph cells, 12 to a row; -1 marks no key.
constexpr int32_t kKeyCellColumns = 12;
constexpr int32_t kKeyCellRows = 8;
// Each entry is a key code and its position gives the icon. The codes run from 0 to 106, inside
// the 128 entries of keyIcon that the constructor indexes with them.
const int8_t kKeyCells[kKeyCellRows][kKeyCellColumns] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
    {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
    {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35},
    {86, 87, 88, 89, 90, 91, 92, 93, 94, 85, 79, 80},
    {82, 81, 84, 73, 74, 75, 76, 77, 78, 57, 66, 36},
    {67, 59, 69, 60, 70, 61, 62, 56, 105, 71, 50, 106},
    {72, 55, 54, 53, 68, 95, 97, 98, 96, 52, 51, 37},
    {38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49},
};
constexpr int32_t kFirstKeyIcon = 210;
constexpr int32_t kIconsPerSheetRow = 14;
// Eight rows of 14 icons: the small twins follow the full-size block in the same arrangement.
constexpr int32_t kSmallKeyOffset = 112;

int32_t IconOf(const char* name) { return GetIconIndexByName(MakeName32(name)); }

// Icon numbers are looked up by name once, so that later tests compare integers. In the arrays
// index 0 is the normal glyph and 1 the small one; cross adds the LStick pair at 2 and 3.
struct GlyphTables {
    std::map<int32_t, int32_t> slots;   // icon -> slot
    std::map<int32_t, bool> small;      // icons of small glyphs
    int32_t north[2], east[2], south[2];
    int32_t leftRight[2], upDown[2], cross[4];
    int32_t up, down, left, right;
    int32_t keyIcon[128];               // key code -> cell icon (without the small offset), 0 none

    GlyphTables()
    {
        for (const SlotName& entry : kSlotNames)
            slots[IconOf(entry.name)] = entry.slot;
        for (const char* name : kSmallNames)
            small[IconOf(name)] = true;
        north[0] = IconOf("North"), north[1] = IconOf("North_S");
        east[0] = IconOf("East"), east[1] = IconOf("East_S");
        south[0] = IconOf("South"), south[1] = IconOf("South_S");
        leftRight[0] = IconOf("LeftRight"), leftRight[1] = IconOf("LeftRight_S");
        upDown[0] = IconOf("UpDown"), upDown[1] = IconOf("UpDown_S");
        cross[0] = IconOf("Cross"), cross[1] = IconOf("Cross_S"), cross[2] = IconOf("LStick"),
        cross[3] = IconOf("LStick_S");
        up = IconOf("Up"), down = IconOf("Down"), left = IconOf("Left"), right = IconOf("Right");
        std::memset(keyIcon, 0, sizeof keyIcon);
        // Code 86 sits in row 3, column 0, so its icon is 210 + 0 + 14 * 3 = 252, and its small
        // twin is 252 + 112 = 364.
        for (int32_t row = 0; row < kKeyCellRows; ++row)
            for (int32_t column = 0; column < kKeyCellColumns; ++column)
                keyIcon[kKeyCells[row][column]] = kFirstKeyIcon + column + kIconsPerSheetRow * row;
    }
};

// Built on first use, exactly once (function-local statics are initialised once).
const GlyphTables& Tables()
{
    static const GlyphTables tables;
    return tables;
}

template <size_t N>
bool OneOf(int32_t icon, const int32_t (&icons)[N])
{
    for (int32_t i : icons)
        if (i == icon)
            return true;
    return false;
}

uint32_t FrameCounter()
{
    const GameState* state = GetGameState();
    return state ? state->frameCounters[0] : 0;
}

int32_t ButtonGuideSetting()
{
    const SystemData* data = GetSystemData();
    return data ? data->options211804[0] : 0;
}

// Returns -1 for a missing record or a slot outside 0 to 23, which GetKeyboardKeyIcon turns into
// icon 0.
int32_t BoundKey(bool actionKeys, int32_t slot)
{
    const SystemData* data = GetSystemData();
    if (!data || slot < 0 || slot >= kNoPadSlot)
        return -1;
    // The save record keeps the codes as bytes; 255 (-1) is an unbound key.
    return int8_t(actionKeys ? data->actionKeySet[slot] : data->menuKeySet[slot]);
}

struct BlendCache {
    // Needed because 0 is a real frame number: without it, a fresh cache would pass for the result
    // of frame 0.
    bool valid = false;
    uint32_t frame = 0;
    float alpha = 0.0f;
};
BlendCache g_cache;

// The style number means two things here: for a key, non-zero asks for the small glyph; for an
// action, it picks the action layout.
ButtonGlyphHooks MakeHooks()
{
    ButtonGlyphHooks hooks;
    hooks.getKeyGlyph = [](int32_t key, int32_t style) { return GetKeyboardKeyIcon(key, style != 0); };
    hooks.findGlyphAction = [](int32_t glyph, int32_t style) { return GetPadGlyphSlot(glyph, style != 0, nullptr); };
    hooks.getGlyphCrossfade = [] { return GetKeyGlyphAlpha(); };
    hooks.getActionKeyGlyph = [](int32_t icon) { return GetBoundKeyIconForPadGlyph(icon); };
    return hooks;
}

} // namespace

const char* GetIconName(int32_t index) { return index >= 0 && index < kIconNameCount ? kIconNames[index] : nullptr; }

float GetKeyGlyphAlpha()
{
    const uint32_t f = FrameCounter();
    if (!g_cache.valid || g_cache.frame != f) {
        const int32_t setting = ButtonGuideSetting();
        float alpha;
        if (setting == 1) {
            alpha = 0.0f;
        } else if (setting == 2) {
            alpha = 1.0f;
        } else {
            const int32_t c = int32_t(f % uint32_t(kKeyGlyphCycle));
            // Position 128 gives (128 - 120) / 16 = 0.5 on the way in, 264 gives 1 - (264 - 256) /
            // 16 = 0.5 on the way out, and 271, the last, gives 0.0625.
            alpha = c < 120 ? 0.0f : c <= 136 ? float(c - 120) / 16.0f : c <= 256 ? 1.0f : 1.0f - float(c - 256) / 16.0f;
        }
        g_cache = {true, f, alpha};
    }
    // The context is applied after the cache because it can change between draws of one frame; a
    // cached 0 would hide key glyphs drawn later in it.
    return GlyphKeyContext == kGlyphPadOnly ? 0.0f : g_cache.alpha;
}

void ResetKeyGlyphAlphaForTests() { g_cache = {}; }

int32_t GetPadGlyphSlot(int32_t icon, bool actionLayout, bool* isSmall)
{
    const GlyphTables& t = Tables();
    // Answered from the icon passed in, before a composite is replaced by a direction; the
    // recursive call passes null and so leaves this answer alone.
    if (isSmall)
        *isSmall = t.small.count(icon) != 0;
    if (GetKeyGlyphAlpha() > 0.0f) {
        const uint32_t c = FrameCounter() % uint32_t(kKeyGlyphCycle);
        // Progress through the time key glyphs show: the whole cycle when pinned to keys,
        // otherwise the 152 frames from 120 on. For Cross, frame 150 gives 30 / 152 = 0.20, up;
        // frame 200 gives 80 / 152 = 0.53, left.
        const float p = ButtonGuideSetting() == 2 ? float(c) / float(kKeyGlyphCycle) : float(int32_t(c) - 120) / 152.0f;
        int32_t direction = -1;
        if (OneOf(icon, t.leftRight))
            direction = p < 0.5f ? t.left : t.right;
        else if (OneOf(icon, t.upDown))
            direction = p < 0.5f ? t.up : t.down;
        else if (OneOf(icon, t.cross))
            direction = p < 0.25f ? t.up : p < 0.5f ? t.down : p < 0.75f ? t.left : t.right;
        if (direction >= 0)
            return GetPadGlyphSlot(direction, actionLayout, nullptr);
    }
    const auto found = t.slots.find(icon);
    if (found == t.slots.end())
        return kNoPadSlot;
    // The table holds the action layout: north 5, east 6, south 7. Menus rotate these three to 6,
    // 7 and 5; west keeps slot 4 in both.
    if (!actionLayout) {
        if (OneOf(icon, t.north))
            return 6;
        if (OneOf(icon, t.east))
            return 7;
        if (OneOf(icon, t.south))
            return 5;
    }
    return found->second;
}

int32_t GetKeyboardKeyIcon(int32_t keyCode, bool small)
{
    if (keyCode < 0 || keyCode >= int32_t(sizeof Tables().keyIcon / sizeof Tables().keyIcon[0]))
        return 0;
    const int32_t icon = Tables().keyIcon[keyCode];
    // The small offset goes on a real icon alone; added to 0 it would turn "no glyph" into icon
    // 112.
    return icon ? icon + (small ? kSmallKeyOffset : 0) : 0;
}

// With menu slot 5 bound to key code 29, the OK glyph leads to row 2, column 5 of the cells: 210 +
// 5 + 28 = 243. The small OK_S leads to 355.
int32_t GetMenuKeyIconForPadGlyph(int32_t icon)
{
    bool small = false;
    const int32_t slot = GetPadGlyphSlot(icon, false, &small);
    if (slot == kNoPadSlot)
        return 0;
    return GetKeyboardKeyIcon(BoundKey(false, slot), small);
}

int32_t GetBoundKeyIconForPadGlyph(int32_t icon)
{
    if (GlyphKeyContext != kGlyphActionKeys)
        return GetMenuKeyIconForPadGlyph(icon);
    bool small = false;
    const int32_t slot = GetPadGlyphSlot(icon, true, &small);
    if (slot == kNoPadSlot)
        return 0;
    return GetKeyboardKeyIcon(BoundKey(true, slot), small);
}

void InstallInputGuideGlyphs()
{
    // Static because its address is handed out and has to stay valid after this function returns.
    static const ButtonGlyphHooks hooks = MakeHooks();
    SetButtonGlyphHooks(&hooks);
}

void UninstallInputGuideGlyphs() { SetButtonGlyphHooks(nullptr); }

} // namespace Scene::Common::UI
