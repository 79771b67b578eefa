#pragma once
// Reading the survival run's JSON tables. Every table is an array of objects; a reader
// walks the rows and takes each key as it needs it. Faults (text that is not JSON, a row
// that is not an object, a missing key, a value of the wrong type) throw a
// std::runtime_error whose text names the key and carries the JSON library's own words;
// the caller that loads a whole file catches it once and reports it with the file's name.
#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

namespace survival_json {

using Row = nlohmann::json;

// Parses the text and hands every element of the root array to `row`, in order. False when
// the root is not an array (nothing is handed over then). A null text reads as no JSON.
bool ForEachRow(const char* text, const std::function<void(const Row&)>& row);
// True when the text parses to an array (a reader that empties its table first asks this).
bool IsArray(const char* text);

// A number key: integers as they are, floating values truncated toward zero (saturated to
// the 64-bit range before the caller keeps its low bits), booleans 0 or 1 unless
// `numbersOnly`.
int64_t Integer(const Row& row, const char* key, bool numbersOnly = false);
// Integer cut to the field's width (its low bits kept).
template <typename T> T As(const Row& row, const char* key) { return static_cast<T>(Integer(row, key)); }
float Float(const Row& row, const char* key);
// A string key, copied into `out` up to 31 characters and zero-filled to 32 bytes.
void Text32(const Row& row, const char* key, char out[32]);
// A string key as it is.
std::string Text(const Row& row, const char* key);

// The truncation of a floating value toward zero, saturated to the 64-bit range (NaN is 0).
int64_t SaturatingTruncate(double value);

}  // namespace survival_json
