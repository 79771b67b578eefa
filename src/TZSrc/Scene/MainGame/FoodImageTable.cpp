/*
 * Resolves a dish kind to the name of its picture through a fixed table that is built into the
 * program and never changes. The name lookup and the row count both rest on one constant taken
 * from the table's size, so bounds and contents cannot drift apart. Nothing is loaded here;
 * callers receive only a name.
 */
#include "TZSrc/Scene/MainGame/FoodImageTable.h"

namespace {

// By dish kind: the dishes 0..42, the empty dishes of the five categories 43..47, the empty
// plate 48 and the eaten sets of the five categories 49..53. Row 46 is named "food_45_..."
// like row 44: the file names are the content's, not a count.
constexpr const char* kFoods[] = {
    "food_01_sushi.hip",           "food_02_tenpura.hip",        "food_03_unaju.hip",
    "food_04_zarusoba.hip",        "food_05_oden.hip",           "food_06_sukiyaki.hip",
    "food_07_udon.hip",            "food_08_dorayaki.hip",       "food_09_kashiwamochi.hip",
    "food_10_taiyaki.hip",         "food_11_consommesoup.hip",   "food_12_whitestew.hip",
    "food_13_salad.hip",           "food_14_steak.hip",          "food_15_gratin.hip",
    "food_16_omurice.hip",         "food_17_hamburg.hip",        "food_18_shortcake.hip",
    "food_19_chocolatecake.hip",   "food_20_pudding.hip",        "food_21_ramen.hip",
    "food_22_gyoza.hip",           "food_23_mabodofu.hip",       "food_24_chahan.hip",
    "food_25_nikuman.hip",         "food_26_syumai.hip",         "food_27_pekinduck.hip",
    "food_28_geppei.hip",          "food_29_mangopudding.hip",   "food_30_annindofu.hip",
    "food_31_hamburger.hip",       "food_32_friedchicken.hip",   "food_33_potato.hip",
    "food_34_piza.hip",            "food_35_tacos.hip",          "food_36_hotdog.hip",
    "food_37_takoyaki.hip",        "food_38_donut.hip",          "food_39_sorbelin.hip",
    "food_40_sorbelinchomo.hip",   "food_41_ninjinhamburg.hip",  "food_42_yarukiupsweets.hip",
    "food_43_ninjinyamamori.hip",  "food_44_emptydish_wf.hip",   "food_45_emptydish_yf.hip",
    "food_46_emptydish_tf.hip",    "food_45_emptydish_ff.hip",   "food_48_emptydish_sp.hip",
    "food_49_emptydish.hip",       "food_50_emptyset_wf.hip",    "food_51_emptyset_yf.hip",
    "food_52_emptyset_tf.hip",     "food_53_emptyset_ff.hip",    "food_54_emptyset_sp.hip",
};

constexpr int32_t kFoodCount = static_cast<int32_t>(sizeof kFoods / sizeof kFoods[0]);
// Kinds are used directly as indices, so a row added or dropped in the middle would shift every
// later dish to the wrong picture; this check catches a changed total, not swapped rows.
static_assert(kFoodCount == 54, "one picture per kind 0..53");

} // namespace

// Both ends are checked, so -1 and 54 give null while 0 gives "food_01_sushi.hip" and 53 the last
// row. The names are string literals: callers may keep the pointer but must not free it.
const char* GetFoodImageName(int32_t food) { return food >= 0 && food < kFoodCount ? kFoods[food] : nullptr; }

int32_t GetFoodImageCount() { return kFoodCount; }
