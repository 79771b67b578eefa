#include "QXLib/File/QX_ScrambleKey.h"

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

} // namespace

QX_ScrambleKey::QX_ScrambleKey() : QX_ScrambleKey(Bytes{}) {}

QX_ScrambleKey::QX_ScrambleKey(const Bytes& bytes) : m_bytes(bytes)
{
    for (size_t i = 0; i < m_stream.size(); ++i)
        m_stream[i] = m_bytes[i % kLength];
}

void QX_ScrambleKey::Apply(void* buffer, size_t length, uint32_t start) const
{
    uint8_t* p = static_cast<uint8_t*>(buffer);
    const uint8_t* key = m_stream.data() + (start % kLength);
    // Each whole run is a multiple of the key length, so the key position after it is
    // the same as before it.
    while (length >= kRun) {
        for (size_t i = 0; i < kRun; ++i)
            p[i] ^= key[i];
        p += kRun;
        length -= kRun;
    }
    for (size_t i = 0; i < length; ++i)
        p[i] ^= key[i];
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot open the key file \"" + path + "\"";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        if (error)
            *error = "cannot read the key file \"" + path + "\"";
        return false;
    }
    std::string reason;
    if (!Parse(text.str(), out, &reason)) {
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
