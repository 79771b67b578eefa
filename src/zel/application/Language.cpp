/*
 * Translates between language ids and names by linear search over small fixed tables, comparing
 * exact text.
 */
#include "zel/application/Language.h"

namespace zel::application {

namespace {
// Indexed by language id, so the order must match the enum: id 3 is "koreana" and id 4 "schinese".
// Reordering would change the meaning of stored ids.
constexpr const char* kNames[kLanguageCount] = {"japanese", "english", "tchinese", "koreana", "schinese",
                                               "french",   "italian", "german",   "spanish"};
}

const char* GetLanguageName(int32_t id) { return id >= 0 && id < kLanguageCount ? kNames[id] : nullptr; }

int32_t FindLanguageId(std::string_view name)
{
    for (int32_t id = 0; id < kLanguageCount; ++id)
        if (name == kNames[id])
            return id;
    return -1;
}

// Unlike FindLanguageId, this has no failure value: "german" gives 7, while "German" or an empty
// name gives 1.
int32_t LanguageFromClientName(std::string_view name)
{
    struct Pair {
        const char* name;
        int32_t id;
    };
    static constexpr Pair kOrder[] = {
        {"japanese", kLanguageJapanese}, {"koreana", kLanguageKorean},  {"schinese", kLanguageSimplifiedChinese},
        {"tchinese", kLanguageTraditionalChinese}, {"french", kLanguageFrench}, {"italian", kLanguageItalian},
        {"german", kLanguageGerman},     {"spanish", kLanguageSpanish},
    };
    for (const Pair& p : kOrder)
        if (name == p.name)
            return p.id;
    return kLanguageEnglish;
}

} // namespace zel::application
