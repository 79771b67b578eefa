#pragma once
// Images made in memory for the renderer's texture lists, a factory that hands one out, and
// a device-less texture list holding one (for tests that read requests back, not pixels).
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace test_support {

// An image held in memory: 32-bit B, G, R, A pixels, 8-bit indices or 16-bit L, A pairs.
class MemoryImage : public QX_CTexture {
public:
    MemoryImage(int32_t w, int32_t h, uint32_t bits) : m_w(w), m_h(h), m_bits(bits), m_pixels(size_t(w) * h * (bits / 8)) {}

    int Bind(const void*) override { return 1; }
    int Decode(void* dst, int32_t width, int32_t height, int32_t pitch, uint32_t) override
    {
        ++decodes;
        const int32_t bpp = static_cast<int32_t>(m_bits / 8);
        for (int32_t y = 0; y < height && y < m_h; ++y)
            std::memcpy(static_cast<uint8_t*>(dst) + static_cast<size_t>(y) * pitch,
                        m_pixels.data() + static_cast<size_t>(y) * m_w * bpp,
                        static_cast<size_t>(std::min(width, m_w)) * bpp);
        return 1;
    }
    int StorePixels(const void* src, int32_t width, int32_t height, int32_t pitch, uint32_t) override
    {
        stored.assign(static_cast<const uint8_t*>(src), static_cast<const uint8_t*>(src) + size_t(pitch) * height);
        storedWidth = width;
        return 1;
    }
    uint32_t GetFormat() const override { return m_bits; }
    int32_t GetWidth() const override { return m_w; }
    int32_t GetHeight() const override { return m_h; }
    int IsVolume() const override { return volume; }

    void SetArgb(int32_t x, int32_t y, uint32_t argb)
    {
        uint8_t* p = m_pixels.data() + (static_cast<size_t>(y) * m_w + x) * 4;
        p[0] = argb & 0xFF;
        p[1] = (argb >> 8) & 0xFF;
        p[2] = (argb >> 16) & 0xFF;
        p[3] = argb >> 24;
    }
    void SetIndex(int32_t x, int32_t y, uint8_t i) { m_pixels[static_cast<size_t>(y) * m_w + x] = i; }

    int decodes = 0;
    int volume = 0;
    std::vector<uint8_t> stored;
    int32_t storedWidth = 0;

private:
    int32_t m_w, m_h;
    uint32_t m_bits;
    std::vector<uint8_t> m_pixels;
};

// Hands out a prepared image once.
class OneImageFactory : public QX_CTextureFactory {
public:
    explicit OneImageFactory(QX_CTexture* image) : m_image(image) {}
    QX_CTexture* Create() override
    {
        QX_CTexture* t = m_image;
        m_image = nullptr;
        return t;
    }

private:
    QX_CTexture* m_image;
};

// A texture list of the base kind (no GPU texture) in TextureListManager, holding
// `pictures` w x h 32-bit memory images; its handle, -1 when the table is full.
inline int32_t AddMemoryImageList(int32_t w, int32_t h, bool highResolution, int32_t pictures = 1)
{
    struct PlainLists : QX_CTextureListFactory {
        QX_CTextureList* Create() override { return new QX_CTextureList; }
    } lists;
    int32_t handle = -1;
    if (!TextureListManager::GetInstance()->AddItem(&lists, &handle))
        return -1;
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    if (!list)
        return -1;
    list->Alloc(pictures);
    for (int32_t i = 0; i < pictures; ++i) {
        OneImageFactory image(new MemoryImage(w, h, 32));
        list->AddTexture(nullptr, &image, nullptr);
    }
    list->SetHighResolution(highResolution ? 1 : 0);
    return handle;
}

} // namespace test_support
