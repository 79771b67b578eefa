/*
 * Turns icon names, keyboard keys and pad button codes into icon numbers, and icon numbers into
 * sheet coordinates and text metrics. GetIconIndexByName picks its table by the name's prefix; pad
 * codes become names first and take the same route, while key names go on to a hook. The hook set
 * installed by SetButtonGlyphHooks is the only state kept here, and each wrapper has a fixed
 * answer for a hook that is not set. The last functions are helpers for timed values, quads and
 * the version text; the frame drawing builds on the first two.
 */
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Render/RenderCommand.h"

namespace {

// One name and its icon number. No entry uses 0, which FindIn returns for an unknown name.
struct IconName {
    const char* name;
    int32_t icon;
};

// Command glyphs are found only among themselves.
const IconName kCommandIcons[] = {
    {"CMD2", 182},           {"CMD1", 183},           {"CMD4", 184},          {"CMD7", 185},
    {"CMD421", 194},         {"CMD623", 195},         {"CMDTurn", 196},       {"CMDA", 403},
    {"CMDB", 400},           {"CMDC", 401},           {"CMDD", 402},          {"CMDSP", 406},
    {"CMDEX", 429},          {"CMDDD", 382},          {"CMDAH", 383},         {"CMDTR", 380},
    {"CMDSpace", 445},       {"CMDBtnBase", 407},     {"CMDBtnB", 408},       {"CMDBtnC", 409},
    {"CMDBtnD", 410},        {"CMDBtnA", 411},        {"CMDBtnSP", 412},      {"CMDSpecMid", 413},
    {"CMDSpecLow", 414},     {"CMDSpecImp", 415},     {"CMDSpecThrow", 416},  {"CMDSpecMuteki", 417},
    {"CMDSpecFullMuteki", 420}, {"CMDSpecArmor", 421}, {"CMDSpecFullArmor", 422}, {"CMDSpecAtemi", 423},
    {"CMDSpecFullAtemi", 424}, {"CMDSpecAntiAir", 425},
};

// In lookup order: pad buttons, status and online, languages and players, replay and
// communication, marks. Several names share an icon.
const IconName kPlainIcons[] = {
    {"OK", 146}, {"OK_S", 188}, {"NG", 145}, {"NG_S", 187}, {"Start", 156}, {"Select", 157},
    {"Start_S", 198}, {"Select_S", 199}, {"Up", 140}, {"Down", 141}, {"Left", 142}, {"Right", 143},
    {"North", 144}, {"East", 145}, {"South", 146}, {"West", 147}, {"North_S", 186}, {"East_S", 187},
    {"South_S", 188}, {"West_S", 189}, {"L1", 150}, {"R1", 151}, {"L1_S", 192}, {"R1_S", 193},
    {"L2", 148}, {"R2", 149}, {"L2_S", 190}, {"R2_S", 191}, {"LStick", 153}, {"RStick", 152},
    {"LStick_S", 195}, {"RStick_S", 194}, {"L3", 154}, {"R3", 155}, {"L3_S", 196}, {"R3_S", 197},
    {"RSUp", 161}, {"RSDown", 162}, {"RSLeft", 163}, {"RSRight", 164}, {"Home", 165}, {"UpDown", 158},
    {"UpDown_S", 200}, {"LeftRight", 159}, {"LeftRight_S", 201}, {"Cross", 160}, {"Cross_S", 202},
    {"QOS0", 322}, {"QOS1", 323}, {"QOS2", 324}, {"QOS3", 325}, {"QOS4", 326}, {"QOS0Up", 327},
    {"QOS1Up", 328}, {"QOS2Up", 329}, {"QOS3Up", 330}, {"QOS4Up", 331}, {"FN1", 332}, {"FN2", 333},
    {"NetworkOn", 336}, {"NetworkOff", 337}, {"ChatOK", 338}, {"ChatNG", 339}, {"Camera", 340},
    {"UploadNG", 341}, {"Speak", 342}, {"Silent", 343}, {"ChallengeKeySE", 344},
    {"ChallengeKeyDisplay", 345}, {"Beginner", 346}, {"Expert", 347}, {"PlayerMatch", 350},
    {"RankedMatch", 351}, {"Ranking", 352}, {"Clock", 353}, {"Text", 356}, {"AutoPass", 357},
    {"Lock", 358}, {"Fav", 359}, {"Star", 360}, {"StarFrame", 361},
    {"Japanese", 364}, {"English", 365}, {"Korean", 366}, {"Chinese", 367}, {"French", 368},
    {"Italian", 369}, {"German", 370}, {"Spanish", 371}, {"Player1", 372}, {"Player2", 373},
    {"Spectator", 374}, {"Mike", 375}, {"Ready", 378}, {"DownLoad", 379}, {"UPLOAD", 381},
    {"RP_SeekTop", 392}, {"RP_Komaokuri", 393}, {"RP_Play", 394}, {"RP_FastPlay", 395},
    {"RP_SeekEnd", 396}, {"RP_TempStop", 397}, {"RP_Stop", 398}, {"COMMU_MOTION", 434},
    {"COMMU_TEXT", 435}, {"COMMU_STAMP", 436},
    {"TM", 384}, {"C", 385}, {"R", 386}, {"PS4", 387},
};

// The position is the key number that GetKeyName takes and the hooks receive, so the order must
// not change. The table must also fill kKeyNameCount: entries left out would be null and reach
// strcmp in GetIconIndexByName.
const char* const kKeyNames[kKeyNameCount] = {
    "KeyA", "KeyB", "KeyC", "KeyD", "KeyE", "KeyF", "KeyG", "KeyH", "KeyI", "KeyJ", "KeyK", "KeyL", "KeyM",
    "KeyN", "KeyO", "KeyP", "KeyQ", "KeyR", "KeyS", "KeyT", "KeyU", "KeyV", "KeyW", "KeyX", "KeyY", "KeyZ",
    "Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7", "Key8", "Key9", "Key0",
    "KeyEnter", "KeyEsc", "KeyF1", "KeyF2", "KeyF3", "KeyF4", "KeyF5", "KeyF6", "KeyF7", "KeyF8", "KeyF9",
    "KeyF10", "KeyF11", "KeyF12",
    "KeySemicolon", "KeyMinus", "KeyCaret", "KeySlash", "KeyComma", "KeyPeriod", "KeyUnderline", "KeyTab",
    "KeyCaps", "KeyLshift", "KeyLctrl", "KeyLalt", "KeyRalt", "KeyLmenu", "KeyRmenu", "KeyAppmenu", "KeySpace",
    "KeyBackspace", "KeyBackslash", "KeyRshift", "KeyRctrl", "KeyLbracket", "KeyRbracket", "KeyInsert",
    "KeyDelete", "KeyHome", "KeyEnd", "KeyPgup", "KeyPgdn",
    "KeyNumSlash", "KeyNumStar", "KeyNumMinus", "KeyNumPlus", "KeyNumEnter", "KeyNumDdt", "KeyNum0", "KeyNum1",
    "KeyNum2", "KeyNum3", "KeyNum4", "KeyNum5", "KeyNum6", "KeyNum7", "KeyNum8", "KeyNum9",
    "KeyUp", "KeyRight", "KeyDown", "KeyLeft",
    "KeyZenkaku", "KeyCircumflex", "KeyMuhenkan", "KeyHenkan", "KeyKana", "KeyYen", "KeyAtmark", "KeyColon",
    "KeyLwin", "KeyRwin", "KeyPrintscreen", "KeyScroll", "KeyPause", "KeyExclamation", "KeyClear",
    "KeySeparator", "KeyEquals",
};

// The pad glyph names of button codes 5..24.
const char* const kPadCodeNames[] = {
    "Right", "Select", "Up", "Down", "Left", "Right", "North", "South", "East", "West",
    "L1", "R1", "L2", "R2", "L3", "R3", "RSUp", "RSDown", "RSLeft", "RSRight",
};
constexpr int32_t kFirstPadCode = 5;

constexpr int32_t kRandomFirstIcon = 140;
// Together with the first icon this covers 140 to 163, which the plain table names from Up to
// RSLeft.
constexpr int32_t kRandomIconCount = 24;

ButtonGlyphHooks g_glyphHooks;

// Compares whole names with case, in table order, so the first of two equal names would win.
template <size_t N>
int32_t FindIn(const IconName (&table)[N], const char* name)
{
    for (const IconName& entry : table)
        if (std::strcmp(entry.name, name) == 0)
            return entry.icon;
    return 0;
}

} // namespace

const char* GetKeyName(int32_t key) { return key >= 0 && key < kKeyNameCount ? kKeyNames[key] : nullptr; }

// The set is copied, so the caller's structure need not live on. Null puts back a default set. The
// hooks are tested one by one, so a partly filled set works.
void SetButtonGlyphHooks(const ButtonGlyphHooks* hooks) { g_glyphHooks = hooks ? *hooks : ButtonGlyphHooks{}; }

int32_t GetKeyGlyph(int32_t key, int32_t style)
{
    return g_glyphHooks.getKeyGlyph ? g_glyphHooks.getKeyGlyph(key, style) : 0;
}

int32_t FindGlyphAction(int32_t glyph, int32_t style)
{
    // Without a hook the answer is 24, while the other wrappers fall back to 0.
    return g_glyphHooks.findGlyphAction ? g_glyphHooks.findGlyphAction(glyph, style) : 24;
}

float GetGlyphCrossfade() { return g_glyphHooks.getGlyphCrossfade ? g_glyphHooks.getGlyphCrossfade() : 0.0f; }

int32_t GetActionKeyGlyph(int32_t icon)
{
    return g_glyphHooks.getActionKeyGlyph ? g_glyphHooks.getActionKeyGlyph(icon) : 0;
}

// Resolves in the order command, key, Random, plain; a name with the CMD or Key prefix never falls
// through to the plain table. The result is 0 for an unknown name. The parameter is a copy, so
// ending the text below leaves the caller's name alone.
int32_t GetIconIndexByName(Name32 name)
{
    // Outside text may fill all 32 bytes; the name ends at 31 characters whatever it holds.
    name.text[sizeof(name.text) - 1] = '\0';
    const char* text = name.text;
    if (std::strncmp(text, "CMD", 3) == 0)
        return FindIn(kCommandIcons, text);
    // The bare word Key fails the length test, goes on to the plain table and ends as 0.
    if (std::strlen(text) > 3 && std::strncmp(text, "Key", 3) == 0) {
        // The index found is the key number: KeyC sits at 2 and asks the hook for key 2 in style
        // 0. Without that hook a known key name also gives 0.
        for (int32_t key = 0; key < kKeyNameCount; ++key)
            if (std::strcmp(kKeyNames[key], text) == 0)
                return GetKeyGlyph(key, 0);
        return 0;
    }
    // A fresh number is drawn on each call, so a caller that wants a steady icon has to keep the
    // result.
    if (std::strcmp(text, "Random") == 0)
        return kRandomFirstIcon + GetRand(0) % kRandomIconCount;
    return FindIn(kPlainIcons, text);
}

int32_t GetPadGlyphIndex(int32_t code)
{
    // Only the low byte counts, read as signed: 0x105 is code 5, and 0xFF becomes -1 and is
    // rejected below.
    const int32_t c = int8_t(uint8_t(code & 0xFF));
    const int32_t count = int32_t(sizeof(kPadCodeNames) / sizeof(kPadCodeNames[0]));
    if (c < kFirstPadCode || c >= kFirstPadCode + count)
        return -1;
    // Code 5 gives Right and icon 143, as does code 10. A code outside the table gives -1, unlike
    // the 0 of an unknown name.
    return GetIconIndexByName(MakeName32(kPadCodeNames[c - kFirstPadCode]));
}

// Icon 384 is 31 wide, 385 and 386 are 24 and the rest 36. Each output may be null when the caller
// does not need it.
void GetIconGlyphMetrics(int32_t icon, int32_t* width, int32_t* yOffset, int32_t* xOffset)
{
    const bool narrowMark = icon == 385 || icon == 386;
    if (width)
        *width = icon == 384 ? 31 : narrowMark ? 24 : 36;
    if (yOffset)
        *yOffset = -5;
    if (xOffset)
        *xOffset = narrowMark ? -9 : -3;
}

// Icons fill the sheet row by row, so the remainder is the column and the quotient the row. The
// output order is left, right, top, bottom.
void GetIconTexCoords(int32_t icon, float out[4])
{
    const int32_t column = icon % kIconsPerRow;
    const int32_t row = icon / kIconsPerRow;
    out[0] = float(kIconCell * column) / kIconSheetWidth;
    out[1] = float(kIconCell * column + kIconCell) / kIconSheetWidth;
    // v is written negated, so the bottom edge is the smaller number of the two.
    out[2] = -float(kIconCell * row) / kIconSheetHeight;
    out[3] = -float(kIconCell * row + kIconCell) / kIconSheetHeight;
}

// Runs through up to four straight segments, value0 to value4, with the times as their ends. The
// times in use must rise; a trailing time of 0 or less switches its segment off. The panel glow
// passes 0.5, 1 at 60 and 0.5 at 120: frame 30 gives 0.75, and so does frame 90.
float InterpolateThreePhase(int32_t frame, float value0, int32_t t1, float value1, int32_t t2, float value2,
                            int32_t t3, float value3, int32_t t4, float value4)
{
    // The last positive time ends the run. Later frames are held there, so the final value stays
    // and unused segments are not reached.
    const int32_t last = t4 > 0 ? t4 : t3 > 0 ? t3 : t2 > 0 ? t2 : t1;
    if (frame > last)
        frame = last;
    if (frame < 0)
        frame = 0;
    auto lerp = [frame](float from, float to, int32_t start, int32_t length) {
        // Needed when t1 is 0: frame 0 would otherwise divide by zero, and now gives value0.
        if (length == 0)
            length = 1;
        return from + (to - from) * float(frame - start) / float(length);
    };
    if (frame <= t1)
        return lerp(value0, value1, 0, t1);
    if (frame <= t2)
        return lerp(value1, value2, t1, t2 - t1);
    if (frame <= t3)
        return lerp(value2, value3, t2, t3 - t2);
    return lerp(value3, value4, t3, t4 - t3);
}

// Writes at *count and moves it on by four, so repeated calls fill one array; the caller must
// leave room, as nothing is checked. The corners go top left, top right, bottom left, bottom
// right.
void AppendQuad(RC_SpriteListVertex* vertices, int32_t* count, float left, float right, float top, float bottom,
                float uLeft, float uRight, float vTop, float vBottom, uint32_t colour)
{
    RC_SpriteListVertex* v = vertices + *count;
    v[0] = {left, top, uLeft, vTop, colour, 0};
    v[1] = {right, top, uRight, vTop, colour, 0};
    v[2] = {left, bottom, uLeft, vBottom, colour, 0};
    v[3] = {right, bottom, uRight, vBottom, colour, 0};
    *count += 4;
}

void GetVersionLabel(char out[16], int32_t index)
{
    // Clears the bytes after the text too, so the whole buffer is defined.
    std::memset(out, 0, 16);
    // Index 7 gives Ver.1.07 and 123 gives Ver.1.123; text beyond 15 characters is cut and still
    // terminated.
    std::snprintf(out, 16, "Ver.1.%02d", index);
}
