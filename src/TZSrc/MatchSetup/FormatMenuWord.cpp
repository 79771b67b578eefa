/*
 * Both functions work directly on the menu record's style, keeping no copy.
 */
#include "TZSrc/MatchSetup/FormatMenuWord.h"

#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"

int32_t GetFormatMenuValue() { return GetLocalMatchMenuWork().style; }
void SetFormatMenuValue(int32_t value) { GetLocalMatchMenuWork().style = value; }
