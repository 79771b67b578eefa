/*
 * Stores variable-size commands back to back in one byte array, each behind a header that holds
 * its full size. Writers add at the write offset; the reader calls Next for an offset and
 * GetCommand for the bytes there, until the read offset catches up.
 */
#include "QXLib/Render/RenderCommandBuffer.h"

#include "QXLib/Render/RenderCommand.h"

#include <cstring>

RenderCommandBuffer::~RenderCommandBuffer() { delete[] m_data; }

RenderCommandBuffer* RenderCommandBuffer::GetInstance()
{
    static RenderCommandBuffer instance;
    return &instance;
}

int RenderCommandBuffer::Init(uint32_t capacity)
{
    delete[] m_data;
    m_data = capacity ? new uint8_t[capacity]() : nullptr;
    m_capacity = capacity;
    m_read = m_write = 0;
    return 1;
}

int RenderCommandBuffer::Push(uint32_t id, const void* params, uint32_t size)
{
    if (size && !params)
        return 0;
    // Summed in 64 bits so a huge size can't wrap. With capacity 64 and write offset 40, 16
    // parameter bytes end at 64 and fit; 17 don't.
    const uint64_t end = static_cast<uint64_t>(m_write) + size + QX_RC_HEADER_SIZE;
    if (end > m_capacity)
        return 0;
    const RC_Header header{id, size + QX_RC_HEADER_SIZE};
    std::memcpy(m_data + m_write, &header, sizeof header);
    if (size)
        std::memcpy(m_data + m_write + QX_RC_HEADER_SIZE, params, size);
    m_write = static_cast<uint32_t>(end);
    return 1;
}

uint8_t* RenderCommandBuffer::Append(uint32_t id, uint32_t size)
{
    const uint64_t end = static_cast<uint64_t>(m_write) + size + QX_RC_HEADER_SIZE;
    if (end > m_capacity)
        return nullptr;
    const RC_Header header{id, size + QX_RC_HEADER_SIZE};
    uint8_t* at = m_data + m_write;
    std::memcpy(at, &header, sizeof header);
    // The command counts as written from here on, so the caller has to fill its bytes before it is
    // read.
    m_write = static_cast<uint32_t>(end);
    return at + QX_RC_HEADER_SIZE;
}

void RenderCommandBuffer::Next(uint32_t* outOffset)
{
    if (outOffset)
        *outOffset = m_read;
    if (m_read >= m_write)
        return;
    RC_Header header;
    // Moving to the write offset makes HasMore false, which ends the caller's loop.
    if (m_write - m_read < sizeof header) {
        m_read = m_write;
        return;
    }
    std::memcpy(&header, m_data + m_read, sizeof header);
    // Every header this buffer wrote is whole; anything else ends the walk.
    if (header.size < QX_RC_HEADER_SIZE || header.size > m_write - m_read)
        m_read = m_write;
    else
        m_read += header.size;
}

const uint8_t* RenderCommandBuffer::GetCommand(uint32_t offset) const
{
    // The first test keeps the unsigned subtraction from wrapping.
    if (offset >= m_write || m_write - offset < QX_RC_HEADER_SIZE)
        return nullptr;
    RC_Header header;
    std::memcpy(&header, m_data + offset, sizeof header);
    if (header.size < QX_RC_HEADER_SIZE || header.size > m_write - offset)
        return nullptr;
    return m_data + offset;
}
