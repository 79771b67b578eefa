#pragma once
// Packages (".pac", magic "FPAC"): many named entries in one file, read whole into memory
// and used in place. QX_CPackage is a small accessor over the loaded bytes; it owns
// nothing. Every package comes from outside the program, so it is checked once (Open,
// OpenPackageInMemory) before its entries are used.
//
// Layout (little-endian 32-bit fields): "FPAC", data start, package size, entry count,
// flags (bit 1: entries carry no names), name length n, 8 reserved bytes, then the entry
// table at 32 with a stride of ((n + 12) & ~15) + 16: name[n] (NUL-terminated within the
// field), 4 unused bytes, data offset (from the data start), data size.
//
// Checked wrapper ("BCSM"): "BCSM", checksum, payload size, 4 reserved bytes, then the
// package. The checksum XORs and rotates the image's 32-bit words (see BCSMChecksum).
#include <cstddef>
#include <cstdint>
#include <string>

class QX_CPackage {
public:
    static constexpr uint32_t kHeaderSize = 32;
    static constexpr uint32_t kFlagNoNames = 2;

    struct SearchResult {
        uint32_t index = 0;
        int found = 0;
    };

    QX_CPackage() = default;
    // Wraps a package that has already been checked (for example one that Open or
    // OpenPackageInMemory accepted before).
    explicit QX_CPackage(const void* package) : m_package(static_cast<const uint8_t*>(package)) {}

    // Checks `size` loaded bytes as a package and wraps them on success. The package size
    // field may be smaller than `size` (buffers may be rounded up), never larger. On
    // failure the accessor is left unchanged and `error` (when given) says what is wrong,
    // naming `name`.
    bool Open(const void* bytes, size_t size, const char* name, std::string* error);

    // Whether the bytes form a well-formed package: header, entry table inside the package,
    // every entry's data inside the package, names terminated within their field.
    static bool Check(const void* bytes, size_t size, std::string* error);

    const void* GetPackage() const { return m_package; }
    bool IsOpen() const { return m_package != nullptr; }

    uint32_t GetFileNum() const;
    uint32_t GetTotalSize() const;
    // Entry i's name, or null when i is out of range or the package carries no names.
    const char* GetFileName(uint32_t i) const;
    const unsigned char* GetFileNameU(uint32_t i) const;
    // Entry i's data, or null when i is out of range.
    const uint8_t* GetFileData(uint32_t i) const;
    // Entry i's size, or 0 when i is out of range.
    uint32_t GetFileSize(uint32_t i) const;

    // The index of the first entry named exactly `name`; 0 when none is, which cannot be
    // told from entry 0. Use it only for names known to be present; otherwise use
    // SearchFile.
    uint32_t FindFile(const char* name) const;
    // The same search, telling a miss apart: found 1 with the index, else found 0.
    SearchResult SearchFile(const char* name) const;

private:
    uint32_t Field(uint32_t offset) const;
    uint32_t Stride() const;
    const uint8_t* Entry(uint32_t i) const;

    const uint8_t* m_package = nullptr;
};

// The wrapper's checksum over `size` bytes of a "BCSM" image (size >= 8): the first
// ceil(size / 4) little-endian words, the checksum word (offset 4) taken as 0 and a last
// partial word padded with zero bytes; value = rotl(value ^ word, 1) from 0.
uint32_t BCSMChecksum(const void* image, size_t size);

// Checks a package received from outside: a "BCSM" image whose checksum and payload size
// match `loadedSize`, or a bare "FPAC" package whose size field equals `loadedSize`. The
// package inside is checked as Open does. 1 with *outPackage (when given) at the package,
// else 0 with *outPackage unchanged and the reason in `error` (when given).
int OpenPackageInMemory(const void* bytes, uint32_t loadedSize, const void** outPackage,
                        std::string* error = nullptr);

// A package loaded through the reader into `size` bytes, opened for use: on failure the
// reason, naming `path`, goes to the report log and the ring's file error word becomes
// "broken file", so the scene controller's error sequence reports it. 1 on success.
int OpenLoadedPackage(const void* bytes, size_t size, const char* path, QX_CPackage* out);
