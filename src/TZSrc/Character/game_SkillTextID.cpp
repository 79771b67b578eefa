/*
 * Joins a fixed prefix and a name into the caller's buffer. The six builders all end in
 * MakeTextID: five take the name from a character record's code, the special-shot one from a local
 * array.
 */
#include "TZSrc/Character/game_SkillManager.h"

#include <cstring>

#include "TZSrc/GameState/CharaDataTable.h"

// The text-id builders live apart from the skill tables: they need the character table,
// the tables do not.

namespace {

// The special shots' names by shot number; 1..3 are the skill types.
const char* const kSpecialShotNames[19] = {
    nullptr, "Buff", "Debuff", "Attack", "Through", "Warp", "Obuobu", "Corner", "Division", "Snake",
    "Nuts", "Fall", "Homing", "Compression", "Acceleration", "Double", "Explosion", "Fork", "Expansion",
};

char* MakeTextID(char* buffer, const char* prefix, const char* name)
{
    // Zeroing all 32 bytes also supplies the terminator: copying stops at 31 characters, so the
    // last byte stays zero. A shorter buffer would be overrun.
    std::memset(buffer, 0, 32);
    size_t n = 0;
    for (const char* part : {prefix, name})
        for (; part && *part && n < 31; ++part)
            buffer[n++] = *part;
    return buffer;
}

const char* CharaCode(int32_t chara)
{
    // A character without a record gives an empty code, so the id is the prefix alone.
    const CharaRecord* record = GetCharaDataTable()->GetRecord(chara);
    return record ? record->code : "";
}

} // namespace

char* MakeRunSkillTextID(char* buffer, int32_t chara) { return MakeTextID(buffer, "RunSkill_", CharaCode(chara)); }
char* MakeBasketSkillTextID(char* buffer, int32_t chara)
{
    return MakeTextID(buffer, "BasketSkill_", CharaCode(chara));
}
char* MakeSpShootTextID(char* buffer, int32_t shot)
{
    // Other numbers become null here, before the array is indexed, and MakeTextID skips a null
    // part; 2 gives "SpShoot_Debuff".
    return MakeTextID(buffer, "SpShoot_", shot >= 1 && shot <= 18 ? kSpecialShotNames[shot] : nullptr);
}
char* MakeULTShootTextID(char* buffer, int32_t chara) { return MakeTextID(buffer, "ULTShoot_", CharaCode(chara)); }
char* MakeServerSkillTextID(char* buffer, int32_t chara)
{
    return MakeTextID(buffer, "ServerSkill_", CharaCode(chara));
}
char* MakeEaterSkillTextID(char* buffer, int32_t chara) { return MakeTextID(buffer, "EaterSkill_", CharaCode(chara)); }
