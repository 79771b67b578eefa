#include "TZSrc/Item/ItemNameTable.h"

#include <iterator>

namespace {

const char* const kItemImageNames[] = {
    "item_none",          // 0
    "item_ball",          // 1
    "item_freeze_ball",   // 2
    "item_mud_ball",      // 3
    "item_banana",        // 4
    "item_stamina_drink", // 5
    "item_speed_shoes",   // 6
    "item_balloon",       // 7
    nullptr, nullptr, nullptr, nullptr,
    "basketball01",       // 12
    "chanceball01",       // 13
    "slime_bullet",       // 14
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "crashball01",        // 23
};

} // namespace

const char* GetItemImageName(int32_t kind)
{
    return kind >= 0 && kind < GetItemImageNameCount() ? kItemImageNames[kind] : nullptr;
}

int32_t GetItemImageNameCount() { return int32_t(std::size(kItemImageNames)); }
