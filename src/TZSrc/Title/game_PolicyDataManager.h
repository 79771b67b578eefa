#pragma once
// The policy documents: a JSON file of patterns, each naming the text ids of one window
// (title, paragraphs, buttons, footer, decline warning), turned into a window description.
//
// File: {"PatternList": [pattern...]}; a missing or non-array "PatternList" holds no
// patterns. A pattern's keys, read in this order: "Name", "HeaderTextID", "AgreeTextID",
// "DisagreeTextID", "FooterTextID", "WarningTextID" (strings, required), then
// "LookOnlyButtonTextID" (default "PAUSE_ReturnGame"), "LookOnlyFooterTextID" (default
// empty) and "MainTextList" (array of {"TextID": string}), all optional. A value of the
// wrong JSON type counts as absent; a missing required key, or a paragraph without a string
// "TextID", fails the pattern. Texts keep at most 63 characters.
//
// Loading stops at the first failing pattern: the patterns before it stay usable, the
// failing one keeps what it read, the later ones stay empty (never found by a name). Text
// that is not JSON at all loads nothing and answers false.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "TZSrc/Scene/Resource/DataBuffer.h"
#include "TZSrc/Title/PolicyWindowParam.h"

namespace Scene::Title {

struct PolicyPattern {
    char name[64] = {};
    char headerTextId[64] = {};
    std::vector<const char*> mainTextIds;   // 64-byte slots in the manager's text buffer
    char disagreeTextId[64] = {};
    char agreeTextId[64] = {};
    char footerTextId[64] = {};
    char warningTextId[64] = {};
    char lookOnlyButtonTextId[64] = {};
    char lookOnlyFooterTextId[64] = {};
};

class game_PolicyDataManager {
public:
    static constexpr const char* kDefaultLookOnlyButton = "PAUSE_ReturnGame";
    static constexpr const char* kSpareText = "unuse text!";

    game_PolicyDataManager() = default;
    virtual ~game_PolicyDataManager();
    game_PolicyDataManager(const game_PolicyDataManager&) = delete;
    game_PolicyDataManager& operator=(const game_PolicyDataManager&) = delete;

    // Replaces every pattern with those of the text; true when every pattern parsed.
    bool LoadPolicyData(std::string_view text);
    // The first pattern named exactly `name` (compared as stored, 63 characters), or null.
    const PolicyPattern* FindPattern(const char* name) const;
    void ClearPolicyData();

    // The agreement sequence's page: the pattern "<document>_<language code>". When none is
    // found `param` and `warning` stay untouched and the answer is false.
    bool FillSequenceParam(const char* document, const char* languageCode, bool lookOnly, PolicyWindowParam& param,
                           char (&warning)[64]) const;
    // The licence window: the pattern named `name` as given; single-button texts.
    bool FillLicenseParam(const char* name, PolicyWindowParam& param) const;

    uint32_t GetPatternCount() const { return m_count; }
    const PolicyPattern* GetPattern(uint32_t index) const { return index < m_count ? &m_patterns[index] : nullptr; }
    const Common::ResourceManagement::DataBuffer& TextBuffer() const { return m_textBuffer; }

private:
    void FillCommon(const PolicyPattern& pattern, PolicyWindowParam& param) const;

    Common::ResourceManagement::DataBuffer m_textBuffer;
    std::unique_ptr<PolicyPattern[]> m_patterns;
    uint32_t m_count = 0;
};

// Copies at most 63 characters and zero-fills the rest of the 64 bytes (null: unchanged).
void CopyString64(char (&destination)[64], const char* source);

} // namespace Scene::Title
