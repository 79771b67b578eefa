/*
 * Reads typed values out of JSON rows and makes each key fault name its key. The typed readers
 * first fetch the value through Field, then test its type before converting it. On a mismatch
 * WrongType provokes the library's own conversion error, so that Fail can put the key in front of
 * the library's text.
 */
#include "TZSrc/Survival/SurvivalJson.h"

#include "QXLib/Core/QX_Util.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace survival_json {

namespace {

[[noreturn]] void Fail(const char* key, const std::string& what)
{
    throw std::runtime_error(std::string("key \"") + key + "\": " + what);
}

// The value of a key; a row that is not an object is refused with the library's words.
const Row& Field(const Row& row, const char* key)
{
    if (!row.is_object()) {
        try {
            (void)row[key];   // the library's refusal of a key on anything but an object
        } catch (const nlohmann::json::exception& e) {
            Fail(key, e.what());
        }
        // Reached only if the library did not throw above; it keeps the function from going on to
        // search a non-object.
        Fail(key, std::string("cannot use operator[] with a string argument with ") + row.type_name());
    }
    const auto it = row.find(key);
    if (it == row.end())
        Fail(key, "is missing");
    return *it;
}

// The library's type error for a value that is not of the kind asked.
template <typename T> [[noreturn]] void WrongType(const Row& value, const char* key)
{
    try {
        (void)value.get<T>();
    } catch (const nlohmann::json::exception& e) {
        Fail(key, e.what());
    }
    Fail(key, std::string("has the wrong type ") + value.type_name());
}

}  // namespace

int64_t SaturatingTruncate(double value) { return TruncateSaturating(value); }

bool ForEachRow(const char* text, const std::function<void(const Row&)>& row)
{
    const Row root = Row::parse(text != nullptr ? text : "");
    if (!root.is_array())
        return false;
    // An exception from the callback ends the walk, with the earlier rows already handed over.
    for (const Row& element : root)
        row(element);
    return true;
}

bool IsArray(const char* text) { return Row::parse(text != nullptr ? text : "").is_array(); }

int64_t Integer(const Row& row, const char* key, bool numbersOnly)
{
    const Row& value = Field(row, key);
    // Tested before the signed case because the library also counts unsigned numbers as integers.
    // The cast wraps above the signed range: 18446744073709551615 becomes -1.
    if (value.is_number_unsigned())
        return static_cast<int64_t>(value.get<uint64_t>());
    if (value.is_number_integer())
        return value.get<int64_t>();
    if (value.is_number_float())
        return SaturatingTruncate(value.get<double>());
    if (value.is_boolean() && !numbersOnly)
        return value.get<bool>() ? 1 : 0;
    // Strings, null, arrays and objects end here, as do booleans under `numbersOnly`.
    WrongType<double>(value, key);
}

float Float(const Row& row, const char* key)
{
    const Row& value = Field(row, key);
    if (value.is_boolean())
        return value.get<bool>() ? 1.0f : 0.0f;
    if (!value.is_number())
        WrongType<double>(value, key);
    return static_cast<float>(value.get<double>());
}

std::string Text(const Row& row, const char* key)
{
    const Row& value = Field(row, key);
    if (!value.is_string())
        WrongType<std::string>(value, key);
    return value.get<std::string>();
}

void Text32(const Row& row, const char* key, char out[32])
{
    const std::string text = Text(row, key);
    // Clearing first and copying at most 31 bytes leaves byte 31 zero, so `out` is always
    // terminated: a 40-byte text keeps its first 31 bytes.
    std::memset(out, 0, 32);
    std::memcpy(out, text.data(), std::min<size_t>(text.size(), 31));
}

}  // namespace survival_json
