#pragma once
// Field readers shared by the animation document readers (included by their .cpp files
// only: it brings in the JSON library). Every reader lets the library's exceptions rise;
// the document-level entry points catch them and report the document.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Scene::Common::Animation::detail {

// A number read as a whole number: a fraction is cut off, true and false read as 1 and 0;
// anything else is the library's type error. A fraction beyond the 64-bit range is refused
// rather than converted with undefined behaviour.
inline int64_t WholeNumber(const nlohmann::json& value)
{
    if (value.is_number_float()) {
        const double cut = std::trunc(value.get<double>());
        if (!(std::fabs(cut) < 9.0e18))
            throw std::out_of_range("number out of range: " + value.dump());
        return int64_t(cut);
    }
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number_unsigned())
        return int64_t(value.get<uint64_t>());
    return value.get<int64_t>();
}

// Copies a string member into a 32-byte field, cut to 31 characters.
inline void CopyCut(char (&out)[32], const nlohmann::json& value)
{
    const std::string& text = value.get_ref<const std::string&>();
    std::memset(out, 0, sizeof out);
    std::memcpy(out, text.data(), std::min<size_t>(text.size(), 31));
}

// The same, but a string longer than 31 characters is a data error.
inline void CopyStrict(char (&out)[32], const nlohmann::json& value, const char* key)
{
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > 31)
        throw std::length_error(std::string("\"") + key + "\" longer than 31 characters: " + text);
    CopyCut(out, value);
}

} // namespace Scene::Common::Animation::detail
