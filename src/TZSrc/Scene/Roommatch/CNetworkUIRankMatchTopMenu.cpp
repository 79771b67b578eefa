/*
 * Runs and draws a list menu whose stage and music rows open a value choice in place. SetRows and
 * SetChoices supply the content after a Reset; Update then steps the animation and sends input
 * either to the row list or to the open choice, as subMode says. Draw works only from the state
 * these leave behind: the cursor, the slide counter, the row marks and the chosen values. Rows and
 * choices are fixed arrays, so incoming counts and indices are clamped.
 */
#include "TZSrc/Scene/Roommatch/CNetworkUIRankMatchTopMenu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace {

using namespace NetworkUIDraw;

constexpr int32_t kAnchorX = 480, kAnchorY = 576;
constexpr int32_t kHeadWords[2] = {480, 921};
constexpr int32_t kPriority = 189;
constexpr float kFrameWidth = 766.0f;
constexpr float kRowWidth = 680.0f, kRowHeight = 34.0f;
constexpr float kCellWidth = 260.0f, kCellHeight = 28.0f;
constexpr float kTextDx = -320.0f, kTextDy = -12.0f;
constexpr float kIconSize = 40.0f;
// Stands for no character; valid numbers are 0 to 126.
constexpr int32_t kNoCharacter = 127;

bool Repeat(int32_t button) { return IsKeyRepeat(GAME_MENU_PAD, button, ""); }
bool Trigger(int32_t button) { return IsKeyTrigger(GAME_MENU_PAD, button, ""); }

// Zero-fills all 32 bytes and copies at most 31, so the result is always terminated; null gives an
// empty text.
void CopyText(char out[32], const char* text)
{
    std::memset(out, 0, 32);
    if (text)
        std::strncpy(out, text, 31);
}

// The player's two characters: the first two members of the first team of the save data.
int32_t SavedCharacter(int32_t slot)
{
    const SystemData* record = GetSystemData();
    const int32_t character = record ? record->userTeams.members[0][slot] : kNoCharacter;
    // Any number outside 0 to 126, negative ones included, becomes kNoCharacter, the one value
    // CharacterIcon has to test for.
    return character >= 0 && character < kNoCharacter ? character : kNoCharacter;
}

// Builds the image name from the character's code and looks it up; -1 when there is no character,
// no table or no name.
int32_t CharacterIcon(int32_t character)
{
    const CharaDataTable* table = GetCharaDataTable();
    if (character == kNoCharacter || !table)
        return -1;
    char name[64];
    if (!table->FormatWithCharaCode("cmn_ch_m_%s.hip", character, name, sizeof name))
        return -1;
    return FindNetworkUIImage(name);
}

} // namespace

CNetworkUIRankMatchTopMenu& CNetworkUIRankMatchTopMenu::GetInstance()
{
    static CNetworkUIRankMatchTopMenu menu;
    return menu;
}

CNetworkUIRankMatchTopMenu::CNetworkUIRankMatchTopMenu() { CNetworkUIRankMatchTopMenu::Reset(); }

// Leaves the menu without rows or choices, so SetRows and SetChoices have to follow before it can
// show anything.
int32_t CNetworkUIRankMatchTopMenu::Reset()
{
    ResetMenu(kAnchorX, kAnchorY, kPriority);
    spareWords[0] = kHeadWords[0];
    spareWords[1] = kHeadWords[1];
    rowCount = 0;
    cursorSlideCounter = 0;
    choiceSlideCounter = 0;
    subMode = kRowList;
    for (ChoiceList* list : {&stageChoices, &bgmChoices}) {
        std::fill(std::begin(list->values), std::end(list->values), kNoValue);
        list->count = 0;
        list->index = 0;
    }
    return -1;
}

void CNetworkUIRankMatchTopMenu::OnDecide() { MarkDecided(); }

void CNetworkUIRankMatchTopMenu::StartClose()
{
    // The base call comes first so that the values set below are the ones that stand.
    CNetworkUIMyRoomMenu::StartClose();
    alpha = 1.0f;
    closedByQuestion = 1;
    decided = 0;
    cancelled = 1;
}

void CNetworkUIRankMatchTopMenu::OnCancel()
{
    StartClose();
    PlaySeDecide();
}

void CNetworkUIRankMatchTopMenu::SetRows(const int32_t* kinds, const char* const* textIds, int32_t count)
{
    rowCount = std::clamp(count, 0, kCapacity);
    for (int32_t i = 0; i < kCapacity; ++i) {
        // Every slot is cleared, also those past the count, so no mark, counter or text of an
        // earlier list survives.
        items[i] = {};
        if (i < rowCount) {
            items[i].kind = kinds ? kinds[i] : kRowText;
            CopyText(items[i].textId, textIds ? textIds[i] : nullptr);
        }
    }
    // The cursor keeps its row where it can: on row 4 with three new rows it goes to 2, and with
    // no rows to 0.
    cursor = std::clamp(cursor, 0, std::max(rowCount - 1, 0));
}

// Any mode other than kBgmChoice addresses the stage list. A chosen index past the end is pulled
// back, so 7 with five values becomes 4.
void CNetworkUIRankMatchTopMenu::SetChoices(int32_t mode, const int32_t* values, int32_t count, int32_t chosen)
{
    ChoiceList& list = mode == kBgmChoice ? bgmChoices : stageChoices;
    list.count = values ? std::clamp(count, 0, kChoiceCapacity) : 0;
    // The fill comes before the copy, so values must not point into this same list.
    std::fill(std::begin(list.values), std::end(list.values), kNoValue);
    // With null values the count is already 0 and nothing is copied.
    std::copy(values, values + list.count, list.values);
    list.index = std::clamp(chosen, 0, std::max(list.count - 1, 0));
}

void CNetworkUIRankMatchTopMenu::ChoiceText(const char* format, int32_t value, char out[32])
{
    // The special values are tested before the format is used; otherwise 256 would come out as a
    // numbered id. An ordinary 12 with the stage format gives "TRI_QuickChangeStageV12".
    if (value == kRandomValue)
        CopyText(out, "RANDOM");
    else if (value == kAutoValue)
        CopyText(out, "AUTO");
    else if (value == kNoValue)
        CopyText(out, "");
    else
        std::snprintf(out, 32, format, value);
}

void CNetworkUIRankMatchTopMenu::RowText(int32_t row, char out[32]) const
{
    // Set first, so that the early return and the kinds without text leave an empty string.
    CopyText(out, "");
    if (row < 0 || row >= rowCount)
        return;
    const CNetworkUISWItem& item = items[row];
    switch (item.kind) {
    case kRowText:
        // A row's own id wins; only a text row without one switches between the entry and the
        // cancel text with the matching mode.
        if (item.textId[0] != '\0')
            CopyText(out, item.textId);
        else
            CopyText(out, OnlineMatchingStatus::GetInstance().mode == OnlineMatchingStatus::kModeQuickMatch
                              ? "MM_Item_RankEntryCancel"
                              : "MM_Item_RankEntry");
        return;
    case kRowStage:
        ChoiceText("TRI_QuickChangeStageV%d", stageChoices.Chosen(), out);
        return;
    case kRowBgm:
        ChoiceText("TRI_QuickChangeBGMV%d", bgmChoices.Chosen(), out);
        return;
    default:
        return;
    }
}

float CNetworkUIRankMatchTopMenu::CursorSlide() const
{
    if (cursorSlideCounter == 0)
        return 0.0f;
    // The counter runs down while the interpolation wants elapsed frames: after the Update that
    // moved the cursor it is 5 and the elapsed time 0, one Update later 4 and 1, until at 0 the
    // slide is over.
    return InterpolateThreePhase(kSlideFrames - cursorSlideCounter, -10.0f, 2, -1.5f, kSlideFrames, 0.0f, -1, 0.0f, -1,
                                 0.0f);
}

void CNetworkUIRankMatchTopMenu::Update()
{
    // While StepAnimation returns false, neither the slides nor the input advance.
    if (!StepAnimation())
        return;
    if (cursorSlideCounter > 0)
        --cursorSlideCounter;
    else if (cursorSlideCounter < 0)
        ++cursorSlideCounter;
    if (subMode == kStageChoice)
        UpdateChoice(stageChoices);
    else if (subMode == kBgmChoice)
        UpdateChoice(bgmChoices);
    else
        UpdateRowList();
}

// Takes one action per frame, with Up before Down, decide and cancel. A move is noted in moved and
// carried out at the end, so that both directions share the slide and the sound.
void CNetworkUIRankMatchTopMenu::UpdateRowList()
{
    const int32_t last = std::max(rowCount - 1, 0);
    int32_t moved = -1;
    if (Repeat(NetworkUIButton::kUp)) {
        // Held, the cursor stops on the first row; a fresh press wraps to the last.
        if (cursor > 0)
            moved = cursor - 1;
        else if (Trigger(NetworkUIButton::kUp))
            moved = last;
    } else if (Repeat(NetworkUIButton::kDown)) {
        // Mirrors Up: holding stops on the last row, and a fresh press there goes to the first.
        if (cursor < last)
            moved = cursor + 1;
        else if (Trigger(NetworkUIButton::kDown))
            moved = 0;
    } else if (Trigger(NetworkUIButton::kOk)) {
        // Goes by position and not by kind, so SetRows has to be given the stage row at index 3
        // and the music row at index 4.
        if ((cursor == 3 || cursor == 4) && cursor < rowCount) {
            subMode = cursor == 3 ? kStageChoice : kBgmChoice;
            items[cursor].marked = 1;
            items[cursor].counter = kRowCounter;
        }
        // Also runs when a choice was just opened, so a decided menu does not by itself mean that
        // the entry row was chosen; cursor and subMode tell which.
        OnDecide();
        return;
    } else if (Trigger(NetworkUIButton::kNg)) {
        OnCancel();
        return;
    }
    if (moved < 0)
        return;
    cursor = moved;
    cursorSlideCounter = kSlideFrames;
    PlaySeCursor();
}

// Steps through the open list without wrapping; an empty list never moves. The index changes at
// once, so GetChoices and the row's text follow each step before the choice is closed.
void CNetworkUIRankMatchTopMenu::UpdateChoice(ChoiceList& list)
{
    // Counts toward 0 from either side, the sign giving the direction: negative after Up, positive
    // after Down. It runs only while a choice is open.
    if (choiceSlideCounter > 0)
        --choiceSlideCounter;
    else if (choiceSlideCounter < 0)
        ++choiceSlideCounter;
    if (Repeat(NetworkUIButton::kUp)) {
        if (list.index > 0) {
            --list.index;
            choiceSlideCounter = -kSlideFrames;
            PlaySeCursor();
        }
    } else if (Repeat(NetworkUIButton::kDown)) {
        if (list.index < list.count - 1) {
            ++list.index;
            choiceSlideCounter = kSlideFrames;
            PlaySeCursor();
        }
    } else if (Trigger(NetworkUIButton::kOk) || Trigger(NetworkUIButton::kNg)) {
        // The row list does not run during a choice, so the cursor is still on the row that was
        // marked on opening.
        if (cursor >= 0 && cursor < kCapacity) {
            items[cursor].marked = 0;
            items[cursor].counter = kRowCounter;
        }
        subMode = kRowList;
        PlaySeConfirm();
    }
}

// Draws around rx and ry with the menu's alpha already in colour. The row must be below rowCount.
void CNetworkUIRankMatchTopMenu::DrawRow(int32_t row, float rx, float ry, uint32_t colour)
{
    const CNetworkUISWItem& item = items[row];
    DrawSpriteStretched(FindNetworkUIImage("menu_item_frame.hip"), rx, ry, kRowWidth, kRowHeight, kDepth, priority,
                        colour, kBlendAlpha);
    char text[32];
    RowText(row, text);
    switch (item.kind) {
    case kRowCharacters:
        // The icons land at rx - 300 and rx - 252.
        for (int32_t slot = 0; slot < 2; ++slot)
            DrawSpriteStretched(CharacterIcon(SavedCharacter(slot)), rx + kTextDx + 20.0f + 48.0f * float(slot), ry,
                                kIconSize, kIconSize, kDepth, priority, colour, kBlendAlpha);
        return;
    case kRowStage:
    case kRowBgm: {
        // Places the value cell near the right end of the row: 340 - 130 - 8 puts it at rx + 202.
        const float cellX = rx + kRowWidth / 2.0f - kCellWidth / 2.0f - 8.0f;
        DrawSpriteStretched(FindNetworkUIImage(item.marked ? "cmn_cell_A01.hip" : "cmn_cell_A00.hip"), cellX, ry,
                            kCellWidth, kCellHeight, kDepth, priority, colour, kBlendAlpha);
        // The row's own text id serves as the label on the left, while the chosen value goes into
        // the cell.
        if (item.textId[0] != '\0')
            DrawLegacyText(item.textId, 0, rx + kTextDx, ry + kTextDy, kDepth, colour, 0, priority, 1.0f);
        if (text[0] != '\0')
            DrawLegacyText(text, 0, cellX, ry + kTextDy, kDepth, colour, 1, priority, 1.0f);
        return;
    }
    default:
        if (text[0] != '\0')
            DrawLegacyText(text, 0, rx + kTextDx, ry + kTextDy, kDepth, colour, 0, priority, 1.0f);
        return;
    }
}

void CNetworkUIRankMatchTopMenu::Draw()
{
    if (!active)
        return;
    const float frameX = (986.0f + offsetX) * kTwoThirds;
    const float frameY = (480.0f + offsetY) * kTwoThirds;
    // The window grows with the list: five rows make 5 * 61 + 83 = 388 before scaling.
    const float height = (float(rowCount) * 61.0f + 83.0f) * kTwoThirds;
    DrawShadowWindow(frameX, frameY, kDepth, kFrameWidth, height, kWhite, alpha, priority, "Rank Match", 1);
    const uint32_t plain = ScaleAlpha(0xFFB0B0B0u, alpha);
    const uint32_t focused = ScaleAlpha(kWhite, alpha);
    for (int32_t row = 0; row < rowCount; ++row) {
        // Only the row step is scaled; the 52 is taken off in final units.
        const float ry = frameY + 56.0f * float(row) * kTwoThirds - 52.0f;
        const bool isCursor = row == cursor;
        // A slide of -10 leaves 8 scaled units, about the 5.333 of the other rows, so a newly
        // focused row starts level with them and moves right to 18.
        const float rx = isCursor ? frameX + (CursorSlide() + 18.0f) * kTwoThirds : frameX + 5.333f;
        DrawRow(row, rx, ry, isCursor ? focused : plain);
    }
}
