/*
 * Holds the codes in one zeroed table, so lookups give empty strings until a full set is copied
 * in.
 */
#include "TZSrc/GameState/StoryCharacterCodes.h"

#include <cstring>

namespace {
char g_codes[kStoryCharacterCount][kStoryCharacterCodeLength + 1] = {};
}

const char* GetStoryCharacterCode(int32_t index)
{
    return index >= 0 && index < kStoryCharacterCount ? g_codes[index] : "";
}

void SetStoryCharacterCodes(const char (&codes)[kStoryCharacterCount][kStoryCharacterCodeLength + 1])
{
    std::memcpy(g_codes, codes, sizeof g_codes);
    // Ends every code within its row, whatever the last character passed in was.
    for (auto& code : g_codes)
        code[kStoryCharacterCodeLength] = '\0';
}
