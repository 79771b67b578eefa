#include "TZSrc/Scene/StaticWindows/DrawTextAt.h"

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"

int32_t DrawTextAt(float x, float y, float depth, int32_t layer, const char* text, uint32_t colour, int32_t align,
                   int32_t altBlend, int32_t isLiteral, float scaleX, float scaleY, int32_t renderParam)
{
    // Scaled about the text's own anchor: the point (x, y) stays where it is.
    TextTransform transform;
    transform.matrix[0] = scaleX;
    transform.matrix[5] = scaleY;
    transform.matrix[12] = x - x * scaleX;
    transform.matrix[13] = y - y * scaleY;
    transform.words[0] = 1;
    transform.words[1] = 0;

    // One request for every call (the painters run on the main thread): its shown-text
    // storage stays from call to call, so a frame of painters allocates nothing once each
    // literal or missing id has been shown.
    static TextDrawParam request;
    request.Init();
    request.posX = x;
    request.posY = y;
    request.depth = depth;
    request.renderLayer = layer;
    request.textId = text;
    request.colour = colour;
    request.align = align;
    request.altBlend = altBlend;
    request.isLiteral = isLiteral;
    request.renderParam = renderParam;
    request.scrollTimer = 0;
    request.scrollWidth = 1;
    request.styleFlags = kTextStyleShadow | kTextStyleNoDepth;
    request.glyphScaleX = 1.0f;
    request.glyphScaleY = 1.0f;
    request.transform = &transform;
    cons_LocalizeText::DrawText(&request);
    request.transform = nullptr;
    return request.textWidth;
}

int32_t DrawTextIdAt(float x, float y, float depth, int32_t layer, const char* text, uint32_t colour, int32_t align,
                     int32_t altBlend, float scaleX, float scaleY, int32_t renderParam)
{
    return DrawTextAt(x, y, depth, layer, text, colour, align, altBlend, 0, scaleX, scaleY, renderParam);
}
