/*
 * Answers grid size and cost from one table, indexed by size type minus 1. The three functions
 * share Find, whose null for an unknown type becomes their 0.
 */
#include "TZSrc/ClubRoom/FurnitureFootprint.h"

namespace {

struct Footprint {
    int8_t width;
    int8_t depth;
    int8_t cost;
};
// Size types 1..12, unturned.
constexpr Footprint kFootprints[12] = {{1, 1, 9}, {2, 1, 9}, {2, 2, 9}, {3, 2, 10}, {3, 3, 11}, {4, 3, 16},
                                       {4, 4, 20}, {1, 2, 9}, {3, 1, 9}, {1, 1, 7}, {2, 2, 8}, {4, 1, 0}};

const Footprint* Find(int32_t sizeType) { return sizeType >= 1 && sizeType <= 12 ? &kFootprints[sizeType - 1] : nullptr; }

} // namespace

int32_t GetGridWidthFor(int32_t sizeType, bool turned)
{
    const Footprint* f = Find(sizeType);
    // Size type 6 is 4 wide and 3 deep; turned, it answers 3 here and 4 in GetGridDepthFor.
    return f == nullptr ? 0 : turned ? f->depth : f->width;
}

int32_t GetGridDepthFor(int32_t sizeType, bool turned)
{
    const Footprint* f = Find(sizeType);
    return f == nullptr ? 0 : turned ? f->width : f->depth;
}

int32_t GetFurnitureCost(int32_t sizeType)
{
    const Footprint* f = Find(sizeType);
    return f == nullptr ? 0 : f->cost;
}
