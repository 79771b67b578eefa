/*
 * Assigns one request to another so that a text pointer into the source's shownText ends up at the
 * same offset in the copy's own buffer.
 */
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"

#include <functional>

TextDrawParam& TextDrawParam::operator=(const TextDrawParam& other)
{
    if (this != &other) {
        TextDrawFields::operator=(other);
        CopyShownText(other);
    }
    return *this;
}

void TextDrawParam::CopyShownText(const TextDrawParam& other)
{
    shownText = other.shownText;
    const char16_t* from = other.shownText.data();
    // std::less_equal orders even unrelated pointers; one outside the buffer stays as copied.
    const std::less_equal<const char16_t*> le;
    if (text && le(from, text) && le(text, from + other.shownText.size()))
        text = shownText.data() + (other.text - from);
}
