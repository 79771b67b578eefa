/*
 * Clears and fills a popup text property; zeroing the whole id first keeps it terminated when
 * strncpy copies 63 characters.
 */
#include "TZSrc/UI/Popup/CCmnPopupTextProperty.h"

#include <cstring>

void CCmnPopupTextProperty::Reset()
{
    std::memset(textId, 0, sizeof textId);
    std::memset(formatWords, 0, sizeof formatWords);
    value = 0;
    insertedText = nullptr;
    flag = 1;
}

void CCmnPopupTextProperty::SetTextId(const char* id)
{
    std::memset(textId, 0, sizeof textId);
    if (id)
        std::strncpy(textId, id, sizeof textId - 1);
}
