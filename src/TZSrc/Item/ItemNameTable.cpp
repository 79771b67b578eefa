#include "TZSrc/Item/ItemNameTable.h"

#include <iterator>

namespace {

const char* const kItemImageNames[] = {
    "item_none",            // 0
    "item_ball",            // 1
    "item_freeze_ball",     // 2
    "item_mud_ball",        // 3
    "item_banana",          // 4
    "item_stamina_drink",   // 5
    "item_speed_shoes",     // 6
    "item_balloon",         // 7
    "item_pie",             // 8
    "item_kaiju",           // 9
    "item_point_up",        // 10
    "item_ball",            // 11: the plain dodgeball shares the ball's images
    "basketball01",         // 12
    "chanceball01",         // 13
    "slime_bullet",         // 14
    "item_magic_hand",      // 15
    "item_snow_man",        // 16
    "item_pup_glove",       // 17
    "item_carrot",          // 18
    "item_spgauge_drink",   // 19
    "item_autocatch_glove", // 20
    nullptr,                // 21: a basket skill object, named by its owner's code
    "item_coin_get",        // 22
    "crashball01",          // 23
    nullptr, nullptr, nullptr, // 24..26: basket skill objects
    "item_omoball",         // 27
    "item_karuball",        // 28
    "item_superball",       // 29
    "item_dekaball",        // 30
    "item_chanceball",      // 31
    nullptr, nullptr, nullptr, // 32..34: eating-race skill traps, named by their owner's code
};

} // namespace

const char* GetItemImageName(int32_t kind)
{
    return kind >= 0 && kind < GetItemImageNameCount() ? kItemImageNames[kind] : nullptr;
}

int32_t GetItemImageNameCount() { return int32_t(std::size(kItemImageNames)); }
