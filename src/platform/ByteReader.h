#pragma once
// Little-endian fields of files, saves and peer messages, read from unaligned bytes.
//
// Every format this system reads stores its integers and floats little-endian at any byte
// offset, so the loads below assemble values byte by byte (floats through their bit
// pattern) and never cast a pointer into the buffer. The stores are their mirror, for the
// writers that produce the same formats.
//
// `Cursor` walks a buffer of known size. A read that would pass the end fails, leaves the
// output untouched and breaks the cursor: every later read fails as well, so a parser may
// read a whole record and check `Ok()` once. The cursor never owns the bytes.
//
// Extents are checked in 64-bit arithmetic (`Fits`) so that no product of a count read
// from the file and a record size can wrap.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace plat::bytes {

inline uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline int16_t I16(const uint8_t* p) { return int16_t(U16(p)); }
inline uint32_t U32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline int32_t I32(const uint8_t* p) { return int32_t(U32(p)); }
inline uint64_t U64(const uint8_t* p) { return uint64_t(U32(p)) | uint64_t(U32(p + 4)) << 32; }
inline int64_t I64(const uint8_t* p) { return int64_t(U64(p)); }
inline float F32(const uint8_t* p)
{
    const uint32_t u = U32(p);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

inline void Put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
inline void Put64(uint8_t* p, uint64_t v)
{
    Put32(p, uint32_t(v));
    Put32(p + 4, uint32_t(v >> 32));
}
inline void PutF32(uint8_t* p, float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    Put32(p, u);
}

// Whether [offset, offset + count x record) lies within `size` bytes.
inline bool Fits(uint64_t offset, uint64_t count, uint64_t record, uint64_t size)
{
    if (offset > size)
        return false;
    if (record != 0 && count > (size - offset) / record)
        return false;
    return true;
}

class Cursor {
public:
    Cursor(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0) {}

    size_t Pos() const { return pos_; }
    size_t Size() const { return size_; }
    // Bytes left to read; none once the cursor is broken.
    size_t Left() const { return ok_ ? size_ - pos_ : 0; }
    bool Ok() const { return ok_; }
    // The byte at the current position, for callers that hand a checked run to a loader;
    // check `Has` first.
    const uint8_t* Here() const { return data_ + pos_; }

    // Whether n more bytes can be read; breaks the cursor when they cannot.
    bool Has(uint64_t n)
    {
        if (!ok_ || n > size_ - pos_)
            return ok_ = false;
        return true;
    }
    bool Skip(uint64_t n)
    {
        if (!Has(n))
            return false;
        pos_ += size_t(n);
        return true;
    }
    // Breaks the cursor, for a record that reads but is refused; answers false.
    bool Fail() { return ok_ = false; }
    bool Seek(uint64_t at)
    {
        if (!ok_ || at > size_)
            return ok_ = false;
        pos_ = size_t(at);
        return true;
    }

    bool U8(uint8_t& v) { return Load(v, 1, [](const uint8_t* p) { return *p; }); }
    bool U16(uint16_t& v) { return Load(v, 2, bytes::U16); }
    bool I16(int16_t& v) { return Load(v, 2, bytes::I16); }
    bool U32(uint32_t& v) { return Load(v, 4, bytes::U32); }
    bool I32(int32_t& v) { return Load(v, 4, bytes::I32); }
    bool U64(uint64_t& v) { return Load(v, 8, bytes::U64); }
    bool I64(int64_t& v) { return Load(v, 8, bytes::I64); }
    bool F32(float& v) { return Load(v, 4, bytes::F32); }

    // n raw bytes.
    bool Bytes(void* out, size_t n)
    {
        if (!Has(n))
            return false;
        if (n != 0)
            std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    // A string terminated within the buffer; the terminator is consumed.
    bool CString(std::string& s)
    {
        if (!ok_)
            return false;
        const void* nul = pos_ < size_ ? std::memchr(data_ + pos_, 0, size_ - pos_) : nullptr;
        if (nul == nullptr)
            return ok_ = false;
        const size_t n = size_t(static_cast<const uint8_t*>(nul) - (data_ + pos_));
        s.assign(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n + 1;
        return true;
    }
    // A string in a field of `n` bytes, ending at its first terminator or filling it.
    // `terminated` tells which, for formats that require the terminator; an unterminated
    // field does not break the cursor.
    bool Field(size_t n, std::string& s, bool* terminated = nullptr)
    {
        if (!Has(n))
            return false;
        const void* nul = n != 0 ? std::memchr(data_ + pos_, 0, n) : nullptr;
        if (terminated)
            *terminated = nul != nullptr;
        const size_t len = nul ? size_t(static_cast<const uint8_t*>(nul) - (data_ + pos_)) : n;
        s.assign(reinterpret_cast<const char*>(data_ + pos_), len);
        pos_ += n;
        return true;
    }

private:
    template <class T, class F>
    bool Load(T& v, size_t n, F load)
    {
        if (!Has(n))
            return false;
        v = T(load(data_ + pos_));
        pos_ += n;
        return true;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace plat::bytes
