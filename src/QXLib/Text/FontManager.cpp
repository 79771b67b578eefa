#include "QXLib/Text/FontManager.h"

#include "QXLib/Text/QX_CFontBase.h"

#include <cstring>

FontManager* FontManager::GetInstance()
{
    static FontManager instance;
    return &instance;
}

FontManager::FontManager() = default;

int FontManager::Init(int32_t requestCapacity, int32_t fontCapacity)
{
    if (requestCapacity < 0 || fontCapacity < 0)
        return 0;
    FontDrawRequest defaults;
    defaults.Init();
    m_requests.assign(size_t(requestCapacity), QX_TextRequest{nullptr, 0, 0, 0, defaults});
    m_strings.assign(size_t(requestCapacity) * kStringBytesPerRequest, 0);
    m_fonts.Init(fontCapacity);
    ClearText();
    return 1;
}

QX_CFontBase* FontManager::GetFont(int32_t handle) const
{
    return static_cast<QX_CFontBase*>(m_fonts.GetItem(handle));
}

QX_TextRequest* FontManager::GetRequest(int32_t i)
{
    return i >= 0 && i < m_queued ? &m_requests[size_t(i)] : nullptr;
}

int32_t FontManager::AddText(float x, float y, float z, const void* text, const FontDrawRequest& params)
{
    const uint32_t size = GetStringBufferSize();
    if (m_queued >= GetCapacity() || !text || size < 2 || m_used >= size - 2)
        return 0;
    // Two bytes always stay free for the terminator (and the pad byte of 8-bit text), so a
    // string that does not fit is cut and still ends properly. UTF-16 text is copied whole
    // units at a time and never ends on the first half of a surrogate pair.
    uint8_t* start = m_strings.data() + m_used;
    uint32_t used = m_used;
    if (params.textFlags & 0x20000u) {
        const auto* s = static_cast<const char16_t*>(text);
        for (; *s; ++s) {
            if (used + 2 > size - 2)
                break;
            std::memcpy(m_strings.data() + used, s, 2);
            used += 2;
        }
        // A cut right after a high surrogate drops it.
        if (*s && used > m_used) {
            char16_t last;
            std::memcpy(&last, m_strings.data() + used - 2, 2);
            if (last >= 0xD800 && last <= 0xDBFF)
                used -= 2;
        }
        m_strings[used] = 0;
        m_strings[used + 1] = 0;
        used += 2;
    } else {
        const auto* s = static_cast<const uint8_t*>(text);
        for (; *s; ++s) {
            if (used + 1 > size - 2)
                break;
            m_strings[used++] = *s;
        }
        m_strings[used++] = 0;
        if (used & 1)
            m_strings[used++] = 0;
    }
    m_used = used;
    QX_TextRequest& r = m_requests[size_t(m_queued)];
    r.text = start;
    r.x = x;
    r.y = y;
    r.z = z;
    r.params = params;
    return ++m_queued;
}

int IsLineStartAllowed(char16_t c)
{
    static constexpr char16_t kForbidden[] = {
        0x3001, 0x3002, 0xFF1F, 0xFF01, 0x30FC, 0xFF5E, 0x300F, 0x300D, 0x002E, 0x002C,
        0x003F, 0x0021, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085,
        0x3087, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7,
    };
    for (char16_t f : kForbidden)
        if (f == c)
            return 0;
    return 1;
}
