#pragma once
// A 64-bit digest of what a frame draws, built as the frame's layer walk would read it:
// node records, vertex and index bytes, cameras, textures' content versions, renderer
// settings. Two frames with the same digest draw the same picture (see the renderer's idle
// frames, QXDX_CRenderer::EndFrame). Not a cryptographic hash: fast over large vertex runs
// (four independent lanes over 32-byte stripes, as the xxHash family does), with every bit
// of the input reaching every bit of the result.
#include <cstddef>
#include <cstdint>
#include <cstring>

class QX_FrameDigest {
public:
    void Add(const void* data, size_t bytes)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        m_length += bytes;
        if (m_buffered > 0) {
            const size_t take = bytes < kStripe - m_buffered ? bytes : kStripe - m_buffered;
            std::memcpy(m_buffer + m_buffered, p, take);
            m_buffered += take;
            p += take;
            bytes -= take;
            if (m_buffered < kStripe)
                return;
            Stripe(m_buffer);
            m_buffered = 0;
        }
        for (; bytes >= kStripe; p += kStripe, bytes -= kStripe)
            Stripe(p);
        std::memcpy(m_buffer, p, bytes);
        m_buffered = bytes;
    }
    void AddWord(uint64_t value) { Add(&value, sizeof value); }
    template <typename T>
    void AddValue(const T& value)
    {
        Add(&value, sizeof value);
    }

    uint64_t Value() const
    {
        uint64_t h = Rotl(m_lane[0], 1) + Rotl(m_lane[1], 7) + Rotl(m_lane[2], 12) + Rotl(m_lane[3], 18);
        for (uint64_t lane : m_lane)
            h = (h ^ Round(0, lane)) * kPrime1 + kPrime4;
        h += m_length;
        for (size_t i = 0; i + 8 <= m_buffered; i += 8) {
            uint64_t k;
            std::memcpy(&k, m_buffer + i, 8);
            h = Rotl(h ^ Round(0, k), 27) * kPrime1 + kPrime4;
        }
        for (size_t i = m_buffered & ~size_t(7); i < m_buffered; ++i)
            h = Rotl(h ^ (m_buffer[i] * kPrime5), 11) * kPrime1;
        h ^= h >> 33;
        h *= kPrime2;
        h ^= h >> 29;
        h *= kPrime3;
        h ^= h >> 32;
        return h;
    }

private:
    static constexpr size_t kStripe = 32;
    static constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
    static constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
    static constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
    static constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
    static constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

    static uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
    static uint64_t Round(uint64_t acc, uint64_t input)
    {
        acc += input * kPrime2;
        return Rotl(acc, 31) * kPrime1;
    }
    void Stripe(const uint8_t* p)
    {
        for (int i = 0; i < 4; ++i) {
            uint64_t k;
            std::memcpy(&k, p + 8 * i, 8);
            m_lane[i] = Round(m_lane[i], k);
        }
    }

    uint64_t m_lane[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
    uint8_t m_buffer[kStripe] = {};
    size_t m_buffered = 0;
    uint64_t m_length = 0;
};
