// The match body's score boards, rank marks and score counters (docs/hud.md, "Boards and
// counters").
#include <cstdio>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/HudDisplayShared.h"
#include "TZSrc/Scene/MainGame/Hud/HudDrawCallbacks.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHudAccess.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using namespace hud_display;
using hud_access::CharacterOf;

namespace {

// State byte 6: the number of digits the counter showed last time.
constexpr int32_t kDigitCountByte = 6;
// Cell 11 of the score sheet: the blank the race shows until the crowns are on.
constexpr int32_t kBlankCell = 11;
// Three digits long, so the count test in Cmd_ScoreDigit lets three places through; the digits
// themselves do not show, because kBlankCell is drawn instead.
constexpr int32_t kCrownOffValue = 111;
constexpr int32_t kCounterCell = 64;

// Indexed by a zero-based rank or row, so the code that uses it checks for 0..3 first.
const char* const kOrdinals[4] = {"1st", "2nd", "3rd", "4th"};

// The player at a display position (`pos` -1: the object's word 0) when it has a character.
int32_t BoardPlayer(const MainGame_CBase& body, int32_t pos, bool wordZeroForMinusOne)
{
    // Callers that pass false hand -1 straight to PlayerAtPosition; SetRankMark makes its own word
    // 0 replacement before it calls here.
    if (pos == -1 && wordZeroForMinusOne)
        pos = body.current->paramWords[0];
    const int32_t player = body.PlayerAtPosition(pos);
    return CharacterOf(player) != nullptr ? player : -1;
}

// The number is read from the character, not taken from the slot used to find it. It is
// zero-based, so the image names add 1; -1 means there is no character.
int32_t PlayerNumberOf(int32_t player)
{
    const gameCharacter* c = CharacterOf(player);
    return c != nullptr ? static_cast<int32_t>(c->GetPlayerIndex()) : -1;
}

// Reads the body's standings, not the character's own score that Cmd_BoardScoreDigit uses. An
// unresolved player counts as 0 points instead of indexing outside the array.
int32_t StandingPoints(const MainGame_CBase& body, int32_t player)
{
    return player >= 0 && player < GameState::kPlayerCount ? body.standings[player].points : 0;
}

void SetColour(MainGame_CBase& body, int32_t r, int32_t g, int32_t b)
{
    // Only the first three words carry the colour; the rest of the argument block is zeroed so
    // that command 125 is not handed stray values.
    const int32_t rgb[7] = {r, g, b, 0, 0, 0, 0};
    body.RunCommon(125, rgb);
}

// Goes by presence in the match, while BoardPlayer goes by whether a character exists.
bool TakesPart(int32_t player) { return GetGameState()->IsMatchPlayerPresent(player); }

} // namespace

// ---- Score counters ---------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_ScoreDigit(const int32_t* a)
{
    GAME_CETCObjParam& o = *current;
    Common(46, 1);
    const int32_t type = GetGameType();
    int32_t v = StandingPoints(*this, ResolvePlayer(a[0]));
    // Word 1 is the place, counted from the left of a four-place field: 0 is thousands, 3 is ones.
    // Adding 10 asks for the match target in the basket and eating race types, so 13 is the ones
    // place of the target. In other types 13 shows the same value as 3.
    int32_t d = o.paramWords[1];
    // Until the crowns are switched on the race's counter shows blanks in three places.
    const bool blank = type == kGameTypeRun && MainGameHud::GetInstance().crownSwitch == 0;
    if (blank)
        v = kCrownOffValue;
    if (d >= 10) {
        d -= 10;
        if (type == kGameTypeBasket || type == kGameTypeDidaz)
            v = MatchTarget();
    }
    // Zero and negative values count as one digit, so a score of 0 still shows a single 0.
    const int32_t count = v < 1 ? 1 : CountDigits(v, 3);
    // The number of digits the value must have before this place is used. With 57 points the count
    // is 2: place 1 needs 3 and is cleared, place 2 gives 57 / 10 % 10 = 5, and place 3 gives 7.
    const int32_t m = 4 - d;
    if (m > 0) {
        if (count < m) {
            ClearGlyphCells(o);
            o.SetImage(0, "");
        } else {
            // A negative value shows the digits of its magnitude: never a cell off the sheet.
            const int32_t magnitude = v < 0 ? -v : v;
            const int32_t g = blank ? kBlankCell : magnitude / PowerOfTen(3 - d) % 10;
            // If last time's count already reached this place, its cell exists and only needs
            // another digit. Going from 9 to 10, the tens place finds an old count of 1 against
            // the 2 it needs, so it builds its cell and sets the sheet.
            if (o.paramBytes[kDigitCountByte] >= m) {
                MoveGlyphCell(kCounterCell, g);
            } else {
                ClearGlyphCells(o);
                AddGlyphCellForDigit(kCounterCell, g);
                o.SetImage(0, "num_score.hip");
            }
        }
    }
    // Must stay after the comparison above: stored earlier, the new count would make a newly
    // needed place look already built, and the cell would be moved without having been added.
    o.paramBytes[kDigitCountByte] = static_cast<uint8_t>(count);
    return 1;
}

int32_t MainGame_CBase::Cmd_BuildScores(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    const int32_t type = GetGameType();
    o.position[0] = 960.0f;
    o.position[1] = type == kGameTypeDidaz ? 800.0f : 848.0f;
    // Basket uses the goal layout whatever its target is; the eating race uses it only with a
    // target above 0.
    const bool withGoal = type == kGameTypeBasket || (type == kGameTypeDidaz && MatchTarget() > 0);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (!TakesPart(i))
            continue;
        // Word 0 tells the display commands which player an object belongs to, so it is set before
        // the child is made from this object. After the loop the parent keeps the index of the
        // last player present.
        o.paramWords[0] = i;
        if (GAME_CETCObjParam* child = CreateChildCopy(&o, withGoal ? "Score_WithGoal" : "Score", 0, 1)) {
            child->offset[0] = o.offset[0];
            child->offset[1] = o.offset[1];
        }
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_PlaceScoreRow(const int32_t*)
{
    current->position[0] = 960.0f;
    current->position[1] = GetGameType() == kGameTypeDidaz ? 800.0f : 837.0f;
    return 1;
}

int32_t MainGame_CBase::Cmd_ScoreBase(const int32_t* a)
{
    const int32_t player = ResolvePlayer(a[0]);
    // The check guards the colour table index. Without a valid player the colour stays as it was,
    // but the base image is still set.
    if (player >= 0 && player < GameState::kPlayerCount)
        SetColour(*this, kPlayerColorA[player][0], kPlayerColorA[player][1], kPlayerColorA[player][2]);
    current->SetImage(0, "UI_ScoreBase_PlayerBase.hip");
    return 1;
}

int32_t MainGame_CBase::Cmd_ScoreBaseBak(const int32_t* a)
{
    const int32_t player = ResolvePlayer(a[0]);
    if (player >= 0 && player < GameState::kPlayerCount)
        SetColour(*this, kPlayerColorA[player][0], kPlayerColorA[player][1], kPlayerColorA[player][2]);
    current->SetImage(0, "UI_ScoreBaseBak_PlayerBase.hip");
    return 1;
}

int32_t MainGame_CBase::Cmd_ScoreColor(const int32_t* a)
{
    const int32_t p = StandingPoints(*this, ResolvePlayer(a[0]));
    const int32_t t = MatchTarget();
    // With a target of 100, 49 points are white, 50 orange, 75 red, and 100 white again because p
    // < t no longer holds. Red has to be tested first, since 75 points also pass the test for
    // half. A target of 0 gives white.
    const float pf = static_cast<float>(p), tf = static_cast<float>(t);
    // Closing in on the target: orange from half of it, red from three quarters.
    if (p < t && pf >= 0.75f * tf)
        SetColour(*this, 255, 57, 75);
    else if (p < t && pf >= 0.5f * tf)
        SetColour(*this, 255, 157, 0);
    else
        SetColour(*this, 255, 255, 255);
    current->paramWords[7] = p;
    SetDrawCallback(DrawScoreCallback);
    return 1;
}

int32_t MainGame_CBase::Cmd_ScoreToWords(const int32_t* a)
{
    current->paramWords[2] = 4;
    // Word 1 holds an amount of points here, whereas Cmd_ScoreDigit reads word 1 of its object as
    // a digit place.
    current->paramWords[1] = StandingPoints(*this, ResolvePlayer(a[0]));
    return 1;
}

int32_t MainGame_CBase::Cmd_TargetToWord1(const int32_t*)
{
    const int32_t type = GetGameType();
    // In the other game types word 1 keeps whatever it held.
    if (type == kGameTypeBasket || type == kGameTypeDidaz)
        current->paramWords[1] = MatchTarget();
    return 1;
}

// ---- Board rows -------------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_BoardScoreDigit(const int32_t* a)
{
    const int32_t player = BoardPlayer(*this, a[0], true);
    // Places count from the right here, 0 being the ones, the reverse of Cmd_ScoreDigit. The limit
    // of 8 keeps PowerOfTen(place + 1) at 10^9 or less, the largest power of ten that fits an
    // int32_t.
    const int32_t place = a[1];
    if (player < 0 || place < 0 || place > 8)
        return 1;
    const int32_t type = GetGameType();
    if (type == kGameTypeDidaz)
        return 1;
    // The retiring player's row counts as 2000, so that every place shows its minus.
    const bool retiring = InRetireState() && player == RetiringPlayer();
    const int32_t s = retiring ? 2000 : static_cast<int16_t>(CharacterOf(player)->GetScore());
    // Drops leading zeros: for 305, place 3 stops here, while places 0, 1 and 2 give 5, 0 and 3
    // (305 % 100 / 10 is 0 for the tens). The retiring row skips this test, as each of its places
    // gets the Minus image.
    if (!retiring && ((s < 1000 && place > 2) || (s < 100 && place > 1) || (s < 10 && place > 0)))
        return 1;
    const char* prefix = type == kGameTypeRun        ? "UI_Run_Board_Score"
                         : type == kGameTypeRedorore ? "UI_Dodgball_Score_"
                         : type == kGameTypeBasket   ? "UI_Basketball_Score"
                                                     : "";
    char name[64];
    if (retiring)
        std::snprintf(name, sizeof name, "%sMinus.hip", prefix);
    else
        std::snprintf(name, sizeof name, "%s%d.hip", prefix, s % PowerOfTen(place + 1) / PowerOfTen(place));
    current->SetImage(0, name);
    return 1;
}

int32_t MainGame_CBase::Cmd_BoardPart(const int32_t* a)
{
    const int32_t player = BoardPlayer(*this, a[0], false);
    if (player < 0)
        return 1;
    const int32_t type = GetGameType();
    const char* prefix = type == kGameTypeRedorore ? "UI_Dodgball_"
                         : type == kGameTypeBasket ? "UI_Basketball_"
                         : type == kGameTypeDidaz  ? "UI_Didaz_"
                                                   : "";
    const char* part = "";
    switch (a[1]) {
    case 0: part = "PlayerNumbre"; break;
    case 1: part = "Name"; break;
    case 2:
        part = "Score_";
        // The dodgeball board's score part is spelt with an "e" and has no underscore.
        if (type == kGameTypeRedorore) {
            prefix = "UI_Dodgeball_";
            part = "Score";
        }
        break;
    default: break;
    }
    // The number in the name is the character's own, not the display position: number 1 on the
    // basket board with part 0 gives "UI_Basketball_PlayerNumbre2P.hip". A number outside 0..3
    // falls back to the name without a number.
    const int32_t n = PlayerNumberOf(player);
    char name[64];
    if (n >= 0 && n < GameState::kPlayerCount)
        std::snprintf(name, sizeof name, "%s%s%dP.hip", prefix, part, n + 1);
    else
        std::snprintf(name, sizeof name, "%s%s.hip", prefix, part);
    current->SetImage(0, name);
    return 1;
}

// ---- Rank marks and the race board ------------------------------------------------------------

int32_t MainGame_CBase::Cmd_RunBoardRank(const int32_t* a)
{
    // The row itself serves as the rank, with no lookup of standings or characters, so row 0 gets
    // "1st" even when nobody stands there.
    const int32_t pos = a[0] == -1 ? current->paramWords[0] : a[0];
    if (pos < 0 || pos >= GameState::kPlayerCount)
        return 1;
    char name[40];
    std::snprintf(name, sizeof name, "UI_Run_Board_%s.hip", kOrdinals[pos]);
    current->SetImage(0, name);
    return 1;
}

namespace {

// The rank mark of a display position: prefix + "1st".."4th" + ".hip"; nothing without a
// character there or for a rank outside 0..3.
void SetRankMark(MainGame_CBase& body, int32_t pos, const char* prefix)
{
    // Replaced here because both BoardPlayer and RankOfPosition below need the real position.
    if (pos == -1)
        pos = body.current->paramWords[0];
    if (BoardPlayer(body, pos, false) < 0)
        return;
    // Rank 2 with the dodgeball prefix gives "UI_Dodgball_Rank3rd.hip".
    const int32_t r = body.RankOfPosition(pos);
    if (r < 0 || r > 3)
        return;
    char name[48];
    std::snprintf(name, sizeof name, "%s%s.hip", prefix, kOrdinals[r]);
    body.current->SetImage(0, name);
}

// A race or eating-race board piece: prefix + player number 1..4 + "P.hip".
void SetBoardPiece(MainGame_CBase& body, int32_t pos, const char* prefix)
{
    // A position without a character comes through as -1 and leaves the current image untouched.
    const int32_t n = PlayerNumberOf(BoardPlayer(body, pos, false));
    if (n < 0 || n >= GameState::kPlayerCount)
        return;
    char name[48];
    std::snprintf(name, sizeof name, "%s%dP.hip", prefix, n + 1);
    body.current->SetImage(0, name);
}

// The race's board pieces are left alone in the ball games and the eating race, the eating
// race's in the race and the ball games (read from the match type word).
bool RaceBoardType()
{
    const int32_t type = game_MainGameCommon::GetInstance()->GetMatchGameType();
    // A range test on the numeric order of the game types: a new type numbered inside the range
    // would lose these pieces too. EatingBoardType depends on the order in the same way.
    return type < kGameTypeRedorore || type > kGameTypeDidaz;
}

bool EatingBoardType()
{
    const int32_t type = game_MainGameCommon::GetInstance()->GetMatchGameType();
    return type < kGameTypeRun || type > kGameTypeBasket;
}

} // namespace

int32_t MainGame_CBase::Cmd_DodgeRank(const int32_t* a)
{
    SetRankMark(*this, a[0], "UI_Dodgball_Rank");
    return 1;
}

int32_t MainGame_CBase::Cmd_DidazRank(const int32_t* a)
{
    SetRankMark(*this, a[0], "UI_Didaz_Rank");
    return 1;
}

int32_t MainGame_CBase::Cmd_BasketRankText(const int32_t* a)
{
    // Unlike SetRankMark, -1 is not replaced by word 0 here but goes to the position lookups as it
    // is.
    if (BoardPlayer(*this, a[0], false) < 0)
        return 1;
    const int32_t r = RankOfPosition(a[0]);
    if (r < 0 || r > 3)
        return 1;
    char name[48];
    // A non-zero second argument selects the variant with a trailing underscore, such as
    // "UI_Basketball_1st_.hip".
    std::snprintf(name, sizeof name, "UI_Basketball_%s%s.hip", kOrdinals[r], a[1] != 0 ? "_" : "");
    current->SetImage(0, name);
    return 1;
}

int32_t MainGame_CBase::Cmd_RunBoardName(const int32_t* a)
{
    if (RaceBoardType())
        SetBoardPiece(*this, a[0], "UI_Run_Board_Name");
    return 1;
}

int32_t MainGame_CBase::Cmd_RunBoardPlayer(const int32_t* a)
{
    if (RaceBoardType())
        SetBoardPiece(*this, a[0], "UI_Run_Board_Player");
    return 1;
}

int32_t MainGame_CBase::Cmd_RunBoardScore(const int32_t* a)
{
    if (RaceBoardType())
        SetBoardPiece(*this, a[0], "UI_Run_Board_Score_");
    return 1;
}

int32_t MainGame_CBase::Cmd_DidazPlayerColor(const int32_t* a)
{
    if (EatingBoardType())
        SetBoardPiece(*this, a[0], "UI_Didaz_PlayerColor");
    return 1;
}

int32_t MainGame_CBase::Cmd_GoalChanceIcon(const int32_t*)
{
    const uint8_t chance = current->paramBytes[2];
    current->SetImage(0, chance == 2   ? "UI_GoalPointChanceIcon_x2.hip"
                         : chance == 3 ? "UI_GoalPointChanceIcon_x3.hip"
                                       : "");
    return 1;
}
