#pragma once
// The 43-byte key that content files are scrambled with. Byte i of a read is XORed with
// key[(start index + i) mod 43]; the operation is its own inverse. The key is not part
// of the program: it comes with the content, in the key file of the content folder.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class QX_ScrambleKey {
public:
    static constexpr size_t kLength = 43;
    using Bytes = std::array<uint8_t, kLength>;

    // The name of the key file inside the content folder.
    static constexpr const char* kFileName = "content.key";

    // All-zero key: leaves bytes unchanged.
    QX_ScrambleKey();
    explicit QX_ScrambleKey(const Bytes& bytes);

    const Bytes& GetBytes() const { return m_bytes; }

    // XORs `length` bytes in place, byte i with key[(start + i) mod 43].
    void Apply(void* buffer, size_t length, uint32_t start) const;

    // Key file text: 86 hexadecimal digits (either case); white space anywhere and lines
    // starting with '#' are ignored. False with a message when the text is not exactly
    // one key.
    static bool Parse(std::string_view text, QX_ScrambleKey& out, std::string* error);
    // Reads and parses a key file. False with a message naming the file on failure.
    static bool LoadFile(const std::string& path, QX_ScrambleKey& out, std::string* error);
    // The key as key-file text (86 lower-case digits and a newline).
    std::string ToText() const;

private:
    // The key repeated so that any start position is followed by a long run of key
    // bytes; whole runs are XORed with a plain loop the compiler vectorises.
    static constexpr size_t kRun = kLength * 96;
    Bytes m_bytes;
    std::array<uint8_t, kRun + kLength> m_stream;
};

// The key the file reader descrambles with (all-zero until set). Set at start-up, before
// the reader serves requests.
void SetScrambleKey(const QX_ScrambleKey& key);
const QX_ScrambleKey& GetScrambleKey();

// XORs `length` bytes in place with the process key from key position `start`.
void Descramble(void* buffer, uint32_t length, uint32_t start);
