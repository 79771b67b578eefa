#pragma once
// The status and tuning pass over one action document's "CharaStatus" (CharacterParams.h).
// Included by the readers' .cpp files only.
#include <cstdint>

#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/detail/CharacterJson.h"

// Reads "CharaStatus" of a parsed document into the record: read-status 1 the character's
// own document (status values, type, skills, shot choices), 0 the shared one (every "DBG_"
// tuning key). Works on a copy and stores it only when the whole pass succeeded, so a data
// error leaves the record as it was. Without an object "CharaStatus" nothing changes.
void ReadCharacterStatus(const chara_json::json& document, int32_t readStatus, CharacterParams& params);

// The string enumerations: the position of the text in its table, or 0 (the table's first
// value) for any other string. A value that is not a string raises the library's error.
uint8_t ServerSkillFromJson(const chara_json::json& value);
uint8_t EaterSkillFromJson(const chara_json::json& value);
uint8_t DodgeSpShotFromJson(const chara_json::json& value);
uint8_t DodgeNormalSpShotFromJson(const chara_json::json& value);
