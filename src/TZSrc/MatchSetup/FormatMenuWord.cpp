#include "TZSrc/MatchSetup/FormatMenuWord.h"

namespace {
int32_t g_value = 0;
}

int32_t GetFormatMenuValue() { return g_value; }
void SetFormatMenuValue(int32_t value) { g_value = value; }
