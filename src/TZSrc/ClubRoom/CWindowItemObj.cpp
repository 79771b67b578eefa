/*
 * Draws the edit window from sprites and text and eases its cursor cell into place. Update moves
 * slide towards 0 and Draw adds it to the cursor's row, so a slide of 0 puts the cursor cell
 * exactly on its item. The battle and member records are function-local statics, made on the first
 * GetInstance call and shared from then on.
 */
#include "TZSrc/ClubRoom/CWindowItemObj.h"

#include <algorithm>

#include "TZSrc/ClubRoom/CNetworkUIBase.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/StaticWindows/DrawTextAt.h"

namespace {

constexpr float kWindowDepth = 0.5f;
using namespace NetworkUIDraw;
// Five pixels more than the cell height of 36, which leaves a gap between rows.
constexpr int32_t kWindowRowPitch = 41;
// A cell is 120 texels at twice their size, and one text line high.
constexpr float kCellWidth = 240.0f;
constexpr float kCellHeight = 36.0f;
constexpr float kBarHeight = 12.0f;
constexpr int32_t kWindowBlendAdd = 2;

} // namespace

void ClearWindowItem(CWindowItemObj& window)
{
    window.active = 0;
    window.reserved = 0;
}

void CMyRoomEditWindow::Update()
{
    // A negative slideStep counts as 0 and leaves slide alone. With slide -41 and step 10 the
    // frames give -31, -21, -11, -1 and then 0, since 9 is capped.
    if (slide < 0)
        slide = std::min(slide + std::max(slideStep, 0), 0);
    else if (slide > 0)
        slide = std::max(slide - std::max(slideStep, 0), 0);
}

void CMyRoomEditWindow::Draw()
{
    const float fx = float(x), fy = float(y);
    const int32_t frame = FindNetworkUIImage(style == 1 ? "cmn_window04.hip" : "cmn_window03.hip");
    if (frame >= 0)
        DrawSprite2DCentered(frame, fx, fy, float(width), float(height), kWindowDepth, priority, colour, kBlendAlpha, 1,
                             nullptr, 0, 0, 0, 1.0f, 1.0f);
    DrawLegacyText(message, 0, fx - 160.0f, fy - 133.0f, kWindowDepth, colour, 0, priority, 1.0f);
    DrawLegacyText(message, 0, fx - 160.0f, fy - 133.0f, kWindowDepth, ScaleAlpha(kWhite, 0.8f), 0, priority, 1.0f);
    DrawSpriteStretched(FindNetworkUIImage("cmn_bar01.hip"), fx + 6.0f, fy - 83.0f, float(width + 100), kBarHeight,
                        kWindowDepth, priority, kWhite, kBlendAlpha);

    // Rows go by the used items drawn so far, so that a cell, its cursor and its text stay
    // on one line when unused items lie between used ones.
    const int32_t cell = FindNetworkUIImage("cmn_cell_A00.hip");
    const int32_t cursorCell = FindNetworkUIImage("cmn_cell_A01.hip");
    int32_t k = 0;
    for (int32_t i = 0; i < kItems; ++i) {
        if (!items[i].used)
            continue;
        // With only items 0 and 3 used, item 3 has k 1: its cell goes to fy - 13 and its text to
        // fy - 27.
        const float rowY = fy - 54.0f + float(kWindowRowPitch * k);
        DrawSpriteStretched(cell, fx, rowY, kCellWidth, kCellHeight, kWindowDepth, priority, ScaleAlpha(kWhite, 0.8f),
                            kBlendAlpha);
        // The cursor is an item index, not a row number, so it is compared with i.
        if (i == cursor) {
            DrawSpriteStretched(cursorCell, fx, rowY + float(slide), kCellWidth, kCellHeight, kWindowDepth, priority,
                                ScaleAlpha(kWhite, 0.65f), kBlendAlpha);
            if (highlight)
                DrawSpriteStretched(cursorCell, fx, rowY + float(slide), kCellWidth, kCellHeight, kWindowDepth,
                                    priority, ScaleAlpha(kWhite, 0.5f), kWindowBlendAdd);
        }
        DrawTextIdAt(fx - 128.0f, fy - 68.0f + float(kWindowRowPitch * k), kWindowDepth, priority, items[i].text, kWhite, 0,
                     0, 1.0f, 1.0f, 0);
        ++k;
    }
}

CPlayerBattleInformation& CPlayerBattleInformation::GetInstance()
{
    static CPlayerBattleInformation information;
    return information;
}

void ResetBattleInformation(CPlayerBattleInformation& information)
{
    // The terminator alone empties a name; the bytes behind it stay, as do users and zeroBlock.
    information.name[0] = '\0';
    information.secondName[0] = '\0';
    information.active = 0;
    for (int32_t& word : information.battleWords)
        word = 0;
    // Has to follow the loop, which clears word 0 as well.
    information.battleWords[CPlayerBattleInformation::kTimerWord] = 480;
}

CPlayerRoomMember& CPlayerRoomMember::GetInstance()
{
    static CPlayerRoomMember member;
    return member;
}

void ResetMessageRecord(LegacyMessageRecord& record) { record = LegacyMessageRecord{}; }
