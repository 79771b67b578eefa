/*
 * Supplies the layout record's starting state and the default extended calls, which forward to the
 * plain ones a font must implement.
 */
#include "QXLib/Text/QX_CFontBase.h"

#include <cstring>

void InitTextLayout(QX_TextLayout* layout)
{
    if (!layout)
        return;
    std::memset(layout, 0, sizeof *layout);
    layout->lineBreak = 1;
}

// The returned count and *outTableCount are the same number; a null outTableCount is skipped.
int32_t QX_CFontBase::MeasureTextEx(int32_t, const void* text, int32_t* outWidth, int32_t* outHeight,
                                    int32_t charSpacing, int32_t lineSpacing, uint32_t flags, int32_t* outTableCount)
{
    const int32_t n = MeasureText(text, outWidth, outHeight, charSpacing, lineSpacing, flags);
    if (outTableCount)
        *outTableCount = n;
    return n;
}

const void* QX_CFontBase::GetGlyphEx(const void* text, QX_TextLayout* out, uint32_t flags)
{
    return GetGlyph(text, out, flags);
}
