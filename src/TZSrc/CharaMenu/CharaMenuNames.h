#pragma once
// The text id of a character's localized name as the character menu shows it.
#include <cstdint>

namespace Scene::CharaMenu {

// prefix + the character's upper-case code + suffix into a 32-byte id (at most 31
// characters, zero-filled); the prefix and suffix alone for an id without a record.
void MakeCodeTextId(const char* prefix, int32_t character, const char* suffix, char out[32]);
// "CharaSelect_Name" + the character's upper-case code into a 32-byte id (at most 31
// characters, zero-filled); the prefix alone for an id without a record.
void MakeCharaNameTextId(int32_t character, char out[32]);
// What a view writes in a character's place: the stand-in text id when one is given (the
// character is unknown, the slot is empty), else the character's name id; 32 bytes,
// zero-filled.
void MakeShownNameTextId(int32_t character, const char* standIn, char out[32]);

} // namespace Scene::CharaMenu
