// The common layer's 2D sprite request.
#include "TZSrc/Scene/Consumer/cons_EtcSprite.h"

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

bool EtcSpriteParam::SetTexture(const char* name)
{
    int32_t handle = -1, index = 0;
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &handle, &index, nullptr, nullptr)) {
        // A failed lookup leaves image at its earlier value; the -1 is enough, because
        // DrawEtcSprite returns before it reads the index.
        texture = -1;
        return false;
    }
    texture = handle;
    image = index;
    return true;
}

int DrawEtcSprite(const EtcSpriteParam& p)
{
    if (p.texture == -1 || p.visible == 0)
        return 0;
    ImageDrawRequest q;
    q.texture = p.texture;
    q.texture2 = p.texture2;
    q.frame = p.image;
    q.x = p.x, q.y = p.y;
    q.depth = p.depth;
    q.renderLayer = p.layer;
    q.colour = p.colour;
    // uv runs uMin, vMin, uMax, vMax, unlike the left, right, top, bottom order that
    // GetIconTexCoords writes.
    q.uMin = p.uv[0], q.vMin = p.uv[1], q.uMax = p.uv[2], q.vMax = p.uv[3];
    q.scaleX = p.scaleX, q.scaleY = p.scaleY;
    q.centre = p.centred;
    q.right = p.rightAligned;
    q.renderFlags = p.flags;
    q.transform = p.transform;
    return DrawImageRequest(q);
}

int DrawPaletteSprite(const int32_t images[2], float x, float y, float depth, uint32_t colour, int32_t layer,
                      float scaleX, float scaleY)
{
    // A null pair draws nothing, and so does a pair whose list is -1, through the test in
    // DrawEtcSprite.
    if (images == nullptr)
        return 0;
    EtcSpriteParam p;
    p.texture = images[0];
    p.image = images[1];
    p.x = x, p.y = y;
    p.depth = depth;
    p.colour = colour;
    p.layer = layer;
    p.scaleX = scaleX, p.scaleY = scaleY;
    // EtcSpriteParam starts out centred, so without this line x and y would be the middle of the
    // image.
    p.centred = 0;
    return DrawEtcSprite(p);
}
