/*
 * Draws a coloured bar with one character's name over it, from state that Update caches: the owner
 * writes character and blank, Update derives the other flags from the roster, and Draw only reads
 * them.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuNamePlate.h"

#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/CharaMenu/CharaMenuNames.h"
#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/GameState/CharaDataTable.h"

namespace Scene::CharaMenu {

namespace {

struct PlateLayout {
    const char* image;
    float x, y, w, h;
    float slices[4];
    // The point the name is centred on, which need not be the bar's middle: the title bar spans 31
    // to 1309 but centres its name on 350.
    float nameX, nameY;
};

constexpr PlateLayout kWindowHeader = {"Customize_WindowHeader_00.hip", 658, 32, 651, 64, {24, 0, 16, 64}, 980, 61};
constexpr PlateLayout kTitle = {"Common_TitleBg_00.hip", 31, 29, 1278, 70, {30, 30, 4, 4}, 350, 61};

} // namespace

void game_FerroluneMenuNamePlate::Setup(bool title)
{
    locked = hidden = blank = character = 0;
    titleLayout = title ? 1 : 0;
}

void game_FerroluneMenuNamePlate::Update()
{
    locked = IsNotYetScouted(character) ? 1 : 0;
    hidden = IsScoutConditionMet(character) ? 0 : 1;
}

void game_FerroluneMenuNamePlate::Draw(float x, float y, float depth, int32_t layer) const
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    const PlateLayout& l = titleLayout ? kTitle : kWindowHeader;
    const CharaRecord* record = GetCharaDataTable()->GetRecord(character);
    // The null test on record comes before its colour is read, so a character without a record
    // gets the grey bar.
    const uint32_t colour = hidden || blank || !record ? kGreyColour : record->colour;
    const float k = kDesignScale;
    canvas.NineSlice(l.image, x + l.x * k, y + l.y * k, l.w * k, l.h * k, l.slices, 1.0f, 1.0f,
                     MakeStyle(depth, layer, colour));
    char id[32];
    MakeShownNameTextId(character, blank ? "KIV_Blank" : hidden ? "KIV_Unknown" : nullptr, id);
    canvas.Text(id, false, x + l.nameX * k, y + l.nameY * k, TextAlign::kCentre, 1.0f, 1.0f,
                MakeStyle(depth - 0.01f, layer));
}

} // namespace Scene::CharaMenu
