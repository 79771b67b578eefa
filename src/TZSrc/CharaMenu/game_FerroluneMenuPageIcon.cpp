/*
 * Draws one page dot in up to three passes: the plain dot, the lit one over it for the current
 * page, and a dark tint over that.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuPageIcon.h"

#include "TZSrc/CharaMenu/CharaMenuCanvas.h"

namespace Scene::CharaMenu {

void game_FerroluneMenuPageIcon::Draw(float x, float y, float depth, int32_t layer) const
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    CanvasStyle style;
    style.depth = depth;
    style.layer = layer;
    canvas.Image("Common_PageIcon_00.hip", x, y, 1.0f, 1.0f, style);
    if (!current)
        return;
    style.depth = depth - 0.01f;
    canvas.Image("Common_PageIcon_01.hip", x, y, 1.0f, 1.0f, style);
    // The tint reuses the lit dot's depth, so it has to be drawn after it.
    if (dimmed) {
        style.colour = kDimColour;
        canvas.Image("Common_PageIcon_01.hip", x, y, 1.0f, 1.0f, style);
    }
}

} // namespace Scene::CharaMenu
