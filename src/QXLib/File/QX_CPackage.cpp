/*
 * Validates a whole in-memory package once, then answers lookups by computing addresses inside the
 * caller's buffer, without copying or rechecking. Check is the gate: Open and both branches of
 * OpenPackageInMemory run it before they hand out a pointer, and the accessors rely on what it
 * proved about the table, the names and the data ranges. Header reads go through Field, which
 * yields 0 while nothing is wrapped, so an unopened object acts as a package with no entries. The
 * buffer has to stay alive and unchanged as long as the object or a pointer taken from it is in
 * use.
 */
#include "QXLib/File/QX_CPackage.h"

#include <cstring>

#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/System/QX_Report.h"
#include "platform/ByteReader.h"

namespace {

using plat::bytes::U32;

// An entry needs nameLength + 12 bytes, and the result exceeds that by 1 to 16: length 32 gives
// (44 & ~15) + 16 = 48, length 20 needs 32 and also gives 48. The sum is 64-bit so that a huge
// length read from a file does not wrap to a small stride.
uint64_t StrideFor(uint32_t nameLength) { return ((uint64_t(nameLength) + 12) & ~uint64_t(15)) + 16; }

// Returns false so that a failing check is a single return statement; the text is dropped when the
// caller passed no string.
bool SetError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
    return false;
}

int Refuse(std::string* error, std::string text)
{
    SetError(error, std::move(text));
    return 0;
}

constexpr size_t kWrapperSize = 16;

} // namespace

bool QX_CPackage::Check(const void* bytes, size_t size, std::string* error)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    // The size comes first because the reads below touch the first 24 bytes; a null pointer with
    // size 0 is therefore reported as too short.
    if (size < kHeaderSize)
        return SetError(error, "only " + std::to_string(size) + " bytes, shorter than a package header");
    if (p == nullptr)
        return SetError(error, "no data");
    if (std::memcmp(p, "FPAC", 4) != 0)
        return SetError(error, "not a package (no \"FPAC\" magic)");

    const uint64_t dataStart = U32(p + 4);
    const uint64_t packageSize = U32(p + 8);
    const uint64_t count = U32(p + 12);
    const uint32_t flags = U32(p + 16);
    const uint32_t nameLength = U32(p + 20);
    const uint64_t stride = StrideFor(nameLength);

    if (packageSize < kHeaderSize)
        return SetError(error, "package size field " + std::to_string(packageSize) + " is smaller than the header");
    if (packageSize > size)
        return SetError(error, "package size field " + std::to_string(packageSize) + " exceeds the " +
                                   std::to_string(size) + " bytes loaded (truncated?)");
    if (kHeaderSize + count * stride > packageSize)
        return SetError(error, "entry table of " + std::to_string(count) + " entries of " + std::to_string(stride) +
                                   " bytes runs past the package end (" + std::to_string(packageSize) + " bytes)");
    if (dataStart > packageSize)
        return SetError(error, "data start " + std::to_string(dataStart) + " lies past the package end (" +
                                   std::to_string(packageSize) + " bytes)");
    const bool named = (flags & kFlagNoNames) == 0;
    if (named && count > 0 && nameLength == 0)
        return SetError(error, "entries carry names but the name length is 0");

    // The table is known to lie inside the package here, so the entry fields can be read before
    // their values are judged.
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* entry = p + kHeaderSize + i * stride;
        // SearchFile runs strcmp on these names with no length limit, so the terminator has to be
        // inside the field.
        if (named && std::memchr(entry, 0, nameLength) == nullptr)
            return SetError(error, "entry " + std::to_string(i) + " has a name that is not terminated within its " +
                                       std::to_string(nameLength) + " bytes");
        const uint64_t offset = U32(entry + nameLength + 4);
        const uint64_t length = U32(entry + nameLength + 8);
        // The three 32-bit values are added in 64 bits: offset 0xFFFFFFF0 plus length 0x20 would
        // wrap to 0x10 in 32 bits and pass.
        if (dataStart + offset + length > packageSize)
            return SetError(error, "entry " + std::to_string(i) + " data (offset " + std::to_string(offset) +
                                       ", size " + std::to_string(length) + ") lies beyond the package end (" +
                                       std::to_string(packageSize) + " bytes)");
    }
    return true;
}

bool QX_CPackage::Open(const void* bytes, size_t size, const char* name, std::string* error)
{
    std::string reason;
    if (!Check(bytes, size, &reason))
        return SetError(error, std::string("broken package \"") + (name ? name : "") + "\": " + reason);
    // Reached only after Check succeeded, so a failed Open leaves an earlier package wrapped.
    m_package = static_cast<const uint8_t*>(bytes);
    return true;
}

uint32_t QX_CPackage::Field(uint32_t offset) const { return m_package ? U32(m_package + offset) : 0; }

// For a checked package that has entries the stride fits 32 bits, because the whole table fits a
// 32-bit package size.
uint32_t QX_CPackage::Stride() const { return uint32_t(StrideFor(Field(20))); }

const uint8_t* QX_CPackage::Entry(uint32_t i) const
{
    // This range check is what gives the accessors built on Entry their null or 0 for a bad index.
    if (m_package == nullptr || i >= GetFileNum())
        return nullptr;
    return m_package + kHeaderSize + uint64_t(i) * Stride();
}

uint32_t QX_CPackage::GetFileNum() const { return Field(12); }

uint32_t QX_CPackage::GetTotalSize() const { return Field(8); }

const char* QX_CPackage::GetFileName(uint32_t i) const
{
    const uint8_t* entry = Entry(i);
    if (entry == nullptr || (Field(16) & kFlagNoNames) != 0)
        return nullptr;
    return reinterpret_cast<const char*>(entry);
}

const unsigned char* QX_CPackage::GetFileNameU(uint32_t i) const
{
    return reinterpret_cast<const unsigned char*>(GetFileName(i));
}

const uint8_t* QX_CPackage::GetFileData(uint32_t i) const
{
    const uint8_t* entry = Entry(i);
    if (entry == nullptr)
        return nullptr;
    // The offset field follows the name and 4 unused bytes: with name length 32 it is at byte 36
    // of the entry, and the size at 40. For an entry of size 0 the pointer may equal the package
    // end, so consult GetFileSize before reading.
    return m_package + Field(4) + U32(entry + Field(20) + 4);
}

uint32_t QX_CPackage::GetFileSize(uint32_t i) const
{
    const uint8_t* entry = Entry(i);
    return entry ? U32(entry + Field(20) + 8) : 0;
}

// Linear scan in table order, so the lowest index wins among duplicate names. A null name, an
// unopened object and a package without names all give found 0.
QX_CPackage::SearchResult QX_CPackage::SearchFile(const char* name) const
{
    SearchResult result;
    if (name == nullptr || m_package == nullptr || (Field(16) & kFlagNoNames) != 0)
        return result;
    const uint32_t count = GetFileNum();
    for (uint32_t i = 0; i < count; ++i) {
        if (std::strcmp(reinterpret_cast<const char*>(Entry(i)), name) == 0) {
            result.index = i;
            result.found = 1;
            return result;
        }
    }
    return result;
}

uint32_t QX_CPackage::FindFile(const char* name) const { return SearchFile(name).index; }

uint32_t BCSMChecksum(const void* image, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(image);
    uint32_t value = 0;
    const size_t whole = size / 4;
    for (size_t w = 0; w < whole; ++w) {
        // Word 1 holds the stored checksum, which cannot be part of its own input. An 8-byte image
        // shows the steps: "BCSM" reads as 0x4D534342 and rotates to 0x9AA68684, then the zeroed
        // word 1 leaves only a rotation, to 0x354D0D09.
        const uint32_t word = (w == 1) ? 0u : U32(p + 4 * w);
        value ^= word;
        // The rotation carries the top bit round to the bottom and makes the result depend on the
        // order of the words.
        value = (value << 1) | (value >> 31);
    }
    // With 10 bytes, two whole words are done and bytes 8 and 9 form the low half of a last word.
    // Copying them out avoids reading past the image.
    if (size % 4 != 0) {
        uint8_t last[4] = {0, 0, 0, 0};
        std::memcpy(last, p + 4 * whole, size % 4);
        value ^= (whole == 1) ? 0u : U32(last);
        value = (value << 1) | (value >> 31);
    }
    return value;
}

int OpenPackageInMemory(const void* bytes, uint32_t loadedSize, const void** outPackage, std::string* error)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    if (p == nullptr)
        return Refuse(error, "no data");
    if (loadedSize >= kWrapperSize && std::memcmp(p, "BCSM", 4) == 0) {
        const uint64_t payload = U32(p + 8);
        // Exact match, compared in 64 bits: a payload of 100 needs 116 loaded bytes. It also
        // bounds the payload passed to Check below.
        if (payload + kWrapperSize != loadedSize)
            return Refuse(error, "checked package payload size " + std::to_string(payload) + " + 16 differs from the " +
                                       std::to_string(loadedSize) + " bytes loaded");
        if (BCSMChecksum(p, loadedSize) != U32(p + 4))
            return Refuse(error, "checked package checksum mismatch");
        std::string reason;
        if (!QX_CPackage::Check(p + kWrapperSize, size_t(payload), &reason))
            return Refuse(error, "checked package holds a broken package: " + reason);
        if (outPackage)
            *outPackage = p + kWrapperSize;
        return 1;
    }
    if (loadedSize >= 4 && std::memcmp(p, "FPAC", 4) == 0) {
        // Check alone accepts a buffer larger than the package; a bare package has no checksum,
        // and here its size field must match exactly. The header length is tested first so that
        // the size field is there to read.
        if (loadedSize < QX_CPackage::kHeaderSize || U32(p + 8) != loadedSize)
            return Refuse(error, "package size field differs from the " + std::to_string(loadedSize) +
                                       " bytes loaded");
        if (!QX_CPackage::Check(p, loadedSize, error))
            return 0;
        if (outPackage)
            *outPackage = p;
        return 1;
    }
    return Refuse(error, "neither a checked package (\"BCSM\") nor a package (\"FPAC\")");
}

int OpenLoadedPackage(const void* bytes, size_t size, const char* path, QX_CPackage* out)
{
    std::string error;
    // Opening into a local leaves *out untouched on failure.
    QX_CPackage package;
    if (!package.Open(bytes, size, path, &error)) {
        // The text contains the path, so it is passed as an argument and a '%' in it is not taken
        // as a format.
        WriteAssertLog("%s\n", error.c_str());
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_BROKEN);
        return 0;
    }
    if (out)
        *out = package;
    return 1;
}
