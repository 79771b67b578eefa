#pragma once
// A small owning byte block carved front to back: a reader counts what it will store,
// reserves exactly that (Allocate) and then takes consecutive pieces (Take). The block is
// freed by Release, by the next Allocate and by the destructor.
//
// Take never hands out memory past the block: a piece that does not fit answers null and
// leaves the used size as it was, so a reader whose count pass and fill pass disagree
// (outside data read twice) fails instead of writing beyond the block.
#include <cstddef>
#include <cstdint>

namespace Scene::Common::ResourceManagement {

class IDataBuffer {
public:
    virtual ~IDataBuffer() = default;
    virtual void* Allocate(int32_t size) = 0;
    virtual void Release() = 0;
    virtual void* Take(int32_t n) = 0;
    virtual int32_t GetCapacity() const = 0;
    virtual int32_t GetUsed() const = 0;
};

class DataBuffer : public IDataBuffer {
public:
    DataBuffer() = default;
    ~DataBuffer() override;
    DataBuffer(const DataBuffer&) = delete;
    DataBuffer& operator=(const DataBuffer&) = delete;

    // Frees any block, then reserves `size` bytes (not cleared; 0 or less reserves none
    // and answers null) with nothing used.
    void* Allocate(int32_t size) override;
    // Frees the block; capacity and used size become 0.
    void Release() override;
    // The next `n` bytes (the current end for 0); null, and nothing taken, when `n` is
    // negative or the piece would pass the block's end.
    void* Take(int32_t n) override;
    int32_t GetCapacity() const override { return m_capacity; }
    int32_t GetUsed() const override { return m_used; }
    uint8_t* GetData() const { return m_data; }

private:
    uint8_t* m_data = nullptr;
    int32_t m_capacity = 0;
    int32_t m_used = 0;
};

} // namespace Scene::Common::ResourceManagement
