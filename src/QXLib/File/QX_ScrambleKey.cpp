#include "QXLib/File/QX_ScrambleKey.h"

#include "platform/PathsIO.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

QX_ScrambleKey& ProcessKey()
{
    static QX_ScrambleKey key;
    return key;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// XORs n bytes of `key` into `p`. The two never overlap (the key stream lives in the key
// object); saying so lets the compiler use wide vector loads and stores.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline void XorInto(uint8_t* __restrict p, const uint8_t* __restrict key, size_t n)
{
#pragma GCC unroll 4
    for (size_t i = 0; i < n; ++i)
        p[i] ^= key[i];
}

constexpr size_t kRunLength = QX_ScrambleKey::kLength * 96;

// XORs `length` bytes of the repeated key stream beginning at `key` into `p`. Each whole
// run is a multiple of the key length, so the key position after it is the same as
// before it; the rest goes in fixed-size blocks, then single bytes.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline void XorStreamBody(uint8_t* p, const uint8_t* key, size_t length)
{
    while (length >= kRunLength) {
        XorInto(p, key, kRunLength);
        p += kRunLength;
        length -= kRunLength;
    }
    constexpr size_t kBlock = 64;
    size_t i = 0;
    for (; i + kBlock <= length; i += kBlock)
        XorInto(p + i, key + i, kBlock);
    XorInto(p + i, key + i, length - i);
}

using XorStreamFn = void (*)(uint8_t*, const uint8_t*, size_t);

void XorStreamBaseline(uint8_t* p, const uint8_t* key, size_t length) { XorStreamBody(p, key, length); }

// The reader runs this over every byte it reads, so machines with wide vector units get
// a build of it that uses them, chosen on first use.
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target("avx2"))) void XorStreamAvx2(uint8_t* p, const uint8_t* key, size_t length)
{
    XorStreamBody(p, key, length);
}
#endif

XorStreamFn ChooseXorStream()
{
#if defined(__GNUC__) && defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return XorStreamAvx2;
#endif
    return XorStreamBaseline;
}

void XorStream(uint8_t* p, const uint8_t* key, size_t length)
{
    static const XorStreamFn chosen = ChooseXorStream();
    chosen(p, key, length);
}

} // namespace

QX_ScrambleKey::QX_ScrambleKey() : QX_ScrambleKey(Bytes{}) {}

QX_ScrambleKey::QX_ScrambleKey(const Bytes& bytes) : m_bytes(bytes)
{
    for (size_t i = 0; i < m_stream.size(); ++i)
        m_stream[i] = m_bytes[i % kLength];
}

void QX_ScrambleKey::Apply(void* buffer, size_t length, uint32_t start) const
{
    XorStream(static_cast<uint8_t*>(buffer), m_stream.data() + (start % kLength), length);
}

bool QX_ScrambleKey::Parse(std::string_view text, QX_ScrambleKey& out, std::string* error)
{
    Bytes bytes{};
    size_t digits = 0;
    bool lineStart = true;
    bool comment = false;
    for (char c : text) {
        if (c == '\n') {
            lineStart = true;
            comment = false;
            continue;
        }
        if (comment)
            continue;
        if (lineStart && c == '#') {
            comment = true;
            continue;
        }
        if (IsSpace(c))
            continue;
        lineStart = false;
        const int v = HexValue(c);
        if (v < 0) {
            if (error)
                *error = std::string("the key holds a character that is not a hexadecimal digit: '") + c + "'";
            return false;
        }
        if (digits >= 2 * kLength) {
            if (error)
                *error = "the key has more than " + std::to_string(2 * kLength) + " hexadecimal digits";
            return false;
        }
        bytes[digits / 2] = static_cast<uint8_t>((bytes[digits / 2] << 4) | v);
        ++digits;
    }
    if (digits != 2 * kLength) {
        if (error)
            *error = "the key has " + std::to_string(digits) + " hexadecimal digits, " + std::to_string(2 * kLength) +
                     " are needed";
        return false;
    }
    out = QX_ScrambleKey(bytes);
    return true;
}

bool QX_ScrambleKey::LoadFile(const std::string& path, QX_ScrambleKey& out, std::string* error)
{
    // A key file is a line of text; anything far larger is not one (and is not read whole).
    constexpr size_t kMostBytes = 64 * 1024;
    std::string text;
    plat::FileProblem problem = plat::FileProblem::None;
    int number = 0;
    bool tooLarge = false;
    if (!plat::ReadWholeFile(path, text, kMostBytes, &problem, &number, &tooLarge)) {
        if (error)
            *error = tooLarge ? "bad key file \"" + path + "\": it is too large to be a key file"
                              : "the key file \"" + path + "\" " + plat::DescribeFileProblem(problem, number);
        return false;
    }
    std::string reason;
    if (!Parse(text, out, &reason)) {
        if (error)
            *error = "bad key file \"" + path + "\": " + reason;
        return false;
    }
    return true;
}

std::string QX_ScrambleKey::ToText() const
{
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * kLength + 1);
    for (uint8_t b : m_bytes) {
        text.push_back(kHex[b >> 4]);
        text.push_back(kHex[b & 0x0f]);
    }
    text.push_back('\n');
    return text;
}

void SetScrambleKey(const QX_ScrambleKey& key) { ProcessKey() = key; }

const QX_ScrambleKey& GetScrambleKey() { return ProcessKey(); }

void Descramble(void* buffer, uint32_t length, uint32_t start) { ProcessKey().Apply(buffer, length, start); }
