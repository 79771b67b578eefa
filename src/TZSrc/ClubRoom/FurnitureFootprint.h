#pragma once
// The footprint and cost of a piece of furniture by its catalogue size type: width (along
// the grid's x) and depth (along y) in cells, turned pieces swapping them, and what the
// piece adds to the room's cost. The door's floor mat (furniture 250 of the floor list) is
// 4 x 1 and a floor kind (category 3, laid on one 2 x 2 panel) is always 2 x 2.
#include <cstdint>

constexpr int32_t kClubRoomDoorId = 250;
constexpr int32_t kClubRoomFloorKindCategory = 3;
constexpr int32_t kClubRoomWallCategory = 2;

// 0 for a size type outside 1..12.
int32_t GetGridWidthFor(int32_t sizeType, bool turned);
int32_t GetGridDepthFor(int32_t sizeType, bool turned);
// 1, 2, 3, 8, 9: 9; 4: 10; 5: 11; 6: 16; 7: 20; 10: 7; 11: 8; any other: 0.
int32_t GetFurnitureCost(int32_t sizeType);
