/*
 * Fills a request with neutral defaults; zeroing charCount and laidOut also clears widthLimit and
 * textWidth, which share their storage in the unions.
 */
#include "QXLib/Text/FontDrawRequest.h"

void FontDrawRequest::Init()
{
    fontHandle = -1;
    color = 0xFFFFFFFFu;
    addColor = 0;
    sortDepth = 0.0f;
    scale = 1.0f;
    glyphScale = 1.0f;
    layoutWidth = 0.0f;
    layoutHeight = 0.0f;
    layer = 0;
    blendMode = 1;
    fixedAdvance = 0;
    textFlags = 0;
    insertFlags = 0;
    firstChar = 0;
    charCount = 0;
    charsPerLine = 0;
    revealLimit = -1;
    stencil = 0;
    shader = -1;
    laidOut = 0;
    rotation = 0;
}
