// The match body's numeric pop-ups, digit strips, Basket's flying plus-points, praise words
// and the small set and lap counters (docs/hud.md, "Pop-ups and strips"). Each piece of a
// number is its own HUD object running the same command with its piece index; the pieces
// share the value through their object words.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/HudDisplayShared.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHudAccess.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using namespace hud_display;
using hud_access::CharacterOf;

namespace {

// The object words of a piece.
constexpr int32_t kWordValue = 1, kWordKind = 2, kWordPiece = 3, kWordMode = 4, kWordExtra = 5;
// State bytes: the image kind shown last and the digit count shown last.
constexpr int32_t kKindByte = 0, kCountByte = 1;
// The render-state bit every number piece sets.
constexpr uint32_t kRenderNumberPiece = 0x2000000u;
// A number's kind picks its digit sheet: plus points, score, slash, goal points, an
// announcement; minus for a negative value.
constexpr int32_t kKindMinus = -1;
// Kind 0 has no name here, but ShowPositionWord gives it a word of its own. That function also
// tests plus to slash as one range, so these three must stay next to each other.
constexpr int32_t kKindPlus = 1, kKindScore = 2, kKindSlash = 3, kKindGoalPoint = 4, kKindAnnounce = 5;
// A pop-up's pieces: the word above it, the sign, three digits (the highest first) and the
// points word; in slash mode the slash, then three digits.
constexpr int32_t kPopupWord = 0, kPopupSign = 1, kPopupDigitFirst = 2, kPopupDigitLast = 4, kPopupPoints = 5;
// Also the base for a digit's place: piece p shows place 3 - p, so piece 1 is the hundreds and
// piece 3 the units.
constexpr int32_t kPopupSlashDigitLast = 3;
// A strip's pieces: the word, the sign, four digits (the units first) and the points word; in
// slash mode the slash, then four digits.
constexpr int32_t kStripWord = 0, kStripSign = 1, kStripDigitFirst = 2, kStripDigitLast = 5, kStripPoints = 6;
// Strips run the other way from pop-ups: piece p shows place p - 1, so piece 1 is the units and
// piece 4 the thousands.
constexpr int32_t kStripSlashDigitLast = 4;
// Basket's plus-points: the sign, four digits (the highest first) and the points word.
constexpr int32_t kPlusSign = 0, kPlusDigitLast = 4, kPlusPoints = 5;
// The praise word by the points of the play.
constexpr int32_t kPraiseWonderful = 500, kPraiseGreat = 100, kPraiseNice = 50;
// In the buff text mode the value word is not a number to print; it selects the text image whose
// name MakeBuffFontName builds.
constexpr int32_t kModeNumber = 0, kModeBuffText = 1, kModeSlash = 2;
// The sheets hold the digits in cells 0 to 9 and the sign, or the slash, in the cell after them.
constexpr int32_t kSignCell = 10;
constexpr int32_t kCell = 64;
constexpr int32_t kPlusCell = 256;
// States below this count the number up, and from this one on it flies to the player's plate.
// Cmd_LayoutBasketPlus tests the same limit, so drawing and layout change over together.
constexpr int32_t kPlusCountingStates = 4;
// Counting up and flying each take fifteen steps, one for each run of digit piece 1.
constexpr float kPlusStep = 1.0f / 15.0f;

// A piece's value and kind: a negative value (for the pop-up one below 1) turns the kind
// into minus and the value into its magnitude.
struct PieceValue {
    int32_t v;
    int32_t kind;
};

// With below at 1, as pop-ups call it, 0 becomes a minus number with magnitude 0; with below at 0,
// as strips call it, 0 keeps its own kind. A value of -5 gives 5 and minus in both. The draw and
// layout commands of a number must pass the same limit, or they disagree on its kind.
PieceValue ReadValue(const GAME_CETCObjParam& o, int32_t below)
{
    // Held in 64 bits because the lowest 32-bit value has no positive counterpart: its negation is
    // cut to 2147483647 instead of overflowing.
    const int64_t v = o.paramWords[kWordValue];
    if (v < below)
        return {static_cast<int32_t>(v < 0 ? -v > 0x7fffffff ? 0x7fffffff : -v : v), kKindMinus};
    return {static_cast<int32_t>(v), o.paramWords[kWordKind]};
}

// One digit cell of a sheet, shown alone (the cells are cleared first).
void ShowCell(MainGame_CBase& body, int32_t size, int32_t digit, const char* sheet)
{
    ClearGlyphCells(*body.current);
    body.AddGlyphCellForDigit(size, digit);
    body.current->SetImage(0, sheet);
}

// Place 0 is the units: DigitAt(372, 1) is 37 % 10, so 7. Expects a magnitude, since a negative
// number would give a negative digit.
int32_t DigitAt(int32_t v, int32_t place) { return v / PowerOfTen(place) % 10; }

// The message or position word of the first piece of a pop-up or strip outside Basket.
void ShowPositionWord(GAME_CETCObjParam& o, int32_t kind)
{
    // Plus, score and slash numbers carry no word. Kind 0 gets the nice-position word, and what
    // remains, minus included, gets the course-out word.
    if (kind >= kKindPlus && kind <= kKindSlash) {
        o.SetImage(0, "");
        return;
    }
    o.offset[1] = -125.0f;
    o.SetImage(0, kind == 0 ? "font_niceposition.hip" : "font_courseout.hip");
}

const char* PointWord(int32_t kind, int32_t v, bool basketPlus)
{
    // Takes the magnitude from ReadValue, so -3 is plural too, while 0 and 1 use the singular.
    // Minus is tested first and wins over Basket's own lettering.
    const bool many = v > 1;
    if (kind == kKindMinus)
        return many ? "font_pts_n.hip" : "font_pt_n.hip";
    if (basketPlus)
        return many ? "font_pts_a.hip" : "font_pt_a.hip";
    return many ? "font_pts_p.hip" : "font_pt_p.hip";
}

void ShowBuffText(GAME_CETCObjParam& o, int32_t v)
{
    char name[64];
    MakeBuffFontName(name, v);
    o.SetImage(0, name);
}

void SetOffsetX(GAME_CETCObjParam& o, int32_t x) { o.offset[0] = static_cast<float>(x); }

void SetSize(MainGame_CBase& body, int32_t w, int32_t h)
{
    const int32_t operands[7] = {w, h, 0, 0, 0, 0, 0};
    body.RunCommon(124, operands);
}

// May be null, so the callers test the result and fall back to values that need no sequence.
MainGameSequenceManager* Sequence() { return game_MainGameCommon::GetInstance()->GetSequenceManager(); }

// The small counters' digit: a new cell the first time (word 6 below 0), else cell 0 moves.
void ShowSmallCounter(MainGame_CBase& body, int32_t digit)
{
    GAME_CETCObjParam& o = *body.current;
    // Keeps the last digit only, so 12 shows as 2. The remainder of a negative number is negative
    // in C++, hence the sign change: -13 gives 3.
    digit %= 10;
    if (digit < 0)
        digit = -digit;
    // Word 6 is the "not drawn yet" mark and must start below 0. It is set to 0 at the end, so
    // later runs move the existing cell; adding a cell each time would pile up cells on the
    // object.
    if (o.paramWords[6] < 0) {
        body.AddGlyphCellForDigit(kCell, digit);
        o.SetImage(0, "num_system.hip");
    } else {
        body.MoveGlyphCell(kCell, digit);
    }
    o.paramWords[6] = 0;
}

} // namespace

// ---- Pop-ups --------------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_PointPopupPiece(const int32_t*)
{
    // Each piece object runs this by itself and draws just its own part, working out value, kind
    // and digit count anew from its words. Cmd_LayoutPointPopup repeats that reading to place the
    // piece, so the two must agree on the limit passed to ReadValue, the digit count and which
    // digits are hidden.
    GAME_CETCObjParam& o = *current;
    const int32_t type = GetGameType();
    const bool basket = type == kGameTypeBasket;
    const int32_t mode = o.paramWords[kWordMode];
    const int32_t p = o.paramWords[kWordPiece];
    // Didaz shows no number pop-ups. The other two modes still work there.
    if (type == kGameTypeDidaz && mode == kModeNumber)
        return 1;
    const PieceValue value = ReadValue(o, 1);
    const int32_t v = value.v, kind = value.kind;
    const int32_t count = CountDigits(v, 2);
    // Minus goes before the game type, so a loss in Basket uses the minus sheet as well.
    const char* sheet = kind == kKindMinus           ? "num_minus.hip"
                        : basket && kind == kKindPlus  ? "num_plus_a.hip"
                        : basket && kind == kKindSlash ? "num_slash.hip"
                                                     : "num_score.hip";
    if (mode == kModeNumber) {
        if (p == kPopupWord) {
            if (basket) {
                static const char* const kMessages[8] = {"",           "UI_ballkeep.hip", "UI_catch.hip", "UI_nicecatch.hip",
                                                         "UI_drive.hip", "UI_steal.hip",    "UI_shoot.hip", "UI_catch.hip"};
                // The message number comes from an object word, so it is checked against the table
                // before it is used as an index. Entries 2 and 7 share one picture.
                const int32_t message = o.paramWords[kWordExtra];
                o.offset[1] = -125.0f;
                o.SetImage(0, message >= 1 && message < std::ssize(kMessages) ? kMessages[message] : "");
            } else {
                ShowPositionWord(o, kind);
            }
        } else if (p == kPopupSign) {
            // Basket shows no sign for a loss. The return also skips the render bit at the end.
            if (basket && kind < 0)
                return 1;
            o.offset[1] = -88.0f;
            ShowCell(*this, kCell, kSignCell, sheet);
        } else if (p >= kPopupDigitFirst && p <= kPopupDigitLast) {
            // The highest digit comes first and unused places stay blank. For 45 the count is 2:
            // piece 2 would be the hundreds and draws nothing, piece 3 draws the 4 and piece 4 the
            // 5.
            if (count > kPopupDigitLast - p) {
                o.offset[1] = -88.0f;
                ShowCell(*this, kCell, DigitAt(v, kPopupDigitLast - p), sheet);
            }
        } else if (p == kPopupPoints) {
            o.SetImage(0, PointWord(kind, v, basket && kind == kKindPlus));
        }
    } else if (mode == kModeBuffText) {
        ShowBuffText(o, v);
    } else if (mode == kModeSlash) {
        // This mode takes its digits from the slash sheet whatever the kind is. Piece 0 is the
        // slash, and the digits start at piece 1 because there is no word piece.
        if (p == 0)
            ShowCell(*this, kCell, kSignCell, "num_slash.hip");
        else if (p >= 1 && p <= kPopupSlashDigitLast && count > kPopupSlashDigitLast - p)
            ShowCell(*this, kCell, DigitAt(v, kPopupSlashDigitLast - p), "num_slash.hip");
    }
    // Reached by the pieces that draw nothing too, but not by the two early returns above.
    o.renderBits |= kRenderNumberPiece;
    return 1;
}

int32_t MainGame_CBase::Cmd_LayoutPointPopup(const int32_t*)
{
    // Finds x for one piece as if the whole row were laid out around 0: each piece works out the
    // same total width and takes its own share of it, so no piece has to know the others. The
    // scale is applied to the cell widths here.
    GAME_CETCObjParam& o = *current;
    const int32_t mode = o.paramWords[kWordMode];
    const int32_t p = o.paramWords[kWordPiece];
    const float s = o.scale[0];
    const int32_t count = CountDigits(ReadValue(o, 1).v, 2);
    if (mode == kModeNumber) {
        // At scale 1 a cell is 38 and the points word 76, both cut to whole numbers. For 45 the
        // total is 38 * 3 + 76 = 190, which puts the sign at -76, the digits at -38 and 0, and the
        // points word at 19, the right edge of the last digit's cell.
        const int32_t c = static_cast<int32_t>(38.4f * s), w = static_cast<int32_t>(76.8f * s);
        const int32_t total = c * (1 + count) + w;
        if (p == kPopupWord) {
            SetSize(*this, 128, GetGameType() == kGameTypeBasket ? 16 : 38);
            SetOffsetX(o, 0);
        } else if (p == kPopupSign) {
            SetOffsetX(o, c / 2 - total / 2);
        } else if (p >= kPopupDigitFirst && p <= kPopupDigitLast && count > kPopupDigitLast - p) {
            // The condition is the one the draw command uses, so a place that shows no digit keeps
            // its old offset. The term count + p - 4 is the digit's cell in the row, with the sign
            // in cell 0.
            SetOffsetX(o, (count + p - kPopupDigitLast) * c - total / 2 + c / 2);
        } else if (p == kPopupPoints) {
            SetSize(*this, 0, 27);
            SetOffsetX(o, (count + 1) * c - total / 2);
        }
    } else if (mode == kModeBuffText) {
        SetSize(*this, 256, 32);
        SetOffsetX(o, 0);
    } else if (mode == kModeSlash) {
        // The width w is part of the total although no piece is placed in it, so the visible row
        // sits left of the middle: 45 at scale 1 has a total of 72, with the slash at -28 and the
        // digits at -12 and 4.
        const int32_t c = static_cast<int32_t>(16.0f * s), w = static_cast<int32_t>(24.0f * s);
        const int32_t total = c * (1 + count) + w;
        if (p == 0)
            SetOffsetX(o, c / 2 - total / 2);
        else if (p >= 1 && p <= kPopupSlashDigitLast && count > kPopupSlashDigitLast - p)
            SetOffsetX(o, (count + p - kPopupSlashDigitLast) * c - total / 2 + c / 2);
    }
    return 1;
}

// ---- Strips ---------------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_PointStripPiece(const int32_t* a)
{
    // The strip keeps its digits units first, so a growing number adds pieces at the end and the
    // existing ones keep their place. Number mode draws afresh on each run, while slash mode
    // remembers in the state bytes what it showed and changes only what differs.
    GAME_CETCObjParam& o = *current;
    const bool basket = GetGameType() == kGameTypeBasket;
    const int32_t mode = o.paramWords[kWordMode];
    const int32_t p = o.paramWords[kWordPiece];
    // The limit is 0 here, so a strip at 0 is an ordinary number and not a minus one as in a
    // pop-up.
    const PieceValue value = ReadValue(o, 0);
    const int32_t v = value.v, kind = value.kind;
    const char* sheet = kind == kKindMinus ? "num_minus.hip" : "num_score.hip";
    if (mode == kModeNumber) {
        const int32_t count = CountDigits(v, 3);
        if (p == kStripWord) {
            if (!basket)
                ShowPositionWord(o, kind);
        } else if (p == kStripSign) {
            o.offset[1] = -88.0f;
            ShowCell(*this, kCell, kSignCell, sheet);
        } else if (p >= kStripDigitFirst && p <= kStripDigitLast) {
            // Piece 2 is the units: 45 has a count of 2, so piece 2 shows 5, piece 3 shows 4, and
            // pieces 4 and 5 draw nothing.
            if (count > p - kStripDigitFirst) {
                o.offset[1] = -88.0f;
                ShowCell(*this, kCell, DigitAt(v, p - kStripDigitFirst), sheet);
            }
        } else if (p == kStripPoints) {
            o.SetImage(0, PointWord(kind, v, false));
        }
    } else if (mode == kModeBuffText) {
        ShowBuffText(o, v);
    } else if (mode == kModeSlash) {
        // Zero is given one digit explicitly, so the slash is followed by a 0.
        // Cmd_LayoutPointStrip repeats this rule and has to stay equal to it.
        const int32_t count = v == 0 ? 1 : CountDigits(v, 3);
        // Stays -1 when the piece lies past the end of the number; the slash takes the cell after
        // the digits.
        int32_t g = -1;
        if (p >= 1 && p <= kStripSlashDigitLast && p <= count)
            g = DigitAt(v, p - 1);
        else if (p == 0)
            g = kSignCell;
        if (g < 0) {
            // A place the number no longer reaches clears what it showed.
            if (o.paramBytes[kCountByte] != 0) {
                o.SetImage(0, "");
                // Forgetting the kind makes the sheet be set again if the number grows back. Going
                // from 100 to 45 empties piece 3; at 100 again the count byte is still 4, so the
                // cell is only moved, and the changed kind is what brings the image back.
                o.paramBytes[kKindByte] = 0;
            }
        } else {
            const int32_t shownBefore = o.paramBytes[kCountByte];
            // Counts the slash as well, so it is never 0 once something was shown, and 0 can stand
            // for "nothing yet". Each piece keeps this in its own object.
            o.paramBytes[kCountByte] = static_cast<uint8_t>(count + 1);
            const int32_t size = kind == kKindGoalPoint ? 32 : kind == kKindAnnounce ? 64 : 16;
            // A piece with a lower index than last time's count already owns a cell, which can be
            // moved. Otherwise the cells are cleared and a new one is added.
            if (shownBefore != 0 && p < shownBefore) {
                MoveGlyphCell(size, g);
            } else {
                ClearGlyphCells(o);
                AddGlyphCellForDigit(size, g);
            }
            // Minus is stored in the byte as 255, and the signed cast turns it back into -1.
            // Without it a minus number would look changed on each run and set its sheet again.
            if (kind != static_cast<int8_t>(o.paramBytes[kKindByte])) {
                o.SetImage(0, kind == kKindPlus        ? "num_plus_a.hip"
                              : kind == kKindScore     ? "num_score.hip"
                              : kind == kKindSlash     ? "num_slash.hip"
                              : kind == kKindGoalPoint ? "num_goalpoint.hip"
                              : kind == kKindAnnounce  ? "num_announce.hip"
                              : kind == kKindMinus     ? "num_minus.hip"
                                                       : "num_plus_a.hip");
                o.paramBytes[kKindByte] = static_cast<uint8_t>(kind);
            }
        }
    }
    // Unlike in the pop-up, the render bit is the caller's choice through a[1].
    if (a[1] != 0)
        o.renderBits |= kRenderNumberPiece;
    return 1;
}

int32_t MainGame_CBase::Cmd_LayoutPointStrip(const int32_t* a)
{
    // Reads value and count just as Cmd_PointStripPiece does, because a different limit or zero
    // rule would place digits for another length of number. In slash mode word 5 set to 1 aligns
    // the number to the right; otherwise it is centred.
    GAME_CETCObjParam& o = *current;
    const int32_t mode = o.paramWords[kWordMode];
    const int32_t p = o.paramWords[kWordPiece];
    const float s = o.scale[0];
    const PieceValue value = ReadValue(o, 0);
    if (mode == kModeNumber) {
        const int32_t count = CountDigits(value.v, 3);
        const int32_t c = static_cast<int32_t>(38.4f * s), w = static_cast<int32_t>(28.8f * s);
        const int32_t total = c * (1 + count) + w;
        if (p == kStripWord) {
            SetSize(*this, 76, 9);
            SetOffsetX(o, 0);
        } else if (p == kStripSign) {
            SetOffsetX(o, c / 2 - total / 2);
        } else if (p >= kStripDigitFirst && p <= kStripDigitLast && count > p - kStripDigitFirst) {
            SetOffsetX(o, (count - p + 1) * c - total / 2 + c / 2);
        } else if (p == kStripPoints) {
            SetSize(*this, 0, 9);
            SetOffsetX(o, total / 2);
        }
    } else if (mode == kModeBuffText) {
        SetSize(*this, 256, 32);
        SetOffsetX(o, 0);
    } else if (mode == kModeSlash) {
        const int32_t count = value.v == 0 ? 1 : CountDigits(value.v, 3);
        // Goal points stand 16 apart and the other kinds 64, before scaling. A centred 45 with a
        // step of 64 has a total of 192: units at 64, tens at 0, slash at -64.
        const int32_t c = static_cast<int32_t>((value.kind == kKindGoalPoint ? 16.0f : 64.0f) * s);
        const int32_t total = c * (1 + count);
        // Half the width given in a[1], halved as a whole number, so 201 gives 100. It matters for
        // right alignment alone.
        float h = static_cast<float>(a[1] / 2);
        // The parent ids are tested before GetParent is called, and the grandparent is looked up
        // only through a parent that exists. Without a grandparent, or with a negative scale on
        // it, the half width stays unscaled.
        const GAME_CETCObjParam* parent = o.parentId != 0 ? o.GetParent() : nullptr;
        const GAME_CETCObjParam* grandparent = parent != nullptr && parent->parentId != 0 ? parent->GetParent() : nullptr;
        if (grandparent != nullptr && grandparent->scale[0] >= 0.0f)
            h *= grandparent->scale[0];
        const bool right = o.paramWords[kWordExtra] == 1;
        if (p == 0)
            SetOffsetX(o, right ? static_cast<int32_t>(static_cast<float>(c / 2 - total) + h) : c / 2 - total / 2);
        else if (p >= 1 && p <= kStripSlashDigitLast && p <= count)
            SetOffsetX(o, right ? static_cast<int32_t>(h - static_cast<float>((p - 1) * c))
                                : total / 2 - (p - 1) * c - c / 2);
    }
    return 1;
}

// ---- Basket's plus-points ---------------------------------------------------------------------

namespace {

// The value the plus-point digits show while they count up from the old total.
int32_t CountingValue(const MainGame_CBase::BasketPlus& plus, const GAME_CETCObjParam& o)
{
    // A straight mix of the old total in word 4 and the new one in word 1, cut to a whole number:
    // from 100 to 250, a blend of 0.5 shows 175. Word 4 is the mode in pop-ups and strips but a
    // start value here.
    const float blend = plus.countBlend;
    return static_cast<int32_t>(static_cast<float>(o.paramWords[4]) * (1.0f - blend) +
                                blend * static_cast<float>(o.paramWords[kWordValue]));
}

// The result is held between 0 and 1, and once it is 1 further calls return 1 again, so callers
// may go on advancing after the end.
float Advance(float blend)
{
    const float next = blend + kPlusStep;
    // Fifteen steps of a fifteenth land on 1 (the float sum stops a hair short).
    return next >= 0.9999f ? 1.0f : next < 0.0f ? 0.0f : next;
}

} // namespace

int32_t MainGame_CBase::Cmd_BasketPlusPiece(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    // For these pieces the byte holds the number of digits shown last, not an image kind. With 0,
    // Cmd_BasketPlusFly gives each digit a new cell the first time it is needed. The digit pieces
    // get just their height here; sign and points word are complete.
    o.paramBytes[kKindByte] = 0;
    const int32_t place = o.paramWords[kWordPiece];
    if (place == kPlusSign) {
        o.offset[1] = -128.0f;
        ShowCell(*this, kPlusCell, kSignCell, "baknum_plus_p.hip");
    } else if (place >= 1 && place <= kPlusDigitLast) {
        o.offset[1] = -8.0f;
    } else if (place == kPlusPoints) {
        o.SetImage(0, "font_bakpt_p.hip");
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_BasketPlusFly(const int32_t*)
{
    // Run by the digit objects, whose word 2 is the state. They share one block, basketPlus, which
    // holds the start, the target and the two blends. Digit 1 alone resets and advances it, and
    // the others read it. This method takes the state from 0 to 1 itself; later states it merely
    // reads.
    GAME_CETCObjParam& o = *current;
    BasketPlus& plus = basketPlus;
    const int32_t state = o.paramWords[kWordKind];
    const int32_t place = o.paramWords[kWordPiece];
    const int32_t player = GetPlayerOfObject();
    int32_t shown = o.paramWords[kWordValue];
    if (state < kPlusCountingStates) {
        if (state == 0) {
            // The shared block is set up once, by the digit that advances it: the other
            // digits' first frame would wipe its first step and repeat the start sound.
            if (place == 1) {
                int32_t n = 0;
                for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
                    if (CharacterOf(p) != nullptr)
                        ++n;
                plus.startX = o.position[0];
                plus.startY = o.position[1];
                // The same spread of 432 per player as the plates, around 1058. With four
                // characters player 0 flies to x 410 and player 3 to x 1706.
                plus.targetX = static_cast<float>(
                    static_cast<int32_t>((static_cast<float>(player) - static_cast<float>(n - 1) * 0.5f) * 432.0f) +
                    1058);
                plus.targetY = 790.0f;
                plus.flyBlend = 0.0f;
                plus.countBlend = 0.0f;
                PlaySe(41, 0);
                plus.soundPlayed = 0;
            }
            // Each digit has its own state word, so this stands outside the test for digit 1;
            // otherwise the other digits would stay in state 0.
            o.paramWords[kWordKind] = 1;
            o.scriptFlags[0] = 0;
        } else if (state == 1) {
            o.scriptFlags[0] = 1;
        } else if (state == 2) {
            // All digits pass here on each frame of state 2, so the shared mark lets sound 73 play
            // once per number. It is cleared together with the rest of the block in state 0.
            if (plus.soundPlayed == 0) {
                PlaySe(73, 0);
                plus.soundPlayed = 1;
            }
            o.scriptFlags[3] = 0;
            o.scriptFlags[0] = 0;
        }
        // Advanced by one digit only, as four digits stepping the shared blend would finish the
        // count in a quarter of the time.
        if (place == 1)
            plus.countBlend = Advance(plus.countBlend);
        shown = CountingValue(plus, o);
    } else {
        if (place == 1)
            plus.flyBlend = Advance(plus.flyBlend);
        // The digits all move to the same point; what keeps them side by side is the offset from
        // Cmd_LayoutBasketPlus. At a blend of 0.5 they are halfway between start and target.
        const float f = plus.flyBlend;
        o.position[0] = plus.startX * (1.0f - f) + plus.targetX * f;
        o.position[1] = plus.startY * (1.0f - f) + plus.targetY * f;
        // Every digit commits on every frame from here on; a second commit finds nothing.
        if (f >= 0.999f)
            if (gameCharacter* c = CharacterOf(player))
                c->CommitPendingPoints();
    }
    const int32_t count = CountDigits(shown, 3);
    // The number of digits the value must have before this place is used: place 1, the thousands,
    // needs 4, and place 4, the units, needs 1. For 85, place 3 shows the 8 and place 4 the 5.
    const int32_t need = kPlusDigitLast + 1 - place;
    if (count >= need) {
        const int32_t digit = DigitAt(shown < 0 ? -shown : shown, kPlusDigitLast - place);
        // The byte tells how long the number was when this digit last drew. If it was too short
        // for this place there is no cell yet, so one is added; otherwise the existing cell moves.
        if (o.paramBytes[kKindByte] < need) {
            ClearGlyphCells(o);
            AddGlyphCellForDigit(kPlusCell, digit);
            o.SetImage(0, "baknum_plus_p.hip");
        } else {
            MoveGlyphCell(kPlusCell, digit);
        }
        o.paramBytes[kKindByte] = static_cast<uint8_t>(count);
    } else if (o.paramBytes[kKindByte] >= need) {
        // When the number has become shorter, the place keeps its cell and shows a 0. The byte is
        // not lowered, so the cell can simply be moved again if the number grows back.
        MoveGlyphCell(kPlusCell, 0);
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_LayoutBasketPlus(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    const float s = o.scale[0];
    // Digits and points word are centred together, and the sign hangs to the left of them. For two
    // digits at scale 1 half the width is (276 + 256) / 2 = 266: the sign is at -335, the digits
    // at -197 and -59, and the points word at 138.
    const int32_t c = static_cast<int32_t>(138.0f * s), w = static_cast<int32_t>(256.0f * s);
    // Has to be the number Cmd_BasketPlusFly shows, which is the counting one below state 4, so
    // the row widens at the moment the number gains a digit.
    const int32_t value = o.paramWords[kWordKind] < kPlusCountingStates ? CountingValue(basketPlus, o)
                                                                        : o.paramWords[kWordValue];
    const int32_t count = CountDigits(value, 3);
    const int32_t sum = c * count;
    const int32_t place = o.paramWords[kWordPiece];
    if (place == kPlusSign)
        SetOffsetX(o, -c + c / 2 - (sum + w) / 2);
    else if (place >= 1 && place <= kPlusDigitLast && count > kPlusDigitLast - place)
        SetOffsetX(o, (place - (kPlusDigitLast + 1) + count) * c + c / 2 - (sum + w) / 2);
    else if (place == kPlusPoints) {
        SetSize(*this, 153, 102);
        SetOffsetX(o, count * c + w / 2 - (sum + w) / 2);
    }
    return 1;
}

// ---- Praise and small counters ----------------------------------------------------------------

int32_t MainGame_CBase::Cmd_PraiseImage(const int32_t*)
{
    // Uses the low 16 bits of the word as a signed number, so 65656 counts as 120.
    const int32_t v = static_cast<int16_t>(current->paramWords[kWordValue]);
    MainGameSequenceManager* sequence = Sequence();
    // A buzzer beater in Basket takes the place of the points word, whatever the points are.
    // Otherwise the limits are inclusive: 100 is great and 99 is nice, and below 50 there is no
    // word.
    if (sequence != nullptr && GetGameType() == kGameTypeBasket && sequence->IsBuzzerBeater())
        current->SetImage(0, "font_buzzrbeat.hip");
    else
        current->SetImage(0, v >= kPraiseWonderful ? "font_wonderful.hip"
                             : v >= kPraiseGreat   ? "font_great.hip"
                             : v >= kPraiseNice    ? "font_nice.hip"
                                                   : "");
    return 1;
}

int32_t MainGame_CBase::Cmd_SetCountDigit(const int32_t* a)
{
    MainGameSequenceManager* sequence = Sequence();
    const game_GameRuleBase* rule = sequence != nullptr ? sequence->GetRule() : nullptr;
    // Outside Redorore, or without a rule object, both figures are 1. The flag also guards each
    // use of the rule pointer below.
    const bool sets = GetGameType() == kGameTypeRedorore && rule != nullptr;
    const int32_t total = sets ? rule->GetRoundCount() : 1;
    int32_t currentSet = 1;
    if (sets)
        currentSet = rule->IsFinalRound() ? total : std::min(rule->GetRoundIndex() + 1, total);
    // a[0] of 0 asks for the number of sets and 1 for the current one. The current set counts from
    // 1 and is held at the total, so an index of 3 in a match of 3 still shows 3.
    ShowSmallCounter(*this, a[0] == 0 ? total : a[0] == 1 ? currentSet : 0);
    return 1;
}

int32_t MainGame_CBase::Cmd_SetLapDigit(const int32_t* a)
{
    MainGameSequenceManager* sequence = Sequence();
    // Without a sequence the counter falls back to lap 1 of 1.
    const int32_t laps = sequence != nullptr ? sequence->GetLapCount() : 1;
    int32_t digit = 0;
    // The selector is the other way round from Cmd_SetCountDigit: here 0 is the current lap and 1
    // the total. The final lap shows the total directly; other laps show the round number plus 1,
    // as it counts from 0.
    if (a[0] == 0)
        digit = game_MainGameCommon::GetInstance()->IsFinalLap() ? laps : (sequence != nullptr ? sequence->GetRoundNo() : 0) + 1;
    else if (a[0] == 1)
        digit = laps;
    ShowSmallCounter(*this, digit);
    return 1;
}
