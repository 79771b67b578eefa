#pragma once
// The font manager: the font table and the per-frame text-request queue with its string
// buffer. Text drawn with a loaded font waits here until the renderer lays it out at the
// end of the frame.
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Text/FontDrawRequest.h"

#include <cstdint>
#include <vector>

class QX_CFontBase;

// One queued text.
struct QX_TextRequest {
    const void* text = nullptr;   // in the string buffer
    float x = 0, y = 0, z = 0;
    FontDrawRequest params;
};

class FontManager {
public:
    static constexpr int32_t kNoFont = 0xFFFF;
    static constexpr uint32_t kStringBytesPerRequest = 1024;

    static FontManager* GetInstance();

    // Request array, string buffer (requests x 1024 bytes) and font table; returns 1.
    int Init(int32_t requestCapacity, int32_t fontCapacity);

    // Queues a copy of the string; the number of queued requests after it, or 0 when the
    // queue or the string buffer is full or there is no string.
    int32_t AddText(float x, float y, float z, const void* text, const FontDrawRequest& params);
    int32_t AddText2D(float x, float y, const void* text, const FontDrawRequest& params)
    {
        return AddText(x, y, 0.0f, text, params);
    }

    int AddFont(QX_CResourceFactory* factory, int32_t* outHandle) { return m_fonts.AddItem(factory, outHandle); }
    QX_CFontBase* GetFont(int32_t handle) const;
    int MarkLevel(int level) { return m_fonts.MarkLevel(level); }
    int ReleaseToLevel(int level) { return m_fonts.ReleaseToLevel(level); }
    const ResourceTable& GetFontTable() const { return m_fonts; }

    bool HasMoreText() const { return m_read < m_queued; }
    void NextText() { ++m_read; }
    void RewindText() { m_read = 0; }
    void ClearText()
    {
        m_read = 0;
        m_queued = 0;
        m_used = 0;
    }

    int32_t GetReadIndex() const { return m_read; }
    int32_t GetQueuedCount() const { return m_queued; }
    int32_t GetCapacity() const { return static_cast<int32_t>(m_requests.size()); }
    uint32_t GetStringBytesUsed() const { return m_used; }
    uint32_t GetStringBufferSize() const { return static_cast<uint32_t>(m_strings.size()); }
    // Request i (null beyond the queued count).
    QX_TextRequest* GetRequest(int32_t i);
    // The string buffer's start (offsets of queued strings are measured from it).
    const uint8_t* GetStringBuffer() const { return m_strings.data(); }

    // Tests make the buffer smaller to reach its edges.
    void SetStringBytesUsedForTests(uint32_t used) { m_used = used; }

private:
    FontManager();

    std::vector<QX_TextRequest> m_requests;
    int32_t m_queued = 0;
    int32_t m_read = 0;
    std::vector<uint8_t> m_strings;
    uint32_t m_used = 0;
    ResourceTable m_fonts{2};
};

// 0 for the characters that may not begin a line (closing punctuation, the prolonged sound
// mark, small kana), else 1.
int IsLineStartAllowed(char16_t c);
