#pragma once
// The dodgeball shot documents: "dodge_sp_shot_anim.json" keyed by the special-shot names
// ("Exshot_LaserBeam" ..), "dodge_normalsp_shot_anim.json" keyed by the normal special-shot
// names ("NormalShot" ..). A character's load copies the entries of its three choices into
// the blocks of its parameter record (CharacterParams.h); see docs/characters.md for every
// key. Data errors are the JSON library's exceptions, not caught here.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>

#include "TZSrc/Character/CharacterParams.h"

// Fills the special-shot block from one entry; an entry that is not an object changes
// nothing.
void ReadDodgeSpecialShot(const nlohmann::json& entry, CharacterParams& params);

// Fills normal-shot block `slot` (0 ground, 1 air) from one entry; the block's flags are
// cleared first, even for an entry that is not an object.
void ReadDodgeNormalShot(const nlohmann::json& entry, CharacterParams& params, int32_t slot);

// Names of the debuff kinds ("none", "ScreenOut", ...); null outside 0..26.
constexpr int32_t kDodgeDebuffCount = 27;
const char* GetDodgeDebuffName(int32_t kind);
