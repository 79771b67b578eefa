/*
 * Builds resource paths as folder + prefix + code + suffix. The two macros at the bottom stamp out
 * the public functions: one kind looks up a character's code through the character table, the
 * other has a fixed file name. Both end in Build, which formats into a static array belonging to
 * that one function, so the results of two different builders can be held side by side.
 */
#include "TZSrc/Character/CharacterResourcePaths.h"

#include <cstdio>

#include "TZSrc/GameState/CharaDataTable.h"

namespace {

constexpr size_t kPathSize = 256;

// An unknown character still gives a well-formed path, just without a code: the image archive
// becomes "char/char__img.pac". Callers therefore get no null to test for.
const char* Code(int32_t chara, bool upper)
{
    const CharaRecord* record = GetCharaDataTable()->GetRecord(chara);
    if (!record)
        return "";
    return upper ? record->upperCode : record->code;
}

// Writes folder + prefix + code + suffix into the builder's own text.
const char* Build(char (&text)[kPathSize], const char* folder, const char* prefix, const char* code, const char* suffix)
{
    // Bounded by the array: a path past 255 characters is cut, and the text stays terminated.
    std::snprintf(text, kPathSize, "%s%s%s%s", folder, prefix, code, suffix);
    return text;
}

} // namespace

// The array is declared inside the expansion, which is what gives every function its own text.
#define FL_CHARA_PATH(function, folder, prefix, upper, suffix) \
    const char* function(int32_t chara)                       \
    {                                                          \
        static char text[kPathSize];                           \
        return Build(text, folder, prefix, Code(chara, upper), suffix); \
    }
// The whole file name travels as the prefix; code and suffix stay empty.
#define FL_FIXED_PATH(function, folder, name) \
    const char* function()                    \
    {                                         \
        static char text[kPathSize];          \
        return Build(text, folder, name, "", ""); \
    }

FL_CHARA_PATH(GetEffect3DArchivePath, "eff3d/", "eff3d_", true, ".pac")
FL_CHARA_PATH(GetEffect3DImageArchivePath, "eff3d/", "eff3d_", true, "_img.pac")
FL_CHARA_PATH(GetCharaActionDocumentPath, "char/", "char_", false, "_anim.json")
FL_FIXED_PATH(GetSharedActionDocumentPath, "char/", "default_anim.json")
FL_FIXED_PATH(GetDodgeNormalSpShotDocumentPath, "char/", "dodge_normalsp_shot_anim.json")
FL_FIXED_PATH(GetDodgeSpShotDocumentPath, "char/", "dodge_sp_shot_anim.json")
FL_FIXED_PATH(GetEffectAnimTablePath, "char/", "effect_anim.json")
FL_CHARA_PATH(GetCharaImageArchivePath, "char/", "char_", false, "_img.pac")
FL_CHARA_PATH(GetCharaPaletteArchivePath, "char/", "char_", false, "_pal.pac")
FL_CHARA_PATH(GetParticleDataArchivePath, "particle/", "particle_dat_", false, ".pac")
FL_CHARA_PATH(GetParticleImageArchivePath, "particle/", "particle_img_", false, ".pac")
FL_CHARA_PATH(GetBattleVoiceArchivePath, "sound/Voice/", "vbtl_", false, "_0.pac")
FL_CHARA_PATH(GetBattleVoice2ArchivePath, "sound/Voice/", "vbtldb_", false, "_0.pac")
FL_FIXED_PATH(GetTitleCharaDocumentsArchivePath, "title/character/", "char_title_json.pac")
FL_FIXED_PATH(GetSharedCharaImageArchivePath, "char/", "char_e0_img.pac")
FL_FIXED_PATH(GetSharedCharaPaletteArchivePath, "char/", "char_e0_pal.pac")
FL_FIXED_PATH(GetTitleCharaImageArchivePath, "title/character/", "char_title_img.pac")
FL_FIXED_PATH(GetTitleCharaPaletteArchivePath, "title/character/", "char_title_pal.pac")

#undef FL_CHARA_PATH
#undef FL_FIXED_PATH
