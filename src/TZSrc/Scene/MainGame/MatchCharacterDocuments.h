#pragma once
// What the match loader hands to each character's load: the texts of the four action
// documents it read under the character resource paths (CharacterResourcePaths.h), each
// NUL-terminated and owned by the loader's file buffers until the load returns, or null
// when the document is absent.
struct MatchCharacterDocuments {
    const char* character = nullptr;          // "char/char_<code>_anim.json"
    const char* shared = nullptr;             // "char/default_anim.json"
    const char* specialShot = nullptr;        // "char/dodge_sp_shot_anim.json"
    const char* normalSpecialShot = nullptr;  // "char/dodge_normalsp_shot_anim.json"
};
