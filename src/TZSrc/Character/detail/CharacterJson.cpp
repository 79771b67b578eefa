/*
 * Reads typed values out of JSON so that missing members and wrong types surface as the library's
 * own exceptions. Readers fetch a value with Member, Structural or Element and pass it to a typed
 * read such as String, Whole or Float. The returned references point into the caller's document,
 * or at one shared null, and copy nothing. The name helpers at the end handle ASCII letters and
 * NUL-terminated text.
 */
#include "TZSrc/Character/detail/CharacterJson.h"

#include "QXLib/Core/QX_Util.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace chara_json {

namespace {

const json& NullValue()
{
    static const json null;
    return null;
}

} // namespace

const json& Member(const json& object, const char* key)
{
    if (!object.is_object())
        return object[key];   // the library's type error 305 for every non-object
    // The const operator[] must not be given an absent key, so find decides and the shared null
    // stands in.
    const auto it = object.find(key);
    return it == object.end() ? NullValue() : *it;
}

const json& Structural(const json& object, const char* key)
{
    // at() on a non-object would raise error 304; operator[] raises the same 305 as Member.
    if (!object.is_object())
        return object[key];
    return object.at(key);
}

bool Has(const json& object, const char* key) { return object.is_object() && object.contains(key); }

const json& Element(const json& array, size_t index)
{
    // at() would report a non-array as error 304, so the 302 text is raised by hand.
    if (!array.is_array())
        throw json::type_error::create(302, std::string("type must be array, but is ") + array.type_name(), &array);
    return array.at(index);
}

const std::string& String(const json& value)
{
    if (!value.is_string())
        throw json::type_error::create(302, std::string("type must be string, but is ") + value.type_name(), &value);
    return value.get_ref<const std::string&>();
}

int64_t Truncate(double d) { return TruncateSaturating(d); }

int64_t Whole(const json& value)
{
    switch (value.type()) {
    case json::value_t::number_integer:
        return value.get<int64_t>();
    case json::value_t::number_unsigned:
        // 2^64 - 1 becomes -1 here. The low bits survive, which WholeAs relies on: 300 read as
        // uint8_t gives 44.
        return static_cast<int64_t>(value.get<uint64_t>());
    case json::value_t::boolean:
        return value.get<bool>() ? 1 : 0;
    case json::value_t::number_float:
        return Truncate(value.get<double>());
    default:
        throw json::type_error::create(302, std::string("type must be number, but is ") + value.type_name(), &value);
    }
}

float Float(const json& value)
{
    double d;
    switch (value.type()) {
    case json::value_t::number_integer:
        d = double(value.get<int64_t>());
        break;
    case json::value_t::number_unsigned:
        d = double(value.get<uint64_t>());
        break;
    case json::value_t::number_float:
        d = value.get<double>();
        break;
    case json::value_t::boolean:
        d = value.get<bool>() ? 1.0 : 0.0;
        break;
    default:
        throw json::type_error::create(302, std::string("type must be number, but is ") + value.type_name(), &value);
    }
    // A double past the float range has no float value to convert to: say infinity.
    constexpr double kMax = double(std::numeric_limits<float>::max());
    // Converting an out-of-range double such as 1e39 is undefined behaviour, so it is caught
    // first. NaN fails both tests and passes through.
    if (d > kMax)
        return std::numeric_limits<float>::infinity();
    if (d < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

std::string ToLower(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

std::string ToUpper(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}

bool EqualsIgnoringCase(const char* a, const char* b)
{
    // "Run" against "Runs" ends at NUL versus 's', so neither string is read past its terminator.
    for (;; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
        if (x == '\0')
            return true;
    }
}

void CopyName(char* field, size_t size, const std::string& text)
{
    // size must be at least 1, because size - 1 is unsigned. Zeroing first supplies the
    // terminator: with size 8, "NormalShot" is stored as "NormalS".
    std::memset(field, 0, size);
    const size_t n = std::strlen(text.c_str());
    std::memcpy(field, text.c_str(), n < size - 1 ? n : size - 1);
}

int32_t FindName(const char* const* names, int32_t count, const std::string& text)
{
    // The first of duplicate names wins, and a count of 0 gives -1.
    for (int32_t i = 0; i < count; ++i)
        if (std::strcmp(names[i], text.c_str()) == 0)
            return i;
    return -1;
}

} // namespace chara_json
