#pragma once
// The items' name table: item kind -> image name without extension ("item_ball"). The
// title characters show an item by it; the item kinds' own code reads it too.
//
// Only the rows named so far are filled; the items subsystem completes the table. A kind
// without a row, or outside the table, answers null.
#include <cstdint>

const char* GetItemImageName(int32_t kind);
// Rows of the table (kinds 0 .. count - 1).
int32_t GetItemImageNameCount();
