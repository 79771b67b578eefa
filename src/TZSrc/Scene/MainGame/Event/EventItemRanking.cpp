// The dodgeball's ranking board between rounds.
#include "TZSrc/Scene/MainGame/Event/EventItemRanking.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>
#include <utility>

#include "QXLib/Render/QX_CTexture.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_EtcSprite.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/MainGame/Event/EventItemBanners.h"
#include "TZSrc/Scene/MainGame/Hud/HudDisplayShared.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using event_ramp::Key;
using event_ramp::Track;

namespace {

// kToDesign takes the board's sprite coordinates up to the 1920 x 1080 units BoardText expects,
// and kToScreen brings those back down to 1280 x 720.
constexpr float kToDesign = 1.4999993f;
constexpr float kToScreen = 1280.0f / 1920.0f;
constexpr int32_t kBoardLayer = 141;
constexpr int32_t kTextLayer = 142;
// The row's player-number and name banners wipe in and out.
constexpr int32_t kPlayerWipeIn = 252, kPlayerWipeOut = 276;
constexpr int32_t kNameWipeIn = 258, kNameWipeOut = 280;
constexpr int32_t kPlayerWipeFrames = 4, kNameWipeFrames = 16;

// The board's timeline: it slides in, the rows roll and settle one by one from the top, the
// arrow plates flip (after the first round), the rows flash, take their new order and spin
// their plates, and from the end beat on a press slides the board out.
constexpr int32_t kSlideEnd = 11;
// Each key is a phase frame and the board's x at that frame. The slide out runs the same four
// stops backwards, so a changed resting x of 930 has to be edited in both tracks.
constexpr Key<float> kSlideIn[] = {{0, 2137.0f}, {3, 1262.0f}, {4, 1262.0f}, {10, 930.0f}};
constexpr Key<float> kSlideOut[] = {{0, 930.0f}, {3, 1262.0f}, {4, 1262.0f}, {10, 2137.0f}};
constexpr int32_t kRollStart = 30;
// Row n settles at 90 + 24 * n, which gives frames 90, 114, 138 and 162. All four must stay before
// kFlashStart, which puts every row into the flashing state.
constexpr int32_t kSettleFirst = 90, kSettleGap = 24;
constexpr int32_t kFlipStart = 230;
constexpr int32_t kFlashStart = 260;
constexpr int32_t kReorder = 275;
// The flipping lasts 60 frames, a whole number of six-frame flips, so at 290 the plate is back on
// its front at angle 0 and the spin starts from there without a jump.
constexpr int32_t kFlipEnd = 290;   // the plates show their arrows; a press may end the board
constexpr int32_t kSpinEnd = 321;
constexpr int32_t kBoardEnd = 500;
constexpr int32_t kFlipFrames = 6;   // each flip: three frames front, three back
// Frames counted from kFlipEnd at which each leg of the spin ends, not the lengths of the legs.
constexpr int32_t kSpinRise = 7, kSpinFall = 10, kSpinBack = 12, kSpinSettle = 30;
constexpr int32_t kRollSe = 65, kFlashSe = 64, kFlipSe = 66;
// Six steps of 42 take the icon from 0 to 252, which passes 250 and stops the fade before the
// value outgrows one byte of alpha.
constexpr int32_t kOwnIconFadeStep = 42, kOwnIconOpaque = 250;

void Sprite(const char* name, float x, float y, uint32_t colour = 0xFFFFFFFFu, int32_t layer = kBoardLayer,
            const TextTransform* transform = nullptr)
{
    // A texture name that can't be set draws nothing, so callers need no check of their own.
    EtcSpriteParam p;
    if (!p.SetTexture(name))
        return;
    p.x = x, p.y = y;
    p.colour = colour;
    p.layer = layer;
    p.transform = transform;
    DrawEtcSprite(p);
}

// A part of an image across: the share [u0, u1] of its width, where the whole image would
// stand centred on (x, y).
void SpriteWindow(const char* name, float x, float y, float u0, float u1, int32_t layer)
{
    EtcSpriteParam p;
    if (!p.SetTexture(name) || u1 <= u0)
        return;
    bool highResolution = false;
    const QX_CTexture* texture = FindDrawTexture(p.texture, p.image, &highResolution);
    if (texture == nullptr)
        return;
    // The size is brought to drawing units first, because the left and top edges below are
    // computed from it.
    const float width = static_cast<float>(texture->GetWidth()) * (highResolution ? float(kHighResolutionScale) : 1.0f);
    // Centring is switched off because the window is placed by its left edge. With a width of 200,
    // x = 500 and u0 = 0.25 the edge is 500 - 100 + 50 = 450, just where that slice lies in the
    // whole image, so a growing window doesn't shift the picture.
    p.centred = 0;
    p.x = x - width * 0.5f + width * u0;
    p.y = y - static_cast<float>(texture->GetHeight()) * (highResolution ? float(kHighResolutionScale) : 1.0f) * 0.5f;
    p.uv[0] = u0, p.uv[2] = u1;
    p.layer = layer;
    DrawEtcSprite(p);
}

// The offsets of the board's texts by language: the round text, the player name, the label.
struct TextOffsets {
    // Each pair is x, y in 1920 x 1080 units, added to the position before BoardText scales it.
    float round[2], name[2], label[2];
};
// Languages without a case of their own get no shift.
TextOffsets OffsetsOfLanguage(int32_t language)
{
    switch (language) {
    case 0: return {{0, -1}, {-1, -2}, {0, -6}};
    case 1: case 5: case 6: case 7: case 8: return {{0, 5}, {-1, 4}, {0, 0}};
    case 2: return {{0, -1}, {-1, -3}, {0, -7}};
    case 4: return {{0, 1}, {-1, 0}, {0, -5}};
    case 3: return {{0, -3}, {-1, -6}, {0, -9}};
    default: return {{0, 0}, {0, 0}, {0, 0}};
    }
}

// A board text at a point of 1920 x 1080 units, its top at y: the request is drawn through a
// transform that places it on the 1280 x 720 screen. Centred texts are measured first.
void BoardText(const char* text, bool literal, float x, float y, float scale, bool centred, uint32_t colour,
               uint32_t second, int32_t number)
{
    TextDrawParam request;
    request.textId = text;
    request.isLiteral = literal ? 1 : 0;
    // The request itself stays at the origin; the translation in the transform below does all the
    // placing.
    request.posX = request.posY = 0.0f;
    request.colour = colour;
    request.renderLayer = kTextLayer;
    request.number = number;
    request.glyphScaleX = request.glyphScaleY = scale;
    // Passing the same colour twice means no outline, as the name and label texts do.
    if (second != colour) {
        request.styleFlags |= kTextStyleOutline;
        request.outlineColour = second;
    }
    if (centred) {
        // Measuring works on a copy, so the request that is drawn later stays as it was filled in.
        TextDrawParam measure = request;
        const float w = static_cast<float>(static_cast<int32_t>(cons_LocalizeText::MeasureText(&measure)));
        // The factor is half the width times 1.5, since x is still in 1920-wide units. A measured
        // width of 200 at scale 1 moves x left by 150, which becomes 100 on the screen.
        x -= 0.75f * w * scale;
    }
    TextTransform move;
    move.matrix[12] = x * kToScreen;
    move.matrix[13] = y * kToScreen;
    request.transform = &move;
    cons_LocalizeText::DrawText(&request);
}

// Ranks count from 0. Anything outside 0 to 3 reads as "4th", including a rank of -1 that was
// stored as the byte 255.
const char* OrdinalOf(int32_t rank)
{
    static const char* const kOrdinals[4] = {"1st", "2nd", "3rd", "4th"};
    return kOrdinals[rank >= 0 && rank < std::ssize(kOrdinals) ? rank : std::ssize(kOrdinals) - 1];
}

// The score digits' image prefix of the game type (none in the eating race).
const char* ScorePrefix()
{
    switch (GetGameType()) {
    case kGameTypeRun: return "UI_Run_Board_Score";
    case kGameTypeRedorore: return "UI_Dodgball_Score_";
    case kGameTypeBasket: return "UI_Basketball_Score";
    default: return nullptr;
    }
}

// The digit places from thousands to units, in 1920-wide units; the drawing code multiplies them
// by two thirds, so neighbouring digits stand about 41.3 apart.
constexpr float kDigitColumns[4] = {234.0f, 296.0f, 358.0f, 420.0f};

} // namespace

// Resets the display rows but not the results that SetRow fills. The x set here holds only until
// PhaseStep1 first reads the slide track.
void game_EventItemDodgeRankingDisp::Create()
{
    boardX = 1720.0f, boardY = 341.0f;
    SetColor(0xFFFFFFFFu);
    FixScreenDepth(1.0f);
    SetEndWhenStale(1);
    for (DisplayRow& row : rows)
        row = DisplayRow{};
    skipRevealAllowed = skipEndAllowed = 0;
    ownIconAlpha = 255;
}

// Records one player's outcome for the round and ignores a player number out of range. Ranks count
// from 0 at the top. The two positions are provisional: ArrangeRows and the reorder step of
// PhaseStep2 assign them again so that tied players get separate rows.
void game_EventItemDodgeRankingDisp::SetRow(int32_t player, int32_t character, int32_t oldRank, int32_t newRank,
                                            int32_t oldScore, int32_t newScore)
{
    if (player < 0 || player >= GameState::kPlayerCount)
        return;
    ResultRow& r = results[player];
    r.character = static_cast<uint8_t>(character);
    r.oldRank = static_cast<int8_t>(oldRank);
    r.newRank = static_cast<int8_t>(newRank);
    r.oldScore = static_cast<uint16_t>(oldScore);
    r.newScore = static_cast<uint16_t>(newScore);
    r.position = static_cast<uint8_t>(oldRank);
    r.newPosition = static_cast<uint8_t>(newRank);
    // A smaller rank is better, so going from rank 2 to rank 0 counts as a rise.
    r.arrow = r.oldRank < r.newRank ? kArrowFell : r.oldRank > r.newRank ? kArrowRose : kArrowSame;
}

// Puts each player on the row of the old rank, stepping down past taken rows. Old ranks 0, 1, 1, 3
// give rows 0, 1, 2, 3, the lower player number first in a tie. It reads the results, so SetRow
// has to come before it, and ties need a free row below them because the search stops at the last
// row.
void game_EventItemDodgeRankingDisp::ArrangeRows()
{
    // A row counts as taken once a player stands on it (the shown score alone would leave a
    // row of score 0 open to the next player of the same rank).
    for (DisplayRow& row : rows)
        row.taken = 0;
    const int32_t kLastRow = static_cast<int32_t>(std::ssize(rows)) - 1;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        ResultRow& r = results[i];
        // A negative rank starts at the top row and one past the end at the last row, which keeps
        // the index inside the array.
        int32_t pos = r.oldRank < 0 ? 0 : r.oldRank > kLastRow ? kLastRow : r.oldRank;
        while (rows[pos].taken != 0 && pos < kLastRow)
            ++pos;
        r.position = static_cast<uint8_t>(pos);
        DisplayRow& row = rows[pos];
        row.player = static_cast<uint8_t>(i);
        row.character = r.character;
        // The rows begin with the old score and rank and no arrow; the arrow is copied from the
        // result at kReorder.
        row.arrow = 0;
        row.shownScore = r.oldScore;
        row.shownRank = static_cast<uint8_t>(r.oldRank);
        row.taken = 1;
    }
}

// Returns the player, who is the index into the results, and not a display row. It falls back to
// player 0 when nobody holds the position, so it relies on ArrangeRows having given out distinct
// ones.
int32_t game_EventItemDodgeRankingDisp::FindRowAtPosition(int32_t pos) const
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        if (results[i].position == pos)
            return i;
    return 0;
}

// Shows the new rank and score while the player still stands on the old row. The players change
// rows only later, at kReorder.
void game_EventItemDodgeRankingDisp::SettleRow(int32_t i)
{
    if (i < 0 || i >= GameState::kPlayerCount)
        return;
    const ResultRow& r = results[i];
    DisplayRow& row = rows[r.position & 3];
    row.player = static_cast<uint8_t>(i);
    row.shownRank = static_cast<uint8_t>(r.newRank);
    row.shownScore = r.newScore;
}

// Runs phase 0: the board follows the slide track until frame 11, then phase 1 starts the timeline
// of PhaseStep2.
void game_EventItemDodgeRankingDisp::PhaseStep1()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    boardX = Track(kSlideIn, f);
    if (f >= kSlideEnd)
        SetPhase(1);
}

// The counterpart of PhaseStep1 for phase 2; it ends by setting phase 3.
void game_EventItemDodgeRankingDisp::PhaseStep3()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    boardX = Track(kSlideOut, f);
    if (f >= kSlideEnd)
        SetPhase(3);
}

// Drives the board by one local frame number. A press may rewrite it first, so the events, wipes,
// flips and icon below all follow the jump within the same call. The events match exact frames, so
// a jump has to land on an event's own frame for it to run.
void game_EventItemDodgeRankingDisp::PhaseStep2()
{
    KeepAlive();
    int32_t f = GetPhaseFrame();
    // 1. A person's action button skips ahead: to the reveal, or later to the end.
    bool pressed = false;
    if (const MainGameKeyManager* keys = game_MainGameCommon::GetInstance()->GetKeyManager())
        for (int32_t p = 0; p < GameState::kPlayerCount && !pressed; ++p) {
            const gameCharacter* c = CharacterOf(p);
            // Computer players and empty places can't skip.
            pressed = c != nullptr && !c->IsComputerPlayer() && keys->IsAnyButtonTrigger(p);
        }
    if (pressed) {
        // This jump is open from frame 30 until frame 260 or the first press. Landing on kReorder
        // runs that case at once, and since it refills every row with final values, the skipped
        // settle steps aren't missed.
        if (skipRevealAllowed != 0) {
            f = kReorder;
            skipRevealAllowed = 0;
            PlaySeDecide();
        }
        // The two flags are never set together: the first is cleared by frame 260 or by its own
        // press, and this one is set only at 290.
        if (skipEndAllowed != 0) {
            f = kBoardEnd;
            PlaySeDecide();
        }
        // Stored back so that the next call carries on from the new frame.
        SetPhaseFrame(f);
    }
    // 2. The timeline's events.
    auto settle = [this](int32_t pos) {
        // Clearing the counter matters as much as the state, since DrawRow hides the rank and
        // score of a row whose counter is running.
        rows[pos].state = kRowStill, rows[pos].counter = 0, rows[pos].flash = 0;
        SettleRow(FindRowAtPosition(pos));
    };
    switch (f) {
    case kRollStart:
        for (DisplayRow& row : rows)
            row.state = kRowRolling, row.counter = 0;
        skipRevealAllowed = 1;
        break;
    case kSettleFirst: settle(0); break;
    case kSettleFirst + kSettleGap: settle(1); break;
    case kSettleFirst + 2 * kSettleGap: settle(2); break;
    case kSettleFirst + 3 * kSettleGap: settle(3); break;
    case kFlipStart:
        if (round > 1)
            PlaySe(kFlipSe, 0);
        break;
    case kFlashStart:
        for (DisplayRow& row : rows)
            row.state = kRowFlashing, row.counter = 0;
        // From here to kReorder a press does nothing.
        skipRevealAllowed = 0;
        break;
    case kReorder: {
        for (DisplayRow& row : rows)
            row.state = kRowStill, row.counter = 0, row.flash = 0;
        // New positions in the order of the new ranks, equal ranks by player.
        int32_t order[GameState::kPlayerCount] = {0, 1, 2, 3};
        // An insertion sort with a strict comparison, so equal ranks keep player order. New ranks
        // 1, 0, 1, 0 for players 0 to 3 give the order 1, 3, 0, 2.
        for (int32_t i = 1; i < std::ssize(order); ++i)
            for (int32_t k = i; k > 0 && results[order[k - 1]].newRank > results[order[k]].newRank; --k)
                std::swap(order[k - 1], order[k]);
        for (int32_t pos = 0; pos < std::ssize(order); ++pos) {
            ResultRow& r = results[order[pos]];
            r.newPosition = static_cast<uint8_t>(pos);
            DisplayRow& row = rows[pos];
            row.player = static_cast<uint8_t>(order[pos]);
            row.character = r.character;
            row.shownRank = static_cast<uint8_t>(r.newRank);
            row.shownScore = r.newScore;
            row.arrow = r.arrow;
        }
        break;
    }
    // Set after the press was tested above, so a press on this very frame doesn't end the board.
    case kFlipEnd: skipEndAllowed = 1; break;
    default: break;
    }
    // The test is strict, so a press that sets the frame to 500 leaves this phase only once the
    // frame has moved past it.
    if (f > kBoardEnd)
        SetPhase(2);
    // 3. The banners' wipes.
    for (DisplayRow& row : rows) {
        // One value holds both wipes: 0 to 1 opens the banner and 1 to 2 closes it, so frame 254
        // gives 0.5 and frame 278 gives 1.5. Between the ranges nothing writes it and it keeps its
        // last value.
        if (f >= kPlayerWipeIn && f <= kPlayerWipeIn + kPlayerWipeFrames)
            row.playerWipe = 0.25f * static_cast<float>(f - kPlayerWipeIn);
        else if (f >= kPlayerWipeOut && f <= kPlayerWipeOut + kPlayerWipeFrames)
            row.playerWipe = 1.0f + 0.25f * static_cast<float>(f - kPlayerWipeOut);
        if (f >= kNameWipeIn && f <= kNameWipeIn + kNameWipeFrames)
            row.nameWipe = 0.0625f * static_cast<float>(f - kNameWipeIn);
        else if (f >= kNameWipeOut && f <= kNameWipeOut + kNameWipeFrames)
            row.nameWipe = 1.0f + 0.0625f * static_cast<float>(f - kNameWipeOut);
    }
    // 4. The arrow plates flip after the first round.
    if (round > 1) {
        for (DisplayRow& row : rows) {
            if (f >= kFlipStart && f <= kFlipEnd) {
                constexpr int32_t kSideFrames = kFlipFrames / 2;
                // Frames 0 to 2 of each flip show the front at 0, 43.5 and 87 degrees, and frames
                // 3 to 5 show the back at the same angles. The side thus changes right after the
                // plate is almost edge-on.
                const int32_t w = (f - kFlipStart) % kFlipFrames;
                row.backShown = w >= kSideFrames ? 1 : 0;
                row.plateAngle = 43.5f * static_cast<float>(w % kSideFrames);
                if (f == kFlipEnd)
                    row.revealed = 1;
            }
            // Frame 290 falls into both ranges, and this block writes last.
            if (f >= kFlipEnd && f <= kSpinEnd) {
                const float w = static_cast<float>(f - kFlipEnd);
                // Held as floats so the divisions below keep their fractions.
                constexpr float rise = kSpinRise, fall = kSpinFall, back = kSpinBack, rest = kSpinSettle;
                row.backShown = 0;
                row.revealed = 1;
                // The angle rises to 50 degrees at frame 7, returns to 0 at 10, swings to -20 at
                // 12 and eases to 0 at 30. At frame 8 it is 50 * (1 - 1/3), about 33.3. The range
                // runs to frame 31, so the last write leaves the plate flat.
                row.plateAngle = w <= rise    ? 50.0f * w / rise
                                 : w <= fall   ? 50.0f * (1.0f - (w - rise) / (fall - rise))
                                 : w <= back   ? -20.0f * (w - fall) / (back - fall)
                                 : w <= rest   ? -20.0f * (1.0f - (w - back) / (rest - back))
                                               : 0.0f;
            }
        }
    }
    // 5. Rolling and flashing rows.
    for (int32_t i = 0; i < std::ssize(rows); ++i) {
        DisplayRow& row = rows[i];
        if (row.state == kRowStill)
            continue;
        // Counted before use, so a row that began rolling or flashing in this call already has
        // counter 1 and its rank and digits are hidden at once.
        ++row.counter;
        if (row.state == kRowRolling) {
            // Steps through 0 to 3, two frames each; 0 draws no flash image. Counters 2 and 3 give
            // 1, 6 and 7 give 3, and 8 starts over.
            row.flash = static_cast<uint8_t>((row.counter % 8) / 2);
            ReserveSoundChannel(kRollSe);
        } else if (row.state == kRowFlashing) {
            // The same cycle at half the speed, four frames for each value.
            row.flash = static_cast<uint8_t>((row.counter % 16) / 4);
            // All rows flash in step, so only the top one plays the sound, once per 16 frames.
            if (i == 0 && row.counter % 16 == 1)
                PlaySe(kFlashSe, 0);
        }
    }
    // 6. The own player's icon online.
    const int32_t own = hud_display::OwnOnlinePlayer();
    if (own >= 0 && own < GameState::kPlayerCount) {
        // If the own rank changed, the icon disappears as the rows swap and fades in again from
        // kFlipEnd; with an unchanged rank it stays opaque.
        if (f == kReorder)
            ownIconAlpha = results[own].oldRank == results[own].newRank ? 255 : 0;
        if (f >= kFlipEnd && ownIconAlpha < kOwnIconOpaque)
            ownIconAlpha += kOwnIconFadeStep;
    }
}

void game_EventItemDodgeRankingDisp::Draw()
{
    Sprite("UI_Dodgball_Board.hip", boardX, boardY);
    // At rest the board is at (930, 341), which makes X about 1395 and Y about 32. The title then
    // lands at about (930, 30), level with the board's centre across.
    const float X = kToDesign * boardX, Y = kToDesign * (boardY + 19.0f) - 508.0f;
    Sprite("UI_Dodgball_Board_Title.hip", X - 465.0f, Y - 2.0f);
    const TextOffsets lang = OffsetsOfLanguage(cons_LocalizeText::GetInstance().GetLanguage());
    char roundText[48];
    std::snprintf(roundText, sizeof roundText, "ROUND : %d / %d", round, roundCount);
    BoardText(roundText, true, X - 279.0f + lang.round[0], Y + 57.0f + lang.round[1], 1.0f, true, 0xFFFFFFFFu,
              0xFF000000u, 0);
    for (int32_t pos = 0; pos < std::ssize(rows); ++pos)
        DrawRow(pos);
}

// Draws one row from its DisplayRow alone, apart from the character lookups and the own-player
// test. Rows are 120.5 apart: with boardY at 341 the first has y = 188.5 and the last 550.
void game_EventItemDodgeRankingDisp::DrawRow(int32_t position) const
{
    const DisplayRow& row = rows[position];
    const float x = boardX - 377.0f, y = boardY - 152.5f + 120.5f * static_cast<float>(position);
    const int32_t n = row.player + 1;
    char name[96];
    Sprite("UI_Dodge_RoundResult_ArrowFrame.hip", x + 10.0f, y + 2.0f);
    // The plate turns about the screen's x axis: its height shrinks with the angle's cosine.
    TextTransform turn;
    // The cosine is the same for 20 and -20 degrees, so only the size of the angle shows.
    const float c = std::cos(row.plateAngle * std::numbers::pi_v<float> / 180.0f);
    turn.matrix[5] = c;
    // Scaling works from the screen's top, so this shift keeps the plate's centre line in place.
    // With the centre at 100 and a cosine of 0.5 the shift is 50: 100 stays at 100 and 120 moves
    // to 110.
    turn.matrix[13] = (y + 2.0f) * (1.0f - c);
    Sprite(row.backShown != 0 ? "UI_Result_ArrowPlate_Back.hip" : "UI_Result_ArrowPlate.hip", x + 10.0f, y + 2.0f,
           0xFFFFFFFFu, kBoardLayer, &turn);
    // The arrow shares the plate's transform and so turns as one piece with it.
    if (row.revealed != 0)
        Sprite(row.arrow == kArrowRose   ? "UI_Dodge_RoundResult_Arrow_Up.hip"
               : row.arrow == kArrowFell ? "UI_Dodge_RoundResult_Arrow_Down.hip"
                                  : "UI_Dodge_RoundResult_Arrow_Stay.hip",
               x + 10.0f, y + 2.0f, 0xFFFFFFFFu, kBoardLayer, &turn);
    std::snprintf(name, sizeof name, "UI_Dodgball_PlayerNumbre%dP.hip", n);
    Sprite(name, x + 179.0f, y + 3.5f);
    std::snprintf(name, sizeof name, "UI_Dodgball_Name%dP.hip", n);
    Sprite(name, x + 361.0f, y + 3.5f);
    std::snprintf(name, sizeof name, "UI_Dodgeball_Score%dP.hip", n);
    for (const float col : kDigitColumns)
        Sprite(name, x + 378.0f + col * 0.6666667f, y - 3.0f);
    Sprite("UI_Dodgball_Rank.hip", x + 111.0f, y - 3.0f);
    const TextOffsets lang = OffsetsOfLanguage(cons_LocalizeText::GetInstance().GetLanguage());
    if (row.character != kNoCharacter) {
        char key[96];
        GetCharaDataTable()->FormatWithCharaCode("CharaSelect_Name%s", row.character, key, sizeof key);
        BoardText(key, false, kToDesign * x + 541.0f + lang.name[0], kToDesign * y - 24.0f + lang.name[1], 1.0f, true,
                  0xFF000000u, 0xFF000000u, 0);
        const gameCharacter* ch = CharacterOf(row.player);
        // A player without a character gets the same label as a person; the number n is handed
        // over with either text.
        BoardText(ch != nullptr && ch->IsComputerPlayer() ? "GMRESULT_CPU" : "GMRESULT_NP", false,
                  kToDesign * x + 267.0f + lang.label[0], kToDesign * y - 19.0f + lang.label[1], 1.0f, true,
                  0xFF000000u, 0xFF000000u, n);
    }
    // In phase 1 a running counter means the row is rolling or flashing, and its rank and score
    // stay hidden. In the other phases they are drawn whatever the counter says.
    if (GetPhase() != 1 || row.counter == 0) {
        std::snprintf(name, sizeof name, "UI_Dodgball_Rank%s.hip", OrdinalOf(row.shownRank));
        Sprite(name, x + 110.0f, y);
        DrawScoreDigits(row, x + 377.0f, y, 3.0f);
    }
    if (hud_display::OwnOnlinePlayer() == row.player) {
        std::snprintf(name, sizeof name, "UI_Dodge_%dPYouIcon_00.hip", n);
        // The fade value goes into the top byte as alpha, over plain white.
        Sprite(name, x + 177.0f, y + 34.0f, static_cast<uint32_t>(ownIconAlpha & 0xFF) << 24 | 0x00FFFFFFu);
    }
    if (row.flash != 0) {
        std::snprintf(name, sizeof name, "UI_Dodge_RoundResult_Rank_0%d.hip", row.flash);
        Sprite(name, x + 109.0f, y - 3.0f);
        std::snprintf(name, sizeof name, "UI_Dodge_RoundResult_Score_0%d.hip", row.flash);
        for (const float col : kDigitColumns)
            Sprite(name, x + 378.0f + col * 0.6666667f, y - 3.0f);
    }
    // No banner is drawn while the arrow is 0, the value ArrangeRows gives it.
    if (row.arrow != 0) {
        const char* numberBanner = "UI_Dodge_RoundResult_PlayerNumber.hip";
        // Up to 1 the window grows from the left edge; above 1 its left edge moves right until
        // nothing remains. At exactly 1 the whole image shows, and at 0 or 2 none of it.
        if (row.playerWipe > 0.0f && row.playerWipe <= 1.0f)
            SpriteWindow(numberBanner, x + 136.0f, y - 39.0f, 0.0f, row.playerWipe, kTextLayer);
        else if (row.playerWipe > 1.0f && row.playerWipe < 2.0f)
            SpriteWindow(numberBanner, x + 222.0f, y - 39.0f, row.playerWipe - 1.0f, 1.0f, kTextLayer);
        const char* nameBanner = "UI_Dodge_RoundResult_Name.hip";
        if (row.nameWipe > 0.0f && row.nameWipe <= 1.0f)
            SpriteWindow(nameBanner, x + 191.0f, y - 38.5f, 0.0f, row.nameWipe, kTextLayer);
        else if (row.nameWipe > 1.0f && row.nameWipe < 2.0f)
            SpriteWindow(nameBanner, x + 532.0f, y - 38.5f, row.nameWipe - 1.0f, 1.0f, kTextLayer);
    }
}

// Draws up to four digits from left to right. Nothing appears for a game type without a prefix or
// a player without a character.
void game_EventItemDodgeRankingDisp::DrawScoreDigits(const DisplayRow& row, float x, float y, float dy) const
{
    const char* prefix = ScorePrefix();
    if (prefix == nullptr || CharacterOf(row.player) == nullptr)
        return;
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    // While the sequence manager's menu state is 1 for this player, all four places show the minus
    // image instead of digits.
    const bool retiring =
        sequence != nullptr && sequence->GetMenuState() == 1 && sequence->GetMenuPlayer() == row.player;
    const int32_t score = row.shownScore;
    char name[96];
    for (int32_t d = 3; d >= 0; --d) {
        const float at = x + kDigitColumns[3 - d] * 0.6666667f;
        if (retiring) {
            std::snprintf(name, sizeof name, "%sMinus.hip", prefix);
        } else {
            // No leading zeros: the place shows once the score reaches it (the units always).
            if (d > 0 && score < hud_display::PowerOfTen(d))
                continue;
            // Cuts out one decimal place: for 205 the thousands are skipped, then 205 % 1000 / 100
            // = 2, 205 % 100 / 10 = 0 and 5 follow. A score above 9999 shows its last four digits.
            std::snprintf(name, sizeof name, "%s%d.hip", prefix, score % hud_display::PowerOfTen(d + 1) / hud_display::PowerOfTen(d));
        }
        Sprite(name, at, y + dy);
    }
}
