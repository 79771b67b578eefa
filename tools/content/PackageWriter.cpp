/*
 * Builds a package in memory in two passes: the first checks the names and works out where each
 * entry's data goes, the second fills a buffer allocated once at its final size. WrapChecked then
 * puts a finished package behind a header with length and checksum. Integer fields of both go
 * through PutLE32.
 */
#include "content/PackageWriter.h"

#include <cstring>

#include "QXLib/File/QX_CPackage.h"

namespace content_tools {

namespace {

uint64_t AlignUp(uint64_t value, uint32_t alignment)
{
    // Alignment 0 or 1 means no padding, which also keeps 0 out of the division below. Other
    // values need not be powers of two: 17 at alignment 16 gives 32 / 16 * 16 = 32.
    if (alignment <= 1)
        return value;
    return (value + alignment - 1) / alignment * alignment;
}

} // namespace

void PutLE32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4, 0);
    for (int i = 0; i < 4; ++i)
        bytes[offset + size_t(i)] = uint8_t(value >> (8 * i));
}

bool BuildPackage(const std::vector<PackageEntry>& entries, const PackageOptions& options,
                  std::vector<uint8_t>& out, std::string* error)
{
    const uint32_t nameLength = options.nameLength;
    // The name, then three 32-bit fields, rounded up to a multiple of 16 that is always larger
    // than their sum: a 32-byte name gives (44 & ~15) + 16 = 48.
    const uint64_t stride = ((uint64_t(nameLength) + 12) & ~uint64_t(15)) + 16;
    if (options.names) {
        if (nameLength == 0 && !entries.empty()) {
            if (error)
                *error = "a package with names needs a name length above 0";
            return false;
        }
        for (const PackageEntry& e : entries) {
            // The terminator counts, so a 32-byte field takes at most 31 characters.
            if (e.name.size() + 1 > nameLength || e.name.find('\0') != std::string::npos) {
                if (error)
                    *error = "entry name \"" + e.name + "\" does not fit a " + std::to_string(nameLength) +
                             "-byte name field (terminator included)";
                return false;
            }
        }
    }

    const uint64_t tableEnd = QX_CPackage::kHeaderSize + entries.size() * stride;
    const uint64_t dataStart = AlignUp(tableEnd, options.alignment);
    std::vector<uint64_t> offsets;
    uint64_t cursor = 0;
    // Offsets count from dataStart, not from the package start. Entries of 5 and 3 bytes at
    // alignment 16 get offsets 0 and 16 and leave the cursor at 19, as nothing pads the end.
    for (const PackageEntry& e : entries) {
        cursor = AlignUp(cursor, options.alignment);
        offsets.push_back(cursor);
        cursor += e.data.size();
    }
    const uint64_t total = dataStart + cursor;
    // Summed in 64 bits so that the size is checked before the casts to 32 bits below.
    if (total > 0xFFFFFFFFull) {
        if (error)
            *error = "the package would exceed 4 GiB";
        return false;
    }

    // The zero fill supplies name terminators, padding and the entry field at nameLength, which is
    // not written. Failures return earlier and leave `out` as it was.
    out.assign(size_t(total), 0);
    std::memcpy(out.data(), "FPAC", 4);
    PutLE32(out, 4, uint32_t(dataStart));
    PutLE32(out, 8, uint32_t(total));
    PutLE32(out, 12, uint32_t(entries.size()));
    PutLE32(out, 16, options.names ? 0u : QX_CPackage::kFlagNoNames);
    PutLE32(out, 20, nameLength);
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t entry = size_t(QX_CPackage::kHeaderSize + i * stride);
        if (options.names)
            std::memcpy(out.data() + entry, entries[i].name.data(), entries[i].name.size());
        PutLE32(out, entry + nameLength + 4, uint32_t(offsets[i]));
        PutLE32(out, entry + nameLength + 8, uint32_t(entries[i].data.size()));
        if (!entries[i].data.empty())
            std::memcpy(out.data() + dataStart + offsets[i], entries[i].data.data(), entries[i].data.size());
    }
    return true;
}

std::vector<uint8_t> WrapChecked(const std::vector<uint8_t>& package)
{
    std::vector<uint8_t> image(16 + package.size(), 0);
    std::memcpy(image.data(), "BCSM", 4);
    PutLE32(image, 8, uint32_t(package.size()));
    if (!package.empty())
        std::memcpy(image.data() + 16, package.data(), package.size());
    // Must come last: the checksum covers the header too, with the length filled in and its own
    // field still zero.
    PutLE32(image, 4, BCSMChecksum(image.data(), image.size()));
    return image;
}

} // namespace content_tools
