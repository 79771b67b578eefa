/*
 * Picks the main font's line metrics by language number and hands out one shared instance per
 * font, so a change made through GetMainFontDrawParameter reaches its later callers.
 */
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"

void MainFontDrawParameter::SetLanguage(int32_t language)
{
    switch (language) {
    case 0:
    case 2:
        m_lineHeight = 39.0f;
        m_lineGap = 0.0f;
        break;
    case 1:
    case 5:
    case 6:
    case 7:
    case 8:
        m_lineHeight = 54.0f;
        // The negative gap lets lines overlap: two lines take 2 x 54 - 12 = 96.
        m_lineGap = -12.0f;
        break;
    case 3:
        m_lineHeight = 30.0f;
        m_lineGap = 8.0f;
        break;
    case 4:
        m_lineHeight = 47.0f;
        m_lineGap = -8.0f;
        break;
    default:
        break;
    }
}

MainFontDrawParameter& GetMainFontDrawParameter()
{
    static MainFontDrawParameter parameter;
    return parameter;
}

UserIDFontDrawParameter& GetUserIDFontDrawParameter()
{
    static UserIDFontDrawParameter parameter;
    return parameter;
}
