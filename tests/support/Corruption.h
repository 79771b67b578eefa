#pragma once
// "Every corruption is refused": runners for the format readers' tests. Each hands the
// reader its input in a heap block of exactly the input's size, so that a read past the end
// is an address-sanitizer finding, and reports every accepted input in one failure.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

// Whether the reader accepts these bytes.
using Accepts = std::function<bool(const uint8_t* data, size_t size)>;

// Every cut of `bytes` shorter than the whole (0 to size - 1 bytes) must be refused.
void ExpectEveryTruncationRefused(const std::vector<uint8_t>& bytes, const Accepts& accepts);

// One named change of a valid input: `replacement` written over the bytes at `offset`.
struct Corruption {
    std::string name;
    size_t offset = 0;
    std::vector<uint8_t> replacement;
};

// Each corruption of `bytes` must be refused; a corruption that does not fit the input is
// itself a failure (the fixture changed under the table).
void ExpectCorruptionsRefused(const std::vector<uint8_t>& bytes, const std::vector<Corruption>& corruptions,
                              const Accepts& accepts);

} // namespace test_support
