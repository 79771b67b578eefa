#include "TZSrc/Title/game_PolicyDataManager.h"

#include <cstring>
#include <nlohmann/json.hpp>

namespace Scene::Title {

namespace {

using json = nlohmann::json;
constexpr int32_t kTextSlot = 64;

// The string value of `key`, or null when it is missing or not a string.
const std::string* StringAt(const json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

bool ReadRequired(const json& object, const char* key, char (&field)[64])
{
    const std::string* value = StringAt(object, key);
    if (!value)
        return false;
    CopyString64(field, value->c_str());
    return true;
}

const json* ArrayAt(const json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

} // namespace

void CopyString64(char (&destination)[64], const char* source)
{
    if (!source)
        return;
    size_t n = 0;
    while (n < 63 && source[n])
        ++n;
    std::memcpy(destination, source, n);
    std::memset(destination + n, 0, 64 - n);
}

game_PolicyDataManager::~game_PolicyDataManager() { ClearPolicyData(); }

void game_PolicyDataManager::ClearPolicyData()
{
    m_patterns.reset();
    m_count = 0;
    m_textBuffer.Release();
}

bool game_PolicyDataManager::LoadPolicyData(std::string_view text)
{
    // Outside data: text that is not JSON loads nothing rather than ending the program.
    json document = json::parse(text.begin(), text.end(), nullptr, false);
    ClearPolicyData();
    if (document.is_discarded())
        return false;

    const json* list = ArrayAt(document, "PatternList");
    if (!list)
        return true;
    int64_t paragraphs = 0;
    for (const json& pattern : *list)
        if (const json* texts = ArrayAt(pattern, "MainTextList"))
            paragraphs += int64_t(texts->size());

    m_count = uint32_t(list->size());
    m_patterns = std::make_unique<PolicyPattern[]>(m_count);
    if (paragraphs > 0)
        m_textBuffer.Allocate(int32_t(paragraphs * kTextSlot));

    for (uint32_t i = 0; i < m_count; ++i) {
        const json& in = (*list)[i];
        PolicyPattern& out = m_patterns[i];
        if (!ReadRequired(in, "Name", out.name) || !ReadRequired(in, "HeaderTextID", out.headerTextId) ||
            !ReadRequired(in, "AgreeTextID", out.agreeTextId) ||
            !ReadRequired(in, "DisagreeTextID", out.disagreeTextId) ||
            !ReadRequired(in, "FooterTextID", out.footerTextId) ||
            !ReadRequired(in, "WarningTextID", out.warningTextId))
            return false;
        const std::string* lookOnlyButton = StringAt(in, "LookOnlyButtonTextID");
        CopyString64(out.lookOnlyButtonTextId, lookOnlyButton ? lookOnlyButton->c_str() : kDefaultLookOnlyButton);
        const std::string* lookOnlyFooter = StringAt(in, "LookOnlyFooterTextID");
        CopyString64(out.lookOnlyFooterTextId, lookOnlyFooter ? lookOnlyFooter->c_str() : "");
        const json* texts = ArrayAt(in, "MainTextList");
        if (!texts || texts->empty())
            continue;
        char* slots = static_cast<char*>(m_textBuffer.Take(int32_t(texts->size()) * kTextSlot));
        if (!slots)
            return false;
        for (size_t t = 0; t < texts->size(); ++t) {
            const std::string* id = StringAt((*texts)[t], "TextID");
            if (!id)
                return false;
            char(&slot)[64] = *reinterpret_cast<char(*)[64]>(slots + t * kTextSlot);
            std::memset(slot, 0, sizeof slot);
            CopyString64(slot, id->c_str());
            out.mainTextIds.push_back(slot);
        }
    }
    return true;
}

const PolicyPattern* game_PolicyDataManager::FindPattern(const char* name) const
{
    if (!name)
        return nullptr;
    char key[64] = {};
    CopyString64(key, name);
    for (uint32_t i = 0; i < m_count; ++i)
        if (std::strcmp(m_patterns[i].name, key) == 0)
            return &m_patterns[i];
    return nullptr;
}

void game_PolicyDataManager::FillCommon(const PolicyPattern& pattern, PolicyWindowParam& param) const
{
    param.headerTextId = pattern.headerTextId;
    param.paragraphs.resize(pattern.mainTextIds.size());
    for (size_t i = 0; i < pattern.mainTextIds.size(); ++i) {
        param.paragraphs[i].fill(0);
        std::memcpy(param.paragraphs[i].data(), pattern.mainTextIds[i], 63);
    }
    param.spare.fill(0);
    std::memcpy(param.spare.data(), kSpareText, std::strlen(kSpareText));
    param.rightTextId = pattern.agreeTextId;
}

bool game_PolicyDataManager::FillSequenceParam(const char* document, const char* languageCode, bool lookOnly,
                                               PolicyWindowParam& param, char (&warning)[64]) const
{
    // "<document>_<code>", each part appended only while the key has room (63 characters).
    char key[64] = {};
    CopyString64(key, document);
    for (const char* part : {"_", languageCode ? languageCode : ""}) {
        size_t at = std::strlen(key);
        for (; *part && at < 63; ++part)
            key[at++] = *part;
    }
    const PolicyPattern* pattern = FindPattern(key);
    if (!pattern)
        return false;
    FillCommon(*pattern, param);
    param.leftTextId = lookOnly ? pattern->lookOnlyButtonTextId : pattern->disagreeTextId;
    param.footerTextId = lookOnly ? pattern->lookOnlyFooterTextId : pattern->footerTextId;
    CopyString64(warning, pattern->warningTextId);
    return true;
}

bool game_PolicyDataManager::FillLicenseParam(const char* name, PolicyWindowParam& param) const
{
    const PolicyPattern* pattern = FindPattern(name);
    if (!pattern)
        return false;
    FillCommon(*pattern, param);
    param.leftTextId = pattern->lookOnlyButtonTextId;
    param.footerTextId = pattern->lookOnlyFooterTextId;
    return true;
}

} // namespace Scene::Title
