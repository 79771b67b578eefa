#pragma once
// What the display commands of the match body (plates, boards, pop-ups) share: the match's
// characters and target, the own player online, the players' colour tables and the digit
// cells of the number sheets.
#include <cstdint>

class gameCharacter;
class GAME_CETCObjParam;

namespace hud_display {

// The character code of a character id of the character table ("" for id 127, an id outside
// the table or a row without a code).
const char* CodeOfCharacterId(int32_t id);
// The code of the player's character, of team member `member` when it is not 0.
const char* PlayerCharacterCode(int32_t player, int32_t member);

// The match target: Basket's target score, the eating race's target dish count, else 0.
int32_t MatchTarget();
// The retire state (the pause or result menu names a player) and its player (-1 without).
bool InRetireState();
int32_t RetiringPlayer();
// The own player while an online match runs (own slot number - 1), else -1.
int32_t OwnOnlinePlayer();
// The own online slot's flag word of a player's slot (0 without a session or slot).
uint32_t OnlineSlotFlags(int32_t player);

// The players' colour tables (R, G, B), indexed by player 0..3.
extern const uint8_t kPlayerColorA[4][3];
extern const uint8_t kPlayerColorB[4][3];
extern const uint8_t kPlayerColorC[4][3];

// Number sheets are 4 x n grids of square cells: digit g sits at column g mod 4, row g div 4.
// The cells go into the object's drawing entries (the glyph cells; the body adds and moves
// them, MainGame_CBase::AddGlyphCellForDigit and MoveGlyphCell). Callers clear them first.
void ClearGlyphCells(GAME_CETCObjParam& object);

// The number of i in 0..last with 10^i <= v.
int32_t CountDigits(int32_t v, int32_t last);
// 10^n for n 0..9.
int32_t PowerOfTen(int32_t n);

} // namespace hud_display

namespace hud_display {

// How a player is shown on icons: the own player online, a computer player, or by number.
enum class IconKind { kYou, kCpu, kPlayer };
IconKind IconKindOf(int32_t player);

// The star light's sway of the offset y over its 34-frame cycle (c = frame mod 34).
float StarLightSway(int32_t c);
// The star light beam's alpha at frame e of the beam (its own 34-frame phase included).
float StarLightBeamAlpha(int64_t e);

// The marker view: always in the ball games and the eating race; elsewhere while the
// camera's depth coordinate is within 10 of 0.
bool MarkerViewHolds();

} // namespace hud_display

namespace hud_display {

// The image of a buff text index: its font name + "_buff" or "_debuff" + ".hip" (at most 63
// characters); an index without a font gives "_debuff.hip".
void MakeBuffFontName(char out[64], int32_t index);
// The names of the buff kinds 0..30 (and the laser shot's 31) and of the debuff kinds 0..26,
// as the icon images use them.
extern const char* const kBuffNames[32];
extern const char* const kDebuffNames[27];

} // namespace hud_display

namespace hud_display {

// Shows the part (left, top, right, bottom in thousandths) of the object's image in slot 0:
// the window becomes the draw's source margins, in texels of that image (set the image
// first). (0, 0, 1000, 1000) is the whole image.
void SetTextureWindow(GAME_CETCObjParam& object, int32_t left, int32_t top, int32_t right, int32_t bottom);

} // namespace hud_display
