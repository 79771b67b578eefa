#pragma once
// Internal to the GPU layer: the memory side of textures, which every back end keeps in
// the same D3D layout (top row first, block rows for compressed formats). Both back ends
// lock, fit rectangles and lay out mip chains through these, so a fix made where the unit
// tests run (the recording device) is the fix the OpenGL device runs.
#include "platform/gpu/Gpu.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::gpu::detail {

// Zero-filled bytes. Large blocks are mapped straight from the system, whose pages come
// zeroed and only as they are touched, so making big vertex buffers, targets and texture
// pools costs nothing up front (calloc would clear them by hand once the heap has grown).
// Small ones come from calloc.
class ZeroedBytes {
public:
    ZeroedBytes() = default;
    explicit ZeroedBytes(size_t n) { Reset(n); }
    ~ZeroedBytes() { Release(); }
    ZeroedBytes(const ZeroedBytes&) = delete;
    ZeroedBytes& operator=(const ZeroedBytes&) = delete;
    ZeroedBytes(ZeroedBytes&& o) noexcept;
    ZeroedBytes& operator=(ZeroedBytes&& o) noexcept;
    // n zero bytes in place of the old contents; out of memory throws as a vector would.
    void Reset(size_t n);
    // Gives the memory back; size() is 0 afterwards.
    void Release();
    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
};

// A buffer's one open lock on its memory copy. Open checks the range (size 0 reaches to the
// end) and hands out its bytes; Close ends it. Both answer false when the buffer's state
// does not allow the call, as the device's buffers do.
struct BufferLock {
    bool open = false;
    uint32_t offset = 0, size = 0, flags = 0;
    bool Open(ZeroedBytes& bytes, uint32_t at, uint32_t length, void** out, uint32_t lockFlags)
    {
        if (open || !out || at > bytes.size())
            return false;
        if (length == 0)
            length = uint32_t(bytes.size()) - at;
        if (uint64_t(at) + length > bytes.size())
            return false;
        open = true;
        offset = at;
        size = length;
        flags = lockFlags;
        *out = bytes.data() + at;
        return true;
    }
    bool Close()
    {
        if (!open)
            return false;
        open = false;
        return true;
    }
};

// Number of levels of a full mip chain down to 1 x 1 x 1.
uint32_t FullChain(uint32_t w, uint32_t h, uint32_t d);

// True when r lies inside a w x h level and, for compressed formats, starts on a block
// and ends on a block or on the level's edge (the only rectangles D3D locks there).
bool RectFits(Format f, const Rect& r, uint32_t w, uint32_t h);

// Byte offset of (x, y) in a level of the given pitch; x and y must be block-aligned for
// compressed formats (RectFits checks it).
size_t OffsetOf(Format f, uint32_t pitch, uint32_t x, uint32_t y);

// One mip level's memory copy and its lock.
struct TextureLevel {
    uint32_t w = 0, h = 0, d = 1;
    ZeroedBytes bytes;
    bool locked = false;
    Box lock;   // what is locked; a 2D level's box has front 0 and back 1
};

// The levels of a w x h x d texture: `levels` 0 or past the full chain means the full
// chain. With `allocate` false the bytes stay empty (storage the GPU alone holds).
std::vector<TextureLevel> MakeLevels(Format f, uint32_t w, uint32_t h, uint32_t d, uint32_t levels, bool allocate);

// D3D lock rules on a level's memory: an existing level, not already locked, a rectangle
// (null: the whole level) that RectFits and a box whose slices lie inside. The level is
// marked locked and `out` points into its bytes. False and nothing changed otherwise.
bool LockLevel(std::vector<TextureLevel>& levels, uint32_t level, Format f, const Rect* rect, LockedRect& out);
bool LockLevel(std::vector<TextureLevel>& levels, uint32_t level, Format f, const Box* box, LockedBox& out);

// Ends the lock of a level; false when the level does not exist or is not locked.
bool UnlockLevel(std::vector<TextureLevel>& levels, uint32_t level);

// The smallest alpha any texel of a texture's levels holds (0-255); 255 for formats without
// alpha, 0 for formats it does not read, for levels without a memory copy and for targets
// (usage), whose contents the GPU draws.
uint8_t SmallestAlphaOf(Format f, uint32_t usage, const std::vector<TextureLevel>& levels);
// The same over the first `count` levels.
uint8_t SmallestAlphaOf(Format f, uint32_t usage, const std::vector<TextureLevel>& levels, size_t count);

// The locked rectangle of a level (its box without the slices).
inline Rect LockRectOf(const TextureLevel& l)
{
    return {int32_t(l.lock.left), int32_t(l.lock.top), int32_t(l.lock.right), int32_t(l.lock.bottom)};
}

} // namespace plat::gpu::detail
