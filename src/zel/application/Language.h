#pragma once
// The game's nine languages. The id is what the save record stores; the name is what the
// configuration file and the online client use.
#include <cstdint>
#include <string_view>

namespace zel::application {

enum : int32_t {
    kLanguageJapanese = 0,
    kLanguageEnglish = 1,
    kLanguageTraditionalChinese = 2,
    kLanguageKorean = 3,
    kLanguageSimplifiedChinese = 4,
    kLanguageFrench = 5,
    kLanguageItalian = 6,
    kLanguageGerman = 7,
    kLanguageSpanish = 8,
    kLanguageCount = 9,
};

// "japanese", "english", "tchinese", "koreana", "schinese", "french", "italian", "german",
// "spanish" for ids 0 to 8; nullptr for any other id.
const char* GetLanguageName(int32_t id);
// The id of one of the nine names (exact, case-sensitive); -1 for any other text.
int32_t FindLanguageId(std::string_view name);
// The game language of the online client's language name: one of the eight non-English
// names gives its id, any other text (English, or a language the game does not have)
// gives English.
int32_t LanguageFromClientName(std::string_view name);

} // namespace zel::application
