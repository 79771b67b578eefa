#pragma once
// The single per-frame buffer of render commands. Game and engine code push commands while
// they update; once a frame the render controller reads them back in push order and hands
// each to the renderer. Main thread only.
#include <cstdint>

class RenderCommandBuffer {
public:
    RenderCommandBuffer() = default;
    RenderCommandBuffer(const RenderCommandBuffer&) = delete;
    RenderCommandBuffer& operator=(const RenderCommandBuffer&) = delete;
    ~RenderCommandBuffer();

    // The process-wide buffer, created (empty, capacity 0) on first use.
    static RenderCommandBuffer* GetInstance();

    // Allocates `capacity` bytes (freeing a previous array); both offsets 0. Returns 1.
    int Init(uint32_t capacity);
    // Appends {id, size + 8, parameters}. 0, writing nothing, when write offset + size + 8
    // exceeds the capacity (or `params` is null with a non-zero size).
    int Push(uint32_t id, const void* params, uint32_t size);
    // Appends the header of a command of `size` parameter bytes and answers where the caller
    // writes those bytes (they are not cleared); null, writing nothing, when it does not fit.
    uint8_t* Append(uint32_t id, uint32_t size);
    // Whether the read offset is below the write offset.
    bool HasMore() const { return m_read < m_write; }
    // Writes the read offset and advances it past that command.
    void Next(uint32_t* outOffset);
    // The command at `offset` (its header first), or null when no whole command starts
    // there below the write offset.
    const uint8_t* GetCommand(uint32_t offset) const;
    // Both offsets 0.
    void Reset() { m_read = m_write = 0; }

    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetWriteOffset() const { return m_write; }
    uint32_t GetReadOffset() const { return m_read; }

private:
    uint8_t* m_data = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_write = 0;
    uint32_t m_read = 0;
};
