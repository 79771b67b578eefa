#pragma once
// Writes packages ("FPAC") and checked wrappers ("BCSM") in the layout the game reads.
#include <cstdint>
#include <string>
#include <vector>

namespace content_tools {

struct PackageEntry {
    std::string name; // ignored for packages without names
    std::vector<uint8_t> data;
};

struct PackageOptions {
    bool names = true;        // false: the entries carry no names (flag bit 1)
    uint32_t nameLength = 32; // bytes reserved per name, terminator included
    uint32_t alignment = 16;  // data area and each entry's data start on this boundary
};

// The package bytes. False with a message when an entry name does not fit its field or
// the package would exceed 4 GiB.
bool BuildPackage(const std::vector<PackageEntry>& entries, const PackageOptions& options,
                  std::vector<uint8_t>& out, std::string* error);

// The package inside a checked wrapper: 16-byte header with the checksum, then the bytes.
std::vector<uint8_t> WrapChecked(const std::vector<uint8_t>& package);

// Little-endian field writer used by the builders and by tests that build broken data.
void PutLE32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);

} // namespace content_tools
