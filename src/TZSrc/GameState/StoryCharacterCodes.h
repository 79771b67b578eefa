#pragma once
// The story's 32 characters by short code: the story's character option window names its
// rows "STCH_Char" + code. The codes come with the game's data (the game tables'
// "story_character_codes") and are empty until those are loaded.
#include <cstdint>

constexpr int32_t kStoryCharacterCount = 32;
constexpr int32_t kStoryCharacterCodeLength = 15;

// The code of story character `index`; "" outside 0..31 or before the tables are loaded.
const char* GetStoryCharacterCode(int32_t index);
// Replaces the 32 codes (the game tables' loader, after checking each).
void SetStoryCharacterCodes(const char (&codes)[kStoryCharacterCount][kStoryCharacterCodeLength + 1]);
