#pragma once
// How the character readers take values out of their JSON documents. Every failure is the
// JSON library's own exception with its own text ("type must be number, but is null",
// "cannot use operator[] with a string argument with array", "array index 3 is out of
// range", "key 'ActionList' not found"): content authors see the library's words, and the
// loading callers report them. Included by the readers' .cpp files only.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace chara_json {

using json = nlohmann::json;

// The member `key` of an object, or a null value when the object lacks it, so that a typed
// read of a missing key fails with "type must be ..., but is null". A value that is not an
// object raises the library's type error 305.
const json& Member(const json& object, const char* key);

// A member the document's structure needs ("ActionName", "ActionList"): a missing one
// raises the library's "key '...' not found"; a non-object raises type error 305.
const json& Structural(const json& object, const char* key);

// True when `object` is an object holding `key`.
bool Has(const json& object, const char* key);

// Element i of an array; a shorter array raises "array index i is out of range", a value
// that is not an array "type must be array, but is ...".
const json& Element(const json& array, size_t index);

// The text of a string value; anything else raises "type must be string, but is ...".
const std::string& String(const json& value);

// A number as a whole number: integers as they are (unsigned ones beyond the signed range
// wrap), floats truncated toward zero (saturating at the 64-bit range, NaN as 0), true
// and false as 1 and 0; anything else raises "type must be number, but is ...".
int64_t Whole(const json& value);

// A double truncated toward zero, saturating at the 64-bit range; NaN gives 0.
int64_t Truncate(double value);

// Whole(value) cut to the field's width (the low bits, as a conversion to the type keeps).
template <class T>
T WholeAs(const json& value)
{
    return static_cast<T>(static_cast<uint64_t>(Whole(value)));
}

// A number as a 32-bit float as written (beyond the float range: infinity); true and false
// as 1 and 0; anything else raises "type must be number, but is ...".
float Float(const json& value);

// ASCII case conversions and comparisons of names.
std::string ToLower(const std::string& text);
std::string ToUpper(const std::string& text);
bool EqualsIgnoringCase(const char* a, const char* b);

// Copies a name into a fixed field: at most size − 1 characters (a NUL in the text ends it),
// zero-filled to the end.
void CopyName(char* field, size_t size, const std::string& text);

// The position of `text` among `count` names compared exactly, or -1.
int32_t FindName(const char* const* names, int32_t count, const std::string& text);

} // namespace chara_json
