/*
 * Sets up the lobby's nodes in one call each: image or text first, then the rectangle, which
 * PlaceNode converts from design to UI units. DrawAtPoint takes its point unconverted, and
 * ByTextLanguage picks a layout value by language index.
 */
#include "TZSrc/Scene/Roommatch/RoomLobbyParts.h"

#include "TZSrc/UI/UIWidgetParts.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "platform/Math.h"

namespace Scene::RoomMatch::UI {

using namespace Common::UI;

void PlaceNode(game_UIObject& node, float x, float y, float width, float height)
{
    node.SetPosition(Design(x), Design(y));
    node.SetSize(Design(width), Design(height));
}

void PlaceSlice(game_SliceSprite& slice, const char* image, float x, float y, float width, float height, float sx,
                float sy, float sw, float sh)
{
    SetImageOrBlank(slice, image);
    // The stretch region is in image pixels, so it is passed on unscaled; only the rectangle goes
    // through Design.
    slice.SetStretchRegion(sx, sy, sw, sh);
    PlaceNode(slice, x, y, width, height);
}

void PlaceSprite(game_Sprite& sprite, const char* image, float x, float y, float width, float height)
{
    SetImageOrBlank(sprite, image);
    PlaceNode(sprite, x, y, width, height);
}

void PlaceText(game_LocalizedText& text, const char* id, float x, float y, float width, float height, uint32_t colour,
               float size, int32_t hAlign, int32_t vAlign)
{
    text.SetTextID(id, false);
    text.SetTextColour(colour);
    // The size is not converted either: 30 is set as 30.
    text.SetLineHeight(size);
    text.SetAlignment(hAlign, vAlign);
    PlaceNode(text, x, y, width, height);
}

void DrawAtPoint(game_UIObject& root, float x, float y)
{
    const plat::math::Vec2 centre{x, y};
    const plat::math::Vec2 one{1.0f, 1.0f};
    root.DrawTreeAt(&centre, &one, 0.0f, 1.0f);
}

int32_t LobbyTextLanguage() { return CurrentTextLanguageIndex(); }

float ByTextLanguage(int32_t language, float jpn, float european, float chi, float sim, float kor)
{
    switch (language) {
    case 0:
        return jpn;
    case 2:
        return chi;
    case 3:
        return sim;
    case 4:
        return kor;
    // Takes index 1, indices 5-8 and any number outside the list, so German (7) and an unknown 12
    // both get the European value.
    default:
        return european;
    }
}

} // namespace Scene::RoomMatch::UI
