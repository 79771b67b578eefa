#pragma once
// The player icons: eleven sheets of 128 x 128 cells, eight to a row, each holding one range
// of icon ids (sheet 0 ids 0..53, sheet 1 ids 100..152, ... sheet 10 ids 1000..1043). An icon
// id comes from other players, so an id outside every range is told apart (IsPlayerIcon)
// rather than drawn as sheet 0, cell 0.
#include <cstdint>

class PlayerIconTable {
public:
    static constexpr int32_t kSheets = 11;
    static constexpr int32_t kCellsPerRow = 8;
    static constexpr int32_t kCellSize = 128;

    static const PlayerIconTable& GetInstance();

    // The sheet holding the id: the first range that contains it, 0 when none does.
    int32_t GetSheet(int32_t iconId) const;
    // The cell within that sheet: the id itself on sheet 0, the id less the range's first
    // id on the others; 0 when no range contains it.
    int32_t GetCell(int32_t iconId) const;
    bool IsPlayerIcon(int32_t iconId) const { return RangeOf(iconId) >= 0; }

private:
    struct Range {
        int32_t first, last;
    };
    static constexpr Range kRanges[kSheets] = {{0, 53},    {100, 152}, {200, 252}, {300, 352},
                                               {400, 426}, {500, 528}, {600, 604}, {700, 703},
                                               {800, 803}, {900, 952}, {1000, 1043}};
    static int32_t RangeOf(int32_t iconId);
};

int32_t GetPlayerIconSheet(int32_t iconId);
int32_t GetPlayerIconCell(int32_t iconId);
