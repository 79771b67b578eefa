#pragma once
// Logical paths of a character's resources, as the match loader and the scenes request
// them (the file system resolves them to stored files). "code" is the character's
// lower-case code and "CODE" its upper-case code from the character table; `chara` is the
// table's record number (an unknown record gives an empty code). Each builder keeps its
// answer in its own static text, rebuilt on every call: it stays valid until the next
// call of the same builder. Main thread only.
#include <cstdint>

const char* GetEffect3DArchivePath(int32_t chara);        // "eff3d/eff3d_CODE.pac"
const char* GetEffect3DImageArchivePath(int32_t chara);   // "eff3d/eff3d_CODE_img.pac"
const char* GetCharaActionDocumentPath(int32_t chara);    // "char/char_code_anim.json"
const char* GetSharedActionDocumentPath();                // "char/default_anim.json"
const char* GetDodgeNormalSpShotDocumentPath();           // "char/dodge_normalsp_shot_anim.json"
const char* GetDodgeSpShotDocumentPath();                 // "char/dodge_sp_shot_anim.json"
const char* GetEffectAnimTablePath();                     // "char/effect_anim.json"
const char* GetCharaImageArchivePath(int32_t chara);      // "char/char_code_img.pac"
const char* GetCharaPaletteArchivePath(int32_t chara);    // "char/char_code_pal.pac"
const char* GetParticleDataArchivePath(int32_t chara);    // "particle/particle_dat_code.pac"
const char* GetParticleImageArchivePath(int32_t chara);   // "particle/particle_img_code.pac"
const char* GetBattleVoiceArchivePath(int32_t chara);     // "sound/Voice/vbtl_code_0.pac"
const char* GetBattleVoice2ArchivePath(int32_t chara);    // "sound/Voice/vbtldb_code_0.pac"
const char* GetTitleCharaDocumentsArchivePath();          // "title/character/char_title_json.pac"
const char* GetSharedCharaImageArchivePath();             // "char/char_e0_img.pac"
const char* GetSharedCharaPaletteArchivePath();           // "char/char_e0_pal.pac"
const char* GetTitleCharaImageArchivePath();              // "title/character/char_title_img.pac"
const char* GetTitleCharaPaletteArchivePath();            // "title/character/char_title_pal.pac"

// The skill archive and its two documents.
constexpr const char* kSkillDataArchivePath = "SkillData/SkillData.pac";
constexpr const char* kRunSkillDataName = "RunSkillData.json";
constexpr const char* kBasketSkillDataName = "BasketSkillData.json";
