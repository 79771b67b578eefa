// The memory side of textures shared by the GPU back ends.
#include "platform/gpu/detail/GpuTextureStore.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace plat::gpu::detail {

namespace {
// Keeps the texel bytes of texture levels in zero-filled memory and lets callers lock parts of
// them. MakeLevels lays out the mip chain and can give each level its block. Both LockLevel forms
// go through BeginLock, which checks the region, marks the level and finds the byte offset; the
// mark stays until UnlockLevel clears it. SmallestAlphaOf reads the same bytes to find the lowest
// alpha they can yield.
constexpr size_t kMapFrom = size_t(1) << 20;
}

ZeroedBytes::ZeroedBytes(ZeroedBytes&& o) noexcept : data_(o.data_), size_(o.size_), mapped_(o.mapped_)
{
    // The source gives up the block, so a later Release on it cannot free memory this object now
    // owns.
    o.data_ = nullptr, o.size_ = 0, o.mapped_ = false;
}

ZeroedBytes& ZeroedBytes::operator=(ZeroedBytes&& o) noexcept
{
    // The old block of this object moves into `o` and lives until `o` releases it; assigning an
    // object to itself changes nothing.
    std::swap(data_, o.data_);
    std::swap(size_, o.size_);
    std::swap(mapped_, o.mapped_);
    return *this;
}

void ZeroedBytes::Reset(size_t n)
{
    // Releasing first means the old bytes are gone even when the new allocation throws; the object
    // is then left empty, with size 0.
    Release();
    // Anonymous mappings arrive zeroed, as calloc memory does, so both paths give the same
    // contents from 1 MiB up and below it.
    if (n >= kMapFrom) {
        void* p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        data_ = static_cast<uint8_t*>(p);
        mapped_ = true;
    } else {
        // Zero bytes are requested as one, so a null result can only mean failure; the recorded
        // size is still 0.
        data_ = static_cast<uint8_t*>(std::calloc(n ? n : 1, 1));
        if (!data_)
            throw std::bad_alloc();
    }
    size_ = n;
}

void ZeroedBytes::Release()
{
    // munmap needs the mapped length, so size_ may only be cleared afterwards.
    if (mapped_)
        munmap(data_, size_);
    else
        std::free(data_);
    data_ = nullptr, size_ = 0, mapped_ = false;
}

uint32_t FullChain(uint32_t w, uint32_t h, uint32_t d)
{
    uint32_t n = 1;
    // Counts the halvings of the largest side down to 1: 256x64x1 gives 9 levels, and 5 gives 3
    // (5, 2, 1).
    for (uint32_t m = std::max({w, h, d}); m > 1; m >>= 1)
        ++n;
    return n;
}

bool RectFits(Format f, const Rect& r, uint32_t w, uint32_t h)
{
    // The sign tests come before the casts, since a negative edge would turn into a huge unsigned
    // value.
    if (r.left < 0 || r.top < 0 || r.right <= r.left || r.bottom <= r.top || uint32_t(r.right) > w ||
        uint32_t(r.bottom) > h)
        return false;
    if (IsCompressed(f)) {
        // A right or bottom edge may fall inside a 4x4 block only where the level itself ends: in
        // a level 6 wide, 4 and 6 pass but 5 does not.
        auto edge = [](int32_t v, uint32_t limit) { return v % 4 == 0 || uint32_t(v) == limit; };
        if (r.left % 4 || r.top % 4 || !edge(r.right, w) || !edge(r.bottom, h))
            return false;
    }
    return true;
}

size_t OffsetOf(Format f, uint32_t pitch, uint32_t x, uint32_t y)
{
    // For compressed formats the pitch spans a row of blocks: with 8-byte blocks and pitch 128, x
    // = 8, y = 4 gives 128 + 16 = 144.
    if (IsCompressed(f))
        return size_t(y / 4) * pitch + size_t(x / 4) * BytesPerBlock(f);
    return size_t(y) * pitch + size_t(x) * BytesPerPixel(f);
}

std::vector<TextureLevel> MakeLevels(Format f, uint32_t w, uint32_t h, uint32_t d, uint32_t levels, bool allocate)
{
    const uint32_t full = FullChain(w, h, d);
    // Zero asks for the full chain, and a longer request is cut to it, which also keeps the shifts
    // below 32.
    if (levels == 0 || levels > full)
        levels = full;
    std::vector<TextureLevel> out(levels);
    for (uint32_t i = 0; i < levels; ++i) {
        TextureLevel& l = out[i];
        l.w = std::max(1u, w >> i);
        l.h = std::max(1u, h >> i);
        l.d = std::max(1u, d >> i);
        if (allocate)
            l.bytes.Reset(size_t(RowPitch(f, l.w)) * RowCount(f, l.h) * l.d);
    }
    return out;
}

namespace {
// The shared part of both lock shapes: checks and marks the level; the byte offset of
// the rectangle's first block on slice `front` in `offset`.
bool BeginLock(std::vector<TextureLevel>& levels, uint32_t level, Format f, const Rect& r, uint32_t front,
               uint32_t back, size_t& offset)
{
    if (level >= levels.size())
        return false;
    TextureLevel& l = levels[level];
    if (l.locked || l.bytes.empty() || !RectFits(f, r, l.w, l.h) || front >= back || back > l.d)
        return false;
    // Set only after every check has passed, so a refused lock leaves the level as it was.
    l.locked = true;
    l.lock = Box{uint32_t(r.left), uint32_t(r.top), uint32_t(r.right), uint32_t(r.bottom), front, back};
    const uint32_t pitch = RowPitch(f, l.w);
    // Slices lie one after another without gaps, each pitch times row count bytes long.
    offset = size_t(front) * pitch * RowCount(f, l.h) + OffsetOf(f, pitch, uint32_t(r.left), uint32_t(r.top));
    return true;
}
} // namespace

bool LockLevel(std::vector<TextureLevel>& levels, uint32_t level, Format f, const Rect* rect, LockedRect& out)
{
    // BeginLock tests this too, but the level's size is read before that call.
    if (level >= levels.size())
        return false;
    TextureLevel& l = levels[level];
    const Rect r = rect ? *rect : Rect{0, 0, int32_t(l.w), int32_t(l.h)};
    size_t offset = 0;
    if (!BeginLock(levels, level, f, r, 0, 1, offset))
        return false;
    out.pitch = int32_t(RowPitch(f, l.w));
    out.bits = l.bytes.data() + offset;
    return true;
}

bool LockLevel(std::vector<TextureLevel>& levels, uint32_t level, Format f, const Box* box, LockedBox& out)
{
    if (level >= levels.size())
        return false;
    TextureLevel& l = levels[level];
    const Box b = box ? *box : Box{0, 0, l.w, l.h, 0, l.d};
    // Corners past INT32_MAX cannot fit any level; keep them from wrapping to negatives.
    auto s = [](uint32_t v) { return int32_t(std::min<uint32_t>(v, 0x7FFFFFFF)); };
    const Rect r{s(b.left), s(b.top), s(b.right), s(b.bottom)};
    size_t offset = 0;
    if (!BeginLock(levels, level, f, r, b.front, b.back, offset))
        return false;
    out.rowPitch = int32_t(RowPitch(f, l.w));
    out.slicePitch = out.rowPitch * int32_t(RowCount(f, l.h));
    out.bits = l.bytes.data() + offset;
    return true;
}

bool UnlockLevel(std::vector<TextureLevel>& levels, uint32_t level)
{
    if (level >= levels.size() || !levels[level].locked)
        return false;
    // Only the flag is cleared; the box of the last lock stays readable in `lock`.
    levels[level].locked = false;
    return true;
}

namespace {
// The smallest alpha of one level's bytes in format f; 256 when the format is not read.
uint32_t SmallestAlphaOfBytes(Format f, const uint8_t* p, size_t n)
{
    uint32_t least = 255;
    switch (f) {
    case Format::X8R8G8B8:
    case Format::R5G6B5:
    case Format::X1R5G5B5:
    case Format::L8: return 255;
    case Format::A8R8G8B8:
        for (size_t i = 3; i < n && least > 0; i += 4)
            least = std::min<uint32_t>(least, p[i]);
        return least;
    case Format::A8:
        for (size_t i = 0; i < n && least > 0; ++i)
            least = std::min<uint32_t>(least, p[i]);
        return least;
    case Format::A8L8:
        for (size_t i = 1; i < n && least > 0; i += 2)
            least = std::min<uint32_t>(least, p[i]);
        return least;
    case Format::A1R5G5B5:
        // The alpha bit is the top bit of each pixel's second byte, so one clear bit settles the
        // answer.
        for (size_t i = 1; i < n; i += 2)
            if ((p[i] & 0x80) == 0)
                return 0;
        return 255;
    case Format::DXT1:
        // A block whose first colour is not above its second has a transparent code (3).
        for (size_t b = 0; b + 8 <= n; b += 8) {
            const uint32_t c0 = p[b] | uint32_t(p[b + 1]) << 8, c1 = p[b + 2] | uint32_t(p[b + 3]) << 8;
            if (c0 > c1)
                continue;
            // Bytes 4 to 7 hold the sixteen 2-bit codes, four to a byte.
            for (size_t k = 4; k < 8; ++k)
                for (int s = 0; s < 8; s += 2)
                    if (((p[b + k] >> s) & 3) == 3)
                        return 0;
        }
        return 255;
    // Multiplying by 17 widens a nibble to a byte: 5 becomes 85 and 15 becomes 255.
    case Format::DXT2:
    case Format::DXT3:
        // Sixteen explicit 4-bit alphas before each colour block.
        for (size_t b = 0; b + 16 <= n && least > 0; b += 16)
            for (size_t k = 0; k < 8; ++k)
                least = std::min<uint32_t>(least, std::min(p[b + k] & 0xFu, uint32_t(p[b + k]) >> 4) * 17);
        return least;
    // End points 200 then 40 give 40; 40 then 200 give 0, whether or not code 6 occurs.
    case Format::DXT4:
    case Format::DXT5:
        // Interpolated alphas lie between the two end points when the first is above the
        // second; otherwise codes 6 and 7 are 0 and 255, and 0 is taken as the least.
        for (size_t b = 0; b + 16 <= n && least > 0; b += 16)
            least = p[b] > p[b + 1] ? std::min<uint32_t>(least, p[b + 1]) : 0;
        return least;
    default: return 256;
    }
}
} // namespace

uint8_t SmallestAlphaOf(Format f, uint32_t usage, const std::vector<TextureLevel>& levels)
{
    return SmallestAlphaOf(f, usage, levels, levels.size());
}

uint8_t SmallestAlphaOf(Format f, uint32_t usage, const std::vector<TextureLevel>& levels, size_t count)
{
    // Zero is the cautious answer wherever the bytes cannot settle the alpha, as for targets,
    // missing copies and unread formats.
    if (usage & (kUsageRenderTarget | kUsageDepthStencil) || count > levels.size())
        return 0;
    uint32_t least = 255;
    for (size_t i = 0; i < count; ++i) {
        const TextureLevel& l = levels[i];
        if (l.bytes.empty())
            return 0;
        const uint32_t a = SmallestAlphaOfBytes(f, l.bytes.data(), l.bytes.size());
        if (a > 255)
            return 0;
        least = std::min(least, a);
    }
    // With a count of 0 nothing is scanned and the result is 255.
    return uint8_t(least);
}

} // namespace plat::gpu::detail
