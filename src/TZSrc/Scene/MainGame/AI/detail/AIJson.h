#pragma once
// The AI files' JSON side, for the rules' sources only (the JSON library stays out of the
// headers others include).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class QX_CPackage;

// kAIIntNotGiven when `object` is no object or has no member `key`; the member must be a
// string (else the library's type error), converted by StringToIntChecked.
int32_t ReadAIJsonInt(const nlohmann::json& object, const std::string& key);
// The member `key`, which must be present and a string (else the library's error).
const std::string& RequiredAIString(const nlohmann::json& object, const std::string& key);
// The index of `name` among `count` names (matched exactly), or -1.
int32_t FindAIName(const char* const* names, int32_t count, const std::string& name);
// A decimal floating-point text ("2.5"), read the same in every locale; throws
// std::invalid_argument for anything else.
float AIStringToFloat(const std::string& text);

// The AI package of the match (file buffer slot 2792); false when the slot is empty or
// holds no package.
bool OpenAIPackage(QX_CPackage* out);
// The file `name` of the package, trimmed (TrimAIJsonText) and parsed; false when the
// package has no such file. Any error of the library, and any error `each` raises, comes
// out as AIDataError naming the file.
// Calls `each` for each top-level element: an array's elements in order, an object's values
// in key order, a single other non-null value once.
template <typename Each> bool ForEachAIEntry(const QX_CPackage& package, const char* name, Each each);

// ---- implementation ----------------------------------------------------------------------
bool ReadAIFileText(const QX_CPackage& package, const char* name, std::string* text);
[[noreturn]] void ThrowAIDataError(const char* name, const char* what);

template <typename Each> bool ForEachAIEntry(const QX_CPackage& package, const char* name, Each each)
{
    std::string text;
    if (!ReadAIFileText(package, name, &text))
        return false;
    try {
        const nlohmann::json document = nlohmann::json::parse(text);
        if (document.is_array() || document.is_object()) {
            for (const nlohmann::json& element : document)
                each(element);
        } else if (!document.is_null()) {
            each(document);
        }
    } catch (const std::exception& error) {
        ThrowAIDataError(name, error.what());
    }
    return true;
}
