/*
 * Shows a table of settings and edits it with one cursor. Run draws the table, then handles at
 * most one key action: up and down change the row while the cursor is in column 0, and otherwise
 * the field that Field picks. Start sets done, and the following Run copies the state into the
 * static Kept and closes. The constructor reads that state back, so the next opening resumes
 * there; level, kind and extra are not kept and start at 0.
 */
#include "TZSrc/Debug/DEBUG_CETCScene.h"

#include "TZSrc/GameState/CharaDataTable.h"

namespace {

constexpr int32_t kSceneRowLine = 4;
constexpr int32_t kExtraTop = 10;
constexpr int32_t kValueTop = 10;
constexpr int32_t kKindTop = 2;
// Row 15's value goes up to 2 but down (below 0) to 1, and its level tops at 3.
constexpr int32_t kNarrowValueUp = 2;
constexpr int32_t kNarrowValueDown = 1;
constexpr int32_t kNarrowLevelTop = 3;

// The number of entries of the character code table (at least one, so the pairs have a
// range).
int32_t SceneCharacterCount()
{
    // An empty table gives 1, so the pair's top is 0 and the field stays at 0 instead of wrapping
    // to -1.
    const int32_t count = GetCharaDataTable()->CountFilledCharas();
    return count > 0 ? count : 1;
}

} // namespace

DEBUG_CETCScene::Kept& DEBUG_CETCScene::GetKept()
{
    static Kept kept;
    return kept;
}

DEBUG_CETCScene::DEBUG_CETCScene() : GAME_CDebugBase("scene select")
{
    const Kept& kept = GetKept();
    row = kept.row;
    column = kept.column;
    for (int32_t i = 0; i < kRows; ++i) {
        pair[i][0] = kept.pair[i][0];
        pair[i][1] = kept.pair[i][1];
        value[i] = kept.value[i];
    }
}

// Column 0 is the row selector. The row changes only there, so the cursor can't be left in a
// column the new row lacks.
int32_t DEBUG_CETCScene::LastColumn() const { return row == kWideRowA || row == kWideRowB ? 5 : 3; }

// Both tops are set on every path, because Run wraps with them: topUp is the limit when the value
// grows, topDown the value it wraps to below 0.
int32_t* DEBUG_CETCScene::Field(int32_t* topUp, int32_t* topDown)
{
    const int32_t count = SceneCharacterCount();
    const bool narrow = row == kWideRowB;
    switch (column) {
    case 1:
        *topUp = *topDown = row == kExtraRow ? kExtraTop : count - 1;
        return row == kExtraRow ? &extra : &pair[row][0];
    case 2:
        *topUp = *topDown = count - 1;
        return &pair[row][1];
    // In row 15 the Down key runs 0, 1, 2, 0, while the Up key goes from 0 to 1.
    case 3:
        *topUp = narrow ? kNarrowValueUp : kValueTop;
        *topDown = narrow ? kNarrowValueDown : kValueTop;
        return &value[row];
    case 4:
        *topUp = *topDown = narrow ? kNarrowLevelTop : kValueTop;
        return &level[row];
    default:
        *topUp = *topDown = kKindTop;
        return &kind[row];
    }
}

void DEBUG_CETCScene::Run()
{
    Print(kTitleLine, kColourItem, "-------- SceneSelect Debug --------");
    for (int32_t i = 0; i < kRows; ++i)
        Printf(kSceneRowLine + i, i == row ? kColourCursor : kColourItem, "%s%2d [%3d %3d] v[%2d] l[%2d] k[%d]%s",
               i == row ? "->" : "  ", int(i), int(i == kExtraRow ? extra : pair[i][0]), int(pair[i][1]),
               int(value[i]), int(level[i]), int(kind[i]), i == row ? (column == 0 ? " <row" : " <col") : "");
    if (done) {
        Kept& kept = GetKept();
        kept.row = row;
        kept.column = column;
        for (int32_t i = 0; i < kRows; ++i) {
            kept.pair[i][0] = pair[i][0];
            kept.pair[i][1] = pair[i][1];
            kept.value[i] = value[i];
        }
        Close();
        return;
    }
    int32_t topUp = 0, topDown = 0;
    // The tests form one chain, so Up wins over Down, Right, Left and Start when several fire in
    // the same Run.
    if (DebugPadsRepeat(2, kMaskUp)) {
        if (column == 0) {
            row = row == 0 ? kRows - 1 : row - 1;
        } else {
            int32_t* field = Field(&topUp, &topDown);
            *field = *field <= 0 ? topDown : *field - 1;
        }
    } else if (DebugPadsRepeat(2, kMaskDown)) {
        if (column == 0) {
            row = row == kRows - 1 ? 0 : row + 1;
        } else {
            int32_t* field = Field(&topUp, &topDown);
            *field = *field >= topUp ? 0 : *field + 1;
        }
    } else if (DebugPadsRepeat(2, kMaskRight)) {
        if (column < LastColumn())
            ++column;
    } else if (DebugPadsRepeat(2, kMaskLeft)) {
        if (column > 0)
            --column;
    } else if (DebugPadsTrigger(2, kMaskStart) != 0) {
        done = 1;
    }
}
