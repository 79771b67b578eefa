// Where the match stands: the start countdown and the final count, the clock and the time
// left, the race's laps and progress bar, the Basket court side and ball, the weather and
// gimmick icons and the survival run's slot icons and progress (docs/hud.md).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHudAccess.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalHudServices.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

using namespace hud_access;

namespace {

// Each Cmd_ method is one display step that reads match state, mostly through Sequence(), and
// writes it into the HUD object in current as an image, position, scale or colour. Objects keep
// their own state between calls in paramWords and paramBytes, so a place index, a blink counter or
// a marker's threshold lives there. Some steps depend on others: Cmd_SplitTime fills the clock
// object's bytes that Cmd_TimeDigit reads from its parent, and Cmd_BuildRacePeriods creates the
// markers whose word Cmd_PlaceRacePeriod and Cmd_RacePeriodIcon use. The helpers supply fallback
// values when there is no sequence manager.
constexpr int32_t kCell = 64;
// The clock object's state bytes: minute tens and units, second tens and units, and the
// extra-time flag of the last split.
constexpr int32_t kClockExtraByte = 5;

// The players' colours the ball takes after a throw (R, G, B).
constexpr uint8_t kThrowerColours[4][3] = {{127, 234, 0}, {0, 151, 255}, {255, 208, 0}, {255, 61, 82}};

// Starts at the second lap. The lap counter is zero-based, so the current lap is entry lap - 1 and
// the next lap is entry lap: counter 1 shows entry 0 as the current lap and entry 1 as the next.
const char* const kLapNames[] = {"UI_RP_2ndLap.hip", "UI_RP_3rdLap.hip", "UI_RP_4thLap.hip", "UI_RP_5thLap.hip",
                                 "UI_RP_6thLap.hip", "UI_RP_7thLap.hip", "UI_RP_8thLap.hip", "UI_RP_9thLap.hip"};

// Indexed by the gimmick kind byte, in the same order as kGimmickImages; a new kind has to be
// added at the same place in both tables.
const char* const kGimmickIcons[] = {"gmk_banana_icon.hip",    "gmk_balloon_icon.hip",   "gmk_penguin_icon.hip",
                                     "gmk_slime_icon.hip",     "gmk_snowman_icon.hip",   "gmk_coin_iron_icon.hip",
                                     "gmk_coin_gold_icon.hip", "gmk_coin_rainbow_icon.hip"};
const char* const kGimmickImages[] = {"gmk_banana00.hip",    "gmk_balloon00.hip",   "gmk_penguin00.hip",
                                      "gmk_slime00.hip",     "gmk_snowman00.hip",   "gmk_coin_iron00.hip",
                                      "gmk_coin_gold00.hip", "gmk_coin_rainbow00.hip"};

// Falls back to 1, so the section count in Cmd_BuildRacePeriods and the comparison in FinalLap()
// still have a usable lap total without a manager.
int32_t LapCount()
{
    const MainGameSequenceManager* s = Sequence();
    return s != nullptr ? s->GetLapCount() : 1;
}

// Zero-based: 0 during the first lap, and also when there is no manager. Together with the
// fallback of LapCount() this makes FinalLap() true in that case, since 0 >= 1 - 1.
int32_t LapCounter()
{
    const MainGameSequenceManager* s = Sequence();
    return s != nullptr ? s->GetRoundNo() : 0;
}

// The race's final lap: the lap counter has reached the last lap.
bool FinalLap() { return LapCounter() >= LapCount() - 1; }

// Play time in frames. The callers divide by 60 for seconds and by 3600 for minutes.
int32_t ElapsedFrames()
{
    const MainGameSequenceManager* s = Sequence();
    return s != nullptr ? static_cast<int32_t>(s->GetPlayFrames()) : 0;
}

int32_t TimeLimit()
{
    const MainGameSequenceManager* s = Sequence();
    return s != nullptr ? s->GetTimeLimit() : 1;
}

} // namespace

// Adds a cell from a sheet four cells wide. Digit 10 at size 64 is column 2, row 2, so its corner
// is at (128, 128). The geometry is written to entry 0, so a caller that wants the new cell
// resized must clear entryCount first, as Cmd_TimeSeparator does.
void MainGame_CBase::AddGlyphCellForDigit(int32_t size, int32_t digit)
{
    const float a = static_cast<float>(size);
    Common(203, 0, size * (digit % 4), size * (digit / 4), size, size);
    // The one cell is drawn at about two thirds of its sheet size (0.666667, not 2/3).
    if (current->entryCount > 0) {
        float* g = current->entries[0].geometry;
        // The corner lies half the drawn size back from the origin, which centres the cell: for
        // size 64 about -21.3, with a width and height of about 42.7.
        g[0] = g[1] = -0.5f * 0.666667f * a;
        g[2] = g[3] = 0.666667f * a;
    }
}

// Selects another digit by moving the sheet position of an existing cell, so the cell must have
// been added beforehand. Digit 7 at size 64 is column 3, row 1, giving (192, 64).
void MainGame_CBase::MoveGlyphCell(int32_t size, int32_t digit)
{
    Common(211, size * (digit % 4), size * (digit / 4), 0, 0);
}

// ---- Start and final count ----------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_CountdownImage(const int32_t*)
{
    const MainGameSequenceManager* s = Sequence();
    const int32_t count = s != nullptr ? s->GetCountdownNumber() : -1;
    static const char* const kNames[] = {"UI_CD_Go.hip", "UI_CD_1.hip", "UI_CD_2.hip", "UI_CD_3.hip"};
    if (count < 0 || count >= std::ssize(kNames)) {
        current->SetImage(0, "");
        return 1;
    }
    current->SetImage(0, kNames[count]);
    PlaySe(count == 0 ? 1 : 0, 0);
    return 1;
}

int32_t MainGame_CBase::Cmd_FinishCountImage(const int32_t*)
{
    const MainGameSequenceManager* s = Sequence();
    const int32_t count = s != nullptr ? s->GetEndCountdownNumber() : -1;
    // In this game type the numbers 5 to 1 stay hidden unless the rule flag is set; a count of 0
    // still passes through to the end image below.
    if (GetGameType() == kGameTypeRedorore && count != 0 && (s == nullptr || !s->GetRuleFlag())) {
        current->SetImage(0, "");
        return 1;
    }
    if (count == 0) {
        // Word 1 of the object picks the ending: 0 for time up, 1 for game set. With another value
        // the image is left alone and no sound plays.
        if (current->paramWords[1] == 0) {
            Common(124, 512, 128);
            Common(117, 5);
            current->SetImage(0, "font_timeup.hip");
            PlaySe(3, 0);
        } else if (current->paramWords[1] == 1) {
            Common(124, 512, 128);
            current->SetImage(0, "font_gameset.hip");
            PlaySe(3, 0);
        }
        return 1;
    }
    if (count >= 1 && count <= 5) {
        char name[16];
        std::snprintf(name, sizeof name, "font_%d.hip", count);
        Common(124, 128, 128);
        current->SetImage(0, name);
        PlaySe(2, 0);
        return 1;
    }
    current->SetImage(0, "");
    return 1;
}

// ---- Clock ------------------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_SplitTime(const int32_t*)
{
    const MainGameSequenceManager* s = Sequence();
    // The intro cue uses a fixed limit of 1800 frames, which reads as 30 seconds while no frames
    // have been played.
    int64_t limit = InSubPhase(kSubIntroCue) ? 1800 : TimeLimit();
    const int64_t elapsed = s != nullptr ? s->GetPlayFrames() : 0;
    const int64_t extra = s != nullptr ? s->GetLimitFrames() : 0;
    uint8_t extraFlag = 0;
    // Extra time joins the limit only once the normal limit is used up, so the clock first runs
    // down to the normal end and then restarts from the extra frames with the flag set.
    if (extra != 0 && elapsed >= limit) {
        limit += extra;
        extraFlag = 1;
    }
    const bool redorore = GetGameType() == kGameTypeRedorore;
    int64_t secs = 0;
    // This game type shows a value taken from the limit alone, without subtracting the elapsed
    // frames. In the others the count is rounded up: 61 frames left give 60 / 60 + 1 = 2, 60
    // frames give 59 / 60 + 1 = 1, and 0 appears only once the limit is reached.
    if (redorore)
        secs = limit != 0 ? limit / 60 + 1 : 0;
    else if (elapsed < limit)
        secs = (limit - elapsed - 1) / 60 + 1;  // seconds are rounded up
    const int64_t minuteTens = redorore ? (secs / 600) % 10 : secs / 600;
    current->paramBytes[0] = static_cast<uint8_t>(minuteTens);
    current->paramBytes[1] = static_cast<uint8_t>((secs / 60) % 10);
    current->paramBytes[3] = static_cast<uint8_t>((secs % 60) / 10);
    current->paramBytes[4] = static_cast<uint8_t>(secs % 10);
    current->paramBytes[kClockExtraByte] = extraFlag;
    return 1;
}

// Shows one place of the clock held by the parent object, so the parent's bytes must have been
// filled by Cmd_SplitTime first. Without a parent nothing changes.
int32_t MainGame_CBase::Cmd_TimeDigit(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    const GAME_CETCObjParam* clock = o.parentId != 0 ? o.GetParent() : nullptr;
    if (clock == nullptr)
        return 1;
    // Word 3 is the place within the clock and doubles as the byte index. Place 2 keeps the
    // separator cell it was built with.
    const int32_t k = o.paramWords[3];
    if (k == 0 || k == 1 || k == 3 || k == 4)
        MoveGlyphCell(kCell, clock->paramBytes[k]);
    const MainGameSequenceManager* s = Sequence();
    bool blink = true;
    // Order sets priority: a nonzero clock style wins over extra time, which wins over the normal
    // colours. The first two blink.
    if (s != nullptr && s->GetClockStyle() != 0) {
        Common(125, 137, 193, 217);
    } else if (clock->paramBytes[kClockExtraByte] != 0) {
        Common(125, 255, 35, 35);
    } else {
        blink = false;
        // Both minute digits at zero means less than a minute is shown, so 1:00 still has the
        // normal white and 0:59 the warning colour.
        if (clock->paramBytes[0] != 0 || clock->paramBytes[1] != 0)
            Common(125, 255, 255, 255);
        else
            Common(125, 255, 100, 35);
        // Restores full opacity, since blinking may have stopped while the digit was in its dark
        // half.
        o.alpha = 1.0f;
    }
    if (blink) {
        const int32_t f = o.paramWords[1];
        // Word 1 counts calls while blinking. The switch happens on every 30th one: 0 at count 0,
        // 255 at 30, 0 again at 60.
        if (f % 30 == 0)
            Common(91, (f / 30) % 2 != 0 ? 255 : 0);
        o.paramWords[1] = f + 1;
    }
    return 1;
}

// Builds the cell for any clock place up to 4, not just the separator: place 2 gets glyph 10, the
// others start as digit 0 and are moved later by Cmd_TimeDigit.
int32_t MainGame_CBase::Cmd_TimeSeparator(const int32_t*)
{
    const int32_t k = current->paramWords[3];
    if (k > 4)
        return 1;
    // Dropping the old entries makes the new cell entry 0, the one AddGlyphCellForDigit resizes.
    current->entryCount = 0;
    AddGlyphCellForDigit(kCell, k == 2 ? 10 : 0);
    current->SetImage(0, "num_time.hip");
    return 1;
}

int32_t MainGame_CBase::Cmd_TimeLeftImage(const int32_t*)
{
    // The added frame lets the call come one frame late and still name the full minute: limit
    // 10800 at frame 7201 gives 3600 / 3600 = 1, where 3599 would give 0.
    const int32_t minutes = GetGameType() == kGameTypeRedorore ? 1 : (TimeLimit() - ElapsedFrames() + 1) / 3600;
    char name[32];
    std::snprintf(name, sizeof name, "TimeLeft_%d.hip", minutes);
    current->SetImage(0, name);
    return 1;
}

// Draws one digit of a seven-digit time: two for minutes, two for seconds, three for milliseconds,
// with place 0 on the left. A place outside 0 to 6 leaves the image unchanged.
int32_t MainGame_CBase::Cmd_RunBoardTimeDigit(const int32_t* a)
{
    const int32_t place = a[0];
    if (place < 0 || place > 6)
        return 1;
    const int64_t elapsed = ElapsedFrames();
    const int64_t minutes = elapsed / 3600, seconds = (elapsed / 60) % 60, millis = (elapsed % 60) * 1000 / 60;
    // Packs the time into one decimal number. 4530 frames are 1 minute, 15 seconds and 500
    // milliseconds, so x is 115500. Place 1 divides by ten five times and shows 1; place 0 divides
    // six times and shows 0.
    int64_t x = minutes * 100000 + seconds * 1000 + millis;
    for (int32_t i = 0; i < 6 - place; ++i)
        x /= 10;
    char name[40];
    std::snprintf(name, sizeof name, "UI_Run_Board_Time%d.hip", static_cast<int32_t>(x % 10));
    current->SetImage(0, name);
    return 1;
}

// ---- Laps and race progress -------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_LapImage(const int32_t*)
{
    const int32_t lap = LapCounter();
    current->SetImage(0, lap == 0                                    ? "UI_RP_Start.hip"
                         : lap >= 1 && lap <= std::ssize(kLapNames) ? kLapNames[lap - 1]
                                                                    : "");
    return 1;
}

// Names what comes at the end of the current lap: the goal on the final lap, otherwise the
// following lap. A counter past the table keeps the previous image.
int32_t MainGame_CBase::Cmd_NextLapImage(const int32_t*)
{
    const int32_t lap = LapCounter();
    if (FinalLap())
        current->SetImage(0, "UI_RP_Goal.hip");
    else if (lap >= 0 && lap < std::ssize(kLapNames))
        current->SetImage(0, kLapNames[lap]);
    return 1;
}

// Serves two objects that form one lap caption. Operand 0 zero gives the number, nonzero the
// ending: counter 1 gives number 2 and the "Nd" image. On the final lap the number object shows
// the whole final-lap caption and the ending is blanked.
int32_t MainGame_CBase::Cmd_LapOrTimeImage(const int32_t* a)
{
    const int32_t lap = LapCounter();
    if (a[0] != 0) {
        if (FinalLap()) {
            current->SetImage(0, "");
            return 1;
        }
        current->SetImage(0, lap == 1 ? "UI_NdLap.hip" : lap == 2 ? "UI_RdLap.hip" : "UI_ThLap.hip");
        Common(124, 128, 128);
        return 1;
    }
    if (FinalLap()) {
        current->SetImage(0, "UI_FinalLap.hip");
        Common(124, 412, 93);
        return 1;
    }
    char name[32];
    std::snprintf(name, sizeof name, "TimeLeft_%d.hip", lap + 1);
    current->SetImage(0, name);
    Common(124, 0, 128);
    return 1;
}

// Creates the dividing marks between sections of the progress bar, one fewer than there are
// sections. Five sections are used in a single-lap race or on the first lap, four on later laps.
int32_t MainGame_CBase::Cmd_BuildRacePeriods(const int32_t* a)
{
    const int32_t sections = LapCount() == 1 || LapCounter() == 0 ? 5 : 4;
    Common(61, a[0], a[1], a[2]);
    for (int32_t k = 1; k < sections; ++k) {
        Common(62, 615 / sections, 0, 0);
        // The marker's place in thousandths of the bar: 200, 400, 600 and 800 for five sections,
        // 250, 500 and 750 for four. Cmd_PlaceRacePeriod matches these exact values, so both
        // methods must change together.
        current->paramWords[0] = 1000 * k / sections;
        GAME_CETCObjParam* marker = current->CreateChildByName("RacePeriod");
        if (marker == nullptr)
            continue;
        marker->paramWords[0] = current->paramWords[0];
        for (int32_t i = 0; i < 2; ++i) {
            marker->position[i] = current->position[i];
            marker->offset[i] = current->offset[i];
            marker->scale[i] = current->scale[i];
        }
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_PlaceRacePeriod(const int32_t* a)
{
    // A nonzero operand 2 means operand 0 is given in thousandths; the marker offset is divided by
    // the same unit so that both parts of the sum agree.
    const float u = a[2] != 0 ? 1000.0f : 1.0f;
    const float x = static_cast<float>(a[0]) / u;
    int32_t& word = current->paramWords[0];
    if (LapCount() > 1 && LapCounter() != 0) {
        // Markers built for five sections move onto the four-section grid.
        if (word == 200)
            word = 250;
        else if (word == 400)
            word = 500;
        else if (word == 600 || word == 800)
            word = 750;
        for (int32_t k = 1; k <= 3; ++k)
            if (word == 250 * k)
                current->position[0] = x + static_cast<float>(615 * k / 4) / u;
        return 1;
    }
    for (int32_t k = 1; k <= 4; ++k)
        if (word == 200 * k)
            current->position[0] = x + static_cast<float>(123 * k) / u;
    return 1;
}

// Compares the clamped progress of gauge row 0 with the marker's thousandths: a word of 250 turns
// to the passed image at progress 0.25, equality included.
int32_t MainGame_CBase::Cmd_RacePeriodIcon(const int32_t*)
{
    const float progress = Clamp01(gauges[0][kProgressSlot]);
    const bool passed = progress >= static_cast<float>(current->paramWords[0]) / 1000.0f;
    current->SetImage(0, passed ? "UI_RacePeriodIcon_Passed.hip" : "UI_RacePeriodIcon.hip");
    return 1;
}

int32_t MainGame_CBase::Cmd_PlaceLapMarker(const int32_t*)
{
    const int32_t n = LapCount();
    const int32_t i = current->paramWords[0];
    if (i >= n)
        return 1;
    current->position[1] = 265.0f;
    // Markers are 79 apart and the row stays centred on 977 for every count. With three, x is 898,
    // 977 and 1056; with one it is 977.
    current->position[0] = static_cast<float>(1935 - 79 * n) * 0.5f + 64.0f + static_cast<float>(79 * i) - 15.0f;
    return 1;
}

int32_t MainGame_CBase::Cmd_LapMarkerBase(const int32_t*)
{
    if (current->paramWords[0] < LapCount())
        current->SetImage(0, "UI_BallBase.hip");
    return 1;
}

// Word 0 is the marker's index and word 1 the player it belongs to. An index past the lap count
// draws nothing, and a player outside the valid range gets the plain ball instead of a face.
int32_t MainGame_CBase::Cmd_LapMarkerFill(const int32_t*)
{
    if (current->paramWords[0] >= LapCount())
        return 1;
    const int32_t player = current->paramWords[1];
    if (player < 0 || player >= GameState::kPlayerCount) {
        current->SetImage(0, "UI_BasketBall.hip");
        current->scale[0] = current->scale[1] = 1.5f;
        Common(124, 32, 32);
        return 1;
    }
    // Passes the player as operand 0 of another command; the other six operands are zero.
    const int32_t operand[7] = {player};
    Cmd_PlayerFaceIcon(operand);
    Common(124, 64, 64);
    current->scale[0] = current->scale[1] = 0.64f;
    current->offset[1] = -7.0f;
    return 1;
}

int32_t MainGame_CBase::Cmd_LapMarkerFace(const int32_t*)
{
    const int32_t player = current->paramWords[1];
    if (current->paramWords[0] < LapCount() && player >= 0 && player < GameState::kPlayerCount) {
        const int32_t operand[7] = {player};
        Cmd_PlayerNumberIcon(operand);
    }
    return 1;
}

// ---- Basket court and ball --------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_CourtSideScale(const int32_t*)
{
    current->scale[0] = CourtFlag() ? 1.0f : -1.0f;
    return 1;
}

int32_t MainGame_CBase::Cmd_CourtStartGoal(const int32_t*)
{
    current->SetImage(0, CourtFlag() ? "UI_Bak_Start.hip" : "UI_Bak_Goal.hip");
    current->scale[0] = current->scale[1] = 0.85f;
    return 1;
}

// The counterpart of Cmd_CourtStartGoal, with the two images exchanged. It also mirrors
// horizontally when the court flag is off.
int32_t MainGame_CBase::Cmd_CourtGoalStart(const int32_t*)
{
    const bool court = CourtFlag();
    current->SetImage(0, court ? "UI_Bak_Goal.hip" : "UI_Bak_Start.hip");
    current->scale[0] = court ? 0.85f : -0.85f;
    current->scale[1] = 0.85f;
    return 1;
}

// Only the two special ball kinds have a caption; for other kinds, or without a ball, the object
// keeps its image.
int32_t MainGame_CBase::Cmd_BallKindText(const int32_t*)
{
    MainGameSequenceManager* s = Sequence();
    const gameItem* ball = s != nullptr ? s->GetBasketBall() : nullptr;
    if (ball == nullptr)
        return 1;
    if (ball->GetKind() == item_chanceball_basket)
        current->SetImage(0, "font_chanceball.hip");
    else if (ball->GetKind() == item_crashball)
        current->SetImage(0, "font_specialball.hip");
    return 1;
}

int32_t MainGame_CBase::Cmd_FollowBasketBall(const int32_t*)
{
    GAME_CETCObjParam& o = *current;
    MainGameSequenceManager* s = Sequence();
    gameItem* ball = GetGameType() == kGameTypeBasket && s != nullptr ? s->GetBasketBall() : nullptr;
    // The marker follows only a loose ball. When the ball is missing, inactive or held, word 1 is
    // reset so that the pulse starts from its smallest size when the ball is next free.
    if (ball == nullptr || !ball->IsActive() || ball->IsHeld()) {
        o.paramWords[0] = -1;
        o.paramWords[1] = 0;
        o.scriptFlags[0] = 1;
        return 1;
    }
    o.scriptFlags[0] = 0;
    o.paramWords[0] = 0;
    const int32_t thrower = ball->GetOwnerPlayer();
    const int32_t state = ball->GetState();
    // The thrower's colour needs a valid player index, since it indexes the table, and a thrown
    // ball in one of the two listed states. Otherwise the default orange is used.
    if (thrower >= 0 && thrower < GameState::kPlayerCount && ball->IsThrown() && (ball->GetShotState() == 53 || state == 29))
        Common(125, kThrowerColours[thrower][0], kThrowerColours[thrower][1], kThrowerColours[thrower][2]);
    else
        Common(125, 255, 133, 34);
    // The size pulses as a triangle over 40 counts: count 0 gives h = 20 and scale 1.4, count 20
    // gives h = 0 and 2.8, count 40 is back at 1.4. This method reads the counter but does not
    // advance it.
    const int32_t h = std::abs(o.paramWords[1] % 40 - 20);
    float m = 1.4f + 1.4f * static_cast<float>(20 - h) / 20.0f;
    m = m < 1.4f ? 1.4f : m > 2.8f ? 2.8f : m;
    float at[3] = {};
    const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
    if (camera == nullptr || !ball->GetPosition(at))
        return 1;
    float first[3] = {}, second[3] = {};
    // The marker takes its x from the ball itself and its y from a point 0.7 higher in the world,
    // so the gap on screen changes with the camera distance.
    const float raised[3] = {at[0], at[1] + 0.7f, at[2]};
    camera->WorldToScreen(at, first);
    camera->WorldToScreen(raised, second);
    // The projected values are fractions of the screen, scaled here to the 1920 by 1080 layout.
    o.position[0] = first[0] * 1920.0f;
    o.position[1] = second[1] * 1080.0f;
    o.scale[0] = o.scale[1] = m;
    o.offset[1] = o.offset[1] * m / 1.4f;
    return 1;
}

// ---- Other displays -----------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_PlaceCenterTop(const int32_t*)
{
    const int32_t type = GetGameType();
    float y = 480.0f;
    if (InSubPhase(kSubIntroCue))
        y = 120.0f;
    else if (type == kGameTypeRedorore)
        y = 75.0f;
    else if (type == kGameTypeBasket || type == kGameTypeDidaz)
        y = 73.0f;
    current->position[0] = 960.0f;
    current->position[1] = y;
    return 1;
}

int32_t MainGame_CBase::Cmd_LiveImage(const int32_t*)
{
    // The commentator's portrait of the line being spoken (its rest picture between lines);
    // without a live commentary, or while it names none, the object keeps its image.
    const game_LiveManagerRemake* live = game_MainGameCommon::GetInstance()->GetLiveManager();
    if (live != nullptr && live->GetPortraitName()[0] != '\0')
        current->SetImage(0, live->GetPortraitName());
    return 1;
}

int32_t MainGame_CBase::Cmd_WeatherIcon(const int32_t*)
{
    if (!InSubPhase(kSubPlay))
        return 1;
    const gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    const int32_t w = background != nullptr ? background->GetWeatherKind() : 0;
    // Word 1 remembers the last kind applied, so the image is set only on a change. The court side
    // is therefore read only when the weather kind changes.
    if (w == current->paramWords[1])
        return 1;
    const bool s = CourtFlag();
    switch (w) {
    // Kinds 1 and 4 are opposite winds, so they use the left and right images the other way round
    // for the same court side.
    case 1: current->SetImage(0, s ? "weather_wind_l.hip" : "weather_wind_r.hip"); break;
    case 2: current->SetImage(0, "weather_thunder.hip"); break;
    case 3: current->SetImage(0, s ? "weather_obstacle_l.hip" : "weather_obstacle_r.hip"); break;
    case 4: current->SetImage(0, s ? "weather_wind_r.hip" : "weather_wind_l.hip"); break;
    default: current->SetImage(0, ""); break;
    }
    current->paramWords[1] = w;
    return 1;
}

// Draws the glyph directly instead of setting the object's image, so it has to be called for each
// frame the icon should appear in.
int32_t MainGame_CBase::Cmd_PadButtonIcon(const int32_t* a)
{
    if (!InSubPhase(kSubIntroduction))
        return 1;
    // The button operands name the pad's face buttons from 11 on.
    static const char* const kButtons[] = {"North", "South", "East", "West"};
    constexpr int32_t kFirstButton = 11;
    const bool named = a[0] >= kFirstButton && a[0] < kFirstButton + std::ssize(kButtons);
    // Operand 12 gives index 1, "South". An operand outside 11 to 14 passes -1 as the icon.
    const int32_t icon = named ? GetIconIndexByName(MakeName32(kButtons[a[0] - kFirstButton])) : -1;
    const GAME_CETCObjParam& o = *current;
    // Converts the 1920-wide layout to the glyph drawing's scale: x 960 becomes about 640.
    DrawIconGlyphAt(icon, o.position[0] * 0.666667f, o.position[1] * 0.666667f, static_cast<int32_t>(o.priority1),
                    o.renderLayer, 0xFFFFFFFFu, nullptr);
    return 1;
}

int32_t MainGame_CBase::Cmd_FollowStageEnemy(const int32_t*)
{
    // The enemies to follow are the survival run's registered ones, their id byte the kind
    // code (the object-group table exists only in Basket, for the goals, and holds no enemy):
    // the first of the kind in object word 4, 60 pixels above its projected position.
    const game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const game_KivtanInherentManager* run = hub->GetKivtanManager();
    const game_MainCameraManager* camera = hub->GetMainCameraManager();
    if (GetGameType() != kGameTypeKivtan || run == nullptr || camera == nullptr)
        return 1;
    const int32_t kind = static_cast<uint8_t>(current->paramWords[4]);
    const game_StageObjectEnemy* enemy = run->Enemies().FindEnemyOfKind(kind);
    float screen[3] = {};
    // If there is no such enemy or the projection fails, the object stays at its last position.
    if (enemy != nullptr && camera->WorldToScreen(enemy->GetPositionConst(), screen)) {
        current->position[0] = screen[0] * 1920.0f;
        current->position[1] = screen[1] * 1080.0f - 60.0f;
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_GimmickIcon(const int32_t*)
{
    // Only the low byte of the word counts, and being unsigned it needs just the upper check; a
    // kind of 8 or more clears the image.
    const uint32_t kind = static_cast<uint8_t>(current->paramWords[0]);
    current->SetImage(0, kind < std::size(kGimmickIcons) ? kGimmickIcons[kind] : "");
    return 1;
}

int32_t MainGame_CBase::Cmd_GimmickImage(const int32_t*)
{
    const uint32_t kind = static_cast<uint8_t>(current->paramWords[0]);
    current->SetImage(0, kind < std::size(kGimmickImages) ? kGimmickImages[kind] : "");
    return 1;
}

// The first word of the match record selects the picture: 1 and 2 are the two lit states, anything
// else is off. Without a record the image is kept.
int32_t MainGame_CBase::Cmd_FastForwardIcon(const int32_t*)
{
    const int32_t* record = MainGameHud::GetInstance().matchPointer;
    if (record == nullptr)
        return 1;
    current->SetImage(0, record[0] == 1   ? "UI_Dodge_FastForward_On_00.hip"
                         : record[0] == 2 ? "UI_Dodge_FastForward_On_01.hip"
                                          : "UI_Dodge_FastForward_Off.hip");
    return 1;
}

int32_t MainGame_CBase::Cmd_RestartPointEffects(const int32_t*)
{
    MainGameHud::GetInstance().RestartPointEffects();
    return 1;
}

int32_t MainGame_CBase::Cmd_SurvivalAddProgress(const int32_t* a)
{
    // The operand is in hundredths, so 25 adds 0.25.
    if (game_KivtanETCController* ui = MainGameHud::GetInstance().kivtanUi)
        ui->AddProgress(static_cast<float>(a[0]) * 0.01f);
    return 1;
}

// Turns a slot's kind into a file name: 7 gives weapon icon 07, 0 and 13 share the carrot, and 14
// and 15 give clocks 01 and 02. A kind outside 0 to 15 leaves the name empty, while a slot index
// out of range returns early and keeps the old image.
int32_t MainGame_CBase::Cmd_SurvivalSlotIcon(const int32_t* a)
{
    const game_KivtanETCController* ui = MainGameHud::GetInstance().kivtanUi;
    if (ui == nullptr || a[0] < 0 || a[0] >= ui->GetSlotCount())
        return 1;
    const int32_t kind = ui->GetSlotKind(a[0]);
    char name[40] = "";
    if (kind == 0 || kind == 13)
        std::snprintf(name, sizeof name, "Survival_TresureCarrot_01.hip");
    else if (kind >= 1 && kind <= 12)
        std::snprintf(name, sizeof name, "Survival_WeaponIcon_%02d.hip", kind);
    else if (kind == 14 || kind == 15)
        std::snprintf(name, sizeof name, "Survival_TresureClock_%02d.hip", kind - 13);
    current->SetImage(0, name);
    return 1;
}
